/*
 * Feeds small JSON texts to the readers that turn loosely shaped values into recipe fields, then
 * to the mapper that builds a whole recipe from them. The early tests call one reader at a time
 * for times, lines, names, ratings, notes, categories and row order. The later ones pass whole
 * objects through buildRecipeFromJsonMap, turn the result back into JSON with importedRecipeToJson
 * and compare that with an expected object, so a surplus field fails a case just as a missing one
 * does. The tests share no state and can run in any order.
 */
#include "app/services/import/engine/web/jsonrecipemap.h"

#include "app/models/importedrecipejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// jsonTime tries the keys in the order given and takes the first that yields minutes. A range
// gives its lower end, so "20-30" is 20, and a clock form counts hours first, so "1:30" is 1 * 60
// + 30 = 90. Zero counts as no time, which is why {"a": 0, "b": 10} gives 10. An array is not
// searched for a number, even when it holds just one.
TEST(JsonValueReaders, ReadTimes)
{
    const struct
    {
        const char *object;
        // Empty means that neither key gave a time, which is not the same as zero minutes.
        std::optional<int> minutes;
    } cases[] = {
        { R"({"a": "PT15M"})", 15 },
        { R"({"a": "1:30"})", 90 },
        { R"({"a": " about 20 "})", 20 },
        { R"({"a": "20-30"})", 20 },
        { R"({"a": 45})", 45 },
        { R"({"a": "1 hour 30 minutes"})", 90 },
        // A key that gives no minutes hands over to the next one.
        { R"({"a": "soon", "b": "PT1H"})", 60 },
        { R"({"a": 0, "b": 10})", 10 },
        { R"({"a": [10], "b": null})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(jsonTime(json(testCase.object), { "a", "b" }), testCase.minutes) << testCase.object;
    }
}

// The total fills in whichever of the two times is missing: 60 - 15 gives a cook time of 45. When
// the rest would be zero or negative, as with 60 - 60 or 30 - 40, the gap stays empty. With
// neither time known the whole total becomes the cook time, and with both known it changes
// nothing, even where 10 + 20 does not add up to 60.
TEST(JsonValueReaders, CompleteTimesFromTheTotal)
{
    const struct
    {
        // The first three are the input and the last two are what prep and cook must hold
        // afterwards, in the same order as the numbers in each row.
        std::optional<int> prep, cook, total, completedPrep, completedCook;
    } cases[] = {
        { 15, std::nullopt, 60, 15, 45 },
        { 40, std::nullopt, 30, 40, std::nullopt },
        { 60, std::nullopt, 60, 60, std::nullopt },
        { std::nullopt, std::nullopt, 60, std::nullopt, 60 },
        { std::nullopt, 20, 60, 40, 20 },
        { std::nullopt, 60, 45, std::nullopt, 60 },
        { 10, 20, 60, 10, 20 },
        { 10, std::nullopt, std::nullopt, 10, std::nullopt },
    };
    for (const auto &testCase : cases) {
        // applyTotalTime writes its result into the variables it is given, so each row is copied
        // out of the const table first.
        std::optional<int> prep = testCase.prep;
        std::optional<int> cook = testCase.cook;
        applyTotalTime(prep, cook, testCase.total);
        EXPECT_EQ(prep, testCase.completedPrep);
        EXPECT_EQ(cook, testCase.completedCook);
    }
}

TEST(JsonValueReaders, ReadLinesNamesAndContent)
{
    // The raw literal leaves \r and \n for the JSON parser to decode, so this covers all three
    // line break styles. Lines are trimmed, the blank one left by the doubled \n is dropped, and
    // the number 3 is skipped instead of becoming text.
    EXPECT_EQ(jsonLines(json(R"(["a\r\nb\rc\n\n", 3, " d "])")), QStringList({ u"a"_s, u"b"_s, u"c"_s, u"d"_s }));
    EXPECT_EQ(jsonLines(json(R"("one")")), QStringList({ u"one"_s }));

    // A list entry may be a plain string or an object with a "name". The second "Soup" is dropped
    // as a duplicate, the object with only a "title" and the number give nothing, and "a, b" stays
    // one name because commas do not split here.
    EXPECT_EQ(jsonNames(json(R"(["Soup", {"name": " Dinner "}, "Soup", {"title": "x"}, 4, "a, b"])")), QStringList({ u"Soup"_s, u"Dinner"_s, u"a, b"_s }));
    EXPECT_EQ(jsonNames(json(R"("Soup\nStew")")), QStringList({ u"Soup"_s, u"Stew"_s }));
    // An object counts as a name only inside a list; on its own it gives no names.
    EXPECT_EQ(jsonNames(json(R"({"name": "Soup"})")), QStringList());

    // jsonContent skips blank strings, empty arrays and empty objects, and returns the first value
    // left exactly as it stands. That is why " x " keeps its spaces and [1] stays an array;
    // trimming and type checks are left to the caller.
    const Json object = json(R"({"a": "  ", "b": [], "c": {}, "d": " x ", "e": [1]})");
    EXPECT_EQ(jsonContent(object, { "a", "b", "c", "d" }), Json(" x "));
    EXPECT_EQ(jsonContent(object, { "a", "e" }), json("[1]"));
    EXPECT_TRUE(jsonContent(object, { "a", "b", "missing" }).is_null());
}

TEST(JsonValueReaders, ReadServingsAndRatings)
{
    // Servings are kept as text because they may carry words or fractions. Zero and blank text
    // mean that no servings were given.
    EXPECT_EQ(jsonServings(json("4")), u"4"_s);
    EXPECT_EQ(jsonServings(json("2.5")), u"2.5"_s);
    EXPECT_EQ(jsonServings(json("0")), std::nullopt);
    // Markup is removed and runs of spaces shrink to one, so the two spaces before the tag do not
    // survive.
    EXPECT_EQ(jsonServings(json(R"("Makes 12  <b>cookies</b>")")), u"Makes 12 cookies"_s);
    EXPECT_EQ(jsonServings(json(R"({"value": 6, "unitText": "people"})")), u"6 people"_s);
    EXPECT_EQ(jsonServings(json(R"(" ")")), std::nullopt);

    // Ratings are rounded to the nearest whole star with halves going up: 4.6 gives 5, 2.5 gives 3
    // and 1.49 gives 1. Numbers may arrive as text with spaces around them. 0 and 6 lie outside
    // the scale and give no rating; they are not pulled back to the nearest end.
    const struct
    {
        const char *value;
        std::optional<int> rating;
    } ratings[] = {
        { R"("4.6")", 5 },
        { R"(" 3 ")", 3 },
        { "2.5", 3 },
        { "1.49", 1 },
        { "0", std::nullopt },
        { "6", std::nullopt },
        { R"("great")", std::nullopt },
        { "[4]", std::nullopt },
    };
    for (const auto &testCase : ratings) {
        EXPECT_EQ(jsonRating(json(testCase.value)), testCase.rating) << testCase.value;
    }

    // An aggregate rating is taken as the owner's own only if it can come from a single vote. A
    // count of 1, a missing count or an unreadable one such as "many" passes, while 23 ratings or
    // 2 reviews do not. The value must also be a whole star: 4.0 passes, but 4.5 is refused here
    // although jsonRating would round it. A bare number is not an aggregate and gives nothing.
    const struct
    {
        const char *value;
        std::optional<int> rating;
    } ownRatings[] = {
        { R"({"ratingValue": 5, "ratingCount": 23})", std::nullopt },
        { R"({"ratingValue": "4", "ratingCount": "1"})", 4 },
        { R"({"ratingValue": 4.0})", 4 },
        { R"({"ratingValue": 4.5, "ratingCount": 1})", std::nullopt },
        { R"({"ratingValue": 4, "reviewCount": 2})", std::nullopt },
        { R"({"ratingValue": 4, "ratingCount": "many"})", 4 },
        { R"({"ratingValue": 9})", std::nullopt },
        { "4", std::nullopt },
    };
    for (const auto &testCase : ownRatings) {
        EXPECT_EQ(ownRating(json(testCase.value)), testCase.rating) << testCase.value;
    }
}

TEST(JsonValueReaders, ReadNotes)
{
    EXPECT_EQ(jsonNotes(json(R"(" Keeps\r\nfor days ")")), u"Keeps\nfor days"_s);
    // A title and its text join as "Tip: Chill first", and a title without text stands alone. The
    // entry with blank text and the number 5 leave no empty line behind.
    EXPECT_EQ(jsonNotes(json(R"([{"title": "Tip", "text": "Chill first"}, " Serve warm ", {"text": " "}, {"title": "Only"}, 5])")),
        u"Tip: Chill first\nServe warm\nOnly"_s);
    EXPECT_EQ(jsonNotes(json("[]")), std::nullopt);
    EXPECT_EQ(jsonNotes(json("3")), std::nullopt);

    // In a list, the entries named "Author Notes" are kept and the reader's comment is left out.
    // The kept ones are parted by a blank line, unlike the single line break jsonNotes puts
    // between its entries.
    EXPECT_EQ(ownComment(json(R"([{"name": "Author Notes", "text": "Use ripe pears."}, {"name": "Reader", "text": "Yum"},
                                  {"name": "Author Notes", "text": "Freezes well."}])")),
        u"Use ripe pears.\n\nFreezes well."_s);
    EXPECT_EQ(ownComment(json(R"({"name": "Author Notes", "text": "Alone"})")), u"Alone"_s);
    EXPECT_EQ(ownComment(json(R"(" A comment ")")), u"A comment"_s);

    // A value of one line follows its label directly. A value with a line break starts below the
    // label, so that its lines stay together as a block. Without a value there is no note at all,
    // not a label with nothing after it.
    EXPECT_EQ(labelledNote(u"Nutrition"_s, u"200 kcal"_s), u"Nutrition: 200 kcal"_s);
    EXPECT_EQ(labelledNote(u"Nutrition"_s, u"200 kcal\n5 g fat"_s), u"Nutrition:\n200 kcal\n5 g fat"_s);
    EXPECT_EQ(labelledNote(u"Nutrition"_s, std::nullopt), std::nullopt);
    // Empty parts are skipped before joining, so they add no extra blank lines. If nothing is left
    // the result is no note, not an empty string.
    EXPECT_EQ(joinNotes({ std::nullopt, u"a"_s, std::nullopt, u"b"_s }), u"a\n\nb"_s);
    EXPECT_EQ(joinNotes({ std::nullopt }), std::nullopt);
}

TEST(JsonValueReaders, FindCoursesCategoriesAndImageData)
{
    // The texts are tried in order: "vegan" names no course, "Main Course" does, so "Desserts" is
    // not reached.
    EXPECT_EQ(courseAmong({ std::nullopt, u"vegan"_s, u"Main Course"_s, u"Desserts"_s }), u"main"_s);
    EXPECT_EQ(courseAmong({ u"vegan"_s }), std::nullopt);

    // Matching ignores case, surrounding spaces and plural endings, and treats a slash and a space
    // between words alike, so "Burrito/Taco" and "burrito taco" share one id. Text that matches no
    // built-in category gives no id, and the caller decides what to do with it.
    const struct
    {
        const char16_t *text;
        std::optional<QString> id;
    } categories[] = {
        { u"soup", u"soup"_s },
        { u" Soups ", u"soup"_s },
        { u"Burrito/Taco", u"burrito-taco"_s },
        { u"burrito taco", u"burrito-taco"_s },
        { u"Chicken/Steak/Meat", u"chicken-steak-meat"_s },
        { u"Sandwiches", u"sandwich"_s },
        { u"dinner", std::nullopt },
        { u"custom_12345", std::nullopt },
        { u"", std::nullopt },
    };
    for (const auto &category : categories) {
        // The text is converted to a narrow string so that a failure message shows the category
        // itself.
        EXPECT_EQ(builtInCategoryId(QString::fromUtf16(category.text)), category.id) << QString::fromUtf16(category.text).toStdString();
    }

    // Only an object's "data" counts. The blank one and the number are passed over, and neither
    // the bare string in the list nor the lone string below is taken for image data.
    EXPECT_EQ(firstImageData(json(R"([{"data": " "}, 4, {"data": "AAAA"}, "BBBB"])")), u"AAAA"_s);
    EXPECT_EQ(firstImageData(json(R"("AAAA")")), std::nullopt);
}

TEST(JsonValueReaders, OrderRowsStably)
{
    // Rows are sorted by a numeric "p", and equal values keep their file order, so "a" stays
    // before "d". Rows without a usable number come last, also in file order: "b" has no "p", "e"
    // is not an object, and the "0" of "f" is text, which does not count as a number.
    const Json rows = json(R"([{"p": 2, "n": "a"}, {"n": "b"}, {"p": 1, "n": "c"}, {"p": 2, "n": "d"}, "e", {"p": "0", "n": "f"}])");
    QStringList order;
    // The rows come back as pointers, so the parsed array is held in a named variable for as long
    // as they are read.
    for (const Json *row : rowsInOrder(rows, "p")) {
        order.append(row->is_object() ? toQString((*row)["n"]) : toQString(*row));
    }
    EXPECT_EQ(order, QStringList({ u"c"_s, u"a"_s, u"d"_s, u"b"_s, u"e"_s, u"f"_s }));
    // A value that is not an array has no rows.
    EXPECT_TRUE(rowsInOrder(json("{}"), "p").empty());
}

TEST(GenericRecipeMap, ReadsEveryCommonKey)
{
    // A tag string is split at commas, while a tag inside an array keeps them. The second "Quick"
    // is dropped, and "Dinner" stays a tag besides suggesting the course "main". "course" comes
    // before recipeCategory when a course is chosen, and neither it nor "type" turns into a tag.
    // For "category", known names become built-in ids and the others are lowercased, so
    // "Weeknight, soups" gives "weeknight,soup".
    const struct
    {
        const char *name;
        // A source that merely names the link's own site is dropped, as "Serious Eats" is for
        // seriouseats.com. Any other source beside a web link goes into the notes as "Source:
        // ...". Without a web link the source itself fills sourceUrl, and a link with another
        // scheme is kept only as note text.
        const char *object;
        // Title, ingredients and instructions are present in every expected object, and other
        // fields only when the input supplied them. A servings value of 0 ends the search, so
        // recipeYield is not used, whereas a rating of 0 still lets aggregateRating supply one.
        const char *recipe;
    } cases[] = {
        { "no known key", R"({"foo": 1})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "schema.org times",
            R"({"name": "Pie", "prepTime": "PT15M", "totalTime": "PT1H"})",
            R"({"title": "Pie", "ingredients": [], "instructions": [], "prepTimeMinutes": 15, "cookTimeMinutes": 45})" },
        { "total alone", R"({"total_time": 60})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "cookTimeMinutes": 60})" },
        { "rating text", R"({"rating": "4.6"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "rating": 5})" },
        { "own aggregate rating",
            R"({"rating": 0, "aggregateRating": {"ratingValue": "4", "ratingCount": "1"}})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "rating": 4})" },
        { "many votes",
            R"({"aggregateRating": {"ratingValue": 5, "ratingCount": 23}})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "inline picture",
            R"({"image": "DATA:image/png;base64,iVBORw0KGgo="})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "imageData": "iVBORw0KGgo="})" },
        // Not a picture type, and a prefix in the middle: no web address, so no picture.
        { "other data", R"({"image": "data:text/plain;base64,aGk="})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "relative picture", R"({"imageUrl": "/img/pie.jpg"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "picture object",
            R"({"photo": [{"url": "https://a.example/pie.jpg"}]})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "imageUrl": "https://a.example/pie.jpg"})" },
        { "tags and categories",
            R"({"tags": "Quick, Easy", "recipeCategory": "Dinner, Quick", "categories": ["Weeknight"]})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "tags": ["Quick", "Easy", "Dinner", "Weeknight"], "suggestedCourse": "main"})" },
        { "tag list keeps commas",
            R"({"keywords": ["Quick, Easy"]})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "tags": ["Quick, Easy"]})" },
        { "course and type first",
            R"({"course": "Desserts", "type": "Side dish", "recipeCategory": "Dinner"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "tags": ["Dinner"], "suggestedCourse": "dessert"})" },
        { "category text",
            R"({"category": "Soups", "cuisine": ["Thai", "Lao"], "recipeCuisine": "ignored"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "cuisine": "Thai, Lao", "suggestedCategory": "soup"})" },
        { "unknown category",
            R"({"category": "Weeknight, soups"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "suggestedCategory": "weeknight,soup"})" },
        { "link and source",
            R"({"url": "https://www.seriouseats.com/pie", "source": "Serious Eats"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "https://www.seriouseats.com/pie"})" },
        { "link and other source",
            R"({"sourceUrl": " ", "source_url": "https://a.example/pie", "creditText": "Grandma"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "https://a.example/pie", "notes": "Source: Grandma"})" },
        { "source alone",
            R"({"source": "https://blog.example/pie"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "https://blog.example/pie"})" },
        // A source that is no web address is the recipe's source all the same; one of another scheme is not.
        { "source that is no address",
            R"({"source": "Grandma's recipe box"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "Grandma's recipe box"})" },
        { "link of another scheme",
            R"json({"url": "javascript:alert(1)", "source": "Joy of Cooking p. 212"})json",
            R"json({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "Joy of Cooking p. 212",
              "notes": "Source: javascript:alert(1)"})json" },
        { "notes in order",
            R"({"tips": [{"title": "Tip", "text": "Chill"}, "Serve warm"], "comment": [{"name": "Author Notes", "text": "Freezes well."}],
                               "url": "https://a.example/x", "source": "Grandma", "nutrition": {"calories": "200 kcal"}})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "sourceUrl": "https://a.example/x",
              "notes": "Tip: Chill\nServe warm\n\nFreezes well.\n\nSource: Grandma\n\nNutrition: Calories: 200 kcal"})" },
        { "nutrition text",
            R"({"nutrition": "200 kcal\n5 g fat"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "notes": "Nutrition:\n200 kcal\n5 g fat"})" },
        { "lines and headings",
            R"({"title": " <b>Pie</b> ", "name": "other", "summary": "A tart\n  pie.",
                                    "ingredients": ["[ Crust ]", "200 g flour", "[]"], "recipeIngredient": ["unused"],
                                    "directions": [{"@type": "HowToSection", "name": "Crust", "itemListElement": ["Rub in the butter"]},
                                                   {"@type": "HowToSection", "name": "Filling", "steps": [{"text": "1. Slice apples"}]}],
                                    "yield": 4})",
            R"({"title": "Pie", "ingredients": ["Crust:", "200 g flour", "[]"], "instructions": ["Crust:", "Rub in the butter", "Filling:", "Slice apples"],
              "description": "A tart pie.", "servings": "4"})" },
        { "servings", R"({"servings": 0, "recipeYield": "6"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
    };
    for (const auto &testCase : cases) {
        // Both sides are compared as parsed JSON, so the spacing of the literals does not matter.
        // In the headings case "[ Crust ]" becomes "Crust:", the empty "[]" stays an ordinary
        // line, section names become heading lines, and the step number "1." is removed.
        EXPECT_EQ(importedRecipeToJson(buildRecipeFromJsonMap(json(testCase.object))), json(testCase.recipe)) << testCase.name;
    }
}

// The "_brindlewick" member marks the app's own backup and changes how some keys are read:
// recipeCategory is then a category id instead of a tag, and recipeCuisine is left out.
TEST(GenericRecipeMap, ReadsTheOwnBackupFile)
{
    const Json file = json(R"({
        "@context": "https://schema.org", "@type": "Recipe", "name": "Lemon Tart", "description": "Sharp and sweet.",
        "image": "images/recipe_1.jpg", "prepTime": "PT20M", "cookTime": "PT35M", "totalTime": "PT55M", "recipeYield": "8 slices",
        "recipeCategory": "dessert", "recipeIngredient": ["200 g flour", "3 lemons"],
        "recipeInstructions": [{"@type": "HowToStep", "text": "Make the pastry."}, {"@type": "HowToStep", "text": "Bake.", "image": "images/step.jpg"}],
        "comment": "Best on day two.", "url": "https://a.example/tart", "aggregateRating": {"@type": "AggregateRating", "ratingValue": 5, "ratingCount": 1},
        "recipeCuisine": "Family Favourites", "author": {"@type": "Organization", "name": "Brindlewick"},
        "_brindlewick": {"recipeId": "recipe_1", "isFavorite": true, "nutritionJson": null, "tagIds": []}})");
    // The pictures are paths relative to the backup and not web addresses, so no image field is
    // expected. The total of 55 equals 20 + 35 and changes neither time.
    EXPECT_EQ(importedRecipeToJson(buildRecipeFromJsonMap(file)), json(R"({
        "title": "Lemon Tart", "ingredients": ["200 g flour", "3 lemons"], "instructions": ["Make the pastry.", "Bake."],
        "description": "Sharp and sweet.", "prepTimeMinutes": 20, "cookTimeMinutes": 35, "servings": "8 slices",
        "sourceUrl": "https://a.example/tart", "notes": "Best on day two.", "suggestedCategory": "dessert", "rating": 5})"));

    // Without the marker the category is a tag and a course candidate, and the cuisine is read.
    Json foreign = file;
    // Nothing else is altered, so every difference checked below comes from the marker alone.
    foreign.erase("_brindlewick");
    const ImportedRecipe recipe = buildRecipeFromJsonMap(foreign);
    EXPECT_EQ(recipe.tags(), QStringList({ u"dessert"_s }));
    EXPECT_EQ(recipe.suggestedCourse(), u"dessert"_s);
    // Without the marker recipeCategory does not suggest a category, even though "dessert" was
    // accepted as one above.
    EXPECT_EQ(recipe.suggestedCategory(), std::nullopt);
    EXPECT_EQ(recipe.cuisine(), u"Family Favourites"_s);

    // A category the user made and a source typed as text come back as they were written.
    Json own = file;
    // This id matches no built-in category, so it shows that the value is passed through and not
    // looked up.
    own["recipeCategory"] = "category_1718";
    own["url"] = "Grandma";
    const ImportedRecipe ownRecipe = buildRecipeFromJsonMap(own);
    EXPECT_EQ(ownRecipe.suggestedCategory(), u"category_1718"_s);
    EXPECT_EQ(ownRecipe.sourceUrl(), u"Grandma"_s);
    // The typed source fills sourceUrl only; no "Source: Grandma" line may be added to the notes
    // as well.
    EXPECT_EQ(ownRecipe.notes(), u"Best on day two."_s);
}

// Ingredients are objects here: amount, unit and name are joined by spaces and null parts skipped,
// giving "250 g oats" and plain "salt". The notes on single ingredients and steps, the step
// picture and its duration are left out, as are courseId and categoryId. The empty nutrition
// object adds no note.
TEST(GenericRecipeMap, ReadsTheShareFile)
{
    const Json file = json(R"({
        "title": "Flapjacks", "description": "Chewy.", "servings": "12", "prepTimeMinutes": 10, "cookTimeMinutes": 25,
        "sourceUrl": "https://a.example/flapjacks", "courseId": "snack", "categoryId": "dessert", "rating": 4, "notes": "Keeps a week.",
        "nutritionJson": "{}", "ingredients": [{"amount": "250", "unit": "g", "name": "oats", "notes": "rolled"}, {"amount": null, "unit": null, "name": "salt"}],
        "instructions": [{"instruction": "Melt the butter.", "imagePath": "x.jpg", "durationMinutes": 5, "notes": "gently"}, {"instruction": "Bake."}],
        "exportedFrom": "Brindlewick", "exportDate": "2024-05-01T10:00:00", "version": "2.0"})");
    EXPECT_EQ(importedRecipeToJson(buildRecipeFromJsonMap(file)), json(R"({
        "title": "Flapjacks", "ingredients": ["250 g oats", "salt"], "instructions": ["Melt the butter.", "Bake."],
        "description": "Chewy.", "prepTimeMinutes": 10, "cookTimeMinutes": 25, "servings": "12",
        "sourceUrl": "https://a.example/flapjacks", "notes": "Keeps a week.", "rating": 4})"));
}

} // namespace
} // namespace bw::webimport
