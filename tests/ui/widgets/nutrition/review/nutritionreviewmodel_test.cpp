/*
 * Checks the model behind the review: which view it reports, and how its breakdown, facts and
 * trace models follow new input, colours and language. The fixture gives each test a fresh model
 * with an English catalogue, and the tests feed it results whose totals are summed from their
 * rows. A watcher records the row signals as short texts, so a test can tell an update of one row
 * from a rebuild. Watchers have to be attached after the starting state is set, or its signals
 * would be recorded too.
 */
#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"

#include "app/l10n/catalogue.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

// The row signals a model sent, in order, as "reset", "inserted first-last", "removed first-last" and
// "changed first-last"; the tester checks that each keeps the model consistent.
class ModelWatch
{
public:
    // In fatal mode the tester ends the run at the first inconsistent signal. The lambdas capture
    // this object, so it must still exist whenever the model emits one of these signals; the
    // tester member also keeps it from being copied.
    explicit ModelWatch(QAbstractItemModel *model) : m_tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { m_seen.append(u"reset"_s); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) { note(u"inserted"_s, first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex &, int first, int last) { note(u"removed"_s, first, last); });
        // A move is recorded by its source range alone, without the destination. The tests here
        // expect none, so any entry would fail the comparison.
        QObject::connect(model, &QAbstractItemModel::rowsMoved, [this](const QModelIndex &, int first, int last) { note(u"moved"_s, first, last); });
        QObject::connect(
            model, &QAbstractItemModel::dataChanged, [this](const QModelIndex &from, const QModelIndex &to) { note(u"changed"_s, from.row(), to.row()); });
    }

    // Taking the list also empties it, so the next call returns just the signals sent since this
    // one.
    QStringList take()
    {
        return std::exchange(m_seen, {});
    }

private:
    void note(const QString &what, int first, int last)
    {
        m_seen.append(what + u' ' + QString::number(first) + u'-' + QString::number(last));
    }

    QAbstractItemModelTester m_tester;
    QStringList m_seen;
};

// The id is empty, so these rows are keyed by position, and the unit is grams throughout.
Ingredient row(const QString &name, const QString &amount)
{
    return Ingredient({ .id = {}, .recipeId = u"r"_s, .sortOrder = 0, .amount = amount, .unit = u"g"_s, .name = name, .notes = std::nullopt });
}

NutritionData values(double calories, std::optional<double> protein)
{
    NutritionData data;
    data.setValue(NutritionData::Calories, calories);
    // An empty optional leaves protein without a value, which is what makes the total partial in
    // the tests with oil.
    data.setValue(NutritionData::Protein, protein);
    return data;
}

// The weight is fixed at 100 g, so the given values are the row's own amounts and need no scaling.
IngredientNutritionResult counted(const QString &name, double calories, std::optional<double> protein)
{
    return { .ingredient = row(name, u"100"_s),
        .isMatched = true,
        .usdaFood = UsdaFoodResult { .fdcId = 1, .description = name },
        .nutrition = values(calories, protein),
        .grams = 100.0,
        .status = MatchStatus::Matched,
        .source = NutritionSource::FoodList,
        .gramsReading = GramsReading { .grams = 100, .source = GramsSource::WeightUnit, .unitGrams = 1 } };
}

NutritionCalculationResult resultOf(QList<IngredientNutritionResult> rows)
{
    NutritionCalculationResult result;
    for (const IngredientNutritionResult &each : rows) {
        // A row that is not matched or has no nutrition leaves the total alone. Adding a row
        // without protein keeps the sum so far: rice with 2.7 and oil without a value give 2.7.
        if (each.isMatched && each.nutrition) {
            result.total = result.total + *each.nutrition;
        }
    }
    // The move has to follow the loop, which still reads the rows.
    result.ingredients = std::move(rows);
    return result;
}

NutritionReviewInput inputOf(NutritionCalculationResult result, EditedRows edited = {})
{
    return { .result = std::move(result), .editedRows = std::move(edited) };
}

class NutritionReviewModelTest : public ::testing::Test
{
protected:
    NutritionReviewModelTest()
    {
        model.setCatalogue(&catalogue);
        model.setPrimaryColor(QColor(0xFF123456));
    }

    // The model holds a pointer to the catalogue. Members are destroyed in reverse order, so
    // declaring the catalogue first keeps it alive for as long as the model.
    Catalogue catalogue { u"en"_s };
    NutritionReviewModel model;
};

} // namespace

// Loading and error both take precedence over a result, and clearing the error brings the review
// back without setting the input again.
TEST_F(NutritionReviewModelTest, ShowsLoadingThenErrorThenTheReview)
{
    EXPECT_EQ(model.view(), u"none"_s);
    model.setLoading(true);
    EXPECT_EQ(model.view(), u"loading"_s);
    model.setInput(inputOf(resultOf({ counted(u"rice"_s, 130, 2.7) }), { IngredientRowKey::ofPosition(0) }));
    model.setLoading(false);
    model.setErrorText(u"disk I/O error"_s);
    EXPECT_EQ(model.view(), u"error"_s) << "an error hides an older result";
    model.setErrorText({});
    model.setServingsText(u"4"_s);
    EXPECT_EQ(model.view(), u"review"_s);
    EXPECT_EQ(model.matchPercentText(), u"100%"_s);
    EXPECT_EQ(model.matchColor(), QColor(0xFF4CAF50));
    EXPECT_EQ(model.matchedText(), u"1 of 1 matched"_s);
    EXPECT_EQ(model.editedText(), u"1 manually edited"_s);
    EXPECT_EQ(model.servingsChip(), u"4 servings"_s);
    ASSERT_EQ(model.breakdown()->rowCount(), 1);
    const QModelIndex first = model.breakdown()->index(0);
    // The row is matched and would show its food, but the input marks position 0 as edited, so the
    // edit text and the primary colour win.
    EXPECT_EQ(first.data(NutritionBreakdownModel::SubtitleRole).toString(), u"Manually edited"_s);
    EXPECT_EQ(first.data(NutritionBreakdownModel::ColorRole).value<QColor>(), QColor(0xFF123456));
    EXPECT_EQ(first.data(NutritionBreakdownModel::PositionRole).toInt(), 0);
}

TEST_F(NutritionReviewModelTest, ARecalculationChangingOneRowChangesOnlyThatRow)
{
    model.setInput(inputOf(resultOf({ counted(u"rice"_s, 130, 2.7), counted(u"beans"_s, 127, 8.7), counted(u"oil"_s, 884, std::nullopt) })));
    // The trace is opened before the watchers are attached, so that the rows it inserts aren't
    // among the recorded signals.
    model.openTrace(NutritionData::Protein);
    ModelWatch breakdown(model.breakdown());
    ModelWatch facts(model.mainFacts());
    ModelWatch trace(model.trace());
    QSignalSpy traceHeader(model.trace(), &NutritionTraceModel::changed);

    // The beans row is corrected; the others come back the same.
    IngredientNutritionResult corrected = counted(u"beans"_s, 140, 9.5);
    corrected.source = NutritionSource::Override;
    const NutritionReviewInput recalculated
        = inputOf(resultOf({ counted(u"rice"_s, 130, 2.7), corrected, counted(u"oil"_s, 884, std::nullopt) }), { IngredientRowKey::ofPosition(1) });
    // Protein goes from 2.7 + 8.7 = 11.4 to 2.7 + 9.5 = 12.2, shown as 12 g, and calories from
    // 1141 to 1154. That touches two facts rows but just one row each in the breakdown and the
    // trace.
    model.setInput(recalculated);

    EXPECT_EQ(breakdown.take(), QStringList { u"changed 1-1"_s });
    EXPECT_EQ(facts.take(), (QStringList { u"changed 0-0"_s, u"changed 1-1"_s })) << "calories and protein moved";
    EXPECT_EQ(trace.take(), QStringList { u"changed 1-1"_s });
    EXPECT_EQ(traceHeader.count(), 1) << "the total moved";
    EXPECT_EQ(model.trace()->totalText(), u"12 g"_s);
    EXPECT_EQ(model.trace()->index(1).data(NutritionTraceModel::SourceRole).toString(), u"Manually edited"_s);

    // The same state again changes nothing.
    model.setInput(recalculated);
    EXPECT_EQ(breakdown.take(), QStringList());
    EXPECT_EQ(facts.take(), QStringList());
    EXPECT_EQ(trace.take(), QStringList());
    EXPECT_EQ(traceHeader.count(), 1);
}

TEST_F(NutritionReviewModelTest, TheTraceFollowsTheResultUntilItsTotalIsGone)
{
    model.setInput(inputOf(resultOf({ counted(u"rice"_s, 130, 2.7), counted(u"oil"_s, 884, std::nullopt) })));
    // A request for a nutrient without a facts row is ignored: -1 is no nutrient, and this result
    // has no magnesium.
    model.openTrace(-1);
    model.openTrace(NutritionData::Magnesium);
    EXPECT_FALSE(model.trace()->isOpen()) << "neither is a facts row";

    model.openTrace(NutritionData::Protein);
    ASSERT_TRUE(model.trace()->isOpen());
    EXPECT_EQ(model.trace()->label(), u"Protein"_s);
    EXPECT_TRUE(model.trace()->isPartial());
    EXPECT_EQ(model.trace()->partialNote(), u"Partial total: no value from 100 g oil"_s);
    EXPECT_EQ(model.trace()->rowCount(), 2);
    ASSERT_EQ(model.mainFacts()->count(), 2);
    const QModelIndex protein = model.mainFacts()->index(1);
    EXPECT_EQ(protein.data(NutritionReviewFactsModel::NutrientRole).toInt(), int(NutritionData::Protein));
    EXPECT_EQ(protein.data(NutritionReviewFactsModel::AmountRole).toString(), u"2.7 g"_s);
    // 2.7 g of the daily 50 g is 5.4 percent, rounded to 5. The row is partial because oil is
    // counted without a protein value.
    EXPECT_EQ(protein.data(NutritionReviewFactsModel::PercentRole).toString(), u"5%"_s);
    EXPECT_TRUE(protein.data(NutritionReviewFactsModel::PartialRole).toBool());

    // With oil alone the protein total has no value, so the open trace has nothing left to explain
    // and must close and drop its rows.
    model.setInput(inputOf(resultOf({ counted(u"oil"_s, 884, std::nullopt) })));
    EXPECT_FALSE(model.trace()->isOpen()) << "no protein total any more";
    EXPECT_EQ(model.trace()->rowCount(), 0);
}

TEST_F(NutritionReviewModelTest, TheLanguageAndTheThemeFormatTheRowsAgain)
{
    NutritionCalculationResult result = resultOf({ { .ingredient = row(u"salt"_s, u"1"_s), .status = MatchStatus::Uncertain } });
    model.setInput(inputOf(result));
    // The same index is read after each change below, so new colours and texts have to reach the
    // existing row.
    const QModelIndex first = model.breakdown()->index(0);
    EXPECT_EQ(first.data(NutritionBreakdownModel::ColorRole).value<QColor>(), QColor(0xFFFF9800));
    model.setDark(true);
    // No tertiary colour is set yet, so the dark orange falls back to this one until the tertiary
    // colour arrives.
    model.setSecondaryColor(QColor(0xFF00AA00));
    EXPECT_EQ(first.data(NutritionBreakdownModel::ColorRole).value<QColor>(), QColor(0xFF00AA00));
    model.setTertiaryColor(QColor(0xFF0000AA));
    EXPECT_EQ(model.warningColor(), QColor(0xFF0000AA));

    catalogue.setLanguage(u"de"_s);
    EXPECT_EQ(first.data(NutritionBreakdownModel::SubtitleRole).toString(), u" ("_s + catalogue.texts().nutritionUncertain() + u')');
    // Without this check the comparison above would also pass if the German text were the same as
    // the English one.
    EXPECT_NE(catalogue.texts().nutritionUncertain(), u"verify match"_s);
    EXPECT_EQ(model.matchedText(), catalogue.texts().nutritionMatchedCount(0, 1));
}
