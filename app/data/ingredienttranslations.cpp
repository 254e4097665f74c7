/*
 * Turns ingredient names in eleven languages into English terms and works out which language a
 * list of names is written in. Constant tables are prepared once, on the first lookup, into word
 * lists sorted longest term first, and are only read after that. A lookup lower-cases the name,
 * then searches it for terms as plain substrings for Japanese, Korean and Chinese, or word by word
 * for the rest, where German and Dutch also accept the end of a compound. Language detection looks
 * at the script first and, for text it cannot settle, counts how many names each Latin-letter
 * dictionary recognises, so it rests on the same lookup as translation.
 */
#include "app/data/ingredienttranslations.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Ties a language code to its term table. Both members are views of constants in this namespace,
// so copying one is cheap and nothing here owns memory.
struct Dictionary
{
    // Compared for exact equality, so a caller has to pass the bare lower-case code: "de" finds
    // the German table, while "DE" or "de-AT" finds none.
    QStringView code;
    // Spans an array with static storage, which is why pointers to single entries can be kept and
    // handed out for as long as the program runs.
    std::span<const IngredientTerm> terms;
};

// Terms in these tables must be in lower case, because names are lower-cased before they are
// compared. A plural needs its own row only when its English differs or the general endings do not
// reach it: "oeufs" gives "eggs" since it is longer than "oeuf" and tried first, while "tomates"
// is reached from "tomate" plus "s". The apostrophe in "huile d'olive" splits the term into
// "huile", "d" and "olive", so any non-letter in that place of a name matches.
constexpr IngredientTerm french[] = {
    { u"farine", u"flour" },
    { u"lait", u"milk" },
    { u"beurre", u"butter" },
    { u"oeuf", u"egg" },
    { u"oeufs", u"eggs" },
    { u"sucre", u"sugar" },
    { u"sel", u"salt" },
    { u"poivre", u"pepper" },
    { u"huile", u"oil" },
    { u"huile d'olive", u"olive oil" },
    { u"oignon", u"onion" },
    { u"ail", u"garlic" },
    { u"pomme de terre", u"potato" },
    { u"carotte", u"carrot" },
    { u"tomate", u"tomato" },
    { u"poulet", u"chicken" },
    { u"boeuf", u"beef" },
    { u"porc", u"pork" },
    { u"poisson", u"fish" },
    { u"fromage", u"cheese" },
    { u"crème", u"cream" },
    { u"yaourt", u"yogurt" },
    { u"pain", u"bread" },
    { u"riz", u"rice" },
    { u"pâtes", u"pasta" },
    { u"eau", u"water" },
    { u"vin", u"wine" },
    { u"citron", u"lemon" },
    { u"orange", u"orange" },
    { u"pomme", u"apple" },
    { u"banane", u"banana" },
    { u"fraise", u"strawberry" },
    { u"chocolat", u"chocolate" },
    { u"vanille", u"vanilla" },
    { u"cannelle", u"cinnamon" },
    { u"persil", u"parsley" },
    { u"basilic", u"basil" },
    { u"thym", u"thyme" },
    { u"romarin", u"rosemary" },
};

// Plurals that change the last vowel are not reached by the general endings, so they match only if
// listed: "uova" does not begin with "uovo" and has its own row. Rows such as "mozzarella" or
// "pasta", equal to their English, still translate but do not count as evidence for Italian.
constexpr IngredientTerm italian[] = {
    { u"farina", u"flour" },
    { u"latte", u"milk" },
    { u"burro", u"butter" },
    { u"uovo", u"egg" },
    { u"uova", u"eggs" },
    { u"zucchero", u"sugar" },
    { u"sale", u"salt" },
    { u"pepe", u"pepper" },
    { u"olio", u"oil" },
    { u"olio d'oliva", u"olive oil" },
    { u"cipolla", u"onion" },
    { u"aglio", u"garlic" },
    { u"patata", u"potato" },
    { u"carota", u"carrot" },
    { u"pomodoro", u"tomato" },
    { u"pollo", u"chicken" },
    { u"manzo", u"beef" },
    { u"maiale", u"pork" },
    { u"pesce", u"fish" },
    { u"formaggio", u"cheese" },
    { u"parmigiano", u"parmesan" },
    { u"mozzarella", u"mozzarella" },
    { u"ricotta", u"ricotta" },
    { u"panna", u"cream" },
    { u"yogurt", u"yogurt" },
    { u"pane", u"bread" },
    { u"riso", u"rice" },
    { u"pasta", u"pasta" },
    { u"spaghetti", u"spaghetti" },
    { u"acqua", u"water" },
    { u"vino", u"wine" },
    { u"limone", u"lemon" },
    { u"arancia", u"orange" },
    { u"mela", u"apple" },
    { u"banana", u"banana" },
    { u"fragola", u"strawberry" },
    { u"cioccolato", u"chocolate" },
    { u"vaniglia", u"vanilla" },
    { u"cannella", u"cinnamon" },
    { u"prezzemolo", u"parsley" },
    { u"basilico", u"basil" },
    { u"timo", u"thyme" },
    { u"rosmarino", u"rosemary" },
};

// The same spelling can mean different things in two tables: "batata" is potato here and sweet
// potato in Spanish, "carne" is beef here and meat there. This is why a lookup searches one
// language's table and never a merged one.
constexpr IngredientTerm portuguese[] = {
    { u"farinha", u"flour" },
    { u"leite", u"milk" },
    { u"manteiga", u"butter" },
    { u"ovo", u"egg" },
    { u"ovos", u"eggs" },
    { u"açúcar", u"sugar" },
    { u"sal", u"salt" },
    { u"pimenta", u"pepper" },
    { u"azeite", u"olive oil" },
    { u"óleo", u"oil" },
    { u"cebola", u"onion" },
    { u"alho", u"garlic" },
    { u"batata", u"potato" },
    { u"cenoura", u"carrot" },
    { u"tomate", u"tomato" },
    { u"frango", u"chicken" },
    { u"carne", u"beef" },
    { u"porco", u"pork" },
    { u"peixe", u"fish" },
    { u"queijo", u"cheese" },
    { u"nata", u"cream" },
    { u"iogurte", u"yogurt" },
    { u"pão", u"bread" },
    { u"arroz", u"rice" },
    { u"massa", u"pasta" },
    { u"água", u"water" },
    { u"vinho", u"wine" },
    { u"limão", u"lemon" },
    { u"laranja", u"orange" },
    { u"maçã", u"apple" },
    { u"banana", u"banana" },
    { u"morango", u"strawberry" },
    { u"chocolate", u"chocolate" },
    { u"baunilha", u"vanilla" },
    { u"canela", u"cinnamon" },
    { u"salsa", u"parsley" },
    { u"manjericão", u"basil" },
};

// "ei" and "ui" are too short to take an ending, so "eieren" and "uien" are listed in full.
// Compounds are matched by their end: "volkorenbloem" has no row but ends in "bloem" and gives
// "flour".
constexpr IngredientTerm dutch[] = {
    { u"bloem", u"flour" },
    { u"melk", u"milk" },
    { u"boter", u"butter" },
    { u"ei", u"egg" },
    { u"eieren", u"eggs" },
    { u"suiker", u"sugar" },
    { u"zout", u"salt" },
    { u"peper", u"pepper" },
    { u"olie", u"oil" },
    { u"olijfolie", u"olive oil" },
    { u"ui", u"onion" },
    { u"uien", u"onions" },
    { u"knoflook", u"garlic" },
    { u"aardappel", u"potato" },
    { u"wortel", u"carrot" },
    { u"tomaat", u"tomato" },
    { u"kip", u"chicken" },
    { u"rundvlees", u"beef" },
    { u"varkensvlees", u"pork" },
    { u"vis", u"fish" },
    { u"kaas", u"cheese" },
    { u"room", u"cream" },
    { u"yoghurt", u"yogurt" },
    { u"brood", u"bread" },
    { u"rijst", u"rice" },
    { u"pasta", u"pasta" },
    { u"water", u"water" },
    { u"wijn", u"wine" },
    { u"citroen", u"lemon" },
    { u"sinaasappel", u"orange" },
    { u"appel", u"apple" },
    { u"banaan", u"banana" },
    { u"aardbei", u"strawberry" },
    { u"chocolade", u"chocolate" },
    { u"vanille", u"vanilla" },
    { u"kaneel", u"cinnamon" },
    { u"peterselie", u"parsley" },
    { u"basilicum", u"basil" },
};

// The general endings hardly touch Polish declension, so a form that alters the stem's last letter
// has to be listed to be found, as "jajka" is beside "jajko".
constexpr IngredientTerm polish[] = {
    { u"mąka", u"flour" },
    { u"mleko", u"milk" },
    { u"masło", u"butter" },
    { u"jajko", u"egg" },
    { u"jajka", u"eggs" },
    { u"cukier", u"sugar" },
    { u"sól", u"salt" },
    { u"pieprz", u"pepper" },
    { u"olej", u"oil" },
    { u"oliwa", u"olive oil" },
    { u"cebula", u"onion" },
    { u"czosnek", u"garlic" },
    { u"ziemniak", u"potato" },
    { u"marchew", u"carrot" },
    { u"pomidor", u"tomato" },
    { u"kurczak", u"chicken" },
    { u"wołowina", u"beef" },
    { u"wieprzowina", u"pork" },
    { u"ryba", u"fish" },
    { u"ser", u"cheese" },
    { u"śmietana", u"cream" },
    { u"jogurt", u"yogurt" },
    { u"chleb", u"bread" },
    { u"ryż", u"rice" },
    { u"makaron", u"pasta" },
    { u"woda", u"water" },
    { u"wino", u"wine" },
    { u"cytryna", u"lemon" },
    { u"pomarańcza", u"orange" },
    { u"jabłko", u"apple" },
    { u"banan", u"banana" },
    { u"truskawka", u"strawberry" },
    { u"czekolada", u"chocolate" },
    { u"wanilia", u"vanilla" },
    { u"cynamon", u"cinnamon" },
    { u"pietruszka", u"parsley" },
    { u"bazylia", u"basil" },
};

// The general endings are Latin letters and can never follow a Cyrillic stem, so a word here
// matches only in exactly the listed form. The oils rely on the longest-first order: "оливковое
// масло" has 15 characters and is tried before the 5 of "масло", which would otherwise turn it
// into butter.
constexpr IngredientTerm russian[] = {
    { u"мука", u"flour" },
    { u"молоко", u"milk" },
    { u"масло", u"butter" },
    { u"яйцо", u"egg" },
    { u"яйца", u"eggs" },
    { u"сахар", u"sugar" },
    { u"соль", u"salt" },
    { u"перец", u"pepper" },
    { u"масло растительное", u"vegetable oil" },
    { u"оливковое масло", u"olive oil" },
    { u"лук", u"onion" },
    { u"чеснок", u"garlic" },
    { u"картофель", u"potato" },
    { u"морковь", u"carrot" },
    { u"помидор", u"tomato" },
    { u"курица", u"chicken" },
    { u"говядина", u"beef" },
    { u"свинина", u"pork" },
    { u"рыба", u"fish" },
    { u"сыр", u"cheese" },
    { u"сливки", u"cream" },
    { u"сметана", u"sour cream" },
    { u"йогурт", u"yogurt" },
    { u"хлеб", u"bread" },
    { u"рис", u"rice" },
    { u"макароны", u"pasta" },
    { u"вода", u"water" },
    { u"вино", u"wine" },
    { u"лимон", u"lemon" },
    { u"апельсин", u"orange" },
    { u"яблоко", u"apple" },
    { u"банан", u"banana" },
    { u"клубника", u"strawberry" },
    { u"шоколад", u"chocolate" },
    { u"ваниль", u"vanilla" },
    { u"корица", u"cinnamon" },
    { u"петрушка", u"parsley" },
    { u"базилик", u"basil" },
};

// These terms are searched as substrings, so length alone decides between overlapping ones: "醤油"
// with two characters is tried before "油" with one, and soy sauce is not taken for oil. Each way
// of writing a word needs its own row, as "こしょう" and "胡椒" have.
constexpr IngredientTerm japanese[] = {
    { u"小麦粉", u"flour" },
    { u"牛乳", u"milk" },
    { u"バター", u"butter" },
    { u"卵", u"egg" },
    { u"砂糖", u"sugar" },
    { u"塩", u"salt" },
    { u"こしょう", u"pepper" },
    { u"胡椒", u"pepper" },
    { u"油", u"oil" },
    { u"オリーブオイル", u"olive oil" },
    { u"玉ねぎ", u"onion" },
    { u"にんにく", u"garlic" },
    { u"じゃがいも", u"potato" },
    { u"にんじん", u"carrot" },
    { u"トマト", u"tomato" },
    { u"鶏肉", u"chicken" },
    { u"牛肉", u"beef" },
    { u"豚肉", u"pork" },
    { u"魚", u"fish" },
    { u"チーズ", u"cheese" },
    { u"クリーム", u"cream" },
    { u"ヨーグルト", u"yogurt" },
    { u"パン", u"bread" },
    { u"米", u"rice" },
    { u"ご飯", u"rice" },
    { u"パスタ", u"pasta" },
    { u"水", u"water" },
    { u"ワイン", u"wine" },
    { u"レモン", u"lemon" },
    { u"オレンジ", u"orange" },
    { u"りんご", u"apple" },
    { u"バナナ", u"banana" },
    { u"いちご", u"strawberry" },
    { u"チョコレート", u"chocolate" },
    { u"バニラ", u"vanilla" },
    { u"シナモン", u"cinnamon" },
    { u"醤油", u"soy sauce" },
    { u"みそ", u"miso" },
    { u"味噌", u"miso" },
    { u"豆腐", u"tofu" },
};

// Matched as substrings although Korean does put blanks between words, so a term is also found
// when something is attached to it: "다진 마늘" contains "마늘" and gives "garlic".
constexpr IngredientTerm korean[] = {
    { u"밀가루", u"flour" },
    { u"우유", u"milk" },
    { u"버터", u"butter" },
    { u"계란", u"egg" },
    { u"달걀", u"egg" },
    { u"설탕", u"sugar" },
    { u"소금", u"salt" },
    { u"후추", u"pepper" },
    { u"기름", u"oil" },
    { u"올리브유", u"olive oil" },
    { u"양파", u"onion" },
    { u"마늘", u"garlic" },
    { u"감자", u"potato" },
    { u"당근", u"carrot" },
    { u"토마토", u"tomato" },
    { u"닭고기", u"chicken" },
    { u"소고기", u"beef" },
    { u"돼지고기", u"pork" },
    { u"생선", u"fish" },
    { u"치즈", u"cheese" },
    { u"크림", u"cream" },
    { u"요거트", u"yogurt" },
    { u"빵", u"bread" },
    { u"밥", u"rice" },
    { u"쌀", u"rice" },
    { u"파스타", u"pasta" },
    { u"물", u"water" },
    { u"와인", u"wine" },
    { u"레몬", u"lemon" },
    { u"오렌지", u"orange" },
    { u"사과", u"apple" },
    { u"바나나", u"banana" },
    { u"딸기", u"strawberry" },
    { u"초콜릿", u"chocolate" },
    { u"바닐라", u"vanilla" },
    { u"계피", u"cinnamon" },
    { u"간장", u"soy sauce" },
    { u"된장", u"miso" },
    { u"두부", u"tofu" },
    { u"김치", u"kimchi" },
};

// Several terms contain others: "橄榄油", "黄油", "奶油" and "酱油" all include "油". They come out right
// because the longer ones are tried first, so a one-character term acts as the last resort for
// names that no longer term fits.
constexpr IngredientTerm chinese[] = {
    { u"面粉", u"flour" },
    { u"牛奶", u"milk" },
    { u"黄油", u"butter" },
    { u"鸡蛋", u"egg" },
    { u"糖", u"sugar" },
    { u"盐", u"salt" },
    { u"胡椒", u"pepper" },
    { u"油", u"oil" },
    { u"橄榄油", u"olive oil" },
    { u"洋葱", u"onion" },
    { u"大蒜", u"garlic" },
    { u"蒜", u"garlic" },
    { u"土豆", u"potato" },
    { u"马铃薯", u"potato" },
    { u"胡萝卜", u"carrot" },
    { u"番茄", u"tomato" },
    { u"西红柿", u"tomato" },
    { u"鸡肉", u"chicken" },
    { u"牛肉", u"beef" },
    { u"猪肉", u"pork" },
    { u"鱼", u"fish" },
    { u"奶酪", u"cheese" },
    { u"奶油", u"cream" },
    { u"酸奶", u"yogurt" },
    { u"面包", u"bread" },
    { u"米饭", u"rice" },
    { u"米", u"rice" },
    { u"意大利面", u"pasta" },
    { u"水", u"water" },
    { u"葡萄酒", u"wine" },
    { u"柠檬", u"lemon" },
    { u"橙子", u"orange" },
    { u"苹果", u"apple" },
    { u"香蕉", u"banana" },
    { u"草莓", u"strawberry" },
    { u"巧克力", u"chocolate" },
    { u"香草", u"vanilla" },
    { u"肉桂", u"cinnamon" },
    { u"酱油", u"soy sauce" },
    { u"豆腐", u"tofu" },
    { u"姜", u"ginger" },
    { u"葱", u"green onion" },
};

// Kinds of flour, milk or oil have rows of their own so that they win over the short general term:
// "dinkelvollkornmehl" ends in both "vollkornmehl" and "mehl", and the longer one gives "whole
// wheat flour". The hyphen of "butternut-kürbis" separates words, so the spelling with a blank
// matches as well. Endings apply to each word of a term: "grünen Bohnen" is "grüne" plus "n"
// followed by "bohnen".
constexpr IngredientTerm german[] = {
    { u"mehl", u"flour" },
    { u"weizenmehl", u"all-purpose flour" },
    { u"vollkornmehl", u"whole wheat flour" },
    { u"dinkelmehl", u"spelt flour" },
    { u"roggenmehl", u"rye flour" },
    { u"maismehl", u"cornmeal" },
    { u"hafermehl", u"oat flour" },
    { u"mandelmehl", u"almond flour" },
    { u"kokosmehl", u"coconut flour" },
    { u"reismehl", u"rice flour" },
    { u"buchweizenmehl", u"buckwheat flour" },
    { u"speisestärke", u"cornstarch" },
    { u"kartoffelstärke", u"potato starch" },
    { u"reis", u"rice" },
    { u"haferflocken", u"oats" },
    { u"quinoa", u"quinoa" },
    { u"couscous", u"couscous" },
    { u"bulgur", u"bulgur" },
    { u"grieß", u"semolina" },
    { u"polenta", u"polenta" },
    { u"milch", u"milk" },
    { u"vollmilch", u"whole milk" },
    { u"magermilch", u"skim milk" },
    { u"buttermilch", u"buttermilk" },
    { u"sahne", u"cream" },
    { u"schlagsahne", u"heavy cream" },
    { u"saure sahne", u"sour cream" },
    { u"schmand", u"sour cream" },
    { u"crème fraîche", u"creme fraiche" },
    { u"joghurt", u"yogurt" },
    { u"griechischer joghurt", u"greek yogurt" },
    { u"butter", u"butter" },
    { u"margarine", u"margarine" },
    { u"käse", u"cheese" },
    { u"parmesan", u"parmesan" },
    { u"mozzarella", u"mozzarella" },
    { u"cheddar", u"cheddar" },
    { u"gouda", u"gouda" },
    { u"feta", u"feta" },
    { u"frischkäse", u"cream cheese" },
    { u"ricotta", u"ricotta" },
    { u"mascarpone", u"mascarpone" },
    { u"quark", u"quark" },
    { u"hüttenkäse", u"cottage cheese" },
    { u"ei", u"egg" },
    { u"eier", u"eggs" },
    { u"eigelb", u"egg yolk" },
    { u"eiweiß", u"egg white" },
    { u"fleisch", u"meat" },
    { u"rindfleisch", u"beef" },
    { u"hackfleisch", u"ground beef" },
    { u"rinderhack", u"ground beef" },
    { u"schweinefleisch", u"pork" },
    { u"schwein", u"pork" },
    { u"schweinehack", u"ground pork" },
    { u"schweinefilet", u"pork tenderloin" },
    { u"rinderfilet", u"beef tenderloin" },
    { u"lammfleisch", u"lamb" },
    { u"kalbfleisch", u"veal" },
    { u"hühnchen", u"chicken" },
    { u"hähnchen", u"chicken" },
    { u"hühnerbrust", u"chicken breast" },
    { u"hähnchenbrust", u"chicken breast" },
    { u"hähnchenkeule", u"chicken thigh" },
    { u"pute", u"turkey" },
    { u"putenbrust", u"turkey breast" },
    { u"ente", u"duck" },
    { u"gans", u"goose" },
    { u"speck", u"bacon" },
    { u"schinken", u"ham" },
    { u"wurst", u"sausage" },
    { u"bratwurst", u"bratwurst" },
    { u"fisch", u"fish" },
    { u"lachs", u"salmon" },
    { u"thunfisch", u"tuna" },
    { u"kabeljau", u"cod" },
    { u"forelle", u"trout" },
    { u"heilbutt", u"halibut" },
    { u"garnelen", u"shrimp" },
    { u"krabben", u"shrimp" },
    { u"muscheln", u"mussels" },
    { u"tintenfisch", u"squid" },
    { u"oktopus", u"octopus" },
    { u"gemüse", u"vegetables" },
    { u"zwiebel", u"onion" },
    { u"zwiebeln", u"onions" },
    { u"knoblauch", u"garlic" },
    { u"knoblauchzehe", u"garlic clove" },
    { u"kartoffel", u"potato" },
    { u"kartoffeln", u"potatoes" },
    { u"süßkartoffel", u"sweet potato" },
    { u"karotte", u"carrot" },
    { u"karotten", u"carrots" },
    { u"möhre", u"carrot" },
    { u"möhren", u"carrots" },
    { u"sellerie", u"celery" },
    { u"staudensellerie", u"celery" },
    { u"knollensellerie", u"celeriac" },
    { u"paprika", u"bell pepper" },
    { u"tomate", u"tomato" },
    { u"tomaten", u"tomatoes" },
    { u"gurke", u"cucumber" },
    { u"zucchini", u"zucchini" },
    { u"aubergine", u"eggplant" },
    { u"brokkoli", u"broccoli" },
    { u"blumenkohl", u"cauliflower" },
    { u"kohl", u"cabbage" },
    { u"rotkohl", u"red cabbage" },
    { u"weißkohl", u"white cabbage" },
    { u"rosenkohl", u"brussels sprouts" },
    { u"spinat", u"spinach" },
    { u"grünkohl", u"kale" },
    { u"mangold", u"swiss chard" },
    { u"salat", u"lettuce" },
    { u"kopfsalat", u"lettuce" },
    { u"eisbergsalat", u"iceberg lettuce" },
    { u"rucola", u"arugula" },
    { u"feldsalat", u"lamb lettuce" },
    { u"mais", u"corn" },
    { u"erbsen", u"peas" },
    { u"bohnen", u"beans" },
    { u"grüne bohnen", u"green beans" },
    { u"kidneybohnen", u"kidney beans" },
    { u"schwarze bohnen", u"black beans" },
    { u"weiße bohnen", u"white beans" },
    { u"kichererbsen", u"chickpeas" },
    { u"linsen", u"lentils" },
    { u"pilze", u"mushrooms" },
    { u"champignons", u"button mushrooms" },
    { u"spargel", u"asparagus" },
    { u"lauch", u"leek" },
    { u"porree", u"leek" },
    { u"frühlingszwiebeln", u"green onions" },
    { u"schalotten", u"shallots" },
    { u"radieschen", u"radish" },
    { u"rote bete", u"beet" },
    { u"kürbis", u"pumpkin" },
    { u"butternut-kürbis", u"butternut squash" },
    { u"hokkaido", u"red kuri squash" },
    { u"avocado", u"avocado" },
    { u"artischocke", u"artichoke" },
    { u"fenchel", u"fennel" },
    { u"ingwer", u"ginger" },
    { u"obst", u"fruit" },
    { u"apfel", u"apple" },
    { u"äpfel", u"apples" },
    { u"birne", u"pear" },
    { u"birnen", u"pears" },
    { u"banane", u"banana" },
    { u"bananen", u"bananas" },
    { u"orange", u"orange" },
    { u"orangen", u"oranges" },
    { u"zitrone", u"lemon" },
    { u"zitronen", u"lemons" },
    { u"limette", u"lime" },
    { u"grapefruit", u"grapefruit" },
    { u"mandarine", u"mandarin" },
    { u"erdbeere", u"strawberry" },
    { u"erdbeeren", u"strawberries" },
    { u"himbeere", u"raspberry" },
    { u"himbeeren", u"raspberries" },
    { u"blaubeere", u"blueberry" },
    { u"blaubeeren", u"blueberries" },
    { u"heidelbeeren", u"blueberries" },
    { u"brombeere", u"blackberry" },
    { u"brombeeren", u"blackberries" },
    { u"kirsche", u"cherry" },
    { u"kirschen", u"cherries" },
    { u"pflaume", u"plum" },
    { u"pflaumen", u"plums" },
    { u"pfirsich", u"peach" },
    { u"aprikose", u"apricot" },
    { u"nektarine", u"nectarine" },
    { u"mango", u"mango" },
    { u"ananas", u"pineapple" },
    { u"kiwi", u"kiwi" },
    { u"melone", u"melon" },
    { u"wassermelone", u"watermelon" },
    { u"honigmelone", u"honeydew melon" },
    { u"weintraube", u"grape" },
    { u"weintrauben", u"grapes" },
    { u"rosinen", u"raisins" },
    { u"datteln", u"dates" },
    { u"feigen", u"figs" },
    { u"granatapfel", u"pomegranate" },
    { u"kokosnuss", u"coconut" },
    { u"kräuter", u"herbs" },
    { u"petersilie", u"parsley" },
    { u"basilikum", u"basil" },
    { u"oregano", u"oregano" },
    { u"thymian", u"thyme" },
    { u"rosmarin", u"rosemary" },
    { u"salbei", u"sage" },
    { u"minze", u"mint" },
    { u"dill", u"dill" },
    { u"schnittlauch", u"chives" },
    { u"koriander", u"cilantro" },
    { u"lorbeerblatt", u"bay leaf" },
    { u"lorbeerblätter", u"bay leaves" },
    { u"salz", u"salt" },
    { u"pfeffer", u"pepper" },
    { u"schwarzer pfeffer", u"black pepper" },
    { u"weißer pfeffer", u"white pepper" },
    { u"paprikapulver", u"paprika" },
    { u"chilipulver", u"chili powder" },
    { u"cayennepfeffer", u"cayenne pepper" },
    { u"kurkuma", u"turmeric" },
    { u"kreuzkümmel", u"cumin" },
    { u"kümmel", u"caraway" },
    { u"zimt", u"cinnamon" },
    { u"muskatnuss", u"nutmeg" },
    { u"nelken", u"cloves" },
    { u"kardamom", u"cardamom" },
    { u"anis", u"anise" },
    { u"sternanis", u"star anise" },
    { u"vanille", u"vanilla" },
    { u"vanilleschote", u"vanilla bean" },
    { u"safran", u"saffron" },
    { u"currypulver", u"curry powder" },
    { u"öl", u"oil" },
    { u"olivenöl", u"olive oil" },
    { u"sonnenblumenöl", u"sunflower oil" },
    { u"rapsöl", u"canola oil" },
    { u"sesamöl", u"sesame oil" },
    { u"kokosöl", u"coconut oil" },
    { u"erdnussöl", u"peanut oil" },
    { u"pflanzenöl", u"vegetable oil" },
    { u"schmalz", u"lard" },
    { u"zucker", u"sugar" },
    { u"puderzucker", u"powdered sugar" },
    { u"brauner zucker", u"brown sugar" },
    { u"honig", u"honey" },
    { u"ahornsirup", u"maple syrup" },
    { u"agavensirup", u"agave syrup" },
    { u"melasse", u"molasses" },
    { u"stevia", u"stevia" },
    { u"backpulver", u"baking powder" },
    { u"natron", u"baking soda" },
    { u"hefe", u"yeast" },
    { u"trockenhefe", u"dry yeast" },
    { u"gelatine", u"gelatin" },
    { u"kakaopulver", u"cocoa powder" },
    { u"schokolade", u"chocolate" },
    { u"zartbitterschokolade", u"dark chocolate" },
    { u"vollmilchschokolade", u"milk chocolate" },
    { u"weiße schokolade", u"white chocolate" },
    { u"schokoladenchips", u"chocolate chips" },
    { u"nüsse", u"nuts" },
    { u"mandeln", u"almonds" },
    { u"walnüsse", u"walnuts" },
    { u"haselnüsse", u"hazelnuts" },
    { u"cashewkerne", u"cashews" },
    { u"erdnüsse", u"peanuts" },
    { u"pistazien", u"pistachios" },
    { u"pinienkerne", u"pine nuts" },
    { u"paranüsse", u"brazil nuts" },
    { u"pekannüsse", u"pecans" },
    { u"macadamianüsse", u"macadamia nuts" },
    { u"samen", u"seeds" },
    { u"sesam", u"sesame seeds" },
    { u"sonnenblumenkerne", u"sunflower seeds" },
    { u"kürbiskerne", u"pumpkin seeds" },
    { u"leinsamen", u"flax seeds" },
    { u"chiasamen", u"chia seeds" },
    { u"mohnsamen", u"poppy seeds" },
    { u"senf", u"mustard" },
    { u"ketchup", u"ketchup" },
    { u"mayonnaise", u"mayonnaise" },
    { u"sojasoße", u"soy sauce" },
    { u"essig", u"vinegar" },
    { u"balsamico", u"balsamic vinegar" },
    { u"weißweinessig", u"white wine vinegar" },
    { u"apfelessig", u"apple cider vinegar" },
    { u"worcestersoße", u"worcestershire sauce" },
    { u"tabasco", u"hot sauce" },
    { u"sriracha", u"sriracha" },
    { u"tahini", u"tahini" },
    { u"erdnussbutter", u"peanut butter" },
    { u"mandelbutter", u"almond butter" },
    { u"marmelade", u"jam" },
    { u"tomatenmark", u"tomato paste" },
    { u"passierte tomaten", u"tomato puree" },
    { u"tomatensauce", u"tomato sauce" },
    { u"pesto", u"pesto" },
    { u"wasser", u"water" },
    { u"brühe", u"broth" },
    { u"gemüsebrühe", u"vegetable broth" },
    { u"hühnerbrühe", u"chicken broth" },
    { u"rinderbrühe", u"beef broth" },
    { u"wein", u"wine" },
    { u"weißwein", u"white wine" },
    { u"rotwein", u"red wine" },
    { u"bier", u"beer" },
    { u"kaffee", u"coffee" },
    { u"tee", u"tea" },
    { u"kokosmilch", u"coconut milk" },
    { u"mandelmilch", u"almond milk" },
    { u"hafermilch", u"oat milk" },
    { u"sojamilch", u"soy milk" },
    { u"tofu", u"tofu" },
    { u"seitan", u"seitan" },
    { u"tempeh", u"tempeh" },
    { u"brot", u"bread" },
    { u"weißbrot", u"white bread" },
    { u"vollkornbrot", u"whole grain bread" },
    { u"brötchen", u"bread roll" },
    { u"baguette", u"baguette" },
    { u"ciabatta", u"ciabatta" },
    { u"nudeln", u"pasta" },
    { u"spaghetti", u"spaghetti" },
    { u"penne", u"penne" },
    { u"fusilli", u"fusilli" },
    { u"tagliatelle", u"tagliatelle" },
    { u"lasagneplatten", u"lasagna noodles" },
    { u"eiernudeln", u"egg noodles" },
    { u"reisnudeln", u"rice noodles" },
};

// Many terms are phrases and depend on being tried before their parts: "pasta de tomate" must win
// over "tomate" and "pasta". Among terms of equal length the row order decides, so moving rows can
// change results: "arroz con pollo" contains two five-letter terms and gives "rice" because
// "arroz" is stored before "pollo".
constexpr IngredientTerm spanish[] = {
    { u"harina", u"flour" },
    { u"harina de trigo", u"all-purpose flour" },
    { u"harina integral", u"whole wheat flour" },
    { u"harina de maíz", u"cornmeal" },
    { u"maicena", u"cornstarch" },
    { u"fécula", u"starch" },
    { u"arroz", u"rice" },
    { u"avena", u"oats" },
    { u"quinoa", u"quinoa" },
    { u"cuscús", u"couscous" },
    { u"leche", u"milk" },
    { u"leche entera", u"whole milk" },
    { u"leche desnatada", u"skim milk" },
    { u"nata", u"cream" },
    { u"crema", u"cream" },
    { u"crema agria", u"sour cream" },
    { u"yogur", u"yogurt" },
    { u"yogur griego", u"greek yogurt" },
    { u"mantequilla", u"butter" },
    { u"margarina", u"margarine" },
    { u"queso", u"cheese" },
    { u"queso parmesano", u"parmesan" },
    { u"mozzarella", u"mozzarella" },
    { u"queso crema", u"cream cheese" },
    { u"queso cottage", u"cottage cheese" },
    { u"huevo", u"egg" },
    { u"huevos", u"eggs" },
    { u"yema", u"egg yolk" },
    { u"clara", u"egg white" },
    { u"carne", u"meat" },
    { u"carne de res", u"beef" },
    { u"carne molida", u"ground beef" },
    { u"carne de cerdo", u"pork" },
    { u"cerdo", u"pork" },
    { u"cordero", u"lamb" },
    { u"ternera", u"veal" },
    { u"pollo", u"chicken" },
    { u"pechuga de pollo", u"chicken breast" },
    { u"muslo de pollo", u"chicken thigh" },
    { u"pavo", u"turkey" },
    { u"pato", u"duck" },
    { u"tocino", u"bacon" },
    { u"jamón", u"ham" },
    { u"salchicha", u"sausage" },
    { u"chorizo", u"chorizo" },
    { u"pescado", u"fish" },
    { u"salmón", u"salmon" },
    { u"atún", u"tuna" },
    { u"bacalao", u"cod" },
    { u"trucha", u"trout" },
    { u"camarones", u"shrimp" },
    { u"gambas", u"shrimp" },
    { u"langostinos", u"prawns" },
    { u"mejillones", u"mussels" },
    { u"almejas", u"clams" },
    { u"pulpo", u"octopus" },
    { u"calamar", u"squid" },
    { u"mariscos", u"seafood" },
    { u"verduras", u"vegetables" },
    { u"cebolla", u"onion" },
    { u"cebollas", u"onions" },
    { u"ajo", u"garlic" },
    { u"diente de ajo", u"garlic clove" },
    { u"papa", u"potato" },
    { u"papas", u"potatoes" },
    { u"patata", u"potato" },
    { u"patatas", u"potatoes" },
    { u"camote", u"sweet potato" },
    { u"batata", u"sweet potato" },
    { u"zanahoria", u"carrot" },
    { u"zanahorias", u"carrots" },
    { u"apio", u"celery" },
    { u"pimiento", u"bell pepper" },
    { u"pimiento rojo", u"red bell pepper" },
    { u"pimiento verde", u"green bell pepper" },
    { u"chile", u"chili pepper" },
    { u"jalapeño", u"jalapeno" },
    { u"tomate", u"tomato" },
    { u"tomates", u"tomatoes" },
    { u"jitomate", u"tomato" },
    { u"pepino", u"cucumber" },
    { u"calabacín", u"zucchini" },
    { u"calabaza", u"squash" },
    { u"berenjena", u"eggplant" },
    { u"brócoli", u"broccoli" },
    { u"coliflor", u"cauliflower" },
    { u"repollo", u"cabbage" },
    { u"col", u"cabbage" },
    { u"espinaca", u"spinach" },
    { u"espinacas", u"spinach" },
    { u"lechuga", u"lettuce" },
    { u"rúcula", u"arugula" },
    { u"maíz", u"corn" },
    { u"elote", u"corn" },
    { u"chícharos", u"peas" },
    { u"guisantes", u"peas" },
    { u"frijoles", u"beans" },
    { u"habichuelas", u"beans" },
    { u"judías", u"beans" },
    { u"judías verdes", u"green beans" },
    { u"ejotes", u"green beans" },
    { u"frijoles negros", u"black beans" },
    { u"frijoles rojos", u"kidney beans" },
    { u"garbanzos", u"chickpeas" },
    { u"lentejas", u"lentils" },
    { u"champiñones", u"mushrooms" },
    { u"hongos", u"mushrooms" },
    { u"setas", u"mushrooms" },
    { u"espárragos", u"asparagus" },
    { u"puerro", u"leek" },
    { u"cebollín", u"green onions" },
    { u"cebolleta", u"green onions" },
    { u"rábano", u"radish" },
    { u"remolacha", u"beet" },
    { u"betabel", u"beet" },
    { u"aguacate", u"avocado" },
    { u"palta", u"avocado" },
    { u"alcachofa", u"artichoke" },
    { u"jengibre", u"ginger" },
    { u"fruta", u"fruit" },
    { u"frutas", u"fruits" },
    { u"manzana", u"apple" },
    { u"manzanas", u"apples" },
    { u"pera", u"pear" },
    { u"plátano", u"banana" },
    { u"banana", u"banana" },
    { u"naranja", u"orange" },
    { u"naranjas", u"oranges" },
    { u"limón", u"lemon" },
    { u"lima", u"lime" },
    { u"toronja", u"grapefruit" },
    { u"pomelo", u"grapefruit" },
    { u"mandarina", u"mandarin" },
    { u"fresa", u"strawberry" },
    { u"fresas", u"strawberries" },
    { u"frambuesa", u"raspberry" },
    { u"frambuesas", u"raspberries" },
    { u"arándano", u"blueberry" },
    { u"arándanos", u"blueberries" },
    { u"mora", u"blackberry" },
    { u"cereza", u"cherry" },
    { u"cerezas", u"cherries" },
    { u"ciruela", u"plum" },
    { u"durazno", u"peach" },
    { u"melocotón", u"peach" },
    { u"albaricoque", u"apricot" },
    { u"mango", u"mango" },
    { u"piña", u"pineapple" },
    { u"kiwi", u"kiwi" },
    { u"melón", u"melon" },
    { u"sandía", u"watermelon" },
    { u"uva", u"grape" },
    { u"uvas", u"grapes" },
    { u"pasas", u"raisins" },
    { u"dátiles", u"dates" },
    { u"higos", u"figs" },
    { u"granada", u"pomegranate" },
    { u"coco", u"coconut" },
    { u"hierbas", u"herbs" },
    { u"perejil", u"parsley" },
    { u"albahaca", u"basil" },
    { u"orégano", u"oregano" },
    { u"tomillo", u"thyme" },
    { u"romero", u"rosemary" },
    { u"salvia", u"sage" },
    { u"menta", u"mint" },
    { u"hierbabuena", u"mint" },
    { u"eneldo", u"dill" },
    { u"cebollino", u"chives" },
    { u"cilantro", u"cilantro" },
    { u"laurel", u"bay leaf" },
    { u"hoja de laurel", u"bay leaf" },
    { u"sal", u"salt" },
    { u"pimienta", u"pepper" },
    { u"pimienta negra", u"black pepper" },
    { u"pimentón", u"paprika" },
    { u"chile en polvo", u"chili powder" },
    { u"cayena", u"cayenne pepper" },
    { u"cúrcuma", u"turmeric" },
    { u"comino", u"cumin" },
    { u"canela", u"cinnamon" },
    { u"nuez moscada", u"nutmeg" },
    { u"clavo", u"cloves" },
    { u"cardamomo", u"cardamom" },
    { u"anís", u"anise" },
    { u"vainilla", u"vanilla" },
    { u"azafrán", u"saffron" },
    { u"curry", u"curry powder" },
    { u"aceite", u"oil" },
    { u"aceite de oliva", u"olive oil" },
    { u"aceite de girasol", u"sunflower oil" },
    { u"aceite de coco", u"coconut oil" },
    { u"aceite vegetal", u"vegetable oil" },
    { u"manteca", u"lard" },
    { u"azúcar", u"sugar" },
    { u"azúcar glass", u"powdered sugar" },
    { u"azúcar moreno", u"brown sugar" },
    { u"miel", u"honey" },
    { u"jarabe de arce", u"maple syrup" },
    { u"melaza", u"molasses" },
    { u"polvo de hornear", u"baking powder" },
    { u"levadura", u"yeast" },
    { u"bicarbonato", u"baking soda" },
    { u"gelatina", u"gelatin" },
    { u"cacao", u"cocoa powder" },
    { u"chocolate", u"chocolate" },
    { u"chocolate negro", u"dark chocolate" },
    { u"chocolate con leche", u"milk chocolate" },
    { u"chocolate blanco", u"white chocolate" },
    { u"chispas de chocolate", u"chocolate chips" },
    { u"nueces", u"nuts" },
    { u"almendras", u"almonds" },
    { u"nuez", u"walnut" },
    { u"avellanas", u"hazelnuts" },
    { u"anacardos", u"cashews" },
    { u"cacahuetes", u"peanuts" },
    { u"maní", u"peanuts" },
    { u"pistachos", u"pistachios" },
    { u"piñones", u"pine nuts" },
    { u"semillas", u"seeds" },
    { u"semillas de sésamo", u"sesame seeds" },
    { u"ajonjolí", u"sesame seeds" },
    { u"semillas de girasol", u"sunflower seeds" },
    { u"semillas de calabaza", u"pumpkin seeds" },
    { u"linaza", u"flax seeds" },
    { u"semillas de chía", u"chia seeds" },
    { u"mostaza", u"mustard" },
    { u"ketchup", u"ketchup" },
    { u"mayonesa", u"mayonnaise" },
    { u"salsa de soya", u"soy sauce" },
    { u"salsa de soja", u"soy sauce" },
    { u"vinagre", u"vinegar" },
    { u"vinagre balsámico", u"balsamic vinegar" },
    { u"salsa inglesa", u"worcestershire sauce" },
    { u"salsa picante", u"hot sauce" },
    { u"tahini", u"tahini" },
    { u"crema de cacahuete", u"peanut butter" },
    { u"mantequilla de maní", u"peanut butter" },
    { u"mermelada", u"jam" },
    { u"pasta de tomate", u"tomato paste" },
    { u"puré de tomate", u"tomato puree" },
    { u"salsa de tomate", u"tomato sauce" },
    { u"pesto", u"pesto" },
    { u"agua", u"water" },
    { u"caldo", u"broth" },
    { u"caldo de verduras", u"vegetable broth" },
    { u"caldo de pollo", u"chicken broth" },
    { u"caldo de res", u"beef broth" },
    { u"vino", u"wine" },
    { u"vino blanco", u"white wine" },
    { u"vino tinto", u"red wine" },
    { u"cerveza", u"beer" },
    { u"café", u"coffee" },
    { u"té", u"tea" },
    { u"leche de coco", u"coconut milk" },
    { u"leche de almendras", u"almond milk" },
    { u"leche de avena", u"oat milk" },
    { u"leche de soja", u"soy milk" },
    { u"tofu", u"tofu" },
    { u"seitán", u"seitan" },
    { u"tempeh", u"tempeh" },
    { u"pan", u"bread" },
    { u"pan blanco", u"white bread" },
    { u"pan integral", u"whole grain bread" },
    { u"panecillo", u"bread roll" },
    { u"pasta", u"pasta" },
    { u"fideos", u"noodles" },
    { u"espagueti", u"spaghetti" },
    { u"tallarines", u"noodles" },
};

// Codes must be unique, as lookups stop at the first equal one. The order has no effect on
// language detection, which follows latinLanguages; a new language in Latin letters must be added
// there too, or it can be translated from but never detected.
constexpr Dictionary dictionaries[] = {
    { u"fr", french },
    { u"it", italian },
    { u"pt", portuguese },
    { u"nl", dutch },
    { u"pl", polish },
    { u"ru", russian },
    { u"ja", japanese },
    { u"ko", korean },
    { u"zh", chinese },
    { u"de", german },
    { u"es", spanish },
};

// One term ready for matching: the dictionary entry and the words of its term.
struct PreparedTerm
{
    // Points into one of the constant tables and is not owned. It is what a successful lookup
    // returns, so it must never refer to a temporary copy of an entry.
    const IngredientTerm *entry = nullptr;
    // The term split by the same function as the names, so that both sides follow the same rules
    // for case and punctuation. Languages searched by substring do not use it.
    QStringList words;
};

// The searchable form of a Dictionary, in the same order of languages. It has to stay
// default-constructible, because an array of them is created first and then filled.
struct PreparedDictionary
{
    // Views the same literal as the Dictionary it was made from.
    QStringView code;
    QList<PreparedTerm> terms; // longest term first
};

// Lower-cased words: runs of letters and combining marks, so digits, blanks and punctuation separate
// words and never belong to one.
QStringList wordsOf(const QString &text)
{
    // Static, so the pattern is compiled once. The Unicode flag is required for \p{L} and \p{M} to
    // be read as character classes. Marks are kept with the letters so that an accent stored as a
    // separate combining character does not cut a word in two.
    static const EcmaRegExp notLetter(u"[^\\p{L}\\p{M}]+", EcmaFlag::Unicode);
    // For "2 EL Mehl (Type 405)" the pieces are an empty one, "el", "mehl", "type" and another
    // empty one, since the text starts and ends with separators.
    QStringList words = notLetter.split(text.toLower());
    // Without this, a name of digits only, such as "500", would yield a list of empty strings
    // instead of an empty list, and translationIn could not tell that it holds no words.
    words.removeAll(QString());
    return words;
}

// Builds the word lists of one language and sorts them by the length of the whole term in UTF-16
// units, not by its number of words. The lookup returns the first match it meets, so this order is
// what makes the most specific term win.
PreparedDictionary prepare(const Dictionary &dictionary)
{
    // Only the code is set here; the braces start the list of terms empty.
    PreparedDictionary prepared { dictionary.code, {} };
    // The loop variable has to be a reference: its address is stored in the prepared term, and the
    // address of a loop copy would dangle after each pass.
    for (const IngredientTerm &entry : dictionary.terms)
        prepared.terms.append({ &entry, wordsOf(entry.term.toString()) });
    // Longer terms first, so that "pomme de terre" wins over "pomme"; equal lengths keep their stored order.
    std::stable_sort(
        prepared.terms.begin(), prepared.terms.end(), [](const PreparedTerm &a, const PreparedTerm &b) { return a.entry->term.size() > b.entry->term.size(); });
    return prepared;
}

// Gives the sorted terms of a language, or an empty list for a code without a dictionary, English
// included. The reference stays valid because it refers to a static object.
const QList<PreparedTerm> &preparedTerms(QStringView languageCode)
{
    // All languages are prepared together on the first call, whichever one is asked for. C++ runs
    // the initialiser of a local static once even when several threads arrive at the same time,
    // and the result is const from then on, so later calls need no lock.
    static const auto prepared = [] {
        std::array<PreparedDictionary, std::size(dictionaries)> all;
        // The array takes its length from the table of dictionaries, so adding a language needs no
        // change here.
        std::transform(std::begin(dictionaries), std::end(dictionaries), all.begin(), prepare);
        return all;
    }();
    // Static because the function returns a reference; an empty list local to the call would be
    // gone before the caller could read it.
    static const QList<PreparedTerm> none;
    // A linear search is enough for this handful of codes.
    const auto found
        = std::find_if(prepared.begin(), prepared.end(), [languageCode](const PreparedDictionary &dictionary) { return dictionary.code == languageCode; });
    return found == prepared.end() ? none : found->terms;
}

// Endings a word may carry beyond the dictionary's form, shared by all languages matched by words:
// "tomate" plus "s" in French, "limette" plus "n" in German. Their order does not matter, since
// every use tries them all.
constexpr std::array<QStringView, 5> inflectionEndings = { u"s", u"es", u"n", u"en", u"e" };

// The whole text has to be one ending, so "ns" is refused although it is made of two. Empty text
// is refused as well; an exact match has to be recognised by the caller.
bool isInflectionEnding(QStringView text)
{
    return std::find(inflectionEndings.begin(), inflectionEndings.end(), text) != inflectionEndings.end();
}

// Short term words such as "ei" would otherwise match far too many words once an ending is allowed.
constexpr qsizetype minimumInflectedLength = 3;

// The arguments are not interchangeable: the first comes from the name and may carry an ending,
// the second from the dictionary and may not. "limetten" matches the term "limette", but "limette"
// would not match a term "limetten".
bool wordMatches(QStringView word, QStringView termWord)
{
    // Comes before the length rule so that short terms still match themselves: "ei" finds "ei",
    // while "eis" is refused below because the term has only two letters.
    if (word == termWord)
        return true;
    // The order of the tests matters, as slicing needs the word to be at least as long as the
    // term. What is left after the term must be exactly an ending: "limetten" leaves "n" and
    // passes, "kartoffelsalat" leaves "salat" after "kartoffel" and does not.
    return termWord.size() >= minimumInflectedLength && word.size() > termWord.size() && word.startsWith(termWord)
        && isInflectionEnding(word.sliced(termWord.size()));
}

// Whether the term's words occur as a consecutive run of the name's words.
bool containsWords(const QStringList &words, const QStringList &termWords)
{
    // Stops at the last start where the whole term still fits, which keeps std::equal from reading
    // past the name. "grosse pomme de terre" has four words and the term three, so starts 0 and 1
    // are tried and the second matches. A term with more words than the name is never compared,
    // and an empty term would match at once, so callers must leave those out.
    for (qsizetype start = 0; start + termWords.size() <= words.size(); ++start) {
        // The words have to stand next to each other and in the term's order; words before or
        // after the run are ignored.
        const auto run = words.begin() + start;
        // std::equal passes the term's word first while wordMatches expects the name's word first,
        // so the lambda swaps them. Passed straight through, the ending would be allowed on the
        // wrong side.
        if (std::equal(termWords.begin(), termWords.end(), run, [](const QString &termWord, const QString &word) { return wordMatches(word, termWord); }))
            return true;
    }
    // Also reached when the name has no words at all and the term has some.
    return false;
}

// The counterpart of wordMatches for the end of a word: the term may have anything in front of it
// and one ending after it. It also accepts a word equal to the term, which the caller rules out by
// length.
bool endsWithWord(QStringView word, QStringView term)
{
    if (word.endsWith(term))
        return true;
    // The same limit as for whole words: a term of two letters may close a word only without an
    // ending.
    if (term.size() < minimumInflectedLength)
        return false;
    // Every ending has to be tried, as more than one can fit. "zuckermelonen" ends in both "n" and
    // "en"; removing "en" leaves "zuckermelon", which fails, but removing "n" leaves
    // "zuckermelone", which ends in "melone".
    return std::any_of(inflectionEndings.begin(), inflectionEndings.end(), [word, term](QStringView ending) {
        // The first test guarantees that the word is long enough to be shortened by the ending.
        return word.endsWith(ending) && word.chopped(ending.size()).endsWith(term);
    });
}

// The other languages must match whole words, because a shared ending there is often chance:
// Portuguese "novo" ends in "ovo" but has nothing to do with eggs.
bool joinsCompoundWords(QStringView languageCode)
{
    return languageCode == u"de" || languageCode == u"nl";
}

// Selects the substring search. Splitting on non-letters would leave a whole Japanese or Chinese
// phrase as a single word, which would rarely equal a term.
bool writesWithoutSpaces(QStringView languageCode)
{
    return languageCode == u"ja" || languageCode == u"ko" || languageCode == u"zh";
}

// A compound such as "dinkelvollkornmehl" ends in the one-word term it is made from.
bool endsACompound(const QStringList &words, const PreparedTerm &candidate)
{
    // A term of several words, such as "saure sahne", cannot be the end of one word and is left to
    // containsWords.
    if (candidate.words.size() != 1)
        return false;
    // The term as stored, not its lower-cased word, is compared with lower-cased text, so a
    // capital letter in a table would make compounds fail without any sign.
    const QStringView term = candidate.entry->term;
    // Only the end of the word counts, because in German and Dutch the last part says what the
    // thing is: "milchreis" gives "rice" and not "milk". The word must be longer than the term, as
    // equal words are the business of containsWords.
    return std::any_of(words.begin(), words.end(), [term](const QString &word) { return word.size() > term.size() && endsWithWord(word, term); });
}

// The lookup behind both translation and detection. It returns the first matching entry in
// longest-first order, or null if there is no dictionary, no usable text or no match. One name
// gives one entry even if it mentions several ingredients: "Mehl und Butter" yields "butter", the
// longer term. The pointer refers to a constant table, so callers may keep it and must not delete
// it.
const IngredientTerm *translationIn(const QString &name, QStringView languageCode)
{
    const QList<PreparedTerm> &terms = preparedTerms(languageCode);
    // Languages without a dictionary end here, before any work on the text.
    if (terms.isEmpty())
        return nullptr;
    // The lower-cased string is a temporary that the trimmed view refers to, so the copy has to be
    // taken within this same statement.
    const QString text = detail::trimmed(name.toLower()).toString();
    if (writesWithoutSpaces(languageCode)) {
        // The term may stand anywhere in the text: "有机酱油" contains "酱油" and gives "soy sauce"
        // before the shorter "油" is reached.
        for (const PreparedTerm &candidate : terms) {
            if (text.contains(candidate.entry->term))
                return candidate.entry;
        }
        return nullptr;
    }
    // Quantities disappear in this step: "200 g Mehl" leaves "g" and "mehl".
    const QStringList words = wordsOf(text);
    if (words.isEmpty())
        return nullptr;
    const bool compounds = joinsCompoundWords(languageCode);
    // Both tests run for one term before the next shorter one is looked at, so a long term that
    // ends a compound wins over a short term that is a word of its own.
    for (const PreparedTerm &candidate : terms) {
        // A term without letters has no words, and containsWords would find it in every name.
        if (candidate.words.isEmpty())
            continue;
        if (containsWords(words, candidate.words) || (compounds && endsACompound(words, candidate)))
            return candidate.entry;
    }
    return nullptr;
}

// A span of UTF-16 code units with both ends included. Characters above U+FFFF are stored as two
// surrogates, which lie outside the ranges used below, so they never decide a language.
struct CodeUnitRange
{
    char16_t first;
    char16_t last;
};

// Takes the array by reference so that its length is deduced and ranges can be added without a
// count. One character within one range is enough; empty text gives false.
template<std::size_t N>
bool containsAnyOf(QStringView text, const CodeUnitRange (&ranges)[N])
{
    return std::any_of(text.begin(), text.end(), [&ranges](QChar c) {
        return std::any_of(std::begin(ranges), std::end(ranges), [c](CodeUnitRange range) { return c.unicode() >= range.first && c.unicode() <= range.last; });
    });
}

// The blocks of complete syllables, of single letters (jamo) and of compatibility jamo, so Korean
// is recognised in composed and decomposed form.
constexpr CodeUnitRange hangul[] = { { 0xAC00, 0xD7AF }, { 0x1100, 0x11FF }, { 0x3130, 0x318F } };
// Hiragana and katakana are neighbouring blocks and share one range.
constexpr CodeUnitRange kana[] = { { 0x3040, 0x30FF } };
// The main block of unified ideographs and its Extension A, which Chinese and Japanese both use.
constexpr CodeUnitRange han[] = { { 0x4E00, 0x9FFF }, { 0x3400, 0x4DBF } };
// The basic Cyrillic block. It also holds letters that Russian does not use; they lead to Russian
// as well, the only Cyrillic dictionary here.
constexpr CodeUnitRange cyrillic[] = { { 0x0400, 0x04FF } };

// Decides by the presence of characters and not by their share: a single Cyrillic letter among
// many Latin names makes the whole text Russian. No value means that none of these scripts occurs
// and the words have to be compared instead.
std::optional<QString> languageOfScript(QStringView text, const QString &fallbackLanguage)
{
    // Hangul is tested first, so a Korean list that also contains Han characters is still Korean.
    if (containsAnyOf(text, hangul))
        return u"ko"_s;
    // Kana must be tested before Han, since Japanese mixes the two: "砂糖 バター" contains both and
    // would otherwise be taken for Chinese under any interface language but Japanese.
    if (containsAnyOf(text, kana))
        return u"ja"_s;
    // Han characters alone do not tell Japanese from Chinese; the interface language decides.
    if (containsAnyOf(text, han))
        return fallbackLanguage == u"ja" ? u"ja"_s : u"zh"_s;
    // The fallback plays no part here, unlike for Han characters.
    if (containsAnyOf(text, cyrillic))
        return u"ru"_s;
    return std::nullopt;
}

// The languages written in Latin letters, in the order in which they win ties.
constexpr std::array<QStringView, 7> latinLanguages = { u"de", u"es", u"fr", u"it", u"pt", u"nl", u"pl" };

// How many names the language's dictionary recognises; a term spelt as in English ("mozzarella")
// tells nothing about the language.
qsizetype recognisedCount(const QStringList &names, QStringView languageCode)
{
    // Counts names, not terms, so each name adds at most one however many ingredients it mentions,
    // while a name listed twice adds two.
    return std::count_if(names.begin(), names.end(), [languageCode](const QString &name) {
        const IngredientTerm *entry = translationIn(name, languageCode);
        // The test looks at the entry that won the lookup. "mozzarella" is found in the Italian
        // table but has the same English, so it adds nothing.
        return entry && entry->term != entry->english;
    });
}

// Replaces the fallback only on clear evidence: some other language has to recognise more names
// than the fallback does, at least two, and at least a third of the list. Otherwise the fallback
// is returned unchanged, even if it is a language without a dictionary.
QString languageOfWords(const QStringList &names, const QString &fallbackLanguage)
{
    // A fallback outside the list, such as "en" or "ja", starts with a count of zero, so the other
    // two conditions alone protect it.
    const bool fallbackIsLatin = std::find(latinLanguages.begin(), latinLanguages.end(), fallbackLanguage) != latinLanguages.end();
    const qsizetype fallbackCount = fallbackIsLatin ? recognisedCount(names, fallbackLanguage) : 0;
    // Refers to the caller's string or to a literal, both of which outlive this function's use of
    // it; the result is copied out at the end.
    QStringView candidate = fallbackLanguage;
    qsizetype bestCount = fallbackCount;
    for (QStringView language : latinLanguages) {
        // Reuses the count already taken. As the search starts from that same value, the fallback
        // can never replace itself.
        const qsizetype count = language == fallbackLanguage ? fallbackCount : recognisedCount(names, language);
        // Strictly greater, so the fallback keeps a tie and among the others the earlier one does.
        // With the fallback "en", the names "tomate" and "banane" score two in German and two in
        // French, and German is chosen because it is listed first.
        if (count > bestCount) {
            candidate = language;
            bestCount = count;
        }
    }
    // Multiplying avoids the rounding of a division: two hits in six names pass with 6 >= 6, two
    // in seven fail with 6 >= 7, whereas 7 / 3 would round down to 2 and let them through. The
    // minimum of two means that a list with a single name never changes the language.
    const bool convincing = bestCount >= 2 && 3 * bestCount >= names.size() && bestCount > fallbackCount;
    return candidate != fallbackLanguage && convincing ? candidate.toString() : fallbackLanguage;
}

} // namespace

// Gives the table in its stored order, not the sorted one used for matching, and does not trigger
// the preparation. An unknown code gives an empty span; otherwise the span refers to constant data
// and stays valid.
std::span<const IngredientTerm> ingredientDictionary(QStringView languageCode)
{
    const auto found = std::find_if(
        std::begin(dictionaries), std::end(dictionaries), [languageCode](const Dictionary &dictionary) { return dictionary.code == languageCode; });
    return found == std::end(dictionaries) ? std::span<const IngredientTerm>() : found->terms;
}

// Replaces the whole name by the English term and drops everything around it: "200 g Mehl" becomes
// "flour". A name that is not recognised comes back exactly as given, with its case and blanks, so
// the result alone does not tell whether a translation took place.
QString translateIngredientToEnglish(const QString &name, QStringView languageCode)
{
    // English has no dictionary, so the lookup would return the name as well; leaving here also
    // avoids preparing the tables for it.
    if (languageCode == u"en")
        return name;
    const IngredientTerm *entry = translationIn(name, languageCode);
    return entry ? entry->english.toString() : name;
}

// Looks at the names as one list, since a single name is often ambiguous. The script is tried
// first because it needs no dictionary; the words are compared only when it says nothing. The
// result is a language that has a dictionary or the given fallback.
QString ingredientLanguageOf(const QStringList &names, const QString &fallbackLanguage)
{
    QStringList kept;
    // Blank names must go before counting, or they would weigh against a language: two recognised
    // names and five blank ones would fail the test for a third of the list.
    std::copy_if(names.begin(), names.end(), std::back_inserter(kept), [](const QString &name) { return !detail::trimmed(name).isEmpty(); });
    // With no names left there is no evidence, so the fallback stands.
    if (kept.isEmpty())
        return fallbackLanguage;
    // The blank between the names does not matter to the script test, which looks at single
    // characters. A match in any one name settles the language for the whole list.
    if (std::optional<QString> language = languageOfScript(kept.join(u' '), fallbackLanguage))
        return *std::move(language);
    return languageOfWords(kept, fallbackLanguage);
}

} // namespace bw
