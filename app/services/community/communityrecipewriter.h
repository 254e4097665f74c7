#pragma once

#include "app/services/community/communityphotoplan.h"
#include "app/services/community/communityrecords.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
class Executor;
} // namespace bw

namespace bw::community {

// A community recipe as written into the library.
struct CommunityWrittenRecipe
{
    QString id;
    // The new ingredients' ids, in the order of the community recipe's ingredients.
    QStringList ingredientIds;
};

// Writes community recipes into the library inside the transaction of the job it is made in. Photos
// come only from the plan's local files; server photo paths are never stored.
//
// Tags are matched to the library's by name (trimmed, letter case aside, as the tag picker compares
// them), and a name the library lacks becomes a new tag of the library's own id form: a community tag
// text never picks a local tag id, so a publisher's "tag_vegan" cannot land on whatever local tag has
// that id.
class CommunityRecipeWriter
{
public:
    using Resolver = std::function<std::optional<QString>(int index)>;

    explicit CommunityRecipeWriter(Executor &executor);

    // Inserts the recipe into the cookbook with its ingredients, steps and tags, its photos from the
    // plan under the recipe's index. The new ids are "cr_", "ci_" and "cs_" with a new UUID.
    CommunityWrittenRecipe insert(const QString &cookbookId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan);
    // Writes the recipe's sub-recipe links from the copy written (its id and ingredient ids); resolve
    // gives the local id written for a recipe index, or none. Links to a recipe not written, to the
    // recipe itself and from an ingredient index outside the copy's ingredients are left out.
    void writeLinks(const CommunityRecipe &recipe, const QString &localId, const QStringList &ingredientIds, const Resolver &resolve);

private:
    [[nodiscard]] std::optional<QString> tagIdFor(const QString &text);

    Executor &m_executor;
    // Lower-cased trimmed name -> tag id, read once from the live tags, new tags added.
    std::optional<QHash<QString, QString>> m_tagsByName;
    qint64 m_nextTagOrder = 0;
};

// Writes the recipes at the indexes (duplicates and indexes outside the list dropped, the rest in
// ascending order) into the cookbook in one transaction, with the links among them; answers each
// index's new recipe id. A failing statement raises its error and leaves nothing of the call.
[[nodiscard]] QCoro::Task<QHash<int, QString>> saveCommunityRecipes(
    AppDatabase &database, QString cookbookId, QList<int> indexes, CommunityPhotoPlan plan, QList<CommunityRecipe> recipes);

} // namespace bw::community
