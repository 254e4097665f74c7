/*
 * Checks how nutrition values pass between JSON text and NutritionData, and the arithmetic between
 * values for one serving and totals. Tests get their data either from text through read() or from
 * record(), then compare single fields, whole objects or the text written back. Tables of cases
 * drive the time forms, the refused texts, the stored totals and the serving counts. A field that
 * is absent is distinct from one that is zero or false throughout, and comparing whole objects
 * relies on that.
 */
#include "app/models/nutritiondata.h"
#include "app/utils/json.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Parses text that is meant to be valid. The check is an EXPECT because an ASSERT cannot be used
// in a function that returns a value: on a failure the test is marked failed and goes on with
// empty data.
NutritionData read(QStringView text)
{
    NutritionJsonRead result = readNutritionJson(text);
    EXPECT_TRUE(result.value.has_value()) << result.error.toStdString();
    return result.value.value_or(NutritionData {});
}

TEST(NutritionData, ReadsAndWritesItsFieldsInOrder)
{
    // The members come in another order than they are written, with one unknown name and one null.
    // Neither of those fails the read.
    const NutritionData data = read(uR"({"protein": 30.4, "calories": 250, "unknown": "x", "fat": null, "calculatedServings": 4})");
    EXPECT_EQ(data.value(NutritionData::Calories), 250.0);
    EXPECT_EQ(data.value(NutritionData::Protein), 30.4);
    EXPECT_FALSE(data.value(NutritionData::Fat).has_value());
    EXPECT_EQ(data.calculatedServings, 4);
    // The null and the unknown member are left out. Nutrients are written as doubles, so 250 comes
    // back as 250.0, while the servings count stays the integer 4.
    EXPECT_EQ(toJsonText(data.toJson()), uR"({"calories":250.0,"protein":30.4,"calculatedServings":4})"_s);
    EXPECT_EQ(toJsonText(read(u"{}").toJson()), u"{}"_s);
    EXPECT_FALSE(read(u"{}").isNotEmpty());
    // Sodium alone does not make the data count as not empty, so isNotEmpty() does not mean that
    // the text held nothing.
    EXPECT_FALSE(read(uR"({"sodium": 5})").isNotEmpty());
}

// Leaves every other field unset, so comparing a result with record() also proves that the result
// carries nothing more.
NutritionData record(std::optional<double> calories, std::optional<qint64> calculatedServings = std::nullopt)
{
    NutritionData data;
    data.setValue(NutritionData::Calories, calories);
    data.calculatedServings = calculatedServings;
    return data;
}

struct TimeCase
{
    // Becomes part of the test's name, where blanks and hyphens turn into underscores because
    // GoogleTest does not take them. Two tags must still differ after that.
    const char *tag;
    QString stored;
    // Empty when the stored text is no time. The read as a whole must succeed even then, and only
    // calculatedAt stays unset.
    std::optional<QString> written;
};

class CalculatedAt : public testing::TestWithParam<TimeCase>
{
};

// New York, whose clocks jump from 02:00 to 03:00 on 2024-03-10.
TEST_P(CalculatedAt, ReadsTheFormsOtherWritersStore)
{
    // Set before the text is read, since texts without an offset are taken as local time and the
    // skipped hour exists only in such a zone.
    const test::ScopedTimeZone zone("America/New_York");
    const QString text = toJsonText(Json { { "calculatedAt", jsonString(GetParam().stored) } });
    const NutritionData data = read(text);
    // Stops here on a mismatch, because the comparison below dereferences the expected text.
    ASSERT_EQ(data.calculatedAt.has_value(), GetParam().written.has_value());
    if (data.calculatedAt) {
        EXPECT_EQ(toJsonText(data.toJson()), uR"({"calculatedAt":")"_s + *GetParam().written + uR"("})"_s);
    }
}

// A text with an offset becomes UTC and ends in Z: 01:30 at -0530 is 01:30 plus 5:30, so 07:00Z.
// One without an offset stays local and is written without a zone. The skipped 02:30 moves on by
// the missing hour to 03:30.
INSTANTIATE_TEST_SUITE_P(Texts,
    CalculatedAt,
    testing::Values(TimeCase { "no date", u"yesterday"_s, std::nullopt },
        TimeCase { "utc", u"2024-03-10T12:00:00.250Z"_s, u"2024-03-10T12:00:00.250Z"_s },
        TimeCase { "local with microseconds", u"2024-03-10T12:00:00.250123"_s, u"2024-03-10T12:00:00.250"_s },
        // The digits past the millisecond are dropped, never rounded into the next second.
        TimeCase { "nanoseconds", u"2024-03-10T23:59:59.9999996"_s, u"2024-03-10T23:59:59.999"_s },
        TimeCase { "offset", u"2024-03-10T12:00:00+02:00"_s, u"2024-03-10T10:00:00.000Z"_s },
        TimeCase { "offset into the next day", u"2024-03-10T23:30:00.5-01:00"_s, u"2024-03-11T00:30:00.500Z"_s },
        TimeCase { "short offsets and a blank", u"2024-03-10 01:30:00-0530"_s, u"2024-03-10T07:00:00.000Z"_s },
        TimeCase { "hours only", u"2024-03-10 12:00+02"_s, u"2024-03-10T10:00:00.000Z"_s },
        TimeCase { "lower-case letters", u"2024-03-10t12:00:00z"_s, u"2024-03-10T12:00:00.000Z"_s },
        TimeCase { "a local time the clocks skip", u"2024-03-10T02:30:00"_s, u"2024-03-10T03:30:00.000"_s },
        TimeCase { "no such day", u"2024-02-30T12:00:00"_s, std::nullopt },
        TimeCase { "no such hour", u"2024-03-10T24:00:00"_s, std::nullopt },
        TimeCase { "no such offset", u"2024-03-10T12:00:00+24:00"_s, std::nullopt },
        TimeCase { "trailing text", u"2024-03-10T12:00:00Z and more"_s, std::nullopt }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').replace(u'-', u'_').toStdString(); });

TEST(NutritionData, WritesUtcTimesWithAZoneAndLocalTimesWithout)
{
    NutritionData data;
    // False is a value of its own and is written, unlike an unset flag.
    data.isEstimated = false;
    data.calculatedAt = QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0, 250), Qt::UTC);
    EXPECT_EQ(toJsonText(data.toJson()), uR"({"isEstimated":false,"calculatedAt":"2024-03-10T12:00:00.250Z"})"_s);
    // The same clock reading as above, told apart only by the missing Z. The text holds local time
    // as it stands, so no fixed zone is needed here.
    data.calculatedAt = QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0, 250), Qt::LocalTime);
    EXPECT_EQ(toJsonText(data.toJson()), uR"({"isEstimated":false,"calculatedAt":"2024-03-10T12:00:00.250"})"_s);
    // A time in another zone is the same instant in UTC, so it reads back as itself.
    data.calculatedAt = QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::OffsetFromUTC, 2 * 3600);
    // The offset is in seconds east of UTC: 12:00 less two hours is 10:00.
    EXPECT_EQ(toJsonText(data.toJson()), uR"({"isEstimated":false,"calculatedAt":"2024-03-10T10:00:00.000Z"})"_s);
}

TEST(NutritionData, AddsNutrientsAndDropsTheDescriptiveFields)
{
    NutritionData protein;
    protein.setValue(NutritionData::Protein, 5);
    NutritionData expected = record(100);
    expected.setValue(NutritionData::Protein, 5);
    // A nutrient that only one side has is taken over as it is.
    EXPECT_EQ(record(100) + protein, expected);
    EXPECT_EQ(record(100) + record(50.5), record(150.5));

    NutritionData totals = record(100, 4);
    totals.servingSize = u"1 serving"_s;
    totals.isEstimated = true;
    totals.calculatedAt = QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);
    totals.matchedIngredients = 3;
    totals.totalIngredients = 4;
    // Even a servings count that both sides share is dropped, so the sum no longer says how many
    // servings it covers.
    EXPECT_EQ(totals + totals, record(200));
    // Nutrients absent on both sides stay absent and do not become 0.
    EXPECT_EQ(NutritionData {} + NutritionData {}, NutritionData {});
}

TEST(NutritionData, CopyWithSetsButNeverClears)
{
    const NutritionData totals = record(1200, 4);
    EXPECT_EQ(record(1200).copyWith({ .calculatedServings = 4 }), totals);
    EXPECT_EQ(totals.copyWith(), totals);
    // An empty option means "keep", the same as leaving it out, so copyWith() cannot unset a
    // field.
    EXPECT_EQ(totals.copyWith({ .calculatedServings = std::nullopt }), totals);

    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0), Qt::LocalTime);
    const NutritionData described = totals.copyWith({ .calculatedAt = now, .isEstimated = false, .servingSize = u"1 serving"_s });
    EXPECT_EQ(described.calculatedAt, now);
    EXPECT_EQ(described.isEstimated, false);
    EXPECT_EQ(described.servingSize, u"1 serving"_s);
    EXPECT_EQ(described.calculatedServings, 4);
    EXPECT_EQ(described.value(NutritionData::Calories), 1200);
    EXPECT_EQ(described.copyWith({ .matchedIngredients = 3, .totalIngredients = 5 }).servingSize, u"1 serving"_s);
}

struct StoredCase
{
    std::optional<qint64> servings;
    NutritionData stored;
};

class StoredFromPerServing : public testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredFromPerServing, MultipliesByTheServingsAndRecordsThem)
{
    EXPECT_EQ(NutritionData::storedFromPerServing(record(300), GetParam().servings), GetParam().stored);
}

// Four servings of 300 are stored as 1200 with the count 4. A missing, zero or negative count is
// taken as one serving, and that 1 is recorded too.
INSTANTIATE_TEST_SUITE_P(Servings,
    StoredFromPerServing,
    testing::Values(
        StoredCase { std::nullopt, record(300, 1) }, StoredCase { 4, record(1200, 4) }, StoredCase { 0, record(300, 1) }, StoredCase { -2, record(300, 1) }));

// One member of the wrong type costs the whole result: no partly filled data comes back, only an
// error text.
class NutritionJsonFailure : public testing::TestWithParam<QString>
{
};

TEST_P(NutritionJsonFailure, FailsAsAWhole)
{
    const NutritionJsonRead result = readNutritionJson(GetParam());
    EXPECT_FALSE(result.value.has_value());
    EXPECT_FALSE(result.error.isEmpty());
}

// A servings count must be written as a whole number, so 4.0 is refused where 4 is read. Numbers
// in quotes are not converted.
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
    // Without a usable count the recorded one divides: 1200 / 4 = 300. A given count takes
    // precedence: 1200 / 2 = 600.
    EXPECT_EQ(totals.perServingOf(std::nullopt).value(NutritionData::Calories), 300);
    EXPECT_EQ(totals.perServingOf(0).value(NutritionData::Calories), 300);
    EXPECT_EQ(totals.perServingOf(2).value(NutritionData::Calories), 600);
    // The recorded count is kept even when another one was used to divide.
    EXPECT_EQ(totals.perServingOf(2).calculatedServings, 4);
    const NutritionData perServing = read(uR"({"calories": 300})");
    // Data without calculatedServings already holds one serving, so it is not divided again.
    EXPECT_EQ(perServing.perServingOf(4), perServing);
    EXPECT_EQ(perServing.scaled(1), perServing);
}

TEST(NutritionData, GivesTheWholeRecipeOfPerServingValues)
{
    const NutritionData perServing = read(uR"({"calories": 300})");
    EXPECT_EQ(perServing.totalOf(4).value(NutritionData::Calories), 1200);
    // Unlike storedFromPerServing(), totalOf() does not record the count, so its result still
    // looks like values for one serving.
    EXPECT_FALSE(perServing.totalOf(4).calculatedServings.has_value());
    EXPECT_EQ(perServing.totalOf(0), perServing);
    EXPECT_EQ(perServing.totalOf(std::nullopt), perServing);
    const NutritionData totals = read(uR"({"calories": 1200, "calculatedServings": 4})");
    // A recorded count marks the data as totals, which are not multiplied a second time.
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

// A range gives its first number, so "4-6 servings" is 4. Without a servings word any number
// serves, as in "Makes 12 cookies". Zero gives no count, nor does a number too large for qint64.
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
