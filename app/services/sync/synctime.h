#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// The one writer and the one reader of the times the sync sends, stores and receives.
namespace bw::sync {

// UTC ISO-8601 with a three-digit fraction and "Z" ("2026-12-19T15:04:05.123Z"), six digits when the
// time has microseconds. An invalid time gives an empty text.
[[nodiscard]] QString isoUtc(const QDateTime &time);
// The same from microseconds since 1970-01-01 UTC, which keeps a fraction QDateTime cannot hold.
[[nodiscard]] QString isoUtcMicros(qint64 microsSinceEpoch);

// Leniently: ISO-8601 with "T" or a blank, "Z", an offset or neither (then UTC), no fraction or one of
// any length (microseconds kept to the millisecond), or an integer of milliseconds since 1970. Nothing
// for anything else.
[[nodiscard]] std::optional<QDateTime> parseTime(QStringView text);
// A JSON member's time: text as parseTime reads it, or an integer of milliseconds; nothing else.
[[nodiscard]] std::optional<QDateTime> timeFrom(const Json &value);

} // namespace bw::sync
