/*
 * Drives the update sheet's model against a scripted community-updates double and checks what the
 * user would see and what gets stored. Each test scripts `communityUpdates` first, because loading
 * reads the plan from it, then opens a sheet, makes choices and applies or skips. Outcomes are
 * read from three places: the model's state, the calls the double recorded, and the cookbook row's
 * pending version. That version starts at 4, is cleared once an update is recorded, and stays at 4
 * when an apply fails.
 */
#include "app/ui/screens/cookbooks/cookbookupdatesheetmodel.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/ui/screens/cookbooks/cookbookfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Plan = neighbours::CookbookUpdatePlan;

// Covers both kinds of changed recipe: c1 carries true in its last field and c2 false, and only a
// true one makes the sheet offer a choice. Positions run on from the added recipes (0 to 2) into
// the changed ones (3 and 4); a removed recipe has none.
Plan threeNewOneChangedOneRemoved()
{
    Plan plan;
    plan.version = 4;
    plan.added = { { 0, u"a1"_s, u"Leek soup"_s }, { 1, u"a2"_s, u"Pea soup"_s }, { 2, u"a3"_s, u"Bean soup"_s } };
    plan.changed = { { 3, u"c1"_s, u"Minestrone"_s, u"local_c1"_s, true }, { 4, u"c2"_s, u"Borscht"_s, u"local_c2"_s, false } };
    plan.removed = { { u"r1"_s, u"Gazpacho"_s, u"local_r1"_s } };
    return plan;
}

// Holds one sheet at a time over a stored cookbook "soups" that has a community source and a
// pending update.
class CookbookUpdateSheetTest : public CookbookScreensTest
{
protected:
    CookbookUpdateSheetTest()
    {
        run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s, .communitySourceId = u"pub_1"_s, .communityUpdateVersion = 4 });
        });
    }

    // Replaces the sheet of an earlier call, so references to the previous model dangle once this
    // returns. The wait ends when the state leaves Loading, whatever the result; on a timeout the
    // expectation fails but the model is still returned.
    CookbookUpdateSheetModel &openSheet()
    {
        sheet = std::make_unique<CookbookUpdateSheetModel>();
        sheet->setServices(&services());
        sheet->setCookbookId(u"soups"_s);
        sheet->load();
        EXPECT_TRUE(QTest::qWaitFor([this] { return sheet->state() != CookbookUpdateSheetModel::Loading; }));
        return *sheet;
    }
    void applyAndWait(bool skip)
    {
        // The count is taken before the apply and compared with "greater than", so the helper also
        // works in a loop or after a load where earlier applies have already raised it.
        const int before = communityUpdates.appliesFinished;
        sheet->apply(skip);
        EXPECT_TRUE(QTest::qWaitFor([&] { return communityUpdates.appliesFinished > before; }));
        settle();
    }
    // Gives nullopt both for a cleared version and for a missing cookbook row.
    std::optional<qint64> pendingVersion()
    {
        const std::optional<Cookbook> row = cookbook(u"soups"_s);
        return row ? row->communityUpdateVersion() : std::nullopt;
    }

    std::unique_ptr<CookbookUpdateSheetModel> sheet;
};

TEST_F(CookbookUpdateSheetTest, ListsTheChangesWithTheirHeadingsAndStartingChoices)
{
    communityUpdates.plan = threeNewOneChangedOneRemoved();
    communityUpdates.plan->newTitle = u"Soups of the World"_s;
    CookbookUpdateSheetModel &model = openSheet();

    EXPECT_EQ(model.state(), CookbookUpdateSheetModel::Reviewing);
    // The heading keeps the stored name; the plan's new title is shown apart from it until the
    // update is applied.
    EXPECT_EQ(model.title(), u"Update \"Soups\""_s);
    EXPECT_TRUE(model.showsDetails());
    EXPECT_EQ(model.newTitle(), u"Soups of the World"_s);
    EXPECT_EQ(model.addedHeading(), u"3 new recipes"_s);
    EXPECT_EQ(model.changedHeading(), u"2 changed recipes"_s);
    EXPECT_EQ(model.removedHeading(), u"1 recipe removed by the creator"_s);
    EXPECT_TRUE(model.showsChoices());
    // New recipes start ticked, while removals and new versions of changed recipes start off.
    // Applying without touching anything therefore adds recipes but neither deletes nor replaces
    // any.
    for (const QVariant &row : model.added()) {
        EXPECT_TRUE(row.toMap().value(u"ticked"_s).toBool());
    }
    EXPECT_FALSE(model.removed().first().toMap().value(u"ticked"_s).toBool());
    EXPECT_FALSE(model.changedRecipes().first().toMap().value(u"useNew"_s).toBool());
    // The key lists hold only departures from the starting choices, so all three are empty here.
    // Ticked new recipes are not listed; unticked ones would appear in skipAddedKeys().
    EXPECT_TRUE(model.useNewKeys().isEmpty());
    EXPECT_TRUE(model.removeKeys().isEmpty());
    EXPECT_TRUE(model.skipAddedKeys().isEmpty());
    // Loading a plan with changes applies nothing.
    EXPECT_TRUE(communityUpdates.applied.isEmpty());
}

TEST_F(CookbookUpdateSheetTest, HeadingsCountInTheSingularAndChipsOnlyForOwnEdits)
{
    Plan plan;
    plan.added = { { 0, u"a1"_s, u"Leek soup"_s } };
    // The false flag means there is nothing to choose for this recipe, so showsChoices() stays
    // false although a changed recipe is listed.
    plan.changed = { { 1, u"c2"_s, u"Borscht"_s, u"local_c2"_s, false } };
    communityUpdates.plan = plan;
    CookbookUpdateSheetModel &model = openSheet();
    EXPECT_EQ(model.addedHeading(), u"1 new recipe"_s);
    EXPECT_EQ(model.changedHeading(), u"1 changed recipe"_s);
    EXPECT_EQ(model.removedHeading(), QString());
    EXPECT_FALSE(model.showsChoices());
    EXPECT_FALSE(model.showsDetails());
}

TEST_F(CookbookUpdateSheetTest, TheChoicesReachTheApplyAsTheThreeSets)
{
    communityUpdates.plan = threeNewOneChangedOneRemoved();
    CookbookUpdateSheetModel &model = openSheet();

    // "Keep mine" on a recipe never switched leaves the set empty.
    model.chooseNewVersion(u"c1"_s, false);
    EXPECT_TRUE(model.useNewKeys().isEmpty());
    model.chooseNewVersion(u"c1"_s, true);
    EXPECT_EQ(model.useNewKeys(), QStringList { u"c1"_s });
    // Unticking puts a2 into the skip set, whereas ticking r1 puts it into the remove set. a1 and
    // a3 keep their ticks and c2 its default, so none of them reaches the apply in a set.
    model.setAddedTicked(u"a2"_s, false);
    model.setRemoveTicked(u"r1"_s, true);
    EXPECT_TRUE(model.removed().first().toMap().value(u"ticked"_s).toBool());

    // The spy has to exist before the apply, as it counts only signals emitted after its creation.
    QSignalSpy closing(&model, &CookbookUpdateSheetModel::closeRequested);
    applyAndWait(false);
    ASSERT_EQ(communityUpdates.applied.size(), 1);
    const ScriptedCommunityUpdates::Applied &applied = communityUpdates.applied.first();
    EXPECT_EQ(applied.skipAdded, QSet<QString> { u"a2"_s });
    EXPECT_EQ(applied.useNew, QSet<QString> { u"c1"_s });
    EXPECT_EQ(applied.remove, QSet<QString> { u"r1"_s });
    EXPECT_FALSE(applied.skipAll);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(banner(), u"\"Soups\" is up to date"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Success);
    EXPECT_EQ(pendingVersion(), std::nullopt);
}

TEST_F(CookbookUpdateSheetTest, ANewTitleNamesTheDoneBanner)
{
    // A new title alone counts as a change: the sheet stops at Reviewing rather than recording the
    // plan by itself, as it does when only the version is set.
    Plan plan;
    plan.newTitle = u"Soups of the World"_s;
    communityUpdates.plan = plan;
    CookbookUpdateSheetModel &model = openSheet();
    EXPECT_EQ(model.state(), CookbookUpdateSheetModel::Reviewing);
    applyAndWait(false);
    EXPECT_EQ(banner(), u"\"Soups of the World\" is up to date"_s);
}

TEST_F(CookbookUpdateSheetTest, APlanWithoutChangesIsRecordedWhileLoading)
{
    communityUpdates.plan = Plan { .version = 5 };
    CookbookUpdateSheetModel &model = openSheet();
    EXPECT_EQ(model.state(), CookbookUpdateSheetModel::UpToDate);
    EXPECT_EQ(model.message(), u"This cookbook is already up to date."_s);
    // The load itself made this one apply, with empty sets and without skipAll. The assertion
    // stops the test here if there was none, since first() must not be called on an empty list.
    ASSERT_EQ(communityUpdates.applied.size(), 1);
    const ScriptedCommunityUpdates::Applied &applied = communityUpdates.applied.first();
    EXPECT_TRUE(applied.useNew.isEmpty() && applied.remove.isEmpty() && applied.skipAdded.isEmpty());
    EXPECT_FALSE(applied.skipAll);
    // Nothing is left to apply from the sheet.
    model.apply(false);
    // Gives a wrongly started apply time to show up before the count is checked.
    settle();
    EXPECT_EQ(communityUpdates.applied.size(), 1);
}

TEST_F(CookbookUpdateSheetTest, AVanishedSourceAndAFailedLoadShowTheirMessages)
{
    communityUpdates.sourceGone = true;
    CookbookUpdateSheetModel &gone = openSheet();
    EXPECT_EQ(gone.state(), CookbookUpdateSheetModel::SourceGone);
    EXPECT_TRUE(gone.message().startsWith(u"This cookbook is no longer available in the Community"_s));
    settle();
    EXPECT_EQ(pendingVersion(), std::nullopt);

    // The script outlives a sheet, so the first case's flag must be reset before the next load.
    communityUpdates.sourceGone = false;
    communityUpdates.planFailure = u"offline"_s;
    // Capturing starts only now, so the lines checked below come from the failed load and not from
    // the vanished source.
    DiagnosticCapture diagnostics;
    // This destroys the first sheet; `gone` must not be used from here on.
    CookbookUpdateSheetModel &failed = openSheet();
    EXPECT_EQ(failed.state(), CookbookUpdateSheetModel::LoadFailed);
    EXPECT_EQ(failed.message(), u"Could not load the update. Check your connection and try again."_s);
    EXPECT_EQ(diagnostics.linesOf(u"CookbookUpdateSheet"), QStringList { u"[CookbookUpdateSheet] load: offline"_s });

    // No plan at all (no community source) is a failed load too, without a line.
    communityUpdates.planFailure.clear();
    diagnostics.clear();
    EXPECT_EQ(openSheet().state(), CookbookUpdateSheetModel::LoadFailed);
    EXPECT_TRUE(diagnostics.linesOf(u"CookbookUpdateSheet").isEmpty());
}

TEST_F(CookbookUpdateSheetTest, AFailedApplyKeepsTheChoicesAndReports)
{
    struct Case
    {
        const char *name;
        QString failure;
        // The apply ends without an exception but also without a result. The user sees the same
        // banner as for a thrown error, but no diagnostic line is written.
        bool answersNone;
        QStringList lines;
    };
    const std::vector<Case> cases {
        { "throws", u"disk full"_s, false, { u"[CookbookUpdateSheet] apply: disk full"_s } },
        { "answers none", {}, true, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        communityUpdates.plan = threeNewOneChangedOneRemoved();
        // Both failure settings are overwritten in each round, so the exception of the first case
        // cannot leak into the second.
        communityUpdates.applyFailure = c.failure;
        communityUpdates.applyAnswersNone = c.answersNone;
        CookbookUpdateSheetModel &model = openSheet();
        model.setRemoveTicked(u"r1"_s, true);
        QSignalSpy closing(&model, &CookbookUpdateSheetModel::closeRequested);
        DiagnosticCapture diagnostics;
        applyAndWait(false);
        EXPECT_EQ(diagnostics.linesOf(u"CookbookUpdateSheet"), c.lines);
        EXPECT_FALSE(model.applying());
        EXPECT_EQ(model.state(), CookbookUpdateSheetModel::Reviewing);
        // The ticked removal survives the failure, and with the state back at Reviewing the user
        // can try again without choosing anew.
        EXPECT_EQ(model.removeKeys(), QStringList { u"r1"_s });
        EXPECT_EQ(closing.size(), 0);
        EXPECT_EQ(banner(), u"The update could not be saved. Nothing in your cookbook was changed."_s);
        EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
        EXPECT_EQ(pendingVersion(), 4);
    }
}

TEST_F(CookbookUpdateSheetTest, WhileApplyingTheProgressCountsPhotosAndChoicesHold)
{
    communityUpdates.plan = threeNewOneChangedOneRemoved();
    // Three photos at 60 ms a step keep the apply running long enough to act in the middle of it.
    // Two of them fail, which turns the final banner into a warning but does not fail the update.
    communityUpdates.photos = 3;
    communityUpdates.photosFailing = 2;
    communityUpdates.photoStepMs = 60;
    CookbookUpdateSheetModel &model = openSheet();
    model.apply(false);
    EXPECT_TRUE(model.applying());
    // Waiting for the first photo makes sure the choices below arrive while the apply is under
    // way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.progressText() == u"Downloading images... (1/3)"_s; }));

    model.setAddedTicked(u"a1"_s, false);
    model.chooseNewVersion(u"c1"_s, true);
    model.setRemoveTicked(u"r1"_s, true);
    EXPECT_TRUE(model.skipAddedKeys().isEmpty());
    EXPECT_TRUE(model.useNewKeys().isEmpty());
    EXPECT_TRUE(model.removeKeys().isEmpty());
    // A second press while one runs starts nothing.
    model.apply(false);

    EXPECT_TRUE(QTest::qWaitFor([&] { return communityUpdates.appliesFinished == 1; }));
    settle();
    // One recorded apply shows that the second press was dropped, not queued.
    EXPECT_EQ(communityUpdates.applied.size(), 1);
    EXPECT_EQ(banner(), u"\"Soups\" is up to date\n2 photos could not be downloaded"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Warning);
}

TEST_F(CookbookUpdateSheetTest, SkippingRecordsTheVersionAndClosesWithoutABanner)
{
    communityUpdates.plan = threeNewOneChangedOneRemoved();
    communityUpdates.photos = 2;
    CookbookUpdateSheetModel &model = openSheet();
    QSignalSpy closing(&model, &CookbookUpdateSheetModel::closeRequested);
    applyAndWait(true);
    ASSERT_EQ(communityUpdates.applied.size(), 1);
    EXPECT_TRUE(communityUpdates.applied.first().skipAll);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(snackbar.current(), nullptr);
    // Skipping clears the pending version just as a full apply does, so the same update is no
    // longer waiting.
    EXPECT_EQ(pendingVersion(), std::nullopt);
}

TEST_F(CookbookUpdateSheetTest, ASheetClosedMeanwhileShowsNothingOfTheLoadOrTheApply)
{
    communityUpdates.plan = threeNewOneChangedOneRemoved();
    communityUpdates.planDelayMs = 50;
    // The sheet is opened by hand because openSheet() waits for the load to end, and dismissed()
    // has to come before that. The 50 ms delay keeps the plan outstanding in the meantime.
    sheet = std::make_unique<CookbookUpdateSheetModel>();
    sheet->setServices(&services());
    sheet->setCookbookId(u"soups"_s);
    sheet->load();
    sheet->dismissed();
    // The wait watches the double's counter, not the model: a dismissed sheet stays at Loading
    // even after its plan has arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return communityUpdates.plansFinished == 1; }));
    settle();
    EXPECT_EQ(sheet->state(), CookbookUpdateSheetModel::Loading);

    communityUpdates.planDelayMs = 0;
    communityUpdates.photos = 2;
    communityUpdates.photoStepMs = 40;
    CookbookUpdateSheetModel &model = openSheet();
    QSignalSpy closing(&model, &CookbookUpdateSheetModel::closeRequested);
    model.apply(false);
    model.dismissed();
    // Taken after the dismissal, so any later photo step that still reached the model would make
    // the two texts differ.
    const QString progress = model.progressText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return communityUpdates.appliesFinished == 1; }));
    settle();
    // The apply itself completed.
    EXPECT_EQ(pendingVersion(), std::nullopt);
    EXPECT_EQ(model.progressText(), progress);
    EXPECT_EQ(closing.size(), 0);
    EXPECT_EQ(snackbar.current(), nullptr);
}

} // namespace
} // namespace bw::test
