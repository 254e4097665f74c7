/*
 * Judges a parsed recipe by simple tests on its lines. titleNeedsRecovery matches a title against
 * known non-titles; recoverTitleFromSegment then looks for a better one in up to three stretches
 * of the text, stopping at the first that holds a candidate. Within a stretch, looksLikeTitle
 * decides which lines may compete and scoreCandidate ranks them. scoreParseConfidence is separate
 * and adds up weighted signs that the text was understood. Apart from the patterns, which are
 * built once, no state is kept between calls.
 */
#include "app/services/import/engine/text/titlerecovery.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/services/import/engine/text/sectionheadings.h"
#include "app/utils/ecmaregexp.h"

#include <QList>

#include <algorithm>

namespace bw::recipetext {

using namespace Qt::StringLiterals;

namespace {

// An exact comparison, case included; surrounding blanks are the caller's to remove.
bool isDefaultTitle(const QString &title)
{
    return title.isEmpty() || title == u"Untitled Recipe"_s || title == u"Imported Recipe"_s;
}

// Lines that a parser takes for a title when it finds none: nutrition, headings, servings and times.
bool namesNoDish(const QString &lowerTitle)
{
    // These patterns are case-sensitive and written in lower case, so the title must be
    // lower-cased before it gets here. The one for method headings is anchored at its end: "how to
    // make" alone is caught, "how to make pancakes" is not.
    static const QList<EcmaRegExp> patterns = [] {
        QList<EcmaRegExp> list;
        for (const QStringView pattern : {
                 u"^macros?\\s+per\\s+serving",
                 u"^nutrition\\s+(facts|info|per)",
                 u"^\\d+\\s*(cal|kcal)(ories)?\\b",
                 u"^ingredients?\\s*[\\(:]",
                 u"^(how\\s+to\\s+make|instructions?|method|directions?|steps?|preparation)\\s*[:\\s]*$",
                 u"^(serves?|yield[s]?|makes|servings?)\\s*[:\\s\\d]",
                 u"^(prep|cook|total|active|cooking)\\s+time\\s*:",
             })
            list.append(EcmaRegExp(pattern));
        return list;
    }();
    return std::any_of(patterns.cbegin(), patterns.cend(), [&](const EcmaRegExp &pattern) { return pattern.test(lowerTitle); });
}

// The word boundary keeps a unit from matching the start of a longer word: "200 g flour" matches,
// "3 Greek Salads" does not.
const EcmaRegExp &amountWithUnitStart()
{
    static const EcmaRegExp pattern(u"^\\d+\\s*(g|ml|oz|lb|lbs|tbsp|tsp|cup|cups|kg|tablespoon|teaspoon|cloves?)\\b", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &bareNumber()
{
    static const EcmaRegExp pattern(u"^\\d+\\s*$");
    return pattern;
}

const EcmaRegExp &macrosLine()
{
    static const EcmaRegExp pattern(u"^macros?\\s+per\\s+serving", EcmaFlag::IgnoreCase);
    return pattern;
}

// Words a section or a fact line opens with.
const EcmaRegExp &sectionWordStart()
{
    static const EcmaRegExp pattern(
        u"^(ingredients?|how to make|macros|how to|method|instructions?|directions?|steps?|preparation|prep time|cook time|total time|"
        u"serves?|yields?|makes|note[s]?|tip[s]?|nutrition)",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// How an introduction opens: "One of the best", "A simple", "If you".
const EcmaRegExp &blurbStart()
{
    static const EcmaRegExp pattern(u"^(one\\s+of|a\\s+(popular|simple|classic|delicious|quick|healthy|new|tasty|fresh|favorite)|an\\s+|"
                                    u"the\\s+(most|best|easiest|tastiest|perfect)|if\\s+you|when\\s+you|truly|made\\s+with|packed\\s+with|"
                                    u"perfect\\s+for|great\\s+for)\\b",
        EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &amountDigit()
{
    static const EcmaRegExp pattern(u"[\\d½¼¾⅓⅔⅛⅜⅝⅞]");
    return pattern;
}

qsizetype lengthWithoutBlanks(QStringView text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !isBlank(c); });
}

// A filter of vetoes: one failed test is enough to drop the line, whatever its score would be.
bool looksLikeTitle(const QString &line, const QStringList &steps)
{
    // Also guarantees that the line has a last character for the punctuation test below.
    if (line.size() < 3 || line.size() > 50)
        return false;
    // The steps are compared as whole lines, so a step that was joined or altered in parsing does
    // not match its source line here.
    if (readsAsAmountLine(line) || steps.contains(line))
        return false;
    static const QString sentenceEnds = u".,:!?;"_s;
    // One comma is allowed, as in "Chicken, Leek and Ham Pie"; two or more read as a list or a
    // sentence.
    if (sentenceEnds.contains(line.back()) || line.count(u',') > 1)
        return false;
    if (sectionWordStart().test(line) || detectSectionHeader(line) != Section::Unknown)
        return false;
    if (blurbStart().test(line) || amountWithUnitStart().test(line))
        return false;
    // Blanks, digits and signs count against the line: with 20 characters it needs at least 10
    // matches of anyLetter().
    if (double(anyLetter().matchAll(line).size()) < double(line.size()) * 0.5)
        return false;
    if (line.contains(u"://"_s) || line.contains(u"www."_s))
        return false;
    return !bareNumber().test(line);
}

// Adds up points for length, capitals and number of words; only the order of the scores matters.
// "Lemon Drizzle Cake" has 18 characters and 3 capitalised words: 30 + 32 + 40 + 20 = 122. "bake
// until golden brown" has 23 and no capitals: 30 + 27 + 0 + 20 = 77.
int scoreCandidate(const QString &line)
{
    const qsizetype n = line.size();
    QStringList words;
    for (const QString &word : wordsOf(line)) {
        // Words of one character are left out so that an "a" does not lower the share of capitals.
        if (word.size() >= 2)
            words.append(word);
    }
    if (words.isEmpty())
        return 0;
    int score = n >= 15 && n <= 35 ? 30 : n >= 10 && n <= 45 ? 20 : 10;
    // Of two lines that are otherwise equal, the shorter one wins.
    score += int(std::clamp<qsizetype>(50 - n, 0, 50));
    const auto capitalised = std::count_if(words.cbegin(), words.cend(), [](const QString &word) { return word[0] >= u'A' && word[0] <= u'Z'; });
    const double share = double(capitalised) / double(words.size());
    // One small word in four costs nothing: "Rice with Black Beans" has 3 of 4 and still gets the
    // full 40.
    if (share >= 0.75)
        score += 40;
    else if (share >= 0.5)
        score += 20;
    if (words.size() >= 2 && words.size() <= 5)
        score += 20;
    else if (words.size() >= 6 && words.size() <= 7)
        score += 5;
    return score;
}

} // namespace

bool titleNeedsRecovery(const QString &title)
{
    const QString text = trimmed(title);
    if (isDefaultTitle(text))
        return true;
    // Lower-cased because namesNoDish() ignores no case itself.
    if (namesNoDish(text.toLower()))
        return true;
    return amountWithUnitStart().test(text) || bareNumber().test(text);
}

std::optional<QString> recoverTitleFromSegment(const QString &text, const QStringList &steps)
{
    // Blank lines are dropped first, so the positions and distances below count only lines with
    // content.
    QStringList lines;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (QString kept = trimmed(line); !kept.isEmpty())
            lines.append(std::move(kept));
    }

    // The best title-like line from `from` up to `to`, the upper one of equal scores.
    const auto bestInRange = [&](qsizetype from, qsizetype to) -> std::optional<QString> {
        std::optional<QString> best;
        int bestScore = 0;
        // A start before the text is raised to 0 and an end beyond it is cut off, so callers may
        // pass plain offsets such as method - 8.
        for (qsizetype i = std::max<qsizetype>(from, 0); i < to && i < lines.size(); ++i) {
            if (!looksLikeTitle(lines[i], steps))
                continue;
            const int score = scoreCandidate(lines[i]);
            // The strict comparison keeps the upper line on a tie; testing best as well lets a
            // first candidate with a score of 0 count.
            if (!best || score > bestScore) {
                best = lines[i];
                bestScore = score;
            }
        }
        return best;
    };
    const auto firstHeading = [&](Section section) -> qsizetype {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (detectSectionHeader(lines[i]) == section)
                return i;
        }
        return -1;
    };

    // The title usually stands within the eight lines above the method.
    const qsizetype method = firstHeading(Section::Instructions);
    // False both without a method heading (-1) and with one on the first line, which has nothing
    // above it.
    if (method > 0) {
        if (std::optional<QString> title = bestInRange(method - 8, method))
            return title;
    }
    const qsizetype ingredients = firstHeading(Section::Ingredients);
    if (ingredients >= 0 && ingredients < method) {
        if (std::optional<QString> title = bestInRange(ingredients + 1, method))
            return title;
    }
    // Last resort: the first twelve lines, or the twelve after a "macros per serving" line if
    // there is one.
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (macrosLine().test(lines[i])) {
            start = i + 1;
            break;
        }
    }
    return bestInRange(start, start + 12);
}

// The weights add up to 1: 0.1 each for the two headings, the title and having steps, 0.2 for
// amounts, 0.25 for coverage and 0.15 for a plausible ingredient count.
double scoreParseConfidence(const ImportedRecipe &recipe, const QString &text)
{
    double score = 0;
    bool ingredientsHeading = false;
    bool methodHeading = false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const Section section = detectSectionHeader(line.toString());
        ingredientsHeading = ingredientsHeading || section == Section::Ingredients;
        methodHeading = methodHeading || section == Section::Instructions;
    }
    if (ingredientsHeading)
        score += 0.1;
    if (methodHeading)
        score += 0.1;
    if (!isDefaultTitle(recipe.title()))
        score += 0.1;

    const QStringList &ingredients = recipe.ingredients();
    // Guards the division by the size. With a digit or fraction in 3 of 4 lines this adds 0.15.
    if (!ingredients.isEmpty()) {
        const auto withAmount = std::count_if(ingredients.cbegin(), ingredients.cend(), [](const QString &line) { return amountDigit().test(line); });
        score += 0.2 * double(withAmount) / double(ingredients.size());
    }

    // Both sides are counted without blanks, so changed spacing does not alter the share. If the
    // lists hold 320 of 400 characters, 0.25 * 0.8 = 0.2 is added. A text without content skips
    // the division.
    if (const qsizetype textLength = lengthWithoutBlanks(text); textLength > 0) {
        qsizetype covered = 0;
        for (const QString &line : ingredients)
            covered += lengthWithoutBlanks(line);
        for (const QString &line : recipe.instructions())
            covered += lengthWithoutBlanks(line);
        score += 0.25 * std::clamp(double(covered) / double(textLength), 0.0, 1.0);
    }

    if (ingredients.size() >= 2 && ingredients.size() <= 50)
        score += 0.15;
    if (!recipe.instructions().isEmpty())
        score += 0.1;
    // Keeps rounding errors in the sum from leaving the promised range.
    return std::clamp(score, 0.0, 1.0);
}

} // namespace bw::recipetext
