#include "app/l10n/applocalizations.h"
#include "app/ui/screens/planner/mealtypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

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
    ASSERT_TRUE(english);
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
    EXPECT_EQ(stored, (QStringList { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Appetizer"_s, u"Dessert"_s, u"Snack"_s }));
}

} // namespace
} // namespace bw
