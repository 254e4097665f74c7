#pragma once

#include "app/services/sync/synctypes.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace bw {

class Catalogue;
namespace sync {
class SyncService;
}

// What SyncHealthTiles shows: the warning lines of the sync engine's last run, in the language of the
// program's catalogue. The flags follow the engine once a screen's model hands it over (follow()), or
// are set one by one.
class SyncHealthTilesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool sharedPushFailed READ sharedPushFailed WRITE setSharedPushFailed NOTIFY healthChanged FINAL)
    Q_PROPERTY(bool sharedPullFailed READ sharedPullFailed WRITE setSharedPullFailed NOTIFY healthChanged FINAL)
    Q_PROPERTY(bool pantryFailed READ pantryFailed WRITE setPantryFailed NOTIFY healthChanged FINAL)
    // One text per raised flag, in the order they are shown; empty when all are down.
    Q_PROPERTY(QStringList lines READ lines NOTIFY linesChanged FINAL)

public:
    explicit SyncHealthTilesModel(QObject *parent = nullptr);

    [[nodiscard]] bool sharedPushFailed() const;
    void setSharedPushFailed(bool failed);
    [[nodiscard]] bool sharedPullFailed() const;
    void setSharedPullFailed(bool failed);
    [[nodiscard]] bool pantryFailed() const;
    void setPantryFailed(bool failed);
    [[nodiscard]] QStringList lines() const;

    // Shows the engine's warnings from now on: its present value, then every new one.
    void follow(sync::SyncService &engine);
    // The texts' language; without one, the program's catalogue.
    void setCatalogue(const Catalogue *catalogue);

Q_SIGNALS:
    void healthChanged();
    void linesChanged();

private:
    void setHealth(const sync::SyncHealth &health);
    void retext();

    sync::SyncHealth m_health;
    QStringList m_lines;
    QPointer<const Catalogue> m_catalogue;
    QMetaObject::Connection m_followed;
};

} // namespace bw
