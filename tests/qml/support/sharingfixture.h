#pragma once

#include "app/services/family/familyservice.h"
#include "app/services/family/resourcesharesheet.h"
#include "app/services/family/sharedmembers.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {
class AppRoot;
class CookbookScreens;
class ShoppingServices;
namespace http {
class HttpClient;
}
} // namespace bw

namespace bw::test {

// What the sharing of lists and cookbooks works with in the Qt Quick tests, as SharingFixture in the
// module BrindlewickTesting: the family service over a loopback server the test scripts, a sign-in
// the test switches, and a recording clipboard, share facility and family share sheet.
class SharingFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::ShoppingServices *services READ services CONSTANT FINAL)
    // The cookbook screens' services over the same sharing.
    Q_PROPERTY(bw::CookbookScreens *cookbookScreens READ cookbookScreens CONSTANT FINAL)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY recorded FINAL)
    Q_PROPERTY(QString clipboardText READ clipboardText NOTIFY recorded FINAL)
    // Each { text, subject }.
    Q_PROPERTY(QVariantList sharedTexts READ sharedTexts NOTIFY recorded FINAL)
    // Each [resourceId, name, resourceType].
    Q_PROPERTY(QVariantList familySheets READ familySheets NOTIFY recorded FINAL)
    // The cookbooks "Post to Community" handed to the publish wizard, in order.
    Q_PROPERTY(QStringList publishedCookbooks READ publishedCookbooks NOTIFY recorded FINAL)

public:
    static void setRoot(AppRoot *root);

    explicit SharingFixture(QObject *parent = nullptr);
    ~SharingFixture() override;

    [[nodiscard]] ShoppingServices *services() const;
    [[nodiscard]] CookbookScreens *cookbookScreens() const;
    [[nodiscard]] int requestCount() const;
    [[nodiscard]] QString clipboardText() const;
    [[nodiscard]] QVariantList sharedTexts() const;
    [[nodiscard]] QVariantList familySheets() const;
    [[nodiscard]] QStringList publishedCookbooks() const;
    [[nodiscard]] family::FamilyService &family();
    [[nodiscard]] family::SharedMembers &members();
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] Clipboard &clipboard();
    [[nodiscard]] SystemShare &share();
    [[nodiscard]] family::ResourceShareSheet &familySheet();

    Q_INVOKABLE void signIn(const QString &token);
    Q_INVOKABLE void signOut();
    // The server's answer to the method and path, sent after the delay.
    Q_INVOKABLE void answer(const QString &method, const QString &path, int status, const QString &json, int delayMs = 0);
    Q_INVOKABLE void setPermission(const QString &listId, const QString &permission);
    // Reads the members again now (the grants the server answers).
    Q_INVOKABLE void reloadMembers();
    // The timers of the shopping screen, moved on by hand.
    Q_INVOKABLE void advance(int milliseconds);

Q_SIGNALS:
    void recorded();

private:
    class RecordingSheet final : public family::ResourceShareSheet
    {
    public:
        explicit RecordingSheet(SharingFixture &fixture) : m_fixture(fixture)
        {
        }
        void show(const QString &resourceId, const QString &name, const QString &resourceType) override;

    private:
        SharingFixture &m_fixture;
    };

    LocalHttpServer m_server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> m_http;
    std::unique_ptr<TestAuthService> m_session;
    std::unique_ptr<family::BackendFamilyService> m_family;
    std::unique_ptr<family::SharedMembers> m_members;
    FakeClipboard m_clipboard;
    FakeSystemShare m_share;
    RecordingSheet m_sheet { *this };
    QVariantList m_sheets;
    QStringList m_publishedCookbooks;
    int m_requests = 0;
    ManualTimers m_timers;
    FakeCollab m_collab;
    FakeSync m_sync;
    RecordingHomeWidgets m_home;
    std::unique_ptr<ShoppingServices> m_services;
    std::unique_ptr<CookbookScreens> m_cookbookScreens;
};

} // namespace bw::test
