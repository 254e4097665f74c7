/*
 * Runs a sign-in against a fake backend that knows one account, and lets a test ask the prompt's
 * question and read the answer later. The constructor builds backend, device and prompt in that
 * order, each using the one before, and the members are destroyed in reverse.
 */
#include "tests/qml/support/signinfixture.h"

#include "app/root/approot.h"
#include "app/ui/shell/signinprompt.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/signindevice.h"

#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

AppRoot *theRoot = nullptr;

} // namespace

void SignInFixture::setRoot(AppRoot *root)
{
    theRoot = root;
}

SignInFixture::SignInFixture(QObject *parent) : QObject(parent), m_backend(std::make_unique<FakeBackend>())
{
    if (!theRoot) {
        throw std::logic_error("SignInFixture needs the test program's root");
    }
    m_backend->addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann Baker"_s });
    m_backend->setConsent({ .userId = u"u-ann"_s });
    m_device = std::make_unique<SignInDevice>(*m_backend);
    m_prompt = std::make_unique<SignInPrompt>(m_device->notifier(), theRoot->catalogue(), theRoot->controls().snackbar());
    // Sign-in state changes are passed on as changed, so bindings to signedIn follow the device's
    // notifier.
    connect(&m_device->notifier(), &account::AuthNotifier::stateChanged, this, &SignInFixture::changed);
}

SignInFixture::~SignInFixture() = default;

SignInPrompt *SignInFixture::prompt() const
{
    return m_prompt.get();
}

bool SignInFixture::signedIn() const
{
    return m_device->notifier().state().isSignedIn();
}

QVariant SignInFixture::answer() const
{
    return m_answer;
}

// Clears the old answer first, so a test can tell "not answered yet" (undefined) from a false
// answer, then returns without waiting for the prompt.
void SignInFixture::ask(const QString &message)
{
    m_answer = QVariant();
    Q_EMIT changed();
    const QPointer<SignInFixture> self(this);
    // The lambda captures nothing and takes its values as parameters, which live in the coroutine
    // frame after the lambda object is gone. The QPointer turns null if the fixture is deleted
    // before the answer arrives, and the answer is then dropped.
    [](QPointer<SignInFixture> fixture, QCoro::Task<bool> asked) -> QCoro::Task<> {
        const bool answered = co_await std::move(asked);
        if (fixture) {
            fixture->m_answer = answered;
            Q_EMIT fixture->changed();
        }
    }(self, m_prompt->promptSignIn(message));
}

void SignInFixture::refuseExchanges()
{
    m_backend->failAlways(u"/v1/auth/google/desktop-exchange", Fault::status(503));
}

} // namespace bw::test

#include "moc_signinfixture.cpp"
