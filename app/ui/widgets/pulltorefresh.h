#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

namespace bw {

// What a pull-to-refresh needs of the account: whether one is signed in (a user and a session token
// both present) and one cloud sync, which completes when that run has ended (a run asked for while
// one is under way is the single run after it) and may fail.
class RefreshAccount
{
public:
    virtual ~RefreshAccount() = default;

    [[nodiscard]] virtual bool isSignedIn() const = 0;
    virtual QCoro::Task<> sync() = 0;
};

// What a pull on a list runs: the screen's own refresh, when it has one; then one cloud sync when an
// account is signed in, whose failure is ignored (the sync reports its own state); without an account
// and without a refresh of its own, a short pause, so that the indicator is seen. A failing refresh
// ends the run with that failure, and the sync does not start.
class PullToRefresh final : public QObject
{
    Q_OBJECT

public:
    // How the pause is waited for; the event loop's clock unless a test says otherwise.
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    static constexpr std::chrono::milliseconds pauseWithoutWork { 400 };

    // The account must outlive the object.
    explicit PullToRefresh(RefreshAccount &account, Pause pause = {}, QObject *parent = nullptr);

    // The screen's refresh may be empty.
    QCoro::Task<> run(std::function<QCoro::Task<>()> refresh);

private:
    RefreshAccount &m_account;
    Pause m_pause;
};

} // namespace bw
