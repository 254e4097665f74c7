/*
 * Writes community recipes into the local library, each save in one transaction. Both kinds of
 * save go through writeRecipes, which inserts all recipes first and their links in a second pass,
 * because a link may point at a recipe that comes later. A full download then adds a source
 * manifest computed from the rows just written, so it has to come last. Rewriting an existing
 * recipe shares the body writing with insertion, and there too the links are left to a separate
 * call.
 */
#include "app/services/community/downloadwriter.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"
#include "app/services/community/sourcemanifest.h"
#include "app/services/import/saver/importedrecipesaver.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// Keeps none apart from zero: an absent value stays absent, and 0 becomes a 64-bit 0.
std::optional<qint64> wide(const std::optional<int> &value)
{
    return value ? std::optional<qint64>(*value) : std::nullopt;
}

// Answers the new local id for each community index written. Indexes are taken in the order given,
// with repeats and those out of range skipped: for three recipes, 2, 0, 2, 9 writes recipe 2, then
// recipe 0.
QHash<int, QString> writeRecipes(Executor &executor,
    const UuidSource &uuids,
    const QString &cookbookId,
    const QList<CommunityRecipe> &recipes,
    const QList<int> &indexes,
    const CommunityPhotoPlan &plan)
{
    // One writer serves all the recipes, so its memory of known tags spans the whole job.
    CommunityRecipeWriter writer(executor, uuids);
    QHash<int, QString> ids;
    QHash<int, QStringList> ingredientIds;
    for (const int index : indexes) {
        if (index < 0 || index >= recipes.size() || ids.contains(index)) {
            continue;
        }
        CommunityWrittenRecipe written = writer.insert(cookbookId, recipes.at(index), index, plan);
        ids.insert(index, written.id);
        ingredientIds.insert(index, std::move(written.ingredientIds));
    }
    // Holds the map by reference and is used only once the first pass has filled it. A recipe that
    // was not chosen has no entry, so links to it are dropped.
    const CommunityRecipeWriter::Resolver resolve = [&ids](int index) -> std::optional<QString> {
        const auto found = ids.constFind(index);
        return found == ids.cend() ? std::nullopt : std::optional(*found);
    };
    // The lookup also guards the access to the list, since an index out of range never got an id.
    // A repeated index writes its links again, which the upsert in writeLinks makes harmless.
    for (const int index : indexes) {
        if (const auto written = ids.constFind(index); written != ids.cend()) {
            writer.writeLinks(recipes.at(index), *written, ingredientIds.value(index), resolve);
        }
    }
    return ids;
}

QUuid nextUuid(const UuidSource &uuids)
{
    // An empty source is allowed and means a random UUID.
    return uuids ? uuids() : QUuid::createUuid();
}

} // namespace

CommunityRecipeWriter::CommunityRecipeWriter(Executor &executor, UuidSource uuids) : m_executor(executor), m_uuids(std::move(uuids))
{
}

QString CommunityRecipeWriter::newId(QStringView prefix) const
{
    return prefix.toString() + nextUuid(m_uuids).toString(QUuid::WithoutBraces);
}

CommunityWrittenRecipe CommunityRecipeWriter::insert(const QString &cookbookId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan)
{
    // The id is made first because the recipe row and all its body rows carry it. The row has to
    // exist before writeBody runs, as noteTagSet finds the cookbook's owner through it.
    const QString recipeId = newId(u"cr_");
    RecipeDao(m_executor)
        .insertRecipe({
            .id = recipeId,
            .cookbookId = cookbookId,
            .title = recipe.title,
            .description = recipe.description,
            .servings = recipe.servings,
            .prepTimeMinutes = wide(recipe.prepTimeMinutes),
            .cookTimeMinutes = wide(recipe.cookTimeMinutes),
            .sourceUrl = recipe.sourceUrl,
            .imagePath = plan.cover(index),
            .courseId = recipe.courseId,
            .categoryId = recipe.categoryId,
            .rating = wide(recipe.rating),
            .notes = recipe.notes,
            .nutritionJson = recipe.nutritionJson,
            .lastViewedAt = m_executor.clock().nowLocal(),
        });
    return { .id = recipeId, .ingredientIds = writeBody(recipeId, recipe, index, plan) };
}

QStringList CommunityRecipeWriter::replace(const QString &recipeId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan, bool keepPhoto)
{
    // The rating, the cookbook and the time of last viewing are not among the changes, so a
    // rewrite leaves them as they are in the library.
    RecipesCompanion changes {
        .title = recipe.title,
        .description = recipe.description,
        .servings = recipe.servings,
        .prepTimeMinutes = wide(recipe.prepTimeMinutes),
        .cookTimeMinutes = wide(recipe.cookTimeMinutes),
        .sourceUrl = recipe.sourceUrl,
        .courseId = recipe.courseId,
        .categoryId = recipe.categoryId,
        .notes = recipe.notes,
        .nutritionJson = recipe.nutritionJson,
        .updatedAt = m_executor.clock().nowLocal(),
    };
    // The empty optional assigned to the server path is a value to write, so the column is
    // cleared; a field left unassigned is not touched. Clearing it keeps the old photo's server
    // path from standing beside a new local photo.
    if (!keepPhoto) {
        changes.imagePath = plan.cover(index);
        changes.imageServerPath = std::optional<QString>();
    }
    RecipesTable::update(m_executor, changes, u"id = ?"_s, { recipeId });
    // Links go before the ingredients whose ids they carry. They could not be kept anyway, since
    // writeBody gives every ingredient a new id.
    m_executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { recipeId });
    m_executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { recipeId });
    m_executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { recipeId });
    m_executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { recipeId });
    // Has to follow the deletes, which match by recipe id and would take the new rows too.
    QStringList ingredientIds = writeBody(recipeId, recipe, index, plan);
    // The tag set changed even when the new one is empty.
    noteTagSet(recipeId);
    return ingredientIds;
}

// Expects the recipe row to exist and its old body to be gone. The answer has one entry for each
// community ingredient, so a link's ingredient index can be used on it directly: flour, a blank
// line and salt give an id, an empty text and an id, and a link from index 2 still finds the salt.
QStringList CommunityRecipeWriter::writeBody(const QString &recipeId, const CommunityRecipe &recipe, int index, const CommunityPhotoPlan &plan)
{
    QStringList ingredientIds;
    ingredientIds.reserve(recipe.ingredients.size());
    for (const CommunityIngredient &ingredient : recipe.ingredients) {
        // The table takes 1 to 200 units; a publisher's line is unbounded.
        if (ingredient.name.trimmed().isEmpty()) {
            // Holds the place of the skipped line; without it every later id would move up by one
            // and links would attach to the wrong ingredient.
            ingredientIds.append(QString());
            continue;
        }
        const QString ingredientId = newId(u"ci_");
        IngredientsTable::insert(m_executor,
            { .id = ingredientId,
                .recipeId = recipeId,
                .sortOrder = qint64(ingredient.sortOrder),
                .amount = ingredient.amount,
                .unit = ingredient.unit,
                .name = ImportedRecipeSaver::fitName(ingredient.name),
                .notes = ingredient.notes });
        ingredientIds.append(ingredientId);
    }
    // Counted by position because the plan finds step photos by the step's place in the list,
    // while the row stores the publisher's sort order. A first step with sort order 10 is stored
    // with 10, but its photo is looked up under 0.
    for (qsizetype position = 0; position < recipe.steps.size(); ++position) {
        const CommunityStep &step = recipe.steps.at(position);
        StepsTable::insert(m_executor,
            { .id = newId(u"cs_"),
                .recipeId = recipeId,
                .sortOrder = qint64(step.sortOrder),
                .instruction = step.instruction,
                .durationMinutes = wide(step.durationMinutes),
                .imagePath = plan.stepPhoto(index, int(position)),
                .notes = step.notes });
    }
    // Set only when a pair was written, so inserting a recipe without usable tags notes nothing;
    // replace makes its own call for the case of an emptied set.
    bool tagged = false;
    for (const QString &text : recipe.tags) {
        // The trimmed text is the id, so the same word with and without outer spaces is one tag.
        const QString tagId = text.trimmed();
        if (tagId.isEmpty()) {
            continue;
        }
        // Makes sure the tag row is there before the pair that names it.
        ensureTag(tagId);
        // A tag listed twice is one pair.
        RecipeTagsTable::insert(m_executor, { .recipeId = recipeId, .tagId = tagId }, OnConflict::Ignore);
        tagged = true;
    }
    if (tagged) {
        noteTagSet(recipeId);
    }
    return ingredientIds;
}

void CommunityRecipeWriter::noteTagSet(const QString &recipeId)
{
    // As the tag editor does: an own recipe's tag set travels with the recipe row, the tag set of a
    // recipe in a cookbook another account shares is sent to its owner from the journal.
    const std::optional<ResultRow> owner
        = m_executor.selectFirst(u"SELECT c.shared_owner_id AS owner FROM recipes r JOIN cookbooks c ON c.id = r.cookbook_id WHERE r.id = ?"_s, { recipeId });
    // A recipe that is not found and a cookbook without a shared owner both end here with no
    // journal entry.
    if (owner && !owner->value(u"owner").isNull()) {
        SyncJournal::touch(m_executor, JournalEntity::recipeTags, recipeId);
    }
}

void CommunityRecipeWriter::ensureTag(const QString &text)
{
    // The set is filled at the end whether the tag was found or made, so each text costs at most
    // one lookup per writer.
    if (m_knownTags.contains(text)) {
        return;
    }
    // Deleted or not: a tag the user removed is not made again under the same id.
    if (!m_executor.selectFirst(u"SELECT 1 FROM tags WHERE id = ?"_s, { text })) {
        // New tags go to the end: with a highest sort order of 7 the next gets 8. On an empty
        // table MAX still answers a row, but with null, and the first tag gets 0.
        const std::optional<ResultRow> last = m_executor.selectFirst(u"SELECT MAX(sort_order) AS last FROM tags"_s);
        const qint64 sortOrder = last && !last->value(u"last").isNull() ? last->value(u"last").toInteger() + 1 : 0;
        TagsDao(m_executor).insertTag({ .id = text, .name = text, .sortOrder = sortOrder, .createdAt = m_executor.clock().nowLocal() });
    }
    m_knownTags.insert(text);
}

void CommunityRecipeWriter::writeLinks(const CommunityRecipe &recipe, const QString &localId, const QStringList &ingredientIds, const Resolver &resolve)
{
    for (const CommunityRecipeLink &link : recipe.recipeLinks) {
        const std::optional<QString> linked = resolve(link.linkedRecipeIndex);
        // The order of the tests matters: the id may be read only after the index is known to be
        // inside the list. With three ids, a link from index 3 is left out before anything is
        // read.
        if (!linked || *linked == localId || link.ingredientIndex < 0 || link.ingredientIndex >= ingredientIds.size()
            || ingredientIds.at(link.ingredientIndex).isEmpty()) {
            continue;
        }
        // Two links of one line to one recipe are one link, with the later scale.
        RecipeLinksTable::upsert(
            m_executor, { .sourceRecipeId = localId, .ingredientId = ingredientIds.at(link.ingredientIndex), .linkedRecipeId = *linked, .scale = link.scale });
    }
}

QCoro::Task<QHash<int, QString>> saveCommunityRecipes(
    AppDatabase &database, QString cookbookId, QList<int> indexes, CommunityPhotoPlan plan, QList<CommunityRecipe> recipes, UuidSource uuids)
{
    // Has to be worked out before the recipes are moved into the transaction below. With five
    // recipes, 4, 1, 1, -1 becomes 1, 4.
    QList<int> chosen;
    for (const int index : std::as_const(indexes)) {
        if (index >= 0 && index < recipes.size()) {
            chosen.append(index);
        }
    }
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    // The closure owns its data and borrows nothing from the caller but the database, which has to
    // outlive the task.
    QCoro::Task<QHash<int, QString>> write
        = database.transaction([cookbookId = std::move(cookbookId), chosen, plan = std::move(plan), recipes = std::move(recipes), uuids = std::move(uuids)](
                                   Executor &executor) { return writeRecipes(executor, uuids, cookbookId, recipes, chosen, plan); });
    co_return co_await std::move(write);
}

bool keepsSourceManifest(const CommunityDownload &download)
{
    if (!download.createCookbook) {
        return false;
    }
    // Counts recipes, not list entries: for three recipes, 0, 0, 1 counts two and keeps no
    // manifest, while 2, 1, 0, 7 counts three and does.
    QSet<int> distinct;
    for (const int index : download.indexes) {
        if (index >= 0 && index < download.recipes.size()) {
            distinct.insert(index);
        }
    }
    if (distinct.size() != download.recipes.size()) {
        return false;
    }
    // Without a signed-in account the publication counts as someone else's. The same holds when an
    // account is signed in but the publisher is unknown, since an empty optional differs from any
    // set one.
    return !download.accountId || download.publisherId != download.accountId;
}

QCoro::Task<QHash<int, QString>> saveCommunityDownload(AppDatabase &database, CommunityDownload download, UuidSource uuids)
{
    // Decided before the download is moved into the closure, after which its fields here are no
    // longer usable.
    const bool withManifest = keepsSourceManifest(download);
    QCoro::Task<QHash<int, QString>> write = database.transaction([download = std::move(download), withManifest, uuids = std::move(uuids)](Executor &executor) {
        // Comes before the recipes, whose rows carry the cookbook's id.
        if (download.createCookbook) {
            CookbookDao(executor).insertCookbook({ .id = download.cookbookId, .name = download.title, .description = download.description });
        }
        QHash<int, QString> ids = writeRecipes(executor, uuids, download.cookbookId, download.recipes, download.indexes, download.plan);
        if (!withManifest) {
            return ids;
        }
        // Made from all the recipes and indexed like them, so a key is looked up by community
        // index, not by the order of writing.
        const QStringList keys = communityRecipeKeys(download.recipes);
        CommunitySourceManifest manifest { .title = download.title, .description = download.description, .photosWanted = download.photosWanted };
        QSet<int> entered;
        for (const int index : download.indexes) {
            // The same filter as in writeRecipes, so every index that passes has a local id, and a
            // repeated one is entered only once.
            if (index < 0 || index >= download.recipes.size() || entered.contains(index)) {
                continue;
            }
            entered.insert(index);
            const QString localId = ids.value(index);
            // The local fingerprint is read back through the executor, so the recipe's rows and
            // links have to be complete by now.
            manifest.recipes.append({ keys.at(index),
                { .localId = localId,
                    .communityFingerprint = communityRecipeFingerprint(download.recipes.at(index), keys),
                    .localFingerprint = localRecipeFingerprint(executor, localId) } });
        }
        const QHash<QString, QString> onDevice = download.plan.onDevice();
        for (auto file = onDevice.cbegin(); file != onDevice.cend(); ++file) {
            manifest.photosOnDevice.insert(file.key(), file.value());
        }
        for (const CommunityPhotoPlan::Missing &photo : download.plan.missing()) {
            // Guards the key lookup; a missing photo whose index fits no recipe is not recorded.
            if (photo.index < 0 || photo.index >= keys.size()) {
                continue;
            }
            manifest.missingPhotos.append({ .key = keys.at(photo.index), .slot = photo.step, .serverPath = photo.serverPath, .attempts = 0 });
        }
        // These four columns belong to this device: the sync neither sends nor overwrites them.
        CookbooksTable::update(executor,
            { .communitySourceId = download.publicationId,
                .communitySourceVersion = download.version,
                .communityUpdateVersion = std::optional<qint64>(),
                .communityManifest = manifest.encode() },
            u"id = ?"_s,
            { download.cookbookId });
        return ids;
    });
    co_return co_await std::move(write);
}

QCoro::Task<QHash<int, QString>> saveCommunityDownload(QString cookbookId,
    std::optional<QString> accountId,
    AppDatabase &database,
    CommunityDetail publication,
    QList<int> indexes,
    bool createCookbook,
    CommunityPhotoPlan plan,
    QString publicationId,
    bool photosWanted,
    UuidSource uuids)
{
    // Takes the publication apart, moving each large field once, so the recipes are handed on
    // without a copy.
    CommunityDownload download { .cookbookId = std::move(cookbookId),
        .createCookbook = createCookbook,
        .accountId = std::move(accountId),
        .publicationId = std::move(publicationId),
        .title = std::move(publication.title),
        .description = std::move(publication.description),
        .publisherId = std::move(publication.publisher.id),
        .version = publication.version,
        .recipes = std::move(publication.recipes),
        .indexes = std::move(indexes),
        .plan = std::move(plan),
        .photosWanted = photosWanted };
    co_return co_await saveCommunityDownload(database, std::move(download), std::move(uuids));
}

QSet<int> withSubRecipes(const QList<CommunityRecipe> &recipes, const QList<int> &indexes)
{
    QSet<int> result;
    // A work list instead of recursion, so a long chain of links does not deepen the call stack.
    // If 0 links to 2, and 2 links to 0 and 3, starting from 0 takes 0, 2, 3, then skips the
    // second 0, and the result is 0, 2, 3.
    QList<int> work = indexes;
    while (!work.isEmpty()) {
        const int index = work.takeLast();
        if (index < 0 || index >= recipes.size() || result.contains(index)) {
            continue;
        }
        result.insert(index);
        for (const CommunityRecipeLink &link : recipes.at(index).recipeLinks) {
            // Added unchecked; the test at the top of the loop drops bad and repeated indexes when
            // they are taken out.
            work.append(link.linkedRecipeIndex);
        }
    }
    return result;
}

QString newCommunityCookbookId(bool partial, const UuidSource &uuids)
{
    // Both forms start with "community_", so a check for that prefix alone also matches partial
    // downloads.
    return (partial ? u"community_part_"_s : u"community_"_s) + nextUuid(uuids).toString(QUuid::WithoutBraces);
}

} // namespace bw::community
