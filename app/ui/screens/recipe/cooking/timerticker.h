#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace bw::cooking {

// What moves the timers of cooking mode on: a tick every second while it runs.
class TimerTicker
{
public:
    virtual ~TimerTicker() = default;
    // Starts calling onTick every second, in place of an earlier start.
    virtual void start(std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;
};

// The program's ticker: a one-second timer on the event loop.
class IntervalTicker final : public TimerTicker
{
public:
    IntervalTicker();
    void start(std::function<void()> onTick) override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

// A ticker that ticks only when a test says so, so that timers are tested without waiting.
class ManualTicker final : public TimerTicker
{
public:
    void start(std::function<void()> onTick) override;
    void stop() override;
    [[nodiscard]] bool isRunning() const override;
    // One tick, when running; false when not.
    bool fire();
    // How many times the ticker was started.
    [[nodiscard]] int starts() const;

private:
    std::function<void()> m_onTick;
    bool m_running = false;
    int m_starts = 0;
};

} // namespace bw::cooking
