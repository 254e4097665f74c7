#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/ui/shell/accountstatus.h"

#include <QList>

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

// No list is shared with anyone. The exchanges asked for are only recorded (each one's full-pull
// flag), and the test says when the collaboration changed.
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
    void syncNow(bool fullPull) override
    {
        syncNowCalls.append(fullPull);
    }
    void change()
    {
        Q_EMIT revisionChanged();
    }

    QList<bool> syncNowCalls;
};

} // namespace bw::test
