#include "app/l10n/l10n.h"

#include "app/l10n/applocalizations.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace bw {

L10n::L10n(QObject *parent) : LocalizedTexts(parent), m_catalogue(lookupAppLocalizations(l10n::resolveLanguage(u"system", QLocale::system().name())))
{
}

L10n::~L10n() = default;

L10n *L10n::create(QQmlEngine *, QJSEngine *)
{
    // Each engine owns its own instance; the catalogue is immutable, so they cannot disagree.
    return new L10n;
}

QString L10n::language() const
{
    return m_catalogue->localeName();
}

void L10n::setLanguage(const QString &setting)
{
    const QString language = l10n::resolveLanguage(setting, QLocale::system().name());
    if (language == m_catalogue->localeName()) {
        return;
    }
    m_catalogue = lookupAppLocalizations(language);
    emit languageChanged();
}

const AppLocalizations &L10n::catalogue() const
{
    return *m_catalogue;
}

} // namespace bw

#include "moc_l10n.cpp"
