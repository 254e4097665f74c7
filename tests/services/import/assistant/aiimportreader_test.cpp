/*
 * Feeds hand-written chat answers to AiImportService and compares what it reads, rejects or
 * rewrites. Text goes in at three depths: splitMultipleJson cuts out the blocks,
 * decodeMultipleBlobs adds the linked sets, and extractRecipes yields the recipe objects. The
 * check function walks the same text and returns either nothing or one described fault, so good
 * answers are run through both it and the extraction. The last tests call normalizeRecipe and the
 * tag helpers directly on parsed JSON, with no chat text and no database involved.
 */
#include "app/services/import/assistant/aiimportservice.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// These three hold the least that passes the check: a title, one named ingredient and one step
// with an instruction. The tables below glue them together with fences, commas and chat, so a
// changed title must be changed in the expected lists too.
const QString one = uR"({"title": "Soup", "ingredients": [{"name": "water"}], "steps": [{"instruction": "Boil."}]})"_s;
const QString two = uR"({"title": "Tea", "ingredients": [{"name": "leaves"}], "steps": [{"instruction": "Steep."}]})"_s;
const QString three = uR"({"title": "Toast", "ingredients": [{"name": "bread"}], "steps": [{"instruction": "Toast."}]})"_s;

QStringList titles(const QString &answer)
{
    QStringList result;
    for (const Json &recipe : AiImportService::extractRecipes(answer)) {
        result.append(toQString(recipe.value("title", Json())));
    }
    return result;
}

// A readable answer and the titles expected from it, in the order in which the recipes stand in
// the text.
struct ReadCase
{
    const char *name;
    QString answer;
    QStringList titles;
};

TEST(AiAnswerReading, FindsTheRecipesInChatText)
{
    // Each row adds one disturbance to otherwise valid recipes. Several come in opposing pairs:
    // comments are removed, yet two slashes inside a string or a web link must survive, so the
    // clean-up has to know whether it stands inside a block and inside a quoted string.
    const QList<ReadCase> cases = {
        { "code fence with chat around it", u"Here you go!\n```json\n"_s + one + u"\n```\nEnjoy your meal."_s, { u"Soup"_s } },
        { "two objects split by a blank line", one + u"\n\n"_s + two, { u"Soup"_s, u"Tea"_s } },
        { "an array of three", u"["_s + one + u","_s + two + u","_s + three + u"]"_s, { u"Soup"_s, u"Tea"_s, u"Toast"_s } },
        { "trailing commas and comments",
            uR"({"title": "Soup", // the name
  /* list */ "ingredients": [{"name": "water",},], "steps": [{"instruction": "Boil.",}],})"_s,
            { u"Soup"_s } },
        { "slashes inside a string stay",
            uR"({"title": "Soup // two", "ingredients": [{"name": "w"}], "steps": [{"instruction": "a"}]})"_s,
            { u"Soup // two"_s } },
        { "a web link in the chat text stays", u"See https://example.com/a for more.\n"_s + one, { u"Soup"_s } },
        { "exotic spaces and a byte-order mark",
            u"\uFEFF{\u00A0\"title\":\u200B\"Soup\",\u3000\"ingredients\": [{\"name\": \"w\"}], \"steps\": [{\"instruction\": \"a\"}]}"_s,
            { u"Soup"_s } },
        { "a brace at the end of a chat sentence is no block", u"Use this shape {\n"_s + one, { u"Soup"_s } },
        { "a brace ending the chat text is no block", one + u"\nHope that helps {"_s, { u"Soup"_s } },
        { "stray JSON beside the recipes is dropped", uR"({"model": "x", "tokens": 3})"_s + u"\n\n"_s + one, { u"Soup"_s } },
        { "an unreadable block without recipe keys is ignored", u"{\"note\": oops}\n\n"_s + one, { u"Soup"_s } },
        { "mojibake is repaired", u"{\"title\": \"CrÃ¨me\", \"ingredients\": [{\"name\": \"w\"}], \"steps\": [{\"instruction\": \"a\"}]}"_s, { u"Crème"_s } },
    };
    for (const ReadCase &c : cases) {
        EXPECT_EQ(titles(c.answer), c.titles) << c.name;
        // An empty optional means no fault was found. Running it on the same answer keeps both
        // entries in agreement: text that yields recipes must not be refused by the check, even
        // with stray JSON or an unreadable note beside them.
        EXPECT_EQ(AiImportService::check(c.answer), std::nullopt) << c.name;
    }
}

TEST(AiAnswerReading, CountsBlocks)
{
    // The fence and the chat line add no blocks of their own, so the count is 1.
    EXPECT_EQ(AiImportService::splitMultipleJson(u"Sure:\n```\n"_s + one + u"\n```"_s).size(), 1);
    EXPECT_EQ(AiImportService::splitMultipleJson(one + u"\n\n"_s + two).size(), 2);
}

TEST(AiAnswerReading, KeepsLinkedSets)
{
    // The value of "Crust" is a bare string here, which is read like a list of one, while
    // "Nothing" has an empty list and is dropped. That leaves one of the two entries.
    const QString answer = uR"({"recipes": [
        {"title": "Pie", "ingredients": [{"name": "Crust"}], "steps": [{"instruction": "Bake."}]},
        {"title": "Crust", "ingredients": [{"name": "flour"}], "steps": [{"instruction": "Mix."}]}],
      "links": {"Crust": "Crust", "Nothing": []}})"_s;
    const AiDecodeResult decoded = AiImportService::decodeMultipleBlobs(answer);
    ASSERT_EQ(decoded.recipes.size(), 2);
    ASSERT_EQ(decoded.linkedSets.size(), 1);
    // A linked set refers to its recipes by zero-based position in decoded.recipes, so 0 is Pie
    // and 1 is Crust. Reordering the decoded list without these positions would tie links to the
    // wrong recipes.
    EXPECT_EQ(decoded.linkedSets[0].recipes, (QList<qsizetype> { 0, 1 }));
    ASSERT_EQ(decoded.linkedSets[0].links.size(), 1);
    EXPECT_EQ(decoded.linkedSets[0].links[0].second, QStringList { u"Crust"_s });

    // A "recipes" wrapper without "links" is unpacked all the same, but makes no linked set.
    const AiDecodeResult unlinked = AiImportService::decodeMultipleBlobs(uR"({"recipes": [)"_s + one + u"]}"_s);
    EXPECT_EQ(unlinked.recipes.size(), 1);
    EXPECT_TRUE(unlinked.linkedSets.isEmpty());
}

// A faulty answer with the whole error expected for it. Rows are filled by position, so a field
// added or moved in the middle shifts the values of existing rows; that is why some rows pass true
// and several std::nullopt just to reach a later field.
struct FaultCase
{
    const char *name;
    QString answer;
    AiImportProblem problem;
    // The whole message, or its start where the JSON decoder's own words follow.
    QString message;
    // When false, the message must begin with the given text and go on after it, because the rest
    // is the decoder's wording.
    bool exactMessage = true;
    // Counts from 1, as in the message "Recipe #1", and stays empty for faults found before single
    // recipes are looked at.
    std::optional<int> recipeIndex = std::nullopt;
    // The ingredient or step number, from 1. For an unreadable block it holds the block's number
    // instead: "Block 2 of 2" gives itemIndex 2 and blockCount 2.
    std::optional<int> itemIndex = std::nullopt;
    std::optional<int> blockCount = std::nullopt;
    // Set when a key stands outside the brackets. A missing title leaves it empty, although that
    // message names the field as well.
    std::optional<QString> fieldName = std::nullopt;
};

TEST(AiAnswerCheck, NamesTheFirstFault)
{
    const QString noTitle = uR"({"ingredients": [{"name": "w"}], "steps": [{"instruction": "a"}]})"_s;
    // Some rows have more than one fault and so fix the order of the checks. The blank title comes
    // with empty ingredients and steps, yet missingTitle is reported; "ingredients" given as text
    // comes with an empty step list, yet missingIngredients wins.
    const QList<FaultCase> cases = {
        { "cut off inside an object",
            u"Here:\n{\"title\": \"Soup\", \"ingredients\": [{\"name\": \"w\""_s,
            AiImportProblem::cutOff,
            u"Invalid JSON: A bracket is opened and never closed. The answer may have been cut off."_s },
        { "a title after the block",
            one + u"\nAlso \"title\": \"Extra\""_s,
            AiImportProblem::outsideBrackets,
            u"Invalid JSON: \"title\" stands outside the brackets of a recipe, after block 1. A bracket or a quote may be missing, or it is a remark to take out."_s,
            true,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            u"title"_s },
        { "a title alone",
            u"\"title\": \"Soup\""_s,
            AiImportProblem::outsideBrackets,
            u"Invalid JSON: \"title\" stands outside the brackets of a recipe. A bracket or a quote may be missing, or it is a remark to take out."_s,
            true,
            std::nullopt,
            std::nullopt,
            std::nullopt,
            u"title"_s },
        { "curly-quoted keys in one block", u"{\u201Ctitle\u201D: \u201CSoup\u201D}"_s, AiImportProblem::invalidJson, u"Invalid JSON: "_s, false },
        { "curly-quoted keys among two blocks",
            one + u"\n\n{\u201Ctitle\u201D: \u201CTea\u201D}"_s,
            AiImportProblem::blockUnreadable,
            u"Invalid JSON: Block 2 of 2 could not be read ("_s,
            false,
            std::nullopt,
            2,
            2 },
        { "no JSON at all", u"I cannot help with that."_s, AiImportProblem::invalidJson, u"Invalid JSON: "_s, false },
        { "an empty array", u"[]"_s, AiImportProblem::noRecipes, u"No recipes found. The answer needs at least one recipe."_s },
        { "no title", noTitle, AiImportProblem::missingTitle, u"Recipe #1: Missing required field: \"title\""_s, true, 1 },
        { "a blank title",
            uR"({"title": "  ", "ingredients": [], "steps": []})"_s,
            AiImportProblem::missingTitle,
            u"Recipe #1: Missing required field: \"title\""_s,
            true,
            1 },
        { "ingredients not a list",
            uR"({"title": "a", "ingredients": "salt", "steps": []})"_s,
            AiImportProblem::missingIngredients,
            u"Recipe #1: Missing required field: \"ingredients\" (must be an array)"_s,
            true,
            1 },
        { "an empty first ingredient list",
            uR"({"title": "a", "ingredients": [], "steps": [{"instruction": "x"}]})"_s,
            AiImportProblem::noIngredients,
            u"Recipe #1: \"ingredients\" array is empty. A recipe needs at least one ingredient."_s,
            true,
            1 },
        { "an ingredient that is no object",
            uR"({"title": "a", "ingredients": ["salt"], "steps": [{"instruction": "x"}]})"_s,
            AiImportProblem::ingredientInvalid,
            u"Recipe #1: Ingredient #1 is not a valid object."_s,
            true,
            1,
            1 },
        { "a second ingredient without a name",
            one + u"\n\n"_s + uR"({"title": "b", "ingredients": [{"name": "a"}, {"amount": "1"}], "steps": [{"instruction": "x"}]})"_s,
            AiImportProblem::ingredientNoName,
            u"Recipe #2: Ingredient #2 is missing a \"name\" field."_s,
            true,
            2,
            2 },
        { "no steps",
            uR"({"title": "a", "ingredients": [{"name": "w"}]})"_s,
            AiImportProblem::missingSteps,
            u"Recipe #1: Missing required field: \"steps\" (must be an array)"_s,
            true,
            1 },
        { "an empty step list",
            uR"({"title": "a", "ingredients": [{"name": "w"}], "steps": []})"_s,
            AiImportProblem::noSteps,
            u"Recipe #1: \"steps\" array is empty. A recipe needs at least one step."_s,
            true,
            1 },
        { "a step that is no object",
            uR"({"title": "a", "ingredients": [{"name": "w"}], "steps": [{"instruction": "x"}, 3]})"_s,
            AiImportProblem::stepInvalid,
            u"Recipe #1: Step #2 is not a valid object."_s,
            true,
            1,
            2 },
        { "a step of spaces",
            uR"({"title": "a", "ingredients": [{"name": "w"}], "steps": [{"instruction": "   "}]})"_s,
            AiImportProblem::stepNoInstruction,
            u"Recipe #1: Step #1 is missing an \"instruction\" field."_s,
            true,
            1,
            1 },
    };
    for (const FaultCase &c : cases) {
        const std::optional<AiImportError> error = AiImportService::check(c.answer);
        // The lines below dereference the optional, so this has to be an ASSERT; it ends the test
        // at the first answer that passes the check, and later rows are then not run.
        ASSERT_TRUE(error.has_value()) << c.name;
        EXPECT_EQ(error->problem, c.problem) << c.name << ": " << toString(error->problem).toStdString();
        if (c.exactMessage) {
            EXPECT_EQ(error->message, c.message) << c.name;
        } else {
            // The size comparison makes sure that something follows the fixed start, so a message
            // ending after "Invalid JSON: " fails.
            EXPECT_TRUE(error->message.startsWith(c.message) && error->message.size() > c.message.size()) << c.name << ": " << error->message.toStdString();
        }
        EXPECT_EQ(error->recipeIndex, c.recipeIndex) << c.name;
        EXPECT_EQ(error->itemIndex, c.itemIndex) << c.name;
        EXPECT_EQ(error->blockCount, c.blockCount) << c.name;
        EXPECT_EQ(error->fieldName, c.fieldName) << c.name;
    }
}

// Callers that catch the general fileimport::FormatError must also receive scan faults, so the
// test catches by that base type and then looks at the dynamic type. The message inside the error
// is still empty at this point, unlike the one that check returns for a cut-off answer.
TEST(AiAnswerCheck, ScanFaultsStayFormatErrors)
{
    try {
        (void)AiImportService::decodeMultipleBlobs(u"{\"title\": \"x\""_s);
        // Reached when nothing was thrown; without it a silently accepted answer would pass the
        // test.
        FAIL() << "a cut-off answer was read";
    } catch (const fileimport::FormatError &error) {
        EXPECT_TRUE(dynamic_cast<const AiJsonException *>(&error));
        EXPECT_TRUE(static_cast<const AiJsonException &>(error).error().message.isEmpty());
    }
    EXPECT_EQ(toString(AiImportProblem::stepNoInstruction), u"AiImportProblem.stepNoInstruction"_s);
}

Json normalized(const QString &json)
{
    // The value is dereferenced unchecked, so the text passed in has to be valid JSON.
    // normalizeRecipe then changes the object in place.
    Json recipe = *parseJson(json).value;
    AiImportService::normalizeRecipe(recipe);
    return recipe;
}

TEST(AiAnswerNormalising, BringsValuesIntoOneForm)
{
    // Text fields take numbers as text, with 2.0 written as "2"; a list gives its first entry for
    // "notes" but its joined texts for "category", where the 3 is skipped. Minutes and rating
    // become whole numbers: 12.5 gives 13 and 4.4 gives 4. What cannot be converted, such as true
    // or "20 min", becomes null.
    const Json recipe = normalized(uR"({"title": 12, "servings": 2.0, "description": 2.5, "notes": ["a", "b"], "course": true,
        "prepTimeMinutes": "20", "cookTimeMinutes": "20 min", "rating": 12.5, "category": ["Pasta", 3, "Soup"],
        "ingredients": [{"amount": 1.5, "name": "flour"}], "steps": [{"instruction": "a", "durationMinutes": 4.4}]})"_s);
    EXPECT_EQ(recipe["title"], "12");
    EXPECT_EQ(recipe["servings"], "2");
    EXPECT_EQ(recipe["description"], "2.5");
    EXPECT_EQ(recipe["notes"], "a");
    EXPECT_TRUE(recipe["course"].is_null());
    EXPECT_EQ(recipe["prepTimeMinutes"], 20);
    EXPECT_TRUE(recipe["cookTimeMinutes"].is_null());
    // No upper limit applies at this stage: 13 is kept as it is.
    EXPECT_EQ(recipe["rating"], 13);
    EXPECT_EQ(recipe["category"], "Pasta, Soup");
    EXPECT_EQ(recipe["ingredients"][0]["amount"], "1.5");
    EXPECT_EQ(recipe["steps"][0]["durationMinutes"], 4);
    // With neither "cuisine" nor "tags" in the input, the key is left out rather than set to an
    // empty list.
    EXPECT_FALSE(recipe.contains("tags"));
    EXPECT_EQ(normalized(uR"({"servings": 4})"_s)["servings"], "4");
}

TEST(AiAnswerNormalising, BuildsTheTagList)
{
    // The cuisine leads the list. Text is split at commas and semicolons but not at spaces, so
    // "comfort food" stays one tag.
    const Json tags = normalized(uR"({"cuisine": "Italian", "tags": "quick, weeknight; comfort food"})"_s)["tags"];
    EXPECT_EQ(tags, Json({ "Italian", "quick", "weeknight", "comfort food" }));
    // Duplicates are compared by key, not spelling, and the first spelling stays: "thai!" falls to
    // the cuisine "Thai", and "spicy hot" to "Spicy & Hot".
    EXPECT_EQ(normalized(uR"({"cuisine": "Thai", "tags": ["thai!", "Spicy & Hot", "spicy hot"]})"_s)["tags"], Json({ "Thai", "Spicy & Hot" }));
    // One tag of 31 characters among nine short ones. It is dropped before the limit of eight is
    // counted, so "h" still gets in as the eighth and "i" is cut.
    const QString longTag = QString(31, u'x');
    const Json capped = normalized(u"{\"tags\": [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"%1\", \"h\", \"i\"]}"_s.arg(longTag))["tags"];
    EXPECT_EQ(capped, Json({ "a", "b", "c", "d", "e", "f", "g", "h" }));
    // The key is lower case without punctuation, and the gap left by "&" closes to a single space.
    // The title form below keeps the hyphen and capitalises the letter after it.
    EXPECT_EQ(AiImportService::tagKey(u"Salt & Pepper!"_s), u"salt pepper"_s);
    EXPECT_EQ(AiImportService::tagTitle(u"gluten-free bread"_s), u"Gluten-Free Bread"_s);
}

} // namespace
} // namespace bw
