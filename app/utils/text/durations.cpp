#include "app/utils/text/durations.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A longer span is no timer to run while cooking (a dough that proves for days).
constexpr int longestStepSeconds = 48 * 60 * 60;

// Ordered by size: a part of a duration joins the one before it only when its unit is smaller.
enum class TimeUnit { Seconds = 1, Minutes = 2, Hours = 3 };

// The capture groups of the duration pattern.
enum DurationGroup {
    Number = 1, // "1", "2,5", "1.25"
    NumberGlyph, // "½" after a number
    NumberNumerator, // "1" of "1 1/2"
    NumberDenominator, // "2" of "1 1/2"
    Glyph, // "½" alone
    Numerator, // "1" of "1/2" alone
    Denominator,
    HourWord,
    MinutesAfterHours, // "30" of "1 h 30"
    MinuteWord,
    SecondWord,
};

const EcmaRegExp &durationPattern()
{
    // One duration: an amount, an optional range tail whose second number is not used, and a unit word.
    // Latin and Cyrillic unit words must not run on into a letter; minutes may follow an hour word
    // directly ("1 h 30") unless more digits or a word other than a connector come after them.
    // clang-format off
    static const EcmaRegExp pattern(QStringView(
        u"(?<![\\da-zA-ZÀ-ɏЀ-ӿ/.,])"
        u"(?:(\\d{1,3}(?:[.,]\\d{1,2})?)(?:\\s*([½¼¾⅓⅔])|\\s+(\\d)/(\\d))?|([½¼¾⅓⅔])|(\\d)/(\\d))"
        u"(?:\\s*(?:-|–|—|~|〜|～|to|or|bis|oder|a|al|o|à|ou|tot|of|do|lub|до|или)\\s*\\d{1,3}(?:[.,]\\d{1,2})?)?"
        u"\\s*-?\\s*"
        u"(?:((?:(?:hours?|hrs?|h|stunden?|std\\.?|horas?|heures?|ore|ora|uur|uren|godzin[aęy]?|godz\\.?|час(?:а|ов)?)(?!\\p{L})"
            u"|時間|시간|(?:个|個)?小时|(?:个|個)?小時|(?:个|個)?钟头))"
            u"(?:\\s*(\\d{1,2})(?!\\d|[.,:/]\\d|\\s*(?!(?:à|a|et|e|y|and|und|o|ou|en|i|и)(?!\\p{L}))\\p{L}))?"
        u"|((?:(?:minutes?|mins?\\.?|minuten?|minutos?|minuti|minuuts?|minut[aęy]?|минут[ауы]?|мин\\.?)(?!\\p{L})|分钟|分鐘|分間|分(?!の)|분))"
        u"|((?:(?:seconds?|secs?\\.?|sekunden?|sek\\.?|segundos?|seg\\.?|secondes?|secondi|secondo|seconden?|sekund[aęy]?|секунд[ауы]?|сек\\.?)(?!\\p{L})"
            u"|秒钟|秒鐘|秒間|秒|초)))"),
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    // clang-format on
    return pattern;
}

double glyphValue(QStringView glyph)
{
    if (glyph == u"½") {
        return 0.5;
    }
    if (glyph == u"¼") {
        return 0.25;
    }
    if (glyph == u"¾") {
        return 0.75;
    }
    if (glyph == u"⅓") {
        return 1.0 / 3.0;
    }
    if (glyph == u"⅔") {
        return 2.0 / 3.0;
    }
    return 0;
}

double digits(QStringView text)
{
    return double(numbertext::parseInteger(text).value_or(0));
}

double fraction(QStringView numerator, QStringView denominator)
{
    const double divisor = digits(denominator);
    return divisor == 0 ? 0 : digits(numerator) / divisor;
}

// A decimal comma is read as a point: "2,5 Stunden" is two and a half hours.
double decimal(QString number)
{
    if (const qsizetype comma = number.indexOf(u','); comma >= 0) {
        number[comma] = u'.';
    }
    return numbertext::parseReal(number).value_or(0);
}

// How many units one match counts: "1½", "1 1/2", "2,5", "½" or "1/2".
double amountOf(const QRegularExpressionMatch &match)
{
    if (match.hasCaptured(Numerator)) {
        return fraction(match.capturedView(Numerator), match.capturedView(Denominator));
    }
    if (!match.hasCaptured(Number)) {
        return glyphValue(match.capturedView(Glyph));
    }
    double amount = decimal(match.captured(Number)) + glyphValue(match.capturedView(NumberGlyph));
    if (match.hasCaptured(NumberNumerator)) {
        amount += fraction(match.capturedView(NumberNumerator), match.capturedView(NumberDenominator));
    }
    return amount;
}

struct DurationPart
{
    int seconds = 0;
    TimeUnit unit = TimeUnit::Seconds;
};

DurationPart partOf(const QRegularExpressionMatch &match)
{
    const double amount = amountOf(match);
    if (match.hasCaptured(HourWord)) {
        const double minutes = match.hasCaptured(MinutesAfterHours) ? digits(match.capturedView(MinutesAfterHours)) : 0;
        return { int(std::round(amount * 3600) + minutes * 60), TimeUnit::Hours };
    }
    if (match.hasCaptured(MinuteWord)) {
        return { int(std::round(amount * 60)), TimeUnit::Minutes };
    }
    return { int(std::round(amount)), TimeUnit::Seconds };
}

// What may stand between two parts of one duration: "1 hour and 30 minutes", "2 minutes, 30 seconds".
bool joinsParts(QStringView between)
{
    static const EcmaRegExp joiner(u"^[\\s,]*(?:and|und|y|et|e|en|i|и|과|와)?[\\s,]*$", EcmaFlag::Unicode);
    return joiner.test(between.toString());
}

QList<int> withoutLongOrRepeated(const QList<int> &durations)
{
    QList<int> kept;
    QSet<int> seen;
    for (int seconds : durations) {
        if (seconds <= longestStepSeconds && !seen.contains(seconds)) {
            seen.insert(seconds);
            kept.append(seconds);
        }
    }
    return kept;
}

// Minutes above 0 in the largest units that fit.
QString minutesText(const DurationTexts &texts, int minutes)
{
    if (minutes < 60) {
        return texts.minutes(minutes);
    }
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    return rest == 0 ? texts.hours(hours) : texts.hoursMinutes(hours, rest);
}

} // namespace

QList<int> stepDurations(const QString &text)
{
    QList<int> durations;
    qsizetype previousEnd = 0;
    TimeUnit previousUnit = TimeUnit::Seconds;
    for (const QRegularExpressionMatch &match : durationPattern().matchAll(text)) {
        const DurationPart part = partOf(match);
        if (part.seconds < 1) {
            continue;
        }
        const QStringView between = QStringView(text).sliced(previousEnd, match.capturedStart() - previousEnd);
        if (!durations.isEmpty() && part.unit < previousUnit && joinsParts(between)) {
            durations.last() += part.seconds;
        } else {
            durations.append(part.seconds);
        }
        previousEnd = match.capturedEnd();
        previousUnit = part.unit;
    }
    return withoutLongOrRepeated(durations);
}

QString formatTimerLength(const DurationTexts &texts, int seconds)
{
    if (seconds < 60) {
        return texts.seconds(seconds);
    }
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (rest == 0) {
        return minutesText(texts, minutes);
    }
    return numbertext::toFixed(minutes, 0) + u':' + numbertext::toFixed(rest, 0).rightJustified(2, u'0');
}

std::optional<QString> formatDurationMinutes(const DurationTexts &texts, std::optional<int> minutes)
{
    if (!minutes || *minutes <= 0) {
        return std::nullopt;
    }
    return minutesText(texts, *minutes);
}

std::optional<QString> formatTotalDuration(const DurationTexts &texts, std::optional<int> prepMinutes, std::optional<int> cookMinutes)
{
    return formatDurationMinutes(texts, prepMinutes.value_or(0) + cookMinutes.value_or(0));
}

std::optional<QString> countOrNull(int count, const std::function<QString(int)> &format)
{
    if (count <= 0) {
        return std::nullopt;
    }
    return format(count);
}

QDateTime startOfWeek(const QDateTime &date, int firstDayOfWeek)
{
    const QDate day = date.date();
    const int distance = ((day.dayOfWeek() - firstDayOfWeek) % 7 + 7) % 7;
    return day.addDays(-distance).startOfDay(Qt::LocalTime);
}

qint64 calendarDaysBetween(const QDateTime &from, const QDateTime &to)
{
    return from.date().daysTo(to.date());
}

QDateTime addDays(const QDateTime &date, qint64 days)
{
    // QDateTime already counts calendar days and keeps the wall-clock time and the kind of time zone.
    return date.addDays(days);
}

} // namespace bw
