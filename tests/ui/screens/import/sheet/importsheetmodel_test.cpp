/*
 * Drives the import sheet's model through the link field, pasted text, chosen files, the clipboard
 * and the barcode scanner, and checks where each input goes and what the user gets. ScriptedRoads
 * takes the place of the work behind the model: it gives the answers a test has set, or throws.
 * The fixture records the outcome as preview options and banner texts, and signal spies catch the
 * rest. Most tests wait for the whole run; the two about overlapping or cancelled videos leave the
 * import open and keep its promise by hand.
 */
#include "app/ui/screens/import/sheet/importsheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/import/engine/linkimport/webimportexception.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/ui/screens/import/sheet/importsheetroads.h"
#include "app/ui/screens/import/sheet/importsheets.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One ingredient and one step are enough to count as a full recipe, which lets the text around a
// link win without the link being fetched.
ImportedRecipe fullRecipe(const QString &title)
{
    return ImportedRecipe(title, { u"2 eggs"_s }, { u"Whisk."_s });
}

ImportedRecipe titleOnly(const QString &title)
{
    return ImportedRecipe(title, {}, {});
}

// Without a recipe the result carries just the video's text, which is the case where the model may
// offer the assistant. With one, the description is named as its source.
VideoImportResult videoWithText(const QString &description, std::optional<ImportedRecipe> recipe = std::nullopt)
{
    // The result of parse is dereferenced at once, so this address has to stay one that it
    // accepts.
    const VideoLink link = *VideoLink::parse(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    VideoText text(link, u"Pie"_s, u"Chef"_s, u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hq.jpg"_s, description);
    return recipe ? VideoImportResult(text, *recipe, VideoTextSource::description) : VideoImportResult(text);
}

// The roads as the test scripts them: every call is noted, and the answers are set per test.
class ScriptedRoads final : public ImportSheetRoads
{
public:
    // Entries are a short word, a space and the arguments, and tests compare them literally, so a
    // changed prefix breaks them. chooseFile, scanBarcode, clipboardText and importPhotoFolder add
    // no entry; an empty list does not rule those calls out.
    QStringList calls;
    // Fails by default, so a test that expects a preview from a link has to set an answer, and the
    // others see the banner for a page without a recipe.
    std::function<ImportedRecipe(const QString &)> link = [](const QString &) -> ImportedRecipe { throw webimport::WebImportException::noRecipe(); };
    // Each video import waits for a promise the test keeps, unless video answers at once.
    std::function<VideoImportResult(const VideoLink &)> video;
    QList<std::shared_ptr<QPromise<VideoImportResult>>> pendingVideos;
    // The pending video imports whose promise has been kept; the sheet has taken the answer by the
    // time this counts it.
    int videosAnswered = 0;
    // One token for each importVideo call, in the order of the calls, even when video answers at
    // once. Tests read from them whether the model cancelled an import.
    QList<std::shared_ptr<ImportCancellation>> tokens;
    std::function<QList<ImportedRecipe>(const QString &)> text = [](const QString &) { return QList<ImportedRecipe> {}; };
    std::function<QList<ImportedRecipe>(const QString &, const QString &)> file = [](const QString &, const QString &) { return QList<ImportedRecipe> {}; };
    // A path, then an error text. No path with an error means that the picker failed; no path and
    // no error means that the user closed it.
    FileChoice choice;
    // The first bytes reported for whatever path is asked about. No file has to exist, but the
    // value stays set for later runs in the same test.
    QByteArray head;
    bool backup = false;
    std::optional<QList<ImportedRecipe>> ownExport;
    std::function<fileimport::FileImportResult()> fileResult = [] { return fileimport::FileImportResult {}; };
    bool restored = true;
    // The object the restore's banners follow.
    QPointer<QObject> restoringFor;
    // Runs once the restore has reported its first progress.
    std::function<void()> whileRestoring;
    std::optional<QVariantMap> scan;
    bool shoppingFails = false;
    QString clipboard;
    std::optional<QString> photoFolder;

    QCoro::Task<ImportedRecipe> importLink(QString address) override
    {
        // Noted before the answer is asked for, so a link that throws still shows up in the list.
        calls.append(u"link "_s + address);
        co_return link(address);
    }
    QCoro::Task<VideoImportResult> importVideo(VideoLink videoLink, std::shared_ptr<ImportCancellation> cancellation) override
    {
        calls.append(u"video "_s + videoLink.url());
        tokens.append(cancellation);
        if (video) {
            co_return video(videoLink);
        }
        // Shared between the list and this coroutine, so the test can keep the promise while the
        // import is suspended on its future.
        auto promise = std::make_shared<QPromise<VideoImportResult>>();
        promise->start();
        pendingVideos.append(promise);
        QFuture<VideoImportResult> answer = promise->future();
        co_await answer;
        // Counted before the check for cancelling, so a test can wait for this number whether the
        // import then returns or throws.
        ++videosAnswered;
        // A cancelled import ends in VideoImportCancelled even though an answer arrived. That lets
        // a test check that the model stays silent about this exception.
        if (cancellation->isCancelled()) {
            throw VideoImportCancelled();
        }
        co_return answer.result();
    }
    QList<ImportedRecipe> parseTextMulti(const QString &input) override
    {
        calls.append(u"text "_s + input);
        return text(input);
    }
    QList<ImportedRecipe> parseFile(const QString &input, const QString &fileName) override
    {
        calls.append(u"file "_s + fileName + u' ' + input);
        return file(input, fileName);
    }
    QCoro::Task<FileChoice> chooseFile() override
    {
        // A copy: QCoro moves what a coroutine returns.
        FileChoice answer = choice;
        co_return answer;
    }
    QByteArray startOf(const QString &path) override
    {
        calls.append(u"head "_s + path);
        return head;
    }
    QCoro::Task<bool> isBackupAt(QString path) override
    {
        calls.append(u"backup? "_s + path);
        co_return backup;
    }
    QCoro::Task<std::optional<QList<ImportedRecipe>>> ownExportOf(QString path) override
    {
        calls.append(u"own export? "_s + path);
        // Copied for the same reason as in chooseFile: the test's setting has to survive the call.
        std::optional<QList<ImportedRecipe>> answer = ownExport;
        co_return answer;
    }
    QCoro::Task<fileimport::FileImportResult> importFile(QString fileName, QString, std::optional<QString> folder) override
    {
        calls.append(u"dispatch "_s + fileName);
        // Creates the folder on disk before answering or throwing. Without it, the tests that
        // expect the model to remove the folder would pass with nothing ever there.
        if (folder) {
            QDir().mkpath(*folder);
        }
        co_return fileResult();
    }
    QCoro::Task<bool> restoreBackup(QString path, QPointer<QObject> screen, std::function<void(const QString &)> showLoading) override
    {
        calls.append(u"restore "_s + path);
        restoringFor = screen;
        // The progress is reported before the hook runs, so the hook can read from the model the
        // overlay text that this report caused.
        showLoading(u"Importing... 1/2"_s);
        if (whileRestoring) {
            whileRestoring();
        }
        co_return restored;
    }
    QCoro::Task<std::optional<QVariantMap>> scanBarcode() override
    {
        // The copy keeps scan set, and the scanner test depends on that: it runs the same answer
        // twice, the second time with a failing shopping list.
        std::optional<QVariantMap> answer = scan;
        co_return answer;
    }
    QCoro::Task<> addShoppingItem(QString name) override
    {
        calls.append(u"shopping "_s + name);
        if (shoppingFails) {
            // The text of this exception is part of the expected banner, after the words about the
            // shopping list.
            throw std::runtime_error("disk full");
        }
        co_return;
    }
    QString clipboardText() override
    {
        return clipboard;
    }
    std::optional<QString> importPhotoFolder() override
    {
        return photoFolder;
    }
};

class ImportSheetModelTest : public ::testing::Test
{
protected:
    ImportSheetModelTest()
    {
        snackbar.addHost(&host);
        // Every banner shown enters the queue's rows, whatever becomes of the one before it.
        QObject::connect(&snackbar, &AppSnackbar::rowsInserted, &snackbar, [this](const QModelIndex &, int first, int last) {
            // One insertion can cover several rows, and last is inclusive. The message is copied
            // at once, so the list keeps it after the banner itself has gone.
            for (int row = first; row <= last; ++row) {
                banners.append(snackbar.data(snackbar.index(row), AppSnackbar::BannerRole).value<SnackbarBanner *>()->message());
            }
        });
        model.setSheets(&sheets);
        model.setCookbookId(u"book_1"_s);
        // A model that is not current opens no preview and shows no banner for a finished import,
        // so without this line most tests would see nothing.
        model.setCurrent(true);
    }

    // Runs the event loop until the task has ended. It must not be used with a video import that
    // waits for a promise, because the code that keeps the promise comes after it; such tests call
    // importFromUrl instead.
    void run(QCoro::Task<> task)
    {
        QCoro::waitFor(std::move(task));
    }
    void runLink(const QString &text)
    {
        model.setText(text);
        run(model.runLinkField());
    }

    std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    ScriptedRoads roads;
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    QStringList banners;
    QList<ImportPreviewOptions> previews;
    Catalogue catalogue;
    // Refers to the roads, the catalogue and the snack bar, so it is declared after them and goes
    // before them; the model, which uses the sheets, comes last for the same reason. makePreview
    // keeps the options for the test and returns an empty object, so no real preview screen is
    // needed.
    ImportSheets sheets { { .roads = roads, .catalogue = catalogue, .snackbar = &snackbar, .makePreview = [this](ImportPreviewOptions options) -> QObject * {
                               previews.append(std::move(options));
                               return new QObject;
                           } } };
    ImportSheetModel model;
};

TEST_F(ImportSheetModelTest, TheLinkFieldChoosesTheRoad)
{
    struct Case
    {
        QString text;
        QStringList calls;
        QStringList banners;
    };
    // Holds 42 characters, from which the table cuts 41 and 40. The piece of 41 goes to the text
    // parser and the one of 40 is answered as not a link, so plain words need more than 40
    // characters to be taken for a recipe. The assertion keeps a change of the wording from
    // shifting that border.
    const QString fortyOne = u"Grandma's apple pie with a crumble topping"_s;
    ASSERT_EQ(fortyOne.size(), 42);
    // Each row gives the input, the calls it may cause and the banners that follow. JSON goes to
    // the file parser under the name pasted.json. A refused address leaves the calls empty, which
    // shows that it was turned away before any road was tried.
    const QList<Case> cases = {
        { u"   "_s, {}, { texts->addRecipePasteLinkFirst() } },
        { u"{\"name\": \"Pie\"}"_s, { u"file pasted.json {\"name\": \"Pie\"}"_s }, { texts->addRecipeNoRecipeInJson() } },
        { u"[1, 2]"_s, { u"file pasted.json [1, 2]"_s }, { texts->addRecipeNoRecipeInJson() } },
        { u"example.com/pasta"_s, { u"link https://example.com/pasta"_s }, { texts->importNoRecipeAtLink() } },
        { u"ftp://example.com/x"_s, {}, { texts->addRecipeNotALink() } },
        { u"mailto:a@b.co"_s, {}, { texts->addRecipeNotALink() } },
        { u"example.com:8080/x"_s, {}, { texts->addRecipeNotALink() } },
        { u"http://192.168.1.1/recipe"_s, {}, { texts->addRecipeNotALink() } },
        { fortyOne.first(41), { u"text "_s + fortyOne.first(41) }, { texts->addRecipeNoRecipeInText() } },
        { fortyOne.first(40), {}, { texts->addRecipeNotALink() } },
        // The words before the link hold no full recipe: the link is followed without its full stop.
        { u"Try this https://example.com/r."_s, { u"text Try this"_s, u"link https://example.com/r"_s }, { texts->importNoRecipeAtLink() } },
    };
    for (const Case &testCase : cases) {
        // Roads, banners and model are shared by all rows, so what the last row left has to go
        // before the next one runs.
        roads.calls.clear();
        banners.clear();
        runLink(testCase.text);
        EXPECT_EQ(roads.calls, testCase.calls) << testCase.text.toStdString();
        EXPECT_EQ(banners, testCase.banners) << testCase.text.toStdString();
        EXPECT_FALSE(model.isBusy());
    }
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ImportSheetModelTest, AFullRecipeAroundALinkOpensThePreviewWithoutFetching)
{
    roads.text = [](const QString &) { return QList<ImportedRecipe> { fullRecipe(u"Pie"_s) }; };
    runLink(u"Pie\n2 eggs\nWhisk. https://example.com/pie"_s);
    // The text parser is still asked first; what must be missing is the fetch, since the words
    // already gave ingredients and steps.
    EXPECT_FALSE(roads.calls.join(u'|').contains(u"link "_s));
    ASSERT_EQ(previews.size(), 1);
    // The recipe came from the words and not from the page, so the link beside it is not recorded
    // as its source.
    EXPECT_EQ(previews[0].sourceUrl, std::nullopt);
    EXPECT_EQ(previews[0].cookbookId, u"book_1"_s);
}

TEST_F(ImportSheetModelTest, AWebPageOpensThePreviewWithItsAddress)
{
    roads.link = [](const QString &) { return fullRecipe(u"Pasta"_s); };
    QSignalSpy opened(&model, &ImportSheetModel::previewRequested);
    runLink(u"https://example.com/pasta"_s);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].sourceUrl, u"https://example.com/pasta"_s);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ImportSheetModelTest, FallbackRecipesWinOverAFailedLink)
{
    // Ingredients without steps are not a full recipe, so the link is still tried. When it fails
    // with 404, this partial result is shown instead of an error.
    roads.text = [](const QString &) { return QList<ImportedRecipe> { ImportedRecipe(u"Notes"_s, { u"1 cup flour"_s }, {}) }; };
    roads.link = [](const QString &) -> ImportedRecipe { throw webimport::WebImportException::forStatus(404); };
    runLink(u"flour https://example.com/gone"_s);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].recipes.first().title(), u"Notes"_s);
    EXPECT_EQ(previews[0].sourceUrl, std::nullopt);
    EXPECT_TRUE(banners.isEmpty());

    // With nothing found in the text there is no fallback, and the same 404 now reaches the user
    // as a banner.
    roads.text = [](const QString &) { return QList<ImportedRecipe> {}; };
    runLink(u"https://example.com/gone"_s);
    EXPECT_EQ(banners, QStringList { texts->addRecipeLinkNotFound() });
}

TEST_F(ImportSheetModelTest, NothingOpensUnderADialog)
{
    roads.link = [this](const QString &) {
        // The sheet stops being current while the link is being fetched, as when a dialog opens
        // over it. The recipe arrives, but neither a preview nor a banner may follow.
        model.setCurrent(false);
        return fullRecipe(u"Pasta"_s);
    };
    runLink(u"https://example.com/pasta"_s);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(banners.isEmpty());
}

TEST_F(ImportSheetModelTest, ThePlatformFollowsTheText)
{
    model.setText(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    EXPECT_EQ(model.platform(), int(RecipePlatform::YouTube));
    EXPECT_EQ(model.importButtonText(), u"Import from YouTube"_s);
    EXPECT_EQ(model.badgeText(), u"YouTube link"_s);
    model.setText(u"https://example.com/pasta"_s);
    EXPECT_EQ(model.platform(), int(RecipePlatform::Website));
    EXPECT_EQ(model.importButtonText(), texts->addRecipeSheetImportRecipe());
    EXPECT_EQ(model.importButtonAccessibleName(), u"Import from the web"_s);
    model.setText(u"pasta"_s);
    // No link in the text means no platform, given as -1 because the property is a plain int.
    EXPECT_EQ(model.platform(), -1);
    EXPECT_EQ(model.importButtonAccessibleName(), texts->addRecipeSheetImportFromLink());
}

TEST_F(ImportSheetModelTest, PasteReplacesTheFieldWithoutImporting)
{
    model.setText(u"old"_s);
    roads.clipboard = u"  https://example.com/x \n"_s;
    QSignalSpy pasted(&model, &ImportSheetModel::pasted);
    model.pasteUrl();
    // The clipboard text is trimmed before it replaces the field. The empty list of calls below
    // shows that pasting alone starts no import.
    EXPECT_EQ(model.text(), u"https://example.com/x"_s);
    EXPECT_EQ(pasted.size(), 1);
    EXPECT_TRUE(roads.calls.isEmpty());
    // Blank text counts as an empty clipboard: the user gets a banner.
    roads.clipboard = u"  "_s;
    model.pasteUrl();
    EXPECT_EQ(banners, QStringList { texts->addRecipeNothingToPaste() });
}

TEST_F(ImportSheetModelTest, AVideoWithoutAWrittenRecipe)
{
    struct Case
    {
        QString description;
        bool offered;
    };
    // A description of 40 characters is enough to offer the assistant, one of 39 is not and gives
    // the banner instead. The lambda may hold testCase by reference because runLink waits for the
    // import within the same round.
    for (const Case &testCase : { Case { QString(40, u'x'), true }, Case { QString(39, u'x'), false } }) {
        banners.clear();
        roads.video = [&testCase](const VideoLink &) { return videoWithText(testCase.description); };
        // Created anew in each round, so its count starts at zero.
        QSignalSpy offered(&model, &ImportSheetModel::assistantOffered);
        runLink(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
        EXPECT_EQ(offered.size(), testCase.offered ? 1 : 0);
        EXPECT_EQ(banners, testCase.offered ? QStringList {} : QStringList { texts->videoImportNoRecipe() });
    }
    QSignalSpy route(&model, &ImportSheetModel::routeRequested);
    roads.video = [](const VideoLink &) { return videoWithText(QString(50, u'x')); };
    runLink(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    model.acceptAssistantOffer();
    ASSERT_EQ(route.size(), 1);
    // The second argument of the signal carries what the assistant's screen needs: the cookbook,
    // the video's text with its title and the address of the picture.
    const QVariantMap extra = route[0][1].toMap();
    EXPECT_EQ(extra[u"cookbookId"_s], u"book_1"_s);
    EXPECT_TRUE(extra[u"videoText"_s].toString().contains(u"Title: Pie"_s));
    EXPECT_EQ(extra[u"videoPictureUrl"_s], u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hq.jpg"_s);
}

TEST_F(ImportSheetModelTest, AVideoRecipeOpensThePreviewWithItsSource)
{
    roads.video = [](const VideoLink &) { return videoWithText(u"Pie"_s, fullRecipe(u"Pie"_s)); };
    runLink(u"https://youtu.be/dQw4w9WgXcQ"_s);
    ASSERT_EQ(previews.size(), 1);
    // The source is the full watch address, although the short form was typed.
    EXPECT_EQ(previews[0].sourceUrl, u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    EXPECT_EQ(previews[0].videoTextSource, PreviewTextSource::Description);
}

TEST_F(ImportSheetModelTest, NotAVideoIsRetriedAsAWebPage)
{
    // This one failure is not final: a link that looked like a video but is none goes on to the
    // page import. The other video failures end in a banner.
    roads.video = [](const VideoLink &) -> VideoImportResult { throw VideoImportException(VideoImportFailure::notAVideo, VideoPlatform::youtube); };
    roads.link = [](const QString &) { return fullRecipe(u"Page"_s); };
    runLink(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    // The web road gets the whole address and has to come after the video road, hence the check of
    // the last call.
    EXPECT_EQ(roads.calls.last(), u"link https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_FALSE(banners.contains(texts->videoImportNoRecipe()));
}

TEST_F(ImportSheetModelTest, VideoFailuresAreNamed)
{
    roads.video = [](const VideoLink &) -> VideoImportResult { throw VideoImportException(VideoImportFailure::blocked, VideoPlatform::instagram); };
    runLink(u"https://www.instagram.com/p/Cabc123/"_s);
    EXPECT_EQ(banners, QStringList { texts->videoImportInstagramBlocked() });
    // An exception of another type has no failure kind to word, so the general message for
    // unreadable videos stands in and the text boom is not shown.
    roads.video = [](const VideoLink &) -> VideoImportResult { throw std::runtime_error("boom"); };
    runLink(u"https://www.instagram.com/p/Cabc123/"_s);
    EXPECT_EQ(banners.last(), texts->videoImportUnreadable());
}

TEST_F(ImportSheetModelTest, CancelHidesTheOverlayAndNothingFollows)
{
    model.setText(u"https://www.tiktok.com/@chef/video/7234567890123456789"_s);
    // Starts the import without waiting for it. runLink would hang here, since the promise is kept
    // further down.
    model.importFromUrl();
    EXPECT_TRUE(model.isBusy());
    EXPECT_TRUE(model.canCancel());
    EXPECT_EQ(model.busyText(), u"Grabbing the recipe from TikTok…"_s);
    model.cancelVideoImport();
    // The overlay goes as soon as the user cancels, while the road is still waiting for its
    // answer.
    EXPECT_FALSE(model.isBusy());
    EXPECT_FALSE(model.canCancel());
    ASSERT_EQ(roads.pendingVideos.size(), 1);
    roads.pendingVideos[0]->addResult(videoWithText(QString()));
    roads.pendingVideos[0]->finish();
    // The answer reaches the waiting coroutine through the event loop, so the test has to run it,
    // for five seconds at most. Without this wait, the two checks below would pass before anything
    // had happened.
    ASSERT_TRUE(QTest::qWaitFor([this] { return roads.videosAnswered == 1; }, 5000));
    EXPECT_TRUE(banners.isEmpty());
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ImportSheetModelTest, ALateFirstVideoImportLeavesTheSecondsToken)
{
    model.setText(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    model.importFromUrl();
    // The second start cancels the token of the first import and hands a new one to the road.
    model.importFromUrl();
    ASSERT_EQ(roads.tokens.size(), 2);
    EXPECT_TRUE(roads.tokens[0]->isCancelled());
    roads.pendingVideos[0]->addResult(videoWithText(QString()));
    roads.pendingVideos[0]->finish();
    ASSERT_TRUE(QTest::qWaitFor([this] { return roads.videosAnswered == 1; }, 5000));
    // The first import ends while the second is still running. It must not clear the overlay or
    // the token, as both now belong to the second; cancelling afterwards has to reach tokens[1].
    EXPECT_TRUE(model.canCancel());
    EXPECT_TRUE(model.isBusy());
    model.cancelVideoImport();
    EXPECT_TRUE(roads.tokens[1]->isCancelled());
    roads.pendingVideos[1]->addResult(videoWithText(QString()));
    roads.pendingVideos[1]->finish();
}

TEST_F(ImportSheetModelTest, PastedJson)
{
    roads.file = [](const QString &, const QString &) { return QList<ImportedRecipe> { fullRecipe(u"Json"_s) }; };
    // The fence is removed before the parser sees the text, so the call holds the bare JSON.
    runLink(u"```json\n{\"name\": \"Pie\"}\n```"_s);
    EXPECT_EQ(roads.calls, QStringList { u"file pasted.json {\"name\": \"Pie\"}"_s });
    EXPECT_EQ(previews.size(), 1);

    roads.calls.clear();
    // Text that starts like JSON but cannot be read is not given up while it holds a link: the
    // words around the link go to the text parser, then the link is followed.
    runLink(u"{\"name\": broken https://example.com/pie"_s);
    EXPECT_EQ(roads.calls, (QStringList { u"text {\"name\": broken"_s, u"link https://example.com/pie"_s }));

    // The same broken JSON without a link leaves nothing else to try, so the user is told that the
    // JSON is invalid.
    runLink(u"{\"name\": broken"_s);
    EXPECT_EQ(banners.last(), texts->addRecipeInvalidJson());

    roads.calls.clear();
    // The parser is set to throw, yet the calls stay empty: a cookbook export with an empty list
    // of recipes is recognised earlier and answered as having none.
    roads.file = [](const QString &, const QString &) -> QList<ImportedRecipe> { throw std::runtime_error("bad"); };
    runLink(u"{\"version\": 1, \"cookbook\": {\"name\": \"Mine\", \"recipes\": []}}"_s);
    EXPECT_TRUE(roads.calls.isEmpty());
    EXPECT_EQ(banners.last(), texts->addRecipeNoRecipeInJson());
}

TEST_F(ImportSheetModelTest, ThePasteTextTile)
{
    // Blank text is ignored without a banner here, unlike in the link field, which asks for a
    // link.
    run(model.runPastedText(u"  \n "_s));
    EXPECT_TRUE(roads.calls.isEmpty());
    EXPECT_TRUE(banners.isEmpty());

    run(model.runPastedText(u"just some words"_s));
    EXPECT_EQ(banners, QStringList { texts->importNoRecipeInText() });

    roads.text = [](const QString &) -> QList<ImportedRecipe> { throw std::runtime_error("bad input"); };
    // A single character reaches the parser, so this tile has no minimum length. What the parser
    // throws is quoted in the banner.
    run(model.runPastedText(u"x"_s));
    EXPECT_EQ(banners.last(), u"Failed to parse: bad input"_s);

    // The entry with nothing but a title is passed on beside the full recipe; the preview gets
    // both.
    roads.text = [](const QString &) { return QList<ImportedRecipe> { fullRecipe(u"Pie"_s), titleOnly(u"Empty"_s) }; };
    run(model.runPastedText(u"Pie"_s));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].recipes.size(), 2);
}

class ImportSheetFileTest : public ImportSheetModelTest
{
protected:
    void runFile(const QString &name)
    {
        // The path is made up and no file is written there, because the scripted roads answer for
        // its contents. The empty second field means that the picker had no error.
        roads.choice = { folders.base() + u'/' + name, QString() };
        run(model.runFile());
    }
    test::TestFolders folders;
};

TEST_F(ImportSheetFileTest, RefusesWhatTheDesktopCannotRead)
{
    // The name alone settles this one: the calls stay empty, so not even the first bytes were
    // read.
    runFile(u"photo.heic"_s);
    EXPECT_TRUE(roads.calls.isEmpty());
    EXPECT_EQ(banners.last(), texts->importPhotoMobileOnly());

    // The name looks harmless, but the first bytes are those of a PNG. Contents outrank the
    // ending, and the import stops after the one call that reads them.
    roads.head = "\x89PNG\r\n\x1A\n";
    runFile(u"recipe.txt"_s);
    EXPECT_EQ(roads.calls, QStringList { u"head "_s + folders.base() + u"/recipe.txt"_s });
    EXPECT_EQ(banners.last(), texts->importPhotoMobileOnly());

    roads.head = "%PDF-1.4\n";
    runFile(u"recipe.json"_s);
    EXPECT_EQ(banners.last(), texts->importPdfMobileOnly());

    // A picker that failed gives a banner, while a picker that was merely closed, below, gives
    // none.
    roads.choice = { std::nullopt, u"no portal"_s };
    run(model.runFile());
    EXPECT_EQ(banners.last(), texts->importFileUnreadable());
    banners.clear();
    roads.choice = { std::nullopt, QString() };
    run(model.runFile());
    EXPECT_TRUE(banners.isEmpty());
}

TEST_F(ImportSheetFileTest, ABackupGoesToTheRestoreAndAnyOtherZipToTheDispatcher)
{
    roads.head = "PK\x03\x04";
    roads.backup = true;
    QSignalSpy closed(&model, &ImportSheetModel::closeRequested);
    QString overlay;
    // Read during the restore, because the overlay has gone again by the time runFile returns. If
    // the model were not busy, the string would stay empty and the check below would fail.
    roads.whileRestoring = [&] { overlay = model.isBusy() ? model.busyText() : QString(); };
    runFile(u"library.zip"_s);
    EXPECT_EQ(overlay, u"Importing... 1/2"_s) << "the overlay follows the restore's count";
    EXPECT_TRUE(roads.calls.contains(u"restore "_s + folders.base() + u"/library.zip"_s));
    EXPECT_FALSE(roads.calls.contains(u"dispatch library.zip"_s));
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(model.isBusy());
    // The model hands itself over as the object that the restore's banners belong to.
    EXPECT_EQ(roads.restoringFor, &model);

    // A failed restore (its roads show the error) leaves the sheet open for another try.
    roads.restored = false;
    runFile(u"damaged.zip"_s);
    EXPECT_TRUE(roads.calls.contains(u"restore "_s + folders.base() + u"/damaged.zip"_s));
    // Still one, from the successful restore before: the failed one must not close the sheet.
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(model.isBusy());

    // The first bytes are the same ZIP signature as before. With the backup question answered no,
    // the file goes to the dispatcher, whose empty result gives the banner.
    roads.calls.clear();
    roads.backup = false;
    runFile(u"paprika.zip"_s);
    EXPECT_TRUE(roads.calls.contains(u"dispatch paprika.zip"_s));
    EXPECT_FALSE(roads.calls.join(u'|').contains(u"restore"_s));
    EXPECT_EQ(banners.last(), texts->importNoRecipeInFile());
}

// A file opened from the file manager or handed over by a later start: the same road, without the
// picker (which would answer nothing here).
TEST_F(ImportSheetFileTest, AFileHandedToTheProgramTakesTheRoadOfAPickedOne)
{
    // If the model asked the picker after all, this answer would end the run silently and no
    // dispatch would be noted.
    roads.choice = { std::nullopt, QString() };
    run(model.runChosenFile(folders.base() + u"/soup.mxp"_s));
    EXPECT_TRUE(roads.calls.contains(u"dispatch soup.mxp"_s)) << roads.calls.join(u'|').toStdString();

    roads.calls.clear();
    roads.head = "PK\x03\x04";
    roads.backup = true;
    run(model.runChosenFile(folders.base() + u"/library.zip"_s));
    EXPECT_TRUE(roads.calls.contains(u"restore "_s + folders.base() + u"/library.zip"_s));
    EXPECT_FALSE(roads.calls.contains(u"dispatch library.zip"_s));
}

TEST_F(ImportSheetFileTest, AnOwnExportOpensThePreviewDirectly)
{
    roads.ownExport = QList<ImportedRecipe> { fullRecipe(u"Mine"_s) };
    roads.photoFolder = folders.base() + u"/tmp/import_photos/1"_s;
    runFile(u"export.json"_s);
    EXPECT_FALSE(roads.calls.contains(u"dispatch export.json"_s));
    ASSERT_EQ(previews.size(), 1);
    // A photo folder is on offer, but an own export skips importFile, so there are no unpacked
    // photos and nothing for the preview to clean up.
    EXPECT_EQ(previews[0].temporaryFolder, std::nullopt);

    roads.ownExport.reset();
    runFile(u"other.json"_s);
    EXPECT_TRUE(roads.calls.contains(u"dispatch other.json"_s));
}

TEST_F(ImportSheetFileTest, ThePhotoFolderGoesUnlessThePreviewTakesIt)
{
    // The same path is used for each run below. importFile creates it again every time, so each
    // check of the folder tells about the latest run.
    const QString folder = folders.base() + u"/tmp/import_photos/2"_s;
    roads.photoFolder = folder;
    runFile(u"empty.mxp"_s);
    EXPECT_FALSE(QDir(folder).exists());

    roads.fileResult = [] { return fileimport::FileImportResult { { fullRecipe(u"A"_s) }, {} }; };
    // Recipes were found, but the sheet is no longer current, so no preview opens to take over the
    // folder and the model has to remove it.
    model.setCurrent(false);
    runFile(u"a.mxp"_s);
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(previews.isEmpty());

    // The folder also has to go when the import throws after creating it.
    roads.fileResult = []() -> fileimport::FileImportResult { throw fileimport::FileImportException::damaged(u"Paprika"); };
    model.setCurrent(true);
    runFile(u"b.paprikarecipes"_s);
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(banners.last(), u"This Paprika file is damaged or incomplete. Export it again and retry."_s);

    // An exception that is no file import failure is shown with its own text after a general
    // opening.
    roads.fileResult = []() -> fileimport::FileImportResult { throw std::runtime_error("odd"); };
    runFile(u"c.mxp"_s);
    EXPECT_EQ(banners.last(), u"Failed to import: odd"_s);

    roads.fileResult = [] {
        return fileimport::FileImportResult { { fullRecipe(u"A"_s) }, { { u"lemon.paprikarecipe"_s, fileimport::SkipReason::Damaged } } };
    };
    runFile(u"d.paprikarecipes"_s);
    // Now a preview opens and becomes responsible for the folder, so it has to be on disk still.
    // The damaged entry does not stop the import; its name is passed on for the preview to show.
    EXPECT_TRUE(QDir(folder).exists());
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].temporaryFolder, folder);
    EXPECT_EQ(previews[0].unreadableEntries, QStringList { u"lemon.paprikarecipe"_s });
    // Zero means that the file was read to its end; a number appears if reading stopped early, as
    // in the next run.
    EXPECT_EQ(previews[0].recipesReadOfMore, 0);

    // The third field marks a file of which just a part was read. The preview then gets the number
    // of recipes read, here 2.
    roads.fileResult = [] { return fileimport::FileImportResult { { fullRecipe(u"A"_s), fullRecipe(u"B"_s) }, {}, true }; };
    runFile(u"e.mxp"_s);
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(previews[1].recipesReadOfMore, 2) << "the preview says how many of the file's recipes were read";
}

TEST_F(ImportSheetModelTest, TheScannersAnswers)
{
    // The answer is a map whose action decides what happens. The name is trimmed before it goes to
    // the list and into the banner.
    roads.scan = QVariantMap { { u"action"_s, u"addToShopping"_s }, { u"name"_s, u"  Milk "_s } };
    run(model.runBarcode());
    EXPECT_EQ(roads.calls, QStringList { u"shopping Milk"_s });
    EXPECT_EQ(banners.last(), u"Added to shopping list: Milk"_s);

    roads.shoppingFails = true;
    run(model.runBarcode());
    EXPECT_EQ(banners.last(), u"Failed to add to shopping list: disk full"_s);

    // Without a name in the map the product has to supply one, and this product is empty, so the
    // user gets a banner instead of a nameless item.
    roads.scan = QVariantMap { { u"action"_s, u"addToShopping"_s }, { u"product"_s, QVariant::fromValue(ProductInfo {}) } };
    run(model.runBarcode());
    EXPECT_EQ(banners.last(), texts->scanProductNoName());

    ProductInfo oats;
    oats.name = u"Oats"_s;
    oats.brand = u"Acme"_s;
    roads.calls.clear();
    roads.shoppingFails = false;
    roads.scan = QVariantMap { { u"action"_s, u"addToShopping"_s }, { u"product"_s, QVariant::fromValue(oats) } };
    run(model.runBarcode());
    // Brand and name are joined with a space when the map gives no name of its own.
    EXPECT_EQ(roads.calls, QStringList { u"shopping Acme Oats"_s });

    // The product has a name but no nutrition values, which is too little to make a recipe from.
    roads.scan = QVariantMap { { u"action"_s, u"saveAsRecipe"_s }, { u"product"_s, QVariant::fromValue(oats) } };
    run(model.runBarcode());
    EXPECT_EQ(banners.last(), texts->scanProductNoRecipe());

    // With the values per 100 g known, a recipe can be made; its single serving is stated as those
    // 100 g.
    oats.nutritionPer100g = NutritionPer100g { .calories = 380 };
    roads.scan = QVariantMap { { u"action"_s, u"saveAsRecipe"_s }, { u"product"_s, QVariant::fromValue(oats) } };
    run(model.runBarcode());
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].recipes.first().servings(), u"1 (100 g)"_s);

    roads.calls.clear();
    roads.link = [](const QString &) { return fullRecipe(u"Linked"_s); };
    roads.scan = QVariantMap { { u"action"_s, u"importFromUrl"_s }, { u"url"_s, u"https://example.com/qr"_s } };
    run(model.runBarcode());
    // The scanned address is put into the field and then takes the same road as a typed one.
    EXPECT_EQ(model.text(), u"https://example.com/qr"_s);
    EXPECT_EQ(roads.calls, QStringList { u"link https://example.com/qr"_s });

    // A QR code's address meets the link checks of a typed one: no private host is fetched.
    roads.calls.clear();
    roads.scan = QVariantMap { { u"action"_s, u"importFromUrl"_s }, { u"url"_s, u"http://192.168.1.10/recipe"_s } };
    run(model.runBarcode());
    EXPECT_TRUE(roads.calls.isEmpty());
    EXPECT_EQ(banners.last(), texts->addRecipeNotALink());

    QSignalSpy route(&model, &ImportSheetModel::routeRequested);
    roads.scan = QVariantMap { { u"action"_s, u"searchRecipes"_s } };
    run(model.runBarcode());
    ASSERT_EQ(route.size(), 1);
    // The first argument of the signal is the route; searching leaves the sheet without importing
    // anything.
    EXPECT_EQ(route[0][0], u"/search"_s);
}

} // namespace
} // namespace bw
