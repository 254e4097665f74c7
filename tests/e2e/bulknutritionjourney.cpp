/*
 * Fills a cookbook with soups before the program starts, then walks the robot through calculating
 * their nutrition in bulk. soupCookbook writes the recipes straight to the database, and
 * bulkNutrition later finds them on screen by the same titles and ids. The counts the walk expects
 * follow from what was written, so a change to the recipes must be matched in the walk.
 */
#include "tests/e2e/bulknutritionjourney.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "tests/e2e/journeys.h"
#include "tests/e2e/layoutchecks.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

namespace {

// Enough soups that the run shows its progress for a while.
constexpr int soupCount = 120;

// Line ids join the recipe's id and the line's index, so they stay distinct across recipes: the
// third line of soup_007 is soup_007_ing_2. The index also serves as the sort order.
void insertRecipe(Executor &executor, const QString &id, const QString &title, const QList<std::pair<QString, QString>> &lines)
{
    RecipesTable::insert(executor, { .id = id, .cookbookId = u"soups"_s, .title = title, .servings = u"4 servings"_s });
    for (qsizetype index = 0; index < lines.size(); ++index) {
        IngredientsTable::insert(executor,
            { .id = QString(id + u"_ing_"_s + QString::number(index)),
                .recipeId = id,
                .sortOrder = index,
                .amount = lines[index].first,
                .name = lines[index].second });
    }
}

} // namespace

// Waits for the writes to finish, and the local database object is gone on return. The result is
// empty because nothing has to outlive this call.
std::shared_ptr<void> soupCookbook(const Folders &folders)
{
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) {
        CookbookDao(executor).insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s });
        for (int index = 0; index < soupCount; ++index) {
            // The id pads the index to three digits while the title counts from one: index 7 gives
            // soup_007, "Vegetable Soup 8".
            insertRecipe(executor,
                u"soup_%1"_s.arg(index, 3, 10, QChar(u'0')),
                u"Vegetable Soup %1"_s.arg(index + 1),
                { { u"2"_s, u"carrots"_s }, { u"1"_s, u"onion"_s }, { u"2 cups"_s, u"water"_s }, { u"1 tbsp"_s, u"olive oil"_s } });
        }
        // One whose only line names nothing the food list knows, and one without ingredients: the
        // report lists both as not calculated.
        insertRecipe(executor, u"moon_soup"_s, u"Moon Soup"_s, { { u"3"_s, u"zorbleberries"_s } });
        insertRecipe(executor, u"empty_soup"_s, u"Empty Soup"_s, {});
    }));
    return {};
}

// The cookbooks grid's "Calculate nutrition" for the soups: the sheet's choice, the run's progress,
// the report, and a recipe of the report opened from its row.
void bulkNutrition(Robot &robot)
{
    startWithStarterRecipes(robot);
    // Expected texts are looked up in English, so the walk matches only a program shown in
    // English.
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    goTo(robot, ShellDestination::Cookbooks);
    QQuickItem *tile = nullptr;
    // The soups' position in the grid is not assumed: each try looks through tiles 0 to 9 by
    // title, and value(0) gives null when none matches.
    robot.waitUntil(
        [&] {
            for (int index = 0; index < 10 && !tile; ++index) {
                tile = robot.all(u"cookbookTile%1"_s.arg(index), u"Soups"_s).value(0);
            }
            return tile != nullptr;
        },
        u"the tile of the soups"_s);
    robot.step(u"the cookbooks"_s);
    // The tile's own menu button, as on every window size.
    QQuickItem *menuButton = nullptr;
    // Searches inside this tile only, so another cookbook's menu button cannot be picked.
    forEachItem(tile, [&](QQuickItem *item) {
        if (item->objectName() == u"tileMenuButton"_s) {
            menuButton = item;
        }
    });
    robot.hover(tile);
    robot.click(menuButton);
    robot.click(u"contextMenuRow"_s, u"calculate"_s);
    robot.find(u"choiceBody"_s);
    // 120 vegetable soups plus the moon and empty soups make 122 without nutrition.
    robot.find(u"missingLine"_s, texts->bulkNutritionMissing(soupCount + 2));
    robot.step(u"the choice over the soups"_s);

    robot.click(u"calculateButton"_s);
    robot.find(u"runningBody"_s);
    robot.waitUntil([&] { return !robot.find(u"progressTitle"_s)->property("text").toString().isEmpty(); }, u"the run to name its recipe"_s);
    robot.step(u"the run's progress"_s);

    // The run covers all 122 recipes, so the report gets up to two minutes to appear.
    robot.find(u"resultBody"_s, {}, 120s);
    robot.find(u"resultHeading"_s, texts->nutrientsCalculated());
    robot.step(u"the report"_s);
    // The two are moon_soup and empty_soup, each checked below for its own reason.
    robot.click(u"groupHeader"_s, texts->bulkNutritionNotCalculatedCount(2));
    robot.find(u"reportRow_empty_soup"_s, texts->bulkNutritionNoIngredients());
    robot.find(u"reportRow_moon_soup"_s, texts->bulkNutritionNoMatch());
    robot.step(u"the recipes not calculated"_s);
    robot.click(robot.reveal(u"reportRow_moon_soup"_s));
    robot.waitUntil([&] { return !robot.shows(u"bulkNutritionSheet"_s) && robot.shows(u"recipeTitle"_s, u"Moon Soup"_s); },
        u"the report's recipe to open in place of the sheet"_s);
    robot.step(u"the recipe opened from the report"_s);
}

} // namespace bw::e2e
