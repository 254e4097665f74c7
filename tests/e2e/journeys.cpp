#include "tests/e2e/journeys.h"

#include "tests/e2e/accountjourneys.h"
#include "tests/e2e/familyjoinjourneys.h"
#include "tests/e2e/familyjourneys.h"
#include "tests/e2e/familysharejourneys.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/l10n/applocalizations.h"
#include "app/platform/clock.h"
#include "app/platform/filepreferences.h"
#include "app/router/screenpages.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/shell/shelldestination.h"
#include "app/ui/widgets/appsnackbar.h"
#include "tests/e2e/allergysettingsjourney.h"
#include "tests/e2e/appearancejourney.h"
#include "tests/e2e/bulknutritionjourney.h"
#include "tests/e2e/communityjourneys.h"
#include "tests/e2e/customthemejourney.h"
#include "tests/e2e/guidesjourneys.h"
#include "tests/e2e/homejourneys.h"
#include "tests/e2e/homesettingsjourney.h"
#include "tests/e2e/joinlinkjourneys.h"
#include "tests/e2e/nutritionsettingsjourney.h"
#include "tests/e2e/printjourneys.h"
#include "tests/e2e/recipesharejourneys.h"
#include "tests/e2e/scannerjourneys.h"
#include "tests/e2e/settingsdatajourney.h"
#include "tests/e2e/settingsjourney.h"
#include "tests/e2e/shareviewerjourneys.h"
#include "tests/e2e/taxonomyjourneys.h"
#include "tests/e2e/trashjourney.h"
#include "tests/support/readonlypath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::e2e {

void startWithStarterRecipes(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(u"/onboarding"_s);
    robot.find(u"addButton"_s);
    robot.step(u"the book of starter recipes"_s);
    robot.click(u"addButton"_s);
    robot.waitUntil([&] { return robot.location() != u"/onboarding"_s; }, u"the book to close once the starters are added"_s, 20s);
    robot.waitForLocation(homeLocation());
    robot.step(u"the first page with the starter recipes"_s);
}

namespace {

void firstStart(Robot &robot)
{
    startWithStarterRecipes(robot);
}

[[nodiscard]] QString pathOf(ShellDestination destination)
{
    return destinationInfo(destination).path.toString();
}

// The sidebar's row, or the rail's or the tab bar's tab, that goes to a destination; none when the
// window's layout shows no such entry.
QQuickItem *navigationEntry(Robot &robot, ShellDestination destination)
{
    for (QQuickItem *row : robot.all(u"sidebarRow"_s)) {
        const QQuickItem *entry = row->parentItem();
        if (entry && entry->property("kind").toString() == u"destination"_s && entry->property("destination").toInt() == int(destination)) {
            return row;
        }
    }
    const std::optional<MobileTab> tab = destinationInfo(destination).mobileTab;
    for (const VisibleItem &seen : visibleItems(robot.window())) {
        QQuickItem *item = seen.item;
        // The more tab stands for several destinations: it opens the more screen, whose rows lead to them.
        if (tab && *tab != MobileTab::More && item->objectName().startsWith(u"tab_"_s) && item->property("tab").toInt() == int(*tab)) {
            return item;
        }
    }
    return nullptr;
}

// The more screen's entry for a destination that has no tab: its row, or the header for the account.
QString moreScreenEntryName(ShellDestination destination)
{
    switch (destination) {
    case ShellDestination::AllRecipes:
        return u"moreRow_allRecipes"_s;
    case ShellDestination::Favorites:
        return u"moreRow_favorites"_s;
    case ShellDestination::Cookbooks:
        return u"moreRow_cookbooks"_s;
    case ShellDestination::Help:
        return u"moreRow_help"_s;
    case ShellDestination::Settings:
        return u"moreRow_settings"_s;
    case ShellDestination::Account:
        return u"moreProfileHeader"_s;
    default:
        return {};
    }
}

// The entry of the more screen that goes to a destination, on the more screen opened from its tab and
// scrolled into view; none without one.
QQuickItem *moreMenuEntry(Robot &robot, ShellDestination destination)
{
    const QString name = moreScreenEntryName(destination);
    if (name.isEmpty() || !robot.shows(u"tab_more"_s)) {
        return nullptr;
    }
    if (robot.location() != u"/more"_s) {
        robot.click(u"tab_more"_s);
        robot.waitForLocation(u"/more"_s);
    }
    robot.find(u"moreScreen"_s);
    // A row of a screen not built is not shown, and the header leads nowhere while the account screen
    // is not built.
    QQuickItem *found = nullptr;
    forEachItem(robot.window().contentItem(), [&](QQuickItem *item) {
        if (!found && item->objectName() == name && item->isVisible() && item->isEnabled()) {
            found = item;
        }
    });
    if (found && name == u"moreProfileHeader"_s && !found->property("enabled").toBool()) {
        found = nullptr;
    }
    if (found) {
        robot.scrollIntoView(found);
    }
    return found;
}

// Waits until no stack of pages is moving one in or out: until then the page that goes still shows
// beside the one that comes, and a look at the screen may find the one going.
void waitForPagesStill(Robot &robot)
{
    robot.waitUntil([&] { return !robot.pagesMoving(); }, u"the pages to stop moving"_s);
}

} // namespace

void goTo(Robot &robot, ShellDestination destination)
{
    if (robot.location() == pathOf(destination)) {
        return;
    }
    QQuickItem *entry = navigationEntry(robot, destination);
    // A recipe read in the narrow layouts has the screen to itself: back first, as a person goes (past
    // a banner that lies over the back button for a moment).
    if (!entry) {
        QQuickItem *back = nullptr;
        forEachItem(robot.window().contentItem(), [&](QQuickItem *item) {
            if (!back && item->objectName() == u"touchBackButton"_s && item->isVisible()) {
                back = item;
            }
        });
        if (back) {
            robot.click(back);
            robot.waitUntil([&] { return navigationEntry(robot, destination) || robot.shows(u"tab_more"_s); }, u"the navigation to show once back"_s);
            // Back where the recipe was opened from: there already.
            if (robot.location() == pathOf(destination)) {
                waitForPagesStill(robot);
                return;
            }
            entry = navigationEntry(robot, destination);
        }
    }
    if (!entry) {
        entry = moreMenuEntry(robot, destination);
    }
    if (!entry) {
        robot.fail(u"no way to reach %1 by mouse"_s.arg(pathOf(destination)));
    }
    robot.click(entry);
    robot.waitForLocation(pathOf(destination));
    waitForPagesStill(robot);
}

namespace {

// The titles of the rows or cards in reading order: by line, then from the left.
[[nodiscard]] QStringList titlesOf(QList<QQuickItem *> items)
{
    std::sort(items.begin(), items.end(), [](const QQuickItem *a, const QQuickItem *b) {
        const QPointF p = a->mapToScene(QPointF());
        const QPointF q = b->mapToScene(QPointF());
        return qRound(p.y()) != qRound(q.y()) ? p.y() < q.y() : p.x() < q.x();
    });
    QStringList titles;
    for (const QQuickItem *item : std::as_const(items)) {
        titles.append(item->property("title").toString());
    }
    return titles;
}

[[nodiscard]] bool isWide(Robot &robot)
{
    return robot.window().width() >= 900;
}

// Types into the library's search field, the toolbar's or the narrow layout's.
void searchLibrary(Robot &robot, const QString &text)
{
    robot.click(isWide(robot) ? u"toolbarSearch"_s : u"narrowSearch"_s);
    robot.type(text);
}

// Empties the focused field the way a person does: everything selected, then deleted.
void clearField(Robot &robot)
{
    robot.key(Qt::Key_A, Qt::ControlModifier);
    robot.key(Qt::Key_Backspace);
}

// Shows the library as a list, whichever view it opened in.
void showAsList(Robot &robot)
{
    robot.waitUntil(
        [&] { return (robot.shows(u"recipeRow"_s) || robot.shows(u"recipeCard"_s)) && (robot.shows(u"listSegment"_s) || robot.shows(u"viewSizeButton"_s)); },
        u"the recipes to be shown"_s);
    if (!robot.shows(u"recipeRow"_s)) {
        if (robot.shows(u"listSegment"_s)) {
            robot.click(u"listSegment"_s);
        } else {
            // The narrow toolbar's view menu: its entries are named by their icons in every language.
            robot.click(u"viewSizeButton"_s);
            robot.click(robot.findText(u"view_list"_s));
        }
    }
    robot.find(u"recipeRow"_s);
}

// The library as a list and as a grid, searched, the search replaced and cleared: the grid shows every
// recipe once, in the list's order.
void library(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    robot.step(u"all recipes as a list"_s);
    const QStringList listed = titlesOf(robot.all(u"recipeRow"_s));

    if (robot.shows(u"gridSegment"_s)) {
        robot.click(u"gridSegment"_s);
    } else {
        robot.click(u"viewSizeButton"_s);
        robot.click(robot.findText(u"grid_view"_s));
    }
    robot.find(u"recipeCard"_s);
    robot.step(u"all recipes as a grid"_s);

    searchLibrary(robot, u"chicken"_s);
    robot.waitUntil([&] { return robot.all(u"recipeCard"_s).size() < listed.size(); }, u"the search to narrow the grid"_s);
    robot.step(u"the grid searched for chicken"_s);
    clearField(robot);
    robot.type(u"beef"_s);
    robot.step(u"the search replaced by beef"_s);
    clearField(robot);
    robot.waitUntil([&] { return robot.all(u"recipeCard"_s).size() >= std::min<qsizetype>(listed.size(), 4); }, u"the grid to fill again"_s);
    robot.step(u"the search cleared"_s);
    const QStringList tiles = titlesOf(robot.all(u"recipeCard"_s));
    if (QSet<QString>(tiles.cbegin(), tiles.cend()).size() != tiles.size()) {
        robot.fail(u"the grid shows a recipe twice: "_s + tiles.join(u", "_s));
    }
    if (listed.mid(0, tiles.size()) != tiles) {
        robot.fail(u"the grid's order is not the list's: %1 against %2"_s.arg(tiles.join(u", "_s), listed.join(u", "_s)));
    }
    showAsList(robot);
    robot.step(u"back to the list"_s);
}

// The library's recipe list in every built-in colour theme and in the user's own colours, each light
// and dark: the screenshots show that its text reads on every theme.
void themes(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    // A muted lavender page with a teal primary and a coral accent: colours no built-in theme has.
    const SeedColors own { .background = 0xFFE6E0EE, .primary = 0xFF00897B, .accent = 0xFFFF7043 };
    QList<ThemeChoice> choices;
    for (const AppColorTheme theme : builtInColorThemes) {
        choices.append({ .theme = theme });
    }
    choices.append({ .theme = AppColorTheme::Custom, .customColors = own });
    for (ThemeChoice choice : choices) {
        for (const ThemeMode mode : { ThemeMode::Light, ThemeMode::Dark }) {
            choice.mode = mode;
            robot.showTheme(choice);
            robot.find(u"recipeRow"_s);
            robot.step(memberName(choice.theme) + (mode == ThemeMode::Dark ? u" dark"_s : u" light"_s));
        }
    }
}

// Beside the list, the pane shows the recipe the list highlights, and the keyboard acts on that one.
void listAndDetail(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    QList<QQuickItem *> rows = robot.all(u"recipeRow"_s);
    robot.waitUntil(
        [&] {
            rows = robot.all(u"recipeRow"_s);
            return rows.size() >= 3;
        },
        u"the recipes to be listed"_s);
    const QString second = rows.at(1)->property("title").toString();
    robot.click(rows.at(1));
    robot.step(u"the second recipe opened"_s);
    if (isWide(robot)) {
        robot.waitUntil([&] { return robot.shows(u"recipeTitle"_s, second); }, u"the pane to show "_s + second);
        rows = robot.all(u"recipeRow"_s);
        const QString third = rows.at(2)->property("title").toString();
        robot.click(rows.at(2));
        robot.waitUntil([&] { return robot.shows(u"recipeTitle"_s, third); }, u"the pane to follow the list to "_s + third);
        robot.step(u"another recipe picked in the list"_s);
        // The keyboard moves the highlight, and the pane follows it.
        robot.press(Qt::Key_Down);
        const QString fourth = titlesOf(robot.all(u"recipeRow"_s)).at(3);
        robot.waitUntil([&] { return robot.shows(u"recipeTitle"_s, fourth); }, u"the pane to follow the highlight down to "_s + fourth);
        robot.step(u"the next recipe by keyboard"_s);
    } else {
        robot.waitUntil([&] { return robot.location().startsWith(u"/recipe/"_s); }, u"the recipe to open"_s);
        robot.waitUntil([&] { return robot.shows(u"recipeTitle"_s, second); }, u"the recipe screen to show "_s + second);
    }
}

} // namespace

QString openFirstRecipe(Robot &robot)
{
    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    robot.find(u"recipeRow"_s);
    const QString title = titlesOf(robot.all(u"recipeRow"_s)).constFirst();
    robot.click(robot.all(u"recipeRow"_s, title).constFirst());
    robot.find(u"recipeTitle"_s, title);
    return title;
}

namespace {

// Starts cooking mode from the recipe: the cook bar's button in the narrow layouts, the recipe's menu
// beside the list.
void startCooking(Robot &robot)
{
    if (robot.shows(u"startCookingButton"_s)) {
        robot.click(u"startCookingButton"_s);
    } else {
        robot.click(robot.shows(u"desktopMenuButton"_s) ? u"desktopMenuButton"_s : u"touchMenuButton"_s);
        robot.click(u"menuEntry_cook"_s);
    }
    robot.find(u"stepText"_s);
}

// Turns cooking mode's page with that button and waits until the page lies still where it belongs: a
// page sliding in is drawn before it arrives, and on a starved machine it can look still for a moment
// on its way.
void turnStep(Robot &robot, const QString &button)
{
    robot.click(button);
    QQuickItem *pager = robot.find(u"cookingPager"_s);
    robot.waitUntil(
        [&] {
            const qreal settled = pager->property("currentIndex").toInt() * pager->width();
            return std::abs(pager->property("contentX").toReal() - settled) < 0.5 && !pager->property("moving").toBool();
        },
        u"the step to come to rest"_s);
}

// A recipe opened, scaled and converted, then cooked step by step with a timer, and left.
void cooking(Robot &robot)
{
    startWithStarterRecipes(robot);
    openFirstRecipe(robot);
    robot.step(u"a recipe opened"_s);

    robot.click(robot.shows(u"servingsTap"_s) ? u"servingsTap"_s : u"fact_servings"_s);
    robot.find(u"scaleDone"_s);
    robot.step(u"the scale sheet"_s);
    robot.click(u"scaleDone"_s);
    robot.waitUntil([&] { return !robot.shows(u"scaleDone"_s); }, u"the scale sheet to close"_s);
    robot.click(u"action_convert"_s);
    robot.step(u"the conversion sheet"_s);
    // The sheet takes the keyboard once it has opened; a key pressed in the moment before is pressed
    // again, as a person does.
    robot.key(Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !robot.shows(u"resetConversion"_s); }, 3000)) {
        robot.key(Qt::Key_Escape);
    }
    robot.waitUntil([&] { return !robot.shows(u"resetConversion"_s); }, u"the conversion sheet to close"_s);
    robot.step(u"back on the recipe"_s);

    startCooking(robot);
    robot.step(u"cooking mode's first step"_s);
    if (robot.all(u"stepText"_s).size() != 1) {
        robot.fail(u"cooking mode shows %1 steps at once"_s.arg(robot.all(u"stepText"_s).size()));
    }
    turnStep(robot, u"nextButton"_s);
    robot.step(u"the second step"_s);
    turnStep(robot, u"previousButton"_s);
    robot.step(u"back to the first step"_s);
    // On to a step with a timer, and start it.
    for (int tries = 0; tries < 10 && !robot.shows(u"stepTimerChip"_s) && robot.shows(u"nextButton"_s); ++tries) {
        turnStep(robot, u"nextButton"_s);
    }
    if (robot.shows(u"stepTimerChip"_s)) {
        robot.click(u"stepTimerChip"_s);
        robot.find(u"timerBar"_s);
        robot.step(u"a timer running"_s);
    }
    robot.click(u"cookingClose"_s);
    robot.step(u"leaving cooking mode"_s);
    robot.waitUntil([&] { return !robot.shows(u"cookingPager"_s); }, u"cooking mode to close"_s);
    // The keyboard is the window's again: the shortcut to the planner works at once.
    robot.press(*destinationInfo(ShellDestination::Planner).digitKey, Qt::ControlModifier);
    robot.waitForLocation(pathOf(ShellDestination::Planner));
    robot.step(u"the planner by its shortcut"_s);
}

// Opens the add-recipe sheet from the library's own button.
void openAddRecipe(Robot &robot)
{
    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return robot.shows(u"desktopAddButton"_s) || robot.shows(u"addFab"_s); }, u"the library's add button"_s);
    robot.click(robot.shows(u"desktopAddButton"_s) ? u"desktopAddButton"_s : u"addFab"_s);
    robot.find(u"createOption"_s);
    robot.step(u"the add-recipe choice"_s);
}

// A new recipe typed into the editor and saved.
void editor(Robot &robot)
{
    startWithStarterRecipes(robot);
    openAddRecipe(robot);
    robot.click(u"createOption"_s);
    robot.click(u"titleField"_s);
    robot.type(u"Weeknight Lentil Soup"_s);
    robot.step(u"the editor with a title"_s);
    robot.click(u"editorTab_1"_s);
    robot.click(robot.reveal(u"addIngredientButton"_s));
    robot.click(robot.all(u"lineField"_s).constLast());
    robot.type(u"1 cup red lentils"_s);
    robot.step(u"an ingredient typed"_s);
    robot.click(u"saveButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"saveButton"_s); }, u"the editor to close once saved"_s);
    robot.step(u"the recipe saved"_s);
    // The library finds it.
    if (!robot.location().startsWith(u"/recipes"_s)) {
        goTo(robot, ShellDestination::AllRecipes);
    }
    searchLibrary(robot, u"Lentil"_s);
    robot.waitUntil([&] { return titlesOf(robot.all(u"recipeRow"_s)) + titlesOf(robot.all(u"recipeCard"_s)) == QStringList { u"Weeknight Lentil Soup"_s }; },
        u"the library to find the new recipe"_s);
    robot.step(u"the new recipe found in the library"_s);
}

// The add-recipe sheet: a pasted recipe read into a preview.
void addRecipe(Robot &robot)
{
    startWithStarterRecipes(robot);
    openAddRecipe(robot);
    robot.click(u"importOption"_s);
    robot.find(u"pasteTextTile"_s);
    robot.step(u"the import choices"_s);
    robot.click(u"pasteTextTile"_s);
    robot.click(u"recipeText"_s);
    robot.type(
        u"Garlic Butter Noodles\n\nIngredients\n200 g noodles\n3 tbsp butter\n2 cloves garlic\n\nInstructions\nBoil the noodles.\nMelt the butter with the garlic and toss.\n"_s);
    robot.step(u"a recipe pasted"_s);
    robot.click(u"parseButton"_s);
    robot.waitUntil([&] { return robot.location() != u"/recipes"_s; }, u"the pasted recipe to be read"_s, 20s);
    robot.step(u"the pasted recipe read"_s);
}

// The planner's month, week and day views.
void planner(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::Planner);
    robot.step(u"the planner"_s);
    for (QQuickItem *segment : robot.all(u"touchSegment"_s)) {
        if (!segment->property("selected").toBool()) {
            robot.click(segment);
            robot.step(u"another view of the planner"_s);
        }
    }
    // Where the planner has its add button, its sheet lists the recipes to plan, a page at a time, and
    // narrows them to a search.
    if (robot.shows(u"addMeal"_s)) {
        robot.click(u"addMeal"_s);
        QQuickItem *recipes = robot.find(u"addMealRecipes"_s);
        robot.waitUntil([&] { return recipes->property("count").toInt() > 0; }, u"the recipes to plan"_s);
        robot.step(u"the add-meal sheet"_s);
        const int all = recipes->property("count").toInt();
        robot.click(u"addMealSearch"_s);
        robot.type(u"soup"_s);
        robot.waitUntil([&] { return recipes->property("count").toInt() < all; }, u"the search to narrow the recipes"_s);
        robot.step(u"the add-meal sheet searched"_s);
        robot.key(Qt::Key_Escape);
        robot.waitUntil([&] { return !robot.shows(u"addMealRecipes"_s); }, u"the add-meal sheet to close"_s);
    }
}

// The shopping list, and an item added to it.
void shopping(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::Shopping);
    robot.step(u"the shopping list"_s);
    // An item typed in: into the list's own field beside the list, or on the add page of the narrow
    // layouts, which is left once the item is in.
    if (robot.shows(u"inlineAddField"_s)) {
        robot.click(u"inlineAddField"_s);
        robot.type(u"2 lemons\n"_s);
    } else {
        // The add panel beside the list where there is room, the add page over it where there is not.
        robot.click(u"addItemField"_s);
        robot.waitUntil([&] { return robot.shows(u"quickAddField"_s) || robot.shows(u"addInput"_s); }, u"a field to add the item in"_s);
        const bool panel = robot.shows(u"quickAddField"_s);
        robot.click(panel ? u"quickAddField"_s : u"addInput"_s);
        robot.type(u"2 lemons"_s);
        robot.step(u"an item typed to add"_s);
        robot.click(panel ? u"quickAddButton"_s : u"sendButton"_s);
        if (!panel) {
            robot.find(u"addedPill"_s);
        }
        robot.click(panel ? u"closeQuickAdd"_s : u"closeAddPage"_s);
    }
    robot.waitUntil([&] { return robot.shows(u"itemName"_s, u"2 lemons"_s); }, u"the typed item to join the list"_s);
    robot.step(u"an item typed into the list"_s);
    robot.click(u"checkCircle"_s);
    robot.waitUntil([&] { return robot.shows(u"checkedRow"_s) || robot.shows(u"desktopCheckedHeader"_s); }, u"the item to move to the checked items"_s);
    robot.step(u"the item checked"_s);
}

// A shopping list after the shop: bread still to buy, and ticked off two lines of one food and a
// household item; the first start is behind the user.
std::shared_ptr<void> shoppingDone(const Folders &folders)
{
    {
        FilePreferences preferences(folders);
        preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
        preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    }
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) {
        ShoppingDao dao(executor);
        const QString listId = dao.defaultListId();
        const QList<std::pair<QString, bool>> items {
            { u"bread"_s, false }, { u"2 lb chicken breasts"_s, true }, { u"chicken breast"_s, true }, { u"paper towels"_s, true }
        };
        for (qsizetype i = 0; i < items.size(); ++i) {
            dao.insertItem({ .id = u"item_%1"_s.arg(i), .listId = listId, .name = items[i].first, .isChecked = items[i].second, .sortOrder = i });
        }
    }));
    return {};
}

// The ticked items put away in the pantry: one food from two lines, the household item left out; the
// banner's "Remove from list" then takes the ticked items off the list.
void putAway(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(homeLocation());
    robot.step(u"the first page"_s);
    goTo(robot, ShellDestination::Shopping);
    robot.reveal(u"shopping-put-away"_s);
    robot.step(u"the checked items with Put away"_s);
    robot.click(u"shopping-put-away"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Put 1 item in your pantry"_s); }, u"the banner of the put-away"_s);
    robot.step(u"the checked items put away"_s);
    robot.click(u"bannerAction"_s, u"Remove from list"_s);
    robot.waitUntil([&] { return !robot.shows(u"itemName"_s, u"chicken breast"_s) && !robot.shows(u"itemName"_s, u"paper towels"_s); },
        u"the items put away to leave the list"_s);
    robot.find(u"itemName"_s, u"bread"_s);
    robot.step(u"the list without the items put away"_s);
}

// Every destination the window offers, reached by mouse.
void navigation(Robot &robot)
{
    startWithStarterRecipes(robot);
    for (const ShellDestination destination : shellDestinations()) {
        QQuickItem *entry = navigationEntry(robot, destination);
        if (!entry) {
            entry = moreMenuEntry(robot, destination);
        }
        if (entry) {
            robot.click(entry);
            robot.waitForLocation(pathOf(destination));
            robot.step(u"the page "_s + pathOf(destination));
        }
    }
}

// The recipes the library shows, as rows or as cards.
[[nodiscard]] QList<QQuickItem *> shownRecipes(Robot &robot)
{
    QList<QQuickItem *> shown = robot.all(u"recipeRow"_s);
    return shown.isEmpty() ? robot.all(u"recipeCard"_s) : shown;
}

// Opens the add-recipe sheet's import choices: the link field and the other ways in.
void openImportSheet(Robot &robot)
{
    openAddRecipe(robot);
    robot.click(u"importOption"_s);
    robot.find(u"linkField"_s);
    robot.find(u"fileTile"_s);
}

// Waits for the banner with that message and keeps the step; the banner then goes by itself before
// the next try, so that the next message is not mistaken for this one. With `tapAway` the banner is
// tapped away first, as a person does, and the sheet under it must stay.
void expectBanner(Robot &robot, const QString &message, const QString &stepName, bool tapAway)
{
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, message); }, u"the banner saying: "_s + message, 20s);
    if (tapAway) {
        // Tapped at once: the banner has its seconds on screen still.
        robot.click(robot.find(u"bannerCard"_s, message));
        robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go once tapped"_s);
    }
    robot.step(stepName);
    // Settled by the step: a sheet that the tap had closed would be gone by now.
    if (tapAway && !robot.shows(u"linkField"_s)) {
        robot.fail(u"tapping the banner closed the import sheet under it"_s);
    }
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s);
}

// The add-recipe sheet's link field: a malformed link and links to this machine or its network are
// refused with the program's words, before any request; an address of a reserved range that the field
// lets through is refused by the one HTTP client's guard, without a request going out either. The
// program's guard reaches no loopback server (no setting, variable or argument widens it), so no page
// is imported here: the loopback import is the link road's own tests'.
void addByLink(Robot &robot)
{
    startWithStarterRecipes(robot);
    openImportSheet(robot);
    robot.step(u"the link field of the import sheet"_s);
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    struct Refused
    {
        QString link;
        QString message;
        QString stepName;
        // Sent with the field's own Enter key rather than the import button.
        bool byEnter = false;
        bool tapAway = false;
    };
    const QList<Refused> refused {
        // The colon left out: read as a host "https" without a dot.
        { u"https//www.example.com/soup"_s, texts->addRecipeNotALink(), u"a malformed link refused, its banner tapped away"_s, false, true },
        { u"https://127.0.0.1:8765/page.html"_s, texts->addRecipeNotALink(), u"a loopback address refused"_s, true },
        { u"http://localhost:8765/x"_s, texts->addRecipeNotALink(), u"localhost refused"_s },
        { u"https://192.168.1.20/recipes/soup"_s, texts->addRecipeNotALink(), u"a private address refused"_s },
        // The documentation range: a public-looking number the field accepts and the guard refuses.
        { u"https://203.0.113.7/soup.html"_s, texts->addRecipeLinkUnreadable(), u"a reserved address refused by the guard"_s },
    };
    for (const Refused &each : refused) {
        robot.click(u"linkField"_s);
        clearField(robot);
        robot.type(each.link);
        robot.waitUntil([&] { return robot.find(u"linkField"_s)->property("text").toString() == each.link; }, u"the link field to hold "_s + each.link);
        if (each.byEnter) {
            robot.press(Qt::Key_Return);
        } else {
            robot.click(u"importButton"_s);
        }
        expectBanner(robot, each.message, each.stepName, each.tapAway);
        // The sheet stays, with the link as typed, for the person to correct it.
        if (robot.find(u"linkField"_s)->property("text").toString() != each.link || robot.shows(u"busyOverlay"_s)) {
            robot.fail(u"the import sheet did not stay ready with the link %1"_s.arg(each.link));
        }
    }
}

} // namespace

QQuickItem *itemWhere(QQuickItem *root, const std::function<bool(QQuickItem *)> &picks)
{
    QQuickItem *found = nullptr;
    forEachItem(root, [&](QQuickItem *item) {
        if (!found && item->isVisible() && picks(item)) {
            found = item;
        }
    });
    return found;
}

namespace {

// The row of the file dialog's list that shows the file or folder of that name, waited for.
QQuickItem *fileDialogRow(Robot &robot, const QString &name)
{
    QQuickItem *row = nullptr;
    robot.waitUntil(
        [&] {
            row = itemWhere(robot.find(u"fileDialogListView"_s),
                [&](QQuickItem *item) { return item->objectName().startsWith(u"fileDialogDelegate"_s) && item->property("fileName").toString() == name; });
            return row != nullptr;
        },
        u"the file dialog to list "_s + name);
    return row;
}

// A Meal-Master file of one recipe, as another recipe program exports it.
constexpr char16_t mealMasterScones[] = u"MMMMM----- Recipe via Meal-Master (tm) v8.05\n"
                                        u"\n"
                                        u"      Title: Cheddar Chive Scones\n"
                                        u" Categories: Breads, Baking\n"
                                        u"      Yield: 8 scones\n"
                                        u"\n"
                                        u"    225 g  self-raising flour\n"
                                        u"     55 g  butter\n"
                                        u"     75 g  mature cheddar, grated\n"
                                        u"      2 tb chives, snipped\n"
                                        u"    150 ml milk\n"
                                        u"\n"
                                        u"  Rub the butter into the flour. Stir in the cheese, chives and milk.\n"
                                        u"  Roll out, cut into rounds and bake at 220 C for 12 minutes.\n"
                                        u"\n"
                                        u"MMMMM\n";

// Picks a file in Downloads through the import sheet's file tile and the program's own file dialog
// (the robot's desktop has no portal): from the folder it opens in, up to the home folder, into
// Downloads, the file picked and opened.
void pickFromDownloads(Robot &robot, const QString &fileName)
{
    robot.click(u"fileTile"_s);
    QQuickItem *list = robot.find(u"fileDialogListView"_s);
    // Qt Quick Dialogs' own dialog, the program's fallback, sets each row's size and date apart by the
    // width of its filter box, which a narrow window leaves too small: the two are drawn over each
    // other there. The program cannot lay out that dialog's rows, so its screens are checked only in
    // the windows where they hold; the narrow window still walks it.
    const bool dialogHoldsItsRows = robot.window().width() >= 600;
    const auto dialogStep = [&](const QString &name) {
        if (dialogHoldsItsRows) {
            robot.step(name);
        }
    };
    dialogStep(u"the file dialog"_s);

    // The dialog's own up button, in its folder bar above the list.
    QQuickItem *dialog = list;
    while (dialog->parentItem() && !dialog->inherits("QQuickPopupItem")) {
        dialog = dialog->parentItem();
    }
    QQuickItem *up = itemWhere(dialog, [](QQuickItem *item) { return item->inherits("QQuickToolButton"); });
    if (!up) {
        robot.fail(u"the file dialog shows no button to go up a folder"_s);
    }
    const QString home = QDir::homePath();
    while (QUrl(robot.find(u"fileDialogListView"_s)->property("model").value<QObject *>()->property("folder").toUrl()).toLocalFile() != home) {
        robot.click(up);
    }
    robot.doubleClick(fileDialogRow(robot, u"Downloads"_s));
    robot.click(fileDialogRow(robot, fileName));
    dialogStep(u"the file picked in Downloads"_s);
    QQuickItem *open
        = itemWhere(dialog, [](QQuickItem *item) { return item->inherits("QQuickAbstractButton") && item->property("text").toString() == u"Open"_s; });
    if (!open) {
        robot.fail(u"the file dialog shows no Open button"_s);
    }
    robot.click(open);
}

// The import sheet's file choice: the recipe file picked in Downloads; the preview shows its recipe,
// which is imported and then listed by the library.
void addByFile(Robot &robot)
{
    const QString title = u"Cheddar Chive Scones"_s;
    const QString fileName = u"cheddar-chive-scones.mmf"_s;
    const QDir downloads(QDir::home().filePath(u"Downloads"_s));
    QFile file(downloads.filePath(fileName));
    if (!QDir().mkpath(downloads.path()) || !file.open(QIODevice::WriteOnly) || file.write(QString::fromUtf16(mealMasterScones).toUtf8()) < 0) {
        robot.fail(u"could not write the recipe file into "_s + downloads.path());
    }
    file.close();

    startWithStarterRecipes(robot);
    openImportSheet(robot);
    pickFromDownloads(robot, fileName);

    robot.waitForLocation(u"/import-preview"_s, 20s);
    robot.find(u"importPreviewCard"_s, title);
    robot.step(u"the file's recipe in the preview"_s);
    robot.click(u"importButton"_s);
    robot.waitUntil([&] { return robot.location() != u"/import-preview"_s; }, u"the preview to close once imported"_s, 20s);
    robot.step(u"the recipe imported"_s);

    goTo(robot, ShellDestination::AllRecipes);
    searchLibrary(robot, u"Scones"_s);
    robot.waitUntil([&] { return titlesOf(shownRecipes(robot)).contains(title); }, u"the library to list "_s + title);
    robot.step(u"the imported recipe in the library"_s);
    robot.click(robot.all(shownRecipes(robot).constFirst()->objectName(), title).constFirst());
    robot.find(u"recipeTitle"_s, title);
    robot.step(u"the imported recipe opened"_s);
}

// The backup archive of another library, as the program saves it, in Downloads: its one cookbook with
// enough recipes that the restore counts them in several runs.
constexpr int weeknightRecipes = 160;
// Ingredient lines and steps of each, with what the lines name.
constexpr int weeknightLines = 4;
const QString weeknightPantry[] = { u"onions"_s, u"garlic"_s, u"carrots"_s, u"olive oil"_s, u"tomatoes"_s, u"rice"_s, u"chicken thighs"_s };
const QString weeknightCookbook = u"Weeknight Suppers"_s;
const QString weeknightArchive = u"weeknight-backup.zip"_s;

std::shared_ptr<void> weeknightBackup(const Folders &)
{
    QTemporaryDir other;
    const Folders folders = Folders::under(other.path());
    if (!other.isValid() || !folders.ensureExist()) {
        throw RobotFailure("could not make the folders of the library to back up");
    }
    {
        AppDatabase database(folders);
        QCoro::waitFor(database.run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"weeknight"_s, .name = weeknightCookbook });
            for (int index = 0; index < weeknightRecipes; ++index) {
                const QString id = u"supper_%1"_s.arg(index, 4, 10, QChar(u'0'));
                RecipesTable::insert(
                    executor, { .id = id, .cookbookId = u"weeknight"_s, .title = u"Weeknight Supper %1"_s.arg(index + 1), .servings = u"4 servings"_s });
                for (int line = 0; line < weeknightLines; ++line) {
                    IngredientsTable::insert(executor,
                        { .id = QString(id + u"_ing_"_s + QString::number(line)),
                            .recipeId = id,
                            .sortOrder = line,
                            .amount = QString::number(line + 1),
                            .name = weeknightPantry[line % std::size(weeknightPantry)] });
                    StepsTable::insert(executor,
                        { .id = QString(id + u"_step_"_s + QString::number(line)),
                            .recipeId = id,
                            .sortOrder = line,
                            .instruction = QString(u"Add the "_s + weeknightPantry[line % std::size(weeknightPantry)] + u" and stir for a minute."_s) });
                }
            }
        }));
        FilePreferences preferences(folders);
        PantryService pantry(preferences, systemClock());
        backup::ExportImportService service(
            { .database = &database, .pantry = &pantry, .documentsFolder = folders.documents, .temporaryFolder = folders.temporary });
        const QDir downloads(QDir::home().filePath(u"Downloads"_s));
        if (!QDir().mkpath(downloads.path())) {
            throw RobotFailure("could not make the Downloads folder");
        }
        QCoro::waitFor(service.exportFullZipToPath(
            downloads.filePath(weeknightArchive), [](const QString &) {}, backup::ExportOptions {}));
    }
    return {};
}

// The first QQuickRepeater below `root` that shows the program's banners.
AppSnackbar *bannersOf(Robot &robot)
{
    AppSnackbar *found = nullptr;
    forEachItem(robot.window().contentItem(), [&](QQuickItem *item) {
        if (!found && item->inherits("QQuickRepeater")) {
            found = qobject_cast<AppSnackbar *>(item->property("model").value<QObject *>());
        }
    });
    if (!found) {
        robot.fail(u"the window shows no banner host"_s);
    }
    return found;
}

// A backup archive of another library picked on the add-recipe sheet: the sheet hands it to the
// restore, whose loading banner counts the recipes up to all of them; the sheet closes, the outcome
// names what came back, and the program is home with the restored cookbook selected, whose recipes the
// library lists.
void restoreBackup(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    // Every banner the program shows from here on, as it appears: the restore's progress may pass
    // quicker than a step.
    QStringList banners;
    AppSnackbar *snackbar = bannersOf(robot);
    const QMetaObject::Connection watching = QObject::connect(snackbar, &AppSnackbar::currentChanged, snackbar, [&] {
        if (snackbar->current()) {
            banners.append(snackbar->current()->message());
        }
    });
    openImportSheet(robot);
    robot.step(u"the import sheet"_s);
    pickFromDownloads(robot, weeknightArchive);

    // The restore outpaces a step, which waits for the window to settle: what its banner said is read
    // from the banners as they appeared.
    const QRegularExpression countPattern(u"^Importing\\.\\.\\. (\\d+)/%1$"_s.arg(weeknightRecipes));
    const auto outcome = [&]() -> QString {
        for (const QString &text : banners) {
            if (text.startsWith(u"Imported: "_s)) {
                return text;
            }
        }
        return {};
    };
    robot.waitUntil([&] { return !outcome().isEmpty(); }, u"the restore's outcome"_s, 60s);
    QObject::disconnect(watching);
    // "Importing...", then the count rising to every recipe, then the outcome.
    QList<int> counts;
    for (const QString &text : banners.mid(0, banners.indexOf(outcome()))) {
        if (const QRegularExpressionMatch match = countPattern.match(text); match.hasMatch()) {
            counts.append(match.captured(1).toInt());
        }
    }
    if (banners.value(0) != u"Importing..."_s || counts.isEmpty() || counts.constLast() != weeknightRecipes
        || !std::is_sorted(counts.cbegin(), counts.cend())) {
        robot.fail(u"the restore's loading banner did not count up to every recipe: "_s + banners.join(u" | "_s));
    }
    const QString expected = u"%1 recipes"_s.arg(weeknightRecipes);
    if (!outcome().contains(expected) || !outcome().endsWith(u"\nSwitched to imported cookbook"_s)) {
        robot.fail(u"the outcome does not name the restored recipes and the switch: "_s + outcome());
    }
    robot.waitUntil([&] { return !robot.shows(u"linkField"_s); }, u"the sheet to close after the restore"_s);
    robot.waitForLocation(homeLocation());
    robot.step(u"the restore's outcome at home"_s);

    goTo(robot, ShellDestination::AllRecipes);
    // The library lists the selected cookbook: the restored one, without the starter recipes.
    robot.waitUntil([&] { return titlesOf(shownRecipes(robot)).contains(u"Weeknight Supper 1"_s); }, u"the library to list the restored cookbook"_s, 20s);
    for (const QString &title : titlesOf(shownRecipes(robot))) {
        if (!title.startsWith(u"Weeknight Supper "_s)) {
            robot.fail(u"the library lists %1 beside the restored cookbook's recipes"_s.arg(title));
        }
    }
    robot.step(u"the restored cookbook's recipes in the library"_s);
}

// Makes a cookbook from the cookbooks screen, as a person does: the new-cookbook button, a blank one,
// its name, saved.
void newCookbook(Robot &robot, const QString &name)
{
    goTo(robot, ShellDestination::Cookbooks);
    robot.find(u"cookbookTile0"_s);
    robot.step(u"the cookbooks"_s);
    for (const QString &button : { u"desktopNewCookbook"_s, u"mediumNewCookbook"_s, u"newCookbookFab"_s }) {
        if (robot.shows(button)) {
            robot.click(button);
            break;
        }
    }
    robot.click(u"chooser_createBlank"_s);
    robot.click(u"cookbookNameField"_s);
    robot.type(name);
    robot.step(u"a new cookbook named"_s);
    robot.click(u"cookbookSaveButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"cookbookSaveButton"_s); }, u"the new cookbook to be saved"_s);
    robot.findText(name);
    robot.step(u"the new cookbook saved"_s);
}

// A recipe made a favourite on its screen shows among the favourites; a new cookbook is made.
void favoritesAndCookbooks(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString title = openFirstRecipe(robot);
    robot.click(u"favoriteButton"_s);
    robot.step(u"the recipe made a favourite"_s);
    goTo(robot, ShellDestination::Favorites);
    robot.waitUntil([&] { return titlesOf(shownRecipes(robot)).contains(title); }, u"the favourites to show "_s + title);
    robot.step(u"the favourites"_s);

    newCookbook(robot, u"Weeknight Dinners"_s);
}

// A library of the starter recipes, offered and taken in an earlier run, in a folder this program may
// not write: a read-only disk, or files of another user.
std::shared_ptr<void> readOnlyLibraryFolder(const Folders &folders)
{
    {
        FilePreferences preferences(folders);
        preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
        preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    }
    {
        AppDatabase database(folders);
        if (QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database)).hasFailed()) {
            throw RobotFailure("the starter recipes could not be written before the start");
        }
    }
    auto readOnly = std::make_shared<test::ReadOnlyPath>(folders.documents);
    if (!readOnly->isReadOnly()) {
        throw RobotFailure("the library's folder could not be made read-only: " + readOnly->error().toStdString());
    }
    return readOnly;
}

// The library opens only to read: the banner names its file and why, the recipes read as ever, and a
// change is refused with the same banner.
void readOnlyLibrary(Robot &robot)
{
    const QString path = QDir::toNativeSeparators(QDir(Folders::standard().documents).filePath(AppDatabase::fileName.toString()));
    const QString message = lookupAppLocalizations(u"en")->libraryReadOnly(path);
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(homeLocation());
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, message); }, u"the banner saying: "_s + message, 20s);
    robot.step(u"the banner of the read-only library"_s);

    const QString title = openFirstRecipe(robot);
    robot.step(u"a recipe of the read-only library"_s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    robot.click(u"favoriteButton"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, message); }, u"the banner to say why the favourite was not saved"_s, 20s);
    robot.step(u"a favourite refused by the read-only library"_s);
    goTo(robot, ShellDestination::Favorites);
    robot.waitUntil([&] { return !titlesOf(shownRecipes(robot)).contains(title); }, u"the favourites to stay without "_s + title);
    robot.step(u"the favourites without it"_s);
}

// Copies into the cookbook of that name, which the picker offers, and waits for the copy to end.
void copyInto(Robot &robot, const QString &cookbook)
{
    // The library's own sheet of cookbooks, or the recipe screen's picker.
    QString row;
    robot.waitUntil(
        [&] {
            row = robot.shows(u"cookbookRow"_s, cookbook) ? u"cookbookRow"_s : robot.shows(u"pickerCookbook"_s, cookbook) ? u"pickerCookbook"_s : QString();
            return !row.isEmpty();
        },
        u"the cookbooks to copy into, with "_s + cookbook);
    robot.step(u"the cookbooks to copy into"_s);
    robot.click(row, cookbook);
    robot.waitUntil([&] { return !robot.shows(row); }, u"the cookbook picker to close"_s);
}

// The number of recipes the cookbooks screen counts in the cookbook of that name, as its tile says.
QString cookbookCount(Robot &robot, const QString &cookbook)
{
    goTo(robot, ShellDestination::Cookbooks);
    for (int index = 0; index < 10; ++index) {
        if (QQuickItem *tile = robot.all(u"cookbookTile%1"_s.arg(index), cookbook).value(0)) {
            QString count;
            forEachItem(tile, [&](QQuickItem *item) {
                if (item->objectName() == u"tileCount"_s) {
                    count = item->property("text").toString();
                }
            });
            return count;
        }
    }
    return {};
}

// A recipe selected through its context menu shows its mark; the selection bar copies it into another
// cookbook and its progress message ends; the card's own menu copies too.
void selection(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString cookbook = u"Weeknight Dinners"_s;
    newCookbook(robot, cookbook);
    const QString empty = cookbookCount(robot, cookbook);

    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return !shownRecipes(robot).isEmpty(); }, u"the recipes to be shown"_s);
    robot.rightClick(shownRecipes(robot).constFirst());
    robot.click(u"contextMenuRow"_s, u"check_circle"_s);
    robot.waitUntil([&] { return shownRecipes(robot).constFirst()->property("selected").toBool(); }, u"the selected recipe to show its mark"_s);
    robot.step(u"one recipe selected"_s);
    robot.click(u"selectionAction_content_copy"_s);
    copyInto(robot, cookbook);
    robot.step(u"the recipe copied"_s);
    const QString one = cookbookCount(robot, cookbook);
    if (one == empty) {
        robot.fail(u"the copy did not reach %1 (%2)"_s.arg(cookbook, one));
    }

    // The card's own menu makes a copy beside the recipe.
    goTo(robot, ShellDestination::AllRecipes);
    robot.waitUntil([&] { return !shownRecipes(robot).isEmpty(); }, u"the recipes to be shown"_s);
    const QString title = titlesOf(shownRecipes(robot)).constFirst();
    robot.rightClick(robot.all(shownRecipes(robot).constFirst()->objectName(), title).constFirst());
    robot.click(u"contextMenuRow"_s, u"content_copy"_s);
    searchLibrary(robot, title);
    robot.waitUntil([&] { return titlesOf(shownRecipes(robot)).filter(title).size() == 2; }, u"the library to hold a copy of "_s + title, 15s);
    robot.step(u"a recipe copied from its menu"_s);
}

// A recipe planned for a day shows in the planner; its groceries go through the generator to the
// shopping list, where an item is checked.
void planAndShop(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString title = openFirstRecipe(robot);
    robot.click(u"action_mealPlan"_s);
    robot.find(u"addToMealPlanButton"_s);
    robot.step(u"the add-to-meal-plan sheet"_s);
    robot.click(u"addToMealPlanButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"addToMealPlanButton"_s); }, u"the meal to be planned"_s);
    goTo(robot, ShellDestination::Planner);
    robot.findText(title);
    robot.step(u"the planned meal in the planner"_s);

    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    robot.click(u"recipeRow"_s, title);
    robot.find(u"recipeTitle"_s, title);
    robot.click(u"action_groceries"_s);
    robot.find(u"generatorNext"_s);
    robot.step(u"the shopping-list generator"_s);
    // Next is busy while its step works (the last one adds the items, then the generator closes).
    for (int page = 0; page < 4; ++page) {
        QQuickItem *next = robot.findEnabled(u"generatorNext"_s);
        if (next == nullptr) {
            break;
        }
        robot.click(next);
        robot.step(u"the generator's next step"_s);
    }
    robot.waitUntil([&] { return !robot.shows(u"shoppingListGenerator"_s); }, u"the generator to close"_s);
    goTo(robot, ShellDestination::Shopping);
    robot.find(u"checkCircle"_s);
    robot.step(u"the shopping list with the recipe's items"_s);
    robot.click(u"checkCircle"_s);
    robot.step(u"an item checked"_s);
}

// The titles a list shows now, once its rows stand still.
[[nodiscard]] QStringList shownTitles(Robot &robot, const QString &delegateName)
{
    QStringList before;
    QStringList now;
    robot.waitUntil(
        [&] {
            before = std::exchange(now, titlesOf(robot.all(delegateName)));
            return !now.isEmpty() && now == before;
        },
        u"the rows \"%1\" to stand still"_s.arg(delegateName));
    return now;
}

// Every title of a long list in the order it shows them, read as a person reads it: from the top, a
// page at a time. Each page must go on where the one before ended.
QStringList readWholeList(Robot &robot, const QString &delegateName)
{
    robot.find(delegateName);
    robot.scrollPages(robot.all(delegateName).constFirst(), -1000);
    QStringList order;
    for (int page = 0; page < 50; ++page) {
        const QStringList shown = shownTitles(robot, delegateName);
        qsizetype seen = 0;
        while (seen < shown.size() && order.contains(shown.at(seen))) {
            ++seen;
        }
        const bool goesOn = order.mid(order.size() - seen) == shown.mid(0, seen) && (page == 0 || seen > 0);
        if (!goesOn || std::any_of(shown.cbegin() + seen, shown.cend(), [&](const QString &title) { return order.contains(title); })) {
            robot.fail(u"the list does not go on where it ended: %1, then %2"_s.arg(order.join(u", "_s), shown.join(u", "_s)));
        }
        order += shown.mid(seen);
        if (!robot.scrollPages(robot.all(delegateName).constFirst(), 1)) {
            break;
        }
    }
    return order;
}

// Scrolls a list from its top until a row of that name shows the text, and returns the row.
QQuickItem *scrollToRow(Robot &robot, const QString &delegateName, const QString &text)
{
    robot.find(delegateName);
    robot.scrollPages(robot.all(delegateName).constFirst(), -1000);
    for (int page = 0; page < 50; ++page) {
        // Asked twice a page: the rows of a list that has just moved may still be laid out.
        if (QTest::qWaitFor([&] { return robot.shows(delegateName, text); }, 300)) {
            return robot.all(delegateName, text).constFirst();
        }
        if (!robot.scrollPages(robot.all(delegateName).constFirst(), 1)) {
            break;
        }
    }
    return robot.find(delegateName, text, 1s);
}

// Shows the library as a grid, whichever view it shows.
void showAsGrid(Robot &robot)
{
    if (robot.shows(u"recipeCard"_s)) {
        return;
    }
    if (robot.shows(u"gridSegment"_s)) {
        robot.click(u"gridSegment"_s);
    } else {
        robot.click(u"viewSizeButton"_s);
        robot.click(robot.findText(u"grid_view"_s));
    }
    robot.find(u"recipeCard"_s);
}

// Closes the sheet or menu that has the keyboard, as a person does with Escape; a key pressed in the
// moment before it took the keyboard is pressed again.
void dismissWithEscape(Robot &robot, const QString &objectName)
{
    robot.key(Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !robot.shows(objectName); }, 3000)) {
        robot.key(Qt::Key_Escape);
    }
    robot.waitUntil([&] { return !robot.shows(objectName); }, u"\"%1\" to close"_s.arg(objectName));
}

// Beside the list, the pane of an open recipe leaves the list without its view switch: closed.
void closeRecipePane(Robot &robot)
{
    if (robot.shows(u"recipePanes"_s)) {
        robot.click(u"desktopCloseButton"_s);
        robot.waitUntil([&] { return !robot.shows(u"recipePanes"_s); }, u"the recipe beside the list to close"_s);
    }
}

// Opens the context menu of the library's row with that title, as a list.
void openRowMenu(Robot &robot, const QString &title)
{
    goTo(robot, ShellDestination::AllRecipes);
    closeRecipePane(robot);
    showAsList(robot);
    robot.rightClick(scrollToRow(robot, u"recipeRow"_s, title));
    robot.find(u"contextMenuRow"_s);
}

// Opens the editor of the library's recipe with that title through its row's menu.
void editFromList(Robot &robot, const QString &title)
{
    openRowMenu(robot, title);
    robot.click(u"contextMenuRow"_s, u"edit"_s);
    robot.find(u"titleField"_s);
    robot.waitUntil([&] { return robot.find(u"titleField"_s)->property("text").toString() == title; }, u"the editor to show "_s + title);
}

// Saves the editor and waits for it to close.
void saveEditor(Robot &robot)
{
    robot.click(u"saveButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"saveButton"_s); }, u"the editor to close once saved"_s);
}

// A new recipe of only a title, made in the editor from the library's add button.
void addRecipeNamed(Robot &robot, const QString &title)
{
    openAddRecipe(robot);
    robot.click(u"createOption"_s);
    robot.click(u"titleField"_s);
    robot.type(title);
    robot.step(u"a new recipe named"_s);
    saveEditor(robot);
}

// A recipe of the library with what the sort orders compare.
struct LibraryRecipe
{
    QString title;
    // Preparation and cooking together; none counts as 0.
    int minutes = 0;
    int stars = 0;
    bool favourite = false;
    // Added after the starter recipes, which are added together, within a second or two.
    bool addedLater = false;
};

// The starter recipes as the book gives them.
[[nodiscard]] QList<LibraryRecipe> starterRecipes()
{
    return {
        { u"Korean Ground Beef Bowls"_s, 25 },
        { u"Lomo Saltado"_s, 55 },
        { u"Butter Chicken"_s, 50 },
        { u"Eggroll Bowl"_s, 30 },
        { u"Spaghetti alla Carbonara"_s, 30 },
        { u"White Pizza"_s, 30 },
        { u"Creamy Tuscan Shrimp"_s, 30 },
        { u"Chicken Potato Gnocchi Soup"_s, 50 },
        { u"Mexican Street Tacos"_s, 30 },
        { u"Stuffed Hungarian Wax Peppers"_s, 60 },
        { u"White Pizza Sauce"_s, 15 },
        { u"Pizza Dough"_s, 20 },
        { u"Béarnaise Sauce"_s, 25 },
    };
}

[[nodiscard]] QStringList titlesIn(const QList<LibraryRecipe> &recipes)
{
    QStringList titles;
    for (const LibraryRecipe &recipe : recipes) {
        titles.append(recipe.title);
    }
    return titles;
}

// Fails unless the titles are those of the library, each once, in an order where no recipe comes
// before one the order puts ahead of it (recipes the order holds equal may stand either way).
void expectOrder(Robot &robot,
    const QString &what,
    const QStringList &titles,
    const QList<LibraryRecipe> &library,
    const std::function<bool(const LibraryRecipe &, const LibraryRecipe &)> &before)
{
    QStringList expected = titlesIn(library);
    QStringList listed = titles;
    expected.sort();
    listed.sort();
    if (listed != expected) {
        robot.fail(u"%1 lists %2 where the library holds %3"_s.arg(what, titles.join(u", "_s), expected.join(u", "_s)));
    }
    const auto recipe
        = [&](const QString &title) { return *std::find_if(library.cbegin(), library.cend(), [&](const LibraryRecipe &each) { return each.title == title; }); };
    for (qsizetype i = 0; i < titles.size(); ++i) {
        for (qsizetype j = i + 1; j < titles.size(); ++j) {
            if (before(recipe(titles.at(j)), recipe(titles.at(i)))) {
                robot.fail(u"%1 lists %2 before %3: %4"_s.arg(what, titles.at(i), titles.at(j), titles.join(u", "_s)));
            }
        }
    }
}

// The library's sort button of the layout shown.
[[nodiscard]] QString sortButton(Robot &robot)
{
    return robot.shows(u"narrowSortButton"_s) ? u"narrowSortButton"_s : u"toolbarSortButton"_s;
}

// The menu entry a context menu's row stands for.
[[nodiscard]] const QObject *menuEntryOf(const QQuickItem *row)
{
    return row->property("entry").value<QObject *>();
}

// The entries of the open menu's rows, in painting order, once every row shown has its entry: a menu
// still making its rows on a loaded machine shows one before its entry is set.
[[nodiscard]] QList<const QObject *> shownMenuEntries(Robot &robot)
{
    QList<const QObject *> entries;
    robot.waitUntil(
        [&] {
            entries.clear();
            for (const QQuickItem *row : robot.all(u"contextMenuRow"_s)) {
                const QObject *entry = menuEntryOf(row);
                if (!entry) {
                    return false;
                }
                entries.append(entry);
            }
            return !entries.isEmpty();
        },
        u"the menu's rows to have their entries"_s);
    return entries;
}

// Every order the library's sort menu offers, chosen in turn from the menu: the list holds the library
// in that order, the grid shows it in the same order, and so does the list again after it. A
// favourite, a rating and a recipe added after the starters, without times, tell the orders apart.
void librarySort(Robot &robot)
{
    startWithStarterRecipes(robot);
    QList<LibraryRecipe> library = starterRecipes();
    const auto change = [&](const QString &title, const std::function<void(LibraryRecipe &)> &how) {
        how(*std::find_if(library.begin(), library.end(), [&](const LibraryRecipe &each) { return each.title == title; }));
    };

    openRowMenu(robot, u"Lomo Saltado"_s);
    robot.click(u"contextMenuRow"_s, u"favorite_border"_s);
    robot.waitUntil(
        [&] {
            return robot.all(u"recipeRow"_s, u"Lomo Saltado"_s).value(0)
                && robot.all(u"recipeRow"_s, u"Lomo Saltado"_s).constFirst()->property("isFavorite").toBool();
        },
        u"Lomo Saltado to show as a favourite"_s);
    change(u"Lomo Saltado"_s, [](LibraryRecipe &recipe) { recipe.favourite = true; });
    robot.step(u"a favourite made from the list"_s);

    editFromList(robot, u"Pizza Dough"_s);
    robot.click(robot.reveal(u"star4"_s));
    robot.step(u"four stars given"_s);
    saveEditor(robot);
    change(u"Pizza Dough"_s, [](LibraryRecipe &recipe) { recipe.stars = 4; });

    addRecipeNamed(robot, u"Quick Lemon Rice"_s);
    library.append({ .title = u"Quick Lemon Rice"_s, .minutes = 0, .stars = 0, .favourite = false, .addedLater = true });

    goTo(robot, ShellDestination::AllRecipes);
    closeRecipePane(robot);
    showAsList(robot);
    robot.step(u"the library before sorting"_s);

    using Order = std::function<bool(const LibraryRecipe &, const LibraryRecipe &)>;
    const QList<std::pair<QString, Order>> orders {
        { u"A to Z"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return a.title.toLower() < b.title.toLower(); } },
        { u"Z to A"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return b.title.toLower() < a.title.toLower(); } },
        { u"Newest"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return a.addedLater && !b.addedLater; } },
        { u"Oldest"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return !a.addedLater && b.addedLater; } },
        { u"Rating"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return a.stars > b.stars; } },
        { u"Quickest"_s, [](const LibraryRecipe &a, const LibraryRecipe &b) { return a.minutes < b.minutes; } },
        { u"Favorites"_s,
            [](const LibraryRecipe &a, const LibraryRecipe &b) { return a.favourite != b.favourite ? a.favourite : a.title.toLower() < b.title.toLower(); } },
    };

    // The menu offers these orders and no other.
    robot.click(sortButton(robot));
    robot.find(u"contextMenuRow"_s);
    robot.step(u"the sort menu"_s);
    QStringList offered;
    for (const QObject *entry : shownMenuEntries(robot)) {
        offered.append(entry->property("label").toString());
    }
    QStringList known;
    for (const auto &[label, before] : orders) {
        known.append(label);
    }
    if (offered != known) {
        robot.fail(u"the sort menu offers %1 where the library sorts by %2"_s.arg(offered.join(u", "_s), known.join(u", "_s)));
    }
    dismissWithEscape(robot, u"appContextMenu"_s);

    QString current = u"A to Z"_s;
    for (const auto &[label, before] : orders) {
        robot.click(sortButton(robot));
        robot.find(u"contextMenuRow"_s);
        for (const QObject *entry : shownMenuEntries(robot)) {
            if (entry->property("highlighted").toBool() != (entry->property("label").toString() == current)) {
                robot.fail(u"the sort menu marks %1 while the list is sorted %2"_s.arg(entry->property("label").toString(), current));
            }
        }
        // A to Z, the order the list starts in, is chosen too: the menu closing is what a person sees.
        robot.click(u"contextMenuRow"_s, label);
        robot.waitUntil([&] { return !robot.shows(u"appContextMenu"_s); }, u"the sort menu to close"_s);
        current = label;

        const QStringList listed = readWholeList(robot, u"recipeRow"_s);
        expectOrder(robot, u"the list sorted "_s + label, listed, library, before);
        robot.scrollPages(robot.find(u"recipeRow"_s), -1000);
        robot.step(u"sorted "_s + label);

        showAsGrid(robot);
        const QStringList tiled = readWholeList(robot, u"recipeCard"_s);
        if (tiled != listed) {
            robot.fail(u"sorted %1, the grid shows %2 where the list showed %3"_s.arg(label, tiled.join(u", "_s), listed.join(u", "_s)));
        }
        robot.scrollPages(robot.find(u"recipeCard"_s), -1000);
        robot.step(u"sorted "_s + label + u" as a grid"_s);

        showAsList(robot);
        const QStringList again = readWholeList(robot, u"recipeRow"_s);
        if (again != listed) {
            robot.fail(u"sorted %1, the list came back from the grid as %2 where it showed %3"_s.arg(label, again.join(u", "_s), listed.join(u", "_s)));
        }
    }
}

// The visible item whose object name starts so and that shows this text itself or inside, waited for.
QQuickItem *findNamedLike(Robot &robot, const QString &prefix, const QString &text)
{
    QQuickItem *found = nullptr;
    robot.waitUntil(
        [&] {
            QSet<QString> names;
            for (const VisibleItem &seen : visibleItems(robot.window())) {
                if (seen.item->objectName().startsWith(prefix)) {
                    names.insert(seen.item->objectName());
                }
            }
            found = nullptr;
            for (const QString &name : std::as_const(names)) {
                if (const QList<QQuickItem *> items = robot.all(name, text); !found && !items.isEmpty()) {
                    found = items.constFirst();
                }
            }
            return found != nullptr;
        },
        u"an item \"%1…\" with '%2' to be shown"_s.arg(prefix, text));
    return found;
}

// Gives the library's recipe of that title these tags in its editor, picked from the tag sheet by
// their names, and saves it.
void tagInEditor(Robot &robot, const QString &title, const QStringList &tags)
{
    editFromList(robot, title);
    robot.click(robot.reveal(u"addTagButton"_s));
    robot.find(u"tagPickerSheet"_s);
    for (const QString &tag : tags) {
        robot.click(u"tagSearch"_s);
        clearField(robot);
        robot.type(tag);
        robot.click(findNamedLike(robot, u"tagRow_"_s, tag));
        // The sheet makes its rows anew as the ticks change: the row is looked for again.
        robot.waitUntil(
            [&] {
                bool ticked = false;
                forEachItem(findNamedLike(robot, u"tagRow_"_s, tag),
                    [&](QQuickItem *item) { ticked = ticked || (item->objectName() == u"tagCheck"_s && item->property("checked").toBool()); });
                return ticked;
            },
            u"the tag %1 to be ticked"_s.arg(tag));
    }
    robot.step(u"tags picked for "_s + title);
    dismissWithEscape(robot, u"tagPickerSheet"_s);
    robot.reveal(u"tagChips"_s);
    for (const QString &tag : tags) {
        findNamedLike(robot, u"tagChip_"_s, tag);
    }
    saveEditor(robot);
}

// Opens the library's tag filter from the layout's tags button.
void openTagFilter(Robot &robot)
{
    robot.click(robot.shows(u"narrowTagsButton"_s) ? u"narrowTagsButton"_s : u"toolbarTagsButton"_s);
    robot.find(u"tagRows"_s);
    robot.find(u"tagRow"_s);
}

// Ticks or unticks the tag filter's row of that name, scrolled to.
void toggleFilterTag(Robot &robot, const QString &tag)
{
    QQuickItem *row = scrollToRow(robot, u"tagRow"_s, tag);
    const auto ticked = [&] {
        QQuickItem *shown = robot.all(u"tagRow"_s, tag).value(0);
        bool checked = false;
        if (shown) {
            forEachItem(shown, [&](QQuickItem *item) { checked = checked || (item->objectName() == u"tagTick"_s && item->property("checked").toBool()); });
        }
        return checked;
    };
    const bool was = ticked();
    robot.click(row);
    robot.waitUntil([&] { return ticked() != was; }, u"the tag %1 to change its tick"_s.arg(tag));
}

// Whether nothing cuts the item: it is painted whole, inside the window.
[[nodiscard]] bool whollyShown(Robot &robot, const QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const VisibleItem &seen : visibleItems(robot.window())) {
        if (seen.item == item) {
            return seen.painted.adjusted(-1, -1, 1, 1).contains(box);
        }
    }
    return false;
}

// The tag filter's last tag shows whole once the list is scrolled to its end, with "Clear" in the
// sheet's header.
void expectLastTagWhole(Robot &robot)
{
    robot.find(u"clearTagsButton"_s);
    QQuickItem *list = robot.find(u"tagRows"_s);
    // The list's rows: a list model over the sheet's values.
    const QObject *rows = list->property("model").value<QObject *>();
    const QVariantList tags = rows ? rows->property("values").toList() : list->property("model").toList();
    if (tags.isEmpty()) {
        robot.fail(u"the tag filter lists no tags"_s);
    }
    const QString last = tags.constLast().toMap().value(u"name"_s).toString();
    robot.scrollPages(list, 1000);
    // The sheet may still be rising into its place.
    robot.waitUntil([&] { return robot.shows(u"tagRow"_s, last) && whollyShown(robot, robot.all(u"tagRow"_s, last).constFirst()); },
        u"the tag filter to show its last tag, %1, whole at the end of its list"_s.arg(last),
        3s);
    robot.step(u"the end of the tag filter with Clear shown"_s);
}

// The library's tag filter: one tag leaves the recipes that carry it, a second only those that carry
// both, and clearing the filter brings every recipe back. Two starter recipes are tagged first in
// their editor, as the starters come without tags.
void tagFilter(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString bowls = u"Korean Ground Beef Bowls"_s;
    const QString chicken = u"Butter Chicken"_s;
    tagInEditor(robot, bowls, { u"Spicy"_s, u"Weeknight Dinner"_s });
    tagInEditor(robot, chicken, { u"Spicy"_s });

    goTo(robot, ShellDestination::AllRecipes);
    closeRecipePane(robot);
    showAsList(robot);
    const QStringList all = readWholeList(robot, u"recipeRow"_s);
    robot.step(u"the library before filtering"_s);
    const auto expectListed = [&](QStringList expected, const QString &what) {
        robot.waitUntil([&] { return robot.shows(u"recipeRow"_s) && !robot.shows(u"loading"_s); }, u"the filtered list"_s);
        QStringList listed = readWholeList(robot, u"recipeRow"_s);
        listed.sort();
        expected.sort();
        if (listed != expected) {
            robot.fail(u"%1 lists %2 where %3 were expected"_s.arg(what, listed.join(u", "_s), expected.join(u", "_s)));
        }
    };

    openTagFilter(robot);
    robot.step(u"the tag filter"_s);
    toggleFilterTag(robot, u"Spicy"_s);
    robot.step(u"one tag chosen"_s);
    dismissWithEscape(robot, u"tagRows"_s);
    expectListed({ bowls, chicken }, u"the library filtered by one tag"_s);
    robot.step(u"the recipes with the tag"_s);

    openTagFilter(robot);
    expectLastTagWhole(robot);
    toggleFilterTag(robot, u"Weeknight Dinner"_s);
    robot.step(u"a second tag chosen"_s);
    dismissWithEscape(robot, u"tagRows"_s);
    expectListed({ bowls }, u"the library filtered by two tags"_s);
    robot.step(u"the recipes with both tags"_s);

    openTagFilter(robot);
    robot.click(u"clearTagsButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"clearTagsButton"_s); }, u"Clear to go once the tags are cleared"_s);
    robot.step(u"the tags cleared"_s);
    dismissWithEscape(robot, u"tagRows"_s);
    expectListed(all, u"the library without a filter"_s);
    robot.step(u"every recipe back"_s);
}

// The titles of the rows or cards of that name shown whole, in reading order.
[[nodiscard]] QStringList wholeTitles(Robot &robot, const QString &delegateName)
{
    QList<QQuickItem *> whole;
    for (QQuickItem *item : robot.all(delegateName)) {
        if (whollyShown(robot, item)) {
            whole.append(item);
        }
    }
    return titlesOf(whole);
}

// Page Down, End and Home in the library's list or grid, which shows `listed` in this order. Beside the
// list the keys move the recipe open in the pane, whose row the list shows highlighted; with one pane
// they turn the rows or cards shown.
void pageWithKeys(Robot &robot, const QString &delegateName, const QStringList &listed, const QString &what)
{
    robot.scrollPages(robot.all(delegateName).constFirst(), -1000);
    robot.step(what + u" at its top"_s);
    const QString &first = listed.constFirst();
    const QString &last = listed.constLast();
    if (robot.window().width() >= 900) {
        // The recipe open beside the list, shown whole and highlighted in it.
        const auto opened = [&](const QString &title) {
            const QList<QQuickItem *> rows = robot.all(u"recipeRow"_s, title);
            return robot.shows(u"recipeTitle"_s, title) && !rows.isEmpty() && rows.constFirst()->property("current").toBool()
                && whollyShown(robot, rows.constFirst());
        };
        robot.press(Qt::Key_End);
        robot.waitUntil([&] { return opened(last); }, u"End to open the last recipe, "_s + last);
        robot.step(u"End in "_s + what);
        robot.press(Qt::Key_Home);
        robot.waitUntil([&] { return opened(first); }, u"Home to open the first recipe, "_s + first);
        robot.step(u"Home in "_s + what);
        robot.press(Qt::Key_PageDown);
        robot.waitUntil(
            [&] { return listed.indexOf(robot.find(u"recipeTitle"_s)->property("text").toString()) > 0; }, u"Page Down to open a recipe further down"_s);
        const QString paged = robot.find(u"recipeTitle"_s)->property("text").toString();
        robot.waitUntil([&] { return opened(paged); }, u"the list to show "_s + paged + u" highlighted"_s);
        robot.step(u"Page Down in "_s + what);
        robot.press(Qt::Key_Escape);
        robot.waitUntil([&] { return !robot.shows(u"recipePanes"_s); }, u"Escape to close the recipe beside the list"_s);
        return;
    }
    // Each key shows other rows or cards: the end, the top, the page below.
    robot.press(Qt::Key_End);
    robot.waitUntil([&] { return wholeTitles(robot, delegateName).contains(last); }, u"End to show the last recipe, "_s + last);
    robot.step(u"End in "_s + what);
    robot.press(Qt::Key_Home);
    robot.waitUntil([&] { return wholeTitles(robot, delegateName).value(0) == first; }, u"Home to show the first recipe, "_s + first);
    robot.step(u"Home in "_s + what);
    const QStringList top = wholeTitles(robot, delegateName);
    robot.press(Qt::Key_PageDown);
    robot.waitUntil(
        [&] {
            const QStringList shown = wholeTitles(robot, delegateName);
            return !shown.isEmpty() && listed.indexOf(shown.constFirst()) > listed.indexOf(top.constFirst());
        },
        u"Page Down to show the page below "_s + top.join(u", "_s));
    robot.step(u"Page Down in "_s + what);
}

// A search typed with the list or grid scrolled to its end shows what it found from the top: only the
// recipes found (every starter recipe that names pizza does so in its title), in the list's order,
// each once, as scrolling back to the top shows them too.
void searchAtTheEnd(Robot &robot, const QString &delegateName, const QStringList &listed, const QString &what)
{
    QStringList expected;
    for (const QString &title : listed) {
        if (title.contains(u"pizza"_s, Qt::CaseInsensitive)) {
            expected.append(title);
        }
    }
    robot.scrollPages(robot.all(delegateName).constFirst(), 1000);
    robot.waitUntil([&] { return wholeTitles(robot, delegateName).contains(listed.constLast()); }, what + u" to show its last recipe"_s);
    // The field may hold the keys still from the last search.
    bool typing = false;
    forEachItem(robot.find(isWide(robot) ? u"toolbarSearch"_s : u"narrowSearch"_s), [&typing](QQuickItem *item) { typing = typing || item->hasActiveFocus(); });
    if (typing) {
        robot.type(u"pizza"_s);
    } else {
        searchLibrary(robot, u"pizza"_s);
    }
    robot.waitUntil(
        [&] {
            const QStringList shown = titlesOf(robot.all(delegateName));
            return !shown.isEmpty() && expected.mid(0, shown.size()) == shown && wholeTitles(robot, delegateName).value(0) == expected.constFirst();
        },
        u"%1 to show %2 from its top"_s.arg(what, expected.join(u", "_s)));
    robot.step(what + u" searched at its end"_s);
    const QStringList whole = wholeTitles(robot, delegateName);
    robot.scrollPages(robot.all(delegateName).constFirst(), -1000);
    if (wholeTitles(robot, delegateName) != whole) {
        robot.fail(u"%1 showed %2 after the search, not its top, %3"_s.arg(what, whole.join(u", "_s), wholeTitles(robot, delegateName).join(u", "_s)));
    }
    clearField(robot);
    robot.waitUntil([&] { return wholeTitles(robot, delegateName).value(0) == listed.constFirst(); }, what + u" to show its first recipe again"_s);
}

// The library read from the keyboard: Page Down, End and Home in the list and in the grid, and a search
// typed at the end of each.
void libraryKeys(Robot &robot)
{
    startWithStarterRecipes(robot);
    goTo(robot, ShellDestination::AllRecipes);
    showAsList(robot);
    const QStringList listed = readWholeList(robot, u"recipeRow"_s);
    pageWithKeys(robot, u"recipeRow"_s, listed, u"the list"_s);
    showAsGrid(robot);
    pageWithKeys(robot, u"recipeCard"_s, listed, u"the grid"_s);
    // The search field keeps the keys from here on.
    searchAtTheEnd(robot, u"recipeCard"_s, listed, u"the grid"_s);
    showAsList(robot);
    searchAtTheEnd(robot, u"recipeRow"_s, listed, u"the list"_s);
}

// The recipe's own edit button: in the header of the recipe's screen or of the pane beside the list.
void openEditorOfRecipe(Robot &robot, const QString &title)
{
    robot.find(u"recipeTitle"_s, title);
    robot.click(robot.shows(u"desktopEditButton"_s) ? u"desktopEditButton"_s : u"touchEditButton"_s);
    robot.waitUntil(
        [&] { return robot.shows(u"titleField"_s) && robot.find(u"titleField"_s)->property("text").toString() == title; }, u"the editor to show "_s + title);
}

// The editor's ingredient fields, as they stand.
[[nodiscard]] QStringList ingredientFields(Robot &robot)
{
    QStringList lines;
    for (const QQuickItem *field : robot.all(u"lineField"_s)) {
        lines.append(field->property("text").toString());
    }
    return lines;
}

// Waits until the nutrition sheet shows its estimate.
void waitForNutritionReview(Robot &robot)
{
    robot.waitUntil([&] { return !robot.shows(u"reviewLoading"_s) && robot.shows(u"reviewFactsCard"_s); }, u"the sheet to show its estimate"_s, 30s);
}

// Scrolls the estimate down to the breakdown's row of the ingredient, as a person reads down to it.
QQuickItem *revealBreakdownRow(Robot &robot, const QString &text)
{
    robot.waitUntil([&] { return robot.shows(u"breakdownRow"_s, text) || !robot.scrollPages(robot.find(u"reviewFactsCard"_s), 1); },
        u"the row of "_s + text + u" to show"_s);
    QQuickItem *row = robot.find(u"breakdownRow"_s, text);
    robot.scrollIntoView(row);
    return row;
}

// A recipe without nutrition: "Calculate Nutrition" on its empty panel opens the sheet, which estimates
// it; a row corrected with typed values in the edit dialog is recalculated as edited; the manual tab
// saves known values, which the panel then shows. The editor's details tab calculates again and
// confirms the record it keeps.
void nutrition(Robot &robot)
{
    startWithStarterRecipes(robot);
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    const QString title = u"Cheddar Onion Soup"_s;
    openAddRecipe(robot);
    robot.click(u"createOption"_s);
    robot.click(u"titleField"_s);
    robot.type(title);
    robot.click(u"editorTab_1"_s);
    for (const QString &line : { u"200 g cheddar cheese"_s, u"1 onion"_s, u"2 cups water"_s }) {
        robot.click(robot.reveal(u"addIngredientButton"_s));
        robot.click(robot.all(u"lineField"_s).constLast());
        robot.type(line);
    }
    robot.step(u"a recipe of three rows"_s);
    saveEditor(robot);
    if (!robot.shows(u"recipeTitle"_s, title)) {
        goTo(robot, ShellDestination::AllRecipes);
        showAsList(robot);
        robot.click(robot.find(u"recipeRow"_s, title));
        robot.find(u"recipeTitle"_s, title);
    }

    robot.click(robot.reveal(u"nutritionCalculateButton"_s));
    robot.find(u"sheetTitle"_s);
    waitForNutritionReview(robot);
    robot.step(u"the sheet's estimate of the recipe"_s);

    robot.click(revealBreakdownRow(robot, u"1 onion"_s));
    robot.find(u"editDialogRowText"_s);
    robot.step(u"the edit dialog of the onion"_s);
    robot.click(u"editDialogTab_1"_s);
    robot.click(u"manualField_calories"_s);
    clearField(robot);
    robot.type(u"40"_s);
    robot.click(u"applyManualButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"editDialogRowText"_s); }, u"the dialog to close once applied"_s);
    waitForNutritionReview(robot);
    revealBreakdownRow(robot, u"1 onion"_s);
    robot.waitUntil([&] { return robot.shows(u"breakdownSubtitle"_s, texts->nutriSheetEditedStatus()); }, u"the onion to be marked as edited"_s, 30s);
    robot.step(u"the onion corrected and recalculated"_s);

    robot.click(u"sheetTab_1"_s);
    robot.waitUntil([&] { return !robot.find(u"sheetField_0"_s)->property("text").toString().isEmpty(); }, u"the manual tab to take the estimate"_s);
    robot.click(u"sheetField_0"_s);
    clearField(robot);
    robot.type(u"450"_s);
    robot.step(u"known calories typed in the manual tab"_s);
    robot.click(u"sheetSave"_s);
    robot.waitUntil([&] { return !robot.shows(u"sheetTitle"_s); }, u"the sheet to close once saved"_s);
    robot.find(u"nutritionValues"_s);
    robot.step(u"the panel shows the saved nutrition"_s);

    // The recipe is scrolled down to its panel, its title under the bar: the edit button opens the
    // editor, on its details tab.
    robot.click(robot.shows(u"desktopEditButton"_s) ? u"desktopEditButton"_s : u"touchEditButton"_s);
    robot.waitUntil(
        [&] { return robot.shows(u"titleField"_s) && robot.find(u"titleField"_s)->property("text").toString() == title; }, u"the editor to show "_s + title);
    robot.click(robot.reveal(u"recalculateNutritionButton"_s));
    robot.find(u"sheetTitle"_s);
    waitForNutritionReview(robot);
    robot.click(u"sheetSave"_s);
    robot.findText(texts->nutritionCalculated());
    robot.step(u"the editor keeps the record and confirms it"_s);
    saveEditor(robot);
}

// A starter recipe renamed and given one more ingredient in its editor, saved: its screen, the library
// and the editor opened again all show the change.
void editSaved(Robot &robot)
{
    startWithStarterRecipes(robot);
    const QString old = openFirstRecipe(robot);
    const QString renamed = u"Smoky "_s + old;
    const QString added = u"2 tsp smoked paprika"_s;
    robot.step(u"the recipe to edit"_s);
    openEditorOfRecipe(robot, old);
    robot.step(u"its editor"_s);

    robot.click(u"titleField"_s);
    clearField(robot);
    robot.type(renamed);
    robot.click(u"editorTab_1"_s);
    robot.click(robot.reveal(u"addIngredientButton"_s));
    robot.click(robot.all(u"lineField"_s).constLast());
    robot.type(added);
    robot.step(u"renamed, with an ingredient added"_s);
    saveEditor(robot);

    // The pointer rests where Save was, over the recipe's menu button in the narrow layouts, whose
    // tooltip would stand over the tabs: it moves on to the title, as a person's does to read it.
    robot.hover(robot.find(u"recipeTitle"_s, renamed));
    robot.step(u"the recipe saved"_s);
    QQuickItem *line = nullptr;
    robot.waitUntil(
        [&] {
            forEachItem(robot.window().contentItem(), [&](QQuickItem *item) {
                if (!line && item->objectName() == u"ingredientText"_s && item->isVisible()
                    && item->property("text").toString().contains(u"smoked paprika"_s)) {
                    line = item;
                }
            });
            return line != nullptr;
        },
        u"the recipe to hold the added ingredient"_s);
    robot.scrollIntoView(line);
    robot.waitUntil([&] { return whollyShown(robot, line); }, u"the added ingredient to show whole"_s);
    // Beside the list, what stays over the scrolled recipe is the header's photo, which the checks
    // cannot tell from a see-through picture: the texts scrolled under it would read as overlapping.
    if (!robot.shows(u"recipePanes"_s)) {
        robot.step(u"the added ingredient"_s);
    }

    goTo(robot, ShellDestination::AllRecipes);
    closeRecipePane(robot);
    showAsList(robot);
    const QStringList listed = readWholeList(robot, u"recipeRow"_s);
    if (!listed.contains(renamed) || listed.contains(old)) {
        robot.fail(u"the library lists %1 after %2 was renamed %3"_s.arg(listed.join(u", "_s), old, renamed));
    }
    scrollToRow(robot, u"recipeRow"_s, renamed);
    robot.step(u"the library with the new title"_s);

    robot.click(scrollToRow(robot, u"recipeRow"_s, renamed));
    openEditorOfRecipe(robot, renamed);
    robot.click(u"editorTab_1"_s);
    robot.reveal(u"addIngredientButton"_s);
    robot.waitUntil(
        [&] { return ingredientFields(robot).contains(added); }, u"the editor to hold the added ingredient, now "_s + ingredientFields(robot).join(u", "_s));
    robot.step(u"the change in the editor again"_s);
    // Nothing changed: leaving asks nothing.
    robot.click(u"editorBackButton"_s);
    robot.waitUntil([&] { return !robot.shows(u"saveButton"_s); }, u"the editor to close"_s);
    robot.find(u"recipeTitle"_s, renamed);
}

// Opens the library search by its keyboard shortcut, which every layout offers, and types the text into
// its field in place of what it held. The screen gives its field the keyboard focus when it opens.
void searchFor(Robot &robot, const QString &text)
{
    const bool opening = robot.location() != u"/search"_s;
    if (opening) {
        robot.key(Qt::Key_F, Qt::ControlModifier);
        robot.waitForLocation(u"/search"_s);
        waitForPagesStill(robot);
    }
    QQuickItem *field = robot.find(robot.shows(u"wideField"_s) ? u"wideField"_s : u"narrowSearchField"_s);
    const auto focused = [field] {
        bool holds = false;
        forEachItem(field, [&holds](QQuickItem *item) { holds = holds || item->hasActiveFocus(); });
        return holds;
    };
    if (!opening && !focused()) {
        robot.click(field);
    }
    robot.waitUntil(focused, u"the search field to take the keyboard"_s);
    clearField(robot);
    robot.type(text);
}

// The search's results in reading order: the wide layout's rows or the narrow one's cards.
[[nodiscard]] QStringList searchResults(Robot &robot)
{
    return titlesOf(robot.all(u"resultRow"_s)) + titlesOf(robot.all(u"resultCard"_s));
}

// The library search: an accented title found by its plain letters, a title's start ranked before the
// titles that hold the text further in, and a recipe renamed in its editor found by its new title at the
// next search, which reads only the rows the edit changed.
void librarySearch(Robot &robot)
{
    startWithStarterRecipes(robot);
    searchFor(robot, u"bearnaise"_s);
    // Before the recipe whose description names the sauce.
    robot.waitUntil(
        [&] {
            const QStringList found = searchResults(robot);
            return found.size() > 1 && found.constFirst() == u"Béarnaise Sauce"_s;
        },
        u"the search to find Béarnaise Sauce first"_s);
    robot.step(u"an accented title found by its plain letters"_s);

    searchFor(robot, u"pizza"_s);
    robot.waitUntil(
        [&] {
            const QStringList found = searchResults(robot);
            return found.size() >= 3 && found.constFirst() == u"Pizza Dough"_s && found.contains(u"White Pizza Sauce"_s);
        },
        u"the search to find the pizzas, Pizza Dough first"_s);
    robot.step(u"the results for pizza"_s);

    const QString old = u"White Pizza Sauce"_s;
    const QString renamed = u"Sunday White Pizza Sauce"_s;
    robot.click(robot.all(robot.shows(u"resultRow"_s) ? u"resultRow"_s : u"resultCard"_s, old).constFirst());
    openEditorOfRecipe(robot, old);
    robot.click(u"titleField"_s);
    clearField(robot);
    robot.type(renamed);
    saveEditor(robot);
    robot.find(u"recipeTitle"_s, renamed);

    searchFor(robot, u"sunday"_s);
    robot.waitUntil([&] { return searchResults(robot) == QStringList { renamed }; }, u"the search to find the renamed recipe alone"_s);
    robot.step(u"the renamed recipe found by its new title"_s);
}

} // namespace

// A pantry kept for a while: spinach and chicken past their shelf life, peas frozen half a year ago
// (due too), ice cream frozen last week, rice that never goes off and milk bought today.
std::shared_ptr<void> pantryKeptAWhile(const Folders &folders)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto daysAgo = [now](int days) { return QString::number(now - qint64(days) * 24 * 60 * 60 * 1000); };
    FilePreferences preferences(folders);
    preferences.setString(u"pantry_items"_s, uR"(["chicken breast","ice cream","milk","peas","rice","spinach"])"_s);
    preferences.setString(u"pantry_item_info"_s,
        uR"({"chicken breast":{"a":%1},"ice cream":{"a":%2,"f":1},"milk":{"a":%3},"peas":{"a":%4,"f":1},"rice":{"a":%5},"spinach":{"a":%6}})"_s.arg(
            daysAgo(5), daysAgo(7), daysAgo(0), daysAgo(190), daysAgo(30), daysAgo(6)));
    return {};
}

// The pantry screen over a pantry kept a while: the still-have card over the quick add, the items on
// hand with the freezer apart, the basics; then foods typed in at once and a due item kept.
void pantry(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.open(u"/pantry"_s);
    robot.find(u"pantry-still-have"_s);
    robot.step(u"the pantry with items past their shelf life"_s);
    robot.reveal(u"pantryFreezerHeader"_s);
    robot.step(u"the items on hand and the freezer"_s);
    robot.reveal(u"pantryBasicField"_s);
    robot.step(u"the basics"_s);
    robot.click(robot.reveal(u"pantryQuickAddField"_s));
    robot.type(u"butter, lemons; oats\n"_s);
    robot.reveal(u"pantry-row-lemons"_s);
    robot.step(u"three foods typed in at once"_s);
    robot.click(robot.reveal(u"pantry-keep-spinach"_s));
    robot.waitUntil([&] { return !robot.shows(u"pantry-keep-spinach"_s); }, u"the kept spinach to leave the card"_s);
    robot.step(u"the spinach kept"_s);
}

// The packs sheet from the pantry screen: a whole pack ticked, the foods added as items on hand.
void pantryPacks(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.open(u"/pantry"_s);
    robot.click(robot.reveal(u"pantry-common-button"_s));
    robot.find(u"pantry-common-sheet"_s);
    robot.step(u"the packs sheet"_s);
    robot.click(u"pack-all-baking"_s);
    robot.step(u"the baking pack ticked"_s);
    // The mode's second segment: "On hand now".
    const QList<QQuickItem *> modes = robot.all(u"touchSegment"_s);
    if (modes.size() != 2) {
        robot.fail(u"the sheet shows %1 modes, not 2"_s.arg(modes.size()));
    }
    robot.click(modes.at(1));
    robot.step(u"the sheet adding to the items on hand"_s);
    robot.click(u"pantry-common-add"_s);
    robot.waitUntil([&] { return !robot.shows(u"pantry-common-sheet"_s); }, u"the sheet to close once the foods are in"_s);
    robot.find(u"bannerMessage"_s);
    robot.step(u"the packs' foods on hand"_s);
}

// Cook-from-pantry over the starter recipes and a pantry kept a while: the recipes beside the pantry's
// editors (wide) or under the banner of items to check (narrow), a missing food put in the pantry, the
// pantry sheet (from the banner, or from the palette's "My Pantry"), and the empty pantry once every
// item on hand is cleared.
void pantryCooking(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.open(u"/pantry-cooking"_s);
    robot.find(u"pantryCookList"_s);
    // The screen's shape is known once the page has come in: the side panel beside the list, or the
    // banner over it.
    robot.waitUntil([&] { return robot.shows(u"pantryCookSidePanel"_s) || robot.shows(u"pantry-due-banner"_s); },
        u"the side panel or the banner of items to check to be shown"_s);
    const bool wide = robot.shows(u"pantryCookSidePanel"_s);
    robot.step(wide ? u"the recipes beside the pantry's editors"_s : u"the recipes under the banner of items to check"_s);
    const QList<QQuickItem *> pills = robot.all(u"pantryMissingPill"_s);
    if (pills.isEmpty()) {
        robot.fail(u"no recipe shows a missing food"_s);
    }
    robot.click(pills.constFirst());
    robot.find(u"bannerMessage"_s);
    robot.step(u"a missing food put in the pantry"_s);

    if (wide) {
        robot.openPalette();
        // The command's keywords are the same in every language; its row is known by its icon.
        robot.type(u"staples"_s);
        robot.findText(u"inventory_2"_s);
        robot.key(Qt::Key_Return);
    } else {
        robot.click(u"pantry-due-banner"_s);
    }
    robot.find(u"pantrySheet"_s);
    robot.find(u"pantry-still-have"_s);
    robot.step(u"the pantry sheet"_s);

    robot.click(robot.reveal(u"pantry-clear-all"_s));
    robot.click(u"pantryClearYes"_s);
    robot.waitUntil([&] { return !robot.shows(u"pantry-clear-all"_s); }, u"the items on hand to go"_s);
    dismissWithEscape(robot, u"pantrySheet"_s);
    robot.find(u"pantryCookEmpty"_s);
    robot.step(u"the empty pantry"_s);
}

// The craving wizard over the starter recipes: each step with its choices, then the library's results
// with one card open and the next page of them.
void craving(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    robot.open(u"/craving"_s);
    robot.find(u"cravingMoodGrid"_s);
    robot.step(u"the moods"_s);
    robot.click(u"cravingMood-savory"_s);
    robot.click(u"cravingMood-quick"_s);
    robot.step(u"two moods chosen"_s);
    robot.click(u"cravingNext"_s);
    robot.find(u"cravingOption-main"_s);
    robot.step(u"the narrower choices of the moods"_s);
    robot.click(u"cravingOption-main"_s);
    robot.step(u"a choice made"_s);
    robot.click(u"cravingNext"_s);
    robot.find(u"cravingSource-myRecipes"_s);
    robot.step(u"where to look, nothing chosen yet"_s);
    robot.click(u"cravingSource-myRecipes"_s);
    robot.step(u"the library chosen"_s);
    robot.click(u"cravingNext"_s);
    robot.find(u"cravingCard-0"_s);
    robot.waitUntil([&] { return robot.shows(u"cravingFound"_s); }, u"the count of the results"_s);
    robot.step(u"the results"_s);
    robot.click(robot.all(u"cravingCardHead"_s).constFirst());
    robot.find(u"cravingCardContent"_s);
    robot.step(u"the first card open"_s);
    robot.reveal(u"cravingOpenRecipe"_s);
    robot.step(u"the open card's button"_s);
}

// What the home shows besides the starter recipes: a shopping list with items to buy and a second
// cookbook without recipes, which the shelf and the picker offer.
std::shared_ptr<void> homeKitchen(const Folders &folders)
{
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) {
        CookbookDao(executor).insertCookbook({ .id = u"weeknight"_s, .name = u"Weeknight Dinners"_s });
        ShoppingDao dao(executor);
        const QString listId = dao.defaultListId();
        const QList<std::pair<QString, bool>> items { { u"Milk"_s, false },
            { u"Basil"_s, false },
            { u"Parmesan"_s, false },
            { u"Lemons"_s, false },
            { u"Olive oil"_s, false },
            { u"Rice"_s, false },
            { u"Garlic"_s, true },
            { u"Eggs"_s, true } };
        for (qsizetype i = 0; i < items.size(); ++i) {
            dao.insertItem({ .id = u"home_item_%1"_s.arg(i), .listId = listId, .name = items[i].first, .isChecked = items[i].second, .sortOrder = i });
        }
    }));
    return {};
}

// The home after the first start: the dashboard in the wide window, the mobile home below 900.
void home(Robot &robot)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the starter recipes' banner to go"_s);
    if (robot.window().width() >= 900) {
        walkDesktopHome(robot);
    } else {
        walkMobileHome(robot);
    }
}

const QList<Journey> &journeys()
{
    static const QList<Journey> all {
        { u"first-start"_s, true, firstStart },
        { u"library"_s, true, library },
        { u"themes"_s, false, themes },
        { u"list-and-detail"_s, false, listAndDetail },
        { u"cooking"_s, true, cooking },
        { u"editor"_s, false, editor },
        { u"add-recipe"_s, false, addRecipe },
        { u"add-by-link"_s, false, addByLink },
        { u"add-by-file"_s, false, addByFile },
        { u"restore-backup"_s, false, restoreBackup, weeknightBackup },
        { u"planner"_s, false, planner },
        { u"shopping"_s, true, shopping },
        { u"put-away"_s, false, putAway, shoppingDone },
        { u"navigation"_s, false, navigation },
        { u"favorites-and-cookbooks"_s, false, favoritesAndCookbooks },
        { u"selection"_s, false, selection },
        { u"plan-and-shop"_s, true, planAndShop },
        { u"library-sort"_s, false, librarySort },
        { u"library-keys"_s, false, libraryKeys },
        { u"tag-filter"_s, false, tagFilter },
        { u"edit-saved"_s, false, editSaved },
        { u"search"_s, false, librarySearch },
        { u"pantry"_s, true, pantry, pantryKeptAWhile },
        { u"pantry-packs"_s, true, pantryPacks },
        { u"pantry-cooking"_s, true, pantryCooking, pantryKeptAWhile },
        { u"craving"_s, true, craving },
        { u"home"_s, true, home, homeKitchen },
        { u"read-only-library"_s, false, readOnlyLibrary, readOnlyLibraryFolder },
        { u"nutrition"_s, false, nutrition },
        { u"bulknutrition"_s, false, bulkNutrition, soupCookbook },
        { u"nutritionsettings"_s, false, nutritionSettings },
        { u"homesettings"_s, false, homeSettings, homeKitchen },
        { u"settings"_s, false, settings },
        { u"appearance"_s, false, appearance },
        settingsDataJourney(),
        customThemeJourney(),
        { u"trash"_s, false, trash, trashedRecipes },
        allergySettingsJourney(),
    };
    static const QList<Journey> withOutsideWorld = all + scannerJourneys() + accountJourneys() + printJourneys() + recipeShareJourneys() + familyJourneys()
        + familyJoinJourneys() + familyShareJourneys() + joinLinkJourneys() + shareViewerJourneys() + taxonomyJourneys() + guidesJourneys()
        + communityJourneys();
    return withOutsideWorld;
}

QStringList otherLanguages()
{
    return { u"de"_s, u"pl"_s, u"ja"_s };
}

} // namespace bw::e2e
