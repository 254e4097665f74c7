#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/ui/shell/accountstatus.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace bw::test {

// The sign-in state as the test publishes it, with nothing to restore and no sign-in to offer.
class ScriptedAccountStatus final : public AccountStatus
{
public:
    [[nodiscard]] AuthState authState() const override
    {
        return state;
    }
    [[nodiscard]] SyncState syncState() const override
    {
        return {};
    }
    [[nodiscard]] QCoro::Task<> initialize() override
    {
        co_return;
    }
    void clearError() override
    {
    }
    void requestSignIn(const QString &) override
    {
    }
    void publish(AuthState next)
    {
        state = std::move(next);
        Q_EMIT authStateChanged();
    }

    AuthState state;
};

// No list is shared with anyone, and nothing is ever synced.
class QuietCollab final : public neighbours::CollabService
{
public:
    void setDatabase(AppDatabase &) override
    {
    }
    QCoro::Task<> load() override
    {
        co_return;
    }
    [[nodiscard]] bool isCollab(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] std::optional<QString> permissionFor(const QString &) const override
    {
        return std::nullopt;
    }
    void syncNow(bool) override
    {
    }
};

} // namespace bw::test
