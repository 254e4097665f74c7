#pragma once

namespace bw {

// Keeps the screen from dimming or locking while a screen that is read from afar (cooking mode) is
// open. enable() and disable() may be called in any order; only the last one counts.
class WakeLock
{
public:
    virtual ~WakeLock() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
};

} // namespace bw
