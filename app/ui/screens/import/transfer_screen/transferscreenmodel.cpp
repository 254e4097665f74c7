/*
 * Runs the two directions of a transfer as coroutines on the screen's model and turns their
 * results and failures into the state the screen shows. A send goes from the sign-in prompt to
 * preparing, and may stop on the way for the question about photos; a receive claims a code and
 * may then ask about the sender's account. Both questions go through one Answer object, which the
 * waiting coroutine and the model share. The screen can be destroyed during any wait, so the
 * operations hold their own copy of m_alive and test it before they touch the model again.
 */
#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/text/datetext.h"

#include <QLocale>
#include <QRegularExpression>

#include <QCoro/QCoroSignal>

using namespace Qt::StringLiterals;

namespace bw {

using transfer::TransferClaimResult;
using transfer::TransferException;
using transfer::TransferFailure;

QString transferFailureText(const std::exception_ptr &failure, const AppLocalizations &texts)
{
    // The exception is rethrown to learn its type, so the pointer must not be null. A kind outside
    // the switch, and any other exception, falls through to the generic message at the end.
    try {
        std::rethrow_exception(failure);
    } catch (const TransferException &error) {
        switch (error.failure()) {
        case TransferFailure::SignInNeeded:
            return texts.transferSignInToSend();
        case TransferFailure::SignInExpired:
            return texts.inviteErrorSessionExpired();
        case TransferFailure::TooLarge:
            return texts.transferErrorTooLarge();
        case TransferFailure::Offline:
            return texts.transferErrorOffline();
        case TransferFailure::Server:
            return texts.transferErrorServer();
        case TransferFailure::CodeNotFound:
            return texts.transferErrorCodeNotFound();
        case TransferFailure::CodeExpired:
            return texts.transferErrorCodeExpired();
        case TransferFailure::CodeUsed:
            return texts.transferErrorCodeUsed();
        case TransferFailure::SyncRunning:
            return texts.transferErrorSyncRunning();
        case TransferFailure::Unreadable:
            return texts.transferErrorUnreadable();
        case TransferFailure::NotSaved:
            return texts.transferErrorNotSaved();
        }
    } catch (...) {
    }
    return texts.errorGenericMessage();
}

QString transferExpiryText(const QDateTime &expiresAt, const AppLocalizations &texts, bool use24Hour)
{
    // "jm" is the language's own clock; "Hm" keeps its way of writing a time but in 24 hours.
    const QTime local = expiresAt.toLocalTime().time();
    // Only the time of day is shown, in the device's zone: an expiry of 04:05 UTC reads 06:05
    // where the clock is two hours ahead.
    return texts.transferCodeExpiresAt(timeSkeletonText(local, use24Hour ? u"Hm" : u"jm", texts.localeName()));
}

bool systemUses24HourTime()
{
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // Qt writes the AM/PM marker in a time format with an "a" in either case: "h:mm AP" means 12
    // hours, "HH:mm" means 24.
    return !format.contains(u'a', Qt::CaseInsensitive);
}

TransferScreenServices::TransferScreenServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

// The user's answer to the dialog shown: shared between the model and the operation that waits for it, so
// that a screen that goes while the dialog is open answers no and the operation still ends.
class TransferScreenModel::Answer : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    // Emitted at most once for each Answer, because the destructor and answerQuestion both take
    // the object out of m_answer before they emit.
    void given(bool yes);
};

TransferScreenModel::TransferScreenModel(QObject *parent) : QObject(parent)
{
}

TransferScreenModel::~TransferScreenModel()
{
    *m_alive = false;
    // m_alive is already false here, so an operation that this signal wakes sees that the screen
    // has gone and leaves the members alone. Without the signal, it would wait for an answer that
    // nobody can give any more.
    if (m_answer) {
        const std::shared_ptr<Answer> answer = std::exchange(m_answer, nullptr);
        Q_EMIT answer->given(false);
    }
}

void TransferScreenModel::setServices(TransferScreenServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
}

QString TransferScreenModel::mode() const
{
    switch (m_mode) {
    case Mode::Picker:
        return u"picker"_s;
    case Mode::Send:
        return u"send"_s;
    case Mode::Receive:
        return u"receive"_s;
    }
    return u"picker"_s;
}

QString TransferScreenModel::question() const
{
    switch (m_question) {
    case Question::None:
        return {};
    case Question::Photos:
        return u"photos"_s;
    case Question::Account:
        return u"account"_s;
    }
    return {};
}

QString TransferScreenModel::expiryText() const
{
    if (!m_expiresAt || !m_services) {
        return {};
    }
    const auto &use24Hour = m_services->parts().use24HourTime;
    // The first use24Hour asks whether the function is set, the second calls it.
    return transferExpiryText(*m_expiresAt, texts(), use24Hour ? use24Hour() : systemUses24HourTime());
}

const AppLocalizations &TransferScreenModel::texts() const
{
    // The texts can be asked for before the services are set or after they have gone, so there is
    // a catalogue to fall back on.
    return m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
}

void TransferScreenModel::setMode(Mode mode)
{
    if (m_mode != mode) {
        m_mode = mode;
        Q_EMIT modeChanged();
    }
}

void TransferScreenModel::startSend()
{
    // One send at a time: a second tap while the first is being prepared shows it again.
    if (m_preparing) {
        setMode(Mode::Send);
        return;
    }
    startSendTask();
}

void TransferScreenModel::showReceive()
{
    setMode(Mode::Receive);
}

bool TransferScreenModel::back()
{
    if (m_mode == Mode::Picker) {
        return false;
    }
    // Going back changes only the view. A send or claim under way goes on, and its result is there
    // when the view is opened again.
    setMode(Mode::Picker);
    return true;
}

void TransferScreenModel::retrySend()
{
    // Goes straight to preparing, without the sign-in prompt; a sign-in that has expired is caught
    // by prepareSendTask itself.
    if (!m_preparing) {
        prepareSendTask();
    }
}

void TransferScreenModel::copyCode()
{
    if (!m_services || m_code.isEmpty()) {
        return;
    }
    m_services->parts().clipboard.setText(m_code);
    if (m_services->parts().snackbar) {
        m_services->parts().snackbar->success(texts().codeCopied());
    }
}

int TransferScreenModel::editCode(const QString &text, int cursor)
{
    // The formatter gets the field's last accepted text and cursor beside the edit, so it can fall
    // back on them.
    const TextEditValue value = m_formatter.format({ m_codeText, m_codeCursor }, { text, cursor });
    m_codeCursor = value.cursor;
    m_codeText = value.text;
    // Typing while a failure shows takes it away.
    if (!m_receiveFailureText.isEmpty()) {
        m_receiveFailureText.clear();
        Q_EMIT receiveChanged();
    }
    // Announced even when the formatter kept the old text, so the field shows it instead of the edit.
    Q_EMIT codeTextChanged();
    return m_codeCursor;
}

void TransferScreenModel::submitCode()
{
    // The guard against a second claim is here; receiveTask does not check for one itself.
    if (m_receiving) {
        return;
    }
    // " ab12cd " becomes "AB12CD" and is claimed. Five characters, or a sign such as "-", fail the
    // pattern, and the message shows without any call to the service.
    const QString code = m_codeText.trimmed().toUpper();
    static const QRegularExpression sixCharacters(u"^[A-Z0-9]{6}$"_s);
    if (!sixCharacters.match(code).hasMatch()) {
        m_receiveFailureText = texts().transferCodeLength();
        Q_EMIT receiveChanged();
        return;
    }
    receiveTask(code);
}

void TransferScreenModel::answerQuestion(bool yes)
{
    if (!m_answer) {
        return;
    }
    // The question is cleared before the answer is given. An operation that wakes inside the
    // signal may ask its next question at once, and clearing afterwards would wipe that one out.
    const std::shared_ptr<Answer> answer = std::exchange(m_answer, nullptr);
    m_question = Question::None;
    Q_EMIT questionChanged();
    Q_EMIT answer->given(yes);
}

QCoro::Task<bool> TransferScreenModel::ask(Question question)
{
    // A question still open is answered no before the next one is shown.
    answerQuestion(false);
    // The coroutine's own share keeps the Answer alive until the wait is over, though the model
    // drops its share when it answers. After the await no member is touched, so callers must check
    // for themselves whether the screen still lives.
    const std::shared_ptr<Answer> answer = std::make_shared<Answer>();
    m_answer = answer;
    m_question = question;
    Q_EMIT questionChanged();
    const bool yes = co_await qCoro(answer.get(), &Answer::given);
    co_return yes;
}

QCoro::Task<bool> TransferScreenModel::askAboutPhotos(int leftOut)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!*alive) {
        co_return false;
    }
    // Set before ask, because ask emits the questionChanged that also announces this number.
    m_questionPhotos = leftOut;
    const bool yes = co_await ask(Question::Photos);
    co_return *alive &&yes;
}

QCoro::Task<bool> TransferScreenModel::clearSignIn()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<TransferScreenServices> services = m_services;
    if (!services) {
        co_return false;
    }
    try {
        co_await services->parts().signOut();
    } catch (...) {
        diagLine(u"[Transfer] Could not clear the sign-in: "_s + exceptionText(std::current_exception()));
    }
    // Success is judged by the state and not by whether signOut threw: the answer is yes only when
    // no account is signed in any more.
    co_return services && !services->parts().signedIn();
}

QCoro::Task<> TransferScreenModel::startSendTask(bool expired)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<TransferScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    const QString message = expired ? texts().inviteErrorSessionExpired() : texts().transferSignInToSend();
    // The check holds its own share of the flag, so the prompt can call it even after this model
    // is destroyed.
    const bool signedIn = co_await services->parts().promptSignIn(message, [alive] { return *alive; });
    if (!signedIn || !*alive) {
        co_return;
    }
    setMode(Mode::Send);
    // Checked again after the prompt: startSend lets a second tap through while the first one's
    // prompt is open, and both may come back signed in. Only the first to arrive here starts a
    // send.
    if (!m_preparing) {
        prepareSendTask();
    }
}

QCoro::Task<> TransferScreenModel::prepareSendTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<TransferScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    // Set before the first await, so that startSend and retrySend already see this send when the
    // user taps again.
    m_preparing = true;
    m_sendFailureText.clear();
    Q_EMIT sendChanged();

    // C++ allows no co_await inside a catch block, and an expired sign-in needs one. The exception
    // is therefore kept and dealt with after the try.
    std::exception_ptr failure;
    std::optional<transfer::TransferCreateResult> result;
    try {
        result = co_await services->parts().createTransfer([this, alive](int leftOut) -> QCoro::Task<bool> {
            // The service may ask after the screen has gone, so the flag is tested before this
            // model is used. The answer is then no.
            if (!*alive) {
                co_return false;
            }
            co_return co_await askAboutPhotos(leftOut);
        });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive) {
        co_return;
    }
    if (!failure) {
        m_preparing = false;
        if (!result) {
            // The user kept the photos: nothing was sent.
            Q_EMIT sendChanged();
            setMode(Mode::Picker);
            co_return;
        }
        m_code = result->code;
        m_recipesSent = result->recipesCount;
        m_cookbooksSent = result->cookbooksCount;
        m_photosLeftOut = result->photosLeftOut;
        m_expiresAt = result->expiresAt;
        m_sent = true;
        Q_EMIT sendChanged();
        co_return;
    }

    // The service logs its own failures by kind; anything else is logged here.
    bool expiredSignIn = false;
    try {
        std::rethrow_exception(failure);
    } catch (const TransferException &error) {
        expiredSignIn = error.failure() == TransferFailure::SignInExpired;
    } catch (...) {
        diagLine(u"[Transfer] Send failed: "_s + exceptionText(failure));
    }
    // Sending again with the expired sign-in still in place would pass the prompt at once and fail
    // the same way, over and over. So the new attempt starts only when the sign-out really took
    // effect; otherwise the failure is shown below like any other.
    if (expiredSignIn) {
        const bool signedOut = co_await clearSignIn();
        if (!*alive) {
            co_return;
        }
        if (signedOut) {
            // Must be false before startSendTask runs, which would otherwise show the send view
            // without preparing anything.
            m_preparing = false;
            Q_EMIT sendChanged();
            setMode(Mode::Picker);
            startSendTask(true);
            co_return;
        }
    }
    m_preparing = false;
    m_sendFailureText = transferFailureText(failure, texts());
    Q_EMIT sendChanged();
}

QCoro::Task<> TransferScreenModel::receiveTask(QString code)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<TransferScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    m_receiving = true;
    m_receiveFailureText.clear();
    Q_EMIT receiveChanged();

    std::exception_ptr failure;
    TransferClaimResult claim;
    try {
        claim = co_await services->parts().claimTransfer(code);
    } catch (...) {
        failure = std::current_exception();
    }
    // A screen that has gone drops the result, and with it any sign-in token it carried.
    if (!*alive) {
        co_return;
    }
    if (failure) {
        // Rethrown only to sort the failure for the log: a TransferException passes silently,
        // anything else is written down. Both go on to show their text.
        try {
            std::rethrow_exception(failure);
        } catch (const TransferException &) {
        } catch (...) {
            diagLine(u"[Transfer] Receive failed: "_s + exceptionText(failure));
        }
        m_receiving = false;
        m_receiveFailureText = transferFailureText(failure, texts());
        Q_EMIT receiveChanged();
        co_return;
    }
    // The finished claim is announced before the account question, so the counts already show
    // while the dialog waits.
    m_receiving = false;
    m_received = true;
    m_importedCount = claim.importedCount;
    m_alreadyHereCount = claim.alreadyHereCount;
    m_leftOutCount = claim.leftOutCount;
    m_accountSignedIn = false;
    Q_EMIT receiveChanged();

    // A device with an account of its own keeps it; one without is asked before the sender's is used.
    if (!claim.offersAccount() || !services || services->parts().signedIn()) {
        co_return;
    }
    // Taken from the claim before it is moved away below, and before ask announces it.
    m_questionAccount = claim.accountName();
    const bool yes = co_await ask(Question::Account);
    // The dialog can stay open for long, so the screen and the services are both checked again
    // before the claim is used.
    if (!yes || !*alive || !services) {
        co_return;
    }
    const bool signedIn = co_await services->parts().acceptSenderAccount(std::move(claim));
    // A sign-in that did not work leaves the received recipes and their counts as they are; only
    // accountSignedIn stays false.
    if (*alive && signedIn) {
        m_accountSignedIn = true;
        Q_EMIT receiveChanged();
    }
}

} // namespace bw

#include "transferscreenmodel.moc"
