#pragma once

#include "app/ui/shell/shelldestination.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace bw {

class AppLocalizations;
class Router;

// The destination that the sidebar highlights while the location is shown; none for the screens that
// belong to no destination (a recipe, the search, the editors), which leave the last one highlighted.
// Only the path counts: query and fragment are ignored.
[[nodiscard]] std::optional<ShellDestination> destinationForLocation(const QString &location);

// What each tab of the narrow layouts stands for. The icons are names in the Material icon set.
struct MobileTabInfo
{
    MobileTab tab;
    QStringView path;
    QStringView icon;
    QStringView selectedIcon;
    QString (AppLocalizations::*label)() const;
};

[[nodiscard]] const MobileTabInfo &mobileTabInfo(MobileTab tab);
// All five, in the order they are shown.
[[nodiscard]] QList<MobileTab> mobileTabs();
[[nodiscard]] QString mobileTabLabel(MobileTab tab, const AppLocalizations &l10n);
// The tab that the location belongs to; none for the screens outside the tabs, which leave the
// current tab as it is.
[[nodiscard]] std::optional<MobileTab> mobileTabForLocation(const QString &location);

// The tab the narrow layouts light for the location: its own tab, else its destination's tab, or more
// for the destinations that the more tab's menu reaches (those without a tab of their own); none for
// the screens outside every destination, which leave the current tab as it is.
[[nodiscard]] std::optional<MobileTab> highlightedTabForLocation(const QString &location);

// The tab the narrow layouts light at home (homeLocation()): the home tab.
[[nodiscard]] MobileTab homeTab();

// The destinations that the more tab reaches, in their order: those without a tab of their own, or
// whose tab is more, and whose screen is built.
[[nodiscard]] QList<ShellDestination> moreTabDestinations();

// A recipe being read ("/recipe/<id>", not its editor): the compact layout gives it the whole height.
[[nodiscard]] bool isRecipeReadingLocation(const QString &location);

// The text of the tab bar's badge: empty below 1, the count up to 99, then "99+".
[[nodiscard]] QString tabBadgeText(int count);

// Asks the router's unsaved-editor guard whether leaving is fine; true at once without an editor, and
// false when there is no router any more.
[[nodiscard]] QCoro::Task<bool> confirmDiscardBeforeLeaving(Router *router);

// Goes to the location (replacing the page stack) once the unsaved-editor guard agrees, provided a
// view still shows the router then; beforeGo runs just before the go, so that state that belongs to the
// new location changes only together with it. True when it went.
QCoro::Task<bool> guardedGo(Router *router, QString location, std::function<void()> beforeGo = {});

// guardedGo() to the destination's path.
//
// These operations take the router as a plain pointer and watch it themselves from their start on. A
// caller that awaits one with other arguments than plain values makes the task first and then awaits
// it: GCC 12 mishandles non-trivial temporaries that live across the suspension of a co_await
// expression.
QCoro::Task<bool> goToDestination(Router *router, ShellDestination destination, std::function<void()> beforeGo = {});

// Pops the top page once the unsaved-editor guard agrees: leaving an editor by stepping back loses
// its changes as surely as a jump elsewhere. Nothing while the router's back guard refuses. True when
// it popped.
QCoro::Task<bool> guardedPop(Router *router);

} // namespace bw
