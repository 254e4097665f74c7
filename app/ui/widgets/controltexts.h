#pragma once

#include <QObject>
#include <QString>

namespace bw {

// The count of a navigation row: the number in decimal, "9999+" from 10000 on.
[[nodiscard]] QString rowCountText(qint64 count);

// The number a control's badge shows: the count in decimal.
[[nodiscard]] QString badgeText(qint64 count);

} // namespace bw
