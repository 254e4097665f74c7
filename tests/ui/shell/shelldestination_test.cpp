/*
 * Holds the expected table of the shell's destinations and compares it, row by row, with what
 * shellDestinations and destinationInfo give. Position counts: the list's order is part of what is
 * checked. Labels are resolved through a localization by destination, in English against literal
 * words and in German against the catalogue's own getters.
 */
#include "app/ui/shell/shelldestination.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One row of the expected table. Destinations without a shortcut have an empty digitLabel and no
// digitKey, and the label need not be a digit: Settings has a comma.
struct Expected
{
    ShellDestination destination;
    QString path;
    QString labelKey;
    QString englishLabel;
    QString digitLabel;
    std::optional<Qt::Key> digitKey;
    // Position in the mobile tab bar, or nullopt for a destination outside it. Help, Settings and
    // Account share 4, so an index does not lead back to one destination.
    std::optional<int> mobileTabIndex;
};

TEST(ShellDestination, TheTenDestinationsInOrder)
{
    using enum ShellDestination;
    const QList<Expected> expected {
        { Home, u"/"_s, u"navHome"_s, u"Home"_s, u"1"_s, Qt::Key_1, 0 },
        { AllRecipes, u"/recipes"_s, u"navAllRecipes"_s, u"All recipes"_s, u"2"_s, Qt::Key_2, std::nullopt },
        { Favorites, u"/recipes/favorites"_s, u"navFavorites"_s, u"Favorites"_s, u"3"_s, Qt::Key_3, std::nullopt },
        { Cookbooks, u"/cookbooks"_s, u"navCookbooks"_s, u"Cookbooks"_s, u"4"_s, Qt::Key_4, std::nullopt },
        { Planner, u"/planner"_s, u"navPlanner"_s, u"Planner"_s, u"5"_s, Qt::Key_5, 1 },
        { Shopping, u"/shopping"_s, u"navShopping"_s, u"Shopping"_s, u"6"_s, Qt::Key_6, 2 },
        { Community, u"/community"_s, u"navCommunity"_s, u"Community"_s, u"7"_s, Qt::Key_7, 3 },
        { Help, u"/help"_s, u"helpTitle"_s, u"Help"_s, u""_s, std::nullopt, 4 },
        { Settings, u"/settings"_s, u"settingsTitle"_s, u"Settings"_s, u","_s, Qt::Key_Comma, 4 },
        { Account, u"/settings/account"_s, u"accountTitle"_s, u"Account"_s, u""_s, std::nullopt, 4 },
    };
    const auto english = lookupAppLocalizations(u"en");
    const QList<ShellDestination> all = shellDestinations();
    // Keeps the loop from reading past the end of the expected table.
    ASSERT_EQ(all.size(), expected.size());
    for (qsizetype index = 0; index < all.size(); ++index) {
        const Expected &want = expected.at(index);
        const ShellDestinationInfo &info = destinationInfo(all.at(index));
        // Adds the path to each failure message, since the checks in the loop share their source
        // lines.
        SCOPED_TRACE(want.path.toStdString());
        EXPECT_EQ(info.destination, want.destination);
        EXPECT_EQ(info.path, want.path);
        EXPECT_EQ(info.labelKey, want.labelKey);
        EXPECT_EQ(destinationLabel(info.destination, *english), want.englishLabel);
        EXPECT_EQ(info.digitLabel, want.digitLabel);
        EXPECT_EQ(info.digitKey, want.digitKey);
        EXPECT_EQ(mobileTabIndex(info.destination), want.mobileTabIndex);
        // Icons are checked for presence alone, so a changed icon needs no change here.
        EXPECT_FALSE(info.icon.isEmpty());
        EXPECT_FALSE(info.selectedIcon.isEmpty());
    }
}

TEST(ShellDestination, NumberedLeavesOutSettingsAndTheKeylessOnes)
{
    using enum ShellDestination;
    // Having a key is not enough: Settings has the comma and is still left out, which leaves the
    // keys 1 to 7 in order.
    EXPECT_EQ(numberedShellDestinations(), (QList<ShellDestination> { Home, AllRecipes, Favorites, Cookbooks, Planner, Shopping, Community }));
}

TEST(ShellDestination, LabelsComeFromTheCatalogue)
{
    const auto german = lookupAppLocalizations(u"de");
    // Compared with the getter instead of a German word, so a new translation does not break the
    // test.
    EXPECT_EQ(destinationLabel(ShellDestination::AllRecipes, *german), german->navAllRecipes());
    EXPECT_EQ(destinationLabel(ShellDestination::Account, *german), german->accountTitle());
}

} // namespace
} // namespace bw
