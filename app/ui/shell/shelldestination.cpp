/*
 * Holds the one table that describes each top-level destination, and answers questions about
 * destinations from it. The enum value serves as the row index, so a lookup needs no search, and a
 * compile-time check keeps rows and enum in the same order. Labels are stored as member function
 * pointers and resolved against the catalogue the caller passes, so the table itself stays
 * constant and free of any language.
 */
#include "app/ui/shell/shelldestination.h"

#include "app/l10n/applocalizations.h"
#include "app/router/screenpages.h"

#include <array>

namespace bw {

namespace {

using enum ShellDestination;

// Members a row leaves out stay empty, and that carries meaning. Help and Account have no
// digitKey, so they get no key; AllRecipes, Favorites and Cookbooks have no mobileTab, so no
// narrow-layout tab is theirs. The views point at string literals, which live as long as the
// program.
constexpr std::array destinations {
    ShellDestinationInfo {
        .destination = Home,
        .path = u"/",
        .icon = u"home_outlined",
        .selectedIcon = u"home",
        .labelKey = u"navHome",
        .label = &AppLocalizations::navHome,
        .digitKey = Qt::Key_1,
        .digitLabel = u"1",
        .mobileTab = MobileTab::Home,
    },
    ShellDestinationInfo {
        .destination = AllRecipes,
        .path = u"/recipes",
        .icon = u"restaurant_outlined",
        .selectedIcon = u"restaurant",
        .labelKey = u"navAllRecipes",
        .label = &AppLocalizations::navAllRecipes,
        .digitKey = Qt::Key_2,
        .digitLabel = u"2",
    },
    ShellDestinationInfo {
        .destination = Favorites,
        .path = u"/recipes/favorites",
        .icon = u"favorite_border",
        .selectedIcon = u"favorite",
        .labelKey = u"navFavorites",
        .label = &AppLocalizations::navFavorites,
        .digitKey = Qt::Key_3,
        .digitLabel = u"3",
    },
    ShellDestinationInfo {
        .destination = Cookbooks,
        .path = u"/cookbooks",
        .icon = u"menu_book_outlined",
        .selectedIcon = u"menu_book",
        .labelKey = u"navCookbooks",
        .label = &AppLocalizations::navCookbooks,
        .digitKey = Qt::Key_4,
        .digitLabel = u"4",
    },
    ShellDestinationInfo {
        .destination = Planner,
        .path = u"/planner",
        .icon = u"calendar_month_outlined",
        .selectedIcon = u"calendar_month",
        .labelKey = u"navPlanner",
        .label = &AppLocalizations::navPlanner,
        .digitKey = Qt::Key_5,
        .digitLabel = u"5",
        .mobileTab = MobileTab::Planner,
    },
    ShellDestinationInfo {
        .destination = Shopping,
        .path = u"/shopping",
        .icon = u"shopping_basket_outlined",
        .selectedIcon = u"shopping_basket",
        .labelKey = u"navShopping",
        .label = &AppLocalizations::navShopping,
        .digitKey = Qt::Key_6,
        .digitLabel = u"6",
        .mobileTab = MobileTab::Shopping,
    },
    ShellDestinationInfo {
        .destination = Community,
        .path = u"/community",
        .icon = u"people_outline",
        .selectedIcon = u"people",
        .labelKey = u"navCommunity",
        .label = &AppLocalizations::navCommunity,
        .digitKey = Qt::Key_7,
        .digitLabel = u"7",
        .mobileTab = MobileTab::Community,
    },
    ShellDestinationInfo {
        .destination = Help,
        .path = u"/help",
        .icon = u"help_outline",
        .selectedIcon = u"help",
        .labelKey = u"helpTitle",
        .label = &AppLocalizations::helpTitle,
        .mobileTab = MobileTab::More,
    },
    ShellDestinationInfo {
        .destination = Settings,
        .path = u"/settings",
        .icon = u"settings_outlined",
        .selectedIcon = u"settings",
        .labelKey = u"settingsTitle",
        .label = &AppLocalizations::settingsTitle,
        .digitKey = Qt::Key_Comma,
        .digitLabel = u",",
        .mobileTab = MobileTab::More,
    },
    ShellDestinationInfo {
        .destination = Account,
        .path = u"/settings/account",
        .icon = u"person_outline",
        .selectedIcon = u"person",
        .labelKey = u"accountTitle",
        .label = &AppLocalizations::accountTitle,
        .mobileTab = MobileTab::More,
    },
};

// destinationInfo() finds a destination by its position.
constexpr bool isInEnumOrder()
{
    // Row 0 must be Home, row 1 AllRecipes, and so on; a row that is swapped or inserted out of
    // place stops the build. Only rows that exist are compared, so a value added at the end of the
    // enum needs its row added here as well.
    for (std::size_t index = 0; index < destinations.size(); ++index) {
        if (destinations.at(index).destination != static_cast<ShellDestination>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(isInEnumOrder());

} // namespace

const ShellDestinationInfo &destinationInfo(ShellDestination destination)
{
    // The cast gives the row directly: Planner is 4, the fifth row. at() throws for a value beyond
    // the table. The reference stays valid for the whole run, as the table is static.
    return destinations.at(static_cast<std::size_t>(destination));
}

QList<ShellDestination> shellDestinations()
{
    QList<ShellDestination> all;
    for (const ShellDestinationInfo &info : destinations) {
        all.append(info.destination);
    }
    return all;
}

QList<ShellDestination> numberedShellDestinations()
{
    QList<ShellDestination> numbered;
    for (const ShellDestinationInfo &info : destinations) {
        // The first test asks whether there is a key at all, which drops Help and Account.
        // Settings has one, but it is the comma and not a digit, so it is excluded by name. Seven
        // destinations remain, Home with 1 to Community with 7.
        if (info.digitKey && info.destination != Settings) {
            numbered.append(info.destination);
        }
    }
    return numbered;
}

QString destinationLabel(ShellDestination destination, const AppLocalizations &l10n)
{
    // Calls the catalogue's message function through the row's member pointer, so the text is in
    // the language of l10n at the time of the call.
    return (l10n.*destinationInfo(destination).label)();
}

std::optional<int> mobileTabIndex(ShellDestination destination)
{
    // The index is the tab's position in MobileTab: Planner gives 1 and Settings, under More,
    // gives 4. Cookbooks gives no index, which callers must keep apart from 0, the home tab.
    const std::optional<MobileTab> tab = destinationInfo(destination).mobileTab;
    return tab ? std::optional<int>(static_cast<int>(*tab)) : std::nullopt;
}

bool isDestinationBuilt(ShellDestination destination)
{
    // The router's pages decide this by path, so a destination counts as built as soon as its path
    // has a page, with no flag to update here.
    return hasBuiltPage(destinationInfo(destination).path.toString());
}

} // namespace bw
