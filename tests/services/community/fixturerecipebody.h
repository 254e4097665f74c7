#pragma once

#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/utils/json.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace bw::community {

// Writes the body of a fixture recipe (its "ingredients", "steps", "tags" and "links", in the fixture
// files' row form) under the recipe's id; photoAt reads a step's photo path, so a test can put its own
// photo folder in place of the one the fixture names.
inline void insertFixtureRecipeBody(
    Executor &executor, const QString &recipeId, const Json &body, const std::function<std::optional<QString>(const Json &, std::string_view)> &photoAt)
{
    for (const Json &line : body["ingredients"]) {
        IngredientsTable::insert(executor,
            { .id = toQString(line["id"]),
                .recipeId = recipeId,
                .sortOrder = *integerAt(line, "sort_order"),
                .amount = stringAt(line, "amount"),
                .unit = stringAt(line, "unit"),
                .name = toQString(line["name"]),
                .notes = stringAt(line, "notes") });
    }
    for (const Json &step : body["steps"]) {
        StepsTable::insert(executor,
            { .id = toQString(step["id"]),
                .recipeId = recipeId,
                .sortOrder = *integerAt(step, "sort_order"),
                .instruction = toQString(step["instruction"]),
                .durationMinutes = integerAt(step, "duration_minutes"),
                .imagePath = photoAt(step, "image_path"),
                .imageServerPath = stringAt(step, "image_server_path"),
                .notes = stringAt(step, "notes") });
    }
    for (const Json &tag : body["tags"]) {
        RecipeTagsTable::insert(executor, { .recipeId = recipeId, .tagId = toQString(tag) });
    }
    for (const Json &link : body["links"]) {
        RecipeLinksTable::insert(executor,
            { .sourceRecipeId = recipeId,
                .ingredientId = toQString(link["ingredient_id"]),
                .linkedRecipeId = toQString(link["linked_recipe_id"]),
                .scale = *numberAt(link, "scale"),
                .sortOrder = integerAt(link, "sort_order").value_or(0) });
    }
}

} // namespace bw::community
