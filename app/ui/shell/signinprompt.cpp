#include "app/ui/shell/signinprompt.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/account/authnotifier.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

using namespace Qt::StringLiterals;

namespace bw {

// The open question: what the sheet shows and the promise its answer finishes.
struct SignInPrompt::Question
{
    QString message;
    QString icon;
    QPromise<QString> promise;
};

SignInPrompt::SignInPrompt(account::AuthNotifier &auth, Catalogue &catalogue, AppSnackbar &snackbar, QObject *parent)
    : QObject(parent), m_auth(auth), m_catalogue(catalogue), m_snackbar(&snackbar)
{
    connect(&m_catalogue, &Catalogue::languageChanged, this, &SignInPrompt::openChanged);
}

SignInPrompt::~SignInPrompt()
{
    // A caller still waiting goes on as dismissed.
    answer({});
}

QCoro::Task<bool> SignInPrompt::promptSignIn(QString message, QString icon, CallerShown callerShown)
{
    const QPointer<SignInPrompt> self(this);
    if (m_auth.state().isSignedIn()) {
        co_return true;
    }
    // One sheet at a time: a second caller's question replaces the first, which counts as dismissed.
    answer({});
    m_question = std::make_unique<Question>(Question { .message = std::move(message), .icon = std::move(icon), .promise = {} });
    m_question->promise.start();
    QFuture<QString> answered = m_question->promise.future();
    Q_EMIT openChanged();
    const QString choice = co_await answered;
    if (!self) {
        co_return false;
    }
    if (choice.isEmpty()) {
        co_return m_auth.state().isSignedIn();
    }
    if (choice == u"apple"_s) {
        co_await m_auth.signInWithApple();
    } else {
        co_await m_auth.signInWithGoogle();
    }
    if (!self) {
        co_return false;
    }
    const account::AuthState &state = m_auth.state();
    if (!state.isSignedIn() && state.error && (!callerShown || callerShown()) && m_snackbar) {
        m_snackbar->error(account::authErrorMessage(m_catalogue.texts(), *state.error));
    }
    co_return m_auth.state().isSignedIn();
}

bool SignInPrompt::isOpen() const
{
    return m_question != nullptr;
}

QString SignInPrompt::message() const
{
    return m_question ? m_question->message : QString();
}

QString SignInPrompt::icon() const
{
    return m_question && !m_question->icon.isEmpty() ? m_question->icon : u"account_circle"_s;
}

QString SignInPrompt::title() const
{
    return m_catalogue.texts().signInToContinue();
}

QString SignInPrompt::buttonLabel() const
{
    return m_catalogue.texts().continueWithGoogle();
}

void SignInPrompt::choose(const QString &choice)
{
    answer(choice.isEmpty() ? u"google"_s : choice);
}

void SignInPrompt::dismiss()
{
    answer({});
}

void SignInPrompt::answer(const QString &choice)
{
    if (!m_question) {
        return;
    }
    // The question leaves the member before its waiter resumes, so that an answer that asks again opens
    // a question of its own.
    std::unique_ptr<Question> question = std::move(m_question);
    // Always a result, empty when dismissed: the waiter reads one.
    question->promise.addResult(choice);
    question->promise.finish();
    Q_EMIT openChanged();
}

} // namespace bw

#include "moc_signinprompt.cpp"
