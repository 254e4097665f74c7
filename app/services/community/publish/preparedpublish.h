#pragma once

#include "app/utils/jsonfwd.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::community {

// A cookbook or one recipe of the library, turned into exactly what the community catalogue will
// receive: the recipes payload (local photo references still in place), the photos to upload with
// the recipes that use each, the publication's details and the content hash. Made by
// CommunityPublishPipeline::prepare, which reads the library and writes nothing; preparing the same
// unchanged source again gives the same payload and hashes, which is how own publications are later
// found changed.
struct PreparedPublish
{
    QString title;
    // Trimmed; none when empty.
    std::optional<QString> description;
    // The tags joined with "," (no spaces); none without tags.
    std::optional<QString> tagsText;
    // At most 5.
    QStringList tags;
    // One object per published recipe, in the order given to prepare.
    QList<Json> recipes;
    // The distinct photo references to upload, in the order first met.
    QStringList photos;
    // Each photo reference to the titles of the recipes that use it (the publication's title for the
    // cover), each title once, in the order first met.
    QHash<QString, QStringList> photoRecipes;
    // The cookbook's photo for a cookbook, the first recipe's for a single recipe.
    std::optional<QString> cover;
    // "cookbook" or "recipe".
    QString kind;
    // The local cookbook's id, or the recipe's.
    QString sourceId;
    // The cookbook's name; never for a single recipe.
    std::optional<QString> sourceName;
    bool includePhotos = false;
    bool includeNotes = false;
    QStringList offeredSubRecipeIds;
    QStringList includedSubRecipeIds;
    // 64 lower-case hexadecimal digits.
    QString contentHash;

    // kind ":" sourceId: what a publication was made from.
    [[nodiscard]] QString sourceKey() const;
    // SHA-256 (lower-case hex) of the compact array [contentHash, title, description, tagsText, kind]:
    // one attempt's content and details.
    [[nodiscard]] QString sendHash() const;
    // The distinct titles photoRecipes gives for any of the references, in the order first met.
    [[nodiscard]] QStringList recipesFor(const QStringList &references) const;

    friend bool operator==(const PreparedPublish &, const PreparedPublish &) = default;
};

} // namespace bw::community
