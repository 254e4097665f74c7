/*
 * Drives the ingredient dialog's model without a view: its searches wait in a scripted food list
 * until a test answers or fails them by index, and its typing delay runs on timers the test
 * advances by hand. A typical test opens a dialog, changes the text, advances 300 ms, answers the
 * search and settles before it reads the list. The food list belongs to the fixture, so search
 * indexes run on across the dialogs a test opens. The later tests turn to the manually typed
 * values and to the one answer that ends a dialog.
 */
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/ui/widgets/nutrition/corrections/scriptedfoodlist.h"

#include <QCoro/QCoroFuture>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using nutrition::IngredientEditResult;
using nutrition::UsdaFoodResult;

// Calories go in under nutrient 1008. When they are left out the entry is missing, not zero, which
// is how a test gets a food without a calorie line.
UsdaFoodResult food(qint64 fdcId, const QString &description, std::optional<double> calories = std::nullopt)
{
    UsdaFoodResult food;
    food.fdcId = fdcId;
    food.description = description;
    if (calories) {
        food.nutrients.insert(1008, *calories);
    }
    return food;
}

// Reads the rows through the model's role, as a view would, so a comparison checks their order as
// well as their text.
QStringList descriptions(FoodResultsModel &results)
{
    QStringList shown;
    for (int row = 0; row < results.rowCount(); ++row) {
        shown.append(results.data(results.index(row), FoodResultsModel::DescriptionRole).toString());
    }
    return shown;
}

class IngredientEditDialogTest : public testing::Test
{
protected:
    std::unique_ptr<IngredientEditDialogModel> open(const QString &term, const std::optional<NutritionData> &current = std::nullopt)
    {
        // The display text is the same whatever the term, so a query equal to the term shows which
        // of the two is searched for.
        return std::make_unique<IngredientEditDialogModel>(
            nutrition::IngredientEditRequest { .searchTerm = term, .displayText = u"2 cups cheddar, grated"_s, .nutrition = current },
            *m_foods,
            m_timers,
            m_catalogue);
    }
    // Lets the answered searches reach the dialog.
    static void settle(IngredientEditDialogModel &dialog)
    {
        // A time-out leaves only this helper: the failure is recorded but the calling test runs
        // on. It returns at once when no search is running, so it can't be used to wait for an
        // answer the dialog will drop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isSearching(); }));
    }
    static std::optional<IngredientEditResult> answerOf(IngredientEditDialogModel &dialog)
    {
        QFuture<std::optional<IngredientEditResult>> answer = dialog.answer();
        EXPECT_TRUE(answer.isFinished());
        // Asking an unfinished future for its result would block, so a missing answer is reported
        // above and returned as nothing.
        return answer.isFinished() ? answer.result() : std::nullopt;
    }

    std::unique_ptr<ScriptedFoodList> m_foods = std::make_unique<ScriptedFoodList>();
    ManualTimers m_timers;
    Catalogue m_catalogue { u"en"_s };
};

TEST_F(IngredientEditDialogTest, OpeningSearchesItsTermAtOnceAndCountsTheFoodsFound)
{
    const struct
    {
        QList<UsdaFoodResult> foods;
        QString countText;
    } cases[] = {
        { { food(1, u"Cheese, cheddar"_s) }, u"1 result found"_s },
        { { food(1, u"Cheese, cheddar"_s), food(2, u"Cheese, cheddar, sharp"_s) }, u"2 results found"_s },
    };
    for (const auto &each : cases) {
        // Forgets the previous case's search, so that index 0 is the one this dialog starts.
        m_foods->searches.clear();
        auto dialog = open(u"cheddar"_s);
        ASSERT_EQ(m_foods->queries(), QStringList { u"cheddar"_s });
        EXPECT_EQ(m_foods->searches.at(0).limit, 20);
        EXPECT_TRUE(dialog->isSearching());
        EXPECT_EQ(dialog->emptyText(), QString()) << "no text while the first search runs";

        m_foods->answer(0, each.foods);
        settle(*dialog);
        EXPECT_EQ(dialog->countText(), each.countText);
        EXPECT_EQ(dialog->emptyText(), QString());
        EXPECT_EQ(dialog->results()->count(), each.foods.size());
    }
}

TEST_F(IngredientEditDialogTest, TypingSearchesOnlyTheTextThatStood300Milliseconds)
{
    auto dialog = open(u"cheese"_s);
    // The opening search for "cheese" has already gone out without a delay. The edits fall at 0,
    // 100 and 200 ms, and each restarts the wait: at 499 ms "cheddar" has stood for 299 ms and
    // nothing is sent, at 500 ms it is.
    dialog->setSearchText(u"che"_s);
    m_timers.advance(100ms);
    dialog->setSearchText(u"ched"_s);
    m_timers.advance(100ms);
    dialog->setSearchText(u"cheddar"_s);
    m_timers.advance(299ms);
    EXPECT_EQ(m_foods->queries(), QStringList { u"cheese"_s });
    m_timers.advance(1ms);
    EXPECT_EQ(m_foods->queries(), (QStringList { u"cheese"_s, u"cheddar"_s }));
    // The wait fires once for an edit; more time without typing sends nothing further.
    m_timers.advance(1s);
    EXPECT_EQ(m_foods->searches.size(), 2);
}

TEST_F(IngredientEditDialogTest, BlanksEmptyTheListWithoutSearching)
{
    auto dialog = open(u"cheddar"_s);
    m_foods->answer(0, { food(1, u"Cheese, cheddar"_s) });
    settle(*dialog);

    dialog->setSearchText(u"   "_s);
    // The full delay passes, so the unchanged search count means that blanks are not searched, not
    // merely that it is too early.
    m_timers.advance(300ms);
    EXPECT_EQ(m_foods->searches.size(), 1);
    EXPECT_EQ(dialog->results()->count(), 0);
    EXPECT_EQ(dialog->countText(), QString());
    EXPECT_EQ(dialog->emptyText(), u"No results found"_s);

    auto blank = open(u"  "_s);
    EXPECT_EQ(m_foods->searches.size(), 1) << "a blank term searches nothing on opening either";
    EXPECT_EQ(blank->emptyText(), u"No results found"_s);
}

TEST_F(IngredientEditDialogTest, OnlyTheNewestSearchSetsTheList)
{
    // Index 0 is the opening search for "cheese", index 1 the one for "cheddar".
    auto dialog = open(u"cheese"_s);
    dialog->setSearchText(u"cheddar"_s);
    m_timers.advance(300ms);
    ASSERT_EQ(m_foods->searches.size(), 2);

    // The newer search ends first; the older one that ends after it is dropped.
    m_foods->answer(1, { food(2, u"Cheese, cheddar"_s) });
    // The dialog stops searching as soon as the newest search ends, although the older one is
    // still unanswered.
    settle(*dialog);
    m_foods->answer(0, { food(1, u"Cheese, brie"_s), food(3, u"Cheese, feta"_s) });
    // A dropped answer changes nothing that could be waited for, so the event loop is turned by
    // hand to give it the chance to reach the list.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(descriptions(*dialog->results()), QStringList { u"Cheese, cheddar"_s });

    // A search still running when the field is cleared sets nothing when it ends.
    dialog->setSearchText(u"gouda"_s);
    // The delay has to run out first, so that search 2 is really under way when the field is
    // cleared.
    m_timers.advance(300ms);
    dialog->clearSearch();
    EXPECT_FALSE(dialog->isSearching());
    EXPECT_EQ(dialog->searchText(), QString());
    EXPECT_EQ(dialog->results()->count(), 0);
    m_foods->answer(2, { food(4, u"Cheese, gouda"_s) });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->results()->count(), 0);
    EXPECT_EQ(m_foods->searches.size(), 3) << "clearing searches nothing";
}

TEST_F(IngredientEditDialogTest, AFailedSearchKeepsTheListItWouldHaveReplaced)
{
    auto dialog = open(u"cheddar"_s);
    m_foods->answer(0, { food(1, u"Cheese, cheddar"_s) });
    settle(*dialog);
    dialog->setSearchText(u"cheddar sharp"_s);
    m_timers.advance(300ms);
    EXPECT_TRUE(dialog->isSearching());
    m_foods->fail(1);
    // A failure ends the searching state just as an answer does, so settling works here too.
    settle(*dialog);
    EXPECT_EQ(descriptions(*dialog->results()), QStringList { u"Cheese, cheddar"_s });
}

TEST_F(IngredientEditDialogTest, ASearchAgainChangesOnlyTheFoodsThatDiffer)
{
    auto dialog = open(u"cheddar"_s);
    m_foods->answer(0, { food(1, u"Cheese, cheddar"_s, 403), food(2, u"Cheese, cheddar, sharp"_s, 410) });
    settle(*dialog);

    // The spies come after the first answer, so that filling the empty list isn't counted.
    QSignalSpy resets(dialog->results(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(dialog->results(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(dialog->results(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(dialog->results(), &QAbstractItemModel::dataChanged);
    dialog->setSearchText(u"cheddar cheese"_s);
    m_timers.advance(300ms);
    m_foods->answer(1, { food(1, u"Cheese, cheddar"_s, 403), food(2, u"Cheese, cheddar, sharp"_s, 410), food(5, u"Cheese, cheddar, reduced fat"_s) });
    settle(*dialog);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(changed.size(), 0);
    ASSERT_EQ(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first new row. Rows 0 and 1 stay as they were, so the
    // added food comes in at row 2.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
}

TEST_F(IngredientEditDialogTest, AFoodShowsItsCaloriesPer100GramsOnlyWhenItHasThem)
{
    auto dialog = open(u"cheddar"_s);
    UsdaFoodResult categorised = food(3, u"Cheese, cheddar, sharp"_s, 364.5);
    categorised.foodCategory = u"Dairy and Egg Products"_s;
    // Covers a food without calories and both sides of the rounding: 364.4 shows as 364 and 364.5
    // as 365.
    m_foods->answer(0, { food(1, u"Salt, table"_s), food(2, u"Cheese, cheddar"_s, 364.4), categorised });
    settle(*dialog);

    FoodResultsModel &results = *dialog->results();
    const auto line = [&](int row) { return results.data(results.index(row), FoodResultsModel::CalorieLineRole).toString(); };
    EXPECT_EQ(line(0), QString());
    EXPECT_EQ(line(1), u"364 cal per 100 g"_s);
    EXPECT_EQ(line(2), u"365 cal per 100 g"_s);
    EXPECT_EQ(results.data(results.index(0), FoodResultsModel::CategoryRole).toString(), QString());
    EXPECT_EQ(results.data(results.index(2), FoodResultsModel::CategoryRole).toString(), u"Dairy and Egg Products"_s);
}

TEST_F(IngredientEditDialogTest, TheManualFieldsStartFromTheRowsValuesRoundedSodiumIncluded)
{
    NutritionData current;
    current.setValue(NutritionData::Calories, 99.5);
    current.setValue(NutritionData::Protein, 3.2);
    current.setValue(NutritionData::Carbohydrates, 12.49);
    current.setValue(NutritionData::Sugar, 0.4);
    current.setValue(NutritionData::Sodium, 410);
    current.setValue(NutritionData::Potassium, 120);
    auto dialog = open(u"cheddar"_s, current);
    // A value that is present but rounds to nothing, the sugar's 0.4, shows "0", while one the row
    // doesn't have leaves its field empty. 99.5 rounds up to 100 and 12.49 down to 12. Potassium
    // has no field among the seven.
    EXPECT_EQ(dialog->fieldTexts(), (QStringList { u"100"_s, u"3"_s, u"12"_s, QString(), QString(), u"0"_s, u"410"_s }));

    const QVariantList fields = dialog->fields();
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields.at(5).toMap().value(u"label"_s).toString(), u"Sugars"_s);
    EXPECT_EQ(fields.at(6).toMap().value(u"label"_s).toString(), u"Sodium"_s);
    EXPECT_EQ(fields.at(6).toMap().value(u"unit"_s).toString(), u"mg"_s);
    EXPECT_EQ(fields.at(0).toMap().value(u"unit"_s).toString(), u"kcal"_s);

    // Without current values all seven fields start empty.
    EXPECT_EQ(open(u"cheddar"_s)->fieldTexts(), QStringList(7));
}

TEST_F(IngredientEditDialogTest, AFieldShowingMoreThanItKeepsIsToldToShowTheKeptText)
{
    auto dialog = open(u"cheddar"_s);
    dialog->setFieldText(1, u"4"_s);
    QSignalSpy told(dialog.get(), &IngredientEditDialogModel::fieldTextsChanged);
    // The "x" is refused, so the kept text stays "4". The signal is still needed, because the view
    // is showing "4x" and would not otherwise know to go back.
    dialog->setFieldText(1, u"4x"_s);
    EXPECT_EQ(dialog->fieldTexts().at(1), u"4"_s);
    EXPECT_EQ(told.size(), 1);
    // This text equals the kept one, so the view has nothing to correct and the count stays at 1.
    dialog->setFieldText(1, u"4"_s);
    EXPECT_EQ(told.size(), 1);
}

TEST_F(IngredientEditDialogTest, ApplyNeedsCaloriesOrAMacroNutrient)
{
    auto dialog = open(u"cheddar"_s);
    QSignalSpy warnings(dialog.get(), &IngredientEditDialogModel::warning);
    // Field 4 holds a valid number but isn't among the values that count, and a lone "." in the
    // calories is no number, so Apply warns and the dialog stays open for more typing.
    dialog->setFieldText(4, u"3"_s);
    dialog->setFieldText(0, u"."_s);
    dialog->applyManual();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.at(0).at(0).toString(), u"Enter at least calories or one macro nutrient"_s);
    EXPECT_FALSE(dialog->hasAnswered());

    // Any one of the four is enough.
    for (int field = 0; field < 4; ++field) {
        // Each field gets a new dialog, because one that has answered can't show whether the next
        // field is enough.
        auto each = open(u"cheddar"_s);
        each->setFieldText(field, u"1"_s);
        each->applyManual();
        EXPECT_TRUE(each->hasAnswered()) << field;
    }
}

TEST_F(IngredientEditDialogTest, ApplyHandsOverExactlyTheValuesTyped)
{
    NutritionData current;
    current.setValue(NutritionData::Fat, 9);
    current.setValue(NutritionData::Sodium, 410);
    // Potassium can't be seen or typed in the dialog, so it must not turn up in the result.
    current.setValue(NutritionData::Potassium, 120);
    auto dialog = open(u"cheddar"_s, current);
    dialog->setFieldText(0, u"120"_s);
    dialog->setFieldText(1, u"4"_s);
    // Emptying a field takes its value out of the result: the fat of 9 becomes absent, not zero.
    dialog->setFieldText(3, QString());
    dialog->applyManual();

    const std::optional<IngredientEditResult> result = answerOf(*dialog);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isManual);
    NutritionData expected;
    expected.setValue(NutritionData::Calories, 120);
    expected.setValue(NutritionData::Protein, 4);
    expected.setValue(NutritionData::Sodium, 410);
    EXPECT_EQ(result->nutrition, expected) << "the row's sodium is kept, its fat cleared, nothing else is given";
}

TEST_F(IngredientEditDialogTest, ItAnswersOnceAPickedFoodOrNothing)
{
    auto picked = open(u"cheddar"_s);
    m_foods->answer(0, { food(1, u"Cheese, brie"_s), food(2, u"Cheese, cheddar"_s, 403) });
    settle(*picked);
    QSignalSpy answered(picked.get(), &IngredientEditDialogModel::answered);
    // The argument is a row, not a food's id: row 1 is the food with id 2. The cancel and the
    // second pick that follow come too late to change the answer or signal another.
    picked->pickFood(1);
    picked->cancel();
    picked->pickFood(0);
    EXPECT_EQ(answered.size(), 1);
    const std::optional<IngredientEditResult> result = answerOf(*picked);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isManual);
    EXPECT_EQ(result->food, food(2, u"Cheese, cheddar"_s, 403));

    auto cancelled = open(u"cheddar"_s);
    cancelled->cancel();
    EXPECT_EQ(answerOf(*cancelled), std::nullopt);

    // A dialog that goes unanswered answers nothing, and its search's late end touches nothing.
    QFuture<std::optional<IngredientEditResult>> gone = open(u"brie"_s)->answer();
    ASSERT_TRUE(gone.isFinished());
    EXPECT_EQ(gone.result(), std::nullopt);
    // The last search is the destroyed dialog's own: the two dialogs before it started searches 0
    // and 1, so this is index 2. Turning the event loop afterwards lets the late answer arrive.
    m_foods->answer(m_foods->searches.size() - 1, { food(1, u"Cheese, brie"_s) });
    QCoreApplication::processEvents();
}

} // namespace
} // namespace bw::test
