#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/services/family/familyservice.h"
#include "app/services/sharesnapshot/sharesnapshotbuilder.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace bw {
class AppDatabase;
}

namespace bw::family {

// What a one-time link to a cookbook or a recipe came to.
struct CookbookShareLinkResult
{
    std::optional<ShareLinkInfo> link;
    // The copy was over the size limit and nothing was sent.
    bool tooLarge = false;
    // Photos the copy leaves out, because their upload failed or was not done in time.
    int photosLeftOut = 0;
};

// Makes a one-time link to a copy of the cookbook (ShareSnapshotBuilder::cookbook). A copy over the
// size limit answers tooLarge before any upload and sends nothing; a request that fails or takes
// longer than the time-out answers no link ("[Share] cookbook link failed: "). A failure to read the
// cookbook is thrown.
[[nodiscard]] QCoro::Task<CookbookShareLinkResult> createCookbookShareLink(AppDatabase &database,
    Cookbook cookbook,
    FamilyService &family,
    SnapshotPhotos photos,
    std::chrono::milliseconds timeout = std::chrono::milliseconds(20'000));

// What a one-time link to a recipe came to: the same as a cookbook's.
using RecipeShareLinkResult = CookbookShareLinkResult;

// Makes a one-time link to a copy of the recipe (not in the trash; ShareSnapshotBuilder::recipe):
// the same size limit, time-out and failures as a cookbook's link ("[Share] recipe link failed: ").
// A recipe that cannot be found (RecipeNotFoundError), or a failure to read it, is thrown.
[[nodiscard]] QCoro::Task<RecipeShareLinkResult> createRecipeShareLink(AppDatabase &database,
    QString recipeId,
    FamilyService &family,
    SnapshotPhotos photos,
    std::chrono::milliseconds timeout = std::chrono::milliseconds(20'000));

} // namespace bw::family
