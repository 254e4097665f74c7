/*
 * Turns recipe JSON into imported recipes along two paths. A single recipe object goes straight to
 * parseMealieRecipe, which accepts snake-case and camel-case keys. A backup, recognised by
 * isMealieBackup, first goes through mealieBackupRecipes, which joins its tables by id and writes
 * the joined rows under the snake-case keys that parseMealieRecipe looks up, so a key renamed in
 * one must be renamed in the other. The lookup tables built for the join hold pointers into the
 * backup, but the recipe objects handed out are copies.
 */
#include "mealierecipes.h"

#include "jsonfieldreaders.h"
#include "jsonrecipemap.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/recipesource.h"

#include <QHash>

#include <string_view>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// A row's id or foreign key: a text, or a number by its decimal text, so that 12 and "12" are one key.
std::optional<QString> rowKey(const Json &value)
{
    if (value.is_string()) {
        return toQString(value);
    }
    if (value.is_number()) {
        return numberText(value);
    }
    return std::nullopt;
}

// id → name of a table of named rows; rows without a key or a name are left out.
QHash<QString, QString> namesById(const Json &table)
{
    QHash<QString, QString> names;
    if (!table.is_array()) {
        return names;
    }
    for (const Json &row : table) {
        const std::optional<QString> key = rowKey(member(row, "id"));
        const std::optional<QString> name = jsonString(member(row, "name"));
        if (key && name) {
            // A later row with the same id replaces the earlier name.
            names.insert(*key, *name);
        }
    }
    return names;
}

using RowsByRecipe = QHash<QString, std::vector<const Json *>>;

// The rows of a child table by their recipe, each recipe's rows in the order of their positions.
RowsByRecipe rowsByRecipe(const Json &table)
{
    // The vectors hold pointers into table, so the table must outlive the result and stay
    // unchanged while it is used. A recipe without rows gets no entry at all, which rowsOrNull
    // reports as null.
    RowsByRecipe rows;
    // The whole table is sorted once before it is split up, and appending keeps that order within
    // each recipe. Rows A1, B0, A0 are visited as B0, A0, A1, which leaves A with A0, A1.
    for (const Json *row : rowsInOrder(table, "position")) {
        if (!row->is_object()) {
            continue;
        }
        if (const std::optional<QString> recipe = rowKey(member(*row, "recipe_id"))) {
            rows[*recipe].push_back(row);
        }
    }
    return rows;
}

// recipe id → the names its link rows point to, in table order.
QHash<QString, QStringList> linkedNames(const Json &links, std::string_view key, const QHash<QString, QString> &names)
{
    QHash<QString, QStringList> linked;
    if (!links.is_array()) {
        return linked;
    }
    for (const Json &row : links) {
        if (!row.is_object()) {
            continue;
        }
        const std::optional<QString> recipe = rowKey(member(row, "recipe_id"));
        const std::optional<QString> target = rowKey(member(row, key));
        if (!recipe || !target) {
            continue;
        }
        // A link to an id that has no name is dropped. Repeated links stay in the list here;
        // jsonNames drops the repeats when the recipe is read.
        if (const auto name = names.constFind(*target); name != names.constEnd()) {
            linked[*recipe].append(*name);
        }
    }
    return linked;
}

// The name behind a foreign key as a JSON text, or null when the key is absent or names no known
// row. bw::jsonString writes a QString into JSON, while the unqualified jsonString in this
// namespace reads a text out of it.
Json namedOrNull(const QHash<QString, QString> &names, const Json &key)
{
    const std::optional<QString> id = rowKey(key);
    if (!id) {
        return nullptr;
    }
    const auto name = names.constFind(*id);
    return name == names.constEnd() ? Json(nullptr) : bw::jsonString(*name);
}

// Copies one recipe's rows into a JSON list, so the list no longer depends on the backup. The
// lookup uses constFind, which adds no empty entry for a recipe without rows.
Json rowsOrNull(const RowsByRecipe &rows, const QString &recipe)
{
    const auto found = rows.constFind(recipe);
    if (found == rows.constEnd()) {
        return nullptr;
    }
    Json list = Json::array();
    for (const Json *row : *found) {
        list.push_back(*row);
    }
    return list;
}

// The counterpart of rowsOrNull for names: a list of plain texts, a form that jsonNames reads.
Json namesOrNull(const QHash<QString, QStringList> &names, const QString &recipe)
{
    const auto found = names.constFind(recipe);
    if (found == names.constEnd()) {
        return nullptr;
    }
    Json list = Json::array();
    for (const QString &name : *found) {
        list.push_back(bw::jsonString(name));
    }
    return list;
}

// Only a JSON true counts; the number 1 or the text "true" does not. The type is tested first so
// that get<bool> runs on nothing but a boolean.
bool mealieFlagSet(const Json &value)
{
    return value.is_boolean() && value.get<bool>();
}

} // namespace

QString mealieIngredient(const Json &entry)
{
    if (const std::optional<QString> display = jsonString(member(entry, "display"))) {
        return plainFractions(*display);
    }
    const std::optional<QString> quantity = jsonAmount(member(entry, "quantity"));
    const std::optional<QString> unit = jsonName(member(entry, "unit"));
    const std::optional<QString> food = jsonName(member(entry, "food"));
    const std::optional<QString> note = jsonString(member(entry, "note"));
    // Quantity, unit and food are put together only when a unit or a food is known and amounts are
    // not disabled: 2, "cup", "flour" and the note "sifted" give "2 cup flour (sifted)". Otherwise
    // the entry counts as free text and is handled below.
    if ((unit || food) && !mealieFlagSet(firstOf(entry, { "disable_amount", "disableAmount" }))) {
        QStringList parts;
        for (const std::optional<QString> &part : { quantity, unit, food }) {
            if (part) {
                parts.append(*part);
            }
        }
        if (note) {
            parts.append(u'(' % *note % u')');
        }
        return parts.join(u' ');
    }
    // For free text the note comes first, then the original text, and the food last, which matters
    // when amounts are disabled and nothing else was written.
    std::optional<QString> text = note;
    if (!text) {
        text = jsonString(firstOf(entry, { "original_text", "originalText" }));
    }
    if (!text) {
        text = food;
    }
    if (!text) {
        return QString();
    }
    // A quantity of 1 is left out before free text: 1 with "pinch of salt" stays "pinch of salt",
    // while 2 with "large eggs" becomes "2 large eggs".
    return quantity && *quantity != u"1" ? *quantity % u' ' % *text : *text;
}

ImportedRecipe parseMealieRecipe(const Json &object)
{
    ImportedRecipeDetails details;

    QStringList ingredients;
    if (const Json &entries = firstOf(object, { "recipe_ingredient", "recipeIngredient" }); entries.is_array()) {
        for (const Json &entry : entries) {
            if (entry.is_object()) {
                // A group title sits on an entry that can also hold an ingredient, so the title is
                // added first and the ingredient follows it. An entry with a title alone still
                // gives its heading.
                if (const std::optional<QString> title = jsonString(member(entry, "title"))) {
                    ingredients.append(groupTitle(*title));
                }
                if (QString line = mealieIngredient(entry); !line.isEmpty()) {
                    ingredients.append(std::move(line));
                }
            } else if (entry.is_string() && !isBlank(toQString(entry))) {
                ingredients.append(ecmaTrimmed(toQString(entry)));
            }
        }
    }

    QList<InstructionEntry> steps;
    if (const Json &entries = firstOf(object, { "recipe_instructions", "recipeInstructions" }); entries.is_array()) {
        for (const Json &entry : entries) {
            if (entry.is_object()) {
                if (const std::optional<QString> title = jsonString(member(entry, "title"))) {
                    // The flag marks a title, so that stepsWithTitles can tell it from step text
                    // at the end.
                    steps.append({ *title, true });
                }
                if (const std::optional<QString> text = jsonString(member(entry, "text"))) {
                    steps.append({ *text, false });
                }
            } else if (entry.is_string()) {
                steps.append({ toQString(entry), false });
            }
        }
    }

    const QStringList categories = jsonNames(firstOf(object, { "recipe_category", "recipeCategory" }));
    const QStringList tagNames = jsonNames(member(object, "tags"));
    QStringList tags;
    // Tags come before categories, and a name found in both is kept once. The comparison is exact,
    // so "Soup" and "soup" both stay.
    for (const QString &name : tagNames + categories) {
        if (!tags.contains(name)) {
            tags.append(name);
        }
    }
    if (!tags.isEmpty()) {
        details.tags = tags;
    }

    details.servings = jsonAmount(firstOf(object, { "recipe_servings", "recipeServings" }));
    // The yield is used only when no servings figure was read: quantity 12 with yield "cookies"
    // gives "12 cookies", and either one alone stands by itself.
    if (!details.servings) {
        const std::optional<QString> quantity = jsonAmount(firstOf(object, { "recipe_yield_quantity", "recipeYieldQuantity" }));
        const std::optional<QString> yield = jsonString(firstOf(object, { "recipe_yield", "recipeYield" }));
        details.servings = quantity && yield ? std::optional(*quantity % u' ' % *yield) : quantity ? quantity : yield;
    }

    details.prepTimeMinutes = jsonTime(object, { "prep_time", "prepTime" });
    details.cookTimeMinutes = jsonTime(object, { "perform_time", "performTime", "cook_time", "cookTime" });
    // Must follow both reads above, since it fills only what they left empty: a total of 60 with a
    // prep time of 15 and no cook time gives 45 minutes of cooking.
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, jsonTime(object, { "total_time", "totalTime" }));

    details.description = jsonString(member(object, "description"));
    details.imageUrl = absoluteUrl(jsonString(member(object, "image")));

    std::optional<QString> link = jsonString(firstOf(object, { "org_url", "orgURL" }));
    if (!link) {
        link = jsonString(member(object, "url"));
    }
    // The link may end up as the source address, as a note, or both, so both results are taken
    // over: the address here, the note in the joined notes below.
    const recipetext::RecipeSource source = recipetext::recipeSource(link, std::nullopt);
    details.sourceUrl = source.sourceUrl;
    details.notes = joinNotes({ jsonNotes(member(object, "notes")), nutritionLine(member(object, "nutrition")), source.note });

    QList<std::optional<QString>> courseCandidates;
    // Categories go first here, the reverse of the tag order above, because courseAmong takes the
    // first match: a category that names a course wins over a tag that does.
    for (const QString &name : categories + tagNames) {
        courseCandidates.append(name);
    }
    details.suggestedCourse = courseAmong(courseCandidates);
    details.rating = jsonRating(member(object, "rating"));
    details.sourceApp = u"mealie"_s;

    return ImportedRecipe(jsonString(member(object, "name")).value_or(u"Mealie Recipe"_s), ingredients, stepsWithTitles(steps), std::move(details));
}

bool isMealieBackup(const Json &object)
{
    // Only the types are tested, so empty lists also make a backup.
    return member(object, "recipes").is_array() && (member(object, "recipes_ingredients").is_array() || member(object, "recipe_instructions").is_array());
}

// Builds every lookup table before the loop, so that each recipe finds its rows by hash instead of
// searching the child tables again.
std::vector<Json> mealieBackupRecipes(const Json &backup)
{
    const QHash<QString, QString> units = namesById(member(backup, "ingredient_units"));
    const QHash<QString, QString> foods = namesById(member(backup, "ingredient_foods"));
    const RowsByRecipe ingredients = rowsByRecipe(member(backup, "recipes_ingredients"));
    const RowsByRecipe instructions = rowsByRecipe(member(backup, "recipe_instructions"));
    const RowsByRecipe notes = rowsByRecipe(member(backup, "notes"));
    const QHash<QString, QStringList> tags = linkedNames(member(backup, "recipes_to_tags"), "tag_id", namesById(member(backup, "tags")));
    const QHash<QString, QStringList> categories = linkedNames(member(backup, "recipes_to_categories"), "category_id", namesById(member(backup, "categories")));

    std::vector<Json> recipes;
    const Json &rows = member(backup, "recipes");
    if (!rows.is_array()) {
        return recipes;
    }
    for (const Json &row : rows) {
        if (!row.is_object()) {
            continue;
        }
        const std::optional<QString> id = rowKey(member(row, "id"));
        if (!id) {
            continue;
        }
        // The copy keeps the row's own columns, such as name and times, for parseMealieRecipe. The
        // assignments below replace columns of the same name, even with null.
        Json recipe = row;
        Json lines = Json::array();
        if (const auto found = ingredients.constFind(*id); found != ingredients.constEnd()) {
            for (const Json *ingredient : *found) {
                Json line = *ingredient;
                // The id is resolved to a name here because mealieIngredient reads "unit" and
                // "food" and knows nothing of ids. A unit_id of 3 with the units row 3 "cup" gives
                // "unit": "cup"; an unknown id gives null, which leaves that part out of the line.
                line["unit"] = namedOrNull(units, member(*ingredient, "unit_id"));
                line["food"] = namedOrNull(foods, member(*ingredient, "food_id"));
                lines.push_back(std::move(line));
            }
        }
        recipe["recipe_ingredient"] = std::move(lines);
        recipe["recipe_instructions"] = rowsOrNull(instructions, *id);
        recipe["notes"] = rowsOrNull(notes, *id);
        recipe["tags"] = namesOrNull(tags, *id);
        recipe["recipe_category"] = namesOrNull(categories, *id);
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

} // namespace bw::webimport
