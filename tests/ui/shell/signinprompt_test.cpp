/*
 * Runs the sign-in prompt against a fake backend, with a real notifier for one device, and plays
 * the user's part by choosing or dismissing. Asking returns a task that stays open while the sheet
 * shows. The choice or dismissal closes the sheet, and the task then gives whether an account is
 * signed in. Failures show up as a banner in the snackbar, provided the caller is still on screen.
 */
#include "app/ui/shell/signinprompt.h"

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/signindevice.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using test::Fault;

const QString Ann = u"u-ann"_s;

// The prompt over one device's real sign-in at the fake backend; the test answers for the sheet.
class SignInPromptTest : public ::testing::Test
{
protected:
    SignInPromptTest()
    {
        backend.addAccount({ .id = Ann, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        // Consent is granted in advance for Ann, so choosing Google can run through without
        // further input.
        backend.setConsent({ .userId = Ann });
        snackbar.addHost(&host);
    }

    // Asks, answers with the sheet's choice (empty: dismissed) once it shows, and gives the answer.
    bool ask(const QString &choice, SignInPrompt::CallerShown callerShown = {})
    {
        // The task starts running at the call and not when it is awaited, so the sheet is already
        // open on the next line without a turn of the event loop.
        QCoro::Task<bool> asked = prompt.promptSignIn(u"Sign in to sync & back up"_s, {}, std::move(callerShown));
        EXPECT_TRUE(prompt.isOpen());
        EXPECT_EQ(prompt.message(), u"Sign in to sync & back up"_s);
        EXPECT_EQ(prompt.icon(), u"account_circle"_s);
        EXPECT_EQ(prompt.title(), u"Sign in to continue"_s);
        EXPECT_EQ(prompt.buttonLabel(), u"Continue with Google"_s);
        if (choice.isEmpty()) {
            prompt.dismiss();
        } else {
            prompt.choose(choice);
        }
        // The sheet closes as soon as it is answered, before the sign-in has a result.
        EXPECT_FALSE(prompt.isOpen());
        return QCoro::waitFor(std::move(asked));
    }

    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    test::FakeBackend backend;
    test::SignInDevice device { backend };
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    // Where the banners would show.
    QObject host;
    AppSnackbar snackbar { timers };
    // Declared last, since it is built from the device, the catalogue and the snackbar above.
    SignInPrompt prompt { device.notifier(), catalogue, snackbar };
};

TEST_F(SignInPromptTest, TheSheetsButtonSignsIn)
{
    EXPECT_TRUE(ask(u"google"_s));
    EXPECT_TRUE(device.notifier().state().isSignedIn());
    EXPECT_EQ(banner(), QString());
}

TEST_F(SignInPromptTest, SignedInAlreadyItAnswersAtOnceWithoutASheet)
{
    QCoro::waitFor(device.notifier().signInWithGoogle());
    QSignalSpy opened(&prompt, &SignInPrompt::openChanged);

    EXPECT_TRUE(QCoro::waitFor(prompt.promptSignIn(u"Sign in to sync & back up"_s)));
    // Not even a brief opening and closing is allowed, which checking isOpen() afterwards would
    // miss.
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(SignInPromptTest, DismissedItAnswersWhetherAnAccountIsSignedIn)
{
    EXPECT_FALSE(ask(QString()));
    // Dismissing must not start a sign-in in the background: the consent page was never requested.
    EXPECT_TRUE(backend.requestsTo(u"/o/oauth2/v2/auth").isEmpty());
}

TEST_F(SignInPromptTest, AFailedSignInShowsItsErrorWhileTheCallerIsShown)
{
    // Fails the exchange step on every call, so the fault still holds for the second prompt below.
    backend.failAlways(u"/v1/auth/google/desktop-exchange", Fault::status(503));
    EXPECT_FALSE(ask(u"google"_s));
    EXPECT_EQ(banner(), u"Server error. Please try again later."_s);

    // The screen that asked has gone: the failure is not told over another one.
    AppSnackbar quiet { timers };
    // The second snackbar gets a host too, so that a missing banner is due to the callback
    // returning false and not to having nowhere to show.
    quiet.addHost(&host);
    SignInPrompt elsewhere { device.notifier(), catalogue, quiet };
    QCoro::Task<bool> asked = elsewhere.promptSignIn(u"Sign in to continue"_s, {}, [] { return false; });
    elsewhere.choose(u"google"_s);
    EXPECT_FALSE(QCoro::waitFor(std::move(asked)));
    EXPECT_EQ(quiet.current(), nullptr);
}

TEST_F(SignInPromptTest, ASecondQuestionReplacesTheFirstWhichCountsAsDismissed)
{
    QCoro::Task<bool> first = prompt.promptSignIn(u"first"_s);
    QCoro::Task<bool> second = prompt.promptSignIn(u"second"_s);
    EXPECT_EQ(prompt.message(), u"second"_s);
    // The first task ends without any action of the user; if it were left open, its caller would
    // wait forever.
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    prompt.dismiss();
    EXPECT_FALSE(QCoro::waitFor(std::move(second)));
}

} // namespace
} // namespace bw
