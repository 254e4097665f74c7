#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What a restore and a device transfer ask of a recipe that already exists here under the incoming
// id: whether the incoming one is the same, and whether a recipe is one of the shipped starters exactly
// as shipped, holding no work of the user. None of these reads the database: the callers gather the
// rows, with one statement per table for all the recipes they compare.
namespace bw::backup {

// The child rows of one local recipe.
struct RecipeRows
{
    // By ascending position.
    QList<Ingredient> ingredients;
    // By ascending position.
    QList<Step> steps;
    QSet<QString> tagIds;
    // The links whose source is the recipe; added through addLink, which keeps the two below.
    QList<RecipeLink> links;
    QSet<QString> linkedIds;
    // The latest creation time among the links; none while there is no link.
    std::optional<QDateTime> newestLinkAt;

    void addLink(RecipeLink link);
};

// Whether an incoming recipe entry (of a backup document or a transfer bundle) is the same as the local
// recipe of that id with its rows. Only the entry's keys are compared (a missing key is no difference),
// integers and reals of the entry are told apart, and photos count only by their presence: an incoming
// photo differs from a local recipe or step without one. incomingPhotos holds the photo references the
// incoming data carries as files (empty when it carries them only as Base64 text).
[[nodiscard]] bool sameAsLocal(const Json &entry, const Recipe &recipe, const QSet<QString> &incomingPhotos, const RecipeRows &rows);

// Whether the recipe was edited after it was made: made at its creation, or at its newest link when
// that is later, it counts as changed when updated more than 2 seconds after.
[[nodiscard]] bool changedSinceMade(const QDateTime &createdAt, const QDateTime &updatedAt, const std::optional<QDateTime> &newestLinkAt);

// Whether the id is one of the shipped starter recipes'.
[[nodiscard]] bool isStarterId(const QString &id);

// Whether the recipe entry is exactly a shipped starter: its texts, times, ingredients and steps as
// shipped, not rated, favourite or pinned, without tags, source, photos, and linking only starters.
[[nodiscard]] bool isShippedStarter(const Json &entry);

// Whether the local recipe is a shipped starter nobody changed.
[[nodiscard]] bool untouchedStarter(const Recipe &recipe, const RecipeRows &rows);

// A shopping item's note with the recipe ids of its item source list renamed through the map (old id to
// new). When nothing is renamed, also when the note is no item source list, the note comes back
// exactly as it was; otherwise the whole list as compact JSON, every value as text.
[[nodiscard]] std::optional<QString> renameSources(const std::optional<QString> &note, const QHash<QString, QString> &idMap);

} // namespace bw::backup
