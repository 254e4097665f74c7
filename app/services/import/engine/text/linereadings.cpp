/*
 * Judges what a line of recipe text says and whether it goes on with the line before it. The word
 * lists and patterns are function-local statics, built at the first call and handed out by
 * reference; no other state is kept. The readings combine them with the cooking verbs and
 * ingredientScore(), and instructionScore() is the matching measure for steps. In wrapped text,
 * goesOnStep() and goesOnIngredient() make the decision, while joinWrapped() takes it as made and
 * joins whatever it is given.
 */
#include "app/services/import/engine/text/linereadings.h"

#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// The text up to its first blank: the first piece of a split at blanks.
QStringView firstWord(QStringView text)
{
    // Text that opens with a blank gives an empty view, and text without a blank comes back whole.
    const auto blank = std::find_if(text.cbegin(), text.cend(), isBlank);
    return QStringView(text.cbegin(), blank);
}

bool startsWithActionVerbLowered(const QString &text)
{
    return startsWithActionVerb(text.toLower());
}

} // namespace

const WordList &connectives()
{
    static const WordList words(u"in, into, on, using, with, when, once, while, meanwhile, after, before, then, next, finally, first, now, if, to, "
                                u"carefully, gradually, slowly, gently, lightly, quickly");
    return words;
}

// Looked up after isActionVerb() has matched, so an entry that is missing from actionVerbs() would
// have no effect.
const WordList &nounLikeVerbs()
{
    static const WordList words(u"bread, brown, cool, cream, crisp, cube, dip, drizzle, drop, dry, dust, fillet, garnish, glaze, layer, mash, mince, "
                                u"oil, pack, pat, puree, roast, roll, rub, season, slice, spoon, spread, sprinkle, squeeze, stuff, taste, toast, top, "
                                u"warm, whip");
    return words;
}

const WordList &compoundPrefixes()
{
    static const WordList words(u"all, extra, self, semi, non, low, full, half, well, medium, high, bite, oven, room, deep, stir, pan, slow, quick, "
                                u"heavy, light, gluten, dairy, sugar, fat, store, free");
    return words;
}

// Nothing may follow the closing mark, not even a blank, so the text has to be trimmed at its end.
const EcmaRegExp &sentenceEnding()
{
    static const EcmaRegExp pattern(u"[.!。！][\"\\u201D\\u2019)\\]]?$");
    return pattern;
}

const EcmaRegExp &sentenceClosed()
{
    static const EcmaRegExp pattern(u"[.!?:。！？][\"\\u201D\\u2019)\\]]?$");
    return pattern;
}

// The \b before the word group keeps "sand" from counting as "and"; the punctuation marks need no
// such boundary.
const EcmaRegExp &hangingEnd()
{
    static const EcmaRegExp pattern(
        u"(?:[,;(/&-]|\\b(?:and|or|the|a|an|of|with|to|in|into|on|onto|over|for|at|by|from|until|then|plus|about|per))$", EcmaFlag::IgnoreCase);
    return pattern;
}

// Letters of scripts without case, such as Chinese, are not in \p{Ll}, so a line that opens with
// one does not count as a lower-case start.
const EcmaRegExp &lowerStart()
{
    static const EcmaRegExp pattern(u"^\\p{Ll}", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &orderGoesOn()
{
    static const EcmaRegExp pattern(u"^(?:the|a|an|all|both|each|your|some|in|into|on|onto|over|with|together|until|well|everything|it|them|out|up|off|"
                                    u"down|gently|lightly|evenly|generously|thoroughly|immediately|to\\s+taste|for\\s+(?:about\\s+|around\\s+|another\\s+|"
                                    u"at\\s+least\\s+|up\\s+to\\s+)?(?:\\d|a\\s+(?:few|couple)|one|two|three|four|five|ten|several))\\b",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// The group makes ^ apply to the whole duration expression, whatever alternatives it holds.
const EcmaRegExp &opensWithDuration()
{
    static const EcmaRegExp pattern(QString(u"^(?:" + durationExpression() + u")"), EcmaFlag::IgnoreCase);
    return pattern;
}

// The lookbehind leaves out a describing word set off by a comma: "2 onions, large" is complete,
// while "2 cups all-purpose" still waits for its noun.
const EcmaRegExp &describingEnd()
{
    static const EcmaRegExp pattern(u"(?<!,)\\s(?:all-purpose|plain|self-raising|self-rising|whole|wholemeal|olive|vegetable|extra-virgin|virgin|"
                                    u"unsalted|salted|black|white|brown|red|green|yellow|light|dark|fresh|freshly|dried|ground|granulated|powdered|icing|"
                                    u"caster|baking|heavy|double|single|sour|sweet|unsweetened|sweetened|semi-sweet|bittersweet|hot|cold|warm|boneless|"
                                    u"skinless|kosher|sea|coarse|fine|finely|roughly|thinly|large|medium|small|low-sodium|smoked|toasted|roasted)$",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Case-sensitive on purpose of the match: "finely chopped" is a tail, "Finely chopped" is not. One
// "." or ")" may follow, so "drained)" fits as well.
const EcmaRegExp &ingredientTail()
{
    static const EcmaRegExp pattern(u"^(?:(?:(?:very|finely|roughly|thinly|coarsely|freshly|lightly|thickly|well)\\s+)?[a-z]{2,}ed(?:\\s+(?:and|or)\\s+"
                                    u"(?:(?:finely|roughly|thinly|coarsely)\\s+)?[a-z]{2,}ed)*|to\\s+(?:taste|serve|garnish|finish|decorate)|"
                                    u"for\\s+(?:frying|greasing|dusting|serving|drizzling|garnish|brushing|sprinkling|the\\s+pan|deep[-\\s]frying)|"
                                    u"at\\s+room\\s+temperature|optional|divided|plus\\s+(?:more|extra)\\b.{0,40}|or\\s+(?:more|to\\s+taste)\\b.{0,20}|"
                                    u"as\\s+needed|if\\s+(?:desired|needed|using))[.)]?$");
    return pattern;
}

const EcmaRegExp &brokenWord()
{
    static const EcmaRegExp pattern(u"([\\p{L}\\p{N}]+)-$", EcmaFlag::Unicode);
    return pattern;
}

// Works on the first word. A verb there needs something to act on; a connective there needs a verb
// later in the line. Text that opens with an amount is refused before either case is tried.
bool readsAsStep(const QString &text)
{
    if (text.isEmpty() || opensWithAmount(text)) {
        return false;
    }
    const QStringList words = wordsOf(text.toLower());
    const QString first = bareWord(words.front());
    const bool ends = sentenceEnding().test(text);
    if (isActionVerb(first)) {
        // A verb alone is no order, and "of" after it makes it a noun, as in "Drizzle of honey".
        if (words.size() < 2 || bareWord(words[1]) == u"of") {
            return false;
        }
        // The rest of the line starts with the blank after the first word, which must be trimmed
        // because orderGoesOn() is anchored at the start. "Season to taste" leaves "to taste" and
        // passes; "Season salt" leaves "salt" and fails.
        if (nounLikeVerbs().contains(first) && !orderGoesOn().test(trimmedStart(QStringView(text).sliced(firstWord(text).size())))) {
            return false;
        }
        // Without a closing stop three words are needed: "Add salt" fails, "Add salt." and "Add
        // the salt" pass.
        return ends || words.size() >= 3;
    }
    if (connectives().contains(first)) {
        // A colon on the first or second word marks a label, such as "To serve:", even if a verb
        // follows.
        if (words.front().endsWith(u':') || (words.size() >= 2 && words[1].endsWith(u':'))) {
            return false;
        }
        // In "Once cooled, cut into squares." the stop lets the five words through, and "cut" is
        // the verb that makes it a step.
        if (ends || words.size() >= 6) {
            return std::any_of(words.cbegin() + 1, words.cend(), [](const QString &word) { return isActionVerb(bareWord(word)); });
        }
    }
    return false;
}

bool readsAsProse(const QString &text)
{
    if (!sentenceEnding().test(text)) {
        return false;
    }
    // Scripts written without blanks give too few words to count, so their text is measured in
    // code points instead and needs at least 8.
    return wordsOf(text).size() >= 4 || (nonLatinLetter().test(text) && codePointCount(text) > 7);
}

bool readsAsAmountLine(const QString &text)
{
    // "10 minutes" opens with a number but is a time, and "2 Add the flour" opens with a step
    // number; both would otherwise be scored as amounts.
    if (!opensWithAmount(text) || opensWithDuration().test(text) || numberedWithoutStop(text)) {
        return false;
    }
    return looksLikeIngredient(text);
}

bool mayEndList(const QString &text)
{
    // sentenceEnding() does not cover "?", hence the separate test. The limits admit at most 59
    // UTF-16 units and 7 words.
    if (text.size() >= 60 || wordsOf(text).size() >= 8 || !hasLetter(text) || sentenceEnding().test(text) || text.endsWith(u'?')) {
        return false;
    }
    return !startsWithActionVerbLowered(text);
}

double instructionScore(const QString &text)
{
    static const EcmaRegExp stepTime(u"\\d\\s*(minutes?|mins?|hours?|hrs?|seconds?|secs?)");
    static const EcmaRegExp temperature(u"\\d\\s*(?:°\\s*)?[FCfc]");
    static const EcmaRegExp nextSentence(u"[.;,]\\s+[A-Z]");

    const qsizetype n = text.size();
    const QString lower = text.toLower();
    // Length alone gives 0.2 from 41 to 80 units and 0.3 above that; below 15 units it costs 0.3,
    // which the final clamp keeps from going under zero.
    double score = n <= 40 ? 0.0 : 0.2;
    if (n > 80) {
        score += 0.1;
    }
    if (n < 15) {
        score -= 0.3;
    }
    if (containsActionVerb(text)) {
        score += 0.4;
        if (startsWithActionVerb(lower)) {
            score += 0.3;
        }
    }
    if (stepTime.test(lower)) {
        score += 0.2;
    }
    if (temperature.test(text)) {
        score += 0.2;
    }
    if (text.endsWith(u'.')) {
        score += 0.1;
    }
    if (nextSentence.test(text)) {
        score += 0.1;
    }
    return std::clamp(score, 0.0, 1.0);
}

bool looksLikeIngredient(const QString &text)
{
    // The comparison is strict: "Salt and pepper" collects four times 0.1 for being short,
    // unbroken and without a verb, and that is not enough without an amount.
    return ingredientScore(text) > 0.4;
}

bool looksLikeInstruction(const QString &text)
{
    return instructionScore(text) > 0.4;
}

bool runsOn(const QString &previous, const QString &line)
{
    if (!lowerStart().test(line) || sentenceClosed().test(previous)) {
        return false;
    }
    // After a short line, a cooking verb is taken as a new order: "add the onion" does not run on
    // from "Heat the oil", but it does from "Heat the oil and". From 20 units on, the line is
    // taken as wrapped whatever its first word.
    if (previous.size() < 20 && !hangingEnd().test(previous)) {
        return !startsWithActionVerbLowered(line);
    }
    return true;
}

bool goesOnStep(const QString &previous, const QString &line, bool paragraphBreak, bool numberedRun)
{
    const bool previousEnds = sentenceClosed().test(previous);
    // Across a paragraph break both signs are needed, an unfinished sentence and a lower-case
    // start; this comes first so that a numbered run cannot reach over the break.
    if (paragraphBreak) {
        return !previousEnds && lowerStart().test(line);
    }
    if (numberedRun || hangingEnd().test(previous)) {
        return true;
    }
    if (lowerStart().test(line)) {
        return previousEnds ? !startsWithActionVerbLowered(line) : runsOn(previous, line);
    }
    // The line does not start in lower case here, so the previous line must be long enough to have
    // been wrapped. If both lines open with an amount, they are taken as separate entries.
    if (!previousEnds && previous.size() >= 25) {
        if (opensWithAmount(line)) {
            return !opensWithAmount(previous);
        }
        // The view points into a lower-cased temporary that lives until the end of this statement;
        // bareWord() returns its own string, so that is long enough.
        const QString first = bareWord(firstWord(line.toLower()));
        if (!isActionVerb(first)) {
            return !connectives().contains(first);
        }
    }
    return false;
}

bool goesOnIngredient(const QString &lastIngredient, const QString &previous, const QString &line, bool paragraphBreak)
{
    // Brackets are counted over the whole ingredient gathered so far, while the hanging end below
    // is looked for in the previous line.
    const bool openBracket = lastIngredient.count(u'(') > lastIngredient.count(u')');
    const bool amount = opensWithAmount(line);
    // Inside an open bracket an amount need not start a new ingredient: after "1 can tomatoes
    // (about", the line "400 g)" closes the bracket and goes on.
    if (openBracket && !paragraphBreak && (!amount || closesBracket(line))) {
        return true;
    }
    if (amount) {
        return false;
    }
    const bool hanging = openBracket || hangingEnd().test(previous);
    if (paragraphBreak) {
        return hanging && lowerStart().test(line);
    }
    // The last case rejoins "2 cups all-purpose" and "flour"; the limit of three words keeps
    // longer lines apart.
    return hanging || ingredientTail().test(line) || (describingEnd().test(previous) && lowerStart().test(line) && wordsOf(line).size() <= 3);
}

bool closesBracket(QStringView text)
{
    const qsizetype close = text.indexOf(u')');
    const qsizetype open = text.indexOf(u'(');
    // "400 g)" gives true; "(400 g)" gives false, because its bracket opens first.
    return close >= 0 && (open < 0 || close < open);
}

QString joinWrapped(const QString &previous, const QString &line)
{
    if (previous.endsWith(u'-') && lowerStart().test(line)) {
        const QRegularExpressionMatch broken = brokenWord().match(rightKeepingPairs(previous, 40));
        if (broken.hasMatch()) {
            // Lower-cased to match the prefix list. "choco" is not in it, so the hyphen goes and
            // "chocolate" results; "sugar" is, so "sugar-free" keeps it, and the digit in "1-"
            // keeps "1-inch" whole.
            const QString word = broken.captured(1).toLower();
            const bool keepsHyphen = compoundPrefixes().contains(word)
                || std::any_of(word.cbegin(), word.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || QStringView(u"½¼¾⅓⅔").contains(c); });
            return (keepsHyphen ? previous : previous.chopped(1)) + line;
        }
    }
    return previous + u' ' + line;
}

bool numberedWithoutStop(const QString &text)
{
    if (!mayOpenWithBareStepNumber(text))
        return false;
    const QRegularExpressionMatch number = bareStepNumber().match(text);
    // Judging the rest alone separates a step number from an amount: "1 cup flour" leaves "cup
    // flour", which opens with neither a verb nor a connective.
    return number.hasMatch() && readsAsStep(text.sliced(number.capturedEnd()));
}

} // namespace bw::recipetext
