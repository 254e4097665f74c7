/*
 * Turns sync health flags into localized warning lines for QML. New flags, from a followed engine
 * or a setter, pass through setHealth(), which drops unchanged values, stores the rest and then
 * calls retext(). A catalogue change leads to retext() as well, so the lines always derive from
 * the stored flags and the current texts.
 */
#include "app/ui/widgets/synchealth/synchealthtilesmodel.h"

#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/widgets/synchealth/synchealthlines.h"

namespace bw {

SyncHealthTilesModel::SyncHealthTilesModel(QObject *parent) : QObject(parent)
{
    // A null catalogue selects the program's own, so texts are set up before any flag is raised.
    setCatalogue(nullptr);
}

bool SyncHealthTilesModel::sharedPushFailed() const
{
    return m_health.sharedPushFailed;
}

void SyncHealthTilesModel::setSharedPushFailed(bool failed)
{
    sync::SyncHealth next = m_health;
    next.sharedPushFailed = failed;
    setHealth(next);
}

bool SyncHealthTilesModel::sharedPullFailed() const
{
    return m_health.sharedPullFailed;
}

void SyncHealthTilesModel::setSharedPullFailed(bool failed)
{
    sync::SyncHealth next = m_health;
    next.sharedPullFailed = failed;
    setHealth(next);
}

bool SyncHealthTilesModel::pantryFailed() const
{
    return m_health.pantryFailed;
}

void SyncHealthTilesModel::setPantryFailed(bool failed)
{
    sync::SyncHealth next = m_health;
    next.pantryFailed = failed;
    setHealth(next);
}

QStringList SyncHealthTilesModel::lines() const
{
    return m_lines;
}

void SyncHealthTilesModel::follow(sync::SyncService &engine)
{
    // Dropping the earlier connection first leaves the model fed by one engine at a time.
    disconnect(m_followed);
    m_followed = connect(&engine, &sync::SyncService::healthChanged, this, &SyncHealthTilesModel::setHealth);
    setHealth(engine.health());
}

void SyncHealthTilesModel::setCatalogue(const Catalogue *catalogue)
{
    const Catalogue *shown = catalogue ? catalogue : Catalogue::program();
    if (!shown) {
        m_catalogue = nullptr;
        retext();
        return;
    }
    followCatalogue(m_catalogue, shown, this, &SyncHealthTilesModel::retext);
}

void SyncHealthTilesModel::setHealth(const sync::SyncHealth &health)
{
    if (health == m_health) {
        return;
    }
    m_health = health;
    Q_EMIT healthChanged();
    retext();
}

void SyncHealthTilesModel::retext()
{
    // m_catalogue is a QPointer and turns null when the catalogue is destroyed; the unconnected
    // texts then stand in.
    const AppLocalizations &texts = m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
    QStringList lines = syncHealthLines(m_health, texts);
    if (lines == m_lines) {
        return;
    }
    m_lines = std::move(lines);
    Q_EMIT linesChanged();
}

} // namespace bw

#include "moc_synchealthtilesmodel.cpp"
