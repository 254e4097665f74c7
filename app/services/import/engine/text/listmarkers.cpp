#include "app/services/import/engine/text/listmarkers.h"

#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// A chunk of an over-long line ends in this window after its start, at a sentence end or a blank.
constexpr qsizetype ChunkWindowStart = 2000;

// The bullet characters of bulletMarker(), each one UTF-16 unit.
constexpr QStringView bulletCharacters = u"-*•◦▪▫▢☐☑☒□■●○◻◼▸►‣⁃·・–\u2014→✓✔+>＊";

bool isMarkerDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The class of digitOrFraction(), and with "⅛⅜⅝⅞" that of startsWithAmount().
constexpr QStringView fractionCharacters = u"½¼¾⅓⅔";
constexpr QStringView amountFractionCharacters = u"½¼¾⅓⅔⅛⅜⅝⅞";

// The list markers, and the code units each can start with. Every line is asked about each marker
// several times and almost no line opens with one, so the first unit rules most of them out without
// a search.
enum class ListMarker { Bullet, Number, EmojiNumber, Step, Checkbox };

const EcmaRegExp &patternOf(ListMarker marker)
{
    switch (marker) {
    case ListMarker::Bullet:
        return bulletMarker();
    case ListMarker::Number:
        return numberMarker();
    case ListMarker::EmojiNumber:
        return emojiNumberMarker();
    case ListMarker::Step:
        return stepMarker();
    case ListMarker::Checkbox:
        break;
    }
    return checkboxMarker();
}

bool mayOpenWith(ListMarker marker, const QString &text)
{
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    const char16_t unit = first.unicode();
    switch (marker) {
    case ListMarker::Bullet:
        return bulletCharacters.contains(first);
    case ListMarker::Number: {
        // Digits, then "." or ")".
        qsizetype end = 0;
        while (end < text.size() && isMarkerDigit(text[end])) {
            ++end;
        }
        return end > 0 && end < text.size() && (text[end] == u'.' || text[end] == u')');
    }
    case ListMarker::EmojiNumber:
        if (isMarkerDigit(first)) {
            return text.size() > 1 && (text[1].unicode() == 0xFE0F || text[1].unicode() == 0x20E3);
        }
        return (unit >= 0x2460 && unit <= 0x2473) || (unit >= 0x24F5 && unit <= 0x24FE) || (unit >= 0x2776 && unit <= 0x2793);
    case ListMarker::Step:
        // Case-insensitive without Unicode: only ASCII letters match "s"; Qt's folding of the rest
        // finds "step" wherever the pattern could.
        return (unit == u's' || unit == u'S') && text.startsWith(u"step", Qt::CaseInsensitive);
    case ListMarker::Checkbox:
        break;
    }
    return unit == u'[';
}

bool opensWith(ListMarker marker, const QString &text)
{
    return mayOpenWith(marker, text) && patternOf(marker).test(text);
}

QString withoutLeading(ListMarker marker, const QString &text)
{
    if (!mayOpenWith(marker, text)) {
        return text;
    }
    const QRegularExpressionMatch match = patternOf(marker).match(text);
    return match.hasMatch() ? text.sliced(match.capturedEnd()) : text;
}

// Where the chunk that starts at `start` ends, for a piece that runs on beyond MaxLineLength.
qsizetype chunkEnd(const QString &piece, qsizetype start)
{
    const QStringView window = QStringView(piece).sliced(start + ChunkWindowStart, MaxLineLength - ChunkWindowStart);
    const qsizetype sentenceEnd = window.lastIndexOf(u". "_s);
    if (sentenceEnd >= 0) {
        return start + ChunkWindowStart + sentenceEnd + 1;
    }
    const qsizetype blank = window.lastIndexOf(u' ');
    if (blank >= 0) {
        return start + ChunkWindowStart + blank + 1;
    }
    qsizetype cut = start + MaxLineLength;
    if (piece[cut].isLowSurrogate()) {
        --cut;
    }
    return cut;
}

} // namespace

const EcmaRegExp &bulletMarker()
{
    // The class is bulletCharacters.
    static const EcmaRegExp pattern(u"^[\\-\\*•◦▪▫▢☐☑☒□■●○◻◼▸►‣⁃·・–\\u2014→✓✔+>＊]\\s+");
    return pattern;
}

const EcmaRegExp &numberMarker()
{
    static const EcmaRegExp pattern(u"^\\d+[\\.\\)]\\s+");
    return pattern;
}

const EcmaRegExp &emojiNumberMarker()
{
    static const EcmaRegExp pattern(u"^(?:\\d\\uFE0F?\\u20E3|[\\u2460-\\u2473\\u24F5-\\u24FE\\u2776-\\u277F\\u2780-\\u2793])\\s*");
    return pattern;
}

const EcmaRegExp &stepMarker()
{
    static const EcmaRegExp pattern(u"^step\\s*\\d{1,2}\\s*[:.)\\-\\u2013]\\s*(?=\\S)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &checkboxMarker()
{
    static const EcmaRegExp pattern(u"^\\[\\s?[xX]?\\]\\s*");
    return pattern;
}

const EcmaRegExp &bareStepNumber()
{
    static const EcmaRegExp pattern(u"^\\d{1,2}\\s+(?=\\p{Lu})", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &startsWithAmount()
{
    static const EcmaRegExp pattern(u"^\\.?[\\d½¼¾⅓⅔⅛⅜⅝⅞]");
    return pattern;
}

const EcmaRegExp &digitOrFraction()
{
    static const EcmaRegExp pattern(u"[\\d½¼¾⅓⅔]");
    return pattern;
}

const EcmaRegExp &plainLetter()
{
    static const EcmaRegExp pattern(u"[A-Za-z]");
    return pattern;
}

const EcmaRegExp &nonLatinLetter()
{
    static const EcmaRegExp pattern(u"(?!\\p{Script=Latin})\\p{L}", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &ruleLine()
{
    static const EcmaRegExp pattern(u"^(?:[-=_*]\\s*){3}[-=_*\\s]*$");
    return pattern;
}

const EcmaRegExp &pictureLine()
{
    static const EcmaRegExp pattern(u"^!\\[\\[[^\\]]*\\]\\]$|^!\\[[^\\]]*\\]\\([^)]*\\)$");
    return pattern;
}

const EcmaRegExp &scaleButtonsLine()
{
    static const EcmaRegExp pattern(u"^(?:scale\\s*:?\\s*)?(?:\\d(?:[./]\\d)?\\s?[x×]\\s*)+$", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &hashtagLine()
{
    static const EcmaRegExp pattern(u"^(?:#[\\p{L}\\p{N}_]+[\\s,]*)+$", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &followLine()
{
    // An account handle counts only as the first at sign after the opening word, so that the text
    // between them never holds one; "[^@]*" then has a single way to match.
    static const EcmaRegExp pattern(u"^(?:follow|subscribe)\\b[^@]*(?<![\\w.])@[\\w.]{2}"
                                    u"|^(?:follow|subscribe)\\s+(?:(?:me|us|along)\\s+)?for\\s+more\\b"
                                    u"|\\blink\\s+in\\s+(?:(?:my|the|our)\\s+)?bio\\b",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &calorieLine()
{
    static const EcmaRegExp pattern(u"^\\d{1,4}\\s*(?:k?cal|calories)\\b", EcmaFlag::IgnoreCase);
    return pattern;
}

QString cleanListMarkers(const QString &line)
{
    QString text = withoutLeading(ListMarker::Bullet, line);
    text = withoutLeading(ListMarker::Number, text);
    text = withoutLeading(ListMarker::EmojiNumber, text);
    text = withoutLeading(ListMarker::Step, text);
    text = withoutLeading(ListMarker::Checkbox, text);
    return trimmed(text);
}

bool isNumbered(const QString &line)
{
    return opensWith(ListMarker::Number, line) || opensWith(ListMarker::EmojiNumber, line) || opensWith(ListMarker::Step, line);
}

bool isMarked(const QString &line)
{
    return opensWith(ListMarker::Bullet, line) || isNumbered(line) || opensWith(ListMarker::Checkbox, line);
}

bool isRuleLine(const QString &line)
{
    return !line.isEmpty() && QStringView(u"-=_*").contains(line.front()) && ruleLine().test(line);
}

bool isPictureLine(const QString &line)
{
    return line.startsWith(u'!') && pictureLine().test(line);
}

bool isScaleButtonsLine(const QString &line)
{
    // "scale" or a digit; case is folded without Unicode, so only ASCII letters match "s". Every
    // button has its "x" or "×".
    if (line.isEmpty() || !(line.front() == u's' || line.front() == u'S' || isMarkerDigit(line.front())))
        return false;
    const bool button = std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c == u'x' || c == u'X' || c == u'×'; });
    return button && scaleButtonsLine().test(line);
}

bool opensWithCalories(const QString &line)
{
    if (line.isEmpty() || !isMarkerDigit(line.front()))
        return false;
    // The digits and blanks are followed by "kcal", "cal" or "calories", folded without Unicode.
    qsizetype i = 0;
    while (i < line.size() && isMarkerDigit(line[i]))
        ++i;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    const QChar next = i < line.size() ? line[i] : QChar();
    return (next == u'c' || next == u'C' || next == u'k' || next == u'K') && calorieLine().test(line);
}

bool isFollowLine(const QString &line)
{
    // Case is folded without Unicode: "follow" and "subscribe" open with an ASCII letter, and Qt's
    // folding finds "link" wherever the pattern could.
    if (line.isEmpty())
        return false;
    const QChar first = line.front();
    const bool opensWithCall = first == u'f' || first == u'F' || first == u's' || first == u'S';
    return (opensWithCall || line.contains(u"link", Qt::CaseInsensitive)) && followLine().test(line);
}

bool hasLetter(const QString &text)
{
    // plainLetter() without a search.
    const bool plain = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
    return plain || anyLetter().test(text);
}

bool opensWithAmount(QStringView text)
{
    const QStringView rest = text.startsWith(u'.') ? text.sliced(1) : text;
    return !rest.isEmpty() && (isMarkerDigit(rest.front()) || amountFractionCharacters.contains(rest.front()));
}

bool holdsDigitOrFraction(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isMarkerDigit(c) || fractionCharacters.contains(c); });
}

bool mayOpenWithBareStepNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && i < 2 && isMarkerDigit(text[i]))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (digits == 0 || i == digits || i == text.size())
        return false;
    // \p{Lu}: in ASCII only "A" to "Z"; any other unit may begin an upper-case letter.
    const char16_t next = text[i].unicode();
    return next >= 0x80 || (next >= u'A' && next <= u'Z');
}

QStringList linesOf(const QString &text)
{
    // One pass that makes each line once: a paste may hold a million of them.
    QStringList lines;
    lines.reserve(text.count(u'\n') + 1);
    qsizetype pieceStart = 0;
    while (true) {
        const qsizetype newline = text.indexOf(u'\n', pieceStart);
        const qsizetype pieceEnd = newline < 0 ? text.size() : newline;
        qsizetype start = pieceStart;
        while (pieceEnd - start > MaxLineLength) {
            const qsizetype end = chunkEnd(text, start);
            lines.append(text.sliced(start, end - start));
            start = end;
        }
        lines.append(text.sliced(start, pieceEnd - start));
        if (newline < 0)
            break;
        pieceStart = newline + 1;
    }
    return lines;
}

} // namespace bw::recipetext
