/*
 * Holds the services, catalogue, loading flag and job count for the settings list models, and
 * calls the derived model's hooks when the services or the language change. A derived model
 * brackets each job with jobStarted() and jobEnded(), and calls markLoaded() when its first read
 * is over.
 */
#include "app/ui/screens/settings/shoppingsettingsmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/screens/shopping/shoppingservices.h"

using namespace Qt::StringLiterals;

namespace bw {

ShoppingSettingsModel::ShoppingSettingsModel(QObject *parent) : CountedListModel(parent)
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
    // Stored before the signal and the hook, since both may lead straight back to services().
    m_services = services;
    Q_EMIT servicesChanged();
    servicesReplaced();
}

Catalogue *ShoppingSettingsModel::catalogue() const
{
    return m_catalogue;
}

void ShoppingSettingsModel::setCatalogue(Catalogue *catalogue)
{
    const auto retext = [this] {
        // QML hears of the new language first, then the derived model refreshes its rows.
        Q_EMIT languageChanged();
        languageReplaced();
    };
    followCatalogue(m_catalogue, catalogue, this, retext);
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
    // Dereferences the catalogue unchecked, so callers test catalogue() first.
    return m_catalogue->texts();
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
