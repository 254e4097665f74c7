/*
 * Drives the clip import from its parameters to the preview, with scripted roads in place of the
 * network and the cookbook store. A run checks the link, loads the recipe, works out which
 * cookbooks can be written to, and then opens the preview, asks for a choice or ends in an error.
 * The scripted roads decide what each step sees, and the options handed to makePreview are
 * collected so that a test can read which cookbook and source were passed on. Scripts and signal
 * spies must be in place before start(), because it returns only when the run has ended.
 */
#include "app/ui/screens/import/clip/clipimportmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/import/engine/linkimport/webimportexception.h"
#include "app/ui/screens/import/clip/clipimportroads.h"
#include "app/ui/screens/import/sheet/importsheetroads.h"
#include "app/ui/screens/import/sheet/importsheets.h"
#include "app/ui/widgets/appsnackbar.h"

// After the database headers: its qHash would hide the one their templates call.
#include "app/services/import/clip/cliprequest.h"

#include <QSignalSpy>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

CookbookEntry cookbook(const QString &id, const QString &name)
{
    return { id, name };
}

// Answers from its public fields, which a test sets before the run. A cookbook counts as shared or
// editable just by its id being in the matching list, so one named in neither is the user's own.
class ScriptedClipRoads final : public ClipImportRoads
{
public:
    int loads = 0;
    // Called anew on each load, so a test can replace it between runs, also with one that throws.
    // The default has an ingredient and a step and so passes as a complete recipe.
    std::function<ImportedRecipe()> recipe = [] { return ImportedRecipe(u"Pie"_s, { u"2 eggs"_s }, { u"Bake."_s }); };
    QList<CookbookEntry> books;
    QStringList shared;
    QStringList editable;
    std::optional<QString> selected;

    QCoro::Task<ImportedRecipe> loadClip(ClipRequest) override
    {
        // Counted before the script is called, so a load that throws is counted too. The exception
        // travels through the task to whoever awaits it.
        ++loads;
        co_return recipe();
    }
    QCoro::Task<QList<CookbookEntry>> allCookbooks() override
    {
        QList<CookbookEntry> answer = books;
        co_return answer;
    }
    bool isCollabCookbook(const QString &id) const override
    {
        return shared.contains(id);
    }
    bool canEditCookbook(const QString &id) const override
    {
        return editable.contains(id);
    }
    std::optional<QString> selectedCookbookId() const override
    {
        return selected;
    }
};

// The clip screen asks the sheets for nothing but the preview's model.
class NoSheetRoads final : public ImportSheetRoads
{
public:
    QCoro::Task<ImportedRecipe> importLink(QString) override
    {
        co_return ImportedRecipe({}, {}, {});
    }
    QCoro::Task<VideoImportResult> importVideo(VideoLink link, std::shared_ptr<ImportCancellation>) override
    {
        // The result is built around the link that was passed in, with the remaining text fields
        // left empty.
        co_return VideoImportResult(VideoText(link, {}, {}, {}, {}));
    }
    QList<ImportedRecipe> parseTextMulti(const QString &) override
    {
        return {};
    }
    QList<ImportedRecipe> parseFile(const QString &, const QString &) override
    {
        return {};
    }
    QCoro::Task<FileChoice> chooseFile() override
    {
        co_return FileChoice {};
    }
    QByteArray startOf(const QString &) override
    {
        return {};
    }
    QCoro::Task<bool> isBackupAt(QString) override
    {
        co_return false;
    }
    QCoro::Task<std::optional<QList<ImportedRecipe>>> ownExportOf(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<fileimport::FileImportResult> importFile(QString, QString, std::optional<QString>) override
    {
        co_return fileimport::FileImportResult {};
    }
    QCoro::Task<bool> restoreBackup(QString, QPointer<QObject>, std::function<void(const QString &)>) override
    {
        co_return false;
    }
    QCoro::Task<std::optional<QVariantMap>> scanBarcode() override
    {
        co_return std::nullopt;
    }
    QCoro::Task<> addShoppingItem(QString) override
    {
        co_return;
    }
    QString clipboardText() override
    {
        return {};
    }
    std::optional<QString> importPhotoFolder() override
    {
        return std::nullopt;
    }
};

// Wires the model to the scripted roads. The members refer to one another, so their order matters:
// roads and catalogue come before the sheets, the sheets before the imports, and the model is last
// and therefore destroyed first.
class ClipImportModelTest : public ::testing::Test
{
protected:
    ClipImportModelTest()
    {
        model.setImports(&imports);
    }

    // Sets the parameters before running, since the run reads them. The default title holds two
    // spaces after "Pie" on purpose: the failure test expects them to come back as one.
    void start(QVariantMap parameters = { { u"url"_s, u"https://example.com/pie"_s }, { u"title"_s, u"Pie  from the web"_s } })
    {
        model.setParameters(parameters);
        QCoro::waitFor(model.run());
    }

    std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    ScriptedClipRoads roads;
    NoSheetRoads sheetRoads;
    QList<ImportPreviewOptions> previews;
    Catalogue catalogue;
    // Keeps the options of each requested preview and returns a plain QObject. That is enough
    // here, as the tests only ask whether the model has a preview and what it was requested with.
    ImportSheets sheets { { .roads = sheetRoads, .catalogue = catalogue, .snackbar = nullptr, .makePreview = [this](ImportPreviewOptions options) -> QObject * {
                               previews.append(std::move(options));
                               return new QObject;
                           } } };
    ClipImports imports { roads, sheets };
    ClipImportModel model;
};

TEST_F(ClipImportModelTest, AnInvalidLinkFailsAtOnceWithoutLoading)
{
    // A link to an address in a private network range is refused before anything is fetched, which
    // the load count of 0 confirms.
    start({ { u"url"_s, u"http://192.168.1.5/recipe"_s } });
    EXPECT_EQ(model.state(), ClipImportModel::Error);
    EXPECT_EQ(model.errorText(), texts->addRecipeLinkUnreadable());
    EXPECT_EQ(roads.loads, 0);
}

TEST_F(ClipImportModelTest, FailuresEndTheRun)
{
    // A title alone is not a recipe: with neither ingredients nor steps the run ends in an error,
    // yet the title from the parameters stays available for display.
    roads.recipe = [] { return ImportedRecipe(u"Title only"_s, {}, {}); };
    start();
    EXPECT_EQ(model.errorText(), texts->importNoRecipeAtLink());
    EXPECT_EQ(model.clipTitle(), u"Pie from the web"_s);

    // Each further failure gets a model of its own, so no state or error text is left over from
    // the run before.
    ClipImportModel second;
    second.setImports(&imports);
    second.setParameters({ { u"url"_s, u"https://example.com/pie"_s } });
    // The return type must be written out. A lambda that only throws is deduced to return void and
    // would not convert to the function type of the field.
    roads.recipe = []() -> ImportedRecipe { throw webimport::WebImportException::forStatus(429); };
    QCoro::waitFor(second.run());
    EXPECT_EQ(second.errorText(), texts->webImportRateLimited());

    ClipImportModel third;
    third.setImports(&imports);
    third.setParameters({ { u"url"_s, u"https://example.com/pie"_s } });
    // One ingredient without steps is accepted as a recipe, so this run gets past loading. It then
    // fails at the next step, because the list of books is still empty.
    roads.recipe = [] { return ImportedRecipe(u"Pie"_s, { u"2 eggs"_s }, {}); };
    QCoro::waitFor(third.run());
    EXPECT_EQ(third.errorText(), texts->clipNoCookbook());
}

TEST_F(ClipImportModelTest, OneWritableCookbookNeedsNoPicker)
{
    // "theirs" is shared and not listed as editable, so "mine" is the one cookbook left to write
    // to and is taken without asking.
    roads.books = { cookbook(u"mine"_s, u"Mine"_s), cookbook(u"theirs"_s, u"Theirs"_s) };
    roads.shared = { u"theirs"_s };
    QSignalSpy picker(&model, &ClipImportModel::pickerRequested);
    start();
    EXPECT_EQ(picker.size(), 0);
    EXPECT_EQ(model.state(), ClipImportModel::Preview);
    // Stops the test before previews[0] is read from an empty list.
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].cookbookId, u"mine"_s);
    EXPECT_EQ(previews[0].sourceUrl, u"https://example.com/pie"_s);
    EXPECT_NE(model.preview(), nullptr);
}

TEST_F(ClipImportModelTest, ThePickerOffersTheSelectedCookbookFirst)
{
    // Of the four books, "s" is shared without edit rights and drops out, while "c" is shared but
    // editable and stays. The selected "b" moves to the front and the others keep their order,
    // giving b, a, c.
    roads.books = { cookbook(u"a"_s, u"Apples"_s), cookbook(u"b"_s, u"Bread"_s), cookbook(u"c"_s, u"Cakes"_s), cookbook(u"s"_s, u"Shared"_s) };
    roads.shared = { u"s"_s, u"c"_s };
    roads.editable = { u"c"_s };
    roads.selected = u"b"_s;
    QSignalSpy picker(&model, &ClipImportModel::pickerRequested);
    start();
    ASSERT_EQ(picker.size(), 1);
    EXPECT_EQ(model.state(), ClipImportModel::Choosing);
    QStringList ids;
    for (const QVariant &entry : model.cookbooks()) {
        ids.append(entry.toMap().value(u"id"_s).toString());
    }
    EXPECT_EQ(ids, (QStringList { u"b"_s, u"a"_s, u"c"_s }));
    // The run has already ended in the Choosing state, so the choice itself opens the preview,
    // before the call returns.
    model.chooseCookbook(u"c"_s);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].cookbookId, u"c"_s);
}

TEST_F(ClipImportModelTest, DismissingThePickerClosesThePage)
{
    // Two cookbooks of the user's own force a choice, so the run stops at the picker instead of
    // opening a preview.
    roads.books = { cookbook(u"a"_s, u"Apples"_s), cookbook(u"b"_s, u"Bread"_s) };
    QSignalSpy closed(&model, &ClipImportModel::closeRequested);
    start();
    // An empty id means the picker was dismissed: the model asks for the page to be closed and
    // opens no preview.
    model.chooseCookbook(QString());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(previews.isEmpty());
}

} // namespace
} // namespace bw
