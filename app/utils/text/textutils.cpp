#include "app/utils/text/textutils.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/text/windows1252.h"
#include "app/utils/utf8.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Accented lower-case Latin letters and the plain letters they fold to.
const QHash<char16_t, QStringView> &accentFolds()
{
    static const QHash<char16_t, QStringView> folds = [] {
        struct Fold
        {
            QStringView plain;
            QStringView accented;
        };
        const Fold table[] = {
            { u"a", u"áàâäãåāăą" },
            { u"e", u"éèêëēėęě" },
            { u"i", u"íìîïīįı" },
            { u"o", u"óòôöõøōő" },
            { u"u", u"úùûüūůű" },
            { u"c", u"çćčĉ" },
            { u"n", u"ñńň" },
            { u"y", u"ýÿ" },
            { u"s", u"šśş" },
            { u"z", u"žźż" },
            { u"d", u"đďð" },
            { u"g", u"ğ" },
            { u"l", u"ł" },
            { u"r", u"ř" },
            { u"t", u"ť" },
            { u"th", u"þ" },
            { u"ss", u"ß" },
            { u"ae", u"æ" },
            { u"oe", u"œ" },
        };
        QHash<char16_t, QStringView> folds;
        for (const Fold &fold : table) {
            for (QChar letter : fold.accented) {
                folds.insert(letter.unicode(), fold.plain);
            }
        }
        return folds;
    }();
    return folds;
}

// What the lead bytes of two- and three-byte UTF-8 sequences look like when read as Windows-1252.
constexpr std::array<QStringView, 3> mojibakeMarkers = { u"\u00C2", u"\u00C3", u"\u00E2\u20AC" };

qsizetype countMojibakeMarkers(QStringView text)
{
    qsizetype count = 0;
    for (QStringView marker : mojibakeMarkers) {
        for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + marker.size())) {
            ++count;
        }
    }
    return count;
}

// The bytes that a Windows-1252 reading turned into this text, or nothing when some character cannot
// come from such a reading. Every character of the code page is in the Basic Multilingual Plane, so a
// surrogate (paired or not) rules the text out just as any other unit above 255 outside the table.
std::optional<QByteArray> windows1252Bytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar unit : text) {
        if (unit.unicode() <= 0xFF) {
            bytes.append(char(unit.unicode()));
            continue;
        }
        const auto found = std::find(windows1252::highCharacters.begin(), windows1252::highCharacters.end(), unit.unicode());
        if (found == windows1252::highCharacters.end()) {
            return std::nullopt;
        }
        bytes.append(char(0x80 + (found - windows1252::highCharacters.begin())));
    }
    return bytes;
}

QString sentenceCase(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.unicode() <= 127; });
}

QString foldAccents(const QString &text)
{
    // Most texts are ASCII, where lower-casing needs no Unicode case tables; the ingredient
    // suggestions fold thousands of names on every keystroke.
    if (isAscii(text)) {
        if (std::none_of(text.cbegin(), text.cend(), [](QChar unit) { return unit >= u'A' && unit <= u'Z'; })) {
            return text;
        }
        QString lower = text;
        for (QChar &unit : lower) {
            if (unit >= u'A' && unit <= u'Z') {
                unit = QChar(unit.unicode() + (u'a' - u'A'));
            }
        }
        return lower;
    }
    return foldLowerCasedAccents(text.toLower());
}

QString foldLowerCasedAccents(const QString &lower)
{
    if (isAscii(lower)) {
        return lower;
    }
    // Accented letters are few among the others, which are copied a run at a time; the table holds no
    // ASCII letter, so those need no look-up.
    const QHash<char16_t, QStringView> &folds = accentFolds();
    const QStringView letters(lower);
    QString folded;
    folded.reserve(lower.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < letters.size(); ++at) {
        if (letters[at].unicode() <= 127) {
            continue;
        }
        const auto fold = folds.constFind(letters[at].unicode());
        if (fold != folds.cend()) {
            folded.append(letters.sliced(runStart, at - runStart));
            folded.append(*fold);
            runStart = at + 1;
        }
    }
    folded.append(letters.sliced(runStart));
    return folded;
}

QString repairMojibake(const QString &text)
{
    const qsizetype markers = countMojibakeMarkers(text);
    if (markers == 0) {
        return text;
    }
    const std::optional<QByteArray> bytes = windows1252Bytes(text);
    if (!bytes) {
        return text;
    }
    const std::optional<QString> decoded = utf8::decodeStrict(*bytes).text;
    if (!decoded || countMojibakeMarkers(*decoded) >= markers) {
        return text;
    }
    return *decoded;
}

DisplayTitle normalizeTitle(const QString &title, NormalizeTitleOptions options)
{
    static const EcmaRegExp leadingBracket(u"^\\[([^\\]]+)\\]\\s*");
    static const EcmaRegExp wrapping(u"^\\((.*)\\)$");
    static const EcmaRegExp trailingParen(u"\\s*\\(([^()]+)\\)\\s*$");

    DisplayTitle result;
    result.title = leadingBracket.replace(title.trimmed(), QString()).trimmed();
    if (const QRegularExpressionMatch wrapped = wrapping.match(result.title); wrapped.hasMatch()) {
        result.title = wrapped.captured(1).trimmed();
    }
    if (options.extractQualifier) {
        if (const QRegularExpressionMatch trailing = trailingParen.match(result.title); trailing.hasMatch()) {
            result.qualifier = sentenceCase(trailing.captured(1).trimmed());
            result.title = result.title.left(trailing.capturedStart()).trimmed();
            if (result.title.isEmpty()) {
                result.title = *result.qualifier;
                result.qualifier.reset();
            }
        }
    }
    result.title = result.title.replace(u'—', u'-').replace(u'–', u'-').trimmed();
    if (result.qualifier && result.qualifier->isEmpty()) {
        result.qualifier.reset();
    }
    return result;
}

QString withShortcut(const QString &text, const std::optional<QString> &shortcut)
{
    return shortcut ? text + u"   "_s + *shortcut : text;
}

} // namespace bw
