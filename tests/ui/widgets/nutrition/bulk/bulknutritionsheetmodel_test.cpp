/*
 * Drives the bulk nutrition sheet's model from loading through choice and run to the result, with
 * a scripted runner in place of the real calculator. A test fills the fixture's script before
 * opening a sheet, and sets the report or failure before letting the run end. Loading and running
 * are asynchronous, so the helpers spin the event loop until the model's body or the script's
 * counter changes. Script, sync count and opened ids belong to the fixture and carry over between
 * sheets, so a test that opens several has to remove the old model and reset what it checks.
 */
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetmodel.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/ui/widgets/nutrition/bulk/scriptedrunner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

using Body = BulkNutritionSheetModel::Body;
using Scope = BulkNutritionSheetModel::Scope;

// The isEstimated flag is what separates a calculated record from one entered by hand or delivered
// with the recipe: a record without it counts as entered.
const QString estimated = uR"({"calories":210,"isEstimated":true})"_s;
const QString entered = uR"({"calories":180})"_s;

// Leaving out the nutrition argument gives a recipe without a record, which the sheet counts as
// having no nutrition yet.
Recipe recipe(const QString &id, const std::optional<QString> &nutrition = std::nullopt)
{
    return Recipe(Recipe::Fields { .id = id, .cookbookId = u"soups"_s, .title = u"Title of "_s + id, .nutritionJson = nutrition });
}

// Builds a report entry. The title is derived from the id, so expected row texts can be written
// out directly, such as "Title of a" for "a".
BulkNutritionRecipe reported(const QString &id, int matched, int total, bool external = false)
{
    return { .id = id, .title = u"Title of "_s + id, .matched = matched, .total = total, .external = external };
}

// A model is created with plain new and has no parent here. It ends in one of three ways: the test
// deletes it, it goes by itself after its view closed and its run ended, or the destructor below
// deletes it.
class BulkNutritionSheetModelTest : public ::testing::Test
{
protected:
    // A sheet over the soups cookbook (or the library), loaded; the open action records what it opens.
    BulkNutritionSheetModel &open(bool withCookbook = true, bool canOpen = true)
    {
        BulkNutritionSheetRequest request;
        if (withCookbook) {
            request.cookbook = Cookbook(Cookbook::Fields { .id = u"soups"_s, .name = u"Soups"_s });
        }
        if (canOpen) {
            // The action writes into the fixture, which outlives the model because the destructor
            // deletes the model before the members go.
            request.openRecipe = [this](const QString &id) { opened.append(id); };
        }
        // The runner keeps a reference to the script. Assigning a fresh script between sheets
        // changes that same object in place, so the reference stays valid.
        model = new BulkNutritionSheetModel(
            std::move(request), std::make_unique<test::ScriptedRunner>(script), [this] { ++syncs; }, catalogue);
        model->start();
        // A failed load also leaves Loading, for Failure, so this wait ends in both cases and the
        // caller checks which body it got.
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->body() != Body::Loading; }));
        return *model;
    }
    // Starts the run and waits until the runner has it.
    void startRun()
    {
        // The wait expects the counter to be exactly 1. A second sheet in the same test therefore
        // needs a reset script first, otherwise its run makes the counter 2 and the wait times
        // out.
        model->calculate();
        ASSERT_TRUE(QTest::qWaitFor([this] { return script.runs == 1; }));
    }
    void endRun()
    {
        // finish copies the script's report and failure into the waiting run at this moment, so
        // both must be set before endRun is called. A model that has already deleted itself counts
        // as ended too.
        script.finish();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !model || model->body() != Body::Running; }));
    }
    QStringList rows(const BulkNutritionRecipeRows &list, int role) const
    {
        QStringList texts;
        // Reads the list through index and data, as a view would, and keeps the row order so that
        // comparisons also check the order.
        for (int row = 0; row < list.rowCount(); ++row) {
            texts.append(list.data(list.index(row), role).toString());
        }
        return texts;
    }

    ~BulkNutritionSheetModelTest() override
    {
        // A test may leave its run waiting, as the progress test does. The run is ended here,
        // while the model and the script still exist; without a run, finishAndWait returns true at
        // once.
        EXPECT_TRUE(script.finishAndWait());
        // The pointer is null when the model has already gone, and deleting null does nothing.
        delete model;
    }

    Catalogue catalogue;
    test::RunnerScript script;
    // Turns null when the model is destroyed, which is how the tests see that a model deleted
    // itself.
    QPointer<BulkNutritionSheetModel> model;
    QStringList opened;
    // Counts the sync requests of the sheets a test opens. It is separate from the script, so
    // resetting the script does not clear it.
    int syncs = 0;
};

// The counts come from the loaded records: no record is missing, a record is existing, and an
// existing one without the estimated flag is also entered. One recipe without a record and two
// entered ones give 1 missing, 2 existing and 2 entered, with option counts 1 and 3. The line
// about entered recipes is empty when there are none, while the other texts show their 0.
TEST_F(BulkNutritionSheetModelTest, TheChoiceCountsWhatTheRecipesHoldAndOffersOnlyAScopeWithWork)
{
    struct Case
    {
        const char *name;
        QList<Recipe> recipes;
        bool hasRecipes;
        QString missing;
        QString existing;
        QString entered;
        QString onlyMissingOption;
        QString allOption;
        bool calculatesMissing;
        bool calculatesAll;
    };
    const QList<Case> cases {
        { "a cookbook without recipes",
            {},
            false,
            u"0 recipes have no nutrition yet"_s,
            u"0 recipes already have nutrition"_s,
            {},
            u"Only recipes without nutrition (0)"_s,
            u"All recipes (0)"_s,
            false,
            false },
        { "every recipe with nutrition",
            { recipe(u"a"_s, estimated), recipe(u"b"_s, estimated) },
            true,
            u"0 recipes have no nutrition yet"_s,
            u"2 recipes already have nutrition"_s,
            {},
            u"Only recipes without nutrition (0)"_s,
            u"All recipes (2)"_s,
            false,
            true },
        { "three, two entered by hand",
            { recipe(u"a"_s), recipe(u"b"_s, entered), recipe(u"c"_s, entered) },
            true,
            u"1 recipe has no nutrition yet"_s,
            u"2 recipes already have nutrition"_s,
            u"2 of them were entered by hand or came with the recipe"_s,
            u"Only recipes without nutrition (1)"_s,
            u"All recipes (3)"_s,
            true,
            true },
        { "one entered, one estimated",
            { recipe(u"a"_s, entered), recipe(u"b"_s, estimated) },
            true,
            u"0 recipes have no nutrition yet"_s,
            u"2 recipes already have nutrition"_s,
            u"1 of them was entered by hand or came with the recipe"_s,
            u"Only recipes without nutrition (0)"_s,
            u"All recipes (2)"_s,
            false,
            true },
    };
    for (const Case &c : cases) {
        script.recipes = c.recipes;
        BulkNutritionSheetModel &sheet = open();
        EXPECT_EQ(sheet.body(), Body::Choice) << c.name;
        EXPECT_EQ(sheet.hasRecipes(), c.hasRecipes) << c.name;
        EXPECT_EQ(sheet.missingText(), c.missing) << c.name;
        EXPECT_EQ(sheet.existingText(), c.existing) << c.name;
        EXPECT_EQ(sheet.enteredText(), c.entered) << c.name;
        EXPECT_EQ(sheet.onlyMissingOption(), c.onlyMissingOption) << c.name;
        EXPECT_EQ(sheet.allOption(), c.allOption) << c.name;
        // A sheet starts with MissingOnly, so the first canCalculate check is about that scope and
        // the second, after setScope, about all recipes. A scope with a count of 0 cannot be
        // calculated.
        EXPECT_EQ(sheet.scope(), Scope::MissingOnly) << c.name;
        EXPECT_EQ(sheet.canCalculate(), c.calculatesMissing) << c.name;
        sheet.setScope(Scope::All);
        EXPECT_EQ(sheet.canCalculate(), c.calculatesAll) << c.name;
        // open overwrites the pointer without deleting what it held, so the finished sheet has to
        // go before the next round.
        delete model;
    }
}

TEST_F(BulkNutritionSheetModelTest, TheHeaderNamesTheCookbookOrAllCookbooksAndLoadsTheirRecipes)
{
    EXPECT_EQ(open(true).subtitle(), u"Soups"_s);
    delete model;
    EXPECT_EQ(open(false).subtitle(), u"All your cookbooks"_s);
    // The empty second entry is how the runner records a load of the whole library, so this also
    // proves which of its two load calls was used.
    EXPECT_EQ(script.loaded, (QStringList { u"soups"_s, QString() }));
}

TEST_F(BulkNutritionSheetModelTest, AFailedLoadShowsTheFailureWithItsLine)
{
    script.loadFailure = u"disk gone"_s;
    // The capture has to exist before open, because the load fails and writes its line while open
    // waits.
    test::DiagnosticCapture lines;
    BulkNutritionSheetModel &sheet = open();
    EXPECT_EQ(sheet.body(), Body::Failure);
    EXPECT_EQ(lines.linesOf(u"BulkNutritionSheet"), QStringList { u"[BulkNutritionSheet] load: disk gone"_s });
    EXPECT_FALSE(sheet.refusesDismissal());
}

// The text names the recipe being worked on, which is the finished ones plus one, held at the
// total: 2 of 45 done reads "recipe 3 of 45", 45 of 45 stays at 45, and 0 of 0 reads 0.
TEST_F(BulkNutritionSheetModelTest, TheRunShowsWhichRecipeOfHowManyIsBeingCalculated)
{
    script.recipes = { recipe(u"a"_s), recipe(u"b"_s, entered) };
    BulkNutritionSheetModel &sheet = open();
    sheet.setScope(Scope::All);
    startRun();
    EXPECT_EQ(sheet.body(), Body::Running);
    EXPECT_TRUE(sheet.refusesDismissal());
    EXPECT_EQ(script.selection.size(), 2);
    EXPECT_EQ(script.scope, BulkNutritionScope::All);
    EXPECT_EQ(script.languageCode, u"en"_s);
    // Before the run's first report: the chosen scope's count, no title.
    EXPECT_EQ(sheet.progressText(), u"Calculating recipe 1 of 2"_s);
    EXPECT_EQ(sheet.progressTitle(), QString());

    struct Case
    {
        int done;
        int total;
        std::optional<QString> title;
        QString text;
        bool indeterminate;
    };
    const QList<Case> cases {
        { 2, 45, u"Minestrone"_s, u"Calculating recipe 3 of 45"_s, false },
        { 0, 45, u"Borscht"_s, u"Calculating recipe 1 of 45"_s, false },
        // The last report: every recipe done, no title.
        { 45, 45, std::nullopt, u"Calculating recipe 45 of 45"_s, false },
        // An empty work list: the bar has no value and k is 0.
        { 0, 0, std::nullopt, u"Calculating recipe 0 of 0"_s, true },
    };
    for (const Case &c : cases) {
        // The script calls the model's receiver directly and the model takes the values within
        // that call, so they can be read without spinning the event loop.
        script.progress(c.done, c.total, c.title);
        EXPECT_EQ(sheet.progressText(), c.text) << c.text.toStdString();
        EXPECT_EQ(sheet.progressTitle(), c.title.value_or(QString())) << c.text.toStdString();
        EXPECT_EQ(sheet.isProgressIndeterminate(), c.indeterminate) << c.text.toStdString();
    }
    script.progress(9, 45, u"Goulash"_s);
    // The bar uses the finished count, 9 / 45 = 0.2, not the number shown in the text, which would
    // be 10.
    EXPECT_DOUBLE_EQ(sheet.progressFraction(), 9.0 / 45);

    // A sheet starts one run only.
    sheet.calculate();
    // Gives a wrongly started second run the chance to reach the runner before the counter is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(script.runs, 1);
}

// Stopping has two stages: stop marks the control and disables itself at once, but the body stays
// on the run until the runner returns its report.
TEST_F(BulkNutritionSheetModelTest, StopDisablesAtOnceAndTheReportSaysTheRecipesSoFarAreSaved)
{
    script.recipes = { recipe(u"a"_s), recipe(u"b"_s) };
    BulkNutritionSheetModel &sheet = open();
    startRun();
    EXPECT_TRUE(sheet.canStop());
    // The spy is attached after the run started, so the signals it counts come from stop and not
    // from the start.
    QSignalSpy changed(&sheet, &BulkNutritionSheetModel::changed);
    sheet.stop();
    EXPECT_FALSE(sheet.canStop());
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(script.control->isStopped());

    // One recipe was calculated and one not reached; the latter is what the skipped line counts
    // here.
    script.report = { .calculated = { reported(u"a"_s, 4, 4) }, .notReached = 1, .stopped = true };
    endRun();
    EXPECT_EQ(sheet.body(), Body::Result);
    EXPECT_FALSE(sheet.refusesDismissal());
    EXPECT_EQ(sheet.resultHeading(), u"Stopped. The recipes calculated so far are saved."_s);
    EXPECT_EQ(sheet.calculatedText(), u"1 recipe calculated"_s);
    EXPECT_EQ(sheet.skippedText(), u"1 recipe skipped"_s);
}

// Skipped adds up the recipes without ingredients, the failed ones and those skipped before the
// run: 1 + 1 + 4 = 6. The group of recipes not calculated lists just the first two kinds, in that
// order. A match of 6 out of 10 is below 70% and is listed, while 7 out of 10 is exactly 70% and
// is not. The external sub-recipe is part of the 2 calculated and is mentioned again on its own
// line.
TEST_F(BulkNutritionSheetModelTest, TheReportListsItsLinesAndGroups)
{
    struct Case
    {
        const char *name;
        BulkNutritionReport report;
        QString heading;
        QString calculated;
        QString external;
        QString skipped;
        QString lowMatchTitle;
        QStringList lowMatch;
        QString notCalculatedTitle;
        QStringList notCalculated;
    };
    const QList<Case> cases {
        { "everything calculated, nothing skipped",
            { .calculated = { reported(u"a"_s, 7, 10), reported(u"b"_s, 3, 3) } },
            u"Nutrition calculated"_s,
            u"2 recipes calculated"_s,
            {},
            u"0 recipes skipped"_s,
            {},
            {},
            {},
            {} },
        { "a sub-recipe, a low match and recipes not calculated",
            { .calculated = { reported(u"a"_s, 6, 10), reported(u"sub"_s, 2, 2, true) },
                .noIngredients = { reported(u"empty"_s, 0, 0) },
                .failed = { reported(u"odd"_s, 0, 3) },
                .skippedBefore = 4 },
            u"Nutrition calculated"_s,
            u"2 recipes calculated"_s,
            u"Includes 1 sub-recipe from another cookbook"_s,
            u"6 recipes skipped"_s,
            u"1 recipe matched less than 70% of its ingredients"_s,
            { u"Title of a|6 of 10 matched"_s },
            u"2 recipes could not be calculated"_s,
            { u"Title of empty|No ingredients"_s, u"Title of odd|No ingredient was recognized"_s } },
    };
    for (const Case &c : cases) {
        // Sets the run counter back to 0 for startRun and drops the report and the ended run of
        // the previous sheet.
        script = {};
        script.recipes = { recipe(u"a"_s) };
        BulkNutritionSheetModel &sheet = open();
        startRun();
        script.report = c.report;
        endRun();
        EXPECT_EQ(sheet.resultHeading(), c.heading) << c.name;
        EXPECT_EQ(sheet.calculatedText(), c.calculated) << c.name;
        EXPECT_EQ(sheet.externalText(), c.external) << c.name;
        EXPECT_EQ(sheet.skippedText(), c.skipped) << c.name;
        EXPECT_EQ(sheet.lowMatchTitle(), c.lowMatchTitle) << c.name;
        EXPECT_EQ(sheet.notCalculatedTitle(), c.notCalculatedTitle) << c.name;
        // Joins title and subtitle of a row, so one comparison checks both roles, their pairing
        // and the row order.
        const auto joined = [this](const BulkNutritionRecipeRows &list) {
            QStringList both;
            const QStringList titles = rows(list, BulkNutritionRecipeRows::TitleRole);
            const QStringList subtitles = rows(list, BulkNutritionRecipeRows::SubtitleRole);
            for (qsizetype row = 0; row < titles.size(); ++row) {
                both.append(titles[row] + u'|' + subtitles[row]);
            }
            return both;
        };
        EXPECT_EQ(joined(*sheet.lowMatchRows()), c.lowMatch) << c.name;
        EXPECT_EQ(joined(*sheet.notCalculatedRows()), c.notCalculated) << c.name;
        // No report in this table sets sharedChanged, so no sync may be asked for.
        EXPECT_EQ(syncs, 0) << c.name;
        delete model;
    }
}

// The handler connected below runs inside the emission of closeRequested and must still find the
// opened list empty. That pins the order: signal first, then the open action. Without an action
// the call neither closes the sheet nor opens anything.
TEST_F(BulkNutritionSheetModelTest, ARowOpensItsRecipeAfterClosingTheSheetOnlyWithAnOpenAction)
{
    for (const bool canOpen : { true, false }) {
        script = {};
        script.recipes = { recipe(u"a"_s) };
        BulkNutritionSheetModel &sheet = open(true, canOpen);
        EXPECT_EQ(sheet.canOpenRecipes(), canOpen);
        startRun();
        script.report = { .failed = { reported(u"a"_s, 0, 2) } };
        endRun();
        QSignalSpy closing(&sheet, &BulkNutritionSheetModel::closeRequested);
        // The sheet closes before the recipe opens.
        QObject::connect(&sheet, &BulkNutritionSheetModel::closeRequested, &sheet, [this] { EXPECT_TRUE(opened.isEmpty()); });
        sheet.openRecipe(u"a"_s);
        EXPECT_EQ(closing.count(), canOpen ? 1 : 0);
        EXPECT_EQ(opened, canOpen ? QStringList { u"a"_s } : QStringList());
        opened.clear();
        delete model;
    }
}

TEST_F(BulkNutritionSheetModelTest, ARunThatWroteIntoASharedCookbookAsksForOneSyncEvenWhenTheSheetHasGone)
{
    script.recipes = { recipe(u"a"_s) };
    BulkNutritionSheetModel &sheet = open();
    startRun();
    script.report = { .calculated = { reported(u"a"_s, 2, 2) }, .sharedChanged = true };
    endRun();
    // The request is made once for the whole run, by the time the result shows.
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(sheet.body(), Body::Result);
    delete model;

    // Closed while running: the run is stopped, its report still asks for the sync, and the model
    // goes once the run has ended.
    script = {};
    script.recipes = { recipe(u"a"_s) };
    // The returned reference is ignored on purpose: this model deletes itself, so it is reached
    // through the weak pointer alone.
    open();
    startRun();
    model->viewClosed();
    EXPECT_TRUE(script.control->isStopped());
    // Turning the event loop must not remove the model while its run is still waiting for the
    // script.
    QCoreApplication::processEvents();
    ASSERT_TRUE(model);
    script.progress(1, 1, u"Late"_s);
    // Progress that arrives after the view closed is dropped, so the title stays empty instead of
    // reading "Late".
    EXPECT_EQ(model->progressTitle(), QString());
    script.report = { .calculated = { reported(u"a"_s, 2, 2) }, .stopped = true, .sharedChanged = true };
    // endRun would also be content with a mere change of body, so the test finishes the script
    // itself and waits for the model to be gone.
    script.finish();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !model; }));
    // One request from each of the two sheets; the second came although its run had been stopped.
    EXPECT_EQ(syncs, 2);
}

TEST_F(BulkNutritionSheetModelTest, AFailedRunShowsTheFailureWithItsLine)
{
    script.recipes = { recipe(u"a"_s) };
    BulkNutritionSheetModel &sheet = open();
    startRun();
    // Starting the capture after the run has begun leaves the load out of it, so the one expected
    // line belongs to the run.
    test::DiagnosticCapture lines;
    // A non-empty failure makes the scripted run throw instead of returning its report.
    script.runFailure = u"database is locked"_s;
    endRun();
    EXPECT_EQ(sheet.body(), Body::Failure);
    EXPECT_FALSE(sheet.refusesDismissal());
    EXPECT_EQ(lines.linesOf(u"BulkNutritionSheet"), QStringList { u"[BulkNutritionSheet] run: database is locked"_s });
    EXPECT_EQ(syncs, 0);
}

} // namespace
} // namespace bw::nutrition
