#pragma once

#include "app/ui/screens/family/familyjoinscreenmodel.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The family join screen's services for the Qt Quick tests, as FamilyJoinFixture in the module
// BrindlewickTesting: a family group whose previews and joins answer what the test scripts, the root's
// texts and banners, and a sign-in state with its prompt as the test sets them.
class FamilyJoinFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::FamilyJoinScreenServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bool signedIn READ signedIn WRITE setSignedIn NOTIFY changed FINAL)
    // Whether the prompt signs in when it is asked.
    Q_PROPERTY(bool signInAtPrompt READ signInAtPrompt WRITE setSignInAtPrompt NOTIFY changed FINAL)
    Q_PROPERTY(QStringList prompts READ prompts NOTIFY changed FINAL)
    Q_PROPERTY(int signOuts READ signOuts NOTIFY changed FINAL)
    // The codes the previews and the joins were asked with, oldest first.
    Q_PROPERTY(QStringList previewCodes READ previewCodes NOTIFY changed FINAL)
    Q_PROPERTY(QStringList joinCodes READ joinCodes NOTIFY changed FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit FamilyJoinFixture(QObject *parent = nullptr);
    ~FamilyJoinFixture() override;

    [[nodiscard]] FamilyJoinScreenServices *services() const;
    [[nodiscard]] bool signedIn() const;
    void setSignedIn(bool signedIn);
    [[nodiscard]] bool signInAtPrompt() const;
    void setSignInAtPrompt(bool signIn);
    [[nodiscard]] QStringList prompts() const;
    [[nodiscard]] int signOuts() const;
    [[nodiscard]] QStringList previewCodes() const;
    [[nodiscard]] QStringList joinCodes() const;

    // The next preview's answer: { familyName, ownerName, ownerAvatarUrl, memberCount, maxMembers,
    // isFull, alreadyMember, currentFamilyName } for a preview, { unsupported: true } for a backend
    // without previews, or { error: "notFound" | "network" | "sessionExpired" | "signedOut" | "other" }.
    // Answers queue; the last one repeats.
    Q_INVOKABLE void answerPreview(const QVariantMap &answer);
    // The next join's answer: { success, familyName } or { error, message }.
    Q_INVOKABLE void answerJoin(const QVariantMap &answer);
    // The next join waits until releaseJoin.
    Q_INVOKABLE void holdJoin();
    Q_INVOKABLE void releaseJoin();

Q_SIGNALS:
    void changed();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
