/*
 * Drives the recipe sharing flows against a real database and checks what leaves the app and what
 * the user is told. The fixture stores one recipe linked to two others, then builds the sheets
 * from services whose callbacks record their arguments and read plain flags, so a test can change
 * an outcome even while a flow is running. Flows are coroutines: a test either waits for the end,
 * or lets the flow run until it puts a question, answers it, and then waits. Results are read from
 * the fake share facility, the recorded lists and the current snackbar message.
 */
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/platform/printer.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/ui/widgets/recipe_share_sheet/recipesharesheetmodel.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QPageSize>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Stands in for a laid-out recipe. Its fixed bytes let a test compare the written file with
// exactly what the document returned.
class BytesDocument final : public PrintableDocument
{
public:
    [[nodiscard]] QPageSize pageSize() const override
    {
        return QPageSize(QPageSize::A4);
    }
    [[nodiscard]] QByteArray pdf() const override
    {
        return "%PDF-1.4 soup";
    }
    // Left empty because the print callback below looks at no more than the job name and whether a
    // document came, so nothing has to be drawn.
    void paint(QPagedPaintDevice &) const override
    {
    }
};

// The sheet's ways out over a real library, the share facility's fake, and seams for the link, the
// document and the printer that record what they were given.
class RecipeShareSheetsTest : public ::testing::Test
{
protected:
    RecipeShareSheetsTest()
    {
        snackbar.addHost(&host);
        // Waits for the seeding to finish, so the rows are there before a test body starts. Rows
        // go in from parent to child: cookbook, recipes, ingredients, then the links that name
        // both a recipe and an ingredient.
        QCoro::waitFor(databases.database().run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Soups"_s, .createdAt = now });
            for (const auto &[id, title] : { std::pair(u"soup"_s, u"Soup"_s), std::pair(u"bread"_s, u"Bread"_s), std::pair(u"stock"_s, u"Stock"_s) }) {
                RecipesTable::insert(executor, { .id = id, .cookbookId = u"cb"_s, .title = title, .createdAt = now, .updatedAt = now });
            }
            IngredientsTable::insert(executor, { .id = u"i1"_s, .recipeId = u"soup"_s, .sortOrder = 0, .name = u"bread"_s });
            IngredientsTable::insert(executor, { .id = u"i2"_s, .recipeId = u"soup"_s, .sortOrder = 1, .name = u"stock"_s });
            // Soup is the one recipe with links, to Bread and to Stock. Exporting it therefore
            // raises the question about linked recipes, while exporting Bread runs through without
            // one.
            RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"i1"_s, .linkedRecipeId = u"bread"_s, .createdAt = now });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"i2"_s, .linkedRecipeId = u"stock"_s, .createdAt = now });
        }));
    }

    // Builds the bundle the sheets work with. The callbacks capture this and look at the flags
    // when called, not when built, so setting signedIn, linkThrows, printFails or callerShown in a
    // test body still takes effect although sheets already exists.
    RecipeShareSheets::Services services()
    {
        return { .database = databases.database(),
            .catalogue = catalogue,
            .snackbar = snackbar,
            .share = share,
            .clock = clock,
            .temporaryFolder = folders.path(u"tmp"_s),
            .signedIn = [this] { return signedIn; },
            .promptSignIn = [this]() -> QCoro::Task<bool> {
                ++prompts;
                co_return false;
            },
            .createLink = [this](QString recipeId) -> QCoro::Task<family::RecipeShareLinkResult> {
                // Recorded before the throw, so a failed attempt counts as a request too. The
                // tests tell one try from a retry by this list's size.
                linkRequests.append(recipeId);
                if (linkThrows) {
                    throw std::runtime_error("the copy is too large");
                }
                co_return linkResult;
            },
            .buildDocument = [this](recipeshare::RecipeShareContent content) -> QCoro::Task<std::shared_ptr<const PrintableDocument>> {
                // Takes the title from the content handed over, which shows which recipe was
                // loaded for the document.
                documentsFor.append(content.recipe.recipe.title());
                co_return std::make_shared<BytesDocument>();
            },
            .print = [this](QString jobName, std::shared_ptr<const PrintableDocument> document) -> QCoro::Task<bool> {
                // The job name is noted first, then the printer either throws or reports success.
                // A null document would come back as false.
                printed.append(jobName);
                if (printFails) {
                    throw PrintFailure("no printer is set up");
                }
                co_return document != nullptr;
            },
            .watchCaller = [this]() -> RecipeShareSheets::CallerShown { return [this] { return callerShown; }; } };
    }

    // Gives an empty string when no snackbar is showing, so comparing with QString() checks that
    // the user was told nothing.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    // Runs the way out until it asks, answers, and waits for its end.
    void answerWhenAsked(QCoro::Task<> &running, const QString &expectedKind, const QString &answer)
    {
        // Spins the event loop, which the flow needs to get past its pending work and reach the
        // question. Waiting for the task itself here would never end, since it cannot finish
        // without the answer.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sheets.question().isEmpty(); }));
        EXPECT_EQ(sheets.question().value(u"kind"_s).toString(), expectedKind);
        sheets.answer(answer);
        QCoro::waitFor(std::move(running));
    }

    // Text that does not parse gives a default Json instead of reading an empty optional.
    static Json fileJson(const FakeSystemShare::SharedFile &file)
    {
        return parseJson(QByteArrayView(file.bytes)).value.value_or(Json());
    }

    FakeClock clock { 1772355600000 };
    // Initialised from clock, so it has to stay declared below it. The seeded rows share this one
    // timestamp.
    QDateTime now = clock.nowLocal();
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    FakeSystemShare share;
    bool signedIn = true;
    bool callerShown = true;
    bool linkThrows = false;
    bool printFails = false;
    int prompts = 0;
    // By default it holds no link, which the flow treats as a failed attempt. Tests that want a
    // link fill it in first.
    family::RecipeShareLinkResult linkResult;
    QStringList linkRequests;
    QStringList documentsFor;
    QStringList printed;
    // Has to come after the members that services() refers to, since members are initialised in
    // declaration order and this one takes references to the database, catalogue, snackbar, share
    // facility and clock. It is also destroyed before them.
    RecipeShareSheets sheets { services() };
    const QRectF anchor { 10, 20, 30, 40 };
};

TEST_F(RecipeShareSheetsTest, TheSheetOffersFiveWaysOutAndClosesForEach)
{
    RecipeShareSheetModel model;
    model.setServices(&sheets);
    model.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Soup"_s } });
    EXPECT_EQ(model.heading(), u"Share Recipe"_s);
    EXPECT_EQ(model.title(), u"Soup"_s);
    QStringList labels;
    QList<int> options;
    for (const QVariant &entry : model.options()) {
        labels.append(entry.toMap().value(u"label"_s).toString());
        options.append(entry.toMap().value(u"option"_s).toInt());
    }
    // Labels and option values are compared as ordered lists, so a reordered menu fails as well as
    // a missing entry.
    EXPECT_EQ(labels, (QStringList { u"Link"_s, u"Text"_s, u"File (.json)"_s, u"PDF"_s, u"Print"_s }));
    EXPECT_EQ(options,
        (QList<int> { int(RecipeShareSheetModel::Option::Link),
            int(RecipeShareSheetModel::Option::Text),
            int(RecipeShareSheetModel::Option::File),
            int(RecipeShareSheetModel::Option::Document),
            int(RecipeShareSheetModel::Option::Print) }));
    // The spy records from its creation on, so it has to exist before the choice is made.
    QSignalSpy closing(&model, &RecipeShareSheetModel::closeRequested);
    model.choose(RecipeShareSheetModel::Option::Text, anchor);
    // Checked before the event loop runs again: the sheet asks to close at once and does not wait
    // for the sharing to finish.
    EXPECT_EQ(closing.size(), 1);
    // choose() hands back no task to wait for, so the test polls until the text has reached the
    // share facility.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !share.texts().isEmpty(); }));
    EXPECT_EQ(share.texts().first().anchor, anchor);
}

TEST_F(RecipeShareSheetsTest, SignedOutTheLinkAsksToSignInAndTheSheetStays)
{
    signedIn = false;
    RecipeShareSheetModel model;
    model.setServices(&sheets);
    model.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Soup"_s } });
    QSignalSpy closing(&model, &RecipeShareSheetModel::closeRequested);
    model.choose(RecipeShareSheetModel::Option::Link, anchor);
    // The sheet stays open, unlike for the text option above, so the user can still pick a way out
    // that needs no account. The declined prompt also ends the flow before a link is requested.
    EXPECT_EQ(closing.size(), 0);
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(linkRequests.isEmpty());
    EXPECT_TRUE(share.texts().isEmpty());
}

TEST_F(RecipeShareSheetsTest, ALinkIsHandedWithTheTitleAndSaysWhichPhotosItLeftOut)
{
    // A link was made, but two photos are missing from it. The link must still be shared, and the
    // count shows up in the message afterwards.
    linkResult = { .link = family::ShareLinkInfo { .url = u"https://share.example.com/s/C1"_s }, .tooLarge = false, .photosLeftOut = 2 };
    QCoro::waitFor(sheets.shareLink(u"soup"_s, u"Soup"_s, anchor));
    EXPECT_EQ(linkRequests, QStringList { u"soup"_s });
    ASSERT_EQ(share.texts().size(), 1);
    // The shared text is the title, a line break and the address, while the title alone is also
    // passed as the subject.
    EXPECT_EQ(share.texts().first().text, u"Soup\nhttps://share.example.com/s/C1"_s);
    EXPECT_EQ(share.texts().first().subject, u"Soup"_s);
    EXPECT_EQ(share.texts().first().anchor, anchor);
    EXPECT_EQ(banner(), u"The link leaves out 2 photos that took too long to upload."_s);
}

TEST_F(RecipeShareSheetsTest, ALinkThatCannotBeMadeOffersTextAndRetry)
{
    // One round of failure: whether the attempt throws or just returns no link, what the user
    // answers, and how many link requests and shared texts must result.
    struct Case
    {
        bool throws;
        QString answer;
        int expectedRequests;
        int expectedTexts;
    };
    // Both kinds of failure must lead to the same question. Answering text shares one text without
    // a second request; the empty answer stands for dismissing the question and shares nothing.
    const QList<Case> cases { { false, u"text"_s, 1, 1 }, { true, u"text"_s, 1, 1 }, { false, QString(), 1, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Cleared each round because the counts below are per round, while the fixture lives
        // through the whole loop.
        linkRequests.clear();
        share.clear();
        linkThrows = c.throws;
        QCoro::Task<> running = sheets.shareLink(u"soup"_s, u"Soup"_s, anchor);
        answerWhenAsked(running, u"linkFailed"_s, c.answer);
        EXPECT_EQ(linkRequests.size(), c.expectedRequests);
        EXPECT_EQ(share.texts().size(), c.expectedTexts);
        // The loading banner went with the failure.
        EXPECT_NE(banner(), u"Generating link..."_s);
    }
    EXPECT_TRUE(share.texts().isEmpty());
}

TEST_F(RecipeShareSheetsTest, RetryTriesTheLinkAgainAndSharesWhatItMakes)
{
    // linkResult is still empty here, so the first attempt fails without throwing.
    QCoro::Task<> running = sheets.shareLink(u"soup"_s, u"Soup"_s, anchor);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sheets.question().isEmpty(); }));
    const QVariantMap question = sheets.question();
    EXPECT_EQ(question.value(u"title"_s).toString(), u"Could not create the link"_s);
    EXPECT_EQ(question.value(u"body"_s).toString(), u"Check your connection and try again, or share the recipe as text instead."_s);
    QStringList actions;
    for (const QVariant &action : question.value(u"actions"_s).toList()) {
        actions.append(action.toMap().value(u"label"_s).toString());
    }
    EXPECT_EQ(actions, (QStringList { u"Cancel"_s, u"Share as text"_s, u"Retry"_s }));
    // Changed while the flow is suspended at its question, so the second attempt finds a link.
    // That makes two requests in all but a single shared text.
    linkResult = { .link = family::ShareLinkInfo { .url = u"https://share.example.com/s/C2"_s } };
    sheets.answer(u"retry"_s);
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(linkRequests.size(), 2);
    ASSERT_EQ(share.texts().size(), 1);
    EXPECT_EQ(share.texts().first().text, u"Soup\nhttps://share.example.com/s/C2"_s);
}

TEST_F(RecipeShareSheetsTest, AFailedLinkAsksNothingOnceTheRecipeScreenIsGone)
{
    callerShown = false;
    // Nobody answers here, so this wait ends just because the flow asks nothing when the calling
    // screen is gone. The failure is not shown as a banner either.
    QCoro::waitFor(sheets.shareLink(u"soup"_s, u"Soup"_s, anchor));
    EXPECT_TRUE(sheets.question().isEmpty());
    EXPECT_EQ(banner(), QString());
}

TEST_F(RecipeShareSheetsTest, TheExportAsksAboutTheLinkedRecipesAndWritesTheVersionChosen)
{
    struct Case
    {
        QString answer;
        std::string version;
    };
    // Choosing only gives a 2.0 file and all gives a 3.0 file. An empty answer also gives 2.0:
    // dismissing this question still exports the recipe by itself, whereas dismissing the
    // failed-link question shares nothing.
    for (const Case &c : { Case { u"only"_s, "2.0" }, Case { u"all"_s, "3.0" }, Case { QString(), "2.0" } }) {
        share.clear();
        QCoro::Task<> running = sheets.exportFile(u"soup"_s, u"Soup"_s, anchor);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !sheets.question().isEmpty(); }));
        const QVariantMap question = sheets.question();
        EXPECT_EQ(question.value(u"title"_s).toString(), u"Export Linked Recipes?"_s);
        EXPECT_EQ(question.value(u"body"_s).toString(), u"This recipe has 2 linked recipes:"_s);
        EXPECT_EQ(question.value(u"names"_s).toString(), u"Bread, Stock"_s);
        EXPECT_EQ(question.value(u"question"_s).toString(), u"Would you like to include them in the export so the links are preserved when imported?"_s);
        sheets.answer(c.answer);
        QCoro::waitFor(std::move(running));
        ASSERT_EQ(share.files().size(), 1);
        EXPECT_TRUE(share.files().first().path.endsWith(u"/tmp/soup.json"_s));
        EXPECT_EQ(share.files().first().subject, u"Soup - Recipe Export"_s);
        EXPECT_EQ(share.files().first().origin, anchor);
        const Json file = fileJson(share.files().first());
        EXPECT_EQ(file.value("version", ""), c.version);
        // In a 3.0 file the links sit inside the first entry of the recipes list. A 2.0 file must
        // not carry them at its top level.
        if (c.version == "3.0") {
            EXPECT_TRUE(file["recipes"][0].contains("ingredientLinks"));
        } else {
            EXPECT_FALSE(file.contains("ingredientLinks"));
        }
    }
}

TEST_F(RecipeShareSheetsTest, LeavingTheRecipeWhileAskedWritesNothing)
{
    QCoro::Task<> running = sheets.exportFile(u"soup"_s, u"Soup"_s, anchor);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !sheets.question().isEmpty(); }));
    // Set after the question is up and before the answer, so the flow has to check the screen
    // again when it resumes. The same empty answer with the screen still shown would have written
    // a 2.0 file, so the missing file is due to this flag.
    callerShown = false;
    sheets.answer({});
    QCoro::waitFor(std::move(running));
    EXPECT_TRUE(share.files().isEmpty());
    // Looks at the disk as well, since a file could be written without being handed over.
    EXPECT_FALSE(QFile::exists(folders.path(u"tmp/soup.json"_s)));
}

TEST_F(RecipeShareSheetsTest, TextThatWentOntoTheClipboardSaysSo)
{
    // The facility reports a copy instead of a completed share. The message then depends on what
    // was copied: a general one for the recipe text, its own one for a link.
    share.setOutcome(ShareOutcome::Copied);
    QCoro::waitFor(sheets.shareText(u"soup"_s, u"Soup"_s, anchor));
    EXPECT_EQ(banner(), u"Copied to clipboard"_s);
    linkResult = { .link = family::ShareLinkInfo { .url = u"https://share.example.com/s/C1"_s } };
    QCoro::waitFor(sheets.shareLink(u"soup"_s, u"Soup"_s, anchor));
    EXPECT_EQ(banner(), u"Link copied!"_s);
}

TEST_F(RecipeShareSheetsTest, ASavedFileSaysSo)
{
    // The saved message has to replace the progress banner that is put up while the document is
    // made.
    share.setFileResult({ .outcome = FileShareOutcome::Saved });
    QCoro::waitFor(sheets.shareDocument(u"bread"_s, u"Bread"_s, anchor));
    EXPECT_EQ(banner(), u"Saved successfully"_s);
}

TEST_F(RecipeShareSheetsTest, TheDocumentIsWrittenAndHandedAsARecipe)
{
    QCoro::waitFor(sheets.shareDocument(u"soup"_s, u"Soup"_s, anchor));
    EXPECT_EQ(documentsFor, QStringList { u"Soup"_s });
    ASSERT_EQ(share.files().size(), 1);
    EXPECT_TRUE(share.files().first().path.endsWith(u"/soup.pdf"_s));
    EXPECT_EQ(share.files().first().subject, u"Soup - Recipe"_s);
    EXPECT_EQ(share.files().first().bytes, QByteArray("%PDF-1.4 soup"));
    // With the fake's default file result no closing message follows, so the progress text is
    // still the current banner.
    EXPECT_EQ(banner(), u"Creating document..."_s);
}

TEST_F(RecipeShareSheetsTest, PrintHandsTheDocumentUnderTheTitle)
{
    QCoro::waitFor(sheets.printRecipe(u"soup"_s, u"Soup"_s));
    // The recipe title becomes the print job's name, and a print that succeeds leaves no banner.
    EXPECT_EQ(printed, QStringList { u"Soup"_s });
    EXPECT_EQ(banner(), QString());
}

TEST_F(RecipeShareSheetsTest, FailuresOfEveryWayOutAreSaid)
{
    // An ordinary file now occupies the path meant for the temporary folder, so that folder cannot
    // be created and writing into it fails.
    QFile blocker(folders.path(u"tmp"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case
    {
        std::string name;
        std::function<QCoro::Task<>()> run;
    };
    // No row has the id gone, so the text flow fails while loading. The two file flows use Bread
    // because it has no linked recipes: the export would otherwise stop at a question that nobody
    // answers.
    const QList<Case> cases { { "text of a recipe that is gone", [this] { return sheets.shareText(u"gone"_s, u"Gone"_s, anchor); } },
        { "file into a folder that cannot be made", [this] { return sheets.exportFile(u"bread"_s, u"Bread"_s, anchor); } },
        { "document into a folder that cannot be made", [this] { return sheets.shareDocument(u"bread"_s, u"Bread"_s, anchor); } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the message of the round before, which starts with the same words and could make
        // this round pass.
        snackbar.dismissCurrent();
        QCoro::waitFor(c.run());
        EXPECT_TRUE(banner().startsWith(u"Something went wrong: "_s)) << banner().toStdString();
        // The prefix alone is not enough; some reason must follow it.
        EXPECT_GT(banner().size(), u"Something went wrong: "_s.size());
    }
    printFails = true;
    QCoro::waitFor(sheets.printRecipe(u"soup"_s, u"Soup"_s));
    // The exception's own text follows the prefix. The blocked folder is still in place, yet the
    // printer's error is the one reported, so printing got past it.
    EXPECT_EQ(banner(), u"Something went wrong: no printer is set up"_s);
    EXPECT_TRUE(share.files().isEmpty());
}

TEST_F(RecipeShareSheetsTest, AFailedHandOverIsSaid)
{
    // Here the failure comes back as a value and not as an exception, and it must reach the user
    // in the same wording.
    share.setFileResult({ .outcome = FileShareOutcome::Failed, .error = u"the portal is not running"_s });
    QCoro::waitFor(sheets.shareDocument(u"bread"_s, u"Bread"_s, anchor));
    EXPECT_EQ(banner(), u"Something went wrong: the portal is not running"_s);
}

} // namespace
} // namespace bw
