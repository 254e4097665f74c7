#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace bw::licences {

// One component the program bundles, with the texts of its licence as resource files: the
// component's own notice first, then the full texts of the licences it names.
struct Component
{
    QStringView id;
    QStringView name;
    // The licence's short name, as its makers write it.
    QStringView licence;
    QList<QStringView> files;
};

// Every bundled component in the order the licence page lists them.
[[nodiscard]] const QList<Component> &components();
// The component's licence texts joined by a blank line; empty for an unknown id. A file that cannot be
// read is left out, so a page is never blank for one missing text.
[[nodiscard]] QString licenceText(QStringView id);

} // namespace bw::licences
