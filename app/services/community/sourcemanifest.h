#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/community/communityrecords.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace bw {
class AppDatabase;
class Executor;
} // namespace bw

// What a cookbook downloaded whole from the community remembers of its publication, and the two
// fingerprints of a recipe that let a later version tell the creator's changes from the user's own.
// Fingerprints are stored and compared for as long as the cookbook lives, so every text they hash is
// built the same way on every run: compact JSON, members in order, scales with exactly four digits
// rounded half away from zero.
namespace bw::community {

// The entry of one publication recipe: the local recipe it became and its two fingerprints.
struct CommunityManifestRecipe
{
    std::optional<QString> localId;
    // The recipe as the publication had it.
    QString communityFingerprint;
    // The local copy right after the program last wrote it.
    std::optional<QString> localFingerprint;

    [[nodiscard]] Json toJson() const;
    // Nothing for a value that is no entry (not an object, no text "u"); an "id" or "l" of another kind
    // than text makes the whole manifest unreadable and raises CommunityReadError.
    [[nodiscard]] static std::optional<CommunityManifestRecipe> fromJson(const Json &value);

    friend bool operator==(const CommunityManifestRecipe &, const CommunityManifestRecipe &) = default;
};

// A photo of a written recipe whose download failed.
struct CommunityMissingPhoto
{
    QString key;
    // -1 for the recipe's own photo, else the position of the step in the publication recipe.
    int slot = -1;
    QString serverPath;
    // Later retries that failed as well.
    int attempts = 0;

    // [key, slot, server path, attempts].
    [[nodiscard]] Json toJson() const;
    // Nothing for anything but an array of at least a text, a number and a text; a fractional slot is
    // cut toward zero, attempts are 0 unless a fourth element is a number.
    [[nodiscard]] static std::optional<CommunityMissingPhoto> fromJson(const Json &value);

    friend bool operator==(const CommunityMissingPhoto &, const CommunityMissingPhoto &) = default;
};

// Kept in the cookbook's community_manifest column; a change is a new value.
struct CommunitySourceManifest
{
    QString title;
    std::optional<QString> description;
    bool photosWanted = true;
    // Matching key -> entry, in the order written.
    QList<std::pair<QString, CommunityManifestRecipe>> recipes;
    // Server photo path -> local file holding it; sorted, so the same photos always encode alike.
    QMap<QString, QString> photosOnDevice;
    QList<CommunityMissingPhoto> missingPhotos;

    // The entry under the key, if any.
    [[nodiscard]] std::optional<CommunityManifestRecipe> recipe(const QString &key) const;

    // Compact JSON: "v" 1, "t", "d" when present, "img", "r", then "p" and "m" when not empty.
    [[nodiscard]] QString encode() const;
    // Nothing for no text, empty text, or a value that is not an object. Text that is not JSON, or a
    // "t", "d", "img", "id" or "l" of the wrong kind, writes a "[CommunityUpdates] bad manifest: " line
    // and gives nothing too; entries that are merely incomplete are skipped.
    [[nodiscard]] static std::optional<CommunitySourceManifest> decode(const std::optional<QString> &text);

    friend bool operator==(const CommunitySourceManifest &, const CommunitySourceManifest &) = default;
};

// The matching key of each recipe of a publication, in order: the trimmed lower-case title, with "#n"
// after it for its n-th occurrence from the second on ("soup", "soup#2").
[[nodiscard]] QStringList communityRecipeKeys(const QList<CommunityRecipe> &recipes);

// The values both sides of a recipe hash alike: the recipe's texts, minutes, ingredient and step lines
// and tag texts. Texts are hashed trimmed, absent ones as empty.
struct SharedRecipeValues
{
    QString title;
    std::optional<QString> description;
    std::optional<QString> servings;
    std::optional<qint64> prepMinutes;
    std::optional<qint64> cookMinutes;
    std::optional<QString> sourceUrl;
    std::optional<QString> courseId;
    std::optional<QString> categoryId;
    std::optional<QString> notes;
    std::optional<QString> nutritionJson;
    struct Ingredient
    {
        std::optional<QString> amount;
        std::optional<QString> unit;
        std::optional<QString> name;
        std::optional<QString> notes;
    };
    QList<Ingredient> ingredients;
    struct Step
    {
        std::optional<QString> instruction;
        std::optional<QString> notes;
    };
    QList<Step> steps;
    QStringList tags;
};

// The thirteen shared fields as a JSON list: blank tags left out, the rest sorted by UTF-16 units.
[[nodiscard]] Json sharedRecipeFields(const SharedRecipeValues &values);
[[nodiscard]] SharedRecipeValues sharedValuesOf(const CommunityRecipe &recipe);
// SHA-1 of the list's compact JSON in UTF-8, as 40 lower-case hexadecimal digits.
[[nodiscard]] QString recipeDigest(const Json &fields);
// The text trimmed, or empty when there is none.
[[nodiscard]] QString trimmedText(const std::optional<QString> &text);
// The trimmed reference's part after its last "/" or "\".
[[nodiscard]] QString photoFileName(const std::optional<QString> &reference);

// The fingerprint of a publication recipe; keys are the matching keys of its list, by which its
// sub-recipe links name the recipes they use ("?" for an index outside the list).
[[nodiscard]] QString communityRecipeFingerprint(const CommunityRecipe &recipe, const QStringList &keys);

// The local recipe as its fingerprint reads it: the row (trashed or not), its ingredients and steps
// in order, its tag ids and the sub-recipe links it is the source of.
struct LocalRecipeRows
{
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
    QStringList tagIds;
    QList<RecipeLink> links;
};
[[nodiscard]] std::optional<LocalRecipeRows> loadLocalRecipe(Executor &executor, const QString &recipeId);
[[nodiscard]] SharedRecipeValues sharedValuesOf(const LocalRecipeRows &recipe);

// The fingerprint of a local recipe, read through the executor of the job it runs in (so a writer
// takes it inside its own transaction); nothing when no recipe row has the id. A recipe in the trash
// still has one. Photos count by file name alone, so moving the photo folder changes nothing.
[[nodiscard]] std::optional<QString> localRecipeFingerprint(Executor &executor, const QString &recipeId);
[[nodiscard]] QCoro::Task<std::optional<QString>> localRecipeFingerprint(AppDatabase &database, QString recipeId);

} // namespace bw::community
