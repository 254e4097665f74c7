#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace bw {

class AppSnackbar;
class Catalogue;

namespace account {
class AuthNotifier;
}

// The sheet that features needing an account show before they go on: the sign-in with its one button,
// "Continue with Google". A caller awaits promptSignIn(); the shell's host shows the sheet while one is
// open, and its button or its dismissal answers it. A sign-in that fails shows its error in a banner
// while the calling screen is still shown.
class SignInPrompt final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the one sign-in prompt")

    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY openChanged FINAL)
    Q_PROPERTY(QString icon READ icon NOTIFY openChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY openChanged FINAL)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY openChanged FINAL)

public:
    // Whether the screen that asked is still the one shown, when the sign-in has ended.
    using CallerShown = std::function<bool()>;

    SignInPrompt(account::AuthNotifier &auth, Catalogue &catalogue, AppSnackbar &snackbar, QObject *parent = nullptr);
    ~SignInPrompt() override;

    // True when an account is signed in afterwards; at once, without a sheet, when one already is. An
    // icon name of the program's icon font; empty for the account circle.
    [[nodiscard]] QCoro::Task<bool> promptSignIn(QString message, QString icon = {}, CallerShown callerShown = {});

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString buttonLabel() const;

    // The sheet's button: "google" (or "apple", which no sheet offers).
    Q_INVOKABLE void choose(const QString &choice);
    // The sheet went without a choice.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void openChanged();

private:
    struct Question;

    void answer(const QString &choice);

    account::AuthNotifier &m_auth;
    Catalogue &m_catalogue;
    QPointer<AppSnackbar> m_snackbar;
    std::unique_ptr<Question> m_question;
};

} // namespace bw
