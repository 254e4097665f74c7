// The nutrition sheet's state over a scripted calculation and scripted prompts: every calculation and
// every prompt waits until the test answers it, so late, failing and out-of-order answers are the
// test's to order.

#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"

#include "app/l10n/catalogue.h"
#include "app/services/nutrition/foodlistsource.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/ui/widgets/nutrition/calculation/scriptedsheet.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

using test::EmptyFoodList;
using test::ended;
using test::Pending;
using test::ScriptedPrompts;

// One call as the backend received it, together with the answer the test still owes it. The
// ingredients are not kept.
struct Calculation
{
    LinkedRecipes linked;
    std::optional<QString> servings;
    NutritionOverrides overrides;
    Pending<NutritionCalculationResult> pending;
};

// Records calls in the order they arrive and leaves them open, so the index in calculations is the
// number of the call. Answering index 2 before index 1 is how a test makes an older calculation
// end last.
class ScriptedBackend final : public NutritionSheetBackend
{
public:
    QCoro::Task<NutritionCalculationResult> calculate(
        QList<Ingredient>, LinkedRecipes linkedRecipes, std::optional<QString> servings, NutritionOverrides overrides) override
    {
        calculations.append({ std::move(linkedRecipes), std::move(servings), std::move(overrides), {} });
        // The task is taken from the stored entry, so answering or failing that entry's pending
        // ends exactly this call.
        return calculations.last().pending.task();
    }
    QCoro::Task<IngredientLinksMap> ingredientLinks(QString) override
    {
        // A copy: QCoro moves from what co_return names.
        IngredientLinksMap copy = links;
        co_return copy;
    }
    FoodListSource &foodList() override
    {
        return food;
    }

    IngredientLinksMap links;
    // Notes the mappings written to it in saved, and fails such writes when failWrites is set.
    EmptyFoodList food;
    QList<Calculation> calculations;
};

// Rows built here share the recipe id and the sort order, so the sheet can tell them apart by id
// and position but not by those two.
Ingredient row(const QString &id, const QString &amount, const std::optional<QString> &unit, const QString &name)
{
    return Ingredient({ .id = id, .recipeId = u"r"_s, .sortOrder = 0, .amount = amount, .unit = unit, .name = name });
}

// A nutrient that is not listed stays unset, which differs from 0: reading it gives no value.
NutritionData nutrition(std::initializer_list<std::pair<NutritionData::Nutrient, double>> values)
{
    NutritionData data;
    for (const auto &[nutrient, value] : values) {
        data.setValue(nutrient, value);
    }
    return data;
}

// A result of the rows with the given totals and per-serving values; the first row weighed 50 g.
NutritionCalculationResult resultOf(const QList<Ingredient> &rows, NutritionData total, NutritionData perServing)
{
    NutritionCalculationResult result;
    // The flag and the match counts go on the total and not on the per-serving values, because the
    // record saved from an estimate is checked to carry them.
    total.isEstimated = true;
    total.matchedIngredients = rows.size();
    total.totalIngredients = rows.size();
    result.total = total;
    result.perServing = perServing;
    for (qsizetype position = 0; position < rows.size(); ++position) {
        IngredientNutritionResult line;
        line.ingredient = rows[position];
        line.isMatched = true;
        line.status = MatchStatus::Matched;
        // With 50 g a picked food counts at half its values per 100 g. The other rows have no
        // weight and show what happens without one.
        line.grams = position == 0 ? std::optional<double>(50.0) : std::nullopt;
        // Gives the rows different calories, 100 for the first and 200 for the second, so a test
        // can see which row's values reached a prompt. They need not add up to the total.
        line.nutrition = nutrition({ { NutritionData::Calories, 100.0 * double(position + 1) } });
        result.ingredients.append(line);
    }
    return result;
}

// Total and per-serving calories are passed separately and nothing here ties them together, so the
// caller keeps them consistent with the servings text where that matters.
NutritionCalculationResult resultWithCalories(const QList<Ingredient> &rows, double total, double perServing)
{
    return resultOf(rows, nutrition({ { NutritionData::Calories, total } }), nutrition({ { NutritionData::Calories, perServing } }));
}

// The ids a and b are the keys of corrections and links in the tests below. The first row has a
// unit and the second has none.
const QList<Ingredient> twoRows { row(u"a"_s, u"2"_s, u"cup"_s, u"grated cheddar cheese"_s), row(u"b"_s, u"1"_s, std::nullopt, u"onion"_s) };

// The sheets work on the fixture's backend, prompts and catalogue by reference, so a sheet has to
// be gone before the fixture is. Tests hold theirs in a local unique_ptr.
class NutritionSheet : public ::testing::Test
{
protected:
    std::unique_ptr<NutritionSheetModel> open(NutritionSheetRequest request)
    {
        return std::make_unique<NutritionSheetModel>(std::move(request), backend, prompts, catalogue);
    }
    std::unique_ptr<NutritionSheetModel> openWith(QString servings, QList<Ingredient> rows = twoRows)
    {
        // The two empty values are the stored nutrition and the recipe id, so such a sheet starts
        // with empty manual fields and without linked recipes.
        return open({ std::nullopt, std::move(rows), std::nullopt, std::move(servings) });
    }
    // Starts the sheet and answers its first calculation.
    void startWith(NutritionSheetModel &sheet, NutritionCalculationResult result)
    {
        // start gets as far as asking the backend within the call, so the calculation is already
        // recorded. It must be the only one: a loop that opens several sheets has to clear the
        // list first.
        sheet.start();
        ASSERT_EQ(backend.calculations.size(), 1);
        backend.calculations[0].pending.answer(std::move(result));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.hasResult(); }));
    }
    // The two levels of optional tell three states apart. An empty outer one means the sheet is
    // still open, an empty inner one means it closed without a record, and otherwise the inner one
    // is the saved record. The future is read after the isFinished check because result would
    // block on an unanswered one.
    static std::optional<std::optional<NutritionData>> answerOf(NutritionSheetModel &sheet)
    {
        QFuture<std::optional<NutritionData>> answer = sheet.answer();
        if (!answer.isFinished()) {
            return std::nullopt;
        }
        return answer.result();
    }
    void typeFields(NutritionSheetModel &sheet, std::initializer_list<std::pair<int, QString>> fields)
    {
        for (const auto &[field, text] : fields) {
            sheet.setManualField(field, text);
        }
    }

    Catalogue catalogue { u"en"_s };
    ScriptedBackend backend;
    ScriptedPrompts prompts;
};

// A saved record covers the whole recipe and notes its servings, taken from the first number of
// the text, so "4-6" counts as 4. An estimate's total is stored as it is, while typed values are
// per serving and are multiplied: 500 × 4 = 2000. Text without a number counts as 1 serving, which
// leaves 500.
TEST_F(NutritionSheet, SavingGivesTheStoredWholeRecipeRecordForTheServingsText)
{
    struct Case
    {
        QString servings;
        bool manual;
        std::optional<double> calories;
        qint64 calculatedServings;
    };
    // The estimate's total is 1000 kcal; the typed value is 500 kcal a serving.
    const Case cases[] = {
        { u"Serves 4-6 people"_s, false, 1000, 4 },
        { u"Serves 4-6 people"_s, true, 2000, 4 },
        { u"a crowd"_s, false, 1000, 1 },
        { u"a crowd"_s, true, 500, 1 },
        { u"  "_s, false, 1000, 1 },
        { u"  "_s, true, 500, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.servings + (c.manual ? u" manual"_s : u" auto"_s)).toStdString());
        backend.calculations.clear();
        auto sheet = openWith(c.servings);
        startWith(*sheet, resultWithCalories(twoRows, 1000, 250));
        if (c.manual) {
            // Reaching the manual tab first fills the empty calories field with the estimate's 250
            // per serving, which the typed 500 then replaces.
            sheet->setCurrentTab(1);
            sheet->setManualField(NutritionSheetModel::Calories, u"500"_s);
        }
        sheet->save();
        const auto answer = answerOf(*sheet);
        // Both levels have to be filled: the sheet has answered, and the answer is a record.
        ASSERT_TRUE(answer && *answer);
        const NutritionData &saved = **answer;
        EXPECT_EQ(saved.value(NutritionData::Calories), c.calories);
        EXPECT_EQ(saved.calculatedServings, c.calculatedServings);
        // The estimate keeps what the calculator said of it; typed values carry none of it.
        EXPECT_EQ(saved.isEstimated, c.manual ? std::nullopt : std::optional<bool>(true));
        EXPECT_EQ(saved.matchedIngredients, c.manual ? std::nullopt : std::optional<qint64>(2));
        // The typed record holds the seven fields and nothing more: the estimate's rest is not mixed in.
        if (c.manual) {
            EXPECT_EQ(saved.value(NutritionData::Protein), std::nullopt);
        }
    }
}

TEST_F(NutritionSheet, TypedValuesNeedCaloriesOrAMacroAndOtherwiseKeepTheSheetOpen)
{
    // This sheet is not started, so no estimate exists and whatever gets saved comes from the
    // typed fields.
    auto sheet = openWith(u"2"_s);
    QSignalSpy notices(sheet.get(), &NutritionSheetModel::notice);
    sheet->setCurrentTab(1);
    typeFields(*sheet, { { NutritionSheetModel::Sugar, u"12"_s }, { NutritionSheetModel::Fiber, u"3"_s }, { NutritionSheetModel::Sodium, u"400"_s } });
    sheet->save();
    EXPECT_FALSE(answerOf(*sheet));
    // The refusal is told through the notice signal, while the answer stays open so that typing
    // can go on.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), u"Enter at least calories or one macro nutrient"_s);

    // A field holding only a point is no value either.
    sheet->setManualField(NutritionSheetModel::Fat, u"."_s);
    sheet->save();
    EXPECT_FALSE(answerOf(*sheet));

    // What is typed is kept to its leading number.
    EXPECT_EQ(sheet->setManualField(NutritionSheetModel::Protein, u"4.5 g"_s), u"4.5"_s);
    sheet->save();
    const auto answer = answerOf(*sheet);
    ASSERT_TRUE(answer && *answer);
    // Each typed value is multiplied by the 2 servings: 4.5 becomes 9, 12 becomes 24 and 400
    // becomes 800. The lone point in the fat field leaves fat unset instead of 0.
    EXPECT_EQ((*answer)->value(NutritionData::Protein), 9.0);
    EXPECT_EQ((*answer)->value(NutritionData::Sugar), 24.0);
    EXPECT_EQ((*answer)->value(NutritionData::Sodium), 800.0);
    EXPECT_EQ((*answer)->value(NutritionData::Fat), std::nullopt);
    EXPECT_EQ((*answer)->calculatedServings, 2);
}

TEST_F(NutritionSheet, AnEstimateIsSavedOnlyOnceThereIsOneAndAFailureKeepsTheLastGoodOne)
{
    auto sheet = openWith(u"4"_s);
    sheet->start();
    EXPECT_TRUE(sheet->isLoading());
    // Nothing has been calculated yet, so saving has no estimate to store and must not close the
    // sheet.
    sheet->save();
    EXPECT_FALSE(answerOf(*sheet));

    backend.calculations[0].pending.answer(resultWithCalories(twoRows, 800, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));
    sheet->recalculate();
    EXPECT_TRUE(sheet->isLoading());
    // A failure ends the loading state and sets the error text but leaves the earlier result in
    // place.
    backend.calculations[1].pending.fail("the food list is gone");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));
    EXPECT_EQ(sheet->errorText(), u"the food list is gone"_s);
    EXPECT_TRUE(sheet->hasResult());

    // Starting again clears the error while it runs.
    sheet->recalculate();
    // Read right after the call, before the new calculation has an answer: the old error goes when
    // the next attempt starts, not when it succeeds.
    EXPECT_TRUE(sheet->errorText().isEmpty());
    backend.calculations[2].pending.fail("still gone");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));

    sheet->save();
    const auto answer = answerOf(*sheet);
    ASSERT_TRUE(answer && *answer);
    // Two failures later the record still comes from the first calculation, 800 kcal for 4
    // servings.
    EXPECT_EQ((*answer)->value(NutritionData::Calories), 800.0);
    EXPECT_EQ((*answer)->calculatedServings, 4);
}

// A whole-recipe record is divided by the number in the current servings text, even if it was
// stored for another: 1200 / 2 = 600, although the record says 4. The record's own servings are
// used when the text has no number, as in 800 / 4 = 200.
TEST_F(NutritionSheet, OpeningFillsTheManualFieldsPerServingOfTheCurrentServingsText)
{
    struct Case
    {
        NutritionData stored;
        QString servings;
        QString calories;
    };
    NutritionData twelve1200 = nutrition({ { NutritionData::Calories, 1200 } });
    // This value marks the record as a whole-recipe one. The 350 kcal record in the table lacks it
    // and is not divided, although its text says 4.
    twelve1200.calculatedServings = 4;
    NutritionData eight800 = nutrition({ { NutritionData::Calories, 800 } });
    eight800.calculatedServings = 4;
    const Case cases[] = {
        { twelve1200, u"2"_s, u"600"_s },
        { eight800, u"4 servings"_s, u"200"_s },
        // Written per serving before whole-recipe records: shown as stored.
        { nutrition({ { NutritionData::Calories, 350 } }), u"4"_s, u"350"_s },
        // Halves go away from zero.
        { nutrition({ { NutritionData::Calories, 12.5 } }), u"1"_s, u"13"_s },
        { nutrition({ { NutritionData::Calories, 12.49 } }), u"1"_s, u"12"_s },
        // Without a number in the text, the record's own servings divide it.
        { eight800, u"a crowd"_s, u"200"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.servings.toStdString());
        // The sheet is not started: the fields are filled from the stored record when it is
        // created, without a calculation.
        auto sheet = open({ c.stored, twoRows, std::nullopt, c.servings });
        const QStringList fields = sheet->manualFields();
        EXPECT_EQ(fields[NutritionSheetModel::Calories], c.calories);
        // A nutrient the record lacks gives an empty field, not "0".
        EXPECT_EQ(fields[NutritionSheetModel::Protein], QString());
        // Fields filled from the stored record are not the user's typing, so closing would lose
        // nothing.
        EXPECT_FALSE(sheet->hasUnsavedWork());
    }
}

TEST_F(NutritionSheet, ReachingTheManualTabFillsOnlyEmptyFieldsEachTimeAndCopyOverwritesAllSeven)
{
    // The estimate shows 420.4 and 12.5 per serving, which reach the fields as the whole numbers
    // 420 and 13.
    auto sheet = openWith(u"2"_s);
    startWith(*sheet,
        resultOf(twoRows, {}, nutrition({ { NutritionData::Calories, 420.4 }, { NutritionData::Protein, 12.5 }, { NutritionData::Carbohydrates, 30 } })));
    sheet->setManualField(NutritionSheetModel::Calories, u"150"_s);

    // However the tab is reached (a tap or a swipe both set it).
    sheet->setCurrentTab(1);
    EXPECT_TRUE(sheet->isManualMode());
    // Calories keep the 150 typed before the tab was reached, while protein and carbohydrates were
    // empty and are filled. The last four have no value in the estimate and stay empty.
    EXPECT_EQ(sheet->manualFields(), (QStringList { u"150"_s, u"13"_s, u"30"_s, {}, {}, {}, {} }));

    sheet->setManualField(NutritionSheetModel::Protein, u"9"_s);
    // A field the user cleared is empty again, so the next visit to the tab fills it with 30,
    // while the 9 typed for protein stays.
    sheet->setManualField(NutritionSheetModel::Carbohydrates, {});
    sheet->setCurrentTab(0);
    sheet->setCurrentTab(1);
    EXPECT_EQ(sheet->manualFields(), (QStringList { u"150"_s, u"9"_s, u"30"_s, {}, {}, {}, {} }));

    sheet->setManualField(NutritionSheetModel::Sodium, u"100"_s);
    sheet->copyFromAutoCalculate();
    // Copying also clears what the estimate does not have, so the sodium typed just before is
    // gone.
    EXPECT_EQ(sheet->manualFields(), (QStringList { u"420"_s, u"13"_s, u"30"_s, {}, {}, {}, {} }));

    // The visible tab decides what Save saves.
    sheet->save();
    const auto answer = answerOf(*sheet);
    ASSERT_TRUE(answer && *answer);
    // The saved value comes from the rounded field: 420 × 2 = 840, not 420.4 × 2 = 840.8.
    EXPECT_EQ((*answer)->value(NutritionData::Calories), 840.0);
    EXPECT_EQ((*answer)->isEstimated, std::nullopt);
}

TEST_F(NutritionSheet, OnlyTheNewestCalculationSetsTheResult)
{
    auto sheet = openWith(u"1"_s);
    startWith(*sheet, resultWithCalories(twoRows, 100, 100));

    // A calculation starts, then a correction starts the next one; the older ends last.
    QCoro::Task<> older = sheet->calculate();
    // The correction will ask for a calculation of its own once its prompt is answered, while the
    // older one is still waiting.
    QCoro::Task<> correcting = sheet->editRow(1);
    ASSERT_EQ(prompts.edits.size(), 1);
    IngredientEditResult typed;
    typed.isManual = true;
    typed.nutrition = nutrition({ { NutritionData::Calories, 120 } });
    prompts.edit.answer(typed);
    // Index 0 is the sheet's first calculation, 1 the older one and 2 the one started by the
    // correction. Just the last carries the typed values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.calculations.size() == 3; }));
    EXPECT_TRUE(backend.calculations[1].overrides.isEmpty());
    EXPECT_EQ(backend.calculations[2].overrides.size(), 1);

    backend.calculations[2].pending.answer(resultWithCalories(twoRows, 300, 300));
    ASSERT_TRUE(ended(correcting));
    EXPECT_FALSE(sheet->isLoading());
    // The spy is attached after the newest result has arrived, so a signal it sees could come from
    // the late older answer alone.
    QSignalSpy results(sheet.get(), &NutritionSheetModel::resultChanged);
    backend.calculations[1].pending.answer(resultWithCalories(twoRows, 200, 200));
    ASSERT_TRUE(ended(older));
    EXPECT_EQ(results.size(), 0);
    EXPECT_EQ(sheet->result()->total.value(NutritionData::Calories), 300.0);

    // An older one that fails after a newer one started says nothing either, and the sheet stays
    // loading while the newest runs.
    QCoro::Task<> failing = sheet->calculate();
    // Both calculations are now waiting, at index 3 and 4, and the one at index 4 is the newest.
    QCoro::Task<> newest = sheet->calculate();
    backend.calculations[3].pending.fail("late failure");
    ASSERT_TRUE(ended(failing));
    EXPECT_TRUE(sheet->isLoading());
    EXPECT_TRUE(sheet->errorText().isEmpty());
    backend.calculations[4].pending.answer(resultWithCalories(twoRows, 400, 400));
    ASSERT_TRUE(ended(newest));
    EXPECT_FALSE(sheet->isLoading());
    EXPECT_TRUE(sheet->errorText().isEmpty());
    EXPECT_EQ(sheet->result()->total.value(NutritionData::Calories), 400.0);
}

// Corrections are kept by the row's key and not by its name, so typing values for the second egg
// leaves the first alone. They are passed again to later calculations as long as the sheet lives.
TEST_F(NutritionSheet, TypedValuesCorrectTheirOwnRowInEveryLaterCalculation)
{
    // Two rows of one name are two rows.
    const QList<Ingredient> rows { row(u"a"_s, u"1"_s, std::nullopt, u"egg"_s), row(u"b"_s, u"2"_s, std::nullopt, u"egg"_s) };
    auto sheet = openWith(u"1"_s, rows);
    startWith(*sheet, resultWithCalories(rows, 200, 200));

    sheet->openRow(1);
    ASSERT_EQ(prompts.edits.size(), 1);
    EXPECT_EQ(prompts.edits[0].searchTerm, u"egg"_s);
    EXPECT_EQ(prompts.edits[0].displayText, u"2 egg"_s);
    // The prompt is given what the row counts now: the second row of the fixture's result has 200
    // kcal.
    EXPECT_EQ(prompts.edits[0].nutrition, nutrition({ { NutritionData::Calories, 200 } }));
    IngredientEditResult typed;
    typed.isManual = true;
    typed.nutrition = nutrition({ { NutritionData::Calories, 120 }, { NutritionData::Protein, 4 } });
    prompts.edit.answer(typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.calculations.size() == 2; }));
    const IngredientRowKey second = IngredientRowKey::ofId(u"b"_s);
    // Typed values go in as the row's whole contribution, unchanged by its amount of 2.
    EXPECT_EQ(backend.calculations[1].overrides, (NutritionOverrides { { second, typed.nutrition } }));
    EXPECT_EQ(sheet->editedRows(), (QSet<IngredientRowKey> { second }));
    // Typed values exist in this sheet alone, so closing it would lose them. A picked food
    // differs, as it is stored as a mapping.
    EXPECT_TRUE(sheet->hasUnsavedWork());

    backend.calculations[1].pending.answer(resultWithCalories(rows, 220, 220));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));
    sheet->recalculate();
    EXPECT_EQ(backend.calculations[2].overrides, backend.calculations[1].overrides);
    EXPECT_EQ(sheet->reviewInput().editedRows, (QSet<IngredientRowKey> { second }));

    // A dismissed dialog changes nothing.
    backend.calculations[2].pending.answer(resultWithCalories(rows, 220, 220));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));
    QCoro::Task<> dismissed = sheet->editRow(0);
    // An empty answer stands for a dismissed prompt.
    prompts.edit.answer(std::nullopt);
    ASSERT_TRUE(ended(dismissed));
    // The three calls are the first calculation, the one after the correction and the explicit
    // recalculation; the dismissed prompt added none.
    EXPECT_EQ(backend.calculations.size(), 3);
    EXPECT_EQ(sheet->editedRows().size(), 1);
}

// A picked food gives values per 100 g, which are scaled to the row's weight. At 50 g the 400 kcal
// become 400 × 50 / 100 = 200; a row without a weight counts as 100 g and keeps 400.
TEST_F(NutritionSheet, APickedFoodIsSavedForTheRowsNameThenCountedAtItsGramsOr100)
{
    UsdaFoodResult cheddar;
    cheddar.fdcId = 173414;
    cheddar.description = u"Cheese, cheddar"_s;
    cheddar.nutrients = { { 1008, 400.0 }, { 1003, 25.0 } };
    struct Case
    {
        int row;
        QString name;
        double calories;
    };
    // The first row was weighed at 50 g; the second has no grams.
    const Case cases[] = { { 0, u"grated cheddar cheese"_s, 200.0 }, { 1, u"onion"_s, 400.0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        backend.calculations.clear();
        // The saved list belongs to the fixture's food list, so the first round's mapping would
        // show up in the second round's comparison.
        backend.food.saved.clear();
        auto sheet = openWith(u"1"_s);
        startWith(*sheet, resultWithCalories(twoRows, 300, 300));
        sheet->openRow(c.row);
        IngredientEditResult picked;
        // isManual stays unset, which sends the answer down the path of the picked food instead of
        // the typed values.
        picked.food = cheddar;
        prompts.edit.answer(picked);
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend.calculations.size() == 2; }));
        EXPECT_EQ(backend.food.saved, (QList<std::pair<qint64, QString>> { { 173414, c.name } }));
        // The correction is stored under the row's key, the same one that typed values use.
        const NutritionData counted = backend.calculations[1].overrides.value(IngredientRowKey::of(twoRows[c.row], c.row));
        EXPECT_DOUBLE_EQ(counted.value(NutritionData::Calories).value_or(0), c.calories);
        EXPECT_EQ(sheet->editedRows().size(), 1);
        // The pick is kept as the name's mapping, so closing the sheet loses nothing of it.
        EXPECT_FALSE(sheet->hasUnsavedWork());
    }
}

TEST_F(NutritionSheet, AFailingMappingWriteSetsNoOverrideAndStartsNothing)
{
    // The food choice has to be stored before the row is corrected. When the write fails, the
    // correction is given up there, so the sheet does not show a value that was not kept.
    backend.food.failWrites = true;
    test::DiagnosticCapture log;
    auto sheet = openWith(u"1"_s);
    startWith(*sheet, resultWithCalories(twoRows, 300, 300));
    QSignalSpy notices(sheet.get(), &NutritionSheetModel::notice);
    sheet->openRow(0);
    IngredientEditResult picked;
    picked.food.fdcId = 1;
    prompts.edit.answer(picked);
    // No calculation follows that could be waited for, so the notice marks the end of the attempt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() == 1; }));
    EXPECT_EQ(notices[0][0].toString(), u"Could not save the food choice"_s);
    EXPECT_EQ(log.linesOf(u"NutritionSheet").size(), 1);
    // The one call is the calculation that opened the sheet.
    EXPECT_EQ(backend.calculations.size(), 1);
    EXPECT_TRUE(sheet->editedRows().isEmpty());
}

TEST_F(NutritionSheet, AnswersThatComeAfterTheSheetClosedAreDropped)
{
    auto sheet = openWith(u"1"_s);
    startWith(*sheet, resultWithCalories(twoRows, 300, 300));
    QCoro::Task<> correcting = sheet->editRow(0);
    // A prompt and a second calculation are both left waiting when the sheet closes, so each kind
    // of late answer is covered.
    QCoro::Task<> late = sheet->calculate();
    sheet->close();
    const auto answer = answerOf(*sheet);
    ASSERT_TRUE(answer);
    // The answer is there but holds no record, which is how closing differs from saving.
    EXPECT_FALSE(*answer);

    IngredientEditResult typed;
    typed.isManual = true;
    typed.nutrition = nutrition({ { NutritionData::Calories, 1 } });
    prompts.edit.answer(typed);
    ASSERT_TRUE(ended(correcting));
    // The two calls were made before closing; the late typed values started no third one.
    EXPECT_EQ(backend.calculations.size(), 2);
    EXPECT_TRUE(sheet->editedRows().isEmpty());

    // A sheet that is gone takes nothing at all.
    sheet.reset();
    backend.calculations[1].pending.answer(resultWithCalories(twoRows, 1, 1));
    // The coroutine must run to its end although its model is destroyed, so it may not touch the
    // model after the answer arrives.
    ASSERT_TRUE(ended(late));
}

// Adds links to the base fixture: the onion row, b, is linked to two recipes, s1 at scale 0.5 and
// s2 at scale 1. The sheet is opened and has its first result before the test body runs.
class LinkedNutritionSheet : public NutritionSheet
{
protected:
    static Recipe recipe(const QString &id, const QString &servings, const std::optional<QString> &nutritionJson)
    {
        return Recipe({ .id = id, .cookbookId = u"c"_s, .title = u"Sauce "_s + id, .servings = servings, .nutritionJson = nutritionJson });
    }

    void SetUp() override
    {
        // The sub-recipe "s1" stores 800 kcal for its 4 servings; "s2" has no nutrition.
        backend.links.append(u"b"_s, { recipe(u"s1"_s, u"4 servings"_s, u"{\"calories\":800.0,\"calculatedServings\":4}"_s), 0.5 });
        backend.links.append(u"b"_s, { recipe(u"s2"_s, u"2"_s, std::nullopt), 1.0 });
        // Unlike the sheets from openWith, this one gets a recipe id, and the links reach its very
        // first calculation.
        sheet = open({ std::nullopt, twoRows, u"r"_s, u"1"_s });
        NutritionCalculationResult result = resultWithCalories(twoRows, 500, 500);
        // Makes the second line of the result a linked one that counts s1. In this fixture opening
        // that row leads to the sub-recipe picker and not to the food prompt.
        result.ingredients[1].isLinkedRecipe = true;
        result.ingredients[1].linkedRecipeId = u"s1"_s;
        startWith(*sheet, result);
    }

    const IngredientRowKey linkedRow = IngredientRowKey::ofId(u"b"_s);
    // As a member of the derived class it is destroyed before the backend and the prompts it
    // refers to.
    std::unique_ptr<NutritionSheetModel> sheet;
};

TEST_F(LinkedNutritionSheet, TheChosenSubRecipeCountsPerServingAtTheChosenScale)
{
    ASSERT_EQ(backend.calculations[0].linked.size(), 1);
    const LinkedRecipeNutrition first = backend.calculations[0].linked.value(linkedRow);
    EXPECT_EQ(first.recipeId, u"s1"_s);
    EXPECT_EQ(first.servings, 4);
    EXPECT_EQ(first.scale, 0.5);
    ASSERT_TRUE(first.nutrition);
    EXPECT_EQ(first.nutrition->value(NutritionData::Calories), 200.0);

    sheet->openRow(1);
    ASSERT_EQ(prompts.picks.size(), 1);
    EXPECT_EQ(prompts.picks[0].ingredientName, u"onion"_s);
    EXPECT_EQ(prompts.picks[0].candidates.size(), 2);
    EXPECT_EQ(prompts.picks[0].selectedRecipeId, u"s1"_s);
    EXPECT_EQ(prompts.picks[0].scale, 0.5);
    // The choice replaces both the recipe and the scale of the link; the link's own scale of 1 for
    // s2 is not used.
    prompts.pick.answer(LinkedRecipeChoice { u"s2"_s, 2.0 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.calculations.size() == 2; }));
    ASSERT_EQ(backend.calculations[1].linked.size(), 1);
    const LinkedRecipeNutrition chosen = backend.calculations[1].linked.value(linkedRow);
    EXPECT_EQ(chosen.recipeId, u"s2"_s);
    EXPECT_EQ(chosen.scale, 2.0);
    // s2 has no stored record, so its nutrition is passed as absent and not as zeros.
    EXPECT_EQ(chosen.nutrition, std::nullopt);
    // The choice is held by the sheet alone, so closing would lose it.
    EXPECT_TRUE(sheet->hasUnsavedWork());

    // Opened again, the picker starts from the choice.
    backend.calculations[1].pending.answer(*sheet->result());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isLoading(); }));
    sheet->openRow(1);
    ASSERT_EQ(prompts.picks.size(), 2);
    EXPECT_EQ(prompts.picks[1].selectedRecipeId, u"s2"_s);
    EXPECT_EQ(prompts.picks[1].scale, 2.0);
}

TEST_F(LinkedNutritionSheet, OpeningTheSubRecipeAsksFirstWhenCorrectionsWouldBeLost)
{
    QSignalSpy opened(sheet.get(), &NutritionSheetModel::openRecipeRequested);
    // Nothing to lose: the picker and the sheet close and the recipe opens.
    sheet->openRow(1);
    // Calls the action the picker was handed, as its button for opening a candidate would. It may
    // name a recipe other than the selected one.
    prompts.picks[0].openRecipe(u"s2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(prompts.discardQuestions, 0);
    EXPECT_EQ(prompts.pickerClosings, 1);
    EXPECT_EQ(opened[0][0].toString(), u"s2"_s);
    const auto answer = answerOf(*sheet);
    ASSERT_TRUE(answer);
    // The sheet closes without a record, so leaving for the sub-recipe does not save the estimate.
    EXPECT_FALSE(*answer);
}

TEST_F(LinkedNutritionSheet, KeepEditingLeavesBothOpenAndDiscardOpensTheRecipe)
{
    QSignalSpy opened(sheet.get(), &NutritionSheetModel::openRecipeRequested);
    // One typed field is enough to make unsaved work, so opening a recipe now asks first.
    sheet->setManualField(NutritionSheetModel::Calories, u"300"_s);
    sheet->openRow(1);
    // The scripted reply has to be set before the action is called, as the question is answered
    // from it.
    prompts.discard = false;
    prompts.picks[0].openRecipe(u"s2"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.discardQuestions == 1; }));
    // Keeping on editing undoes nothing: the picker is still open, the sheet has not answered and
    // no recipe was requested.
    EXPECT_EQ(prompts.pickerClosings, 0);
    EXPECT_FALSE(answerOf(*sheet));
    EXPECT_EQ(opened.size(), 0);

    prompts.discard = true;
    // The same picker request is used again, which works because the first attempt left it open.
    prompts.picks[0].openRecipe(u"s1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() == 1; }));
    // The first reply is not remembered: the second attempt asks again, and agreeing closes the
    // picker and the sheet.
    EXPECT_EQ(prompts.discardQuestions, 2);
    EXPECT_EQ(prompts.pickerClosings, 1);
    EXPECT_EQ(opened[0][0].toString(), u"s1"_s);
    EXPECT_TRUE(answerOf(*sheet));
}

TEST(NutritionSearchTerm, IsThePantrysShortNameOfTheFoodElseTheTrimmedName)
{
    EXPECT_EQ(nutritionSearchTerm(u"  onion "_s), u"onion"_s);
    // A name of blanks alone gives an empty search term.
    EXPECT_EQ(nutritionSearchTerm(u"   "_s), QString());
}

} // namespace
} // namespace bw::nutrition
