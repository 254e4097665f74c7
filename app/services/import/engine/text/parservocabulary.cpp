/*
 * Groundwork for reading recipe lines: what counts as blank, trimming and splitting by it, cuts
 * that respect surrogate pairs, word lists for lookup of whole texts, and patterns for durations,
 * fact words and units. Lengths and positions are UTF-16 units, except in the code point count.
 * Trimming and splitting rest on one blank test, so a change there shifts them together.
 */
#include "app/services/import/engine/text/parservocabulary.h"

#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// The same set as "\s" in ECMAScript: unlike QChar::isSpace() it takes U+FEFF and leaves out
// U+0085.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        return u == u' ' || (u >= 0x09 && u <= 0x0D);
    }
    return u == 0x00A0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The result points into the caller's characters and is valid only as long as they are. Text of
// blanks alone gives an empty view.
QStringView trimmedView(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start);
}

QString trimmed(QStringView text)
{
    return trimmedView(text).toString();
}

QString trimmed(const QString &text)
{
    const QStringView kept = trimmedView(text);
    return kept.size() == text.size() ? text : kept.toString();
}

QString trimmedStart(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.sliced(start).toString();
}

// Splits at runs of blanks, and a blank at either end leaves an empty word there: " a " gives "",
// "a", "". Even an empty text gives one empty word, so the list is never empty.
QStringList wordsOf(QStringView text)
{
    QStringList words;
    qsizetype wordStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isBlank(text[i])) {
            ++i;
            continue;
        }
        words.append(text.sliced(wordStart, i - wordStart).toString());
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        wordStart = i;
    }
    words.append(text.sliced(wordStart).toString());
    return words;
}

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate without its partner counts as one by itself.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        }
        ++count;
    }
    return count;
}

QString leftKeepingPairs(const QString &text, qsizetype length)
{
    if (length >= text.size()) {
        return text;
    }
    if (length <= 0) {
        return QString();
    }
    // A cut inside a pair moves left: for "a😀", three units long, a length of 2 gives "a".
    if (text[length].isLowSurrogate() && text[length - 1].isHighSurrogate()) {
        --length;
    }
    return text.first(length);
}

QString rightKeepingPairs(const QString &text, qsizetype length)
{
    if (length >= text.size()) {
        return text;
    }
    if (length <= 0) {
        return QString();
    }
    qsizetype start = text.size() - length;
    // Here the cut moves right, so the result is again the shorter one: "😀a" with a length of 2
    // gives "a".
    if (text[start].isLowSurrogate() && text[start - 1].isHighSurrogate()) {
        ++start;
    }
    return text.sliced(start);
}

WordList::WordList(QStringView commaSeparated)
{
    // Split at a comma plus a blank, so an entry may hold several words; a comma alone does not
    // separate.
    for (QStringView word : commaSeparated.split(u", "_s)) {
        m_words.append(word.toString());
    }
    m_sorted = m_words;
    std::sort(m_sorted.begin(), m_sorted.end());
}

const QStringList &WordList::words() const
{
    return m_words;
}

qsizetype WordList::size() const
{
    return m_words.size();
}

// A binary search, which relies on m_sorted being in the order of "<". The match is exact, case
// included.
bool WordList::contains(QStringView text) const
{
    const auto found = std::lower_bound(m_sorted.cbegin(), m_sorted.cend(), text, [](const QString &word, QStringView key) { return QStringView(word) < key; });
    return found != m_sorted.cend() && QStringView(*found) == text;
}

// One number with a unit and up to two more, as in "1 hr 15 mins". It has no capturing group, so
// it can be embedded in a larger pattern without shifting group numbers. Minutes without a unit,
// as in "1h30", count only before the end or a separator, and "m" needs a word end, so "2 medium"
// is no duration.
QStringView durationExpression()
{
    return u"(?:(?:about|approx\\.?|approximately|around|under|~)\\s*)?"
           u"(?:\\d+(?:[.,]\\d+)?(?:\\s+\\d/\\d|\\s?[½¼¾⅓⅔])?|[½¼¾⅓⅔]|\\d/\\d)(?:\\s*(?:-|–|\\u2014|to)\\s*\\d+(?:[.,]\\d+)?)?"
           u"\\s*(?:(?:hours?|hrs?|h)(?![a-z])\\.?(?:\\s?[0-5]?\\d(?=\\s*(?:$|[|•·,;.()]|[–\\u2014-]\\s)))?|(?:days?|minutes?|mins?|m)\\b\\.?)"
           u"(?:\\s+(?:hrs?|mins?)\\b\\.?)?"
           u"(?:\\s*(?:and\\s+|,\\s*)?"
           u"(?:\\d+(?:[.,]\\d+)?(?:\\s+\\d/\\d|\\s?[½¼¾⅓⅔])?|[½¼¾⅓⅔]|\\d/\\d)(?:\\s*(?:-|–|\\u2014|to)\\s*\\d+(?:[.,]\\d+)?)?"
           u"\\s*(?:(?:hours?|hrs?|h)(?![a-z])\\.?(?:\\s?[0-5]?\\d(?=\\s*(?:$|[|•·,;.()]|[–\\u2014-]\\s)))?|(?:days?|minutes?|mins?|m)\\b\\.?)"
           u"(?:\\s+(?:hrs?|mins?)\\b\\.?)?){0,2}";
}

// A word added here needs its first two letters in the table of holdsFactWord(), or lines that
// hold it may be passed over.
const EcmaRegExp &factWord()
{
    static const EcmaRegExp pattern(u"serv|yield|makes|portion|feeds|people|person|prep|cook|bak|total|active|hands|ready|time", EcmaFlag::IgnoreCase);
    return pattern;
}

bool holdsFactWord(const QString &text)
{
    // The first two letters of each word of factWord(), in lower case; case is folded without Unicode,
    // so only ASCII letters match. Most lines hold none of these pairs.
    static constexpr char16_t openings[][2] = { { u's', u'e' },
        { u'y', u'i' },
        { u'm', u'a' },
        { u'p', u'o' },
        { u'f', u'e' },
        { u'p', u'e' },
        { u'p', u'r' },
        { u'c', u'o' },
        { u'b', u'a' },
        { u't', u'o' },
        { u'a', u'c' },
        { u'h', u'a' },
        { u'r', u'e' },
        { u't', u'i' } };
    // Bit 0x20 turns "S" (0x53) into "s" (0x73); no ASCII character but a letter becomes a letter
    // by it.
    const auto lower = [](QChar c) { return c.unicode() < 0x80 ? char16_t(c.unicode() | 0x20) : char16_t(0); };
    bool found = false;
    for (qsizetype i = 0; i + 1 < text.size() && !found; ++i) {
        const char16_t first = lower(text[i]);
        const char16_t second = lower(text[i + 1]);
        found = std::any_of(std::begin(openings), std::end(openings), [&](const char16_t(&pair)[2]) { return pair[0] == first && pair[1] == second; });
    }
    return found && factWord().test(text);
}

const EcmaRegExp &measureUnit()
{
    // The closing lookahead turns down package sizes: "oz" in "14 oz can" is no measure.
    static const EcmaRegExp pattern(u"\\s*-?(?:cups?|tablespoons?|tbsps?|teaspoons?|tsps?|quarts?|qts?|pints?|gallons?|lit(?:er|re)s?|l|ml|fl\\.?\\s?oz|oz|"
                                    u"ounces?|lbs?|pounds?|g|kg|grams?)\\b(?![\\s-]+(?:jars?|bottles?|cans?|tins?|pans?|loa(?:f|ves)|bags?|containers?|"
                                    u"servings?|portions?)\\b)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Collects the runs of digits: "4 to 6" gives "4-6", and with dozens "2-3" gives "24-36". One
// count outside 1 to 200 rejects the whole text.
std::optional<QString> servingsFrom(QStringView text, bool dozens)
{
    QStringList counts;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isAsciiDigit(text[i])) {
            ++i;
            continue;
        }
        const qsizetype runStart = i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            ++i;
        }
        QStringView digits = text.sliced(runStart, i - runStart);
        // The last digit is kept, so "00" becomes "0" and fails the range check below.
        while (digits.size() > 1 && digits.front() == u'0') {
            digits = digits.sliced(1);
        }
        // Anything of four digits or more is far above the limit, however long the run is.
        if (digits.size() > 3) {
            return std::nullopt;
        }
        const int count = digits.toInt() * (dozens ? 12 : 1);
        if (count < 1 || count > 200) {
            return std::nullopt;
        }
        counts.append(QString::number(count));
    }
    if (counts.isEmpty()) {
        return std::nullopt;
    }
    return counts.join(u'-');
}

} // namespace bw::recipetext
