#pragma once

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/family_share_sheet/familysharesheets.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/ui/widgets/family_share_sheet/scriptedfamily.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The family share sheets for the Qt Quick tests, as FamilyShareSheetFixture in the module
// BrindlewickTesting: the opener over a family client that answers what the test scripts, a sign-in
// the test switches, a recording clipboard and share facility, and the banners shown.
class FamilyShareSheetFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::FamilyShareSheets *sheets READ sheets CONSTANT FINAL)
    // Read by polling: the sheets' requests end on their own.
    Q_PROPERTY(QString banner READ banner NOTIFY changed FINAL)
    Q_PROPERTY(QString clipboardText READ clipboardText NOTIFY changed FINAL)
    Q_PROPERTY(int sharedTexts READ sharedTexts NOTIFY changed FINAL)
    // "type:id" of each reading of grants.
    Q_PROPERTY(QStringList reads READ reads NOTIFY changed FINAL)
    // "type:id:permission" of each link asked for.
    Q_PROPERTY(QStringList linkRequests READ linkRequests NOTIFY changed FINAL)
    // "grant:permission" of each change.
    Q_PROPERTY(QStringList updates READ updates NOTIFY changed FINAL)
    Q_PROPERTY(QStringList revokes READ revokes NOTIFY changed FINAL)
    // "list:permission" of each list recorded as collaborative.
    Q_PROPERTY(QStringList marked READ marked NOTIFY changed FINAL)
    // The answer of the last leave question: -1 while open or never asked, else 0 or 1.
    Q_PROPERTY(int leaveAnswer READ leaveAnswer NOTIFY changed FINAL)

public:
    explicit FamilyShareSheetFixture(QObject *parent = nullptr);
    ~FamilyShareSheetFixture() override;

    [[nodiscard]] FamilyShareSheets *sheets();
    [[nodiscard]] QString banner() const;
    [[nodiscard]] QString clipboardText() const;
    [[nodiscard]] int sharedTexts() const;
    [[nodiscard]] QStringList reads() const;
    [[nodiscard]] QStringList linkRequests() const;
    [[nodiscard]] QStringList updates() const;
    [[nodiscard]] QStringList revokes() const;
    [[nodiscard]] QStringList marked() const;
    [[nodiscard]] int leaveAnswer() const;

    Q_INVOKABLE void setSignedIn(bool signedIn);
    // A grant of the resource; empty name or address for none.
    Q_INVOKABLE void addGrant(const QString &resourceId, const QString &grantId, const QString &permission, const QString &name, const QString &email);
    Q_INVOKABLE void clearGrants(const QString &resourceId);
    // The link the next request makes; an empty address for none (a failure).
    Q_INVOKABLE void setLink(const QString &url, const QString &resourceId);
    Q_INVOKABLE void setRevokeAnswer(bool revoked);
    Q_INVOKABLE void show(const QString &resourceId, const QString &name, const QString &resourceType);
    Q_INVOKABLE void askToLeave(const QString &cookbookName);
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> ask(QString cookbookName);

    ScriptedFamily m_family;
    bool m_signedIn = true;
    FakeClipboard m_clipboard;
    FakeSystemShare m_share;
    ManualTimers m_timers;
    AppSnackbar m_snackbar { m_timers };
    QObject m_snackbarHost;
    Catalogue m_catalogue;
    QStringList m_marked;
    int m_leaveAnswer = -1;
    std::unique_ptr<FamilyShareSheets> m_sheets;
};

} // namespace bw::test
