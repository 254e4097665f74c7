/*
 * Finds the emoji, picture path and display group for a free-text ingredient name. A constant
 * table of rows is expanded once, on the first request, into one shared lookup object that is only
 * read afterwards. A request is trimmed and lower-cased, then goes through up to three steps, and
 * the first hit ends it: a spice reading chosen by the unit, an exact name, and the longest listed
 * name that overlaps the text. When all of them miss, the visual is empty and the emoji request
 * falls back to a fixed symbol.
 */
#include "app/data/ingredientimages.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// One line of the picture table: the emoji, the picture's name, the display group and, separated by
// ", ", the ingredient names that take this visual.
struct PictureRow
{
    // Set per row and independent of the picture: milk and cream share a glyph but not a picture,
    // while "beef" and "venison" share a picture but not a glyph.
    QStringView emoji;
    // The bare file name, without folder or extension; the PictureTable constructor adds both.
    // Several rows may name the same picture.
    QStringView picture;
    // Kept whole, so the comma in "Dairy, Eggs & Fridge" does no harm; only the names field is
    // split.
    QStringView group;
    // Entries have to be lower case, because requests are lower-cased before the lookup and the
    // comparison is case-sensitive. The separator is exactly a comma and one space, so a second
    // space would become part of the next name. Plurals and accented spellings count as different
    // names and need their own entry for an exact hit, as "jalapeño" and "jalapeno" have.
    QStringView names;
};

// clang-format off
constexpr PictureRow pictureRows[] = {
    { u"🥚", u"egg", u"Dairy, Eggs & Fridge", u"egg, eggs, egg white, egg yolk" },
    { u"🥛", u"milk", u"Dairy, Eggs & Fridge", u"milk, whole milk, skim milk, buttermilk, evaporated milk, condensed milk, oat milk, almond milk, soy milk" },
    { u"🥥", u"coconut", u"Dairy, Eggs & Fridge", u"coconut milk" },
    { u"🥛", u"cream", u"Dairy, Eggs & Fridge", u"half and half" },
    { u"🧈", u"butter", u"Dairy, Eggs & Fridge", u"butter, ghee, margarine" },
    { u"🧀", u"cheese", u"Dairy, Eggs & Fridge", u"cheese, cheddar, mozzarella, parmesan, swiss, provolone, gouda, brie, feta, goat cheese, ricotta, cottage cheese" },
    { u"🧀", u"cream_cheese", u"Dairy, Eggs & Fridge", u"cream cheese" },
    { u"🧀", u"cheese", u"Dairy, Eggs & Fridge", u"mascarpone, gruyere, pepper jack, paneer" },
    { u"🥛", u"cream", u"Dairy, Eggs & Fridge", u"cream, heavy cream, whipping cream, whipped cream" },
    { u"🥛", u"sour_cream", u"Dairy, Eggs & Fridge", u"sour cream" },
    { u"🥛", u"yogurt", u"Dairy, Eggs & Fridge", u"yogurt, greek yogurt" },
    { u"🍗", u"chicken", u"Meat & Seafood", u"chicken, chicken breast, chicken thigh, chicken wings, chicken tenders, rotisserie chicken" },
    { u"🥩", u"beef", u"Meat & Seafood", u"beef" },
    { u"🥩", u"ground_beef", u"Meat & Seafood", u"ground beef" },
    { u"🦃", u"turkey", u"Meat & Seafood", u"ground turkey" },
    { u"🥓", u"pork", u"Meat & Seafood", u"ground pork" },
    { u"🥩", u"steak", u"Meat & Seafood", u"steak, sirloin, ribeye, flank steak, filet mignon" },
    { u"🥩", u"beef", u"Meat & Seafood", u"brisket" },
    { u"🍖", u"beef", u"Meat & Seafood", u"short ribs" },
    { u"🥓", u"pork", u"Meat & Seafood", u"pork, pork chops, pork tenderloin" },
    { u"🍖", u"pork", u"Meat & Seafood", u"baby back ribs" },
    { u"🥓", u"bacon", u"Meat & Seafood", u"bacon, pancetta" },
    { u"🌭", u"sausage", u"Meat & Seafood", u"sausage, italian sausage, chorizo, bratwurst" },
    { u"🍕", u"sausage", u"Meat & Seafood", u"pepperoni" },
    { u"🥩", u"sausage", u"Meat & Seafood", u"salami" },
    { u"🥩", u"ham", u"Meat & Seafood", u"prosciutto" },
    { u"🍖", u"ham", u"Meat & Seafood", u"ham" },
    { u"🦃", u"turkey", u"Meat & Seafood", u"deli turkey" },
    { u"🍖", u"ham", u"Meat & Seafood", u"deli ham" },
    { u"🦃", u"turkey", u"Meat & Seafood", u"turkey" },
    { u"🍖", u"lamb", u"Meat & Seafood", u"lamb" },
    { u"🥩", u"beef", u"Meat & Seafood", u"veal" },
    { u"🦌", u"beef", u"Meat & Seafood", u"venison" },
    { u"🦆", u"chicken", u"Meat & Seafood", u"duck" },
    { u"🫘", u"tofu", u"Meat & Seafood", u"tofu, tempeh" },
    { u"🌾", u"tofu", u"Meat & Seafood", u"seitan" },
    { u"🌱", u"tofu", u"Meat & Seafood", u"beyond meat" },
    { u"🥩", u"beef", u"Meat & Seafood", u"beef jerky" },
    { u"🐟", u"fish", u"Meat & Seafood", u"fish" },
    { u"🍣", u"salmon", u"Meat & Seafood", u"salmon, smoked salmon" },
    { u"🐟", u"tuna", u"Meat & Seafood", u"tuna" },
    { u"🥫", u"tuna", u"Meat & Seafood", u"canned tuna" },
    { u"🐟", u"fish", u"Meat & Seafood", u"cod, tilapia, halibut, mahi mahi, sea bass, swordfish, trout, catfish, sardines, anchovies, anchovy paste" },
    { u"🦐", u"shrimp", u"Meat & Seafood", u"shrimp, prawns" },
    { u"🦀", u"crab", u"Meat & Seafood", u"crab, imitation crab" },
    { u"🦞", u"lobster", u"Meat & Seafood", u"lobster" },
    { u"🐚", u"fish", u"Meat & Seafood", u"scallops, mussels, clams" },
    { u"🦪", u"fish", u"Meat & Seafood", u"oysters" },
    { u"🦑", u"fish", u"Meat & Seafood", u"calamari, squid" },
    { u"🐙", u"fish", u"Meat & Seafood", u"octopus" },
    { u"🧅", u"onion", u"Produce", u"onion, onions, red onion, shallot, shallots, green onion, green onions, scallion, scallions, leek, leeks" },
    { u"🧄", u"garlic", u"Produce", u"garlic" },
    { u"🍅", u"tomato", u"Produce", u"tomato, tomatoes, cherry tomatoes, grape tomatoes, tomatillo, tomatillos" },
    { u"🥔", u"potato", u"Produce", u"potato, potatoes" },
    { u"🍠", u"potato", u"Produce", u"sweet potato, sweet potatoes, yam" },
    { u"🥕", u"carrot", u"Produce", u"carrot, carrots" },
    { u"🥦", u"broccoli", u"Produce", u"broccoli, cauliflower" },
    { u"🥬", u"lettuce", u"Produce", u"lettuce, romaine, arugula" },
    { u"🥬", u"spinach", u"Produce", u"spinach" },
    { u"🥬", u"kale", u"Produce", u"kale" },
    { u"🥬", u"cabbage", u"Produce", u"cabbage, bok choy, brussels sprouts" },
    { u"🥬", u"celery", u"Produce", u"celery" },
    { u"🥒", u"cucumber", u"Produce", u"cucumber" },
    { u"🥒", u"zucchini", u"Produce", u"zucchini" },
    { u"🎃", u"squash", u"Produce", u"squash, butternut squash, acorn squash, spaghetti squash, pumpkin" },
    { u"🫑", u"bell_pepper", u"Produce", u"bell pepper" },
    { u"🫑", u"pepper", u"Produce", u"pepper" },
    { u"🫑", u"bell_pepper", u"Produce", u"red pepper, green pepper" },
    { u"🌶️", u"pepper", u"Produce", u"poblano" },
    { u"🌶️", u"jalapeno", u"Produce", u"jalapeño, jalapeno, jalapeños" },
    { u"🌶️", u"chili", u"Produce", u"serrano, habanero, thai chili, chili, chipotle" },
    { u"🌽", u"corn", u"Produce", u"corn" },
    { u"🍄", u"mushroom", u"Produce", u"mushroom, mushrooms, portobello, shiitake, oyster mushroom" },
    { u"🍆", u"eggplant", u"Produce", u"eggplant" },
    { u"🥬", u"asparagus", u"Produce", u"asparagus" },
    { u"🫛", u"green_beans", u"Produce", u"green beans" },
    { u"🫛", u"peas", u"Produce", u"snap peas, snow peas, peas, edamame" },
    { u"🥑", u"avocado", u"Produce", u"avocado" },
    { u"🥕", u"carrot", u"Produce", u"radish, radishes, turnip, turnips, parsnip, parsnips, beet, beets" },
    { u"🥬", u"celery", u"Produce", u"fennel" },
    { u"🥬", u"asparagus", u"Produce", u"artichoke" },
    { u"🥔", u"potato", u"Produce", u"jicama" },
    { u"🍌", u"banana", u"Produce", u"plantain, plantains" },
    { u"🌱", u"peas", u"Produce", u"bean sprouts" },
    { u"🌰", u"nuts", u"Produce", u"water chestnuts" },
    { u"🎋", u"asparagus", u"Produce", u"bamboo shoots" },
    { u"🍎", u"apple", u"Produce", u"apple" },
    { u"🍌", u"banana", u"Produce", u"banana" },
    { u"🍊", u"orange", u"Produce", u"orange, tangerine, clementine, mandarin, grapefruit" },
    { u"🍋", u"lemon", u"Produce", u"lemon, lemon juice, lemon zest" },
    { u"🍋🟩", u"lime", u"Produce", u"lime, lime juice, lime zest" },
    { u"🍓", u"strawberry", u"Produce", u"strawberry, strawberries" },
    { u"🫐", u"blueberry", u"Produce", u"blueberry, blueberries" },
    { u"🍇", u"raspberry", u"Produce", u"raspberry, raspberries" },
    { u"🫐", u"blueberry", u"Produce", u"blackberry, blackberries" },
    { u"🍒", u"cherry", u"Produce", u"cranberry, cranberries" },
    { u"🍇", u"grape", u"Produce", u"grape, grapes" },
    { u"🍉", u"watermelon", u"Produce", u"watermelon" },
    { u"🍈", u"watermelon", u"Produce", u"cantaloupe, honeydew" },
    { u"🍑", u"peach", u"Produce", u"peach, nectarine, plum, apricot" },
    { u"🍐", u"pear", u"Produce", u"pear" },
    { u"🍒", u"cherry", u"Produce", u"cherry, cherries" },
    { u"🥭", u"mango", u"Produce", u"mango, papaya, guava" },
    { u"🍍", u"pineapple", u"Produce", u"pineapple" },
    { u"🥥", u"coconut", u"Produce", u"coconut" },
    { u"🥝", u"kiwi", u"Produce", u"kiwi" },
    { u"🫐", u"grape", u"Produce", u"fig, figs" },
    { u"🌰", u"nuts", u"Produce", u"date, dates" },
    { u"🍎", u"apple", u"Produce", u"pomegranate" },
    { u"🍈", u"mango", u"Produce", u"passion fruit, dragon fruit, lychee" },
    { u"🍊", u"orange", u"Produce", u"persimmon" },
    { u"🍇", u"grape", u"Produce", u"raisins" },
    { u"🍒", u"cherry", u"Produce", u"dried cranberries" },
    { u"🌿", u"basil", u"Herbs & Spices", u"basil" },
    { u"🌿", u"parsley", u"Herbs & Spices", u"parsley" },
    { u"🌿", u"cilantro", u"Herbs & Spices", u"cilantro" },
    { u"🌿", u"mint", u"Herbs & Spices", u"mint" },
    { u"🌿", u"rosemary", u"Herbs & Spices", u"rosemary" },
    { u"🌿", u"thyme", u"Herbs & Spices", u"thyme" },
    { u"🌿", u"oregano", u"Herbs & Spices", u"oregano" },
    { u"🌿", u"dill", u"Herbs & Spices", u"dill" },
    { u"🌿", u"sage", u"Herbs & Spices", u"sage" },
    { u"🌿", u"bay_leaf", u"Herbs & Spices", u"bay leaf, bay leaves" },
    { u"🌿", u"basil", u"Herbs & Spices", u"chives, tarragon, lemongrass, curry leaves, epazote" },
    { u"🫚", u"ginger", u"Herbs & Spices", u"ginger" },
    { u"🟤", u"cinnamon", u"Herbs & Spices", u"cinnamon" },
    { u"🟤", u"nutmeg", u"Herbs & Spices", u"nutmeg" },
    { u"🌶️", u"paprika", u"Herbs & Spices", u"paprika, smoked paprika" },
    { u"🧂", u"cumin", u"Herbs & Spices", u"cumin" },
    { u"🟡", u"turmeric", u"Herbs & Spices", u"turmeric" },
    { u"🌶️", u"cayenne", u"Herbs & Spices", u"cayenne" },
    { u"🧂", u"black_pepper", u"Herbs & Spices", u"black pepper, white pepper" },
    { u"🧂", u"salt", u"Herbs & Spices", u"salt, sea salt, kosher salt" },
    { u"🧂", u"cumin", u"Herbs & Spices", u"coriander, cardamom" },
    { u"🟤", u"cinnamon", u"Herbs & Spices", u"cloves, allspice" },
    { u"⭐", u"cumin", u"Herbs & Spices", u"star anise" },
    { u"🧂", u"cumin", u"Herbs & Spices", u"fennel seeds" },
    { u"🟡", u"mustard", u"Herbs & Spices", u"mustard seeds" },
    { u"🟡", u"turmeric", u"Herbs & Spices", u"saffron" },
    { u"🔴", u"paprika", u"Herbs & Spices", u"sumac" },
    { u"🧂", u"cumin", u"Herbs & Spices", u"fenugreek" },
    { u"🌶️", u"cayenne", u"Herbs & Spices", u"red pepper flakes, crushed red pepper" },
    { u"🌶️", u"paprika", u"Herbs & Spices", u"chili powder" },
    { u"🧄", u"garlic", u"Herbs & Spices", u"garlic powder" },
    { u"🧅", u"onion", u"Herbs & Spices", u"onion powder" },
    { u"🟡", u"turmeric", u"Herbs & Spices", u"curry powder" },
    { u"🟤", u"cinnamon", u"Herbs & Spices", u"garam masala, chinese five spice" },
    { u"🌿", u"oregano", u"Herbs & Spices", u"italian seasoning" },
    { u"🌿", u"thyme", u"Herbs & Spices", u"herbs de provence" },
    { u"🌮", u"cumin", u"Herbs & Spices", u"taco seasoning" },
    { u"🌶️", u"paprika", u"Herbs & Spices", u"cajun seasoning" },
    { u"🦐", u"cumin", u"Herbs & Spices", u"old bay, old bay seasoning" },
    { u"🧂", u"cumin", u"Herbs & Spices", u"adobo seasoning" },
    { u"🥯", u"cumin", u"Herbs & Spices", u"everything bagel seasoning" },
    { u"🍋", u"lemon", u"Herbs & Spices", u"lemon pepper" },
    { u"🧂", u"salt", u"Herbs & Spices", u"seasoned salt, celery salt, garlic salt" },
    { u"🎃", u"cinnamon", u"Herbs & Spices", u"pumpkin pie spice" },
    { u"🟤", u"cinnamon", u"Herbs & Spices", u"ras el hanout" },
    { u"🌿", u"oregano", u"Herbs & Spices", u"za'atar, zaatar" },
    { u"🍣", u"cumin", u"Herbs & Spices", u"furikake" },
    { u"🌶️", u"cayenne", u"Herbs & Spices", u"tajin, togarashi" },
    { u"🧂", u"salt", u"Herbs & Spices", u"msg" },
    { u"🧀", u"cheese", u"Herbs & Spices", u"nutritional yeast" },
    { u"🍲", u"broth", u"Herbs & Spices", u"bouillon, bouillon cubes" },
    { u"💨", u"sauce", u"Herbs & Spices", u"liquid smoke" },
    { u"🥩", u"sauce", u"Pantry", u"a1 steak sauce, a1" },
    { u"🌶️", u"sauce", u"Pantry", u"sriracha, hot sauce, tabasco, frank's red hot" },
    { u"🍖", u"sauce", u"Pantry", u"bbq sauce, barbecue sauce" },
    { u"🌶️", u"sauce", u"Pantry", u"buffalo sauce" },
    { u"🥗", u"sauce", u"Pantry", u"ranch dressing, ranch, italian dressing, caesar dressing, balsamic vinaigrette, blue cheese dressing, thousand island" },
    { u"🟡", u"mustard", u"Pantry", u"honey mustard" },
    { u"🍶", u"sauce", u"Pantry", u"worcestershire, worcestershire sauce" },
    { u"🍶", u"soy_sauce", u"Pantry", u"soy sauce, tamari" },
    { u"🍶", u"sauce", u"Pantry", u"hoisin sauce, teriyaki sauce" },
    { u"🦪", u"sauce", u"Pantry", u"oyster sauce" },
    { u"🐟", u"sauce", u"Pantry", u"fish sauce" },
    { u"🍋", u"sauce", u"Pantry", u"ponzu" },
    { u"🍶", u"sauce", u"Pantry", u"mirin, sake" },
    { u"🌶️", u"sauce", u"Pantry", u"chili garlic sauce, sambal oelek, gochujang, harissa" },
    { u"🟡", u"sauce", u"Pantry", u"curry paste" },
    { u"🟤", u"sauce", u"Pantry", u"miso paste, miso, tahini" },
    { u"🍅", u"tomato_sauce", u"Pantry", u"marinara sauce, marinara" },
    { u"🥛", u"sauce", u"Pantry", u"alfredo sauce" },
    { u"🌿", u"basil", u"Pantry", u"pesto" },
    { u"🌶️", u"sauce", u"Pantry", u"enchilada sauce" },
    { u"🌮", u"sauce", u"Pantry", u"taco sauce" },
    { u"🫙", u"sauce", u"Pantry", u"salsa" },
    { u"🍅", u"tomato", u"Pantry", u"pico de gallo" },
    { u"🌿", u"basil", u"Pantry", u"chimichurri" },
    { u"🥒", u"cucumber", u"Pantry", u"tzatziki" },
    { u"🫘", u"chickpeas", u"Pantry", u"hummus" },
    { u"🥑", u"avocado", u"Pantry", u"guacamole" },
    { u"🥭", u"mango", u"Pantry", u"chutney" },
    { u"🧄", u"garlic", u"Pantry", u"aioli" },
    { u"🐟", u"sauce", u"Pantry", u"tartar sauce" },
    { u"🦐", u"sauce", u"Pantry", u"cocktail sauce" },
    { u"🥫", u"sauce", u"Pantry", u"sauce, gravy" },
    { u"🍅", u"ketchup", u"Pantry", u"ketchup" },
    { u"🟡", u"mustard", u"Pantry", u"mustard, dijon mustard, yellow mustard, whole grain mustard" },
    { u"🥚", u"mayo", u"Pantry", u"mayonnaise, mayo" },
    { u"🥒", u"cucumber", u"Pantry", u"relish" },
    { u"🍫", u"chocolate", u"Pantry", u"nutella" },
    { u"🍮", u"sauce", u"Pantry", u"dulce de leche" },
    { u"🥜", u"peanut_butter", u"Pantry", u"peanut butter" },
    { u"🌰", u"peanut_butter", u"Pantry", u"almond butter" },
    { u"🍓", u"strawberry", u"Pantry", u"jam" },
    { u"🍇", u"grape", u"Pantry", u"jelly" },
    { u"🍊", u"orange", u"Pantry", u"marmalade" },
    { u"🫒", u"olive_oil", u"Pantry", u"olive oil, extra virgin olive oil" },
    { u"🛢️", u"vegetable_oil", u"Pantry", u"vegetable oil, canola oil" },
    { u"🥥", u"coconut_oil", u"Pantry", u"coconut oil" },
    { u"🍶", u"vegetable_oil", u"Pantry", u"sesame oil" },
    { u"🥑", u"vegetable_oil", u"Pantry", u"avocado oil" },
    { u"🥜", u"vegetable_oil", u"Pantry", u"peanut oil" },
    { u"🍇", u"vegetable_oil", u"Pantry", u"grapeseed oil" },
    { u"🍄", u"vegetable_oil", u"Pantry", u"truffle oil" },
    { u"🌶️", u"vegetable_oil", u"Pantry", u"chili oil" },
    { u"🛢️", u"vegetable_oil", u"Pantry", u"cooking spray" },
    { u"🍶", u"vinegar", u"Pantry", u"vinegar" },
    { u"🍶", u"balsamic", u"Pantry", u"balsamic vinegar" },
    { u"🍎", u"vinegar", u"Pantry", u"apple cider vinegar" },
    { u"🍶", u"vinegar", u"Pantry", u"rice vinegar" },
    { u"🍷", u"vinegar", u"Pantry", u"red wine vinegar" },
    { u"🍾", u"vinegar", u"Pantry", u"white wine vinegar" },
    { u"🍷", u"vinegar", u"Pantry", u"sherry vinegar" },
    { u"🍚", u"rice", u"Pantry", u"rice, brown rice, jasmine rice, basmati rice, quinoa, couscous" },
    { u"🌾", u"rice", u"Pantry", u"farro, barley, bulgur, oats, oatmeal" },
    { u"🥣", u"rice", u"Pantry", u"granola" },
    { u"🌽", u"corn", u"Pantry", u"polenta, cornmeal" },
    { u"🍝", u"pasta", u"Pantry", u"pasta" },
    { u"🍝", u"spaghetti", u"Pantry", u"spaghetti" },
    { u"🍝", u"pasta", u"Pantry", u"penne, rigatoni, fusilli, linguine, fettuccine, orzo, lasagna" },
    { u"🥔", u"potato", u"Pantry", u"gnocchi" },
    { u"🍜", u"noodles", u"Pantry", u"noodles, ramen, ramen noodles, rice noodles, soba, soba noodles, udon, udon noodles, egg noodles" },
    { u"🍞", u"bread", u"Pantry", u"bread, sourdough" },
    { u"🍞", u"breadcrumbs", u"Pantry", u"breadcrumbs, panko, panko breadcrumbs" },
    { u"🍞", u"bread", u"Pantry", u"croutons" },
    { u"🫓", u"bread", u"Pantry", u"tortilla, tortillas, pita, pita bread, naan" },
    { u"🥐", u"bread", u"Pantry", u"croissant, croissants" },
    { u"🥖", u"bread", u"Pantry", u"baguette" },
    { u"🥟", u"bread", u"Pantry", u"wonton wrappers, dumpling wrappers" },
    { u"🥡", u"bread", u"Pantry", u"spring roll wrappers, rice paper" },
    { u"🍅", u"tomato_sauce", u"Pantry", u"tomato sauce" },
    { u"🍅", u"tomato_paste", u"Pantry", u"tomato paste" },
    { u"🥫", u"tomato_sauce", u"Pantry", u"diced tomatoes, crushed tomatoes" },
    { u"🍅", u"tomato", u"Pantry", u"sun-dried tomatoes" },
    { u"🫑", u"bell_pepper", u"Pantry", u"roasted red peppers" },
    { u"🥫", u"sauce", u"Pantry", u"artichoke hearts" },
    { u"🫒", u"olive_oil", u"Pantry", u"olives, capers" },
    { u"🥒", u"cucumber", u"Pantry", u"pickles" },
    { u"🥬", u"cabbage", u"Pantry", u"sauerkraut" },
    { u"🌶️", u"cabbage", u"Pantry", u"kimchi" },
    { u"🌶️", u"chili", u"Pantry", u"chipotle in adobo, green chiles" },
    { u"🫘", u"beans", u"Pantry", u"beans" },
    { u"🫘", u"black_beans", u"Pantry", u"black beans" },
    { u"🫘", u"beans", u"Pantry", u"kidney beans, pinto beans, navy beans, cannellini beans" },
    { u"🫘", u"chickpeas", u"Pantry", u"chickpeas, garbanzo beans" },
    { u"🫘", u"lentils", u"Pantry", u"lentils" },
    { u"🍲", u"broth", u"Pantry", u"chicken broth, beef broth, vegetable broth, stock, broth, dashi" },
    { u"🟤", u"sauce", u"Pantry", u"tamarind" },
    { u"🌾", u"flour", u"Flours & Sugars", u"flour, all-purpose flour, bread flour, whole wheat flour" },
    { u"🌰", u"flour", u"Flours & Sugars", u"almond flour" },
    { u"🥥", u"flour", u"Flours & Sugars", u"coconut flour" },
    { u"🌾", u"flour", u"Flours & Sugars", u"tapioca starch" },
    { u"🌽", u"flour", u"Flours & Sugars", u"cornstarch, masa harina" },
    { u"🍬", u"sugar", u"Flours & Sugars", u"sugar" },
    { u"🍬", u"brown_sugar", u"Flours & Sugars", u"brown sugar" },
    { u"🍬", u"powdered_sugar", u"Flours & Sugars", u"powdered sugar" },
    { u"🍯", u"honey", u"Flours & Sugars", u"honey" },
    { u"🍁", u"maple_syrup", u"Flours & Sugars", u"maple syrup" },
    { u"🌵", u"honey", u"Flours & Sugars", u"agave, agave nectar" },
    { u"🟤", u"honey", u"Flours & Sugars", u"molasses" },
    { u"🌽", u"honey", u"Flours & Sugars", u"corn syrup" },
    { u"🌿", u"sugar", u"Flours & Sugars", u"stevia" },
    { u"🌰", u"almonds", u"Nuts & Seeds", u"almonds" },
    { u"🌰", u"walnuts", u"Nuts & Seeds", u"walnuts" },
    { u"🌰", u"pecans", u"Nuts & Seeds", u"pecans" },
    { u"🌰", u"cashews", u"Nuts & Seeds", u"cashews" },
    { u"🥜", u"peanuts", u"Nuts & Seeds", u"peanuts" },
    { u"🌰", u"nuts", u"Nuts & Seeds", u"pistachios, macadamia, hazelnuts" },
    { u"🌰", u"pine_nuts", u"Nuts & Seeds", u"pine nuts" },
    { u"🌰", u"sesame", u"Nuts & Seeds", u"sesame seeds" },
    { u"🌻", u"sunflower_seeds", u"Nuts & Seeds", u"sunflower seeds" },
    { u"🎃", u"sunflower_seeds", u"Nuts & Seeds", u"pumpkin seeds" },
    { u"🌰", u"chia", u"Nuts & Seeds", u"chia seeds" },
    { u"🌰", u"flax", u"Nuts & Seeds", u"flax seeds" },
    { u"🌰", u"chia", u"Nuts & Seeds", u"hemp seeds, poppy seeds" },
    { u"🌰", u"nuts", u"Nuts & Seeds", u"trail mix" },
    { u"🥄", u"baking_powder", u"Baking", u"baking powder" },
    { u"🥄", u"baking_soda", u"Baking", u"baking soda" },
    { u"🥄", u"baking_powder", u"Baking", u"cream of tartar" },
    { u"🍞", u"yeast", u"Baking", u"yeast" },
    { u"🥄", u"baking_powder", u"Baking", u"gelatin, pectin, xanthan gum" },
    { u"🌸", u"vanilla", u"Baking", u"vanilla, vanilla extract" },
    { u"🌰", u"vanilla", u"Baking", u"almond extract" },
    { u"🌿", u"vanilla", u"Baking", u"peppermint extract" },
    { u"🍫", u"chocolate", u"Baking", u"chocolate" },
    { u"🍫", u"chocolate_chips", u"Baking", u"chocolate chips" },
    { u"🍫", u"chocolate", u"Baking", u"white chocolate" },
    { u"🍫", u"cocoa", u"Baking", u"cocoa powder, cocoa nibs" },
    { u"🎨", u"baking_powder", u"Baking", u"food coloring" },
    { u"🎉", u"baking_powder", u"Baking", u"sprinkles" },
    { u"☁️", u"sugar", u"Baking", u"marshmallows" },
    { u"🍪", u"bread", u"Baking", u"graham crackers" },
    { u"🥧", u"bread", u"Baking", u"pie crust" },
    { u"🥐", u"bread", u"Baking", u"puff pastry, phyllo dough" },
    { u"🎂", u"flour", u"Baking", u"cake mix" },
    { u"🍫", u"chocolate", u"Baking", u"brownie mix" },
    { u"🎂", u"sugar", u"Baking", u"frosting" },
    { u"🥥", u"coconut", u"Baking", u"shredded coconut" },
    { u"🍣", u"fish", u"Pantry", u"nori" },
    { u"🌊", u"fish", u"Pantry", u"wakame, kombu, seaweed" },
    { u"💧", u"water", u"Beverages", u"water" },
    { u"☕", u"coffee", u"Beverages", u"coffee, espresso" },
    { u"🍵", u"tea", u"Beverages", u"tea, green tea, matcha" },
    { u"🍷", u"wine", u"Beverages", u"wine" },
    { u"🍷", u"red_wine", u"Beverages", u"red wine" },
    { u"🍾", u"white_wine", u"Beverages", u"white wine" },
    { u"🍺", u"beer", u"Beverages", u"beer" },
    { u"🥃", u"wine", u"Beverages", u"rum, bourbon, whiskey" },
    { u"🍸", u"wine", u"Beverages", u"vodka, tequila, gin, mezcal, schnapps" },
    { u"🥃", u"wine", u"Beverages", u"brandy, cognac, scotch, dark rum, spiced rum, white rum" },
    { u"🍾", u"white_wine", u"Beverages", u"prosecco, champagne, sparkling wine" },
    { u"🍷", u"red_wine", u"Beverages", u"rosé, rose wine" },
    { u"🍷", u"white_wine", u"Beverages", u"moscato" },
    { u"🍷", u"red_wine", u"Beverages", u"sangria, port wine" },
    { u"🍷", u"wine", u"Beverages", u"sherry, vermouth" },
    { u"🍷", u"red_wine", u"Beverages", u"marsala" },
    { u"🍷", u"wine", u"Beverages", u"cooking wine" },
    { u"🍺", u"beer", u"Beverages", u"hard cider" },
    { u"🍹", u"wine", u"Beverages", u"liqueur, triple sec, cointreau, grand marnier, kahlua, kahlúa, baileys, irish cream, amaretto, aperol, campari" },
    { u"🍨", u"ice_cream", u"Frozen", u"ice cream" },
    { u"🥦", u"frozen_veggies", u"Frozen", u"frozen vegetables" },
    { u"🍓", u"frozen_fruit", u"Frozen", u"frozen fruit" },
    { u"🫛", u"peas", u"Frozen", u"frozen peas" },
    { u"🌽", u"corn", u"Frozen", u"frozen corn" },
    { u"🌮", u"bread", u"Snacks", u"tortilla chips" },
    { u"🫓", u"bread", u"Snacks", u"pita chips" },
    { u"🥨", u"bread", u"Snacks", u"pretzels" },
    { u"🍿", u"corn", u"Snacks", u"popcorn" },
    { u"🍘", u"bread", u"Snacks", u"crackers" },
};
// clang-format on

// Measured by the spoon, the pinch or the gram, "pepper" is the ground spice rather than the vegetable.
constexpr std::array<std::pair<QStringView, QStringView>, 3> spiceAliases = { {
    { u"pepper", u"black pepper" },
    { u"peppers", u"black pepper" },
    { u"cinnamon", u"cinnamon" },
} };

// clang-format off
constexpr std::array<QStringView, 13> spiceUnits = {
    u"tsp", u"teaspoon", u"teaspoons", u"tbsp", u"tablespoon", u"tablespoons", u"pinch", u"pinches", u"dash", u"dashes", u"g", u"gram", u"grams",
};
// clang-format on

constexpr QStringView noVisualEmoji = u"🥘";

// Holds the expanded rows and three ways into them: a hash from a name to its visual, a hash from
// a name to its position, and one joined text for substring search. All of them are filled in the
// constructor and have to agree on the numbering of m_names. The public methods are const, so
// nothing changes after construction.
class PictureTable
{
public:
    // Works in two passes: the first collects visuals and names, the second builds the search
    // structures over the finished name list. A name listed twice would show the visual of its
    // later row, since the hash insert overwrites, but would keep its earlier position for
    // tie-breaking.
    PictureTable()
    {
        // Each row adds exactly one visual, even when its picture and group equal those of another
        // row, so the position of a visual is the position of its row.
        for (const PictureRow &row : pictureRows) {
            // Read before the append, so it is the index the new visual is about to get. An index
            // stays valid while the list grows, which a pointer to an element would not.
            const qsizetype visual = m_visuals.size();
            // The row "sour_cream" gives the path "assets/ingredients/sour_cream.png".
            m_visuals << IngredientVisual {
                .emoji = row.emoji.toString(), .assetPath = u"assets/ingredients/"_s + row.picture + u".png"_s, .group = row.group.toString()
            };
            // The pieces are views into the constant table text; they are turned into owned
            // strings before being stored.
            for (QStringView name : row.names.split(u", ")) {
                m_names << name.toString();
                // All names of one row map to the same index, so "egg", "eggs", "egg white" and
                // "egg yolk" all lead to visual 0.
                m_visualOfName.insert(m_names.back(), visual);
                // Counts UTF-16 units, the same measure closestVisual() uses to cut pieces out of
                // a key. With the present table the result is 26, from "everything bagel
                // seasoning".
                m_longestName = std::max(m_longestName, name.size());
            }
        }
        // One text of every name, each after a line break, to find the names that hold a key with
        // one search instead of one per name.
        for (const QString &name : std::as_const(m_names)) {
            // The break comes before the first name too, so position 0 is never part of a name and
            // a match of a non-empty key without breaks is always at or after the first start.
            m_joined += u'\n';
            // Has to be taken after the break and before the name is appended, so that it points
            // at the name's first character. The first four names, "egg", "eggs", "egg white" and
            // "egg yolk", start at 1, 5, 10 and 20.
            m_startOf << m_joined.size();
            m_joined += name;
            // One start is added per name, so the last index of m_startOf equals the name's index
            // in m_names. try_emplace leaves an existing entry alone, which keeps the first
            // position of a repeated name. The key is a view of the characters owned by m_names,
            // so that list must not be altered while this map is in use.
            m_orderOf.try_emplace(QStringView(name), m_startOf.size() - 1);
        }
    }

    // Matches the whole name exactly, including case and inner spaces; the caller has to normalise
    // the text first. The result is a copy, empty when the name is not listed.
    [[nodiscard]] std::optional<IngredientVisual> visualOf(const QString &name) const
    {
        const auto found = m_visualOfName.constFind(name);
        if (found == m_visualOfName.cend())
            return std::nullopt;
        // The stored index is always in range, because the constructor appends the visual before
        // it maps any name to it.
        return m_visuals.at(*found);
    }

    // The longest listed name inside the key or containing it; table order breaks ties. A recipe
    // screen asks this for every line of a recipe before its first frame, so it looks up the key's
    // pieces and searches the joined names rather than comparing the key with each name.
    [[nodiscard]] std::optional<IngredientVisual> closestVisual(const QString &key) const
    {
        // An index into m_names; -1 means that no candidate has been seen yet.
        qsizetype best = -1;
        // Both searches below report their hits here. The outcome does not depend on the order of
        // the calls or on the same name being reported twice, so neither search has to sort or
        // filter its hits.
        const auto consider = [this, &best](qsizetype order) {
            const qsizetype size = m_names.at(order).size();
            // The test for -1 has to come first, since the other two read the name at best. For
            // "eggplant parmesan" both "eggplant" and "parmesan" are found with 8 characters each;
            // "parmesan" stands earlier in the table and wins, giving the cheese picture.
            if (best < 0 || size > m_names.at(best).size() || (size == m_names.at(best).size() && order < best))
                best = order;
        };
        // The names inside the key: each piece of the key no longer than the longest name.
        for (qsizetype from = 0; from < key.size(); ++from) {
            // Caps the work at m_longestName lookups per starting position, however long the key
            // is, and the second condition keeps the piece inside the key. Pieces need not be
            // whole words: "gingerbread" yields "gin", "ginger" and "bread", and "ginger" wins as
            // the longest.
            for (qsizetype length = 1; length <= m_longestName && from + length <= key.size(); ++length) {
                // The piece is a view into the key, so no string is allocated for any of these
                // many lookups.
                const auto found = m_orderOf.find(QStringView(key).mid(from, length));
                if (found != m_orderOf.end())
                    consider(found->second);
            }
        }
        // The names holding the key; no name holds a line break, so a match never spans two names.
        if (!key.contains(u'\n')) {
            // Needs a non-empty key: an empty one would match at position 0, ahead of every start,
            // and give the index -1 below. getVisual() rejects empty names before it gets here.
            // Going on from at + 1 visits every match, so a longer name further down the table can
            // still replace an earlier hit.
            for (qsizetype at = m_joined.indexOf(key); at >= 0; at = m_joined.indexOf(key, at + 1)) {
                // Finds the first name that starts after the match; the one before it holds the
                // match. For "yolk" the match is at 24, between the starts 20 and 29, so the
                // search lands on index 4 and the name is number 3, "egg yolk". An upper bound is
                // needed because a match may fall exactly on a start, where a lower bound would
                // lead to the preceding name.
                const auto start = std::upper_bound(m_startOf.cbegin(), m_startOf.cend(), at);
                consider(std::distance(m_startOf.cbegin(), start) - 1);
            }
        }
        // The name found is always in the exact index, so the result is empty only when neither
        // search had a hit.
        return best >= 0 ? visualOf(m_names.at(best)) : std::nullopt;
    }

    // In table order, row by row, with any repeated name kept. The reference lives as long as the
    // table.
    [[nodiscard]] const QStringList &names() const
    {
        return m_names;
    }

private:
    // One entry per table row, addressed by the values of m_visualOfName.
    QList<IngredientVisual> m_visuals;
    // The index in this list is a name's order: m_startOf runs parallel to it, m_orderOf stores
    // it, and ties in closestVisual() are settled by it.
    QStringList m_names;
    // Maps a name to an index into m_visuals, not into m_names; m_orderOf holds the other kind of
    // index, and the two must not be mixed up.
    QHash<QString, qsizetype> m_visualOfName;
    // A name's first place in the table (viewing the name in m_names, which never changes), its start
    // in the joined text, and the longest name's length.
    struct ViewHash
    {
        // Hashes the characters and not the address, so a piece cut from a key finds the equal
        // name stored elsewhere.
        size_t operator()(QStringView text) const noexcept
        {
            return qHash(text);
        }
    };
    // Keyed by views to allow lookups with a part of a key without building a string. It owns no
    // text and relies on the strings in m_names.
    std::unordered_map<QStringView, qsizetype, ViewHash> m_orderOf;
    QString m_joined;
    // Strictly ascending, because the joined text only grows while it is filled; the binary search
    // in closestVisual() depends on this.
    QList<qsizetype> m_startOf;
    qsizetype m_longestName = 0;
};

// Gives access to the single table that all requests share.
const PictureTable &pictureTable()
{
    // Built on the first call rather than at program start, so that call pays for the whole
    // expansion. The language guarantees a single initialisation even when several threads arrive
    // together.
    static const PictureTable table;
    return table;
}

// Expects a trimmed, lower-case key and compares all of it, so "pepper" is redirected but "fresh
// pepper" is not. The returned view points at constant text and stays valid after the call.
std::optional<QStringView> spiceAliasTarget(const QString &key)
{
    const auto *found = std::find_if(spiceAliases.begin(), spiceAliases.end(), [&key](const auto &alias) { return alias.first == key; });
    if (found == spiceAliases.end())
        return std::nullopt;
    return found->second;
}

// Tells whether a unit calls for the spice reading of an ambiguous name. The unit has to equal a
// listed word completely, so long and short forms, singular and plural are separate entries in
// spiceUnits.
bool isSpiceUnit(QStringView unit)
{
    // Case and outer spaces are dropped, so " Tbsp " counts as "tbsp". The view is turned into a
    // string because lower-casing needs a text of its own.
    const QString word = unit.trimmed().toString().toLower();
    return std::find(spiceUnits.begin(), spiceUnits.end(), word) != spiceUnits.end();
}

} // namespace

// The steps run from the most specific to the loosest, and their order decides the result.
// "Pepper" with the unit "tsp" becomes "black pepper" from Herbs & Spices, while without a unit it
// is the vegetable from Produce. "oil" is not listed, so it goes on to the closest match and takes
// the visual of "extra virgin olive oil", the longest name that contains it.
std::optional<IngredientVisual> IngredientImages::getVisual(QStringView name, std::optional<double> /*amount*/, std::optional<QStringView> unit)
{
    // Only the outer spaces go; inner ones stay and count in the comparison.
    const QString key = name.trimmed().toString().toLower();
    // Every listed name contains the empty text, so an empty name would take an arbitrary long entry.
    if (key.isEmpty())
        return std::nullopt;
    // Fetched after the check for empty text, so an empty name does not cause the table to be
    // built.
    const PictureTable &table = pictureTable();
    // Has to precede the exact lookup: "pepper" is itself a listed name, and the vegetable would
    // be returned before the unit was looked at. A request without a unit skips this step.
    if (unit && isSpiceUnit(*unit)) {
        if (const std::optional<QStringView> spice = spiceAliasTarget(key)) {
            // If the alias target is not in the table, the request carries on with the original
            // key instead of ending empty.
            if (auto visual = table.visualOf(spice->toString()))
                return visual;
        }
    }
    // The closest match cannot stand in for this step, because it prefers longer names: "butter"
    // would end up at "butternut squash".
    if (auto visual = table.visualOf(key))
        return visual;
    // May still be empty, for example for "xyz", which neither contains a listed name nor is part
    // of one.
    return table.closestVisual(key);
}

// Always yields a symbol, so callers have no missing case to handle. Callers that need to know
// whether the ingredient was recognised have to use getVisual(), since the fallback looks like any
// other emoji here.
QString IngredientImages::getEmoji(QStringView name, std::optional<double> amount, std::optional<QStringView> unit)
{
    const std::optional<IngredientVisual> visual = getVisual(name, amount, unit);
    // The fallback covers both an empty name and one with no overlap with the table.
    return visual ? visual->emoji : noVisualEmoji.toString();
}

// Returns the names as a list of the caller's own; Qt shares the data until one side changes it,
// so edits by the caller do not reach the table. The first call builds the table if no lookup has
// done so yet.
QStringList IngredientImages::knownNames()
{
    return pictureTable().names();
}

} // namespace bw
