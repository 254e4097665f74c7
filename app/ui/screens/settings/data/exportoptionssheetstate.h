#pragma once

#include "app/services/export_import_service/backupdocument.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <array>

Q_MOC_INCLUDE("app/l10n/catalogue.h")

namespace bw {

class Catalogue;

// What the export options sheet has chosen while it is open: the advanced part shown or not, the six
// sections of the custom JSON export (in the order of ExportOptions) and whether the full archive takes
// the shopping lists. Each sheet makes its own, so a reopened sheet starts from the initial values.
class ExportOptionsSheetState : public QObject
{
    Q_OBJECT
    // The texts of the JSON button; the program's catalogue when none is given.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY catalogueChanged FINAL)
    Q_PROPERTY(bool expanded READ isExpanded WRITE setExpanded NOTIFY expandedChanged FINAL)
    // The six ticks, as booleans in the order of ExportOptions.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged FINAL)
    Q_PROPERTY(bool archiveIncludesShopping READ archiveIncludesShopping WRITE setArchiveIncludesShopping NOTIFY archiveIncludesShoppingChanged FINAL)
    // "Full Backup", "Partial Backup" or "None Selected", and whether the button may be pressed.
    Q_PROPERTY(QString jsonButtonLabel READ jsonButtonLabel NOTIFY choicesChanged FINAL)
    Q_PROPERTY(bool jsonButtonEnabled READ jsonButtonEnabled NOTIFY choicesChanged FINAL)

public:
    static constexpr int choiceCount = 6;

    explicit ExportOptionsSheetState(QObject *parent = nullptr);

    [[nodiscard]] Catalogue *catalogue() const;
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] bool isExpanded() const;
    void setExpanded(bool expanded);
    Q_INVOKABLE void toggleExpanded();
    [[nodiscard]] QVariantList choices() const;
    [[nodiscard]] Q_INVOKABLE bool choice(int index) const;
    Q_INVOKABLE void setChoice(int index, bool on);
    [[nodiscard]] bool archiveIncludesShopping() const;
    void setArchiveIncludesShopping(bool include);

    [[nodiscard]] int checkedCount() const;
    [[nodiscard]] QString jsonButtonLabel() const;
    [[nodiscard]] bool jsonButtonEnabled() const;

    // The archive's sections: everything but the shopping lists, which follow the archive's switch; the
    // six ticks never reach an archive.
    [[nodiscard]] backup::ExportOptions zipOptions() const;
    // The JSON export's sections: the six ticks.
    [[nodiscard]] backup::ExportOptions jsonOptions() const;

Q_SIGNALS:
    void catalogueChanged();
    void expandedChanged();
    void choicesChanged();
    void archiveIncludesShoppingChanged();

private:
    QPointer<Catalogue> m_catalogue;
    bool m_expanded = false;
    std::array<bool, choiceCount> m_choices { true, true, true, true, true, true };
    bool m_archiveIncludesShopping = true;
};

} // namespace bw
