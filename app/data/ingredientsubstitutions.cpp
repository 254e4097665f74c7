/*
 * Offers a table of cooking substitutes, as a whole or filtered by a search text. The table is
 * written as flat rows, one per substitute, and the first request folds them into entries that
 * each hold an ingredient, its category and its substitutes. That list is kept for the rest of the
 * run, and a search reads it and returns copies of the entries that fit. Row order matters twice:
 * it decides which ingredient a substitute belongs to, and it is the order in which both the full
 * list and the search results come out.
 */
#include "app/data/ingredientsubstitutions.h"

#include <algorithm>
#include <iterator>

namespace bw {

namespace {

// One substitute per row; a row that names an ingredient and its category begins that ingredient's entry,
// and the rows after it with neither belong to the same entry.
struct SubstituteRow
{
    // Left empty on a row that continues the entry above it. The first row of the table has to
    // fill it, since there is no earlier entry to continue. Moving a row that has an ingredient
    // without the rows below it would hand those substitutes to the entry before.
    QStringView ingredient;
    // Read on the row that begins an entry and ignored on the rows that continue it. Entries of
    // one category repeat its text, and nothing checks the spelling, so a variant such as "Dairy
    // and Eggs" would be a category of its own. The search does not look at it.
    QStringView category;
    // Searched along with the ingredient, so its wording decides what a user can find. It may name
    // a mixture, such as "Milk + vinegar", or carry a hint on preparation, such as "Ricotta
    // (strained)"; these words are matched too.
    QStringView substitute;
    // Belongs to the pair of ingredient and substitute, not to the substitute alone: "Applesauce"
    // is "1/2 cup per 1 cup" for butter, "1/4 cup per egg" for eggs and "1:1" for vegetable oil.
    // It is free text that this code passes on without calculating, so "As the package directs" is
    // as valid as "1:1". A swap in the opposite direction is not derived from it and needs a row
    // of its own.
    QStringView ratio;
    // Advice passed on unchanged and not searched. The word "egg-free" in the note for avocado,
    // for example, does not make a search for "egg" return the mayonnaise entry.
    QStringView note;
};

// clang-format off
constexpr SubstituteRow substituteRows[] = {
    { u"Butter", u"Dairy & Eggs", u"Coconut oil", u"1:1", u"Best for baking. Adds slight coconut flavor." },
    { {}, {}, u"Olive oil", u"3/4 cup per 1 cup", u"Good for savory dishes. Don't use for delicate baked goods." },
    { {}, {}, u"Applesauce", u"1/2 cup per 1 cup", u"Reduces fat in baking. Adds moisture and subtle sweetness." },
    { {}, {}, u"Greek yogurt", u"1/2 cup per 1 cup", u"Great for muffins and cakes. Adds protein and tang." },
    { {}, {}, u"Avocado", u"1:1", u"Mashed. Rich and creamy. Works in brownies and chocolate baked goods." },
    { u"Milk", u"Dairy & Eggs", u"Oat milk", u"1:1", u"Creamy, neutral flavor. Best all-purpose dairy-free option." },
    { {}, {}, u"Almond milk", u"1:1", u"Lighter, slightly nutty. Good for baking and cereal." },
    { {}, {}, u"Coconut milk", u"1:1", u"Use canned for richness, carton for lighter use." },
    { {}, {}, u"Soy milk", u"1:1", u"Highest protein of plant milks. Neutral flavor." },
    { u"Heavy cream", u"Dairy & Eggs", u"Coconut cream", u"1:1", u"Thick part of canned coconut milk. Whips well when chilled." },
    { {}, {}, u"Milk + butter", u"3/4 cup milk + 1/4 cup melted butter", u"Good for cooking, not whipping." },
    { {}, {}, u"Cashew cream", u"1:1", u"Blend soaked cashews with water. Very neutral flavor." },
    { {}, {}, u"Evaporated milk", u"1:1", u"Shelf-stable, slightly caramelized flavor." },
    { u"Sour cream", u"Dairy & Eggs", u"Greek yogurt", u"1:1", u"Slightly tangier. More protein, less fat." },
    { {}, {}, u"Cottage cheese", u"1:1 (blended)", u"Blend until smooth. High protein alternative." },
    { {}, {}, u"Crème fraîche", u"1:1", u"Richer and less tangy. Premium substitute." },
    { u"Cream cheese", u"Dairy & Eggs", u"Mascarpone", u"1:1", u"Richer and milder. Great in frostings and cheesecakes." },
    { {}, {}, u"Ricotta (strained)", u"1:1", u"Drain overnight, then blend until smooth. Lighter and less tangy." },
    { {}, {}, u"Cashew cream cheese", u"1:1", u"Dairy-free. Soaked cashews blended with lemon juice and salt." },
    { u"Eggs", u"Dairy & Eggs", u"Flax egg", u"1 tbsp ground flaxseed + 3 tbsp water per egg", u"Let sit 5 minutes to gel. Best in muffins, pancakes and cookies." },
    { {}, {}, u"Chia egg", u"1 tbsp chia seeds + 3 tbsp water per egg", u"Let sit 10 minutes to gel. Binds well but leaves small specks." },
    { {}, {}, u"Applesauce", u"1/4 cup per egg", u"Adds moisture and sweetness. Best in cakes and quick breads." },
    { {}, {}, u"Mashed banana", u"1/4 cup per egg", u"Adds banana flavor. Good in pancakes, muffins and brownies." },
    { {}, {}, u"Aquafaba", u"3 tbsp per egg", u"The liquid from canned chickpeas. Whips like egg whites for meringues." },
    { u"Yogurt", u"Dairy & Eggs", u"Sour cream", u"1:1", u"Richer and a little less tangy. Works in dips, sauces and baking." },
    { {}, {}, u"Coconut yogurt", u"1:1", u"Dairy-free with a mild coconut flavor." },
    { {}, {}, u"Buttermilk", u"1:1", u"Much thinner. Use in baking and marinades, not in dips." },
    { u"Buttermilk", u"Dairy & Eggs", u"Milk + vinegar", u"1 tbsp vinegar + milk to make 1 cup", u"Stir and let stand 5 minutes until slightly curdled." },
    { {}, {}, u"Milk + lemon juice", u"1 tbsp lemon juice + milk to make 1 cup", u"Let stand 5 minutes. Works in pancakes, biscuits and cakes." },
    { {}, {}, u"Yogurt + milk", u"3/4 cup yogurt + 1/4 cup milk per 1 cup", u"Whisk until smooth. Thick and tangy, close to real buttermilk." },
    { u"Parmesan", u"Dairy & Eggs", u"Pecorino Romano", u"1:1", u"Saltier and sharper. Cut back on added salt." },
    { {}, {}, u"Nutritional yeast", u"2 tbsp per 1/4 cup grated", u"Dairy-free, nutty and savory. Sprinkle over pasta, popcorn and salads." },
    { {}, {}, u"Asiago", u"1:1", u"Use aged Asiago for grating. Milder and slightly nutty." },
    { u"Vegetable oil", u"Fats & Oils", u"Canola oil", u"1:1", u"Neutral flavor and high smoke point. Works in everything." },
    { {}, {}, u"Melted coconut oil", u"1:1", u"Faint coconut flavor. Keep other ingredients at room temperature so it does not set." },
    { {}, {}, u"Applesauce", u"1:1", u"For baking only. Cuts fat; results are moister and denser. Replace half for a lighter crumb." },
    { {}, {}, u"Melted butter", u"1:1", u"Richer flavor in baking. Not for high-heat frying." },
    { u"Olive oil", u"Fats & Oils", u"Avocado oil", u"1:1", u"Mild flavor and very high smoke point. Good for searing and roasting." },
    { {}, {}, u"Grapeseed oil", u"1:1", u"Neutral and light. Fine for dressings and sautéing." },
    { {}, {}, u"Butter", u"1:1", u"Adds richness but burns at high heat. Cook over medium heat." },
    { u"White sugar", u"Sweeteners", u"Brown sugar", u"1:1", u"Packed. Adds moisture and a caramel note; bakes come out softer and darker." },
    { {}, {}, u"Honey", u"3/4 cup per 1 cup", u"Cut other liquids by 1/4 cup and the oven by 25°F. Browns faster." },
    { {}, {}, u"Maple syrup", u"3/4 cup per 1 cup", u"Cut other liquids by 3 tbsp. Adds a distinct maple flavor." },
    { {}, {}, u"Coconut sugar", u"1:1", u"Less sweet with a caramel flavor. Gives a darker color." },
    { u"Brown sugar", u"Sweeteners", u"White sugar + molasses", u"1 cup white sugar + 1 tbsp molasses", u"Use 2 tbsp molasses for dark brown sugar. Mix until even." },
    { {}, {}, u"Coconut sugar", u"1:1", u"Drier than brown sugar; add a splash of liquid for moist bakes." },
    { {}, {}, u"Maple sugar", u"1:1", u"Pricier, with a pronounced maple flavor." },
    { u"Honey", u"Sweeteners", u"Maple syrup", u"1:1", u"Thinner and less sweet. Great in dressings and glazes." },
    { {}, {}, u"Agave nectar", u"1:1", u"Slightly sweeter and thinner, with a neutral flavor. Vegan." },
    { {}, {}, u"Corn syrup", u"1:1", u"Little flavor of its own. Keeps candies and glazes smooth." },
    { u"All-purpose flour", u"Flour & Grains", u"Whole wheat flour", u"1:1", u"Denser and nuttier. Replace only half for lighter results, and add 1-2 tbsp liquid per cup." },
    { {}, {}, u"Almond flour", u"1:1", u"Gluten-free. Rich and moist, but needs an extra egg to bind." },
    { {}, {}, u"Oat flour", u"1 1/3 cups per 1 cup", u"Blend rolled oats until fine. Gluten-free when the oats are certified." },
    { {}, {}, u"Coconut flour", u"1/4 cup per 1 cup", u"Very absorbent. Add 1 extra egg and a little more liquid per 1/4 cup." },
    { {}, {}, u"Cassava flour", u"1:1", u"The closest gluten-free swap. Slightly earthy; good in tortillas and brownies." },
    { u"Bread flour", u"Flour & Grains", u"All-purpose flour + vital wheat gluten", u"1 cup all-purpose flour + 1 tsp vital wheat gluten", u"Raises the protein for a chewy crumb. Best for yeast breads and pizza." },
    { {}, {}, u"All-purpose flour", u"1:1", u"Softer, less chewy bread. The dough may need a little less water." },
    { u"Cornstarch", u"Flour & Grains", u"Arrowroot powder", u"1:1", u"Clear and glossy. Stir in at the end; long cooking thins it. Avoid with dairy." },
    { {}, {}, u"All-purpose flour", u"2 tbsp per 1 tbsp", u"Simmer a few minutes longer to cook out the raw taste. Sauces turn opaque." },
    { {}, {}, u"Tapioca starch", u"2 tbsp per 1 tbsp", u"Glossy finish. Great for fruit pies and freezes well." },
    { {}, {}, u"Potato starch", u"1:1", u"Thickens at a lower heat. Add near the end and do not boil long." },
    { u"Rice", u"Flour & Grains", u"Quinoa", u"1:1", u"Cooks in 15 minutes. More protein and a nutty flavor." },
    { {}, {}, u"Cauliflower rice", u"1:1", u"Low-carb. Sauté for 5 minutes; longer turns it mushy." },
    { {}, {}, u"Couscous", u"1:1", u"Ready in 5 minutes off the heat. Best with saucy dishes." },
    { {}, {}, u"Bulgur wheat", u"1:1", u"Chewy and nutty. Simmer 10-12 minutes or soak in boiling water." },
    { u"Pasta", u"Flour & Grains", u"Zucchini noodles", u"1 medium zucchini per serving", u"Low-carb. Sauté 2-3 minutes or serve raw; salt and pat dry so the sauce stays thick." },
    { {}, {}, u"Spaghetti squash", u"1:1 by volume", u"Roast the halves at 400°F for 40 minutes, then scrape out the strands." },
    { {}, {}, u"Rice noodles", u"1:1", u"Gluten-free. Soak or boil briefly, then rinse so they do not stick." },
    { {}, {}, u"Chickpea pasta", u"1:1", u"Gluten-free with more protein and fiber. Cook 1-2 minutes less than the package says." },
    { u"Baking powder", u"Leavening", u"Baking soda + cream of tartar", u"1/4 tsp baking soda + 1/2 tsp cream of tartar per 1 tsp", u"Mix just before using and bake right away." },
    { {}, {}, u"Self-rising flour", u"1 cup per 1 cup flour + 1 1/2 tsp baking powder", u"Already contains salt; cut added salt by 1/4 tsp per cup." },
    { {}, {}, u"Whipped egg whites", u"2 egg whites per 1 cup flour", u"Fold in gently at the end. Best for pancakes, waffles and sponge cakes." },
    { u"Baking soda", u"Leavening", u"Baking powder", u"3 tsp per 1 tsp", u"Triple the amount. Can taste slightly bitter; reduce the salt." },
    { {}, {}, u"Potassium bicarbonate", u"1:1", u"Sodium-free. Add a pinch of salt for flavor." },
    { u"Yeast", u"Leavening", u"Baking powder", u"1:1", u"For quick breads and flatbreads only. No rising time; the crumb is more cake-like." },
    { {}, {}, u"Sourdough starter", u"1 cup per 2 1/4 tsp", u"Cut the flour and water by about 1/2 cup each. Rises slowly; plan hours ahead." },
    { u"Chicken breast", u"Proteins", u"Turkey breast", u"1:1", u"Very similar texture. Cook to 165°F." },
    { {}, {}, u"Tofu (extra firm)", u"1:1 by weight", u"Press for 20 minutes, then cube. Marinate well; it takes on any flavor." },
    { {}, {}, u"Pork tenderloin", u"1:1", u"Lean and tender. Cook to 145°F and rest 3 minutes." },
    { {}, {}, u"Chickpeas", u"1 1/2 cups per 8 oz", u"Plant-based. Great in curries, salads and wraps." },
    { u"Ground beef", u"Proteins", u"Ground turkey", u"1:1", u"Leaner; add a little oil and extra seasoning." },
    { {}, {}, u"Lentils", u"1 cup dry per 1 lb", u"Brown or green lentils hold their shape. Good in tacos, chili and Bolognese." },
    { {}, {}, u"Mushrooms (finely chopped)", u"1:1", u"Brown well to drive off the water. Mix half and half with beef for a lighter dish." },
    { {}, {}, u"Ground pork", u"1:1", u"Richer and slightly sweet. Great in meatballs and stir-fries." },
    { u"Bacon", u"Proteins", u"Turkey bacon", u"1:1", u"Leaner and less crisp. Cook in a little oil." },
    { {}, {}, u"Coconut bacon", u"1/2 cup per 4 slices", u"Coconut flakes tossed with soy sauce and smoked paprika, then baked. Vegan." },
    { {}, {}, u"Prosciutto", u"1:1", u"Crisp in a dry pan or the oven. Saltier; add at the end." },
    { {}, {}, u"Smoked paprika + oil", u"1/2 tsp paprika + 1 tbsp oil per 2 slices", u"Smoky flavor without meat. Use in beans, soups and greens." },
    { u"Onion", u"Vegetables", u"Shallots", u"3 shallots per 1 medium onion", u"Milder and sweeter. Great in sauces and dressings." },
    { {}, {}, u"Leek (white part)", u"1 large leek per 1 onion", u"Rinse well. Sweeter and softer; ideal in soups." },
    { {}, {}, u"Celery", u"1:1", u"Adds crunch and aroma but no onion bite. Combine with onion powder." },
    { {}, {}, u"Onion powder", u"1 tbsp per 1 medium onion", u"No texture. Add with the other dry seasonings." },
    { u"Garlic", u"Vegetables", u"Garlic powder", u"1/8 tsp per clove", u"Add with liquid or fat so it does not burn." },
    { {}, {}, u"Garlic paste/minced jar", u"1/2 tsp per clove", u"Convenient; a little less punchy than fresh." },
    { {}, {}, u"Shallots", u"1 tbsp minced per clove", u"Milder, with a hint of garlic. Good in sauces and dressings." },
    { u"Tomatoes (canned)", u"Vegetables", u"Fresh tomatoes", u"1 1/2 lb per 28 oz can", u"Peel and chop, then simmer 10 minutes longer. Best in summer." },
    { {}, {}, u"Tomato paste + water", u"1/4 cup paste + 1 cup water per 14 oz can", u"Good for sauces and stews; gives no chunks." },
    { {}, {}, u"Roasted red peppers", u"1:1", u"Sweet and smoky. Blend for a tomato-free sauce." },
    { u"Spinach", u"Vegetables", u"Kale", u"1:1", u"Tougher; strip the stems and cook a few minutes longer." },
    { {}, {}, u"Swiss chard", u"1:1", u"Earthy and tender. Chop the stems and cook them first." },
    { {}, {}, u"Arugula", u"1:1", u"Peppery. Best raw or wilted in at the end." },
    { u"Fresh basil", u"Herbs & Spices", u"Dried basil", u"1 tsp per 1 tbsp", u"Add early in cooking. Not for pesto or garnish." },
    { {}, {}, u"Fresh oregano", u"1 tsp per 1 tbsp", u"Stronger and earthier. Good in tomato sauces." },
    { {}, {}, u"Fresh mint", u"1:1", u"Brighter and cooler. Works in Thai dishes, salads and summer rolls." },
    { u"Fresh cilantro", u"Herbs & Spices", u"Fresh parsley + lime", u"1 tbsp parsley + a squeeze of lime per 1 tbsp", u"Fresh and green, without the soapy note some people taste in cilantro." },
    { {}, {}, u"Fresh dill", u"1:1", u"A different but equally fresh flavor. Good in yogurt sauces and salads." },
    { {}, {}, u"Culantro", u"1/2 tbsp per 1 tbsp", u"Much stronger, so use half. Found in Latin and Southeast Asian markets." },
    { u"Cumin", u"Herbs & Spices", u"Coriander", u"1:1", u"Lighter and citrusy. Add a pinch of chili powder for depth." },
    { {}, {}, u"Caraway seeds", u"1/2 tsp per 1 tsp", u"A similar earthy note. Toast and grind first." },
    { {}, {}, u"Chili powder", u"1:1", u"Usually contains cumin, plus heat. Taste as you go." },
    { u"Ginger (fresh)", u"Herbs & Spices", u"Ground ginger", u"1/4 tsp per 1 tbsp grated", u"Warmer and less bright. Add with the other spices." },
    { {}, {}, u"Ginger paste", u"1:1", u"Convenient, with the same bright bite." },
    { {}, {}, u"Galangal", u"1:1", u"Sharper and more citrusy. Best in Thai and Indonesian dishes." },
    { u"Soy sauce", u"Sauces & Condiments", u"Coconut aminos", u"1:1", u"Soy-free, less salty and slightly sweet. Add salt to taste." },
    { {}, {}, u"Tamari", u"1:1", u"Usually gluten-free. Richer and a little less salty." },
    { {}, {}, u"Worcestershire sauce", u"1:1", u"Tangier and less salty. Good in marinades and stews, not for dipping." },
    { {}, {}, u"Fish sauce", u"1/2 tbsp per 1 tbsp", u"Saltier and more pungent. Use half and top up with water." },
    { u"Tomato paste", u"Sauces & Condiments", u"Ketchup", u"1:1", u"Sweeter and thinner. Reduce the sugar elsewhere." },
    { {}, {}, u"Tomato sauce (reduced)", u"3 tbsp per 1 tbsp", u"Simmer until reduced by two thirds. Milder flavor." },
    { {}, {}, u"Sun-dried tomatoes (blended)", u"1:1", u"Blend with a little of their oil into a paste. Intense and sweet." },
    { u"Dijon mustard", u"Sauces & Condiments", u"Yellow mustard", u"1:1", u"Milder and tangier. Add a dash of white wine vinegar for more bite." },
    { {}, {}, u"Whole grain mustard", u"1:1", u"The same flavor with more texture. Great in dressings." },
    { {}, {}, u"Horseradish + vinegar", u"1/2 tsp horseradish + 1/2 tsp vinegar per 1 tsp", u"Sharp heat without the mustard. Good in sauces for meat." },
    { u"Vinegar (white wine)", u"Sauces & Condiments", u"Apple cider vinegar", u"1:1", u"Slightly fruitier. Works in dressings and marinades." },
    { {}, {}, u"Lemon juice", u"1:1", u"Brighter and fresher. Add at the end of cooking." },
    { {}, {}, u"Rice vinegar", u"1:1", u"Milder and slightly sweet. Great in dressings and Asian dishes." },
    { u"Mayonnaise", u"Sauces & Condiments", u"Greek yogurt", u"1:1", u"Tangier and lighter. Good in dressings, dips and chicken salad." },
    { {}, {}, u"Avocado", u"1:1", u"Mashed. A creamy, egg-free spread for sandwiches." },
    { {}, {}, u"Hummus", u"1:1", u"Thicker, with a chickpea flavor. Great on sandwiches and wraps." },
    { u"Chicken broth", u"Liquids", u"Vegetable broth", u"1:1", u"Lighter flavor. Keeps the dish vegetarian." },
    { {}, {}, u"Bouillon cube + water", u"1 cube + 1 cup water per 1 cup", u"Saltier; cut back on added salt." },
    { {}, {}, u"Mushroom broth", u"1:1", u"Deep, savory flavor. Great in risotto and gravy." },
    { {}, {}, u"Water + soy sauce", u"1 cup water + 1 tsp soy sauce per 1 cup", u"In a pinch. Add a pat of butter and some herbs for body." },
    { u"Wine (red, for cooking)", u"Liquids", u"Beef broth", u"1:1", u"Add 1 tsp red wine vinegar per cup for acidity." },
    { {}, {}, u"Grape juice + vinegar", u"1 cup grape juice + 1 tbsp vinegar per 1 cup", u"Sweeter; reduce any sugar. Good in braises." },
    { {}, {}, u"Pomegranate juice", u"1:1", u"Tart and fruity. Great in braises and pan sauces." },
    { u"Wine (white, for cooking)", u"Liquids", u"Chicken broth + lemon", u"1 cup broth + 1 tbsp lemon juice per 1 cup", u"Good for pan sauces and risotto." },
    { {}, {}, u"Apple cider vinegar + water", u"1/4 cup vinegar + 3/4 cup water per 1 cup", u"For deglazing. Add a pinch of sugar if it tastes sharp." },
    { {}, {}, u"White grape juice", u"1:1", u"Sweeter. Add a splash of vinegar for balance." },
    { u"Peanut butter", u"Nuts & Seeds", u"Almond butter", u"1:1", u"Milder and a little thinner. Stir well before measuring." },
    { {}, {}, u"Sunflower seed butter", u"1:1", u"Nut-free. Can turn baked goods green; use a little less baking soda." },
    { {}, {}, u"Tahini", u"1:1", u"Thinner and more bitter. Great in sauces; add a little sweetener." },
    { {}, {}, u"Cashew butter", u"1:1", u"Creamy and mild. Works in sauces and baking." },
    { u"Almonds", u"Nuts & Seeds", u"Cashews", u"1:1", u"Softer and creamier. Toast for more crunch." },
    { {}, {}, u"Sunflower seeds", u"1:1", u"Nut-free. Toast lightly for flavor." },
    { {}, {}, u"Pumpkin seeds", u"1:1", u"Nut-free and green. Great in granola and salads." },
    { u"Gelatin", u"Thickeners", u"Agar-agar", u"1 tsp powder per 1 tbsp", u"Vegan. Must boil to dissolve; sets firmer and at room temperature." },
    { {}, {}, u"Pectin", u"As the package directs", u"For jams and jellies. Needs sugar and acid to set." },
    { {}, {}, u"Cornstarch", u"1:1", u"For puddings and pie fillings only: a soft set, not a firm gel." },
    { u"Xanthan gum", u"Thickeners", u"Psyllium husk", u"2 tsp per 1 tsp", u"Adds fiber and a bread-like chew. Best in gluten-free breads." },
    { {}, {}, u"Chia seeds (ground)", u"1:1", u"Soak in twice as much water first. Leaves specks in baked goods." },
    { {}, {}, u"Guar gum", u"1:1", u"Works best in cold foods such as ice cream and dressings." },
};
// clang-format on

QList<IngredientSubEntry> buildEntries()
{
    // Folds the flat rows into entries in one pass, with the last entry of this list as the one
    // being filled. The first row opens "Butter" with "Coconut oil". The next four rows have no
    // ingredient and add "Olive oil", "Applesauce", "Greek yogurt" and "Avocado" to it. The row
    // for "Milk" then opens the second entry, which leaves "Butter" with five substitutes.
    QList<IngredientSubEntry> entries;
    // The rows have to be visited in table order, because a continuing row says nothing about its
    // ingredient except by its place.
    for (const SubstituteRow &row : substituteRows) {
        // The ingredient alone decides whether an entry begins. Equal names are not merged: a
        // second row naming "Butter" further down would open another entry for it. The new entry
        // starts with no substitutes, as the statement after this one adds the substitute of the
        // opening row as well.
        if (!row.ingredient.isEmpty())
            entries << IngredientSubEntry { .ingredient = row.ingredient.toString(), .category = row.category.toString(), .substitutes = {} };
        // Runs for opening and continuing rows alike, so an entry has at least one substitute.
        // back() must not be called on an empty list, which holds because the first row names an
        // ingredient. It is asked for again on each row instead of being kept in a reference,
        // since appending an entry can move the list's storage and leave such a reference
        // dangling. toString() turns the views of the literals into strings of their own.
        entries.back().substitutes << IngredientSub { .name = row.substitute.toString(), .ratio = row.ratio.toString(), .note = row.note.toString() };
    }
    return entries;
}

// Tells whether the text occurs anywhere in the ingredient's name or in the name of one of its
// substitutes. The query must already be lower-cased, as the names are lower-cased here before
// comparing: "Butter" with its capital would not be found in "butter". An empty query would fit
// each entry, because an empty string is contained in any string; searchSubstitutions() handles
// that case before it gets here.
bool matches(const IngredientSubEntry &entry, const QString &lowerQuery)
{
    // Part of a word is enough: "butter" fits "Butter", "Buttermilk" and "Peanut butter". Accents
    // count, so "crème" finds "Crème fraîche" under sour cream, but "creme" does not.
    if (entry.ingredient.toLower().contains(lowerQuery))
        return true;
    // Stops at the first substitute that fits and gives a plain yes or no, so an entry can't be
    // listed twice. "milk" fits both "Milk + butter" and "Evaporated milk" under heavy cream, yet
    // that entry appears once in the result.
    return std::any_of(
        entry.substitutes.cbegin(), entry.substitutes.cend(), [&lowerQuery](const IngredientSub &sub) { return sub.name.toLower().contains(lowerQuery); });
}

} // namespace

// Hands out a reference to the one shared list, not a copy. A caller can keep the reference after
// the call, since the list is a static object and is not rebuilt or changed once it exists.
const QList<IngredientSubEntry> &ingredientSubstitutions()
{
    // Built on the first call, whether that comes from outside or through searchSubstitutions().
    // Initialization of a local static is thread-safe, so callers arriving together wait for one
    // build and then see the finished list.
    static const QList<IngredientSubEntry> entries = buildEntries();
    return entries;
}

// Returns whole entries in table order, with no ranking and no trimming of their substitutes.
// "honey" gives "White sugar" first, because honey is one of its substitutes, and "Honey" second,
// although the latter is the closer match. The "White sugar" entry still carries all four of its
// substitutes, not just the one that fitted.
QList<IngredientSubEntry> searchSubstitutions(QStringView query)
{
    // Bound by reference so that a search does not build or copy the table before filtering it.
    const QList<IngredientSubEntry> &entries = ingredientSubstitutions();
    // An empty, null or all-blank query means no filter and gives the whole table, so a cleared
    // search box shows everything again. Returning the list by value is cheap here: QList shares
    // its data until one of the copies is changed.
    if (query.trimmed().isEmpty())
        return entries;
    // Done once here rather than for each entry, and it meets the condition that matches() sets.
    // With it "EGG" and "egg" give the same result.
    const QString lowerQuery = query.toString().toLower();
    // A separate list, as the shared one must stay complete for later calls. The entries put into
    // it are copies, so a caller may change the result without affecting the table.
    QList<IngredientSubEntry> found;
    // The number of hits isn't known beforehand, so the inserter appends to the empty list instead
    // of writing into existing places. copy_if keeps the order of its input. For "egg" it takes
    // "Eggs" by its own name and later "Baking powder" by its substitute "Whipped egg whites".
    std::copy_if(
        entries.cbegin(), entries.cend(), std::back_inserter(found), [&lowerQuery](const IngredientSubEntry &entry) { return matches(entry, lowerQuery); });
    // Stays empty when nothing fits, which differs from the blank query that gives everything.
    // "dairy" is such a case: it occurs in a category and in several notes, but in no ingredient
    // or substitute name.
    return found;
}

} // namespace bw
