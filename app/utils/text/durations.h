#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace bw {

// The duration messages in the language shown, as the message catalogue words them; the formatting
// below is handed them by its caller.
struct DurationTexts
{
    // "45 sec"
    std::function<QString(int seconds)> seconds;
    // "2 min"
    std::function<QString(int minutes)> minutes;
    // "1 hr", "2 hrs"
    std::function<QString(int hours)> hours;
    // "1 hr 30 min"
    std::function<QString(int hours, int minutes)> hoursMinutes;
};

// The distinct durations, in whole seconds, that a step text mentions ("Bake for 1 hour and 30 minutes"
// gives 5400), in order of first mention; in the twelve languages of the program. Durations above
// 48 hours are left out.
[[nodiscard]] QList<int> stepDurations(const QString &text);

// The label of a timer: "45 sec", "2 min", "1 hr" through the texts, else minutes and seconds ("1:30").
[[nodiscard]] QString formatTimerLength(const DurationTexts &texts, int seconds);

// A recipe time such as "45 min", "2 hrs" or "1 hr 30 min"; nothing when absent or not above 0.
[[nodiscard]] std::optional<QString> formatDurationMinutes(const DurationTexts &texts, std::optional<int> minutes);

// The preparation and cooking times together, an absent one counting as 0.
[[nodiscard]] std::optional<QString> formatTotalDuration(const DurationTexts &texts, std::optional<int> prepMinutes, std::optional<int> cookMinutes);

// The text for a count above 0, else nothing.
[[nodiscard]] std::optional<QString> countOrNull(int count, const std::function<QString(int)> &format);

// The local midnight that starts the week holding the date, weeks starting on firstDayOfWeek
// (Monday 1 to Sunday 7). Where a daylight-saving change skips midnight, the day's first moment.
[[nodiscard]] QDateTime startOfWeek(const QDateTime &date, int firstDayOfWeek);

// Calendar days from the first date to the second, each taken in its own time zone; negative when the
// second is earlier. Daylight-saving changes do not count.
[[nodiscard]] qint64 calendarDaysBetween(const QDateTime &from, const QDateTime &to);

// The same wall-clock time that many calendar days later, in the same kind of time zone.
[[nodiscard]] QDateTime addDays(const QDateTime &date, qint64 days);

} // namespace bw
