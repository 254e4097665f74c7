/*
 * Keeps the navigation stack as entries of pages and reports its changes to views. A navigation
 * turns its location into a RoutePage through makePage, changes m_entries, emits the step signals
 * and then locationChanged. Between operations m_entries is never empty and neither is an entry's
 * page list; only a shell entry holds more than one page. Handlers waiting for a pop result are
 * kept apart in m_popHandlers, under the page's key.
 */
#include "app/router/router.h"

#include <QPointer>

#include <utility>

namespace bw {

// The table is held by reference and must outlive the router.
Router::Router(const QString &initialLocation, const RouteTable &table, QObject *parent) : QObject(parent), m_table(table)
{
    const RoutePage page = makePage(initialLocation, {});
    m_entries.append({ page.navigator == RouteNavigator::Shell, { page } });
}

QString Router::location() const
{
    return m_entries.constLast().pages.constLast().location;
}

const QList<RouterEntry> &Router::entries() const
{
    return m_entries;
}

QList<RoutePage> Router::pages() const
{
    QList<RoutePage> pages;
    for (const RouterEntry &entry : m_entries) {
        pages += entry.pages;
    }
    return pages;
}

bool Router::canPop() const
{
    return m_entries.size() > 1 || m_entries.constLast().pages.size() > 1;
}

bool Router::isMounted() const
{
    return m_mounted;
}

void Router::setMounted(bool mounted)
{
    if (m_mounted != mounted) {
        m_mounted = mounted;
        Q_EMIT mountedChanged();
    }
}

UnsavedEditorGuard &Router::unsavedEditorGuard()
{
    return m_guard;
}

BackGuard &Router::backGuard()
{
    return m_backGuard;
}

const BackGuard &Router::backGuard() const
{
    return m_backGuard;
}

void Router::go(const QString &location, const QVariant &extra)
{
    const RoutePage page = makePage(location, extra);
    // Handlers of the removed pages are dropped uncalled, before the signals, so a push made from
    // a slot keeps its own.
    m_popHandlers.clear();
    // Example: a shell frame with "/" and "/recipe/a" below a "/craving" entry becomes, on
    // go("/shopping"), that frame with "/shopping" alone. With "/splash" at the bottom there is no
    // frame to keep, and the whole stack is replaced.
    if (page.navigator == RouteNavigator::Shell && m_entries.constFirst().shell) {
        m_entries.resize(1);
        m_entries.first().pages = { page };
        Q_EMIT shellStackReplaced(page);
    } else {
        m_entries = { { page.navigator == RouteNavigator::Shell, { page } } };
        Q_EMIT stackReplaced(m_entries.constFirst());
    }
    Q_EMIT locationChanged();
}

void Router::push(const QString &location, const QVariant &extra, PopHandler onPopped)
{
    const RoutePage page = makePage(location, extra);
    if (onPopped) {
        m_popHandlers.insert(page.key, std::move(onPopped));
    }
    if (page.navigator == RouteNavigator::Shell && topIsShell()) {
        m_entries.last().pages.append(page);
        Q_EMIT shellPagePushed(page);
    } else {
        m_entries.append({ page.navigator == RouteNavigator::Shell, { page } });
        Q_EMIT entryPushed(m_entries.constLast());
    }
    Q_EMIT locationChanged();
}

void Router::replace(const QString &location, const QVariant &extra)
{
    const RoutePage page = makePage(location, extra);
    const bool shellPage = page.navigator == RouteNavigator::Shell;
    RouterEntry &top = m_entries.last();
    const int replacedKey = top.pages.constLast().key;
    // The waiting handler moves to the new page's key: if page 3 is replaced by page 4, popping 4
    // answers whoever pushed 3.
    if (PopHandler handler = m_popHandlers.take(replacedKey)) {
        m_popHandlers.insert(page.key, std::move(handler));
    }
    if (top.shell && shellPage) {
        top.pages.last() = page;
        Q_EMIT shellPageReplaced(page);
    } else if (top.pages.size() > 1) {
        // A top-level page in place of a shell page: the frame keeps the pages below it.
        const RoutePage removed = top.pages.takeLast();
        Q_EMIT shellPagePopped(removed);
        m_entries.append({ false, { page } });
        Q_EMIT entryPushed(m_entries.constLast());
    } else {
        // Reached with a lone page in the top entry: nothing lies below it there, so the whole
        // entry is swapped, a frame included.
        top = { shellPage, { page } };
        Q_EMIT entryReplaced(top);
    }
    Q_EMIT locationChanged();
}

void Router::pop(const QVariant &result)
{
    if (m_entries.constLast().pages.size() > 1) {
        const RoutePage page = m_entries.last().pages.takeLast();
        Q_EMIT shellPagePopped(page);
        finishPop(page, result);
    } else if (m_entries.size() > 1) {
        const RoutePage page = m_entries.takeLast().pages.constFirst();
        Q_EMIT entryPopped(page);
        finishPop(page, result);
    }
}

void Router::popOrGo(const QString &fallbackLocation, const QVariant &result)
{
    if (canPop()) {
        pop(result);
    } else {
        go(fallbackLocation);
    }
}

QCoro::Task<> Router::guardedGo(QString location)
{
    // The router may be destroyed while the guard waits for its answer, so self is tested before
    // m_mounted is read.
    QPointer<Router> self(this);
    const bool leave = co_await m_guard.confirmDiscardBeforeLeaving();
    if (self && leave && m_mounted) {
        go(location);
    }
}

RoutePage Router::makePage(const QString &location, const QVariant &extra)
{
    RoutePage page;
    page.key = m_nextKey++;
    page.location = location;
    // Without a match the defaults stay, so the page counts as a root page with an empty screen
    // name.
    if (const std::optional<RouteMatch> match = m_table.match(location, extra)) {
        page.routeName = match->route->name;
        page.screen = match->screen.screen;
        page.arguments = match->screen.arguments;
        page.navigator = match->route->navigator;
        page.presentation = match->route->presentation;
    }
    return page;
}

bool Router::topIsShell() const
{
    return m_entries.constLast().shell;
}

void Router::finishPop(const RoutePage &page, const QVariant &result)
{
    Q_EMIT locationChanged();
    // The handler runs after the signals and is taken out of the hash first, so it runs at most
    // once and may itself navigate.
    if (const PopHandler handler = m_popHandlers.take(page.key)) {
        handler(result);
    }
}

} // namespace bw

#include "moc_router.cpp"
