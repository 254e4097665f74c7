#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
class TransferScreenServices;
} // namespace bw

namespace bw::test {

// The transfer screen's services for the Qt Quick tests, as TransferFixture in the module
// BrindlewickTesting: a library of its own, its session with the one fake backend on loopback, the
// device transfer over them with its real merge, the root's texts and banners, a clipboard in memory,
// and the account services' sign-in prompt, sign-out and hand-over of the sender's sign-in as the test
// scripts them.
class TransferFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::TransferScreenServices *services READ services CONSTANT FINAL)
    // Whether the prompt signs in when it is asked (an account of "u-sender"'s own name otherwise).
    Q_PROPERTY(bool signInAtPrompt READ signInAtPrompt WRITE setSignInAtPrompt NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    // The messages the sign-in prompt was asked with, oldest first.
    Q_PROPERTY(QStringList prompts READ prompts NOTIFY changed FINAL)
    Q_PROPERTY(int signOuts READ signOuts NOTIFY changed FINAL)
    // Empty while the clipboard holds nothing.
    Q_PROPERTY(QString clipboardText READ clipboardText NOTIFY changed FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit TransferFixture(QObject *parent = nullptr);
    ~TransferFixture() override;

    [[nodiscard]] TransferScreenServices *services() const;
    [[nodiscard]] bool signInAtPrompt() const;
    void setSignInAtPrompt(bool signIn);
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] QStringList prompts() const;
    [[nodiscard]] int signOuts() const;
    [[nodiscard]] QString clipboardText() const;

    // Signs this device in as "own@example.org".
    Q_INVOKABLE void signInHere();
    // A library sent from the sender's account ("ada@example.org"), its claim carrying the sender's
    // sign-in when handsOverSignIn is set; answers its code.
    Q_INVOKABLE QString sentLibrary(bool handsOverSignIn);
    // A recipe whose photo in the documents folder is larger than a whole transfer may be.
    Q_INVOKABLE void addRecipeWithOversizedPhoto(const QString &id);
    // The uploads the backend has been sent.
    Q_INVOKABLE [[nodiscard]] int uploads() const;
    // Refreshes the properties that follow the fakes.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
