#include "app/data/defaultrecipedata.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

DefaultIngredient heading(const QString &name)
{
    return { .name = name, .isHeading = true };
}

DefaultIngredient measured(const QString &amount, const QString &unit, const QString &name)
{
    return { .name = name, .amount = amount, .unit = unit };
}

DefaultIngredient counted(const QString &amount, const QString &name)
{
    return { .name = name, .amount = amount };
}

DefaultIngredient unmeasured(const QString &name)
{
    return { .name = name };
}

// Each recipe's nutrition is estimated from typical values of its ingredients; a line that uses another
// starter recipe adds that recipe's totals at the share it uses.
DefaultRecipeData koreanBeefBowls()
{
    return {
        .id = u"default_korean_beef_bowls"_s,
        .title = u"Korean Beef Bowls"_s,
        .description = u"Sweet, garlicky ground beef glazed with soy sauce, brown sugar and sesame, spooned over steamed rice. A weeknight favorite that is ready in about 25 minutes."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 15,
        .category = u"Beef"_s,
        .course = u"Main"_s,
        .notes = u"Ground turkey or pork works just as well as beef. Leftovers keep for 4 days in the fridge and reheat well; cook the rice fresh if you can."_s,
        .ingredients = {
            heading(u"Sauce"_s),
            measured(u"⅓"_s, u"cup"_s, u"low-sodium soy sauce"_s),
            measured(u"¼"_s, u"cup"_s, u"packed brown sugar"_s),
            measured(u"1"_s, u"tbsp"_s, u"toasted sesame oil"_s),
            measured(u"1"_s, u"tbsp"_s, u"rice vinegar"_s),
            measured(u"½"_s, u"tsp"_s, u"red pepper flakes"_s),
            heading(u"Beef"_s),
            measured(u"1"_s, u"tbsp"_s, u"vegetable oil"_s),
            measured(u"1"_s, u"lb"_s, u"lean ground beef"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tbsp"_s, u"grated fresh ginger"_s),
            heading(u"To serve"_s),
            measured(u"4"_s, u"cup"_s, u"cooked white rice"_s),
            counted(u"3"_s, u"green onions, thinly sliced"_s),
            measured(u"1"_s, u"tbsp"_s, u"toasted sesame seeds"_s),
            unmeasured(u"kimchi, for serving (optional)"_s),
        },
        .steps = {
            u"Whisk the soy sauce, brown sugar, sesame oil, rice vinegar and red pepper flakes in a small bowl until the sugar dissolves."_s,
            u"Heat the vegetable oil in a large skillet over medium-high heat. Add the beef and cook for 6-8 minutes, breaking it up, until browned. Spoon off any excess fat."_s,
            u"Stir in the garlic and ginger and cook for 1 minute, until fragrant."_s,
            u"Pour in the sauce and simmer for 2-3 minutes, stirring, until it thickens and glazes the beef."_s,
            u"Divide the rice among four bowls, top with the beef and sprinkle with the green onions and sesame seeds. Serve with kimchi if you like."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2383, .protein = 111.2, .fat = 102.9, .carbohydrates = 246.0, .fiber = 6.0, .sugar = 55.3,
            .saturatedFat = 31.5, .transFat = 4.1, .monounsaturatedFat = 47.2, .polyunsaturatedFat = 12.9,
            .cholesterol = 309, .sodium = 4734, .potassium = 2203, .calcium = 361, .iron = 21.2, .magnesium = 245, .phosphorus = 1295,
            .zinc = 25.4, .copper = 1.32, .manganese = 3.80, .selenium = 121.5,
            .vitaminA = 46, .vitaminC = 11.6, .vitaminD = 0.5, .vitaminE = 4.8, .vitaminK = 111.2,
            .vitaminB1 = 1.36, .vitaminB2 = 0.94, .vitaminB3 = 34.9, .vitaminB5 = 5.2, .vitaminB6 = 2.34, .vitaminB12 = 10.9,
            .folate = 452, .choline = 326, .water = 848,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData lomoSaltado()
{
    return {
        .id = u"default_lomo_saltado"_s,
        .title = u"Lomo Saltado"_s,
        .description = u"Peru's favorite stir-fry: soy-marinated strips of beef seared with red onion, tomato and ají amarillo, tossed with crisp fries and served with rice. A spoonful of béarnaise on the side makes it a steakhouse treat."_s,
        .servings = u"4"_s,
        .prepMinutes = 25,
        .cookMinutes = 30,
        .category = u"Beef"_s,
        .course = u"Main"_s,
        .notes = u"Sear the beef in batches in a smoking-hot pan so it browns instead of steaming. Ají amarillo paste is sold in Latin markets; a yellow bell pepper with a pinch of cayenne is a fair stand-in. The béarnaise is not traditional, but it is wonderful with the fries."_s,
        .ingredients = {
            heading(u"Steak and marinade"_s),
            measured(u"1 ½"_s, u"lb"_s, u"beef sirloin, cut into thin strips"_s),
            measured(u"3"_s, u"tbsp"_s, u"soy sauce"_s),
            measured(u"2"_s, u"tbsp"_s, u"red wine vinegar"_s),
            measured(u"1"_s, u"tsp"_s, u"ground cumin"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            heading(u"Stir-fry"_s),
            measured(u"2"_s, u"tbsp"_s, u"vegetable oil"_s),
            counted(u"1"_s, u"red onion, cut into thick wedges"_s),
            counted(u"3"_s, u"roma tomatoes, cut into wedges"_s),
            measured(u"1"_s, u"tbsp"_s, u"ají amarillo paste"_s),
            measured(u"¼"_s, u"cup"_s, u"chopped fresh cilantro"_s),
            heading(u"Fries"_s),
            measured(u"1 ½"_s, u"lb"_s, u"russet potatoes, cut into fries"_s),
            unmeasured(u"vegetable oil, for frying"_s),
            measured(u"½"_s, u"tsp"_s, u"salt"_s),
            heading(u"To serve"_s),
            measured(u"¼"_s, u"cup"_s, u"Béarnaise Sauce"_s),
            measured(u"3"_s, u"cup"_s, u"cooked white rice"_s),
        },
        .steps = {
            u"Toss the beef with the soy sauce, vinegar, cumin and garlic and leave it to marinate while you make the fries."_s,
            u"Heat 2 inches of oil in a heavy pot to 350°F. Fry the potatoes in batches for 5-6 minutes until golden and crisp, drain on paper towels and sprinkle with the salt."_s,
            u"Heat the 2 tbsp of vegetable oil in a wok or large skillet over high heat until smoking. Lift the beef out of the marinade, keeping the liquid, and sear it in two batches for about 2 minutes each. Set aside."_s,
            u"Add the onion to the pan and stir-fry for 2 minutes, then add the tomatoes and ají amarillo paste and cook for 1 minute more, until the tomatoes just soften."_s,
            u"Return the beef with the reserved marinade and toss for 1 minute until glossy. Fold in the fries and cilantro."_s,
            u"Serve at once with the rice, and the béarnaise sauce beside the fries for dipping."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 3407, .protein = 177.8, .fat = 169.5, .carbohydrates = 289.0, .fiber = 24.3, .sugar = 21.4,
            .saturatedFat = 52.5, .transFat = 3.7, .monounsaturatedFat = 84.2, .polyunsaturatedFat = 16.1,
            .cholesterol = 661, .sodium = 4534, .potassium = 6575, .calcium = 402, .iron = 27.6, .magnesium = 443, .phosphorus = 2209,
            .zinc = 35.2, .copper = 1.94, .manganese = 4.37, .selenium = 212.0,
            .vitaminA = 433, .vitaminC = 200.9, .vitaminD = 1.8, .vitaminE = 15.7, .vitaminK = 108.0,
            .vitaminB1 = 2.13, .vitaminB2 = 1.63, .vitaminB3 = 58.2, .vitaminB5 = 9.2, .vitaminB6 = 6.67, .vitaminB12 = 18.0,
            .folate = 549, .choline = 717, .water = 1871,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData butterChicken()
{
    return {
        .id = u"default_butter_chicken"_s,
        .title = u"Butter Chicken"_s,
        .description = u"Tender pieces of yogurt-marinated chicken thigh in a silky, gently spiced tomato, butter and cream sauce. Milder than a curry-house version and just as comforting with basmati rice or naan."_s,
        .servings = u"4-6"_s,
        .prepMinutes = 15,
        .cookMinutes = 35,
        .category = u"Chicken"_s,
        .course = u"Main"_s,
        .notes = u"For the deepest flavor, marinate the chicken overnight. Kashmiri chili powder gives a deep red color without much heat; if you use cayenne instead, halve the amount. The sauce freezes well for up to 3 months."_s,
        .ingredients = {
            heading(u"Marinade"_s),
            measured(u"1 ½"_s, u"lb"_s, u"boneless skinless chicken thighs, cut into bite-size pieces"_s),
            measured(u"½"_s, u"cup"_s, u"plain whole-milk yogurt"_s),
            measured(u"1"_s, u"tbsp"_s, u"lemon juice"_s),
            measured(u"2"_s, u"tsp"_s, u"garam masala"_s),
            measured(u"1"_s, u"tsp"_s, u"ground turmeric"_s),
            measured(u"1"_s, u"tsp"_s, u"Kashmiri chili powder"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            heading(u"Sauce"_s),
            measured(u"4"_s, u"tbsp"_s, u"unsalted butter"_s),
            measured(u"1"_s, u"tbsp"_s, u"vegetable oil"_s),
            counted(u"1"_s, u"large onion, finely chopped"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tbsp"_s, u"grated fresh ginger"_s),
            measured(u"2"_s, u"tsp"_s, u"garam masala"_s),
            measured(u"1"_s, u"tsp"_s, u"ground cumin"_s),
            measured(u"1"_s, u"tsp"_s, u"Kashmiri chili powder"_s),
            measured(u"14"_s, u"oz"_s, u"canned crushed tomatoes"_s),
            measured(u"¾"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"1"_s, u"tsp"_s, u"sugar"_s),
            measured(u"1"_s, u"tbsp"_s, u"dried fenugreek leaves (kasuri methi), crushed"_s),
            heading(u"To serve"_s),
            measured(u"2"_s, u"tbsp"_s, u"chopped fresh cilantro"_s),
            unmeasured(u"cooked basmati rice or naan"_s),
        },
        .steps = {
            u"For the marinade, mix the yogurt, lemon juice, garam masala, turmeric, chili powder and salt in a bowl. Add the chicken, coat it well, then cover and refrigerate for at least 1 hour or overnight."_s,
            u"For the sauce, heat 2 tbsp of the butter with the oil in a large, deep skillet over medium-high heat. Brown the chicken in batches for 3-4 minutes per side and set it aside; it does not need to cook through."_s,
            u"Lower the heat to medium, add the remaining butter and the onion and cook for 8-10 minutes until soft and golden."_s,
            u"Stir in the garlic, ginger, garam masala, cumin and chili powder and cook for 1 minute until fragrant."_s,
            u"Add the crushed tomatoes and sugar and simmer for 10 minutes, stirring now and then. For a smooth sauce, blend it with a stick blender."_s,
            u"Stir in the cream and fenugreek, return the chicken with its juices and simmer for 8-10 minutes until the chicken is cooked through and the sauce has thickened. Season with salt to taste."_s,
            u"Scatter with cilantro and serve with basmati rice or naan."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2338, .protein = 155.7, .fat = 160.1, .carbohydrates = 78.6, .fiber = 17.7, .sugar = 42.0,
            .saturatedFat = 81.4, .transFat = 4.3, .monounsaturatedFat = 49.9, .polyunsaturatedFat = 13.5,
            .cholesterol = 979, .sodium = 3847, .potassium = 3852, .calcium = 679, .iron = 18.2, .magnesium = 341, .phosphorus = 1788,
            .zinc = 14.3, .copper = 1.15, .manganese = 2.22, .selenium = 167.9,
            .vitaminA = 1450, .vitaminC = 64.3, .vitaminD = 4.5, .vitaminE = 14.1, .vitaminK = 77.9,
            .vitaminB1 = 1.26, .vitaminB2 = 2.16, .vitaminB3 = 47.2, .vitaminB5 = 11.0, .vitaminB6 = 4.10, .vitaminB12 = 4.3,
            .folate = 173, .choline = 528, .water = 1292,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData eggRollBowl()
{
    return {
        .id = u"default_eggroll_bowl"_s,
        .title = u"Egg Roll Bowl"_s,
        .description = u"All the flavor of a pork egg roll without the wrapper: ground pork and crunchy cabbage stir-fried with ginger, garlic and soy sauce, topped with spicy mayo. Low in carbs and on the table in 20 minutes."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 12,
        .category = u"Meat"_s,
        .course = u"Main"_s,
        .notes = u"A bag of coleslaw mix saves all the chopping. Ground chicken or turkey works too. For crunch, crumble a few fried wonton strips over each bowl."_s,
        .ingredients = {
            measured(u"1"_s, u"tbsp"_s, u"toasted sesame oil"_s),
            measured(u"1"_s, u"lb"_s, u"ground pork"_s),
            counted(u"1"_s, u"small onion, diced"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tbsp"_s, u"grated fresh ginger"_s),
            measured(u"14"_s, u"oz"_s, u"coleslaw mix (shredded cabbage and carrots)"_s),
            measured(u"3"_s, u"tbsp"_s, u"low-sodium soy sauce"_s),
            measured(u"1"_s, u"tbsp"_s, u"rice vinegar"_s),
            counted(u"3"_s, u"green onions, thinly sliced"_s),
            measured(u"1"_s, u"tsp"_s, u"toasted sesame seeds"_s),
            heading(u"Spicy mayo"_s),
            measured(u"¼"_s, u"cup"_s, u"mayonnaise"_s),
            measured(u"1"_s, u"tbsp"_s, u"sriracha"_s),
        },
        .steps = {
            u"Heat the sesame oil in a large skillet or wok over medium-high heat. Add the pork and onion and cook for 6-7 minutes, breaking up the meat, until browned."_s,
            u"Stir in the garlic and ginger and cook for 1 minute."_s,
            u"Add the coleslaw mix, soy sauce and rice vinegar and stir-fry for 3-4 minutes, until the cabbage has wilted but still has some crunch."_s,
            u"Stir the mayonnaise and sriracha together for the spicy mayo."_s,
            u"Divide among four bowls, drizzle with the spicy mayo and top with the green onions and sesame seeds."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 1938, .protein = 90.1, .fat = 153.7, .carbohydrates = 49.8, .fiber = 14.4, .sugar = 22.5,
            .saturatedFat = 44.7, .transFat = 1.1, .monounsaturatedFat = 59.1, .polyunsaturatedFat = 38.3,
            .cholesterol = 350, .sodium = 3720, .potassium = 2709, .calcium = 352, .iron = 8.4, .magnesium = 181, .phosphorus = 1090,
            .zinc = 11.8, .copper = 0.62, .manganese = 1.31, .selenium = 106.0,
            .vitaminA = 454, .vitaminC = 155.4, .vitaminD = 2.8, .vitaminE = 4.3, .vitaminK = 448.5,
            .vitaminB1 = 3.59, .vitaminB2 = 1.25, .vitaminB3 = 23.5, .vitaminB5 = 4.4, .vitaminB6 = 2.81, .vitaminB12 = 2.3,
            .folate = 248, .choline = 358, .water = 861,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData carbonara()
{
    return {
        .id = u"default_carbonara"_s,
        .title = u"Spaghetti Carbonara"_s,
        .description = u"The Roman classic: spaghetti tossed with crisp guanciale, eggs, Pecorino Romano, Parmesan and plenty of black pepper. Silky and rich without a drop of cream."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 15,
        .category = u"Pasta"_s,
        .course = u"Main"_s,
        .notes = u"Take the pan off the heat before the eggs go in and keep tossing: the heat of the pasta turns them into a silky sauce instead of scrambling them. Guanciale is traditional; pancetta or thick-cut bacon works in a pinch."_s,
        .ingredients = {
            measured(u"1"_s, u"lb"_s, u"spaghetti"_s),
            measured(u"6"_s, u"oz"_s, u"guanciale or pancetta, diced"_s),
            counted(u"3"_s, u"large eggs"_s),
            counted(u"2"_s, u"large egg yolks"_s),
            measured(u"1"_s, u"cup"_s, u"finely grated Pecorino Romano"_s),
            measured(u"½"_s, u"cup"_s, u"finely grated Parmesan"_s),
            measured(u"2"_s, u"tsp"_s, u"freshly ground black pepper"_s),
            unmeasured(u"salt, for the pasta water"_s),
        },
        .steps = {
            u"Bring a large pot of well-salted water to a boil and cook the spaghetti until al dente, about 1 minute less than the package says. Scoop out 1 cup of the pasta water before draining."_s,
            u"Meanwhile, cook the guanciale in a large skillet over medium heat for 6-8 minutes until crisp and the fat has rendered. Turn off the heat."_s,
            u"Whisk the eggs, egg yolks, Pecorino, Parmesan and black pepper in a bowl into a thick paste."_s,
            u"Add the drained spaghetti to the skillet and toss it in the fat. Let it cool for a minute, then pour in the egg mixture with a splash of the pasta water and toss quickly until creamy and glossy, adding more water as needed."_s,
            u"Serve at once, with more cheese and pepper at the table."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 3267, .protein = 148.1, .fat = 137.7, .carbohydrates = 349.2, .fiber = 15.5, .sugar = 14.0,
            .saturatedFat = 56.2, .transFat = 1.4, .monounsaturatedFat = 53.5, .polyunsaturatedFat = 17.7,
            .cholesterol = 1128, .sodium = 4047, .potassium = 1760, .calcium = 1670, .iron = 20.6, .magnesium = 340, .phosphorus = 2365,
            .zinc = 14.5, .copper = 1.65, .manganese = 4.70, .selenium = 412.8,
            .vitaminA = 638, .vitaminC = 0.0, .vitaminD = 6.3, .vitaminE = 3.7, .vitaminK = 9.7,
            .vitaminB1 = 4.77, .vitaminB2 = 3.26, .vitaminB3 = 39.1, .vitaminB5 = 6.4, .vitaminB6 = 1.47, .vitaminB12 = 4.7,
            .folate = 1209, .choline = 908, .water = 277,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData whitePizza()
{
    return {
        .id = u"default_white_pizza"_s,
        .title = u"White Pizza"_s,
        .description = u"A garlicky pizza bianca: creamy white sauce, mozzarella, spoonfuls of ricotta and Parmesan on a crisp homemade crust, finished with fresh basil."_s,
        .servings = u"3-4"_s,
        .prepMinutes = 20,
        .cookMinutes = 12,
        .category = u"Pizza"_s,
        .course = u"Main"_s,
        .notes = u"Make the Pizza Dough and the White Pizza Sauce first. The dough recipe makes two crusts, so freeze the second ball for another night. A pizza stone or steel preheated for 45 minutes gives the crispest base."_s,
        .ingredients = {
            heading(u"Crust"_s),
            measured(u"1"_s, u"lb"_s, u"Pizza Dough"_s),
            measured(u"1"_s, u"tbsp"_s, u"olive oil"_s),
            heading(u"Toppings"_s),
            measured(u"1"_s, u"cup"_s, u"White Pizza Sauce"_s),
            measured(u"2"_s, u"cup"_s, u"shredded low-moisture mozzarella"_s),
            measured(u"½"_s, u"cup"_s, u"whole-milk ricotta"_s),
            measured(u"¼"_s, u"cup"_s, u"grated Parmesan"_s),
            measured(u"2"_s, u"cloves"_s, u"garlic, thinly sliced"_s),
            measured(u"½"_s, u"tsp"_s, u"red pepper flakes"_s),
            measured(u"¼"_s, u"cup"_s, u"fresh basil leaves, torn"_s),
            unmeasured(u"all-purpose flour, for dusting"_s),
        },
        .steps = {
            u"Set a pizza stone or an upturned baking sheet on the lowest rack and preheat the oven to 500°F for at least 30 minutes."_s,
            u"On a lightly floured surface, stretch the dough into a 12-inch round and lay it on a sheet of parchment. Brush the rim with the olive oil."_s,
            u"Spread the white pizza sauce over the dough, leaving a 1-inch border. Scatter over the mozzarella and garlic, add spoonfuls of ricotta and sprinkle with the Parmesan and red pepper flakes."_s,
            u"Slide the pizza, on its parchment, onto the hot stone and bake for 10-12 minutes, until the crust is deep golden and the cheese is bubbling and spotted brown."_s,
            u"Top with the basil, let it rest for 2 minutes, then slice and serve."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2803, .protein = 120.6, .fat = 158.1, .carbohydrates = 220.7, .fiber = 8.4, .sugar = 13.9,
            .saturatedFat = 81.4, .transFat = 4.2, .monounsaturatedFat = 54.2, .polyunsaturatedFat = 10.9,
            .cholesterol = 414, .sodium = 5259, .potassium = 983, .calcium = 2222, .iron = 14.5, .magnesium = 174, .phosphorus = 1776,
            .zinc = 12.7, .copper = 0.64, .manganese = 2.60, .selenium = 177.6,
            .vitaminA = 1167, .vitaminC = 6.4, .vitaminD = 4.4, .vitaminE = 7.4, .vitaminK = 47.7,
            .vitaminB1 = 2.72, .vitaminB2 = 2.83, .vitaminB3 = 21.7, .vitaminB5 = 3.0, .vitaminB6 = 0.62, .vitaminB12 = 6.9,
            .folate = 617, .choline = 129, .water = 588,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData tuscanShrimp()
{
    return {
        .id = u"default_tuscan_shrimp"_s,
        .title = u"Tuscan Shrimp"_s,
        .description = u"Juicy seared shrimp in a garlicky Parmesan cream sauce with sun-dried tomatoes and spinach. Ready in 25 minutes; serve it over pasta or rice, or with crusty bread."_s,
        .servings = u"4"_s,
        .prepMinutes = 10,
        .cookMinutes = 15,
        .category = u"Seafood"_s,
        .course = u"Main"_s,
        .notes = u"Pat the shrimp very dry so they sear rather than steam, and take them out as soon as they turn pink; they finish cooking in the sauce. A spoonful of the oil from the sun-dried tomato jar adds even more flavor."_s,
        .ingredients = {
            measured(u"1 ½"_s, u"lb"_s, u"large shrimp, peeled and deveined"_s),
            measured(u"½"_s, u"tsp"_s, u"salt"_s),
            measured(u"½"_s, u"tsp"_s, u"paprika"_s),
            measured(u"¼"_s, u"tsp"_s, u"black pepper"_s),
            measured(u"2"_s, u"tbsp"_s, u"olive oil"_s),
            measured(u"2"_s, u"tbsp"_s, u"unsalted butter"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"½"_s, u"cup"_s, u"sun-dried tomatoes in oil, chopped"_s),
            measured(u"½"_s, u"cup"_s, u"chicken broth"_s),
            measured(u"1"_s, u"cup"_s, u"heavy cream"_s),
            measured(u"½"_s, u"cup"_s, u"grated Parmesan"_s),
            measured(u"1"_s, u"tsp"_s, u"Italian seasoning"_s),
            measured(u"3"_s, u"cup"_s, u"baby spinach"_s),
            measured(u"¼"_s, u"cup"_s, u"fresh basil leaves"_s),
        },
        .steps = {
            u"Pat the shrimp dry and season them with the salt, paprika and pepper."_s,
            u"Heat the olive oil in a large skillet over medium-high heat. Sear the shrimp for 1-2 minutes per side until just pink, then move them to a plate."_s,
            u"Lower the heat to medium, melt the butter and cook the garlic and sun-dried tomatoes for 1 minute."_s,
            u"Pour in the broth and scrape up the browned bits, then stir in the cream, Parmesan and Italian seasoning. Simmer for 3-4 minutes until slightly thickened."_s,
            u"Stir in the spinach until it wilts, return the shrimp with their juices and simmer for 1 minute more. Scatter with the basil and serve."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2161, .protein = 165.7, .fat = 158.4, .carbohydrates = 29.8, .fiber = 6.4, .sugar = 16.7,
            .saturatedFat = 80.8, .transFat = 4.1, .monounsaturatedFat = 55.4, .polyunsaturatedFat = 11.5,
            .cholesterol = 1453, .sodium = 4578, .potassium = 3610, .calcium = 1244, .iron = 8.9, .magnesium = 427, .phosphorus = 2634,
            .zinc = 11.8, .copper = 2.54, .manganese = 1.69, .selenium = 273.7,
            .vitaminA = 1741, .vitaminC = 87.3, .vitaminD = 4.5, .vitaminE = 18.5, .vitaminK = 510.4,
            .vitaminB1 = 0.42, .vitaminB2 = 1.04, .vitaminB3 = 22.1, .vitaminB5 = 3.4, .vitaminB6 = 1.72, .vitaminB12 = 8.5,
            .folate = 336, .choline = 623, .water = 926,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData chickenGnocchiSoup()
{
    return {
        .id = u"default_gnocchi_soup"_s,
        .title = u"Chicken Gnocchi Soup"_s,
        .description = u"A creamy, cozy soup of chicken, pillowy potato gnocchi, carrots, celery and spinach in a thyme-scented broth, inspired by the restaurant favorite."_s,
        .servings = u"6"_s,
        .prepMinutes = 15,
        .cookMinutes = 35,
        .category = u"Soup"_s,
        .course = u"Main"_s,
        .notes = u"Add the gnocchi only a few minutes before serving so they stay tender. They keep soaking up broth as the soup stands, so thin any leftovers with a splash of broth. For a shortcut, use 3 cups of shredded rotisserie chicken and add it with the gnocchi."_s,
        .ingredients = {
            measured(u"2"_s, u"tbsp"_s, u"unsalted butter"_s),
            measured(u"1"_s, u"tbsp"_s, u"olive oil"_s),
            measured(u"1"_s, u"lb"_s, u"boneless skinless chicken breasts"_s),
            counted(u"1"_s, u"onion, diced"_s),
            counted(u"2"_s, u"carrots, diced"_s),
            counted(u"2"_s, u"celery stalks, diced"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"¼"_s, u"cup"_s, u"all-purpose flour"_s),
            measured(u"4"_s, u"cup"_s, u"chicken broth"_s),
            measured(u"1"_s, u"tsp"_s, u"dried thyme"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            measured(u"½"_s, u"tsp"_s, u"black pepper"_s),
            measured(u"1 ½"_s, u"cup"_s, u"half-and-half"_s),
            measured(u"1"_s, u"lb"_s, u"shelf-stable potato gnocchi"_s),
            measured(u"2"_s, u"cup"_s, u"baby spinach"_s),
            measured(u"¼"_s, u"cup"_s, u"grated Parmesan"_s),
        },
        .steps = {
            u"Melt the butter with the oil in a large pot over medium heat."_s,
            u"Brown the chicken for 4 minutes per side and set it aside; it finishes cooking in the soup."_s,
            u"Add the onion, carrots and celery and cook for 6-8 minutes until softened. Stir in the garlic for 1 minute, then sprinkle over the flour and stir for 1 minute more."_s,
            u"Gradually whisk in the broth, add the thyme, salt and pepper and return the chicken. Simmer for 15 minutes, until the chicken is cooked through."_s,
            u"Lift out the chicken, shred it with two forks and return it to the pot. Stir in the half-and-half and the gnocchi and simmer gently for 3-4 minutes, until the gnocchi float."_s,
            u"Stir in the spinach and Parmesan until the spinach wilts. Taste for salt and serve hot."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2515, .protein = 157.6, .fat = 100.2, .carbohydrates = 236.8, .fiber = 17.0, .sugar = 32.1,
            .saturatedFat = 48.5, .transFat = 2.5, .monounsaturatedFat = 31.0, .polyunsaturatedFat = 8.2,
            .cholesterol = 535, .sodium = 8565, .potassium = 4258, .calcium = 926, .iron = 11.2, .magnesium = 324, .phosphorus = 1952,
            .zinc = 8.6, .copper = 0.77, .manganese = 2.49, .selenium = 163.5,
            .vitaminA = 2074, .vitaminC = 49.9, .vitaminD = 6.0, .vitaminE = 7.6, .vitaminK = 357.3,
            .vitaminB1 = 1.51, .vitaminB2 = 2.16, .vitaminB3 = 61.4, .vitaminB5 = 7.8, .vitaminB6 = 4.90, .vitaminB12 = 2.6,
            .folate = 384, .choline = 457, .water = 2212,
            .calculatedServings = 6,
        },
        // clang-format on
    };
}

DefaultRecipeData streetTacos()
{
    return {
        .id = u"default_street_tacos"_s,
        .title = u"Street Tacos"_s,
        .description = u"Mexican-style street tacos: citrus and garlic marinated skirt steak, seared hot and chopped small, piled onto warm corn tortillas with onion, cilantro and lime."_s,
        .servings = u"4"_s,
        .prepMinutes = 15,
        .cookMinutes = 10,
        .category = u"Tacos"_s,
        .course = u"Main"_s,
        .notes = u"Marinate for at least 30 minutes and no more than 8 hours; longer and the lime turns the meat mushy. Slice the steak across the grain before chopping for the most tender bites. If the tortillas are thin, double them up the way taquerías do."_s,
        .ingredients = {
            heading(u"Steak"_s),
            measured(u"1 ½"_s, u"lb"_s, u"skirt or flank steak"_s),
            measured(u"¼"_s, u"cup"_s, u"fresh orange juice"_s),
            measured(u"2"_s, u"tbsp"_s, u"lime juice"_s),
            measured(u"2"_s, u"tbsp"_s, u"vegetable oil"_s),
            measured(u"4"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1"_s, u"tsp"_s, u"ground cumin"_s),
            measured(u"1"_s, u"tsp"_s, u"chili powder"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            measured(u"½"_s, u"tsp"_s, u"black pepper"_s),
            heading(u"To serve"_s),
            counted(u"12"_s, u"small corn tortillas"_s),
            counted(u"½"_s, u"white onion, finely diced"_s),
            measured(u"½"_s, u"cup"_s, u"chopped fresh cilantro"_s),
            counted(u"2"_s, u"limes, cut into wedges"_s),
            unmeasured(u"salsa verde, for serving"_s),
        },
        .steps = {
            u"Whisk the orange juice, lime juice, oil, garlic, cumin, chili powder, salt and pepper in a shallow dish. Add the steak and turn it to coat, then cover and refrigerate for 30 minutes to 8 hours."_s,
            u"Heat a cast-iron skillet or grill over high heat. Lift the steak out of the marinade and cook it for 3-4 minutes per side for medium-rare. Let it rest for 5 minutes, then slice thinly across the grain and chop into small pieces."_s,
            u"Warm the tortillas in a dry skillet for 30 seconds per side and keep them wrapped in a towel."_s,
            u"Pile the steak onto the tortillas, top with the onion and cilantro and serve with lime wedges and salsa verde."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2206, .protein = 158.9, .fat = 108.9, .carbohydrates = 152.6, .fiber = 21.8, .sugar = 12.5,
            .saturatedFat = 32.9, .transFat = 2.7, .monounsaturatedFat = 51.5, .polyunsaturatedFat = 11.1,
            .cholesterol = 462, .sodium = 2863, .potassium = 3171, .calcium = 444, .iron = 18.6, .magnesium = 386, .phosphorus = 2304,
            .zinc = 33.5, .copper = 1.15, .manganese = 1.93, .selenium = 183.2,
            .vitaminA = 78, .vitaminC = 62.0, .vitaminD = 0.7, .vitaminE = 7.9, .vitaminK = 55.7,
            .vitaminB1 = 0.98, .vitaminB2 = 1.39, .vitaminB3 = 44.6, .vitaminB5 = 4.8, .vitaminB6 = 4.35, .vitaminB12 = 17.7,
            .folate = 126, .choline = 517, .water = 777,
            .calculatedServings = 4,
        },
        // clang-format on
    };
}

DefaultRecipeData stuffedPeppers()
{
    return {
        .id = u"default_stuffed_peppers"_s,
        .title = u"Stuffed Peppers"_s,
        .description = u"Bell peppers filled with seasoned ground beef, rice and tomato sauce, baked until tender and topped with melted cheddar. A family dinner that is easy to make ahead."_s,
        .servings = u"6"_s,
        .prepMinutes = 20,
        .cookMinutes = 50,
        .category = u"Beef"_s,
        .course = u"Main"_s,
        .notes = u"Choose peppers that stand upright; if one wobbles, shave a thin slice off its base without cutting through. The filled peppers keep for 3 days in the fridge, or freeze them for up to 3 months before the cheese goes on."_s,
        .ingredients = {
            counted(u"6"_s, u"large bell peppers"_s),
            measured(u"1"_s, u"tbsp"_s, u"olive oil"_s),
            measured(u"1"_s, u"lb"_s, u"lean ground beef"_s),
            counted(u"1"_s, u"onion, diced"_s),
            measured(u"3"_s, u"cloves"_s, u"garlic, minced"_s),
            measured(u"1 ½"_s, u"cup"_s, u"cooked white rice"_s),
            measured(u"15"_s, u"oz"_s, u"canned tomato sauce"_s),
            measured(u"1"_s, u"tsp"_s, u"dried oregano"_s),
            measured(u"1"_s, u"tsp"_s, u"smoked paprika"_s),
            measured(u"1"_s, u"tsp"_s, u"salt"_s),
            measured(u"½"_s, u"tsp"_s, u"black pepper"_s),
            measured(u"½"_s, u"cup"_s, u"water"_s),
            measured(u"1 ½"_s, u"cup"_s, u"shredded cheddar cheese"_s),
            measured(u"2"_s, u"tbsp"_s, u"chopped fresh parsley"_s),
        },
        .steps = {
            u"Preheat the oven to 375°F. Cut the tops off the peppers, pull out the seeds and ribs and stand the peppers upright in a baking dish."_s,
            u"Heat the oil in a large skillet over medium-high heat. Cook the beef and onion for 7-8 minutes, breaking up the meat, until browned, then spoon off any excess fat. Stir in the garlic for 1 minute."_s,
            u"Off the heat, stir in the rice, two thirds of the tomato sauce, the oregano, paprika, salt and pepper."_s,
            u"Pack the filling into the peppers and spoon the rest of the tomato sauce over the tops. Pour the water into the dish, cover with foil and bake for 35 minutes."_s,
            u"Uncover, top each pepper with cheese and bake for 10-15 minutes more, until the peppers are tender and the cheese is bubbling. Sprinkle with parsley and serve."_s,
        },
        // clang-format off
        .nutrition = {
            .calories = 2588, .protein = 151.2, .fat = 143.5, .carbohydrates = 171.3, .fiber = 32.7, .sugar = 64.8,
            .saturatedFat = 61.4, .transFat = 5.8, .monounsaturatedFat = 54.0, .polyunsaturatedFat = 8.3,
            .cholesterol = 477, .sodium = 5789, .potassium = 5394, .calcium = 1534, .iron = 22.6, .magnesium = 374, .phosphorus = 2116,
            .zinc = 32.0, .copper = 1.30, .manganese = 3.73, .selenium = 138.2,
            .vitaminA = 2155, .vitaminC = 1325.9, .vitaminD = 1.5, .vitaminE = 27.7, .vitaminK = 116.0,
            .vitaminB1 = 1.31, .vitaminB2 = 2.68, .vitaminB3 = 39.7, .vitaminB5 = 8.5, .vitaminB6 = 5.37, .vitaminB12 = 12.8,
            .folate = 755, .choline = 408, .water = 2084,
            .calculatedServings = 6,
        },
        // clang-format on
    };
}

DefaultRecipeData whitePizzaSauce()
{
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

DefaultRecipeData pizzaDough()
{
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

DefaultRecipeData bearnaiseSauce()
{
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
            u"Simmer the vinegar, wine, shallot, the first tablespoon of tarragon and the peppercorns in a small saucepan until reduced to about 2 tablespoons. Strain and let cool slightly."_s,
            u"Set a heatproof bowl over a pan of barely simmering water. Whisk the egg yolks with the reduction and a splash of water for 2-3 minutes, until thick, pale and warm."_s,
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

const QList<DefaultRecipeData> &defaultRecipes()
{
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
    return recipes;
}

} // namespace bw
