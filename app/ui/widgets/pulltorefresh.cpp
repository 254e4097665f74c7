/*
 * Runs the work of a pull as one coroutine that awaits its steps one after another.
 */
#include "app/ui/widgets/pulltorefresh.h"

#include <QCoro/QCoroTimer>

namespace bw {

PullToRefresh::PullToRefresh(RefreshAccount &account, Pause pause, QObject *parent) : QObject(parent), m_account(account), m_pause(std::move(pause))
{
    // An empty pause is replaced here, so run can call m_pause without checking it.
    if (!m_pause) {
        m_pause = [](std::chrono::milliseconds delay) -> QCoro::Task<> { co_await QCoro::sleepFor(delay); };
    }
}

QCoro::Task<> PullToRefresh::run(std::function<QCoro::Task<>()> refresh)
{
    const bool hasRefresh = bool(refresh);
    if (hasRefresh) {
        co_await refresh();
    }
    if (m_account.isSignedIn()) {
        try {
            co_await m_account.sync();
        } catch (...) {
            // The sync engine reports its own state.
        }
    } else if (!hasRefresh) {
        // Reached only when neither a refresh nor a sync has taken any time.
        co_await m_pause(pauseWithoutWork);
    }
}

} // namespace bw

#include "moc_pulltorefresh.cpp"
