#pragma once

#include "app/platform/clock.h"
#include "app/platform/deeplinksource.h"
#include "app/router/router.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace bw {

// Turns what arrives from outside into routes and opened files, the one place that tells them apart:
// a link with a route opens it (the same link again within 3 seconds is dropped, a tab link switches
// the tab once the unsaved-editor guard agrees, any other link opens its screen on top, and while the
// splash screen runs the route is parked instead, the last one winning, for the splash to open when it
// ends); a local regular file that the file import reads is handed on through fileArrived(); anything
// else is dropped with one line that keeps no secret of the link.
class DeepLinkDispatcher : public QObject
{
    Q_OBJECT

public:
    // Whether a file of this name is one the program opens (the file import's extensions).
    using FileNameFilter = std::function<bool(const QString &fileName)>;

    DeepLinkDispatcher(Router &router, const Clock &clock, QObject *parent = nullptr);

    // Files are dropped until a filter is set.
    void setOpenableFiles(FileNameFilter filter);

    // Listens to the source; a source that cannot start is written as "[DeepLink] init failed: " and
    // the application goes on without links.
    void subscribe(DeepLinkSource &source);
    void unsubscribe();

    void handleLink(const QUrl &link);
    // The path of a link that is a local regular file the filter accepts; nothing for any other link,
    // a folder, a device, a missing file or one of another kind.
    [[nodiscard]] std::optional<QString> openableFileOf(const QUrl &link) const;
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

Q_SIGNALS:
    // A file to open in the add-recipe sheet's file road; held back while navigation is deferred.
    void fileArrived(const QString &path);
    // The source's request for the window to come forward, with its activation token.
    void windowRequested(const QString &activationToken);

private:
    // Goes to the tab's route once the unsaved-editor guard agrees; an open editor whose user stays
    // keeps the current location.
    QCoro::Task<> switchTab(QString route);
    [[nodiscard]] bool isRepeat(const QString &text, qint64 nowMicros) const;

    Router &m_router;
    const Clock &m_clock;
    QMetaObject::Connection m_linkConnection;
    QMetaObject::Connection m_errorConnection;
    QMetaObject::Connection m_windowConnection;
    std::optional<QString> m_lastLinkText;
    std::optional<qint64> m_lastLinkAtMicros;
    std::optional<QString> m_pendingLinkTarget;
    QStringList m_pendingFiles;
    FileNameFilter m_openableFiles;
    bool m_navigationDeferred = false;
};

} // namespace bw
