#include "tests/e2e/accountjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/filepreferences.h"
#include "app/router/approuter.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/transferroutes.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QString accountId = u"u-ann"_s;

// What the program under the robot has in place of the backend, the identity provider and the user's
// browser: the one fake backend on loopback TLS with one account, a browser that follows the sign-in's
// address there and brings the redirect back, and a secure store in memory. The program's own guard
// stays as it is for everything else; only the backend's requests reach the fake.
struct AccountStage : BackendStage
{
    AccountStage()
    {
        backend.addAccount({ .id = accountId, .email = u"ann.baker@example.org"_s, .name = u"Ann Baker"_s });
        backend.setConsent({ .userId = accountId });
    }
};

// The sheet, as a feature that needs an account asks for it: the sidebar's "Sign in" opens the account
// screen, and the narrower layouts' sign-in entry comes with the more screen.
void openSignInSheet(Robot &robot)
{
    if (robot.shows(u"accountRow"_s)) {
        robot.find(u"accountName"_s, u"Sign in"_s);
    }
    askForSignIn(robot);
    robot.find(u"signInSheet"_s);
    robot.findText(u"Sign in to continue"_s);
    robot.step(u"the sign-in sheet"_s);
}

// Signs in: the sheet's button opens the browser at the identity provider, whose redirect comes back to
// the program; the account is then the sidebar's.
void signIn(Robot &robot, AccountStage &stage)
{
    startWithStarterRecipes(robot);
    openSignInSheet(robot);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Signed in as Ann Baker"_s); }, u"the banner of the sign-in"_s, 20s);
    if (stage.browser.opened().size() != 1 || stage.browser.opened().first().mode != UrlLauncher::Mode::ExternalApplication) {
        robot.fail(u"the sign-in did not open the browser once, as an application of its own"_s);
    }
    if (robot.shows(u"accountRow"_s)) {
        robot.find(u"accountName"_s, u"Ann Baker"_s);
        robot.find(u"avatarInitial"_s, u"A"_s);
    }
    robot.step(u"signed in"_s);
}

// The user refuses at the identity provider: the sheet has gone, nothing is signed in and nothing
// reads as an error.
void signInRefused(Robot &robot, AccountStage &stage)
{
    stage.backend.setConsent({ .userId = accountId, .deny = true });
    startWithStarterRecipes(robot);
    // The banner of the starter recipes goes first, so that any banner afterwards is the sign-in's.
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s);
    openSignInSheet(robot);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return stage.browser.visits().size() == 1; }, u"the browser to bring the refusal back"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"signInSheet"_s); }, u"the sheet to go"_s);
    if (robot.shows(u"accountRow"_s)) {
        robot.find(u"accountName"_s, u"Sign in"_s);
    }
    if (robot.shows(u"bannerMessage"_s)) {
        robot.fail(u"a refused sign-in showed a banner"_s);
    }
    robot.step(u"still signed out"_s);
}

// The more screen, from the more tab where the window has one: the guest with the sign-in button and
// the rows of the built screens, then the sign-in from the header's button, after which the header
// names the account.
void moreScreen(Robot &robot, AccountStage &stage)
{
    startWithStarterRecipes(robot);
    if (robot.shows(u"tab_more"_s)) {
        robot.click(u"tab_more"_s);
        robot.waitForLocation(u"/more"_s);
    } else {
        robot.open(u"/more"_s);
    }
    robot.find(u"moreScreen"_s);
    robot.find(u"moreProfileTitle"_s, u"Guest"_s);
    robot.find(u"moreProfileSubtitle"_s, u"Sign in to sync & back up"_s);
    robot.find(u"moreSignInGoogle"_s, u"Continue with Google"_s);
    robot.find(u"moreRow_allRecipes"_s, u"All recipes"_s);
    robot.find(u"moreRowCount_allRecipes"_s);
    // The header leads to the account screen.
    robot.find(u"moreProfileChevron"_s);
    robot.step(u"the more screen signed out"_s);
    robot.reveal(u"moreVersion"_s);
    robot.find(u"moreRow_settings"_s, u"Settings"_s);
    robot.find(u"moreRow_help"_s, u"Help & Support"_s);
    robot.step(u"the foot of the more screen"_s);

    robot.reveal(u"moreProfileHeader"_s);
    robot.reveal(u"moreSignInGoogle"_s);
    robot.click(u"moreSignInGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Signed in as Ann Baker"_s); }, u"the banner of the sign-in"_s, 20s);
    if (stage.browser.opened().size() != 1) {
        robot.fail(u"the header's button did not open the browser once"_s);
    }
    // The banner lies over the header for a moment.
    robot.waitUntil([&] { return !robot.shows(u"bannerMessage"_s); }, u"the banner of the sign-in to go"_s, 15s);
    robot.reveal(u"moreProfileHeader"_s);
    robot.find(u"moreProfileTitle"_s, u"Ann Baker"_s);
    robot.find(u"moreProfileSubtitle"_s, u"ann.baker@example.org"_s);
    robot.find(u"moreAvatarInitial"_s, u"A"_s);
    if (robot.shows(u"moreSignInGoogle"_s)) {
        robot.fail(u"the sign-in button still shows once signed in"_s);
    }
    robot.step(u"the more screen signed in"_s);
}

// The account row's sync line follows the runs that start by themselves: the run a second after the
// sign-in, then a run that fails at the backend 4 s after a local change, shown in the error colour,
// and the next one after the backend recovers, whose change the user made as soon as the failure
// showed. Where the window has no sidebar, the backend's answers to the pushes show the same runs.
void syncStatus(Robot &robot, AccountStage &stage)
{
    // Whether the backend answered a push with the status after the request at the place given.
    const auto pushAnswered = [&](int status, quint64 after) {
        const QList<test::LoggedRequest> log = stage.backend.requests();
        return std::any_of(log.cbegin(), log.cend(), [&](const test::LoggedRequest &request) {
            return request.sequence > after && request.path == u"/v1/sync/push"_s && request.status == status;
        });
    };
    const auto lastRequest = [&] {
        const QList<test::LoggedRequest> log = stage.backend.requests();
        return log.isEmpty() ? quint64(0) : log.last().sequence;
    };

    signIn(robot, stage);
    const bool sidebar = robot.shows(u"accountRow"_s);
    const auto syncLineReads = [&](const QString &text) { return robot.shows(u"syncLine"_s, text); };
    robot.waitUntil([&] { return pushAnswered(200, 0); }, u"the run after the sign-in"_s, 20s);
    if (sidebar) {
        robot.waitUntil([&] { return syncLineReads(u"Synced just now"_s); }, u"the sync line to read \"Synced just now\""_s, 20s);
        robot.step(u"synced after the sign-in"_s);
    }

    stage.backend.failAlways(u"/v1/sync/push", test::Fault::status(500));
    const quint64 beforeFailure = lastRequest();
    openFirstRecipe(robot);
    robot.click(u"favoriteButton"_s);
    robot.waitUntil([&] { return pushAnswered(500, beforeFailure); }, u"the push to fail at the backend"_s, 20s);
    if (sidebar) {
        robot.waitUntil([&] { return syncLineReads(u"Sync failed"_s); }, u"the sync line to read \"Sync failed\""_s, 20s);
        const QColor shown = robot.find(u"syncLine"_s)->property("color").value<QColor>();
        const QColor error = robot.find(u"accountRow"_s)->property("colors").value<QObject *>()->property("error").value<QColor>();
        if (shown != error) {
            robot.fail(u"the failed sync line is not in the error colour"_s);
        }
        robot.step(u"a failed sync"_s);
    }

    stage.backend.clearFaults();
    const quint64 beforeRecovery = lastRequest();
    robot.click(u"favoriteButton"_s);
    robot.waitUntil([&] { return pushAnswered(200, beforeRecovery); }, u"the change to be pushed after the backend recovered"_s, 20s);
    if (sidebar) {
        robot.waitUntil([&] { return syncLineReads(u"Synced just now"_s); }, u"the sync line to read \"Synced just now\" again"_s, 20s);
        robot.step(u"synced again"_s);
    }
}

// The starter recipes, taken in an earlier run, the newest of them with a photo of the program's own
// that was never uploaded.
void writeLibraryWithALocalPhoto(const Folders &folders)
{
    {
        FilePreferences preferences(folders);
        preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
        preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    }
    const QString photo = folders.documents + u"/images/own_photo.jpg"_s;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(200, 140, 40));
    if (!QDir().mkpath(folders.documents + u"/images"_s) || !picture.save(photo, "JPEG")) {
        throw RobotFailure("the recipe's photo could not be written before the start");
    }
    AppDatabase database(folders);
    if (QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database)).hasFailed()) {
        throw RobotFailure("the starter recipes could not be written before the start");
    }
    QCoro::waitFor(database.run([photo](Executor &executor) {
        executor.execute(u"UPDATE recipes SET image_path = ? WHERE id = (SELECT id FROM recipes ORDER BY created_at DESC, rowid DESC LIMIT 1)"_s, { photo });
    }));
}

// A photo that the backend refuses (the day's uploads are used up) waits for a later run: the run itself
// succeeds, and the sync line says that photos are not uploading.
void photosNotUploading(Robot &robot, AccountStage &stage)
{
    stage.backend.failAlways(u"/v1/images/upload", test::Fault::status(429, R"({"error":"daily_upload_limit"})"));
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(AppRouter::homeLocation());
    openSignInSheet(robot);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Signed in as Ann Baker"_s); }, u"the banner of the sign-in"_s, 20s);
    if (robot.shows(u"accountRow"_s)) {
        robot.waitUntil([&] { return robot.shows(u"syncLine"_s, u"Photos not uploading"_s); }, u"the sync line to read \"Photos not uploading\""_s, 20s);
        robot.step(u"photos not uploading"_s);
    }
}

// The device transfer, from its route: the picker, the receive view empty, with a code too short and
// with a code the backend does not know, a claim that offers the sender's account, declined, then the
// send card, whose sign-in sheet comes first, a failed send, its retry being prepared while the backend
// holds the answer, and the code it shows with its QR code.
void transferScreen(Robot &robot, AccountStage &stage)
{
    startWithStarterRecipes(robot);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner of the starter recipes to go"_s);
    robot.open(u"/transfer"_s);
    robot.find(u"transferScreen"_s);
    robot.find(u"transferSendCard"_s);
    robot.step(u"the picker"_s);

    robot.click(u"transferReceiveCard"_s);
    robot.waitUntil([&] { return !robot.shows(u"transferPicker"_s); }, u"the picker to fade out"_s);
    robot.find(u"transferCodeField"_s);
    robot.step(u"the receive view"_s);

    robot.click(u"transferCodeField"_s);
    robot.type(u"zz-zz9"_s);
    robot.click(u"transferImport"_s);
    robot.waitUntil([&] { return robot.shows(u"transferReceiveFailure"_s, u"Code must be 6 characters"_s); }, u"the code's length to be refused"_s);
    robot.step(u"a code too short"_s);

    robot.click(u"transferCodeField"_s);
    robot.key(Qt::Key_End);
    robot.type(u"q"_s);
    robot.click(u"transferImport"_s);
    robot.waitUntil([&] { return robot.shows(u"transferReceiveFailure"_s, u"Transfer code not found. Check the code and try again."_s); },
        u"the unknown code's failure"_s,
        20s);
    robot.step(u"an unknown code"_s);

    // A library sent from the account's other device, whose claim carries its sign-in: this device,
    // signed out, asks before using it, and "Not now" leaves it signed out.
    stage.backend.transfers().setHandsOverSignIn(true);
    const QString code = stage.backend.transfers().put(accountId, Json::parse(R"({"cookbooks":[],"recipes":[]})"));
    robot.click(u"transferCodeField"_s);
    robot.key(Qt::Key_A, Qt::ControlModifier);
    robot.type(code.toLower());
    robot.click(u"transferImport"_s);
    const QString question = u"Sign in on this device as ann.baker@example.org? The recipes on this device will then sync with that account."_s;
    robot.waitUntil([&] { return robot.showsText(question); }, u"the question about the sender's account"_s, 20s);
    robot.step(u"the question about the sender's account"_s);
    robot.click(u"transferAccountDialogNo"_s);
    robot.waitUntil([&] { return !robot.showsText(question); }, u"the question to go"_s);
    robot.find(u"transferImported"_s, u"Nothing new was imported."_s);
    if (robot.shows(u"transferAccountSynced"_s)) {
        robot.fail(u"a declined account was signed in"_s);
    }
    robot.step(u"the finished receive"_s);

    robot.click(u"transferBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"transferReceive"_s); }, u"the receive view to fade out"_s);
    robot.click(u"transferSendCard"_s);
    robot.find(u"signInSheet"_s);
    robot.step(u"the sign-in before a send"_s);

    // The first upload meets a server fault; the retry sends again.
    stage.backend.failNext(u"/v1/transfer/create", test::Fault::status(500));
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"transferRetry"_s); }, u"the failed send"_s, 20s);
    robot.find(u"transferSendFailure"_s, u"The server could not complete the transfer. Try again in a moment."_s);
    robot.waitUntil([&] { return !robot.shows(u"transferPicker"_s) && !robot.shows(u"bannerCard"_s); }, u"the send view alone"_s, 20s);
    robot.step(u"a failed send"_s);
    // The backend holds the retry's answer for a while: the send view shows that it is preparing.
    stage.backend.failNext(u"/v1/transfer/create", test::Fault::delay(4s));
    robot.click(u"transferRetry"_s);
    robot.waitUntil([&] { return robot.shows(u"transferPreparing"_s); }, u"the send being prepared"_s);
    robot.step(u"preparing the send"_s);
    robot.waitUntil([&] { return robot.shows(u"transferCode"_s); }, u"the code of the send"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"transferPicker"_s) && !robot.shows(u"bannerCard"_s); }, u"the send view alone"_s, 20s);
    robot.find(u"transferQrCode"_s);
    robot.find(u"transferExpiry"_s);
    robot.step(u"the code"_s);
}

// The starter recipes, taken in an earlier run, the newest of them with a photo of its own name in the
// library's folder that is larger than a whole transfer may be: a picture, then filler that a picture's
// reader never reaches.
void writeLibraryWithAnOversizedPhoto(const Folders &folders)
{
    {
        FilePreferences preferences(folders);
        preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
        preferences.setBoolean(OnboardingService::completeKey.toString(), true);
    }
    AppDatabase database(folders);
    if (QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database)).hasFailed()) {
        throw RobotFailure("the starter recipes could not be written before the start");
    }
    const QString newest = QCoro::waitFor(database.run([](Executor &executor) {
        const std::optional<ResultRow> row = executor.selectFirst(u"SELECT id FROM recipes ORDER BY created_at DESC, rowid DESC LIMIT 1"_s);
        return row ? row->value(u"id").toText() : QString();
    }));
    const QString photo = folders.documents + u"/images/"_s + newest + u".jpg"_s;
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(QColor(90, 150, 60));
    if (newest.isEmpty() || !QDir().mkpath(folders.documents + u"/images"_s) || !picture.save(photo, "JPEG")) {
        throw RobotFailure("the recipe's photo could not be written before the start");
    }
    QFile file(photo);
    if (!file.open(QIODevice::ReadWrite) || !file.resize(15 * 1024 * 1024)) {
        throw RobotFailure("the recipe's photo could not be made larger than a transfer");
    }
    file.close();
    QCoro::waitFor(database.run([photo, newest](Executor &executor) {
        executor.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s, { photo, newest });
    }));
}

// A send whose library holds a photo too large for any transfer: after the sign-in the screen asks
// whether to send without it; keeping the photos returns to the picker with nothing sent, and the
// next send without them shows the code with the warning about the photo left out.
void transferPhotoQuestion(Robot &robot, AccountStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.waitForLocation(AppRouter::homeLocation());
    robot.open(u"/transfer"_s);
    robot.find(u"transferSendCard"_s);
    robot.click(u"transferSendCard"_s);
    robot.find(u"signInSheet"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"transferPhotosDialogNo"_s); }, u"the question about the photos"_s, 20s);
    robot.findText(u"Not every photo fits"_s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner of the sign-in to go"_s, 20s);
    robot.step(u"the question about the photos"_s);

    robot.click(u"transferPhotosDialogNo"_s);
    robot.waitUntil([&] { return robot.shows(u"transferPicker"_s) && !robot.shows(u"transferSend"_s); }, u"the picker again"_s);
    if (!stage.backend.requestsTo("POST", u"/v1/transfer/create"_s).isEmpty()) {
        robot.fail(u"the library was sent although the user kept the photos"_s);
    }
    robot.step(u"the picker after keeping the photos"_s);

    robot.click(u"transferSendCard"_s);
    robot.waitUntil([&] { return robot.shows(u"transferPhotosDialogYes"_s); }, u"the question about the photos again"_s, 20s);
    robot.click(u"transferPhotosDialogYes"_s);
    robot.waitUntil([&] { return robot.shows(u"transferCode"_s) && !robot.shows(u"transferPicker"_s); }, u"the code of the send"_s, 20s);
    robot.find(u"transferPhotosLeftOut"_s);
    robot.step(u"the code without the photo"_s);
}

Journey accountJourney(const QString &name, void (*walk)(Robot &, AccountStage &), void (*library)(const Folders &) = nullptr)
{
    return stagedJourney<AccountStage>(name, walk, library ? std::function<void(const Folders &)>(library) : nullptr);
}

} // namespace

QList<Journey> accountJourneys()
{
    return {
        accountJourney(u"sign-in"_s, signIn),
        accountJourney(u"sign-in-refused"_s, signInRefused),
        accountJourney(u"more-screen"_s, moreScreen),
        accountJourney(u"sync-status"_s, syncStatus),
        accountJourney(u"sync-photos-stuck"_s, photosNotUploading, writeLibraryWithALocalPhoto),
        accountJourney(u"transfer"_s, transferScreen),
        accountJourney(u"transfer-photos"_s, transferPhotoQuestion, writeLibraryWithAnOversizedPhoto),
    };
}

} // namespace bw::e2e
