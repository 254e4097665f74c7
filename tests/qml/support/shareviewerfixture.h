#pragma once

#include "app/ui/screens/share/shareviewermodel.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
} // namespace bw

namespace bw::test {

// The share viewer's services for the Qt Quick tests, as ShareViewerFixture in the module
// BrindlewickTesting: a fake backend on loopback TLS where the sharer Ann makes the links, the viewer's
// own client of it (signed out until the prompt signs in), the root's library, texts and banners, and a
// saver that records what it was asked.
class ShareViewerFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::ShareViewerServices *services READ services CONSTANT FINAL)
    // Whether the prompt signs in when it is asked.
    Q_PROPERTY(bool signInAtPrompt READ signInAtPrompt WRITE setSignInAtPrompt NOTIFY changed FINAL)
    Q_PROPERTY(QStringList prompts READ prompts NOTIFY changed FINAL)
    // The cookbook ids the saves were asked with, oldest first.
    Q_PROPERTY(QStringList saves READ saves NOTIFY changed FINAL)
    Q_PROPERTY(QStringList collabCalls READ collabCalls NOTIFY changed FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit ShareViewerFixture(QObject *parent = nullptr);
    ~ShareViewerFixture() override;

    [[nodiscard]] ShareViewerServices *services() const;
    [[nodiscard]] bool signInAtPrompt() const;
    void setSignInAtPrompt(bool signIn);
    [[nodiscard]] QStringList prompts() const;
    [[nodiscard]] QStringList saves() const;
    [[nodiscard]] QStringList collabCalls() const;

    // Ann's link of the resource type with the snapshot (a JavaScript object); its code.
    Q_INVOKABLE QString makeLink(const QString &type, const QVariantMap &snapshot, bool collab);
    // The link's reads answer this status from now on; 0 drops the connection instead.
    Q_INVOKABLE void failReads(const QString &code, int status);
    Q_INVOKABLE void clearFaults();
    // A cookbook beside the seeded one.
    Q_INVOKABLE void addCookbook(const QString &id, const QString &name);

Q_SIGNALS:
    void changed();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace bw::test
