#pragma once

#include "app/platform/clock.h"
#include "app/platform/deeplinksource.h"
#include "app/router/router.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace bw {

// Turns incoming links into routes and opens them: the same link again within 3 seconds is dropped,
// a tab link switches the tab once the unsaved-editor guard agrees, any other link opens its screen
// on top, and while the splash screen runs the route is parked instead (the last one wins) for the
// splash to open when it ends.
class DeepLinkDispatcher : public QObject
{
    Q_OBJECT

public:
    DeepLinkDispatcher(Router &router, const Clock &clock, QObject *parent = nullptr);

    // Listens to the source; a source that cannot start is written as "[DeepLink] init failed: " and
    // the application goes on without links.
    void subscribe(DeepLinkSource &source);
    void unsubscribe();

    void handleLink(const QUrl &link);
    // The route of a link: the grocery-service callback, the application's own links, then the
    // invitation links; nothing for any other link.
    [[nodiscard]] std::optional<QString> routeFor(const QUrl &link) const;
    void openLinkTarget(const QString &route);

    [[nodiscard]] bool isNavigationDeferred() const;
    // The splash screen defers while it runs. It takes the parked route before it clears the flag
    // when it ends; a route still parked when the flag is cleared (the splash went away early) is
    // opened then, so no link is lost.
    void setNavigationDeferred(bool deferred);
    [[nodiscard]] const std::optional<QString> &pendingLinkTarget() const;
    [[nodiscard]] std::optional<QString> takePendingLinkTarget();

private:
    // Goes to the tab's route once the unsaved-editor guard agrees; an open editor whose user stays
    // keeps the current location.
    QCoro::Task<> switchTab(QString route);
    [[nodiscard]] bool isRepeat(const QString &text, qint64 nowMicros) const;

    Router &m_router;
    const Clock &m_clock;
    QMetaObject::Connection m_linkConnection;
    QMetaObject::Connection m_errorConnection;
    std::optional<QString> m_lastLinkText;
    std::optional<qint64> m_lastLinkAtMicros;
    std::optional<QString> m_pendingLinkTarget;
    bool m_navigationDeferred = false;
};

} // namespace bw
