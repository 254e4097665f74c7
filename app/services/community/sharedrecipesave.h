#pragma once

#include "app/services/community/communityrecords.h"
#include "app/services/community/photoplan.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
}

namespace bw::community {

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
