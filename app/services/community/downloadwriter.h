#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/photoplan.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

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
    // The new ingredients' ids, in the order of the community recipe's ingredients; empty text for a
    // line that was not written (a name that is blank once trimmed), so a link naming it resolves to
    // nothing.
    QStringList ingredientIds;
};

// Writes community recipes into the library inside the transaction of the job it is made in. Photos
// come only from the plan's local files; server photo paths are never stored.
//
// A tag of a community recipe is the tag whose id is its text: the library's tag of that id when one
// exists (deleted or not), else a new tag of that id and name. Both sides of a downloaded recipe then
// see the same texts, which the fingerprints of the source manifest compare.
//
// An ingredient's name longer than the table takes is cut as the import cuts names; a line whose
// name is blank once trimmed is not written, so one odd line never fails the whole download.
class CommunityRecipeWriter
{
public:
    using Resolver = std::function<std::optional<QString>(int index)>;

    explicit CommunityRecipeWriter(Executor &executor, UuidSource uuids = {});

    // Inserts the recipe into the cookbook with its ingredients, steps and tags, its photos from the
    // plan under the recipe's index. The new ids are "cr_", "ci_" and "cs_" with a new UUID.
    CommunityWrittenRecipe insert(const QString &cookbookId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan);
    // Writes the recipe's sub-recipe links from the copy written (its id and ingredient ids); resolve
    // gives the local id written for a recipe index, or none. Links to a recipe not written, to the
    // recipe itself and from an ingredient index outside the copy's (or not written) are left out.
    void writeLinks(const CommunityRecipe &recipe, const QString &localId, const QStringList &ingredientIds, const Resolver &resolve);
    // Rewrites an existing local recipe from the community recipe: its fields, then its body anew (its
    // own links, tag pairs, ingredients and steps are removed first; links of other recipes to it stay).
    // With keepPhoto the recipe's photo and its server path stay as they are; otherwise the photo is
    // the plan's. Answers the new ingredient ids; the caller writes the links again with writeLinks.
    QStringList replace(const QString &recipeId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan, bool keepPhoto);

private:
    QStringList writeBody(const QString &recipeId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan);
    void ensureTag(const QString &text);
    void noteTagSet(const QString &recipeId);
    [[nodiscard]] QString newId(QStringView prefix) const;

    Executor &m_executor;
    UuidSource m_uuids;
    // Tag ids known to exist in this job, so a text used by many recipes is read once.
    QSet<QString> m_knownTags;
};

// Writes the recipes at the indexes (duplicates and indexes outside the list dropped, the rest in
// ascending order) into the cookbook in one transaction, with the links among them; answers each
// index's new recipe id. A failing statement raises its error and leaves nothing of the call.
[[nodiscard]] QCoro::Task<QHash<int, QString>> saveCommunityRecipes(
    AppDatabase &database, QString cookbookId, QList<int> indexes, CommunityPhotoPlan plan, QList<CommunityRecipe> recipes, UuidSource uuids = {});

// One downloaded publication to write.
struct CommunityDownload
{
    // The target cookbook: made here when createCookbook, else one the library has.
    QString cookbookId;
    bool createCookbook = false;
    // The signed-in account, if any: a download of its own publication keeps no source.
    std::optional<QString> accountId;
    QString publicationId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> publisherId;
    std::optional<qint64> version;
    QList<CommunityRecipe> recipes;
    // The recipes to write, in the order to write them.
    QList<int> indexes;
    // The plan, fetched before the write.
    CommunityPhotoPlan plan;
    bool photosWanted = true;
};

// Writes the download in one transaction: the new cookbook (named and described as the publication,
// every other column at its default), the recipes and the links among them. A new cookbook that takes
// every recipe of another account's publication also gets its source: the publication id and version
// and the source manifest with both fingerprints of each recipe, the local one taken inside this
// transaction. Answers each index's new recipe id; a failing statement raises and leaves nothing.
[[nodiscard]] QCoro::Task<QHash<int, QString>> saveCommunityDownload(AppDatabase &database, CommunityDownload download, UuidSource uuids = {});

// The same for a publication as the catalogue answered it; its publisher and version are the source's.
[[nodiscard]] QCoro::Task<QHash<int, QString>> saveCommunityDownload(QString cookbookId,
    std::optional<QString> accountId,
    AppDatabase &database,
    CommunityDetail publication,
    QList<int> indexes,
    bool createCookbook,
    CommunityPhotoPlan plan,
    QString publicationId,
    bool photosWanted,
    UuidSource uuids = {});

// Whether a download keeps its source manifest: a new cookbook, every recipe, someone else's.
[[nodiscard]] bool keepsSourceManifest(const CommunityDownload &download);

// The indexes and every recipe they use through sub-recipe links, however indirectly; indexes outside
// the list are left out, and cycles of links end since each index is taken once.
[[nodiscard]] QSet<int> withSubRecipes(const QList<CommunityRecipe> &recipes, const QList<int> &indexes);

// "community_part_" and a new UUID for a partial download, else "community_" and a new UUID.
[[nodiscard]] QString newCommunityCookbookId(bool partial, const UuidSource &uuids = {});

} // namespace bw::community
