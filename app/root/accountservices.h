#pragma once

#include "app/services/account/accountrequests.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/widgets/pulltorefresh.h"

namespace bw {

// The account as the program's parts reach it, built in one place by the composition root and handed
// to each part that needs it: the backend session that requests carry, the state the shell shows (the
// sidebar's account row, the sign-in banners, who may share) and the account a pull-to-refresh syncs.
// The account subsystem replaces the signed-out form below with its own, here alone.
struct AccountServices
{
    account::Session &session;
    AccountStatus &status;
    RefreshAccount &refresh;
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

// The account services until accounts exist: nobody is signed in, nothing is synced, and the session
// holds no token.
class SignedOutAccount
{
public:
    SignedOutAccount() = default;
    SignedOutAccount(const SignedOutAccount &) = delete;
    SignedOutAccount &operator=(const SignedOutAccount &) = delete;

    [[nodiscard]] AccountServices services();

private:
    account::Session m_session;
    SignedOutAccountStatus m_status;
    SignedOutRefreshAccount m_refresh;
};

} // namespace bw
