/*
 * Holds the fixed content of the onboarding book and the two helpers that lay it out. The recipes
 * are a constant list whose order is the order of the pages. A page's number is not stored with
 * its recipe: the caller passes the position plus one to toRoman. Likewise the ingredients are
 * kept as one list in reading order, and ingredientColumns cuts it in two for display. None of the
 * functions changes shared state after the list is first built, so they can be called in any
 * order.
 */
#include "app/ui/screens/onboarding/bookpages.h"

#include <array>

using namespace Qt::StringLiterals;

namespace bw::onboarding {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. It must not become empty, because the book's view model divides by its size to wrap
// page indexes. Fields are named in the order in which BookRecipe declares them, which C++
// requires of such initializers. Picture paths have no leading slash, since the caller puts ":/"
// before them. Each recipe has eight ingredient lines, giving two even columns of four, and each
// preparation is an excerpt that ends in an ellipsis.
const QList<BookRecipe> &bookRecipes()
{
    // clang-format off
    static const QList<BookRecipe> recipes = {
    {
        .title = u"Korean Ground Beef Bowls"_s,
        .blurb = u"Savory-sweet gochujang glaze over rice with crisp veggies and a fried egg."_s,
        .picture = u"assets/images/default_recipes/korean_beef_bowls.png"_s,
        .ingredients = { u"1.5 lbs ground beef"_s, u"4 garlic cloves, minced"_s, u"Fresh ginger, grated"_s, u"1/4 cup soy sauce"_s, u"2 tbsp brown sugar"_s, u"1 tbsp gochujang"_s, u"1 tbsp sesame oil"_s, u"3 cups cooked rice"_s },
        .preparation = u"Heat a skillet over medium-high heat. Add the ground beef and cook until browned, breaking it apart as it cooks. Add garlic and ginger, then stir in soy sauce, brown sugar, gochujang, vinegar, and sesame oil. Simmer until the glaze turns thick and glossy, about 3 to 5 minutes..."_s,
    },
    {
        .title = u"Butter Chicken"_s,
        .blurb = u"Creamy tomato-spiced sauce enveloping tender marinated chicken."_s,
        .picture = u"assets/images/default_recipes/butter_chicken.png"_s,
        .ingredients = { u"2 lbs chicken thighs"_s, u"1 cup yogurt"_s, u"2 tsp garam masala"_s, u"Ginger-garlic paste"_s, u"14 oz tomato sauce"_s, u"1 cup heavy cream"_s, u"3 tbsp butter"_s, u"Fresh cilantro"_s },
        .preparation = u"Whisk the yogurt with lemon juice, ginger-garlic paste, garam masala, cumin, turmeric, and chili powder. Coat the chicken and refrigerate at least 2 hours. Grill or pan-sear the marinated pieces until charred outside but not quite cooked through, then set aside for the sauce..."_s,
    },
    {
        .title = u"Spaghetti alla Carbonara"_s,
        .blurb = u"Silky egg-and-cheese sauce clinging to perfectly cooked pasta."_s,
        .picture = u"assets/images/default_recipes/carbonara.png"_s,
        .ingredients = { u"1 lb spaghetti"_s, u"6 oz guanciale"_s, u"4 egg yolks"_s, u"2 whole eggs"_s, u"1 cup Pecorino Romano"_s, u"Black pepper"_s, u"Reserved pasta water"_s, u"Kosher salt"_s },
        .preparation = u"Start the guanciale in a cold skillet over medium-low heat and let the fat render slowly, 8 to 10 minutes, until golden and crisp. Cook the spaghetti one minute shy of al dente in well-salted water, reserving a cup of the starchy pasta water before draining..."_s,
    },
    {
        .title = u"Mexican Street Tacos"_s,
        .blurb = u"Quick, punchy flavors on warm soft corn tortillas."_s,
        .picture = u"assets/images/default_recipes/street_tacos.png"_s,
        .ingredients = { u"1 lb flank steak"_s, u"12 corn tortillas"_s, u"2 tbsp soy sauce"_s, u"3 limes"_s, u"2 tbsp chili powder"_s, u"1 tsp cumin"_s, u"1 white onion"_s, u"Fresh cilantro"_s },
        .preparation = u"Whisk together soy sauce, lime juice, oil, garlic, chili powder, cumin, and oregano. Toss the steak in the marinade and let it rest at least an hour. Sear in a hot skillet until browned and the sauce has reduced to a glaze, then pile onto warm tortillas..."_s,
    },
    {
        .title = u"Creamy Tuscan Shrimp"_s,
        .blurb = u"Shrimp and crisp bacon in a Parmesan cream with blistered tomatoes and spinach."_s,
        .picture = u"assets/images/default_recipes/tuscan_shrimp.png"_s,
        .ingredients = { u"1.5 lbs raw shrimp"_s, u"4 slices bacon, diced"_s, u"1 pint grape tomatoes"_s, u"4 garlic cloves"_s, u"1 cup heavy cream"_s, u"4 oz Parmesan"_s, u"5 oz baby spinach"_s, u"Fresh basil"_s },
        .preparation = u"Cook the diced bacon in a large skillet until crisp, then set it aside, leaving the drippings. Blister the halved tomatoes with Italian seasoning and red pepper flakes, add the garlic and shrimp, and sear just until pink, 1 to 2 minutes per side..."_s,
    },
    {
        .title = u"Lomo Saltado"_s,
        .blurb = u"Peruvian stir-fried beef with onions, tomatoes, and crispy fries."_s,
        .picture = u"assets/images/default_recipes/lomo_saltado.png"_s,
        .ingredients = { u"1.5 lbs sirloin"_s, u"2 red onions"_s, u"3 tomatoes"_s, u"2 tbsp soy sauce"_s, u"2 tbsp vinegar"_s, u"1 aji amarillo"_s, u"French fries"_s, u"Fresh parsley"_s },
        .preparation = u"Sear the steak in a very hot pan in small batches so it browns rather than steams. Season with salt and pepper and set aside. Stir-fry the onion wedges for a minute, add garlic and aji amarillo, then bring it all back together with soy sauce and vinegar..."_s,
    },
    {
        .title = u"Chicken Potato Gnocchi Soup"_s,
        .blurb = u"A hearty, creamy soup with pillowy gnocchi and tender chicken."_s,
        .picture = u"assets/images/default_recipes/chicken_gnocchi.png"_s,
        .ingredients = { u"2 chicken breasts"_s, u"1 lb potato gnocchi"_s, u"4 cups chicken broth"_s, u"1 cup heavy cream"_s, u"2 cups spinach"_s, u"3 cloves garlic"_s, u"1 onion"_s, u"Fresh thyme"_s },
        .preparation = u"Melt butter with olive oil in a soup pot. Cook the celery until softened, 5 to 7 minutes, then add the garlic. Stir in the carrots and seasonings, pour in the broth, and bring everything to a gentle simmer for the chicken and gnocchi..."_s,
    },
    {
        .title = u"Stuffed Hungarian Wax Peppers"_s,
        .blurb = u"Blistered wax peppers with a sausage and cheese filling, drizzled in chive oil."_s,
        .picture = u"assets/images/default_recipes/stuffed_peppers.png"_s,
        .ingredients = { u"12 Hungarian wax peppers"_s, u"1 lb Italian sausage"_s, u"8 oz cream cheese"_s, u"1 cup sharp cheddar"_s, u"1 cup fresh chives"_s, u"3/4 cup canola oil"_s, u"Red chili flakes"_s, u"Fresh ciabatta"_s },
        .preparation = u"Blend the chives with canola oil and a pinch of salt until smooth and vibrant green. Brown the sausage, breaking it into crumbles, and let it cool before mixing with cream cheese, cheddar, and chili flakes. Slit each pepper, scrape out the seeds, and stuff generously..."_s,
    },
    {
        .title = u"Eggroll Bowl"_s,
        .blurb = u"All the flavor of an egg roll, no wrapper needed."_s,
        .picture = u"assets/images/default_recipes/eggroll_bowl.png"_s,
        .ingredients = { u"2 lbs ground turkey"_s, u"2 bags coleslaw mix"_s, u"Mushrooms, diced"_s, u"1 tbsp hoisin sauce"_s, u"1 tbsp sesame oil"_s, u"Soy sauce"_s, u"Sriracha mayo"_s, u"Sesame seeds"_s },
        .preparation = u"Sear the ground turkey in an even layer without stirring so it caramelizes, then break it up with the diced mushrooms and cook through. Season, add the coleslaw mix with soy, hoisin, and oyster sauce, and toss 5 to 7 minutes until the cabbage turns glossy..."_s,
    },
    {
        .title = u"White Pizza"_s,
        .blurb = u"Garlic cream sauce, mozzarella, ricotta, and fresh herbs."_s,
        .picture = u"assets/images/default_recipes/white_pizza.png"_s,
        .ingredients = { u"1 pizza dough ball"_s, u"1/2 cup ricotta"_s, u"2 cups mozzarella"_s, u"3 cloves garlic"_s, u"2 tbsp olive oil"_s, u"White pizza sauce"_s, u"Fresh basil"_s, u"Red pepper flakes"_s },
        .preparation = u"Preheat the oven to 525°F. Mix softened butter with minced garlic for the base. Stretch the dough into a round, brush it with the garlic butter, then layer on the white sauce, mozzarella, and dollops of ricotta before it goes into the heat..."_s,
    },

    };
    // clang-format on
    return recipes;
}

// Works greedily from the largest numeral down, taking each one as often as it fits. For 1994 it
// takes M and leaves 994, CM and leaves 94, XC and leaves 4, then IV, giving MCMXCIV. Zero and
// negative numbers match no row and give an empty string. There is no upper bound: 4000 comes out
// as MMMM.
QString toRoman(int number)
{
    struct Numeral
    {
        int value;
        // A view is enough, because it points at a string literal, which lasts as long as the
        // program; it also lets the table be constexpr.
        QStringView letters;
    };
    // The rows must stay in falling order, with the subtractive pairs such as 9 and 4 in their
    // places: were 5 tried before 9, the number 9 would come out as VIV. The size must match the
    // rows as well, since an unfilled slot would have the value 0 and the loop below would never
    // get past it.
    static constexpr std::array<Numeral, 13> numerals = { {
        { 1000, u"M" },
        { 900, u"CM" },
        { 500, u"D" },
        { 400, u"CD" },
        { 100, u"C" },
        { 90, u"XC" },
        { 50, u"L" },
        { 40, u"XL" },
        { 10, u"X" },
        { 9, u"IX" },
        { 5, u"V" },
        { 4, u"IV" },
        { 1, u"I" },
    } };
    QString roman;
    for (const Numeral &numeral : numerals) {
        while (number >= numeral.value) {
            roman += numeral.letters;
            number -= numeral.value;
        }
    }
    return roman;
}

// Splits the lines in reading order, down the left column and then down the right, without
// reordering or dropping one.
std::pair<QStringList, QStringList> ingredientColumns(const QStringList &lines)
{
    // Rounds up, so an odd line goes to the left column: 8 lines split into 4 and 4, 7 into 4 and
    // 3, and a single line into 1 and 0.
    const qsizetype left = (lines.size() + 1) / 2;
    // Both calls need a count within the list, which the rounding keeps to: the left half is never
    // larger than the whole. For an empty list or a single line, sliced starts exactly at the end,
    // which is allowed and gives an empty right column.
    return { lines.first(left), lines.sliced(left) };
}

} // namespace bw::onboarding
