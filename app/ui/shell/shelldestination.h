#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

#include <optional>

namespace bw {

class AppLocalizations;

// The top-level places of the application that the sidebar, the command palette, the shortcut sheet
// and the keyboard shortcuts share, in the order they list them.
enum class ShellDestination { Home, AllRecipes, Favorites, Cookbooks, Planner, Shopping, Community, Help, Settings, Account };

// The tabs of the narrow layouts, in the order they are shown.
enum class MobileTab { Home, Planner, Shopping, Community, More };

// What each destination stands for. The icons are names in the Material icon set: the unselected one
// in the outlined style, the selected one filled.
struct ShellDestinationInfo
{
    ShellDestination destination;
    // The router location.
    QStringView path;
    QStringView icon;
    QStringView selectedIcon;
    // The name of the catalogue message that labels the destination.
    QStringView labelKey;
    QString (AppLocalizations::*label)() const;
    // The main keyboard's key that goes there with Ctrl, and its name in shortcut texts (empty without
    // a key).
    std::optional<Qt::Key> digitKey;
    QStringView digitLabel;
    // The narrow layouts' tab that shows the destination; none for those they reach through a screen.
    std::optional<MobileTab> mobileTab;
};

[[nodiscard]] const ShellDestinationInfo &destinationInfo(ShellDestination destination);
// All ten, in enum order.
[[nodiscard]] QList<ShellDestination> shellDestinations();
// The destinations that have a digit, in enum order, settings left out: home to community.
[[nodiscard]] QList<ShellDestination> numberedShellDestinations();

[[nodiscard]] QString destinationLabel(ShellDestination destination, const AppLocalizations &l10n);
[[nodiscard]] std::optional<int> mobileTabIndex(ShellDestination destination);

// Whether the destination's screen is built. The sidebar, the tabs and the palette offer only those
// that are; the others appear once their screen exists.
[[nodiscard]] bool isDestinationBuilt(ShellDestination destination);

// Joining a shared list, cookbook or family with an invite link: the window's join-with-link dialog
// answers every request for it, so the palette, the sidebar, the lists and the More screen offer it.
[[nodiscard]] constexpr bool isJoinWithLinkBuilt()
{
    return true;
}

} // namespace bw
