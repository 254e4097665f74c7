/*
 * Suggests a course and a category for a recipe from the words of its title, with the description
 * as a second source for the course. Two word tables are turned into patterns on first use: one of
 * words that name a course outright, one of dishes. The title is cut, lower-cased and split at its
 * first aside; the dish is looked for in the head and then in the rest. A course word in the title
 * outranks the course of the dish found. The patterns know only lower-case letters, so text must
 * be lower-cased before it reaches the helpers.
 */
#include "app/services/import/engine/text/coursedetection.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Titles say what dish they are within their first words; the rest is commentary.
constexpr qsizetype longestTitleRead = 200;

// One course and the words that name it outright. Such a word sets a course but says nothing about
// the category.
struct CourseWords
{
    QStringView course;
    QStringView words; // separated by ", "
};

// Tried in this order: the first course with a word in the text wins.
constexpr std::array<CourseWords, 8> courseWordTable { {
    { u"breakfast", u"breakfast" },
    { u"brunch", u"brunch" },
    { u"appetizer", u"appetizer, appetiser, hors d'oeuvre, finger food" },
    { u"dessert", u"dessert" },
    { u"snack", u"snack" },
    { u"side", u"side dish" },
    { u"beverage", u"drink, beverage" },
    { u"main", u"main course, main dish, entree, entrée" },
} };

// One kind of dish. Category and course are independent: the breakfast row gives a course without
// a category, the plain rice row a category without a course.
struct DishRow
{
    QStringView category; // null for none
    QStringView course; // null for none
    // Sweet and drinkable dishes, which a title that names a savoury food is not.
    bool light;
    // Separated by ", ". A word with a leading "~" may also end a longer word ("~cake": "cheesecake");
    // every other word starts after a non-letter.
    QStringView words;
};

// Tried in this order; a later row wins only with a strictly better match.
// clang-format off
constexpr std::array<DishRow, 24> dishTable { {
    { {}, u"breakfast", false,
        u"pancake, hotcake, waffle, omelet, omelette, french toast, scrambled egg, eggs benedict, granola, oatmeal, porridge, "
        u"overnight oats, muesli, frittata, hash brown, shakshuka, biscuits and gravy" },
    { {}, u"appetizer", false, u"dip, bruschetta, crostini, canape, deviled egg, spring roll, egg roll, guacamole, hummus" },
    { u"soup", u"main", false, u"soup, stew, chowder, bisque, broth, gazpacho, minestrone, ramen, pho" },
    { u"salad", u"side", false, u"salad, slaw, coleslaw" },
    { u"dessert", u"dessert", true,
        u"~cake, cookie, brownie, blondie, pie, tart, pudding, ice cream, ice cream sandwich, gelato, sorbet, mousse, fudge, "
        u"cobbler, crumble, tiramisu, donut, doughnut, macaron, macaroon, truffle, candy, custard, flan, trifle, pavlova, "
        u"meringue, shortbread, gingerbread, sundae, cinnamon roll, frosting, icing, ganache, toffee, brittle, cannoli, churro, "
        u"eclair, baklava, panna cotta, creme brulee, popsicle, parfait, strudel, biscotti, bars" },
    { u"beverage", u"beverage", true,
        u"smoothie, milkshake, shake, juice, lemonade, limeade, tea, coffee, latte, cappuccino, espresso, frappe, margarita, "
        u"mojito, sangria, punch, hot chocolate, hot cocoa, cider, eggnog, martini, daiquiri, spritzer, spritz, soda, kombucha, "
        u"chai, lassi, horchata, cocktail, mocktail, mimosa" },
    { {}, u"snack", true,
        u"popcorn, trail mix, chip, pretzel, granola bar, energy ball, energy bite, energy bar, protein bar, rice cake, chips and "
        u"salsa" },
    { u"sauce", u"sauce", false,
        u"~sauce, dressing, marinade, gravy, condiment, salsa, pesto, vinaigrette, aioli, chutney, relish, ketchup, mayonnaise, "
        u"glaze, syrup, jam, compote, curd, tzatziki, chimichurri, coulis, seasoning, spice mix, spice blend, rub" },
    { u"bread", u"snack", false,
        u"~bread, focaccia, baguette, sourdough, biscuit, scone, dinner roll, bread roll, bun, naan, pita, tortillas, flour "
        u"tortilla, corn tortilla, bagel, loaf, brioche, challah, ciabatta, crumpet, english muffin, pizza dough" },
    { u"bread", u"side", false, u"yorkshire pudding" },
    { u"muffin", u"snack", false, u"muffin" },
    { u"pasta", u"main", false,
        u"pasta, spaghetti, lasagna, lasagne, macaroni, mac and cheese, mac & cheese, mac n cheese, fettuccine, penne, linguine, "
        u"ravioli, gnocchi, carbonara, bolognese, alfredo, noodle, ziti, rigatoni, tortellini, orzo, tagliatelle, pappardelle, "
        u"cannelloni, manicotti, lo mein, chow mein, pad thai, udon, soba" },
    { u"rice", u"main", false, u"risotto, paella, biryani, pilaf, pilau, fried rice, jambalaya, rice bowl, congee" },
    { u"rice", {}, false, u"rice" },
    { u"burrito-taco", u"main", false, u"taco, burrito, quesadilla, enchilada, fajita, tostada, taquito, chimichanga, nachos, tamale" },
    { u"casserole", u"main", false, u"casserole, pot pie, shepherd's pie, shepherds pie, cottage pie, hotdish, moussaka" },
    { u"sandwich", u"main", false,
        u"sandwich, ~burger, wrap, panini, slider, hoagie, grilled cheese, toastie, blt, hot dog, gyro, banh mi, lobster roll, "
        u"sloppy joe, reuben, tuna melt, patty melt, french dip" },
    { u"chicken-steak-meat", u"main", false,
        u"chicken, turkey, beef, steak, pork, lamb, sausage, meatball, meatloaf, meat loaf, rib, prime rib, brisket, bacon, ham, "
        u"duck, veal, venison, schnitzel, kebab, kabob, carnitas, roast, pot roast, tenderloin, sirloin, ribeye, filet mignon, "
        u"bratwurst, chorizo, meat, wing, drumstick, cutlet, black pudding, chicken and waffles" },
    { u"fish", u"main", false,
        u"fish, salmon, tuna, cod, tilapia, halibut, trout, sea bass, shrimp, prawn, crab, lobster, scallop, seafood, mussel, "
        u"clam, oyster, calamari, squid, octopus, sardine, mackerel, haddock, catfish, mahi mahi, swordfish, snapper, ceviche, "
        u"sushi, poke, crab cake, fish cake, fishcake, crabcake, fish and chips" },
    { {}, u"main", false,
        u"chili, chilli, curry, stir fry, stir-fry, pizza, quiche, calzone, dumpling, gyoza, potsticker, pierogi, empanada, "
        u"tagine, stuffed pepper, cabbage roll, goulash, stroganoff, tikka masala" },
    { u"bean", {}, false, u"bean, lentil, chickpea, dal, dahl, daal, falafel" },
    { u"vegetable", u"side", false, u"fries, french fries, mashed potato, roasted vegetable, baked potato, potato wedge, onion ring" },
    { u"vegetable", {}, false,
        u"vegetable, veggie, broccoli, cauliflower, carrot, zucchini, courgette, asparagus, brussels sprout, green bean, spinach, "
        u"kale, cabbage, eggplant, aubergine, mushroom, potato, sweet potato, squash, beet, beetroot, pea, artichoke, okra, "
        u"turnip, parsnip, leek, cucumber, bok choy, edamame, tomato, onion" },
    { u"fruit", {}, false, u"fruit" },
} };
// clang-format on

QList<QStringView> wordList(QStringView words)
{
    // The split needs the comma and the space, so a list broken over several literals must keep
    // the space at the end of each piece, or two words would fuse into one. The views point into
    // the tables' literals and stay valid.
    return words.split(QStringView(u", "));
}

// The word for a pattern that matches it literally.
QString escapedForPattern(QStringView word)
{
    // The characters with a meaning in a pattern. The present table words hold none of them, so
    // the escape matters for words added later.
    static constexpr QStringView syntax = u"\\^$.*+?()[]{}|/";
    QString escaped;
    for (const QChar c : word) {
        if (syntax.contains(c)) {
            escaped += u'\\';
        }
        escaped += c;
    }
    return escaped;
}

// The words escaped and joined as alternatives, the longest first; "(?!)" when there are none.
QString alternativesOf(QList<QStringView> words)
{
    // A row without "~" words has an empty suffix list. An empty group would match nothing at all
    // at the end of any word, so a pattern that can never match stands in for it.
    if (words.isEmpty()) {
        return u"(?!)"_s;
    }
    // A pattern takes the first alternative that fits. With "ice cream" ahead of "ice cream
    // sandwich", the match in "ice cream sandwich" would end at 9 instead of 18, and the dish
    // would lose to the sandwich row.
    std::stable_sort(words.begin(), words.end(), [](QStringView a, QStringView b) { return a.size() > b.size(); });
    QStringList escaped;
    for (const QStringView word : words) {
        escaped.append(escapedForPattern(word));
    }
    return escaped.join(u'|');
}

// Tests for a null view, which is what {} in a table row gives.
std::optional<QString> idOf(QStringView id)
{
    return id.isNull() ? std::nullopt : std::optional<QString>(id.toString());
}

struct CoursePattern
{
    QStringView course;
    QList<EcmaRegExp> words; // one per word, in table order
};

// A whole word of a lower-cased text, also in the plural.
EcmaRegExp wholeWordPattern(QStringView word)
{
    // The optional ending takes in "drinks" and "side dishes"; the look-ahead then refuses
    // "snacking", where more letters follow.
    const QString pattern = u"(?<![a-z])"_s + escapedForPattern(word) + u"(?:e?s)?(?![a-z])"_s;
    return EcmaRegExp(pattern);
}

// Built all at once, on first use, and only read afterwards, so every thread can share them.
const QList<CoursePattern> &coursePatterns()
{
    static const QList<CoursePattern> patterns = [] {
        QList<CoursePattern> built;
        for (const CourseWords &row : courseWordTable) {
            CoursePattern pattern { row.course, {} };
            for (const QStringView word : wordList(row.words)) {
                pattern.words.append(wholeWordPattern(word));
            }
            built.append(std::move(pattern));
        }
        return built;
    }();
    return patterns;
}

// One pattern per row of dishTable, in the same order: dishIn() uses a pattern's index to find its
// row.
const QList<EcmaRegExp> &dishPatterns()
{
    static const QList<EcmaRegExp> patterns = [] {
        QList<EcmaRegExp> built;
        for (const DishRow &row : dishTable) {
            QList<QStringView> plain;
            QList<QStringView> suffixes;
            for (const QStringView word : wordList(row.words)) {
                // The mark is dropped and the word goes to the group without a look-behind. So
                // "cake" is found inside "cheesecake", while the unmarked "ham" is not found
                // inside "graham".
                if (word.startsWith(u'~')) {
                    suffixes.append(word.sliced(1));
                } else {
                    plain.append(word);
                }
            }
            // Both groups share the plural ending and the look-ahead, so a marked word must still
            // stand at the end of the longer word.
            const QString pattern = u"(?:(?<![a-z])(?:"_s + alternativesOf(plain) + u")|(?:"_s + alternativesOf(suffixes) + u"))(?:e?s)?(?![a-z])"_s;
            built.append(EcmaRegExp(pattern));
        }
        return built;
    }();
    return patterns;
}

// A savoury food: a title that names one is no dessert, drink or snack ("Chicken Pie", "Shrimp Cocktail").
const EcmaRegExp &heartyFoodPattern()
{
    // The compounds at the end stand outside the boundary checks, as "fish" and "meat" in the
    // first group cannot match when more letters follow, as in "fishcake" or "meatball".
    static const EcmaRegExp pattern(
        uR"((?<![a-z])(?:chicken|beef|pork|steak|fish|lamb|turkey|sausage|bacon|ham|salmon|tuna|crab|shrimp|prawn|lobster|meat|veal|duck|cod|oyster|clam|onion|tomato|spinach|mushroom|leek|cheddar|parmesan|feta)(?:e?s)?(?![a-z])|fishcake|crabcake|meatball|meatloaf)");
    return pattern;
}

// Where the head of a dish name ends and its accompaniments or remarks begin.
const EcmaRegExp &titleAsidePattern()
{
    // The words need white space on both sides and so does a dash, which keeps "stir-fry" whole;
    // brackets, commas, colons and bars split without any.
    static const EcmaRegExp pattern(uR"(\s+(?:with|in|on|over|for|from|topped|served|w/)\s+|\s*[(,:|]\s*|\s+[-–\u2014]\s+)");
    return pattern;
}

// The text before a dish word ends with "and" or "&".
const EcmaRegExp &pairedWithPattern()
{
    // Anchored at the end, so an "and" earlier in the text does not count.
    static const EcmaRegExp pattern(uR"(\s+(?:and|&)\s+$)");
    return pattern;
}

bool isPlainLetter(QChar c)
{
    // The same letters as in the patterns' look-behind, so both agree on where a word starts.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A dish that was found. Either field may be empty, so finding a dish does not mean there is a
// course: "rice" has a category alone, "popcorn" a course alone.
struct Dish
{
    std::optional<QString> category;
    std::optional<QString> course;
};

// Table order decides, not the place in the text: "side dish or snack" gives snack, because that
// row is tried first.
std::optional<QString> courseNamed(const QString &lowerText)
{
    for (const CoursePattern &pattern : coursePatterns()) {
        for (const EcmaRegExp &word : pattern.words) {
            if (word.test(lowerText)) {
                return pattern.course.toString();
            }
        }
    }
    return std::nullopt;
}

// Finds the dish a piece of text names by comparing the matches of every eligible row. In
// "chocolate chip cookie" the snack word "chip" ends at 14 and the dessert word "cookie" at 21, so
// it is a dessert.
std::optional<Dish> dishIn(const QString &lowerText)
{
    const bool hearty = heartyFoodPattern().test(lowerText);
    const DishRow *bestRow = nullptr;
    qsizetype bestStart = -1;
    qsizetype bestEnd = -1;
    const QList<EcmaRegExp> &patterns = dishPatterns();
    for (qsizetype row = 0; row < patterns.size(); ++row) {
        // In "chicken pie" the word "pie" ends last and would make it a dessert. With the light
        // rows skipped, "chicken" is the match left, giving a main.
        if (hearty && dishTable[row].light) {
            continue;
        }
        // The head noun of a dish name usually comes last: the match that ends last wins, and of those
        // the longest.
        for (const QRegularExpressionMatch &match : patterns[row].matchAll(lowerText)) {
            const qsizetype start = match.capturedStart();
            const qsizetype end = match.capturedEnd();
            // "granola bars" ends at 12 both for "bars" in the dessert row and for "granola bar"
            // in the snack row; the latter starts at 0 instead of 8 and wins. Both comparisons are
            // strict, so on a full tie the earlier row stays.
            if (end > bestEnd || (end == bestEnd && start < bestStart)) {
                bestRow = &dishTable[row];
                bestStart = start;
                bestEnd = end;
            }
        }
    }
    if (!bestRow) {
        return std::nullopt;
    }
    // A "~" word can match in the middle of a longer one. In "cookies and cheesecake" the match
    // starts at "cake"; without stepping back to the "c" of "cheesecake", the text before it would
    // end in "cheese" and the "and" would go unnoticed.
    qsizetype wordStart = bestStart;
    while (wordStart > 0 && isPlainLetter(lowerText[wordStart - 1])) {
        --wordStart;
    }
    // "Steak and Fries" is a steak with a side, not a dish of fries.
    const QString before = lowerText.first(wordStart);
    // The part before the "and" is judged afresh, with its own savoury check, and may itself be a
    // pair. Each call gets a shorter text, so the recursion ends. When that part names no dish, as
    // in "honey and cake", the match already found stands.
    if (const QRegularExpressionMatch paired = pairedWithPattern().match(before); paired.hasMatch()) {
        if (std::optional<Dish> first = dishIn(before.first(paired.capturedStart()))) {
            return first;
        }
    }
    return Dish { idOf(bestRow->category), idOf(bestRow->course) };
}

// Reads the head of the title first, so that "salad with chicken" is a salad. If the head names no
// dish, the text after the aside is tried: "grandma's best: chicken soup" is a soup.
std::optional<Dish> dishNamed(const QString &lowerText)
{
    const QRegularExpressionMatch aside = titleAsidePattern().match(lowerText);
    if (!aside.hasMatch()) {
        return dishIn(lowerText);
    }
    // An aside at the very start leaves an empty head, which names no dish, so the search moves
    // on. The split is made once; further asides stay in the rest.
    if (std::optional<Dish> head = dishIn(lowerText.first(aside.capturedStart()))) {
        return head;
    }
    return dishIn(lowerText.sliced(aside.capturedEnd()));
}

} // namespace

CourseAndCategory suggestCourseAndCategory(const QString &title, const std::optional<QString> &description)
{
    // The cut comes before the patterns run, which bounds the text they have to search, and the
    // lower-casing is what lets them match at all.
    const QString lowerTitle = leftKeepingPairs(title, longestTitleRead).toLower();
    const std::optional<Dish> dish = dishNamed(lowerTitle);
    // Without a dish there is no category, and the description is asked for a course word when the
    // title has none. It is never searched for dishes.
    if (!dish) {
        std::optional<QString> course = courseNamed(lowerTitle);
        if (!course) {
            course = courseNamed(description.value_or(QString()).toLower());
        }
        return { false, std::move(course), std::nullopt };
    }
    std::optional<QString> course = courseNamed(lowerTitle);
    // "Breakfast Burrito" keeps the category burrito-taco of its dish, but its course is breakfast
    // instead of the row's main.
    return { true, course ? std::move(course) : dish->course, dish->category };
}

// Writes the suggestion into the details. A title that names a dish replaces both fields, even
// with nothing: "Rice" clears an earlier course. Without a dish, the category is left as it was
// and the course changes only if a course word was found.
void detectCourseAndCategory(const QString &title, ImportedRecipeDetails &details)
{
    CourseAndCategory suggestion = suggestCourseAndCategory(title, details.description);
    if (suggestion.namesDish) {
        details.suggestedCourse = std::move(suggestion.course);
        details.suggestedCategory = std::move(suggestion.category);
    } else if (suggestion.course) {
        details.suggestedCourse = std::move(suggestion.course);
    }
}

} // namespace bw::recipetext
