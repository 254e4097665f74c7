/*
 * Runs the pantry cooking screen's model against a real library, ranking and pantry store, and
 * checks what the screen would show: its body, tiles, chips, menus, texts and banners. A test
 * seeds recipes and stocks the pantry, calls open() to build the model, then makes a choice or
 * changes the data and reads the model again. Choices are read back at once, while changes to the
 * library or the pantry need settle() first, because they reach the model through the database,
 * delayed timers and the ranking. The fixture's members build on one another, so their order of
 * declaration matters.
 */
#include "app/ui/screens/pantry/pantrycookingmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"
#include "app/ui/screens/pantrycooking/pantrycookingproviders.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/pantrycooking/pantrycookingfixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Matches a test hands the screen: what the real ranking published, or a failure.
class MatchesRelay final : public PantryMatchesState
{
public:
    MatchesRelay() : PantryMatchesState(nullptr)
    {
    }
    void set(std::shared_ptr<const QList<pantry::PantryRecipeMatch>> matches)
    {
        // Subscribers hear of the value within this call: the test that uses the relay reads the
        // model's new body on the next line, without settling.
        setValue(std::move(matches));
    }
    void fail(const QString &message)
    {
        // The text travels as the exception's message, and the screen shows it after "Something
        // went wrong: ".
        setError(std::make_exception_ptr(std::runtime_error(message.toStdString())));
    }
};

// The screen's model over a real library file through the database providers, the real snapshot and
// ranking, a real pantry store on preferences in memory, a clock that stands still in Berlin and the
// banners on manual timers. The library has the cookbooks "starter" (My Recipes) and "baking".
class PantryCookingModelTest : public ::testing::Test
{
protected:
    PantryCookingModelTest()
    {
        // Noon leaves half a day on either side of the date. Moving ten days on gives 20 March,
        // still before the change to summer time on 29 March, so a day is 24 hours throughout.
        clock.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone(QByteArrayLiteral("Europe/Berlin"))));
        snackbar.addHost(&bannerHost);
        addCookbook(u"baking"_s, u"Baking"_s);
    }

    // Waits until the job has run on the database and hands back its result, so a test can write
    // or query as if the call were synchronous. The wait is for the job alone; what the model
    // makes of a write still needs settle().
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }
    void addCookbook(const QString &id, const QString &name)
    {
        run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); });
    }
    void deleteCookbook(const QString &id)
    {
        run([id](Executor &executor) { CookbookDao(executor).deleteCookbook(id); });
    }
    void add(const QList<RecipeSeed> &seeds)
    {
        run([seeds](Executor &executor) {
            // One transaction holds all the seeds, so the library goes from none of them to all of
            // them in one commit. The inner lambda may borrow the list because the outer job keeps
            // its own copy.
            executor.transaction([&seeds](Executor &transaction) {
                for (const RecipeSeed &seed : seeds) {
                    writeRecipe(transaction, seed);
                }
            });
        });
    }
    void stock(const QStringList &items)
    {
        QCoro::waitFor(pantryState.addAll(items));
    }

    // Opens the screen's model once the library has been read and ranked.
    PantryCookingModel &open()
    {
        // The timers are manual, so the settle delay passes only when it is advanced here. That
        // comes before the database is settled, so that reads started by the delay are waited for
        // as well.
        timers.advance(RecipeLibraryVersion::settleDelay);
        settleDatabase(databases.database(), 4);
        model = std::make_unique<PantryCookingModel>();
        // The model gets a pointer to the fixture's services, which must outlive it. Whatever the
        // model takes just once when it opens, such as selectedCookbook, has to be set before
        // open().
        model->setServices(&services);
        settle();
        return *model;
    }
    // Lets the snapshot, the ranking and the cookbooks arrive.
    void settle()
    {
        timers.advance(RecipeLibraryVersion::settleDelay);
        settleDatabase(databases.database(), 4);
        // Any status but Loading ends the wait, a failure included, so a test can open the screen
        // on a failed ranking. A timeout after five seconds records a failure and lets the test go
        // on.
        EXPECT_TRUE(QTest::qWaitFor([this] { return matches().status() != ObservableStateBase::Status::Loading; }, 5000));
        // Finished matches may set off further reads, so the database is settled once more before
        // a test looks at the model.
        settleDatabase(databases.database(), 2);
    }
    PantryMatchesState &matches()
    {
        // Both the services and settle() ask here, so the wait in settle() watches the same state
        // that the model is given. Set relayMatches before open(), or the model starts on the real
        // ranking.
        return relayMatches ? static_cast<PantryMatchesState &>(relay) : cooking.matches;
    }

    // Returns the keys in row order, so comparing them checks the sorting as well as the
    // filtering. It reads the model, so open() has to come first; until then the pointer is null.
    [[nodiscard]] QStringList listed() const
    {
        QStringList keys;
        for (int row = 0; row < model->tiles()->count(); ++row) {
            keys.append(model->tiles()->tile(row).key);
        }
        return keys;
    }
    [[nodiscard]] static QStringList labels(const QList<PantryCookingChoice> &choices)
    {
        QStringList texts;
        for (const PantryCookingChoice &choice : choices) {
            texts.append(choice.label);
        }
        return texts;
    }
    [[nodiscard]] PantryMatchTile tileOf(const QString &key) const
    {
        for (int row = 0; row < model->tiles()->count(); ++row) {
            if (model->tiles()->tile(row).key == key) {
                return model->tiles()->tile(row);
            }
        }
        // A fatal assertion needs a function returning void, so a missing key records an ordinary
        // failure and yields an empty tile. The expectations that follow then usually fail too;
        // the first message names the cause.
        ADD_FAILURE() << "no tile " << key.toStdString();
        return {};
    }

    // Members are built from top to bottom and destroyed in reverse. The time zone is therefore
    // set before the clock or any other member exists and restored after all of them are gone, and
    // each provider follows the objects it is given.
    ScopedTimeZone zone { "Europe/Berlin" };
    FakeClock clock;
    TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    PantryService store { preferences, clock };
    PantryNotifier pantryState { store };
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    PantryCookingProviders cooking { databases.database(), timers, pantryState };
    MatchesRelay relay;
    bool relayMatches = false;
    QString selectedCookbook;
    QStringList visited;
    // The callbacks capture the fixture and look up its members when called, not when the services
    // are built. That is what lets a test flip relayMatches or set selectedCookbook in its body,
    // after the fixture has been constructed.
    PantryServices services { { .state = pantryState,
        .catalogue = catalogue,
        .clock = clock,
        .snackbar = snackbar,
        .recentlyBought = {},
        .hasBuiltPage = {},
        .cooking = { .matches = [this]() -> PantryMatchesState * { return &matches(); },
            .cookbooks = [this]() -> ObservableState<QList<Cookbook>> * { return &databases.allCookbooks(); },
            .selectedCookbookId = [this] { return selectedCookbook; },
            .makeActions =
                [this] {
                    return std::make_unique<PantryCookingActions>(PantryCookingActions::Dependencies { .database = databases.database(),
                        .preferences = preferences,
                        .pantry = pantryState,
                        .snackbar = snackbar,
                        .catalogue = catalogue,
                        .go = [this](const QString &location) { visited.append(location); } });
                } } } };
    // Declared last and so destroyed first, while the services and the states it was given still
    // exist.
    std::unique_ptr<PantryCookingModel> model;
};

// Three items in the pantry; pancakes are ready, the omelette lacks eggs, the stew lacks six foods
// and a cake in the baking cookbook uses nothing on hand.
class StockedPantry : public PantryCookingModelTest
{
protected:
    StockedPantry()
    {
        // A line starting with "#" opens a section, and the parsley under "To serve" counts as
        // optional, so the omelette needs three foods, not four. "Main Dish" and "main" are two
        // spellings of one course. Recipes without a cookbookId land in My Recipes. Many expected
        // numbers below rest on these seeds, so changing one shifts counts in several tests.
        add({ { .id = u"pancakes"_s,
                  .title = u"Pancakes"_s,
                  .lines = { u"flour"_s, u"milk"_s, u"butter"_s },
                  .cookbookId = u"baking"_s,
                  .course = u"breakfast"_s },
            { .id = u"omelette"_s,
                .title = u"Omelette"_s,
                .lines = { u"2 eggs"_s, u"butter"_s, u"milk"_s, u"#To serve"_s, u"parsley"_s },
                .favourite = true,
                .course = u"Main Dish"_s },
            { .id = u"stew"_s,
                .title = u"Stew"_s,
                .lines = { u"beef"_s, u"carrots"_s, u"onions"_s, u"potatoes"_s, u"celery"_s, u"leeks"_s, u"butter"_s },
                .course = u"main"_s },
            { .id = u"cake"_s, .title = u"Cake"_s, .lines = { u"sugar"_s, u"cocoa"_s }, .cookbookId = u"baking"_s } });
        stock({ u"butter"_s, u"milk"_s, u"flour"_s });
    }
};

TEST_F(PantryCookingModelTest, WithBasicsOnlyTheEmptyPantryShowsUntilAFirstItemGoesIn)
{
    add({ { .id = u"toast"_s, .title = u"Toast"_s, .lines = { u"bread"_s, u"butter"_s } } });
    PantryCookingModel &screen = open();
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::EmptyPantry);
    EXPECT_FALSE(screen.hasItems());
    EXPECT_EQ(screen.subtitle(), QString());

    // Toast still lacks butter, yet it is listed: one food on hand is enough. The screen is
    // already open, so this also checks that the model follows the pantry without being built
    // again.
    stock({ u"bread"_s });
    settle();
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::Results);
    EXPECT_TRUE(screen.hasItems());
    EXPECT_EQ(listed(), QStringList { u"toast"_s });
}

TEST_F(PantryCookingModelTest, WithoutRecipesUsingThePantryItSaysSo)
{
    add({ { .id = u"toast"_s, .title = u"Toast"_s, .lines = { u"bread"_s } } });
    stock({ u"tofu"_s });
    PantryCookingModel &screen = open();
    // Having an item is what moves the body to Results, even when no tile can be shown; the empty
    // list is then explained by the title and the hint.
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::Results);
    EXPECT_EQ(screen.tiles()->count(), 0);
    EXPECT_EQ(screen.noResultsTitle(), u"Nothing uses your pantry yet"_s);
    EXPECT_EQ(screen.noResultsHint(), u"Add a few more things you have to see recipes here."_s);
    EXPECT_EQ(screen.subtitle(), u"1 item in your pantry  ·  No recipes use them yet"_s);
}

TEST_F(StockedPantry, FiltersThatLeaveNothingSaySoWithoutTheHint)
{
    PantryCookingModel &screen = open();
    screen.chooseCourse(u"breakfast"_s);
    // Breakfast leaves only the pancakes, which lack nothing, while this filter wants one or two
    // missing foods, so no tile remains. Three recipes do use the pantry, hence the title speaks
    // of the filters and the hint stays empty.
    screen.chooseFilter(u"missingFew"_s);
    EXPECT_EQ(screen.tiles()->count(), 0);
    EXPECT_EQ(screen.noResultsTitle(), u"No recipes match these filters"_s);
    EXPECT_EQ(screen.noResultsHint(), QString());
}

TEST_F(StockedPantry, TheSubtitleCountsTheItemsAndTheRecipesOfTheCookbookChosen)
{
    PantryCookingModel &screen = open();
    // The cake is the fourth recipe in the library but uses nothing on hand, so it is not counted.
    // For the same reason Baking, which holds the pancakes and the cake, counts one.
    EXPECT_EQ(screen.subtitle(), u"3 items in your pantry  ·  3 recipes use them"_s);
    screen.chooseCookbook(u"baking"_s);
    EXPECT_EQ(screen.subtitle(), u"3 items in your pantry  ·  1 recipe in Baking uses them"_s);
    // The course and the readiness do not narrow the count.
    screen.chooseFilter(u"missingFew"_s);
    // The pancakes lack nothing, so this filter empties the list, and the subtitle still says 1
    // recipe.
    EXPECT_EQ(screen.subtitle(), u"3 items in your pantry  ·  1 recipe in Baking uses them"_s);
}

TEST_F(StockedPantry, TilesShowCoverageWhatIsOnHandAndWhatIsMissing)
{
    open();
    // The order follows coverage: 3 of 3, then 2 of 3, then 1 of 7. The cake, at 0 of 2, gets no
    // tile at all.
    EXPECT_EQ(listed(), (QStringList { u"pancakes"_s, u"omelette"_s, u"stew"_s }));

    const PantryMatchTile pancakes = tileOf(u"pancakes"_s);
    EXPECT_TRUE(pancakes.ready);
    EXPECT_FALSE(pancakes.hasMissing);
    EXPECT_EQ(pancakes.coverageText, u"Ready now"_s);
    EXPECT_EQ(pancakes.coverage, 1.0);

    const PantryMatchTile omelette = tileOf(u"omelette"_s);
    // Two of three is 66.7%, shown as 67%. With the optional parsley counted it would be 2 of 4
    // and 50%.
    EXPECT_EQ(omelette.coverageText, u"2 of 3 in your pantry  ·  67%"_s);
    EXPECT_EQ(omelette.fromPantry, u"From your pantry: butter, milk"_s);
    EXPECT_EQ(omelette.fromPantryTip, u"butter: butter\nmilk: milk"_s);
    // The recipe's line is "2 eggs"; the pill names the food without its amount. Parsley is kept
    // out of the pills and has a text of its own.
    EXPECT_EQ(omelette.missingPills, QStringList { u"eggs"_s });
    EXPECT_EQ(omelette.moreMissing, QString());
    EXPECT_EQ(omelette.optionalMissing, u"Optional: parsley"_s);
    EXPECT_TRUE(omelette.favourite);
    EXPECT_TRUE(omelette.hasMissing);

    const PantryMatchTile stew = tileOf(u"stew"_s);
    EXPECT_EQ(stew.coverageText, u"1 of 7 in your pantry  ·  14%"_s);
    // Six foods are missing and at most four pills are shown, in the recipe's order, which leaves
    // celery and leeks for "+2 more".
    EXPECT_EQ(stew.missingPills, (QStringList { u"beef"_s, u"carrots"_s, u"onions"_s, u"potatoes"_s }));
    EXPECT_EQ(stew.moreMissing, u"+2 more"_s);
    EXPECT_FALSE(stew.favourite);
}

TEST_F(PantryCookingModelTest, CoverageRoundsHalvesAwayFromZero)
{
    add({ { .id = u"eighth"_s,
        .title = u"Eighth"_s,
        .lines = { u"butter"_s, u"beef"_s, u"carrots"_s, u"onions"_s, u"potatoes"_s, u"celery"_s, u"leeks"_s, u"garlic"_s } } });
    stock({ u"butter"_s });
    open();
    // One of eight is exactly 12.5%. Rounding halves to the even neighbour would give 12, so this
    // value tells the two ways of rounding apart.
    EXPECT_EQ(tileOf(u"eighth"_s).coverageText, u"1 of 8 in your pantry  ·  13%"_s);
}

TEST_F(PantryCookingModelTest, ARowOpensThePreferredCopyByItsEncodedId)
{
    // The id holds a slash and a question mark, which unencoded would split the path and start a
    // query. The key stays the raw id; only the location is encoded. The bracketed tag is dropped
    // from the title shown.
    add({ { .id = u"a/b?c"_s, .title = u"[Quick] Toast"_s, .lines = { u"bread"_s } } });
    stock({ u"bread"_s });
    open();
    const PantryMatchTile toast = tileOf(u"a/b?c"_s);
    EXPECT_EQ(toast.location, u"/recipe/a%2Fb%3Fc"_s);
    EXPECT_EQ(toast.title, u"Toast"_s);
}

TEST_F(StockedPantry, TheActionsOfARowAddToTheShoppingListAndToThePantry)
{
    PantryCookingModel &screen = open();
    screen.addToPantry(u"eggs"_s);
    // Adding to the pantry finishes later, so the banner marks its end. By the time it shows, the
    // eggs must be in the pantry, which is checked without another wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return snackbar.current() != nullptr; }, 5000));
    EXPECT_EQ(snackbar.current()->message(), u"Added eggs to your pantry"_s);
    EXPECT_EQ(snackbar.current()->actionLabel(), u"Undo"_s);
    EXPECT_TRUE(pantryState.value()->names().contains(u"eggs"_s));

    screen.addMissing(u"stew"_s);
    settleDatabase(databases.database());
    // The stew lacks six of its seven foods. A count of 6 shows that each missing food became a
    // row and that the butter on hand did not.
    EXPECT_EQ(run([](Executor &executor) { return executor.selectFirst(u"SELECT COUNT(*) FROM shopping_list_items"_s)->values().first().toInteger(); }), 6);
}

TEST_F(StockedPantry, ChipsCountWithinTheScopeAndTheMenusOverEveryUsableRecipe)
{
    PantryCookingModel &screen = open();
    // The omelette lacks one food and falls under "Missing 1 to 2". The stew lacks six, so it
    // counts under "All" alone and the last two chips need not add up to the first.
    EXPECT_EQ(labels(screen.filterChoices()), (QStringList { u"All  3"_s, u"Ready now  1"_s, u"Missing 1 to 2  1"_s }));
    // Breakfast's display name comes before Main Dish; both main courses count as one key.
    EXPECT_EQ(labels(screen.courseChoices()), (QStringList { u"All courses"_s, u"Breakfast  1"_s, u"Main Dish  2"_s }));
    EXPECT_EQ(labels(screen.cookbookChoices()), (QStringList { u"All cookbooks"_s, u"Baking  1"_s, u"My Recipes  2"_s }));
    EXPECT_TRUE(screen.showsCourseMenu());
    EXPECT_TRUE(screen.showsCookbookMenu());
    EXPECT_TRUE(screen.cookbookChoices().first().allCookbooks);

    screen.chooseCourse(u"main"_s);
    // The course narrows the chips to the omelette and the stew, neither of them ready. A chip
    // that counts zero is still offered.
    EXPECT_EQ(labels(screen.filterChoices()), (QStringList { u"All  2"_s, u"Ready now  0"_s, u"Missing 1 to 2  1"_s }));
    EXPECT_EQ(screen.courseLabel(), u"Main Dish"_s);
    EXPECT_EQ(labels(screen.courseChoices()), (QStringList { u"All courses"_s, u"Breakfast  1"_s, u"Main Dish  2"_s }));
    EXPECT_EQ(listed(), (QStringList { u"omelette"_s, u"stew"_s }));

    screen.chooseFilter(u"missingFew"_s);
    EXPECT_EQ(listed(), QStringList { u"omelette"_s });
    // The menus still count every recipe that uses the pantry.
    EXPECT_EQ(labels(screen.cookbookChoices()), (QStringList { u"All cookbooks"_s, u"Baking  1"_s, u"My Recipes  2"_s }));

    screen.chooseCookbook(u"baking"_s);
    // The three choices apply together: Baking has one usable recipe, the pancakes, and they are
    // neither a main course nor missing anything.
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(screen.cookbookLabel(), u"Baking"_s);
    // An empty course means all courses, as an empty id does for cookbooks, whereas the readiness
    // filter has a key of its own, "all". The cookbook stays chosen, so only the pancakes come
    // back.
    screen.chooseCourse(QString());
    screen.chooseFilter(u"all"_s);
    EXPECT_EQ(listed(), QStringList { u"pancakes"_s });
    EXPECT_EQ(screen.courseLabel(), u"All courses"_s);
}

TEST_F(PantryCookingModelTest, CoursesSortByDisplayNameInCodeUnitOrderAndAChosenOneStaysOffered)
{
    add({ { .id = u"soup"_s, .title = u"Soup"_s, .lines = { u"leeks"_s }, .course = u"soup"_s },
        { .id = u"tart"_s, .title = u"Tart"_s, .lines = { u"leeks"_s }, .course = u"Dessert"_s },
        { .id = u"gratin"_s, .title = u"Gratin"_s, .lines = { u"leeks"_s }, .course = u"Zucchini night"_s } });
    stock({ u"leeks"_s });
    PantryCookingModel &screen = open();
    // A course of the user's own shows as its key, in lower case, after every capital.
    EXPECT_EQ(labels(screen.courseChoices()), (QStringList { u"All courses"_s, u"Dessert  1"_s, u"soup  1"_s, u"zucchini night  1"_s }));
    screen.chooseCourse(u"appetizer"_s);
    // No recipe has this course, so it is offered only because it is chosen, with a count of 0 and
    // in its sorted place. Without the entry the menu could not show the current choice.
    EXPECT_EQ(labels(screen.courseChoices()), (QStringList { u"All courses"_s, u"Appetizer  0"_s, u"Dessert  1"_s, u"soup  1"_s, u"zucchini night  1"_s }));
    EXPECT_EQ(screen.tiles()->count(), 0);
}

TEST_F(PantryCookingModelTest, TheCookbookMenuNeedsTwoCookbooksWithUsableRecipesOrAChoice)
{
    // addCookbook() sets only an id and a name, so the picture is written straight to the table.
    run([](Executor &executor) { executor.execute(u"UPDATE cookbooks SET image_path = ? WHERE id = ?"_s, { u"/covers/baking.jpg"_s, u"baking"_s }); });
    add({ { .id = u"toast"_s, .title = u"Toast"_s, .lines = { u"bread"_s } },
        { .id = u"bun"_s, .title = u"Bun"_s, .lines = { u"flour"_s }, .cookbookId = u"baking"_s } });
    stock({ u"bread"_s });
    PantryCookingModel &screen = open();
    // Two cookbooks exist, but the bun needs flour, which is not on hand, so only My Recipes has a
    // usable recipe.
    EXPECT_FALSE(screen.showsCookbookMenu());

    screen.chooseCookbook(u"baking"_s);
    // The choice alone brings the menu up, even with 0 recipes in Baking; otherwise there would be
    // no way back to all cookbooks.
    EXPECT_TRUE(screen.showsCookbookMenu());
    EXPECT_EQ(labels(screen.cookbookChoices()), (QStringList { u"All cookbooks"_s, u"Baking  0"_s, u"My Recipes  1"_s }));
    EXPECT_EQ(screen.cookbookChoices().at(1).imagePath, u"/covers/baking.jpg"_s);
    EXPECT_EQ(screen.cookbookImage(), u"/covers/baking.jpg"_s);

    stock({ u"flour"_s });
    settle();
    // Flour has made the bun usable, so both cookbooks now count. Dropping the choice first makes
    // sure the menu shows for that reason and not because of the choice.
    screen.chooseCookbook(QString());
    EXPECT_TRUE(screen.showsCookbookMenu());
}

TEST_F(StockedPantry, OpeningStartsInTheLibrarysCookbookOnlyWithTwoCookbooksOrMore)
{
    selectedCookbook = u"baking"_s;
    EXPECT_EQ(open().cookbookId(), u"baking"_s);
    EXPECT_EQ(listed(), QStringList { u"pancakes"_s });
    // Taken once: the library's cookbook moving later changes nothing.
    selectedCookbook = u"starter"_s;
    // The third cookbook makes the list of cookbooks change, an occasion on which the model might
    // have taken the library's choice again.
    addCookbook(u"third"_s, u"Third"_s);
    settle();
    EXPECT_EQ(model->cookbookId(), u"baking"_s);
}

TEST_F(PantryCookingModelTest, OpeningWithASingleCookbookStartsUnscoped)
{
    // Only "starter" is left, so the library's choice of it is ignored and the screen opens on all
    // cookbooks.
    deleteCookbook(u"baking"_s);
    add({ { .id = u"toast"_s, .title = u"Toast"_s, .lines = { u"bread"_s } } });
    stock({ u"bread"_s });
    selectedCookbook = u"starter"_s;
    EXPECT_EQ(open().cookbookId(), QString());
}

TEST_F(StockedPantry, DeletingTheChosenCookbookLetsTheChoiceGo)
{
    PantryCookingModel &screen = open();
    screen.chooseCookbook(u"baking"_s);
    deleteCookbook(u"baking"_s);
    settle();
    EXPECT_EQ(screen.cookbookId(), QString());
    EXPECT_EQ(screen.cookbookLabel(), u"All cookbooks"_s);
}

TEST_F(StockedPantry, AFailedRankingShowsTheErrorOnlyWithoutAnEarlierList)
{
    // Set before open(), so the model subscribes to the relay and finds the failure already there.
    relayMatches = true;
    relay.fail(u"disk I/O error"_s);
    PantryCookingModel &screen = open();
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::Failed);
    EXPECT_EQ(screen.errorText(), u"Something went wrong: disk I/O error"_s);

    settleDatabase(databases.database(), 4);
    // The real ranking goes on beside the relay and supplies a genuine list for it. This has to be
    // a fatal assertion, because the value is dereferenced next.
    ASSERT_TRUE(QTest::qWaitFor([this] { return cooking.matches.value().has_value(); }, 5000));
    relay.set(*cooking.matches.value());
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::Results);
    relay.fail(u"disk I/O error"_s);
    // Once a list has arrived, a later failure leaves it standing, so the body stays Results and
    // the three tiles remain.
    EXPECT_EQ(screen.body(), PantryCookingModel::Body::Results);
    EXPECT_EQ(listed(), (QStringList { u"pancakes"_s, u"omelette"_s, u"stew"_s }));
}

TEST_F(PantryCookingModelTest, TheDueBannerCountsTheItemsPastTheirShelfLife)
{
    stock({ u"spinach"_s, u"chicken breast"_s, u"rice"_s });
    PantryCookingModel &screen = open();
    EXPECT_EQ(screen.dueBanner(), QString());
    clock.advanceMillis(qint64(10) * 24 * 60 * 60 * 1000);
    // Stocking milk gives the model a changed pantry to count again after the clock has moved. Of
    // the four items the milk is new and the rice keeps longer than ten days, which leaves the
    // spinach and the chicken breast.
    stock({ u"milk"_s });
    settle();
    EXPECT_EQ(screen.dueBanner(), u"Still have these?  ·  2 items to check"_s);
}

TEST_F(StockedPantry, AChipChangeAndANewRankingMoveRowsWithoutAReset)
{
    PantryCookingModel &screen = open();
    // Checks the model's signals against its rows while they change and aborts on a contradiction,
    // so a wrong row index shows up here rather than in a view.
    QAbstractItemModelTester tester(screen.tiles(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QSignalSpy resets(screen.tiles(), &QAbstractItemModel::modelReset);
    const QSignalSpy removed(screen.tiles(), &QAbstractItemModel::rowsRemoved);
    const QSignalSpy changed(screen.tiles(), &QAbstractItemModel::dataChanged);
    screen.chooseFilter(u"readyNow"_s);
    EXPECT_EQ(listed(), QStringList { u"pancakes"_s });
    // The omelette and the stew sit next to each other below the pancakes, so one signal covers
    // the removal of both.
    EXPECT_EQ(removed.count(), 1);
    screen.chooseFilter(u"all"_s);

    // A new ranking that changes one recipe's tile alone: the omelette, ready now and a favourite,
    // moves to the top.
    const QSignalSpy moved(screen.tiles(), &QAbstractItemModel::rowsMoved);
    // With eggs the omelette has 3 of 3, level with the pancakes, and being a favourite decides
    // the tie.
    stock({ u"eggs"_s });
    settle();
    EXPECT_EQ(listed(), (QStringList { u"omelette"_s, u"pancakes"_s, u"stew"_s }));
    EXPECT_TRUE(tileOf(u"omelette"_s).ready);
    EXPECT_EQ(moved.count(), 1);
    // This spy has listened since before the first chip change, so the single signal also shows
    // that filtering alone rewrites no tile. The stew and the pancakes keep their contents and
    // send nothing.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

} // namespace
} // namespace bw::test
