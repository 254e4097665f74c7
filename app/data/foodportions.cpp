/*
 * Turns foods given as word tokens, and weights written in text, into grams. Piece and cup weights
 * come from generated tables searched through shared indexes, while count units such as "slice" or
 * "can" are weighed by a chain of tests, first on the unit and then on the food. The functions
 * that return a PortionWeight do the lookup, and their gramsPer counterparts only drop the matched
 * key. Reading a weight out of free text is a separate path that uses none of the food tables.
 * Tables and patterns are built on first use and not changed afterwards.
 */
#include "app/data/foodportions.h"

#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>

namespace bw::food {

namespace {

// Copies the generated rows, in their order, into the form an index is built from. N is deduced
// from the array, so a table that gains rows needs no change here.
template<std::size_t N>
FoodKeyIndex<double>::Table tableOf(const std::array<foodtables::PortionRow, N> &rows)
{
    FoodKeyIndex<double>::Table table;
    table.reserve(qsizetype(N));
    for (const auto &row : rows) {
        table.append({ tableText(row.key), row.grams });
    }
    return table;
}

// The static is built on the first call, which the language guards against concurrent callers, and
// the reference stays valid for later calls.
const FoodKeyIndex<double> &pieceIndex()
{
    static const FoodKeyIndex<double> index(tableOf(foodtables::pieceRows));
    return index;
}

const FoodKeyIndex<double> &cupIndex()
{
    static const FoodKeyIndex<double> index(tableOf(foodtables::cupRows), { QStringLiteral("pepper"), QStringLiteral("cheese") });
    return index;
}

const QHash<QString, double> &cookedCupWeights()
{
    static const QHash<QString, double> weights = [] {
        QHash<QString, double> table;
        for (const auto &row : foodtables::cookedCupWeights) {
            // The key goes through canonicalFoodWord because the cup lookup compares whole tokens,
            // so tokens must arrive in the same canonical form to be found. If two rows reduce to
            // one word, the later row replaces the earlier.
            table.insert(canonicalFoodWord(tableText(row.word)), row.value);
        }
        return table;
    }();
    return weights;
}

std::optional<double> gramsOf(const std::optional<PortionWeight> &weight)
{
    // Tests whether a weight is present, not whether it is above zero, so the 0 g of an ice cube
    // is passed on as 0.
    return weight ? std::optional(weight->grams) : std::nullopt;
}

std::optional<PortionWeight> weightOf(const std::optional<FoodKeyMatch<double>> &match)
{
    if (!match) {
        return std::nullopt;
    }
    return PortionWeight { match->value, match->key };
}

// The tokens of a food, asked as the count-unit table asks: a word, or any of several.
class Food
{
public:
    explicit Food(const QStringList &tokens) : m_tokens(tokens)
    {
    }

    [[nodiscard]] bool has(QStringView word) const
    {
        return hasToken(m_tokens, word);
    }
    [[nodiscard]] bool any(std::initializer_list<QStringView> words) const
    {
        return hasAnyToken(m_tokens, words);
    }
    [[nodiscard]] bool onlyOf(std::initializer_list<QStringView> words) const
    {
        // True for an empty list as well, since no token fails the test. The clove unit counts on
        // this when it is asked without a food.
        return std::all_of(m_tokens.begin(), m_tokens.end(), [words](const QString &token) {
            return std::any_of(words.begin(), words.end(), [&token](QStringView word) { return token == word; });
        });
    }

private:
    // A reference, not a copy, so the token list must outlive the Food. countUnitWeightOf keeps
    // its Food only for the length of the call, while the caller's list, even a temporary one, is
    // still alive.
    const QStringList &m_tokens;
};

// The grams of one count unit of the food; nothing for a word the table has no row for.
std::optional<double> countUnitGrams(QStringView u, const Food &f)
{
    // Compares the unit exactly, case included, so it must arrive in singular, lower-case form:
    // "slice" has a row and "Slices" has none. Within a unit the first matching test decides, so a
    // narrower food must stay above a broader one that shares a word with it. Each unit's block
    // ends in a return that does not depend on the food, so a known unit gets a weight whatever
    // the food is; isCountUnit relies on that.
    const auto is
        = [u](std::initializer_list<QStringView> words) { return std::any_of(words.begin(), words.end(), [u](QStringView word) { return u == word; }); };
    if (is({ u"scoop" })) {
        if (f.has(u"collagen")) {
            return 10;
        }
        if (f.any({ u"protein", u"whey", u"casein", u"creatine" })) {
            return f.has(u"creatine") ? 5 : 30;
        }
        if (f.any({ u"ice", u"gelato", u"sorbet", u"sherbet" })) {
            return 66;
        }
        return 30;
    }
    if (is({ u"sheet" })) {
        if (f.has(u"graham")) {
            return 14;
        }
        if (f.has(u"puff")) {
            return 245;
        }
        if (f.has(u"phyllo")) {
            return 19;
        }
        if (f.any({ u"nori", u"seaweed" })) {
            return 3;
        }
        if (f.has(u"lasagna")) {
            return 20;
        }
        if (f.has(u"gelatin")) {
            return 2;
        }
        if (f.has(u"paper")) {
            return 9;
        }
        return 20;
    }
    if (is({ u"slice" })) {
        // Bacon is asked before the deli meats so that "turkey bacon" weighs 10 g a slice; in the
        // reverse order the word "turkey" would make it 28 g.
        if (f.has(u"bacon")) {
            return 10;
        }
        if (f.any({ u"prosciutto", u"serrano", u"pancetta" })) {
            return 12;
        }
        if (f.has(u"pepperoni")) {
            return 2;
        }
        if (f.any({ u"salami", u"chorizo", u"mortadella" })) {
            return 10;
        }
        if (f.any({ u"ham", u"turkey", u"deli", u"roast", u"pastrami", u"bologna", u"chicken" })) {
            return 28;
        }
        if (f.any({ u"cheese",
                u"provolone",
                u"cheddar",
                u"swiss",
                u"american",
                u"mozzarella",
                u"gouda",
                u"havarti",
                u"muenster",
                u"colby",
                u"gruyere",
                u"jack" })) {
            return 21;
        }
        if (f.any({ u"bread", u"toast", u"brioche", u"sourdough", u"rye", u"challah", u"baguette" })) {
            return f.has(u"thick") ? 45 : 30;
        }
        if (f.has(u"tomato")) {
            return 27;
        }
        if (f.has(u"onion")) {
            return 14;
        }
        if (f.any({ u"lemon", u"lime" })) {
            return 8;
        }
        if (f.has(u"orange")) {
            return 15;
        }
        if (f.has(u"cucumber")) {
            return 7;
        }
        if (f.has(u"pineapple")) {
            return 84;
        }
        if (f.has(u"apple")) {
            return 10;
        }
        if (f.has(u"avocado")) {
            return 15;
        }
        if (f.has(u"ginger")) {
            return 2;
        }
        if (f.has(u"jalapeno")) {
            return 1;
        }
        if (f.has(u"pizza")) {
            return 107;
        }
        if (f.has(u"cake")) {
            return 80;
        }
        if (f.has(u"pie")) {
            return 125;
        }
        return 30;
    }
    if (is({ u"sprig", u"stem" })) {
        return 1;
    }
    if (is({ u"leaf" })) {
        if (f.has(u"bay")) {
            return 0.6;
        }
        if (f.any({ u"kaffir", u"lime" })) {
            return 0.3;
        }
        if (f.has(u"curry")) {
            return 0.1;
        }
        if (f.has(u"basil")) {
            return 0.5;
        }
        if (f.has(u"mint")) {
            return 0.1;
        }
        if (f.has(u"sage")) {
            return 0.7;
        }
        if (f.any({ u"lettuce", u"romaine", u"butter" })) {
            return 10;
        }
        if (f.has(u"cabbage")) {
            return 25;
        }
        if (f.any({ u"collard", u"chard", u"kale" })) {
            return 30;
        }
        if (f.has(u"gelatin")) {
            return 2;
        }
        return 0.5;
    }
    if (is({ u"pod" })) {
        if (f.has(u"cardamom")) {
            return 0.2;
        }
        if (f.has(u"vanilla")) {
            return 4;
        }
        if (f.has(u"okra")) {
            return 12;
        }
        if (f.has(u"tamarind")) {
            return 10;
        }
        if (f.has(u"anise")) {
            return 0.5;
        }
        if (f.has(u"edamame")) {
            return 5;
        }
        return 1;
    }
    if (is({ u"clove" })) {
        if (f.has(u"garlic")) {
            return f.has(u"elephant") ? 10 : 3;
        }
        // The spice: "whole cloves", "ground cloves", or the unit with no food.
        if (f.onlyOf({ u"whole", u"clove", u"ground" })) {
            return 0.1;
        }
        // A food that is neither garlic nor the spice, "shallot" for one, is weighed like an
        // ordinary garlic clove.
        return 3;
    }
    if (is({ u"stick" })) {
        if (f.any({ u"butter", u"margarine" })) {
            return 113;
        }
        if (f.has(u"celery")) {
            return 40;
        }
        if (f.has(u"cinnamon")) {
            return 3;
        }
        if (f.any({ u"cheese", u"mozzarella", u"string" })) {
            return 28;
        }
        if (f.has(u"pretzel")) {
            return 0.5;
        }
        if (f.has(u"lemongrass")) {
            return 20;
        }
        return 30;
    }
    if (is({ u"can", u"tin" })) {
        if (f.has(u"coconut")) {
            return 390;
        }
        if (f.has(u"paste")) {
            return 170;
        }
        if (f.has(u"evaporated")) {
            return 354;
        }
        if (f.has(u"condensed")) {
            return 397;
        }
        if (f.any({ u"tuna", u"salmon", u"sardine" })) {
            return 142;
        }
        if (f.any({ u"chipotle", u"adobo" })) {
            return 198;
        }
        // Beans are held back because they share these words: "green chili" gives 113 g, whereas
        // "green bean" and "chili bean" fall through to the 425 g of an ordinary can.
        if (f.any({ u"chili", u"green" }) && !f.has(u"bean")) {
            return 113;
        }
        if (f.any({ u"beer", u"soda", u"cola", u"seltzer", u"tonic" })) {
            return 355;
        }
        if (f.any({ u"broth", u"stock" })) {
            return 411;
        }
        if (f.has(u"clam")) {
            return 184;
        }
        return 425;
    }
    if (is({ u"head" })) {
        if (f.has(u"garlic")) {
            return 40;
        }
        // The named lettuces come before plain "lettuce": "butter lettuce" gives 160 g and
        // "romaine lettuce" 600 g, but both would get 500 g if the general test ran first.
        if (f.any({ u"butter", u"bibb", u"boston" })) {
            return 160;
        }
        if (f.has(u"romaine")) {
            return 600;
        }
        if (f.has(u"iceberg")) {
            return 540;
        }
        if (f.has(u"lettuce")) {
            return 500;
        }
        if (f.has(u"cabbage")) {
            return 900;
        }
        if (f.has(u"cauliflower")) {
            return 600;
        }
        if (f.has(u"broccoli")) {
            return 400;
        }
        if (f.has(u"fennel")) {
            return 234;
        }
        if (f.has(u"radicchio")) {
            return 270;
        }
        if (f.has(u"escarole")) {
            return 510;
        }
        if (f.has(u"endive")) {
            return 50;
        }
        if (f.has(u"choy")) {
            return 400;
        }
        return 300;
    }
    if (is({ u"bunch" })) {
        if (f.any({ u"parsley",
                u"cilantro",
                u"basil",
                u"mint",
                u"dill",
                u"chive",
                u"tarragon",
                u"thyme",
                u"rosemary",
                u"sage",
                u"oregano",
                u"herb",
                u"coriander" })) {
            return 50;
        }
        if (f.any({ u"kale", u"spinach", u"chard", u"collard", u"green" })) {
            // "Green" also occurs in "green onion", so the onion is checked again in here:
            // "collard green" gives 300 g and "green onion" 100 g. The separate onion test below
            // is reached only when none of the leafy words is present.
            return f.any({ u"onion", u"scallion" }) ? 100 : 300;
        }
        if (f.any({ u"scallion", u"onion" })) {
            return 100;
        }
        if (f.has(u"asparagus")) {
            return 450;
        }
        if (f.has(u"radish")) {
            return 230;
        }
        if (f.any({ u"carrot", u"beet" })) {
            return 450;
        }
        if (f.has(u"grape")) {
            return 400;
        }
        return 100;
    }
    if (is({ u"stalk", u"rib" })) {
        if (f.has(u"lemongrass")) {
            return 20;
        }
        if (f.has(u"rhubarb")) {
            return 51;
        }
        if (f.has(u"broccoli")) {
            return 150;
        }
        if (f.any({ u"scallion", u"onion" })) {
            return 15;
        }
        return 40;
    }
    if (is({ u"ear" })) {
        return 90;
    }
    if (is({ u"link" })) {
        return f.has(u"italian") ? 85 : 68;
    }
    if (is({ u"strip" })) {
        if (f.any({ u"zest", u"peel", u"rind" })) {
            return 1;
        }
        if (f.has(u"bacon")) {
            return 10;
        }
        if (f.has(u"kombu")) {
            return 5;
        }
        return 28;
    }
    if (is({ u"wedge" })) {
        if (f.any({ u"lemon", u"lime" })) {
            return 8;
        }
        if (f.has(u"orange")) {
            return 30;
        }
        if (f.any({ u"lettuce", u"iceberg" })) {
            return 135;
        }
        if (f.has(u"cabbage")) {
            return 100;
        }
        return 30;
    }
    if (is({ u"spear" })) {
        if (f.has(u"pickle")) {
            return 35;
        }
        if (f.has(u"asparagus")) {
            return 16;
        }
        return 30;
    }
    // "piece" and "chunk" fall back on the piece table in countUnitWeightOf.
    if (is({ u"packet", u"envelope", u"sachet" })) {
        if (f.has(u"gelatin")) {
            return 7;
        }
        if (f.has(u"yeast")) {
            return 7;
        }
        if (f.any({ u"sweetener", u"stevia", u"splenda", u"sugar" })) {
            return f.any({ u"sweetener", u"stevia", u"splenda" }) ? 1 : 3;
        }
        if (f.any({ u"seasoning", u"mix", u"ranch", u"taco", u"soup" })) {
            return 28;
        }
        return 10;
    }
    if (is({ u"cube" })) {
        if (f.any({ u"bouillon", u"stock", u"broth" })) {
            return 10;
        }
        if (f.has(u"sugar")) {
            return 4;
        }
        if (f.has(u"ice")) {
            // Zero is an answer of its own: the ice cube is a known unit that adds no weight,
            // while an empty result would mean that the unit has no row.
            return 0;
        }
        if (f.any({ u"cheese", u"mozzarella", u"feta", u"paneer" })) {
            return 7;
        }
        if (f.has(u"butter")) {
            return 5;
        }
        return 10;
    }
    if (is({ u"block", u"brick" })) {
        if (f.has(u"tofu")) {
            return 396;
        }
        if (f.has(u"tempeh")) {
            return 227;
        }
        if (f.has(u"chocolate")) {
            return 100;
        }
        return 226;
    }
    if (is({ u"bar" })) {
        return f.has(u"chocolate") ? 100 : 50;
    }
    if (is({ u"round" })) {
        if (f.has(u"paper")) {
            return 9;
        }
        if (f.has(u"wrapper")) {
            return 8;
        }
        if (f.has(u"tortilla")) {
            return 45;
        }
        return 30;
    }
    if (is({ u"knob" })) {
        return f.has(u"ginger") ? 15 : 10;
    }
    if (is({ u"thumb" })) {
        return 15;
    }
    if (is({ u"inch", u"in" })) {
        if (f.has(u"cinnamon")) {
            return 1;
        }
        if (f.has(u"kombu")) {
            return 1.5;
        }
        return 10;
    }
    if (is({ u"cm" })) {
        // These are the inch values of 1 g and 10 g divided by 2.5, so 5 cm of ginger comes to 20
        // g, the same as 2 inches.
        return f.has(u"cinnamon") ? 0.4 : 4;
    }
    if (is({ u"handful" })) {
        return f.any({ u"parsley", u"cilantro", u"basil", u"mint", u"dill", u"herb" }) ? 10 : 30;
    }
    if (is({ u"ball" })) {
        if (f.has(u"dough")) {
            return 250;
        }
        if (f.any({ u"mozzarella", u"burrata" })) {
            return 125;
        }
        return 50;
    }
    if (is({ u"loaf" })) {
        return 450;
    }
    if (is({ u"fillet" })) {
        // The general value suits a main-course fillet, so the tiny anchovy needs its own: six of
        // them make 24 g instead of 1020 g.
        return f.has(u"anchovy") ? 4 : 170;
    }
    if (is({ u"portion" })) {
        return 100;
    }
    if (is({ u"zest", u"peel", u"rind" })) {
        return f.has(u"orange") ? 9 : 6;
    }
    if (is({ u"floret", u"segment" })) {
        return 10;
    }
    if (is({ u"square" })) {
        return f.has(u"graham") ? 7 : 10;
    }
    if (is({ u"twist" })) {
        return 1;
    }
    if (is({ u"wheel" })) {
        return 8;
    }
    if (is({ u"rack" })) {
        return 900;
    }
    if (is({ u"bottle" })) {
        if (f.has(u"wine")) {
            return 750;
        }
        if (f.any({ u"beer", u"soda" })) {
            return 355;
        }
        return 500;
    }
    if (is({ u"jar" })) {
        if (f.any({ u"marinara", u"pasta", u"tomato" })) {
            return 680;
        }
        if (f.has(u"salsa")) {
            return 454;
        }
        if (f.has(u"pesto")) {
            return 190;
        }
        if (f.has(u"caper")) {
            return 100;
        }
        return 340;
    }
    if (is({ u"bag" })) {
        if (f.any({ u"spinach", u"arugula", u"green", u"lettuce", u"kale" })) {
            return 142;
        }
        if (f.any({ u"coleslaw", u"slaw" })) {
            return 397;
        }
        return 340;
    }
    if (is({ u"box" })) {
        return f.any({ u"broth", u"stock" }) ? 946 : 454;
    }
    if (is({ u"package", u"pack", u"pkg" })) {
        // Both words are required: "cream cheese" gives 226 g, the same as an unnamed block, while
        // "cheese" or "cream" alone goes on to the 300 g at the end.
        if (f.has(u"cream") && f.has(u"cheese")) {
            return 226;
        }
        if (f.has(u"bacon")) {
            return 340;
        }
        if (f.has(u"tofu")) {
            return 396;
        }
        if (f.any({ u"gelatin", u"jello", u"jell" })) {
            return 85;
        }
        if (f.has(u"yeast")) {
            return 7;
        }
        if (f.has(u"puff")) {
            return 490;
        }
        if (f.any({ u"pasta", u"spaghetti", u"noodle" })) {
            return 454;
        }
        if (f.has(u"spinach")) {
            return 284;
        }
        return 300;
    }
    if (is({ u"pouch" })) {
        return 100;
    }
    if (is({ u"tube" })) {
        return 200;
    }
    if (is({ u"carton" })) {
        return 946;
    }
    if (is({ u"container", u"tub" })) {
        return f.has(u"yogurt") ? 170 : 200;
    }
    return std::nullopt;
}

// A number of a written weight: "1 1/2", "3/4", "2.5", "2,5"; a comma between one to three digits and
// exactly three more separates thousands ("1,500").
std::optional<double> writtenNumber(const QString &text)
{
    static const EcmaRegExp thousands(u"^\\d{1,3},\\d{3}$");
    static const EcmaRegExp mixed(u"^(\\d+)\\s+(\\d+)/(\\d+)$");
    static const EcmaRegExp fraction(u"^(\\d+)/(\\d+)$");
    QString number = text.trimmed();
    // This must run before commas become points, because afterwards the two uses of a comma cannot
    // be told apart. "1,500" loses its comma and reads as 1500, while "2,5" has too few digits
    // after it and becomes 2.5.
    if (thousands.test(number)) {
        number.remove(u',');
    } else {
        number.replace(u',', u'.');
    }
    const auto whole = [](const QString &digits) { return numbertext::parseReal(digits).value_or(0); };
    // The blank sets "1 1/2", read as 1 + 1 / 2 = 1.5, apart from "11/2", which only the fraction
    // pattern below accepts and which reads as 5.5. A zero denominator gives nothing instead of an
    // infinite amount.
    if (const auto m = mixed.match(number); m.hasMatch()) {
        const double denominator = whole(m.captured(3));
        if (denominator == 0) {
            return std::nullopt;
        }
        return whole(m.captured(1)) + whole(m.captured(2)) / denominator;
    }
    if (const auto m = fraction.match(number); m.hasMatch()) {
        const double denominator = whole(m.captured(2));
        if (denominator == 0) {
            return std::nullopt;
        }
        return whole(m.captured(1)) / denominator;
    }
    return numbertext::parseReal(number);
}

// The factor turns an amount into grams, or into millilitres where volume is set; no density is
// applied here. The metric flag decides which of the two slots in writtenWeightIn the amount
// competes for.
struct WeightUnit
{
    double factor;
    bool metric;
    bool volume;
};

// Expects the unit lower-cased and stripped of dots and blanks, which is why fluid ounces stand as
// "floz". A spelling added to the weight pattern needs a row here too, or its matches are skipped.
std::optional<WeightUnit> writtenUnit(const QString &unit)
{
    static const QHash<QString, WeightUnit> units = {
        { QStringLiteral("kg"), { 1000, true, false } },
        { QStringLiteral("g"), { 1, true, false } },
        { QStringLiteral("gr"), { 1, true, false } },
        { QStringLiteral("gram"), { 1, true, false } },
        { QStringLiteral("grams"), { 1, true, false } },
        { QStringLiteral("oz"), { 28.3495, false, false } },
        { QStringLiteral("ounce"), { 28.3495, false, false } },
        { QStringLiteral("ounces"), { 28.3495, false, false } },
        { QStringLiteral("lb"), { 453.592, false, false } },
        { QStringLiteral("lbs"), { 453.592, false, false } },
        { QStringLiteral("pound"), { 453.592, false, false } },
        { QStringLiteral("pounds"), { 453.592, false, false } },
        { QStringLiteral("ml"), { 1, true, true } },
        { QStringLiteral("l"), { 1000, true, true } },
        { QStringLiteral("liter"), { 1000, true, true } },
        { QStringLiteral("liters"), { 1000, true, true } },
        { QStringLiteral("litre"), { 1000, true, true } },
        { QStringLiteral("litres"), { 1000, true, true } },
        { QStringLiteral("floz"), { 29.5735, false, true } },
    };
    const auto found = units.constFind(unit);
    if (found == units.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace

std::optional<PortionWeight> pieceWeightOf(const QStringList &tokens)
{
    return weightOf(pieceIndex().best(tokens));
}

std::optional<double> gramsPerPieceOf(const QStringList &tokens)
{
    return gramsOf(pieceWeightOf(tokens));
}

// A word such as "cooked" or "leftover" anywhere among the tokens sends the lookup to the cooked
// weights first. If none of the tokens has one, the general cup index still answers.
std::optional<PortionWeight> cupWeightOf(const QStringList &tokens)
{
    static const QStringList cookedWords = { QStringLiteral("cooked"),
        QStringLiteral("leftover"),
        QStringLiteral("steamed"),
        QStringLiteral("boiled"),
        QStringLiteral("day"),
        QStringLiteral("precooked") };
    const bool cooked = std::any_of(tokens.begin(), tokens.end(), [](const QString &token) { return cookedWords.contains(token); });
    if (cooked) {
        const auto &weights = cookedCupWeights();
        // Goes from the last token to the first, so in "cooked chicken rice" the rice is tried
        // before the chicken. The index must be signed, because the loop ends by stepping down to
        // -1.
        for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
            if (const auto found = weights.constFind(tokens[i]); found != weights.constEnd()) {
                return PortionWeight { *found, tokens[i] };
            }
        }
    }
    return weightOf(cupIndex().best(tokens));
}

std::optional<double> gramsPerCupOf(const QStringList &tokens)
{
    return gramsOf(cupWeightOf(tokens));
}

std::optional<PortionWeight> countUnitWeightOf(const QString &unitWord, const QStringList &tokens)
{
    const Food food(tokens);
    // These two units have no row in the count-unit tests, since their weight depends on the
    // food's own piece weight. Roots, kombu and chocolate are answered before the piece index is
    // asked, so whatever it holds for them has no effect here. The key is left empty for them, as
    // no table key was matched.
    if (unitWord == u"piece" || unitWord == u"chunk") {
        if (food.any({ u"ginger", u"galangal", u"turmeric" })) {
            return PortionWeight { 10, {} };
        }
        if (food.has(u"kombu")) {
            return PortionWeight { 5, {} };
        }
        if (food.has(u"chocolate")) {
            return PortionWeight { 10, {} };
        }
        // A food without a piece weight counts 100 g a piece.
        return pieceWeightOf(tokens).value_or(PortionWeight { 100, {} });
    }
    const auto grams = countUnitGrams(unitWord, food);
    if (!grams) {
        return std::nullopt;
    }
    return PortionWeight { *grams, {} };
}

std::optional<double> gramsPerCountUnit(const QString &unitWord, const QStringList &tokens)
{
    return gramsOf(countUnitWeightOf(unitWord, tokens));
}

bool isCountUnit(const QString &word)
{
    // Asks without a food, so the unit alone decides: "can" reaches its closing 425 g and "piece"
    // ends in a weight in any case, while "cup" has no row and is no count unit.
    return countUnitWeightOf(word, {}).has_value();
}

// Keeps the first metric and the first imperial weight of the text and prefers the metric one
// wherever it stands: "8 oz (225 g)" gives 225, not 8 * 28.3495 = 226.796. The quantity is in
// millilitres rather than grams when the volume flag is set.
std::optional<WrittenWeight> writtenWeightIn(const QString &text)
{
    // Group 1 is the amount, 2 the upper end of a range, 3 the unit and 4 a trailing "each" or
    // "total". The word boundary after the unit keeps "2 large" from reading as 2 l and makes the
    // match go on from "g" to "grams". The optional hyphen before the unit admits "14-oz".
    static const EcmaRegExp weightPattern(
        u"(\\d+(?:[.,]\\d+)?(?:\\s+\\d+/\\d+)?|\\d+/\\d+)(?:\\s*(?:-|–|to)\\s*(\\d+(?:[.,]\\d+)?(?:\\s+\\d+/\\d+)?|\\d+/\\d+))?\\s*-?\\s*"
        u"(fl\\.?\\s*oz|kg|g|grams?|gr|oz|ounces?|lbs?|pounds?|ml|l|liters?|litres?)\\b(\\s+each|\\s+total)?",
        EcmaFlag::IgnoreCase);
    // Looks past a second weight: in "8 oz/225 g each" the text after the first match is "/225 g
    // each", so the ounces count as each too.
    static const EcmaRegExp eachAfter(u"^\\s*(/\\s*[\\d.,]+\\s*\\w+\\s*)?each\\b", EcmaFlag::IgnoreCase);
    static const EcmaRegExp dotsAndBlanks(u"[.\\s]");

    struct Counted
    {
        double quantity;
        bool volume;
        bool each;
    };
    std::optional<Counted> metric;
    std::optional<Counted> imperial;
    for (const QRegularExpressionMatch &match : weightPattern.matchAll(text)) {
        auto amount = writtenNumber(match.captured(1));
        // An unreadable or zero amount is passed over before it can take a slot, so a later weight
        // of the same system can still be used.
        if (!amount || !(*amount > 0)) {
            continue;
        }
        if (match.hasCaptured(2)) {
            if (const auto upper = writtenNumber(match.captured(2)); upper && *upper >= *amount) {
                // A range counts as its middle: "1-2 lb" is 1.5 * 453.592 = 680.388 g. An upper
                // end below the lower one is ignored, so "10-5 g" stays 10.
                amount = (*amount + *upper) / 2;
            }
        }
        const auto unit = writtenUnit(dotsAndBlanks.replaceAll(match.captured(3).toLower(), QString()));
        if (!unit) {
            continue;
        }
        const bool each = match.captured(4).contains(u"each", Qt::CaseInsensitive) || eachAfter.test(text.mid(match.capturedEnd(0)));
        auto &slot = unit->metric ? metric : imperial;
        // Only an empty slot is filled, so "400 g, drained 240 g" stays at 400.
        if (!slot) {
            slot = Counted { *amount * unit->factor, unit->volume, each };
        }
    }
    if (!metric && !imperial) {
        return std::nullopt;
    }
    const Counted &first = metric ? *metric : *imperial;
    // "Each" beside either kept weight counts for the result: "8 oz each (225 g)" returns 225
    // marked as each, though the word stands with the ounces. Quantity and volume flag come from
    // the same slot and so agree on the unit.
    return WrittenWeight { first.quantity, (metric && metric->each) || (imperial && imperial->each), first.volume };
}

} // namespace bw::food
