/*
 * Converts between times and the text or JSON forms in which they are stored and exchanged.
 * Writing goes through isoUtcMicros, which isoUtc feeds with whole milliseconds. Reading starts at
 * timeFrom for JSON or parseTime for text, which picks between a millisecond count and an ISO
 * date. Input that doesn't parse gives nothing instead of a guessed time, and results are in UTC
 * with millisecond precision, so finer digits are lost on reading.
 */
#include "app/services/sync/synctime.h"

#include "app/utils/json.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <limits>

namespace bw::sync {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;

// Whole seconds and the fraction in microseconds, the fraction never negative.
struct SplitMicros
{
    qint64 seconds;
    qint64 micros;
};

SplitMicros split(qint64 microsSinceEpoch)
{
    qint64 seconds = microsSinceEpoch / microsPerSecond;
    qint64 micros = microsSinceEpoch % microsPerSecond;
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder. For -1 it
    // gives 0 seconds and -1 micros, which becomes -1 seconds and 999999 micros, the same instant.
    if (micros < 0) {
        micros += microsPerSecond;
        --seconds;
    }
    return { seconds, micros };
}

// Reads the digits of text[from, to) as a number; nothing when one is no digit or there are none.
std::optional<int> digits(QStringView text, qsizetype from, qsizetype to)
{
    if (from >= to || to > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        // Compares with the ASCII digits only, since QChar::isDigit would also accept digits of
        // other scripts, for which the subtraction below gives wrong values.
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDateTime> validOrNothing(const QDateTime &time)
{
    return time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<QDateTime> fromMillis(QStringView text)
{
    bool ok = false;
    // Digits too many for 64 bits clear ok, so an overflowing count gives nothing.
    const qint64 millis = text.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return validOrNothing(QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC));
}

// "YYYY-MM-DD", "T" or a blank, "hh:mm", optionally ":ss" and a fraction of any length, then "Z", an
// offset (+hh:mm, +hhmm, +hh) or nothing (UTC).
std::optional<QDateTime> fromIso(QStringView text)
{
    // The shortest accepted text, "YYYY-MM-DDThh:mm", has 16 characters. Checking the size first
    // keeps the fixed positions read here within the text.
    if (text.size() < 16 || text[4] != u'-' || text[7] != u'-' || (text[10] != u'T' && text[10] != u't' && text[10] != u' ') || text[13] != u':') {
        return std::nullopt;
    }
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 7);
    const auto day = digits(text, 8, 10);
    const auto hour = digits(text, 11, 13);
    const auto minute = digits(text, 14, 16);
    if (!year || !month || !day || !hour || !minute) {
        return std::nullopt;
    }
    qsizetype at = 16;
    int second = 0;
    int millis = 0;
    if (at < text.size() && text[at] == u':') {
        const auto seconds = digits(text, at + 1, at + 3);
        if (!seconds) {
            return std::nullopt;
        }
        second = *seconds;
        at += 3;
        if (at < text.size() && (text[at] == u'.' || text[at] == u',')) {
            const qsizetype start = ++at;
            while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
                ++at;
            }
            if (at == start) {
                return std::nullopt;
            }
            // Milliseconds from the first three digits, padded: ".5" is 500 ms, ".123456" 123 ms.
            for (qsizetype i = 0; i < 3; ++i) {
                millis = millis * 10 + (start + i < at ? text[start + i].unicode() - u'0' : 0);
            }
        }
    }
    int offsetSeconds = 0;
    if (at < text.size()) {
        const QChar sign = text[at];
        if (sign == u'Z' || sign == u'z') {
            ++at;
        } else if (sign == u'+' || sign == u'-') {
            const auto offsetHours = digits(text, at + 1, at + 3);
            if (!offsetHours) {
                return std::nullopt;
            }
            at += 3;
            int offsetMinutes = 0;
            if (at < text.size()) {
                // Steps over the colon if there is one, so "+05:30" and "+0530" both read 30
                // minutes. With "+05" the text has ended and the minutes stay 0.
                const qsizetype from = text[at] == u':' ? at + 1 : at;
                const auto minutes = digits(text, from, from + 2);
                if (!minutes) {
                    return std::nullopt;
                }
                offsetMinutes = *minutes;
                at = from + 2;
            }
            if (*offsetHours > 23 || offsetMinutes > 59) {
                return std::nullopt;
            }
            offsetSeconds = (*offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the zone makes the whole text unreadable, as in "2024-01-01T10:00Zx".
    if (at != text.size()) {
        return std::nullopt;
    }
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, second, millis);
    // The digits were checked only for being digits; this is where month 13, 30 February, hour 24
    // or second 60 is turned away.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    // The fields are local to the offset, so the offset is taken off to reach UTC: 12:00+02:00
    // becomes 10:00, and 12:00-05:30 becomes 17:30.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

} // namespace

QString isoUtc(const QDateTime &time)
{
    if (!time.isValid()) {
        return {};
    }
    return isoUtcMicros(time.toMSecsSinceEpoch() * 1000);
}

QString isoUtcMicros(qint64 microsSinceEpoch)
{
    const SplitMicros parts = split(microsSinceEpoch);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(parts.seconds, Qt::UTC);
    const QString whole = utc.toString(u"yyyy-MM-ddTHH:mm:ss");
    // Whole milliseconds get three digits, anything finer six, both padded with zeros: 5000 micros
    // give ".005Z" and 5001 give ".005001Z".
    if (parts.micros % 1000 == 0) {
        return whole + u'.' + QStringLiteral("%1").arg(parts.micros / 1000, 3, 10, QChar(u'0')) + u'Z';
    }
    return whole + u'.' + QStringLiteral("%1").arg(parts.micros, 6, 10, QChar(u'0')) + u'Z';
}

std::optional<QDateTime> parseTime(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // An ISO date has a dash at its fifth character and can't pass as all digits. Eight bare
    // digits such as "20240101" do pass, and are read as milliseconds since 1970, not as a date.
    const bool allDigits = std::all_of(text.begin() + (text[0] == u'-' ? 1 : 0), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A lone "-" has no digits to fail the test above, so the length is checked too; it then goes
    // to fromIso, which finds it too short.
    if (allDigits && text.size() > (text[0] == u'-' ? 1 : 0)) {
        return fromMillis(text);
    }
    return fromIso(text);
}

std::optional<QDateTime> timeFrom(const Json &value)
{
    if (value.is_string()) {
        return parseTime(toQString(value));
    }
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum would turn negative in the conversion below
        // and name a wrong time.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return validOrNothing(QDateTime::fromMSecsSinceEpoch(value.get<qint64>(), Qt::UTC));
    }
    // Fractional numbers, booleans, null, arrays and objects are not times.
    return std::nullopt;
}

} // namespace bw::sync
