#pragma once

#include <QString>
#include <QStringView>

namespace bw {

class Clock;

// Ids of rows made on this device from the clock: the kind's prefix and the time in milliseconds
// ("recipe_1718000000000"). Two rows of one kind made within the same millisecond would collide, so
// the time part is unique per prefix within the process: when the millisecond was already given out
// for the prefix, the next free one is taken. Safe to call from any thread.
[[nodiscard]] QString newTimeId(QStringView prefix, const Clock &clock);

// The same, with the time in microseconds (used where an id must show finer order).
[[nodiscard]] QString newMicrosTimeId(QStringView prefix, const Clock &clock);

} // namespace bw
