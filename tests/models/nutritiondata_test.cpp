#include "app/models/nutritiondata.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

NutritionData read(QStringView text)
{
    NutritionJsonRead result = readNutritionJson(text);
    EXPECT_TRUE(result.value.has_value()) << result.error.toStdString();
    return result.value.value_or(NutritionData {});
}

TEST(NutritionData, ReadsAndWritesItsFieldsInOrder)
{
    const NutritionData data = read(uR"({"protein": 30.4, "calories": 250, "unknown": "x", "fat": null, "calculatedServings": 4})");
    EXPECT_EQ(data.value(NutritionData::Calories), 250.0);
    EXPECT_EQ(data.value(NutritionData::Protein), 30.4);
    EXPECT_FALSE(data.value(NutritionData::Fat).has_value());
    EXPECT_EQ(data.calculatedServings, 4);
    EXPECT_EQ(toJsonText(data.toJson()), uR"({"calories":250.0,"protein":30.4,"calculatedServings":4})"_s);
    EXPECT_EQ(toJsonText(read(u"{}").toJson()), u"{}"_s);
    EXPECT_FALSE(read(u"{}").isNotEmpty());
    EXPECT_FALSE(read(uR"({"sodium": 5})").isNotEmpty());
}

TEST(NutritionData, AnUnreadableTimeIsOnlyAbsent)
{
    EXPECT_FALSE(read(uR"({"calculatedAt": "yesterday"})").calculatedAt.has_value());
    const NutritionData timed = read(uR"({"calculatedAt": "2024-03-10T12:00:00.250Z", "isEstimated": false})");
    EXPECT_EQ(toJsonText(timed.toJson()), uR"({"isEstimated":false,"calculatedAt":"2024-03-10T12:00:00.250Z"})"_s);
}

class NutritionJsonFailure : public testing::TestWithParam<QString>
{
};

TEST_P(NutritionJsonFailure, FailsAsAWhole)
{
    const NutritionJsonRead result = readNutritionJson(GetParam());
    EXPECT_FALSE(result.value.has_value());
    EXPECT_FALSE(result.error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts,
    NutritionJsonFailure,
    testing::Values(uR"({"calories": "250"})"_s,
        uR"({"calculatedServings": 4.0})"_s,
        uR"({"isEstimated": "yes"})"_s,
        uR"({"servingSize": 1})"_s,
        uR"([1, 2])"_s,
        u"{not json"_s));

TEST(NutritionData, GivesOneServingOfTotals)
{
    const NutritionData totals = read(uR"({"calories": 1200, "calculatedServings": 4})");
    EXPECT_EQ(totals.perServingOf(std::nullopt).value(NutritionData::Calories), 300);
    EXPECT_EQ(totals.perServingOf(0).value(NutritionData::Calories), 300);
    EXPECT_EQ(totals.perServingOf(2).value(NutritionData::Calories), 600);
    EXPECT_EQ(totals.perServingOf(2).calculatedServings, 4);
    const NutritionData perServing = read(uR"({"calories": 300})");
    EXPECT_EQ(perServing.perServingOf(4), perServing);
    EXPECT_EQ(perServing.scaled(1), perServing);
}

TEST(NutritionData, GivesTheWholeRecipeOfPerServingValues)
{
    const NutritionData perServing = read(uR"({"calories": 300})");
    EXPECT_EQ(perServing.totalOf(4).value(NutritionData::Calories), 1200);
    EXPECT_FALSE(perServing.totalOf(4).calculatedServings.has_value());
    EXPECT_EQ(perServing.totalOf(0), perServing);
    EXPECT_EQ(perServing.totalOf(std::nullopt), perServing);
    const NutritionData totals = read(uR"({"calories": 1200, "calculatedServings": 4})");
    EXPECT_EQ(totals.totalOf(8), totals);
}

struct CountCase
{
    std::optional<QString> servings;
    std::optional<qint64> count;
};

class ServingsCount : public testing::TestWithParam<CountCase>
{
};

TEST_P(ServingsCount, TakesTheFirstNumberOfAServingsWordElseAnyNumber)
{
    EXPECT_EQ(servingsCountOf(GetParam().servings), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Texts,
    ServingsCount,
    testing::Values(CountCase { u"4-6 servings"_s, 4 },
        CountCase { u"Serves 4"_s, 4 },
        CountCase { u"for 2 to 3 PEOPLE"_s, 2 },
        CountCase { u"Makes 12 cookies"_s, 12 },
        CountCase { u"Serves 0"_s, std::nullopt },
        CountCase { u""_s, std::nullopt },
        CountCase { u"a dozen"_s, std::nullopt },
        CountCase { std::nullopt, std::nullopt },
        CountCase { u"99999999999999999999 servings"_s, std::nullopt }));

} // namespace
} // namespace bw
