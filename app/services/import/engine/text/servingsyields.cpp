#include "app/services/import/engine/text/servingsyields.h"

#include "app/services/import/engine/text/linevalidity.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/yieldsdurations.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Labels and values of a summary box are short; a longer line is text.
constexpr qsizetype longestBoxLine = 40;

// A summary box of more labels than this is a list of something else.
constexpr qsizetype mostBoxLabels = 8;

// Inside an opening bracket: a yield word and a count that does not start a decimal or fraction
// (group 1), or a count with a servings word (group 2).
const EcmaRegExp &headerYield()
{
    static const EcmaRegExp pattern(
        uR"([(（]\s*(?:(?:serves|makes|yields?|for)\s+(\d{1,3}(?:\s*(?:-|–|to)\s*\d{1,3})?)\b(?![.,/]\d|\s+\d/\d|\s?[½¼¾⅓⅔])|(\d{1,3}(?:\s*(?:-|–|to)\s*\d{1,3})?)\s*(?:servings?|portions?|people|persons?)))",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Anywhere in the line: a "for" word of one of the recipe languages and a count or range that is no
// quantity (not followed by another digit, a metric unit, a decimal or a "-"), group 1; or a count or
// range before a servings word, group 2. "на" cannot be a whole word to ASCII word boundaries, so it is
// taken as it stands. A count is never the tail of a longer number.
const EcmaRegExp &headerYieldAbroad()
{
    // clang-format off
    static const EcmaRegExp pattern(
        uR"((?:\b(?:for|für|fuer|pour|para|per|voor|dla)\b|на)\s+(?:(?:ca\.?|environ|circa|about)\s+)?)"
        uR"((\d{1,3}(?:\s*(?:-|–|bis|à|a|o|tot|do|to)\s*\d{1,3})?)(?!\d|\s*(?:g|kg|ml|cl|dl|l)\b|[.,]\d|-))"
        uR"(|(?<!\d)(\d{1,3}(?:\s*(?:-|–|bis|à|a|o|tot|do|to)\s*\d{1,3})?)\s*)"
        uR"((?:servings|serving|portions|portion|people|persons|person|personen|portionen|stücke|stück|personnes|personas|porciones|raciones|comensales|)"
        uR"(persone|porzioni|pessoas|porções|porties|osób|osoby|porcje|porcji|порции|порций|порция|персоны|персона|персон|человек|人分|人前|人份|인분))",
        EcmaFlag::IgnoreCase);
    // clang-format on
    return pattern;
}

// A count or range, optionally after "about" or "approx", with at most three words after it.
const EcmaRegExp &bareCount()
{
    static const EcmaRegExp pattern(uR"(^(?:(?:about|approx\.?)\s+)?\d{1,3}(?:\s*(?:-|–|\u2014|to)\s*\d{1,3})?(?:\s+\S+){0,3}$)", EcmaFlag::IgnoreCase);
    return pattern;
}

// The servings of group 1 of a match, else of group 2.
std::optional<QString> servingsOfGroups(const QRegularExpressionMatch &match)
{
    return servingsFrom(match.hasCaptured(1) ? match.capturedView(1) : match.capturedView(2));
}

} // namespace

const EcmaRegExp &proseYield()
{
    static const EcmaRegExp pattern(
        uR"(\b(?:serves|feeds|makes|yields)\s+(?:(?:about|around|roughly|approximately|up\s+to)\s+)?(\d{1,3}(?:\s*(?:-|–|to)\s*\d{1,3})?)\b(?![.,/]\d|\s+\d/\d|\s?[½¼¾⅓⅔])|\b(\d{1,3}(?:\s*(?:-|–|to)\s*\d{1,3})?)\s+(?:servings|portions)\b)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &bareYieldLabel()
{
    static const EcmaRegExp pattern(uR"(^(?:serves|servings?|yields?|makes|portions?)\s*:?$)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &bareTimeLabel()
{
    static const EcmaRegExp pattern(
        uR"(^(?:(?:prep(?:aration)?|cook(?:ing)?|bak(?:e|ing)|total|active|ready\s+in)(?:\s+time)?|(?:[A-Za-z\u00C0-\u024F]+[\s-]+){1,2}time|time)\s*:?$)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

std::optional<QString> servingsNamed(const QRegularExpressionMatch &yield, const QString &text)
{
    if (measureUnitAt(text, yield.capturedEnd())) {
        return std::nullopt;
    }
    return servingsOfGroups(yield);
}

std::optional<QString> servingsInHeader(const QString &line)
{
    if (const QRegularExpressionMatch bracketed = headerYield().match(line); bracketed.hasMatch()) {
        // A quantity in brackets ("for 2 cups") is the answer too: the words outside are not asked.
        return servingsNamed(bracketed, line);
    }
    if (const QRegularExpressionMatch inWords = headerYieldAbroad().match(line); inWords.hasMatch()) {
        return servingsOfGroups(inWords);
    }
    return std::nullopt;
}

std::optional<QString> bareLabel(const QString &line)
{
    if (line.size() > longestBoxLine || holdsDigitOrFraction(line) || !holdsFactWord(line)) {
        return std::nullopt;
    }
    QString label = trimmed(withoutLeadingSymbols(cleanMarkdown(cleanListMarkers(line))));
    if (!bareTimeLabel().test(label) && !bareYieldLabel().test(label)) {
        return std::nullopt;
    }
    if (label.endsWith(u':')) {
        label.chop(1);
        label = trimmed(label);
    }
    return label;
}

std::optional<QString> labelWithValue(const QString &label, const QString &valueLine)
{
    if (valueLine.size() > longestBoxLine) {
        return std::nullopt;
    }
    const QString value = trimmed(cleanMarkdown(valueLine));
    const bool duration = isBareDuration(value);
    const bool fits = bareTimeLabel().test(label) ? duration : !duration && bareCount().test(value);
    if (!fits) {
        return std::nullopt;
    }
    return label + u": "_s + value;
}

std::optional<SummaryBox> summaryBox(const QStringList &lines, qsizetype start)
{
    QStringList labels;
    qsizetype lastLabelIndex = -1;
    qsizetype i = std::max<qsizetype>(start, 0);
    while (i < lines.size() && labels.size() < mostBoxLabels) {
        if (trimmedView(lines[i]).isEmpty()) {
            ++i;
            continue;
        }
        std::optional<QString> label = bareLabel(lines[i]);
        if (!label) {
            break;
        }
        labels.append(std::move(*label));
        lastLabelIndex = i;
        ++i;
    }
    if (labels.isEmpty()) {
        return std::nullopt;
    }
    SummaryBox box;
    for (const QString &label : std::as_const(labels)) {
        while (i < lines.size() && trimmedView(lines[i]).isEmpty()) {
            ++i;
        }
        std::optional<QString> pair = i < lines.size() ? labelWithValue(label, trimmed(lines[i])) : std::nullopt;
        if (!pair) {
            if (labels.size() < 2) {
                return std::nullopt;
            }
            return SummaryBox { {}, lastLabelIndex };
        }
        box.lines.append(std::move(*pair));
        box.endIndex = i;
        ++i;
    }
    return box;
}

} // namespace bw::recipetext
