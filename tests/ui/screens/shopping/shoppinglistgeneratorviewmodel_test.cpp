/*
 * Drives the view model of the shopping list generator through its steps: settling lines that link
 * to several recipes, choosing ingredients on recipe cards, and reviewing before the add. Recipes
 * are written to a test database, resolved into a result and handed to the model, whose start()
 * loads the rest in the background. Tests then call the model as the screen would and read back
 * its texts, maps and signals. Most use open(), which returns a model with its loads done; those
 * that need the state before loading build the model themselves.
 */
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"
#include "tests/services/recipegraph.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// A pantry that covers the lines with the names it was given.
class FakePantryService final : public PantryService
{
public:
    QStringList coveredNames;
    QList<QHash<QString, QString>> asked;

    // Takes the lines by value, as a coroutine's reference parameter could dangle once it is
    // suspended. Keys are line ids and values are names: the match is made on the name, the ids
    // are returned.
    QCoro::Task<QSet<QString>> filterPantryMatches(QHash<QString, QString> lines) override
    {
        asked.append(lines);
        QSet<QString> covered;
        for (auto line = lines.cbegin(); line != lines.cend(); ++line) {
            if (coveredNames.contains(line.value())) {
                covered.insert(line.key());
            }
        }
        co_return covered;
    }
};

// The database, the clock and the helpers that write recipes, lines and links come from the
// inherited graph; this class adds the preferences, the pantry and ways to open a model.
class GeneratorViewModel : public testing::Test, protected test::RecipeGraph
{
protected:
    MemoryPreferences preferences;
    FakePantryService pantry;

    // Waits for the loads that start() began before handing the model over. Without the wait,
    // lists, pantry matches and meal plan notes might not be there yet when a test reads them.
    std::unique_ptr<ShoppingListGeneratorViewModel> open(const RecipeResolutionResult &result, bool fromMealPlan = false)
    {
        auto model = std::make_unique<ShoppingListGeneratorViewModel>(
            ShoppingListGeneratorViewModel::Services { &database, preferences, clock, pantry, nullptr }, result, fromMealPlan);
        model->start();
        settle();
        return model;
    }

    RecipeResolutionResult resolve(const QString &recipeId, double scale = 1)
    {
        return QCoro::waitFor(IngredientResolverService::resolveRecipe(&database, recipeId, scale));
    }

    // Lets the loads the model started finish.
    void settle()
    {
        // The jobs do nothing themselves; only waiting for them matters.
        run([](Executor &) {});
        run([](Executor &) {});
    }

    // Waits until the model's write or walk has ended.
    static void waitFor(QSignalSpy &spy)
    {
        // The signal may have come before this call, and wait() counts only new ones, so waiting
        // without the check could time out although the work is done.
        if (spy.isEmpty()) {
            ASSERT_TRUE(spy.wait(5000));
        }
    }

    void soup()
    {
        recipe(u"soup"_s, u"Soup"_s);
        line(u"soup"_s, u"onion"_s, u"2"_s);
        line(u"soup"_s, u"salt"_s, u"1"_s, u"tsp"_s);
    }

    // Tacos whose salsa line links two recipes, at factors 2 and 1.
    void tacos()
    {
        recipe(u"tacos"_s, u"Tacos"_s);
        line(u"tacos"_s, u"tortillas"_s, u"8"_s);
        recipe(u"roja"_s, u"Salsa Roja"_s);
        line(u"roja"_s, u"tomato"_s, u"4"_s);
        line(u"roja"_s, u"salt"_s, u"1"_s, u"tsp"_s);
        recipe(u"verde"_s, u"Salsa Verde"_s);
        line(u"verde"_s, u"tomatillo"_s, u"6"_s);
        // The id of the line is kept because both links hang on it: two links on one line make the
        // conflict that the user has to settle.
        const QString salsa = line(u"tacos"_s, u"salsa"_s);
        link(u"tacos"_s, salsa, u"roja"_s, 2);
        link(u"tacos"_s, salsa, u"verde"_s, 1);
    }

    static QVariantMap card(const ShoppingListGeneratorViewModel &model, int index)
    {
        return model.recipeCards().at(index).toMap();
    }
};

TEST_F(GeneratorViewModel, ARecipeWithoutLinksOpensOnTheCards)
{
    soup();
    const auto model = open(resolve(u"soup"_s));

    // Step 0 is for conflicts, so a recipe without any starts at 1. Two steps are left, cards and
    // review, which makes the progress 1 of 2.
    EXPECT_EQ(model->step(), 1);
    EXPECT_DOUBLE_EQ(model->progress(), 0.5);
    EXPECT_EQ(model->totalSelected(), 2);
    EXPECT_EQ(model->cardsSummary(), u"1 recipe • 2 ingredients selected"_s);
    EXPECT_TRUE(card(*model, 0).value(u"expanded"_s).toBool());
    EXPECT_EQ(model->reviewButtonText(), u"Review & Add (2 items)"_s);

    model->selectNone(u"soup"_s);
    EXPECT_EQ(model->totalSelected(), 0);
    model->goToReview();
    EXPECT_EQ(model->step(), 1) << "nothing chosen, nothing to review";

    QSignalSpy exit(model.get(), &ShoppingListGeneratorViewModel::exitRequested);
    // With no conflict step behind it there is nowhere to go back to, so closing asks to leave
    // instead of changing the step.
    model->requestClose();
    EXPECT_EQ(exit.size(), 1) << "the first step of a run without conflicts asks before leaving";
}

TEST_F(GeneratorViewModel, ConflictsAreSettledFirst)
{
    tacos();
    const auto model = open(resolve(u"tacos"_s));

    ASSERT_EQ(model->step(), 0);
    // Conflicts, cards and review make three steps here, so the first one counts a third.
    EXPECT_NEAR(model->progress(), 1.0 / 3, 1e-9);
    EXPECT_FALSE(model->conflictsSettled());
    EXPECT_EQ(model->conflictButtonText(), u"Select recipes for all ingredients"_s);
    const QVariantMap conflict = model->conflicts().first().toMap();
    EXPECT_EQ(conflict.value(u"inRecipe"_s).toString(), u"in Tacos"_s);
    EXPECT_EQ(conflict.value(u"linksTo"_s).toString(), u"Links to 2 recipes. Select which to include:"_s);
    const QVariantList options = conflict.value(u"options"_s).toList();
    // The factor 2 is tagged, while the plain factor 1 gets no tag. The card further down writes
    // the same factor as "2x", without the decimal.
    EXPECT_EQ(options[0].toMap().value(u"tag"_s).toString(), u"2.0x"_s);
    EXPECT_EQ(options[1].toMap().value(u"tag"_s).toString(), QString());

    // The call is ignored while a conflict has no choice, so the step must still be 0 right after
    // it.
    model->continueFromConflicts();
    EXPECT_EQ(model->step(), 0) << "not before every conflict has a choice";
    model->toggleConflictOption(0, u"roja"_s);
    EXPECT_EQ(model->conflictButtonText(), u"Continue"_s);
    QSignalSpy changed(model.get(), &ShoppingListGeneratorViewModel::changed);
    model->continueFromConflicts();
    // The model may report changes before the step moves, so the step is tested after each signal.
    // After five quiet seconds the loop ends and the assertion below reports the failure.
    while (model->step() != 1 && changed.wait(5000)) { }

    ASSERT_EQ(model->step(), 1);
    // The cards are the tacos and the chosen roja; the verde, not chosen, adds none.
    ASSERT_EQ(model->recipeCards().size(), 2);
    EXPECT_EQ(card(*model, 1).value(u"scaleTag"_s).toString(), u"2x"_s);
    EXPECT_TRUE(card(*model, 1).value(u"linked"_s).toBool());
    EXPECT_FALSE(model->hasConflictStep());
    QSignalSpy exit(model.get(), &ShoppingListGeneratorViewModel::exitRequested);
    model->requestClose();
    EXPECT_EQ(exit.size(), 1) << "no conflicts are left to show";
}

TEST_F(GeneratorViewModel, ConflictsInsideAChosenRecipeComeNext)
{
    tacos();
    recipe(u"ancho"_s);
    // This second conflict lies inside the roja, so it can only come up once the roja has been
    // chosen on the tacos.
    const QString chili = line(u"roja"_s, u"chili"_s);
    link(u"roja"_s, chili, u"verde"_s);
    link(u"roja"_s, chili, u"ancho"_s);
    const auto model = open(resolve(u"tacos"_s));
    model->toggleConflictOption(0, u"roja"_s);
    QSignalSpy changed(model.get(), &ShoppingListGeneratorViewModel::changed);
    model->continueFromConflicts();
    while (model->step() != 1 && changed.wait(5000)) { }

    ASSERT_TRUE(model->hasConflictStep());
    // The settled tacos conflict is gone and the new one names the recipe it was found in.
    EXPECT_EQ(model->conflicts().first().toMap().value(u"inRecipe"_s).toString(), u"in Salsa Roja"_s);
    model->requestClose();
    EXPECT_EQ(model->step(), 0) << "back to the new conflicts, not out";
}

TEST_F(GeneratorViewModel, ScaleTagsAndChips)
{
    recipe(u"bread"_s);
    line(u"bread"_s, u"flour"_s, u"1"_s, u"cup"_s);
    // A third is cut to two decimals in the tag, while a scale as near to 1 as 1.0005 counts as
    // unscaled and shows no tag.
    const auto third = open(resolve(u"bread"_s, 1.0 / 3));
    EXPECT_EQ(card(*third, 0).value(u"scaleTag"_s).toString(), u"0.33x"_s);
    const auto almostOne = open(resolve(u"bread"_s, 1.0005));
    EXPECT_EQ(card(*almostOne, 0).value(u"scaleTag"_s).toString(), QString());

    // Collects the labels of all selected chips, so a test notices two chips lit at once as well
    // as none.
    const auto selectedChips = [](const QVariantMap &card) {
        QStringList labels;
        for (const QVariant &chip : card.value(u"scales"_s).toList()) {
            if (chip.toMap().value(u"selected"_s).toBool()) {
                labels.append(chip.toMap().value(u"label"_s).toString());
            }
        }
        return labels;
    };
    // Chips match with a small tolerance: 1.005 still lights the 1× chip, but 1.5 is near no chip
    // and lights none.
    almostOne->setUserScale(u"bread"_s, 1.005);
    EXPECT_EQ(selectedChips(card(*almostOne, 0)), QStringList { u"1×"_s });
    almostOne->setUserScale(u"bread"_s, 1.5);
    EXPECT_TRUE(selectedChips(card(*almostOne, 0)).isEmpty());
    // A new user scale replaces the one before: 1 cup becomes 2 cup, not the 3 cup that
    // multiplying 1.5 by 2 would give.
    almostOne->setUserScale(u"bread"_s, 2);
    const QVariantMap doubled = card(*almostOne, 0).value(u"ingredients"_s).toList().first().toMap();
    EXPECT_EQ(doubled.value(u"quantity"_s).toString(), u"2 cup"_s);
}

// The generator reads the program's catalogue: made while German is shown it starts in German, and a
// change of the language reaches it at once.
TEST_F(GeneratorViewModel, ItsTextsFollowTheCatalogue)
{
    recipe(u"bread"_s);
    line(u"bread"_s, u"salt"_s);
    Catalogue catalogue(u"de"_s);
    ShoppingListGeneratorViewModel::Services services { &database, preferences, clock, pantry, nullptr };
    services.catalogue = &catalogue;
    // Not started on purpose: the default meal type is text from the catalogue and needs no load.
    auto model = std::make_unique<ShoppingListGeneratorViewModel>(services, resolve(u"bread"_s), false);
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    EXPECT_EQ(model->mealTypeText(), german->mealTypeDinner());

    QSignalSpy changed(model.get(), &ShoppingListGeneratorViewModel::changed);
    catalogue.setLanguage(u"en"_s);
    // No event loop runs between the language change and this line, so the signal has to come from
    // within setLanguage(), and only once.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model->mealTypeText(), english->mealTypeDinner());
    // Guards the test itself: if both languages used the same word, the checks above would pass
    // without any switch.
    EXPECT_NE(german->mealTypeDinner(), english->mealTypeDinner());
}

TEST_F(GeneratorViewModel, TheIngredientRowsFollowTheLayoutSetting)
{
    recipe(u"bread"_s);
    line(u"bread"_s, u"flour & <rye>"_s, u"2"_s, u"cup"_s);
    line(u"bread"_s, u"salt"_s);
    MemoryPreferences settingsStore;
    SettingsNotifier settings(settingsStore);
    // Built without open(), because the settings have to be passed among the services. They are
    // declared before the model and so outlive it.
    auto model = std::make_unique<ShoppingListGeneratorViewModel>(
        ShoppingListGeneratorViewModel::Services { &database, preferences, clock, pantry, nullptr, &settings }, resolve(u"bread"_s), false);
    EXPECT_FALSE(model->columnarIngredients());

    QSignalSpy changed(model.get(), &ShoppingListGeneratorViewModel::changed);
    settings.setIngredientLayout(IngredientLayout::Columnar);
    EXPECT_TRUE(model->columnarIngredients());
    EXPECT_EQ(changed.size(), 1);

    // The inline text is styled text: the name's own markup characters stay text.
    const auto inlineTexts = [&] {
        QStringList texts;
        for (const QVariant &row : card(*model, 0).value(u"ingredients"_s).toList()) {
            texts.append(row.toMap().value(u"inlineText"_s).toString());
        }
        return texts;
    };
    // The amount is bold and the name is escaped, so "&" and "<rye>" show as typed. The salt has
    // no amount and therefore no bold part.
    EXPECT_EQ(inlineTexts(), (QStringList { u"<b>2 cup</b> flour &amp; &lt;rye&gt;"_s, u"salt"_s }));
    // Line ids count from 0 within a recipe, so this is the second line, the salt.
    model->toggleIngredient(u"bread"_s, u"bread_ing_1"_s);
    EXPECT_EQ(inlineTexts().last(), u"<s>salt</s>"_s) << "a line left out is struck through";
}

TEST_F(GeneratorViewModel, PantryLinesStayDeselectedAfterTheConflicts)
{
    tacos();
    pantry.coveredNames = { u"tortillas"_s, u"salt"_s };
    const auto model = open(resolve(u"tacos"_s));

    // Only the tortillas match so far: the salt belongs to the roja, which is not part of the
    // result before it is chosen.
    EXPECT_EQ(model->pantryIds().size(), 1);
    model->toggleConflictOption(0, u"roja"_s);
    QSignalSpy changed(model.get(), &ShoppingListGeneratorViewModel::changed);
    model->continueFromConflicts();
    // Waits for the pantry ids rather than for the step, since the second pantry check may end
    // later than the move to the cards.
    while (model->pantryIds().size() < 2 && changed.wait(5000)) { }

    EXPECT_EQ(model->pantryIds().size(), 2) << "the salsa the choice added is checked too";
    for (const QVariant &entry : model->recipeCards()) {
        for (const QVariant &ingredient : entry.toMap().value(u"ingredients"_s).toList()) {
            const QVariantMap row = ingredient.toMap();
            // The tortillas must still be deselected although the choice built the cards anew, and
            // the lines that no pantry name covers must stay selected.
            const bool covered = row.value(u"name"_s) == u"tortillas"_s || row.value(u"name"_s) == u"salt"_s;
            EXPECT_EQ(row.value(u"pantry"_s).toBool(), covered) << row.value(u"name"_s).toString().toStdString();
            EXPECT_EQ(row.value(u"selected"_s).toBool(), !covered) << row.value(u"name"_s).toString().toStdString();
        }
    }
}

TEST_F(GeneratorViewModel, WithoutListsOnlyANewListIsOffered)
{
    soup();
    // The new database holds this one list, so deleting it leaves the model with none to
    // preselect.
    run([](Executor &executor) { ShoppingDao(executor).deleteList(u"list_default"_s); });
    const auto model = open(resolve(u"soup"_s));
    model->goToReview();

    EXPECT_TRUE(model->lists().isEmpty());
    EXPECT_TRUE(model->creatingNewList());
    EXPECT_FALSE(model->canAdd());
    // A name of blanks counts as no name; the later one is accepted with its outer blanks.
    model->setNewListName(u"   "_s);
    EXPECT_FALSE(model->canAdd());
    model->setNewListName(u"  Weekend "_s);
    EXPECT_TRUE(model->canAdd());
}

TEST_F(GeneratorViewModel, AStaleLastListFallsBackToTheDefault)
{
    soup();
    preferences.setString(u"shoppingLastListId"_s, u"list_gone"_s);
    // The extra list shows that the fallback picks the default list and not simply whichever one
    // exists.
    run([](Executor &executor) { ShoppingDao(executor).insertList({ .id = u"list_a"_s, .name = u"A"_s }); });
    EXPECT_EQ(open(resolve(u"soup"_s))->selectedListId(), u"list_default"_s);
    preferences.setString(u"shoppingLastListId"_s, u"list_a"_s);
    EXPECT_EQ(open(resolve(u"soup"_s))->selectedListId(), u"list_a"_s);
}

TEST_F(GeneratorViewModel, AddsToANewListAndPlansTheRecipe)
{
    soup();
    recipe(u"stock"_s);
    line(u"stock"_s, u"carrot"_s, u"2"_s);
    line(u"stock"_s, u"celery"_s, u"1"_s);
    line(u"stock"_s, u"water"_s, u"2"_s, u"l"_s);
    // The soup gets a line with a single link. One target is no conflict, so the stock is taken in
    // without asking and the model opens on the cards.
    linkedLine(u"soup"_s, u"stock"_s);
    const auto model = open(resolve(u"soup"_s));
    model->goToReview();
    model->startNewList();
    model->setNewListName(u"  Weekend "_s);
    model->setMealType(u"Lunch"_s);

    // Both spies are set up before add(), so that neither signal can be missed.
    QSignalSpy added(model.get(), &ShoppingListGeneratorViewModel::added);
    QSignalSpy closed(model.get(), &ShoppingListGeneratorViewModel::closed);
    model->add();
    waitFor(added);

    // Two soup lines and three stock lines make 5; the line that links to the stock is not
    // counted. Only the soup goes into the meal plan, as the stock is merely a part of it.
    EXPECT_EQ(added.first().first().toString(), u"Added 5 items to your shopping list · Added 1 recipe to meal plan"_s);
    EXPECT_EQ(closed.size(), 1);
    const QList<ShoppingList> lists = run([](Executor &executor) { return ShoppingDao(executor).getAllLists(); });
    // Found by the name without its outer blanks, so the trimmed form is what was stored.
    const auto weekend = std::find_if(lists.cbegin(), lists.cend(), [](const ShoppingList &list) { return list.name() == u"Weekend"_s; });
    ASSERT_NE(weekend, lists.cend());
    // The fake clock does not move during the add, which makes the id built from its milliseconds
    // predictable.
    EXPECT_EQ(weekend->id(), u"list_"_s + QString::number(clock.nowMillis()));
    const QList<MealPlan> plans = run([](Executor &executor) { return MealPlansTable::select(executor); });
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans.first().recipeId(), u"soup"_s);
    EXPECT_EQ(plans.first().mealType(), u"Lunch"_s);
}

TEST_F(GeneratorViewModel, FromThePlannerNoMealPlanIsWritten)
{
    soup();
    // The planned recipe is given as id, scale and servings, and the servings return as the badge
    // "For 4". The last argument says that the recipes come from the planner, where planning them
    // again would double the meal.
    const auto model = open(QCoro::waitFor(IngredientResolverService::resolvePlannedRecipes(&database, { { u"soup"_s, 1, 4 } })), true);
    EXPECT_FALSE(model->offersMealPlan());
    EXPECT_EQ(card(*model, 0).value(u"servingsBadge"_s).toString(), u"For 4"_s);
    model->goToReview();

    QSignalSpy added(model.get(), &ShoppingListGeneratorViewModel::added);
    model->add();
    waitFor(added);

    EXPECT_EQ(added.first().first().toString(), u"Added 2 items to your shopping list"_s);
    EXPECT_TRUE(run([](Executor &executor) { return MealPlansTable::select(executor); }).isEmpty());
}

// Add is busy from the press until the generator has gone, which comes after its close: a second
// press meanwhile writes nothing.
TEST_F(GeneratorViewModel, AddStaysBusyUntilTheGeneratorHasGone)
{
    soup();
    const auto model = open(resolve(u"soup"_s));
    model->goToReview();
    const auto expectBusy = [&model](const char *when) {
        EXPECT_TRUE(model->isAdding()) << when;
        EXPECT_FALSE(model->canAdd()) << when;
        EXPECT_EQ(model->addButtonText(), u"Adding…"_s) << when;
    };

    QSignalSpy added(model.get(), &ShoppingListGeneratorViewModel::added);
    model->add();
    // Checked right after add() returns, before the event loop runs: the busy state has to be set
    // at once, or a quick second press could get through.
    expectBusy("while writing");
    waitFor(added);
    expectBusy("once written");
    // The settling gives a second write the time to show up. It would leave 4 rows instead of 2
    // and a second signal.
    model->add();
    settle();

    EXPECT_EQ(added.size(), 1);
    EXPECT_EQ(run([](Executor &executor) { return ShoppingListItemsTable::select(executor); }).size(), 2);
}

TEST_F(GeneratorViewModel, AFailedAddSaysSoAndStaysOpen)
{
    soup();
    // The trigger makes the database itself refuse the first item, so the failure comes from the
    // real write path and not from a fake.
    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER failing_item BEFORE INSERT ON shopping_list_items BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    });
    const auto model = open(resolve(u"soup"_s));
    model->goToReview();

    QSignalSpy failed(model.get(), &ShoppingListGeneratorViewModel::addFailed);
    QSignalSpy closed(model.get(), &ShoppingListGeneratorViewModel::closed);
    model->add();
    waitFor(failed);

    EXPECT_TRUE(failed.first().first().toString().startsWith(u"Something went wrong: "_s)) << failed.first().first().toString().toStdString();
    EXPECT_TRUE(closed.isEmpty());
    // Unlike after a successful add, the busy state is lifted here, so the user can try again with
    // the same choices.
    EXPECT_FALSE(model->isAdding());
    EXPECT_TRUE(model->canAdd());
}

// Sunday 25 October 2026 has 25 hours in Berlin: tomorrow is the next calendar day, not 24 hours on.
TEST_F(GeneratorViewModel, TomorrowIsTheNextCalendarDayAcrossAClockChange)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library keeps the zone it has read until tzset() is called. Local times must therefore
    // be built after this line.
    tzset();
    soup();
    // Late in the evening of the long day. Its midnight plus 24 hours is 23:00 on the same Sunday,
    // so counting hours would miss Monday as tomorrow.
    const QDateTime sundayNight(QDate(2026, 10, 25), QTime(23, 30));
    clock.advanceMillis(sundayNight.toMSecsSinceEpoch() - clock.nowMillis());
    run([](Executor &executor) {
        MealPlanDao(executor).insertMealPlan({ .id = u"meal_1"_s, .date = QDate(2026, 10, 26).startOfDay(), .mealType = u"Dinner"_s, .recipeId = u"soup"_s });
    });

    const auto model = open(resolve(u"soup"_s));
    EXPECT_EQ(model->alreadyPlannedNote(), u"Already in your meal plan: Tomorrow"_s);
    // A recipe that is already planned turns the switch off by default, so that an add does not
    // plan it twice.
    EXPECT_FALSE(model->addsMealPlan());

    // The switch has to be set before the load starts, which open() would not allow. When start()
    // then finds the planned meal, it must leave the user's choice alone.
    auto touched = std::make_unique<ShoppingListGeneratorViewModel>(
        ShoppingListGeneratorViewModel::Services { &database, preferences, clock, pantry, nullptr }, resolve(u"soup"_s), false);
    touched->setAddsMealPlan(true);
    touched->start();
    settle();
    EXPECT_TRUE(touched->addsMealPlan()) << "the user's switch wins";

    // The variable holds for the whole process, so later tests would otherwise run in Berlin time.
    // The checks above are all EXPECT, so a failed one still reaches this line.
    qputenv("TZ", zone);
    tzset();
}

} // namespace
} // namespace bw
