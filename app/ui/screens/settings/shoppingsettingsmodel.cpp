#include "app/ui/screens/settings/shoppingsettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/ui/screens/shopping/shoppingservices.h"

using namespace Qt::StringLiterals;

namespace bw {

ShoppingSettingsModel::ShoppingSettingsModel(QObject *parent) : KeyedListModel(parent), m_l10n(lookupAppLocalizations(u"en"))
{
}

ShoppingSettingsModel::~ShoppingSettingsModel() = default;

ShoppingServices *ShoppingSettingsModel::services() const
{
    return m_services;
}

void ShoppingSettingsModel::setServices(ShoppingServices *services)
{
    if (services == m_services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    servicesReplaced();
}

QString ShoppingSettingsModel::language() const
{
    return m_language;
}

void ShoppingSettingsModel::setLanguage(const QString &language)
{
    if (language == m_language) {
        return;
    }
    m_language = language;
    try {
        m_l10n = lookupAppLocalizations(language);
    } catch (const UnsupportedLocaleError &) {
        // The texts stay in the language they had.
    }
    Q_EMIT languageChanged();
    languageReplaced();
}

bool ShoppingSettingsModel::loading() const
{
    return m_loading;
}

int ShoppingSettingsModel::running() const
{
    return m_running;
}

const AppLocalizations &ShoppingSettingsModel::l10n() const
{
    return *m_l10n;
}

void ShoppingSettingsModel::markLoaded()
{
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
}

void ShoppingSettingsModel::jobStarted()
{
    ++m_running;
}

void ShoppingSettingsModel::jobEnded()
{
    --m_running;
}

} // namespace bw

#include "moc_shoppingsettingsmodel.cpp"
