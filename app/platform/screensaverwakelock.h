#pragma once

#include "app/platform/wakelock.h"

#include <QString>

#include <memory>

namespace bw {

// The desktop's wake lock: the session's screen saver (org.freedesktop.ScreenSaver on the session bus)
// is asked to hold off while the lock is enabled. Without a session bus, or without a screen saver
// there, it does nothing; a refusal is logged once per enable.
class ScreenSaverWakeLock final : public WakeLock
{
public:
    // The application name and reason the screen saver may show.
    ScreenSaverWakeLock(QString applicationName, QString reason);
    ~ScreenSaverWakeLock() override;

    void enable() override;
    void disable() override;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace bw
