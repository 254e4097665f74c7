#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
class FamilyScreenServices;
} // namespace bw

namespace bw::test {

// The family screen's services for the Qt Quick tests, as FamilyFixture in the module
// BrindlewickTesting: a family group with scripted answers, the root's texts and banners, a clipboard
// in memory, a share facility that records what it is handed, and a sign-in the test switches.
class FamilyFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::FamilyScreenServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY changed FINAL)
    // Whether the prompt signs in when it is asked.
    Q_PROPERTY(bool signInAtPrompt READ signInAtPrompt WRITE setSignInAtPrompt NOTIFY changed FINAL)
    // Whether the family's changes succeed.
    Q_PROPERTY(bool changesSucceed READ changesSucceed WRITE setChangesSucceed NOTIFY changed FINAL)
    // The family group's calls, oldest first ("getFamily", "removeMember u1", ...).
    Q_PROPERTY(QStringList calls READ calls NOTIFY changed FINAL)
    Q_PROPERTY(QStringList prompts READ prompts NOTIFY changed FINAL)
    Q_PROPERTY(int joinRequests READ joinRequests NOTIFY changed FINAL)
    // Empty while the clipboard holds nothing.
    Q_PROPERTY(QString clipboardText READ clipboardText NOTIFY changed FINAL)
    // The texts handed to the share facility, each "subject | text".
    Q_PROPERTY(QStringList shared READ shared NOTIFY changed FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit FamilyFixture(QObject *parent = nullptr);
    ~FamilyFixture() override;

    [[nodiscard]] FamilyScreenServices *services() const;
    [[nodiscard]] bool signedIn() const;
    void setSignedIn(bool signedIn);
    [[nodiscard]] bool signInAtPrompt() const;
    void setSignInAtPrompt(bool signIn);
    [[nodiscard]] bool changesSucceed() const;
    void setChangesSucceed(bool succeed);
    [[nodiscard]] QStringList calls() const;
    [[nodiscard]] QStringList prompts() const;
    [[nodiscard]] int joinRequests() const;
    [[nodiscard]] QString clipboardText() const;
    [[nodiscard]] QStringList shared() const;

    // The family the next loads find: "The Smiths" with members u0 (the owner) to u<members - 1>, the
    // viewer's role and id as given; u1 is an admin when admins is set. No family for a negative count.
    Q_INVOKABLE void setFamily(int members, int maxMembers, const QString &myRole, const QString &viewerId, bool admins = false);
    // The invite link of the family set.
    Q_INVOKABLE [[nodiscard]] QString inviteLink() const;
    // The next createFamily answers this family of one.
    Q_INVOKABLE void createSucceeds();
    // What a scanner reads off the picture in the file, empty when it finds no QR code.
    Q_INVOKABLE [[nodiscard]] QString decodeQr(const QString &path) const;
    // A path for a picture in the fixture's own folder.
    Q_INVOKABLE [[nodiscard]] QString picturePath(const QString &name) const;
    Q_INVOKABLE void clearCalls();

Q_SIGNALS:
    void changed();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
