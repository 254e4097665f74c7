#pragma once

#include "app/router/backguard.h"
#include "app/router/routetable.h"
#include "app/router/unsavededitorguard.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace bw {

// One page on a navigator's stack: the location it was opened with and what its route builds. A page
// of a location that matches no route has no route name and no screen.
struct RoutePage
{
    int key = 0; // unique within its router
    QString location;
    QString routeName;
    QString screen;
    QVariantMap arguments;
    RouteNavigator navigator = RouteNavigator::Root;
    PagePresentation presentation = PagePresentation::Default;
};

// One entry of the root navigator's stack: a top-level page, or the shell frame with the stack of
// pages of the shell navigator inside it.
struct RouterEntry
{
    bool shell = false;
    QList<RoutePage> pages;
};

// The application's router: the root navigator's stack of entries and, inside each shell frame, the
// shell navigator's pages. A go replaces the stack with the location's page (a shell page keeps the
// shell frame at the bottom); a push opens the page on top, on the shell navigator when the shell
// frame is on top and the route belongs to the shell. Every change of the stacks is reported by exactly
// one of the step signals below, in the order the changes happen, so a view can follow them step by step.
class Router : public QObject
{
    Q_OBJECT

public:
    using PopHandler = std::function<void(const QVariant &result)>;

    explicit Router(const QString &initialLocation = QStringLiteral("/splash"), const RouteTable &table = RouteTable::standard(), QObject *parent = nullptr);

    // The location of the page on top.
    [[nodiscard]] QString location() const;
    [[nodiscard]] const QList<RouterEntry> &entries() const;
    // Every page from the bottom up, the shell's pages in place of their frame.
    [[nodiscard]] QList<RoutePage> pages() const;
    [[nodiscard]] bool canPop() const;

    // Whether a view shows the router; the guarded operations do nothing while none does.
    [[nodiscard]] bool isMounted() const;
    void setMounted(bool mounted);

    [[nodiscard]] UnsavedEditorGuard &unsavedEditorGuard();
    // Consulted by every back request of the user (guardedPop, the system back); pop() itself ignores it.
    [[nodiscard]] BackGuard &backGuard();
    [[nodiscard]] const BackGuard &backGuard() const;

    void go(const QString &location, const QVariant &extra = {});
    // onPopped receives the result the page is popped with; a page that a go removes never calls it.
    void push(const QString &location, const QVariant &extra = {}, PopHandler onPopped = {});
    // Swaps the page on top for the location's page: the back stack keeps its length, and whoever pushed
    // the page that goes receives the new page's result when it is popped. A shell page inside a shell
    // frame and a top-level page on the root navigator are swapped in place; a top-level page that
    // replaces a shell page stands on the root navigator above the frame, and a shell page that replaces
    // a top-level page gets a frame of its own, as a push would open them.
    void replace(const QString &location, const QVariant &extra = {});
    // Pops the top page of the innermost navigator; nothing when there is nothing to pop.
    void pop(const QVariant &result = {});
    // Not guarded: pops when there is something to pop, else goes to the fallback location.
    void popOrGo(const QString &fallbackLocation, const QVariant &result = {});
    // Asks the unsaved-editor guard first; goes only when it agrees and a view still shows the router.
    QCoro::Task<> guardedGo(QString location);

Q_SIGNALS:
    void locationChanged();
    void mountedChanged();

    // The root stack now holds only this entry.
    void stackReplaced(const bw::RouterEntry &entry);
    // The root stack now holds only its bottom shell frame, whose pages are now only this one.
    void shellStackReplaced(const bw::RoutePage &page);
    void entryPushed(const bw::RouterEntry &entry);
    // The top entry of the root stack was swapped for this one.
    void entryReplaced(const bw::RouterEntry &entry);
    // The top page of the top shell frame was swapped for this one.
    void shellPageReplaced(const bw::RoutePage &page);
    void shellPagePushed(const bw::RoutePage &page);
    // The top entry of the root stack (a page or a whole shell frame) was removed.
    void entryPopped(const bw::RoutePage &page);
    // The top page of the top shell frame was removed.
    void shellPagePopped(const bw::RoutePage &page);

private:
    [[nodiscard]] RoutePage makePage(const QString &location, const QVariant &extra);
    [[nodiscard]] bool topIsShell() const;
    void finishPop(const RoutePage &page, const QVariant &result);

    const RouteTable &m_table;
    QList<RouterEntry> m_entries;
    QHash<int, PopHandler> m_popHandlers;
    UnsavedEditorGuard m_guard;
    BackGuard m_backGuard;
    int m_nextKey = 1;
    bool m_mounted = false;
};

} // namespace bw
