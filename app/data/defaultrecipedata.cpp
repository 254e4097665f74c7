/*
 * Builds the thirteen starter recipes and hands them out as one shared, read-only list. Each
 * recipe has a function that returns a filled DefaultRecipeData, and four small helpers make its
 * ingredient lines: a heading, or a food with amount and unit, with an amount only, or with
 * neither. Three recipes are also ingredients of others: the dough and the white sauce of the
 * white pizza, and the béarnaise of the lomo saltado. No call connects them, so a change to one of
 * these has to be carried by hand into the nutrition of the recipe that uses it. defaultRecipes()
 * runs the functions once and fixes their order.
 */
#include "app/data/defaultrecipedata.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Titles the group of ingredients that follows, up to the next heading or the end of the list.
// Grouping goes by position alone, so moving a line past a heading moves it into another group.
DefaultIngredient heading(const QString &name)
{
    // C++ wants designators in the order the fields are declared, and a field that is skipped
    // takes its default. The same holds for the other helpers and for the recipes.
    return { .name = name, .isHeading = true };
}

// The amount stays text, as a cook would write it: "1/4", "1.5", "½" and "2 ¼" all occur below, so
// code that scales or adds amounts has to understand each of these forms. The unit is free text
// too: "cup" stays singular even after 3, while "cloves", "slices" and "bags" are plural.
DefaultIngredient measured(const QString &amount, const QString &unit, const QString &name)
{
    // The three arguments are all strings and come in another order than the fields, amount first
    // and name last. Two swapped arguments would still compile and show up only in the finished
    // recipe, for instance as a food called "tbsp".
    return { .name = name, .amount = amount, .unit = unit };
}

// For foods counted by the piece, such as 4 "large eggs". Garlic comes in both ways: as 4 "garlic
// cloves, minced" here and as 4 "cloves" of "garlic, minced" through measured(), so one food may
// appear under different names and units.
DefaultIngredient counted(const QString &amount, const QString &name)
{
    return { .name = name, .amount = amount };
}

// For foods used to taste, or whose amount is told elsewhere, like the carbonara's pasta water, of
// which the steps set aside 1 cup. A line with nothing but a name differs from a heading only in
// isHeading, so code that tells the two apart has to test that flag and not the missing amount.
DefaultIngredient unmeasured(const QString &name)
{
    // The texts passed in are _s literals, which become a QString without copying their characters
    // at run time; storing one in the field shares the same data.
    return { .name = name };
}

// Each recipe's nutrition is estimated from typical values of its ingredients; a line that uses another
// starter recipe adds that recipe's totals at the share it uses.
DefaultRecipeData koreanBeefBowls()
{
    // The nutrition figures are totals for the whole recipe, and calculatedServings is the number
    // of portions behind them: 3037 / 4 is about 759 calories each. The energy can be checked
    // against the macronutrients at 4, 9 and 4 calories a gram: 165.9 × 4 + 178.9 × 9 + 181.6 × 4
    // is about 3000, close to the 3037 given. Fiber and sugar are parts of the carbohydrates, and
    // the four kinds of fat together, 165.7 here, must not exceed the fat, 178.9.
    return {
        .id = u"default_korean_beef_bowls"_s,
        .title = u"Korean Ground Beef Bowls"_s,
        .description = u"Ground beef in a savory-sweet glaze of soy sauce, brown sugar, gochujang and sesame, spooned over rice with green onions, a fried egg and crisp kimchi. A weeknight favorite that is ready in about 25 minutes."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 15,
        .category = u"Beef"_s,
        .course = u"Main"_s,
        .notes = u"Gochujang, the Korean chili paste, gives the glaze its gentle heat; use a little more for a spicier bowl. Ground turkey or pork works just as well as beef. Leftover beef keeps for 4 days in the fridge and reheats well; fry the eggs fresh."_s,
        .ingredients = {
            heading(u"Sauce"_s),
            measured(u"1/4"_s, u"cup"_s, u"soy sauce"_s),
            measured(u"2"_s, u"tbsp"_s, u"brown sugar"_s),
            measured(u"1"_s, u"tbsp"_s, u"gochujang"_s),
            measured(u"1"_s, u"tbsp"_s, u"sesame oil"_s),
            measured(u"1"_s, u"tbsp"_s, u"rice vinegar"_s),
            heading(u"Beef"_s),
            measured(u"1"_s, u"tbsp"_s, u"vegetable oil"_s),
            measured(u"1.5"_s, u"lb"_s, u"ground beef"_s),
            counted(u"4"_s, u"garlic cloves, minced"_s),
            unmeasured(u"Fresh ginger, grated"_s),
            heading(u"To serve"_s),
            measured(u"3"_s, u"cup"_s, u"cooked rice"_s),
            counted(u"4"_s, u"large eggs"_s),
            counted(u"3"_s, u"green onions, thinly sliced"_s),
            measured(u"1"_s, u"tbsp"_s, u"toasted sesame seeds"_s),
            unmeasured(u"kimchi, for serving (optional)"_s),
        },
        .steps = {
            u"Whisk the soy sauce, brown sugar, gochujang, sesame oil and rice vinegar in a small bowl until the sugar dissolves."_s,
            u"Heat the vegetable oil in a large skillet over medium-high heat. Add the ground beef and cook for 6-8 minutes, breaking it apart as it cooks, until browned. Spoon off any excess fat."_s,
            u"Stir in the garlic and ginger and cook for 1 minute, until fragrant."_s,
            u"Pour the glaze from the bowl into the skillet and simmer for 3-5 minutes, stirring, until it turns thick and glossy and coats the beef."_s,
            u"To serve, fry the eggs in a lightly oiled nonstick skillet until the whites are set and the edges crisp."_s,
            u"Divide the rice among four bowls and top with the glazed meat and a fried egg. Sprinkle with the green onions and sesame seeds and serve with kimchi if you like."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 3037, .protein = 165.9, .fat = 178.9, .carbohydrates = 181.6, .fiber = 5.9, .sugar = 32.3,
            .saturatedFat = 61.5, .transFat = 6.1, .monounsaturatedFat = 79.2, .polyunsaturatedFat = 18.9,
            .cholesterol = 1243, .sodium = 4314, .potassium = 3018, .calcium = 511, .iron = 27.8, .magnesium = 290, .phosphorus = 2023,
            .zinc = 38.0, .copper = 1.66, .manganese = 3.35, .selenium = 206.5,
            .vitaminA = 366, .vitaminC = 11.6, .vitaminD = 4.5, .vitaminE = 6.8, .vitaminK = 111.2,
            .vitaminB1 = 1.26, .vitaminB2 = 2.24, .vitaminB3 = 44.6, .vitaminB5 = 9.7, .vitaminB6 = 3.64, .vitaminB12 = 18.7,
            .folate = 452, .choline = 1116, .water = 1238,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// The course is the word "Main", not the id "main". CourseData::getById() compares letter case and
// finds nothing for it, while translateCourse() lower-cases it first and reaches the main-dish
// message. "Side" and "Sauce", the other courses used in these recipes, behave the same way. A
// course taken from here is therefore a value to translate, not one to look up as it stands.
DefaultRecipeData lomoSaltado()
{
    // The béarnaise counts for a quarter of its own recipe, which makes about 1 cup while ¼ cup is
    // used here. So 1049 / 4, about 262, of the 3442 calories come from it, and 796 / 4 = 199 of
    // the 661 cholesterol. The steps do not follow the order of the headings: the fries are made
    // before the stir-fry although they are listed after it. That is why a step names its group in
    // words, such as "For the stir-fry", and steps cannot be matched to headings by counting.
    return {
        .id = u"default_lomo_saltado"_s,
        .title = u"Lomo Saltado"_s,
        .description = u"Peru's favorite stir-fry: soy-marinated strips of sirloin seared with red onions, tomatoes and ají amarillo, tossed with crisp fries and parsley and served with rice. A spoonful of béarnaise on the side makes it a steakhouse treat."_s,
        .servings = u"4"_s,
        .prepMinutes = 25,
        .cookMinutes = 30,
        .category = u"Beef"_s,
        .course = u"Main"_s,
        .notes = u"Sear the beef in batches in a smoking-hot pan so it browns instead of steaming. Ají amarillo, the Peruvian yellow chili, is sold fresh or frozen in Latin markets; a tablespoon of its paste, or a yellow bell pepper with a pinch of cayenne, does too. Hand-cut russet fries are classic, frozen ones save time. The béarnaise is not traditional, but it is wonderful with the fries."_s,
        .ingredients = {
            heading(u"Marinade"_s),
            measured(u"1.5"_s, u"lb"_s, u"sirloin"_s),
            measured(u"2"_s, u"tbsp"_s, u"soy sauce"_s),
            measured(u"2"_s, u"tbsp"_s, u"vinegar"_s),
            measured(u"1"_s, u"tsp"_s, u"ground cumin"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            heading(u"Stir-fry"_s),
            measured(u"2"_s, u"tbsp"_s, u"vegetable oil"_s),
            counted(u"2"_s, u"red onions"_s),
            counted(u"3"_s, u"tomatoes"_s),
            counted(u"1"_s, u"aji amarillo"_s),
            unmeasured(u"Fresh parsley"_s),
            heading(u"Fries"_s),
            unmeasured(u"French fries"_s),
            unmeasured(u"vegetable oil, for frying"_s),
            measured(u"½"_s, u"tsp"_s, u"salt"_s),
            heading(u"To serve"_s),
            measured(u"¼"_s, u"cup"_s, u"Béarnaise Sauce"_s),
            measured(u"3"_s, u"cup"_s, u"cooked white rice"_s),
        },
        .steps = {
            u"For the marinade, cut the sirloin into thin strips and toss it with the soy sauce, vinegar, cumin and garlic. Leave it while you make the fries."_s,
            u"Heat 2 inches of oil for frying in a heavy pot to 350°F. Fry the French fries in batches for 5-6 minutes until golden and crisp, drain on paper towels and sprinkle with the salt."_s,
            u"For the stir-fry, heat the vegetable oil in a wok or large skillet over high heat until smoking. Sear the beef in two batches, leaving its liquid behind, for about 2 minutes each, then set it aside."_s,
            u"Add the red onions, cut into thick wedges, and stir-fry for 2 minutes. Add the tomatoes, cut into wedges, and the aji amarillo, seeded and sliced, and cook for 1 minute more, until the tomatoes just soften."_s,
            u"Return the beef and its liquid to the stir-fry and toss for 1 minute until glossy. Fold in the fries and the chopped parsley."_s,
            u"Serve at once with the rice, and the Béarnaise Sauce on the side for dipping."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 3442, .protein = 177.7, .fat = 169.5, .carbohydrates = 298.8, .fiber = 26.2, .sugar = 26.2,
            .saturatedFat = 52.5, .transFat = 3.7, .monounsaturatedFat = 84.2, .polyunsaturatedFat = 16.1,
            .cholesterol = 661, .sodium = 3654, .potassium = 6735, .calcium = 430, .iron = 28.4, .magnesium = 455, .phosphorus = 2245,
            .zinc = 35.4, .copper = 1.97, .manganese = 4.51, .selenium = 212.5,
            .vitaminA = 470, .vitaminC = 228.9, .vitaminD = 1.8, .vitaminE = 16.0, .vitaminK = 408.0,
            .vitaminB1 = 2.18, .vitaminB2 = 1.66, .vitaminB3 = 58.4, .vitaminB5 = 9.4, .vitaminB6 = 6.85, .vitaminB12 = 18.0,
            .folate = 570, .choline = 730, .water = 2061,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// Ingredient names are not unique within a recipe. "garam masala" and "Kashmiri chili powder" each
// stand in the marinade and again in the curry, with an amount for each use: 2 and 2 tsp of the
// first, 1 and 1 tsp of the second. Code that keyed the lines by name would lose one of each pair;
// only the position under a heading tells them apart.
DefaultRecipeData butterChicken()
{
    // servings is text and may be a range, while calculatedServings is one number. Here "4-6"
    // counts as 4, the lower end, so a portion has 2821 / 4, about 705 calories; with 6 portions
    // it would be about 470. The white pizza counts its "3-4" at the upper end, so no single rule
    // derives the number from the text and it has to be set by hand. prepMinutes leaves out
    // waiting: it says 15, while the first step marinates for at least 2 hours.
    return {
        .id = u"default_butter_chicken"_s,
        .title = u"Butter Chicken"_s,
        .description = u"Tender pieces of yogurt-marinated chicken thigh in a silky, gently spiced tomato, butter and cream sauce. Milder than a curry-house version and just as comforting with basmati rice or naan."_s,
        .servings = u"4-6"_s,
        .prepMinutes = 15,
        .cookMinutes = 35,
        .category = u"Chicken"_s,
        .course = u"Main"_s,
        .notes = u"For the deepest flavor, marinate the chicken overnight. Ginger-garlic paste is sold in jars in Indian groceries; 2 tbsp of equal parts grated ginger and garlic is the same. Kashmiri chili powder gives a deep red color without much heat; if you use cayenne instead, halve the amount. The sauce freezes well for up to 3 months."_s,
        .ingredients = {
            heading(u"Marinade"_s),
            measured(u"2"_s, u"lb"_s, u"chicken thighs"_s),
            measured(u"1"_s, u"cup"_s, u"yogurt"_s),
            measured(u"1"_s, u"tbsp"_s, u"lemon juice"_s),
            unmeasured(u"Ginger-garlic paste"_s),
            measured(u"2"_s, u"tsp"_s, u"garam masala"_s),
            measured(u"1"_s, u"tsp"_s, u"ground turmeric"_s),
            measured(u"1"_s, u"tsp"_s, u"Kashmiri chili powder"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            heading(u"Curry"_s),
            measured(u"3"_s, u"tbsp"_s, u"butter"_s),
            measured(u"1"_s, u"tbsp"_s, u"vegetable oil"_s),
            counted(u"1"_s, u"large onion, finely chopped"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tbsp"_s, u"grated fresh ginger"_s),
            measured(u"2"_s, u"tsp"_s, u"garam masala"_s),
            measured(u"1"_s, u"tsp"_s, u"ground cumin"_s),
            measured(u"1"_s, u"tsp"_s, u"Kashmiri chili powder"_s),
            measured(u"14"_s, u"oz"_s, u"tomato sauce"_s),
            measured(u"1"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"1"_s, u"tsp"_s, u"sugar"_s),
            measured(u"1"_s, u"tbsp"_s, u"dried fenugreek leaves (kasuri methi), crushed"_s),
            heading(u"To serve"_s),
            unmeasured(u"Fresh cilantro"_s),
            unmeasured(u"cooked basmati rice or naan"_s),
        },
        .steps = {
            u"For the marinade, cut the chicken into bite-size pieces. Whisk the yogurt with the lemon juice, ginger-garlic paste, garam masala, turmeric, chili powder and salt in a bowl, add the chicken and coat it well, then cover and refrigerate for at least 2 hours or overnight."_s,
            u"For the curry, heat 1 tbsp of the butter with the oil in a large, deep skillet over medium-high heat. Brown the chicken in batches for 3-4 minutes per side, until charred outside but not cooked through, and set it aside."_s,
            u"Lower the heat to medium, add the remaining butter and the onion and cook for 8-10 minutes until soft and golden."_s,
            u"Stir in the garlic, ginger, garam masala, cumin and chili powder and cook for 1 minute until fragrant."_s,
            u"Add the tomato sauce and sugar and simmer for 10 minutes, stirring now and then. For a smooth sauce, blend it with a stick blender."_s,
            u"Stir in the cream and the fenugreek leaves, return the chicken with its juices and simmer for 8-10 minutes until the chicken is cooked through and the sauce has thickened. Season with salt to taste."_s,
            u"Scatter with chopped cilantro and serve with basmati rice or naan."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2821, .protein = 207.2, .fat = 183.6, .carbohydrates = 92.0, .fiber = 18.2, .sugar = 48.7,
            .saturatedFat = 93.3, .transFat = 4.3, .monounsaturatedFat = 57.9, .polyunsaturatedFat = 15.8,
            .cholesterol = 1264, .sodium = 4897, .potassium = 4582, .calcium = 879, .iron = 19.7, .magnesium = 401, .phosphorus = 2303,
            .zinc = 20.6, .copper = 1.30, .manganese = 2.40, .selenium = 216.9,
            .vitaminA = 1370, .vitaminC = 64.3, .vitaminD = 4.7, .vitaminE = 14.6, .vitaminK = 77.9,
            .vitaminB1 = 1.45, .vitaminB2 = 2.75, .vitaminB3 = 59.2, .vitaminB5 = 13.2, .vitaminB6 = 5.00, .vitaminB12 = 5.8,
            .folate = 190, .choline = 693, .water = 1582,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// The list has no headings, which is as valid as a grouped one, so code that walks the lines has
// to accept foods that no heading precedes. The lines stand in the order the steps use them: oil,
// turkey and mushrooms first, then the aromatics, the coleslaw mix and the sauces, and the
// garnishes last. A new ingredient belongs at the place where its step comes.
DefaultRecipeData eggRollBowl()
{
    // Mushrooms, soy sauce, sriracha mayo and sesame seeds carry no amount, so the totals cannot
    // be worked out again from the ingredient lines alone. When a measured line changes, shift the
    // totals by the difference that line makes instead of adding everything up anew. The
    // macronutrients check out exactly here: 194.0 × 4 + 134.0 × 9 + 79.0 × 4 = 776 + 1206 + 316 =
    // 2298, the calories given, or 383 for each of 6 portions.
    return {
        .id = u"default_eggroll_bowl"_s,
        .title = u"Eggroll Bowl"_s,
        .description = u"All the flavor of an egg roll, no wrapper needed: caramelized ground turkey and mushrooms stir-fried with coleslaw mix, garlic, ginger and a soy, hoisin and oyster sauce glaze, finished with sriracha mayo and sesame seeds."_s,
        .servings = u"6"_s,
        .prepMinutes = 10,
        .cookMinutes = 20,
        .category = u"Meat"_s,
        .course = u"Main"_s,
        .notes = u"Let the turkey sit undisturbed in the hot pan so it browns; stirring too soon makes it steam. For the sriracha mayo, stir 1 tbsp sriracha into ¼ cup mayonnaise. Ground pork or chicken works too, and for crunch, crumble a few fried wonton strips over each bowl."_s,
        .ingredients = {
            measured(u"1"_s, u"tbsp"_s, u"sesame oil"_s),
            measured(u"2"_s, u"lb"_s, u"ground turkey"_s),
            unmeasured(u"Mushrooms, diced"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tbsp"_s, u"grated fresh ginger"_s),
            measured(u"2"_s, u"bags"_s, u"coleslaw mix"_s),
            unmeasured(u"Soy sauce"_s),
            measured(u"1"_s, u"tbsp"_s, u"hoisin sauce"_s),
            measured(u"1"_s, u"tbsp"_s, u"oyster sauce"_s),
            counted(u"3"_s, u"green onions, thinly sliced"_s),
            unmeasured(u"Sriracha mayo"_s),
            unmeasured(u"Sesame seeds"_s),
        },
        .steps = {
            u"Heat the oil in a large skillet or wok over medium-high heat. Spread the ground turkey in an even layer and sear it without stirring for 4-5 minutes, until it caramelizes underneath."_s,
            u"Break the meat up, add the diced mushrooms and cook for 5-6 minutes more, until the turkey is cooked through and the mushrooms have browned."_s,
            u"Stir in the garlic and ginger and cook for 1 minute."_s,
            u"Add the coleslaw mix with the soy sauce, hoisin sauce and oyster sauce and toss for 5-7 minutes, until the cabbage turns glossy but still has some crunch."_s,
            u"Divide among six bowls, drizzle with the sriracha mayo and finish with the green onions and a scattering of the seeds."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2298, .protein = 194.0, .fat = 134.0, .carbohydrates = 79.0, .fiber = 23.4, .sugar = 35.0,
            .saturatedFat = 29.7, .transFat = 0.6, .monounsaturatedFat = 44.1, .polyunsaturatedFat = 48.3,
            .cholesterol = 723, .sodium = 5000, .potassium = 4689, .calcium = 652, .iron = 13.9, .magnesium = 351, .phosphorus = 2090,
            .zinc = 26.8, .copper = 1.82, .manganese = 1.61, .selenium = 286.0,
            .vitaminA = 554, .vitaminC = 235.4, .vitaminD = 1.8, .vitaminE = 5.3, .vitaminK = 648.5,
            .vitaminB1 = 0.89, .vitaminB2 = 2.65, .vitaminB3 = 75.5, .vitaminB5 = 10.9, .vitaminB6 = 5.31, .vitaminB12 = 9.8,
            .folate = 368, .choline = 598, .water = 1861,
            .calculatedServings = 6,
        },
        // clang-format on
    };
}

// The id is a text of its own and not made from the title: "Spaghetti alla Carbonara" has
// "default_carbonara". The title can thus be reworded while the id stays, and code that built the
// id from the title would miss this recipe. The thirteen ids all begin with "default_" and all
// differ; a new recipe needs one that is not yet taken.
DefaultRecipeData carbonara()
{
    // The reserved pasta water is not something to buy: step two sets it aside before draining,
    // and step four loosens the sauce with it. Those two steps have to keep their order, or the
    // water is gone when it is needed. vitaminC is written out as 0.0, since a designator left out
    // would hand the value over to the field's default. The energy check gives 129.3 × 4 + 129.0 ×
    // 9 + 347.8 × 4, about 3069, against 3109, and a portion has about 777 calories.
    return {
        .id = u"default_carbonara"_s,
        .title = u"Spaghetti alla Carbonara"_s,
        .description = u"The Roman classic: spaghetti tossed with crisp guanciale, egg yolks, whole eggs, Pecorino Romano and plenty of black pepper, loosened with starchy pasta water. Silky and rich without a drop of cream."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 20,
        .category = u"Pasta"_s,
        .course = u"Main"_s,
        .notes = u"Take the pan off the heat before the eggs go in and keep tossing: the heat of the pasta turns them into a silky sauce instead of scrambling them. Guanciale is traditional; pancetta or thick-cut bacon works in a pinch. Grate the Pecorino finely so it melts into the sauce."_s,
        .ingredients = {
            measured(u"1"_s, u"lb"_s, u"spaghetti"_s),
            measured(u"6"_s, u"oz"_s, u"guanciale"_s),
            counted(u"4"_s, u"egg yolks"_s),
            counted(u"2"_s, u"whole eggs"_s),
            measured(u"1"_s, u"cup"_s, u"Pecorino Romano"_s),
            unmeasured(u"Black pepper"_s),
            unmeasured(u"Reserved pasta water"_s),
            unmeasured(u"Kosher salt"_s),
        },
        .steps = {
            u"Cut the guanciale into small strips. Start it in a cold skillet over medium-low heat and let the fat render slowly, 8 to 10 minutes, until golden and crisp. Turn off the heat."_s,
            u"Meanwhile, bring a large pot of water to a boil and season it well with kosher salt. Cook the spaghetti one minute shy of al dente, then scoop out 1 cup of the starchy pasta water before draining."_s,
            u"Whisk the egg yolks, whole eggs, finely grated Pecorino Romano and plenty of black pepper in a bowl into a thick paste."_s,
            u"Add the drained spaghetti to the skillet and toss it in the fat. Let it cool for a minute, then pour in the egg mixture with a splash of the reserved pasta water and toss quickly until creamy and glossy, adding more water as needed."_s,
            u"Serve at once, with more Pecorino and black pepper at the table."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 3109, .protein = 129.3, .fat = 129.0, .carbohydrates = 347.8, .fiber = 15.5, .sugar = 14.0,
            .saturatedFat = 49.6, .transFat = 1.4, .monounsaturatedFat = 51.9, .polyunsaturatedFat = 17.6,
            .cholesterol = 1318, .sodium = 3287, .potassium = 1700, .calcium = 1120, .iron = 20.5, .magnesium = 318, .phosphorus = 2048,
            .zinc = 13.1, .copper = 1.63, .manganese = 4.68, .selenium = 406.8,
            .vitaminA = 583, .vitaminC = 0.0, .vitaminD = 7.0, .vitaminE = 4.1, .vitaminK = 9.2,
            .vitaminB1 = 4.75, .vitaminB2 = 3.10, .vitaminB3 = 38.9, .vitaminB5 = 6.9, .vitaminB6 = 1.45, .vitaminB12 = 4.1,
            .folate = 1230, .choline = 1039, .water = 234,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// Leans on two other starter recipes in its text as well as in its numbers. The notes send the
// cook to the Pizza Dough and the White Pizza Sauce by title, so renaming either of them means
// changing these notes too. The ingredient lines are looser, "pizza dough ball" and "White pizza
// sauce", and a search for the exact titles, letter case included, finds neither line.
DefaultRecipeData whitePizza()
{
    // The dough recipe makes two balls and one is used, so half of its totals count here: 2082 / 2
    // = 1041 calories and 369.4 / 2 = 184.7 of carbohydrates. The sauce recipe makes enough for
    // one 12-inch pizza, the size stretched here, and its full batch brings 659 calories and 24.0
    // of carbohydrates. Together that is 1700 of the 2926 calories and 208.7 of the 221.7
    // carbohydrates, with the rest left to oil, cheese and the other lines. New figures in either
    // recipe have to be followed up here.
    return {
        .id = u"default_white_pizza"_s,
        .title = u"White Pizza"_s,
        .description = u"A garlicky pizza bianca: a crust brushed with garlic oil under a creamy white sauce, mozzarella, dollops of ricotta and Parmesan, finished with fresh basil and a pinch of red pepper flakes."_s,
        .servings = u"3-4"_s,
        .prepMinutes = 20,
        .cookMinutes = 10,
        .category = u"Pizza"_s,
        .course = u"Main"_s,
        .notes = u"Make the Pizza Dough and the White Pizza Sauce first. The dough recipe makes two balls, so freeze the second for another night. A pizza stone or steel preheated for 45 minutes gives the crispest base."_s,
        .ingredients = {
            heading(u"Base"_s),
            counted(u"1"_s, u"pizza dough ball"_s),
            measured(u"2"_s, u"tbsp"_s, u"olive oil"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic"_s),
            unmeasured(u"White pizza sauce"_s),
            unmeasured(u"all-purpose flour, for dusting"_s),
            heading(u"Toppings"_s),
            measured(u"2"_s, u"cup"_s, u"mozzarella"_s),
            measured(u"1/2"_s, u"cup"_s, u"ricotta"_s),
            measured(u"¼"_s, u"cup"_s, u"grated Parmesan"_s),
            unmeasured(u"Red pepper flakes"_s),
            unmeasured(u"Fresh basil"_s),
        },
        .steps = {
            u"Set a pizza stone or an upturned baking sheet on the lowest rack and preheat the oven to 525°F for at least 30 minutes."_s,
            u"For the base, mince the garlic and stir it into the olive oil."_s,
            u"With a little flour for dusting, stretch the pizza dough ball into a 12-inch round on the counter and lay it on a sheet of parchment. Brush it all over with the garlic oil, then spread the white pizza sauce on top, leaving a 1-inch border."_s,
            u"Add the toppings: scatter over the mozzarella, add dollops of ricotta and sprinkle with the Parmesan and red pepper flakes."_s,
            u"Slide the pizza, on its parchment, onto the hot stone and bake for 8-10 minutes, until the crust is deep golden and the cheese is bubbling and spotted brown."_s,
            u"Top with torn basil, let it rest for 2 minutes, then slice and serve."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2926, .protein = 120.8, .fat = 171.6, .carbohydrates = 221.7, .fiber = 8.5, .sugar = 13.9,
            .saturatedFat = 83.3, .transFat = 4.2, .monounsaturatedFat = 64.1, .polyunsaturatedFat = 12.3,
            .cholesterol = 414, .sodium = 5260, .potassium = 995, .calcium = 2227, .iron = 14.6, .magnesium = 175, .phosphorus = 1781,
            .zinc = 12.7, .copper = 0.65, .manganese = 2.65, .selenium = 177.9,
            .vitaminA = 1167, .vitaminC = 7.3, .vitaminD = 4.4, .vitaminE = 9.3, .vitaminK = 55.7,
            .vitaminB1 = 2.73, .vitaminB2 = 2.83, .vitaminB3 = 21.7, .vitaminB5 = 3.0, .vitaminB6 = 0.66, .vitaminB12 = 6.9,
            .folate = 617, .choline = 130, .water = 590,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// No oil or butter is listed: the tomatoes and the shrimp cook in the drippings that step two
// leaves in the pan. The bacon step therefore has to stay ahead of them, and a version without
// bacon would need a fat of its own. Preparation is split between lines and steps: the bacon is
// "diced" in its line, while the garlic is minced, the tomatoes halved and the Parmesan grated
// only in the steps. When a line is reworded, read its step as well.
DefaultRecipeData tuscanShrimp()
{
    // The check by macronutrients may also land above the stated energy: 203.5 × 4 + 146.5 × 9 +
    // 31.6 × 4 is about 2259 against 2231. The factors 4, 9 and 4 are rounded, so a gap of about
    // one percent is no sign of a typing error, whereas a misplaced decimal point in the fat would
    // be off by far more. The kinds of fat add up to 138.2, within the 146.5 in total. A portion
    // has 2231 / 4, about 558 calories.
    return {
        .id = u"default_tuscan_shrimp"_s,
        .title = u"Creamy Tuscan Shrimp"_s,
        .description = u"Juicy seared shrimp and crisp bacon in a garlicky Parmesan cream sauce with blistered grape tomatoes and spinach. Ready in 30 minutes; serve it over pasta or rice, or with crusty bread."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 20,
        .category = u"Seafood"_s,
        .course = u"Main"_s,
        .notes = u"Pat the shrimp very dry so they sear rather than steam, and take them out as soon as they turn pink; they finish cooking in the sauce. The bacon and Parmesan are salty, so taste before adding any more salt."_s,
        .ingredients = {
            measured(u"4"_s, u"slices"_s, u"bacon, diced"_s),
            measured(u"1.5"_s, u"lb"_s, u"raw shrimp"_s),
            measured(u"½"_s, u"tsp"_s, u"salt"_s),
            measured(u"1"_s, u"pint"_s, u"grape tomatoes"_s),
            measured(u"1"_s, u"tsp"_s, u"Italian seasoning"_s),
            measured(u"½"_s, u"tsp"_s, u"red pepper flakes"_s),
            counted(u"4"_s, u"garlic cloves"_s),
            measured(u"½"_s, u"cup"_s, u"chicken broth"_s),
            measured(u"1"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"4"_s, u"oz"_s, u"Parmesan"_s),
            measured(u"5"_s, u"oz"_s, u"baby spinach"_s),
            unmeasured(u"Fresh basil"_s),
        },
        .steps = {
            u"Peel and devein the shrimp if needed, pat them dry and season them with the salt."_s,
            u"Cook the diced bacon in a large skillet over medium heat until crisp, then lift it out and set it aside, leaving the drippings in the pan."_s,
            u"Add the halved grape tomatoes with the Italian seasoning and red pepper flakes and cook for 3-4 minutes, until the tomatoes blister and begin to burst."_s,
            u"Add the minced garlic and the shrimp and sear for 1-2 minutes per side, just until pink, then move the shrimp to a plate."_s,
            u"Pour in the broth and scrape up the browned bits, then stir in the cream and the grated Parmesan and simmer for 3-4 minutes until slightly thickened."_s,
            u"Stir in the spinach until it wilts, return the shrimp and bacon and simmer for 1 minute more. Scatter with torn basil and serve."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2231, .protein = 203.5, .fat = 146.5, .carbohydrates = 31.6, .fiber = 7.9, .sugar = 19.6,
            .saturatedFat = 81.7, .transFat = 3.1, .monounsaturatedFat = 43.0, .polyunsaturatedFat = 10.4,
            .cholesterol = 1485, .sodium = 6398, .potassium = 4010, .calcium = 1994, .iron = 9.6, .magnesium = 490, .phosphorus = 3224,
            .zinc = 14.8, .copper = 2.60, .manganese = 1.95, .selenium = 307.7,
            .vitaminA = 1911, .vitaminC = 120.3, .vitaminD = 4.7, .vitaminE = 12.5, .vitaminK = 760.4,
            .vitaminB1 = 0.62, .vitaminB2 = 1.30, .vitaminB3 = 26.1, .vitaminB5 = 3.9, .vitaminB6 = 2.05, .vitaminB12 = 10.1,
            .folate = 420, .choline = 663, .water = 1256,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// Category and course answer different questions, the kind of dish and its place in the meal, so a
// soup can be a main course. Both fields are plain text, and swapping them would compile. The
// mistake would also be half hidden: translateCourse() knows "Soup" as a course and gives it a
// name, while translateCategory() has no key "main" and would hand "Main" back untranslated.
DefaultRecipeData chickenGnocchiSoup()
{
    // cookMinutes follows from the steps: 8 minutes to brown the chicken, 6-8 for the vegetables,
    // 2 for garlic and flour, 15 to simmer and 3-4 for the gnocchi make 34 to 37, given as 35. A
    // step that gets longer should move this number along. The energy check gives 153.4 × 4 +
    // 144.5 × 9 + 227.8 × 4, about 2825, against 2852, and each of the 6 portions has about 475
    // calories.
    return {
        .id = u"default_gnocchi_soup"_s,
        .title = u"Chicken Potato Gnocchi Soup"_s,
        .description = u"A hearty, creamy soup of chicken, pillowy potato gnocchi, carrots, celery and spinach in a thyme-scented broth, inspired by the restaurant favorite."_s,
        .servings = u"6"_s,
        .prepMinutes = 15,
        .cookMinutes = 35,
        .category = u"Soup"_s,
        .course = u"Main"_s,
        .notes = u"Add the gnocchi only a few minutes before serving so they stay tender. They keep soaking up broth as the soup stands, so thin any leftovers with a splash of broth. For a shortcut, use 3 cups of shredded rotisserie chicken and add it with the gnocchi."_s,
        .ingredients = {
            measured(u"2"_s, u"tbsp"_s, u"unsalted butter"_s),
            measured(u"1"_s, u"tbsp"_s, u"olive oil"_s),
            counted(u"2"_s, u"chicken breasts"_s),
            counted(u"1"_s, u"onion"_s),
            counted(u"2"_s, u"celery stalks, diced"_s),
            counted(u"2"_s, u"carrots, diced"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic"_s),
            measured(u"¼"_s, u"cup"_s, u"all-purpose flour"_s),
            measured(u"4"_s, u"cup"_s, u"chicken broth"_s),
            unmeasured(u"Fresh thyme"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            measured(u"½"_s, u"tsp"_s, u"black pepper"_s),
            measured(u"1"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"1"_s, u"lb"_s, u"potato gnocchi"_s),
            measured(u"2"_s, u"cup"_s, u"spinach"_s),
            measured(u"¼"_s, u"cup"_s, u"grated Parmesan"_s),
        },
        .steps = {
            u"Melt the butter with the olive oil in a large soup pot over medium heat."_s,
            u"Brown the breasts for 4 minutes per side and set them aside; they finish cooking in the soup."_s,
            u"Dice the onion and cook it with the celery and carrots for 6-8 minutes until softened. Stir in the minced garlic for 1 minute, then sprinkle over the flour and stir for 1 minute more."_s,
            u"Gradually whisk in the broth, add a few sprigs of thyme, the salt and pepper and return the chicken. Simmer for 15 minutes, until the chicken is cooked through."_s,
            u"Lift out the meat, shred it with two forks and return it to the pot, discarding the thyme stems. Stir in the cream and the gnocchi and simmer gently for 3-4 minutes, until the gnocchi float."_s,
            u"Stir in the spinach and Parmesan until the spinach wilts. Taste for salt and serve hot."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2852, .protein = 153.4, .fat = 144.5, .carbohydrates = 227.8, .fiber = 17.0, .sugar = 23.7,
            .saturatedFat = 76.5, .transFat = 3.5, .monounsaturatedFat = 41.0, .polyunsaturatedFat = 9.2,
            .cholesterol = 680, .sodium = 8465, .potassium = 3908, .calcium = 696, .iron = 11.4, .magnesium = 310, .phosphorus = 1702,
            .zinc = 8.3, .copper = 0.77, .manganese = 2.49, .selenium = 162.0,
            .vitaminA = 2774, .vitaminC = 50.9, .vitaminD = 6.0, .vitaminE = 8.9, .vitaminK = 360.3,
            .vitaminB1 = 1.45, .vitaminB2 = 1.90, .vitaminB3 = 61.0, .vitaminB5 = 7.2, .vitaminB6 = 4.85, .vitaminB12 = 2.2,
            .folate = 380, .choline = 437, .water = 1982,
            .calculatedServings = 6,
        },
        // clang-format on
    };
}

// The three limes in one line serve two purposes: step one presses the juice of 2 into the
// marinade and cuts the third into the wedges that the last step serves. The line stands under
// "Steak" although part of it goes to the table, so dropping a lime leaves one of these steps
// short. The marinating limit of 1 to 8 hours is told both in the notes and in step two; change
// them together.
DefaultRecipeData streetTacos()
{
    // The times add up to 30 minutes and leave out the marinating, which takes at least an hour,
    // so they measure work and not how early to begin. The 12 tortillas make 3 tacos for each of 4
    // portions, at 1823 / 4, about 456 calories a portion. Fiber and sugar together are 51.8, well
    // within the 187.6 of carbohydrates. The energy check gives about 1858, a little above the
    // stated 1823.
    return {
        .id = u"default_street_tacos"_s,
        .title = u"Mexican Street Tacos"_s,
        .description = u"Quick, punchy street tacos: flank steak marinated in soy sauce, lime, garlic, chili powder and cumin, seared to a glaze and chopped small, piled onto warm corn tortillas with onion, cilantro and lime."_s,
        .servings = u"4"_s,
        .prepMinutes = 15,
        .cookMinutes = 15,
        .category = u"Tacos"_s,
        .course = u"Main"_s,
        .notes = u"Marinate for at least 1 hour and no more than 8 hours; longer and the lime turns the meat mushy. Slice the steak across the grain before chopping for the most tender bites. If the tortillas are thin, double them up the way taquerías do."_s,
        .ingredients = {
            heading(u"Steak"_s),
            measured(u"1"_s, u"lb"_s, u"flank steak"_s),
            measured(u"2"_s, u"tbsp"_s, u"soy sauce"_s),
            counted(u"3"_s, u"limes"_s),
            measured(u"2"_s, u"tbsp"_s, u"vegetable oil"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"2"_s, u"tbsp"_s, u"chili powder"_s),
            measured(u"1"_s, u"tsp"_s, u"cumin"_s),
            measured(u"1"_s, u"tsp"_s, u"dried oregano"_s),
            measured(u"½"_s, u"tsp"_s, u"salt"_s),
            heading(u"To serve"_s),
            counted(u"12"_s, u"corn tortillas"_s),
            counted(u"1"_s, u"white onion"_s),
            unmeasured(u"Fresh cilantro"_s),
            unmeasured(u"salsa verde, for serving"_s),
        },
        .steps = {
            u"For the steak marinade, squeeze the juice of 2 limes into a shallow dish and cut the third lime into wedges. Whisk in the soy sauce, oil, garlic, chili powder, cumin, oregano and salt."_s,
            u"Add the flank steak and turn it to coat, then cover and refrigerate for 1 to 8 hours."_s,
            u"Heat a cast-iron skillet over high heat. Lift the steak out of the marinade and sear it for 3-4 minutes per side until browned, then pour in the marinade and let it bubble until it has reduced to a glaze. Let the steak rest for 5 minutes, then slice it thinly across the grain and chop it into small pieces."_s,
            u"To serve, warm the tortillas in a dry skillet for 30 seconds per side, finely dice the onion and chop the cilantro."_s,
            u"Pile the chopped meat onto the tortillas, top with the onion and cilantro and serve with the lime wedges and salsa verde."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 1823, .protein = 124.4, .fat = 67.8, .carbohydrates = 187.6, .fiber = 34.9, .sugar = 16.9,
            .saturatedFat = 15.3, .transFat = 1.2, .monounsaturatedFat = 32.0, .polyunsaturatedFat = 10.3,
            .cholesterol = 322, .sodium = 3653, .potassium = 3161, .calcium = 579, .iron = 18.6, .magnesium = 386, .phosphorus = 1854,
            .zinc = 20.5, .copper = 1.10, .manganese = 2.20, .selenium = 133.2,
            .vitaminA = 178, .vitaminC = 125.0, .vitaminD = 0.5, .vitaminE = 9.9, .vitaminK = 65.7,
            .vitaminB1 = 0.90, .vitaminB2 = 1.10, .vitaminB3 = 34.6, .vitaminB5 = 3.8, .vitaminB6 = 3.35, .vitaminB12 = 12.7,
            .folate = 130, .choline = 397, .water = 777,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// The steps refer back to one another by position. The last one speaks of "the bright green
// dressing from the first step", meaning the chive oil, without naming it. Putting a new step
// ahead of the chive oil, or moving the oil further down, would make that sentence point at the
// wrong step. The headings keep the same order, with the oil first, although it reaches the dish
// last.
DefaultRecipeData stuffedPeppers()
{
    // The 12 peppers give 2 to each of 6 portions, and 4785 / 6 is 797.5 calories a portion. Fat
    // decides the energy here: 389.5 × 9 is about 3506 of the 4782 that the check gives, with 536
    // from protein and 740 from carbohydrates. A change to the oil, the sausage or the cheeses
    // therefore moves the totals far more than one to the peppers. The kinds of fat add up to
    // 359.0, within the 389.5.
    return {
        .id = u"default_stuffed_peppers"_s,
        .title = u"Stuffed Hungarian Wax Peppers"_s,
        .description = u"Hungarian wax peppers filled with Italian sausage, cream cheese, sharp cheddar and chili flakes, roasted until blistered and drizzled with a vivid green chive oil. Serve with ciabatta to mop up the oil."_s,
        .servings = u"6"_s,
        .prepMinutes = 25,
        .cookMinutes = 35,
        .category = u"Meat"_s,
        .course = u"Main"_s,
        .notes = u"Wax peppers range from mild to quite hot; wear gloves while you seed them and keep your hands away from your eyes. The chive oil keeps for 3 days in the fridge and is lovely on eggs and potatoes too. The filled peppers can wait, covered, in the fridge for a day before baking."_s,
        .ingredients = {
            heading(u"Chive oil"_s),
            measured(u"1"_s, u"cup"_s, u"fresh chives"_s),
            measured(u"3/4"_s, u"cup"_s, u"canola oil"_s),
            measured(u"1"_s, u"pinch"_s, u"salt"_s),
            heading(u"Peppers"_s),
            counted(u"12"_s, u"Hungarian wax peppers"_s),
            measured(u"1"_s, u"lb"_s, u"Italian sausage"_s),
            measured(u"8"_s, u"oz"_s, u"cream cheese"_s),
            measured(u"1"_s, u"cup"_s, u"sharp cheddar"_s),
            unmeasured(u"Red chili flakes"_s),
            heading(u"To serve"_s),
            unmeasured(u"Fresh ciabatta"_s),
        },
        .steps = {
            u"For the chive oil, blend the chives with the canola oil and the salt until smooth and vibrant green. Strain it through a fine sieve if you like a clear oil."_s,
            u"For the peppers, heat the oven to 400°F. Brown the sausage in a skillet over medium-high heat for 7-8 minutes, breaking it into crumbles, then drain off the fat and let it cool for 10 minutes."_s,
            u"Soften the cream cheese and mix it with the cooled sausage, the shredded cheddar and the chili flakes until evenly combined."_s,
            u"Slit each wax pepper lengthwise, scrape out the seeds and stuff generously with the filling. Lay the peppers on a baking sheet lined with parchment."_s,
            u"Bake for 20-25 minutes, until the peppers are blistered and tender and the filling is bubbling and golden."_s,
            u"To serve, drizzle with the bright green dressing from the first step and bring warm, sliced ciabatta to the table."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 4785, .protein = 134.0, .fat = 389.5, .carbohydrates = 185.0, .fiber = 11.0, .sugar = 24.0,
            .saturatedFat = 114.0, .transFat = 2.0, .monounsaturatedFat = 178.0, .polyunsaturatedFat = 65.0,
            .cholesterol = 590, .sodium = 5950, .potassium = 2490, .calcium = 1220, .iron = 13.6, .magnesium = 230, .phosphorus = 1740,
            .zinc = 17.2, .copper = 1.08, .manganese = 1.76, .selenium = 170.0,
            .vitaminA = 1190, .vitaminC = 278.0, .vitaminD = 1.9, .vitaminE = 32.0, .vitaminK = 260.0,
            .vitaminB1 = 3.30, .vitaminB2 = 2.50, .vitaminB3 = 32.3, .vitaminB5 = 4.8, .vitaminB6 = 2.80, .vitaminB12 = 6.0,
            .folate = 440, .choline = 380, .water = 780,
            .calculatedServings = 6,
        },
        // clang-format on
    };
}

// Part of whitePizza(), which takes the whole batch. The yield, about 1 cup or enough for one
// 12-inch pizza, is told only in the notes, and it is the yield and not the number of servings
// that sets the share another recipe uses. If a batch is made larger, the pizza no longer takes
// all of it, and its nutrition has to be worked out with the new share.
DefaultRecipeData whitePizzaSauce()
{
    // The amounts include "⅓" and "⅛", which occur in no other starter recipe, so a parser tried
    // only on halves and quarters would fail here first. The 4 servings match the 4 portions
    // counted for the pizza: 659 / 4, about 165 calories of sauce, goes with each portion of it.
    // The energy check gives 17.8 × 4 + 55.5 × 9 + 24.0 × 4, about 667, against 659.
    return {
        .id = u"default_white_pizza_sauce"_s,
        .title = u"White Pizza Sauce"_s,
        .description = u"A quick, garlicky cream sauce thickened with a little flour and finished with Parmesan: the base of a white pizza, and lovely on flatbreads and pasta too."_s,
        .servings = u"4"_s,
        .prepMinutes = 5,
        .cookMinutes = 10,
        .category = u"Sauce"_s,
        .course = u"Sauce"_s,
        .notes = u"Makes about 1 cup, enough for one 12-inch pizza. It keeps for 4 days in the fridge; warm it gently with a splash of milk to loosen it."_s,
        .ingredients = {
            measured(u"2"_s, u"tbsp"_s, u"unsalted butter"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"2"_s, u"tbsp"_s, u"all-purpose flour"_s),
            measured(u"½"_s, u"cup"_s, u"whole milk"_s),
            measured(u"¼"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"⅓"_s, u"cup"_s, u"grated Parmesan"_s),
            measured(u"¼"_s, u"tsp"_s, u"dried oregano"_s),
            measured(u"¼"_s, u"tsp"_s, u"salt"_s),
            measured(u"⅛"_s, u"tsp"_s, u"black pepper"_s),
            measured(u"1"_s, u"pinch"_s, u"ground nutmeg"_s),
        },
        .steps = {
            u"Melt the butter in a small saucepan over medium-low heat. Add the garlic and cook for 1 minute without letting it brown."_s,
            u"Whisk in the flour and keep whisking for 1 minute."_s,
            u"Slowly whisk in the milk and cream until smooth, then simmer for 2-3 minutes, whisking, until the sauce is thick enough to coat a spoon."_s,
            u"Off the heat, stir in the Parmesan, oregano, salt, pepper and nutmeg. Let it cool a little before spreading; it thickens as it cools."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 659, .protein = 17.8, .fat = 55.5, .carbohydrates = 24.0, .fiber = 0.9, .sugar = 8.2,
            .saturatedFat = 34.9, .transFat = 2.0, .monounsaturatedFat = 14.6, .polyunsaturatedFat = 2.3,
            .cholesterol = 159, .sodium = 1087, .potassium = 314, .calcium = 530, .iron = 1.4, .magnesium = 36, .phosphorus = 364,
            .zinc = 1.6, .copper = 0.08, .manganese = 0.33, .selenium = 17.9,
            .vitaminA = 551, .vitaminC = 3.2, .vitaminD = 3.1, .vitaminE = 1.5, .vitaminK = 7.4,
            .vitaminB1 = 0.23, .vitaminB2 = 0.48, .vitaminB3 = 1.3, .vitaminB5 = 0.9, .vitaminB6 = 0.21, .vitaminB12 = 1.0,
            .folate = 42, .choline = 41, .water = 162,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

// cookMinutes is 0 because the dough is not baked here; the baking time belongs to the pizza made
// from it. Zero is thus a real value in this data and not a mark for an unknown time. The 20
// minutes of preparation leave out the rise of about 1 ½ hours and the 15 minutes of rest. The
// amounts "2 ¼" and "1 ½" join a whole number and a fraction sign with a space, so a reader must
// not stop at the space.
DefaultRecipeData pizzaDough()
{
    // The 8 servings cover both balls, 4 for each, which fits the 4 portions of a white pizza made
    // from one ball. A portion has 2082 / 8, about 260 calories, and a ball 1041. Six values are
    // zero and still written out, cholesterol and vitaminB12 among them, as no ingredient comes
    // from an animal. Replacing the olive oil with butter would end that, here and, by half, in
    // whitePizza().
    return {
        .id = u"default_pizza_dough"_s,
        .title = u"Pizza Dough"_s,
        .description = u"An easy pizza dough made with bread flour for a crust that is crisp outside and chewy inside. Makes two 12-inch crusts of about 1 lb each."_s,
        .servings = u"8"_s,
        .prepMinutes = 20,
        .cookMinutes = 0,
        .category = u"Bread"_s,
        .course = u"Side"_s,
        .notes = u"For more flavor, let the kneaded dough rise in the fridge for 1 to 3 days, then bring it to room temperature for an hour before shaping. Active dry yeast works too: dissolve it in the warm water for 5 minutes first."_s,
        .ingredients = {
            measured(u"4"_s, u"cup"_s, u"bread flour"_s),
            measured(u"2 ¼"_s, u"tsp"_s, u"instant yeast"_s),
            measured(u"2"_s, u"tsp"_s, u"fine salt"_s),
            measured(u"1"_s, u"tsp"_s, u"sugar"_s),
            measured(u"1 ½"_s, u"cup"_s, u"warm water (about 105°F)"_s),
            measured(u"2"_s, u"tbsp"_s, u"olive oil"_s),
        },
        .steps = {
            u"Whisk the flour, yeast, salt and sugar together in a large bowl."_s,
            u"Add the warm water and olive oil and stir until a shaggy dough forms."_s,
            u"Knead on a lightly floured surface for 8-10 minutes, or for 5 minutes in a stand mixer with the dough hook, until smooth and elastic."_s,
            u"Put the dough in an oiled bowl, cover it and leave it in a warm spot for about 1 ½ hours, until doubled in size."_s,
            u"Punch the dough down, divide it into two balls and let them rest, covered, for 15 minutes before stretching. Wrap any ball you will not use today and freeze it."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2082, .protein = 62.8, .fat = 36.0, .carbohydrates = 369.4, .fiber = 13.9, .sugar = 5.5,
            .saturatedFat = 4.2, .transFat = 0.0, .monounsaturatedFat = 19.1, .polyunsaturatedFat = 7.8,
            .cholesterol = 0, .sodium = 4665, .potassium = 568, .calcium = 80, .iron = 22.2, .magnesium = 129, .phosphorus = 530,
            .zinc = 4.8, .copper = 0.93, .manganese = 4.02, .selenium = 195.6,
            .vitaminA = 0, .vitaminC = 0.0, .vitaminD = 0.0, .vitaminE = 6.0, .vitaminK = 17.7,
            .vitaminB1 = 4.77, .vitaminB2 = 2.78, .vitaminB3 = 39.8, .vitaminB5 = 2.8, .vitaminB6 = 0.30, .vitaminB12 = 0.0,
            .folate = 1079, .choline = 52, .water = 420,
            .calculatedServings = 8,
        },
        // clang-format on
    };
}

// The line of 1 tbsp "chopped fresh tarragon" stands under both headings with the same amount,
// unit and name, and it is not a duplicate. The first spoonful is simmered in the reduction and
// strained out; the second is stirred in at the end. Removing one as a repetition would leave a
// step without its tarragon, and merging them into 2 tbsp would lose the split that the steps
// count on when they speak of "the first tablespoon".
DefaultRecipeData bearnaiseSauce()
{
    // The reduction starts from ¼ cup of vinegar and ¼ cup of wine, together 8 tablespoons, and
    // ends at about 2, a quarter of the volume. The recipe makes about 1 cup for 4 servings, so a
    // serving is the same ¼ cup that lomoSaltado() uses, with 1049 / 4, about 262 calories. When
    // these totals change, a quarter of the difference goes into that recipe. The energy check
    // gives 9.6 × 4 + 105.1 × 9 + 7.0 × 4, about 1012, against 1049.
    return {
        .id = u"default_bearnaise_sauce"_s,
        .title = u"Béarnaise Sauce"_s,
        .description = u"The classic French steakhouse sauce: warm butter whisked into egg yolks with a reduction of white wine vinegar, shallot and tarragon."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 15,
        .category = u"Sauce"_s,
        .course = u"Sauce"_s,
        .notes = u"Makes about 1 cup. If the sauce starts to split, whisk in a teaspoon of cold water or a fresh yolk. Keep the water under the bowl at a bare simmer, or the yolks will scramble."_s,
        .ingredients = {
            heading(u"Reduction"_s),
            measured(u"¼"_s, u"cup"_s, u"white wine vinegar"_s),
            measured(u"¼"_s, u"cup"_s, u"dry white wine"_s),
            counted(u"1"_s, u"shallot, finely chopped"_s),
            measured(u"1"_s, u"tbsp"_s, u"chopped fresh tarragon"_s),
            measured(u"¼"_s, u"tsp"_s, u"crushed black peppercorns"_s),
            heading(u"Sauce"_s),
            counted(u"3"_s, u"large egg yolks"_s),
            measured(u"½"_s, u"cup"_s, u"unsalted butter, melted and warm"_s),
            measured(u"1"_s, u"tbsp"_s, u"chopped fresh tarragon"_s),
            measured(u"¼"_s, u"tsp"_s, u"salt"_s),
            measured(u"1"_s, u"pinch"_s, u"cayenne pepper"_s),
        },
        .steps = {
            u"For the reduction, simmer the white wine vinegar, the dry white wine, the shallot, the first tablespoon of tarragon and the peppercorns in a small pan until only about 2 tablespoons are left. Strain and let cool slightly."_s,
            u"For the sauce, set a heatproof bowl over a pan of barely simmering water. Whisk the egg yolks with the strained liquid and a splash of water for 2-3 minutes, until thick, pale and warm."_s,
            u"Take the bowl off the heat and whisk in the warm butter a few drops at a time at first, then in a thin stream, until the sauce is thick and glossy."_s,
            u"Stir in the remaining tarragon, the salt and the cayenne. Serve warm within the hour, kept over warm (not hot) water."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 1049, .protein = 9.6, .fat = 105.1, .carbohydrates = 7.0, .fiber = 0.8, .sugar = 2.3,
            .saturatedFat = 62.5, .transFat = 3.8, .monounsaturatedFat = 29.7, .polyunsaturatedFat = 5.6,
            .cholesterol = 796, .sodium = 629, .potassium = 222, .calcium = 115, .iron = 2.1, .magnesium = 19, .phosphorus = 253,
            .zinc = 1.4, .copper = 0.07, .manganese = 0.22, .selenium = 30.0,
            .vitaminA = 982, .vitaminC = 3.3, .vitaminD = 4.4, .vitaminE = 4.1, .vitaminK = 21.8,
            .vitaminB1 = 0.12, .vitaminB2 = 0.33, .vitaminB3 = 0.2, .vitaminB5 = 1.7, .vitaminB6 = 0.26, .vitaminB12 = 1.2,
            .folate = 87, .choline = 445, .water = 182,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

} // namespace

// Callers share one list, and the reference stays valid until static objects are destroyed at the
// end of the program. To translate or scale a recipe, work on a copy: QList shares its data until
// one side is written to, so copying costs little and leaves the starter recipes as they are.
const QList<DefaultRecipeData> &defaultRecipes()
{
    // Built at the first call; a second thread that arrives meanwhile waits until the list is
    // complete. The entries are made from top to bottom, and callers see them in this order: ten
    // dishes first, then the sauce, the dough and the béarnaise that other recipes use. A new
    // recipe needs its line here as well as its function, as a function alone adds nothing to the
    // list.
    static const QList<DefaultRecipeData> recipes = {
        koreanBeefBowls(),
        lomoSaltado(),
        butterChicken(),
        eggRollBowl(),
        carbonara(),
        whitePizza(),
        tuscanShrimp(),
        chickenGnocchiSoup(),
        streetTacos(),
        stuffedPeppers(),
        whitePizzaSauce(),
        pizzaDough(),
        bearnaiseSauce(),
    };
    // Later calls come straight here and return the same list without building anything again.
    return recipes;
}

} // namespace bw
