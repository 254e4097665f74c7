/*
 * Checks the way from raw text to imported recipes: decoding and mending JSON, finding the recipes
 * in it, telling which application's export an object is, and turning that object into an
 * ImportedRecipe. The format tests hand a value built with json() straight to one reader, while
 * the finding and detection tests enter through tryAppJsonBulk, tryParseJson and tryAppJsonSingle,
 * where several readers may work on the same object. Tables pair an input with its expected result
 * and print the input or a name on failure, so the broken row can be found. The tests share no
 * state and need no order among themselves.
 */
#include "app/services/import/engine/web/mealierecipes.h"
#include "app/services/import/engine/web/melapaprika.h"
#include "app/services/import/engine/web/nestedrecipes.h"
#include "app/services/import/engine/web/recipejson.h"

#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// Reduces a result to its titles in the order found, so one list in a table row states which
// recipes are expected, how many and in what sequence.
QStringList titlesOf(const QList<ImportedRecipe> &recipes)
{
    QStringList titles;
    for (const ImportedRecipe &recipe : recipes)
        titles.append(recipe.title());
    return titles;
}

TEST(RecipeJsonDecoding, RepairsWhatItCanAndNothingElse)
{
    // The rows mark the edge of the repair. Single quotes turn into double quotes only when the
    // text holds no double quote, a trailing comma goes while the apostrophe in "Nonna's" stays,
    // and prose before and after the object is cut off. Brackets around plain words are not enough
    // to give a value.
    const struct
    {
        const char *text;
        std::optional<const char *> decoded; // compact JSON, or nothing
    } cases[] = {
        { R"({"a": 1})", R"({"a":1})" },
        { "{'title': 'Pie', 'n': 2}", R"({"title":"Pie","n":2})" },
        // With a double quote present the apostrophes are text, and the repair alone cannot mend it.
        { R"({'title': "Pie"})", std::nullopt },
        { R"({"title": "Nonna's Pie",})", R"({"title":"Nonna's Pie"})" },
        { "Here is the recipe:\n{\"title\": \"Pie\"} // the end", R"({"title":"Pie"})" },
        { "[not json]", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &testCase : cases) {
        const std::optional<Json> decoded = decodeJson(QString::fromUtf8(testCase.text));
        if (testCase.decoded) {
            // Leaves the whole test when decoding failed, because the next line dereferences the
            // optional; the rows after it are then not run.
            ASSERT_TRUE(decoded) << testCase.text;
            // Comparing compact text checks structure and value types together: the 2 in the
            // second row must stay a number and not become the text "2".
            EXPECT_EQ(toJsonText(*decoded), QString::fromUtf8(*testCase.decoded)) << testCase.text;
        } else {
            EXPECT_FALSE(decoded) << testCase.text;
        }
    }
    // The 600 nested arrays are balanced, so only their depth can be the reason for the refusal.
    // This pins that 600 is too deep, not where the limit lies.
    EXPECT_FALSE(decodeJson(QString(600, u'[') + QString(600, u']'))) << "nesting past the limit is no JSON";
}

TEST(RecipeJsonDecoding, LooksLikeJsonByItsBrackets)
{
    // Spaces and line breaks around the value do not count, and neither does the byte order mark
    // in the next check.
    EXPECT_TRUE(looksLikeJson(u" \n{\"a\": 1}\n"_s));
    EXPECT_TRUE(looksLikeJson(u"\uFEFF[1]"_s));
    // Only the outer brackets are looked at: this text passes here although decodeJson gives
    // nothing for it. A true result is therefore no promise that the text parses.
    EXPECT_TRUE(looksLikeJson(u"[not json]"_s));
    // Stricter than decodeJson, which accepts text after the closing brace: here the last
    // character must be the bracket that matches the first.
    EXPECT_FALSE(looksLikeJson(u"{\"a\": 1} and more"_s));
    EXPECT_FALSE(looksLikeJson(u"[1}"_s));
    EXPECT_FALSE(looksLikeJson(QString()));
}

TEST(RecipeJsonFinding, WhereTheRecipesAre)
{
    // An object counts as a recipe once it has ingredients or steps; one of the two is enough, as
    // "Crust" and "Filling" show, but "B" with only a name is left out. When "recipes" is an
    // object and not a list, the outer object itself is read, so the result is "Self" and the "I"
    // under "items" is not picked up.
    const struct
    {
        const char *name;
        const char *text;
        QStringList titles;
    } cases[] = {
        { "empty list", "[]", {} },
        { "second without lines", R"([{"name": "A", "recipeIngredient": ["1 egg"]}, {"name": "B"}])", { u"A"_s } },
        { "recipes object tries the object",
            R"({"recipes": {"x": 1}, "items": [{"name": "I", "recipeIngredient": ["1 egg"]}], "name": "Self", "recipeIngredient": ["2 eggs"]})",
            { u"Self"_s } },
        { "groups",
            R"({"groups": [{"recipes": [{"name": "G1", "steps": ["Mix."]}]}, {"recipes": [{"name": "G2", "steps": ["Bake."]}]}]})",
            { u"G1"_s, u"G2"_s } },
        { "recipe member", R"({"recipe": {"name": "Inner", "ingredients": ["1 egg"]}})", { u"Inner"_s } },
        { "schema.org graph",
            R"({"@context": "https://schema.org", "@graph": [{"@type": "WebPage", "name": "Page"}, {"@type": "Recipe", "name": "Soup", "recipeIngredient": ["1 leek"]}]})",
            { u"Soup"_s } },
        { "own v3.0 export",
            R"({"version": "3.0", "exportedFrom": "Brindlewick", "recipes": [
                {"title": "Main", "ingredients": [{"amount": "1", "unit": "", "name": "crust", "notes": null}], "instructions": [{"instruction": "Fill."}]},
                {"title": "Crust", "ingredients": [{"amount": "200", "unit": "g", "name": "flour"}], "instructions": []},
                {"title": "Filling", "ingredients": [], "instructions": [{"instruction": "Stir."}]}], "links": []})",
            { u"Main"_s, u"Crust"_s, u"Filling"_s } },
        // Recipe rows without ingredient or step rows are no recipes, and the schema.org object
        // elsewhere in the file is not looked for.
        { "mealie backup without rows",
            R"({"recipes": [{"id": 1, "name": "Bare"}], "recipes_ingredients": [], "other": {"@type": "Recipe", "name": "X", "recipeIngredient": ["1 egg"]}})",
            {} },
    };
    for (const auto &testCase : cases) {
        // The comparison is ordered, so recipes from several groups must come out flattened in
        // file order, G1 before G2.
        EXPECT_EQ(titlesOf(tryAppJsonBulk(QString::fromUtf8(testCase.text))), testCase.titles) << testCase.name;
    }
}

TEST(RecipeJsonFinding, TryParseJsonAlwaysGivesOneRecipeForJson)
{
    // An empty list still gives a recipe, with a placeholder title and no lines. A caller cannot
    // take a returned value as a sign that a recipe was found and has to look at the lists.
    const std::optional<ImportedRecipe> empty = tryParseJson(u"[]"_s);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->title(), u"Imported Recipe"_s);
    EXPECT_TRUE(empty->ingredients().isEmpty());
    EXPECT_TRUE(empty->instructions().isEmpty());

    const std::optional<ImportedRecipe> titled = tryParseJson(u"{\"title\": \"Only a title\", \"image\": \"pie.jpg\"}"_s);
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->title(), u"Only a title"_s);
    EXPECT_FALSE(titled->imageUrl()) << "a relative picture is no web address";
    // The same title-only object that tryParseJson turns into a recipe gives nothing here, because
    // the bulk reader demands ingredients or steps.
    EXPECT_TRUE(tryAppJsonBulk(u"{\"title\": \"Only a title\"}"_s).isEmpty());

    // No value comes back only when the text cannot be decoded at all, as with this unquoted key
    // and unclosed brace.
    EXPECT_FALSE(tryParseJson(u"{not: json"_s));
    EXPECT_FALSE(tryAppJson(u"{not: json"_s));
}

TEST(RecipeJsonDetection, LaterReadersOnlyFillMissingLists)
{
    // Crouton finds the ingredients, the generic map the steps; the rest is Crouton's.
    const std::optional<ImportedRecipe> crouton = tryAppJsonSingle(json(R"({
        "name": "Crouton Stew", "duration": 10, "cookingDuration": 50, "tags": ["Dinner"],
        "ingredients": [{"ingredient": {"name": "leek"}, "quantity": {"amount": 2, "quantityType": "ITEM"}, "order": 0}],
        "instructions": ["Chop the leek.", "Simmer."]})"));
    ASSERT_TRUE(crouton);
    EXPECT_EQ(crouton->title(), u"Crouton Stew"_s);
    // The quantity type "ITEM" adds no unit word, so amount 2 and "leek" give "2 leek".
    EXPECT_EQ(crouton->ingredients(), QStringList { u"2 leek"_s });
    EXPECT_EQ(crouton->instructions(), (QStringList { u"Chop the leek."_s, u"Simmer."_s }));
    EXPECT_EQ(crouton->prepTimeMinutes(), 10);
    EXPECT_EQ(crouton->cookTimeMinutes(), 50);
    EXPECT_EQ(crouton->tags(), QStringList { u"Dinner"_s });
    // The source stays with the reader that found the ingredients, even though the steps were
    // filled in by the generic map.
    EXPECT_EQ(crouton->sourceApp(), u"crouton"_s);

    // Samsung Food finds nothing in an empty "recipeItems"; Mela reads the text body.
    const std::optional<ImportedRecipe> mela = tryAppJsonSingle(json(R"({
        "title": "Mela Bread", "recipeItems": [], "categories": ["Baking"],
        "text": "500 g flour\n- 1 tsp salt\n---\n1. Knead.\n2. Bake."})"));
    ASSERT_TRUE(mela);
    EXPECT_EQ(mela->sourceApp(), u"mela"_s);
    // The line of three dashes splits the body: what stands before it becomes ingredients, what
    // follows becomes steps. The list marks "- " and "1. " are taken off.
    EXPECT_EQ(mela->ingredients(), (QStringList { u"500 g flour"_s, u"1 tsp salt"_s }));
    EXPECT_EQ(mela->instructions(), (QStringList { u"Knead."_s, u"Bake."_s }));

    // Neither Samsung Food nor Mela (no "text") reads it; the generic map does.
    const std::optional<ImportedRecipe> generic = tryAppJsonSingle(json(R"({"name": "Plain", "recipeItems": [], "recipeIngredient": ["1 egg"]})"));
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->ingredients(), QStringList { u"1 egg"_s });
    // The generic map belongs to no application, so a recipe read by it alone has no source.
    EXPECT_FALSE(generic->sourceApp());

    // A name without ingredients or steps is no recipe, whichever reader is asked.
    EXPECT_FALSE(tryAppJsonSingle(json(R"({"name": "Nothing"})")));
}

TEST(RecipeJsonDetection, FormatTests)
{
    // Small differences decide the format. A "steps" list with "step" texts belongs to none of the
    // five until "folderIDs" is added; "recipeIngredient" counts as one application's form when
    // its entries are objects with "display", but not when they are plain strings. In the last row
    // the mere presence of "ingredients", even as an empty list, undoes the match that "---" in
    // the text gave the row before.
    const struct
    {
        const char *object;
        // Filled by position in the rows, in the same order as the five checks in the loop; a new
        // format has to be added at the same place in both.
        bool crouton, tandoor, mealie, samsung, mela;
    } cases[] = {
        { R"({"stepSections": []})", true, false, false, false, false },
        { R"({"steps": [{"step": "Mix."}]})", false, false, false, false, false },
        { R"({"folderIDs": [], "steps": [{"step": "Mix."}]})", true, false, false, false, false },
        { R"({"steps": [], "working_time": 5})", false, true, false, false, false },
        { R"({"recipe_instructions": []})", false, false, true, false, false },
        { R"({"recipeIngredient": [{"display": "1 egg"}]})", false, false, true, false, false },
        { R"({"recipeIngredient": ["1 egg"]})", false, false, false, false, false },
        { R"({"whpiRecipeId": 3})", false, false, false, true, false },
        { R"({"title": "T", "text": "x", "images": []})", false, false, false, false, true },
        { R"({"title": "T", "text": "a---b"})", false, false, false, false, true },
        { R"({"title": "T", "text": "a---b", "ingredients": []})", false, false, false, false, false },
    };
    // All five tests are asked about every row, so a row also proves which formats must not claim
    // the object.
    for (const auto &testCase : cases) {
        const Json object = json(testCase.object);
        EXPECT_EQ(isCroutonRecipe(object), testCase.crouton) << testCase.object;
        EXPECT_EQ(isTandoorRecipe(object), testCase.tandoor) << testCase.object;
        EXPECT_EQ(isMealieRecipe(object), testCase.mealie) << testCase.object;
        EXPECT_EQ(isSamsungFoodRecipe(object), testCase.samsung) << testCase.object;
        EXPECT_EQ(isMelaRecipe(object), testCase.mela) << testCase.object;
    }
}

TEST(MealieRecipes, IngredientLines)
{
    // A "display" text wins over the separate fields, and its raised and lowered digits become
    // plain ones: "1 ¹/₂" is written "1 1/2". Otherwise the line is built from quantity, unit and
    // food, with the note in brackets. With "disableAmount" set, unit and food drop out and the
    // note becomes the text itself. Without a food, a quantity of 1 before a note is left out
    // while 3 is kept, and a quantity with nothing to describe gives an empty line.
    const struct
    {
        const char *entry;
        const char *line;
    } cases[] = {
        { R"({"display": "1 ¹/₂ cup flour", "quantity": 9, "food": {"name": "x"}})", "1 1/2 cup flour" },
        { R"({"quantity": 2, "unit": {"name": "cup"}, "food": {"name": "flour"}, "note": "sifted"})", "2 cup flour (sifted)" },
        { R"({"quantity": 2, "unit": {"name": "cup"}, "food": {"name": "flour"}, "note": "sifted", "disableAmount": true})", "2 sifted" },
        { R"({"quantity": 1, "note": "sifted"})", "sifted" },
        { R"({"quantity": 3, "note": "sifted"})", "3 sifted" },
        { R"({"quantity": 0.5, "original_text": "half a lemon"})", "0.5 half a lemon" },
        { R"({"quantity": 2})", "" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(mealieIngredient(json(testCase.entry)), QString::fromUtf8(testCase.line)) << testCase.entry;
    }
}

TEST(MealieRecipes, RecipeFields)
{
    // The raw string needs its own delimiter: the address in it contains a closing bracket
    // followed by a quote, which would end a plain raw string early.
    const ImportedRecipe recipe = parseMealieRecipe(json(R"json({
        "name": "Cookies", "image": "a1b2c3", "recipe_yield_quantity": 12, "recipe_yield": "cookies",
        "org_url": "javascript:alert(1)", "recipe_category": [{"name": "Dessert"}], "tags": [{"name": "Quick"}],
        "recipe_ingredient": [{"title": "Dough", "note": "butter"}],
        "recipe_instructions": [{"title": "Bake", "text": "Bake 10 min."}, {"title": "Serve"}]})json"));
    EXPECT_EQ(recipe.servings(), u"12 cookies"_s);
    // The "image" value here is a bare key and not a web address, so it is not taken as a picture
    // link.
    EXPECT_FALSE(recipe.imageUrl());
    EXPECT_FALSE(recipe.sourceUrl());
    // A source that is no web address is not offered as a link, but its text is kept in the notes.
    EXPECT_EQ(recipe.notes(), u"Source: javascript:alert(1)"_s);
    // Tags come before categories, although the category stands first in the input.
    EXPECT_EQ(recipe.tags(), (QStringList { u"Quick"_s, u"Dessert"_s }));
    EXPECT_EQ(recipe.suggestedCourse(), u"dessert"_s);
    // An entry's title becomes a heading line with a colon, placed before the entry's own text.
    // The "Serve" step below has a title and no text, and still yields its heading.
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"Dough:"_s, u"butter"_s }));
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Bake:"_s, u"Bake 10 min."_s, u"Serve:"_s }));
    EXPECT_EQ(recipe.sourceApp(), u"mealie"_s);
    EXPECT_EQ(parseMealieRecipe(json("{}")).title(), u"Mealie Recipe"_s);
}

TEST(MealieRecipes, BackupRowsAreGroupedOrderedAndLinked)
{
    // The backup keeps recipes, ingredients, steps, units, foods, tags and categories in separate
    // tables joined by id. mealieBackupRecipes gathers them into one object per recipe, in the
    // form parseMealieRecipe reads. The row without an id cannot be joined to anything and is left
    // out, so three rows give two recipes.
    const std::vector<Json> recipes = mealieBackupRecipes(json(R"({
        "recipes": [{"id": "r1", "name": "Soup"}, {"name": "no id"}, {"id": 7, "name": "Bread"}],
        "recipes_ingredients": [
            {"recipe_id": "r1", "position": 2, "note": "second", "unit_id": "u1", "food_id": 5},
            {"recipe_id": "r1", "position": null, "note": "last"},
            {"recipe_id": "r1", "position": 1, "note": "first"},
            {"recipe_id": "7", "position": 0, "note": "flour"}],
        "recipe_instructions": [{"recipe_id": "r1", "position": 0, "text": "Simmer."}],
        "ingredient_units": [{"id": "u1", "name": " cup "}],
        "ingredient_foods": [{"id": "5", "name": "leek"}],
        "tags": [{"id": "t1", "name": "Winter"}],
        "recipes_to_tags": [{"recipe_id": "r1", "tag_id": "t1"}, {"recipe_id": "r1", "tag_id": "gone"}],
        "categories": [{"id": 1, "name": "Soup"}],
        "recipes_to_categories": [{"recipe_id": "r1", "category_id": "1"}]})"));
    // Both size checks must stop the test on failure, since the lines after them index into the
    // lists.
    ASSERT_EQ(recipes.size(), 2u);
    const Json &soup = recipes[0];
    ASSERT_EQ(soup["recipe_ingredient"].size(), 3u);
    // Rows are sorted by position, with a null position at the end: 2, null, 1 in the file comes
    // out as 1, 2, null.
    EXPECT_EQ(soup["recipe_ingredient"][0]["note"], "first");
    EXPECT_EQ(soup["recipe_ingredient"][1]["note"], "second");
    // The unit is looked up through its id and its name trimmed, from " cup " to "cup".
    EXPECT_EQ(soup["recipe_ingredient"][1]["unit"], "cup");
    // The ingredient row has the number 5 and the food table the text "5"; both forms must meet as
    // one key.
    EXPECT_EQ(soup["recipe_ingredient"][1]["food"], "leek");
    EXPECT_TRUE(soup["recipe_ingredient"][0]["food"].is_null());
    EXPECT_EQ(soup["recipe_ingredient"][2]["note"], "last");
    // The second link points to a tag id that is not in the table and is skipped without leaving a
    // gap.
    EXPECT_EQ(soup["tags"], json(R"(["Winter"])"));
    EXPECT_EQ(soup["recipe_category"], json(R"(["Soup"])"));
    EXPECT_TRUE(soup["notes"].is_null());
    const Json &bread = recipes[1];
    EXPECT_EQ(bread["recipe_ingredient"].size(), 1u) << "the number 7 and the text 7 are one key";
    // Without matching rows the member is null and not an empty list.
    EXPECT_TRUE(bread["recipe_instructions"].is_null());
    EXPECT_TRUE(bread["tags"].is_null());

    // Feeds a joined object on to the recipe reader, which shows that the two fit together: units
    // and foods given as plain strings work just like the objects with a "name" used above.
    const ImportedRecipe read = parseMealieRecipe(soup);
    EXPECT_EQ(read.ingredients(), (QStringList { u"first"_s, u"cup leek (second)"_s, u"last"_s }));
    EXPECT_EQ(read.tags(), (QStringList { u"Winter"_s, u"Soup"_s }));
}

TEST(MelaRecipes, MarkdownIsReadAway)
{
    // Heading marks and paired stars go, and a link is reduced to its label. A star standing alone
    // is ordinary text and stays.
    const struct
    {
        const char *text;
        std::optional<const char *> clean;
    } cases[] = {
        { "## Dough", "Dough" },
        { "See [the blog](https://example.com/x) for more", "See the blog for more" },
        { "**Bold** and *italic* but * a star", "Bold and italic but * a star" },
        { "   ", std::nullopt },
    };
    for (const auto &testCase : cases) {
        const std::optional<QString> clean = melaText(bw::jsonString(QString::fromUtf8(testCase.text)));
        // Compares optionals, so a blank text must give no value at all; an empty string would
        // fail the last row.
        EXPECT_EQ(clean, testCase.clean ? std::optional(QString::fromUtf8(*testCase.clean)) : std::nullopt) << testCase.text;
    }
    // The inner quotes belong to the JSON, which makes this a JSON string whose \n the parser
    // turns into a line break. Read as lines, a heading keeps its role and gains a colon, where
    // melaText would give just "Dough".
    EXPECT_EQ(melaLines(json(R"("# Dough\n500 g flour")")), (QStringList { u"Dough:"_s, u"500 g flour"_s }));
}

TEST(MelaRecipes, TextBodyIsTheRecipeOnlyWithoutListKeys)
{
    const ImportedRecipe whole = parseMelaRecipe(json(R"({"title": "Bread", "text": "500 g flour\n-\n- 1 tsp salt\n---\n1. Knead.\n---\nBake."})"));
    // The lone "-" is a list mark with no text after it and gives no line.
    EXPECT_EQ(whole.ingredients(), (QStringList { u"500 g flour"_s, u"1 tsp salt"_s }));
    // Only the first "---" divides ingredients from steps; the later one is dropped and the steps
    // run on.
    EXPECT_EQ(whole.instructions(), (QStringList { u"Knead."_s, u"Bake."_s }));
    // A text that was split into lists must not turn up a second time as the description.
    EXPECT_FALSE(whole.description());

    // An "ingredients" key, even an empty one, means the text is a description: it is kept whole,
    // dashes included, and no lines are drawn from it.
    const ImportedRecipe described = parseMelaRecipe(json(R"({"title": "Bread", "text": "A loaf --- of note", "ingredients": ""})"));
    EXPECT_EQ(described.description(), u"A loaf --- of note"_s);
    EXPECT_TRUE(described.ingredients().isEmpty());
    EXPECT_EQ(parseMelaRecipe(json("{}")).title(), u"Mela Recipe"_s);
}

TEST(PaprikaRecipes, ReferencesBecomeLinkedTitles)
{
    // The word "recipe" matches in either case, and the spaces inside the brackets and the doubled
    // ones between words are tidied up.
    const PaprikaLinks links = paprikaLinks({ u"[recipe:  Pie Crust ]"_s, u"1 cup sugar"_s, u"[RECIPE: Jam]  and  [recipe: Cream]"_s });
    EXPECT_EQ(links.lines, (QStringList { u"Pie Crust"_s, u"1 cup sugar"_s, u"Jam and Cream"_s }));
    EXPECT_EQ(links.titles, (QMap<int, QString> { { 0, u"Pie Crust"_s }, { 2, u"Jam"_s } }));

    const ImportedRecipe recipe = parsePaprikaRecipe(json(R"({
        "name": "Pie", "ingredients": "[recipe: Pie Crust]\n2 apples", "directions": "1. Roll the [recipe: Pie Crust].\n2. Bake.",
        "source": "https://example.com/pie", "total_time": "45 min", "prep_time": "15 min",
        "photo_data": "  ", "photos": [{"data": "AAAA"}], "difficulty": "Easy"})"));
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"Pie Crust"_s, u"2 apples"_s }));
    // The link keys count positions in ingredients(), so anything that adds, removes or reorders
    // ingredient lines has to move the keys too. The reference in the directions loses its
    // brackets but adds no link.
    EXPECT_EQ(recipe.linkedTitles(), (QMap<int, QString> { { 0, u"Pie Crust"_s } }));
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Roll the Pie Crust."_s, u"Bake."_s }));
    EXPECT_EQ(recipe.sourceUrl(), u"https://example.com/pie"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 15);
    // No cooking time is given, so it is the total less the preparation: 45 - 15 = 30.
    EXPECT_EQ(recipe.cookTimeMinutes(), 30);
    // A blank "photo_data" counts as missing, and the first entry of "photos" is used in its
    // place.
    EXPECT_EQ(recipe.imageData(), u"AAAA"_s);
    EXPECT_EQ(recipe.notes(), u"Difficulty: Easy"_s);
    EXPECT_EQ(recipe.sourceApp(), u"paprika"_s);

    const ImportedRecipe unsafe = parsePaprikaRecipe(json(R"({"source_url": "file:///etc/passwd"})"));
    EXPECT_FALSE(unsafe.sourceUrl());
    // As with any source that is no web address, the text moves to the notes and the link stays
    // empty.
    EXPECT_EQ(unsafe.notes(), u"Source: file:///etc/passwd"_s);
    EXPECT_EQ(unsafe.title(), u"Paprika Recipe"_s);
}

TEST(TandoorRecipes, StepsCarryTheirIngredients)
{
    const ImportedRecipe recipe = parseTandoorRecipe(json(R"({
        "name": "Risotto", "servings": 4, "servings_text": "cups", "working_time": 10, "waiting_time": 25,
        "source_url": "brindlewick://recipe/1",
        "steps": [
            {"name": "Base", "show_as_header": true, "instruction": "Sweat the onion.",
             "ingredients": [{"is_header": true, "note": "Base"}, {"food": {"name": "onion"}, "unit": {"name": "pc"}, "amount": 1},
                             {"food": "salt", "note": "to taste", "no_amount": true, "amount": 5}, {"note": "water as needed", "no_amount": true}]},
            {"name": "Hidden", "show_as_header": false, "instruction": "Stir in the rice."},
            {"ingredients": [{"food": "rice", "amount": 300, "unit": "g"}]}]})"));
    // The lists of all steps run together in step order. "no_amount" silences the amount even when
    // one is stored, so the 5 before "salt" does not appear, and a note without a food is the line
    // itself, without brackets. "Base" is both the step's name and an ingredient header, yet
    // stands only once.
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"Base:"_s, u"1 pc onion"_s, u"salt (to taste)"_s, u"water as needed"_s, u"300 g rice"_s }));
    // A step's name is a heading only if "show_as_header" is true, so "Hidden" is absent. The last
    // step has ingredients but no instruction and adds nothing here.
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Base:"_s, u"Sweat the onion."_s, u"Stir in the rice."_s }));
    EXPECT_EQ(recipe.servings(), u"4 cups"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 10);
    EXPECT_EQ(recipe.cookTimeMinutes(), 25);
    EXPECT_FALSE(recipe.sourceUrl());
    // A serving count of 0 means none is known; only the words remain, not "0 cups".
    EXPECT_EQ(parseTandoorRecipe(json(R"({"servings": 0, "servings_text": "cups"})")).servings(), u"cups"_s);
}

TEST(CroutonRecipes, SectionsOrdersAndQuantityTypes)
{
    const ImportedRecipe recipe = parseCroutonRecipe(json(R"({
        "name": "Pancakes",
        "ingredients": [
            {"order": 3, "ingredient": {"name": "milk"}, "quantity": {"amount": 8, "quantityType": "FLUID_OUNCE"}},
            {"ingredient": {"name": "salt"}},
            {"order": 1, "ingredient": {"name": "sugar"}, "quantity": {"amount": 2, "quantityType": "TABLESPOON"}},
            {"order": 2, "ingredient": {"name": "eggs"}, "quantity": {"amount": 2, "quantityType": "ITEM"}},
            {"order": 4, "name": "Topping", "items": [{"name": "Inner", "items": [{"name": "Deeper", "items": [{"name": "too deep", "unit": "g"}, "  deep text  "]}]}]}],
        "steps": [{"order": 2, "step": "Fry."}, {"order": 1, "text": "Own text", "steps": [{"step": "Sub one."}, {"step": "Sub two."}]},
                  {"order": 0, "step": "Batter", "isSection": true}]})"));
    // Entries are sorted by "order", and the salt without one goes last. Quantity types become
    // unit words: TABLESPOON is shortened to "tbsp", FLUID_OUNCE is spelled out and ITEM vanishes.
    // Sections may nest, but inside the third level an object is dropped while a plain text is
    // still kept, trimmed.
    EXPECT_EQ(recipe.ingredients(),
        (QStringList { u"2 tbsp sugar"_s, u"2 eggs"_s, u"8 fluid ounce milk"_s, u"Topping:"_s, u"Inner:"_s, u"Deeper:"_s, u"deep text"_s, u"salt"_s }));
    // The section with order 0 moves to the front as a heading. A step that has both sub-steps and
    // its own text gives the sub-steps first.
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Batter:"_s, u"Sub one."_s, u"Sub two."_s, u"Own text"_s, u"Fry."_s }));
    EXPECT_EQ(recipe.sourceApp(), u"crouton"_s);
}

TEST(SamsungFoodRecipes, TextFormsAsWritten)
{
    const ImportedRecipe recipe = parseSamsungFoodRecipe(json(R"({
        "name": "Salad", "servings": 4, "prepTime": "PT10M", "url": "https://example.com/salad", "image": "/img.jpg",
        "recipeItems": [{"quantity": 2, "unit": "", "name": "tomatoes"}, "olive oil  ", {"amount": 1.5, "ingredient": "cucumber"}],
        "instructions": [{"text": "Chop."}, "Toss.", 3, null]})"));
    // Entries written as plain text keep their trailing spaces, and the empty unit leaves no
    // second space in "2 tomatoes".
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"2 tomatoes"_s, u"olive oil  "_s, u"1.5 cucumber"_s }));
    // A number among the steps is taken as its text, while null is skipped.
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Chop."_s, u"Toss."_s, u"3"_s }));
    EXPECT_EQ(recipe.servings(), u"4"_s);
    // The time is an ISO 8601 duration: "PT10M" is ten minutes.
    EXPECT_EQ(recipe.prepTimeMinutes(), 10);
    EXPECT_EQ(recipe.sourceUrl(), u"https://example.com/salad"_s);
    // A number keeps the form it has in the JSON, so 4.0 is not shortened to the "4" expected
    // above.
    EXPECT_EQ(parseSamsungFoodRecipe(json(R"({"servings": 4.0})")).servings(), u"4.0"_s);
    // The JSON reader keeps only a web address as the picture.
    const QList<ImportedRecipe> read
        = tryAppJsonBulk(u"{\"whpiRecipeId\": 1, \"name\": \"Salad\", \"image\": \"/img.jpg\", \"recipeItems\": [\"1 tomato\"]}"_s);
    ASSERT_EQ(read.size(), 1);
    EXPECT_FALSE(read[0].imageUrl());
    EXPECT_EQ(read[0].sourceApp(), u"samsungfood"_s);
}

} // namespace
} // namespace bw::webimport
