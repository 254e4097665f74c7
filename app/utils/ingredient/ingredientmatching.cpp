/*
 * Sorts ingredient names into shopping aisles and reduces them to a short key under which
 * differently written names meet. The key comes from a chain of removals on the lower-cased name,
 * in which later steps clean up what earlier ones leave behind. Classification asks the user's own
 * mappings first, then tests for frozen goods, then searches three word tables from strict to
 * loose, and ends at "other". Category ids from the mappings and the tables pass through one
 * translation, so older spellings of an id come out in their current form. Tables and patterns are
 * function-local statics, built on first use and then shared as constants.
 */
#include "app/utils/ingredient/ingredientmatching.h"

#include "app/utils/ecmaregexp.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Words that describe how an ingredient is bought or prepared, not what it is; removed in this order.
const std::vector<EcmaRegExp> &descriptorPatterns()
{
    // Built once, on the first call, because making a pattern for every word on each name would be
    // wasteful. The caller applies the patterns one after another, so a later word sees the text
    // that earlier removals left.
    static const std::vector<EcmaRegExp> patterns = [] {
        // clang-format off
        const QStringView words[] = {
            u"fresh", u"freshly", u"dried", u"frozen", u"canned", u"chopped", u"diced", u"minced", u"sliced", u"shredded", u"grated",
            u"crushed", u"ground", u"whole", u"raw", u"cooked", u"boneless", u"skinless", u"organic", u"large", u"medium", u"small",
            u"extra", u"virgin", u"unsalted", u"salted", u"low-fat", u"fat-free", u"reduced-fat",
        };
        // clang-format on
        std::vector<EcmaRegExp> patterns;
        patterns.reserve(std::size(words));
        for (QStringView word : words) {
            // The word boundaries keep a descriptor from biting into a longer word: "raw" leaves
            // "strawberry" alone, and "fresh" does not cut "freshly", which therefore has its own
            // entry. A hyphen is a boundary too, so "extra" is taken out of "extra-virgin" and
            // leaves "-virgin" for the next pattern.
            const QString pattern = u"\\b"_s + word + u"\\b"_s;
            // No case flag is given here, so these patterns find lower-case words only;
            // normalizeIngredientName() lowers the name before it uses them.
            patterns.emplace_back(pattern);
        }
        return patterns;
    }();
    return patterns;
}

// How many pieces, not of what: "2 cloves garlic" and "garlic" are the same ingredient. Each noun is a
// pattern fragment in which "?" makes the letter before it optional; removed in this order.
const std::vector<EcmaRegExp> &countNounPatterns()
{
    // The nouns are joined into the patterns unescaped, so "?" works as an operator: "zehen?"
    // finds "zehe" and "zehen", and "bunche?s?" finds "bunch" and "bunches". A new noun with
    // another special character in it would be read as pattern syntax as well.
    static const std::vector<EcmaRegExp> patterns = [] {
        // clang-format off
        const QStringView nouns[] = {
            u"cloves?", u"heads?", u"stalks?", u"bunche?s?", u"sprigs?", u"leaves?", u"slices?", u"pieces?", u"cans?", u"jars?",
            u"bottles?", u"packages?", u"pkgs?", u"bags?", u"boxes?", u"cups?", u"handfuls?", u"dientes?", u"cabezas?", u"manojos?",
            u"latas?", u"paquetes?", u"rebanadas?", u"piezas?", u"zehen?", u"köpfe?", u"bund", u"dosen?", u"packungen?", u"scheiben?",
            u"stück",
        };
        // clang-format on
        std::vector<EcmaRegExp> patterns;
        patterns.reserve(std::size(nouns));
        for (QStringView noun : nouns) {
            const QString pattern = u"\\b"_s + noun + u"\\b"_s;
            patterns.emplace_back(pattern, EcmaFlag::IgnoreCase);
        }
        return patterns;
    }();
    return patterns;
}

// Shared by the collapsing of blanks and by the splitting of a name into words, so both agree on
// what separates two words.
const EcmaRegExp &whiteSpaceRun()
{
    static const EcmaRegExp pattern(u"\\s+");
    return pattern;
}

// Turns tabs, line breaks and runs of blanks into one blank each and drops them at the ends.
// Removing a word from the middle of a name leaves the blanks from both its sides, and two keys
// that differ only there would not compare equal.
QString withCollapsedWhiteSpace(const QString &text)
{
    return whiteSpaceRun().replaceAll(text, u" "_s).trimmed();
}

// Expects lower-case text and applies each descriptor in turn to the result of the one before.
// Only the ends are trimmed here; double blanks inside the name remain until
// withCollapsedWhiteSpace() runs. A name made up of nothing but descriptors, such as "fresh",
// comes back empty, unlike in withoutCountNouns().
QString withoutDescriptors(QString text)
{
    for (const EcmaRegExp &descriptor : descriptorPatterns()) {
        text = descriptor.replaceAll(text, QString()).trimmed();
    }
    return text;
}

// Removing descriptors leaves the commas that stood between them: ", chopped onion," gives ", onion,".
QString withoutStrayCommas(QString text)
{
    // The end is cleaned first, then the start, then the middle. "onion, chopped" arrives as
    // "onion," and becomes "onion"; "garlic, minced, peeled" arrives as "garlic, , peeled" and
    // becomes "garlic, peeled". A single comma between two remaining parts is kept.
    static const EcmaRegExp trailingComma(u",\\s*$");
    static const EcmaRegExp leadingComma(u"^\\s*,");
    static const EcmaRegExp doubledComma(u",\\s*,");
    text = trailingComma.replace(text, QString()).trimmed();
    text = leadingComma.replace(text, QString()).trimmed();
    return doubledComma.replaceAll(text, u","_s).trimmed();
}

// A one-word name is kept whole ("cloves" is the spice), and no removal may leave nothing.
QString withoutCountNouns(QString text)
{
    // The text arrives trimmed, so a blank in it means at least two words. "fresh cloves" has
    // already shrunk to "cloves" by now and is treated as a one-word name.
    if (!text.contains(u' ')) {
        return text;
    }
    for (const EcmaRegExp &noun : countNounPatterns()) {
        // Each noun is tried on a copy, and the copy is taken over only if something is left. With
        // "can jar", removing "can" leaves "jar", and the later removal of "jar" would leave
        // nothing, so "jar" stays. The blanks are collapsed before the test, because a rest of
        // blanks alone must count as empty.
        const QString rest = withCollapsedWhiteSpace(noun.replaceAll(text, QString()));
        if (!rest.isEmpty()) {
            text = rest;
        }
    }
    return text;
}

// Drops notes such as "(optional)" with their parentheses. A match runs from an opening
// parenthesis to the next closing one, so an opening one that is never closed stays in the text.
// What stood inside has been through the descriptor and count noun removals already, which does no
// harm since it goes as a whole.
QString withoutParenthesised(const QString &text)
{
    static const EcmaRegExp parenthesised(u"\\([^)]*\\)");
    return parenthesised.replaceAll(text, QString()).trimmed();
}

// Removed words leave the punctuation that joined them to their neighbours ("extra-virgin olive oil"
// would keep "- olive oil"); such a key would never meet the plain one.
QString withoutEdgePunctuation(const QString &text)
{
    // The two alternatives cover the start and the end of the text, which is why replaceAll() is
    // needed: a single replacement would clean one end and leave the other. Punctuation inside the
    // name, as in "half-and-half", is not touched.
    static const EcmaRegExp edgePunctuation(u"^[\\s,;:/\\-–—]+|[\\s,;:/\\-–—]+$");
    const QString stripped = edgePunctuation.replaceAll(text, QString());
    // A text of punctuation alone is returned as it came instead of as an empty key.
    return stripped.isEmpty() ? text : stripped;
}

// One row of a lookup table: a category and the words that lead to it. The words are compared with
// lower-cased names and without any folding of their own, so they have to be written in lower
// case; an entry with a capital letter would never be hit.
struct CategoryWords
{
    // May be an older id such as "canned" or "pasta" where the table is read through
    // firstCategory(), which translates it. The rows of keywordTable() need current ids, because
    // aisleWordTable() hands them out untranslated.
    QString category;
    QStringList words;
};

// The order of the entries, and of the words in each, decides ties: the first hit wins.
const QList<CategoryWords> &exactNameTable()
{
    // clang-format off
    static const QList<CategoryWords> table = {
        {u"bakery"_s, {
            u"muffin"_s, u"muffins"_s, u"bread"_s, u"bagel"_s, u"croissant"_s, u"donut"_s, u"cake"_s,
        }},
        {u"frozen"_s, {
            u"pizza"_s, u"ice cream"_s, u"frozen pizza"_s, u"ice"_s,
        }},
        {u"dairy"_s, {
            u"milk"_s, u"cheese"_s, u"butter"_s, u"yogurt"_s, u"cream"_s,
        }},
        {u"meat"_s, {
            u"chicken"_s, u"beef"_s, u"pork"_s, u"steak"_s, u"bacon"_s,
        }},
        {u"produce"_s, {
            u"apple"_s, u"banana"_s, u"lettuce"_s, u"tomato"_s, u"onion"_s, u"garlic"_s,
        }},
        {u"cookingAndBaking"_s, {
            u"flour"_s, u"sugar"_s, u"oil"_s, u"vinegar"_s, u"yeast"_s, u"vanilla"_s, u"cocoa"_s,
        }},
    };
    // clang-format on
    return table;
}

// Phrases whose single words would lead to the wrong aisle. "peanut butter" is found here under
// "condiments", while the keyword table would stop at "butter" and say "dairy". They are searched
// as plain substrings, so "granola bars" is hit by "granola bar" without a plural entry. "tomato
// sauce" stands under both "condiments" and "canned"; the earlier row wins.
const QList<CategoryWords> &phraseTable()
{
    // clang-format off
    static const QList<CategoryWords> table = {
        {u"frozen"_s, {
            u"frozen pizza"_s, u"frozen dinner"_s, u"frozen vegetable"_s, u"frozen fruit"_s, u"frozen meal"_s, u"ice cream"_s, u"frozen yogurt"_s,
            u"frozen waffle"_s, u"fish sticks"_s, u"chicken nuggets"_s, u"frozen chicken"_s, u"frozen fish"_s, u"tv dinner"_s, u"lean cuisine"_s,
            u"hot pocket"_s, u"frozen fries"_s, u"french fries"_s, u"tater tots"_s, u"frozen concentrate"_s,
        }},
        {u"bakery"_s, {
            u"blueberry muffin"_s, u"chocolate muffin"_s, u"bran muffin"_s, u"corn muffin"_s, u"banana bread"_s, u"zucchini bread"_s, u"pumpkin bread"_s,
            u"garlic bread"_s, u"dinner roll"_s, u"hamburger bun"_s, u"hot dog bun"_s, u"pie crust"_s, u"puff pastry"_s,
        }},
        {u"breakfast"_s, {
            u"breakfast cereal"_s, u"corn flakes"_s, u"cheerios"_s, u"oatmeal"_s, u"pancake mix"_s, u"waffle mix"_s, u"maple syrup"_s, u"breakfast bar"_s,
        }},
        {u"condiments"_s, {
            u"salad dressing"_s, u"bbq sauce"_s, u"hot sauce"_s, u"soy sauce"_s, u"teriyaki sauce"_s, u"pasta sauce"_s, u"tomato sauce"_s, u"pizza sauce"_s,
            u"peanut butter"_s, u"almond butter"_s, u"apple butter"_s, u"cashew butter"_s, u"fish sauce"_s, u"oyster sauce"_s, u"steak sauce"_s,
        }},
        {u"snacks"_s, {
            u"potato chips"_s, u"tortilla chips"_s, u"corn chips"_s, u"granola bar"_s, u"protein bar"_s, u"trail mix"_s, u"fruit snacks"_s, u"beef jerky"_s,
        }},
        {u"canned"_s, {
            u"canned tomatoes"_s, u"canned beans"_s, u"canned corn"_s, u"canned tuna"_s, u"tomato paste"_s, u"tomato sauce"_s, u"diced tomatoes"_s,
            u"crushed tomatoes"_s, u"black beans"_s, u"kidney beans"_s, u"chickpeas"_s, u"chicken broth"_s, u"beef broth"_s, u"coconut milk"_s,
            u"coconut cream"_s, u"tomato soup"_s, u"onion soup"_s, u"dried tomatoes"_s, u"sun-dried tomatoes"_s, u"sun dried tomatoes"_s, u"vegetable broth"_s,
            u"bone broth"_s, u"tomato concentrate"_s,
        }},
        {u"pasta"_s, {
            u"pasta sauce"_s, u"spaghetti sauce"_s, u"alfredo sauce"_s, u"mac and cheese"_s, u"macaroni and cheese"_s,
        }},
        {u"spices"_s, {
            u"onion powder"_s, u"garlic powder"_s, u"celery salt"_s, u"celery seed"_s, u"chili powder"_s, u"mustard powder"_s, u"dry mustard"_s,
            u"lemon pepper"_s, u"garlic salt"_s, u"seasoned salt"_s, u"black pepper"_s, u"white pepper"_s, u"cracked pepper"_s, u"ground pepper"_s,
            u"cayenne pepper"_s, u"crushed red pepper"_s, u"red pepper flakes"_s, u"chili flakes"_s, u"red chili flakes"_s, u"pepper flakes"_s,
        }},
        {u"cookingAndBaking"_s, {
            u"rice vinegar"_s, u"rice flour"_s, u"coconut oil"_s, u"sesame oil"_s, u"avocado oil"_s, u"olive oil"_s, u"vegetable oil"_s, u"canola oil"_s,
            u"peanut oil"_s, u"corn oil"_s, u"cooking oil"_s,
        }},
        {u"household"_s, {
            u"plastic wrap"_s, u"cling wrap"_s, u"trash bags"_s, u"garbage bags"_s, u"paper towels"_s, u"toilet paper"_s, u"dish soap"_s,
            u"laundry detergent"_s,
        }},
        {u"international"_s, {
            u"curry paste"_s, u"curry leaves"_s, u"pad thai"_s, u"egg rolls"_s, u"spring rolls"_s, u"rice paper"_s, u"wonton wrappers"_s,
            u"dumpling wrappers"_s,
        }},
        {u"grainsAndPasta"_s, {
            u"egg noodles"_s,
        }},
    };
    // clang-format on
    return table;
}

// The last and widest table, for names that neither of the other two knows. Moving a row changes
// results, because the position of the row decides and the length of the keyword does not.
// "pepper" stands under "produce" and "spices" and comes out as "produce"; "fresh basil" is caught
// by "produce" before the bare "basil" under "spices" is reached, while "dried basil" gets through
// to "spices".
const QList<CategoryWords> &keywordTable()
{
    // clang-format off
    static const QList<CategoryWords> table = {
        {u"produce"_s, {
            u"apple"_s, u"apples"_s, u"banana"_s, u"bananas"_s, u"orange"_s, u"oranges"_s, u"lemon"_s, u"lemons"_s, u"lime"_s, u"limes"_s, u"grapefruit"_s,
            u"grapes"_s, u"grape"_s, u"strawberry"_s, u"strawberries"_s, u"blueberry"_s, u"blueberries"_s, u"raspberry"_s, u"raspberries"_s, u"blackberry"_s,
            u"blackberries"_s, u"cherry"_s, u"cherries"_s, u"peach"_s, u"peaches"_s, u"pear"_s, u"pears"_s, u"plum"_s, u"plums"_s, u"mango"_s, u"mangoes"_s,
            u"pineapple"_s, u"watermelon"_s, u"cantaloupe"_s, u"honeydew"_s, u"kiwi"_s, u"pomegranate"_s, u"fig"_s, u"figs"_s, u"coconut"_s, u"avocado"_s,
            u"fruit"_s, u"fruits"_s, u"berry"_s, u"berries"_s, u"melon"_s, u"papaya"_s, u"guava"_s, u"passion fruit"_s, u"dragon fruit"_s, u"lychee"_s,
            u"starfruit"_s, u"persimmon"_s, u"apricot"_s, u"nectarine"_s, u"clementine"_s, u"cranberry"_s, u"cranberries"_s, u"lettuce"_s, u"spinach"_s,
            u"kale"_s, u"arugula"_s, u"cabbage"_s, u"broccoli"_s, u"cauliflower"_s, u"brussels sprouts"_s, u"asparagus"_s, u"celery"_s, u"carrot"_s,
            u"carrots"_s, u"potato"_s, u"potatoes"_s, u"sweet potato"_s, u"yam"_s, u"onion"_s, u"onions"_s, u"garlic"_s, u"shallot"_s, u"leek"_s, u"leeks"_s,
            u"scallion"_s, u"scallions"_s, u"green onion"_s, u"chive"_s, u"chives"_s, u"tomato"_s, u"tomatoes"_s, u"pepper"_s, u"peppers"_s, u"bell pepper"_s,
            u"jalapeño"_s, u"serrano"_s, u"habanero"_s, u"poblano"_s, u"cucumber"_s, u"zucchini"_s, u"squash"_s, u"eggplant"_s, u"mushroom"_s, u"mushrooms"_s,
            u"peas"_s, u"green beans"_s, u"snap peas"_s, u"snow peas"_s, u"artichoke"_s, u"beet"_s, u"beets"_s, u"radish"_s, u"turnip"_s, u"parsnip"_s,
            u"rutabaga"_s, u"fennel"_s, u"bok choy"_s, u"swiss chard"_s, u"collard greens"_s, u"mustard greens"_s, u"vegetable"_s, u"vegetables"_s,
            u"veggie"_s, u"veggies"_s, u"salad"_s, u"greens"_s, u"romaine"_s, u"iceberg"_s, u"endive"_s, u"radicchio"_s, u"watercress"_s, u"fresh basil"_s,
            u"fresh cilantro"_s, u"fresh parsley"_s, u"fresh mint"_s, u"fresh dill"_s, u"fresh rosemary"_s, u"fresh thyme"_s, u"fresh sage"_s,
            u"fresh oregano"_s, u"fresh tarragon"_s, u"lemongrass"_s, u"fresh ginger"_s, u"fresh turmeric"_s,
        }},
        {u"dairy"_s, {
            u"milk"_s, u"cream"_s, u"half and half"_s, u"half-and-half"_s, u"heavy cream"_s, u"whipping cream"_s, u"sour cream"_s, u"crème fraîche"_s,
            u"buttermilk"_s, u"butter"_s, u"margarine"_s, u"cheese"_s, u"cheddar"_s, u"mozzarella"_s, u"parmesan"_s, u"swiss"_s, u"provolone"_s, u"gouda"_s,
            u"brie"_s, u"camembert"_s, u"feta"_s, u"goat cheese"_s, u"ricotta"_s, u"cottage cheese"_s, u"cream cheese"_s, u"mascarpone"_s, u"blue cheese"_s,
            u"gorgonzola"_s, u"gruyere"_s, u"monterey jack"_s, u"pepper jack"_s, u"american cheese"_s, u"colby"_s, u"havarti"_s, u"muenster"_s, u"fontina"_s,
            u"yogurt"_s, u"greek yogurt"_s, u"kefir"_s, u"egg"_s, u"eggs"_s, u"egg white"_s, u"egg yolk"_s, u"whipped cream"_s, u"cool whip"_s, u"oat milk"_s,
            u"almond milk"_s, u"soy milk"_s, u"coconut milk creamer"_s,
        }},
        {u"meat"_s, {
            u"beef"_s, u"steak"_s, u"ribeye"_s, u"sirloin"_s, u"filet"_s, u"tenderloin"_s, u"flank"_s, u"skirt"_s, u"brisket"_s, u"chuck"_s, u"round"_s,
            u"ground beef"_s, u"hamburger"_s, u"roast"_s, u"prime rib"_s, u"short rib"_s, u"oxtail"_s, u"beef stew"_s, u"pork"_s, u"pork chop"_s,
            u"pork loin"_s, u"pork tenderloin"_s, u"pork belly"_s, u"ham"_s, u"bacon"_s, u"pancetta"_s, u"prosciutto"_s, u"sausage"_s, u"italian sausage"_s,
            u"bratwurst"_s, u"chorizo"_s, u"kielbasa"_s, u"andouille"_s, u"hot dog"_s, u"ground pork"_s, u"pork shoulder"_s, u"pulled pork"_s, u"spare ribs"_s,
            u"baby back ribs"_s, u"chicken"_s, u"chicken breast"_s, u"chicken thigh"_s, u"chicken wing"_s, u"chicken leg"_s, u"chicken drumstick"_s,
            u"whole chicken"_s, u"ground chicken"_s, u"rotisserie chicken"_s, u"turkey"_s, u"ground turkey"_s, u"turkey breast"_s, u"turkey bacon"_s,
            u"duck"_s, u"duck breast"_s, u"cornish hen"_s, u"quail"_s, u"lamb"_s, u"lamb chop"_s, u"lamb shank"_s, u"leg of lamb"_s, u"ground lamb"_s,
            u"rack of lamb"_s, u"veal"_s, u"venison"_s, u"bison"_s, u"rabbit"_s, u"goat"_s,
        }},
        {u"deli"_s, {
            u"deli meat"_s, u"salami"_s, u"pepperoni"_s, u"bologna"_s, u"pastrami"_s, u"corned beef"_s, u"liverwurst"_s, u"mortadella"_s, u"capicola"_s,
            u"sopressata"_s, u"deli turkey"_s, u"deli ham"_s, u"deli chicken"_s, u"deli roast beef"_s, u"sliced cheese"_s, u"deli cheese"_s,
            u"prepared salad"_s, u"potato salad"_s, u"coleslaw"_s, u"macaroni salad"_s, u"hummus"_s, u"baba ganoush"_s, u"tzatziki"_s, u"olives"_s,
            u"pickles"_s, u"pepperoncini"_s,
        }},
        {u"seafood"_s, {
            u"fish"_s, u"salmon"_s, u"tuna"_s, u"cod"_s, u"halibut"_s, u"tilapia"_s, u"mahi mahi"_s, u"swordfish"_s, u"sea bass"_s, u"snapper"_s, u"trout"_s,
            u"catfish"_s, u"flounder"_s, u"sole"_s, u"haddock"_s, u"mackerel"_s, u"sardine"_s, u"sardines"_s, u"anchovy"_s, u"anchovies"_s, u"herring"_s,
            u"shrimp"_s, u"prawn"_s, u"prawns"_s, u"crab"_s, u"crab meat"_s, u"lobster"_s, u"crawfish"_s, u"crayfish"_s, u"scallop"_s, u"scallops"_s,
            u"mussel"_s, u"mussels"_s, u"clam"_s, u"clams"_s, u"oyster"_s, u"oysters"_s, u"calamari"_s, u"squid"_s, u"octopus"_s, u"smoked salmon"_s, u"lox"_s,
            u"caviar"_s, u"roe"_s, u"imitation crab"_s, u"surimi"_s,
        }},
        {u"bakery"_s, {
            u"bread"_s, u"white bread"_s, u"wheat bread"_s, u"whole wheat"_s, u"sourdough"_s, u"rye bread"_s, u"french bread"_s, u"italian bread"_s,
            u"ciabatta"_s, u"focaccia"_s, u"baguette"_s, u"brioche"_s, u"challah"_s, u"pita"_s, u"naan"_s, u"flatbread"_s, u"roll"_s, u"rolls"_s,
            u"dinner roll"_s, u"kaiser roll"_s, u"hoagie roll"_s, u"sub roll"_s, u"bun"_s, u"buns"_s, u"hamburger bun"_s, u"hot dog bun"_s, u"slider bun"_s,
            u"bagel"_s, u"bagels"_s, u"english muffin"_s, u"croissant"_s, u"danish"_s, u"scone"_s, u"muffin"_s, u"muffins"_s, u"donut"_s, u"doughnut"_s,
            u"tortilla"_s, u"flour tortilla"_s, u"corn tortilla"_s, u"wrap"_s, u"lavash"_s, u"cake"_s, u"cupcake"_s, u"pie"_s, u"pastry"_s,
        }},
        {u"frozen"_s, {
            u"frozen"_s, u"ice cream"_s, u"gelato"_s, u"sorbet"_s, u"sherbet"_s, u"frozen yogurt"_s, u"popsicle"_s, u"ice pop"_s, u"frozen pizza"_s,
            u"frozen dinner"_s, u"tv dinner"_s, u"frozen meal"_s, u"frozen vegetable"_s, u"frozen fruit"_s, u"frozen berry"_s, u"frozen berries"_s,
            u"frozen fish"_s, u"fish sticks"_s, u"frozen shrimp"_s, u"frozen chicken"_s, u"chicken nuggets"_s, u"chicken tenders"_s, u"frozen waffle"_s,
            u"frozen pancake"_s, u"frozen breakfast"_s, u"ice"_s, u"ice cubes"_s, u"frozen pie"_s, u"frozen cake"_s, u"frozen dessert"_s, u"frozen juice"_s,
            u"juice concentrate"_s, u"frozen concentrate"_s, u"frozen burrito"_s, u"frozen pizza rolls"_s, u"hot pocket"_s,
        }},
        {u"breakfastCereal"_s, {
            u"cereal"_s, u"oatmeal"_s, u"oats"_s, u"granola"_s, u"muesli"_s, u"pancake mix"_s, u"waffle mix"_s, u"bisquick"_s, u"maple syrup"_s,
            u"pancake syrup"_s, u"breakfast sausage"_s, u"instant oatmeal"_s, u"cream of wheat"_s, u"grits"_s, u"breakfast bar"_s, u"pop tart"_s,
            u"toaster pastry"_s,
        }},
        {u"grainsAndPasta"_s, {
            u"rice"_s, u"white rice"_s, u"brown rice"_s, u"jasmine rice"_s, u"basmati rice"_s, u"arborio"_s, u"wild rice"_s, u"quinoa"_s, u"couscous"_s,
            u"bulgur"_s, u"farro"_s, u"barley"_s, u"pasta"_s, u"spaghetti"_s, u"penne"_s, u"rigatoni"_s, u"linguine"_s, u"fettuccine"_s, u"lasagna"_s,
            u"macaroni"_s, u"orzo"_s, u"rotini"_s, u"farfalle"_s, u"angel hair"_s, u"egg noodles"_s, u"ramen"_s, u"rice noodles"_s, u"udon"_s, u"soba"_s,
            u"breadcrumbs"_s, u"bread crumbs"_s, u"panko"_s, u"croutons"_s, u"stuffing"_s,
        }},
        {u"cookingAndBaking"_s, {
            u"bread flour"_s, u"00 flour"_s, u"tipo 00"_s, u"cake flour"_s, u"pastry flour"_s, u"almond flour"_s, u"coconut flour"_s, u"rice flour"_s,
            u"semolina flour"_s, u"whole wheat flour"_s, u"self-rising flour"_s, u"self rising flour"_s, u"rye flour"_s, u"oat flour"_s, u"tapioca flour"_s,
            u"chickpea flour"_s, u"all-purpose flour"_s, u"all purpose flour"_s, u"ap flour"_s, u"brown sugar"_s, u"powdered sugar"_s,
            u"confectioners sugar"_s, u"coconut sugar"_s, u"baking powder"_s, u"baking soda"_s, u"baking chocolate"_s, u"cocoa powder"_s, u"chocolate chips"_s,
            u"vanilla extract"_s, u"almond extract"_s, u"cornstarch"_s, u"corn starch"_s, u"arrowroot"_s, u"tapioca starch"_s, u"cream of tartar"_s,
            u"active dry yeast"_s, u"instant yeast"_s, u"shortening"_s, u"molasses"_s, u"corn syrup"_s, u"light corn syrup"_s, u"food coloring"_s,
            u"gelatin"_s, u"pectin"_s, u"xanthan gum"_s, u"marshmallow"_s, u"marshmallows"_s, u"sprinkles"_s, u"olive oil"_s, u"vegetable oil"_s,
            u"canola oil"_s, u"coconut oil"_s, u"sesame oil"_s, u"avocado oil"_s, u"peanut oil"_s, u"corn oil"_s, u"cooking oil"_s, u"frying oil"_s,
            u"neutral oil"_s, u"cooking spray"_s, u"nonstick spray"_s, u"apple cider vinegar"_s, u"balsamic vinegar"_s, u"red wine vinegar"_s,
            u"white wine vinegar"_s, u"rice vinegar"_s, u"sherry vinegar"_s,
        }},
        {u"cannedGoods"_s, {
            u"canned"_s, u"can of"_s, u"tomato sauce"_s, u"tomato paste"_s, u"crushed tomatoes"_s, u"diced tomatoes"_s, u"tomato puree"_s, u"marinara"_s,
            u"pasta sauce"_s, u"beans"_s, u"black beans"_s, u"kidney beans"_s, u"pinto beans"_s, u"cannellini"_s, u"chickpeas"_s, u"garbanzo"_s, u"lentils"_s,
            u"split peas"_s, u"refried beans"_s, u"baked beans"_s, u"canned corn"_s, u"creamed corn"_s, u"hominy"_s, u"soup"_s, u"broth"_s, u"stock"_s,
            u"chicken broth"_s, u"beef broth"_s, u"vegetable broth"_s, u"bouillon"_s, u"consommé"_s, u"coconut milk"_s, u"coconut cream"_s,
            u"evaporated milk"_s, u"condensed milk"_s, u"sweetened condensed milk"_s, u"canned tuna"_s, u"canned salmon"_s, u"canned chicken"_s,
            u"artichoke hearts"_s, u"roasted peppers"_s, u"sundried tomatoes"_s, u"sun-dried tomatoes"_s, u"sun dried tomatoes"_s, u"dried tomatoes"_s,
        }},
        {u"condiments"_s, {
            u"ketchup"_s, u"mustard"_s, u"mayonnaise"_s, u"mayo"_s, u"miracle whip"_s, u"hot sauce"_s, u"tabasco"_s, u"sriracha"_s, u"frank's red hot"_s,
            u"cholula"_s, u"soy sauce"_s, u"tamari"_s, u"teriyaki"_s, u"hoisin"_s, u"oyster sauce"_s, u"fish sauce"_s, u"worcestershire"_s, u"steak sauce"_s,
            u"a1"_s, u"bbq sauce"_s, u"barbecue sauce"_s, u"salsa"_s, u"pico de gallo"_s, u"ranch"_s, u"blue cheese dressing"_s, u"italian dressing"_s,
            u"caesar dressing"_s, u"salad dressing"_s, u"vinaigrette"_s, u"peanut butter"_s, u"almond butter"_s, u"nutella"_s, u"jam"_s, u"jelly"_s,
            u"preserves"_s, u"marmalade"_s, u"apple butter"_s, u"honey"_s, u"relish"_s, u"sauerkraut"_s, u"kimchi"_s, u"capers"_s,
        }},
        {u"spices"_s, {
            u"salt"_s, u"sea salt"_s, u"kosher salt"_s, u"table salt"_s, u"himalayan salt"_s, u"pepper"_s, u"black pepper"_s, u"white pepper"_s,
            u"peppercorn"_s, u"cayenne"_s, u"paprika"_s, u"smoked paprika"_s, u"hungarian paprika"_s, u"cinnamon"_s, u"nutmeg"_s, u"clove"_s, u"cloves"_s,
            u"allspice"_s, u"ground ginger"_s, u"turmeric"_s, u"curry"_s, u"curry powder"_s, u"garam masala"_s, u"cumin"_s, u"coriander"_s, u"cardamom"_s,
            u"saffron"_s, u"star anise"_s, u"fennel seed"_s, u"anise"_s, u"oregano"_s, u"basil"_s, u"thyme"_s, u"rosemary"_s, u"sage"_s, u"marjoram"_s,
            u"tarragon"_s, u"dill"_s, u"parsley"_s, u"cilantro"_s, u"mint"_s, u"peppermint"_s, u"spearmint"_s, u"chives"_s, u"dried oregano"_s,
            u"dried basil"_s, u"dried thyme"_s, u"dried rosemary"_s, u"dried sage"_s, u"dried marjoram"_s, u"dried tarragon"_s, u"dried dill"_s,
            u"dried parsley"_s, u"bay leaf"_s, u"bay leaves"_s, u"garlic powder"_s, u"onion powder"_s, u"celery salt"_s, u"celery seed"_s, u"chili powder"_s,
            u"chipotle"_s, u"ancho"_s, u"red pepper flakes"_s, u"crushed red pepper"_s, u"chili flakes"_s, u"red chili flakes"_s, u"pepper flakes"_s,
            u"mustard powder"_s, u"dry mustard"_s, u"wasabi"_s, u"italian seasoning"_s, u"herbs de provence"_s, u"poultry seasoning"_s, u"old bay"_s,
            u"cajun seasoning"_s, u"taco seasoning"_s, u"fajita seasoning"_s, u"ranch seasoning"_s, u"everything bagel seasoning"_s, u"lemon pepper"_s,
            u"garlic salt"_s, u"seasoned salt"_s, u"msg"_s, u"bouillon cube"_s, u"stock cube"_s,
        }},
        {u"snacks"_s, {
            u"chip"_s, u"chips"_s, u"potato chips"_s, u"tortilla chips"_s, u"corn chips"_s, u"popcorn"_s, u"pretzels"_s, u"crackers"_s, u"cheese crackers"_s,
            u"graham crackers"_s, u"rice cakes"_s, u"pita chips"_s, u"veggie straws"_s, u"nuts"_s, u"trail mix"_s, u"granola bar"_s, u"protein bar"_s,
            u"energy bar"_s, u"fruit snacks"_s, u"dried fruit"_s, u"beef jerky"_s, u"jerky"_s, u"candy"_s, u"chocolate bar"_s, u"gummy"_s, u"licorice"_s,
            u"cookies"_s, u"oreos"_s, u"chips ahoy"_s, u"dip"_s, u"bean dip"_s, u"queso"_s, u"spinach dip"_s, u"nut"_s, u"peanut"_s, u"peanuts"_s, u"almond"_s,
            u"almonds"_s, u"walnut"_s, u"walnuts"_s, u"pecan"_s, u"pecans"_s, u"cashew"_s, u"cashews"_s, u"pistachio"_s, u"pistachios"_s, u"macadamia"_s,
            u"hazelnut"_s, u"hazelnuts"_s, u"pine nuts"_s, u"sunflower seeds"_s, u"pumpkin seeds"_s, u"sesame seeds"_s, u"chia seeds"_s, u"flax seeds"_s,
            u"flaxseed"_s, u"raisin"_s, u"raisins"_s, u"dried cranberry"_s, u"craisins"_s, u"dried apricot"_s, u"dried fig"_s, u"prune"_s, u"prunes"_s,
            u"date"_s, u"dates"_s,
        }},
        {u"beverages"_s, {
            u"water"_s, u"sparkling water"_s, u"mineral water"_s, u"seltzer"_s, u"tonic water"_s, u"juice"_s, u"orange juice"_s, u"apple juice"_s,
            u"grape juice"_s, u"cranberry juice"_s, u"tomato juice"_s, u"vegetable juice"_s, u"lemonade"_s, u"limeade"_s, u"soda"_s, u"cola"_s, u"pop"_s,
            u"soft drink"_s, u"ginger ale"_s, u"root beer"_s, u"sprite"_s, u"energy drink"_s, u"sports drink"_s, u"gatorade"_s, u"powerade"_s, u"coffee"_s,
            u"espresso"_s, u"cold brew"_s, u"instant coffee"_s, u"coffee beans"_s, u"ground coffee"_s, u"tea"_s, u"green tea"_s, u"black tea"_s,
            u"herbal tea"_s, u"iced tea"_s, u"chai"_s, u"hot chocolate"_s, u"cocoa mix"_s, u"chocolate milk"_s, u"coconut water"_s, u"kombucha"_s,
            u"protein powder"_s, u"protein shake"_s,
        }},
        {u"beerWineSpirits"_s, {
            u"wine"_s, u"red wine"_s, u"white wine"_s, u"rosé"_s, u"champagne"_s, u"prosecco"_s, u"beer"_s, u"ale"_s, u"lager"_s, u"stout"_s, u"ipa"_s,
            u"craft beer"_s, u"liquor"_s, u"vodka"_s, u"rum"_s, u"whiskey"_s, u"bourbon"_s, u"tequila"_s, u"gin"_s, u"brandy"_s, u"cocktail"_s, u"mixer"_s,
            u"margarita mix"_s, u"bloody mary mix"_s, u"vermouth"_s, u"sake"_s, u"mirin"_s, u"cooking wine"_s, u"sherry"_s, u"liqueur"_s, u"kahlua"_s,
            u"baileys"_s, u"amaretto"_s, u"triple sec"_s, u"grand marnier"_s,
        }},
        {u"international"_s, {
            u"miso"_s, u"miso paste"_s, u"tofu"_s, u"tempeh"_s, u"seitan"_s, u"nori"_s, u"seaweed"_s, u"wakame"_s, u"kombu"_s, u"bonito"_s, u"dashi"_s,
            u"rice paper"_s, u"spring roll wrapper"_s, u"wonton wrapper"_s, u"dumpling wrapper"_s, u"sambal"_s, u"gochujang"_s, u"gochugaru"_s,
            u"curry paste"_s, u"red curry"_s, u"green curry"_s, u"massaman"_s, u"panang"_s, u"tamarind"_s, u"palm sugar"_s, u"rice wine"_s, u"shaoxing"_s,
            u"bamboo shoots"_s, u"water chestnuts"_s, u"bean sprouts"_s, u"napa cabbage"_s, u"taco shell"_s, u"tostada"_s, u"enchilada sauce"_s, u"mole"_s,
            u"adobo"_s, u"sazon"_s, u"achiote"_s, u"epazote"_s, u"queso fresco"_s, u"cotija"_s, u"oaxaca cheese"_s, u"crema"_s, u"mexican crema"_s,
            u"canned green chiles"_s, u"pickled jalapeño"_s, u"peppers in adobo"_s, u"masa"_s, u"masa harina"_s, u"tahini"_s, u"falafel"_s, u"za'atar"_s,
            u"sumac"_s, u"harissa"_s, u"ras el hanout"_s, u"preserved lemon"_s, u"olive tapenade"_s, u"halloumi"_s, u"freekeh"_s, u"ghee"_s, u"paneer"_s,
            u"papadum"_s, u"chutney"_s, u"pickle"_s, u"achaar"_s, u"tandoori"_s, u"tikka masala"_s, u"vindaloo"_s, u"korma"_s, u"dal"_s, u"chana"_s,
            u"cardamom pods"_s, u"curry leaves"_s, u"asafoetida"_s,
        }},
        {u"baby"_s, {
            u"baby food"_s, u"baby formula"_s, u"infant formula"_s, u"baby cereal"_s, u"baby snacks"_s, u"baby puffs"_s, u"baby wipes"_s, u"diaper"_s,
            u"diapers"_s, u"baby lotion"_s, u"baby shampoo"_s, u"baby wash"_s, u"sippy cup"_s, u"bottle"_s, u"pacifier"_s,
        }},
        {u"pet"_s, {
            u"dog food"_s, u"cat food"_s, u"pet food"_s, u"dog treats"_s, u"cat treats"_s, u"pet treats"_s, u"cat litter"_s, u"kitty litter"_s, u"pet toy"_s,
            u"dog toy"_s, u"cat toy"_s,
        }},
        {u"household"_s, {
            u"paper towel"_s, u"toilet paper"_s, u"tissue"_s, u"napkin"_s, u"napkins"_s, u"dish soap"_s, u"dishwasher detergent"_s, u"laundry detergent"_s,
            u"cleaning"_s, u"cleaner"_s, u"disinfectant"_s, u"bleach"_s, u"sponge"_s, u"scrubber"_s, u"trash bag"_s, u"garbage bag"_s, u"aluminum foil"_s,
            u"plastic wrap"_s, u"parchment paper"_s, u"wax paper"_s, u"zip lock"_s, u"ziploc"_s, u"storage bag"_s, u"freezer bag"_s, u"light bulb"_s,
            u"battery"_s, u"batteries"_s,
        }},
        {u"personalCare"_s, {
            u"shampoo"_s, u"conditioner"_s, u"body wash"_s, u"soap"_s, u"bar soap"_s, u"toothpaste"_s, u"toothbrush"_s, u"mouthwash"_s, u"floss"_s,
            u"deodorant"_s, u"antiperspirant"_s, u"lotion"_s, u"moisturizer"_s, u"sunscreen"_s, u"razor"_s, u"shaving cream"_s, u"makeup"_s, u"cosmetic"_s,
            u"lipstick"_s, u"mascara"_s, u"hair product"_s, u"gel"_s, u"mousse"_s, u"hairspray"_s, u"feminine"_s, u"tampon"_s, u"pad"_s, u"sanitary"_s,
            u"band-aid"_s, u"bandage"_s, u"first aid"_s, u"medicine"_s, u"vitamin"_s, u"supplement"_s, u"cotton ball"_s, u"cotton swab"_s, u"q-tip"_s,
        }},
    };
    // clang-format on
    return table;
}

// A word of the name begins at the hit: "kiwi" is found in "kiwifruit", "round" is not in "ground".
bool containsAtWordStart(const QString &text, const QString &word)
{
    // An occurrence inside a word does not end the search, since a better one may follow. In
    // "ground round", "round" is first found at 1, behind the "g", and is passed over; the next
    // one at 7 stands behind a blank and counts.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        // The test for position 0 has to come first, as there is no character before it to look
        // at. Any character other than a letter or digit opens a word, so "dried" is found in
        // "sun-dried".
        if (at == 0 || !text.at(at - 1).isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

// Short keywords must be a whole word of the name: "fig" is not found in "figure".
bool matchesKeyword(const QString &plain, const QStringList &words, const QString &keyword)
{
    // The words come from a split at white space, so a keyword with a blank in it can never equal
    // one of them and is found only by the second test. That test needs four characters or more:
    // "egg" does not claim "eggplant", but "apple" is found in "applesauce".
    return words.contains(keyword) || (keyword.size() >= 4 && containsAtWordStart(plain, keyword));
}

// Walks the rows in order and stops at the first one with a word that the given test accepts,
// which is how the order of a table settles ties. The test decides how strict the comparison is,
// so one walk serves all three tables. Without a hit the result is empty, and the caller can go on
// to the next table.
std::optional<QString> firstCategory(const QList<CategoryWords> &table, const std::function<bool(const QString &)> &matches)
{
    for (const CategoryWords &entry : table) {
        if (std::any_of(entry.words.cbegin(), entry.words.cend(), matches)) {
            // A hit on "coconut milk" in the phrase table carries the id "canned" and leaves here
            // as "cannedGoods", so callers receive current ids only.
            return canonicalCategoryId(entry.category);
        }
    }
    return std::nullopt;
}

// Goes from the strictest comparison to the loosest, because a loose one would often answer too
// early. "garlic bread" is no exact name, is then found as a phrase and gives "bakery"; the
// keyword table would have stopped at "garlic" under "produce".
std::optional<QString> tableCategory(const QString &plain, const QString &key)
{
    // The only step that also looks at the key: "whole milk" is not in the table as written, but
    // its key "milk" is, which gives "dairy".
    if (auto category = firstCategory(exactNameTable(), [&](const QString &word) { return word == plain || word == key; })) {
        return category;
    }
    // From here on the name is searched as written, because the key has lost words that these
    // tables rely on, such as "canned", "dried" and "ground".
    if (auto category = firstCategory(phraseTable(), [&](const QString &phrase) { return plain.contains(phrase); })) {
        return category;
    }
    // The split is made once for the whole keyword table. The name has been trimmed, so no empty
    // word appears at either end.
    const QStringList words = whiteSpaceRun().split(plain);
    return firstCategory(keywordTable(), [&](const QString &keyword) { return matchesKeyword(plain, words, keyword); });
}

// Looks up what the user has chosen for this ingredient. Both names are in lower case and trimmed,
// so the mappings have to be stored under such names to be found.
std::optional<QString> userCategory(const QHash<QString, QString> &userMappings, const QString &key, const QString &plain)
{
    // The key is asked first, so a choice stored for "garlic" also applies to "Fresh garlic,
    // minced". The name as written is the second try and finds a choice stored under the full
    // wording.
    for (const QString &name : { key, plain }) {
        if (const auto chosen = userMappings.constFind(name); chosen != userMappings.cend()) {
            // Stored choices may hold an older id and are translated on reading. An id that the
            // translation does not know passes unchanged, so a category outside the built-in list
            // keeps working.
            return canonicalCategoryId(*chosen);
        }
    }
    return std::nullopt;
}

} // namespace

// Builds the key under which spellings of one ingredient meet. "Fresh garlic cloves, minced
// (optional)" loses its descriptors and becomes "garlic cloves,  (optional)", then "garlic ,
// (optional)" without the count noun, "garlic ," without the note, and at last "garlic". Keys may
// be stored by callers, for instance in the user mappings, so a change to any step or word list
// can stop stored keys from matching.
QString normalizeIngredientName(const QString &name)
{
    // Lowering comes before everything else, as the descriptor patterns and the tables know lower
    // case only.
    QString key = withoutDescriptors(name.toLower().trimmed());
    // Commas go before count nouns, because the one-word rule there should see the bare name.
    key = withoutCountNouns(withoutStrayCommas(key));
    key = withoutParenthesised(withCollapsedWhiteSpace(key));
    // This has to be last: taking out a note can expose a comma at the end that the comma step
    // could not see, since the note still stood behind it.
    return withoutEdgePunctuation(key);
}

// Returns the id of a category, never a display name, and falls back to "other". "Extra-Virgin
// Olive Oil" has no exact entry, but the phrase "olive oil" is contained in it and gives
// "cookingAndBaking".
QString getShoppingCategory(const QString &name, const QHash<QString, QString> &userMappings)
{
    const QString key = normalizeIngredientName(name);
    const QString plain = name.toLower().trimmed();
    // The user's choice comes before every built-in rule, the frozen test included. As "frozen" is
    // dropped from the key, a choice stored for "peas" also decides for "Frozen Peas".
    if (auto chosen = userCategory(userMappings, key, plain)) {
        return *std::move(chosen);
    }
    // Has to look at the name as written, since the key of "Frozen Peas" is just "peas" and would
    // lead to "produce". The blank in "ice " and the test at the start keep "iceberg lettuce" and
    // "rice" out; the single word "ice" is left to the exact table.
    if (plain.contains(u"frozen") || plain.startsWith(u"ice ")) {
        return u"frozen"_s;
    }
    return tableCategory(plain, key).value_or(u"other"_s);
}

// Translates older ids into current ones, ignoring case and outer blanks: " Canned " gives
// "cannedGoods". None of the results is itself an older id in this table, so translating twice
// gives the same as translating once. A new entry should keep to that, as ids can pass through
// here more than once.
QString canonicalCategoryId(const QString &id)
{
    // The keys have to be in lower case because the id is lowered for the lookup. The values keep
    // their capitals, which is the form in which ids are compared elsewhere.
    static const QHash<QString, QString> currentKeys = {
        { u"shop_produce"_s, u"produce"_s },
        { u"shop_dairy"_s, u"dairy"_s },
        { u"shop_meat"_s, u"meat"_s },
        { u"shop_frozen"_s, u"frozen"_s },
        { u"shop_pantry"_s, u"pantry"_s },
        { u"shop_bakery"_s, u"bakery"_s },
        { u"shop_beverages"_s, u"beverages"_s },
        { u"shop_snacks"_s, u"snacks"_s },
        { u"shop_other"_s, u"other"_s },
        { u"breakfast"_s, u"breakfastCereal"_s },
        { u"canned"_s, u"cannedGoods"_s },
        { u"pasta"_s, u"grainsAndPasta"_s },
        { u"grains"_s, u"grainsAndPasta"_s },
        { u"oil"_s, u"cookingAndBaking"_s },
        { u"baking"_s, u"cookingAndBaking"_s },
        { u"alcohol"_s, u"beerWineSpirits"_s },
        { u"beauty"_s, u"personalCare"_s },
    };
    // The fallback is the id as it was passed in, not the trimmed and lowered copy. A current id
    // such as "cannedGoods" therefore keeps its capital, and an unknown one keeps its spelling.
    return currentKeys.value(id.trimmed().toLower(), id);
}

// Gives the English name for an id in an older or current form, in any case: "breakfast" becomes
// "breakfastCereal" and then "Breakfast & Cereal". An id without a built-in name is returned
// itself, so a category named by the user is shown by its own words.
QString getShoppingCategoryDisplayName(const QString &id)
{
    static const QHash<QString, QString> englishNames = [] {
        QHash<QString, QString> names;
        for (const ShoppingCategoryName &category : builtInShoppingCategories()) {
            // Stored under the lowered key to match the lookup below. Two built-in keys that
            // differ only in case would collide here, and the later one would replace the earlier.
            names.insert(category.key.toLower(), category.englishName);
        }
        return names;
    }();
    const QString key = canonicalCategoryId(id);
    return englishNames.value(key.trimmed().toLower(), key);
}

// Offers the keyword table as a flat list, one entry for each word, without the exact names and
// phrases. The order of the table is kept, and with it the precedence: "chives" appears twice,
// first with "produce" and later with "spices", so a reader who wants the same answer has to take
// the first.
const QList<AisleWord> &aisleWordTable()
{
    static const QList<AisleWord> entries = [] {
        QList<AisleWord> all;
        for (const CategoryWords &section : keywordTable()) {
            for (const QString &word : section.words) {
                all.append({ word, section.category });
            }
        }
        return all;
    }();
    return entries;
}

// The categories with a name of their own. Ids produced by the tables and by the translation of
// older ids all have an entry here; a new category in a table needs one too, or
// getShoppingCategoryDisplayName() will show its raw id. "pantry" is in none of the word tables
// and is reached through ids only, such as "shop_pantry".
const QList<ShoppingCategoryName> &builtInShoppingCategories()
{
    static const QList<ShoppingCategoryName> categories = {
        { u"produce"_s, u"Produce"_s },
        { u"bakery"_s, u"Bakery"_s },
        { u"deli"_s, u"Deli"_s },
        { u"dairy"_s, u"Dairy & Eggs"_s },
        { u"meat"_s, u"Meat & Poultry"_s },
        { u"seafood"_s, u"Seafood"_s },
        { u"frozen"_s, u"Frozen"_s },
        { u"breakfastCereal"_s, u"Breakfast & Cereal"_s },
        { u"grainsAndPasta"_s, u"Grains, Pasta & Rice"_s },
        { u"cannedGoods"_s, u"Canned Goods"_s },
        { u"condiments"_s, u"Condiments & Sauces"_s },
        { u"spices"_s, u"Spices & Seasonings"_s },
        { u"cookingAndBaking"_s, u"Cooking & Baking"_s },
        { u"snacks"_s, u"Snacks"_s },
        { u"beverages"_s, u"Beverages"_s },
        { u"beerWineSpirits"_s, u"Beer, Wine & Spirits"_s },
        { u"international"_s, u"International"_s },
        { u"baby"_s, u"Baby"_s },
        { u"pet"_s, u"Pet Supplies"_s },
        { u"household"_s, u"Household"_s },
        { u"personalCare"_s, u"Personal Care"_s },
        { u"pantry"_s, u"Pantry"_s },
        { u"other"_s, u"Other"_s },
    };
    return categories;
}

} // namespace bw
