/*
 * Reads the shell's list models the way a view does, through row indexes and roles, and watches
 * their signals with spies. The mobile tabs and the sidebar rows get their texts from a Catalogue
 * and are then fed selection, counts and failures through setters; the cookbook menu is fed
 * cookbooks and a function that tells whether a picture exists. Beside the values, most tests with
 * a spy pin down which rows report a change, so a setter that refreshes too much fails as well.
 * Spies are created after the setup they should not count.
 */
#include "app/database/tables/cookbooks.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/shell/cookbookmenumodel.h"
#include "app/ui/shell/mobiletabsmodel.h"
#include "app/ui/shell/sidebarrowsmodel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Goes through the QAbstractListModel base, so the same helper serves all three models; index(row)
// takes column 0 and no parent.
QVariant roleOf(const QAbstractListModel &model, int row, int role)
{
    return model.data(model.index(row), role);
}

// The row that shows the tab, -1 when it is not shown.
int rowOfTab(const MobileTabsModel &tabs, MobileTab tab)
{
    for (int row = 0; row < tabs.rowCount(); ++row) {
        // The role carries the enum's value as an integer, hence the cast; a row's position and
        // its tab's value are kept apart here.
        if (roleOf(tabs, row, MobileTabsModel::TabRole).toInt() == static_cast<int>(tab)) {
            return row;
        }
    }
    return -1;
}

// The narrow layouts offered community before its screen was built and a more tab whose page is a
// placeholder, and left the library's screens, help and settings out of reach. The more tab goes to
// the more screen, the community tab to the community feed.
TEST(MobileTabsModel, OffersTheTabsWhoseScreensAreBuiltAndMoreGoesToItsScreen)
{
    Catalogue catalogue;
    MobileTabsModel tabs;
    tabs.setCatalogue(&catalogue);
    QStringList names;
    for (int row = 0; row < tabs.rowCount(); ++row) {
        names.append(roleOf(tabs, row, MobileTabsModel::NameRole).toString());
        // No tab opens a menu, the more tab included, as it goes to a screen of its own.
        EXPECT_FALSE(roleOf(tabs, row, MobileTabsModel::OpensMenuRole).toBool()) << row;
    }
    EXPECT_EQ(names, (QStringList { u"home"_s, u"planner"_s, u"shopping"_s, u"community"_s, u"more"_s }));
    EXPECT_EQ(rowOfTab(tabs, MobileTab::Community), 3);
}

TEST(MobileTabsModel, OnlyTheShoppingTabCarriesTheBadge)
{
    Catalogue catalogue;
    MobileTabsModel tabs;
    tabs.setCatalogue(&catalogue);
    // Created once the catalogue is set, so the single change expected below can only come from
    // the badge.
    QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
    const int shopping = rowOfTab(tabs, MobileTab::Shopping);
    // Stops at -1, with which the row checks below would be meaningless.
    ASSERT_GE(shopping, 0);

    // Without a badge the accessible name is the bare label, with no trailing comma or zero.
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::BadgeRole).toString(), QString());
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::AccessibleNameRole).toString(), u"Shopping"_s);

    tabs.setBadgeCount(7);
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::BadgeRole).toString(), u"7"_s);
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::AccessibleNameRole).toString(), u"Shopping, 7"_s);
    ASSERT_EQ(changed.size(), 1);
    // The first argument of dataChanged is the top left index, which names the row that changed.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), shopping);

    tabs.setBadgeCount(120);
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::BadgeRole).toString(), u"99+"_s);
    // The spoken name keeps the exact 120 where the drawn badge is cut to 99+.
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::AccessibleNameRole).toString(), u"Shopping, 120"_s);
    for (int row = 0; row < tabs.rowCount(); ++row) {
        if (row != shopping) {
            EXPECT_EQ(roleOf(tabs, row, MobileTabsModel::BadgeRole).toString(), QString()) << row;
        }
    }
}

// A badge that could not be read showed nothing, as while it loads.
TEST(MobileTabsModel, ABadgeThatCouldNotBeReadIsMarkedAndSaysSo)
{
    Catalogue catalogue;
    MobileTabsModel tabs;
    tabs.setCatalogue(&catalogue);
    const int shopping = rowOfTab(tabs, MobileTab::Shopping);
    ASSERT_GE(shopping, 0);
    QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);

    // Failure is a state of its own beside the count, since an empty badge alone cannot be told
    // from loading.
    tabs.setBadgeFailed(true);

    EXPECT_TRUE(roleOf(tabs, shopping, MobileTabsModel::BadgeFailedRole).toBool());
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::BadgeRole).toString(), QString());
    // The message takes the place of the number after the label.
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::AccessibleNameRole).toString(), u"Shopping, Could not be read"_s);
    for (int row = 0; row < tabs.rowCount(); ++row) {
        if (row != shopping) {
            EXPECT_FALSE(roleOf(tabs, row, MobileTabsModel::BadgeFailedRole).toBool()) << row;
        }
    }
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), shopping);
    // Setting the same value again is silent: the spy still holds the one signal from before.
    tabs.setBadgeFailed(true);
    EXPECT_EQ(changed.size(), 1);

    catalogue.setLanguage(u"de"_s);
    // The failure outlives the language change, and the name is put together again from the German
    // label and the German message.
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::AccessibleNameRole).toString(),
        lookupAppLocalizations(u"de")->navShopping() + u", "_s + lookupAppLocalizations(u"de")->sidebarCountUnavailable());

    // The mark is cleared before the new count is set, as the two setters are separate; the badge
    // then shows 3 as if nothing had failed.
    tabs.setBadgeFailed(false);
    tabs.setBadgeCount(3);
    EXPECT_FALSE(roleOf(tabs, shopping, MobileTabsModel::BadgeFailedRole).toBool());
    EXPECT_EQ(roleOf(tabs, shopping, MobileTabsModel::BadgeRole).toString(), u"3"_s);
}

TEST(MobileTabsModel, SelectionAndLanguageChangeOnlyTheirRows)
{
    Catalogue catalogue;
    MobileTabsModel tabs;
    tabs.setCatalogue(&catalogue);
    const int planner = rowOfTab(tabs, MobileTab::Planner);
    const int shopping = rowOfTab(tabs, MobileTab::Shopping);
    // Gives the model a known earlier selection before the spy starts, so that the next call has a
    // row to deselect.
    tabs.setCurrentIndex(static_cast<int>(MobileTab::Planner));
    QSignalSpy changed(&tabs, &QAbstractItemModel::dataChanged);
    // Takes the value of the tab's enum, and reports two changes: first the row that loses the
    // selection, then the one that gains it.
    tabs.setCurrentIndex(static_cast<int>(MobileTab::Shopping));
    EXPECT_FALSE(roleOf(tabs, planner, MobileTabsModel::SelectedRole).toBool());
    EXPECT_TRUE(roleOf(tabs, shopping, MobileTabsModel::SelectedRole).toBool());
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), planner);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), shopping);
    // Moving to another tab changes the row that was selected and the one that is.
    changed.clear();
    tabs.setCurrentIndex(static_cast<int>(MobileTab::Community));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), shopping);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), rowOfTab(tabs, MobileTab::Community));

    catalogue.setLanguage(u"de"_s);
    // The label is asked for again after the switch, with no new call to setCatalogue.
    EXPECT_EQ(roleOf(tabs, rowOfTab(tabs, MobileTab::More), MobileTabsModel::LabelRole).toString(), lookupAppLocalizations(u"de")->navMore());
}

// Offers a scrolling list and a pinned section built on one catalogue, both with a filter that
// lets everything through, so the tests do not depend on which parts are offered by default.
class SidebarRowsTest : public testing::Test
{
protected:
    // The row showing the destination, or the first row of the kind.
    int rowOf(const SidebarRowsModel &model, const QString &kind, ShellDestination destination = ShellDestination::Home)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            // The destination is compared for rows of that kind alone. For pantry or join the
            // argument is ignored, so its default of Home does no harm.
            if (roleOf(model, row, SidebarRowsModel::KindRole).toString() == kind
                && (kind != u"destination" || roleOf(model, row, SidebarRowsModel::DestinationRole).toInt() == static_cast<int>(destination))) {
                return row;
            }
        }
        return -1;
    }

    // Every row, as once every part is built.
    static bool offersEverything(SidebarRowsModel::Kind, std::optional<ShellDestination>)
    {
        return true;
    }

    // Declared before the models, which take its address in their initializers, and so destroyed
    // after them.
    Catalogue catalogue;
    SidebarRowsModel list { SidebarRowsModel::Section::List, &catalogue, offersEverything };
    SidebarRowsModel pinned { SidebarRowsModel::Section::Pinned, &catalogue, offersEverything };
};

// The sidebar offered community while it led to a placeholder page, and offers it now that its feed is
// built; joining by link comes with its dialog and the pantry's row with its screen.
TEST_F(SidebarRowsTest, OffersOnlyWhatIsBuiltAndDropsHeadingsLeftWithoutRows)
{
    const auto labelsOf = [](const SidebarRowsModel &model) {
        QStringList labels;
        for (int row = 0; row < model.rowCount(); ++row) {
            labels.append(roleOf(model, row, SidebarRowsModel::LabelRole).toString());
        }
        return labels;
    };
    // Left without a filter argument, unlike the fixture's models, so this one shows what the
    // default filter offers.
    const SidebarRowsModel built { SidebarRowsModel::Section::List, &catalogue };
    EXPECT_EQ(labelsOf(built),
        (QStringList { u"Library"_s,
            u"Home"_s,
            u"All recipes"_s,
            u"Favorites"_s,
            u"Cookbooks"_s,
            u"Plan"_s,
            u"Planner"_s,
            u"Shopping"_s,
            u"What can I make?"_s,
            u"Discover"_s,
            u"Community"_s,
            u"Join with invite link"_s }));
    const SidebarRowsModel builtPinned { SidebarRowsModel::Section::Pinned, &catalogue };
    EXPECT_EQ(labelsOf(builtPinned), (QStringList { u"Help"_s, u"Settings"_s }));

    // A group keeps its heading while one row of it is offered.
    const SidebarRowsModel joinOnly { SidebarRowsModel::Section::List, &catalogue, [](SidebarRowsModel::Kind kind, std::optional<ShellDestination>) {
                                         return kind == SidebarRowsModel::Kind::Join;
                                     } };
    // The filter drops the community row but keeps join, so Discover stays above it; Library and
    // Plan have no row left and vanish with their headings.
    EXPECT_EQ(labelsOf(joinOnly), (QStringList { u"Discover"_s, u"Join with invite link"_s }));
}

TEST_F(SidebarRowsTest, ListsTheGroupsInTheirOrder)
{
    QStringList labels;
    for (int row = 0; row < list.rowCount(); ++row) {
        labels.append(roleOf(list, row, SidebarRowsModel::LabelRole).toString());
    }
    EXPECT_EQ(labels,
        (QStringList { u"Library"_s,
            u"Home"_s,
            u"All recipes"_s,
            u"Favorites"_s,
            u"Cookbooks"_s,
            u"Plan"_s,
            u"Planner"_s,
            u"Shopping"_s,
            u"What can I make?"_s,
            u"Discover"_s,
            u"Community"_s,
            u"Join with invite link"_s }));
    // Checked first because rows 0 and 1 are read directly below.
    ASSERT_EQ(pinned.rowCount(), 2);
    EXPECT_EQ(roleOf(pinned, 0, SidebarRowsModel::LabelRole).toString(), u"Help"_s);
    EXPECT_EQ(roleOf(pinned, 1, SidebarRowsModel::LabelRole).toString(), u"Settings"_s);
}

TEST_F(SidebarRowsTest, TooltipsNameTheShortcutWhereThereIsOne)
{
    // Label and shortcut are joined by three spaces; rows without a shortcut, such as Help and the
    // pantry, have the label alone with nothing trailing.
    EXPECT_EQ(roleOf(list, rowOf(list, u"destination"_s, ShellDestination::Home), SidebarRowsModel::TooltipRole).toString(), u"Home   Ctrl+1"_s);
    EXPECT_EQ(roleOf(pinned, 0, SidebarRowsModel::TooltipRole).toString(), u"Help"_s);
    EXPECT_EQ(roleOf(pinned, 1, SidebarRowsModel::TooltipRole).toString(), u"Settings   Ctrl+,"_s);
    EXPECT_EQ(roleOf(list, rowOf(list, u"pantry"_s), SidebarRowsModel::TooltipRole).toString(), u"What can I make?"_s);
}

TEST_F(SidebarRowsTest, CountsShowOnceKnownAndAtLeastOne)
{
    const int all = rowOf(list, u"destination"_s, ShellDestination::AllRecipes);
    const int favorites = rowOf(list, u"destination"_s, ShellDestination::Favorites);
    const int cookbooks = rowOf(list, u"destination"_s, ShellDestination::Cookbooks);
    const int shopping = rowOf(list, u"destination"_s, ShellDestination::Shopping);
    // The model has had no counts yet, so the signals below tell which rows differ from that blank
    // state.
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    // One call covers the cases: a plain number, a true zero, an unknown count and one above 99.
    list.setCounts({ .allRecipes = 12, .favorites = 0, .cookbooks = std::nullopt, .shopping = 120 });
    EXPECT_EQ(roleOf(list, all, SidebarRowsModel::CountRole).toInt(), 12);
    EXPECT_EQ(roleOf(list, favorites, SidebarRowsModel::CountRole).toInt(), 0);
    // An unknown count reads as 0 just like a known zero, so neither is shown.
    EXPECT_EQ(roleOf(list, cookbooks, SidebarRowsModel::CountRole).toInt(), 0);
    // The sidebar shows the whole count; only the tab's badge stops at 99.
    EXPECT_EQ(roleOf(list, shopping, SidebarRowsModel::CountRole).toInt(), 120);
    // Emphasis marks the shopping row and not the recipes row, though both have a count.
    EXPECT_TRUE(roleOf(list, shopping, SidebarRowsModel::EmphasisedRole).toBool());
    EXPECT_FALSE(roleOf(list, all, SidebarRowsModel::EmphasisedRole).toBool());
    // Just all recipes (12) and shopping (120) changed; a zero or unknown count looks the same as
    // before and sends nothing.
    EXPECT_EQ(changed.size(), 2);
}

// A count that could not be read showed as a blank, as while it loads.
TEST_F(SidebarRowsTest, ACountThatCouldNotBeReadIsMarkedAndSaysSoInItsTooltip)
{
    const int favorites = rowOf(list, u"destination"_s, ShellDestination::Favorites);
    const int cookbooks = rowOf(list, u"destination"_s, ShellDestination::Cookbooks);
    // First the loading state: no value and no failure. It is set before the spy, so the change to
    // 3 is not counted.
    list.setCounts({ .allRecipes = 3, .favorites = std::nullopt, .cookbooks = std::nullopt });
    EXPECT_FALSE(roleOf(list, favorites, SidebarRowsModel::CountFailedRole).toBool()) << "still loading";
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

    // Repeats the same values and adds the failure alone, so a model that compared only the
    // numbers would miss it.
    list.setCounts({ .allRecipes = 3, .favorites = std::nullopt, .cookbooks = std::nullopt, .favoritesFailed = true });

    EXPECT_TRUE(roleOf(list, favorites, SidebarRowsModel::CountFailedRole).toBool());
    // The message goes on a second line, after the label and its shortcut.
    EXPECT_EQ(roleOf(list, favorites, SidebarRowsModel::TooltipRole).toString(), u"Favorites   Ctrl+3\nCould not be read"_s);
    // Cookbooks are unknown too, but without a failure they remain merely loading.
    EXPECT_FALSE(roleOf(list, cookbooks, SidebarRowsModel::CountFailedRole).toBool());
    // The unchanged rows stay silent, even though the whole set of counts was passed again.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), favorites);
}

TEST_F(SidebarRowsTest, ThePantryScreenSelectsThePantryRowAlone)
{
    // With the flag off the destination decides, which gives the planner row as the starting
    // point.
    list.setSelection(ShellDestination::Planner, false);
    EXPECT_TRUE(roleOf(list, rowOf(list, u"destination"_s, ShellDestination::Planner), SidebarRowsModel::SelectedRole).toBool());
    EXPECT_FALSE(roleOf(list, rowOf(list, u"pantry"_s), SidebarRowsModel::SelectedRole).toBool());

    // The same destination with the flag on: the pantry row takes over and the planner row must
    // let go, though the planner is still the destination passed in.
    list.setSelection(ShellDestination::Planner, true);
    for (int row = 0; row < list.rowCount(); ++row) {
        // Compares each row with its own expected state, so a second selected row fails, as does a
        // heading that claims to be selected.
        EXPECT_EQ(roleOf(list, row, SidebarRowsModel::SelectedRole).toBool(), row == rowOf(list, u"pantry"_s)) << row;
    }
    EXPECT_FALSE(roleOf(list, rowOf(list, u"join"_s), SidebarRowsModel::SelectedRole).toBool());
}

TEST(CookbookMenuModel, ShowsOnlyPicturesThatExistAndUpdatesRowsInPlace)
{
    QStringList tested;
    // The test for existence is handed in, so no picture has to lie on disk: just this one path
    // counts as present.
    CookbookMenuModel menu([&](const QString &path) {
        tested.append(path);
        return path == u"/pictures/soups.jpg";
    });
    const auto cookbook = [](const QString &id, const QString &name, const std::optional<QString> &image) {
        return Cookbook(Cookbook::Fields { .id = id, .name = name, .imagePath = image });
    };
    menu.setCookbooks({ cookbook(u"a"_s, u"Baking"_s, std::nullopt), cookbook(u"s"_s, u"Soups"_s, u"/pictures/soups.jpg"_s) });
    menu.setSelectedId(u"s"_s);

    // A cookbook without a picture gives an empty URL, not one made from an empty path.
    EXPECT_EQ(roleOf(menu, 0, CookbookMenuModel::ImageRole).toUrl(), QUrl());
    // The role holds a file URL, not the bare path stored with the cookbook.
    EXPECT_EQ(roleOf(menu, 1, CookbookMenuModel::ImageRole).toUrl(), QUrl::fromLocalFile(u"/pictures/soups.jpg"_s));
    EXPECT_FALSE(roleOf(menu, 0, CookbookMenuModel::SelectedRole).toBool());
    EXPECT_TRUE(roleOf(menu, 1, CookbookMenuModel::SelectedRole).toBool());

    // Both spies start after the first filling, which is not what is being measured.
    QSignalSpy reset(&menu, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&menu, &QAbstractItemModel::dataChanged);
    // Same ids in the same order, with one name changed from Baking to Bread. That must arrive as
    // a change of row 0 and not as a reset, which would make a view rebuild its rows.
    menu.setCookbooks({ cookbook(u"a"_s, u"Bread"_s, std::nullopt), cookbook(u"s"_s, u"Soups"_s, u"/pictures/soups.jpg"_s) });
    EXPECT_EQ(reset.size(), 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(roleOf(menu, 0, CookbookMenuModel::NameRole).toString(), u"Bread"_s);
}

} // namespace
} // namespace bw
