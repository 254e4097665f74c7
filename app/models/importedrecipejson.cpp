/*
 * Turns an imported recipe into a JSON object. importedRecipeToJson goes through the record's
 * getters and hands most optional fields to helpers that write a member only when the field has a
 * value; structured ingredients and steps go through helpers that build one object per row. For
 * the recipe's optional fields the test is presence, not content, so an empty text, an empty list
 * or a zero still appears in the result.
 */
#include "app/models/importedrecipejson.h"

namespace bw {

namespace {

Json stringList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(jsonString(text));
    return list;
}

void putText(Json &object, const char *key, const std::optional<QString> &text)
{
    if (text)
        object[key] = jsonString(*text);
}

// Serves int, double and bool alike: an isFavorite of false is written as false, and only null
// leaves the member out.
template<typename Number>
void putNumber(Json &object, const char *key, const std::optional<Number> &number)
{
    if (number)
        object[key] = *number;
}

Json ingredientRow(const ImportedIngredient &row)
{
    Json object = Json::object();
    object["name"] = jsonString(row.name);
    putText(object, "amount", row.amount);
    putText(object, "unit", row.unit);
    putText(object, "notes", row.notes);
    // isHeader is no optional, so it is written only when true: a row without the member is an
    // ingredient.
    if (row.isHeader)
        object["isHeader"] = true;
    if (!row.links.isEmpty()) {
        Json links = Json::array();
        // Each link becomes an object of its own, with the scale written even at its default of
        // 1.0.
        for (const ImportedIngredientLink &link : row.links)
            links.push_back(Json { { "recipeId", jsonString(link.recipeId) }, { "scale", link.scale } });
        object["links"] = std::move(links);
    }
    return object;
}

Json stepRow(const ImportedStep &row)
{
    Json object = Json::object();
    object["instruction"] = jsonString(row.instruction);
    putNumber(object, "durationMinutes", row.durationMinutes);
    putText(object, "imageBase64", row.imageBase64);
    if (row.isHeader)
        object["isHeader"] = true;
    return object;
}

} // namespace

Json importedRecipeToJson(const ImportedRecipe &recipe)
{
    Json object = Json::object();
    object["title"] = jsonString(recipe.title());
    // The title and both plain lists have no absent state, so their members are written for every
    // recipe, the lists as [] when empty.
    object["ingredients"] = stringList(recipe.ingredients());
    object["instructions"] = stringList(recipe.instructions());
    putText(object, "description", recipe.description());
    putText(object, "imageUrl", recipe.imageUrl());
    putText(object, "imageData", recipe.imageData());
    putText(object, "imagePath", recipe.imagePath());
    putNumber(object, "prepTimeMinutes", recipe.prepTimeMinutes());
    putNumber(object, "cookTimeMinutes", recipe.cookTimeMinutes());
    putText(object, "servings", recipe.servings());
    putText(object, "sourceUrl", recipe.sourceUrl());
    putText(object, "notes", recipe.notes());
    if (recipe.tags())
        object["tags"] = stringList(*recipe.tags());
    putText(object, "cuisine", recipe.cuisine());
    putText(object, "suggestedCourse", recipe.suggestedCourse());
    putText(object, "suggestedCategory", recipe.suggestedCategory());
    putNumber(object, "rating", recipe.rating());
    putText(object, "nutritionJson", recipe.nutritionJson());
    putText(object, "exportId", recipe.exportId());
    putNumber(object, "isFavorite", recipe.isFavorite());
    // Binds the reference the getter answers, so the map is not copied.
    if (const auto &tagsById = recipe.tagsById()) {
        Json tags = Json::object();
        // A tag id without a name keeps its member with a JSON null, which tells it from an id the
        // map does not hold.
        for (auto it = tagsById->cbegin(); it != tagsById->cend(); ++it)
            tags[it.key().toStdString()] = it.value() ? jsonString(*it.value()) : Json();
        object["tagsById"] = std::move(tags);
    }
    putText(object, "courseName", recipe.courseName());
    putText(object, "categoryName", recipe.categoryName());
    if (const auto &rows = recipe.ingredientRows()) {
        Json list = Json::array();
        for (const ImportedIngredient &row : *rows)
            list.push_back(ingredientRow(row));
        object["ingredientRows"] = std::move(list);
    }
    if (const auto &rows = recipe.stepRows()) {
        Json list = Json::array();
        for (const ImportedStep &row : *rows)
            list.push_back(stepRow(row));
        object["stepRows"] = std::move(list);
    }
    // JSON member names are text, so the line position 3 becomes the name "3".
    if (const auto &linked = recipe.linkedTitles()) {
        Json titles = Json::object();
        for (auto it = linked->cbegin(); it != linked->cend(); ++it)
            titles[std::to_string(it.key())] = jsonString(it.value());
        object["linkedTitles"] = std::move(titles);
    }
    putText(object, "sourceApp", recipe.sourceApp());
    putText(object, "sourceFile", recipe.sourceFile());
    putText(object, "rawOcrText", recipe.rawOcrText());
    putNumber(object, "confidence", recipe.confidence());
    return object;
}

} // namespace bw
