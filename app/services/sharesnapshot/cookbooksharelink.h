#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/services/family/familyservice.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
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

// How a link's photos reach the backend: every photo is uploaded anew as a community photo.
struct SnapshotPhotos
{
    // A local file to the server path of its upload; none on failure.
    std::function<QCoro::Task<std::optional<QString>>(QString localPath)> upload;
    // A remote photo (a server path or an https address) to a local copy; none when it cannot be had.
    std::function<QCoro::Task<std::optional<QString>>(QString reference)> localCopy;
    // The whole upload phase ends this long after it began, whatever is still uploading.
    std::chrono::milliseconds deadline { 25'000 };
};

// The copy of a cookbook is at most this long as JSON text (UTF-16 units), counting 64 for every place
// that awaits a photo.
inline constexpr qsizetype snapshotSizeCap = 524'288;

// The photo a recipe, step or cover sends: its image path when that is a remote photo or a local file
// that exists (and is no web address), else its server path when it is one, else none.
[[nodiscard]] std::optional<QString> photoToSend(const std::optional<QString> &imagePath, const std::optional<QString> &serverPath);

// Makes a one-time link to a copy of the cookbook: its recipes (not in the trash, by title) with their
// ingredients, steps, tags and links to one another, the photos uploaded within the deadline, at most
// three at a time, each distinct photo once. A copy over the size limit answers tooLarge before any
// upload and sends nothing; a request that fails or takes longer than the time-out answers no link
// ("[Share] cookbook link failed: "). A failure to read the cookbook is thrown.
[[nodiscard]] QCoro::Task<CookbookShareLinkResult> createCookbookShareLink(AppDatabase &database,
    Cookbook cookbook,
    FamilyService &family,
    SnapshotPhotos photos,
    std::chrono::milliseconds timeout = std::chrono::milliseconds(20'000));

// What a one-time link to a recipe came to: the same as a cookbook's.
using RecipeShareLinkResult = CookbookShareLinkResult;

// Makes a one-time link to a copy of the recipe (not in the trash): the recipe with its ingredients,
// steps and tag names, up to six of the recipes its ingredients link to and the links themselves, the
// photos uploaded as for a cookbook; the same size limit, time-out and failures as a cookbook's link.
// A recipe that cannot be found, or a failure to read it, is thrown.
[[nodiscard]] QCoro::Task<RecipeShareLinkResult> createRecipeShareLink(AppDatabase &database,
    QString recipeId,
    FamilyService &family,
    SnapshotPhotos photos,
    std::chrono::milliseconds timeout = std::chrono::milliseconds(20'000));

} // namespace bw::family
