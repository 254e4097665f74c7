/*
 * Checks how loosely shaped recipe JSON is turned into text: single strings, names, ingredient
 * lines, amounts, pictures, servings, nutrition and instructions. Larger tests run a table of JSON
 * literals through one reader and compare each result with an exact text or list, or with
 * std::nullopt or an empty result where nothing usable is found. The input or case name is
 * attached to each table check, so a failing row can be told from its neighbours. The tests share
 * no state and can run in any order.
 */
#include "app/services/import/engine/web/jsonfieldreaders.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// A value wrapped in that many lists.
Json wrapped(Json value, int lists)
{
    // Each pass moves the value into a new list of one, so "x" with 2 lists becomes [["x"]] and
    // with 0 comes back unchanged. The depth limit tests below rely on this exact count.
    for (int i = 0; i < lists; ++i) {
        value = Json::array({ std::move(value) });
    }
    return value;
}

TEST(JsonFieldReaders, ReadTexts)
{
    // jsonString trims the ends and turns \r\n into \n but keeps the line break. A blank text
    // counts as absent, and a number is not converted.
    EXPECT_EQ(jsonString(json(R"("  a\r\nb ")")), u"a\nb"_s);
    EXPECT_EQ(jsonString(json(R"("  ")")), std::nullopt);
    EXPECT_EQ(jsonString(json("5")), std::nullopt);

    // Unlike jsonString, jsonLdText takes the first entry of a list, drops markup, decodes
    // entities, folds line breaks into single spaces and accepts numbers.
    EXPECT_EQ(jsonLdText(json(R"(["<b>Pie</b> &amp; more", "x"])")), u"Pie & more"_s);
    EXPECT_EQ(jsonLdText(json(R"("Line one\n  Line two")")), u"Line one Line two"_s);
    EXPECT_EQ(jsonLdText(json("4.5")), u"4.5"_s);
    EXPECT_EQ(jsonLdText(json("4")), u"4"_s);
    // Only one list level is opened, so [["x"]] is as absent as an empty list.
    for (const char *absent : { "{}", "[]", "[[\"x\"]]", "\" \"", "null", "true" }) {
        EXPECT_EQ(jsonLdText(json(absent)), std::nullopt) << absent;
    }

    // Names are split at commas, also inside list entries, and the empty piece after a trailing
    // comma is dropped. Numbers and objects in the list are skipped, even an object that has a
    // name.
    EXPECT_EQ(jsonLdNames(json(R"("Dinner, Quick ,")")), QStringList({ u"Dinner"_s, u"Quick"_s }));
    EXPECT_EQ(jsonLdNames(json(R"(["a, b", 3, {"name": "x"}, "c"])")), QStringList({ u"a"_s, u"b"_s, u"c"_s }));
    EXPECT_EQ(jsonLdNames(json("null")), QStringList());

    EXPECT_EQ(jsonName(json(R"({"name": " cup "})")), u"cup"_s);
    EXPECT_EQ(jsonName(json(R"("tsp")")), u"tsp"_s);
    EXPECT_EQ(jsonName(json("3")), std::nullopt);
}

TEST(JsonFieldReaders, ReadIngredientLines)
{
    // A group puts its heading before its own lines, with one colon whether or not the source had
    // it. Repeated lines are kept: "1 egg" appears twice in the markup case, where the <br> also
    // splits one entry into two lines. A number counts only as a list entry; alone, it gives no
    // lines, and neither does a lone object.
    const struct
    {
        const char *name;
        const char *value;
        QStringList lines;
    } cases[] = {
        { "one text of several lines", R"("2 cups flour\n\n 1 egg \n")", { u"2 cups flour"_s, u"1 egg"_s } },
        { "markup", R"(["<b>1</b> egg", "Salt &amp; pepper", "1 egg<br>2 cups  milk"])", { u"1 egg"_s, u"Salt & pepper"_s, u"1 egg"_s, u"2 cups milk"_s } },
        { "group with a name",
            R"([{"name": "For the sauce: ", "ingredients": ["1 tomato", "salt"]}, "pasta"])",
            { u"For the sauce:"_s, u"1 tomato"_s, u"salt"_s, u"pasta"_s } },
        { "group with a title and items",
            R"([{"title": "Dough", "items": [{"amount": 2, "unit": "cups", "name": "flour"}]}])",
            { u"Dough:"_s, u"2 cups flour"_s } },
        { "group without a name", R"([{"ingredients": ["1 tomato"]}])", { u"1 tomato"_s } },
        { "nested list", R"([["a", "b"], "c", [["d"]]])", { u"a"_s, u"b"_s, u"c"_s } },
        { "numbers", "[2, 2.5, true, null]", { u"2"_s, u"2.5"_s } },
        { "a number alone", "5", {} },
        { "an object alone", R"({"name": "flour"})", {} },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(jsonLdLines(json(testCase.value)), testCase.lines) << testCase.name;
    }
}

TEST(JsonFieldReaders, ReadIngredientObjects)
{
    // A line is built as amount, unit, name, then the note in parentheses. A ready-made text wins
    // over these parts, as "1/2 cup sugar" does over the name "sugar", but a blank one falls
    // through to the next key. Amounts of zero or below are left out, so quantity 0 with "salt"
    // reads just "salt", and a unit or amount of the wrong type is ignored.
    const struct
    {
        const char *object;
        const char16_t *line;
    } cases[] = {
        { R"({"amount": 0.5, "unit": {"name": "cup"}, "name": "flour"})", u"0.5 cup flour" },
        { R"({"amount": 0.5, "unit": {"name": "cup"}, "name": "flour", "note": "sifted"})", u"0.5 cup flour (sifted)" },
        { R"({"id": "123", "@id": "https://a.example/i", "url": "https://a.example/i", "description": "A pinch of salt"})", u"A pinch of salt" },
        { R"({"text": "  ¹/₂ cup sugar ", "name": "sugar"})", u"1/2 cup sugar" },
        { R"({"text": " ", "display": "3 eggs"})", u"3 eggs" },
        { R"({"quantity": 0, "name": "salt"})", u"salt" },
        { R"({"quantity": -1, "name": "salt"})", u"salt" },
        { R"({"quantity": "1/2", "unit": "cup", "food": "oats"})", u"1/2 cup oats" },
        { R"({"qty": "1.50", "measure": "tbsp", "item": "oil"})", u"1.5 tbsp oil" },
        // Only a null moves the chain on; a number under "name" ends it, so the words are read.
        { R"({"name": null, "ingredient": "butter"})", u"butter" },
        { R"({"name": 5, "ingredient": "butter", "note": "soft"})", u"butter soft" },
        { R"({"name": "egg", "unit": 3, "amount": true})", u"egg" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(jsonIngredient(json(testCase.object)), QString::fromUtf16(testCase.line)) << testCase.object;
    }
}

TEST(JsonFieldReaders, WriteAmountsPlainly)
{
    // Three decimals are the norm: 12.3456 is rounded to 12.346 and 0.0625 to 0.063, with no
    // padding zeros on 2 or 0.25. 0.0004 would round to 0 that way and lose the amount, so such
    // small values keep their digits, if need be with an exponent.
    const struct
    {
        double value;
        const char16_t *text;
    } numbers[] = {
        { 2.0, u"2" },
        { 0.25, u"0.25" },
        { 1.3333, u"1.333" },
        { 12.3456, u"12.346" },
        { 0.0004, u"0.0004" },
        { 0.0625, u"0.063" },
        { 1e-7, u"1e-7" },
    };
    for (const auto &number : numbers) {
        EXPECT_EQ(plainNumber(number.value), QString::fromUtf16(number.text)) << number.value;
    }

    // A text amount is trimmed and otherwise kept, even when it is a fraction or plain words. Zero
    // and negative amounts are absent both as numbers and as texts, and a list is not opened.
    EXPECT_EQ(jsonAmount(json("0.5")), u"0.5"_s);
    EXPECT_EQ(jsonAmount(json(R"(" 2 ")")), u"2"_s);
    EXPECT_EQ(jsonAmount(json(R"("1/2")")), u"1/2"_s);
    EXPECT_EQ(jsonAmount(json(R"("a pinch")")), u"a pinch"_s);
    for (const char *absent : { "0", "-1", "\"0\"", "\"-2\"", "null", "\"\"", "[1]" }) {
        EXPECT_EQ(jsonAmount(json(absent)), std::nullopt) << absent;
    }
}

TEST(JsonFieldReaders, ReadObjectWordsInKeyOrder)
{
    // The words come in the order of the document, "b" before "a"; an object type that sorted its
    // keys would give "first second". Texts under id-like keys and "@type", the long hex and
    // UUID-shaped values, the link and the number must all stay out of the result.
    const Json object = json(R"({"b": "second", "a": "first", "recipeId": "x", "ID": "y", "uuid": "u", "food_id": "z", "@type": "Thing",
                                  "hex": "5f2b1c0d9e8a7b6c5d4e3f2a", "ref": "123e4567-e89b-12d3-a456-426614174000", "link": "http://a.example", "n": 3})");
    EXPECT_EQ(jsonWords(object), u"second first"_s);
    EXPECT_EQ(jsonWords(json("\"text\"")), QString());
}

TEST(JsonFieldReaders, FindTheImage)
{
    // The first usable picture wins: a null "url" moves on to "contentUrl", while empty objects
    // and blank texts in a list are passed over. A "url" may itself be an object holding another
    // "url".
    EXPECT_EQ(extractImage(json(R"("  https://a.example/x.jpg ")")), u"https://a.example/x.jpg"_s);
    EXPECT_EQ(extractImage(json(R"([{"url": "https://a.example/1.jpg"}, {"url": "https://a.example/2.jpg"}])")), u"https://a.example/1.jpg"_s);
    EXPECT_EQ(extractImage(json(R"({"url": null, "contentUrl": "c.jpg"})")), u"c.jpg"_s);
    EXPECT_EQ(extractImage(json(R"([{}, " ", "b.jpg"])")), u"b.jpg"_s);
    EXPECT_EQ(extractImage(json(R"({"@type": "ImageObject", "url": {"url": "z.jpg"}})")), u"z.jpg"_s);
    // Five lists around the text are still searched and the sixth is not, which pins the depth
    // limit from both sides.
    EXPECT_EQ(extractImage(wrapped(u"deep.jpg"_s.toStdString(), 5)), u"deep.jpg"_s);
    EXPECT_EQ(extractImage(wrapped(u"deep.jpg"_s.toStdString(), 6)), std::nullopt);
    EXPECT_EQ(extractImage(json("7")), std::nullopt);
}

TEST(JsonFieldReaders, ReadServings)
{
    // The form of the value decides the wording. A bare 4.0 becomes "4 servings", but inside a
    // list it is taken as the text "4.0" with no unit. Texts in a list are returned with their
    // spaces, as " 10 " shows, after blank entries and nested lists are skipped. An object joins
    // its value and unit, with "servings" standing in for a missing unit.
    const struct
    {
        const char *value;
        std::optional<QString> servings;
    } cases[] = {
        { "4", u"4 servings"_s },
        { "4.0", u"4 servings"_s },
        { "2.5", u"2.5 servings"_s },
        { R"("4")", u"4"_s },
        { "[6]", u"6"_s },
        { "[4.0]", u"4.0"_s },
        { R"(["", "8 slices"])", u"8 slices"_s },
        { R"([[1], " 10 "])", u" 10 "_s },
        { R"({"value": 12, "unitText": "cookies"})", u"12 cookies"_s },
        { R"({"value": "3"})", u"3 servings"_s },
        { R"([{"value": 2, "unitText": "loaves"}])", u"2 loaves"_s },
        { "true", std::nullopt },
        { R"({"x": 1})", std::nullopt },
        { "[]", std::nullopt },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(extractServings(json(testCase.value)), testCase.servings) << testCase.value;
    }
}

TEST(JsonFieldReaders, SumUpNutrition)
{
    // The order of the parts is fixed and does not follow the keys: in the second object calories
    // come last but are written first. Sodium is not reported, so an object holding nothing else
    // gives no line at all.
    EXPECT_EQ(nutritionLine(json(R"({"calories": "240 kcal", "sodiumContent": "1 g", "fatContent": "9 g"})")), u"Nutrition: Calories: 240 kcal | Fat: 9 g"_s);
    EXPECT_EQ(nutritionLine(json(R"({"fiberContent": 3, "carbohydrateContent": "30 g", "proteinContent": ["5 g"], "calories": 100})")),
        u"Nutrition: Calories: 100 | Protein: 5 g | Carbs: 30 g | Fiber: 3"_s);
    EXPECT_EQ(nutritionLine(json(R"({"sodiumContent": "1 g"})")), std::nullopt);
    EXPECT_EQ(nutritionLine(json(R"("240 kcal")")), std::nullopt);
}

TEST(JsonFieldReaders, ReadInstructions)
{
    const QString sauce = uR"({"@type": "HowToSection", "name": "Sauce", "itemListElement": [
        {"@type": "HowToStep", "text": "Simmer"}, {"@type": "HowToStep", "text": "Season"}]})"_s;
    const QString dough = uR"({"@type": "HowToSection", "name": "Dough", "itemListElement": ["Knead"]})"_s;
    // Joins texts that are already JSON, so a plain step must bring its own quotes, as "\"Prep
    // everything\"" does below.
    const auto list = [](std::initializer_list<QString> items) { return Json::parse(QString(u"["_s % QStringList(items).join(u',') % u"]").toStdString()); };
    // "page" is the result of the default call and "file" that of the call with true. They differ
    // in two ways: only the file result carries section headings, and only it falls back to the
    // words of objects without a known step key. A single leading section gets no heading in
    // either. One step of three lines is split into three, but with several steps each stays whole
    // and its line breaks become spaces.
    const struct
    {
        const char *name;
        Json value;
        QStringList page;
        QStringList file;
    } cases[] = {
        { "step objects",
            json(R"([{"@type": "HowToStep", "text": "1. Mix"}, {"@type": "HowToStep", "text": "Step 2: Bake"}])"),
            { u"Mix"_s, u"Bake"_s },
            { u"Mix"_s, u"Bake"_s } },
        { "numbering-only step", json(R"([{"step": "1", "text": ""}, {"text": "Stir"}])"), { u"Stir"_s }, { u"Stir"_s } },
        { "one step of three lines",
            json(R"([{"@type": "HowToStep", "text": "Mix.\nBake.\nServe."}])"),
            { u"Mix."_s, u"Bake."_s, u"Serve."_s },
            { u"Mix."_s, u"Bake."_s, u"Serve."_s } },
        { "two steps of two lines",
            json(R"([{"text": "Mix.\nRest."}, {"text": "Bake.\nServe."}])"),
            { u"Mix. Rest."_s, u"Bake. Serve."_s },
            { u"Mix. Rest."_s, u"Bake. Serve."_s } },
        { "a step before a section",
            list({ u"\"Prep everything\""_s, sauce }),
            { u"Prep everything"_s, u"Simmer"_s, u"Season"_s },
            { u"Prep everything"_s, u"Sauce:"_s, u"Simmer"_s, u"Season"_s } },
        { "one leading section", list({ sauce }), { u"Simmer"_s, u"Season"_s }, { u"Simmer"_s, u"Season"_s } },
        { "two sections",
            list({ dough, sauce }),
            { u"Knead"_s, u"Simmer"_s, u"Season"_s },
            { u"Dough:"_s, u"Knead"_s, u"Sauce:"_s, u"Simmer"_s, u"Season"_s } },
        { "numbered text", json(R"("1. Mix\n2. Bake")"), { u"Mix"_s, u"Bake"_s }, { u"Mix"_s, u"Bake"_s } },
        { "list markup", json(R"("<ol><li>Mix</li><li>Bake</li></ol>")"), { u"Mix"_s, u"Bake"_s }, { u"Mix"_s, u"Bake"_s } },
        { "list items",
            json(R"({"@type": "ItemList", "itemListElement": [{"@type": "ListItem", "position": 1, "item": {"text": "Stir"}}]})"),
            { u"Stir"_s },
            { u"Stir"_s } },
        { "names and descriptions", json(R"([{"name": "Knead"}, {"description": "Rest"}])"), { u"Knead"_s, u"Rest"_s }, { u"Knead"_s, u"Rest"_s } },
        { "words of objects", json(R"([{"foo": "Whisk eggs", "id": "1"}, {"bar": "Fry"}])"), {}, { u"Whisk eggs"_s, u"Fry"_s } },
        { "eight lists deep", wrapped(u"Deep"_s.toStdString(), 8), { u"Deep"_s }, { u"Deep"_s } },
        { "nine lists deep", wrapped(u"Deep"_s.toStdString(), 9), {}, {} },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(extractJsonInstructions(testCase.value), testCase.page);
        EXPECT_EQ(extractJsonInstructions(testCase.value, true), testCase.file);
    }
}

TEST(JsonFieldReaders, ReadStepObjectsAndHeadings)
{
    // Blank and non-text values are both passed over here, whereas in jsonIngredient a number
    // under "name" ends the search. A text that is only a number, such as "1" or "2.5", is
    // numbering and not a step.
    EXPECT_EQ(stepObjectText(json(R"({"text": "  ", "instruction": "Mix"})")), u"Mix"_s);
    EXPECT_EQ(stepObjectText(json(R"({"text": 5, "direction": "Go"})")), u"Go"_s);
    EXPECT_EQ(stepObjectText(json(R"({"content": " Line\r\nTwo "})")), u"Line\nTwo"_s);
    EXPECT_EQ(stepObjectText(json(R"({"step": "1"})")), std::nullopt);
    EXPECT_EQ(stepObjectText(json(R"({"step_text": "2.5"})")), std::nullopt);

    // Trailing spaces and colons are reduced to one colon, so "::" becomes ":", and a title
    // without a colon gains one.
    EXPECT_EQ(groupTitle(u"For the sauce: \t"_s), u"For the sauce:"_s);
    EXPECT_EQ(groupTitle(u"Dough"_s), u"Dough:"_s);
    EXPECT_EQ(groupTitle(u"::"_s), u":"_s);
    // The flag marks a title. Both kinds lose their numbering, but only the title is given a
    // colon.
    EXPECT_EQ(stepsWithTitles({ { u"1. For the filling"_s, true }, { u"Step 1: Mix"_s, false } }), QStringList({ u"For the filling:"_s, u"Mix"_s }));
}

} // namespace
} // namespace bw::webimport
