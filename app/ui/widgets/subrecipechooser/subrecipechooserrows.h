#pragma once

#include "app/database/tables/recipes.h"
#include "app/ui/widgets/subrecipechooser/subrecipeaction.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class RecipeDao;

// One row of the chooser: a recipe the caller chose (primary), or one linked from it and listed under it.
struct SubRecipeSelectionItem
{
    QString id;
    QString title;
    std::optional<QString> imagePath;
    bool isPrimary = false;
    // Only for linked recipes of the delete action: how many other live recipes, outside the chosen
    // ones, link to it.
    std::optional<qint64> usedElsewhereCount;
    std::optional<QString> subtitle;

    friend bool operator==(const SubRecipeSelectionItem &, const SubRecipeSelectionItem &) = default;
};

struct SubRecipeRows
{
    QList<SubRecipeSelectionItem> rows;
    // Some chosen recipe links a recipe that was not chosen itself: only then is the sheet shown.
    bool foundLinked = false;
};

// The recipe's times and servings: "<prep>m prep", "<cook>m cook" and "<servings> srv" for each value
// present (also 0 or an empty text), joined by " · "; nothing without any.
[[nodiscard]] std::optional<QString> subRecipeSubtitle(const Recipe &recipe);

// The chooser's rows, read in the caller's job: each chosen recipe that is live, in the given order, then
// under it each recipe it links directly that is neither chosen nor listed already. Chosen ids without a
// live recipe get no row. Database failures pass through.
[[nodiscard]] SubRecipeRows buildSubRecipeRows(RecipeDao &dao, const QStringList &recipeIds, SubRecipeAction action);

// Whether any of the recipes links a live sub-recipe, looked at in order until the first that does.
[[nodiscard]] bool hasAnyLinkedSubRecipes(RecipeDao &dao, const QStringList &recipeIds);

} // namespace bw
