// The nutrition sheets as the window's host sees them: a session per calculation, the views it opens
// over itself, and what it answers however its view goes.

#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"

#include "app/l10n/catalogue.h"
#include "app/services/nutrition/foodlistsource.h"
#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"
#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"
#include "app/ui/widgets/oneshottimers.h"

#include "tests/ui/widgets/nutrition/calculation/scriptedsheet.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// Every calculation gives 200 kcal over the rows.
class OneRowBackend final : public NutritionSheetBackend
{
public:
    // Only the rows reach the result; the linked recipes, the servings and the overrides are
    // ignored. The total is 200 kcal even for an empty list, and each row gets a line that carries
    // nothing but its ingredient.
    QCoro::Task<NutritionCalculationResult> calculate(QList<Ingredient> rows, LinkedRecipes, std::optional<QString>, NutritionOverrides) override
    {
        NutritionCalculationResult result;
        result.total.setValue(NutritionData::Calories, 200);
        for (const Ingredient &row : rows) {
            IngredientNutritionResult line;
            line.ingredient = row;
            result.ingredients.append(line);
        }
        co_return result;
    }
    QCoro::Task<IngredientLinksMap> ingredientLinks(QString) override
    {
        co_return IngredientLinksMap {};
    }
    FoodListSource &foodList() override
    {
        return foods;
    }

    test::EmptyFoodList foods;
};

// One row is enough for a calculation to be shown; an empty list gets no session at all.
const QList<Ingredient> oneRow { Ingredient({ .id = u"a"_s, .recipeId = u"r"_s, .sortOrder = 0, .name = u"onion"_s }) };

class NutritionSheets : public ::testing::Test
{
protected:
    NutritionSheets()
    {
        // The service is made last and, being declared after the timers and the catalogue, is
        // destroyed before them, so neither goes away while it still exists.
        service = std::make_unique<NutritionSheetService>(std::make_unique<OneRowBackend>(), timers, catalogue, [](const QString &) {});
    }
    // Starts a calculation with a host that takes the session it is asked to show.
    QCoro::Task<std::optional<NutritionData>> show(QList<Ingredient> rows = oneRow)
    {
        // Connected before calculate is called, because the request comes during that call: the
        // tests read the session straight after show() without running the event loop. Each call
        // adds another connection, so a test calls this once.
        QObject::connect(service.get(), &NutritionSheetService::sheetRequested, service.get(), [this](NutritionSheetSession *shown) { session = shown; });
        return service->calculate({ std::nullopt, std::move(rows), std::nullopt, u"2"_s });
    }

    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    std::unique_ptr<NutritionSheetService> service;
    // Turns null by itself when the session is deleted, so a test can see the session go without
    // owning it.
    QPointer<NutritionSheetSession> session;
};

TEST_F(NutritionSheets, WithoutAHostOrRowsNothingIsShownOrAnswered)
{
    // This has to run before show(), which connects a host for the rest of the test.
    QCoro::Task<std::optional<NutritionData>> unhosted = service->calculate({ std::nullopt, oneRow, std::nullopt, u"2"_s });
    ASSERT_TRUE(test::ended(unhosted));
    EXPECT_FALSE(QCoro::waitFor(unhosted));

    // A host is listening now, so the missing rows alone account for there being no session.
    QCoro::Task<std::optional<NutritionData>> empty = show({});
    ASSERT_TRUE(test::ended(empty));
    EXPECT_FALSE(QCoro::waitFor(empty));
    EXPECT_EQ(session, nullptr);
}

TEST_F(NutritionSheets, TheSessionAnswersTheSavedRecordAndGoesWhenItsViewHasGone)
{
    QCoro::Task<std::optional<NutritionData>> answer = show();
    ASSERT_NE(session, nullptr);
    session->sheet()->start();
    // Saving needs a result, so the test waits for the calculation to come in first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->sheet()->hasResult(); }));
    // The review follows the sheet.
    EXPECT_EQ(session->review()->view(), u"review"_s);
    session->sheet()->save();
    ASSERT_TRUE(test::ended(answer));
    const std::optional<NutritionData> saved = QCoro::waitFor(answer);
    ASSERT_TRUE(saved);
    // The servings went in as the text "2" and come back in the record as the number 2.
    EXPECT_EQ(saved->calculatedServings, 2);

    session->viewClosed();
    // The answer was already given by save(); closing the view is what lets the session go. The
    // wait allows for a deletion that comes only after viewClosed() has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.isNull(); }));
}

TEST_F(NutritionSheets, AViewClosedAnyOtherWayAnswersNothing)
{
    QCoro::Task<std::optional<NutritionData>> answer = show();
    ASSERT_NE(session, nullptr);
    // Nothing was started or saved, so the waiting caller has to be released with an empty answer
    // instead of being left hanging.
    session->viewClosed();
    ASSERT_TRUE(test::ended(answer));
    EXPECT_FALSE(QCoro::waitFor(answer));
}

TEST_F(NutritionSheets, TheDialogAndThePickerAreShownUntilTheyAnswer)
{
    QCoro::Task<std::optional<NutritionData>> answer = show();
    ASSERT_NE(session, nullptr);
    // Watches from before the dialog opens: one change when it appears and one when it is
    // withdrawn make the 2 expected below.
    QSignalSpy dialogs(session.data(), &NutritionSheetSession::dialogChanged);
    QCoro::Task<std::optional<IngredientEditResult>> editing = session->editIngredient({ u"onion"_s, u"1 onion"_s, std::nullopt });
    ASSERT_NE(session->dialog(), nullptr);
    session->dialog()->cancel();
    ASSERT_TRUE(test::ended(editing));
    EXPECT_FALSE(QCoro::waitFor(editing));
    EXPECT_EQ(session->dialog(), nullptr);
    EXPECT_EQ(dialogs.size(), 2);

    LinkedRecipePickerRequest request;
    request.ingredientName = u"onion"_s;
    QCoro::Task<std::optional<LinkedRecipeChoice>> picking = session->chooseLinkedRecipe(std::move(request));
    ASSERT_NE(session->picker(), nullptr);
    // Here the session closes the picker itself, where the dialog above was cancelled through its
    // own model; both end the waiting task with nothing.
    session->closeLinkedRecipePicker();
    ASSERT_TRUE(test::ended(picking));
    EXPECT_FALSE(QCoro::waitFor(picking));
    EXPECT_EQ(session->picker(), nullptr);

    // Asking twice shows that an answered question leaves the session ready for the next one, and
    // that each task returns the answer given to it.
    for (const bool discard : { false, true }) {
        QCoro::Task<bool> asking = session->confirmDiscard();
        EXPECT_TRUE(session->isAskingDiscard());
        session->answerDiscard(discard);
        ASSERT_TRUE(test::ended(asking));
        EXPECT_EQ(QCoro::waitFor(asking), discard);
        EXPECT_FALSE(session->isAskingDiscard());
    }
    // The calculation has been waiting through all the prompts above, as none of their answers
    // ends it; closing the view does.
    session->viewClosed();
    ASSERT_TRUE(test::ended(answer));
}

} // namespace
} // namespace bw::nutrition
