#pragma once

#include <QStringView>

// The word tables of the ingredient keys and of the pantry matcher, each written once here. The keys and
// the matcher turn them into sets and maps on first use; the data test holds each table's length, so
// that a word lost or doubled in an edit shows.
namespace bw::pantry::words {

// The lists of words stay packed, many to a line, as they read best.
// clang-format off

// One word or text and what it stands for.
struct WordMapping
{
    QStringView from;
    QStringView to;
};

// Phrases that read as one food although they hold a word the parts split at ("and", "&"), joined into one
// word in this order wherever the text holds them.
inline constexpr WordMapping joinedCompounds[] = {
    { u"half and half", u"halfandhalf" },
    { u"half & half", u"halfandhalf" },
    { u"half-and-half", u"halfandhalf" },
    { u"sweet and sour", u"sweetandsour" },
    { u"mac and cheese", u"macandcheese" },
    { u"macaroni and cheese", u"macandcheese" },
    { u"salt and vinegar", u"saltandvinegar" },
};

// The basics in other languages, word by word, so that a recipe in any of them asks for the same salt,
// water and pepper as the pantry holds.
inline constexpr WordMapping foreignWords[] = {
    { u"salz", u"salt" },
    { u"sal", u"salt" },
    { u"sel", u"salt" },
    { u"sale", u"salt" },
    { u"zout", u"salt" },
    { u"sol", u"salt" },
    { u"soli", u"salt" },
    { u"соль", u"salt" },
    { u"соли", u"salt" },
    { u"солью", u"salt" },
    { u"wasser", u"water" },
    { u"agua", u"water" },
    { u"eau", u"water" },
    { u"acqua", u"water" },
    { u"woda", u"water" },
    { u"wody", u"water" },
    { u"wode", u"water" },
    { u"вода", u"water" },
    { u"воды", u"water" },
    { u"воду", u"water" },
    { u"водой", u"water" },
    { u"pfeffer", u"pepper" },
    { u"pimienta", u"pepper" },
    { u"poivre", u"pepper" },
    { u"pepe", u"pepper" },
    { u"peper", u"pepper" },
    { u"pimenta", u"pepper" },
    { u"pieprz", u"pepper" },
    { u"pieprzu", u"pepper" },
    { u"перец", u"pepper" },
    { u"перца", u"pepper" },
    { u"перцем", u"pepper" },
    { u"schwarz", u"black" },
    { u"schwarzer", u"black" },
    { u"schwarzen", u"black" },
    { u"negra", u"black" },
    { u"noir", u"black" },
    { u"nero", u"black" },
    { u"zwarte", u"black" },
    { u"preta", u"black" },
    { u"czarny", u"black" },
    { u"czarnego", u"black" },
    { u"черный", u"black" },
    { u"чёрный", u"black" },
    { u"черного", u"black" },
    { u"чёрного", u"black" },
    { u"черным", u"black" },
    { u"чёрным", u"black" },
};

// Whole Chinese, Japanese and Korean food texts and their English words, separated by a space.
inline constexpr WordMapping cjkFoods[] = {
    { u"盐", u"salt" },
    { u"鹽", u"salt" },
    { u"食盐", u"salt" },
    { u"食鹽", u"salt" },
    { u"塩", u"salt" },
    { u"食塩", u"salt" },
    { u"しお", u"salt" },
    { u"소금", u"salt" },
    { u"水", u"water" },
    { u"清水", u"water" },
    { u"冷水", u"water" },
    { u"温水", u"water" },
    { u"凉水", u"water" },
    { u"お水", u"water" },
    { u"물", u"water" },
    { u"찬물", u"water" },
    { u"黑胡椒", u"black pepper" },
    { u"黑胡椒粉", u"black pepper" },
    { u"黒胡椒", u"black pepper" },
    { u"黒こしょう", u"black pepper" },
    { u"黒コショウ", u"black pepper" },
    { u"ブラックペッパー", u"black pepper" },
    { u"흑후추", u"black pepper" },
    { u"검은후추", u"black pepper" },
    { u"胡椒", u"pepper" },
    { u"胡椒粉", u"pepper" },
    { u"こしょう", u"pepper" },
    { u"コショウ", u"pepper" },
    { u"후추", u"pepper" },
    { u"후춧가루", u"pepper" },
};

// Plurals that the rules of singularize would get wrong.
inline constexpr WordMapping irregularSingulars[] = {
    { u"leaves", u"leaf" },
    { u"halves", u"half" },
    { u"loaves", u"loaf" },
    { u"knives", u"knife" },
    { u"calves", u"calf" },
    { u"chillies", u"chili" },
    { u"chilies", u"chili" },
    { u"chilis", u"chili" },
    { u"chiles", u"chili" },
    { u"chilli", u"chili" },
    { u"chile", u"chili" },
    { u"cookies", u"cookie" },
    { u"brownies", u"brownie" },
    { u"pies", u"pie" },
    { u"children", u"child" },
};

// Words that end like a plural and are not one.
inline constexpr QStringView invariantWords[] = {
    u"molasses", u"hummus", u"couscous", u"asparagus", u"citrus", u"swiss", u"brussels", u"grits", u"jus", u"gras", u"bass",
    u"glass", u"grass", u"cress", u"watercress", u"series", u"species", u"anis", u"bitters", u"schnapps", u"tapas",
};

// Words that name no food: units, containers and portions, sizes, preparation and state, quality and the
// small words of nine languages, all lower case with accents folded. "and" is none: the parts split at it.
inline constexpr QStringView stopWords[] = {
    u"cup", u"tablespoon", u"teaspoon", u"tbsp", u"tbs", u"tbl", u"tbsps", u"tsp", u"tsps", u"oz", u"ounce", u"lb", u"lbs", u"pound", u"g", u"gr",
    u"gram", u"gramme", u"kg", u"kilo", u"kilogram", u"mg", u"ml", u"millilitre", u"milliliter", u"cl", u"dl", u"l", u"liter", u"litre", u"qt",
    u"quart", u"pt", u"pint", u"gallon", u"gal", u"fl", u"fluid", u"pinch", u"dash", u"drop", u"splash", u"handful", u"can", u"tin", u"jar",
    u"package", u"packet", u"pkg", u"pack", u"bag", u"box", u"bottle", u"carton", u"container", u"tub", u"bunch", u"sprig", u"stalk", u"stick",
    u"head", u"clove", u"slice", u"piece", u"chunk", u"cube", u"strip", u"knob", u"dollop", u"scoop", u"serving", u"portion", u"inch", u"cm", u"mm",
    u"size", u"sized", u"leaf", u"x", u"fresh", u"freshly", u"dried", u"dry", u"frozen", u"thawed", u"defrosted", u"canned", u"tinned", u"jarred",
    u"bottled", u"chopped", u"finely", u"roughly", u"coarsely", u"thinly", u"thickly", u"diced", u"minced", u"sliced", u"shredded", u"grated",
    u"crushed", u"ground", u"cracked", u"whole", u"raw", u"cooked", u"uncooked", u"boiled", u"boiling", u"steamed", u"toasted", u"mashed", u"pureed",
    u"boneless", u"skinless", u"skin", u"bone", u"organic", u"large", u"medium", u"small", u"big", u"little", u"jumbo", u"extra", u"virgin",
    u"unsalted", u"salted", u"lowfat", u"low", u"fat", u"nonfat", u"non", u"free", u"reduced", u"sodium", u"lite", u"softened", u"melted", u"cold",
    u"chilled", u"warm", u"lukewarm", u"tepid", u"room", u"temperature", u"peeled", u"unpeeled", u"seeded", u"deseeded", u"pitted", u"cored",
    u"stemmed", u"trimmed", u"halved", u"quartered", u"cubed", u"julienned", u"rinsed", u"drained", u"washed", u"sifted", u"packed", u"firmly",
    u"lightly", u"loosely", u"heaping", u"heaped", u"level", u"rounded", u"scant", u"generous", u"beaten", u"whisked", u"divided", u"separated",
    u"granulated", u"kosher", u"fine", u"coarse", u"superfine", u"all", u"purpose", u"plain", u"pure", u"natural", u"regular", u"firm", u"ripe",
    u"baby", u"good", u"quality", u"best", u"store", u"bought", u"storebought", u"homemade", u"prepared", u"ready", u"made", u"plus", u"more",
    u"additional", u"about", u"approx", u"approximately", u"optional", u"taste", u"needed", u"desired", u"garnish", u"garnishing", u"serve", u"to",
    u"for", u"of", u"the", u"a", u"an", u"with", u"without", u"in", u"into", u"on", u"at", u"cut", u"very", u"well", u"just", u"few", u"some",
    u"several", u"each", u"any", u"other", u"such", u"as", u"like", u"preferably", u"if", u"possible", u"available", u"your", u"favorite",
    u"favourite", u"brand", u"style", u"n", u"tl", u"el", u"teeloffel", u"essloffel", u"prise", u"prisen", u"msp", u"messerspitze", u"tasse",
    u"tassen", u"stuck", u"bund", u"dose", u"zehe", u"zehen", u"packchen", u"becher", u"etwas", u"nach", u"geschmack", u"belieben", u"frisch",
    u"frische", u"frischer", u"gemahlen", u"gemahlener", u"gemahlene", u"aus", u"der", u"die", u"das", u"dem", u"den", u"muhle", u"kalt", u"kaltes",
    u"kaltem", u"warmes", u"warmem", u"lauwarm", u"lauwarmes", u"heiss", u"heisses", u"gramm", u"zum", u"zur", u"fur", u"ca", u"grob", u"fein",
    u"cucharada", u"cucharadita", u"cda", u"cdta", u"cdita", u"pizca", u"taza", u"gramo", u"al", u"gusto", u"de", u"del", u"la", u"un", u"una",
    u"poco", u"chorrito", u"diente", u"lata", u"fria", u"frio", u"caliente", u"tibia", u"tibio", u"molida", u"molido", u"recien", u"colher",
    u"colhere", u"pitada", u"xicara", u"gosto", u"da", u"do", u"um", u"uma", u"morna", u"quente", u"moida", u"dente", u"cuillere", u"cs", u"cc",
    u"cas", u"cac", u"pincee", u"gousse", u"boite", u"sachet", u"du", u"le", u"les", u"une", u"au", u"gout", u"froide", u"froid", u"chaude",
    u"chaud", u"tiede", u"moulu", u"fraichement", u"peu", u"selon", u"cucchiaio", u"cucchiai", u"cucchiaino", u"cucchiaini", u"pizzico", u"qb",
    u"tazza", u"spicchio", u"spicchi", u"di", u"po", u"fredda", u"freddo", u"calda", u"caldo", u"tiepida", u"macinato", u"macinata", u"fresco",
    u"fresca", u"eetlepel", u"theelepel", u"snufje", u"mespunt", u"kopje", u"teen", u"teentje", u"beetje", u"naar", u"smaak", u"koud", u"koude",
    u"lauw", u"gemalen", u"versgemalen", u"vers", u"verse", u"een", u"van", u"het", u"lyzka", u"lyzki", u"lyzek", u"lyzeczka", u"lyzeczki",
    u"lyzeczek", u"szczypta", u"szczypty", u"szklanka", u"szklanki", u"zabek", u"zabki", u"smaku", u"troche", u"zimna", u"zimnej", u"ciepla",
    u"cieplej", u"mielony", u"mielonego", u"swiezo", u"swiezy", u"ст", u"ч", u"л", u"ложка", u"ложки", u"чайная", u"чайной", u"чайные", u"столовая",
    u"столовые", u"столовой", u"щепотка", u"щепотки", u"стакан", u"стакана", u"по", u"вкусу", u"г", u"гр", u"мл", u"кг", u"зубчик", u"зубчика",
    u"немного", u"холодной", u"холодная", u"теплой", u"тёплой", u"теплая", u"тёплая", u"горячей", u"молотый", u"молотого", u"свежемолотый",
    u"свежемолотого", u"для", u"шт",
};

// A head word and the words before it that make it another food: "bell" pepper is no pepper of the
// spice rack, "peanut" butter no butter.
struct BlockingModifiers
{
    QStringView head;
    QStringView modifiers; // separated by single spaces
};

inline constexpr BlockingModifiers blockingModifiers[] = {
    { u"pepper",
      u"bell red green yellow orange jalapeno chili hot sweet banana poblano serrano habanero scotch bonnet cayenne padron shishito pimento "
      u"piquillo anaheim thai fresno ghost cubanelle sichuan szechuan pepperoncini" },
    { u"butter", u"peanut almond cashew apple nut cocoa shea cookie sunflower pumpkin sesame hazelnut pistachio seed" },
    { u"cream", u"sour ice coconut clotted" },
    { u"milk", u"coconut almond oat soy rice condensed evaporated cashew hemp powdered" },
    { u"sugar", u"brown powdered icing confectioner coconut palm maple demerara turbinado muscovado vanilla cinnamon pearl raw" },
    { u"oil", u"sesame coconut chili truffle walnut fish peanut mustard hazelnut pumpkin" },
    { u"flour", u"almond coconut rice chickpea buckwheat rye corn tapioca oat spelt potato self rising raising cassava" },
    { u"salt", u"garlic celery onion seasoned truffle curing epsom" },
    { u"water", u"coconut rose orange tonic soda sparkling flower" },
    { u"tomato", u"sun" },
    { u"cheese", u"cream cottage" },
    { u"bean", u"green vanilla coffee jelly" },
    { u"onion", u"spring pearl" },
    { u"chocolate", u"white" },
    { u"juice", u"pickle" },
};

// Head words of foods made from another: a pantry "garlic" serves no "garlic powder", a "sauce" no
// "soy sauce".
inline constexpr QStringView derivedProducts[] = {
    u"sauce", u"powder", u"paste", u"extract", u"seasoning", u"spice", u"mix", u"syrup", u"vinegar",
    u"wine", u"juice", u"seed", u"flake", u"jam", u"essence", u"liqueur", u"dressing",
};

// Words that may follow a food and name a part or cut of it: "chicken" serves "chicken breast".
inline constexpr QStringView partWords[] = {
    u"breast", u"thigh", u"leg", u"wing", u"drumstick", u"drumette", u"fillet", u"filet", u"tenderloin", u"loin", u"chop", u"cutlet",
    u"steak", u"shank", u"shoulder", u"belly", u"rib", u"rack", u"floret", u"zest", u"juice", u"rind", u"peel", u"wedge",
    u"yolk", u"white", u"cheese", u"meat", u"kernel", u"segment", u"spear", u"heart", u"tip", u"half", u"tender", u"bulb",
};

// The parts that, on hand alone, do not give the whole food: "lemon juice" does not serve "lemon".
inline constexpr QStringView pantryPartWords[] = {
    u"juice", u"zest", u"rind", u"peel", u"yolk", u"white", u"kernel", u"segment", u"heart", u"tip", u"wedge",
};

// Foods that with "cheese" after them are another food: "cream" serves no "cream cheese", where
// "parmesan" serves "parmesan cheese".
inline constexpr QStringView cheeseBases[] = {
    u"cream", u"cottage", u"milk", u"butter", u"goat",
};

// clang-format on

} // namespace bw::pantry::words
