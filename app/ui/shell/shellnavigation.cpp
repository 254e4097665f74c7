/*
 * Maps router locations to the sidebar destination and mobile tab they belong to, and performs the
 * navigation that must first ask about unsaved edits. The lookups reduce a location to its path
 * and test it against fixed rules; a tab is taken from the path itself if possible, otherwise from
 * the destination. The guarded functions are coroutines: they wait for the editor's answer, check
 * again that the router is still usable, and only then move. Their result tells whether the move
 * was made.
 */
#include "app/ui/shell/shellnavigation.h"

#include "app/l10n/applocalizations.h"
#include "app/router/routelocation.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/utils/ecmaregexp.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// StartsWith compares plain characters, so "/planner" also covers every longer path that begins
// with it. CookbookEditor is for a path with a variable middle part, which neither of the other
// tests can express.
enum class PathTest { Equals, StartsWith, CookbookEditor };

// For CookbookEditor the text stays empty, because passes() has that pattern built in.
struct DestinationRule
{
    PathTest test;
    QStringView text;
    ShellDestination destination;
};

using enum ShellDestination;

// First match wins, so "/settings/account" must come before "/settings".
constexpr std::array destinationRules {
    DestinationRule { PathTest::Equals, u"/", Home },
    DestinationRule { PathTest::StartsWith, u"/categories", Home },
    DestinationRule { PathTest::StartsWith, u"/courses", Home },
    DestinationRule { PathTest::Equals, u"/recipes/recent", Home },
    DestinationRule { PathTest::Equals, u"/recipes/quick-access", Home },
    DestinationRule { PathTest::Equals, u"/recipes/uncategorized", Home },
    DestinationRule { PathTest::Equals, u"/recipes/favorites", Favorites },
    DestinationRule { PathTest::Equals, u"/recipes", AllRecipes },
    DestinationRule { PathTest::Equals, u"/recipes/all", AllRecipes },
    DestinationRule { PathTest::Equals, u"/recipes/list", AllRecipes },
    DestinationRule { PathTest::Equals, u"/cookbooks", Cookbooks },
    DestinationRule { PathTest::CookbookEditor, {}, Cookbooks },
    DestinationRule { PathTest::StartsWith, u"/planner", Planner },
    DestinationRule { PathTest::StartsWith, u"/shopping", Shopping },
    DestinationRule { PathTest::StartsWith, u"/community", Community },
    DestinationRule { PathTest::Equals, u"/settings/account", Account },
    DestinationRule { PathTest::StartsWith, u"/settings", Settings },
    DestinationRule { PathTest::Equals, u"/about", Settings },
    DestinationRule { PathTest::Equals, u"/help", Help },
    DestinationRule { PathTest::Equals, u"/import-guides", Help },
};

bool passes(const DestinationRule &rule, QStringView path)
{
    switch (rule.test) {
    case PathTest::Equals:
        return path == rule.text;
    case PathTest::StartsWith:
        return path.startsWith(rule.text);
    case PathTest::CookbookEditor:
        // "/cookbook/7/edit" passes, while "/cookbook/7" does not and so belongs to no
        // destination.
        return path.startsWith(u"/cookbook/") && path.endsWith(u"/edit");
    }
    return false;
}

// Indexed by the enum value like the destinations table, so a new tab needs its row at the
// matching position. More is the one tab whose path is not also a destination's.
constexpr std::array tabs {
    MobileTabInfo { MobileTab::Home, u"/", u"home_outlined", u"home", &AppLocalizations::navHome },
    MobileTabInfo { MobileTab::Planner, u"/planner", u"calendar_month_outlined", u"calendar_month", &AppLocalizations::navPlanner },
    MobileTabInfo { MobileTab::Shopping, u"/shopping", u"shopping_basket_outlined", u"shopping_basket", &AppLocalizations::navShopping },
    MobileTabInfo { MobileTab::Community, u"/community", u"people_outline", u"people", &AppLocalizations::navCommunity },
    MobileTabInfo { MobileTab::More, u"/more", u"more_horiz", u"more_horiz", &AppLocalizations::navMore },
};

constexpr bool tabsInEnumOrder()
{
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        if (tabs.at(index).tab != static_cast<MobileTab>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(tabsInEnumOrder(), "mobileTabInfo() finds a tab by its position");

// Only the path of a location decides where it belongs.
QString pathOf(const QString &location)
{
    return RouteLocation(location).path();
}

} // namespace

// Walks the rules in table order and stops at the first that passes: "/settings/account" gives
// Account, while any other path under "/settings" falls through to Settings. "/more" matches no
// rule and gives none.
std::optional<ShellDestination> destinationForLocation(const QString &location)
{
    const QString path = pathOf(location);
    for (const DestinationRule &rule : destinationRules) {
        if (passes(rule, path)) {
            return rule.destination;
        }
    }
    return std::nullopt;
}

const MobileTabInfo &mobileTabInfo(MobileTab tab)
{
    return tabs.at(static_cast<std::size_t>(tab));
}

QList<MobileTab> mobileTabs()
{
    QList<MobileTab> all;
    for (const MobileTabInfo &info : tabs) {
        all.append(info.tab);
    }
    return all;
}

QString mobileTabLabel(MobileTab tab, const AppLocalizations &l10n)
{
    return (l10n.*mobileTabInfo(tab).label)();
}

// Answers only for paths that lie in a tab's own section. "/recipes" and "/import-guides" give
// none here, although highlightedTabForLocation() still finds a tab for them.
std::optional<MobileTab> mobileTabForLocation(const QString &location)
{
    const QString path = pathOf(location);
    if (path == u"/" || path.startsWith(u"/categories") || path.startsWith(u"/courses")) {
        return MobileTab::Home;
    }
    if (path.startsWith(u"/planner")) {
        return MobileTab::Planner;
    }
    if (path.startsWith(u"/shopping")) {
        return MobileTab::Shopping;
    }
    if (path.startsWith(u"/community")) {
        return MobileTab::Community;
    }
    if (path == u"/more" || path.startsWith(u"/settings") || path == u"/help" || path == u"/about") {
        return MobileTab::More;
    }
    return std::nullopt;
}

std::optional<MobileTab> highlightedTabForLocation(const QString &location)
{
    // The tab's own paths come first, since "/more" has a tab but no destination.
    if (const std::optional<MobileTab> tab = mobileTabForLocation(location)) {
        return tab;
    }
    if (const std::optional<ShellDestination> destination = destinationForLocation(location)) {
        // A destination without a tab is reached through More, so More lights up: "/recipes/all"
        // gives AllRecipes, which has no tab, and ends as More. "/recipes/recent" belongs to Home
        // and lights the home tab.
        return destinationInfo(*destination).mobileTab.value_or(MobileTab::More);
    }
    return std::nullopt;
}

MobileTab homeTab()
{
    return highlightedTabForLocation(homeLocation()).value_or(MobileTab::Home);
}

QList<ShellDestination> moreTabDestinations()
{
    QList<ShellDestination> reached;
    for (const ShellDestination destination : shellDestinations()) {
        const std::optional<MobileTab> tab = destinationInfo(destination).mobileTab;
        // Takes in destinations without a tab of their own as well as those assigned to More,
        // matching the fallback in highlightedTabForLocation(). Those without a built page are
        // left out, so no entry leads nowhere.
        if ((!tab || *tab == MobileTab::More) && isDestinationBuilt(destination)) {
            reached.append(destination);
        }
    }
    return reached;
}

bool isRecipeReadingLocation(const QString &location)
{
    // Exactly one segment may follow: "/recipe/12" matches, "/recipe/12/edit" and "/recipes" do
    // not. Being static, the expression is built once, on the first call.
    static const EcmaRegExp recipePath(uR"(^/recipe/[^/]+$)");
    return recipePath.test(pathOf(location));
}

QString tabBadgeText(int count)
{
    // Zero and negative counts give an empty text. 99 is still written out, and 100 is the first
    // to become "99+".
    if (count < 1) {
        return {};
    }
    return count < 100 ? QString::number(count) : u"99+"_s;
}

QCoro::Task<bool> confirmDiscardBeforeLeaving(Router *router)
{
    // Without a router there is nowhere to go, so the answer is the same as when the user chooses
    // to stay.
    if (!router) {
        co_return false;
    }
    co_return co_await router->unsavedEditorGuard().confirmDiscardBeforeLeaving();
}

QCoro::Task<bool> guardedGo(Router *target, QString location, std::function<void()> beforeGo)
{
    // The guarded pointer turns null if the router is destroyed during the wait, which the raw
    // pointer could not show. location and beforeGo are taken by value for a similar reason: the
    // coroutine may outlive the caller's own copies.
    const QPointer<Router> router(target);
    const bool leave = co_await confirmDiscardBeforeLeaving(target);
    // The answer may come after a dialog, by which time the view may be gone.
    if (!leave || !router || !router->isMounted()) {
        co_return false;
    }
    // Runs only once the move is certain, so a caller can close a menu or overlay here without
    // losing it when the user decides to stay.
    if (beforeGo) {
        beforeGo();
    }
    router->go(location);
    co_return true;
}

QCoro::Task<bool> goToDestination(Router *router, ShellDestination destination, std::function<void()> beforeGo)
{
    QCoro::Task<bool> going = guardedGo(router, destinationInfo(destination).path.toString(), std::move(beforeGo));
    co_return co_await going;
}

QCoro::Task<bool> guardedPop(Router *target)
{
    const QPointer<Router> router(target);
    // The back guard is asked before the editor, so a refused back step never brings up the
    // discard question. The order of the tests also keeps a null router from being used.
    if (!router || !router->canPop() || router->backGuard().refuseBack()) {
        co_return false;
    }
    const bool leave = co_await confirmDiscardBeforeLeaving(target);
    // A page may have started refusing while the editor asked.
    if (!leave || !router || !router->isMounted() || !router->canPop() || router->backGuard().refusesBack()) {
        co_return false;
    }
    // canPop() was tested again after the wait because the page stack may have changed meanwhile;
    // popping needs a page to return to at this moment, not at the time of the request.
    router->pop();
    co_return true;
}

} // namespace bw
