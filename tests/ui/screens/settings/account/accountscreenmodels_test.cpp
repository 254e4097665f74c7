/*
 * Runs the account screen's models against a fake backend, with real requests, a local database
 * and the banners each device records. The fixture holds one backend, one router and a first
 * device; a second device of the same account is made when a test asks for it. A test signs a
 * device in, arms faults or seeds data on the backend, builds a model, calls it and waits for its
 * state to change. It then compares the backend's request log, the banners and the model's texts.
 * Models work asynchronously, so results are waited for and not read straight after a call.
 */
#include "app/database/appdatabase.h"
#include "app/database/tables/recipes.h"
#include "app/router/router.h"
#include "app/services/account/authnotifier.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/screens/settings/account/accountscreenmodels.h"
#include "app/ui/shell/syncnotifier.h"
#include "app/utils/json.h"
#include "tests/support/account/accountscreendevice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/syncroutes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::AccountScreenDevice;
using test::FakeBackend;
using test::Fault;

// Keeps the event loop running while it waits, since the answers could not arrive otherwise. It
// returns as soon as the condition holds, or false after ten seconds, so a passing test does not
// spend the full time.
bool eventually(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10'000);
}

// Lets the answers that are on their way arrive, for the checks that nothing more happens.
void settle()
{
    QTest::qWait(300);
}

// Blocks until the query has run, so the count includes every write that was waited for before it.
qsizetype recipeCount(AppDatabase &database)
{
    return QCoro::waitFor(database.run([](Executor &executor) { return executor.select(u"SELECT id FROM recipes"_s).size(); }));
}

void addRecipe(AppDatabase &database, const QString &id)
{
    QCoro::waitFor(database.run([id](Executor &executor) {
        // Read once, so that the creation and update times of a new recipe are equal.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Soup "_s + id), .createdAt = now, .updatedAt = now });
    }));
}

// The account screen's models over one or two devices of the account "u1" against the fake backend.
class AccountScreen : public ::testing::Test
{
protected:
    AccountScreen()
    {
        // The account exists on the backend from the start, but no device is signed in yet; each
        // test does that itself.
        backend.addAccount({ .id = u"u1"_s, .email = u"zoe@example.org"_s, .name = u"Zoë"_s });
    }

    // Made on first use, so tests with one device do not pay for it. It shares the backend and the
    // router with the first device, but has a database and a sign-in of its own.
    AccountScreenDevice &second()
    {
        if (!m_second) {
            m_second = std::make_unique<AccountScreenDevice>(backend, router);
        }
        return *m_second;
    }

    // The model keeps working with the services of the given device, so the device has to outlive
    // it. After a restart of the device the tests build a new model.
    template<typename Model>
    std::unique_ptr<Model> modelOn(AccountScreenDevice &on)
    {
        auto model = std::make_unique<Model>();
        model->setServices(&on.services());
        return model;
    }

    // A JPEG the picker hands over.
    QString picturePath()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = device.folders().temporary + u"/picked.jpg"_s;
        image.save(path, "JPEG");
        return path;
    }

    // The backend and the router are declared before the devices that are built on them, so they
    // are also destroyed after them.
    FakeBackend backend;
    Router router { u"/settings/account"_s };
    AccountScreenDevice device { backend, router };

private:
    std::unique_ptr<AccountScreenDevice> m_second;
};

// The screen and the danger zone ---------------------------------------------------------------------

TEST_F(AccountScreen, SigningInThroughTheBrowserSwitchesTheBodyAndAFailureShowsTheStripUntilItsCloseIsTapped)
{
    auto screen = modelOn<AccountScreenModel>(device);
    EXPECT_FALSE(screen->signedIn());

    backend.setConsent({ .userId = u"u1"_s });
    // The browser step succeeds and only the exchange that follows it fails. The fault is used up
    // by one request, so the second attempt below goes through.
    backend.failNext("POST", u"/v1/auth/google/desktop-exchange", Fault::status(500));
    screen->signIn();
    // Waits for both, so that neither a text shown too early nor an end without a text passes.
    ASSERT_TRUE(eventually([&] { return !screen->loading() && !screen->errorText().isEmpty(); }));
    EXPECT_FALSE(screen->signedIn());
    screen->clearError();
    EXPECT_TRUE(screen->errorText().isEmpty());

    backend.setConsent({ .userId = u"u1"_s });
    screen->signIn();
    ASSERT_TRUE(eventually([&] { return screen->signedIn(); }));
    EXPECT_EQ(screen->userId(), u"u1"_s);
    EXPECT_TRUE(screen->errorText().isEmpty());
    // Signing in changes what the screen shows but does not navigate away from it.
    EXPECT_EQ(router.location(), u"/settings/account"_s);
}

TEST_F(AccountScreen, CancelEndsASignInThatRuns)
{
    auto screen = modelOn<AccountScreenModel>(device);
    // The browser notes the address but never follows it, so the sign-in stays open until it is
    // cancelled.
    device.browser().setFollows(false);
    screen->signIn();
    ASSERT_TRUE(eventually([&] { return screen->loading(); }));
    // A second press while it runs starts nothing.
    screen->signIn();
    settle();
    EXPECT_EQ(device.browser().opened().size(), 1);
    screen->cancelSignIn();
    ASSERT_TRUE(eventually([&] { return !screen->loading(); }));
    EXPECT_FALSE(screen->signedIn());
}

TEST_F(AccountScreen, AFailedDeletionSaysSoAndStaysSignedInWhileADeletedAccountLeavesTheLibraryAsItWas)
{
    device.signIn(u"u1"_s);
    addRecipe(device.database(), u"r1"_s);
    auto screen = modelOn<AccountScreenModel>(device);

    // Fails one request only, before the account is touched; the second attempt below reaches the
    // backend's normal handling.
    backend.failNext("DELETE", u"/v1/auth/account", Fault::status(500));
    screen->deleteAccount();
    ASSERT_TRUE(eventually([&] { return !device.banners().lines.isEmpty(); }));
    // The device records a banner as its kind, a colon and its text.
    EXPECT_EQ(device.banners().lines, QStringList { u"info: Failed to delete account. Please try again."_s });
    EXPECT_TRUE(screen->signedIn());
    ASSERT_TRUE(backend.account(u"u1"_s).has_value());
    // Emptied so that the last check can show that a successful deletion brings no banner.
    device.banners().lines.clear();

    screen->deleteAccount();
    ASSERT_TRUE(eventually([&] { return !screen->signedIn(); }));
    EXPECT_FALSE(backend.account(u"u1"_s).has_value());
    // Deleting the account removes it from the server, while the recipe stored on this device
    // stays.
    EXPECT_EQ(recipeCount(device.database()), 1);
    settle();
    EXPECT_TRUE(device.banners().lines.isEmpty());
}

// The backend acts, and its answer never comes within the request's limit.
TEST_F(AccountScreen, ADeletionWhoseAnswerNeverComesIsToldAsAFailureAndStaysSignedIn)
{
    device.signIn(u"u1"_s);
    auto screen = modelOn<AccountScreenModel>(device);
    backend.failNext("DELETE", u"/v1/auth/account", Fault::stall());
    screen->deleteAccount();
    // The request's own time limit has to run out before the ten seconds of this wait do.
    ASSERT_TRUE(eventually([&] { return !device.banners().lines.isEmpty(); }));
    EXPECT_EQ(device.banners().lines, QStringList { u"info: Failed to delete account. Please try again."_s });
    EXPECT_TRUE(screen->signedIn());
}

TEST_F(AccountScreen, AFailedDeletionIsNotToldOnceTheScreenIsGone)
{
    device.signIn(u"u1"_s);
    auto screen = modelOn<AccountScreenModel>(device);
    // The callback destroys the model when the fault is served, so the failure comes back to a
    // screen that no longer exists. It captures the pointer itself by reference, which lets the
    // wait below see it become null.
    backend.failNext("DELETE", u"/v1/auth/account", Fault::status(500).then([&] { screen.reset(); }));
    screen->deleteAccount();
    ASSERT_TRUE(eventually([&] { return !screen; }));
    // Gives a late banner time to appear; without this pause the next check would pass too early.
    settle();
    EXPECT_TRUE(device.banners().lines.isEmpty());
}

TEST_F(AccountScreen, TheSecondDeviceFindsItsTokenRefusedAtItsNextStartAndKeepsItsLibrary)
{
    device.signIn(u"u1"_s);
    // Both devices are signed in before the deletion, so the second one still holds a sign-in that
    // the backend no longer accepts.
    second().signIn(u"u1"_s);
    addRecipe(second().database(), u"kept"_s);
    auto screen = modelOn<AccountScreenModel>(device);
    screen->deleteAccount();
    ASSERT_TRUE(eventually([&] { return !screen->signedIn(); }));

    // Nothing tells the second device about the deletion while it runs. It finds out when it
    // starts again.
    second().restart();
    auto secondScreen = modelOn<AccountScreenModel>(second());
    EXPECT_FALSE(secondScreen->signedIn());
    EXPECT_EQ(recipeCount(second().database()), 1);
}

// The profile header ---------------------------------------------------------------------------------

TEST_F(AccountScreen, TheNameSheetChecksAsTheUserTypesAndSendsTheTrimmedName)
{
    device.signIn(u"u1"_s);
    auto header = modelOn<ProfileHeaderModel>(device);
    // Opening the sheet fills the draft with the current name.
    header->startNameEdit();
    EXPECT_EQ(header->nameDraft(), u"Zoë"_s);

    struct Case
    {
        QString typed;
        QString error;
        bool canSave;
    };
    // An empty draft shows no error but cannot be saved either, so canSave has to be checked apart
    // from the error text.
    const Case cases[] = {
        { u""_s, u""_s, false },
        { u"A"_s, u"Name must be at least 2 characters"_s, false },
        { u"@"_s, u"Name contains unsupported characters"_s, false },
        { u"Bo@x"_s, u"Name contains unsupported characters"_s, false },
        { u"Jo-Ann_2!"_s, u""_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        header->setNameDraft(c.typed);
        EXPECT_EQ(header->nameError(), c.error);
        EXPECT_EQ(header->canSaveName(), c.canSave);
    }
    // The draft itself is cut to 30 units, so the counter never goes past its limit.
    header->setNameDraft(QString(40, u'x'));
    EXPECT_EQ(header->nameCounter(), u"30/30"_s);

    header->setNameDraft(u"  Bo  "_s);
    // The counter includes the four spaces, because trimming happens only when the name is sent.
    EXPECT_EQ(header->nameCounter(), u"6/30"_s);
    header->saveName();
    ASSERT_TRUE(eventually([&] { return header->displayName() == u"Bo"_s; }));
    const QList<test::LoggedRequest> patches = backend.requestsTo("PATCH", u"/v1/auth/profile");
    ASSERT_EQ(patches.size(), 1);
    // Compared as bytes: the request carries the trimmed name and nothing else, so a rename cannot
    // touch the picture.
    EXPECT_EQ(patches[0].body, QByteArray(R"({"name":"Bo"})"));
    EXPECT_EQ(device.banners().lines, QStringList { u"success: Profile updated"_s });
}

TEST_F(AccountScreen, ARefusedNameChangeIsToldByTheBackendsAnswerAndKeepsTheName)
{
    device.signIn(u"u1"_s);
    struct Case
    {
        const char *name;
        // Prepares the backend for this row, either with a cooldown or with a fault on the next
        // request.
        std::function<void()> arrange;
        QString banner;
    };
    // The kind of banner depends on the answer. A cooldown or a 400 is a warning with a text of
    // its own, while a 500 or a lost connection gives the general error. With the offset +02:00
    // the date moves to 30 November, as 00:30 there is 22:30 UTC on the day before.
    const Case cases[] = {
        { "cooldown in UTC",
            [&] { backend.setNameCooldown(test::FakeNameCooldown { Json("2025-12-01T00:30:00Z") }); },
            u"warning: You can change your name again on 2025-12-01"_s },
        { "cooldown with an offset",
            [&] { backend.setNameCooldown(test::FakeNameCooldown { Json("2025-12-01T00:30:00+02:00") }); },
            u"warning: You can change your name again on 2025-11-30"_s },
        { "cooldown without a zone",
            [&] { backend.setNameCooldown(test::FakeNameCooldown { Json("2025-12-01T23:30:00") }); },
            u"warning: You can change your name again on 2025-12-01"_s },
        { "cooldown without a date", [&] { backend.setNameCooldown(test::FakeNameCooldown {}); }, u"warning: You can change your name again on soon"_s },
        { "cooldown with a word",
            [&] { backend.setNameCooldown(test::FakeNameCooldown { Json("tomorrow") }); },
            u"warning: You can change your name again on soon"_s },
        { "400 with its reason",
            [&] { backend.failNext("PATCH", u"/v1/auth/profile", Fault::status(400, R"({"error":"Bad name"})")); },
            u"warning: Bad name"_s },
        { "400 without one", [&] { backend.failNext("PATCH", u"/v1/auth/profile", Fault::status(400, "{}")); }, u"warning: Failed to update profile"_s },
        { "400 that is no JSON", [&] { backend.failNext("PATCH", u"/v1/auth/profile", Fault::nonJson(400)); }, u"warning: Unknown error"_s },
        { "500", [&] { backend.failNext("PATCH", u"/v1/auth/profile", Fault::status(500)); }, u"error: Failed to update profile"_s },
        { "no connection", [&] { backend.failNext("PATCH", u"/v1/auth/profile", Fault::dropConnection(), 3); }, u"error: Failed to update profile"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one backend and one device, so what the last row left behind is cleared
        // first. This has to come before arrange(), or it would wipe the new setup.
        backend.setNameCooldown(std::nullopt);
        backend.clearFaults();
        device.banners().lines.clear();
        c.arrange();
        auto header = modelOn<ProfileHeaderModel>(device);
        header->setNameDraft(u"Zed"_s);
        header->saveName();
        ASSERT_TRUE(eventually([&] { return !device.banners().lines.isEmpty(); }));
        EXPECT_EQ(device.banners().lines, QStringList { c.banner });
        // The model must not show the new name before the backend has accepted it.
        EXPECT_EQ(header->displayName(), u"Zoë"_s);
    }
}

TEST_F(AccountScreen, APickedPictureIsUploadedAndSentWhileACancelledOrRefusedOneTellsNothing)
{
    device.signIn(u"u1"_s);
    auto header = modelOn<ProfileHeaderModel>(device);
    EXPECT_FALSE(header->hasPicture());
    EXPECT_EQ(header->letter(), u"Z"_s);

    // Cancelled: no banner, no change.
    device.picker().answer({});
    // A cancelled pick still passes through the uploading state, so the end of that state is what
    // is waited for.
    header->pickPicture();
    ASSERT_TRUE(eventually([&] { return !header->uploading(); }));
    settle();
    EXPECT_TRUE(device.banners().lines.isEmpty());
    EXPECT_TRUE(backend.requestsTo("PATCH", u"/v1/auth/profile").isEmpty());

    device.picker().answer({ .path = picturePath() });
    header->pickPicture();
    // True at once, before the picker has answered, which is what lets the model turn down the
    // second press.
    EXPECT_TRUE(header->uploading());
    // A second pick while one runs starts nothing.
    header->pickPicture();
    ASSERT_TRUE(eventually([&] { return !header->uploading(); }));
    // One stored image after two presses shows that the second one uploaded nothing.
    ASSERT_EQ(backend.images().pathsOf(u"u1"_s).size(), 1);
    const QString path = backend.images().pathsOf(u"u1"_s).constFirst();
    const QList<test::LoggedRequest> patches = backend.requestsTo("PATCH", u"/v1/auth/profile");
    ASSERT_EQ(patches.size(), 1);
    // The profile gets the short path that the upload was stored under, not a full address.
    EXPECT_EQ(patches[0].json, Json({ { "avatarUrl", path.toStdString() } }));
    EXPECT_EQ(device.banners().lines, QStringList { u"success: Profile picture updated"_s });
    EXPECT_TRUE(header->hasPicture());
    // The model turns the stored path into an address under the backend's avatar route for
    // display.
    EXPECT_EQ(header->avatarSource().toString(), backend.baseUrl() + u"/v1/web/avatar/"_s + path);

    backend.failNext("PATCH", u"/v1/auth/profile", Fault::status(500));
    header->removePicture();
    // The banner of the successful upload is still in the list, so the failure is the second one.
    ASSERT_TRUE(eventually([&] { return device.banners().lines.size() == 2; }));
    EXPECT_EQ(device.banners().lines.last(), u"error: Failed to update profile picture"_s);
    // The picture stays until the backend has agreed to its removal.
    EXPECT_TRUE(header->hasPicture());

    header->removePicture();
    ASSERT_TRUE(eventually([&] { return !header->hasPicture(); }));
    // A picture is removed by sending an empty string; leaving the field out would not say that it
    // should change.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/v1/auth/profile").last().json, Json({ { "avatarUrl", "" } }));
    EXPECT_TRUE(header->avatarSource().isEmpty());

    // Refused for the day's limit: nothing is sent and nothing is told.
    device.banners().lines.clear();
    // The log still holds the earlier requests, so the check below compares with this count and
    // not with zero.
    const qsizetype patchesBefore = backend.requestsTo("PATCH", u"/v1/auth/profile").size();
    backend.images().refuseForDailyLimit(u"u1"_s);
    header->pickPicture();
    ASSERT_TRUE(eventually([&] { return !header->uploading(); }));
    settle();
    EXPECT_TRUE(device.banners().lines.isEmpty());
    EXPECT_EQ(backend.requestsTo("PATCH", u"/v1/auth/profile").size(), patchesBefore);
}

TEST_F(AccountScreen, AnAccountWithoutNameOrEmailShowsAQuestionMarkAndAnEmptyField)
{
    // The account has no name at all and an empty email, so there is nothing to take a letter
    // from.
    backend.addAccount({ .id = u"blank"_s, .email = u""_s });
    device.signIn(u"blank"_s);
    auto header = modelOn<ProfileHeaderModel>(device);
    EXPECT_EQ(header->displayName(), u""_s);
    EXPECT_EQ(header->letter(), u"?"_s);
    header->startNameEdit();
    EXPECT_EQ(header->nameDraft(), u""_s);
    // The empty draft is the account's current state, yet it cannot be saved as a name.
    EXPECT_FALSE(header->canSaveName());
}

TEST_F(AccountScreen, ANameChangedOnOneDeviceShowsOnTheOtherAfterItsNextStart)
{
    device.signIn(u"u1"_s);
    second().signIn(u"u1"_s);
    auto header = modelOn<ProfileHeaderModel>(device);
    header->setNameDraft(u"Zoë Two"_s);
    header->saveName();
    ASSERT_TRUE(eventually([&] { return header->displayName() == u"Zoë Two"_s; }));

    // The second device still shows the name it got when it signed in; a change made elsewhere is
    // not sent to it.
    EXPECT_EQ(modelOn<ProfileHeaderModel>(second())->displayName(), u"Zoë"_s);
    // Starting again makes the device take over the profile the backend holds now.
    second().restart();
    EXPECT_EQ(modelOn<ProfileHeaderModel>(second())->displayName(), u"Zoë Two"_s);
}

// The community card ---------------------------------------------------------------------------------

TEST_F(AccountScreen, TheCommunityCardShowsTheFiguresOrTheInvitationFromOneFetch)
{
    struct Case
    {
        const char *name;
        // One published cookbook per entry, with its number of downloads; an empty list means that
        // nothing is published.
        QList<int> downloads;
        int followers;
        std::function<void(FakeBackend &)> arrange;
        QString state;
        // Downloads, followers and following, in this order. Empty when the card shows no figures.
        QStringList figures;
    };
    // Having publications decides between figures and invitation, not the numbers: two of them
    // with no downloads still give "figures", while two followers without a publication give
    // "none". Unreadable publications count as none. If only the profile is missing, the downloads
    // still add up to 3 + 4 = 7 and the other two figures fall back to 0.
    const Case cases[] = {
        { "publications and followers", { 3, 4 }, 2, {}, u"figures"_s, { u"7"_s, u"2"_s, u"0"_s } },
        { "downloads adding up to 0", { 0, 0 }, 0, {}, u"figures"_s, { u"0"_s, u"0"_s, u"0"_s } },
        { "nothing published, yet followed", {}, 2, {}, u"none"_s, {} },
        { "publications unreadable",
            { 3 },
            2,
            [](FakeBackend &on) { on.failNext("GET", u"/v1/community/me/publications", Fault::status(500), 2); },
            u"none"_s,
            {} },
        { "profile unknown",
            { 3, 4 },
            2,
            [](FakeBackend &on) { on.failNext("GET", u"/v1/community/creator/u1", Fault::status(404), 2); },
            u"figures"_s,
            { u"7"_s, u"0"_s, u"0"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case over a backend of its own, so that the seeds do not add up.
        FakeBackend fresh;
        fresh.addAccount({ .id = u"u1"_s, .email = u"zoe@example.org"_s, .name = u"Zoë"_s });
        // Every follower needs an account of its own.
        for (int i = 0; i < c.followers; ++i) {
            const QString fan = u"fan"_s + QString::number(i);
            fresh.addAccount({ .id = fan, .email = fan + u"@example.org"_s });
            fresh.community().addFollow(fan, u"u1"_s);
        }
        for (const int downloads : c.downloads) {
            fresh.community().addPublication({ .title = u"Soups"_s, .publisherId = u"u1"_s, .status = u"published"_s, .downloadCount = downloads });
        }
        // Declared after its backend, so at the end of each round the device goes first.
        AccountScreenDevice on(fresh, router);
        // Signs in before the faults are armed, so that they hit the card's requests and not the
        // sign-in.
        on.signIn(u"u1"_s);
        if (c.arrange) {
            c.arrange(fresh);
        }
        // Drops the requests made by signing in, which leaves only the card's own in the count at
        // the end.
        fresh.clearLog();
        auto card = modelOn<CommunityStatsModel>(on);
        // The card starts fetching as soon as it has its services, and no answer can have arrived
        // yet.
        EXPECT_EQ(card->state(), u"loading"_s);
        ASSERT_TRUE(eventually([&] { return card->state() != u"loading"_s; }));
        EXPECT_EQ(card->state(), c.state);
        const QStringList shown { card->downloadsText(), card->followersText(), card->followingText() };
        const QStringList expected = c.figures.isEmpty() ? QStringList { QString(), QString(), QString() } : c.figures;
        EXPECT_EQ(shown, expected);
        // A redraw reads what the card holds: one request per card.
        Q_EMIT card->figuresChanged();
        settle();
        // Also holds for the row with unreadable publications: its fault is armed for two
        // requests, but the card asks only once.
        EXPECT_EQ(fresh.requestsTo("GET", u"/v1/community/me/publications").size(), 1);
    }
}

TEST_F(AccountScreen, TheInvitationOpensTheCommunityScreenOnlyWhereItIsBuilt)
{
    device.signIn(u"u1"_s);
    // Stands for a build without the community screen. The account has published nothing, so the
    // card shows the invitation, but tapping it must leave the location as it is.
    device.isBuilt = [](const QString &location) { return location != u"/community"_s; };
    auto card = modelOn<CommunityStatsModel>(device);
    ASSERT_TRUE(eventually([&] { return card->state() == u"none"_s; }));
    EXPECT_FALSE(card->invitationTappable());
    card->openCommunity();
    EXPECT_EQ(router.location(), u"/settings/account"_s);

    device.isBuilt = [](const QString &) { return true; };
    // A second card is built after the switch, so the check does not depend on the first one
    // noticing it.
    auto built = modelOn<CommunityStatsModel>(device);
    EXPECT_TRUE(built->invitationTappable());
    built->openCommunity();
    EXPECT_EQ(router.location(), u"/community"_s);
}

// The cloud sync card --------------------------------------------------------------------------------

// The recipe of another device of the account reaches the server as that device's push leaves it
// there: a copy of this device's own pushed row under an id of its own.
TEST_F(AccountScreen, TwoQuickPressesStartOneRunAndTheOtherDevicesRecipeArrives)
{
    device.signIn(u"u1"_s);
    addRecipe(device.database(), u"mine"_s);
    // Table times are whole seconds: a row written within the second of the last run is sent again,
    // and a slow run that pulls everything writes its rows again. Run until nothing is left to send,
    // so that the card's run below pushes nothing of this device's own.
    bool settled = false;
    for (int run = 0; run < 6 && !settled; ++run) {
        // Goes through the sync service directly, so these preparing runs are separate from the
        // card's run.
        const sync::SyncResult result = QCoro::waitFor(device.sync().sync());
        ASSERT_TRUE(result.success());
        // The first run never counts as settled, even if it sends nothing, so there are at least
        // two runs. Six is the upper limit, and the check after the loop fails if something is
        // still being sent by then.
        settled = run > 0 && result.pushedCount == 0;
        // A little more than a second, so the next run falls into a later whole second than the
        // rows written so far.
        QTest::qWait(1100);
    }
    ASSERT_TRUE(settled);
    const std::optional<test::StoredSyncRow> mine = backend.sync().row(u"u1"_s, u"recipes", u"mine"_s);
    ASSERT_TRUE(mine.has_value());
    Json theirs = mine->row;
    // Under its old id the row would be a change to this device's own recipe and not a second one.
    theirs["id"] = "from-the-other";
    theirs["title"] = "Their soup";
    // Stamped with the backend's clock, as a row that has just been pushed by another device would
    // be.
    theirs["updatedAt"] = jsonString(backend.serverTime().toUTC().toString(Qt::ISODateWithMs));
    backend.sync().putRow(u"u1"_s, u"recipes", theirs);
    device.banners().lines.clear();
    // From here on the log holds only what the card's run sends.
    backend.clearLog();

    auto card = modelOn<CloudSyncCardModel>(device);
    card->sync();
    // The card is busy as soon as sync() returns, which is how the second press below is
    // recognised and ignored.
    EXPECT_TRUE(card->syncing());
    EXPECT_EQ(card->subtitle(), u"Syncing..."_s);
    card->sync();
    ASSERT_TRUE(eventually([&] { return !card->syncing(); }));
    settle();
    // A run makes its push request even with nothing to send, so one request means one run.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/sync/push").size(), 1);
    EXPECT_EQ(device.banners().lines, QStringList { u"success: Synced: 0 pushed, 1 pulled"_s });
    // The device's own recipe and the pulled one.
    EXPECT_EQ(recipeCount(device.database()), 2);
    EXPECT_EQ(card->subtitle(), u"Keep your recipes synced across devices."_s);
}

TEST_F(AccountScreen, ADroppedConnectionToldAsOfflineLeavesTheSubtitleInErrorWhileTheStateIs)
{
    device.signIn(u"u1"_s);
    auto card = modelOn<CloudSyncCardModel>(device);
    // Both directions fail on every request, so trying again cannot rescue the run.
    backend.failAlways(u"/v1/sync/push", Fault::dropConnection());
    backend.failAlways(u"/v1/sync/pull", Fault::dropConnection());
    card->sync();
    ASSERT_TRUE(eventually([&] { return !card->syncing(); }));
    // The banner explains the lost connection, while the subtitle below is drawn from the sync
    // state and only says that the run failed. It stays that way for as long as the state is
    // Error.
    EXPECT_EQ(device.banners().lines, QStringList { u"error: Please check your internet connection and try again."_s });
    EXPECT_EQ(device.sync().state().status, SyncStatus::Error);
    EXPECT_EQ(card->subtitle(), u"Sync failed"_s);
    EXPECT_TRUE(card->subtitleIsError());
}

TEST_F(AccountScreen, StuckPhotosShowInTheSubtitleAndAnAutomaticRunLeavesTheButtonInPlace)
{
    device.signIn(u"u1"_s);
    auto card = modelOn<CloudSyncCardModel>(device);
    device.engine().setPhotosStuck(true);
    // Kept in a variable so that the card can be checked while the automatic run is under way. The
    // card's syncing flag covers only runs started from the card, so its button does not change.
    QCoro::Task<> automatic = device.sync().autoSync(true);
    EXPECT_FALSE(card->syncing());
    // A task cannot be copied, so it is moved into the wait.
    QCoro::waitFor(std::move(automatic));
    EXPECT_FALSE(card->syncing());
    // The run itself ends without an error; the stuck photos alone turn the subtitle into a
    // warning.
    EXPECT_EQ(card->subtitle(), u"Your recipes are synced, but some photos can't upload right now. They keep trying on their own."_s);
    EXPECT_TRUE(card->subtitleIsError());
    // An automatic run tells its result only through the subtitle and never raises a banner here.
    EXPECT_TRUE(device.banners().lines.isEmpty());
}

} // namespace
} // namespace bw
