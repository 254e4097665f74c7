/*
 * Sorts out lines that cannot be an ingredient or a step. Each kind has a strict test for lines
 * found anywhere and a milder one for lines that stood under a heading; cleanLines() chooses
 * between them and lets group headings through untested. Cleaning can leave a heading with nothing
 * below it, which withoutIdleHeadings() then removes. aggressiveParse() uses no headings: it
 * assigns lines by comparing their two scores and applies the strict tests.
 */
#include "app/services/import/engine/text/linevalidity.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

bool holdsBlank(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), isBlank);
}

qsizetype wordCount(QStringView text)
{
    const QStringView words = trimmedView(text);
    return words.isEmpty() ? 0 : wordsOf(words).size();
}

bool isIngredientNonWord(const QString &text)
{
    return descriptorWords().contains(text) || sectionWords().contains(text);
}

using LineTest = bool (*)(const QString &);

// Both sets are searched with the trimmed text, so they must hold trimmed strings. They know
// texts, not positions: a line that repeats one from under a heading gets the milder test too.
// Order and duplicates are kept.
QStringList cleanLines(const QStringList &lines, const QSet<QString> &underHeading, const QSet<QString> &groupHeadings, LineTest listed, LineTest valid)
{
    QStringList kept;
    for (const QString &line : lines) {
        const QString text = trimmed(line);
        // Group headings are checked first because a heading such as "For the sauce:" would fail
        // both ingredient tests on its colon.
        if (groupHeadings.contains(text) || (underHeading.contains(text) && listed(text)) || valid(text)) {
            kept.append(text);
        }
    }
    return kept;
}

} // namespace

const WordList &sectionWords()
{
    static const WordList words(u"ingredients, directions, instructions, method, steps, notes, tips, recipe, servings, serves, yield, prep time, "
                                u"cook time, total time, nutrition");
    return words;
}

const WordList &descriptorWords()
{
    static const WordList words(u"medium, large, small, optional, fresh, dried, chopped, minced, diced, sliced, cubed, grated, to taste, as needed, "
                                u"for garnish, or more");
    return words;
}

// The group ties ^ and $ to the whole expression, so a line with more than the duration, such as
// "10 minutes rest", does not match.
const EcmaRegExp &bareDuration()
{
    static const EcmaRegExp pattern(QString(u"^(?:" + durationExpression() + u")$"), EcmaFlag::IgnoreCase);
    return pattern;
}

bool isBareDuration(const QString &line)
{
    // A duration has a number and a unit of hours, minutes or days ("h", "m" or "d" in ASCII, folded
    // without Unicode); most lines lack one of them and are told without a search.
    const bool unit = std::any_of(line.cbegin(), line.cend(), [](QChar c) {
        // Setting bit 0x20 turns "H" (0x48) into "h" (0x68) and leaves "h" as it is.
        const char16_t lower = c.unicode() | 0x20;
        return lower == u'h' || lower == u'm' || lower == u'd';
    });
    return unit && holdsDigitOrFraction(line) && bareDuration().test(line);
}

bool isValidInstruction(const QString &line)
{
    static const EcmaRegExp bareStepNumber(u"^\\d+\\.?$");

    if (bareStepNumber.test(line)) {
        return false;
    }
    const QString lower = trimmed(line.toLower());
    if (sectionWords().contains(lower)) {
        return false;
    }
    const bool blank = holdsBlank(line);
    // A leading verb makes a short line enough: "Mix well" passes here, although it has too few
    // words for the last test.
    if (line.size() > 5 && blank && startsWithActionVerb(lower)) {
        return true;
    }
    // One unbroken word is no step in Latin script, but a whole sentence may look like this in a
    // script written without blanks.
    if (!blank) {
        return nonLatinLetter().test(line) && codePointCount(line) > 2;
    }
    return line.size() > 9 && wordCount(line) >= 3;
}

// Under a heading, "Stir" alone is accepted, which isValidInstruction() refuses for want of a
// blank.
bool isListedInstruction(const QString &line)
{
    static const EcmaRegExp bareStepLabel(u"^(?:step\\s*)?\\d+\\s*[.:)]?$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp stepEnd(u"[.。)]$");

    if (codePointCount(line) <= 2 || !hasLetter(line)) {
        return false;
    }
    const QString lower = line.toLower();
    // Labels must be refused before the test for a closing mark, which "Step 3." would pass.
    if (bareStepLabel.test(line) || sectionWords().contains(lower)) {
        return false;
    }
    if (stepEnd.test(line) || startsWithActionVerb(lower) || wordCount(line) >= 3) {
        return true;
    }
    return nonLatinLetter().test(line);
}

bool isValidIngredient(const QString &line)
{
    static const EcmaRegExp bareNumber(u"^\\d+$");
    static const EcmaRegExp numberClutter(u"^[\\d\\s\\.\\,\\-\\/\\(\\)]+$");

    if (line.size() <= 2 || bareNumber.test(line) || isIngredientNonWord(trimmed(line.toLower()))) {
        return false;
    }
    // Refuses three-letter scraps in Latin script: "Egg" fails here but passes
    // isListedIngredient(), and "Eggs" passes both.
    if (!holdsBlank(line) && line.size() < 4 && !nonLatinLetter().test(line)) {
        return false;
    }
    if (numberClutter.test(line) || line.endsWith(u':')) {
        return false;
    }
    return hasLetter(line) && !isBareDuration(line);
}

bool isListedIngredient(const QString &line)
{
    static const EcmaRegExp singleLetter(u"^[A-Za-z]$");

    // A single Latin letter is taken for a stray mark, while one character of another script, such
    // as "盐", can be a whole ingredient.
    if (!hasLetter(line) || (line.size() == 1 && singleLetter.test(line)) || line.endsWith(u':')) {
        return false;
    }
    return !isIngredientNonWord(line.toLower()) && !isBareDuration(line);
}

QStringList cleanIngredients(const QStringList &lines, const QSet<QString> &underHeading, const QSet<QString> &groupHeadings)
{
    return cleanLines(lines, underHeading, groupHeadings, isListedIngredient, isValidIngredient);
}

QStringList cleanInstructions(const QStringList &lines, const QSet<QString> &underHeading, const QSet<QString> &groupHeadings)
{
    return cleanLines(lines, underHeading, groupHeadings, isListedInstruction, isValidInstruction);
}

// Compares lines with the set exactly, so both must be trimmed alike. With headings A and B, the
// list A, B, x loses A because B follows it directly, then B as the only heading left at the top,
// and x remains.
QStringList withoutIdleHeadings(const QStringList &lines, const QSet<QString> &groupHeadings)
{
    if (groupHeadings.isEmpty()) {
        return lines;
    }
    QStringList kept;
    qsizetype headings = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool heading = groupHeadings.contains(lines[i]);
        if (heading && (i + 1 == lines.size() || groupHeadings.contains(lines[i + 1]))) {
            continue;
        }
        headings += heading ? 1 : 0;
        kept.append(lines[i]);
    }
    // A single heading above the whole list says nothing.
    if (headings == 1 && groupHeadings.contains(kept.front())) {
        kept.removeFirst();
    }
    return kept;
}

ImportedRecipe aggressiveParse(const QString &text)
{
    QStringList ingredients;
    QStringList instructions;
    for (const QString &line : linesOf(text)) {
        const QString trimmedLine = trimmed(line);
        if (trimmedLine.isEmpty()) {
            continue;
        }
        // Markup and list markers go before scoring, because they would hide an amount or verb at
        // the start of the line.
        const QString cleaned = cleanListMarkers(cleanMarkdown(trimmedLine));
        if (cleaned.size() < 3) {
            continue;
        }
        const double ingredientLike = ingredientScore(cleaned);
        const double stepLike = instructionScore(cleaned);
        // A tie goes to the step branch. A line that wins as an ingredient but fails its test is
        // dropped, not tried as a step: "30 minutes" scores about 0.7 against 0.0 and is then
        // refused as a bare duration.
        if (ingredientLike > stepLike && ingredientLike > 0.3) {
            if (isValidIngredient(cleaned)) {
                ingredients.append(cleaned);
            }
        } else if (stepLike > 0.3 && isValidInstruction(cleaned)) {
            instructions.append(cleaned);
        }
    }
    return ImportedRecipe(u"Imported Recipe"_s, ingredients, instructions);
}

} // namespace bw::recipetext
