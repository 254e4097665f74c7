#pragma once

#include <QHash>
#include <QString>

#include <memory>

namespace bw {

class AppLocalizations;

// The catalogues that a formatter asked for by language, each made once; a language without a
// catalogue gets the English one, since a text in English beats none on screen. Its header names the
// catalogue only, so that a formatter's header does not bring the whole catalogue to its includers.
class AppLocalizationsCache
{
public:
    [[nodiscard]] const AppLocalizations &forLanguage(const QString &language);

private:
    QHash<QString, std::shared_ptr<const AppLocalizations>> m_catalogues;
};

} // namespace bw
