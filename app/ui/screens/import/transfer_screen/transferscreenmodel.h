#pragma once

#include "app/services/transfer_service/transferservice.h"
#include "app/ui/screens/import/transfer_screen/uppercasetextformatter.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clipboard;

// The text a failed transfer shows: the catalogue's message of a TransferException's kind, the generic
// one for anything else.
[[nodiscard]] QString transferFailureText(const std::exception_ptr &failure, const AppLocalizations &texts);

// "This code expires at 06:05": the moment in local time as the language writes a time of day, in 24
// hours when use24Hour is set and in the language's own hours otherwise.
[[nodiscard]] QString transferExpiryText(const QDateTime &expiresAt, const AppLocalizations &texts, bool use24Hour);

// Whether the system's locale writes its times of day in 24 hours.
[[nodiscard]] bool systemUses24HourTime();

// What the transfer screen reaches of the program: made once by the composition root over the one
// TransferService and the account services, and by the tests over their own.
class TransferScreenServices : public QObject
{
    Q_OBJECT

public:
    // Whether the screen that asked is still shown.
    using Shown = std::function<bool()>;

    struct Parts
    {
        Catalogue &catalogue;
        QPointer<AppSnackbar> snackbar;
        Clipboard &clipboard;
        std::function<QCoro::Task<std::optional<transfer::TransferCreateResult>>(transfer::TransferService::AskAboutPhotos)> createTransfer;
        std::function<QCoro::Task<transfer::TransferClaimResult>(QString code)> claimTransfer;
        // Signs this device in with the claim's token; true when it did.
        std::function<QCoro::Task<bool>(transfer::TransferClaimResult claim)> acceptSenderAccount;
        // The account services' sign-in prompt: true at once when an account is signed in.
        std::function<QCoro::Task<bool>(QString message, Shown shown)> promptSignIn;
        std::function<QCoro::Task<>()> signOut;
        // An account with its sign-in token is signed in.
        std::function<bool()> signedIn;
        // Unset: the system locale's choice (systemUses24HourTime).
        std::function<bool()> use24HourTime;
    };

    explicit TransferScreenServices(Parts parts, QObject *parent = nullptr);

    [[nodiscard]] const Parts &parts() const
    {
        return m_parts;
    }

private:
    Parts m_parts;
};

// The transfer screen's state, as long as the screen lives: the picker, the send view (preparing, the
// code with its counts and expiry, or the failure) and the receive view (the code field, the claim, the
// finished claim), with the two questions the screen asks in dialogs. Each view keeps its last state
// when the user goes back to the picker and into it again.
class TransferScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::TransferScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // "picker", "send" or "receive".
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged FINAL)

    Q_PROPERTY(bool preparing READ preparing NOTIFY sendChanged FINAL)
    Q_PROPERTY(bool sent READ sent NOTIFY sendChanged FINAL)
    Q_PROPERTY(QString sendFailureText READ sendFailureText NOTIFY sendChanged FINAL)
    Q_PROPERTY(QString code READ code NOTIFY sendChanged FINAL)
    Q_PROPERTY(int recipesSent READ recipesSent NOTIFY sendChanged FINAL)
    Q_PROPERTY(int cookbooksSent READ cookbooksSent NOTIFY sendChanged FINAL)
    Q_PROPERTY(int photosLeftOut READ photosLeftOut NOTIFY sendChanged FINAL)
    // Empty when no expiry is known.
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY sendChanged FINAL)

    // The code field's text as the formatter left it.
    Q_PROPERTY(QString codeText READ codeText NOTIFY codeTextChanged FINAL)
    Q_PROPERTY(bool receiving READ receiving NOTIFY receiveChanged FINAL)
    Q_PROPERTY(QString receiveFailureText READ receiveFailureText NOTIFY receiveChanged FINAL)
    Q_PROPERTY(bool received READ received NOTIFY receiveChanged FINAL)
    Q_PROPERTY(int importedCount READ importedCount NOTIFY receiveChanged FINAL)
    Q_PROPERTY(int alreadyHereCount READ alreadyHereCount NOTIFY receiveChanged FINAL)
    Q_PROPERTY(int leftOutCount READ leftOutCount NOTIFY receiveChanged FINAL)
    Q_PROPERTY(bool accountSignedIn READ accountSignedIn NOTIFY receiveChanged FINAL)

    // The question waiting for the user: "", "photos" or "account".
    Q_PROPERTY(QString question READ question NOTIFY questionChanged FINAL)
    // The photos that do not fit, while the photo question waits.
    Q_PROPERTY(int questionPhotos READ questionPhotos NOTIFY questionChanged FINAL)
    // The account the account question names.
    Q_PROPERTY(QString questionAccount READ questionAccount NOTIFY questionChanged FINAL)

public:
    explicit TransferScreenModel(QObject *parent = nullptr);
    ~TransferScreenModel() override;

    [[nodiscard]] TransferScreenServices *services() const
    {
        return m_services;
    }
    void setServices(TransferScreenServices *services);

    [[nodiscard]] QString mode() const;
    [[nodiscard]] bool preparing() const
    {
        return m_preparing;
    }
    [[nodiscard]] bool sent() const
    {
        return m_sent;
    }
    [[nodiscard]] QString sendFailureText() const
    {
        return m_sendFailureText;
    }
    [[nodiscard]] QString code() const
    {
        return m_code;
    }
    [[nodiscard]] int recipesSent() const
    {
        return m_recipesSent;
    }
    [[nodiscard]] int cookbooksSent() const
    {
        return m_cookbooksSent;
    }
    [[nodiscard]] int photosLeftOut() const
    {
        return m_photosLeftOut;
    }
    [[nodiscard]] QString expiryText() const;
    [[nodiscard]] QString codeText() const
    {
        return m_codeText;
    }
    [[nodiscard]] bool receiving() const
    {
        return m_receiving;
    }
    [[nodiscard]] QString receiveFailureText() const
    {
        return m_receiveFailureText;
    }
    [[nodiscard]] bool received() const
    {
        return m_received;
    }
    [[nodiscard]] int importedCount() const
    {
        return m_importedCount;
    }
    [[nodiscard]] int alreadyHereCount() const
    {
        return m_alreadyHereCount;
    }
    [[nodiscard]] int leftOutCount() const
    {
        return m_leftOutCount;
    }
    [[nodiscard]] bool accountSignedIn() const
    {
        return m_accountSignedIn;
    }
    [[nodiscard]] QString question() const;
    [[nodiscard]] int questionPhotos() const
    {
        return m_questionPhotos;
    }
    [[nodiscard]] QString questionAccount() const
    {
        return m_questionAccount;
    }

    // The send card: asks for the sign-in, then shows the send view and prepares the send. While a send
    // is being prepared it only shows the send view again.
    Q_INVOKABLE void startSend();
    // The receive card.
    Q_INVOKABLE void showReceive();
    // The back arrow: the picker from a view; false on the picker, where the screen closes.
    Q_INVOKABLE bool back();
    // The retry button of a failed send.
    Q_INVOKABLE void retrySend();
    // The copy button: the code on the clipboard and "Code copied!".
    Q_INVOKABLE void copyCode();
    // An edit of the code field; answers the cursor's new place (the text is codeText).
    Q_INVOKABLE int editCode(const QString &text, int cursor);
    // The Import Data button.
    Q_INVOKABLE void submitCode();
    // The dialog's answer to the question waiting; dismissing it is no.
    Q_INVOKABLE void answerQuestion(bool yes);

    // The operations behind the controls, for the tests to await.
    QCoro::Task<> startSendTask(bool expired = false);
    QCoro::Task<> prepareSendTask();
    QCoro::Task<> receiveTask(QString code);

Q_SIGNALS:
    void servicesChanged();
    void modeChanged();
    void sendChanged();
    void codeTextChanged();
    void receiveChanged();
    void questionChanged();

private:
    enum class Mode { Picker, Send, Receive };
    enum class Question { None, Photos, Account };
    class Answer;

    void setMode(Mode mode);
    [[nodiscard]] QCoro::Task<bool> askAboutPhotos(int leftOut);
    [[nodiscard]] QCoro::Task<bool> ask(Question question);
    [[nodiscard]] QCoro::Task<bool> clearSignIn();
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<TransferScreenServices> m_services;
    // False once the screen has gone: every step after an await checks it before touching the state.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    UpperCaseTextFormatter m_formatter;
    Mode m_mode = Mode::Picker;

    bool m_preparing = false;
    bool m_sent = false;
    QString m_sendFailureText;
    QString m_code;
    int m_recipesSent = 0;
    int m_cookbooksSent = 0;
    int m_photosLeftOut = 0;
    std::optional<QDateTime> m_expiresAt;

    QString m_codeText;
    int m_codeCursor = 0;
    bool m_receiving = false;
    QString m_receiveFailureText;
    bool m_received = false;
    int m_importedCount = 0;
    int m_alreadyHereCount = 0;
    int m_leftOutCount = 0;
    bool m_accountSignedIn = false;

    Question m_question = Question::None;
    int m_questionPhotos = 0;
    QString m_questionAccount;
    std::shared_ptr<Answer> m_answer;
};

} // namespace bw
