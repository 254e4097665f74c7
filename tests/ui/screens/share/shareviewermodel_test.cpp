/*
 * Drives the share viewer's model from end to end: one account creates a link on a fake backend,
 * another opens it, and the tests read the texts, banners, signals and database rows that follow.
 * Each test builds its own ViewerStage, whose link() stores a snapshot and returns its code, and
 * whose open() returns a model that has finished reading that code. Faults queued on the backend
 * replace chosen answers, while scripted callbacks log what the model asks of the account,
 * collaboration and saving services. Actions that return a task are waited for directly; those
 * that only start work are followed by polling checks. The clock moves only when a test moves it,
 * so generated ids and expiry texts can be compared exactly.
 */
#include "app/database/appdatabase.h"
#include "app/database/connection.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/family/familyservice.h"
#include "app/services/http/httpclient.h"
#include "app/ui/screens/share/sharedrecipemodel.h"
#include "app/ui/screens/share/shareviewermodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using family::BackendFamilyService;
using test::FakeBackend;
using test::Fault;

// One account's client of the fake backend.
struct Device
{
    // Registers the account and obtains a token but does not sign in, so a test decides whether
    // the device starts with a session. The read limit affects only this device's service.
    Device(FakeBackend &backend, const QString &userId, std::chrono::milliseconds readLimit = BackendFamilyService::shareReadTimeout)
        : client(backend.client()), session(*client, backend.baseUrl()), service(session.service())
    {
        backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = userId });
        token = backend.issueToken(userId);
        // Points the service at the fake backend. The probe limit stays at the service's own
        // constant, and only the read limit can be shortened, so that a stalled answer does not
        // hold a test up for long.
        service.attachProbe(*client, backend.baseUrl(), BackendFamilyService::probeTimeout, readLimit);
    }
    // Declared first because the session is built from *client and the service from the session.
    // Members are initialised in declaration order and destroyed in reverse, so the client
    // outlives both.
    std::unique_ptr<http::HttpClient> client;
    test::TestAuthService session;
    BackendFamilyService service;
    QString token;
};

// What the scripted saver was asked.
struct SaveCall
{
    Json recipe;
    QList<Json> shown;
    QString cookbookId;
    QString code;
};

// The viewer of "bo", signed out unless a test signs in, over the fake backend where "ann" makes the
// links; a real library file, a clock that stands still, the program's banners and scripted account
// and collaboration services.
struct ViewerStage
{
    // Only bo gets the read limit, since bo's service is the one the model reads links with. The
    // backend and ann are declared earlier and therefore already exist when bo is built.
    explicit ViewerStage(std::chrono::milliseconds readLimit = BackendFamilyService::shareReadTimeout) : bo(backend, u"bo"_s, readLimit)
    {
        // ann is signed in from the start so that link() can create links on her behalf at any
        // time.
        ann.session.signIn(u"ann"_s, ann.token);
        snackbar.addHost(&snackbarHost);
    }

    // Both branches share the resource id "res1", which the join tests later find in collabCalls
    // and selected. A collab link carries the "edit" permission. If no link was made the code is
    // an empty string, so the failure surfaces in the checks of the calling test.
    QString link(const QString &type, const Json &snapshot, bool collab = false)
    {
        const std::optional<family::ShareLinkInfo> made = collab ? QCoro::waitFor(ann.service.createCollabLink(type, u"res1"_s, u"edit"_s, snapshot))
                                                                 : QCoro::waitFor(ann.service.createShareLink(type, u"res1"_s, snapshot, 20s));
        return made ? made->code : QString();
    }

    // Services and code must be set before the fetch, which needs both. The wait means the model
    // has either content or an error on return, never a load in progress. The model is given the
    // address of the stage's services, so tests declare it after the stage and it is destroyed
    // first.
    std::unique_ptr<ShareViewerModel> open(const QString &code)
    {
        auto model = std::make_unique<ShareViewerModel>();
        model->setServices(&services);
        model->setCode(code);
        QCoro::waitFor(model->fetchShareData());
        return model;
    }

    // An empty string means that no banner is showing, which lets a test check for silence with a
    // plain comparison.
    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    [[nodiscard]] std::optional<SnackbarBanner::Kind> bannerKind() const
    {
        return snackbar.current() ? std::optional(snackbar.current()->kind()) : std::nullopt;
    }

    // Also removes the cookbook that a new database starts with, leaving promptSave() none to
    // choose from.
    void removeCookbooks()
    {
        QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks"_s); }));
    }
    // Adds to the seeded cookbook, so one call already makes two and brings up the chooser.
    void addCookbook(const QString &id, const QString &name)
    {
        QCoro::waitFor(database.run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); }));
    }

    // The order of the members from here on is a dependency order: both devices need the backend,
    // the database needs the folders and the clock, the snackbar needs the timers, and the
    // services at the end refer to nearly all of them.
    FakeBackend backend;
    Device ann { backend, u"ann"_s };
    Device bo;
    FakeClock clock { 1'767'000'000'000 };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    Catalogue catalogue { lookupAppLocalizations(u"en") };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject snackbarHost;

    // Decides how the scripted prompt ends: true signs bo in, false stands for a user who
    // dismisses it.
    bool signInAtPrompt = true;
    QStringList prompts;
    int signOuts = 0;
    // One shared log for marking, syncing and pulling, so comparing the whole list also checks the
    // order of the calls.
    QStringList collabCalls;
    QStringList selected;
    // Holds every attempt to save, including those that fail, because the saver records the call
    // before it throws.
    QList<SaveCall> saves;
    community::SharedRecipeSaved saveAnswer { .recipeId = u"new1"_s };
    bool saveFails = false;

    // The callbacks capture this, so a stage must stay where it was built. A coroutine lambda
    // reaches its captures through the closure object, which lives here for as long as the stage
    // does.
    ShareViewerServices services { {
        .catalogue = catalogue,
        .snackbar = &snackbar,
        .shares = bo.service,
        .database = database,
        .clock = clock,
        .waitForAuthReady = []() -> QCoro::Task<> { co_return; },
        .signedIn = [this] { return bo.session.isSignedIn(); },
        .promptSignIn = [this](QString message, QString, ShareViewerServices::Shown) -> QCoro::Task<bool> {
            // Recorded before the outcome is decided, so a dismissed prompt counts as well.
            prompts.append(message);
            if (signInAtPrompt) {
                // A new token is issued for each sign-in, so a retry after an expired session does
                // not go out with the old one.
                bo.session.signIn(u"bo"_s, backend.issueToken(u"bo"_s));
            }
            // Answers with the real state of the session rather than with the flag, so the model
            // and its service agree on whether bo is signed in.
            co_return bo.session.isSignedIn();
        },
        .signOut = [this]() -> QCoro::Task<> {
            ++signOuts;
            bo.session.signOut();
            co_return;
        },
        .markCollab = [this](QString listId, QString permission) -> QCoro::Task<> {
            collabCalls.append(u"list "_s + listId + u' ' + permission);
            co_return;
        },
        .syncAfterJoin = [this]() -> QCoro::Task<> {
            collabCalls.append(u"sync"_s);
            co_return;
        },
        .markCollabCookbook
        = [this](QString cookbookId, QString permission, std::optional<QString> avatar, std::optional<QString> ownerId, std::optional<QString> ownerName)
            -> QCoro::Task<> {
            // Writes id, permission, owner id, owner name and whether an avatar came, with "-" for
            // a missing part. An owner "ann" without a picture gives "cookbook res1 edit ann ann
            // -".
            collabCalls.append(u"cookbook "_s + cookbookId + u' ' + permission + u' ' + ownerId.value_or(u"-"_s) + u' ' + ownerName.value_or(u"-"_s) + u' '
                + (avatar ? u"avatar"_s : u"-"_s));
            co_return;
        },
        .pullSharedNow = [this]() -> QCoro::Task<> {
            collabCalls.append(u"pull"_s);
            co_return;
        },
        .selectCookbook = [this](QString id) { selected.append(id); },
        .saveSharedRecipe = [this](Json recipe, QList<Json> shown, QString cookbookId, QString code) -> QCoro::Task<community::SharedRecipeSaved> {
            saves.append({ recipe, shown, cookbookId, code });
            if (saveFails) {
                // Thrown inside a coroutine, the exception is kept in the task and reaches the
                // model where it awaits the save.
                throw std::runtime_error("the disk is full");
            }
            community::SharedRecipeSaved answer = saveAnswer;
            co_return answer;
        },
    } };
};

// The smallest recipe the tests use. Its title is what the save banners quote.
Json soup()
{
    return Json { { "id", "r1" }, { "title", "Soup" }, { "ingredients", Json::array() } };
}

// Each item covers a different gap: Milk has every field but the note, and a fractional sort
// order; Bread has neither quantity, unit, tick nor sort order; Eggs has a quantity that is
// present but empty. The list and copy tests rely on these differences.
Json threeItems()
{
    return Json { { "name", "Market" },
        { "color", "#ff0000" },
        { "items",
            Json::array({ Json { { "name", "Milk" }, { "quantity", "2" }, { "unit", "l" }, { "isChecked", true }, { "sortOrder", 2.7 } },
                Json { { "name", "Bread" }, { "note", "rye" } },
                Json { { "name", "Eggs" }, { "quantity", "" }, { "unit", "dozen" }, { "sortOrder", 5 } } }) } };
}

// --- Reading the link ---

TEST(ShareViewerModel, ShowsTheStateOfEachAnswer)
{
    // A case without a fault gets the genuine answer. The title has no field of its own because it
    // follows from whether an error is expected.
    struct Case
    {
        const char *name;
        std::optional<Fault> fault;
        QString error;
        QString message;
        QString hint;
        QString action;
        QString goHome;
    };
    const QString expiredHint = u"Ask the person who shared it for a new link, or paste another one."_s;
    // 404 and 410 both mean an expired link, and 500 a failed one; these offer another link and a
    // way home. Whatever cannot be read as a JSON object of acceptable size counts as no
    // connection, even with status 200, and offers only Retry.
    const QList<Case> cases = {
        { "a link", std::nullopt, u""_s, u""_s, u""_s, u""_s, u""_s },
        { "404", Fault::status(404), u"expired"_s, u"This share link has expired"_s, expiredHint, u"Try another link"_s, u"Go Home"_s },
        { "410", Fault::status(410), u"expired"_s, u"This share link has expired"_s, expiredHint, u"Try another link"_s, u"Go Home"_s },
        { "500", Fault::status(500), u"failed"_s, u"Couldn't load this link"_s, u""_s, u"Try another link"_s, u"Go Home"_s },
        { "a dropped connection", Fault::dropConnection(), u"no_connection"_s, u"No internet connection"_s, u""_s, u"Retry"_s, u""_s },
        { "an HTML page", Fault::nonJson(200), u"no_connection"_s, u"No internet connection"_s, u""_s, u"Retry"_s, u""_s },
        { "past the cap", Fault::oversized(4 * 1024 * 1024 + 1), u"no_connection"_s, u"No internet connection"_s, u""_s, u"Retry"_s, u""_s },
        { "a list, not an object",
            Fault::answer(FakeBackend::jsonAnswer(Json::array({ 1, 2 }))),
            u"no_connection"_s,
            u"No internet connection"_s,
            u""_s,
            u"Retry"_s,
            u""_s },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new stage for each case keeps queued faults and banners from reaching the next one.
        ViewerStage stage;
        const QString code = stage.link(u"recipe"_s, soup());
        if (test.fault) {
            // Qt sends a request once more on a new connection when the first one closed unanswered.
            stage.backend.failNext(QString(u"/v1/share/"_s + code), *test.fault, 2);
        }
        const std::unique_ptr<ShareViewerModel> model = stage.open(code);
        EXPECT_FALSE(model->loading());
        EXPECT_EQ(model->error(), test.error);
        EXPECT_EQ(model->errorMessage(), test.message);
        EXPECT_EQ(model->errorHint(), test.hint);
        EXPECT_EQ(model->errorActionLabel(), test.action);
        EXPECT_EQ(model->goHomeLabel(), test.goHome);
        EXPECT_EQ(model->title(), test.error.isEmpty() ? u"Shared Recipe"_s : u"Shared link"_s);
        // An error must leave nothing to act on, so neither recipes nor a save or join bar may
        // remain.
        if (!test.error.isEmpty()) {
            EXPECT_TRUE(model->recipes().isEmpty());
            EXPECT_EQ(model->bottomBar(), u""_s);
        }
    }
}

TEST(ShareViewerModel, NoConnectionAtAClosedPortOrAStallAndRetryLoadsAgain)
{
    // A port that was open and is closed now.
    std::unique_ptr<http::HttpClient> orphan;
    // Filled inside the block and used after it, when the backend that owned the address is gone.
    QString closedBase;
    {
        FakeBackend gone;
        // The client is taken out of the backend so that it survives it. Requests through it then
        // go to a port where nothing listens.
        orphan = gone.client();
        closedBase = gone.baseUrl();
    }
    // Reads give up after 200 ms here, so the stalled answer below turns into an error quickly.
    ViewerStage stage(200ms);
    const QString code = stage.link(u"recipe"_s, soup());
    // Shares bo's session but is attached to the closed address, which leaves the stage's own
    // service untouched for the second half of the test.
    BackendFamilyService closed(stage.bo.session.service());
    closed.attachProbe(*orphan, closedBase);
    const family::ShareRead unreachable = QCoro::waitFor(closed.readShare(code));
    EXPECT_EQ(unreachable.outcome, family::ShareRead::Outcome::NoConnection);

    // The stall is spent on the first read, so the retry below receives the real answer.
    stage.backend.failNext(QString(u"/v1/share/"_s + code), Fault::stall());
    const std::unique_ptr<ShareViewerModel> model = stage.open(code);
    EXPECT_EQ(model->error(), u"no_connection"_s);
    QSignalSpy changes(model.get(), &ShareViewerModel::stateChanged);
    // With a "no_connection" error this action loads again. It returns before the answer is there,
    // which is why the loading state can be seen right afterwards and the result has to be polled
    // for.
    model->activateErrorAction();
    // Loading again at once, then the answer.
    EXPECT_TRUE(model->loading());
    EXPECT_EQ(model->title(), u"Shared link"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!model->loading(), 5000);
    EXPECT_EQ(model->error(), u""_s);
    EXPECT_EQ(model->title(), u"Shared Recipe"_s);
}

// The same error action that retries after a lost connection asks for another link when the link
// has expired, and leaves the navigation to whoever listens.
TEST(ShareViewerModel, TheOtherLinkAndHomeButtonsLeadAway)
{
    ViewerStage stage;
    stage.backend.failNext(u"/v1/share/nope"_s, Fault::status(404));
    const std::unique_ptr<ShareViewerModel> model = stage.open(u"nope"_s);
    QSignalSpy another(model.get(), &ShareViewerModel::anotherLinkRequested);
    QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
    model->activateErrorAction();
    EXPECT_EQ(another.size(), 1);
    model->goHome();
    // Asserted rather than expected, since first() on an empty list is not allowed.
    ASSERT_EQ(away.size(), 1);
    EXPECT_EQ(away.first().first().toString(), u"/"_s);
}

TEST(ShareViewerModel, TitlesCountsAndBarsFollowWhatTheLinkHolds)
{
    struct Case
    {
        const char *name;
        QString type;
        Json snapshot;
        bool collab;
        QString title;
        qsizetype recipes;
        QString count;
        QString bar;
        QString barLabel;
    };
    // The count is blank for exactly one recipe but shown for zero and for two. A copy can be
    // saved from the bar only when it holds one recipe, while a live cookbook offers joining
    // whatever its size. The cookbook's name appears only in the join label, where "Shared
    // cookbook" stands in for a missing one. Lists have no bar, as their action sits in the list
    // body.
    const QList<Case> cases = {
        { "a recipe", u"recipe"_s, soup(), false, u"Shared Recipe"_s, 1, u""_s, u"save"_s, u"Save recipe"_s },
        { "a cookbook of one",
            u"cookbook"_s,
            Json { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array({ soup() }) } },
            false,
            u"Shared cookbook"_s,
            1,
            u""_s,
            u"save"_s,
            u"Save recipe"_s },
        { "a cookbook of two",
            u"cookbook"_s,
            Json { { "recipes", Json::array({ soup(), soup() }) } },
            false,
            u"Shared cookbook"_s,
            2,
            u"2 recipes"_s,
            u""_s,
            u""_s },
        { "an empty cookbook", u"cookbook"_s, Json { { "recipes", Json::array() } }, false, u"Shared cookbook"_s, 0, u"0 recipes"_s, u""_s, u""_s },
        { "a live cookbook of one",
            u"cookbook"_s,
            Json { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array({ soup() }) } },
            true,
            u"Shared cookbook"_s,
            1,
            u""_s,
            u"join"_s,
            u"Join \"Dinners\""_s },
        { "a live cookbook without a name",
            u"cookbook"_s,
            Json { { "recipes", Json::array() } },
            true,
            u"Shared cookbook"_s,
            0,
            u"0 recipes"_s,
            u"join"_s,
            u"Join \"Shared cookbook\""_s },
        { "a list", u"shopping_list"_s, threeItems(), false, u"Shared shopping list"_s, 0, u""_s, u""_s, u""_s },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ViewerStage stage;
        const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(test.type, test.snapshot, test.collab));
        ASSERT_EQ(model->error(), u""_s);
        EXPECT_EQ(model->title(), test.title);
        EXPECT_EQ(model->recipes().size(), test.recipes);
        // A single recipe is offered exactly when the list holds one, whether the link was a
        // recipe or a cookbook of one.
        EXPECT_EQ(model->singleRecipe() != nullptr, test.recipes == 1);
        EXPECT_EQ(model->countText(), test.count);
        EXPECT_EQ(model->bottomBar(), test.bar);
        EXPECT_EQ(model->bottomBarLabel(), test.barLabel);
        EXPECT_EQ(model->showsList(), test.type == u"shopping_list"_s);
    }
}

TEST(ShareViewerModel, ARecipeOfUnexpectedKindsShowsWithoutThoseParts)
{
    ViewerStage stage;
    // The title is a number, the servings an object, the ingredients text and the steps a number.
    // None of this may turn the link into an error, and the recipe must be kept unchanged, so that
    // saving passes on what was shared.
    const Json odd { { "id", "r1" }, { "title", 5 }, { "servings", { { "a", 1 } } }, { "ingredients", "salt" }, { "steps", 3 } };
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"recipe"_s, odd));
    ASSERT_EQ(model->error(), u""_s);
    // The cast gives null for an object of another class, so the check below covers the type as
    // well as the presence.
    const auto *recipe = qobject_cast<SharedRecipeModel *>(model->singleRecipe());
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(recipe->recipe(), odd);
    EXPECT_EQ(model->bottomBar(), u"save"_s);
}

TEST(ShareViewerModel, TheBannerNamesTheSharerAndTheTimeLeft)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"recipe"_s, soup()));
    EXPECT_EQ(model->sharedByText(), u"Shared by ann"_s);
    // Taken from the stage's clock, so the offsets below do not depend on when the test runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(stage.clock.nowMillis(), Qt::UTC);
    struct Case
    {
        qint64 seconds;
        QString label;
    };
    // Units are cut off, never rounded: 5400 s is 1h and 3599 s is 59m. Less than a whole minute,
    // like 30 s, already reads as expired, just as a time in the past does. Hours are not turned
    // into days, so 49 hours stays 49h.
    const QList<Case> cases = {
        { 90 * 60, u"1h remaining"_s },
        { 59 * 60 + 59, u"59m remaining"_s },
        { 60, u"1m remaining"_s },
        { 30, u"Expired"_s },
        { -3600 * 5, u"Expired"_s },
        { 49 * 3600, u"49h remaining"_s },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.seconds);
        EXPECT_EQ(model->formatExpiry(now.addSecs(test.seconds)), test.label);
    }

    // Without "sharedBy", with an avatar that is no https address, and with an unreadable expiry.
    const Json bare { { "recipe", soup() }, { "expiresAt", "soon" } };
    // The queued "fault" is an ordinary answer with a handmade body, a way to serve shapes that
    // the backend's own links would not have. No link with this code needs to exist.
    stage.backend.failNext(u"/v1/share/bare"_s, Fault::answer(FakeBackend::jsonAnswer(bare)));
    const std::unique_ptr<ShareViewerModel> unnamed = stage.open(u"bare"_s);
    EXPECT_EQ(unnamed->sharedByText(), u"Shared by Someone"_s);
    EXPECT_EQ(unnamed->expiryText(), u""_s);
    // The date is turned into JSON text and its surrounding quotes are cut off with mid(1) and
    // chopped(1), because the value is quoted again as part of this object. Five spare seconds
    // keep it above the full hour: 7205 s left reads as 2h.
    const Json avatar { { "recipe", soup() },
        { "sharedBy", { { "name", "Cy" }, { "avatarUrl", "http://pictures.example.com/cy.png" } } },
        { "expiresAt", toJsonText(jsonString(now.addSecs(2 * 3600 + 5).toString(Qt::ISODateWithMs))).mid(1).chopped(1).toStdString() } };
    stage.backend.failNext(u"/v1/share/avatar"_s, Fault::answer(FakeBackend::jsonAnswer(avatar)));
    const std::unique_ptr<ShareViewerModel> pictured = stage.open(u"avatar"_s);
    EXPECT_EQ(pictured->avatarSource(), QUrl());
    EXPECT_EQ(pictured->expiryText(), u"Expires: 2h remaining"_s);
    // One hour later 3605 s are left, which gives 1h. The text is worked out from the clock when
    // it is asked for, without reading the link again.
    stage.clock.advanceMillis(3600'000);
    EXPECT_EQ(pictured->expiryText(), u"Expires: 1h remaining"_s);
}

TEST(ShareViewerModel, TheListBodyShowsItsRows)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, threeItems()));
    EXPECT_EQ(model->listName(), u"Market"_s);
    EXPECT_EQ(model->listSubtitle(), u"3 items"_s);
    EXPECT_EQ(model->listActionLabel(), u"Add to my lists"_s);
    const QVariantList rows = model->listItems();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value(u"checked"_s), true);
    // Quantity and unit are joined with a space only if both have text: "2" and "l" give "2 l",
    // while Eggs with an empty quantity gives "dozen" with no space in front.
    EXPECT_EQ(rows[0].toMap().value(u"amount"_s), u"2 l"_s);
    EXPECT_EQ(rows[1].toMap().value(u"checked"_s), false);
    EXPECT_EQ(rows[1].toMap().value(u"amount"_s), u""_s);
    EXPECT_EQ(rows[2].toMap().value(u"amount"_s), u"dozen"_s);

    // A live list with one item and no name covers the fallback name, the singular "1 item" and
    // the action that joins instead of copying.
    const std::unique_ptr<ShareViewerModel> live
        = stage.open(stage.link(u"shopping_list"_s, Json { { "items", Json::array({ Json { { "name", "Tea" } } }) } }, true));
    EXPECT_EQ(live->listName(), u"Shopping list"_s);
    EXPECT_EQ(live->listSubtitle(), u"1 item · live collaboration"_s);
    EXPECT_EQ(live->listActionLabel(), u"Join this list"_s);
}

// --- Saving ---

TEST(ShareViewerModel, SavesIntoTheOnlyCookbookOrANewOne)
{
    ViewerStage stage;
    const QString code = stage.link(u"recipe"_s, soup());
    const std::unique_ptr<ShareViewerModel> model = stage.open(code);
    // Must stay silent throughout the first save, because a single cookbook leaves nothing to ask.
    QSignalSpy chooser(model.get(), &ShareViewerModel::chooserRequested);

    // The seeded cookbook is the only one.
    const QList<Cookbook> seeded = QCoro::waitFor(stage.database.run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); }));
    // The rest of the test relies on a new database holding exactly one cookbook, and first()
    // below needs it to be there.
    ASSERT_EQ(seeded.size(), 1);
    QCoro::waitFor(model->promptSave(soup()));
    EXPECT_EQ(chooser.size(), 0);
    ASSERT_EQ(stage.saves.size(), 1);
    EXPECT_EQ(stage.saves[0].cookbookId, seeded.first().id());
    EXPECT_EQ(stage.saves[0].code, code);
    EXPECT_EQ(stage.saves[0].shown.size(), 1);
    EXPECT_EQ(stage.banner(), u"\"Soup\" saved!"_s);
    EXPECT_EQ(stage.bannerKind(), SnackbarBanner::Kind::Success);
    EXPECT_FALSE(model->busy());

    stage.removeCookbooks();
    // The id of a new cookbook is "cb_" followed by the clock's milliseconds, so setting the clock
    // first makes it predictable.
    stage.clock.setMillis(1'767'000'123'456);
    // With no cookbook left, promptSave() creates one by itself and saves into it, still without
    // asking.
    QCoro::waitFor(model->promptSave(soup()));
    ASSERT_EQ(stage.saves.size(), 2);
    EXPECT_EQ(stage.saves[1].cookbookId, u"cb_1767000123456"_s);
    const std::optional<Cookbook> made
        = QCoro::waitFor(stage.database.run([](Executor &executor) { return CookbookDao(executor).getCookbookById(u"cb_1767000123456"_s); }));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), u"My Recipes"_s);
}

TEST(ShareViewerModel, SeveralCookbooksAskWhichAndDismissingSavesNothing)
{
    ViewerStage stage;
    stage.addCookbook(u"cb_b"_s, u"Baking"_s);
    const Json dinner { { "recipes", Json::array({ soup(), Json { { "id", "r2" }, { "title", "Stew" } } }) } };
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"cookbook"_s, dinner));
    QSignalSpy chooser(model.get(), &ShareViewerModel::chooserRequested);

    // Only starts the work, since the cookbooks must be read from the database before the chooser
    // can open. Hence the polling for the signal.
    model->saveRecipeAt(1);
    QTRY_COMPARE(chooser.size(), 1);
    EXPECT_EQ(model->chooserTitle(), u"Save \"Stew\" to..."_s);
    // The seeded cookbook and "Baking".
    ASSERT_EQ(model->chooserCookbooks().size(), 2);
    model->dismissChooser();
    EXPECT_TRUE(model->chooserCookbooks().isEmpty());
    // A late answer of a closed chooser saves nothing either.
    model->chooseCookbook(u"cb_b"_s);
    // Gives a save that was started by mistake the chance to run, as otherwise the list would be
    // empty simply because nothing had happened yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(stage.saves.isEmpty());

    model->saveRecipeAt(1);
    QTRY_COMPARE(chooser.size(), 2);
    model->chooseCookbook(u"cb_b"_s);
    QTRY_COMPARE(stage.saves.size(), 1);
    EXPECT_EQ(stage.saves[0].cookbookId, u"cb_b"_s);
    EXPECT_EQ(stage.saves[0].recipe.value("title", ""), "Stew");
    // The saver receives the chosen recipe and also all the recipes the link showed, so two are
    // passed on although one is saved.
    EXPECT_EQ(stage.saves[0].shown.size(), 2);
}

TEST(ShareViewerModel, APhotoLeftBehindWarnsAndAFailureSaysSo)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"recipe"_s, soup()));
    stage.saveAnswer.failedPhotos = 1;
    // The cookbook id need not exist, because the scripted saver only records it.
    QCoro::waitFor(model->saveRecipe(soup(), u"cb_x"_s));
    // The recipe itself was saved, so the banner still says so and merely adds a line and turns
    // into a warning.
    EXPECT_EQ(stage.banner(), u"\"Soup\" saved!\n1 photo could not be downloaded"_s);
    EXPECT_EQ(stage.bannerKind(), SnackbarBanner::Kind::Warning);

    stage.saveFails = true;
    // Must exist before the failing save, so that the line written during it is caught.
    const test::DiagnosticCapture diagnostics;
    QCoro::waitFor(model->saveRecipe(soup(), u"cb_x"_s));
    EXPECT_EQ(stage.banner(), u"Could not save the recipe. Check your connection and try again."_s);
    EXPECT_EQ(stage.bannerKind(), SnackbarBanner::Kind::Error);
    // The cause goes to the diagnostics only, while the user reads a general sentence.
    EXPECT_EQ(diagnostics.linesOf(u"Share"), QStringList { u"[Share] save: the disk is full"_s });
    // A failed save has to release the buttons too, or the user could not try again.
    EXPECT_FALSE(model->busy());
}

// --- Copying a list ---

TEST(ShareViewerModel, CopiesAListWhole)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, threeItems()));
    QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
    // The ids of the copied list and its items are built from the clock's microseconds; items add
    // their position, from 0. Here this gives "list_shr_1767000000000042" and
    // "item_shr_1767000000000042_0".
    stage.clock.setMicros(1'767'000'000'000'042);
    QCoro::waitFor(model->importSnapshotList());
    EXPECT_EQ(stage.banner(), u"Added to your lists"_s);
    ASSERT_EQ(away.size(), 1);
    EXPECT_EQ(away.first().first().toString(), u"/shopping"_s);

    const QString listId = u"list_shr_1767000000000042"_s;
    const std::optional<ShoppingList> list
        = QCoro::waitFor(stage.database.run([listId](Executor &executor) { return ShoppingDao(executor).getListById(listId); }));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), u"Market"_s);
    EXPECT_EQ(list->color(), u"#ff0000"_s);
    QList<ShoppingListItem> items = QCoro::waitFor(stage.database.run([listId](Executor &executor) { return ShoppingDao(executor).getItemsForList(listId); }));
    // Sorting by id restores the order of the snapshot, whatever order the query used. Comparing
    // as text works because the positions have a single digit.
    std::sort(items.begin(), items.end(), [](const ShoppingListItem &a, const ShoppingListItem &b) { return a.id() < b.id(); });
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].id(), u"item_shr_1767000000000042_0"_s);
    // A fractional sort order loses its fraction: 2.7 becomes 2, not 3.
    EXPECT_EQ(items[0].sortOrder(), 2);
    EXPECT_TRUE(items[0].isChecked());
    EXPECT_EQ(items[1].id(), u"item_shr_1767000000000042_1"_s);
    EXPECT_FALSE(items[1].isChecked());
    // A missing sort order becomes 0 and is not filled in from the item's position, which would be
    // 1.
    EXPECT_EQ(items[1].sortOrder(), 0);
    // A missing quantity is stored as null, whereas the empty one of Eggs further down stays an
    // empty text. The copy keeps the two apart.
    EXPECT_EQ(items[1].quantity(), std::nullopt);
    EXPECT_EQ(items[1].note(), u"rye"_s);
    EXPECT_EQ(items[2].id(), u"item_shr_1767000000000042_2"_s);
    EXPECT_EQ(items[2].quantity(), u""_s);
}

TEST(ShareViewerModel, ABadItemLeavesNoListAndNoItem)
{
    struct Case
    {
        const char *name;
        Json third;
    };
    const QList<Case> cases = {
        { "not an object", Json(7) },
        { "a number as name", Json { { "name", 3 } } },
        { "text as ticked", Json { { "name", "Eggs" }, { "isChecked", "yes" } } },
        // Passes the reading, fails the row's own rule inside the transaction.
        { "an empty name", Json { { "quantity", "1" } } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ViewerStage stage;
        Json snapshot = threeItems();
        // The bad item comes last, after two good ones, so a copy that wrote item by item without
        // undoing would leave rows behind.
        snapshot["items"][2] = test.third;
        const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, snapshot));
        QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
        QCoro::waitFor(model->importSnapshotList());
        // Only the beginning is compared, since the rest depends on which rule the item broke.
        EXPECT_TRUE(stage.banner().startsWith(u"Import failed: "_s)) << stage.banner().toStdString();
        EXPECT_EQ(stage.bannerKind(), SnackbarBanner::Kind::Error);
        EXPECT_EQ(away.size(), 0);
        EXPECT_FALSE(model->busy());
        const qint64 rows = QCoro::waitFor(stage.database.run([](Executor &executor) {
            qint64 count = 0;
            // Adds up the lists and the items whose ids carry the copy's prefixes. Neither count
            // can be negative, so a sum of 0 proves that both tables are free of them. Anything
            // the database was seeded with is not counted.
            executor.forEachRow(
                u"SELECT (SELECT COUNT(*) FROM shopping_lists WHERE id LIKE 'list_shr_%') + (SELECT COUNT(*) FROM shopping_list_items WHERE id LIKE 'item_shr_%')"_s,
                {},
                [&count](const Statement &row) { count = row.column(0).toInteger(); });
            return count;
        }));
        EXPECT_EQ(rows, 0);
    }
}

// The stored name differs from the one on screen, where a list without a name is shown as
// "Shopping list". An empty list is still worth copying, and a missing colour stays null.
TEST(ShareViewerModel, AListWithoutANameIsCopiedAsSharedList)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, Json { { "items", Json::array() } }));
    // Five microseconds give the id "list_shr_5".
    stage.clock.setMicros(5);
    QCoro::waitFor(model->importSnapshotList());
    const std::optional<ShoppingList> list
        = QCoro::waitFor(stage.database.run([](Executor &executor) { return ShoppingDao(executor).getListById(u"list_shr_5"_s); }));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->name(), u"Shared list"_s);
    EXPECT_EQ(list->color(), std::nullopt);
}

// --- Joining ---

TEST(ShareViewerModel, SignedOutWithThePromptDismissedNothingHappens)
{
    ViewerStage stage;
    stage.signInAtPrompt = false;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, threeItems(), true));
    // Making and reading the link have already sent requests. Clearing them means that the check
    // below speaks only of the join.
    stage.backend.clearLog();
    QCoro::waitFor(model->joinCollabList());
    EXPECT_EQ(stage.prompts, QStringList { u"Sign in to join this shopping list. You'll be added as soon as you're signed in."_s });
    EXPECT_FALSE(model->busy());
    // The sign-in question comes before any request, so dismissing it leaves the backend
    // untouched.
    EXPECT_TRUE(stage.backend.requests().isEmpty());
    EXPECT_TRUE(stage.collabCalls.isEmpty());
}

// bo starts signed out, and a single call carries on through the prompt to the finished join, so
// the user need not press the button twice.
TEST(ShareViewerModel, JoinsAListAfterSigningIn)
{
    ViewerStage stage;
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"shopping_list"_s, threeItems(), true));
    QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
    QCoro::waitFor(model->joinCollabList());
    EXPECT_EQ(stage.prompts.size(), 1);
    // The list is marked as shared before the sync is asked for.
    EXPECT_EQ(stage.collabCalls, (QStringList { u"list res1 edit"_s, u"sync"_s }));
    EXPECT_EQ(stage.banner(), u"Joined! It's in your Shopping tab."_s);
    ASSERT_EQ(away.size(), 1);
    EXPECT_EQ(away.first().first().toString(), u"/shopping"_s);
    EXPECT_FALSE(model->busy());
}

TEST(ShareViewerModel, JoiningOnesOwnListSaysSoAndStillGoesThere)
{
    ViewerStage stage;
    const QString code = stage.link(u"shopping_list"_s, threeItems(), true);
    // ann opens her own link.
    ShareViewerServices::Parts parts = stage.services.parts();
    // The viewer's device signs in with ann's account, so the backend sees the owner joining her
    // own link.
    stage.bo.session.signIn(u"ann"_s, stage.ann.token);
    const std::unique_ptr<ShareViewerModel> model = stage.open(code);
    QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
    QCoro::waitFor(model->joinCollabList());
    EXPECT_EQ(stage.banner(), u"This is yours. You already have it."_s);
    // Nothing is marked or synced for the owner, yet the screen still moves on to the lists.
    EXPECT_TRUE(stage.collabCalls.isEmpty());
    ASSERT_EQ(away.size(), 1);
    EXPECT_EQ(away.first().first().toString(), u"/shopping"_s);
}

TEST(ShareViewerModel, JoinsACookbookWithItsOwner)
{
    ViewerStage stage;
    stage.bo.session.signIn(u"bo"_s, stage.bo.token);
    const Json dinners { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array({ soup() }) } };
    const std::unique_ptr<ShareViewerModel> model = stage.open(stage.link(u"cookbook"_s, dinners, true));
    QSignalSpy away(model.get(), &ShareViewerModel::navigationRequested);
    // Returns while the join is still running. The busy state must be set by then, as it covers
    // the time until the answer.
    model->activateBottomBar();
    EXPECT_TRUE(model->busy());
    QTRY_COMPARE(away.size(), 1);
    EXPECT_TRUE(stage.prompts.isEmpty());
    // Owner id and name are both "ann" because Device uses the id as the name. The cookbook is
    // marked before the shared data is pulled.
    EXPECT_EQ(stage.collabCalls, (QStringList { u"cookbook res1 edit ann ann -"_s, u"pull"_s }));
    // The joined cookbook is also selected, so the home screen it leads to can open on it.
    EXPECT_EQ(stage.selected, QStringList { u"res1"_s });
    EXPECT_EQ(stage.banner(), u"Joined! It's in your cookbooks."_s);
    EXPECT_EQ(away.first().first().toString(), u"/"_s);
    EXPECT_FALSE(model->busy());
}

TEST(ShareViewerModel, AnExpiredSessionSignsOutAsksAgainAndRetriesOnce)
{
    ViewerStage stage;
    stage.bo.session.signIn(u"bo"_s, stage.bo.token);
    const QString code = stage.link(u"shopping_list"_s, threeItems(), true);
    const std::unique_ptr<ShareViewerModel> model = stage.open(code);
    // Limited to POST on the join address, so reading the link is unaffected. The refusal is used
    // up by the first attempt.
    stage.backend.failNext("POST", QString(u"/v1/share/"_s + code + u"/join"_s), Fault::status(401));
    QCoro::waitFor(model->joinCollabList());
    EXPECT_EQ(stage.signOuts, 1);
    EXPECT_EQ(stage.prompts.size(), 1);
    // Exactly two: the refused attempt and one retry after signing in again.
    EXPECT_EQ(stage.backend.requestsTo("POST", QString(u"/v1/share/"_s + code + u"/join"_s)).size(), 2);
    EXPECT_EQ(stage.collabCalls, (QStringList { u"list res1 edit"_s, u"sync"_s }));

    // The prompt dismissed after the expiry: nothing more, the buttons enabled again.
    stage.backend.failNext("POST", QString(u"/v1/share/"_s + code + u"/join"_s), Fault::status(401));
    stage.signInAtPrompt = false;
    const test::DiagnosticCapture quiet;
    QCoro::waitFor(model->joinCollabList());
    EXPECT_EQ(stage.signOuts, 2);
    EXPECT_EQ(stage.banner(), u"Your session has expired. Sign in again to continue."_s);
    EXPECT_FALSE(model->busy());
    // Still the two entries of the first join, so the abandoned one added nothing.
    EXPECT_EQ(stage.collabCalls.size(), 2);
}

TEST(ShareViewerModel, JoinRefusalsSayWhy)
{
    struct Case
    {
        const char *name;
        Fault fault;
        QString banner;
        QString error;
    };
    // A refusal is told in one place only: an unknown link replaces the whole screen with the
    // expired state and shows no banner, while the others keep the list on screen and explain
    // themselves in a banner. An error without a text of its own in the app shows the backend's
    // message, here "Broken".
    const QList<Case> cases = {
        { "a one-time copy", Fault::status(400, R"({"error":"not_collab"})"), u"This link is a one-time copy, not a live invite."_s, u""_s },
        { "a lost connection", Fault::dropConnection(), u"No connection. Check your internet and try again."_s, u""_s },
        { "an unknown link", Fault::status(404, R"({"error":"Share link not found","code":"not_found"})"), u""_s, u"expired"_s },
        { "something else", Fault::status(500, R"({"error":"Broken"})"), u"Broken"_s, u""_s },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ViewerStage stage;
        stage.bo.session.signIn(u"bo"_s, stage.bo.token);
        const QString code = stage.link(u"shopping_list"_s, threeItems(), true);
        const std::unique_ptr<ShareViewerModel> model = stage.open(code);
        stage.backend.failNext("POST", QString(u"/v1/share/"_s + code + u"/join"_s), test.fault, 2);
        const test::DiagnosticCapture quiet;
        QCoro::waitFor(model->joinCollabList());
        EXPECT_EQ(stage.banner(), test.banner);
        EXPECT_EQ(model->error(), test.error);
        EXPECT_FALSE(model->busy());
        EXPECT_TRUE(stage.collabCalls.isEmpty());
    }
}

TEST(ShareViewerModel, AScreenGoneDuringAJoinTouchesNothing)
{
    ViewerStage stage;
    stage.bo.session.signIn(u"bo"_s, stage.bo.token);
    const QString code = stage.link(u"shopping_list"_s, threeItems(), true);
    std::unique_ptr<ShareViewerModel> model = stage.open(code);
    // Holds the answer back for 100 ms, long enough for the model to be destroyed while the join
    // is under way.
    stage.backend.failNext("POST", QString(u"/v1/share/"_s + code + u"/join"_s), Fault::delay(100ms));
    model->activateListAction();
    model.reset();
    // Waits well past the 100 ms, so the late answer has arrived before the checks. The stage is
    // still alive, so any callback or banner it caused would be recorded.
    QTest::qWait(400);
    EXPECT_TRUE(stage.collabCalls.isEmpty());
    EXPECT_EQ(stage.banner(), u""_s);
}

} // namespace
} // namespace bw
