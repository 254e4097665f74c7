/*
 * Checks the transfer screen from its code field and texts up to its model working over a real
 * transfer service and a fake backend. ScreenDevice stands for one device: the model calls its
 * services, these pass on to the transfer service, and counters and recorded prompts show which
 * steps ran. The model's calls return before the work is done, so the tests start an action, wait
 * for a state of the model and then read the outcome. Several devices can share one backend, which
 * is how codes are put, claimed and found already used.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/account/authservice.h"
#include "app/services/sync/syncservice.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"
#include "app/ui/screens/import/transfer_screen/uppercasetextformatter.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/transferroutes.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/testfolders.h"
#include "tests/support/transfer/transferdevice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::FakeBackend;
using test::Fault;
using transfer::TransferException;
using transfer::TransferFailure;

// 2026-12-19 15:04:05.123 UTC.
constexpr qint64 startMillis = 1797692645123;

// --- The code field ---

TEST(UpperCaseTextFormatter, KeepsLettersAndDigitsInUpperCaseUpToSix)
{
    struct Case
    {
        const char *name;
        // Each value is a text and a cursor position counted in characters from its start.
        TextEditValue before;
        TextEditValue typed;
        TextEditValue shown;
    };
    // In the paste, "ab-1c2d3" loses its hyphen, becomes "AB1C2D3" and is cut to six, and the
    // cursor falls from 8 to 6. In "A-B" with the cursor at 2, one kept character stands before
    // the cursor, so it ends at 1. The "ß" must not survive as letters: full Unicode upper-casing
    // turns it into "SS", which would pass a check for A to Z.
    const Case cases[] = {
        { "a paste with a hyphen", { u""_s, 0 }, { u"ab-1c2d3"_s, 8 }, { u"AB1C2D"_s, 6 } },
        { "one lower-case letter", { u"AB"_s, 2 }, { u"ABc"_s, 3 }, { u"ABC"_s, 3 } },
        { "a seventh character refused", { u"AB1C2D"_s, 6 }, { u"AB1C2DE"_s, 7 }, { u"AB1C2D"_s, 6 } },
        { "a dropped character keeps the cursor in place", { u"AB"_s, 1 }, { u"A-B"_s, 2 }, { u"AB"_s, 1 } },
        { "typed in the middle", { u"ABD"_s, 2 }, { u"ABcD"_s, 3 }, { u"ABCD"_s, 3 } },
        { "letters outside A to Z dropped", { u""_s, 0 }, { u"é1ß2 "_s, 5 }, { u"12"_s, 2 } },
        { "a deletion", { u"ABC"_s, 3 }, { u"AB"_s, 2 }, { u"AB"_s, 2 } },
    };
    const UpperCaseTextFormatter formatter;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TextEditValue shown = formatter.format(c.before, c.typed);
        EXPECT_EQ(shown.text, c.shown.text);
        EXPECT_EQ(shown.cursor, c.shown.cursor);
    }
}

// --- The texts ---

TEST(TransferScreenTexts, NameEachFailureInTheCataloguesWords)
{
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    struct Case
    {
        TransferFailure failure;
        QString text;
    };
    const Case cases[] = {
        { TransferFailure::SignInNeeded, u"Sign in to send your recipes to another device. The device that receives them does not need an account."_s },
        { TransferFailure::SignInExpired, u"Your session has expired. Sign in again to continue."_s },
        { TransferFailure::TooLarge,
            u"Your library is too large to send in one transfer. Use Export Data in Settings to make a backup file, and Import Data on the other device."_s },
        { TransferFailure::Offline, u"Could not reach the server. Check your connection and try again."_s },
        { TransferFailure::Server, u"The server could not complete the transfer. Try again in a moment."_s },
        { TransferFailure::CodeNotFound, u"Transfer code not found. Check the code and try again."_s },
        { TransferFailure::CodeExpired, u"This transfer code has expired. Create a new one on the sending device."_s },
        { TransferFailure::CodeUsed,
            u"This transfer code has already been used. If the transfer did not finish, create a new code on the sending device. Nothing will be imported twice."_s },
        { TransferFailure::SyncRunning, u"A sync is in progress. Try again in a moment."_s },
        { TransferFailure::Unreadable, u"This transfer could not be read. Create a new code on the sending device."_s },
        { TransferFailure::NotSaved, u"The transfer arrived but could not be saved. Nothing on this device was changed. Try again with the same code."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(transfer::failureName(c.failure).toStdString());
        // The exception's own "detail" must not reach the user; the text follows from the failure
        // kind alone.
        EXPECT_EQ(transferFailureText(std::make_exception_ptr(TransferException(c.failure, u"detail"_s)), *texts), c.text);
    }
    // An exception of another type gets the general sentence, again without its own message.
    EXPECT_EQ(transferFailureText(std::make_exception_ptr(std::logic_error("Database not initialized")), *texts), u"Something went wrong. Please try again."_s);
}

TEST(TransferScreenTexts, CountTheImportInTheLanguagesPlurals)
{
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    // Zero has a sentence of its own instead of "0 items", one takes the singular and five the
    // plural.
    EXPECT_EQ(texts->transferImportedSuccess(0), u"Nothing new was imported."_s);
    EXPECT_EQ(texts->transferImportedSuccess(1), u"1 item imported successfully."_s);
    EXPECT_EQ(texts->transferImportedSuccess(5), u"5 items imported successfully."_s);
    EXPECT_EQ(texts->transferAccountQuestionBody(u"ada@example.org"_s),
        u"Sign in on this device as ada@example.org? The recipes on this device will then sync with that account."_s);
}

// The process's time zone for one test.
class LocalZone
{
public:
    // The C library reads TZ again when tzset runs, so setting the variable and calling tzset
    // belong together. The change holds for the whole process until the destructor runs.
    explicit LocalZone(const char *zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        // qgetenv gives an empty array for an unset variable, so an unset and an empty TZ both end
        // up unset.
        if (m_old.isEmpty()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", m_old);
        }
        tzset();
    }
    // A copy would put the old zone back a second time, at a moment of its own.
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_old;
};

TEST(TransferScreenTexts, WriteTheExpiryInLocalTime)
{
    // Needs a name: an unnamed temporary would restore the old zone at the end of this statement.
    const LocalZone tokyo("Asia/Tokyo");
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    // Tokyo is nine hours ahead of UTC, so 21:05 becomes 06:05 on the next day; the text gives the
    // time without the date.
    const QDateTime expiry(QDate(2026, 12, 19), QTime(21, 5), Qt::UTC);
    EXPECT_EQ(transferExpiryText(expiry, *english, true), u"This code expires at 06:05"_s);
    // The language's own clock when the system keeps twelve hours: "6:05 AM", its space as ICU writes it.
    const QString twelve = transferExpiryText(expiry, *english, false);
    // Start and end are compared apart, so the kind of space before "AM" does not matter.
    EXPECT_TRUE(twelve.startsWith(u"This code expires at 6:05"_s)) << twelve.toStdString();
    EXPECT_TRUE(twelve.endsWith(u"AM"_s)) << twelve.toStdString();
}

// --- The screen's model over the device transfer ---

// One device as the program builds the screen: its library, its session with the fake backend, the
// device transfer over them, and the screen's services with a scripted sign-in prompt.
struct ScreenDevice : test::TransferDeviceBase
{
    // The services' closures keep this device's address, so the device has to stay where it was
    // built. The use24HourTime answer is fixed at true, which keeps the expiry text independent of
    // the system's setting.
    explicit ScreenDevice(FakeBackend &backend)
        : TransferDeviceBase(backend, startMillis)
        , service(transferDependencies(std::chrono::seconds(5),
              nullptr,
              []() -> QCoro::Task<Json> {
                  co_return Json { { "items", Json::array() } };
              }))
        , services({ .catalogue = catalogue,
              .snackbar = &snackbar,
              .clipboard = clipboard,
              .createTransfer =
                  [this](transfer::TransferService::AskAboutPhotos ask) {
                      // Counted before the call, so an attempt that fails counts as well.
                      ++creates;
                      return service.createTransfer(std::move(ask));
                  },
              .claimTransfer = [this](QString code) { return service.claimTransfer(std::move(code)); },
              .acceptSenderAccount = [this](transfer::TransferClaimResult claim) { return service.acceptSenderAccount(std::move(claim)); },
              .promptSignIn = [this](QString message, TransferScreenServices::Shown) -> QCoro::Task<bool> {
                  // Records the message even when the device is signed in already. It then signs
                  // in if a test has scripted that and nobody is signed in, and answers with the
                  // state that results, so an unscripted prompt on a signed-out device counts as
                  // refused.
                  prompts.append(message);
                  if (!auth.isSignedIn() && signInAtPrompt) {
                      signIn(*signInAtPrompt);
                  }
                  co_return auth.isSignedIn();
              },
              .signOut = [this]() -> QCoro::Task<> {
                  ++signOuts;
                  auth.signOut();
                  co_return;
              },
              .signedIn = [this] { return auth.isSignedIn(); },
              .use24HourTime = [] { return true; } })
    {
        // What a merge reports in these tests. The claimed payloads hold no recipes, so the counts
        // 5 and 1 on the screen come from here.
        mergeAnswer = { .importedCount = 5, .alreadyHereCount = 1 };
        openLibrary(service);
        model->setServices(&services);
        snackbar.addHost(&snackbarHost);
    }

    using TransferDeviceBase::signIn;
    // Would hide the base's overloads of the same name without the using declaration above. It
    // needs backendForPrompt, which the fixture sets for its own device; a device built inside a
    // test must set it before scripting a sign-in.
    void signIn(const QString &id)
    {
        signIn(*backendForPrompt, id);
    }

    // Lets the event loop run until the condition holds, at most a few seconds.
    template<typename Condition>
    bool waitFor(Condition condition)
    {
        // Returns false after five seconds without the condition. That alone fails nothing, so
        // callers that depend on it wrap it in ASSERT_TRUE.
        return QTest::qWaitFor(condition, 5000);
    }

    void typeCode(const QString &text)
    {
        // Puts the cursor at the end, as after typing. The model still formats the text, so
        // "ab-1c" shows as "AB1C".
        model->editCode(text, int(text.size()));
    }

    // Declared before the services and the model that call it, and so destroyed after them.
    transfer::TransferService service;
    Catalogue catalogue { lookupAppLocalizations(u"en") };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    // Where the banners show, as the window's overlay would be.
    QObject snackbarHost;
    FakeClipboard clipboard;
    QStringList prompts;
    // The id to sign in with at the next prompt that finds nobody signed in; empty means the
    // prompt is declined.
    std::optional<QString> signInAtPrompt;
    FakeBackend *backendForPrompt = nullptr;
    int creates = 0;
    int signOuts = 0;
    TransferScreenServices services;
    // Held by pointer so that a test can destroy the screen while the device and its service live
    // on.
    std::unique_ptr<TransferScreenModel> model = std::make_unique<TransferScreenModel>();
};

struct TransferScreenFlow : ::testing::Test
{
    TransferScreenFlow()
    {
        // Backend and device start from the same moment, so neither clock runs ahead of the other.
        backend.setServerTime(QDateTime::fromMSecsSinceEpoch(startMillis, Qt::UTC));
        device.backendForPrompt = &backend;
    }

    // Counts requests that reached the backend, while creates counts calls to the service. A
    // declined photo question raises creates but not uploads.
    [[nodiscard]] qsizetype uploads() const
    {
        return backend.requestsTo("POST", u"/v1/transfer/create").size();
    }

    // The device keeps using the backend, so the backend must be declared first.
    FakeBackend backend;
    ScreenDevice device { backend };
};

TEST_F(TransferScreenFlow, SendsAndShowsTheCodeWithItsCounts)
{
    device.signIn(backend);
    device.recipe(u"r1"_s);
    device.recipe(u"r2"_s);
    TransferScreenModel &model = *device.model;
    EXPECT_EQ(model.mode(), u"picker"_s);

    model.startSend();
    // Also ends on a failure, so that a failed send shows its text in the checks below instead of
    // running into the time limit.
    ASSERT_TRUE(device.waitFor([&] { return model.sent() || !model.sendFailureText().isEmpty(); }));
    EXPECT_EQ(model.mode(), u"send"_s);
    EXPECT_EQ(model.sendFailureText(), QString());
    EXPECT_EQ(model.code().size(), 6);
    EXPECT_TRUE(backend.transfers().transfer(model.code()).has_value());
    EXPECT_EQ(model.recipesSent(), 2);
    EXPECT_EQ(model.photosLeftOut(), 0);
    EXPECT_TRUE(model.expiryText().startsWith(u"This code expires at "_s)) << model.expiryText().toStdString();
    // The prompt is asked even for a signed-in device, where it answers yes at once.
    EXPECT_EQ(device.prompts, QStringList { device.catalogue.texts().transferSignInToSend() });

    model.copyCode();
    EXPECT_EQ(device.clipboard.text(), model.code());
    ASSERT_NE(device.snackbar.current(), nullptr);
    EXPECT_EQ(device.snackbar.current()->message(), u"Code copied!"_s);

    // The picker and back: the code is still there.
    EXPECT_TRUE(model.back());
    // The first back() leaves the send view for the picker and answers true; on the picker there
    // is nowhere further back, so it answers false.
    EXPECT_FALSE(model.back());
    model.startSend();
    ASSERT_TRUE(device.waitFor([&] { return model.mode() == u"send"_s && !model.preparing(); }));
    EXPECT_TRUE(model.sent());
}

TEST_F(TransferScreenFlow, StaysOnThePickerWithoutASignIn)
{
    TransferScreenModel &model = *device.model;
    model.startSend();
    // No sign-in is scripted, so the prompt answers no.
    ASSERT_TRUE(device.waitFor([&] { return !device.prompts.isEmpty(); }));
    // Gives the model a chance to go on after the refusal; without this the checks could pass
    // merely because it had not run yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(model.mode(), u"picker"_s);
    EXPECT_EQ(device.creates, 0);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(TransferScreenFlow, AnExpiredSessionSignsOutAndAsksForTheSignInAgain)
{
    device.signIn(backend);
    device.recipe(u"r1"_s);
    device.signInAtPrompt = u"u1"_s;
    // Fails one request: the first create gets the 401 and the second goes through.
    backend.failNext(u"/v1/transfer/create", Fault::status(401));
    TransferScreenModel &model = *device.model;

    model.startSend();
    ASSERT_TRUE(device.waitFor([&] { return model.sent(); }));
    // The order is prompt, create, 401, sign-out, second prompt, create. The sign-out has to come
    // before the second prompt, which would otherwise find a session and sign nobody in.
    EXPECT_EQ(device.signOuts, 1);
    EXPECT_EQ(device.prompts,
        (QStringList { u"Sign in to send your recipes to another device. The device that receives them does not need an account."_s,
            u"Your session has expired. Sign in again to continue."_s }));
    EXPECT_EQ(device.creates, 2);
    EXPECT_EQ(model.mode(), u"send"_s);
    EXPECT_EQ(model.sendFailureText(), QString());
}

TEST_F(TransferScreenFlow, ShowsAFailedSendWithItsText)
{
    device.signIn(backend);
    device.recipe(u"r1"_s);
    // Status 413 is what the screen reports as a library too large to send.
    backend.failNext(u"/v1/transfer/create", Fault::status(413));
    TransferScreenModel &model = *device.model;
    model.startSend();
    ASSERT_TRUE(device.waitFor([&] { return !model.sendFailureText().isEmpty(); }));
    EXPECT_EQ(model.sendFailureText(), device.catalogue.texts().transferErrorTooLarge());
    EXPECT_FALSE(model.sent());

    // The retry prepares the send again.
    model.retrySend();
    // The fault was used up by the first try, so the retry succeeds, and the old failure text must
    // go with it.
    ASSERT_TRUE(device.waitFor([&] { return model.sent(); }));
    EXPECT_EQ(model.sendFailureText(), QString());
}

TEST_F(TransferScreenFlow, AsksAboutPhotosThatDoNotFit)
{
    device.signIn(backend);
    // Larger than the whole cap: it cannot go, and its file is never read.
    device.recipe(u"r1"_s, device.photo(u"large.jpg"_s, 15 * 1024 * 1024));
    // Four bytes fit easily, so one photo of the two is in question.
    device.recipe(u"r2"_s, device.photo(u"small.jpg"_s, 4));
    TransferScreenModel &model = *device.model;

    struct Case
    {
        const char *name;
        bool yes;
    };
    // Declining comes first because it leaves nothing sent. After the accepted round the model
    // holds a code, and a later startSend would show that code instead of asking.
    for (const Case c : { Case { "declined", false }, Case { "accepted", true } }) {
        SCOPED_TRACE(c.name);
        model.startSend();
        ASSERT_TRUE(device.waitFor([&] { return model.question() == u"photos"_s; }));
        EXPECT_EQ(model.questionPhotos(), 1);
        EXPECT_EQ(model.mode(), u"send"_s);
        // A second tap on the send card while the question waits starts nothing more.
        EXPECT_TRUE(model.back());
        // Returns to the send view with the same question still open, so the answer below settles
        // the first attempt.
        model.startSend();
        EXPECT_EQ(model.mode(), u"send"_s);
        model.answerQuestion(c.yes);
        ASSERT_TRUE(device.waitFor([&] { return !model.preparing(); }));
        EXPECT_EQ(model.question(), QString());
        if (c.yes) {
            EXPECT_TRUE(model.sent());
            EXPECT_EQ(model.photosLeftOut(), 1);
            EXPECT_EQ(uploads(), 1);
        } else {
            // Declining ends the attempt before anything is uploaded and leads back to the picker,
            // with no failure to show.
            EXPECT_EQ(model.mode(), u"picker"_s);
            EXPECT_FALSE(model.sent());
            EXPECT_EQ(uploads(), 0);
        }
    }
    // One create for each case; had the second taps started work of their own, there would be
    // more.
    EXPECT_EQ(device.creates, 2);
}

TEST_F(TransferScreenFlow, RefusesACodeOfTheWrongLength)
{
    TransferScreenModel &model = *device.model;
    model.showReceive();
    device.typeCode(u"ab-1c"_s);
    EXPECT_EQ(model.codeText(), u"AB1C"_s);
    device.typeCode(u"AB1C2"_s);
    // Five characters are refused on the spot, so receiving() is false at once and no request goes
    // out.
    model.submitCode();
    EXPECT_EQ(model.receiveFailureText(), u"Code must be 6 characters"_s);
    EXPECT_FALSE(model.receiving());
    device.typeCode(u"AB1C2D"_s);
    // Editing the code clears the message, without a new submit.
    EXPECT_EQ(model.receiveFailureText(), QString());
    EXPECT_TRUE(backend.requestsTo("GET", u"/v1/transfer/AB1C2"_s).isEmpty());
}

TEST_F(TransferScreenFlow, ShowsTheClaimsFailureUnderTheField)
{
    const QString used = backend.transfers().put(u"sender"_s, Json::parse(R"({"cookbooks":[],"recipes":[]})"));
    // Uses the code up through the fixture's device. A failed claim would throw out of waitFor;
    // any count, zero included, will do.
    ASSERT_TRUE(QCoro::waitFor(device.service.claimTransfer(used)).importedCount >= 0);
    struct Case
    {
        const char *name;
        QString code;
        QString text;
    };
    const Case cases[] = {
        { "unknown", u"ZZZZZ9"_s, device.catalogue.texts().transferErrorCodeNotFound() },
        { "already used", used, device.catalogue.texts().transferErrorCodeUsed() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, so that no failure text is left over from the one before.
        ScreenDevice other(backend);
        TransferScreenModel &model = *other.model;
        model.showReceive();
        // Typed in lower case; the field's upper-casing makes it match the code the backend knows.
        other.typeCode(c.code.toLower());
        model.submitCode();
        // The claim is still under way when submitCode returns, so the busy state can be seen
        // before the wait.
        EXPECT_TRUE(model.receiving());
        ASSERT_TRUE(other.waitFor([&] { return !model.receiving(); }));
        EXPECT_EQ(model.receiveFailureText(), c.text);
        EXPECT_FALSE(model.received());
    }
}

TEST_F(TransferScreenFlow, AsksBeforeTakingTheSendersAccount)
{
    backend.transfers().setHandsOverSignIn(true);
    backend.addAccount({ .id = u"sender"_s, .email = u"ada@example.org"_s, .name = u"Ada"_s });
    struct Case
    {
        const char *name;
        bool signedInHere;
        // Empty when no question is expected.
        std::optional<bool> answer;
        // Whether the sender's account was taken over. It is false for the device signed in
        // already, although that device does have a session.
        bool signedInAfter;
    };
    const Case cases[] = {
        { "sign in", false, true, true },
        { "not now", false, false, false },
        { "signed in already", true, std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A claim uses its code up, so each case needs a fresh one.
        const QString code = backend.transfers().put(u"sender"_s, Json::parse(R"({"cookbooks":[],"recipes":[]})"));
        ScreenDevice receiver(backend);
        if (c.signedInHere) {
            receiver.signIn(backend, u"own"_s);
        }
        TransferScreenModel &model = *receiver.model;
        model.showReceive();
        receiver.typeCode(code);
        model.submitCode();
        ASSERT_TRUE(receiver.waitFor([&] { return model.received(); }));
        EXPECT_EQ(model.importedCount(), 5);
        EXPECT_EQ(model.alreadyHereCount(), 1);
        if (c.answer) {
            ASSERT_EQ(model.question(), u"account"_s);
            EXPECT_EQ(model.questionAccount(), u"ada@example.org"_s);
            // The import is finished by now, but the sender's account must not be taken before the
            // answer.
            EXPECT_FALSE(receiver.auth.isSignedIn());
            model.answerQuestion(*c.answer);
            // The result is left unchecked because "not now" never signs in: that case waits out
            // the five seconds, and the check below then finds that no late sign-in came.
            receiver.waitFor([&] { return model.accountSignedIn(); });
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(model.question(), QString());
        }
        EXPECT_EQ(model.accountSignedIn(), c.signedInAfter);
        if (c.signedInHere) {
            // The device keeps its own account; the sender's must not replace it.
            EXPECT_EQ(receiver.auth.userId(), u"own"_s);
        } else {
            EXPECT_EQ(receiver.auth.isSignedIn(), c.signedInAfter);
        }

        // Back to the picker and into the receive view: the finished claim is still shown.
        EXPECT_TRUE(model.back());
        model.showReceive();
        EXPECT_TRUE(model.received());
    }
}

TEST_F(TransferScreenFlow, AClaimStillMergesWhenTheScreenHasGone)
{
    const QString code = backend.transfers().put(u"sender"_s, Json::parse(R"({"cookbooks":[],"recipes":[]})"));
    device.model->showReceive();
    device.typeCode(code);
    device.model->submitCode();
    EXPECT_TRUE(device.model->receiving());
    // Destroys the model while its claim is pending. The service belongs to the device and can
    // finish, and nothing may touch the model after this.
    device.model.reset();
    ASSERT_TRUE(device.waitFor([&] { return !device.merged.isEmpty(); }));
    // Merged exactly once: the code is spent at the backend, so a claim dropped with the screen
    // would have lost the recipes.
    EXPECT_EQ(device.merged.size(), 1);
    EXPECT_TRUE(backend.transfers().transfer(code)->claimed);
}

} // namespace
} // namespace bw
