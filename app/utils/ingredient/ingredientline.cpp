/*
 * Splits an ingredient line into quantity, unit and name. List markers go first, then the leading
 * number or range is read, then a unit word at the start of what is left, and finally other
 * measures and connecting words are moved or removed from the name. Each step works on the rest
 * the step before it left behind, and a line whose number belongs to the name is kept whole. Unit
 * words are brought to canonical forms here, and MealMaster lines are rewritten as plain text. The
 * patterns are built once, on first use.
 */
#include "app/utils/ingredient/ingredientline.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/numbertext.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cmath>

namespace bw {

using namespace Qt::StringLiterals;

namespace {

// The unit words, in the order in which they are tried: French spoons ("c. à s.", "cuillère à café",
// "cas"), cups and a bare "c" unless it starts a Spanish, Portuguese or Italian spoon phrase, English
// and metric measures, count words, then the Spanish and the German words. A German plural marker may
// follow; a unit never runs on into a letter, mark, digit or hyphen, and takes one trailing dot.
constexpr QStringView unitAlternatives
    = u"(?:c(?:uill?(?:[èée]r[ée]?e?s?)?)?(?:\\.?\\s*[àa]\\.?\\s*(?:soupe|table|caf[ée]|th[ée])|\\.?\\s*à\\.?\\s*[sc]|(?:\\.\\s*|\\s+)a(?:\\.\\s*|\\s+)[sc])"
      u"|ca[sc]|cups?"
      u"|c(?!\\.?\\s*(?:à|a\\s+dessert|(?:de\\s+(?:sopa|ch[áa]|sobremesa|caf[ée]|postre)|sopa|chá|sobremesa|soperas?|da\\s+(?:tavola|t[èe]|minestra|caff[èe]|"
      u"dessert))(?![\\p{L}\\p{M}]))|\\.\\p{L}(?!\\p{L})|/\\p{L})"
      u"|tbsps?|tablespoons?|tbs?|tsps?|ts|teaspoons?|fl\\.?\\s*oz|fluid\\s+ounces?|ozs?|ounces?|lbs?|pounds?|g|grams?|kgs?|kilograms?|ml|millilit(?:er|re)s?"
      u"|dl|cl|l|lit(?:er|re)s?|pts?|pints?|qts?|quarts?|gal|gallons?"
      u"|sticks?|pinch(?:es)?|dash(?:es)?|cloves?|heads?|bunche?s?|cans?|packages?|pkgs?|box(?:es)?|bags?|jars?|bottles?|slices?|pieces?"
      u"|stalks?|sprigs?|leaves?"
      u"|tazas?|cucharadas?|cda|cdta|cucharaditas?|pizca|dientes?|cabezas?|manojos?|latas?|paquetes?|rebanadas?|piezas?|entero"
      u"|tassen?|esslöffel|el|teelöffel|tl|prise|spritzer|zehen?|köpfe?|bund|dosen?|packungen?|scheiben?|stück|ganz)"
      u"(?:/e?n|\\(e?n\\)|\\(e\\)|\\(s\\))?(?![\\p{LC}\\p{Lm}\\p{M}\\p{N}-])\\.?";

// The \p{...} classes in the patterns need the Unicode flag in ECMAScript syntax.
constexpr EcmaFlags unicodeIgnoringCase = EcmaFlag::IgnoreCase | EcmaFlag::Unicode;

// The first number, optionally a range separator and a second number (groups 1, 2 and 3).
const EcmaRegExp &leadQty()
{
    // Not anchored at the end, so a match stops after the number and the caller takes up the text
    // from there. The second number is needed for the separator to match: "2 or so" gives group 1
    // alone.
    static const EcmaRegExp pattern(
        QString(u"^(" % amountNumberPattern % u")(?:(" % amountRangeSeparatorPattern % u")(" % amountNumberPattern % u"))?"), EcmaFlag::IgnoreCase);
    return pattern;
}

// A number that is part of the name: "2%", "7-up", "2-inch", "2- to 3-inch".
const EcmaRegExp &numberInName()
{
    static const EcmaRegExp pattern(u"^(?:\\s*%|[-\\u2010\\u2011](?:[\\p{L}\\d]|\\s+(?:to|or)\\s))", unicodeIgnoringCase);
    return pattern;
}

// The same dashes that the patterns list: the plain hyphen, U+2010 to U+2014 and the minus sign.
bool isDashChar(QChar c)
{
    return c == u'-' || (c >= u'\u2010' && c <= u'\u2014') || c == u'\u2212';
}

bool isWholeNumber(double value)
{
    return value == std::floor(value);
}

// Where the unit and the name are read, and what the leading number said.
struct LeadingQuantity
{
    std::optional<double> quantity;
    // Set for a real range only; a single amount leaves it empty.
    std::optional<double> quantityMax;
    // The text after the number, or the whole line when no number was taken from it.
    QString rest;
    // After a zero ("0 g salt") the unit is read but not reported.
    bool dropsUnit = false;
};

// Leaves the number in the text, so that it ends up in the name instead of being lost.
LeadingQuantity noQuantity(const QString &line)
{
    return { .rest = line };
}

// "2 1/2-inch pieces": the whole number counts the pieces, the fraction belongs to their size.
LeadingQuantity countBeforeSize(const QString &line, const QString &remainder)
{
    static const EcmaRegExp pattern(u"^(\\d+)\\s+(?=[\\d⁰¹²³⁴⁵⁶⁷⁸⁹]|[½¼¾⅓⅔⅛⅜⅝⅞⅙⅚⅕⅖⅗⅘])");
    // In "1 1/2% milk" the number is a percentage and counts nothing.
    if (detail::leftTrimmed(remainder).startsWith(u'%'))
        return noQuantity(line);
    // The look-ahead asks for a second number after the blank. "2 1/2-inch pieces" gives 2 and
    // leaves "1/2-inch pieces"; "7-up" has no blank after its digits and stays a name.
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return noQuantity(line);
    const auto count = parseAmount(match.captured(1));
    if (!count || *count <= 0)
        return noQuantity(line);
    return { .quantity = count, .rest = line.mid(match.capturedEnd()) };
}

LeadingQuantity singleNumber(const QString &line, const QString &number, const QString &remainder)
{
    // Comes before the number is valued, because in "2% milk" it would read as a perfectly good 2.
    if (numberInName().test(remainder))
        return countBeforeSize(line, remainder);
    // The remainder goes along because a thousands comma is read by its unit. "1,250 apples" has
    // none, gives no value and stays whole as a name.
    const auto value = quantityValue(number, remainder);
    if (value && *value > 0)
        return { .quantity = value, .rest = detail::trimmed(remainder).toString() };
    // "00" is a flour grade, not an amount.
    if (value && *value == 0 && !number.startsWith(u"00"_s))
        return { .rest = detail::trimmed(remainder).toString(), .dropsUnit = true };
    return noQuantity(line);
}

struct RangeText
{
    QString low;
    QString separator;
    QString high;
    // Kept untrimmed: the tests for "-inch" and "%" look at the very first characters after the
    // second number.
    QString remainder;
};

const EcmaRegExp &packSize()
{
    // A measure and then the pack it describes, as in "oz cans". Group 1 is the pack word, whose
    // number countsPacks() compares with the count.
    static const EcmaRegExp pattern(
        u"^\\s*(?:oz|ounces?|lbs?|pounds?|g|grams?|kg|ml|l|lit(?:er|re)s?|fl\\.?\\s*oz)\\.?[\\s-]+(cans?|tins?|jars?|pkgs?|packages?|packets?|pouch(?:es)?"
        u"|box(?:es)?|bags?|bottles?|containers?|envelopes?|cartons?|blocks?|tubs?|sticks?|bars?|loaf|loaves|rolls?|sheets?)\\b",
        EcmaFlag::IgnoreCase);
    return pattern;
}

// Whether "2-8 oz cans" counts two cans of 8 oz: blanks around the dash say so, otherwise the count
// and the pack word must agree in number ("1-8 oz can", "2-8 oz cans"; not "2-8 oz can").
bool countsPacks(const QString &separator, const QString &remainder, double count)
{
    // A lone dash is one character long, so two or more mean that blanks stand around it.
    if (separator.size() >= 2)
        return true;
    const QRegularExpressionMatch pack = packSize().match(remainder);
    if (!pack.hasMatch())
        return false;
    const bool pluralPack = pack.captured(1).toLower().endsWith(u's');
    // In "2-8 oz cans" the count is 2 and "cans" is plural, so two packs are counted. "2-8 oz can"
    // does not agree and is taken for a size.
    return count == 1 ? !pluralPack : pluralPack;
}

// "1 - 1/2 cups": a whole number and a fraction written with a dash and blanks, before a plural measure.
bool isMixedNumberMeasure(const RangeText &range)
{
    static const EcmaRegExp wholeNumber(u"^\\d+$");
    // Plural words are asked for because they fit an amount above one; abbreviations such as
    // "tbsp" are used for both and are accepted as they are.
    static const EcmaRegExp mixedNumberMeasure(
        u"^\\s*(?:cups|(?:table|tea)spoons?|tbsps?|tbs|tsps?|ounces|pounds|lbs|pints|quarts|gallons|lit(?:er|re)s)\\b", EcmaFlag::IgnoreCase);
    return wholeNumber.test(range.low) && mixedNumberMeasure.test(range.remainder);
}

LeadingQuantity rangeNumbers(const QString &line, const RangeText &range, IngredientParseOptions options)
{
    static const EcmaRegExp inchAfterPattern(u"^[\\s\\-\\u2010\\u2011]*(?:inch|in\\.|[\"\\u201D\\u2033])(?![\\p{L}\\p{M}])", unicodeIgnoringCase);

    const auto low = quantityValue(range.low, range.remainder);
    const auto high = quantityValue(range.high, range.remainder);
    const QStringView trimmedSeparator = detail::trimmed(range.separator);
    // Tested on the trimmed separator, since " - " begins with a blank. Words such as "to" make a
    // range but do not put a count before a size.
    const bool dashSeparator = !trimmedSeparator.isEmpty() && isDashChar(trimmedSeparator.front());
    const bool inchAfter = inchAfterPattern.test(range.remainder);
    // Set when the second number belongs to a size or a pack instead of being an amount of the
    // ingredient.
    const bool sizeOrPack = numberInName().test(range.remainder) || inchAfter || (dashSeparator && packSize().test(range.remainder));
    // A fraction before inches is the low end of a size, as in "½-1 inch pieces", because half a
    // piece is not counted.
    const bool countFirst = sizeOrPack && dashSeparator && low && *low > 0 && !(inchAfter && !isWholeNumber(*low));
    // Cutting off the length of the first number works because leadQty() is anchored at the start
    // of the line. The separator and the second number stay in this text.
    const QString afterLow = detail::trimmed(QStringView(line).sliced(range.low.size())).toString();

    // From here on both ends can be dereferenced. If just the second cannot be read, as in "2-1/0
    // cups", the first stands alone and the rest is kept.
    if (!low || !high) {
        if (low && *low > 0)
            return { .quantity = low, .rest = afterLow };
        return noQuantity(line);
    }
    // "4-1 inch pieces", "2-8 oz cans tomatoes": a count, then the size of each.
    const LeadingQuantity countThenSize { .quantity = low, .rest = range.high + range.remainder };
    // Falling or equal numbers cannot be a size range: "4-1 inch pieces" gives 4 and leaves "1
    // inch pieces".
    if (countFirst && !(*low < *high))
        return countThenSize;
    if (*low < *high) {
        // "2-8 oz cans tomatoes" gives 2 and leaves "8 oz cans tomatoes". "2-3 inch piece of
        // ginger" has no pack to count, so the whole line becomes the name.
        if (sizeOrPack)
            return countFirst && countsPacks(range.separator, range.remainder, *low) ? countThenSize : noQuantity(line);
        // A range that the caller does not read is all name.
        if (!options.ranges)
            return noQuantity(line);
        return { .quantity = low, .quantityMax = high, .rest = detail::trimmed(range.remainder).toString() };
    }
    // "1 - 1/2 cups flour" gives 1 and 0.5, which cannot be a range and is summed to 1.5. Without
    // the blanks, amountNumberPattern already reads "1-1/2" as one number.
    if (dashSeparator && *high < 1 && isMixedNumberMeasure(range))
        return { .quantity = *low + *high, .rest = detail::trimmed(range.remainder).toString() };
    // The first number stands alone, and the second stays visible in the name.
    if (*low > 0)
        return { .quantity = low, .rest = afterLow };
    return noQuantity(line);
}

LeadingQuantity leadingQuantity(const QString &line, IngredientParseOptions options)
{
    const QRegularExpressionMatch match = leadQty().match(line);
    if (!match.hasMatch())
        return noQuantity(line);
    const QString remainder = line.mid(match.capturedEnd());
    // Group 3 is set when a separator and a second number followed, which tells a range from a
    // single number.
    if (!match.hasCaptured(3))
        return singleNumber(line, match.captured(1), remainder);
    return rangeNumbers(line, { match.captured(1), match.captured(2), match.captured(3), remainder }, options);
}

// "1 cup / 250 ml / 8 fl oz milk" names its other measures after the ingredient: "milk (250 ml, 8 fl oz)".
QString withMeasuresMoved(const QString &name)
{
    QStringList measures;
    qsizetype end = 0;
    // Each round matches at the start of what is left, so its offset is added to the end so far.
    // "/ 250 ml / 8 fl oz milk" yields "250 ml", then "8 fl oz", and leaves "milk". The pattern
    // takes at least the slash, so the loop ends, and it demands text after the measure, so a name
    // remains.
    for (QRegularExpressionMatch match = otherMeasurePattern().match(name); match.hasMatch(); match = otherMeasurePattern().match(name.mid(end))) {
        measures << match.captured(1);
        end += match.capturedEnd();
    }
    if (measures.isEmpty())
        return name;
    return name.mid(end) % u" (" % measures.join(u", "_s) % u')';
}

// "1 cup of flour", "2 tazas de harina", "1 cuillère à soupe d'huile", "100 g di farina".
QString withoutConnector(const QString &name, bool afterUnit)
{
    // The lower-case letter after the apostrophe keeps names such as "d'Anjou pears" whole.
    static const EcmaRegExp joinedOn(u"^(?:d['’]|di\\s+)(?=\\p{Ll})", EcmaFlag::Unicode);
    static constexpr std::array<QStringView, 3> connectors { u"of ", u"de ", u"von " };
    // The blank at the end of each word belongs to it; without it "dessert" would lose its first
    // two letters.
    for (const QStringView connector : connectors) {
        if (name.startsWith(connector, Qt::CaseInsensitive))
            return detail::trimmed(QStringView(name).sliced(connector.size())).toString();
    }
    // These short forms are removed after a unit only; after a bare count they stay part of the
    // name.
    if (afterUnit) {
        if (const QRegularExpressionMatch joined = joinedOn.match(name); joined.hasMatch())
            return name.mid(joined.capturedEnd());
    }
    return name;
}

ParsedIngredient parsed(const QString &line, const LeadingQuantity &lead, const std::optional<QString> &unit, const QString &name)
{
    // A line such as "2" leaves nothing to name, so the whole line becomes the name and the
    // quantity is given up.
    if (name.isEmpty())
        return { .ingredientName = line };
    return { .quantity = lead.quantity, .quantityMax = lead.quantityMax, .unit = unit, .ingredientName = name };
}

struct UnitForms
{
    QString canonical;
    QStringList writtenForms;
};

const QHash<QString, QString> &canonicalUnits()
{
    static const QHash<QString, QString> units = [] {
        const std::array<UnitForms, 13> table { {
            { u"cup"_s, { u"c"_s, u"cups"_s, u"cup"_s } },
            { u"tbsp"_s, { u"tbsp"_s, u"tablespoon"_s, u"tablespoons"_s, u"tbs"_s, u"tbsps"_s, u"tb"_s } },
            { u"tsp"_s, { u"tsp"_s, u"teaspoon"_s, u"teaspoons"_s, u"tsps"_s, u"ts"_s } },
            { u"oz"_s, { u"oz"_s, u"ounce"_s, u"ounces"_s, u"ozs"_s } },
            { u"fl oz"_s, { u"fl oz"_s, u"floz"_s, u"fluid ounce"_s, u"fluid ounces"_s } },
            { u"lb"_s, { u"lb"_s, u"lbs"_s, u"pound"_s, u"pounds"_s } },
            { u"g"_s, { u"g"_s, u"gram"_s, u"grams"_s } },
            { u"kg"_s, { u"kg"_s, u"kgs"_s, u"kilogram"_s, u"kilograms"_s } },
            { u"ml"_s, { u"ml"_s, u"milliliter"_s, u"milliliters"_s, u"millilitre"_s, u"millilitres"_s } },
            { u"l"_s, { u"l"_s, u"liter"_s, u"liters"_s, u"litre"_s, u"litres"_s } },
            { u"pint"_s, { u"pt"_s, u"pts"_s, u"pint"_s, u"pints"_s } },
            { u"quart"_s, { u"qt"_s, u"qts"_s, u"quart"_s, u"quarts"_s } },
            { u"gallon"_s, { u"gal"_s, u"gallon"_s, u"gallons"_s } },
        } };
        // The table lists forms by unit for easy editing and is turned round once into a lookup by
        // form. Forms have to be lower case and without dots, as normalizeUnit() looks them up
        // that way.
        QHash<QString, QString> byForm;
        for (const UnitForms &unit : table) {
            for (const QString &form : unit.writtenForms)
                byForm.insert(form, unit.canonical);
        }
        return byForm;
    }();
    return units;
}

// The unit codes of MealMaster files; "ea" and "x" (each) name no unit.
const QHash<QString, QString> &mealMasterUnits()
{
    static const QHash<QString, QString> units {
        { u"T"_s, u"tbsp"_s },
        { u"t"_s, u"tsp"_s },
        { u"tb"_s, u"tbsp"_s },
        { u"ts"_s, u"tsp"_s },
        { u"c"_s, u"cup"_s },
        { u"fl"_s, u"fl oz"_s },
        { u"pt"_s, u"pt"_s },
        { u"qt"_s, u"qt"_s },
        { u"ga"_s, u"gallon"_s },
        { u"oz"_s, u"oz"_s },
        { u"lb"_s, u"lb"_s },
        { u"ml"_s, u"ml"_s },
        { u"cb"_s, u"ml"_s },
        { u"cl"_s, u"cl"_s },
        { u"dl"_s, u"dl"_s },
        { u"l"_s, u"l"_s },
        { u"mg"_s, u"mg"_s },
        { u"g"_s, u"g"_s },
        { u"kg"_s, u"kg"_s },
        { u"pn"_s, u"pinch"_s },
        { u"ds"_s, u"dash"_s },
        { u"dr"_s, u"drop"_s },
        { u"cn"_s, u"can"_s },
        { u"pk"_s, u"package"_s },
        { u"ct"_s, u"carton"_s },
        { u"bn"_s, u"bunch"_s },
        { u"sl"_s, u"slice"_s },
        { u"sm"_s, u"small"_s },
        { u"md"_s, u"medium"_s },
        { u"lg"_s, u"large"_s },
        { u"ea"_s, QString() },
        { u"x"_s, QString() },
    };
    return units;
}

std::optional<QString> mealMasterUnit(const QString &code)
{
    const QHash<QString, QString> &units = mealMasterUnits();
    // The exact spelling has to be tried first, because "T" is a tablespoon and "t" a teaspoon.
    // Other codes may come in any case, so "TB" is found in lower case below.
    if (const auto asWritten = units.constFind(code); asWritten != units.cend())
        return *asWritten;
    if (const auto lowerCased = units.constFind(code.toLower()); lowerCased != units.cend())
        return *lowerCased;
    // No value means an unknown code, which differs from an empty text: a known code that names no
    // unit.
    return std::nullopt;
}

} // namespace

std::optional<QString> ParsedIngredient::amountText() const
{
    if (!quantity)
        return std::nullopt;
    if (!quantityMax)
        return formatAmount(*quantity);
    return formatAmount(*quantity) % u'-' % formatAmount(*quantityMax);
}

QString ParsedIngredient::toString() const
{
    QStringList parts;
    if (const auto amount = amountText())
        parts << *amount;
    if (unit)
        parts << *unit;
    parts << ingredientName;
    return parts.join(u' ');
}

ParsedIngredient parseIngredient(const QString &line, IngredientParseOptions options)
{
    const QString text = stripListMarker(line);
    const LeadingQuantity lead = leadingQuantity(text, options);
    // Tried without a number too: "pinch of salt" gives the unit "pinch" and the name "salt" with
    // no quantity.
    const QRegularExpressionMatch unitMatch = unitPattern().match(lead.rest);
    if (!unitMatch.hasMatch())
        return parsed(text, lead, std::nullopt, withoutConnector(lead.rest, false));
    const QString afterUnit = detail::trimmed(QStringView(lead.rest).sliced(unitMatch.capturedEnd())).toString();
    // "2 cloves": a unit word with nothing after it is what is counted.
    if (afterUnit.isEmpty())
        return { .quantity = lead.quantity, .quantityMax = lead.quantityMax, .ingredientName = lead.rest };
    // For "0 g salt" the word has still been cut from the name, which leaves "salt" with neither
    // quantity nor unit.
    const std::optional<QString> unit = lead.dropsUnit ? std::nullopt : std::optional(normalizeUnit(unitMatch.captured(0)));
    // The measures move first, because a connector can stand behind them: "/ 250 ml of milk"
    // becomes "of milk (250 ml)" and then "milk (250 ml)".
    return parsed(text, lead, unit, withoutConnector(withMeasuresMoved(afterUnit), true));
}

QString stripListMarker(const QString &line)
{
    // Glyphs and checkboxes need no blank after them, as they do not begin an ingredient. The
    // look-ahead keeps a marker with nothing behind it.
    static const EcmaRegExp glyphMarker(u"^(?:[•‣⁃∙·・･»›→➔➜➢-➤■-◿☐-☒❏-❒✓✔✅⬜⬛]\\uFE0F?|\\[[ xX]?\\])\\s*(?=\\S)");
    // These characters can also belong to the text, so a blank has to follow: "-5" is left alone.
    static const EcmaRegExp plainMarker(u"^(?:[-\\u2010-\\u2014\\u2212]|[*+>~_])\\s+(?=\\S)");
    // Two rounds cover a bullet with a checkbox: "- [ ] 2 eggs" loses "- " in the first and "[ ] "
    // in the second.
    constexpr int markerRounds = 2;

    QString text = detail::trimmed(line).toString();
    for (int round = 0; round < markerRounds; ++round) {
        if (const QRegularExpressionMatch glyph = glyphMarker.match(text); glyph.hasMatch()) {
            text.remove(0, glyph.capturedEnd());
            continue;
        }
        const QRegularExpressionMatch plain = plainMarker.match(text);
        if (!plain.hasMatch())
            break;
        // "— Sauce —" is a heading, not a list item.
        if (isDashChar(text.front()) && isDashChar(text.back()))
            return text;
        text.remove(0, plain.capturedEnd());
    }
    return text;
}

QString mealMasterIngredient(const QString &line)
{
    // Group 1 is the optional quantity, group 2 a code of one or two letters, group 3 the name. "1
    // 1/2 c  Flour" becomes "1 1/2 cup Flour".
    static const EcmaRegExp mealMasterLine(u"^\\s*(\\d[\\d ./-]*?)?\\s*\\b([A-Za-z]{1,2})\\s+(\\S.*)$");
    static const EcmaRegExp spaces(u"\\s+");

    const QString collapsed = spaces.replaceAll(detail::trimmed(line).toString(), u" "_s);
    const QRegularExpressionMatch match = mealMasterLine.match(line);
    if (!match.hasMatch())
        return collapsed;
    const std::optional<QString> unit = mealMasterUnit(match.captured(2));
    // Two letters at the start can be an ordinary word; without a known code the line comes back
    // with nothing but its blanks tidied.
    if (!unit)
        return collapsed;
    QStringList parts;
    for (const QString &part : { detail::trimmed(match.capturedView(1)).toString(), *unit, detail::trimmed(match.capturedView(3)).toString() }) {
        // A missing quantity or a code without a unit must not leave a double blank: "1 ea Onion"
        // becomes "1 Onion".
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}

QString normalizeUnit(const QString &unitWord)
{
    static const EcmaRegExp pluralMarker(u"(?:/e?n|\\(e?n\\)|\\(e\\)|\\(s\\))$");
    static const EcmaRegExp whiteSpaceRun(u"\\s+");
    static const EcmaRegExp frenchSpoon(u"^c(?:uill?(?:[èée]r[ée]?e?s?)?)?\\s*[àa]\\s*(soupe|table|s|caf[ée]|th[ée]|c)$");

    // Lower case and no dots come first, since the patterns and the table below know such forms
    // only: "c. à s." becomes "c à s".
    QString word = unitWord.toLower();
    word.remove(u'.');
    // Works from the inside out: trim, cut the plural marker at the end, then reduce runs of
    // blanks. "Packung(en)" becomes "packung".
    word = whiteSpaceRun.replaceAll(pluralMarker.replace(detail::trimmed(word).toString(), QString()), u" "_s);
    if (const QRegularExpressionMatch spoon = frenchSpoon.match(word); spoon.hasMatch()) {
        const QString kind = spoon.captured(1);
        // The soup and table kinds are tablespoons; what else the pattern admits, coffee, tea and
        // "c", are teaspoons. "cas" is read the same way, as c, a and s.
        return kind == u"soupe" || kind == u"table" || kind == u"s" ? u"tbsp"_s : u"tsp"_s;
    }
    // A word the table does not know comes back as cleaned so far, so "clove" and "cloves" remain
    // two units.
    return canonicalUnits().value(word, word);
}

std::optional<double> quantityValue(const QString &numberText, const QString &textAfter)
{
    // One to three digits without a leading zero, a comma and exactly three more. Any other
    // number, "0,125" among them, has one reading and goes to parseAmount().
    static const EcmaRegExp groupedDigits(u"^[1-9]\\d{0,2},\\d{3}$");
    if (!groupedDigits.test(numberText))
        return parseAmount(numberText);
    // The pattern is anchored, so blanks before the unit have to go. Without a unit the comma
    // stays ambiguous and no value is given.
    const QRegularExpressionMatch unit = unitPattern().match(detail::leftTrimmed(textAfter).toString());
    if (!unit.hasMatch())
        return std::nullopt;
    // Grams and millilitres come in thousands ("1,250 g"); "1,250 kg" is a decimal comma.
    const QString canonical = normalizeUnit(unit.captured(0));
    QString digits = numberText;
    if (canonical == u"g" || canonical == u"ml")
        digits.remove(u',');
    else
        digits.replace(u',', u'.');
    return numbertext::parseReal(digits);
}

const EcmaRegExp &unitPattern()
{
    // Matches at the start of the text only, so callers cut off or trim what comes before the
    // unit.
    static const EcmaRegExp pattern(QString(u"^" % unitAlternatives), unicodeIgnoringCase);
    return pattern;
}

const EcmaRegExp &otherMeasurePattern()
{
    // Group 1 holds one measure or two in a row, such as "1 lb 2 oz". The parts have no groups of
    // their own, so the number stays 1. Something has to follow, which keeps a last measure from
    // being taken for the name's place.
    static const EcmaRegExp pattern(QString(u"^/\\s*(" % amountNumberPattern % u"\\s*" % unitAlternatives % u"(?:\\s+" % amountNumberPattern % u"\\s*"
                                        % unitAlternatives % u")?)\\s*(?=\\S)"),
        unicodeIgnoringCase);
    return pattern;
}

} // namespace bw
