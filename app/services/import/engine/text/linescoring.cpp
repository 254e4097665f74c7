/*
 * Measures how much a line looks like an ingredient and holds the verbs and units that this rests
 * on. The unit list is the single source for unitsPattern(), from which the three unit patterns
 * are built, so a new unit reaches them all. ingredientScore() weighs signs and gives a grade,
 * while isLikelyIngredientLine() rules lines out one condition at a time. Verb tests compare bare
 * words exactly, so their text must be in lower case first.
 */
#include "app/services/import/engine/text/linescoring.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// Entries are single words, since lookups pass one bare word at a time. Both "saute" and "sauté"
// are listed because accents are not folded.
constexpr QStringView actionVerbText
    = u"add, adjust, bake, baste, beat, blend, boil, braise, bread, bring, broil, brown, brush, carve, check, chill, chop, coat, combine, cook, cool, "
      u"cover, cream, crisp, crush, cube, cut, dice, dip, divide, drain, drizzle, drop, dry, dust, fillet, flip, fold, freeze, fry, garnish, glaze, grate, "
      u"grease, grill, grind, heat, julienne, keep, knead, layer, let, line, make, marinate, mash, measure, melt, mince, mix, moisten, oil, pack, pat, peel, "
      u"place, poach, pour, preheat, prepare, press, process, puree, put, reduce, refrigerate, remove, rest, return, rinse, rise, roast, roll, rub, saute, "
      u"sauté, scoop, scrape, sear, season, serve, set, shake, shape, shred, simmer, skim, slice, soak, soften, spoon, spread, sprinkle, squeeze, steam, "
      u"steep, stir, strain, stuff, taste, thaw, thread, toast, top, toss, transfer, trim, turn, using, warm, wash, weigh, whip, whisk, wrap";

constexpr QStringView measurementUnitText
    = u"cup, cups, c, tablespoon, tablespoons, tbsp, tbsps, tbs, tb, T, teaspoon, teaspoons, tsp, tsps, ts, t, fluid ounce, fluid ounces, fl oz, fl. oz, "
      u"pint, pints, pt, quart, quarts, qt, gallon, gallons, gal, milliliter, milliliters, ml, mL, liter, liters, litre, litres, l, L, deciliter, "
      u"deciliters, dl, dL, ounce, ounces, oz, pound, pounds, lb, lbs, gram, grams, g, kilogram, kilograms, kg, milligram, milligrams, mg, pinch, pinches, "
      u"dash, dashes, clove, cloves, slice, slices, piece, pieces, pc, pcs, bunch, bunches, sprig, sprigs, head, heads, stalk, stalks, can, cans, package, "
      u"packages, pkg, pkgs, jar, jars, box, boxes, bag, bags, bottle, bottles, stick, sticks, cube, cubes, drop, drops, handful, handfuls, large, medium, "
      u"small";

// Puts a backslash before each character with a meaning in patterns: "fl. oz" becomes "fl\. oz",
// so its dot cannot stand for some other character.
QString escapedForPattern(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        if (QStringView(u"\\^$.*+?()[]{}|/").contains(c)) {
            escaped += u'\\';
        }
        escaped += c;
    }
    return escaped;
}

bool containsUnicodeFraction(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return unicodeFractions().contains(c); });
}

} // namespace

const WordList &actionVerbs()
{
    static const WordList verbs(actionVerbText);
    return verbs;
}

bool isActionVerb(QStringView word)
{
    return actionVerbs().contains(word);
}

const WordList &measurementUnits()
{
    static const WordList units(measurementUnitText);
    return units;
}

// The view refers to a string literal, so it stays valid for the whole run of the program.
QStringView unicodeFractions()
{
    return u"½¼¾⅓⅔⅛⅜⅝⅞⅕⅖⅗⅘⅙⅚";
}

bool startsWithUnicodeFraction(QStringView text)
{
    return !text.isEmpty() && unicodeFractions().contains(text.front());
}

// The alternatives come without a group around them. Whoever puts them into a larger pattern has
// to wrap them in "(?:...)", or the neighbouring parts would bind to the first and last unit
// alone.
const QString &unitsPattern()
{
    static const QString pattern = [] {
        QStringList escaped;
        for (const QString &unit : measurementUnits().words()) {
            escaped.append(escapedForPattern(unit));
        }
        return escaped.join(u'|');
    }();
    return pattern;
}

// The closing \b makes the order of the units harmless: in "cups", "cup" is tried first, fails
// before the "s" and gives way to "cups".
const EcmaRegExp &unitInText()
{
    static const EcmaRegExp pattern(QString(u"\\b(?:" + unitsPattern() + u")\\b"), EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &amountWithUnit()
{
    static const EcmaRegExp pattern(QString(u"[\\d½¼¾⅓⅔⅛⅜⅝⅞]\\s*-?\\s*(?:" + unitsPattern() + u")\\b"), EcmaFlag::IgnoreCase);
    return pattern;
}

// Asking for "of" after a unit lets "pinch of salt" count, but not "can opener". A size word needs
// just another word after it, as in "large eggs".
const EcmaRegExp &opensWithUnit()
{
    static const EcmaRegExp pattern(QString(u"^(?:(?:large|medium|small)\\s+[a-z]|(?:" + unitsPattern() + u")\\s+of\\b)"));
    return pattern;
}

// The \b after the quantity words keeps "apple" from counting as "a"; the optional dot admits
// ".5".
const EcmaRegExp &opensWithQuantity()
{
    static const EcmaRegExp pattern(u"^(?:\\.?\\d|[½¼¾⅓⅔⅛⅜⅝⅞⅕⅖⅗⅘⅙⅚]|(?:a|an|one|two|three|four|five|six|half|pinch|dash|handful)\\b)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &anyLetter()
{
    static const EcmaRegExp pattern(u"\\p{L}", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &notLetters()
{
    static const EcmaRegExp pattern(u"[^\\p{L}]+", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &notLettersOrDigits()
{
    static const EcmaRegExp pattern(u"[^\\p{L}\\p{N}]+", EcmaFlag::Unicode);
    return pattern;
}

QString bareWord(QStringView word)
{
    // The same test as [^\p{L}\p{N}_] in Unicode mode, by code points, without a pattern per word.
    QString bare;
    bare.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t c = word[i].unicode();
        qsizetype units = 1;
        // A surrogate pair is judged as one code point, so letters outside the basic plane are
        // kept whole. A lone surrogate is not a letter and is dropped.
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i], word[i + 1]);
            units = 2;
        }
        if (c == u'_' || QChar::isLetterOrNumber(c)) {
            bare += word.sliced(i, units);
        }
        // The loop itself moves on by one, so this adds the second half of a pair and nothing
        // otherwise.
        i += units - 1;
    }
    return bare;
}

// Sums signs of an amount, a unit and a short phrase. "2 cups flour" gets 0.2 for length, 0.3 for
// the digit, 0.3 for the unit and 0.1 each for having no sentence break and no verb, 1.0 in all.
// "1/2 cup sugar" would reach 1.5 and is clamped to 1.0.
double ingredientScore(const QString &line)
{
    static const EcmaRegExp opensWithDigit(u"^\\.?\\d");
    static const EcmaRegExp opensWithSlashFraction(u"^\\d+/\\d+");
    static const EcmaRegExp slashFraction(u"\\d/\\d");
    static const EcmaRegExp sentenceBreak(u"\\.\\s+[A-Z]");

    const qsizetype n = line.size();
    const QString lower = line.toLower();
    double score = 0.0;
    if (n < 100) {
        score += 0.1;
    }
    if (n < 60) {
        score += 0.1;
    }
    if (n > 150) {
        score -= 0.3;
    }
    if (opensWithDigit.test(line)) {
        score += 0.3;
    }
    if (startsWithUnicodeFraction(line)) {
        score += 0.3;
    }
    if (opensWithSlashFraction.test(line)) {
        score += 0.3;
    }
    // After an opening amount the unit may stand further on, as in "1 (14 oz) can". Other lines
    // need a number right before the unit, so "Flour, 2 cups" counts and "Fill the cup" does not.
    const bool unitBesideAmount = opensWithQuantity().test(line) ? unitInText().test(lower) : amountWithUnit().test(lower);
    if (unitBesideAmount || opensWithUnit().test(lower)) {
        score += 0.3;
    }
    if (containsUnicodeFraction(line)) {
        score += 0.2;
    }
    // Adds to the sign for an opening fraction, and also catches mixed numbers such as "1 1/2",
    // where the slash comes after a whole number.
    if (slashFraction.test(line)) {
        score += 0.2;
    }
    // Must run on the line as written, because the capital after the stop is what shows a second
    // sentence.
    if (!sentenceBreak.test(line)) {
        score += 0.1;
    }
    if (!containsActionVerb(line)) {
        score += 0.1;
    }
    return std::clamp(score, 0.0, 1.0);
}

// Works on a trimmed copy, so blanks at the ends count neither towards the length limits nor
// against the anchored patterns.
bool isLikelyIngredientLine(const QString &line)
{
    static const EcmaRegExp opensWithDigit(u"^\\d");
    static const EcmaRegExp opensWithNumberWord(u"^(a|an|one|two|three|four|five|six|seven|eight|half)\\s", EcmaFlag::IgnoreCase);
    static const EcmaRegExp sentenceGoesOn(u"[.!?]\\s+\\S");

    const QString text = trimmed(line);
    const qsizetype n = text.size();
    if (n < 3 || n > 80) {
        return false;
    }
    if (startsWithActionVerb(text.toLower())) {
        return false;
    }
    if (!opensWithDigit.test(text) && !startsWithUnicodeFraction(text) && !opensWithNumberWord.test(text)) {
        return false;
    }
    // A unit settles it for lines up to 80 units long. Without one, the line must be under 45
    // units and a single phrase: "2 eggs" passes, "2 eggs. Beat well" does not.
    if (unitInText().test(text)) {
        return true;
    }
    return n < 45 && !sentenceGoesOn.test(text);
}

bool startsWithActionVerb(const QString &text)
{
    // Only the first piece of the split counts: the text up to its first blank.
    const auto firstBlank = std::find_if(text.cbegin(), text.cend(), isBlank);
    return isActionVerb(bareWord(QStringView(text.cbegin(), firstBlank)));
}

// Words are split at blanks before they are made bare, so "stir," is found, while "stir-fry" turns
// into "stirfry" and is not.
bool containsActionVerb(const QString &text)
{
    const QStringList words = wordsOf(text.toLower());
    return std::any_of(words.cbegin(), words.cend(), [](const QString &word) { return isActionVerb(bareWord(word)); });
}

} // namespace bw::recipetext
