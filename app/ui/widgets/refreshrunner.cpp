/*
 * Runs one pull-to-refresh at a time and reports its failure through diag(). The refreshing flag
 * goes up before run() hands the script's function, wrapped as a coroutine, to the service. The
 * wrapper calls the function and waits for a promise by giving its then() the two methods of a
 * settlement object. Script errors travel as C++ exceptions up to run(), which lowers the flag if
 * the runner still exists.
 */
#include "app/ui/widgets/refreshrunner.h"

#include "app/utils/diagnostics.h"

#include <QCoro/QCoroSignal>
#include <QJSEngine>
#include <QtQml/qqml.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Receives the outcome of a script promise; its two methods are handed to then().
class ScriptSettlement final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool isSettled() const
    {
        return m_settled;
    }
    [[nodiscard]] const QString &failure() const
    {
        return m_failure;
    }

    Q_INVOKABLE void resolve(const QJSValue &)
    {
        settle({});
    }
    Q_INVOKABLE void reject(const QJSValue &reason)
    {
        // An empty failure means success, so a rejection with an empty reason needs a text of its
        // own.
        settle(reason.toString().isEmpty() ? u"rejected"_s : reason.toString());
    }

Q_SIGNALS:
    void settled();

private:
    void settle(QString failure)
    {
        // The first outcome counts; an object with its own then() could call both methods.
        if (m_settled) {
            return;
        }
        m_settled = true;
        m_failure = std::move(failure);
        Q_EMIT settled();
    }

    bool m_settled = false;
    QString m_failure;
};

struct ScriptFailure : std::runtime_error
{
    explicit ScriptFailure(const QString &text) : std::runtime_error(text.toStdString())
    {
    }
};

// Waits for a script function's result when it is a promise or another object with then().
QCoro::Task<> settled(QJSEngine *engine, QJSValue result)
{
    // A script function that throws makes QJSValue::call() return an error value, which becomes an
    // exception here.
    if (result.isError()) {
        throw ScriptFailure(result.toString());
    }
    const QJSValue then = result.isObject() ? result.property(u"then"_s) : QJSValue();
    if (!then.isCallable() || !engine) {
        co_return;
    }
    auto settlement = std::make_unique<ScriptSettlement>();
    // Set before wrapping, as the script engine would otherwise own the object and its garbage
    // collector could delete what the unique_ptr holds.
    QJSEngine::setObjectOwnership(settlement.get(), QJSEngine::CppOwnership);
    const QJSValue handle = engine->newQObject(settlement.get());
    const QJSValue chained = QJSValue(then).callWithInstance(result, { handle.property(u"resolve"_s), handle.property(u"reject"_s) });
    if (chained.isError()) {
        throw ScriptFailure(chained.toString());
    }
    // A then() that is not a real promise's may settle during the call; the signal has then passed
    // and waiting for it would never end.
    if (!settlement->isSettled()) {
        co_await qCoro(settlement.get(), &ScriptSettlement::settled);
    }
    if (!settlement->failure().isEmpty()) {
        throw ScriptFailure(settlement->failure());
    }
}

} // namespace

RefreshRunner::RefreshRunner(QObject *parent) : QObject(parent)
{
}

PullToRefresh *RefreshRunner::service() const
{
    return m_service;
}

void RefreshRunner::setService(PullToRefresh *service)
{
    if (service == m_service) {
        return;
    }
    m_service = service;
    Q_EMIT serviceChanged();
}

bool RefreshRunner::isRefreshing() const
{
    return m_refreshing;
}

void RefreshRunner::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing) {
        return;
    }
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

void RefreshRunner::refresh(const QJSValue &refresh)
{
    // The service is held weakly, so a pull after its destruction does nothing.
    if (m_refreshing || !m_service) {
        return;
    }
    setRefreshing(true);
    run(refresh);
}

QCoro::Task<> RefreshRunner::run(QJSValue refresh)
{
    QPointer<RefreshRunner> self(this);
    QPointer<QJSEngine> engine(qjsEngine(this));
    std::function<QCoro::Task<>()> screenRefresh;
    if (refresh.isCallable()) {
        // Captures live in the closure, not in the coroutine's frame. Both are read before the
        // first wait; code added after it could not rely on them.
        screenRefresh = [refresh, engine]() -> QCoro::Task<> { co_await settled(engine, refresh.call()); };
    }
    // An exception that escaped here would skip the reset below, and the raised flag would make
    // refresh() ignore later pulls.
    try {
        co_await m_service->run(std::move(screenRefresh));
    } catch (const std::exception &failure) {
        diag(u"Refresh", u"The refresh failed: "_s + QString::fromStdString(failure.what()));
    } catch (...) {
        diag(u"Refresh", u"The refresh failed"_s);
    }
    if (self) {
        setRefreshing(false);
    }
}

} // namespace bw

#include "refreshrunner.moc"

#include "moc_refreshrunner.cpp"
