/*
 * Recognises the markers and filler lines of pasted recipe text and cuts the text into lines of
 * bounded length. Each pattern sits in a function-local static, so it is compiled on the first
 * call and shared by later ones. cleanListMarkers() runs five of the patterns over the start of a
 * line, isNumbered() reuses three of them as a test, and linesOf() stands apart, splitting at line
 * feeds and then cutting pieces beyond MaxLineLength through chunkEnd().
 */
#include "app/services/recipe_import_engine/text/listmarkers.h"

#include "app/services/recipe_import_engine/text/linescoring.h"
#include "app/services/recipe_import_engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// A chunk of an over-long line ends in this window after its start, at a sentence end or a blank.
constexpr qsizetype ChunkWindowStart = 2000;

QString withoutLeading(const EcmaRegExp &marker, const QString &text)
{
    const QRegularExpressionMatch match = marker.match(text);
    return match.hasMatch() ? text.sliced(match.capturedEnd()) : text;
}

// Where the chunk that starts at `start` ends, for a piece that runs on beyond MaxLineLength.
qsizetype chunkEnd(const QString &piece, qsizetype start)
{
    // Needs more than MaxLineLength units left after `start`, which the loop in linesOf() checks;
    // otherwise this slice and the piece[cut] below would run past the end.
    const QStringView window = QStringView(piece).sliced(start + ChunkWindowStart, MaxLineLength - ChunkWindowStart);
    const qsizetype sentenceEnd = window.lastIndexOf(u". "_s);
    if (sentenceEnd >= 0) {
        // The added one keeps the full stop in this chunk, and the next chunk begins with the
        // blank.
        return start + ChunkWindowStart + sentenceEnd + 1;
    }
    const qsizetype blank = window.lastIndexOf(u' ');
    if (blank >= 0) {
        return start + ChunkWindowStart + blank + 1;
    }
    qsizetype cut = start + MaxLineLength;
    // A cut in front of a low surrogate would tear a pair apart, so it moves back one unit and the
    // whole character goes to the next chunk.
    if (piece[cut].isLowSurrogate()) {
        --cut;
    }
    return cut;
}

} // namespace

const EcmaRegExp &bulletMarker()
{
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
    // The lookahead wants text after the marker: "Step 2: Mix" loses its opening, while a bare
    // "Step 2:" does not match and stays whole.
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
    // Only a capital after the blank makes the number a step: "2 Mix" matches, "2 eggs" and "200
    // G" do not.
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
    // Three marks are the least, with blanks allowed between them: "- - -" matches, "--" does not.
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
    // Each marker is taken off at most once and in this order, so "- 1. [ ] Flour" becomes
    // "Flour", but "1. - Flour" keeps its dash because the bullet was tried first.
    QString text = withoutLeading(bulletMarker(), line);
    text = withoutLeading(numberMarker(), text);
    text = withoutLeading(emojiNumberMarker(), text);
    text = withoutLeading(stepMarker(), text);
    text = withoutLeading(checkboxMarker(), text);
    return trimmed(text);
}

bool isNumbered(const QString &line)
{
    return numberMarker().test(line) || emojiNumberMarker().test(line) || stepMarker().test(line);
}

bool hasLetter(const QString &text)
{
    return plainLetter().test(text) || anyLetter().test(text);
}

QStringList linesOf(const QString &text)
{
    const QStringList pieces = text.split(u'\n');
    QStringList lines;
    lines.reserve(pieces.size());
    for (const QString &piece : pieces) {
        qsizetype start = 0;
        while (piece.size() - start > MaxLineLength) {
            const qsizetype end = chunkEnd(piece, start);
            lines.append(piece.sliced(start, end - start));
            start = end;
        }
        // An empty piece is kept as an empty line, so blank lines of the text survive. A piece
        // that was cut adds its remainder here, and its chunks joined give the piece back
        // unchanged.
        lines.append(start == 0 ? piece : piece.sliced(start));
    }
    return lines;
}

} // namespace bw::recipetext
