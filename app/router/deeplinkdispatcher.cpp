/*
 * Takes links from a source and leads them to the router or out as signals. handleLink filters
 * refused and repeated links, then treats the rest as a file or as a route; openLinkTarget parks a
 * route, switches the tab or pushes a page. While navigation is deferred, routes and files wait in
 * two members, and clearing the flag sends them down the same paths. The text and time of the last
 * accepted link are what repeats are measured against.
 */
#include "app/router/deeplinkdispatcher.h"

#include "app/platform/launchitems.h"
#include "app/router/invitelinks.h"
#include "app/router/widgetlinks.h"
#include "app/utils/diagnostics.h"

#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>

#include <sys/stat.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr qint64 repeatWindowMicros = 3'000'000;

// Query values can hold invitation and share codes, which are secrets of their own: the log keeps
// their names only, and neither the fragment nor user information.
QString linkForLog(const QUrl &link)
{
    QString text = link.toString(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    if (link.hasQuery()) {
        QStringList names;
        // Names stay encoded, so an encoded "&" or "=" in one cannot be taken for a separator. A
        // query of code=abc&x=1 is logged as code=&x=.
        const auto items = QUrlQuery(link).queryItems(QUrl::FullyEncoded);
        for (const auto &item : items) {
            names.append(item.first + u'=');
        }
        text += u'?' + names.join(u'&');
    }
    return text;
}

std::optional<QString> groceryCallbackRoute(const QUrl &link)
{
    if (link.scheme().toLower() != u"brindlewick"_s || link.host().toLower() != u"kroger-callback"_s) {
        return std::nullopt;
    }
    // The query is handed on still encoded, so a value such as a%26b is not split at its "&" when
    // the route is parsed. An empty query leaves no trailing "?".
    const QString query = link.query(QUrl::FullyEncoded);
    return query.isEmpty() ? u"/kroger-callback"_s : u"/kroger-callback?"_s + query;
}

} // namespace

// Router and clock are kept by reference and must outlive the dispatcher.
DeepLinkDispatcher::DeepLinkDispatcher(Router &router, const Clock &clock, QObject *parent) : QObject(parent), m_router(router), m_clock(clock)
{
}

void DeepLinkDispatcher::setOpenableFiles(FileNameFilter filter)
{
    m_openableFiles = std::move(filter);
}

void DeepLinkDispatcher::subscribe(DeepLinkSource &source)
{
    // Drops the earlier connections first, so one source is heard at a time and subscribing twice
    // to the same one does not handle each link twice.
    unsubscribe();
    m_linkConnection = connect(&source, &DeepLinkSource::linkReceived, this, &DeepLinkDispatcher::handleLink);
    m_errorConnection = connect(&source, &DeepLinkSource::streamError, this, [](const QString &error) { diag(u"DeepLink", u"stream error: "_s + error); });
    m_windowConnection = connect(&source, &DeepLinkSource::windowRequested, this, &DeepLinkDispatcher::windowRequested);
    QString error;
    // Started only after the connections are made, so a link emitted during the start is not lost.
    if (!source.start(&error)) {
        diag(u"DeepLink", u"init failed: "_s + error);
        unsubscribe();
    }
}

void DeepLinkDispatcher::unsubscribe()
{
    // Disconnecting a connection that was never made does nothing harmful, so this can run before
    // the first subscribe. The source itself is not told to stop.
    disconnect(m_linkConnection);
    disconnect(m_errorConnection);
    disconnect(m_windowConnection);
}

void DeepLinkDispatcher::handleLink(const QUrl &link)
{
    const qint64 now = m_clock.nowMicros();
    const QString text = link.toString(QUrl::FullyEncoded);
    // Comes before the repeat check and the record, so a refused link does not replace the last
    // one remembered.
    if (const QString refusal = launchitems::refusalOf(text); !refusal.isEmpty()) {
        diag(u"DeepLink", refusal);
        return;
    }
    // An ignored repeat does not move the time, so a link repeated every 2 seconds opens every second time.
    if (isRepeat(text, now)) {
        return;
    }
    // Recorded before it is known whether the link leads anywhere, so a quick repeat of an ignored
    // link is not logged again. Only the latest link is remembered: A, B, A in quick succession
    // handles A twice.
    m_lastLinkText = text;
    m_lastLinkAtMicros = now;
    if (link.isLocalFile()) {
        if (const std::optional<QString> path = openableFileOf(link)) {
            if (m_navigationDeferred) {
                // Files queue up, unlike routes, where a later one replaces the parked one.
                m_pendingFiles.append(*path);
            } else {
                Q_EMIT fileArrived(*path);
            }
        } else {
            diag(u"DeepLink", u"ignored "_s + linkForLog(link));
        }
    } else if (const std::optional<QString> route = routeFor(link)) {
        openLinkTarget(*route);
    } else {
        diag(u"DeepLink", u"ignored "_s + linkForLog(link));
    }
}

std::optional<QString> DeepLinkDispatcher::routeFor(const QUrl &link) const
{
    if (std::optional<QString> route = groceryCallbackRoute(link)) {
        return route;
    }
    if (std::optional<QString> route = widgetlinks::routeFor(link)) {
        return route;
    }
    if (const std::optional<InviteTarget> target = InviteLinkParser::parseUri(link)) {
        return target->route();
    }
    return std::nullopt;
}

std::optional<QString> DeepLinkDispatcher::openableFileOf(const QUrl &link) const
{
    if (!link.isValid() || !link.isLocalFile() || !link.host().isEmpty() || !m_openableFiles) {
        return std::nullopt;
    }
    const QString path = link.toLocalFile();
    struct stat status = {};
    // Followed through links, so a link to a recipe file opens it, and one to a device or a folder
    // does not.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // The filter sees only the part after the last slash: /a/b/soup.txt is asked about as
    // soup.txt.
    if (!m_openableFiles(path.section(u'/', -1))) {
        return std::nullopt;
    }
    return path;
}

void DeepLinkDispatcher::openLinkTarget(const QString &route)
{
    if (m_navigationDeferred) {
        m_pendingLinkTarget = route;
    } else if (widgetlinks::isTabRoute(route)) {
        // The task is not awaited: the coroutine runs on after its Task is dropped, so this can
        // return before the guard has answered.
        switchTab(route);
    } else {
        m_router.push(route);
    }
}

bool DeepLinkDispatcher::isNavigationDeferred() const
{
    return m_navigationDeferred;
}

void DeepLinkDispatcher::setNavigationDeferred(bool deferred)
{
    // Cleared before the replay, or openLinkTarget would park the route again.
    m_navigationDeferred = deferred;
    if (!deferred) {
        if (const std::optional<QString> parked = takePendingLinkTarget()) {
            openLinkTarget(*parked);
        }
        // The member is emptied before the signals go out, so a slot that causes new files to be
        // parked does not change the list being walked.
        const QStringList files = std::exchange(m_pendingFiles, {});
        for (const QString &file : files) {
            Q_EMIT fileArrived(file);
        }
    }
}

const std::optional<QString> &DeepLinkDispatcher::pendingLinkTarget() const
{
    return m_pendingLinkTarget;
}

std::optional<QString> DeepLinkDispatcher::takePendingLinkTarget()
{
    // The exchange leaves the member without a value; a plain move would leave it holding a
    // moved-from string, which still counts as a parked route.
    return std::exchange(m_pendingLinkTarget, std::nullopt);
}

// The route is taken by value because the coroutine may resume after the caller's string is gone.
QCoro::Task<> DeepLinkDispatcher::switchTab(QString route)
{
    const QPointer<DeepLinkDispatcher> self(this);
    const bool leave = co_await m_router.unsavedEditorGuard().confirmDiscardBeforeLeaving();
    // The router outlives its dispatcher, so it is still there whenever the dispatcher is.
    if (self && leave) {
        m_router.go(route);
    }
}

bool DeepLinkDispatcher::isRepeat(const QString &text, qint64 nowMicros) const
{
    // The window is open at its end: after a link at 1,000,000 the same one is dropped at
    // 3,999,999 and handled at 4,000,000. Before the first link both members are empty and nothing
    // counts as a repeat.
    return m_lastLinkText == text && m_lastLinkAtMicros && nowMicros - *m_lastLinkAtMicros < repeatWindowMicros;
}

} // namespace bw

#include "moc_deeplinkdispatcher.cpp"
