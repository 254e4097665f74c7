/*
 * Finds what has changed in a downloaded cookbook's publication and writes the changes the user
 * accepts. planFor fetches the publication and has planIn compare it with the local rows and the
 * cookbook's manifest, which holds per recipe key the local id and a fingerprint of both sides as
 * last recorded. apply narrows that plan by the user's choices, downloads photos, and only then
 * lets applyIn write recipes, manifest and version in one transaction. Time passes between those
 * steps, so applyIn checks the rows again. retryMissingPhotos works later from the manifest's list
 * of photos that could not be fetched.
 */
#include "app/services/community/updates/cookbookupdates.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/platform/clock.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"

#include <QStringBuilder>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// A QPointer turns null when its object is destroyed, which can happen while a coroutine is
// suspended. The database is therefore fetched through here again after each wait, never kept as a
// reference across one.
AppDatabase &live(const QPointer<AppDatabase> &database)
{
    if (!database) {
        throw std::runtime_error("the library is closed");
    }
    return *database;
}

std::optional<Recipe> recipeById(Executor &executor, const QString &id)
{
    const QList<Recipe> found = RecipesTable::select(executor, u"WHERE id = ?"_s, { id });
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

std::optional<Cookbook> cookbookById(Executor &executor, const QString &id)
{
    const QList<Cookbook> found = CookbooksTable::select(executor, u"WHERE id = ?"_s, { id });
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

// Runs the same digest over a local copy as comparableFingerprint does over a publication recipe,
// so the two results can be compared directly. Empty when the recipe's rows can't be loaded.
std::optional<QString> comparableLocal(Executor &executor, const QString &recipeId)
{
    const std::optional<LocalRecipeRows> rows = loadLocalRecipe(executor, recipeId);
    if (!rows) {
        return std::nullopt;
    }
    return recipeDigest(sharedRecipeFields(sharedValuesOf(*rows)));
}

// Pairs titles regardless of case and outer spaces: " Apple Pie" and "apple pie" are equal here.
QString lowerTitle(const QString &title)
{
    return title.trimmed().toLower();
}

// Only the manifest: the cookbook's content, and so its update time, stays as it was.
void storeManifest(Executor &executor, const QString &cookbookId, const CommunitySourceManifest &manifest)
{
    executor.execute(u"UPDATE cookbooks SET community_manifest = ? WHERE id = ?"_s, { manifest.encode(), cookbookId });
}

// Every server path of the publication's recipes and their steps.
QSet<QString> serverPathsOf(const QList<CommunityRecipe> &recipes)
{
    QSet<QString> paths;
    for (const CommunityRecipe &recipe : recipes) {
        if (recipe.imagePath && !recipe.imagePath->isEmpty()) {
            paths.insert(*recipe.imagePath);
        }
        for (const CommunityStep &step : recipe.steps) {
            if (step.imagePath && !step.imagePath->isEmpty()) {
                paths.insert(*step.imagePath);
            }
        }
    }
    return paths;
}

// Sorts the publication's recipes by key: without a manifest entry they are added, with a
// differing fingerprint changed, otherwise kept. Entries whose key the publication lacks become
// removed. kept holds the manifest entries applyIn writes back, and matched maps a key to its live
// local copy, which links need even for recipes that don't change.
CookbookUpdatePlan planIn(Executor &executor, const Cookbook &cookbook, CommunityDetail publication, std::optional<qint64> version)
{
    CookbookUpdatePlan plan;
    plan.cookbookId = cookbook.id();
    plan.publicationId = cookbook.communitySourceId().value_or(publication.id);
    plan.version = version;
    // keys runs parallel to the recipes: keys.at(i) belongs to recipes.at(i), here and in applyIn.
    // It must be computed before the publication is moved into the plan below.
    plan.keys = communityRecipeKeys(publication.recipes);
    plan.manifest = CommunitySourceManifest::decode(cookbook.communityManifest());
    plan.publication = std::move(publication);
    const QList<CommunityRecipe> &recipes = plan.publication.recipes;

    const QList<Recipe> local = RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid"_s, { cookbook.id() });
    // Local id to position in local. The query doesn't filter on deletion, so trashed copies are
    // in here too and need their own check.
    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < local.size(); ++i) {
        byId.insert(local.at(i).id(), i);
    }

    if (!plan.manifest) {
        // A download that recorded nothing: nothing is offered, each publication recipe is paired
        // with a local recipe of its title, and only a copy whose text still equals the publication's
        // is recorded as unedited.
        QList<qsizetype> pool;
        // Live copies go into the pool before trashed ones, and the search below takes the first
        // match. With a trashed "Soup" in row 1 and a live "Soup" in row 5, the live one is
        // paired.
        for (const bool trashed : { false, true }) {
            for (qsizetype i = 0; i < local.size(); ++i) {
                if (local.at(i).deletedAt().has_value() == trashed) {
                    pool.append(i);
                }
            }
        }
        for (qsizetype index = 0; index < recipes.size(); ++index) {
            const CommunityRecipe &recipe = recipes.at(index);
            const QString &key = plan.keys.at(index);
            const QString fingerprint = communityRecipeFingerprint(recipe, plan.keys);
            const QString title = lowerTitle(recipe.title);
            const auto match = std::find_if(pool.begin(), pool.end(), [&](qsizetype i) { return lowerTitle(local.at(i).title()) == title; });
            if (match == pool.end()) {
                // An entry without a local id marks the recipe as known but absent, so the next
                // plan keeps it instead of offering it as added.
                plan.kept.insert(key, { .localId = std::nullopt, .communityFingerprint = fingerprint, .localFingerprint = std::nullopt });
                continue;
            }
            const Recipe &copy = local.at(*match);
            // A copy leaves the pool once paired, so two publication recipes with the same title
            // get two different local copies, or the second gets none.
            pool.erase(match);
            if (copy.deletedAt()) {
                // Not put into matched, so links are not resolved to a copy in the trash. Without
                // a local fingerprint it counts as edited should it be live again at a later plan.
                plan.kept.insert(key, { .localId = copy.id(), .communityFingerprint = fingerprint, .localFingerprint = std::nullopt });
                continue;
            }
            plan.matched.insert(key, copy.id());
            // A copy that could not be loaded gives an empty optional, which never equals a
            // fingerprint, so it counts as differing.
            const bool sameText = comparableLocal(executor, copy.id()) == comparableFingerprint(recipe);
            plan.kept.insert(key,
                { .localId = copy.id(),
                    .communityFingerprint = fingerprint,
                    .localFingerprint = sameText ? localRecipeFingerprint(executor, copy.id()) : std::nullopt });
        }
        return plan;
    }

    const CommunitySourceManifest &manifest = *plan.manifest;
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        const CommunityRecipe &recipe = recipes.at(index);
        const QString &key = plan.keys.at(index);
        const std::optional<CommunityManifestRecipe> entry = manifest.recipe(key);
        if (!entry) {
            plan.added.append({ .index = int(index), .key = key, .title = recipe.title });
            continue;
        }
        // Deleted, trashed or moved by the user: it is not brought back.
        if (!entry->localId || !byId.contains(*entry->localId) || local.at(byId.value(*entry->localId)).deletedAt()) {
            plan.kept.insert(key, *entry);
            continue;
        }
        // Filled before the fingerprints are compared, so that a written recipe can also link to
        // copies that stay as they are.
        plan.matched.insert(key, *entry->localId);
        // Compares the publication with its own recorded state, not with the local copy. A user's
        // edit alone therefore never makes a recipe count as changed.
        if (entry->communityFingerprint == communityRecipeFingerprint(recipe, plan.keys)) {
            plan.kept.insert(key, *entry);
            continue;
        }
        // The recorded local fingerprint dates from when the manifest entry was made. Recorded A
        // and now A means untouched, and the copy is updated without asking; recorded A and now B,
        // or nothing recorded, means edited, and it needs the user's consent through useNew.
        const std::optional<QString> now = localRecipeFingerprint(executor, *entry->localId);
        plan.changed.append({ .index = int(index),
            .key = key,
            .title = recipe.title,
            .localId = *entry->localId,
            .editedLocally = !entry->localFingerprint || entry->localFingerprint != now });
    }
    const QSet<QString> keys(plan.keys.cbegin(), plan.keys.cend());
    // Looks from the manifest's side for recipes the publication no longer has. Only live copies
    // still in this cookbook are offered, under their local title, which the user may have
    // changed.
    for (const auto &[key, entry] : manifest.recipes) {
        if (keys.contains(key) || !entry.localId || !byId.contains(*entry.localId)) {
            continue;
        }
        const Recipe &copy = local.at(byId.value(*entry.localId));
        if (!copy.deletedAt()) {
            plan.removed.append({ .key = key, .title = copy.title(), .localId = copy.id() });
        }
    }
    const QString title = trimmedText(plan.publication.title);
    const QString recordedTitle = trimmedText(manifest.title);
    // A new title is offered only if the publisher changed it and the user did not. With "Soups"
    // recorded and "Best Soups" published, a cookbook still named "Soups" gets the offer, one
    // renamed "My soups" does not. An empty published title is never offered.
    if (!title.isEmpty() && title != recordedTitle && trimmedText(cookbook.name()) == recordedTitle) {
        plan.newTitle = title;
    }
    const QString recordedDescription = trimmedText(manifest.description);
    // Same rule as for the title, except that an empty published description counts as a change
    // too, so a description can be cleared.
    plan.descriptionChanged = trimmedText(plan.publication.description) != recordedDescription && trimmedText(cookbook.description()) == recordedDescription;
    return plan;
}

// All that the transaction needs, gathered beforehand so that nothing has to be downloaded inside
// it. The plan stays complete, while added, changed and removed hold only what the choices let
// through.
struct ApplyWork
{
    CookbookUpdatePlan plan;
    QList<CookbookUpdateAdded> added;
    QList<CookbookUpdateChanged> changed;
    QList<CookbookUpdateRemoved> removed;
    QSet<QString> useNew;
    bool skipAll = false;
    bool photosWanted = true;
    CommunityPhotoPlan photos;
    UuidSource uuids;
};

// Writes recipes first, then links, then removals, then the manifest, whose fingerprints must be
// read from the finished rows. Returns nothing, and writes nothing, when the cookbook has been
// deleted or trashed since the plan was made.
std::optional<CookbookUpdateResult> applyIn(Executor &executor, const ApplyWork &work)
{
    const CookbookUpdatePlan &plan = work.plan;
    const std::optional<Cookbook> cookbook = cookbookById(executor, plan.cookbookId);
    if (!cookbook || cookbook->deletedAt()) {
        return std::nullopt;
    }
    const QList<CommunityRecipe> &recipes = plan.publication.recipes;
    const QDateTime now = executor.clock().nowLocal();

    // Publication index to local id: the matched copies now, the inserted recipes as they get
    // their ids. The link resolver reads it.
    QHash<int, QString> localOf;
    for (auto match = plan.matched.cbegin(); match != plan.matched.cend(); ++match) {
        if (const qsizetype index = plan.keys.indexOf(match.key()); index >= 0) {
            localOf.insert(int(index), match.value());
        }
    }
    CommunityRecipeWriter writer(executor, work.uuids);
    struct Written
    {
        int index = 0;
        QString localId;
        QStringList ingredientIds;
    };
    QList<Written> written;
    QSet<int> writtenIndexes;
    for (const CookbookUpdateAdded &recipe : work.added) {
        const CommunityWrittenRecipe made = writer.insert(plan.cookbookId, recipes.at(recipe.index), recipe.index, work.photos);
        localOf.insert(recipe.index, made.id);
        written.append({ recipe.index, made.id, made.ingredientIds });
        writtenIndexes.insert(recipe.index);
    }
    for (const CookbookUpdateChanged &recipe : work.changed) {
        // Read again because the copy can have been deleted, trashed or moved to another cookbook
        // since the plan. A skipped recipe still reaches the manifest through the changedByKey
        // branch below.
        const std::optional<Recipe> copy = recipeById(executor, recipe.localId);
        if (!copy || copy->deletedAt() || copy->cookbookId() != plan.cookbookId) {
            continue;
        }
        if (!work.useNew.contains(recipe.key)) {
            // The plan found the copy unedited, but an edit can have arrived since (the sync applies
            // the user's edits from another device while the photos download): it wins.
            const std::optional<CommunityManifestRecipe> entry = plan.manifest ? plan.manifest->recipe(recipe.key) : std::nullopt;
            if (!entry || !entry->localFingerprint || entry->localFingerprint != localRecipeFingerprint(executor, recipe.localId)) {
                continue;
            }
        }
        const CommunityRecipe &update = recipes.at(recipe.index);
        const std::optional<QString> file = work.photos.cover(recipe.index);
        // The publication names a photo but there is no file for it. This is told apart from a
        // publication without a photo, where the copy's old picture need not be kept.
        const bool photoNotFetched = update.imagePath && !update.imagePath->isEmpty() && !file;
        // The picture stays if the user wants no photos, if it is already the same file, or if the
        // new one could not be fetched. A failed download thus does not cost the copy its current
        // picture.
        const bool keepPhoto = !work.photosWanted || file == copy->imagePath() || photoNotFetched;
        const QStringList ingredientIds = writer.replace(recipe.localId, update, recipe.index, work.photos, keepPhoto);
        written.append({ recipe.index, recipe.localId, ingredientIds });
        writtenIndexes.insert(recipe.index);
    }
    // Gives nothing for a recipe without a live local copy, such as an added one the user skipped.
    const CommunityRecipeWriter::Resolver resolve = [&localOf](int index) -> std::optional<QString> {
        if (const auto found = localOf.constFind(index); found != localOf.cend()) {
            return *found;
        }
        return std::nullopt;
    };
    // Links wait until every recipe is written, because a link can point to a recipe inserted
    // later. If recipe 0 links to the newly added recipe 3, that one has no local id before the
    // loop above has passed it.
    for (const Written &recipe : std::as_const(written)) {
        writer.writeLinks(recipes.at(recipe.index), recipe.localId, recipe.ingredientIds, resolve);
    }
    // The conditions are checked again in the statement, so a copy moved to another cookbook stays
    // untouched and one already in the trash keeps its first deletion time.
    for (const CookbookUpdateRemoved &recipe : work.removed) {
        RecipesTable::update(
            executor, { .deletedAt = now, .updatedAt = now }, u"id = ? AND cookbook_id = ? AND deleted_at IS NULL"_s, { recipe.localId, plan.cookbookId });
    }

    // Built anew from the publication's recipes, so entries of removed recipes drop out whatever
    // the user chose. A copy the user kept is no longer tracked and is not offered for removal
    // again.
    CommunitySourceManifest next {
        .title = plan.publication.title, .description = plan.publication.description, .photosWanted = plan.manifest ? plan.manifest->photosWanted : true
    };
    // Taken from plan.changed, not work.changed, so that declined changes are found too. The
    // pointers refer to the plan's own list, which stays unmodified during this function.
    QHash<QString, const CookbookUpdateChanged *> changedByKey;
    for (const CookbookUpdateChanged &recipe : plan.changed) {
        changedByKey.insert(recipe.key, &recipe);
    }
    QHash<int, QString> writtenIds;
    for (const Written &recipe : std::as_const(written)) {
        writtenIds.insert(recipe.index, recipe.localId);
    }
    QSet<QString> writtenKeys;
    // Gives each publication recipe one entry. The order of the branches matters: a changed recipe
    // that was written is also in changedByKey, and must be recorded as written.
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        const QString &key = plan.keys.at(index);
        const QString fingerprint = communityRecipeFingerprint(recipes.at(index), plan.keys);
        if (writtenIds.contains(int(index))) {
            const QString id = writtenIds.value(int(index));
            writtenKeys.insert(key);
            // Read after links and ingredients are in place, so the copy counts as unedited until
            // the user changes it.
            next.recipes.append({ key, { .localId = id, .communityFingerprint = fingerprint, .localFingerprint = localRecipeFingerprint(executor, id) } });
        } else if (const CookbookUpdateChanged *changed = changedByKey.value(key)) {
            // Not offered again for this change, while an edited copy stays edited.
            const std::optional<CommunityManifestRecipe> old = plan.manifest ? plan.manifest->recipe(key) : std::nullopt;
            // Example: recorded are community C1 and local L1, the user's copy is now L2 and the
            // publication C2. Storing C2 with L1 stops the offer for C2, and when C3 comes the
            // copy still shows as edited, since L2 differs from L1.
            next.recipes.append(
                { key, { .localId = changed->localId, .communityFingerprint = fingerprint, .localFingerprint = old ? old->localFingerprint : std::nullopt } });
        } else if (const auto kept = plan.kept.constFind(key); kept != plan.kept.cend()) {
            next.recipes.append({ key, *kept });
        } else {
            // An added recipe the user did not take. Having an entry without a local id, it is not
            // offered as added next time.
            next.recipes.append({ key, { .localId = std::nullopt, .communityFingerprint = fingerprint, .localFingerprint = std::nullopt } });
        }
    }
    // Photo records are kept only for paths the publication still uses, otherwise the manifest
    // would grow with each update.
    const QSet<QString> used = serverPathsOf(recipes);
    if (plan.manifest) {
        next.photosOnDevice = plan.manifest->photosOnDevice;
    }
    const QHash<QString, QString> onDevice = work.photos.onDevice();
    // Newer files replace older records of the same server path.
    for (auto file = onDevice.cbegin(); file != onDevice.cend(); ++file) {
        next.photosOnDevice.insert(file.key(), file.value());
    }
    for (auto file = next.photosOnDevice.begin(); file != next.photosOnDevice.end();) {
        // erase already returns the following element, so the loop header must not advance as
        // well.
        file = used.contains(file.key()) ? std::next(file) : next.photosOnDevice.erase(file);
    }
    // Photos still missing from earlier keep their count of attempts. Those of recipes just
    // written are dropped here, as the current photo plan reports them afresh below.
    if (plan.manifest) {
        for (const CommunityMissingPhoto &photo : plan.manifest->missingPhotos) {
            if (!writtenKeys.contains(photo.key) && used.contains(photo.serverPath)) {
                next.missingPhotos.append(photo);
            }
        }
    }
    for (const CommunityPhotoPlan::Missing &photo : work.photos.missing()) {
        // A recipe that was planned but skipped above did not get the new content, so its missing
        // photos must not be recorded for it.
        if (writtenIndexes.contains(photo.index)) {
            next.missingPhotos.append({ .key = plan.keys.at(photo.index), .slot = photo.step, .serverPath = photo.serverPath, .attempts = 0 });
        }
    }

    // Uses the first version known. With none in the plan, 7 as the update version and 5 as the
    // source version, 7 is recorded. The update version is then cleared, so the cookbook no longer
    // shows one.
    const std::optional<qint64> version
        = plan.version ? plan.version : (cookbook->communityUpdateVersion() ? cookbook->communityUpdateVersion() : cookbook->communitySourceVersion());
    executor.execute(u"UPDATE cookbooks SET community_source_version = ?, community_update_version = NULL, community_manifest = ? WHERE id = ?"_s,
        { version ? SqlValue(*version) : SqlValue(), next.encode(), plan.cookbookId });
    // Name and description are compared with the manifest once more, because the user can have
    // changed them since the plan. Only a real change here sets the cookbook's update time.
    if (!work.skipAll && plan.manifest) {
        CookbooksCompanion details;
        if (plan.newTitle && trimmedText(cookbook->name()) == trimmedText(plan.manifest->title)) {
            details.name = *plan.newTitle;
        }
        if (plan.descriptionChanged && trimmedText(cookbook->description()) == trimmedText(plan.manifest->description)) {
            details.description = plan.publication.description;
        }
        if (details.name.isPresent() || details.description.isPresent()) {
            details.updatedAt = now;
            CookbooksTable::update(executor, details, u"id = ?"_s, { plan.cookbookId });
        }
    }
    return CookbookUpdateResult { .failedPhotos = work.photos.failed() };
}

} // namespace

// Leaves out the recipe keys, unlike communityRecipeFingerprint, so the two kinds of fingerprint
// must not be compared with each other.
QString comparableFingerprint(const CommunityRecipe &recipe)
{
    return recipeDigest(sharedRecipeFields(sharedValuesOf(recipe)));
}

// The database is held by reference, so the caller must keep it alive until the task has finished.
QCoro::Task<std::optional<QString>> comparableLocalFingerprint(AppDatabase &database, QString recipeId)
{
    co_return co_await database.run([recipeId](Executor &executor) { return comparableLocal(executor, recipeId); });
}

// Gives no plan for a cookbook that is gone, has no source or is the user's own publication, nor
// when the fetch brings neither a publication nor a "not found". A publication that no longer
// exists is reported by an exception instead.
QCoro::Task<std::optional<CookbookUpdatePlan>> CommunityCookbookUpdates::planFor(QPointer<AppDatabase> database, QString cookbookId)
{
    // Copied before the first wait, so that the same slot is passed to stayOpen after the database
    // read and after the fetch.
    const std::shared_ptr<CheckSlot> open = m_slot;
    const std::optional<Cookbook> cookbook = co_await live(database).run([cookbookId](Executor &executor) { return cookbookById(executor, cookbookId); });
    stayOpen(open);
    if (!cookbook || !cookbook->communitySourceId()) {
        co_return std::nullopt;
    }
    if (ownSources().contains(cookbook->id())) {
        co_return std::nullopt;
    }
    PublicationFetchResult fetched = co_await m_deps.community.fetchPublication(*cookbook->communitySourceId());
    stayOpen(open);
    if (fetched.detail) {
        const std::optional<QString> account = m_deps.accountId ? m_deps.accountId() : std::nullopt;
        // A second check for the user's own publication, now by publisher, which is known only
        // after the fetch.
        if (account && fetched.detail->publisher.id == *account) {
            co_return std::nullopt;
        }
        const std::optional<qint64> version = fetched.detail->version ? fetched.detail->version : cookbook->communityUpdateVersion();
        co_return co_await buildPlan(database, *cookbook, std::move(*fetched.detail), version);
    }
    if (fetched.notFound) {
        // Clears the cookbook's update version before the throw, as there is nothing left to
        // update to.
        co_await setUpdateVersion(database, *cookbook, std::nullopt);
        throw CommunitySourceUnavailable();
    }
    co_return std::nullopt;
}

QCoro::Task<CookbookUpdatePlan> CommunityCookbookUpdates::buildPlan(
    QPointer<AppDatabase> database, Cookbook cookbook, CommunityDetail publication, std::optional<qint64> version)
{
    co_return co_await live(database).run([cookbook = std::move(cookbook), publication = std::move(publication), version](
                                              Executor &executor) { return planIn(executor, cookbook, publication, version); });
}

// Turns the choices into lists and fetches the photos before the transaction starts, so that slow
// downloads don't hold it open. Returns nothing if the cookbook is gone by then.
QCoro::Task<std::optional<CookbookUpdateResult>> CommunityCookbookUpdates::apply(
    QPointer<AppDatabase> database, CookbookUpdatePlan plan, CookbookUpdateChoices choices)
{
    ApplyWork work;
    work.skipAll = choices.skipAll;
    work.useNew = choices.useNew;
    work.uuids = m_deps.uuids;
    // Additions are taken unless declined, unedited copies are updated without asking, and edited
    // copies and removals need the user's choice. With skipAll the three lists stay empty, and
    // applyIn only renews the manifest and the version.
    if (!choices.skipAll) {
        for (const CookbookUpdateAdded &recipe : std::as_const(plan.added)) {
            if (!choices.skipAdded.contains(recipe.key)) {
                work.added.append(recipe);
            }
        }
        for (const CookbookUpdateChanged &recipe : std::as_const(plan.changed)) {
            if (!recipe.editedLocally || choices.useNew.contains(recipe.key)) {
                work.changed.append(recipe);
            }
        }
        for (const CookbookUpdateRemoved &recipe : std::as_const(plan.removed)) {
            if (choices.remove.contains(recipe.key)) {
                work.removed.append(recipe);
            }
        }
    }
    // Without a manifest no wish is recorded, and photos count as wanted.
    work.photosWanted = !plan.manifest || plan.manifest->photosWanted;
    if (!work.photosWanted || (work.added.isEmpty() && work.changed.isEmpty())) {
        work.photos = CommunityPhotoPlan::none();
    } else {
        QList<int> indexes;
        for (const CookbookUpdateAdded &recipe : std::as_const(work.added)) {
            indexes.append(recipe.index);
        }
        for (const CookbookUpdateChanged &recipe : std::as_const(work.changed)) {
            indexes.append(recipe.index);
        }
        QHash<QString, QString> onDevice;
        if (plan.manifest) {
            for (auto file = plan.manifest->photosOnDevice.cbegin(); file != plan.manifest->photosOnDevice.cend(); ++file) {
                onDevice.insert(file.key(), file.value());
            }
        }
        // The indexes are positions in the publication's recipes, the same ones applyIn later uses
        // to ask for a cover. Files recorded by earlier downloads are passed along.
        work.photos = CommunityPhotoPlan::forRecipes(plan.publicationId, plan.publication.recipes, indexes, photoOptions(plan.publicationId, onDevice));
    }
    if (const int planned = int(work.photos.downloads().size()); planned > 0) {
        const std::function<void(int, int)> progress = choices.onPhotoProgress;
        if (progress) {
            progress(0, planned);
        }
        co_await work.photos.fetch(m_deps.downloader, [progress, planned](int finished) {
            if (progress) {
                progress(finished, planned);
            }
        });
    }
    // Moved only now, because the photo plan above still reads the plan.
    work.plan = std::move(plan);
    co_return co_await live(database).transaction([work = std::move(work)](Executor &executor) { return applyIn(executor, work); });
}

// Returns how many photos were tried, not how many were placed; 0 means there was nothing to try.
QCoro::Task<int> CommunityCookbookUpdates::retryMissingPhotos(QPointer<AppDatabase> database, QString cookbookId, int limit)
{
    const std::shared_ptr<CheckSlot> open = m_slot;
    const std::optional<Cookbook> cookbook = co_await live(database).run([cookbookId](Executor &executor) { return cookbookById(executor, cookbookId); });
    stayOpen(open);
    if (!cookbook || !cookbook->communitySourceId()) {
        co_return 0;
    }
    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(cookbook->communityManifest());
    if (!manifest || manifest->missingPhotos.isEmpty()) {
        co_return 0;
    }
    // Photos are not wanted, so the list is emptied and the rest of the manifest copied unchanged.
    // Later calls then end at the check above.
    if (!manifest->photosWanted) {
        co_await live(database).run([cookbookId,
                                        cleared = CommunitySourceManifest { .title = manifest->title,
                                            .description = manifest->description,
                                            .photosWanted = manifest->photosWanted,
                                            .recipes = manifest->recipes,
                                            .photosOnDevice = manifest->photosOnDevice,
                                            .missingPhotos = {} }](Executor &executor) { storeManifest(executor, cookbookId, cleared); });
        co_return 0;
    }
    // QList::mid takes a negative length as "all the rest", so a limit of -1 is raised to 0 and
    // tries nothing.
    const QList<CommunityMissingPhoto> batch = manifest->missingPhotos.mid(0, std::max(0, limit));
    QStringList paths;
    for (const CommunityMissingPhoto &photo : batch) {
        paths.append(photo.serverPath);
    }
    const QString publicationId = *cookbook->communitySourceId();
    CommunityPhotoPlan plan = CommunityPhotoPlan::forPaths(publicationId, paths, photoOptions(publicationId, {}));
    co_await plan.fetch(m_deps.downloader);
    const QHash<QString, QString> fetched = plan.onDevice();

    co_await live(database).transaction([cookbookId, seen = cookbook->communitySourceVersion(), batch, fetched](Executor &executor) {
        const std::optional<Cookbook> again = cookbookById(executor, cookbookId);
        // Another source version means an update was applied during the downloads. Its manifest
        // replaced the one this batch came from, so the results are dropped.
        if (!again || again->communitySourceVersion() != seen) {
            return;
        }
        // Changes are made to the manifest as it is now, not to the one read before the downloads.
        std::optional<CommunitySourceManifest> current = CommunitySourceManifest::decode(again->communityManifest());
        if (!current) {
            return;
        }
        const QDateTime now = executor.clock().nowLocal();
        QList<CommunityMissingPhoto> staying;
        for (CommunityMissingPhoto photo : std::as_const(current->missingPhotos)) {
            const bool inBatch = std::any_of(batch.cbegin(), batch.cend(), [&photo](const CommunityMissingPhoto &tried) {
                return tried.key == photo.key && tried.slot == photo.slot && tried.serverPath == photo.serverPath;
            });
            if (!inBatch) {
                staying.append(photo);
                continue;
            }
            const auto entry = std::find_if(current->recipes.begin(), current->recipes.end(), [&photo](const std::pair<QString, CommunityManifestRecipe> &e) {
                return e.first == photo.key;
            });
            if (entry == current->recipes.end() || !entry->second.localId) {
                // Leaving the loop body without appending to staying takes the photo off the list
                // for good, here because there is no copy to place it in.
                continue;
            }
            const QString file = fetched.value(photo.serverPath);
            if (file.isEmpty()) {
                // If photoAttempts were 3, a photo with 1 attempt would go to 2 and stay, and one
                // with 2 would reach 3 and be given up.
                if (++photo.attempts < photoAttempts) {
                    staying.append(photo);
                }
                continue;
            }
            const QString recipeId = *entry->second.localId;
            const std::optional<QString> fingerprint = localRecipeFingerprint(executor, recipeId);
            const std::optional<Recipe> recipe = recipeById(executor, recipeId);
            // Placed only into a copy the user has not changed.
            if (!recipe || recipe->deletedAt() || recipe->cookbookId() != cookbookId || !entry->second.localFingerprint
                || entry->second.localFingerprint != fingerprint) {
                continue;
            }
            // A negative slot is the recipe's cover; from 0 on it is the step's position in row
            // order.
            if (photo.slot < 0) {
                RecipesTable::update(executor, { .imagePath = file, .imageServerPath = std::optional<QString>(), .updatedAt = now }, u"id = ?"_s, { recipeId });
            } else {
                const QList<Step> steps = StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { recipeId });
                if (photo.slot >= steps.size()) {
                    continue;
                }
                StepsTable::update(executor, { .imagePath = file, .imageServerPath = std::optional<QString>() }, u"id = ?"_s, { steps.at(photo.slot).id() });
                // The step has its own table, so the recipe's update time must be set separately.
                RecipesTable::update(executor, { .updatedAt = now }, u"id = ?"_s, { recipeId });
            }
            current->photosOnDevice.insert(photo.serverPath, file);
            // The new picture can change the copy's fingerprint. Recording it at once lets a
            // second photo of the same recipe in this batch pass the check above instead of
            // looking like a user's edit.
            entry->second = {
                .localId = recipeId, .communityFingerprint = entry->second.communityFingerprint, .localFingerprint = localRecipeFingerprint(executor, recipeId)
            };
        }
        // Replaced only after the loop, which iterates over this very list.
        current->missingPhotos = staying;
        storeManifest(executor, cookbookId, *current);
    });
    co_return int(batch.size());
}

} // namespace bw::community
