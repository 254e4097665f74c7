#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace bw {

// Waits that run a function once after a delay and cannot be cancelled: whoever acts on one checks
// when it ends whether the act still applies. A wait whose context object is gone does nothing.
class OneShotTimers
{
public:
    virtual ~OneShotTimers() = default;

    virtual void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) = 0;
};

// Waits on the event loop's clock.
class EventLoopTimers final : public OneShotTimers
{
public:
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) override;
};

// Waits that end only when a test moves their time on.
class ManualTimers final : public OneShotTimers
{
public:
    void after(std::chrono::milliseconds delay, QObject *context, std::function<void()> then) override;

    // Moves time on, running every wait that ends meanwhile in the order of its end, including waits
    // started by the ones that run.
    void advance(std::chrono::milliseconds by);
    // The waits not ended yet.
    [[nodiscard]] int pending() const;

private:
    struct Wait
    {
        std::chrono::milliseconds due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> then;
    };

    std::chrono::milliseconds m_now {};
    quint64 m_started = 0;
    QList<Wait> m_waits;
};

} // namespace bw
