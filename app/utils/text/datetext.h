#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

// Dates and times written the way a language writes them, from ICU skeletons: "MMMd" ("Jan 5"),
// "MMMEd" ("Mon, Jan 5"), "MMMMEEEEd", "EEEE", "E", "MMM", "MMMM" for days and "jm" for times of day.
namespace bw {

// A calendar day in the language's pattern for the skeleton. The day is formatted at its midnight in
// UTC, so no time zone moves it to a neighbour.
[[nodiscard]] QString dateSkeletonText(QDate date, QStringView skeleton, QStringView localeName);

// A time of day in the language's pattern for the skeleton ("jm": "6:30 PM", "18:30").
[[nodiscard]] QString timeSkeletonText(QTime time, QStringView skeleton, QStringView localeName);

// A moment as a local date and time without a zone, with milliseconds, and microseconds only when there
// are any: "2026-03-10T12:00:00.000", "2026-03-10T12:00:00.000250".
[[nodiscard]] QString localIsoTime(qint64 microsSinceEpoch);

} // namespace bw
