#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/barcode/productinfo.h"

#include <QString>

#include <optional>

// A scanned product as a recipe for the import preview: its display name, the nutrition of one serving
// read from the values per 100 g, and the weight that a serving-size text names.
namespace bw {

class AppLocalizations;

namespace barcode {

// The first of the brands, trimmed; nothing when that is empty. UPCitemdb gives its brand text whole.
[[nodiscard]] std::optional<QString> brandOf(const ProductInfo &product);
// Lower case with accents folded, apostrophes removed, every other sign a space, trimmed.
[[nodiscard]] QString plain(const QString &text);
// The name, with the first brand in front unless the name already carries it; the brand alone
// without a name; nothing without either.
[[nodiscard]] std::optional<QString> productName(const ProductInfo &product);
// Grams (millilitres counting as grams) in one serving as the serving-size text names them.
[[nodiscard]] std::optional<double> servingWeight(const std::optional<QString> &servingSize);

struct ProductNutrition
{
    QString json;
    // "1 (" and the serving label and ")".
    QString servings;
};
// The eight nutrients scaled to one serving, kept to two decimals; nothing without a usable value.
[[nodiscard]] std::optional<ProductNutrition> productNutrition(const ProductInfo &product);

// The recipe the preview shows for the product.
[[nodiscard]] ImportedRecipe productRecipe(const ProductInfo &product, const AppLocalizations &texts);

} // namespace barcode

} // namespace bw
