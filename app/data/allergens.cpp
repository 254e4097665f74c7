/*
 * Finds allergens in free text by keyword and translates between an allergen, its two text
 * identifiers, its emoji and its localized name. All of it rests on one static table with a row
 * for each allergen, built on first use and unchanged afterwards. Functions that start from an
 * Allergen index the table through dataOf, which ties the order of the rows to the values of the
 * enum; those that start from a text search the rows one after another. detectAllergens runs
 * through all rows and asks insideFalseFriend about keyword hits, so that "butter" in "peanut
 * butter" does not count as milk.
 */
#include "app/data/allergens.h"

#include "app/l10n/applocalizations.h"

#include <QList>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::allergens {
namespace {

// One row of the table. Rows are filled by position, and key, member and emoji have the same type,
// so swapping them would compile. The views point at string literals and stay valid for the whole
// run, which lets keywords() and falseFriends() hand out references to the lists.
struct AllergenData
{
    // Repeats what the row's position already says. all() and the two reverse lookups read this
    // member, while dataOf relies on the position, so the two have to agree.
    Allergen allergen;
    // The identifier that detectAllergens returns and fromKey accepts, with words joined by an
    // underscore: "tree_nuts". It has to be unique, as fromKey stops at the first match.
    QStringView key;
    // The second identifier, read back by fromMemberName. It differs from the key where a name has
    // several words: "treeNuts" beside "tree_nuts". For one-word names such as "milk" both are the
    // same.
    QStringView member;
    // Held as UTF-16, where many of these symbols take two code units: the glass of milk has size
    // 2, the hot drink of caffeine size 1. Don't treat the size as a count of characters.
    QStringView emoji;
    // A pointer to the getter instead of a text, so the table holds nothing that depends on a
    // language. The name is fetched when localizedName calls the getter on the object it is given,
    // and another language needs no new table.
    QString (AppLocalizations::*name)() const;
    // For detection a single hit from this list is enough, so the order of the words does not
    // change the result. Entries must be in lower case, because the text is lower-cased before the
    // search, and must not be empty, because an empty string is found in any text.
    QList<QStringView> keywords;
    // Phrases inside which a keyword names another food ("butter" in "peanut butter", "egg" in
    // "eggplant"). Only foods that certainly do not hold the allergen: "nut butter" in "peanut butter"
    // still counts for tree nuts, "corned beef" for corn, "goat cheese" for red meat.
    QList<QStringView> falseFriends;
};

// The keywords are lower case and are found anywhere in the text, so compounds count ("cheesecake",
// "cornbread"); the false friends take back only the occurrences that lie inside them.
const std::array<AllergenData, allergenCount> &table()
{
    // Rows have to stand in the order of the enum's values, since dataOf takes the value as the
    // index. Too many rows fail to compile, but too few do not: the array fills up with empty rows
    // whose getter pointer is null. The order also decides the order of all() and of the keys
    // detectAllergens returns. A row that ends after its keywords, such as Fish, gets an empty
    // list of false friends.
    static const std::array<AllergenData, allergenCount> data { {
        { Allergen::Milk,
            u"milk",
            u"milk",
            u"🥛",
            &AppLocalizations::allergenMilk,
            { u"milk",
                u"cream",
                u"butter",
                u"cheese",
                u"yogurt",
                u"yoghurt",
                u"ghee",
                u"whey",
                u"casein",
                u"lactose",
                u"lactalbumin",
                u"custard",
                u"curds",
                u"kefir",
                u"quark",
                u"mascarpone",
                u"ricotta",
                u"mozzarella",
                u"cheddar",
                u"parmesan",
                u"brie",
                u"camembert",
                u"feta",
                u"gouda",
                u"swiss",
                u"provolone",
                u"gruyere",
                u"manchego",
                u"cottage cheese",
                u"cream cheese",
                u"sour cream",
                u"half and half",
                u"evaporated milk",
                u"condensed milk",
                u"buttermilk",
                u"ice cream",
                u"gelato" },
            { u"peanut butter",
                u"almond butter",
                u"cashew butter",
                u"nut butter",
                u"seed butter",
                u"cocoa butter",
                u"shea butter",
                u"apple butter",
                u"butternut",
                u"butter bean",
                u"butter lettuce",
                u"butterhead",
                u"cream of tartar",
                u"cream soda",
                u"coconut cream",
                u"cream of coconut",
                u"coconut milk",
                u"almond milk",
                u"cashew milk",
                u"soy milk",
                u"oat milk",
                u"rice milk",
                u"cheesecloth",
                u"swiss chard" } },
        { Allergen::Eggs,
            u"eggs",
            u"eggs",
            u"🥚",
            &AppLocalizations::allergenEggs,
            { u"egg",
                u"yolk",
                u"albumin",
                u"meringue",
                u"mayonnaise",
                u"mayo",
                u"aioli",
                u"hollandaise",
                u"custard",
                u"eggnog",
                u"ovalbumin",
                u"ovomucin",
                u"ovomucoid",
                u"lysozyme" },
            { u"eggplant" } },
        { Allergen::Fish,
            u"fish",
            u"fish",
            u"🐟",
            &AppLocalizations::allergenFish,
            { u"fish",
                u"salmon",
                u"tuna",
                u"cod",
                u"halibut",
                u"tilapia",
                u"trout",
                u"bass",
                u"snapper",
                u"mahi",
                u"swordfish",
                u"mackerel",
                u"herring",
                u"sardine",
                u"anchovy",
                u"anchovies",
                u"caviar",
                u"roe",
                u"fish sauce",
                u"worcestershire",
                u"caesar dressing" } },
        { Allergen::Shellfish,
            u"shellfish",
            u"shellfish",
            u"🦐",
            &AppLocalizations::allergenShellfish,
            { u"shrimp",
                u"prawn",
                u"crab",
                u"lobster",
                u"crayfish",
                u"crawfish",
                u"scallop",
                u"clam",
                u"mussel",
                u"oyster",
                u"squid",
                u"calamari",
                u"octopus",
                u"abalone",
                u"conch",
                u"langoustine",
                u"shellfish",
                u"crustacean" },
            { u"crab apple", u"crabapple", u"scalloped", u"oyster mushroom" } },
        { Allergen::TreeNuts,
            u"tree_nuts",
            u"treeNuts",
            u"🌰",
            &AppLocalizations::allergenTreeNuts,
            { u"almond",
                u"cashew",
                u"walnut",
                u"pecan",
                u"pistachio",
                u"macadamia",
                u"hazelnut",
                u"filbert",
                u"brazil nut",
                u"chestnut",
                u"pine nut",
                u"praline",
                u"marzipan",
                u"nougat",
                u"gianduja",
                u"frangipane",
                u"nut butter",
                u"nut milk",
                u"nut flour",
                u"almond milk",
                u"cashew milk" },
            { u"water chestnut" } },
        { Allergen::Peanuts,
            u"peanuts",
            u"peanuts",
            u"🥜",
            &AppLocalizations::allergenPeanuts,
            { u"peanut", u"groundnut", u"arachis", u"monkey nut", u"peanut butter", u"peanut oil", u"peanut flour", u"peanut sauce", u"satay" } },
        { Allergen::Wheat,
            u"wheat",
            u"wheat",
            u"🌾",
            &AppLocalizations::allergenWheat,
            { u"wheat",
                u"flour",
                u"bread",
                u"pasta",
                u"noodle",
                u"cracker",
                u"cookie",
                u"cake",
                u"pastry",
                u"pie crust",
                u"tortilla",
                u"pita",
                u"naan",
                u"couscous",
                u"bulgur",
                u"farro",
                u"spelt",
                u"semolina",
                u"durum",
                u"seitan",
                u"vital wheat gluten",
                u"breadcrumb",
                u"panko" },
            { u"buckwheat",
                u"breadfruit",
                u"rice flour",
                u"almond flour",
                u"coconut flour",
                u"chickpea flour",
                u"potato flour",
                u"tapioca flour",
                u"zucchini noodle" } },
        { Allergen::Soy,
            u"soy",
            u"soy",
            u"🫘",
            &AppLocalizations::allergenSoy,
            { u"soy",
                u"soya",
                u"soybean",
                u"tofu",
                u"tempeh",
                u"edamame",
                u"miso",
                u"soy sauce",
                u"tamari",
                u"soy milk",
                u"soy protein",
                u"soy lecithin",
                u"textured vegetable protein",
                u"tvp" } },
        { Allergen::Sesame,
            u"sesame",
            u"sesame",
            u"⚪",
            &AppLocalizations::allergenSesame,
            { u"sesame", u"tahini", u"hummus", u"halvah", u"halva", u"sesame oil", u"sesame seed", u"gomashio", u"zaatar" } },
        { Allergen::Mustard,
            u"mustard",
            u"mustard",
            u"🟡",
            &AppLocalizations::allergenMustard,
            { u"mustard", u"dijon", u"honey mustard", u"mustard seed", u"mustard powder" } },
        { Allergen::Celery, u"celery", u"celery", u"🥬", &AppLocalizations::allergenCelery, { u"celery", u"celeriac", u"celery salt", u"celery seed" } },
        { Allergen::Lupin, u"lupin", u"lupin", u"🌸", &AppLocalizations::allergenLupin, { u"lupin", u"lupine", u"lupini", u"lupin flour" } },
        { Allergen::Mollusks,
            u"mollusks",
            u"mollusks",
            u"🦪",
            &AppLocalizations::allergenMollusks,
            { u"snail", u"escargot", u"squid", u"calamari", u"octopus", u"cuttlefish", u"clam", u"mussel", u"oyster", u"scallop", u"abalone" },
            { u"scalloped", u"oyster mushroom" } },
        { Allergen::Sulfites,
            u"sulfites",
            u"sulfites",
            u"🍷",
            &AppLocalizations::allergenSulfites,
            { u"sulfite", u"sulphite", u"sulfur dioxide", u"metabisulfite", u"sodium sulfite", u"wine", u"dried fruit" } },
        { Allergen::Gluten,
            u"gluten",
            u"gluten",
            u"🍞",
            &AppLocalizations::allergenGluten,
            { u"gluten", u"wheat", u"barley", u"rye", u"oat", u"spelt", u"kamut", u"triticale", u"farina", u"semolina", u"durum" },
            { u"buckwheat", u"goat", u"coat", u"float" } },
        { Allergen::Corn,
            u"corn",
            u"corn",
            u"🌽",
            &AppLocalizations::allergenCorn,
            { u"corn",
                u"maize",
                u"cornmeal",
                u"cornstarch",
                u"corn syrup",
                u"popcorn",
                u"polenta",
                u"grits",
                u"hominy",
                u"corn flour",
                u"corn oil",
                u"high fructose corn syrup",
                u"hfcs",
                u"dextrose",
                u"maltodextrin" },
            { u"peppercorn", u"acorn", u"cornish" } },
        { Allergen::Nightshades,
            u"nightshades",
            u"nightshades",
            u"🍅",
            &AppLocalizations::allergenNightshades,
            { u"tomato",
                u"potato",
                u"eggplant",
                u"bell pepper",
                u"pepper",
                u"paprika",
                u"cayenne",
                u"chili",
                u"chile",
                u"jalapeño",
                u"habanero",
                u"serrano",
                u"chipotle",
                u"capsicum",
                u"pimento" },
            { u"black pepper", u"white pepper", u"peppercorn", u"peppermint", u"sichuan pepper", u"szechuan pepper", u"sweet potato" } },
        { Allergen::Chocolate,
            u"chocolate",
            u"chocolate",
            u"🍫",
            &AppLocalizations::allergenChocolate,
            { u"chocolate",
                u"cocoa",
                u"cacao",
                u"dark chocolate",
                u"milk chocolate",
                u"white chocolate",
                u"cocoa powder",
                u"cocoa butter",
                u"chocolate chip",
                u"brownie",
                u"fudge",
                u"ganache",
                u"truffle",
                u"mocha",
                u"nutella" } },
        { Allergen::Caffeine,
            u"caffeine",
            u"caffeine",
            u"☕",
            &AppLocalizations::allergenCaffeine,
            { u"coffee", u"espresso", u"caffeine", u"tea", u"green tea", u"black tea", u"matcha", u"yerba mate", u"guarana", u"cola", u"energy drink" },
            { u"teaspoon", u"steak", u"steam" } },
        { Allergen::Alcohol,
            u"alcohol",
            u"alcohol",
            u"🍺",
            &AppLocalizations::allergenAlcohol,
            { u"alcohol",
                u"wine",
                u"beer",
                u"vodka",
                u"whiskey",
                u"rum",
                u"gin",
                u"tequila",
                u"brandy",
                u"cognac",
                u"liqueur",
                u"champagne",
                u"sake",
                u"mirin",
                u"cooking wine",
                u"sherry",
                u"port",
                u"vermouth",
                u"bourbon" },
            { u"ginger", u"virgin", u"original", u"drumstick", u"crumb", u"crumpet", u"rump", u"portobello", u"portabella", u"portion" } },
        { Allergen::Citrus,
            u"citrus",
            u"citrus",
            u"🍊",
            &AppLocalizations::allergenCitrus,
            { u"lemon", u"lime", u"orange", u"grapefruit", u"tangerine", u"mandarin", u"clementine", u"kumquat", u"citrus", u"yuzu", u"bergamot", u"pomelo" },
            { u"lemongrass", u"lemon balm", u"lemon verbena", u"pickling lime", u"orange bell pepper" } },
        { Allergen::StoneFruits,
            u"stone_fruits",
            u"stoneFruits",
            u"🍑",
            &AppLocalizations::allergenStoneFruits,
            { u"peach", u"nectarine", u"plum", u"cherry", u"apricot", u"mango", u"lychee" },
            { u"plum tomato", u"cherry tomato" } },
        { Allergen::Coconut,
            u"coconut",
            u"coconut",
            u"🥥",
            &AppLocalizations::allergenCoconut,
            { u"coconut", u"coconut milk", u"coconut cream", u"coconut oil", u"coconut flour", u"coconut water", u"desiccated coconut" } },
        { Allergen::Garlic,
            u"garlic",
            u"garlic",
            u"🧄",
            &AppLocalizations::allergenGarlic,
            { u"garlic", u"garlic powder", u"garlic salt", u"roasted garlic" } },
        { Allergen::Onion,
            u"onion",
            u"onion",
            u"🧅",
            &AppLocalizations::allergenOnion,
            { u"onion", u"shallot", u"leek", u"scallion", u"green onion", u"chive", u"spring onion", u"red onion", u"white onion", u"yellow onion" } },
        { Allergen::Mushrooms,
            u"mushrooms",
            u"mushrooms",
            u"🍄",
            &AppLocalizations::allergenMushrooms,
            { u"mushroom", u"shiitake", u"portobello", u"cremini", u"oyster mushroom", u"porcini", u"chanterelle", u"morel", u"truffle", u"enoki", u"maitake" },
            { u"morello" } },
        { Allergen::Avocado, u"avocado", u"avocado", u"🥑", &AppLocalizations::allergenAvocado, { u"avocado", u"guacamole" } },
        { Allergen::Banana,
            u"banana",
            u"banana",
            u"🍌",
            &AppLocalizations::allergenBanana,
            { u"banana", u"plantain" },
            { u"banana pepper", u"banana shallot" } },
        { Allergen::Kiwi, u"kiwi", u"kiwi", u"🥝", &AppLocalizations::allergenKiwi, { u"kiwi", u"kiwifruit" } },
        { Allergen::LatexFoods,
            u"latex_foods",
            u"latexFoods",
            u"🧤",
            &AppLocalizations::allergenLatexFoods,
            { u"avocado", u"banana", u"chestnut", u"kiwi", u"papaya", u"passion fruit", u"fig", u"mango", u"pineapple", u"strawberry" },
            { u"water chestnut", u"banana pepper", u"banana shallot" } },
        { Allergen::Fodmap,
            u"fodmap",
            u"fodmap",
            u"🫃",
            &AppLocalizations::allergenFodmap,
            { u"garlic",
                u"onion",
                u"wheat",
                u"apple",
                u"pear",
                u"watermelon",
                u"mango",
                u"honey",
                u"agave",
                u"beans",
                u"lentils",
                u"chickpeas",
                u"cauliflower" },
            { u"pineapple", u"buckwheat" } },
        { Allergen::Histamine,
            u"histamine",
            u"histamine",
            u"🔴",
            &AppLocalizations::allergenHistamine,
            { u"aged cheese",
                u"wine",
                u"beer",
                u"champagne",
                u"cured meat",
                u"salami",
                u"pepperoni",
                u"bacon",
                u"sausage",
                u"smoked fish",
                u"sardine",
                u"anchovy",
                u"fermented",
                u"sauerkraut",
                u"kimchi",
                u"soy sauce",
                u"vinegar",
                u"pickled" } },
        { Allergen::Salicylates,
            u"salicylates",
            u"salicylates",
            u"💊",
            &AppLocalizations::allergenSalicylates,
            { u"berry",
                u"berries",
                u"grape",
                u"orange",
                u"pineapple",
                u"plum",
                u"cucumber",
                u"pepper",
                u"tomato",
                u"radish",
                u"zucchini",
                u"mint",
                u"thyme",
                u"rosemary",
                u"oregano",
                u"curry",
                u"paprika",
                u"turmeric" } },
        { Allergen::Msg,
            u"msg",
            u"msg",
            u"🧂",
            &AppLocalizations::allergenMsg,
            { u"msg", u"monosodium glutamate", u"glutamate", u"hydrolyzed", u"autolyzed yeast", u"yeast extract" } },
        { Allergen::RedMeat,
            u"red_meat",
            u"redMeat",
            u"🥩",
            &AppLocalizations::allergenRedMeat,
            { u"beef",
                u"pork",
                u"lamb",
                u"venison",
                u"bison",
                u"goat",
                u"veal",
                u"bacon",
                u"ham",
                u"sausage",
                u"hot dog",
                u"pepperoni",
                u"salami",
                u"steak",
                u"ground beef",
                u"pork chop",
                u"ribs",
                u"brisket" },
            { u"champagne",
                u"graham",
                u"chamomile",
                u"hamachi",
                u"celery ribs",
                u"beefsteak tomato",
                u"lamb's lettuce",
                u"cauliflower steak",
                u"tuna steak",
                u"salmon steak" } },
        { Allergen::Gelatin,
            u"gelatin",
            u"gelatin",
            u"🍮",
            &AppLocalizations::allergenGelatin,
            { u"gelatin", u"gelatine", u"jello", u"gummy", u"marshmallow" } },
    } };
    return data;
}

// Reaches a row in constant time, without a search. It expects a real enumerator: operator[] of
// std::array does not check the index, so a number cast to Allergen that is not below
// allergenCount would read past the end.
const AllergenData &dataOf(Allergen allergen)
{
    return table()[static_cast<std::size_t>(allergen)];
}

// Whether the keyword found in text at start lies within an occurrence of one of the phrases. Only the
// places where a phrase would have to begin are compared, so a long text with many occurrences of a
// keyword is still read in linear time.
bool insideFalseFriend(QStringView text, qsizetype start, QStringView keyword, const QList<QStringView> &phrases)
{
    // True as soon as one phrase covers the hit; with an empty list it is false, and each hit
    // counts. Take "peanut butter" with the keyword "butter" found at 7. In the phrase "peanut
    // butter" the keyword also begins at 7, so the phrase would have to begin at 7 - 7 = 0, and
    // the 13 characters from there do equal it.
    return std::any_of(phrases.begin(), phrases.end(), [&](QStringView phrase) {
        // Goes through each place the keyword has inside the phrase, as each gives another
        // possible beginning. A phrase that does not contain the keyword gives -1 at once and is
        // skipped, so "swiss chard" takes back "swiss" but has no effect on "milk".
        for (qsizetype inner = phrase.indexOf(keyword); inner >= 0; inner = phrase.indexOf(keyword, inner + 1)) {
            // The first test drops a phrase that would begin before the text: "butter" at 0 cannot
            // be the end of "peanut butter", which would start at -7. At the other end mid() cuts
            // off at the end of the text, so for "butter be" the phrase "butter bean" is compared
            // with 9 characters instead of 11 and does not match.
            if (start >= inner && text.mid(start - inner, phrase.size()) == phrase) {
                return true;
            }
        }
        // This phrase does not cover the hit; any_of goes on with the next one.
        return false;
    });
}

} // namespace

// Lists the allergens in the order of the table's rows. The list is built on the first call and
// shared afterwards, so the reference can be kept.
const QList<Allergen> &all()
{
    static const QList<Allergen> list = [] {
        QList<Allergen> values;
        // Taking the values from the rows means a new allergen appears here by itself once its row
        // is added.
        for (const AllergenData &data : table()) {
            values.append(data.allergen);
        }
        return values;
    }();
    return list;
}

// The counterpart of fromKey: as long as keys are unique, fromKey(storedKey(a)) gives a back.
// Changing a key in the table makes fromKey reject the old spelling wherever it was kept.
QString storedKey(Allergen allergen)
{
    return dataOf(allergen).key.toString();
}

// The counterpart of fromMemberName. Its result is not a replacement for storedKey: "redMeat"
// means nothing to fromKey, which expects "red_meat".
QString memberName(Allergen allergen)
{
    return dataOf(allergen).member.toString();
}

QString emoji(Allergen allergen)
{
    return dataOf(allergen).emoji.toString();
}

// Needs no check for a missing translation getter as long as the allergen has its row, since each
// row written in the table names one.
QString localizedName(Allergen allergen, const AppLocalizations &localizations)
{
    // The brackets around the left part are required: a call binds more tightly than the .*
    // operator, so without them the compiler would try to call the member pointer itself.
    return (localizations.*dataOf(allergen).name)();
}

// Returns the list inside the static table, not a copy, so the reference and the views in it stay
// valid. The words are English search terms in lower case, not names to show in the user's
// language.
const QList<QStringView> &keywords(Allergen allergen)
{
    return dataOf(allergen).keywords;
}

// Empty for an allergen without such phrases, for example Fish. A phrase has an effect just on
// keywords it contains, and just for its own allergen: "eggplant" is a false friend for Eggs and a
// keyword for Nightshades.
const QList<QStringView> &falseFriends(Allergen allergen)
{
    return dataOf(allergen).falseFriends;
}

// Compares exactly, letter case included: "tree_nuts" gives TreeNuts, while "Tree_Nuts" and
// "treeNuts" give nothing. A plain search from the first row is enough for a table this short.
std::optional<Allergen> fromKey(QStringView key)
{
    for (const AllergenData &data : table()) {
        if (data.key == key) {
            return data.allergen;
        }
    }
    // An unknown key is an ordinary result, not an error; localizedNameOfKey relies on this to
    // show such a key as it is.
    return std::nullopt;
}

// Works like fromKey on the other identifier, so "treeNuts" is found and "tree_nuts" is not. A
// caller has to know which of the two forms it holds, as one-word names pass through both
// functions and hide a mix-up.
std::optional<Allergen> fromMemberName(QStringView name)
{
    for (const AllergenData &data : table()) {
        if (data.member == name) {
            return data.allergen;
        }
    }
    return std::nullopt;
}

// Tests each row on its own, so one word can report several allergens, and returns keys in table
// order, each at most once. "Peanut butter cookies" gives "tree_nuts" through "nut butter",
// "peanuts" through "peanut" and "wheat" through "cookie"; "milk" is missing because the single
// "butter" lies in a false friend. An empty text gives an empty list.
QStringList detectAllergens(QStringView text)
{
    // The keywords are in lower case and the searches below are case-sensitive, so without this
    // step "Milk" would be missed. toLower() does not depend on the system's language, so "MILK"
    // becomes "milk" under a Turkish locale too.
    const QString lower = text.toString().toLower();
    QStringList keys;
    for (const AllergenData &data : table()) {
        // Tells whether a keyword counts for this row. It captures by reference, which holds
        // because it is used up within the same pass of the loop.
        const auto counts = [&lower, &data](QStringView keyword) {
            // One covered hit does not settle the matter, so the search goes on behind it. In
            // "eggplant with egg" the "egg" at 0 is taken back by "eggplant", while the one at 14
            // stands free and counts.
            for (qsizetype at = lower.indexOf(keyword); at >= 0; at = lower.indexOf(keyword, at + 1)) {
                if (!insideFalseFriend(lower, at, keyword, data.falseFriends)) {
                    return true;
                }
            }
            return false;
        };
        // Stops at the first keyword that counts, which is why a text full of dairy words still
        // adds "milk" once.
        if (std::any_of(data.keywords.begin(), data.keywords.end(), counts)) {
            keys.append(data.key.toString());
        }
    }
    return keys;
}

// Takes keys as detectAllergens returns them and gives the name to show. A key that fromKey does
// not know comes back unchanged, so the caller gets a text for it instead of an empty string.
QString localizedNameOfKey(const QString &key, const AppLocalizations &localizations)
{
    const std::optional<Allergen> allergen = fromKey(key);
    return allergen ? localizedName(*allergen, localizations) : key;
}

} // namespace bw::allergens
