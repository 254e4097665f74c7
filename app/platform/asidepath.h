#pragma once

#include <QString>
#include <QStringView>

namespace bw {

// Where a file that cannot be used is moved aside, beside itself and never over an earlier one:
// "<file>.<reason>-<UTC time>" (as "yyyyMMdd-HHmmss"), and "-2", "-3" … after it while that name is
// taken. nowMillis is the time since the epoch.
[[nodiscard]] QString freeAsidePath(const QString &filePath, QStringView reason, qint64 nowMillis);

} // namespace bw
