/*
 * Builds the chooser's rows from the database: each chosen recipe, followed by the recipes it
 * links that are not listed yet. Links are followed one level deep, and the same pass notes
 * whether a linked row was added, which decides if the user is asked.
 */
#include "app/ui/widgets/subrecipechooser/subrecipechooserrows.h"

#include "app/database/daos/recipedao.h"

using namespace Qt::StringLiterals;

namespace bw {

// Joins the parts that are set: 10 and 25 minutes with servings "4" give "10m prep · 25m cook · 4
// srv".
std::optional<QString> subRecipeSubtitle(const Recipe &recipe)
{
    QStringList parts;
    if (recipe.prepTimeMinutes()) {
        parts.append(QString::number(*recipe.prepTimeMinutes()) + u"m prep"_s);
    }
    if (recipe.cookTimeMinutes()) {
        parts.append(QString::number(*recipe.cookTimeMinutes()) + u"m cook"_s);
    }
    if (recipe.servings()) {
        parts.append(*recipe.servings() + u" srv"_s);
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(u" · "_s);
}

SubRecipeRows buildSubRecipeRows(RecipeDao &dao, const QStringList &recipeIds, SubRecipeAction action)
{
    // Known before the loop, so a chosen recipe that an earlier one links still gets its own
    // primary row. With A and B chosen and A linking B and C, the rows are A, C, B.
    const QSet<QString> chosen(recipeIds.cbegin(), recipeIds.cend());
    SubRecipeRows result;
    QSet<QString> listed;
    for (const QString &id : recipeIds) {
        const std::optional<Recipe> recipe = dao.getRecipeById(id);
        if (!recipe || listed.contains(id)) {
            continue;
        }
        listed.insert(id);
        result.rows.append({ .id = id,
            .title = recipe->title(),
            .imagePath = recipe->imagePath(),
            .isPrimary = true,
            .usedElsewhereCount = std::nullopt,
            .subtitle = subRecipeSubtitle(*recipe) });
        for (const Recipe &linked : dao.getLinkedRecipes(id)) {
            // A recipe linked by two chosen ones appears once, under the first.
            if (chosen.contains(linked.id()) || listed.contains(linked.id())) {
                continue;
            }
            listed.insert(linked.id());
            std::optional<qint64> used;
            // Other actions leave the count unset, which the sheet shows as no usage note.
            if (action == SubRecipeAction::Delete) {
                used = dao.countRecipesLinkingTo(linked.id(), chosen);
            }
            result.rows.append({ .id = linked.id(),
                .title = linked.title(),
                .imagePath = linked.imagePath(),
                .isPrimary = false,
                .usedElsewhereCount = used,
                .subtitle = subRecipeSubtitle(linked) });
            // Links that lead only to chosen recipes do not get here, so they alone cause no
            // question.
            result.foundLinked = true;
        }
    }
    return result;
}

// Stops at the first link found. Links between chosen recipes count here, unlike for foundLinked.
bool hasAnyLinkedSubRecipes(RecipeDao &dao, const QStringList &recipeIds)
{
    for (const QString &id : recipeIds) {
        if (!dao.getLinkedRecipes(id).isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace bw
