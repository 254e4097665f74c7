#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

// The "assets/images/default_recipes/..." picture of a built-in starter recipe, by the recipe's exact id;
// nothing for any other id.
[[nodiscard]] std::optional<QString> defaultRecipeImageAsset(QStringView recipeId);

} // namespace bw
