/*
 * Merges cookbooks by copying: the ids of the source recipes are gathered, a new cookbook is
 * inserted, and each recipe is duplicated into it. Counting and merging share recipeIdsOf(), so a
 * count taken beforehand follows the same rule as the copying.
 */
#include "app/ui/screens/cookbooks/cookbookmerge.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/platform/clock.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Keeps the order of the cookbooks given; an id listed twice contributes its recipes twice.
QStringList recipeIdsOf(Executor &executor, const QStringList &cookbookIds)
{
    RecipeDao recipes(executor);
    QStringList ids;
    for (const QString &cookbookId : cookbookIds) {
        for (const Recipe &recipe : recipes.getRecipesForCookbook(cookbookId)) {
            ids.append(recipe.id());
        }
    }
    return ids;
}

} // namespace

int countRecipesToMerge(Executor &executor, const QStringList &cookbookIds)
{
    return int(recipeIdsOf(executor, cookbookIds).size());
}

CookbookMergeResult mergeCookbooks(Executor &executor, const QStringList &cookbookIds, const QString &name)
{
    return executor.transaction([&](Executor &inner) {
        const QStringList sources = recipeIdsOf(inner, cookbookIds);
        // Checked before the insertion, so that a merge of empty cookbooks leaves no empty one
        // behind.
        if (sources.isEmpty()) {
            return CookbookMergeResult {};
        }
        const QString cookbookId = newTimeId(u"cookbook_", inner.clock());
        CookbookDao(inner).insertCookbook({ .id = cookbookId, .name = name });
        RecipeDao recipes(inner);
        for (qsizetype position = 0; position < sources.size(); ++position) {
            // Several copies can fall into one millisecond; the position keeps their ids apart, as
            // in "recipe_1700000000123_0" and "recipe_1700000000123_1".
            const QString copyId = u"recipe_"_s + QString::number(inner.clock().nowMillis()) + u'_' + QString::number(position);
            recipes.duplicateRecipe(sources.at(position), { .newId = copyId, .targetCookbookId = cookbookId });
        }
        return CookbookMergeResult { cookbookId, int(sources.size()) };
    });
}

} // namespace bw
