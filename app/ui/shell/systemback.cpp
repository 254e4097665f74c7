#include "app/ui/shell/systemback.h"

#include "app/platform/clock.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/shellnavigation.h"

using namespace Qt::StringLiterals;

namespace bw {

SystemBackHandler::SystemBackHandler(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
}

void SystemBackHandler::setRouter(Router *router)
{
    m_router = router;
}

QCoro::Task<> SystemBackHandler::handleNarrowBack(QString path)
{
    const QPointer<SystemBackHandler> self(this);
    const QPointer<Router> router = m_router;
    // A refused back is no back at all: it neither arms the exit nor returns home.
    if (!router || router->backGuard().refuseBack()) {
        co_return;
    }
    if (router->canPop()) {
        co_await guardedPop(router);
        co_return;
    }
    const QString home = homeLocation();
    // Home is the landing page, wherever that is while the home screen is not built.
    if (path == home) {
        if (isExitArmed()) {
            m_exitArmedAtMs.reset();
            Q_EMIT exitRequested();
        } else {
            m_exitArmedAtMs = m_clock.nowMillis();
            Q_EMIT exitHintRequested(static_cast<int>(exitWindowMs));
        }
        co_return;
    }
    cancelExit();
    const bool leave = co_await confirmDiscardBeforeLeaving(router);
    // The shell may have gone while the editor asked.
    if (!leave || !self || !router || !router->isMounted()) {
        co_return;
    }
    Q_EMIT returningHome();
    router->go(home);
}

QCoro::Task<> SystemBackHandler::handleWideBack()
{
    co_await guardedPop(m_router);
}

bool SystemBackHandler::isExitArmed() const
{
    if (!m_exitArmedAtMs) {
        return false;
    }
    const qint64 elapsed = m_clock.nowMillis() - *m_exitArmedAtMs;
    return elapsed >= 0 && elapsed < exitWindowMs;
}

void SystemBackHandler::cancelExit()
{
    m_exitArmedAtMs.reset();
}

} // namespace bw

#include "moc_systemback.cpp"
