/*
 * Builds a snapshot of a cookbook or a recipe from the database and has the family service create
 * a link for it. Both entry points end in the same sending step and report through the result: a
 * snapshot that is too large sets a flag and nothing is sent, while a request that fails gives a
 * result without a link. A missing recipe throws instead.
 */
#include "app/services/sharesnapshot/cookbooksharelink.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;

namespace bw::family {

namespace {

constexpr QStringView recipeResource = u"recipe";

// Sends the copy; a failed or late request gives no link and says so under the resource's name.
QCoro::Task<CookbookShareLinkResult> sendCopy(
    FamilyService &family, QStringView resourceType, QString resourceId, ShareSnapshot built, std::chrono::milliseconds timeout, QString what)
{
    QCoro::Task<std::optional<ShareLinkInfo>> creating
        = family.createShareLink(resourceType.toString(), std::move(resourceId), std::move(built.snapshot), timeout);
    std::optional<ShareLinkInfo> link = co_await std::move(creating);
    if (!link) {
        diag(u"Share", what + u" link failed: the link was not created"_s);
    }
    // Only the snapshot member was moved away above, so photosLeftOut can still be read; it is
    // reported even when there is no link.
    co_return CookbookShareLinkResult { .link = std::move(link), .photosLeftOut = built.photosLeftOut };
}

} // namespace

QCoro::Task<CookbookShareLinkResult> createCookbookShareLink(
    AppDatabase &database, Cookbook cookbook, FamilyService &family, SnapshotPhotos photos, std::chrono::milliseconds timeout)
{
    // Filled inside the try but sent after it, so only the size failure while building becomes a
    // result; other exceptions pass to the caller.
    std::optional<ShareSnapshot> built;
    try {
        QCoro::Task<ShareSnapshot> building = ShareSnapshotBuilder(database, std::move(photos)).cookbook(cookbook);
        built = co_await std::move(building);
    } catch (const ShareSnapshotTooLarge &) {
        co_return CookbookShareLinkResult { .tooLarge = true };
    }
    QCoro::Task<CookbookShareLinkResult> sending = sendCopy(family, cookbookResource, cookbook.id(), std::move(*built), timeout, u"cookbook"_s);
    co_return co_await std::move(sending);
}

QCoro::Task<RecipeShareLinkResult> createRecipeShareLink(
    AppDatabase &database, QString recipeId, FamilyService &family, SnapshotPhotos photos, std::chrono::milliseconds timeout)
{
    QCoro::Task<std::optional<Recipe>> reading = database.run([recipeId](Executor &executor) { return RecipeDao(executor).getRecipeById(recipeId); });
    const std::optional<Recipe> recipe = co_await std::move(reading);
    // Checked before the snapshot is built, so for a missing recipe nothing is built or sent.
    if (!recipe) {
        throw RecipeNotFoundError(recipeId);
    }
    std::optional<ShareSnapshot> built;
    try {
        QCoro::Task<ShareSnapshot> building = ShareSnapshotBuilder(database, std::move(photos)).recipe(*recipe);
        built = co_await std::move(building);
    } catch (const ShareSnapshotTooLarge &) {
        co_return RecipeShareLinkResult { .tooLarge = true };
    }
    QCoro::Task<CookbookShareLinkResult> sending = sendCopy(family, recipeResource, recipeId, std::move(*built), timeout, u"recipe"_s);
    // The awaited value is a CookbookShareLinkResult, so RecipeShareLinkResult has to stay the
    // same type or one that converts from it.
    co_return co_await std::move(sending);
}

} // namespace bw::family
