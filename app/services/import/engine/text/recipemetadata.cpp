#include "app/services/import/engine/text/recipemetadata.h"

#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/linevalidity.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/yieldsdurations.h"
#include "app/utils/ecmaregexp.h"

#include <QSet>

namespace bw::recipetext {

using namespace Qt::StringLiterals;

namespace {

// A labelled duration: a known label (group 1) with an optional "time" (group 2), one or two other
// words ending in "time" (group 3) or "time" alone (group 4), an optional separator (group 5) and the
// duration (group 6). The label must not directly follow a Latin letter.
const EcmaRegExp &timeFact()
{
    static const EcmaRegExp pattern(
        QString(u"(?<![A-Za-z\\u00C0-\\u024F])(?:(prep(?:aration)?|cook(?:ing)?|bak(?:e|ing)|total|active|hands[\\s-]on|ready\\s+in)(\\s*time)?"
                u"|((?:[A-Za-z\\u00C0-\\u024F]+[\\s-]+){1,2}time)|(time))\\s*(?:([:\\-–])\\s*)?("
            % durationExpression() % u")"),
        EcmaFlag::IgnoreCase);
    return pattern;
}

// A text that is only a duration apart from punctuation and blanks; group 1 is the duration.
const EcmaRegExp &besideYield()
{
    static const EcmaRegExp pattern(QString(u"^[\\s,;.()–-]*(" % durationExpression() % u")[\\s.)]*$"), EcmaFlag::IgnoreCase);
    return pattern;
}

// "Serving:", "Portion:", "Serving size" and the like; group 1 is " size", group 2 the value.
const EcmaRegExp &servingLabel()
{
    static const EcmaRegExp pattern(u"^(?:serving|portion)(?:(\\s+size)\\b\\s*:?|\\s*:)\\s*(.*)$", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &wholeCount()
{
    static const EcmaRegExp pattern(u"^\\d{1,3}(?:\\s*(?:-|–|to)\\s*\\d{1,3})?\\W*$");
    return pattern;
}

// "!" or "?" at the end, or a full stop that does not close the abbreviation "min", "mins", "hr",
// "hrs", "h" or "m". Each alternative of the look-behind has one length, as PCRE2 requires.
const EcmaRegExp &sentenceEnd()
{
    static const EcmaRegExp pattern(u"[!?]$|(?<!\\bmins|\\bmin|\\bhrs|\\bhr|\\bh|\\bm)\\.$", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &factSeparator()
{
    static const EcmaRegExp pattern(u"\\s*[|•·]\\s*");
    return pattern;
}

const EcmaRegExp &secondClause()
{
    static const EcmaRegExp pattern(u"[,;:]\\s*(?!or\\b)\\p{L}", EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &otherLabel()
{
    static const EcmaRegExp pattern(u"^\\p{L}[\\p{L} ]{0,24}:\\s*\\S", EcmaFlag::Unicode);
    return pattern;
}

// Words that say nothing besides the facts of a part: "plus", "overnight", "each", "servings" ...
const QSet<QString> &fillerWords()
{
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QStringView word : QStringView(u"plus, chilling, resting, marinating, overnight, soaking, cooling, standing, freezing, setting, proving, "
                                                  u"rising, approx, about, time, each, per, batch, inactive, total, active, and, at, least, optional, serving, "
                                                  u"servings, portion, portions, people, person, persons, hour, hours, hr, hrs, minute, minutes, min, mins")
                                          .split(u", "))
            set.insert(word.toString());
        return set;
    }();
    return words;
}

// The part with the matched stretch replaced by one blank.
QString blankedOut(const QString &text, qsizetype start, qsizetype length)
{
    return text.first(start) + u' ' + text.sliced(start + length);
}

// The words of the rest that are neither filler nor shorter than two letters.
qsizetype otherWordCount(const QString &rest)
{
    qsizetype count = 0;
    for (const QString &word : notLetters().split(rest.toLower())) {
        if (codePointCount(word) >= 2 && !fillerWords().contains(word))
            ++count;
    }
    return count;
}

// What the walk over the parts of one line keeps; the first value of each kind wins.
struct FactWalk
{
    QStringList notes;
    std::optional<QString> servings;
    std::optional<int> prep;
    std::optional<int> cook;
    std::optional<int> total;
    std::optional<int> active;
    std::optional<int> besideYield;
    bool bareVerbAlone = false;
    bool bareVerbWasCook = false;
    int factCount = 0;
};

void keepFirst(std::optional<int> &slot, std::optional<int> value)
{
    if (!slot)
        slot = value;
}

} // namespace

// A whole line of servings in other languages: a "for" word and a count with a people or portion
// word (group 1), a portion label with a colon and a count (group 2), or a count directly followed by
// a people or portion word (group 3).
const EcmaRegExp &yieldAbroad()
{
    static const EcmaRegExp pattern(
        u"^\\(?(?:(?:für|fuer|ergibt|pour|para|rinde|per|dosi\\s+per|voor|rende|dla|на)\\s+(?:(?:ca\\.?|environ|circa|etwa|unos|unas)\\s+)?"
        u"(\\d{1,3}(?:\\s*(?:-|–|bis|à|a|o|tot|do)\\s*\\d{1,3})?)\\s*"
        u"(?:personen|portionen|stück|stücke|personnes|personas|porciones|raciones|comensales|persone|porzioni|pessoas|porções|porties|stuks|osób|osoby"
        u"|porcj[ei]|порци[ийя]|персон[ыа]?|человек|人分|人前|人份|인분)"
        u"|(?:portionen|porciones|raciones|porzioni|porções|rendimento|rendimiento|dosi|porties|porcje|порции|ergibt)\\s*[:：]\\s*"
        u"(\\d{1,3}(?:\\s*(?:-|–|bis|à|a|o|tot|do)\\s*\\d{1,3})?)(?:\\s+[^\\s\\d]+)?"
        u"|(\\d{1,3}(?:\\s*(?:-|–|bis|à|a|o|tot|do)\\s*\\d{1,3})?)\\s*"
        u"(?:personen|portionen|stück|stücke|personnes|personas|porciones|raciones|comensales|persone|porzioni|pessoas|porções|porties|stuks|osób|osoby"
        u"|porcj[ei]|порци[ийя]|персон[ыа]?|человек|人分|人前|人份|인분))\\)?$",
        EcmaFlag::IgnoreCase);
    return pattern;
}

bool mayBeYieldAbroad(QStringView text)
{
    // Every alternative ends the line in a people or portion word (before an optional ")"), except
    // the portion label, which has its colon. Case is folded as the pattern folds it.
    if (text.contains(u':') || text.contains(u'：'))
        return true;
    QStringView rest = text;
    if (rest.endsWith(u')'))
        rest.chop(1);
    if (rest.isEmpty())
        return false;
    // The last letters of those words: Latin n k e s i b y, Cyrillic и й я н ы а к, and 分 前 份 분.
    const QChar last = rest.back().toLower();
    return QStringView(u"nkesiby\u0438\u0439\u044F\u043D\u044B\u0430\u043A\u5206\u524D\u4EFD\uBD84").contains(last);
}

std::optional<MetadataResult> extractMetadata(const QString &line, MetadataOptions options)
{
    const bool headerZone = options.section == Section::Unknown && !options.contentBegun;
    if (line.size() > 160 || !holdsDigitOrFraction(line) || isNumbered(line))
        return std::nullopt;
    const QString cleaned = trimmed(withoutLeadingSymbols(cleanMarkdown(cleanListMarkers(line))));

    if (line.size() <= 48) {
        if (const QRegularExpressionMatch abroad = mayBeYieldAbroad(cleaned) ? yieldAbroad().match(cleaned) : QRegularExpressionMatch(); abroad.hasMatch()) {
            QString count = abroad.captured(1);
            if (count.isNull())
                count = abroad.captured(2);
            if (count.isNull() && headerZone)
                count = abroad.captured(3);
            if (!count.isNull()) {
                if (std::optional<QString> servings = servingsFrom(count))
                    return MetadataResult { {}, std::nullopt, Metadata { std::move(servings), std::nullopt, std::nullopt } };
            }
        }
    }

    if (!holdsFactWord(line))
        return std::nullopt;
    if (cleaned.isEmpty() || cleaned.size() > 120)
        return std::nullopt;

    if (const QRegularExpressionMatch label = servingLabel().match(cleaned); label.hasMatch()) {
        std::optional<QString> servings;
        const QString value = label.captured(2);
        if (label.capturedStart(1) < 0 && wholeCount().test(value))
            servings = servingsFrom(value);
        QStringList notes;
        if (!servings)
            notes.append(cleaned); // "Serving size: 1 cup (240 ml)"
        return MetadataResult { notes, std::nullopt, Metadata { std::move(servings), std::nullopt, std::nullopt } };
    }

    const bool endsLikeSentence = sentenceEnd().test(cleaned);
    QStringList parts;
    for (const QString &piece : factSeparator().split(cleaned)) {
        const QString part = trimmed(withoutLeadingSymbols(piece));
        if (!part.isEmpty())
            parts.append(part);
    }

    FactWalk walk;
    for (const QString &part : std::as_const(parts)) {
        std::optional<YieldStatement> yield = yieldIn(part);
        const bool opensWithYield = yield && yield->start == 0;
        QString rest = yield ? blankedOut(part, yield->start, yield->length) : part;

        int timeFacts = 0;
        bool opensWithLabelledTime = false;
        bool bareVerb = false;
        QStringList extraNotes;
        const QList<QRegularExpressionMatch> facts = timeFact().matchAll(rest);
        for (const QRegularExpressionMatch &fact : facts) {
            QString label = fact.captured(1);
            if (label.isNull())
                label = fact.captured(3);
            if (label.isNull())
                label = fact.captured(4);
            label = label.toLower();
            const std::optional<int> minutes = durationMinutes(fact.captured(6));
            const bool labelled = fact.capturedStart(2) >= 0 || fact.capturedStart(5) >= 0;
            if (labelled && fact.capturedStart() == 0)
                opensWithLabelledTime = true;
            if (label.contains(u"prep"_s)) {
                keepFirst(walk.prep, minutes);
            } else if (label.contains(u"cook"_s) || label.contains(u"bak"_s)) {
                keepFirst(walk.cook, minutes);
                if (!labelled && (label == u"cook"_s || label == u"bake"_s)) {
                    bareVerb = true;
                    walk.bareVerbWasCook = label == u"cook"_s;
                }
            } else if (label.startsWith(u"total"_s) || label.startsWith(u"ready"_s) || label == u"time"_s) {
                keepFirst(walk.total, minutes);
            } else if (label.startsWith(u"active"_s) || label.startsWith(u"hands"_s)) {
                keepFirst(walk.active, minutes);
            } else {
                // Any other "... time": a step of the method ("Chilling time: 2 hours") there, else a note.
                if (options.section == Section::Instructions)
                    return std::nullopt;
                if (!minutes)
                    continue;
                extraNotes.append(trimmed(fact.captured()));
            }
            ++timeFacts;
        }
        for (auto it = facts.crbegin(); it != facts.crend(); ++it)
            rest = blankedOut(rest, it->capturedStart(), it->capturedLength());

        if (!yield && !facts.isEmpty()) {
            const QString stripped = trimmedStart(rest);
            yield = yieldIn(stripped);
            rest = yield ? blankedOut(stripped, yield->start, yield->length) : rest;
        }

        const int partFacts = timeFacts + (yield ? 1 : 0);
        if (yield) {
            if (yield->servings) {
                if (!walk.servings)
                    walk.servings = yield->servings;
            } else {
                extraNotes.append(part); // a quantity: "Makes 2 cups"
            }
        }
        if (partFacts == 1 && extraNotes.size() == 1)
            extraNotes.first() = part;
        walk.notes.append(extraNotes);

        if (partFacts > 0) {
            if (timeFacts == 0 && holdsDigitOrFraction(rest)) {
                if (const QRegularExpressionMatch beside = besideYield().match(rest); beside.hasMatch())
                    keepFirst(walk.besideYield, durationMinutes(beside.captured(1))); // "Serves 4, 30 minutes"
            }
            const qsizetype otherWords = otherWordCount(rest);
            qsizetype allowed = 0;
            if (opensWithYield || (opensWithLabelledTime && headerZone))
                allowed = headerZone && !endsLikeSentence ? 6 : 3;
            if (otherWords > allowed)
                return std::nullopt;
            if (secondClause().test(rest) && ((opensWithYield && !headerZone) || (!opensWithYield && otherWords > 0)))
                return std::nullopt;
            if (bareVerb) {
                if (otherWords > 0)
                    return std::nullopt;
                walk.bareVerbAlone = true;
            }
            walk.factCount += partFacts;
        } else if (isBareDuration(part)) {
            keepFirst(walk.besideYield, durationMinutes(part));
        } else {
            // Besides its facts a line may carry a short remark or a label of its own ("Difficulty:
            // easy"), but only after a fact, and never as all it says.
            const bool remark = otherLabel().test(part) || wordsOf(part).size() <= 3;
            if (parts.size() == 1 || walk.factCount == 0 || !remark)
                return std::nullopt;
        }
    }

    if (walk.factCount == 0)
        return std::nullopt;
    // "Bake 30 minutes" and "Cook 20 minutes." are steps, not facts.
    if (walk.bareVerbAlone && (endsLikeSentence || (walk.factCount == 1 && (!headerZone || !walk.bareVerbWasCook))))
        return std::nullopt;
    return MetadataResult {
        walk.notes,
        walk.total ? walk.total : walk.besideYield,
        Metadata { walk.servings, walk.prep ? walk.prep : walk.active, walk.cook },
    };
}

} // namespace bw::recipetext
