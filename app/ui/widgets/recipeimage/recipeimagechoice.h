#pragma once

#include "app/theme/recipetile.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace bw {

// What a recipe picture shows for its reference.
enum class RecipeImageBranch {
    // A server photo path: the address is looked up, the fallback shows until it is known.
    Server,
    // A web address, or a local file that can be shown: loaded, the fallback shows if that fails.
    File,
    // Nothing to load.
    Fallback,
};

// What stands in for a photo.
enum class RecipeImageFallback {
    // The shipped picture of a starter recipe.
    Starter,
    // The generated tile of the title.
    Tile,
    // The placeholder picture.
    Placeholder,
};

// A server path gives Server; a reference the cache finds (web addresses always) gives File; anything
// else, the empty reference among them, Fallback.
[[nodiscard]] RecipeImageBranch chooseRecipeImage(const QString &reference, const std::function<bool(const QString &)> &fileExists);

// The starter picture for a starter recipe's id, else the tile when there is a title (white space
// counts as none), else the placeholder.
[[nodiscard]] RecipeImageFallback chooseRecipeImageFallback(const QString &recipeId, const QString &title);

// The address an image view loads a photo reference from: a web address through the web photo
// provider (the guarded client and its disk cache), a "file:" address as it is, anything else as a
// local path. Empty for an empty reference.
[[nodiscard]] QUrl photoImageUrl(const QString &reference);

// The web address behind a web photo provider's image id; empty when the id holds none.
[[nodiscard]] QUrl webPhotoAddress(const QString &imageId);

inline constexpr auto webPhotoProviderId = "webphoto";
inline constexpr auto placeholderProviderId = "placeholder";

// The size of a tile's glyph or letter: 0.42 of the height it has, or, when its height is unbounded,
// of the height it was given (96 without one); 18 to 72.
[[nodiscard]] double recipeTileContentSize(std::optional<double> boundedHeight, std::optional<double> givenHeight);

} // namespace bw
