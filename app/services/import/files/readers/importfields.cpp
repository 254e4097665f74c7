/*
 * Cleans up the loose text fields of recipe exports: durations become whole minutes, category
 * words a course and tags, and links, step numbers and whole numbers are recognised. Nothing is
 * kept between calls but the compiled patterns, and a duration or number that cannot be read gives
 * an empty optional. The notations minutes() knows all end in keptMinutes(), where the range is
 * enforced. Tags go through addTag(), which compares them in the form oneLine() gives.
 */
#include "app/services/import/files/readers/importfields.h"

#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

// A longer total is dropped by keptMinutes(), not cut down to this limit.
constexpr int MaxMinutes = 527'040;

// A number with a decimal point or a decimal comma (the first "," taken as "."); 0 when it does not
// parse, as an unreadable part of a duration adds nothing.
double decimalOf(const QString &text)
{
    // A capture group that took no part in a match arrives as an empty string, so a missing day or
    // hour part counts as zero.
    if (text.isEmpty()) {
        return 0;
    }
    QString number = text;
    if (const qsizetype comma = number.indexOf(u','); comma >= 0) {
        number[comma] = u'.';
    }
    return numbertext::parseReal(number).value_or(0);
}

std::optional<int> keptMinutes(double total)
{
    if (!std::isfinite(total)) {
        return std::nullopt;
    }
    const double rounded = std::round(total); // half away from zero
    // 0.5 rounds to 1 and is kept; 0.4 rounds to 0 and is refused, as is the zero total of a text
    // without any time in it. The range is tested on the double because converting one that does
    // not fit an int is undefined.
    if (rounded < 1 || rounded > MaxMinutes) {
        return std::nullopt;
    }
    return int(rounded);
}

double fractionCharacterValue(QStringView character)
{
    switch (character.isEmpty() ? 0 : character[0].unicode()) {
    case u'½':
        return 0.5;
    case u'⅓':
        return 1.0 / 3;
    case u'⅔':
        return 2.0 / 3;
    case u'¼':
        return 0.25;
    case u'¾':
        return 0.75;
    default:
        return 0;
    }
}

double minutesInWords(const QString &text)
{
    // Expects lower-case text. Bare minutes may follow an hour: "1 h 30" is one match with 30 in
    // group 6. In "1 h 30 min" the lookahead refuses the 30, and its digit test also stops a retry
    // with just the 3, so "30 min" becomes a match of its own and is counted once. Of "10-15
    // minutes" only the 15 touches a unit and counts.
    static const EcmaRegExp timeInWords(
        u"(\\d{1,6}(?:[.,]\\d{1,3})?)?(?:\\s*(\\d{1,3})/"
        u"(\\d{1,3})|\\s*([½⅓⅔¼¾]))?\\s*(?:(hours?|hrs?|heures?|horas?|ore|ora|uur|uren|stunden?|std|h)(?![a-z])\\.?"
        u"(?:\\s*(\\d{1,2})(?!\\s*[a-z]|\\d|[.,:/"
        u"]\\d))?|(minutes?|minuten|minutos?|minuti|minuut|mins?|mn|m)(?![a-z])|(days?|jours?|tage?|d[ií]as?|giorn[oi]|dagen|dag|d)(?![a-z]))");
    double total = 0;
    for (const QRegularExpressionMatch &match : timeInWords.matchAll(text)) {
        const bool whole = match.hasCaptured(1);
        const bool written = match.hasCaptured(2);
        const bool character = match.hasCaptured(4);
        // The amount is optional in the pattern, so a unit standing alone matches too; it must add
        // nothing.
        if (!whole && !written && !character) {
            continue;
        }
        double amount = decimalOf(match.captured(1));
        if (written) {
            const double denominator = decimalOf(match.captured(3));
            // "1 1/2 hours" gives 1 + 1/2 = 1.5 here and 90 minutes below. A zero denominator adds
            // nothing instead of making the total infinite.
            amount += denominator == 0 ? 0 : decimalOf(match.captured(2)) / denominator;
        } else if (character) {
            amount += fractionCharacterValue(match.capturedView(4));
        }
        if (match.hasCaptured(5)) {
            total += amount * 60 + decimalOf(match.captured(6));
        } else if (match.hasCaptured(7)) {
            total += amount;
        } else {
            total += amount * 1440;
        }
    }
    return total;
}

const EcmaRegExp &spaces()
{
    static const EcmaRegExp pattern(u"\\s+");
    return pattern;
}

QString withoutInvisible(const QString &text)
{
    QString visible = text;
    visible.removeIf([](QChar c) { return ImportFields::isInvisible(c); });
    return visible;
}

} // namespace

bool ImportFields::isInvisible(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200B || u == 0x200C || u == 0x200D || u == 0x2060 || u == 0xFEFF;
}

std::optional<int> ImportFields::minutes(const std::optional<QString> &text)
{
    static const EcmaRegExp plainNumber(u"^\\d{1,6}(?:[.,]\\d{1,3})?$");
    static const EcmaRegExp isoTime(
        u"^p(?:(\\d{1,6}(?:[.,]\\d{1,3})?)d)?(?:t(?:(\\d{1,6}(?:[.,]\\d{1,3})?)h)?(?:(\\d{1,6}(?:[.,]\\d{1,3})?)m)?(?:(\\d{1,6}(?:[.,]\\d{1,3})?)s)?)?$");
    static const EcmaRegExp clockTime(u"(?<![\\d:.,])(\\d{1,3}):([0-5]\\d)(?::[0-5]\\d)?(?![\\d:])");

    if (!text || text->size() > 200) {
        return std::nullopt;
    }
    // The ISO and word patterns are written in lower case, so "PT1H30M" matches only after this
    // step.
    const QString value = lower(trimmedView(*text));
    if (value.isEmpty()) {
        return std::nullopt;
    }
    if (plainNumber.test(value)) {
        return keptMinutes(decimalOf(value));
    }
    if (const QRegularExpressionMatch iso = isoTime.match(value); iso.hasMatch()) {
        // "pt1h30m" gives 60 + 30 = 90, and "pt90s" gives 1.5, kept as 2. A lone "p" matches as
        // well, but its total of 0 is refused.
        return keptMinutes(decimalOf(iso.captured(1)) * 1440 + decimalOf(iso.captured(2)) * 60 + decimalOf(iso.captured(3)) + decimalOf(iso.captured(4)) / 60);
    }
    // Must come before the words: "1:30 hours" is 90 minutes here, while minutesInWords() would
    // see only "30 hours". Seconds are matched but not counted.
    if (const QRegularExpressionMatch clock = clockTime.match(value); clock.hasMatch()) {
        return keptMinutes(decimalOf(clock.captured(1)) * 60 + decimalOf(clock.captured(2)));
    }
    return keptMinutes(minutesInWords(value));
}

std::optional<QString> ImportFields::courseFrom(const QStringList &values, QStringList &tags)
{
    static const EcmaRegExp courseName(
        u"^(?:appetizer|beverage|breakfast|brunch|dessert|main|sauce|side|snack)(?:\\s+(?:dish|course))?(?:e?s)?$", EcmaFlag::IgnoreCase);

    const std::optional<QString> course = courseFor(values);
    for (const QString &value : values) {
        const QString word = trimmed(spaces().replaceAll(withoutInvisible(value), u" "_s));
        // A value is left out of the tags only if it is nothing but a course name and maps to the
        // course chosen. "Quick dessert" fails the anchored pattern and stays a tag, as does the
        // name of a different course.
        if (course && courseName.test(word) && recipetext::mapToCourseId(word) == course) {
            continue;
        }
        addTag(tags, value);
    }
    return course;
}

void ImportFields::addTag(QStringList &tags, const std::optional<QString> &value)
{
    const QString tag = oneLine(value.value_or(QString()));
    if (tag.isEmpty()) {
        return;
    }
    const QString key = lower(tag);
    // Tags differing only in case are duplicates, and the first spelling stays: "Vegan" then
    // "vegan" leaves "Vegan".
    if (std::none_of(tags.cbegin(), tags.cend(), [&key](const QString &existing) { return lower(existing) == key; })) {
        tags.append(tag);
    }
}

QString ImportFields::oneLine(const QString &text)
{
    // Invisible characters go first: one between two spaces would otherwise split the run and
    // leave both spaces behind.
    return trimmed(spaces().replaceAll(withoutInvisible(text), u" "_s));
}

bool ImportFields::isWebLink(const std::optional<QString> &text)
{
    static const EcmaRegExp webLink(u"^https?://\\S", EcmaFlag::IgnoreCase);
    return text && webLink.test(trimmed(*text));
}

QString ImportFields::withoutStepNumber(const QString &text)
{
    // "1. " and "Step 2: " match as prefixes. The lookahead keeps "1.5 cups" from losing its "1.",
    // and "10 minutes" has no mark after the number, so it does not match.
    static const EcmaRegExp stepNumber(u"^(?:\\d{1,3}[.)](?!\\d)|step\\s+\\d{1,3}[:.)])\\s*", EcmaFlag::IgnoreCase);
    return stepNumber.replace(text, u""_s);
}

std::optional<qint64> ImportFields::wholeNumber(QStringView text)
{
    const QStringView number = trimmedView(text);
    if (number.size() > 2 && (number.startsWith(u"0x") || number.startsWith(u"0X"))) {
        quint64 value = 0;
        for (const QChar c : number.sliced(2)) {
            const int digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
            // Tested before the shift, so no bits are lost: the largest value let through, shifted
            // by four bits and filled with the digit 15, is exactly the qint64 maximum. "0x1f"
            // gives 1, then 16 + 15 = 31.
            if (digit < 0 || value > (quint64(std::numeric_limits<qint64>::max()) >> 4)) {
                return std::nullopt;
            }
            value = (value << 4) | quint64(digit);
        }
        if (value > quint64(std::numeric_limits<qint64>::max())) {
            return std::nullopt;
        }
        return qint64(value);
    }
    return numbertext::parseInteger(number);
}

} // namespace bw::fileimport
