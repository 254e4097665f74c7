#include "app/ui/screens/recipe/editor/linkpicker.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/l10n/catalogue.h"
#include "app/services/http/httpclient.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using editor::EditorLine;
using instructions::EditorStep;

// Shared cookbooks as the test sets them, with every call recorded.
class RecordingCollaboration final : public recipeview::Collaboration
{
public:
    [[nodiscard]] int revision() const override
    {
        return 0;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return shared.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return editable.contains(cookbookId);
    }
    // The id is recorded before the throw, so a failed call counts in dirty too. The flag clears
    // itself first, so one failure is followed by calls that succeed.
    void markRecipeDirty(const QString &recipeId) override
    {
        dirty.append(recipeId);
        if (throwOnDirty) {
            throwOnDirty = false;
            throw std::runtime_error("journal full");
        }
    }
    void sync() override
    {
        ++syncs;
    }

    // Both lists hold cookbook ids, while dirty holds recipe ids in the order of the calls,
    // repeats included.
    QStringList shared;
    QStringList editable;
    QStringList dirty;
    int syncs = 0;
    bool throwOnDirty = false;
};

class RecipeEditorTest : public testing::Test
{
protected:
    // The cookbook "book" is in the library before a test body runs, so the tests can file recipes
    // under it.
    RecipeEditorTest()
    {
        QCoro::waitFor(m_database.run([](Executor &executor) { CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Book"_s }); }));
    }

    // The editor holds references and pointers to the fixture's members and must not outlive them.
    // The HTTP client is passed as a bare pointer taken at this moment, so a test that replaces
    // m_http reaches only editors opened afterwards.
    std::unique_ptr<RecipeEditor> open(RecipeEditor::Options options)
    {
        auto editor = std::make_unique<RecipeEditor>(RecipeEditorServices {
                                                         .database = m_database,
                                                         .clock = m_clock,
                                                         .catalogue = m_catalogue,
                                                         .documents = m_folders.base() + u"/documents"_s,
                                                         .signedIn = [this] { return m_signedIn; },
                                                         .upload = [this](QString path) -> QCoro::Task<std::optional<QString>> {
                                                             // The answered server path counts the uploads, so
                                                             // the first is "user/photo1.jpg". This lets a test
                                                             // tell which photo went up first.
                                                             m_uploads.append(path);
                                                             co_return u"user/photo"_s + QString::number(m_uploads.size()) + u".jpg"_s;
                                                         },
                                                         .http = m_http.get(),
                                                         .collaboration = &m_collaboration,
                                                     },
            std::move(options));
        editor->load();
        // Loading finishes in the event loop, which this wait keeps running for up to five
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&editor] { return !editor->isLoading(); }, 5000));
        // The snapshot has to follow the load. Taken earlier, it would hold an empty editor and
        // the loaded recipe would count as an unsaved change.
        editor->takeSnapshot();
        return editor;
    }
    void run(std::function<void(Executor &)> job)
    {
        // Waiting for the job means that the next read or editor sees its rows.
        QCoro::waitFor(m_database.run(std::move(job)));
    }
    // Saves and answers the banner's message.
    QString save(RecipeEditor &editor)
    {
        QString message;
        // Both outcomes write into the same text, so the caller sees the success or the error
        // message without knowing which signal came.
        auto good = QObject::connect(&editor, &RecipeEditor::saved, [&message](const QString &text, const QString &) { message = text; });
        auto bad = QObject::connect(&editor, &RecipeEditor::saveFailed, [&message](const QString &text) { message = text; });
        QCoro::waitFor(editor.saveNow());
        // The handlers write to a local variable through a reference. Left connected, the next
        // save of the same editor would write to it after this method has returned.
        QObject::disconnect(good);
        QObject::disconnect(bad);
        return message;
    }
    // Saves a new recipe and answers the id it was stored under.
    QString saveNew(RecipeEditor &editor)
    {
        QSignalSpy saved(&editor, &RecipeEditor::saved);
        save(editor);
        // The id is the second argument of the saved signal. A failed save sends none, and the
        // answer is then empty.
        return saved.isEmpty() ? QString() : saved.at(0).at(1).toString();
    }
    QList<Ingredient> ingredients(const QString &id)
    {
        return QCoro::waitFor(m_database.run([id](Executor &executor) { return RecipeDao(executor).getIngredientsForRecipe(id); }));
    }
    QList<Step> steps(const QString &id)
    {
        return QCoro::waitFor(m_database.run([id](Executor &executor) { return RecipeDao(executor).getStepsForRecipe(id); }));
    }
    std::optional<Recipe> recipe(const QString &id)
    {
        return QCoro::waitFor(m_database.run([id](Executor &executor) { return RecipeDao(executor).getRecipeById(id); }));
    }
    QList<Recipe> allRecipes()
    {
        return QCoro::waitFor(m_database.run([](Executor &executor) { return RecipeDao(executor).getAllRecipes(); }));
    }
    // A stored soup: a heading, two lines (one with a unit outside the editor's list) and a timed step.
    void storeSoup()
    {
        // A heading is stored as an ingredient row whose notes are "__header__". The unit "EL" is
        // not one the line parser knows: "2 EL Mehl" read anew would give the name "EL Mehl" and
        // no unit, so this row reveals a save that rewrites lines nobody touched. The recipe has a
        // server path for its photo but no local one.
        run([](Executor &executor) {
            RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"book"_s, .title = u"Soup"_s, .imageServerPath = u"user/old.jpg"_s });
            IngredientsTable::insert(executor, { .id = u"h"_s, .recipeId = u"soup"_s, .sortOrder = 0, .name = u"Base"_s, .notes = u"__header__"_s });
            IngredientsTable::insert(
                executor, { .id = u"eggs"_s, .recipeId = u"soup"_s, .sortOrder = 1, .amount = u"2"_s, .name = u"eggs"_s, .notes = u"beaten"_s });
            IngredientsTable::insert(
                executor, { .id = u"mehl"_s, .recipeId = u"soup"_s, .sortOrder = 2, .amount = u"2"_s, .unit = u"EL"_s, .name = u"Mehl"_s });
            StepsTable::insert(executor, { .id = u"soup_step_0"_s, .recipeId = u"soup"_s, .sortOrder = 0, .instruction = u"Simmer"_s, .durationMinutes = 12 });
        });
    }
    // The format decides the bytes written and the name is taken as given, so the caller has to
    // make the two agree.
    QString picture(const QString &name, const char *format = "JPG")
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_folders.base() + u'/' + name;
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // The order of these members matters: the database takes its path from the folders and keeps
    // time by the clock, and the client is made for the server. They are built from top to bottom
    // and destroyed in reverse.
    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    Catalogue m_catalogue;
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
    LocalHttpServer m_server;
    std::unique_ptr<http::HttpClient> m_http = clientFor(m_server);
    RecordingCollaboration m_collaboration;
    bool m_signedIn = false;
    QStringList m_uploads;
};

TEST_F(RecipeEditorTest, LoadsAStoredRecipeAsLines)
{
    storeSoup();
    const auto editor = open({ .id = u"soup"_s });
    const QList<EditorLine> &lines = editor->lines()->rows();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].isHeader);
    EXPECT_EQ(lines[0].text, u"Base"_s);
    // The stored amount, name and notes are joined into the one line the user edits.
    EXPECT_EQ(lines[1].text, u"2 eggs (beaten)"_s);
    EXPECT_EQ(editor->steps()->rows().size(), 1);
    EXPECT_EQ(editor->title(), u"Soup"_s);
    EXPECT_FALSE(editor->hasUnsavedChanges());

    // An unknown id opens an empty editor instead of failing. It has no step at all, unlike a new
    // recipe, which starts with one.
    const auto missing = open({ .id = u"nothing"_s });
    EXPECT_TRUE(missing->title().isEmpty());
    EXPECT_TRUE(missing->lines()->rows().isEmpty());
    EXPECT_TRUE(missing->steps()->rows().isEmpty());

    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"default_lomo_saltado"_s, .cookbookId = u"starter"_s, .title = u"Lomo"_s }); });
    // The picture's name is the recipe id without its "default_" prefix.
    EXPECT_EQ(open({ .id = u"default_lomo_saltado"_s })->defaultImageAssetText(), u"assets/images/default_recipes/lomo_saltado.png"_s);
}

TEST_F(RecipeEditorTest, PrefillsFromImportData)
{
    // The servings come as a number and are turned into the text of the field. The line ids end in
    // the position of the ingredient in the imported list.
    const auto soup = open({ .cookbookId = u"book"_s,
        .importData = QVariantMap { { u"title"_s, u"Soup"_s },
            { u"servings"_s, 4 },
            { u"ingredients"_s, QVariantList { u"a"_s, u"b"_s } },
            { u"instructions"_s, u"Mix.\n\n\nBake."_s } } });
    EXPECT_EQ(soup->servings(), u"4"_s);
    ASSERT_EQ(soup->lines()->rows().size(), 2);
    EXPECT_TRUE(soup->lines()->rows()[0].id.endsWith(u'0'));
    EXPECT_TRUE(soup->lines()->rows()[1].id.endsWith(u'1'));
    const QList<EditorStep> &steps = soup->steps()->rows();
    // Instructions given as one text are split at blank lines, and the extra line break before
    // "Bake." makes no step of its own.
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].text, u"Mix."_s);
    EXPECT_TRUE(steps[0].id.endsWith(u"_0"_s));
    EXPECT_TRUE(steps[1].id.endsWith(u"_1"_s));

    const auto leading = open({ .cookbookId = u"book"_s, .importData = QVariantMap { { u"instructions"_s, u"\n\nBake."_s } } });
    ASSERT_EQ(leading->steps()->rows().size(), 1);
    // The empty part before "Bake." is dropped but still counted, so the step that remains has the
    // number 1.
    EXPECT_TRUE(leading->steps()->rows()[0].id.endsWith(u"_1"_s));

    // A list is taken entry by entry, so an empty entry stays as an empty step, unlike an empty
    // part of a text.
    const auto list = open({ .cookbookId = u"book"_s, .importData = QVariantMap { { u"instructions"_s, QVariantList { u"Mix."_s, u""_s } } } });
    ASSERT_EQ(list->steps()->rows().size(), 2);
    EXPECT_TRUE(list->steps()->rows()[1].text.isEmpty());
}

TEST_F(RecipeEditorTest, TellsChangesFromUndoneEdits)
{
    const auto fresh = open({ .cookbookId = u"book"_s });
    EXPECT_EQ(fresh->steps()->rows().size(), 1);
    EXPECT_FALSE(fresh->hasUnsavedChanges());
    fresh->addIngredient();
    fresh->lines()->setRowText(0, u"salt"_s);
    // The editor compares its content with the snapshot. A line that was added, filled and removed
    // again leaves the same content and so no change.
    fresh->lines()->removeRow(0);
    EXPECT_FALSE(fresh->hasUnsavedChanges());
    // Sort mode is a way of showing the lines and not part of the recipe.
    fresh->setSortMode(true);
    EXPECT_FALSE(fresh->hasUnsavedChanges());
    fresh->setRating(3);
    EXPECT_TRUE(fresh->hasUnsavedChanges());

    storeSoup();
    const auto soup = open({ .id = u"soup"_s });
    // The same lines in another order are a change. The target 3 is the gap behind the last of the
    // three lines.
    soup->lines()->moveRow(1, 3);
    EXPECT_TRUE(soup->hasUnsavedChanges());
}

TEST_F(RecipeEditorTest, StoresANewRecipeWithItsRows)
{
    const auto editor = open({ .cookbookId = u"book"_s });
    editor->setTitle(u"  Bread "_s);
    editor->setPrepTime(u" 15 "_s);
    // The second line is blank and is not stored, yet it keeps its place in the count, so the salt
    // gets sort order 2. The salt also repeats the id "x" of the flour, and because ids must be
    // unique it is given a new one made of the recipe id and its position.
    editor->lines()->replaceRows({ { u"x"_s, u"2 cups flour"_s }, { u"y"_s, u"  "_s }, { u"x"_s, u"1 tsp salt"_s }, { u"hdr_1"_s, u"Glaze"_s, true } });
    // The empty step is left out, but the numbers run over the edited rows, so the stored ids end
    // in 0 and 2.
    editor->steps()->replaceRows({ { u"s1"_s, u"Knead"_s, {}, false, {} }, { u"s2"_s, u""_s, {}, false, {} }, { u"s3"_s, u"Dough"_s, {}, true, {} } });
    QSignalSpy saved(editor.get(), &RecipeEditor::saved);
    EXPECT_EQ(save(*editor), u"Saved successfully"_s);
    const QString id = saved.at(0).at(1).toString();
    // The digits are the leading ones of the clock's 1710072000000.
    EXPECT_TRUE(id.startsWith(u"recipe_17100720000"_s)) << id.toStdString();
    const std::optional<Recipe> stored = recipe(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->cookbookId(), u"book"_s);
    EXPECT_EQ(stored->title(), u"Bread"_s);
    EXPECT_EQ(stored->prepTimeMinutes(), 15);
    const QList<Ingredient> rows = ingredients(id);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id(), u"x"_s);
    EXPECT_EQ(rows[0].unit(), u"cups"_s);
    EXPECT_EQ(rows[1].sortOrder(), 2);
    EXPECT_TRUE(rows[1].id().startsWith(id + u"_ing_2_"_s));
    // A heading is not split into amount, unit and name; its text becomes the name, and the marker
    // in the notes tells it apart.
    EXPECT_EQ(rows[2].notes(), u"__header__"_s);
    EXPECT_EQ(rows[2].amount(), std::nullopt);
    const QList<Step> stepRows = steps(id);
    ASSERT_EQ(stepRows.size(), 2);
    EXPECT_EQ(stepRows[0].id(), id + u"_step_0"_s);
    EXPECT_EQ(stepRows[1].id(), id + u"_step_2"_s);
    EXPECT_EQ(stepRows[1].notes(), u"__header__"_s);

    // The next recipe's id is built from the clock too, so moving it on keeps the two ids apart.
    m_clock.advanceMillis(5);
    const auto starter = open({});
    starter->setTitle(u"Tea"_s);
    // An editor opened without a cookbook files its recipe under "starter".
    EXPECT_EQ(recipe(saveNew(*starter))->cookbookId(), u"starter"_s);

    const auto blank = open({ .cookbookId = u"book"_s });
    // The title is trimmed before it is checked, so blanks alone count as no title and the save is
    // refused.
    blank->setTitle(u"   "_s);
    EXPECT_EQ(save(*blank), u"Something went wrong"_s);
}

TEST_F(RecipeEditorTest, AnUneditedSaveChangesNoRow)
{
    storeSoup();
    const QList<Ingredient> before = ingredients(u"soup"_s);
    const QList<Step> stepsBefore = steps(u"soup"_s);
    const auto editor = open({ .id = u"soup"_s });
    EXPECT_EQ(save(*editor), u"Recipe updated!"_s);
    // The rows are compared whole, so ids, sort orders and the separate unit "EL" must come
    // through the save as they were.
    EXPECT_EQ(ingredients(u"soup"_s), before);
    EXPECT_EQ(steps(u"soup"_s), stepsBefore);
    // The photo was not touched, so the server path has to survive although the recipe has no
    // local picture.
    EXPECT_EQ(recipe(u"soup"_s)->imageServerPath(), u"user/old.jpg"_s);
}

TEST_F(RecipeEditorTest, ASavedLineLosesTheLinksOfDeletedLines)
{
    storeSoup();
    run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"stock"_s, .cookbookId = u"book"_s, .title = u"Stock"_s });
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"eggs"_s, .linkedRecipeId = u"stock"_s });
    });
    {
        // Closing an editor without saving must leave the link of the removed line stored. The
        // braces end this editor before the check.
        const auto discarded = open({ .id = u"soup"_s });
        discarded->lines()->removeRow(1);
    }
    EXPECT_EQ(
        QCoro::waitFor(m_database.run([](Executor &e) { return RecipeDao(e).getIngredientLinksMap(u"soup"_s); })).ingredientIds(), QStringList { u"eggs"_s });

    const auto editor = open({ .id = u"soup"_s });
    // Row 1 is the "eggs" line, behind the heading. Saving without it has to take its link along,
    // or the link would point at an ingredient that no longer exists.
    editor->lines()->removeRow(1);
    save(*editor);
    EXPECT_TRUE(QCoro::waitFor(m_database.run([](Executor &e) { return RecipeDao(e).getIngredientLinksMap(u"soup"_s); })).isEmpty());
}

TEST_F(RecipeEditorTest, CopiesPhotosIntoThePhotoFolder)
{
    const QString picked = picture(u"picked.jpg"_s);
    const auto editor = open({ .cookbookId = u"book"_s });
    editor->setTitle(u"Cake"_s);
    editor->setImagePath(picked);
    const QString step = picture(u"step.png"_s, "PNG");
    editor->steps()->replaceRows({ { u"s"_s, u"Bake"_s, step, false, {} } });
    const QString id = saveNew(*editor);
    const std::optional<Recipe> stored = recipe(id);
    ASSERT_TRUE(stored && stored->imagePath());
    // The name is made of the recipe id and the clock's milliseconds, with the ending of the
    // picked file.
    EXPECT_EQ(*stored->imagePath(), m_folders.base() + u"/documents/images/recipe_"_s + id + u"_1710072000000.jpg"_s);
    QFile original(picked);
    QFile copy(*stored->imagePath());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    // The photo is copied byte for byte, not encoded again.
    EXPECT_EQ(original.readAll(), copy.readAll());
    // Nobody is signed in, so nothing is uploaded and the recipe gets no server path.
    EXPECT_EQ(stored->imageServerPath(), std::nullopt);
    EXPECT_TRUE(steps(id)[0].imagePath()->startsWith(m_folders.base() + u"/documents/images/steps/step_"_s));
    EXPECT_TRUE(m_uploads.isEmpty());

    const QString inside = *stored->imagePath();
    const auto again = open({ .cookbookId = u"book"_s });
    // The new time gives this recipe its own id, and it would also give a second copy of the photo
    // a different name from the first.
    m_clock.advanceMillis(1);
    again->setTitle(u"Pie"_s);
    again->setImagePath(inside);
    // A photo that already lies in the photo folder is used where it is instead of being copied
    // again.
    EXPECT_EQ(recipe(saveNew(*again))->imagePath(), inside);
}

TEST_F(RecipeEditorTest, UploadsChangedPhotosWhenSignedIn)
{
    m_signedIn = true;
    storeSoup();
    const QString step = picture(u"step.jpg"_s);
    const auto editor = open({ .id = u"soup"_s });
    editor->setImagePath(picture(u"main.jpg"_s));
    // The replaced step carries a new photo, so this save has two pictures to upload.
    editor->steps()->replaceRows({ { u"s"_s, u"Simmer"_s, step, false, {} } });
    save(*editor);
    EXPECT_EQ(m_uploads.size(), 2);
    // The number 1 shows that the main photo went up before the step's, and its new path replaces
    // "user/old.jpg".
    EXPECT_EQ(recipe(u"soup"_s)->imageServerPath(), u"user/photo1.jpg"_s);
    save(*editor);
    // The main photo did not change again, and the kept step photo is known.
    EXPECT_EQ(m_uploads.size(), 2);

    // Removing the photo clears the local and the server path together. With the server path left
    // behind, the recipe would still point at a picture.
    editor->setImagePath(std::nullopt);
    save(*editor);
    EXPECT_EQ(recipe(u"soup"_s)->imagePath(), std::nullopt);
    EXPECT_EQ(recipe(u"soup"_s)->imageServerPath(), std::nullopt);
}

TEST_F(RecipeEditorTest, DownloadsTheImportedPhotoWhenItIsAPicture)
{
    QFile png(picture(u"served.png"_s, "PNG"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // The address ends in ".php", so the picture's type cannot come from it.
    m_server.route("GET", u"/p.php", Response(200).withBody(png.readAll(), "image/png"));
    // The header claims a picture but the body is HTML, so a check of the content type alone would
    // let this through.
    m_server.route("GET", u"/page", Response(200).withBody("<html></html>", "image/png"));
    struct Case
    {
        QString address;
        bool photo;
    };
    // No route was set up for "/missing.jpg". In both failing cases the recipe is still saved,
    // just without a photo.
    const QList<Case> cases = {
        { m_server.url(u"/p.php?x=1").toString(), true },
        { m_server.url(u"/missing.jpg").toString(), false },
        { m_server.url(u"/page").toString(), false },
    };
    for (const Case &c : cases) {
        // Each round stores a recipe, and a new time keeps its id from meeting the one before.
        m_clock.advanceMillis(1);
        const auto editor = open({ .cookbookId = u"book"_s, .importData = QVariantMap { { u"title"_s, u"Tart"_s }, { u"imageUrl"_s, c.address } } });
        const QString id = saveNew(*editor);
        const std::optional<QString> photo = recipe(id)->imagePath();
        EXPECT_EQ(photo.has_value(), c.photo) << c.address.toStdString();
        if (c.photo) {
            // A downloaded photo gets its ending from the content and, unlike a copied one, has no
            // time in its name.
            EXPECT_EQ(*photo, m_folders.base() + u"/documents/images/recipe_"_s + id + u".png"_s);
        }
    }

    // The program's guard refuses loopback.
    m_http = std::make_unique<http::HttpClient>(http::AddressGuard::production());
    m_clock.advanceMillis(1);
    // The editor is opened after the client was replaced, so it uses the one that refuses the
    // local server. The same address gave a photo in the first case above.
    const auto refused = open({ .cookbookId = u"book"_s, .importData = QVariantMap { { u"title"_s, u"Tart"_s }, { u"imageUrl"_s, cases[0].address } } });
    EXPECT_EQ(recipe(saveNew(*refused))->imagePath(), std::nullopt);
}

// Leaving the editor while the imported photo still downloads: when the answer comes, the save ends
// without touching the editor that is gone, and keeps no picture for it.
TEST_F(RecipeEditorTest, AnEditorClosedDuringThePhotoDownloadIsLeftAlone)
{
    QFile png(picture(u"served.png"_s, "PNG"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    m_server.route("GET", u"/slow.png", Response(200).withBody(png.readAll(), "image/png").delayedBy(300ms));
    auto editor
        = open({ .cookbookId = u"book"_s, .importData = QVariantMap { { u"title"_s, u"Tart"_s }, { u"imageUrl"_s, m_server.url(u"/slow.png").toString() } } });
    // The spy has to exist before the save starts, or the request could arrive unnoticed.
    QSignalSpy asked(&m_server, &LocalHttpServer::requestReceived);
    // The coroutine starts running at the call and is not awaited yet, so the test can act while
    // the download is pending.
    QCoro::Task<> saving = editor->saveNow();
    // From here the request has reached the server, and its answer is held back for 300 ms. That
    // leaves time to destroy the editor in the middle of the save.
    ASSERT_TRUE(asked.wait(5000));

    editor.reset();
    // The task outlives its editor and has to end by itself. Waiting for it brings out a resumed
    // coroutine that still reaches for the editor.
    QCoro::waitFor(std::move(saving));

    EXPECT_TRUE(allRecipes().isEmpty());
    EXPECT_TRUE(QDir(m_folders.base() + u"/documents/images"_s).isEmpty());
}

TEST_F(RecipeEditorTest, AFailedSaveLosesNothing)
{
    storeSoup();
    // The id "taken" already belongs to an ingredient of another recipe, so a line with the same
    // id cannot be inserted.
    run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"other"_s, .cookbookId = u"book"_s, .title = u"Other"_s });
        IngredientsTable::insert(executor, { .id = u"taken"_s, .recipeId = u"other"_s, .sortOrder = 0, .name = u"salt"_s });
    });
    const QList<Ingredient> before = ingredients(u"soup"_s);
    const auto editor = open({ .id = u"soup"_s });
    editor->setTitle(u"Soup 2"_s);
    // The new title is valid and the added line is not, so this save fails part of the way
    // through.
    editor->lines()->append({ u"taken"_s, u"pepper"_s });
    EXPECT_TRUE(save(*editor).startsWith(u"Error saving recipe: "_s));
    EXPECT_EQ(ingredients(u"soup"_s), before);
    // The old title shows that the whole save was taken back, not just the row that failed.
    EXPECT_EQ(recipe(u"soup"_s)->title(), u"Soup"_s);
    // The edits stay in the editor, with the added line as the fourth, so the user can correct
    // them and save again.
    EXPECT_EQ(editor->lines()->rows().size(), 4);
    EXPECT_TRUE(editor->hasUnsavedChanges());
    EXPECT_FALSE(editor->isSaving());
    // Without the clashing line the same editor saves normally, which shows that the failure left
    // it usable.
    editor->lines()->removeRow(3);
    EXPECT_EQ(save(*editor), u"Recipe updated!"_s);

    const auto gone = open({ .id = u"soup"_s });
    // The recipe is deleted behind the back of the open editor. Its save must not bring the recipe
    // back, and it leaves the three stored ingredient rows alone.
    run([](Executor &executor) { executor.execute(u"DELETE FROM recipes WHERE id = 'soup'"_s); });
    EXPECT_EQ(save(*gone), u"Error saving recipe: Recipe not found"_s);
    EXPECT_TRUE(ingredients(u"soup"_s).size() == 3);
}

TEST_F(RecipeEditorTest, AFailureAfterTheCommitKeepsTheSavedRecipe)
{
    m_collaboration.editable = { u"book"_s };
    // The failure comes when the recipe is marked for the sync, which happens after the rows are
    // stored.
    m_collaboration.throwOnDirty = true;
    const auto editor = open({ .cookbookId = u"book"_s });
    editor->setTitle(u"Shared"_s);
    EXPECT_EQ(save(*editor), u"Error saving recipe: journal full"_s);
    // With a new time, a second save that took the recipe for a new one would store it under
    // another id, and the count below would be 2.
    m_clock.advanceMillis(10);
    editor->setTitle(u"Shared again"_s);
    // The editor remembers the id from the first save although that save reported an error, so
    // this one is an update.
    EXPECT_EQ(save(*editor), u"Recipe updated!"_s);
    const QList<Recipe> recipes = allRecipes();
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes[0].title(), u"Shared again"_s);
    // Both saves marked the recipe, but the first threw before it got to the sync, so just one
    // sync ran.
    EXPECT_EQ(m_collaboration.dirty.size(), 2);
    EXPECT_EQ(m_collaboration.syncs, 1);
}

TEST_F(RecipeEditorTest, HandsSharedRecipesToTheSync)
{
    storeSoup();
    m_collaboration.editable = { u"book"_s };
    save(*open({ .id = u"soup"_s }));
    EXPECT_EQ(m_collaboration.dirty, QStringList { u"soup"_s });
    EXPECT_EQ(m_collaboration.syncs, 1);
    m_collaboration.editable.clear();
    // The cookbook is still shared but may no longer be edited. The save then starts no further
    // sync, and the count stays at 1.
    m_collaboration.shared = { u"book"_s };
    save(*open({ .id = u"soup"_s }));
    EXPECT_EQ(m_collaboration.syncs, 1);
}

TEST_F(RecipeEditorTest, LinksSubRecipesOfANewRecipe)
{
    run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"dough"_s, .cookbookId = u"book"_s, .title = u"Pizza Dough"_s });
        RecipesTable::insert(executor, { .id = u"sauce"_s, .cookbookId = u"book"_s, .title = u"Tomato Sauce"_s });
    });
    const auto editor = open({ .cookbookId = u"book"_s });
    editor->setTitle(u"Pizza"_s);
    // Double square brackets around a title ask for a link to the recipe of that name. The lines
    // are new, so the links can be stored only once the save has stored the lines, and the message
    // tells how many were made.
    editor->lines()->replaceRows({ { u"1"_s, u"1 [[Pizza Dough]]"_s }, { u"2"_s, u"1 cup [[Tomato Sauce]]"_s } });
    EXPECT_EQ(save(*editor), u"Saved successfully · auto-linked 2 sub-recipes"_s);
}

TEST_F(RecipeEditorTest, AnUnsafeIdStaysInsideThePhotoFolder)
{
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"a/../b"_s, .cookbookId = u"book"_s, .title = u"Odd"_s }); });
    const auto editor = open({ .id = u"a/../b"_s });
    // The slashes and dots of the id would lead out of the folder if they went into the file name
    // as they are. Replaced by underscores, they give the name "recipe_a____b_" checked below.
    editor->setImagePath(picture(u"odd.jpg"_s));
    save(*editor);
    const std::optional<QString> photo = recipe(u"a/../b"_s)->imagePath();
    ASSERT_TRUE(photo);
    EXPECT_EQ(QFileInfo(*photo).absolutePath(), m_folders.base() + u"/documents/images"_s);
    EXPECT_TRUE(QFileInfo(*photo).fileName().startsWith(u"recipe_a____b_"_s));
}

// A stored soup whose "eggs" line links the stock, beside the recipes a line of it might link.
class LinkPickerTest : public RecipeEditorTest
{
protected:
    // The rows are stored before the editor opens, so that it loads the link along with the
    // recipe. "gone" is in the trash because of its deletedAt, and "far" lies in another cookbook.
    // The cook time of 95 minutes is there to be shown as text.
    LinkPickerTest()
    {
        storeSoup();
        run([](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"other"_s, .name = u"Other"_s });
            RecipesTable::insert(executor, { .id = u"stock"_s, .cookbookId = u"book"_s, .title = u"Stock"_s });
            RecipesTable::insert(executor, { .id = u"dough"_s, .cookbookId = u"book"_s, .title = u"Pizza Dough"_s, .cookTimeMinutes = 95 });
            RecipesTable::insert(executor, { .id = u"sauce"_s, .cookbookId = u"book"_s, .title = u"Pizza Sauce"_s });
            RecipesTable::insert(
                executor, { .id = u"gone"_s, .cookbookId = u"book"_s, .title = u"Pizza Gone"_s, .deletedAt = QDateTime::fromMSecsSinceEpoch(1, Qt::UTC) });
            RecipesTable::insert(executor, { .id = u"far"_s, .cookbookId = u"other"_s, .title = u"Far Pizza Dough"_s });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"eggs"_s, .linkedRecipeId = u"stock"_s });
        });
        editor = open({ .id = u"soup"_s });
        picker = editor->linkPicker();
    }
    // Row 0 is the heading, row 1 the linked "eggs" and row 2 the unlinked "Mehl". A failed
    // assertion in here ends this helper, not the test that calls it.
    void show(int row)
    {
        QCoro::waitFor(picker->open(editor->lines()->rows().at(row).id, editor->lines()->rows().at(row).text));
        ASSERT_TRUE(picker->isShown());
    }
    static QStringList ids(const QList<Recipe> &recipes)
    {
        QStringList found;
        for (const Recipe &recipe : recipes) {
            found.append(recipe.id());
        }
        return found;
    }
    QList<RecipeLink> storedLinks()
    {
        // Sorted by link order, so the link added last is at the end.
        return QCoro::waitFor(m_database.run([](Executor &executor) { return RecipeLinksTable::select(executor, u"ORDER BY sort_order"_s); }));
    }

    std::unique_ptr<RecipeEditor> editor;
    // The picker is owned by the editor and is valid only as long as the editor lives.
    RecipeLinkPicker *picker = nullptr;
};

TEST_F(LinkPickerTest, OffersNeitherItselfNorTheTrashNorWhatTheLineLinks)
{
    show(1);
    EXPECT_EQ(ids(picker->linked()), QStringList { u"stock"_s });
    // Something is linked, so the search starts empty and every candidate shows.
    EXPECT_TRUE(picker->searchText().isEmpty());
    // Missing from the list are the soup itself, the deleted recipe and the stock, which the line
    // already links.
    EXPECT_EQ(ids(picker->filteredAvailable()), (QStringList { u"dough"_s, u"sauce"_s }));
    EXPECT_EQ(ids(picker->filteredOtherCookbooks()), QStringList { u"far"_s });
    EXPECT_EQ(picker->availableRows().at(0).toMap().value(u"time"_s), u"1 hr 35 min"_s);
    EXPECT_EQ(picker->availableRows().at(1).toMap().value(u"time"_s), QString());

    picker->close();
    // The line is edited but not saved; the picker works with the text it is handed.
    editor->lines()->setRowText(2, u"2 cups pizza dough (homemade)"_s);
    show(2);
    // Nothing linked: the line's words narrow the list, and "pizza dough" does not contain "cups".
    EXPECT_EQ(picker->searchText(), u"2 cups pizza dough (homemade)"_s);
    EXPECT_TRUE(picker->filteredAvailable().isEmpty());
    QCoro::waitFor(picker->search(u"the recipe"_s));
    // Both words are filler, so no search word remains and the whole list shows, now with the
    // stock, since this line does not link it.
    EXPECT_EQ(ids(picker->filteredAvailable()), (QStringList { u"dough"_s, u"sauce"_s, u"stock"_s }));
    QCoro::waitFor(picker->search(u"dough"_s));
    EXPECT_EQ(ids(picker->filteredAvailable()), QStringList { u"dough"_s });
    EXPECT_EQ(ids(picker->filteredOtherCookbooks()), QStringList { u"far"_s });
}

TEST_F(LinkPickerTest, ReadsTheCandidatesAPageAtATimeAndCountsThemAll)
{
    // Ten more than a page holds, so the list needs a second page.
    constexpr int breads = RecipeLinkPicker::pageSize + 10;
    run([](Executor &executor) {
        for (int at = 0; at < breads; ++at) {
            // The leading zeros make the order of the titles the order of the numbers.
            const QString number = QString::number(at).rightJustified(3, u'0');
            RecipesTable::insert(executor, { .id = QString(u"bread-"_s + number), .cookbookId = u"book"_s, .title = QString(u"Bread "_s + number) });
        }
        RecipesTable::insert(executor, { .id = u"far-bread"_s, .cookbookId = u"other"_s, .title = u"Far Bread"_s });
    });
    show(1);
    QCoro::waitFor(picker->search(u"BREAD"_s));
    // The count covers all matches, while the list holds just the first page.
    EXPECT_EQ(picker->availableCount(), breads);
    EXPECT_EQ(picker->filteredAvailable().size(), RecipeLinkPicker::pageSize);
    EXPECT_EQ(ids(picker->filteredOtherCookbooks()), QStringList { u"far-bread"_s });

    // The next page is added to the rows already shown and does not replace them.
    QCoro::waitFor(picker->showMoreNow());
    const QStringList shown = ids(picker->filteredAvailable());
    ASSERT_EQ(shown.size(), breads);
    EXPECT_EQ(shown.first(), u"bread-000"_s);
    EXPECT_EQ(shown.last(), QString(u"bread-"_s + QString::number(breads - 1).rightJustified(3, u'0')));
    // Linked, a candidate leaves its list and its count.
    QCoro::waitFor(picker->linkNow(u"bread-010"_s));
    EXPECT_EQ(picker->availableCount(), breads - 1);
    EXPECT_FALSE(ids(picker->filteredAvailable()).contains(u"bread-010"_s));
}

TEST_F(LinkPickerTest, LinksAtOnceAndUnlinksToTheEndOfTheList)
{
    show(1);
    QCoro::waitFor(picker->linkNow(u"dough"_s));
    EXPECT_EQ(ids(picker->linked()), (QStringList { u"stock"_s, u"dough"_s }));
    // The dough has moved to the linked recipes, which leaves the sauce.
    EXPECT_EQ(picker->filteredAvailable().size(), 1);
    const QList<RecipeLink> links = storedLinks();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[1].linkedRecipeId(), u"dough"_s);
    // The stock's link comes first with 0, and a new link is put behind it, at the scale 1.
    EXPECT_EQ(links[1].sortOrder(), 1);
    EXPECT_EQ(links[1].scale(), 1.0);
    // The line shows both, in link order, while the page is still open.
    const QVariantList shown = editor->lines()->data(editor->lines()->index(1), EditorLinesModel::LinksRole).toList();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].toMap().value(u"id"_s), u"dough"_s);
    // Links are stored, not edits of the record.
    EXPECT_FALSE(editor->hasUnsavedChanges());

    // The stock moves to another cookbook while the picker is open, so reading its cookbook anew
    // would put it in the other list.
    run([](Executor &executor) { RecipesTable::update(executor, { .cookbookId = u"other"_s }, u"id = ?"_s, { u"stock"_s }); });
    QCoro::waitFor(picker->unlinkNow(u"stock"_s));
    EXPECT_EQ(ids(picker->linked()), QStringList { u"dough"_s });
    // Whatever its cookbook now, it goes to the end of the same-cookbook list.
    EXPECT_EQ(ids(picker->filteredAvailable()), (QStringList { u"sauce"_s, u"stock"_s }));
    EXPECT_EQ(storedLinks().size(), 1);
}

TEST_F(LinkPickerTest, CopiesARecipeOfAnotherCookbookAndLinksTheCopy)
{
    show(1);
    QSignalSpy shown(picker, &RecipeLinkPicker::shownChanged);
    // Copying closes the picker by itself, unlike linking, which leaves it open for more.
    QCoro::waitFor(picker->copyAndLinkNow(u"far"_s));
    EXPECT_FALSE(picker->isShown());
    QList<Recipe> copies;
    for (const Recipe &recipe : allRecipes()) {
        if (recipe.title() == u"Far Pizza Dough"_s) {
            copies.append(recipe);
        }
    }
    // Original and copy share the title, so two recipes are expected. This also ensures that the
    // search below finds one and the iterator can be dereferenced.
    ASSERT_EQ(copies.size(), 2);
    const auto copy = std::find_if(copies.begin(), copies.end(), [](const Recipe &recipe) { return recipe.id() != u"far"_s; });
    EXPECT_EQ(copy->cookbookId(), u"book"_s);
    const QList<RecipeLink> links = storedLinks();
    ASSERT_EQ(links.size(), 2);
    // The link must lead to the copy in the recipe's own cookbook, not to the recipe it was copied
    // from.
    EXPECT_EQ(links[1].linkedRecipeId(), copy->id());
}

TEST_F(LinkPickerTest, AFailingLinkShowsTheErrorAndNothingAsLinked)
{
    show(1);
    // Without the table the link cannot be stored. The picker must then go on showing what was
    // linked before and keep the dough among the candidates.
    run([](Executor &executor) { executor.execute(u"DROP TABLE recipe_links"_s); });
    QSignalSpy failed(picker, &RecipeLinkPicker::failed);
    QCoro::waitFor(picker->linkNow(u"dough"_s));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.at(0).at(0).toString().startsWith(u"Something went wrong: "_s));
    EXPECT_EQ(ids(picker->linked()), QStringList { u"stock"_s });
    EXPECT_EQ(ids(picker->filteredAvailable()), (QStringList { u"dough"_s, u"sauce"_s }));
    EXPECT_TRUE(picker->isShown());
}

TEST_F(LinkPickerTest, ANewRecipeOpensNoPicker)
{
    const auto fresh = open({ .cookbookId = u"book"_s });
    fresh->addIngredient();
    // The recipe has not been stored yet, so there is no row a link could belong to, and the call
    // returns without showing the picker.
    QCoro::waitFor(fresh->linkPicker()->open(fresh->lines()->rows().at(0).id, QString()));
    EXPECT_FALSE(fresh->linkPicker()->isShown());
}

// The nutrition sheet as the test answers it, with every call recorded.
class RecordingNutrition final : public recipeview::NutritionCalculation
{
public:
    QCoro::Task<std::optional<NutritionData>> calculate(
        std::optional<NutritionData> current, QList<Ingredient> ingredients, QString recipeId, QString servings) override
    {
        // The call is recorded before the failure, so a test can look at the arguments of a call
        // that threw.
        calls.append({ current.has_value(), ingredients, recipeId, servings });
        if (fail) {
            // The exception is kept in the task and reaches the editor when it awaits the result.
            throw std::runtime_error("no connection");
        }
        co_return answer;
    }

    struct Call
    {
        // Keeps just whether the editor passed nutrition along, not its values.
        bool hadCurrent;
        QList<Ingredient> ingredients;
        QString recipeId;
        QString servings;
    };
    QList<Call> calls;
    std::optional<NutritionData> answer;
    bool fail = false;
};

TEST_F(RecipeEditorTest, CalculatesNutritionFromTheLines)
{
    RecordingNutrition sheet;
    // Built by hand because the helper sets no nutrition service. Nothing here asks about unsaved
    // changes, so no snapshot is taken.
    auto editor = std::make_unique<RecipeEditor>(
        RecipeEditorServices {
            .database = m_database,
            .clock = m_clock,
            .catalogue = m_catalogue,
            .documents = m_folders.base() + u"/documents"_s,
            .signedIn = [] { return false; },
            .nutrition = &sheet,
        },
        RecipeEditor::Options { .cookbookId = u"book"_s });
    editor->load();
    ASSERT_TRUE(QTest::qWaitFor([&editor] { return !editor->isLoading(); }, 5000));
    QSignalSpy notices(editor.get(), &RecipeEditor::notice);

    editor->addHeader();
    editor->lines()->setRowText(0, u"Sauce"_s);
    // The editor now has a heading and an empty line, neither of which is an ingredient, so the
    // sheet is not asked at all.
    editor->addIngredient();
    QCoro::waitFor(editor->calculateNutritionNow());
    EXPECT_TRUE(sheet.calls.isEmpty());
    ASSERT_EQ(notices.size(), 1);
    // Taking the notice out keeps the next one at the front of the list.
    EXPECT_EQ(notices.takeFirst().at(0).toString(), u"No ingredients added"_s);

    editor->lines()->setRowText(1, u"2 cups flour (sifted)"_s);
    editor->addIngredient();
    editor->lines()->setRowText(2, u"salt"_s);
    // Fat is left unset on purpose, to see how an absent value is shown.
    NutritionData result;
    result.setValue(NutritionData::Calories, 512.9);
    result.setValue(NutritionData::Protein, 0.4);
    result.setValue(NutritionData::Carbohydrates, 12.6);
    sheet.answer = result;
    QCoro::waitFor(editor->calculateNutritionNow());
    ASSERT_EQ(sheet.calls.size(), 1);
    const RecordingNutrition::Call &call = sheet.calls.first();
    EXPECT_FALSE(call.hadCurrent);
    // The recipe is not stored and has no id of its own, so "new" is passed instead. The empty
    // servings field counts as "1".
    EXPECT_EQ(call.recipeId, u"new"_s);
    EXPECT_EQ(call.servings, u"1"_s);
    // Of the three lines the heading is left out, and the others are split into their parts
    // without a save.
    ASSERT_EQ(call.ingredients.size(), 2);
    EXPECT_EQ(call.ingredients[0].amount(), u"2"_s);
    EXPECT_EQ(call.ingredients[0].unit(), u"cups"_s);
    EXPECT_EQ(call.ingredients[0].name(), u"flour"_s);
    EXPECT_EQ(call.ingredients[0].notes(), u"sifted"_s);
    // The ingredient carries the id of its line, which is at index 2 because the heading counts
    // there.
    EXPECT_EQ(call.ingredients[1].id(), editor->lines()->rows().at(2).id);
    EXPECT_EQ(notices.takeFirst().at(0).toString(), u"Nutrition calculated successfully"_s);
    // The calories are cut to whole numbers, while the carbohydrates are rounded up from 12.6. The
    // unset fat shows as a dash.
    EXPECT_EQ(editor->caloriesText(), u"512 cal"_s);
    EXPECT_EQ(editor->proteinText(), u"0.4g"_s);
    EXPECT_EQ(editor->carbsText(), u"13g"_s);
    EXPECT_EQ(editor->fatText(), u"-g"_s);

    sheet.fail = true;
    editor->setServings(u"4"_s);
    QCoro::waitFor(editor->calculateNutritionNow());
    EXPECT_EQ(sheet.calls.last().servings, u"4"_s);
    EXPECT_EQ(notices.takeFirst().at(0).toString(), u"Could not calculate nutrition: no connection"_s);
    // The old nutrition stays.
    EXPECT_EQ(editor->caloriesText(), u"512 cal"_s);
    // The flag must be cleared after a failure too, or the editor would look busy for good.
    EXPECT_FALSE(editor->isCalculatingNutrition());
}

TEST_F(RecipeEditorTest, TheDefaultPictureStaysUntilAPhotoIsChosen)
{
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"default_lomo_saltado"_s, .cookbookId = u"starter"_s, .title = u"Lomo"_s }); });
    const auto editor = open({ .id = u"default_lomo_saltado"_s });
    EXPECT_TRUE(editor->photoIsDefault());
    EXPECT_TRUE(editor->photoSource().endsWith(u"assets/images/default_recipes/lomo_saltado.png"_s));
    // An empty path means that no photo was chosen. While the default picture shows there is
    // nothing to remove, so this is not a change.
    editor->choosePhoto(QString());
    EXPECT_TRUE(editor->photoIsDefault());
    EXPECT_FALSE(editor->hasUnsavedChanges());
    const QString photo = picture(u"picked.jpg"_s);
    editor->choosePhoto(photo);
    EXPECT_FALSE(editor->photoIsDefault());
    EXPECT_EQ(editor->photoSource(), photo);
    // After a photo of the user's own, the same call removes it and leaves no picture, not even
    // the default one.
    editor->choosePhoto(QString());
    EXPECT_FALSE(editor->hasPhoto());
    EXPECT_TRUE(editor->photoSource().isEmpty());

    storeSoup();
    const auto soup = open({ .id = u"soup"_s });
    // A server path is set as the local path. It counts as a photo, but photoSource gives nothing
    // to show for it.
    soup->setImagePath(u"user/old.jpg"_s);
    EXPECT_TRUE(soup->hasPhoto());
    EXPECT_TRUE(soup->photoSource().isEmpty());
}

} // namespace
} // namespace bw::test
