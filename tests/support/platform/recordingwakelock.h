#pragma once

#include "app/platform/wakelock.h"

namespace bw {

// Records the state asked for, for tests.
class RecordingWakeLock final : public WakeLock
{
public:
    void enable() override
    {
        held = true;
        ++enables;
    }
    void disable() override
    {
        held = false;
        ++disables;
    }

    bool held = false;
    int enables = 0;
    int disables = 0;
};

} // namespace bw
