#pragma once

#include "app/database/tables/ingredients.h"
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/ingredient/plannedservings.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
class RecipeDao;

// Recipe ids in the order they were first added, each once.
class OrderedIdSet
{
public:
    // False when the id was there already.
    bool insert(const QString &id);
    // False when the id was not there.
    bool remove(const QString &id);
    [[nodiscard]] bool contains(const QString &id) const
    {
        return m_index.contains(id);
    }
    [[nodiscard]] const QStringList &values() const
    {
        return m_values;
    }
    [[nodiscard]] qsizetype size() const
    {
        return m_values.size();
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_values.isEmpty();
    }

    friend bool operator==(const OrderedIdSet &first, const OrderedIdSet &second)
    {
        return first.m_values == second.m_values;
    }

private:
    QStringList m_values;
    QHash<QString, qsizetype> m_index;
};

// One ingredient line to be bought, with the scale of the recipe it belongs to.
struct ResolvedIngredient
{
    Ingredient row;
    QString recipeTitle;
    double scale = 1;

    // The amount and unit at the recipe's scale; a line without an amount, or at scale 1, as written.
    [[nodiscard]] AmountWithUnit scaledWithUnit() const;
};

// One recipe an ingredient line links to.
struct LinkedRecipeOption
{
    QString recipeId;
    QString title;
    std::optional<QString> imagePath;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    // The link's scale.
    double scaleFactor = 1;
};

// An ingredient line that stands for other recipes: one option for a plain link, several for a line
// the user must settle.
struct LinkedIngredientRef
{
    Ingredient row;
    QList<LinkedRecipeOption> options;
};

// One resolved recipe. A recipe is a node once, whatever the number of ways it is reached; its scale
// is the sum over those ways.
struct ResolvedRecipeNode
{
    QString recipeId;
    QString title;
    std::optional<QString> imagePath;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    // In the recipe's line order; headings are left out.
    QList<ResolvedIngredient> ingredients;
    QList<LinkedIngredientRef> linkedIngredients;
    // None for a starting recipe.
    std::optional<QString> parentRecipeId;
    int depth = 0;
    double scale = 1;
    // The people a planned starting recipe is for.
    std::optional<int> plannedServings;
};

// A line linked to two or more recipes, which the walk does not follow until the user picks.
struct MultiLinkConflict
{
    QString recipeId;
    QString recipeTitle;
    Ingredient row;
    QList<LinkedRecipeOption> options;
    OrderedIdSet chosenIds;
};

struct RecipeResolutionResult
{
    QList<ResolvedRecipeNode> nodes;
    QList<MultiLinkConflict> conflicts;
    // Linked recipes were left out because the walk had made 30 nodes.
    bool recipeLimitReached = false;
    // Linked recipes were left out because they lay ten links deep or deeper.
    bool depthLimitReached = false;
    // Recipes that link back to a recipe on their own path.
    OrderedIdSet cycleIds;

    [[nodiscard]] QList<ResolvedRecipeNode> rootRecipes() const;
    [[nodiscard]] bool hasConflicts() const
    {
        return !conflicts.isEmpty();
    }
    [[nodiscard]] bool isSingleSimpleRecipe() const
    {
        return nodes.size() == 1 && conflicts.isEmpty();
    }
    // The node of the recipe, or nullptr.
    [[nodiscard]] const ResolvedRecipeNode *node(const QString &recipeId) const;
};

// Walks recipes and their linked sub-recipes, breadth first, into the resolved recipes a shopping
// list is made from. A walk reads through RecipeDao (the recipe, its ingredient rows, its links) in
// one job on the database worker, so a plan of 30 recipes costs one round trip.
class IngredientResolverService
{
public:
    // How many recipes a walk makes at most through links; starting recipes are always resolved.
    static constexpr int recipeLimit = 30;
    // Recipes this many links deep or deeper are left out.
    static constexpr int depthLimit = 10;

    [[nodiscard]] static QCoro::Task<RecipeResolutionResult> resolveRecipe(QPointer<AppDatabase> database, QString recipeId, double scale);
    [[nodiscard]] static QCoro::Task<RecipeResolutionResult> resolvePlannedRecipes(QPointer<AppDatabase> database, QList<PlannedRecipe> recipes);
    // Adds the recipes chosen in the result's conflicts, and what they link; the result's conflicts
    // give way to those found in the added recipes.
    [[nodiscard]] static QCoro::Task<RecipeResolutionResult> resolveWithConflictChoices(QPointer<AppDatabase> database, RecipeResolutionResult result);

    // The walks themselves, over the DAO of one job.
    [[nodiscard]] static RecipeResolutionResult resolveRecipe(RecipeDao &dao, const QString &recipeId, double scale);
    [[nodiscard]] static RecipeResolutionResult resolvePlannedRecipes(RecipeDao &dao, const QList<PlannedRecipe> &recipes);
    [[nodiscard]] static RecipeResolutionResult resolveWithConflictChoices(RecipeDao &dao, const RecipeResolutionResult &result);
};

} // namespace bw
