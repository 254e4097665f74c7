#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/widgets/pulltorefresh.h"

namespace bw {

// The account as the program's parts reach it, built in one place by the composition root and handed
// to each part that needs it: the state the shell shows (the sidebar's account row, the sign-in
// banners, who may share), the account a pull-to-refresh syncs, the collaboration on shared lists and
// cookbooks, leaving and joining shared cookbooks, and the sign-in restore and automatic sync that
// start-up runs. The session that backend requests carry is the root's AuthService. The account
// subsystem replaces the signed-out form below with its own, here alone.
struct AccountServices
{
    AccountStatus &status;
    RefreshAccount &refresh;
    // The shopping lists shared with this account, which start-up loads and the shopping screens ask.
    neighbours::CollabService &listCollaboration;
    // The cookbooks shared with this account, as the recipe, cookbook and import screens ask.
    recipeview::Collaboration &cookbookCollaboration;
    recipeview::Family &family;
    neighbours::AuthNotifier &auth;
    neighbours::SyncNotifier &syncNotifier;

    // The parts that start-up works with.
    [[nodiscard]] neighbours::AccountNeighbours startUp() const
    {
        return { .collab = listCollaboration, .auth = auth, .syncNotifier = syncNotifier };
    }
};

// No account is ever signed in and nothing is synced.
class SignedOutAccountStatus final : public AccountStatus
{
    Q_OBJECT

public:
    explicit SignedOutAccountStatus(QObject *parent = nullptr);

    [[nodiscard]] AuthState authState() const override;
    [[nodiscard]] SyncState syncState() const override;
    [[nodiscard]] QCoro::Task<> initialize() override;
    void clearError() override;
    [[nodiscard]] QString errorMessage(const AppLocalizations &l10n) const override;
};

// A pull never finds anyone signed in, so there is nothing to sync.
class SignedOutRefreshAccount final : public RefreshAccount
{
public:
    [[nodiscard]] bool isSignedIn() const override;
    QCoro::Task<> sync() override;
};

// No list is shared with an account that never signs in.
class SignedOutListCollaboration final : public neighbours::CollabService
{
public:
    void setDatabase(AppDatabase &database) override;
    [[nodiscard]] QCoro::Task<> load() override;
    [[nodiscard]] bool isCollab(const QString &listId) const override;
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const override;
    void syncNow(bool fullPull) override;
};

// Nor is any cookbook, so nothing is read-only and there is nothing to sync.
class SignedOutCookbookCollaboration final : public recipeview::Collaboration
{
public:
    [[nodiscard]] int revision() const override;
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override;
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override;
    void markRecipeDirty(const QString &recipeId) override;
    void sync() override;
};

// Nothing is shared, so there is nothing to leave or join.
class SignedOutFamily final : public recipeview::Family
{
public:
    [[nodiscard]] QCoro::Task<bool> confirmLeaveCookbook(Cookbook cookbook) override;
    void showJoinWithLinkDialog() override;
};

// No sign-in is stored, so the restore has nothing to do.
class SignedOutAuthNotifier final : public neighbours::AuthNotifier
{
public:
    [[nodiscard]] QCoro::Task<> initialize() override;
};

// With nobody signed in an automatic sync has nothing to do.
class SignedOutSyncNotifier final : public neighbours::SyncNotifier
{
public:
    [[nodiscard]] QCoro::Task<> autoSync() override;
};

// The account services until accounts exist: nobody is signed in, and nothing is shared or synced.
class SignedOutAccount
{
public:
    SignedOutAccount() = default;
    SignedOutAccount(const SignedOutAccount &) = delete;
    SignedOutAccount &operator=(const SignedOutAccount &) = delete;

    [[nodiscard]] AccountServices services();

private:
    SignedOutAccountStatus m_status;
    SignedOutRefreshAccount m_refresh;
    SignedOutListCollaboration m_listCollaboration;
    SignedOutCookbookCollaboration m_cookbookCollaboration;
    SignedOutFamily m_family;
    SignedOutAuthNotifier m_auth;
    SignedOutSyncNotifier m_syncNotifier;
};

} // namespace bw
