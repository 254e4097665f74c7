/*
 * Drives CookbookEditModel against a library database and checks what it stores, reports and asks.
 * The tests open a model for a route id through the fixture's services, change its fields and then
 * save, delete or pick a cover. Saves and deletions end after the call has returned, so the tests
 * wait for a flag or a signal before they look at the outcome. The outcome is read from the
 * tables, the snackbar banner and two signal spies. Rows of an existing cookbook have to be
 * written before open(), because the model reads them while loading.
 */
#include "app/ui/screens/cookbooks/cookbookeditmodel.h"

#include "tests/ui/screens/cookbooks/cookbookfixture.h"

#include <QFile>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class CookbookEditModelTest : public CookbookScreensTest
{
protected:
    // Builds a new model for the route id and waits until it has loaded. The spies are attached
    // before load() so that a signal raised by loading would be counted too. Another call destroys
    // the earlier model, so the reference from that earlier call must not be used any more, and
    // both counts begin at zero again.
    CookbookEditModel &open(const QString &cookbookId)
    {
        model = std::make_unique<CookbookEditModel>();
        model->setServices(&services());
        model->setCookbookId(cookbookId);
        closed = std::make_unique<QSignalSpy>(model.get(), &CookbookEditModel::closeRequested);
        asked = std::make_unique<QSignalSpy>(model.get(), &CookbookEditModel::deleteConfirmationRequested);
        model->load();
        // load() returns before the cookbook has been read; qWaitFor() runs the event loop until
        // the flag drops or the wait times out.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !model->loading(); }));
        return *model;
    }
    // Saves and waits until the save has ended, closed or not.
    bool saveAndWait()
    {
        // False means that no save was started, so there is no end to wait for. True only says
        // that it began: FailedInsertKeepsTheValuesAndTheNextTryTakesANewId gets true and an error
        // banner.
        if (!model->save()) {
            return false;
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return !model->saving(); }));
        // Lets work still queued behind the flag finish, so callers can read the tables, the
        // banner and the closed count at once.
        settle();
        return true;
    }
    // The file is closed when the QFile goes out of scope, so its bytes are written out before the
    // path is handed to the picker.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.base() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Declared before the spies, so it outlives them. All three go before the base fixture's
    // destructor drops the services that the model uses.
    std::unique_ptr<CookbookEditModel> model;
    std::unique_ptr<QSignalSpy> closed;
    std::unique_ptr<QSignalSpy> asked;
};

TEST_F(CookbookEditModelTest, NewCookbookIsStoredTrimmedAndNotSelected)
{
    // With the seeded starter this makes two cookbooks, so the count of two further down shows
    // that the refused save inserted nothing.
    addCookbook(u"family_old"_s, u"Old"_s);
    CookbookEditModel &edit = open(u"new"_s);
    EXPECT_FALSE(edit.editing());
    EXPECT_FALSE(edit.canCalculateNutrition());

    // A name of spaces alone counts as missing, and save() refuses it before any work starts.
    edit.setName(u"   "_s);
    EXPECT_FALSE(saveAndWait());
    EXPECT_EQ(edit.nameError(), u"Please enter a name"_s);
    EXPECT_EQ(cookbooks().size(), 2);

    edit.setName(u"  Family  "_s);
    // A description of whitespace alone is stored as null, not as an empty string.
    edit.setDescription(u"   \n "_s);
    EXPECT_TRUE(saveAndWait());

    EXPECT_EQ(edit.nameError(), QString());
    // The id is "cookbook_" followed by the fake clock's milliseconds, and nothing in this test
    // moves the clock.
    const std::optional<Cookbook> stored = cookbook(u"cookbook_1718000000000"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name(), u"Family"_s);
    EXPECT_EQ(stored->description(), std::nullopt);
    EXPECT_EQ(stored->imagePath(), std::nullopt);
    EXPECT_EQ(selection->selectedId(), u"starter"_s);
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(CookbookEditModelTest, PickedPictureIsCopiedUnchangedAsTheCover)
{
    // 16 bytes from the hex text and 64 filler bytes. The picked file ends in .png and the cover
    // in .jpg, so equal bytes show that the picture is copied as it is and not converted to suit
    // the name.
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") + QByteArray(64, 'p');
    picker.answer({ .path = writeFile(u"picked.png"_s, png) });
    CookbookEditModel &edit = open(u"new"_s);
    QSignalSpy coverChanged(&edit, &CookbookEditModel::coverPathChanged);

    edit.pickFromGallery();
    // wait() counts only signals that arrive after it is called, so the copy has to end after
    // pickFromGallery() has returned.
    ASSERT_TRUE(coverChanged.wait());

    const QString expected = folders.folders().documents + u"/images/cookbook_1718000000000.jpg"_s;
    EXPECT_EQ(edit.coverPath(), expected);
    ASSERT_EQ(picker.asked().size(), 1);
    EXPECT_EQ(picker.asked().first().maxWidth, 1200);
    EXPECT_EQ(picker.asked().first().maxHeight, 1200);
    QFile cover(expected);
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), png);

    // Separates the time of the pick from the time of the save: the cover is named after ...000
    // and the cookbook after ...005. The stored path must be the one made at the pick, not one
    // built from the cookbook's id.
    clock.advanceMillis(5);
    edit.setName(u"Covers"_s);
    EXPECT_TRUE(saveAndWait());
    EXPECT_EQ(cookbook(u"cookbook_1718000000005"_s)->imagePath(), expected);
}

TEST_F(CookbookEditModelTest, PickingNothingKeepsTheCover)
{
    picker.answer({ .path = std::nullopt });
    CookbookEditModel &edit = open(u"new"_s);
    edit.pickFromGallery();
    // No change signal is expected here, so the test lets the queued work run out instead of
    // waiting for one.
    settle();
    EXPECT_EQ(edit.coverPath(), QString());
}

TEST_F(CookbookEditModelTest, EditingLoadsTheCookbookAndRemovingTheCoverClearsItsServerCopy)
{
    addCookbook(u"soups"_s, u"Soups"_s, u"Warm things"_s);
    run([](Executor &executor) {
        // addCookbook() has no parameter for pictures, so both paths are set by SQL. This must
        // happen before open(), which loads the row.
        executor.execute(u"UPDATE cookbooks SET image_path = ?, image_server_path = ? WHERE id = 'soups'"_s, { u"/pics/soups.jpg"_s, u"users/u/soups.jpg"_s });
    });
    addRecipe(u"broth"_s, u"soups"_s);
    seams.nutritionCookbooks = { u"soups"_s };

    CookbookEditModel &edit = open(u"soups"_s);
    EXPECT_TRUE(edit.editing());
    EXPECT_EQ(edit.name(), u"Soups"_s);
    EXPECT_EQ(edit.description(), u"Warm things"_s);
    EXPECT_EQ(edit.coverPath(), u"/pics/soups.jpg"_s);
    EXPECT_EQ(edit.recipeCount(), 1);
    EXPECT_TRUE(edit.canCalculateNutrition());
    edit.calculateNutrition();
    EXPECT_EQ(seams.nutritionShown, QStringList { u"soups"_s });

    edit.removeCover();
    edit.setDescription(u" Warm soups "_s);
    EXPECT_TRUE(saveAndWait());

    // Both picture columns have to be null. Clearing the local path alone would leave the row
    // pointing at the server's copy.
    const std::optional<Cookbook> stored = cookbook(u"soups"_s);
    EXPECT_EQ(stored->imagePath(), std::nullopt);
    EXPECT_EQ(stored->imageServerPath(), std::nullopt);
    EXPECT_EQ(stored->description(), u"Warm soups"_s);
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(CookbookEditModelTest, SecondSaveWhileSavingDoesNothing)
{
    CookbookEditModel &edit = open(u"new"_s);
    edit.setName(u"Once"_s);
    // save() is called directly because saveAndWait() would run the event loop and let the first
    // save end before the second is tried.
    EXPECT_TRUE(edit.save());
    EXPECT_TRUE(edit.saving());
    EXPECT_FALSE(edit.save());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !edit.saving(); }));
    settle();
    // The starter and one new cookbook: the refused call added no second row.
    EXPECT_EQ(cookbooks().size(), 2);
    EXPECT_EQ(closed->size(), 1);
}

TEST_F(CookbookEditModelTest, FailedInsertKeepsTheValuesAndTheNextTryTakesANewId)
{
    // The trigger aborts inserts inside SQLite, so the failure comes from the database and not
    // from the model's own check of the name.
    run([](Executor &executor) { executor.execute(u"CREATE TRIGGER refuse BEFORE INSERT ON cookbooks BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s); });
    CookbookEditModel &edit = open(u"new"_s);
    edit.setName(u"Family"_s);
    edit.setDescription(u"Ours"_s);
    EXPECT_TRUE(saveAndWait());

    EXPECT_TRUE(banner().startsWith(u"Something went wrong: "_s)) << banner().toStdString();
    EXPECT_TRUE(banner().contains(u"disk is full"_s)) << banner().toStdString();
    EXPECT_EQ(closed->size(), 0);
    EXPECT_EQ(edit.name(), u"Family"_s);
    EXPECT_EQ(edit.description(), u"Ours"_s);
    EXPECT_FALSE(edit.saving());

    run([](Executor &executor) { executor.execute(u"DROP TRIGGER refuse"_s); });
    // The id is taken when saving, not when opening: 1718000000000 + 1000 gives
    // cookbook_1718000001000 for the second try.
    clock.advanceMillis(1000);
    EXPECT_TRUE(saveAndWait());
    EXPECT_EQ(closed->size(), 1);
    EXPECT_EQ(cookbook(u"cookbook_1718000001000"_s)->name(), u"Family"_s);
}

TEST_F(CookbookEditModelTest, SavingACookbookThatIsGoneFailsAndStays)
{
    addCookbook(u"gone"_s, u"Gone"_s);
    CookbookEditModel &edit = open(u"gone"_s);
    // The row goes after the model has loaded it, so the save finds nothing to update. It must
    // report that and not insert the cookbook again.
    run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = 'gone'"_s); });

    edit.setName(u"Still here"_s);
    EXPECT_TRUE(saveAndWait());

    EXPECT_EQ(banner(), u"Something went wrong: Cookbook not found"_s);
    EXPECT_EQ(closed->size(), 0);
    EXPECT_EQ(edit.name(), u"Still here"_s);
    EXPECT_EQ(cookbook(u"gone"_s), std::nullopt);
}

TEST_F(CookbookEditModelTest, RouteIdThatNeverExistedLoadsEmptyAndDoesNotSave)
{
    CookbookEditModel &edit = open(u"nothing"_s);
    EXPECT_EQ(edit.name(), QString());
    edit.setName(u"Named"_s);
    EXPECT_TRUE(saveAndWait());
    EXPECT_EQ(banner(), u"Something went wrong: Cookbook not found"_s);
    // Only the starter is left: an unknown id is not treated like "new", even with a valid name.
    EXPECT_EQ(cookbooks().size(), 1);
}

TEST_F(CookbookEditModelTest, DeleteAsksWithTheRecipeCountAndMovesTheSelectionOn)
{
    addCookbook(u"cakes"_s, u"Cakes"_s);
    addCookbook(u"empty"_s, u"Empty"_s);
    addRecipe(u"sponge"_s, u"cakes"_s);
    // The cookbook to be deleted is made the selected one, so that the deletion has to choose
    // another.
    selection->select(u"cakes"_s);

    CookbookEditModel &empty = open(u"empty"_s);
    empty.requestDelete();
    ASSERT_TRUE(asked->wait());
    EXPECT_EQ(asked->first().at(0).toString(), u"Delete Cookbook"_s);
    EXPECT_EQ(asked->first().at(1).toString(), u"Are you sure you want to delete \"Empty\"?"_s);
    empty.answerDelete(false);
    settle();
    EXPECT_TRUE(cookbook(u"empty"_s).has_value());

    // This replaces the spies as well, so first() below is the question about Cakes and not the
    // earlier one.
    CookbookEditModel &cakes = open(u"cakes"_s);
    cakes.requestDelete();
    ASSERT_TRUE(asked->wait());
    // A cookbook with recipes gets an extra sentence in front of the question; the empty one above
    // was asked about without it.
    EXPECT_EQ(
        asked->first().at(1).toString(), u"This cookbook contains 1 recipe. They will be moved to trash.\n\nAre you sure you want to delete \"Cakes\"?"_s);
    cakes.answerDelete(true);
    ASSERT_TRUE(closed->wait());

    EXPECT_EQ(cookbook(u"cakes"_s), std::nullopt);
    // The recipe's row stays in the table with deleted_at set; the SQL comparison yields 1 for a
    // trashed recipe and 0 for a live one.
    EXPECT_EQ(run([](Executor &executor) {
        return executor.selectFirst(u"SELECT deleted_at IS NOT NULL FROM recipes WHERE id = 'sponge'"_s)->values().first().toInteger();
    }),
        1);
    EXPECT_NE(selection->selectedId(), u"cakes"_s);
}

TEST_F(CookbookEditModelTest, OnlyCookbookIsNotDeleted)
{
    CookbookEditModel &edit = open(u"starter"_s);
    edit.requestDelete();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !banner().isEmpty(); }));
    EXPECT_EQ(banner(), u"Cannot delete your only cookbook"_s);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Warning);
    // The refusal comes before the question, so the user is not asked to confirm something that
    // cannot happen.
    EXPECT_EQ(asked->size(), 0);
    EXPECT_TRUE(cookbook(u"starter"_s).has_value());
}

TEST_F(CookbookEditModelTest, SharedInCookbookIsLeftInsteadOfDeleted)
{
    // Either mark alone makes a cookbook a shared-in one: an owner id in its row, or the
    // collaboration service knowing its id.
    struct Case
    {
        const char *what;
        std::optional<QString> sharedOwner;
        bool collab;
    };
    for (const Case &c : { Case { "with a shared owner", u"someone"_s, false }, Case { "collaborative of another account", std::nullopt, true } }) {
        SCOPED_TRACE(c.what);
        seams.leaveAsked.clear();
        // Removes the row of the previous round, whose id would otherwise be inserted twice. In
        // the first round it deletes nothing.
        run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = 'theirs'"_s); });
        run([c](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"theirs"_s, .name = u"Theirs"_s, .sharedOwnerId = c.sharedOwner }); });
        seams.collabCookbooks = c.collab ? QSet<QString> { u"theirs"_s } : QSet<QString> {};
        // Also when it is the only cookbook.
        run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = 'starter'"_s); });

        CookbookEditModel &edit = open(u"theirs"_s);
        edit.requestDelete();
        // The seam answers the leave question with true by default, and an agreed leave closes the
        // screen without a delete question.
        ASSERT_TRUE(QTest::qWaitFor([this] { return closed->size() == 1; }));
        EXPECT_EQ(seams.leaveAsked, QStringList { u"theirs"_s });
        EXPECT_EQ(asked->size(), 0);
        EXPECT_TRUE(banner().isEmpty()) << banner().toStdString();
    }
}

} // namespace
} // namespace bw::test
