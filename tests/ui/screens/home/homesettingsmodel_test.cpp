/*
 * Drives the home settings model through its public calls and checks both what it shows and what
 * reaches the preferences. The fixture attaches the model to a settings notifier over in-memory
 * preferences and to an English catalogue. A switch set by key passes through the model into the
 * notifier and on into the preferences, so a test can look at either end. The count slider takes
 * the same path, but its position is rounded and clamped first. One last test leaves the model
 * unattached, where it shows defaults and ignores changes.
 */
#include "app/ui/screens/home/homesettingsmodel.h"

#include "app/l10n/catalogue.h"
#include "app/providers/appsettings.h"
#include "app/providers/settingsnotifier.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QVariantMap>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The settings screen's model over settings in memory, in English.
class HomeSettingsModelTest : public testing::Test
{
protected:
    HomeSettingsModelTest()
    {
        model.attach(settings, catalogue);
    }

    // The value of the field in every row of every group, group by group.
    [[nodiscard]] QList<QStringList> rowField(const QString &field) const
    {
        // One inner list per group keeps the group borders visible. The rows after the parts are
        // appended to the first ones, so both count as one group here. A row without the field
        // adds an empty string and does not shorten the list.
        QList<QStringList> groups;
        for (const QVariant &group : model.groups()) {
            QStringList values;
            const QVariantList rows = group.toMap().value(u"rows"_s).toList() + group.toMap().value(u"rowsAfterParts"_s).toList();
            for (const QVariant &row : rows) {
                values.append(row.toMap().value(field).toString());
            }
            groups.append(values);
        }
        return groups;
    }

    // Reads one switch and checks in passing that the values map and the list of switched-on keys
    // agree about it. A mismatch fails the test but does not stop it; the list's answer is
    // returned. A key missing from both reads as off.
    [[nodiscard]] bool on(const QString &key) const
    {
        EXPECT_EQ(model.values().value(key).toBool(), model.switchedOn().contains(key)) << key.toStdString();
        return model.switchedOn().contains(key);
    }

    // The order of these members matters: settings is built on preferences, and the model,
    // declared last, is destroyed before the settings and catalogue attached to it.
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    Catalogue catalogue { u"en"_s };
    HomeSettingsModel model;
};

TEST_F(HomeSettingsModelTest, ListsThirteenSwitchesInThreeGroups)
{
    QStringList titles;
    for (const QVariant &group : model.groups()) {
        titles.append(group.toMap().value(u"title"_s).toString());
    }
    EXPECT_EQ(titles, (QStringList { u"Planning"_s, u"Recipes"_s, u"Tips and reminders"_s }));
    EXPECT_EQ(rowField(u"key"_s),
        (QList<QStringList> {
            { u"home-section-nextSevenDays"_s, u"home-section-shoppingList"_s, u"home-section-whatCanIMake"_s, u"home-section-dinnerIdeas"_s },
            { u"home-section-libraryChips"_s,
                u"home-section-jumpBackIn"_s,
                u"home-section-favorites"_s,
                u"home-section-browse"_s,
                u"home-section-cookbookShelf"_s },
            { u"home-section-craving"_s, u"home-section-guidesTip"_s, u"home-section-backupReminder"_s, u"home-section-cookbookUpdates"_s },
        }));
    EXPECT_EQ(rowField(u"title"_s),
        (QList<QStringList> {
            { u"Next 7 days"_s, u"Shopping list"_s, u"What can I make?"_s, u"What's for dinner?"_s },
            { u"Library shortcuts"_s, u"Jump back in"_s, u"Favorites"_s, u"Courses and categories"_s, u"Cookbooks"_s },
            { u"What are you craving?"_s, u"Guides tip"_s, u"Backup reminder"_s, u"Cookbook updates"_s },
        }));
    // Counts just the rows above the parts. The second group has five keys in all but 2 here, so
    // its other three come after the parts.
    QList<int> before;
    for (const QVariant &group : model.groups()) {
        before.append(int(group.toMap().value(u"rows"_s).toList().size()));
    }
    EXPECT_EQ(before, (QList<int> { 4, 2, 4 })) << "the parts stand right under the jump-back-in switch";
    EXPECT_EQ(rowField(u"subtitle"_s).value(2).value(0), u"A button by the greeting that suggests a recipe for your mood"_s);

    QStringList parts;
    for (const QVariant &part : model.jumpBackInParts()) {
        parts.append(part.toMap().value(u"key"_s).toString() + u": "_s + part.toMap().value(u"title"_s).toString());
    }
    EXPECT_EQ(parts,
        (QStringList {
            u"jump-back-in-meals: Today's planned meals"_s, u"jump-back-in-pinned: Pinned recipes"_s, u"jump-back-in-recent: Recently viewed recipes"_s }));
    EXPECT_EQ(model.title(), u"Home screen"_s);
    EXPECT_EQ(model.intro(), u"Turn off what you do not use to keep Home tidy. The greeting, the search bar and the add button always stay."_s);
    EXPECT_EQ(model.countTitle(), u"How many recently viewed to show"_s);
}

TEST_F(HomeSettingsModelTest, FollowsTheLanguage)
{
    // The spy has to exist before the language changes, and it expects exactly one signal for the
    // whole change.
    QSignalSpy texts(&model, &HomeSettingsModel::textsChanged);
    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(texts.count(), 1);
    // The expected German comes from a second catalogue, so a reworded translation does not break
    // this test.
    EXPECT_EQ(model.intro(), Catalogue(u"de"_s).texts().homeSettingsIntro());
    EXPECT_EQ(rowField(u"title"_s).value(0).value(0), Catalogue(u"de"_s).texts().homeNextSevenDays());
}

// Every switch starts on, and each one turned off stores its own setting and no other.
TEST_F(HomeSettingsModelTest, EachSwitchStoresItsOwnSetting)
{
    // The key goes to the model; the preference is the one key that may then be in the store.
    // Several sections can share a preference, as the first two cases do.
    struct Case
    {
        QString key;
        QString preference;
    };
    const QList<Case> cases {
        { u"home-section-favorites"_s, u"home_hidden_sections"_s },
        { u"home-section-libraryChips"_s, u"home_hidden_sections"_s },
        { u"home-section-craving"_s, u"show_surprise_me"_s },
        { u"jump-back-in-meals"_s, u"quick_access_show_meal_plan"_s },
        { u"jump-back-in-pinned"_s, u"quick_access_show_pinned"_s },
        { u"jump-back-in-recent"_s, u"quick_access_show_history"_s },
    };
    EXPECT_EQ(model.switchedOn().size(), 16) << "twelve sections, the craving button and three parts";
    EXPECT_EQ(model.values().size(), 16);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // Each case starts with an empty store and all switches on. A key left over from the case
        // before would break the exact comparison of stored keys below.
        preferences.clear();
        settings.resetToDefaults();
        QSignalSpy changes(&model, &HomeSettingsModel::settingsChanged);
        model.setSwitch(c.key, false);
        // At least one signal is required; the exact number is left open.
        EXPECT_GE(changes.count(), 1);
        EXPECT_FALSE(on(c.key));
        EXPECT_EQ(model.switchedOn().size(), 15);
        EXPECT_EQ(preferences.keys(), QStringList { c.preference });
        model.setSwitch(c.key, true);
        EXPECT_TRUE(on(c.key));
    }
    settings.resetToDefaults();
    model.setSwitch(u"home-section-favorites"_s, false);
    EXPECT_FALSE(settings.settings().showsHomeSection(HomeSection::Favorites));
    // The stored list holds hidden sections, not shown ones, and names them without the
    // "home-section-" prefix of the switch key.
    EXPECT_EQ(preferences.stringList(u"home_hidden_sections"_s), QStringList { u"favorites"_s });

    // A key that names no switch stores nothing.
    preferences.clear();
    // The bare prefix, the prefix with an unknown name, a section name without its prefix, an
    // unknown jump-back-in key and a null string.
    for (const QString &key : { u"home-section-"_s, u"home-section-everything"_s, u"favorites"_s, u"jump-back-in-count"_s, QString() }) {
        model.setSwitch(key, false);
    }
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST_F(HomeSettingsModelTest, TheJumpBackInPartsShowWithTheirSection)
{
    EXPECT_TRUE(model.partsShown());
    EXPECT_TRUE(model.countShown());

    model.setSwitch(u"jump-back-in-recent"_s, false);
    EXPECT_TRUE(model.partsShown());
    EXPECT_FALSE(model.countShown()) << "without the recently viewed part, no count";
    model.setSwitch(u"jump-back-in-recent"_s, true);
    EXPECT_TRUE(model.countShown());
    EXPECT_EQ(model.countText(), u"20"_s) << "the stored count, here the default";

    // The section is still on while its parts go off one by one; it is then turned off itself,
    // which sets up the case of a section coming back with nothing to show.
    for (const QString &part : { u"jump-back-in-meals"_s, u"jump-back-in-pinned"_s, u"jump-back-in-recent"_s }) {
        model.setSwitch(part, false);
    }
    model.setSwitch(u"home-section-jumpBackIn"_s, false);
    EXPECT_FALSE(model.partsShown());
    EXPECT_FALSE(model.countShown());

    // Back on with all three parts off, it turns them all on.
    model.setSwitch(u"home-section-jumpBackIn"_s, true);
    EXPECT_TRUE(model.partsShown());
    EXPECT_TRUE(model.countShown());
    for (const QString &part : { u"jump-back-in-meals"_s, u"jump-back-in-pinned"_s, u"jump-back-in-recent"_s }) {
        EXPECT_TRUE(on(part)) << part.toStdString();
    }

    // With one part on, the others stay off.
    model.setSwitch(u"jump-back-in-meals"_s, false);
    // Pinned is the one part left on, so turning the section off and on again must bring back
    // exactly that choice.
    model.setSwitch(u"jump-back-in-recent"_s, false);
    model.setSwitch(u"home-section-jumpBackIn"_s, false);
    model.setSwitch(u"home-section-jumpBackIn"_s, true);
    EXPECT_FALSE(on(u"jump-back-in-meals"_s));
    EXPECT_TRUE(on(u"jump-back-in-pinned"_s));
    EXPECT_FALSE(on(u"jump-back-in-recent"_s));
    EXPECT_FALSE(model.countShown());
}

TEST_F(HomeSettingsModelTest, TheSliderStandsAtTheStoredCountClampedAndItsLabelShowsItAsItIs)
{
    struct Case
    {
        int stored;
        int position;
        QString text;
    };
    // Position and label part ways outside 3 to 20: a stored 25 puts the slider at 20 but still
    // reads "25", and a stored 1 puts it at 3 but reads "1".
    for (const Case &c :
        { Case { 25, 20, u"25"_s }, Case { 20, 20, u"20"_s }, Case { 7, 7, u"7"_s }, Case { 3, 3, u"3"_s }, Case { 1, 3, u"1"_s }, Case { 0, 3, u"0"_s } }) {
        SCOPED_TRACE(c.stored);
        settings.setQuickAccessHistoryCount(c.stored);
        EXPECT_EQ(model.countPosition(), c.position);
        EXPECT_EQ(model.countText(), c.text);
    }
    EXPECT_EQ(HomeSettingsModel::countFrom(), 3);
    EXPECT_EQ(HomeSettingsModel::countTo(), 20);
}

TEST_F(HomeSettingsModelTest, MovingTheSliderStoresTheRoundedPositionBetweenItsEnds)
{
    struct Case
    {
        double position;
        qint64 stored;
    };
    // Halves round up, so 12.5 stores 13. Positions beyond the ends store the nearest end: 2 gives
    // 3 and 21 gives 20.
    for (const Case &c : { Case { 10, 10 },
             Case { 3.4, 3 },
             Case { 3.6, 4 },
             Case { 12.5, 13 },
             Case { 19.6, 20 },
             Case { 2, 3 },
             Case { 0, 3 },
             Case { 21, 20 },
             Case { 50, 20 } }) {
        SCOPED_TRACE(c.position);
        // 25 lies outside the slider's range and is no case's expected result, so a move that
        // stored nothing would be noticed.
        settings.setQuickAccessHistoryCount(25);
        model.moveCount(c.position);
        EXPECT_EQ(preferences.integer(u"quick_access_history_count"_s), c.stored);
        EXPECT_EQ(model.countText(), QString::number(c.stored));
    }

    settings.setQuickAccessHistoryCount(25);
    // NaN compares false with every number, so a plain range check does not catch it. The stored
    // 25 must stay as it is, not even clamped to 20.
    model.moveCount(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(preferences.integer(u"quick_access_history_count"_s), 25) << "a position that is no number stores nothing";
}

TEST(HomeSettingsModelUnattached, ShowsTheDefaultsAndStoresNothing)
{
    HomeSettingsModel model;
    EXPECT_EQ(model.switchedOn().size(), 16);
    EXPECT_EQ(model.countPosition(), 20);
    EXPECT_EQ(model.groups().size(), 3);
    // With no settings behind it the model has nowhere to put a change: all 16 switches stay on
    // and the count stays at 20, not 5.
    model.setSwitch(u"home-section-favorites"_s, false);
    model.moveCount(5);
    EXPECT_EQ(model.switchedOn().size(), 16);
    EXPECT_EQ(model.countText(), u"20"_s);
}

} // namespace
} // namespace bw
