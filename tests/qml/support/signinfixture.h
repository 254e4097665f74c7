#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
class SignInPrompt;
} // namespace bw

namespace bw::test {

class FakeBackend;
class SignInDevice;

// The sign-in sheet's prompt in the Qt Quick tests, as SignInFixture in the module BrindlewickTesting:
// one device's real sign-in at the fake backend (the browser step through the loopback listener), the
// program's texts and banners, and the answer of the last question the test asked.
class SignInFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::SignInPrompt *prompt READ prompt CONSTANT FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    // Undefined until the question is answered, then whether an account is signed in.
    Q_PROPERTY(QVariant answer READ answer NOTIFY changed FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit SignInFixture(QObject *parent = nullptr);
    ~SignInFixture() override;

    [[nodiscard]] SignInPrompt *prompt() const;
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] QVariant answer() const;

    // Asks for the sign-in as a feature that needs an account does.
    Q_INVOKABLE void ask(const QString &message);
    // The backend refuses every exchange of a code with 503.
    Q_INVOKABLE void refuseExchanges();

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<SignInDevice> m_device;
    std::unique_ptr<SignInPrompt> m_prompt;
    QVariant m_answer;
};

} // namespace bw::test
