/*
 * Tests the cookbooks grid: its search and tile geometry as plain functions, then the screen model
 * with its menus, deletion, sharing and update check, and last the merging of cookbooks. The model
 * follows the library, so rows written by a test show up after a while, and the tests wait for
 * rowCount() before acting on them. Menu choices go through runAction(), which leads to a signal,
 * a service or a database job. The outcomes are read from the signals, the banner, the selection
 * and the tables. The merge tests extend the screen fixture with recipes of chosen titles and a
 * helper that waits for the final banner.
 */
#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"

#include "app/database/daos/recipedao.h"
#include "app/ui/screens/cookbooks/cookbookgrid.h"
#include "app/ui/screens/cookbooks/cookbookmergesheetmodel.h"
#include "tests/ui/screens/cookbooks/cookbookfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(CookbookMatchesTest, LowerCasedContainsWithoutTrimming)
{
    // A space in the query counts like any other character: " pie" is found in "apple pie" but not
    // in "pies", which has nothing before the p. An empty query keeps everything.
    struct Case
    {
        QString name;
        QString query;
        bool kept;
    };
    const std::vector<Case> cases {
        { u"Apple PIE"_s, u"pie"_s, true },
        { u"Apple PIE"_s, u" pie"_s, true },
        { u"Pies"_s, u" pie"_s, false },
        { u"Pies"_s, u""_s, true },
        { u"Soups"_s, u"pie"_s, false },
    };
    for (const Case &c : cases) {
        // The stream output names the failing pair, with quotes around the query so that a leading
        // space can be seen.
        EXPECT_EQ(cookbookMatches(c.name, c.query), c.kept) << c.name.toStdString() << " / '" << c.query.toStdString() << "'";
    }
}

TEST(CookbookGridGeometryTest, SpacesAndTilesFollowTheWindow)
{
    // The expected values are written as sums of margins and gaps, so each row shows where its
    // tile width comes from.
    struct Case
    {
        double width;
        bool expanded;
        bool compact;
        // In the expanded rows this is the fewest columns that keep tiles within 220. At 900 three
        // columns would be (900 - 56 - 40) / 3 = 268 wide, so there are four of 196; at 756 three
        // come to exactly 220 and are enough.
        int columns;
        // The width less both side margins and the gaps between columns, shared out evenly. For
        // 500 that is 500 - 32 - 2 * 16 = 436, so three tiles of about 145.33.
        double tileWidth;
        // The ratio is width to height: a tile 220 wide with ratio 0.62 is about 354.8 high.
        double rowGap, columnGap, ratio, left, top, right, bottom;
    };
    // The widths are those of the grid's area: the window less the sidebar or rail.
    const std::vector<Case> cases {
        { 500, false, true, 3, (500 - 32 - 32) / 3.0, 20, 16, 0.6, 16, 8, 16, 104 },
        { 600, false, false, 3, (600 - 48 - 32) / 3.0, 20, 16, 0.6, 24, 8, 24, 32 },
        { 899, false, false, 5, (899 - 48 - 64) / 5.0, 20, 16, 0.6, 24, 8, 24, 32 },
        { 900, true, false, 4, (900 - 56 - 60) / 4.0, 24, 20, 0.62, 28, 4, 28, 48 },
        // Four columns would be 221 wide: a fifth keeps every tile within 220.
        { 1000, true, false, 5, (1000 - 56 - 80) / 5.0, 24, 20, 0.62, 28, 4, 28, 48 },
        { 756, true, false, 3, 220, 24, 20, 0.62, 28, 4, 28, 48 },
    };
    for (const Case &c : cases) {
        // Puts the width into the failure message, since the same checks run for every row.
        SCOPED_TRACE(c.width);
        const CookbookGridGeometry grid = cookbookGridGeometry(c.width, c.expanded, c.compact);
        EXPECT_EQ(grid.columns, c.columns);
        // Compared with a small tolerance because the widths are quotients such as 436 / 3. The
        // gaps and margins below are plain constants, so they are compared exactly.
        EXPECT_DOUBLE_EQ(grid.tileWidth, c.tileWidth);
        // The limit itself is allowed: the row of width 756 reaches it exactly.
        EXPECT_LE(grid.tileWidth, grid.maxTileWidth);
        EXPECT_DOUBLE_EQ(grid.tileHeight, c.tileWidth / c.ratio);
        EXPECT_EQ(grid.rowGap, c.rowGap);
        EXPECT_EQ(grid.columnGap, c.columnGap);
        EXPECT_EQ(grid.left, c.left);
        EXPECT_EQ(grid.top, c.top);
        EXPECT_EQ(grid.right, c.right);
        EXPECT_EQ(grid.bottom, c.bottom);
    }
}

class CookbooksScreenModelTest : public CookbookScreensTest
{
protected:
    // Waits for the Ready status only. Tests that need a certain number of tiles wait for
    // rowCount() themselves.
    CookbooksScreenModel &open()
    {
        model = std::make_unique<CookbooksScreenModel>();
        model->setServices(&services());
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->status() == CookbooksScreenModel::Ready; }));
        return *model;
    }
    // The names in the order of the rows, after the query has been applied.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row) {
            names.append(model->data(model->index(row), CookbooksScreenModel::NameRole).toString());
        }
        return names;
    }
    // The action keys in menu order. They are the same keys that runAction() takes, unlike the
    // labels, which are meant for the user.
    QStringList menuActions(const QString &id, bool longPress = false) const
    {
        QStringList actions;
        for (const QVariant &entry : model->menuEntries(id, longPress)) {
            actions.append(entry.toMap().value(u"action"_s).toString());
        }
        return actions;
    }

    std::unique_ptr<CookbooksScreenModel> model;
};

TEST_F(CookbooksScreenModelTest, QueryNarrowsTheGridButNotTheCount)
{
    addCookbook(u"pie"_s, u"Apple PIE"_s);
    addCookbook(u"pies"_s, u"Pies"_s);
    CookbooksScreenModel &cookbooks = open();
    // The two added cookbooks and the seeded starter.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 3; }));
    EXPECT_EQ(cookbooks.countText(), u"3 cookbooks"_s);

    cookbooks.setQuery(u"pie"_s);
    EXPECT_EQ(shownNames(), (QStringList { u"Apple PIE"_s, u"Pies"_s }));
    // The query is used with its leading space, which drops "Pies" from the result of the line
    // before.
    cookbooks.setQuery(u" pie"_s);
    EXPECT_EQ(shownNames(), QStringList { u"Apple PIE"_s });
    // The text still counts the whole library, although a single tile is showing.
    EXPECT_EQ(cookbooks.countText(), u"3 cookbooks"_s);
    cookbooks.setQuery(QString());
    EXPECT_EQ(cookbooks.rowCount(), 3);
}

TEST_F(CookbooksScreenModelTest, TilesTellSelectionAndRecipeCounts)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    addRecipe(u"sponge"_s, u"cakes"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    EXPECT_EQ(cookbooks.countText(), u"2 cookbooks"_s);
    // Searches again at each call, so it does not rely on a row keeping its place. An id that is
    // not shown gives an invalid index.
    const auto row = [&](const QString &id) {
        for (int i = 0; i < cookbooks.rowCount(); ++i) {
            if (cookbooks.data(cookbooks.index(i), CookbooksScreenModel::IdRole).toString() == id) {
                return cookbooks.index(i);
            }
        }
        return QModelIndex();
    };
    // The recipe counts may arrive after the tiles. Until then the text is empty, which is not the
    // same as "No recipes".
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::RecipeCountTextRole).toString().isEmpty(); }));
    EXPECT_EQ(cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::RecipeCountTextRole).toString(), u"1 recipe"_s);
    EXPECT_EQ(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::RecipeCountTextRole).toString(), u"No recipes"_s);
    EXPECT_TRUE(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::SelectedRole).toBool());

    cookbooks.select(u"cakes"_s);
    EXPECT_EQ(selection->selectedId(), u"cakes"_s);
    EXPECT_TRUE(cookbooks.data(row(u"cakes"_s), CookbooksScreenModel::SelectedRole).toBool());
    // Both tiles are checked, because the old one has to lose its mark when the new one gets it.
    EXPECT_FALSE(cookbooks.data(row(u"starter"_s), CookbooksScreenModel::SelectedRole).toBool());
    // Selecting does not write the settings.
    EXPECT_EQ(preferences.string(u"current_cookbook_id"_s), std::nullopt);
}

TEST_F(CookbooksScreenModelTest, OneCookbookCountsInTheSingular)
{
    CookbooksScreenModel &cookbooks = open();
    EXPECT_EQ(cookbooks.countText(), u"1 cookbook"_s);
}

TEST_F(CookbooksScreenModelTest, MenuOffersLeaveForSharedInCookbooksAndDeleteForOwnOnes)
{
    run([](Executor &executor) {
        // Shared in through an owner id in the row. This cookbook is not in the nutrition set, so
        // its menu below lacks that entry.
        CookbookDao(executor).insertCookbook({ .id = u"theirs"_s, .name = u"Theirs"_s, .sharedOwnerId = u"someone"_s });
        // Joined by link: an access entry without an owner id.
        CookbookDao(executor).insertCookbook({ .id = u"joined"_s, .name = u"Joined"_s });
    });
    seams.nutritionCookbooks = { u"starter"_s };
    // The second way to be shared in: the row has no owner, but the collaboration service knows
    // the id. The menu must offer leaving here too.
    seams.collabCookbooks = { u"joined"_s };
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 3; }));
    EXPECT_EQ(menuActions(u"joined"_s).last(), u"leave"_s);
    EXPECT_EQ(menuActions(u"starter"_s), (QStringList { u"view"_s, u"edit"_s, u"share"_s, u"merge"_s, u"nutrition"_s, u"delete"_s }));
    EXPECT_EQ(menuActions(u"theirs"_s), (QStringList { u"view"_s, u"edit"_s, u"share"_s, u"merge"_s, u"leave"_s }));
    // The long-press menu has no "View": a tap selects there.
    EXPECT_EQ(menuActions(u"starter"_s, true), (QStringList { u"edit"_s, u"share"_s, u"merge"_s, u"nutrition"_s, u"delete"_s }));
    QStringList labels;
    for (const QVariant &entry : cookbooks.menuEntries(u"starter"_s)) {
        labels.append(entry.toMap().value(u"label"_s).toString());
    }
    EXPECT_EQ(labels, (QStringList { u"View"_s, u"Edit"_s, u"Share Cookbook"_s, u"Merge cookbooks"_s, u"Calculate nutrition"_s, u"Delete"_s }));
    // A cookbook that left the grid has no menu, and an answer for it does nothing.
    EXPECT_TRUE(cookbooks.menuEntries(u"gone"_s).isEmpty());
    // Nothing may come of these two calls. The list of leave questions at the end would show
    // "gone" if the second one had got through.
    cookbooks.runAction(u"gone"_s, u"delete"_s);
    cookbooks.runAction(u"gone"_s, u"leave"_s);

    cookbooks.runAction(u"theirs"_s, u"leave"_s);
    // runAction() does not wait for the leaving to end, so the queued steps are run before the
    // list is read.
    settle();
    EXPECT_EQ(seams.leaveAsked, QStringList { u"theirs"_s });
}

TEST_F(CookbooksScreenModelTest, DeleteFromTheMenuAsksFirst)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    // Serves both questions of this test; each wait() needs a further signal, so the first
    // question cannot pass for the second.
    QSignalSpy asked(&cookbooks, &CookbooksScreenModel::deleteConfirmationRequested);
    cookbooks.runAction(u"cakes"_s, u"delete"_s);
    ASSERT_TRUE(asked.wait());
    EXPECT_EQ(asked.first().at(0).toString(), u"Delete Cookbook"_s);
    // The same sentence is used although Cakes has no recipes yet. The edit screen words its
    // question by the recipe count.
    EXPECT_EQ(asked.first().at(1).toString(), u"Delete this cookbook and all its recipes?"_s);
    // After a no the cookbook must still be stored. The same model is then asked again, so the
    // declined question must not block the next one.
    cookbooks.answerDelete(false);
    settle();
    EXPECT_NE(cookbook(u"cakes"_s), std::nullopt);

    addRecipe(u"sponge"_s, u"cakes"_s);
    // Makes the deletion hit the selected cookbook, so the selection has to fall back to the one
    // that remains.
    cookbooks.select(u"cakes"_s);
    cookbooks.runAction(u"cakes"_s, u"delete"_s);
    ASSERT_TRUE(asked.wait());
    cookbooks.answerDelete(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 1; }));
    EXPECT_EQ(cookbook(u"cakes"_s), std::nullopt);
    EXPECT_EQ(selection->selectedId(), u"starter"_s);
    // Counts the recipe only if its row is still there and marked as deleted: trashed with its
    // cookbook, not erased.
    const qint64 trashed = run([](Executor &executor) {
        return executor.selectFirst(u"SELECT COUNT(*) AS n FROM recipes WHERE id = 'sponge' AND deleted_at IS NOT NULL"_s)->value(u"n").toInteger();
    });
    EXPECT_EQ(trashed, 1);
}

TEST_F(CookbooksScreenModelTest, AFailingDeletionIsReportedAndDeletesNothing)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    addRecipe(u"sponge"_s, u"cakes"_s);
    run([](Executor &executor) {
        // Aborts the update that moves a recipe to the trash, one step of deleting its cookbook.
        // The cookbook has to survive that failure, or its recipe would be left live without one.
        executor.execute(u"CREATE TRIGGER refuse_trash BEFORE UPDATE OF deleted_at ON recipes BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"_s);
    });
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    QSignalSpy asked(&cookbooks, &CookbooksScreenModel::deleteConfirmationRequested);
    cookbooks.runAction(u"cakes"_s, u"delete"_s);
    ASSERT_TRUE(asked.wait());
    cookbooks.answerDelete(true);
    // The failure reaches the user as a banner that carries the database's own text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner().startsWith(u"Error: "_s); }));
    EXPECT_TRUE(banner().contains(u"disk I/O error"_s)) << banner().toStdString();
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    EXPECT_NE(cookbook(u"cakes"_s), std::nullopt);
}

TEST_F(CookbooksScreenModelTest, ShareGoesToTheSharingSheetsSeam)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    CookbooksScreenModel &cookbooks = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.rowCount() == 2; }));
    // The signal comes from the shared services object and not from the screen's model. services()
    // returns the same object that open() handed to the model.
    QSignalSpy shared(&services(), &CookbookScreens::shareCookbookRequested);
    // The rectangle is passed through unchanged as the signal's third argument.
    cookbooks.runAction(u"cakes"_s, u"share"_s, QRectF(10, 20, 30, 40));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.first().at(0).toString(), u"cakes"_s);
    EXPECT_EQ(shared.first().at(1).toString(), u"Cakes"_s);
    EXPECT_EQ(shared.first().at(2).toRectF(), QRectF(10, 20, 30, 40));
}

TEST_F(CookbooksScreenModelTest, PullingChecksForUpdatesWithForce)
{
    CookbooksScreenModel &cookbooks = open();
    QSignalSpy checked(&cookbooks, &CookbooksScreenModel::updatesChecked);
    cookbooks.checkForUpdates();
    // The check may end within the call or later. wait() does not see a signal that has already
    // been sent, so the count is looked at first.
    EXPECT_TRUE(checked.size() == 1 || checked.wait());
    // Exactly one check, and with force set.
    EXPECT_EQ(communityUpdates.checks, QList<bool> { true });
}

// Recipes here get a title of their own and can start out in the trash, which addRecipe() does not
// offer.
class CookbookMergeTest : public CookbooksScreenModelTest
{
protected:
    void addTitled(const QString &id, const QString &cookbookId, const QString &title, bool trashed = false)
    {
        run([=](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = cookbookId,
                    .title = title,
                    .deletedAt = trashed ? std::optional<QDateTime>(QDateTime::currentDateTimeUtc()) : std::nullopt });
        });
    }
    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return run([cookbookId](Executor &executor) { return RecipeDao(executor).getRecipesForCookbook(cookbookId); });
    }
    // Finds the merged cookbook as the first one whose id is not among those these tests set up
    // themselves. A test that adds a cookbook under another id has to extend the list, or this may
    // return the wrong row.
    std::optional<Cookbook> newest()
    {
        for (const Cookbook &row : cookbooks()) {
            if (row.id() != u"starter"_s && row.id() != u"soups"_s && row.id() != u"pies"_s) {
                return row;
            }
        }
        return std::nullopt;
    }
    // Starts the merge and waits for its outcome. A loading banner may show while it runs, so
    // waiting for just any banner could end too early.
    void mergeAndSettle(const QStringList &ids, const QString &name)
    {
        model->merge(ids, name);
        EXPECT_TRUE(QTest::qWaitFor([this] { return snackbar.current() && snackbar.current()->kind() != SnackbarBanner::Kind::Loading; }));
        settle();
    }
};

TEST_F(CookbookMergeTest, OneCookbookCannotBeMergedAndTwoOpenTheSheet)
{
    CookbooksScreenModel &screen = open();
    QSignalSpy sheet(&screen, &CookbooksScreenModel::mergeSheetRequested);
    // The seeded starter is alone, so the merge is refused at once with a banner and no sheet
    // opens.
    screen.runAction(u"starter"_s, u"merge"_s);
    EXPECT_EQ(banner(), u"You need at least 2 cookbooks to merge"_s);
    EXPECT_EQ(sheet.size(), 0);

    addCookbook(u"soups"_s, u"Soups"_s);
    // The model has to learn of the second cookbook first, or it might still refuse.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 2; }));
    screen.runAction(u"soups"_s, u"merge"_s);
    ASSERT_EQ(sheet.size(), 1);
    // The sheet is told which cookbook's menu it was opened from.
    EXPECT_EQ(sheet.first().first().toString(), u"soups"_s);
}

TEST_F(CookbookMergeTest, CopiesEveryLiveRecipeIntoANewSelectedCookbook)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addTitled(u"s1"_s, u"soups"_s, u"Leek soup"_s);
    addTitled(u"s2"_s, u"soups"_s, u"Apple soup"_s);
    // In the trash, so it must be left out: the banner counts s1, s2 and p1, which makes three.
    addTitled(u"s3"_s, u"soups"_s, u"Old soup"_s, true);
    // The same title as s1 but in the other cookbook. Both are copied, since merging does not drop
    // recipes of equal title.
    addTitled(u"p1"_s, u"starter"_s, u"Leek soup"_s);
    CookbooksScreenModel &screen = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 2; }));

    mergeAndSettle({ u"soups"_s, u"starter"_s }, u"  Weeknight "_s);
    EXPECT_EQ(banner(), u"Created \"Weeknight\" with 3 recipes"_s);
    const std::optional<Cookbook> merged = newest();
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->name(), u"Weeknight"_s);
    EXPECT_EQ(merged->id(), u"cookbook_"_s + QString::number(clock.nowMillis()));
    // Unlike adding a cookbook by ISBN, merging does switch to the new one.
    EXPECT_EQ(selection->selectedId(), merged->id());
    // Selecting the new cookbook does not write the settings.
    EXPECT_EQ(preferences.string(u"current_cookbook_id"_s), std::nullopt);

    const QList<Recipe> copies = recipesOf(merged->id());
    QStringList titles;
    QSet<QString> ids;
    for (const Recipe &copy : copies) {
        titles.append(copy.title());
        ids.insert(copy.id());
    }
    // Listed by title and not in the order in which the recipes were added.
    EXPECT_EQ(titles, (QStringList { u"Apple soup"_s, u"Leek soup"_s, u"Leek soup"_s }));
    const QString ms = QString::number(clock.nowMillis());
    // The copies share one timestamp and are told apart by a running number from 0. They are
    // compared as a set because the test does not fix which copy gets which number.
    EXPECT_EQ(ids, (QSet<QString> { u"recipe_"_s + ms + u"_0"_s, u"recipe_"_s + ms + u"_1"_s, u"recipe_"_s + ms + u"_2"_s }));
    // The originals stay where they were. The table holds three soups, but the trashed one is not
    // returned.
    EXPECT_EQ(recipesOf(u"soups"_s).size(), 2);
    EXPECT_EQ(recipesOf(u"starter"_s).size(), 1);
}

TEST_F(CookbookMergeTest, ABlankNameMergesAsTheDefaultName)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addTitled(u"s1"_s, u"soups"_s, u"Leek soup"_s);
    CookbooksScreenModel &screen = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 2; }));
    // A name of spaces alone is treated like none, so the new cookbook gets the default name.
    mergeAndSettle({ u"soups"_s, u"starter"_s }, u"   "_s);
    ASSERT_TRUE(newest().has_value());
    EXPECT_EQ(newest()->name(), u"Merged Cookbook"_s);
}

TEST_F(CookbookMergeTest, EmptyCookbooksMergeIntoNothing)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    // The only recipe is trashed, so there is nothing to copy although a row exists.
    addTitled(u"s3"_s, u"soups"_s, u"Old soup"_s, true);
    CookbooksScreenModel &screen = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 2; }));
    mergeAndSettle({ u"soups"_s, u"starter"_s }, u"Weeknight"_s);
    EXPECT_EQ(banner(), u"No recipes to merge"_s);
    // No empty cookbook may be left over, and the selection stays on the starter.
    EXPECT_EQ(cookbooks().size(), 2);
    EXPECT_EQ(selection->selectedId(), u"starter"_s);
}

TEST_F(CookbookMergeTest, AFailureAtTheThirdCopyLeavesNothingBehind)
{
    addCookbook(u"soups"_s, u"Soups"_s);
    addTitled(u"s1"_s, u"soups"_s, u"A soup"_s);
    addTitled(u"s2"_s, u"soups"_s, u"B soup"_s);
    addTitled(u"s3"_s, u"soups"_s, u"C soup"_s);
    run([](Executor &executor) {
        // Aborts the insert of the copy numbered 2, the third one counted from 0. In LIKE a bare
        // underscore matches any character, so it is escaped to mean itself, and the backslash is
        // doubled for the C++ literal.
        executor.execute(u"CREATE TRIGGER fail_third_copy BEFORE INSERT ON recipes WHEN NEW.id LIKE 'recipe\\_%\\_2' ESCAPE '\\' "
                         u"BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    });
    CookbooksScreenModel &screen = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 2; }));
    mergeAndSettle({ u"soups"_s, u"starter"_s }, u"Weeknight"_s);
    EXPECT_TRUE(banner().startsWith(u"Merge failed: "_s)) << banner().toStdString();
    EXPECT_TRUE(banner().contains(u"disk full"_s));
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    // The new cookbook must be gone as well, not just the copy that failed.
    EXPECT_EQ(cookbooks().size(), 2);
    const qint64 all = run([](Executor &executor) { return executor.selectFirst(u"SELECT COUNT(*) AS n FROM recipes"_s)->value(u"n").toInteger(); });
    // Just the three originals: the copies 0 and 1, made before the failure, have been undone.
    EXPECT_EQ(all, 3);
    EXPECT_EQ(selection->selectedId(), u"starter"_s);
}

TEST_F(CookbookMergeTest, TheSheetPicksInOrderAndNamesOnce)
{
    addCookbook(u"soups"_s, u"Soups"_s, u"Warm bowls"_s);
    addCookbook(u"pies"_s, u"Pies"_s);
    CookbooksScreenModel &screen = open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.rowCount() == 3; }));
    CookbookMergeSheetModel sheet;
    sheet.setServices(&services());
    sheet.setSourceId(u"soups"_s);
    // Fills in the default name. The cookbook the sheet was opened from is already ticked at this
    // point.
    sheet.fillName();
    EXPECT_EQ(sheet.name(), u"Merged Cookbook"_s);
    EXPECT_EQ(sheet.pickedIds(), QStringList { u"soups"_s });
    // One cookbook is not enough; merging needs at least two ticked.
    EXPECT_FALSE(sheet.canMerge());
    EXPECT_EQ(sheet.countText(), u"1 selected"_s);
    // All cookbooks are offered, the source among them, so that it can be unticked.
    EXPECT_EQ(sheet.cookbooks().size(), 3);

    sheet.setTicked(u"starter"_s, true);
    sheet.setTicked(u"pies"_s, true);
    EXPECT_TRUE(sheet.canMerge());
    EXPECT_EQ(sheet.buttonText(), u"Merge 3 cookbooks"_s);
    // The source has no special standing: once unticked it is gone from the list, and the others
    // keep the order in which they were ticked.
    sheet.setTicked(u"soups"_s, false);
    EXPECT_EQ(sheet.pickedIds(), (QStringList { u"starter"_s, u"pies"_s }));
    EXPECT_EQ(sheet.buttonText(), u"Merge 2 cookbooks"_s);

    sheet.setName(u"Mine"_s);
    // A second call must not replace the name the user has typed with the default.
    sheet.fillName();
    EXPECT_EQ(sheet.name(), u"Mine"_s);
}

} // namespace
} // namespace bw::test
