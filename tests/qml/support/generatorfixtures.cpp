/*
 * Fills the test root's database, pantry and settings with known recipes and meals for the QML
 * tests, and reads the resulting shopping lists back as script values. Database work goes through
 * run, which sends a job to the root's database and blocks until its result is there, so a script
 * can check the outcome on its next line. The pantry and the layout go through the root's own
 * notifiers instead of SQL. setRoot must come before anything that touches the library, and reset
 * empties the tables before recipes with the same fixed ids are added again.
 */
#include "tests/qml/support/generatorfixtures.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/pantrynotifier.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"
#include "app/services/pantryservice/pantryservice.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *theRoot = nullptr;

// waitFor spins a nested event loop until the task ends, so timers and other events can run during
// the call. Whatever the job returns becomes the result, or nothing for a job that only writes.
template<typename Job>
auto run(Job job)
{
    return QCoro::waitFor(GeneratorFixtures::database().run(std::move(job)));
}

} // namespace

AppDatabase &GeneratorFixtures::database()
{
    if (!theRoot) {
        qFatal("GeneratorFixtures: the test program set no root");
    }
    return theRoot->databases().database();
}

void GeneratorFixtures::setRoot(AppRoot *root)
{
    theRoot = root;
}

GeneratorFixtures *GeneratorFixtures::create(QQmlEngine *, QJSEngine *)
{
    return new GeneratorFixtures;
}

void GeneratorFixtures::reset()
{
    // Tables that refer to others are emptied first: items before lists, meal plans and links
    // before recipes, links before ingredients. No row is left pointing at a deleted one between
    // two statements, so the order matters when a table is added.
    run([](Executor &executor) {
        for (const QString &table : { u"shopping_list_items"_s, u"shopping_lists"_s, u"meal_plans"_s, u"recipe_links"_s, u"ingredients"_s, u"recipes"_s }) {
            executor.execute(u"DELETE FROM "_s + table);
        }
    });
    theRoot->settings().setIngredientLayout(IngredientLayout::Inline);
    setPantry({}, {});
}

void GeneratorFixtures::setPantry(const QStringList &items, const QStringList &basics)
{
    PantryNotifier &pantry = theRoot->pantryState();
    QCoro::waitFor(pantry.clear());
    // The basics are read into one list before the first removal, so the removals do not change
    // the list being walked. With both arguments empty, as in reset, nothing is added back.
    for (const QString &basic : QCoro::waitFor(theRoot->pantry().getBasics())) {
        QCoro::waitFor(pantry.removeBasic(basic));
    }
    QCoro::waitFor(pantry.addBasics(basics));
    QCoro::waitFor(pantry.addAll(items));
}

void GeneratorFixtures::addSoup()
{
    // Reserves a block of line numbers from a counter that the recipes share and reset leaves
    // running. On a fresh fixture soup takes 0 to 2 and a following addPancakes takes 3 to 5, so
    // sort orders do not collide between recipes added together. The job gets its start number by
    // value.
    const int first = m_lines;
    m_lines += 3;
    run([first](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        RecipesTable::insert(
            executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .servings = u"4"_s, .createdAt = now, .updatedAt = now });
        int line = first;
        const std::array<std::array<QString, 3>, 3> lines {
            { { u"onion"_s, u"2"_s, QString() }, { u"salt"_s, u"1"_s, u"tsp"_s }, { u"carrots"_s, u"3"_s, QString() } }
        };
        for (const auto &[name, amount, unit] : lines) {
            IngredientsTable::insert(executor,
                { .id = QString(u"soup_"_s + QString::number(line)),
                    .recipeId = u"soup"_s,
                    .sortOrder = line,
                    .amount = std::optional<QString>(amount),
                    .unit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit),
                    .name = name });
            ++line;
        }
    });
}

void GeneratorFixtures::addPancakes()
{
    const int first = m_lines;
    m_lines += 3;
    run([first](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        RecipesTable::insert(executor, { .id = u"pancakes"_s, .cookbookId = u"starter"_s, .title = u"Pancakes"_s, .createdAt = now, .updatedAt = now });
        int line = first;
        const std::array<std::array<QString, 3>, 3> lines {
            { { u"salt"_s, QString(), QString() }, { u"eggs"_s, u"2"_s, QString() }, { u"flour"_s, u"1"_s, u"cup"_s } }
        };
        // An empty amount or unit is stored as no value, so the salt line here has neither.
        for (const auto &[name, amount, unit] : lines) {
            IngredientsTable::insert(executor,
                { .id = QString(u"pancakes_"_s + QString::number(line)),
                    .recipeId = u"pancakes"_s,
                    .sortOrder = line,
                    .amount = amount.isEmpty() ? std::nullopt : std::optional<QString>(amount),
                    .unit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit),
                    .name = name });
            ++line;
        }
    });
}

void GeneratorFixtures::addCurry()
{
    const int first = m_lines;
    m_lines += 4;
    run([first](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        RecipesTable::insert(executor, { .id = u"curry"_s, .cookbookId = u"starter"_s, .title = u"Curry"_s, .createdAt = now, .updatedAt = now });
        int line = first;
        const std::array<std::array<QString, 3>, 4> lines { {
            { u"boneless skinless chicken thighs, cut into bite-size pieces"_s, u"1 1/2"_s, u"lb"_s },
            { u"plain whole-milk yogurt, at room temperature"_s, u"1/2"_s, u"cup"_s },
            { u"freshly squeezed lemon juice"_s, u"1"_s, u"tbsp"_s },
            { u"ground Kashmiri chili powder"_s, u"1"_s, u"tsp"_s },
        } };
        // Each of these lines has both an amount and a unit, so they are stored without the check
        // for empty texts. Amounts are text, and 1 1/2 goes in as written.
        for (const auto &[name, amount, unit] : lines) {
            IngredientsTable::insert(executor,
                { .id = QString(u"curry_"_s + QString::number(line)),
                    .recipeId = u"curry"_s,
                    .sortOrder = line,
                    .amount = std::optional<QString>(amount),
                    .unit = std::optional<QString>(unit),
                    .name = name });
            ++line;
        }
    });
}

void GeneratorFixtures::addTacos()
{
    const int first = m_lines;
    m_lines += 5;
    run([first](Executor &executor) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        int line = first;
        const auto recipe = [&](const QString &id, const QString &title) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = title, .createdAt = now, .updatedAt = now });
        };
        // The id is built before line++ runs, so id and sort order share one number. On a fresh
        // fixture the calls below give tacos_0, tacos_1, roja_2 and verde_3. The id is returned so
        // that a link can name its line.
        const auto ingredient = [&](const QString &recipeId, const QString &name, const std::optional<QString> &amount) {
            const QString id = recipeId + u"_"_s + QString::number(line);
            IngredientsTable::insert(executor, { .id = id, .recipeId = recipeId, .sortOrder = line++, .amount = amount, .name = name });
            return id;
        };
        recipe(u"tacos"_s, u"Tacos"_s);
        ingredient(u"tacos"_s, u"tortillas"_s, u"8"_s);
        const QString salsa = ingredient(u"tacos"_s, u"salsa"_s, std::nullopt);
        recipe(u"roja"_s, u"Salsa Roja"_s);
        ingredient(u"roja"_s, u"tomatoes"_s, u"4"_s);
        recipe(u"verde"_s, u"Salsa Verde"_s);
        ingredient(u"verde"_s, u"tomatillos"_s, u"6"_s);
        // Both links hang on the one salsa line, told apart by sortOrder. They are inserted last,
        // when the ingredient and both linked recipes already exist.
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"tacos"_s, .ingredientId = salsa, .linkedRecipeId = u"roja"_s, .scale = 2, .sortOrder = 0 });
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"tacos"_s, .ingredientId = salsa, .linkedRecipeId = u"verde"_s, .scale = 1, .sortOrder = 1 });
    });
}

void GeneratorFixtures::planMeal(const QString &recipeId, int year, int month, int day)
{
    // startOfDay uses the local time zone and gives the day's first valid moment where a clock
    // change skips midnight. An impossible date such as 31 February gives an invalid QDateTime.
    const QDateTime date = QDate(year, month, day).startOfDay();
    // Takes the next number of the counter the recipe lines use, so the same recipe planned twice
    // on one day still gets two ids. After addSoup on a fresh fixture the first meal is
    // meal_fixture_4.
    const QString id = u"meal_fixture_"_s + QString::number(++m_lines);
    run([=](Executor &executor) { MealPlansTable::insert(executor, { .id = id, .date = date, .recipeId = recipeId }); });
}

void GeneratorFixtures::setColumnarIngredients(bool columnar)
{
    theRoot->settings().setIngredientLayout(columnar ? IngredientLayout::Columnar : IngredientLayout::Inline);
}

void GeneratorFixtures::destroyNow(QObject *object)
{
    // The object is gone on return, so the caller must not touch it again or call this from one of
    // the object's own handlers. Null does nothing.
    delete object;
}

QVariantList GeneratorFixtures::lists() const
{
    // Lists and their items are read in one job. A missing quantity or unit becomes an empty
    // string, so a script can compare each field as text.
    return run([](Executor &executor) {
        ShoppingDao dao(executor);
        QVariantList lists;
        for (const ShoppingList &list : dao.getAllLists()) {
            QVariantList items;
            for (const ShoppingListItem &item : dao.getItemsForList(list.id())) {
                items.append(QVariantMap {
                    { u"name"_s, item.name() }, { u"quantity"_s, item.quantity().value_or(QString()) }, { u"unit"_s, item.unit().value_or(QString()) } });
            }
            lists.append(QVariantMap { { u"id"_s, list.id() }, { u"name"_s, list.name() }, { u"items"_s, items } });
        }
        return lists;
    });
}

int GeneratorFixtures::mealPlanCount() const
{
    return run([](Executor &executor) { return int(executor.select(u"SELECT id FROM meal_plans"_s).size()); });
}

} // namespace bw::test

#include "moc_generatorfixtures.cpp"
