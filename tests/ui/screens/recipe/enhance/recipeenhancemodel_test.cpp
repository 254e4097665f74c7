/*
 * Checks how an AI's answer is read, compared with a stored recipe and written back over it. The
 * first test feeds rows and JSON straight to the enhance line functions; the others seed a library
 * database and drive a RecipeEnhanceModel through its stages: open, copy the request, set the
 * paste, preview, then accept or discard. The model reaches the database, clipboard and snackbar
 * through one services object, so a test judges it both by its own state and by what those hold
 * afterwards.
 */
#include "app/ui/screens/recipe/enhance/recipeenhancemodel.h"

#include "app/l10n/catalogue.h"
#include "app/platform/filechooser.h"
#include "app/services/import/assistant/aiimportservice.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/platform/fakeclipboard.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Answers both questions at once with a default FileChoice: each coroutine returns without
// awaiting anything, so no dialog can hold up a test.
class NoFileChooser final : public FileChooser
{
public:
    QCoro::Task<FileChoice> chooseFile(QString, QStringList) override
    {
        co_return FileChoice {};
    }
    QCoro::Task<FileChoice> chooseSaveLocation(QString, QString, QStringList) override
    {
        co_return FileChoice {};
    }
};

Json entry(const char *text)
{
    return Json::parse(text);
}

TEST(EnhanceLines, StoredRowsAndAnswerEntriesReadAlike)
{
    // One row for each reading rule: a header note makes a heading, the amount " 2 " is trimmed,
    // and a unit of two spaces adds nothing. The name keeps its own leading space, so the third
    // line is " salt" and not "salt".
    const QList<Ingredient> rows {
        Ingredient({ .id = u"a"_s, .name = u"Sauce"_s, .notes = u"__header__"_s }),
        Ingredient({ .id = u"b"_s, .amount = u" 2 "_s, .unit = u"cups"_s, .name = u"flour"_s }),
        Ingredient({ .id = u"c"_s, .unit = u"  "_s, .name = u" salt"_s }),
    };
    const QList<enhance::DiffLine> stored = enhance::storedIngredientLines(rows);
    const QList<enhance::DiffLine> expected { { u"Sauce"_s, true }, { u"2 cups flour"_s, false }, { u" salt"_s, false } };
    EXPECT_EQ(stored, expected);
    // The note " header " still marks a heading despite its spaces, the number 2 reads like the
    // text "2", and the note "pinch" neither makes a heading nor shows in the line. The bare 7 and
    // the empty step object are kept as empty lines, not skipped. A step's instruction is trimmed
    // (" Mix " becomes "Mix"), while an ingredient's name is not.
    const Json answer = entry(R"({"ingredients": [{"name": "Sauce", "notes": " header "}, {"amount": 2, "unit": "cups", "name": "flour"},
        {"name": " salt", "notes": "pinch"}, 7], "steps": [{"instruction": " Mix ", "notes": "__header__"}, {"instruction": "Stir"}, {}]})");
    EXPECT_EQ(enhance::answerIngredientLines(answer),
        (QList<enhance::DiffLine> { { u"Sauce"_s, true }, { u"2 cups flour"_s, false }, { u" salt"_s, false }, { QString(), false } }));
    EXPECT_EQ(enhance::answerStepLines(answer), (QList<enhance::DiffLine> { { u"Mix"_s, true }, { u"Stir"_s, false }, { QString(), false } }));
    const enhance::ListCounts counts = enhance::answerCounts(answer);
    // The totals include headings and malformed entries: Sauce, flour, salt and the bare 7 make 4
    // ingredients, of which 1 is a heading.
    EXPECT_EQ(counts.ingredientHeadings, 1);
    EXPECT_EQ(counts.ingredients, 4);
    EXPECT_EQ(counts.stepHeadings, 1);
    EXPECT_EQ(counts.steps, 3);
    // A note that is not text, or an entry that is not an object, counts as no heading even if the
    // entry itself is the word "header".
    EXPECT_FALSE(enhance::isHeaderNote(entry(R"({"notes": 1})")));
    EXPECT_FALSE(enhance::isHeaderNote(entry(R"("header")")));
}

class RecipeEnhanceModelTest : public test::LibraryFileTest
{
protected:
    void SetUp() override
    {
        snackbar.addHost(&host);
        run([](Executor &executor) {
            RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"starter"_s, .title = u"Old Soup"_s });
            // Every ingredient has the amount "1", so its line reads like "1 water".
            // allIngredients() repeats the same five in JSON; the two must stay in step, or the
            // tests that expect unchanged ingredients fail.
            const QStringList names { u"water"_s, u"salt"_s, u"leek"_s, u"potato"_s, u"cream"_s };
            for (int i = 0; i < names.size(); ++i) {
                IngredientsTable::insert(executor, { .id = u"i%1"_s.arg(i), .recipeId = u"r1"_s, .sortOrder = i, .amount = u"1"_s, .name = names[i] });
            }
            StepsTable::insert(executor, { .id = u"s0"_s, .recipeId = u"r1"_s, .sortOrder = 0, .instruction = u"Boil"_s });
            StepsTable::insert(executor, { .id = u"s1"_s, .recipeId = u"r1"_s, .sortOrder = 1, .instruction = u"Blend"_s });
            // This recipe has a course but no ingredients or steps, which gives the chips a count
            // of 0 to start from and a course that is already set.
            RecipesTable::insert(executor, { .id = u"r2"_s, .cookbookId = u"starter"_s, .title = u"Cake"_s, .courseId = u"dessert"_s });
        });
    }

    // Follows the order in which QML builds an element: classBegin(), the properties, then
    // componentComplete(). The wait runs the event loop so that the load can finish. It uses
    // EXPECT because ASSERT cannot return from a function with a result, so the model is handed
    // back even after a timeout.
    std::unique_ptr<RecipeEnhanceModel> open(const QString &id)
    {
        auto model = std::make_unique<RecipeEnhanceModel>();
        model->classBegin();
        model->setRecipeId(id);
        model->setServices(&services);
        model->componentComplete();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }));
        return model;
    }

    // Joins the pieces as plain text: ingredients and steps are comma-separated objects without
    // brackets, and extra lands between the title and the ingredients, so it has to end with its
    // own comma.
    static QString answer(const QString &ingredients, const QString &steps, const QString &extra = {})
    {
        return u"{\"title\": \"New Soup\", "_s + extra + u"\"ingredients\": ["_s + ingredients + u"], \"steps\": ["_s + steps + u"]}"_s;
    }
    static QString allIngredients()
    {
        return uR"({"amount": "1", "name": "water"}, {"amount": "1", "name": "salt"}, {"amount": "1", "name": "leek"}, {"amount": "1", "name": "potato"}, {"amount": "1", "name": "cream"})"_s;
    }
    static QStringList chipTexts(const RecipeEnhanceModel &model)
    {
        QStringList texts;
        for (const QVariant &chip : model.summaryChips()) {
            texts.append(chip.toMap().value(u"text"_s).toString());
        }
        return texts;
    }
    // Folds each row into "kind:text", such as "remove:1 cream", so that one list comparison
    // checks kind, text and order together.
    static QStringList kinds(const QVariantList &rows)
    {
        QStringList result;
        for (const QVariant &row : rows) {
            result.append(row.toMap().value(u"kind"_s).toString() + u':' + row.toMap().value(u"text"_s).toString());
        }
        return result;
    }

    // The order of these members matters: the snackbar is built with the timers, and the services
    // with the snackbar, clipboard, chooser and catalogue, so each must be declared after what it
    // uses and is destroyed before it.
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    FakeClipboard clipboard;
    NoFileChooser chooser;
    Catalogue catalogue;
    AiImportServices services { AiImportServices::Parts { .database = database,
        .catalogue = catalogue,
        .snackbar = &snackbar,
        .clipboard = clipboard,
        .fileChooser = chooser,
        .documentsFolder = folders.base(),
        .openRecipe = {} } };
};

TEST_F(RecipeEnhanceModelTest, CopiesTheRequestAndReadsThePaste)
{
    const std::unique_ptr<RecipeEnhanceModel> model = open(u"r1"_s);
    ASSERT_TRUE(model->isFound());
    model->copyRequest();
    // The expected text is built from rows read back from the database, so this pins which recipe
    // is copied and not the wording of the request.
    EXPECT_EQ(clipboard.text(), AiImportService::buildEnhanceBlob(recipeRow(u"r1"_s), ingredients(u"r1"_s), steps(u"r1"_s)));
    ASSERT_TRUE(snackbar.current());
    EXPECT_EQ(snackbar.current()->message(), u"Copied! Paste it into ChatGPT, Claude, or any AI."_s);

    // A blank paste refuses the preview without an error. "[]" is valid JSON but no recipe object,
    // so it does give one.
    model->setPasteText(u"   \n "_s);
    EXPECT_FALSE(model->preview());
    EXPECT_TRUE(model->errorText().isEmpty());
    model->setPasteText(u"[]"_s);
    EXPECT_FALSE(model->preview());
    EXPECT_EQ(model->errorText(), u"That didn't look like valid recipe JSON."_s);
    // Any change to the paste clears the old error, even one added space; nothing is checked again
    // until the next preview().
    model->setPasteText(u"[] "_s);
    EXPECT_TRUE(model->errorText().isEmpty());
    EXPECT_FALSE(model->isPreviewing());
}

TEST_F(RecipeEnhanceModelTest, SummarisesAndComparesTheAnswer)
{
    const std::unique_ptr<RecipeEnhanceModel> model = open(u"r1"_s);
    // The same lines: only kept rows, formatting refined.
    model->setPasteText(answer(allIngredients(), uR"({"instruction": "Boil"}, {"instruction": "Blend"})"_s));
    ASSERT_TRUE(model->preview());
    // The title differs ("Old Soup" against "New Soup") but gets no chip of its own.
    EXPECT_EQ(chipTexts(*model), QStringList { u"Formatting refined"_s });
    EXPECT_FALSE(model->ingredientWarning());
    EXPECT_EQ(kinds(model->compareSteps()), (QStringList { u"same:Boil"_s, u"same:Blend"_s }));

    // Two headings more.
    model->setPasteText(answer(allIngredients(),
        uR"({"instruction": "Soup", "notes": "header"}, {"instruction": "Boil"}, {"instruction": "Serve", "notes": "__header__"}, {"instruction": "Blend"})"_s));
    ASSERT_TRUE(model->preview());
    // Headings are counted apart from steps: four entries less two headings leave the two stored
    // steps, so no chip for changed steps appears.
    EXPECT_EQ(chipTexts(*model), QStringList { u"+2 sections"_s });
    EXPECT_EQ(kinds(model->compareSteps()), (QStringList { u"add:Soup"_s, u"same:Boil"_s, u"add:Serve"_s, u"same:Blend"_s }));
    // Each section numbers its steps from 1.
    QList<int> numbers;
    for (const QVariant &row : model->resultSteps()) {
        numbers.append(row.toMap().value(u"number"_s).toInt());
    }
    // A heading reads as 0, which toInt() also gives for a row that has no number.
    EXPECT_EQ(numbers, (QList<int> { 0, 1, 0, 1 }));

    // One ingredient dropped, a course and a category given.
    model->setPasteText(
        answer(uR"({"amount": "1", "name": "water"}, {"amount": "1", "name": "salt"}, {"amount": "1", "name": "leek"}, {"amount": "1", "name": "potato"})"_s,
            uR"({"instruction": "Boil"}, {"instruction": "Blend"})"_s,
            uR"("course": "Dessert", "category": "soup", )"_s));
    ASSERT_TRUE(model->preview());
    // The stored recipe has neither course nor category, so both count as added. Five ingredients
    // falling to four also raises the warning.
    EXPECT_EQ(chipTexts(*model), (QStringList { u"Ingredients 5 → 4"_s, u"Course added"_s, u"Category added"_s }));
    EXPECT_TRUE(model->ingredientWarning());
    EXPECT_EQ(kinds(model->compareIngredients()).last(), u"remove:1 cream"_s);
    EXPECT_EQ(model->resultTitle(), u"New Soup"_s);

    // Back to the input stage, and the paste stays.
    model->discard();
    EXPECT_FALSE(model->isPreviewing());
    EXPECT_FALSE(model->pasteText().isEmpty());
}

TEST_F(RecipeEnhanceModelTest, ARecipeWithACourseGetsNoCourseChip)
{
    const std::unique_ptr<RecipeEnhanceModel> model = open(u"r2"_s);
    // The answer's course differs from the stored "dessert", so this shows that a chip needs an
    // empty course and not merely a different one.
    model->setPasteText(uR"({"title": "Cake", "course": "Main", "ingredients": [{"name": "flour"}], "steps": [{"instruction": "Bake"}]})"_s);
    ASSERT_TRUE(model->preview());
    EXPECT_FALSE(chipTexts(*model).contains(u"Course added"_s));
    EXPECT_EQ(chipTexts(*model), (QStringList { u"Ingredients 0 → 1"_s, u"Steps 0 → 1"_s }));
}

TEST_F(RecipeEnhanceModelTest, AcceptingRewritesTheRecipeAndCloses)
{
    const std::unique_ptr<RecipeEnhanceModel> model = open(u"r1"_s);
    model->setPasteText(answer(allIngredients(), uR"({"instruction": "Boil well"})"_s));
    ASSERT_TRUE(model->preview());
    // The spy has to be connected before accepting, since the signal is sent while acceptNow()
    // runs.
    QSignalSpy closed(model.get(), &RecipeEnhanceModel::closeRequested);
    QCoro::waitFor(model->acceptNow());
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed.front().front().toBool());
    EXPECT_EQ(recipeRow(u"r1"_s).title(), u"New Soup"_s);
    EXPECT_EQ(steps(u"r1"_s).size(), 1);
    EXPECT_EQ(snackbar.current()->message(), u"Recipe updated."_s);
}

TEST_F(RecipeEnhanceModelTest, ARecipeGoneMeanwhileIsNotReportedUpdated)
{
    const std::unique_ptr<RecipeEnhanceModel> model = open(u"r1"_s);
    model->setPasteText(answer(allIngredients(), uR"({"instruction": "Boil"})"_s));
    ASSERT_TRUE(model->preview());
    // The row goes after the preview, behind the model's back, so only the write itself can find
    // out. The model must then stay in its preview, with saving ended, instead of closing.
    execute(u"DELETE FROM recipes WHERE id = 'r1'"_s);
    QSignalSpy closed(model.get(), &RecipeEnhanceModel::closeRequested);
    QCoro::waitFor(model->acceptNow());
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_FALSE(model->isSaving());
    EXPECT_TRUE(model->isPreviewing());
    EXPECT_EQ(snackbar.current()->message(), u"Couldn't update the recipe: Recipe not found"_s);
}

TEST_F(RecipeEnhanceModelTest, AMissingOrTrashedRecipeIsNotFound)
{
    // Copying created_at gives deleted_at a value in the form the table already uses.
    execute(u"UPDATE recipes SET deleted_at = created_at WHERE id = 'r2'"_s);
    for (const QString &id : { u"nowhere"_s, u"r2"_s }) {
        const std::unique_ptr<RecipeEnhanceModel> model = open(id);
        EXPECT_FALSE(model->isFound()) << id.toStdString();
        // A recipe that was not found must leave nothing on the clipboard, which both rounds of
        // the loop share.
        model->copyRequest();
        EXPECT_FALSE(clipboard.text()) << id.toStdString();
    }
}

} // namespace
} // namespace bw
