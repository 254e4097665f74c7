/*
 * Checks the shortcut sheet from two sides: the plain list of groups built from a localization,
 * and the content object that offers the same groups as nested QVariant maps and lists. The first
 * two tests hand English strings straight to shortcutGroups and compare by position, so adding,
 * dropping or moving a shortcut means changing the expected lists too. The last one works through
 * a Catalogue and switches its language while the content is attached.
 */
#include "app/ui/shell/palette/shortcutsheet.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(ShortcutSheet, ListsTheFiveGroupsInOrder)
{
    const auto english = lookupAppLocalizations(u"en");
    const QList<ShortcutGroup> groups = shortcutGroups(*english);
    // An assertion, not an expectation: the at(4) further down would be out of range with fewer
    // groups.
    ASSERT_EQ(groups.size(), 5);
    QStringList titles;
    QList<qsizetype> sizes;
    for (const ShortcutGroup &group : groups) {
        titles.append(group.title);
        sizes.append(group.entries.size());
    }
    EXPECT_EQ(titles, (QStringList { u"General"_s, u"Navigation"_s, u"Recipes"_s, u"Shopping"_s, u"Editor"_s }));
    // One size per title above, 23 shortcuts in all, so an entry added in the middle of a group is
    // noticed even though few entries are compared by name.
    EXPECT_EQ(sizes, (QList<qsizetype> { 8, 7, 5, 2, 1 }));

    EXPECT_EQ(groups.at(0).entries.constFirst(), (ShortcutEntry { u"Command palette"_s, u"Ctrl+K"_s }));
    EXPECT_EQ(groups.at(0).entries.constLast(), (ShortcutEntry { u"Dismiss"_s, u"Esc"_s }));
    EXPECT_EQ(groups.at(1).entries.constFirst(), (ShortcutEntry { u"Home"_s, u"Ctrl+1"_s }));
    EXPECT_EQ(groups.at(1).entries.constLast(), (ShortcutEntry { u"Community"_s, u"Ctrl+7"_s }));
    // Chords join with a bare plus; a key with a click reads "Ctrl + Click".
    EXPECT_EQ(groups.at(2).entries.at(0).keys, u"↑  ↓"_s);
    EXPECT_EQ(groups.at(2).entries.at(2).keys, u"Ctrl + Click"_s);
    EXPECT_EQ(groups.at(2).entries.at(3).keys, u"Shift + Click"_s);
    EXPECT_EQ(groups.at(4).entries.constFirst(), (ShortcutEntry { u"Save recipe"_s, u"Ctrl+S"_s }));
}

// The sheet listed Ctrl+7 (community) while its screen was not built and its key did nothing.
TEST(ShortcutSheet, ListsOnlyTheKeysThatLeadToABuiltScreen)
{
    const auto english = lookupAppLocalizations(u"en");
    const QList<ShortcutGroup> groups = shortcutGroups(*english);
    ASSERT_GE(groups.size(), 2);
    QStringList general;
    for (const ShortcutEntry &entry : groups.at(0).entries) {
        // Keys alone are kept here, so a reworded label does not fail this list; the navigation
        // list below joins label and keys.
        general.append(entry.keys);
    }
    EXPECT_EQ(general, (QStringList { u"Ctrl+K"_s, u"Ctrl+F"_s, u"Ctrl+N"_s, u"Ctrl+B"_s, u"Ctrl+,"_s, u"Ctrl+["_s, u"Ctrl+/"_s, u"Esc"_s }));
    QStringList navigation;
    for (const ShortcutEntry &entry : groups.at(1).entries) {
        navigation.append(entry.label + u' ' + entry.keys);
    }
    EXPECT_EQ(navigation,
        (QStringList { u"Home Ctrl+1"_s,
            u"All recipes Ctrl+2"_s,
            u"Favorites Ctrl+3"_s,
            u"Cookbooks Ctrl+4"_s,
            u"Planner Ctrl+5"_s,
            u"Shopping Ctrl+6"_s,
            u"Community Ctrl+7"_s }));
}

TEST(ShortcutSheet, NamesTheModifierInTheLanguage)
{
    Catalogue catalogue;
    ShortcutSheetContent content;
    content.setCatalogue(&catalogue);
    // The path down is group map, entries list, entry map, keys; this first reading in English
    // shows that the German one below is a change.
    EXPECT_EQ(content.groups().constFirst().toMap().value(u"entries"_s).toList().constFirst().toMap().value(u"keys"_s).toString(), u"Ctrl+K"_s);
    catalogue.setLanguage(u"de"_s);
    const QVariantMap general = content.groups().constFirst().toMap();
    const QVariantMap palette = general.value(u"entries"_s).toList().constFirst().toMap();
    // The content was not given the catalogue again: the new language reaches it through the
    // pointer set above.
    EXPECT_EQ(palette.value(u"keys"_s).toString(), u"Strg+K"_s);
    // The five groups are split two and three, so no group is lost or shown twice by number.
    EXPECT_EQ(content.firstColumnGroups().size(), 2);
    EXPECT_EQ(content.secondColumnGroups().size(), 3);
}

} // namespace
} // namespace bw
