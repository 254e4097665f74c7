/*
 * Turns recipe JSON into recipes in three stages: decodeJson() parses or repairs the text,
 * jsonRecipes() looks for recipe objects in one place after another, and tryAppJsonSingle() runs
 * the format readers over one object. A later place is searched only while the result list is
 * still empty. Objects travel as pointers into the decoded value, so that value must outlive the
 * search. The text-based entry points pass their results through withWebPicture() last, which
 * jsonRecipes() itself does not do.
 */
#include "recipejson.h"

#include "jsonfieldreaders.h"
#include "jsonldrecipes.h"
#include "jsonrecipemap.h"
#include "mealierecipes.h"
#include "melapaprika.h"
#include "nestedrecipes.h"
#include "pagejson.h"
#include "pagelines.h"
#include "pagetext.h"
#include "webtext.h"

#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// A key that holds null, a string or an object does not count, unlike with contains().
bool holdsList(const Json &object, std::string_view key)
{
    return member(object, key).is_array();
}

// Whether a list member holds an object entry that passes the test.
bool anyEntry(const Json &object, std::string_view key, const std::function<bool(const Json &)> &test)
{
    const Json &list = member(object, key);
    return list.is_array() && std::any_of(list.begin(), list.end(), [&](const Json &entry) { return entry.is_object() && test(entry); });
}

// One filled list is enough; a title without any line is not.
bool hasLines(const ImportedRecipe &recipe)
{
    return !recipe.ingredients().isEmpty() || !recipe.instructions().isEmpty();
}

// Title and details stay those of the given recipe, so a later reader can contribute lines but
// nothing else.
ImportedRecipe withLists(const ImportedRecipe &recipe, const QStringList &ingredients, const QStringList &instructions)
{
    return rebuiltRecipe(recipe, recipe.title(), ingredients, instructions, recipeDetails(recipe));
}

using ObjectReader = std::function<std::optional<ImportedRecipe>(const Json &object)>;

// Reads each object entry; one whose reading finds no line, or fails, counts as no recipe.
void readEach(const std::vector<const Json *> &objects, const ObjectReader &read, QList<ImportedRecipe> &recipes)
{
    for (const Json *object : objects) {
        // List entries can be strings or numbers, and jsonRecipes() passes on the "recipe" member
        // without testing it, so non-objects are dropped here.
        if (!object->is_object()) {
            continue;
        }
        try {
            if (std::optional<ImportedRecipe> recipe = read(*object); recipe && hasLines(*recipe)) {
                recipes.append(*std::move(recipe));
            }
        } catch (const std::exception &) {
            // a malformed object is no recipe; the others of the document still count
        }
    }
}

// The pointers refer to the list's own elements and hold only while the list lives unchanged.
// Anything but an array gives no entries.
std::vector<const Json *> entriesOf(const Json &list)
{
    std::vector<const Json *> entries;
    if (list.is_array()) {
        for (const Json &entry : list) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

} // namespace

ImportedRecipe withWebPicture(const ImportedRecipe &recipe)
{
    const std::optional<QString> picture = absoluteUrl(recipe.imageUrl());
    // Equal means the address was kept as it stood. When it was completed or dropped, the recipe
    // is rebuilt with the new value, which may be none.
    if (picture == recipe.imageUrl()) {
        return recipe;
    }
    ImportedRecipeDetails details = recipeDetails(recipe);
    details.imageUrl = picture;
    return rebuiltRecipe(recipe, recipe.title(), recipe.ingredients(), recipe.instructions(), std::move(details));
}

// Only the outer characters are compared and nothing is parsed: "{a}" passes, while "[1}" fails
// because the two must be a pair.
bool looksLikeJson(const QString &text)
{
    const QString trimmed = ecmaTrimmed(text);
    return (trimmed.startsWith(u'{') && trimmed.endsWith(u'}')) || (trimmed.startsWith(u'[') && trimmed.endsWith(u']'));
}

QString cleanJsonText(const QString &text)
{
    // A single double quote anywhere turns the replacement off, because single quotes may then be
    // apostrophes inside strings: {'a': 'b'} becomes {"a": "b"}, but {"a": "it's"} keeps its
    // apostrophe.
    if (!text.contains(u'"') && text.contains(u'\'')) {
        return repairJson(QString(text).replace(u'\'', u'"'));
    }
    return repairJson(text);
}

std::optional<Json> decodeJson(const QString &text)
{
    // The text is first parsed as it stands, so that valid JSON is never altered by the repair.
    if (JsonParseResult decoded = parseJson(text); decoded.value) {
        return std::move(decoded.value);
    }
    return parseJson(cleanJsonText(text)).value;
}

// Either section key settles it, and so does an ingredients entry whose "ingredient" is itself an
// object. A string "step" inside "steps" is a weaker sign and counts only beside "cookingDuration"
// or "folderIDs".
bool isCroutonRecipe(const Json &object)
{
    if (object.contains("ingredientSections") || object.contains("stepSections")) {
        return true;
    }
    if (anyEntry(object, "ingredients", [](const Json &entry) { return member(entry, "ingredient").is_object(); })) {
        return true;
    }
    return (object.contains("cookingDuration") || object.contains("folderIDs"))
        && anyEntry(object, "steps", [](const Json &entry) { return member(entry, "step").is_string(); });
}

// Both signs are required, since a "steps" list also occurs in the objects that isCroutonRecipe()
// accepts.
bool isTandoorRecipe(const Json &object)
{
    return holdsList(object, "steps") && object.contains("working_time");
}

bool isMealieRecipe(const Json &object)
{
    if (holdsList(object, "recipe_ingredient") || holdsList(object, "recipe_instructions")) {
        return true;
    }
    // "recipeIngredient" is also the schema.org name, so the list alone proves nothing. It takes
    // "orgURL" or an entry object with one of the three keys below; plain string entries without
    // "orgURL" fail.
    if (!holdsList(object, "recipeIngredient")) {
        return false;
    }
    return object.contains("orgURL") || anyEntry(object, "recipeIngredient", [](const Json &entry) {
        return entry.contains("display") || entry.contains("disableAmount") || entry.contains("referenceId");
    });
}

// The presence of either key is enough, whatever its value.
bool isSamsungFoodRecipe(const Json &object)
{
    return object.contains("whpiRecipeId") || object.contains("recipeItems");
}

bool isMelaRecipe(const Json &object)
{
    if (!object.contains("text") || !(object.contains("title") || object.contains("name"))) {
        return false;
    }
    // An object with a real list of ingredients or instructions is refused even if it has a "text"
    // and a title.
    if (holdsList(object, "ingredients") || holdsList(object, "instructions")) {
        return false;
    }
    if (object.contains("images") || object.contains("categories")) {
        return true;
    }
    const Json &text = member(object, "text");
    return text.is_string() && toQString(text).contains(u"---"_s);
}

std::optional<ImportedRecipe> tryAppJsonSingle(const Json &object)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    using Reader = ImportedRecipe (*)(const Json &);
    // All tests run here, but a reader runs only when the loop reaches it. An object can pass
    // several tests, so the order decides whose title and details are kept. The last entry applies
    // to every object.
    const std::pair<bool, Reader> candidates[] = {
        { isCroutonRecipe(object), &parseCroutonRecipe },
        { isTandoorRecipe(object), &parseTandoorRecipe },
        { isMealieRecipe(object), &parseMealieRecipe },
        { isSamsungFoodRecipe(object), &parseSamsungFoodRecipe },
        { isMelaRecipe(object), &parseMelaRecipe },
        { true, &buildRecipeFromJsonMap },
    };
    std::optional<ImportedRecipe> best;
    for (const auto &[applies, read] : candidates) {
        if (!applies) {
            continue;
        }
        ImportedRecipe recipe = read(object);
        // Once a reader has found a line, its recipe is the base and later ones only fill an empty
        // list. With 5 ingredients and no steps from the first and 4 ingredients and 3 steps from
        // the next, the result has the first one's 5 and the second one's 3. A base without lines
        // is replaced whole, title included.
        if (best && hasLines(*best)) {
            best = withLists(*best,
                best->ingredients().isEmpty() ? recipe.ingredients() : best->ingredients(),
                best->instructions().isEmpty() ? recipe.instructions() : best->instructions());
        } else {
            best = std::move(recipe);
        }
        if (!best->ingredients().isEmpty() && !best->instructions().isEmpty()) {
            break;
        }
    }
    return best && hasLines(*best) ? best : std::nullopt;
}

QList<ImportedRecipe> jsonRecipes(const Json &decoded)
{
    QList<ImportedRecipe> recipes;
    if (decoded.is_array()) {
        readEach(entriesOf(decoded), &tryAppJsonSingle, recipes);
    } else if (decoded.is_object() && isMealieBackup(decoded)) {
        // This vector owns the recipes that the pointers below refer to, so it must live until
        // readEach() is done.
        const std::vector<Json> flattened = mealieBackupRecipes(decoded);
        std::vector<const Json *> objects;
        objects.reserve(flattened.size());
        for (const Json &recipe : flattened) {
            objects.push_back(&recipe);
        }
        readEach(
            objects, [](const Json &object) { return std::optional(parseMealieRecipe(object)); }, recipes);
        // A backup without usable recipes stays empty; the nested search at the end is not tried
        // on it.
        return recipes;
    } else if (decoded.is_object()) {
        // The first of these keys with a value other than null ends the loop, whether or not it
        // gave a recipe.
        for (std::string_view key : { "recipes", "items", "data" }) {
            if (const Json &value = member(decoded, key); !value.is_null()) {
                readEach(entriesOf(value), &tryAppJsonSingle, recipes);
                break;
            }
        }
        if (recipes.isEmpty() && holdsList(decoded, "groups")) {
            for (const Json &group : member(decoded, "groups")) {
                readEach(entriesOf(member(group, "recipes")), &tryAppJsonSingle, recipes);
            }
        }
        // The object itself comes after its contents, so that a wrapper with lines of its own does
        // not hide the recipes inside it.
        if (recipes.isEmpty()) {
            readEach({ &decoded }, &tryAppJsonSingle, recipes);
        }
        if (recipes.isEmpty()) {
            readEach({ &member(decoded, "recipe") }, &tryAppJsonSingle, recipes);
        }
    }
    // The last resort serves lists as well as objects. The pointers lead into the decoded value,
    // and the format tests apply to what is found here too.
    if (recipes.isEmpty()) {
        std::vector<const Json *> nested;
        collectJsonLdRecipes(decoded, nested);
        readEach(nested, &tryAppJsonSingle, recipes);
    }
    return recipes;
}

QList<ImportedRecipe> tryAppJsonBulk(const QString &text)
{
    const std::optional<Json> decoded = decodeJson(text);
    if (!decoded) {
        return {};
    }
    QList<ImportedRecipe> recipes = jsonRecipes(*decoded);
    for (ImportedRecipe &recipe : recipes) {
        recipe = withWebPicture(recipe);
    }
    return recipes;
}

std::optional<ImportedRecipe> tryAppJson(const QString &text)
{
    QList<ImportedRecipe> recipes = tryAppJsonBulk(text);
    return recipes.isEmpty() ? std::nullopt : std::optional(recipes.takeFirst());
}

std::optional<ImportedRecipe> tryParseJson(const QString &text)
{
    const std::optional<Json> decoded = decodeJson(text);
    if (!decoded) {
        return std::nullopt;
    }
    QList<ImportedRecipe> recipes = jsonRecipes(*decoded);
    if (!recipes.isEmpty()) {
        return withWebPicture(recipes.takeFirst());
    }
    // The generic map is given an empty object in place of a list or scalar, so that it has an
    // object to read in every case.
    return withWebPicture(buildRecipeFromJsonMap(decoded->is_object() ? *decoded : Json::object()));
}

} // namespace bw::webimport
