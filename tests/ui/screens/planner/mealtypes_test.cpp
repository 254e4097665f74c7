/*
 * Checks the meal type table and the two ways it is read: lookup from a stored string, and the
 * list of choices a sheet offers. Stored text is matched loosely for emoji, colour and time, but
 * exactly for the label and for marking the selected choice. The tests load an English or German
 * localization first, then compare results with literal tables. The choices are also compared with
 * the lookup functions, so both paths have to agree.
 */
#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

// Filled by position in the table below. The first three members are all strings, so a swapped
// pair still compiles and shows up only as a failed expectation.
struct MealTypeCase
{
    QString stored;
    QString label;
    QString emoji;
    Argb color;
    QTime time;
};

TEST(MealTypes, LabelsMatchExactlyTheRestAfterLowerCasing)
{
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    // Stops the test here, since the pointer is dereferenced in the loop.
    ASSERT_TRUE(english);
    // Brunch is no known type: it keeps its text as label and gets the fallback look and 12:00,
    // the same time as Lunch.
    const std::vector<MealTypeCase> cases {
        { u"Breakfast"_s, u"Breakfast"_s, u"\U0001F305"_s, 0xFFC98A12, QTime(8, 0) },
        { u"Dinner"_s, u"Dinner"_s, u"\U0001F319"_s, 0xFFB8532C, QTime(18, 0) },
        { u"Dessert"_s, u"Dessert"_s, u"\U0001F370"_s, 0xFFB0477E, QTime(19, 30) },
        // Another case keeps its stored text as the label but has the type's emoji, colour and time.
        { u"LUNCH"_s, u"LUNCH"_s, u"\u2600\uFE0F"_s, 0xFF12938C, QTime(12, 0) },
        { u"dinner"_s, u"dinner"_s, u"\U0001F319"_s, 0xFFB8532C, QTime(18, 0) },
        { u"Brunch"_s, u"Brunch"_s, u"\U0001F37D\uFE0F"_s, 0xFF8A6D3B, QTime(12, 0) },
    };
    for (const MealTypeCase &given : cases) {
        EXPECT_EQ(mealTypeLabel(*english, given.stored), given.label);
        const MealTypeInfo &info = mealTypeInfo(given.stored);
        EXPECT_EQ(info.emoji, given.emoji) << given.stored.toStdString();
        EXPECT_EQ(info.blockColor, given.color) << given.stored.toStdString();
        EXPECT_EQ(info.defaultTime, given.time) << given.stored.toStdString();
    }
}

TEST(MealTypes, KeepTheCanonicalOrder)
{
    QStringList stored;
    for (const MealTypeInfo &info : mealTypes()) {
        stored.append(info.storedValue);
    }
    // The order is not by time of day: Snack comes last, although an untimed snack stands at
    // 15:00, before Dinner at 18:00.
    EXPECT_EQ(stored, (QStringList { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Appetizer"_s, u"Dessert"_s, u"Snack"_s }));
}

// The sheets' choices: the stored value a tap hands back, the label in the sheet's language, the
// emoji, and the chosen type marked, compared exactly as a stored type is.
TEST(MealTypes, ChoicesCarryTheirValueLabelEmojiAndTheChosenOne)
{
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    ASSERT_TRUE(german);
    constexpr std::array<QStringView, 2> offered { u"Lunch", u"Snack" };
    struct Case
    {
        const char *name;
        QList<MealTypeChoice> choices;
        QStringList values;
        // The index of the one selected, or -1.
        int selected;
    };
    // The selected index counts within the list handed back, not within all six types: Snack is 1
    // when only Lunch and Snack are offered.
    const Case cases[] = {
        { "all six, none chosen", mealTypeChoices(*german), { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Appetizer"_s, u"Dessert"_s, u"Snack"_s }, -1 },
        { "all six, dinner chosen",
            mealTypeChoices(*german, u"Dinner"_s),
            { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Appetizer"_s, u"Dessert"_s, u"Snack"_s },
            2 },
        { "another case chooses none",
            mealTypeChoices(*german, u"dinner"_s),
            { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Appetizer"_s, u"Dessert"_s, u"Snack"_s },
            -1 },
        { "the offered ones", mealTypeChoices(*german, offered, u"Snack"_s), { u"Lunch"_s, u"Snack"_s }, 1 },
    };
    for (const Case &given : cases) {
        SCOPED_TRACE(given.name);
        QStringList values;
        for (int index = 0; index < given.choices.size(); ++index) {
            const MealTypeChoice &choice = given.choices[index];
            values.append(choice.value);
            EXPECT_EQ(choice.label, mealTypeLabel(*german, choice.value));
            EXPECT_EQ(choice.emoji, mealTypeInfo(choice.value).emoji);
            // Compared at each index, so -1 demands that nothing is marked, and a second marked
            // choice fails too.
            EXPECT_EQ(choice.selected, index == given.selected) << choice.value.toStdString();
        }
        // Also catches a list that is too short or empty, for which the loop above would check too
        // little.
        EXPECT_EQ(values, given.values);
    }
    // The loop compares labels with mealTypeLabel, which would still agree if both ignored the
    // language. A literal German word rules that out.
    EXPECT_EQ(mealTypeChoices(*german).at(1).label, u"Mittagessen"_s) << "labelled in the sheet's language";
}

} // namespace
} // namespace bw
