/*
 * Maps the recipe objects of Tandoor, Crouton and Samsung Food onto flat ingredient lines, step
 * lines and ImportedRecipeDetails. Tandoor keeps ingredients inside its steps, so one loop fills
 * both lists; Crouton may nest sections, which two recursive helpers flatten; Samsung Food has
 * plain arrays. Headings among ingredients become groupTitle() lines, while Tandoor and Crouton
 * steps are first collected as InstructionEntry values with a title flag and turned into lines by
 * stepsWithTitles() at the end. The parsers reject nothing: unusable values are skipped, and a
 * missing title gets a fixed one.
 */
#include "nestedrecipes.h"

#include "jsonfieldreaders.h"
#include "jsonrecipemap.h"
#include "webtext.h"

#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/engine/text/timevalues.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// Objects deeper than this in Crouton's sections are ignored; a text there is still read.
constexpr int croutonObjectDepth = 2;

// Leaves details untouched when there are no names. Otherwise the names become the tags and are
// also offered, in the same order, as candidates for the course.
void tagsAndCourse(const Json &names, ImportedRecipeDetails &details)
{
    const QStringList tags = jsonNames(names);
    if (tags.isEmpty()) {
        return;
    }
    details.tags = tags;
    QList<std::optional<QString>> candidates;
    for (const QString &tag : tags) {
        candidates.append(tag);
    }
    details.suggestedCourse = courseAmong(candidates);
}

// Skips absent and empty parts, so that no doubled or leading blanks arise: "2", no unit and
// "eggs" give "2 eggs".
QString joinedParts(std::initializer_list<std::optional<QString>> parts)
{
    QStringList present;
    for (const std::optional<QString> &part : parts) {
        if (part && !part->isEmpty()) {
            present.append(*part);
        }
    }
    return present.join(u' ');
}

// A text, or the "name" text of an object.
std::optional<QString> nameText(const Json &value)
{
    return jsonString(value.is_object() ? member(value, "name") : value);
}

// Builds one line in the order amount, unit, food, note: 200, "g", "flour" and "sifted" give "200
// g flour (sifted)".
QString tandoorIngredient(const Json &ingredient)
{
    const std::optional<QString> note = jsonString(member(ingredient, "note"));
    const std::optional<QString> food = nameText(member(ingredient, "food"));
    std::optional<QString> amount;
    std::optional<QString> unit;
    // Only a real true suppresses amount and unit; a missing or non-boolean "no_amount" leaves
    // them in.
    if (const Json &noAmount = member(ingredient, "no_amount"); !(noAmount.is_boolean() && noAmount.get<bool>())) {
        amount = jsonAmount(member(ingredient, "amount"));
        unit = nameText(member(ingredient, "unit"));
    }
    // The brackets set the note off from the food. Without a food the note is the ingredient's
    // main text and stays bare.
    const std::optional<QString> noteText = note && food ? std::optional(u'(' % *note % u')') : note;
    return joinedParts({ amount, unit, food, noteText });
}

// Expects the type in upper case, as croutonIngredient() passes it.
std::optional<QString> croutonUnit(const QString &type)
{
    static const std::array<std::pair<QStringView, QStringView>, 10> units = { {
        { u"CUP", u"cup" },
        { u"TABLESPOON", u"tbsp" },
        { u"TEASPOON", u"tsp" },
        { u"GRAMS", u"g" },
        { u"KGS", u"kg" },
        { u"MILLS", u"ml" },
        { u"LITRES", u"l" },
        { u"DECILITER", u"dl" },
        { u"OUNCE", u"oz" },
        { u"POUND", u"lb" },
    } };
    // Counted things have no unit word, so the line reads "2 eggs" and not "2 item eggs".
    if (type == u"ITEM") {
        return std::nullopt;
    }
    for (const auto &[name, unit] : units) {
        if (type == name) {
            return unit.toString();
        }
    }
    // A type outside the table is still shown in readable form: "FLUID_OUNCE" becomes "fluid
    // ounce".
    return type.toLower().replace(u'_', u' ');
}

// Appends the lines of one entry, which may be a text, a section with children or a single
// ingredient. Callers start at depth 0, so objects at depths 0, 1 and 2 are read and one at depth
// 3 is ignored, which also bounds the recursion.
void croutonIngredient(const Json &item, int depth, QStringList &lines)
{
    // Tested before the depth, so that a text directly inside the deepest section still counts.
    if (item.is_string()) {
        if (!isBlank(toQString(item))) {
            lines.append(ecmaTrimmed(toQString(item)));
        }
        return;
    }
    if (!item.is_object() || depth > croutonObjectDepth) {
        return;
    }
    const Json &ingredients = member(item, "ingredients");
    const Json &section = ingredients.is_array() ? ingredients : member(item, "items");
    // An array is what makes an object a section, whatever else it holds. Its name goes in ahead
    // of the children, so that the heading stands above its own lines.
    if (section.is_array()) {
        if (const std::optional<QString> name = jsonString(member(item, "name"))) {
            lines.append(groupTitle(*name));
        }
        for (const Json *child : rowsInOrder(section, "order")) {
            croutonIngredient(*child, depth + 1, lines);
        }
        return;
    }
    const Json &quantity = member(item, "quantity");
    std::optional<QString> type;
    // The quantity may be a bare number or missing, so the type is used only if it is a text.
    // Upper case makes the comparisons below independent of the spelling in the export.
    if (const Json &typeValue = member(quantity, "quantityType"); typeValue.is_string()) {
        type = toQString(typeValue).toUpper();
    }
    std::optional<QString> name = jsonName(member(item, "ingredient"));
    if (!name) {
        name = jsonString(member(item, "name"));
    }
    // The second form of a heading: a flat entry marked by its type and followed by its
    // ingredients as siblings. Without a name it adds nothing.
    if (type == u"SECTION") {
        if (name) {
            lines.append(groupTitle(*name));
        }
        return;
    }
    const std::optional<QString> amount = jsonAmount(quantity.is_object() ? member(quantity, "amount") : quantity);
    // A given type settles the unit, even when that means none, as for "ITEM"; the separate "unit"
    // text is read only without a type. An amount of 2 with the type "CUP" and the name "rice"
    // gives "2 cup rice".
    const std::optional<QString> unit = type ? croutonUnit(*type) : jsonString(member(item, "unit"));
    if (QString line = joinedParts({ amount, unit, name }); !line.isEmpty()) {
        lines.append(std::move(line));
    }
}

// The counterpart of croutonIngredient() for steps, with the same depth rule. It collects entries
// instead of finished lines, because titles are worked out later by stepsWithTitles().
void croutonStep(const Json &item, int depth, QList<InstructionEntry> &entries)
{
    if (item.is_string()) {
        entries.append({ toQString(item), false });
        return;
    }
    if (!item.is_object() || depth > croutonObjectDepth) {
        return;
    }
    const Json &steps = member(item, "steps");
    for (const Json *child : rowsInOrder(steps.is_array() ? steps : member(item, "items"), "order")) {
        croutonStep(*child, depth + 1, entries);
    }
    std::optional<QString> text;
    // The keys are alternatives: the first one that holds a text wins and the others are ignored.
    for (std::string_view key : { "step", "text", "instruction" }) {
        if ((text = jsonString(member(item, key)))) {
            break;
        }
    }
    if (text) {
        // The text is a title only if the flag is a real true; anything else makes it an ordinary
        // step.
        const Json &isSection = member(item, "isSection");
        entries.append({ *text, isSection.is_boolean() && isSection.get<bool>() });
    }
}

} // namespace

// Ingredients of all steps run together into one list, in the order of the steps, while names and
// instructions go into the list of steps.
ImportedRecipe parseTandoorRecipe(const Json &object)
{
    ImportedRecipeDetails details;
    QStringList ingredients;
    QList<InstructionEntry> steps;
    if (const Json &stepList = member(object, "steps"); stepList.is_array()) {
        for (const Json &step : stepList) {
            if (!step.is_object()) {
                continue;
            }
            if (const Json &items = member(step, "ingredients"); items.is_array()) {
                for (const Json &ingredient : items) {
                    if (!ingredient.is_object()) {
                        continue;
                    }
                    // A header row carries its heading in "note". It is left out of the
                    // ingredients in any case, even when it has no note to show.
                    if (const Json &header = member(ingredient, "is_header"); header.is_boolean() && header.get<bool>()) {
                        if (const std::optional<QString> note = jsonString(member(ingredient, "note"))) {
                            ingredients.append(groupTitle(*note));
                        }
                        continue;
                    }
                    if (QString line = tandoorIngredient(ingredient); !line.isEmpty()) {
                        ingredients.append(std::move(line));
                    }
                }
            }
            const Json &showAsHeader = member(step, "show_as_header");
            const std::optional<QString> name = jsonString(member(step, "name"));
            // Only an explicit false hides the step's name; without the flag the name is shown as
            // a title.
            if (name && !(showAsHeader.is_boolean() && !showAsHeader.get<bool>())) {
                steps.append({ *name, true });
            }
            if (const std::optional<QString> instruction = jsonString(member(step, "instruction"))) {
                steps.append({ *instruction, false });
            }
        }
    }

    const std::optional<QString> amount = jsonAmount(member(object, "servings"));
    const std::optional<QString> word = jsonString(member(object, "servings_text"));
    // Number and word are joined when both exist, so 4 and "portions" give "4 portions"; otherwise
    // whichever is there is used.
    details.servings = amount && word ? std::optional(*amount % u' ' % *word) : amount ? amount : word;
    tagsAndCourse(member(object, "keywords"), details);
    details.prepTimeMinutes = jsonTime(object, { "working_time" });
    details.cookTimeMinutes = jsonTime(object, { "waiting_time" });
    details.description = jsonString(member(object, "description"));
    details.imageUrl = extractImage(member(object, "image"));
    // The address goes in as raw text, and what comes back is split into a source address and a
    // note. Both are kept, the note as the recipe's notes.
    const recipetext::RecipeSource source = recipetext::recipeSource(jsonString(member(object, "source_url")), std::nullopt);
    details.sourceUrl = source.sourceUrl;
    details.notes = source.note;
    details.sourceApp = u"tandoor"_s;
    return ImportedRecipe(jsonString(member(object, "name")).value_or(u"Tandoor Recipe"_s), ingredients, stepsWithTitles(steps), std::move(details));
}

ImportedRecipe parseCroutonRecipe(const Json &object)
{
    ImportedRecipeDetails details;
    QStringList ingredients;
    // The sectioned key is named before the flat one, and croutonIngredient() copes with either
    // shape. Rows are taken by their "order" value, not simply as they stand in the file.
    for (const Json *item : rowsInOrder(firstOf(object, { "ingredientSections", "ingredients" }), "order")) {
        croutonIngredient(*item, 0, ingredients);
    }
    QList<InstructionEntry> steps;
    for (const Json *item : rowsInOrder(firstOf(object, { "stepSections", "steps" }), "order")) {
        croutonStep(*item, 0, steps);
    }

    std::optional<QString> link;
    for (std::string_view key : { "webLink", "url", "sourceUrl" }) {
        if ((link = jsonString(member(object, key)))) {
            break;
        }
    }
    // The link and the name of the source are judged together; the resulting note is added to the
    // notes further down.
    const recipetext::RecipeSource source = recipetext::recipeSource(link, jsonString(member(object, "sourceName")));
    details.sourceUrl = source.sourceUrl;
    tagsAndCourse(member(object, "tags"), details);

    std::optional<QString> title = jsonString(member(object, "name"));
    if (!title) {
        title = jsonString(member(object, "title"));
    }
    details.description = jsonString(member(object, "description"));
    details.servings = jsonServings(firstOf(object, { "serves", "servings", "yield" }));
    details.prepTimeMinutes = jsonTime(object, { "duration", "prepTime", "prep_time" });
    details.cookTimeMinutes = jsonTime(object, { "cookingDuration", "cookTime", "cook_time" });
    details.imageUrl = extractImage(firstOf(object, { "image", "imageUrl" }));
    // Pictures embedded in the export are kept beside the address, each in its own field, so one
    // does not displace the other.
    details.imageData = firstImageData(member(object, "images"));
    // The recipe's own notes come first, then the source, then the nutrition text under its label.
    // The key "neutritionalInfo" has to keep exactly this spelling to be found.
    details.notes
        = joinNotes({ jsonString(member(object, "notes")), source.note, labelledNote(u"Nutrition"_s, jsonString(member(object, "neutritionalInfo"))) });
    details.sourceApp = u"crouton"_s;
    return ImportedRecipe(title.value_or(u"Crouton Recipe"_s), ingredients, stepsWithTitles(steps), std::move(details));
}

// Accepts any kind of value: numbers and booleans are written out, and arrays and objects become
// their JSON text. Null gives nothing, but an empty text is returned as a value, which is why the
// loops below test for emptiness themselves.
std::optional<QString> samsungFoodText(const Json &value)
{
    if (value.is_string()) {
        return toQString(value);
    }
    if (value.is_number()) {
        return numberText(value);
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? u"true"_s : u"false"_s;
    }
    if (value.is_array() || value.is_object()) {
        return toJsonText(value);
    }
    return std::nullopt;
}

ImportedRecipe parseSamsungFoodRecipe(const Json &object)
{
    ImportedRecipeDetails details;
    QStringList ingredients;
    if (const Json &items = firstOf(object, { "recipeItems", "ingredients" }); items.is_array()) {
        for (const Json &item : items) {
            if (item.is_object()) {
                // Quantity, unit and name each go by the type-tolerant reading, so 2, "cups" and
                // "flour" give "2 cups flour" whether the 2 is a number or a text.
                const QString line = joinedParts({ samsungFoodText(firstOf(item, { "quantity", "amount" })),
                    samsungFoodText(member(item, "unit")),
                    samsungFoodText(firstOf(item, { "name", "ingredient" })) });
                if (!line.isEmpty()) {
                    ingredients.append(line);
                }
            } else if (item.is_string()) {
                ingredients.append(toQString(item));
            }
        }
    }
    QStringList instructions;
    if (const Json &items = firstOf(object, { "instructions", "steps", "directions" }); items.is_array()) {
        for (const Json &item : items) {
            // An object is searched for its text, while any other entry is read directly, so a
            // bare number also becomes a step.
            const std::optional<QString> text = samsungFoodText(item.is_object() ? firstOf(item, { "text", "instruction", "description" }) : item);
            if (text && !text->isEmpty()) {
                instructions.append(*text);
            }
        }
    }
    details.description = samsungFoodText(member(object, "description"));
    details.servings = samsungFoodText(firstOf(object, { "servings", "yield" }));
    // The raw value is handed over without samsungFoodText(), so that the time parser sees whether
    // it is a number or a text.
    details.prepTimeMinutes = recipetext::parseTimeValue(firstOf(object, { "prepTime", "prep_time" }));
    details.cookTimeMinutes = recipetext::parseTimeValue(firstOf(object, { "cookTime", "cook_time" }));
    details.imageUrl = samsungFoodText(firstOf(object, { "image", "imageUrl", "photo" }));
    const recipetext::RecipeSource source = recipetext::recipeSource(samsungFoodText(firstOf(object, { "url", "sourceUrl" })), std::nullopt);
    details.sourceUrl = source.sourceUrl;
    details.notes = source.note;
    details.sourceApp = u"samsungfood"_s;
    const std::optional<QString> title = samsungFoodText(firstOf(object, { "name", "title" }));
    return ImportedRecipe(title.value_or(u"Samsung Food Recipe"_s), ingredients, instructions, std::move(details));
}

} // namespace bw::webimport
