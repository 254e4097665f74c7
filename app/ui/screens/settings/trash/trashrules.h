#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace bw {

class AppLocalizations;

namespace trash {

// How long a recipe stays in the trash: 30 days of 24 hours, whatever the calendar does meanwhile.
inline constexpr qint64 retentionSeconds = 2'592'000;
inline constexpr int retentionDays = 30;

// Whole 24-hour periods in the span from one time to another, truncated toward zero (never floored):
// -25 hours is -1, -23 hours is 0.
[[nodiscard]] qint64 wholeDays(const QDateTime &from, const QDateTime &to);

// The days before the start-up purge takes the recipe: 30 without a deletion time, else the time left
// of the 30 days in whole 24-hour periods, truncated toward zero; 0 and below mean it goes at the next
// start. A deletion time after now (another device's clock ran ahead) never gives more than 30.
[[nodiscard]] int daysLeft(const std::optional<QDateTime> &deletedAt, const QDateTime &now);

// "Deleted" without a deletion time; else by the whole 24-hour periods since the deletion: "Deleted
// today" for 0 and for a deletion after now, "Deleted yesterday", "Deleted 3 days ago" up to 6, and from
// 7 on the month and day of the deletion in local time ("3/7").
[[nodiscard]] QString deletedText(const std::optional<QDateTime> &deletedAt, const QDateTime &now, const AppLocalizations &texts);

// "12 days left", or "Expires today" at 0 and below.
[[nodiscard]] QString daysLeftText(int days, const AppLocalizations &texts);

// Whether the badge takes the warning colours: 7 days left and fewer.
[[nodiscard]] bool daysLeftWarns(int days);

} // namespace trash
} // namespace bw
