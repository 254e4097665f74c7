// Draws the shopping list generator's three steps at the window sizes it must serve and writes them
// as PNG files, for looking at the screens: generator_screenshots <folder> (run under a display).

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/main.h"
#include "app/platform/filepreferences.h"
#include "app/platform/localdeeplinksource.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Builds one main recipe, tacos, with links to three smaller ones. The salsa ingredient is linked
// to two recipes and the crema ingredient to one, so the generator gets both an ingredient with a
// choice to make and one without. The call blocks until the database work has finished, so the
// rows are there when it returns.
void seed(bw::AppDatabase &database)
{
    QCoro::waitFor(database.run([](bw::Executor &executor) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // One counter serves all recipes and links and never restarts. The tacos ingredients take
        // 0 to 5, roja 6 to 8, verde 9 and 10, crema 11 and 12, and the three links 13 to 15.
        // Order within a recipe still holds because the numbers only rise.
        int line = 0;
        const auto recipe = [&](const QString &id, const QString &title) {
            bw::RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = title, .createdAt = now, .updatedAt = now });
        };
        const auto ingredient = [&](const QString &recipeId, const QString &name, const QString &amount, const QString &unit) {
            // The id is built before the insert raises the counter, so its suffix equals the row's
            // sort order: salsa becomes tacos_4 with sort order 4.
            const QString id = recipeId + u"_"_s + QString::number(line);
            // An empty amount or unit is stored as no value at all, not as empty text.
            bw::IngredientsTable::insert(executor,
                { .id = id,
                    .recipeId = recipeId,
                    .sortOrder = line++,
                    .amount = amount.isEmpty() ? std::nullopt : std::optional<QString>(amount),
                    .unit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit),
                    .name = name });
            // The id is returned because a link hangs on one ingredient row, not on the recipe as
            // a whole.
            return id;
        };
        const auto link = [&](const QString &source, const QString &ingredientId, const QString &linked, double scale) {
            bw::RecipeLinksTable::insert(
                executor, { .sourceRecipeId = source, .ingredientId = ingredientId, .linkedRecipeId = linked, .scale = scale, .sortOrder = line++ });
        };
        recipe(u"tacos"_s, u"Weeknight Chicken Tacos with Charred Corn"_s);
        ingredient(u"tacos"_s, u"corn tortillas"_s, u"8"_s, {});
        ingredient(u"tacos"_s, u"chicken thighs"_s, u"500"_s, u"g"_s);
        ingredient(u"tacos"_s, u"lime"_s, u"1"_s, {});
        // Salt also occurs in Salsa Roja and lime also in Lime Crema, so the same ingredient can
        // reach the list from two recipes.
        ingredient(u"tacos"_s, u"salt"_s, u"1"_s, u"tsp"_s);
        const QString salsa = ingredient(u"tacos"_s, u"salsa"_s, u"1"_s, u"cup"_s);
        const QString crema = ingredient(u"tacos"_s, u"lime crema"_s, {}, {});
        recipe(u"roja"_s, u"Salsa Roja"_s);
        ingredient(u"roja"_s, u"tomatoes"_s, u"4"_s, {});
        ingredient(u"roja"_s, u"salt"_s, u"1"_s, u"tsp"_s);
        ingredient(u"roja"_s, u"onion"_s, u"½"_s, {});
        recipe(u"verde"_s, u"Salsa Verde"_s);
        ingredient(u"verde"_s, u"tomatillos"_s, u"6"_s, {});
        ingredient(u"verde"_s, u"cilantro"_s, u"1"_s, u"cup"_s);
        recipe(u"crema"_s, u"Lime Crema"_s);
        ingredient(u"crema"_s, u"sour cream"_s, u"1"_s, u"cup"_s);
        ingredient(u"crema"_s, u"lime"_s, u"1"_s, {});
        // The two links share one ingredient id, and that makes the conflict that main answers at
        // index 0. Their scales differ, 2 for roja and 1 for verde.
        link(u"tacos"_s, salsa, u"roja"_s, 2);
        link(u"tacos"_s, salsa, u"verde"_s, 1);
        link(u"tacos"_s, crema, u"crema"_s, 1);
    }));
}

// Runs the event loop until the condition holds or ten seconds have passed. The condition is
// evaluated once more at the end, so a change made by the last batch of events still counts as
// success. It must be cheap and free of side effects, as it is called over and over.
bool waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return condition();
}

// By the visual tree: items a repeater makes have no object parent to be found through.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // The item itself is compared before its children, and the search goes depth first, so with
    // duplicate names the first in child order wins. The item passed in must not be null.
    if (item->objectName() == name) {
        return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Keeps the event loop running for the full 400 ms even when nothing is pending, which gives
// animations and layout time to finish before a picture is taken. Unlike waitUntil it checks
// nothing.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

// The planned-servings controls in the states they can be in, on the window's background.
int drawServingsControls(const QString &output)
{
    // This engine is separate from the one in main and lives only for this call, so its window
    // goes away on return.
    QQmlApplicationEngine engine;
    bw::prepareEngine(engine);
    // The rows go from no servings known at all, through a fraction and texts with a number in
    // them, to a planned count of 99 in a stepper with a preferred width of only 200. The pairs in
    // a RowLayout show the usual action once with a count that differs from the usual one and once
    // with an equal count.
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brindlewick
ApplicationWindow {
    visible: true
    width: 400
    height: 360
    color: App.appearance.background
    ColumnLayout {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        PlannedServingsStepper { Layout.fillWidth: true; planned: null; recipeServings: null }
        PlannedServingsStepper { Layout.fillWidth: true; planned: null; recipeServings: "½" }
        RowLayout {
            PlannedServingsStepper { Layout.fillWidth: true; planned: 6; recipeServings: "Serves 4" }
            PlannedServingsUsualAction { count: 6; usual: 4 }
        }
        RowLayout {
            PlannedServingsStepper { Layout.fillWidth: true; planned: null; recipeServings: "4" }
            PlannedServingsUsualAction { count: 4; usual: 4 }
        }
        PlannedServingsStepper { Layout.preferredWidth: 200; planned: 99; recipeServings: "4 people" }
        PlannedServingsBadge { count: 6; color: App.appearance.primary; size: 12 }
    }
})");
    // If the QML fails to load there are no root objects. value(0) then gives null instead of
    // asserting, and the cast passes the null on to the check below.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        return 1;
    }
    settle();
    return window->grabWindow().save(output + u"/planned_servings_controls.png"_s) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the application object, because Qt reads its environment variables while that
    // object is constructed.
    bw::prepareEnvironment();
    QGuiApplication application(argc, argv);
    // Points QStandardPaths at its test locations, so the run stays away from the user's own data.
    // Paths asked for earlier would not be redirected.
    QStandardPaths::setTestModeEnabled(true);
    bw::prepareApplication(application);
    // Saving does not create the folder, so it has to exist already. Without an argument the
    // pictures go to the current directory.
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // Declared before the root, so the folder is removed only after the root that works in it has
    // been destroyed.
    QTemporaryDir base;
    const bw::Folders folders = bw::Folders::under(base.path());
    if (!folders.ensureExist()) {
        return 1;
    }
    bw::AppRoot root(bw::AppRoot::Seams {
        .folders = folders,
        .clock = bw::systemClock(),
        .preferences = std::make_unique<bw::FilePreferences>(folders),
        .deepLinks = std::make_unique<bw::LocalDeepLinkSource>(base.filePath(u"links"_s), QUrl()),
        .services = bw::neighbours::NeighbourServices::doNothing(),
    });
    // The recipes are written before the window is loaded, so the first launch already finds them.
    seed(root.databases().database());

    QQmlApplicationEngine engine;
    bw::prepareEngine(engine);
    // The launcher property is there for the C++ side, which reads it from the window below. No
    // size is given here, since the loop sets one for each pass.
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import Brindlewick
ApplicationWindow {
    readonly property ShoppingListGeneratorLauncher launcher: App.shoppingGenerator
    visible: true
    color: App.appearance.background
    ShoppingListGeneratorHost {
        anchors.fill: parent
        launcher: App.shoppingGenerator
    }
})");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        return 2;
    }
    QObject caller;
    auto *shopping = qobject_cast<bw::ShoppingListGeneratorLauncher *>(window->property("launcher").value<QObject *>());
    if (!shopping) {
        return 3;
    }
    const QList<QSize> sizes { { 1280, 840 }, { 800, 700 }, { 400, 800 } };
    int failures = 0;
    // Each pass launches a new generator, walks it through all its steps and closes it again, so
    // the pictures of one size do not depend on the choices made at another.
    for (const QSize &size : sizes) {
        window->resize(size);
        shopping->launchShoppingListGenerator(u"tacos"_s, 1, &caller);
        if (!waitUntil([&] { return shopping->generator() != nullptr; })) {
            return 4;
        }
        bw::ShoppingListGeneratorViewModel *generator = shopping->generator();
        // For 400 by 800 the stem ends in generator_400x800_, and each picture adds its step
        // number and name.
        const QString stem = output + u"/generator_%1x%2_"_s.arg(size.width()).arg(size.height());
        settle();
        failures += window->grabWindow().save(stem + u"1_conflicts.png"_s) ? 0 : 1;
        // Both linked salsas are toggled, not just one, before moving on.
        generator->toggleConflictOption(0, u"roja"_s);
        generator->toggleConflictOption(0, u"verde"_s);
        generator->continueFromConflicts();
        // Steps count from zero: conflicts are 0 and the cards are 1.
        waitUntil([&] { return generator->step() == 1; });
        generator->toggleExpanded(u"roja"_s);
        generator->setUserScale(u"tacos"_s, 2);
        settle();
        failures += window->grabWindow().save(stem + u"2_cards.png"_s) ? 0 : 1;
        // The layout is a setting of the application and outlives the generator. It is put back to
        // Inline after the picture, or the review and the following sizes would be drawn in
        // columns.
        root.settings().setIngredientLayout(bw::IngredientLayout::Columnar);
        settle();
        failures += window->grabWindow().save(stem + u"2_cards_columnar.png"_s) ? 0 : 1;
        root.settings().setIngredientLayout(bw::IngredientLayout::Inline);
        generator->goToReview();
        settle();
        failures += window->grabWindow().save(stem + u"3_review.png"_s) ? 0 : 1;
        if (QObject *card = findItem(window->contentItem(), u"mealPlanCard"_s)) {
            if (auto *picker = card->property("dayPicker").value<QObject *>()) {
                // The picker is known here only as a QObject, so its QML functions are called by
                // name.
                QMetaObject::invokeMethod(picker, "open");
                settle();
                failures += window->grabWindow().save(stem + u"4_datepicker.png"_s) ? 0 : 1;
                // Closed and settled first, so that the picker does not cover the meal types in
                // the next picture.
                QMetaObject::invokeMethod(picker, "close");
                settle();
            }
            QMetaObject::invokeMethod(card, "chooseMealType");
            settle();
            failures += window->grabWindow().save(stem + u"5_mealtypes.png"_s) ? 0 : 1;
            if (auto *sheet = card->property("mealTypeSheet").value<QObject *>()) {
                QMetaObject::invokeMethod(sheet, "close");
            }
            settle();
        }
        generator->exit();
        // Waits for the old generator to go. Otherwise the next pass could take it for the new
        // one, as its wait only asks for a non-null generator.
        waitUntil([&] { return shopping->generator() == nullptr; });
    }
    // Drawn once, outside the loop, because that window has a fixed size of its own.
    failures += drawServingsControls(output);
    // The exit status is the number of pictures that could not be saved, so zero means that every
    // attempted save worked.
    return failures;
}
