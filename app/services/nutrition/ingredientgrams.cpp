/*
 * Turns the texts of an ingredient row into grams. parseAmountToGrams has readUnit split the unit
 * text into unit, size and bracket contents, then gramsFrom tries the ways of weighing in a fixed
 * order and returns the first that fits. The result is then reduced for frying fat and for bones,
 * and the factors used are recorded beside it. The word tables are built on first use and are not
 * changed afterwards.
 */
#include "app/services/nutrition/ingredientgrams.h"

#include "app/data/foodportions.h"
#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace bw::nutrition {

namespace {

using food::FoodWordSet;
using food::hasAnyToken;
using food::hasToken;
using food::tableText;

// Turns generated rows into a hash for lookup by word; if a word came twice, the later row would
// win.
template<std::size_t N>
QHash<QString, double> numberTable(const std::array<foodtables::WordNumber, N> &rows)
{
    QHash<QString, double> table;
    for (const auto &row : rows) {
        table.insert(tableText(row.word), row.value);
    }
    return table;
}

// Grams per unit. As a function-local static the table is built once, even when several threads
// make the first call together.
const QHash<QString, double> &weightUnits()
{
    static const auto table = numberTable(foodtables::weightUnits);
    return table;
}

// Millilitres per unit, which a density turns into grams.
const QHash<QString, double> &volumeUnits()
{
    static const auto table = numberTable(foodtables::volumeUnits);
    return table;
}

const QHash<QString, double> &sizeWords()
{
    static const auto table = numberTable(foodtables::sizeWords);
    return table;
}

// The keys are compared with the unit text as a whole, not word by word.
const QHash<QString, QString> &foreignUnits()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> units;
        for (const auto &row : foodtables::foreignUnitWords) {
            units.insert(tableText(row.word), tableText(row.text));
        }
        return units;
    }();
    return table;
}

// Whether the words occur one after another somewhere in the tokens.
bool containsRun(const QStringList &tokens, const QStringList &run)
{
    // An empty run would match any tokens, and a bony cut without tokens would then mark every row
    // as weighed with bones.
    if (run.isEmpty()) {
        return false;
    }
    for (qsizetype start = 0; start + run.size() <= tokens.size(); ++start) {
        if (std::equal(run.begin(), run.end(), tokens.begin() + start)) {
            return true;
        }
    }
    return false;
}

// A blank takes the place of each bracket, so the words on either side stay apart: "can(400
// g)drained" becomes "can drained".
QString withoutBrackets(const QString &text)
{
    static const EcmaRegExp brackets(u"\\([^)]*\\)");
    return brackets.replaceAll(text, QStringLiteral(" "));
}

// A range counts as its middle, so 2 to 3 gives 2.5. Empty and unreadable texts both give nothing,
// which gramsFrom treats as no amount.
std::optional<double> amountValue(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const auto range = parseAmountRange(text);
    if (!range) {
        return std::nullopt;
    }
    return (range->low + range->high) / 2;
}

struct Density
{
    double gramsPerMl;
    QString key; // the cup table key or cooked-food word, empty for a rule of thumb
};

Density densityOf(const QStringList &tokens)
{
    if (const auto cup = food::cupWeightOf(tokens)) {
        // The cup table gives grams per cup, and a US cup holds 236.588 ml: a cup weight of 120 g
        // gives about 0.51 g per ml.
        return { cup->grams / 236.588, cup->key };
    }
    // Used when the cup table has no entry. The first rule that fits decides, so "sugar syrup"
    // counts as sugar with 0.85 and not as syrup with 1.4. Anything unknown weighs as much as
    // water.
    const auto rule = [&tokens]() -> double {
        if (hasToken(tokens, u"flour")) {
            return 0.53;
        }
        if (hasToken(tokens, u"sugar")) {
            return 0.85;
        }
        if (hasAnyToken(tokens, { u"butter", u"oil" })) {
            return 0.92;
        }
        if (hasAnyToken(tokens, { u"honey", u"syrup" })) {
            return 1.4;
        }
        if (hasToken(tokens, u"cheese")) {
            return 0.45;
        }
        if (hasAnyToken(tokens, { u"powder", u"spice", u"seasoning", u"dried", u"ground" })) {
            return 0.5;
        }
        return 1.0;
    };
    return { rule(), {} };
}

// Eggs are weighed as large eggs, so an egg's size is relative to a large one.
double sizeInName(const QStringList &tokens)
{
    const bool egg = hasToken(tokens, u"egg");
    if (hasToken(tokens, u"jumbo")) {
        return egg ? 1.26 : 1.6;
    }
    // Must come before the test for "large", which an extra large food would also pass.
    if (hasToken(tokens, u"extra") && hasToken(tokens, u"large")) {
        return egg ? 1.12 : 1.5;
    }
    if (hasAnyToken(tokens, { u"large", u"big" })) {
        return egg ? 1.0 : 1.3;
    }
    if (hasToken(tokens, u"medium")) {
        return egg ? 0.88 : 1.0;
    }
    if (hasToken(tokens, u"small")) {
        return egg ? 0.76 : 0.7;
    }
    if (hasToken(tokens, u"mini")) {
        return 0.5;
    }
    return 1.0;
}

// Moves the factor of a size word in the unit onto the egg scale of sizeInName, where a large egg
// is 1. The limits are the general factors there: 1.3 (large) becomes 1.0, 1.0 (medium) becomes
// 0.88 and anything smaller 0.76. Other foods keep their factor.
double unitSize(const QStringList &tokens, double factor)
{
    if (!hasToken(tokens, u"egg")) {
        return factor;
    }
    if (factor >= 1.6) {
        return 1.26;
    }
    if (factor >= 1.3) {
        return 1.0;
    }
    if (factor >= 1.0) {
        return 0.88;
    }
    return 0.76;
}

// The rules are tried in table order and the first that fits wins, so a narrow rule must stand
// before a broader one. A name no rule fits gets 15 g.
double defaultGramsFor(const QString &name)
{
    struct Rule
    {
        FoodWordSet words;
        double grams;
    };
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> made;
        for (const auto &rule : foodtables::defaultGramsRules) {
            made.push_back({ FoodWordSet(rule.words), rule.grams });
        }
        return made;
    }();
    const QStringList tokens = food::foodTokens(name);
    for (const auto &rule : rules) {
        if (rule.words.meets(tokens)) {
            return rule.grams;
        }
    }
    return 15;
}

bool isWeighedWithBone(const QStringList &tokens)
{
    static const FoodWordSet wholeAnimals(foodtables::wholeAnimalWords);
    static const std::vector<QStringList> bonyCuts = [] {
        std::vector<QStringList> cuts;
        for (const auto cut : foodtables::bonyCuts) {
            // The cuts go through the same foodTokens as the row, so that both sides have the same
            // word forms when containsRun compares them.
            cuts.push_back(food::foodTokens(tableText(cut)));
        }
        return cuts;
    }();
    // Tested first because these words overrule every sign of bones that follows.
    if (hasAnyToken(tokens, { u"boneless", u"fillet", u"meat" })) {
        return false;
    }
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i] == u"bone" && tokens[i + 1] == u"in") {
            return true;
        }
    }
    // An animal's name alone is not enough, since it may stand for a piece of its meat; the row
    // must also say "whole".
    if (hasToken(tokens, u"whole") && wholeAnimals.meets(tokens)) {
        return true;
    }
    return std::any_of(bonyCuts.begin(), bonyCuts.end(), [&tokens](const QStringList &cut) { return containsRun(tokens, cut); });
}

// Frying fat is only partly eaten: a tenth of a deep-frying amount, half of a smaller one.
double fatFactorOf(const QStringList &tokens, double grams)
{
    const bool fat = hasAnyToken(tokens, { u"oil", u"lard", u"tallow", u"shortening", u"fat", u"ghee" });
    // "deep" and "fry" count together, so oil for a "stir fry" is weighed in full.
    const bool fried
        = hasAnyToken(tokens, { u"frying", u"fryer", u"confit", u"cover", u"submerge" }) || (hasToken(tokens, u"deep") && hasToken(tokens, u"fry"));
    if (!fat || !fried) {
        return 1;
    }
    // The limit is exclusive: 500 g leaves 50 g, while 240 g leaves 120 g.
    return grams > 240 ? 0.1 : 0.5;
}

// The order of the steps decides the result, because each returns as soon as it fits. An amount
// that is missing, zero or negative counts as not given.
std::optional<GramsReading> gramsFrom(
    std::optional<double> amount, const UnitReading &reading, const QStringList &tokens, const QString &name, const QString &notes)
{
    static const FoodWordSet smallMeasures(foodtables::smallMeasureWords);
    static const FoodWordSet countUnits(foodtables::countUnitWords);
    static const FoodWordSet containers(foodtables::containerWords);
    static const FoodWordSet herbsAndSpices(foodtables::herbAndSpiceWords);
    const bool counted = amount && *amount > 0;

    // A weight unit wins over a weight written in brackets. Without an amount it is passed over,
    // and the later steps may still find a written weight.
    if (const auto unit = weightUnits().constFind(reading.unit); unit != weightUnits().constEnd() && counted) {
        return GramsReading { .grams = *amount * *unit, .source = GramsSource::WeightUnit, .unitGrams = *unit };
    }
    QString unitWord = reading.unit;
    // Covers rows whose measure stands in front of the food's name instead of in the unit.
    if (unitWord.isEmpty() && !tokens.isEmpty() && smallMeasures.contains(tokens.front())) {
        unitWord = tokens.front();
    }
    // Settled before the name is searched for a count word. A count word found there leaves noUnit
    // true, so a missing count weight can still fall back to the piece weight or to 100 g a piece.
    const bool noUnit = unitWord.isEmpty();
    QString countWord = unitWord;
    if (noUnit) {
        for (const QString &token : tokens) {
            if (countUnits.contains(token) || (token == u"rib" && hasToken(tokens, u"celery"))) {
                countWord = token;
                break;
            }
        }
    }

    std::optional<food::WrittenWeight> written;
    // The unit's own brackets come first, then the name, then the notes. The full name is searched
    // here, since the tokens were made without its brackets.
    for (const QString *text : { &reading.parenthetical, &name, &notes }) {
        if ((written = food::writtenWeightIn(*text))) {
            break;
        }
    }
    if (written) {
        GramsReading result { .source = GramsSource::WrittenWeight, .unitGrams = written->quantity };
        if (written->isVolume) {
            // The written quantity is in millilitres here: 400 ml at a density of 0.92 weighs 368
            // g.
            const Density density = densityOf(tokens);
            result.unitGrams *= density.gramsPerMl;
            result.gramsPerMl = density.gramsPerMl;
            result.tableKey = density.key;
        }
        // Decides whether the weight is for the whole row or for each unit. An amount of 2 with
        // the unit "cans (400 g)" gives 800 g, but 2 with the name "onions (300 g)" stays at 300
        // g.
        const bool total = !written->each && reading.parenthetical.isEmpty() && !containers.contains(countWord);
        result.grams = counted && !total ? *amount * result.unitGrams : result.unitGrams;
        return result;
    }
    // From here on the amount is known to be above zero. A unit without an amount also ends here
    // with the default grams.
    if (!counted) {
        const double grams = defaultGramsFor(name);
        return GramsReading { .grams = grams, .source = GramsSource::DefaultGrams, .unitGrams = grams };
    }
    const double a = *amount;
    if (const auto ml = volumeUnits().constFind(unitWord); ml != volumeUnits().constEnd()) {
        const Density density = densityOf(tokens);
        // An amount of 2, a size of 1.25, a unit of 15 ml and a density of 0.5 give 18.75 g.
        // unitGrams leaves out the size, which is reported separately.
        return GramsReading { .grams = a * reading.sizeFactor * *ml * density.gramsPerMl,
            .source = GramsSource::Volume,
            .unitGrams = *ml * density.gramsPerMl,
            .gramsPerMl = density.gramsPerMl,
            .tableKey = density.key,
            .sizeFactor = reading.sizeFactor };
    }
    // A size word in the unit replaces the one in the name, so a size given in both is not applied
    // twice.
    const double size = reading.hasSizeWord ? unitSize(tokens, reading.sizeFactor) : sizeInName(tokens);
    if (!countWord.isEmpty()) {
        if (const auto unit = food::countUnitWeightOf(countWord, tokens)) {
            return GramsReading {
                .grams = a * unit->grams * size, .source = GramsSource::CountUnit, .unitGrams = unit->grams, .tableKey = unit->key, .sizeFactor = size
            };
        }
    }
    // A unit that was written but not recognised does not make the amount a number of pieces,
    // unless it held a size word such as "large".
    if (noUnit || reading.hasSizeWord) {
        if (const auto piece = food::pieceWeightOf(tokens)) {
            return GramsReading {
                .grams = a * piece->grams * size, .source = GramsSource::PieceWeight, .unitGrams = piece->grams, .tableKey = piece->key, .sizeFactor = size
            };
        }
    }
    // Must stand before the next step, which would take 2 of a dried herb for two pieces of 100 g.
    if (hasAnyToken(tokens, { u"dried", u"ground", u"powder" }) && herbsAndSpices.meets(tokens)) {
        return GramsReading { .grams = a, .source = GramsSource::HerbOrSpiceAsGrams, .unitGrams = 1 };
    }
    if (noUnit || reading.hasSizeWord) {
        return GramsReading { .grams = a * 100 * size, .source = GramsSource::HundredGramsAPiece, .unitGrams = 100, .sizeFactor = size };
    }
    // A unit nobody knows gives no grams instead of a guess.
    return std::nullopt;
}

} // namespace

QStringView nameOf(GramsSource source)
{
    switch (source) {
    case GramsSource::WeightUnit:
        return u"weightUnit";
    case GramsSource::WrittenWeight:
        return u"writtenWeight";
    case GramsSource::Volume:
        return u"volume";
    case GramsSource::CountUnit:
        return u"countUnit";
    case GramsSource::PieceWeight:
        return u"pieceWeight";
    case GramsSource::HerbOrSpiceAsGrams:
        return u"herbOrSpiceAsGrams";
    case GramsSource::HundredGramsAPiece:
        return u"hundredGramsAPiece";
    case GramsSource::DefaultGrams:
        return u"defaultGrams";
    }
    // Reached by a value without a case above; a new member needs its own case or its name comes
    // out empty.
    return {};
}

UnitReading readUnit(const QString &unitText)
{
    static const EcmaRegExp bracketed(u"\\(([^)]*)\\)");
    static const EcmaRegExp blanks(u"\\s+");
    static const EcmaRegExp fluidOunce(u"^(fl|fluid) (oz|ounces?)$");

    UnitReading reading;
    const QString s = food::foldFoodText(unitText).trimmed();
    QStringList bracketContents;
    // The brackets are read before dots become blanks below, which would tear "14.5 oz" apart.
    for (const QRegularExpressionMatch &match : bracketed.matchAll(s)) {
        bracketContents.append(match.captured(1));
    }
    reading.parenthetical = bracketContents.join(u' ');

    QString u = withoutBrackets(s);
    // Keeps the part before a plus, so "cup + 2 tbsp" is read as "cup".
    if (const qsizetype plus = u.indexOf(u'+'); plus >= 0) {
        u.truncate(plus);
    }
    // Dots go first and the blanks are joined after, so that "fl. oz." becomes "fl oz" and passes
    // the test for fluid ounces.
    u.replace(u'.', u' ');
    u = blanks.replaceAll(u, QStringLiteral(" ")).trimmed();
    if (fluidOunce.test(u)) {
        // Made one word because the search from the end below could otherwise settle on "oz"
        // alone, which is a weight.
        u = QStringLiteral("floz");
    }

    const auto &sizes = sizeWords();
    const QStringList words = u.split(u' ');
    const auto &foreign = foreignUnits();
    auto foreignUnit = foreign.constFind(u);
    // The full text is tried first, then the text without its size words, so a size word does not
    // hide a foreign unit.
    if (foreignUnit == foreign.constEnd()) {
        QStringList rest;
        std::copy_if(words.begin(), words.end(), std::back_inserter(rest), [&sizes](const QString &word) { return !sizes.contains(word); });
        foreignUnit = foreign.constFind(rest.join(u' '));
    }
    QStringList collected;
    for (const QString &word : words) {
        // Splitting an empty text gives one empty word, which must not be collected as a unit.
        if (word.isEmpty()) {
            continue;
        }
        if (const auto size = sizes.constFind(word); size != sizes.constEnd()) {
            // Size words multiply: 1.25 and 1.3 together give 1.625.
            reading.sizeFactor *= *size;
            reading.hasSizeWord = true;
        } else {
            collected.append(food::canonicalFoodWord(word));
        }
    }
    // Returns after the loop, not before it, so that a foreign unit keeps the size read from its
    // text.
    if (foreignUnit != foreign.constEnd()) {
        reading.unit = *foreignUnit;
        return reading;
    }
    reading.unit = collected.join(u' ');
    const auto isUnit = [](const QString &word) { return volumeUnits().contains(word) || weightUnits().contains(word); };
    // A phrase that is a unit as a whole, such as "metric cup", is kept. Otherwise the last word
    // that is a unit is taken, so "packed cup" gives "cup", and with no such word the last one.
    if (collected.size() >= 2 && !isUnit(reading.unit)) {
        const auto last
            = std::find_if(collected.rbegin(), collected.rend(), [&isUnit](const QString &word) { return isUnit(word) || food::isCountUnit(word); });
        reading.unit = last != collected.rend() ? *last : collected.last();
    }
    return reading;
}

std::optional<GramsReading> parseAmountToGrams(const QString &amount, const QString &name, const QString &notes, const QString &unit)
{
    const UnitReading reading = readUnit(unit);
    // Words in the name's brackets are left out so that they do not steer the choice of density or
    // piece weight.
    const QStringList tokens = food::foodTokens(withoutBrackets(name));
    auto result = gramsFrom(amountValue(amount), reading, tokens, name, notes);
    if (!result) {
        return std::nullopt;
    }
    // Here brackets and notes count, since words such as "for frying" or "bone-in" often stand
    // there.
    const QStringList rowTokens = food::foodTokens(QString(name + u' ' + notes));
    // The factor depends on the amount of fat, so it is worked out from the full grams before they
    // are reduced.
    result->fatFactor = fatFactorOf(rowTokens, result->grams);
    result->grams *= result->fatFactor;
    if (isWeighedWithBone(rowTokens)) {
        // 1000 g with bones count as 700 g. unitGrams keeps the weight before both factors.
        result->boneFactor = 0.7;
        result->grams *= result->boneFactor;
    }
    return result;
}

} // namespace bw::nutrition
