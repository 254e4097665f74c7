#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace bw {

// A single-shot wait that starts over with every restart(), so that it ends once a burst of events
// has been quiet for the whole delay.
class DebounceTimer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Drops a wait in progress and waits the whole delay anew.
    virtual void restart(std::chrono::milliseconds delay) = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

Q_SIGNALS:
    void elapsed();
};

// Waits on the event loop's clock.
class SystemDebounceTimer final : public DebounceTimer
{
    Q_OBJECT

public:
    explicit SystemDebounceTimer(QObject *parent = nullptr);

    void restart(std::chrono::milliseconds delay) override;
    [[nodiscard]] bool isActive() const override;

private:
    QTimer m_timer;
};

// A wait that ends only when a test says so.
class ManualDebounceTimer final : public DebounceTimer
{
    Q_OBJECT

public:
    using DebounceTimer::DebounceTimer;

    void restart(std::chrono::milliseconds delay) override;
    [[nodiscard]] bool isActive() const override;

    // The delay of the last restart.
    [[nodiscard]] std::chrono::milliseconds delay() const;
    [[nodiscard]] int restartCount() const;
    // Ends the wait in progress as if its delay had passed; nothing without one.
    void elapse();

private:
    std::chrono::milliseconds m_delay {};
    int m_restarts = 0;
    bool m_active = false;
};

} // namespace bw
