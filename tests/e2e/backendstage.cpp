/*
 * Connects a stage's fakes to the program's account and takes the robot through a sign-in on the
 * program's own sheet. The sheet must be open before signInFromSheet runs, which is why
 * signInOnceStarted waits out the splash screen, calls askForSignIn and only then signs in.
 */
#include "tests/e2e/backendstage.h"

#include "tests/e2e/robot.h"

#include "app/services/account/desktopgoogleauth.h"
#include "app/ui/shell/signinprompt.h"

#include <QCoro/QCoroTask>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

void BackendStage::fill(AppRoot::Seams &seams)
{
    account::GoogleSignInSettings signIn;
    signIn.authorizationEndpoint = backend.authorizationEndpoint();
    signIn.clientId = backend.clientId();
    seams.account
        = AppRoot::AccountSeams { .backend = *client, .backendUrl = backend.baseUrl(), .store = store, .browser = browser, .signIn = std::move(signIn) };
}

void askForSignIn(Robot &robot)
{
    auto *prompt = qobject_cast<SignInPrompt *>(robot.find(u"signInPromptHost"_s)->property("prompt").value<QObject *>());
    if (!prompt) {
        robot.fail(u"the sign-in prompt's host has no prompt"_s);
    }
    // Nobody awaits the answer here: the journey watches the screen.
    QCoro::Task<bool> asked = prompt->promptSignIn(u"Sign in to sync & back up"_s);
    // QCoro starts a task as soon as it is called, so the sheet opens without anyone awaiting the
    // answer.
    Q_UNUSED(asked);
    robot.find(u"signInSheet"_s);
}

void signInFromSheet(Robot &robot, const QString &name)
{
    robot.click(u"continueWithGoogle"_s);
    // The banner must be seen before its absence is awaited: the second wait alone would pass at
    // once, before the sign-in had finished.
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Signed in as "_s + name); }, u"the banner of the sign-in"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
}

void signInOnceStarted(Robot &robot, const QString &name)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    askForSignIn(robot);
    signInFromSheet(robot, name);
}

} // namespace bw::e2e
