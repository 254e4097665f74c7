#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/photoplan.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
}

namespace bw::community {

class CommunityService;

// The outcome of saving one community recipe.
struct CommunityRecipeSaveResult
{
    // The new local copy of the chosen recipe; none when nothing was saved.
    std::optional<QString> recipeId;
    // Photo downloads that produced no file (0 when nothing was saved).
    int failedPhotos = 0;
    // The publication, or the recipe in it, is no longer in the catalogue.
    bool notFound = false;

    friend bool operator==(const CommunityRecipeSaveResult &, const CommunityRecipeSaveResult &) = default;
};

// Saves one recipe of a community publication into a cookbook, with every recipe it uses as a
// sub-recipe, directly or not, and their photos. The publication is fetched afresh, so a recipe
// removed since the feed was read is not saved from a stale copy.
class CommunityRecipeSaver
{
public:
    // Downloads the photos of a plan (the plan keeps the local files and the failures).
    using PhotoFetcher = std::function<QCoro::Task<void>(CommunityPhotoPlan &plan)>;

    // The service is held through a guard, so a download report still on its way when the service is
    // gone is dropped instead of reaching a dead object.
    CommunityRecipeSaver(AppDatabase &database, CommunityService &service, PhotoFetcher fetchPhotos, UuidSource uuids = {});

    // The plan's own fetch through the downloader, without progress.
    [[nodiscard]] static PhotoFetcher fetchingThrough(CommunityPhotoPlan::Downloader download);

    // Finds the recipe by its id, else by its title (trimmed, letter case aside). A publication that is
    // gone or a recipe no longer in it answers notFound; any other failed fetch answers nothing saved
    // and notFound false; in both cases nothing is fetched or written. Photos are fetched before the
    // one transaction that writes the recipes and their links; a failing write raises its error.
    // Once written, the recipe's download is reported to the catalogue without waiting for it.
    [[nodiscard]] QCoro::Task<CommunityRecipeSaveResult> save(
        QString cookbookId, QString publicationId, std::optional<QString> recipeId, std::optional<QString> title);

private:
    AppDatabase &m_database;
    QPointer<CommunityService> m_service;
    PhotoFetcher m_fetchPhotos;
    UuidSource m_uuids;
};

// The position of a recipe among the publication's recipes: the first with the id when one is given
// and any has it, else the first whose title matches the given one trimmed and letter case aside (an
// empty title matches nothing).
[[nodiscard]] std::optional<int> indexOfCommunityRecipe(
    const QList<CommunityRecipe> &recipes, const std::optional<QString> &recipeId, const std::optional<QString> &title);

// What saving a recipe of a share link wrote.
struct SharedRecipeSaved
{
    // The id of the chosen recipe in the cookbook.
    QString recipeId;
    // Every recipe written: its place among the community recipes to its new id.
    QHash<int, QString> recipeIds;
    // Planned photo downloads that produced no file.
    int failedPhotos = 0;
};

// How the photos of a share reach this device.
struct SharedRecipePhotos
{
    // What downloads them: the image service's downloads (at most four at a time) into the documents
    // folder; none to download nothing.
    CommunityPhotoPlan::Downloader download;
    // The share's address of a server photo path; none for a path of any other form, which is then
    // not downloaded.
    std::function<std::optional<QUrl>(const QString &path)> address;
};

// The recipe object of a share link and the recipes it uses, as community recipes: the recipe first
// (its cook count 0), then its "linkedRecipes" and, once each, the other recipes of the share that its
// "links" name by "subId" (never the recipe itself). Each link whose "ingredientName" matches an
// ingredient of the recipe (trimmed, letter case aside) becomes a sub-recipe link at scale 1. Raises
// CommunityReadError for a recipe member of the wrong kind and for an "ingredientName" that is not a
// text.
[[nodiscard]] QList<CommunityRecipe> sharedRecipeAsCommunity(const Json &recipe, const QList<Json> &otherRecipes);

// Saves a recipe of a share link into the cookbook: the recipe first, then the recipes it includes
// ("linkedRecipes") and those of the same share that its "links" name, with the links among them;
// their photos are downloaded first into files named "shared_", the code (its file-name characters
// only), "_", a new UUID and "_cover.jpg" or "_step<n>.jpg", and everything is written in one
// transaction. A recipe object whose members have the wrong kinds, or a failed transaction, raises
// (nothing is written); failed photo downloads only count.
[[nodiscard]] QCoro::Task<SharedRecipeSaved> saveSharedRecipe(
    AppDatabase &database, SharedRecipePhotos photos, Json recipe, QList<Json> shownRecipes, QString cookbookId, QString code);

} // namespace bw::community
