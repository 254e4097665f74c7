#pragma once

#include "app/models/importedrecipe.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// A scanned product as a recipe for the import preview: its display name, the nutrition of one serving
// read from the values per 100 g, and the weight that a serving-size text names.
namespace bw {

class AppLocalizations;

// What the product look-up tells of a scanned product; every field may be missing.
struct ProductInfo
{
    std::optional<QString> name;
    // Several brands separated by commas.
    std::optional<QString> brands;
    std::optional<QString> imageUrl;
    // Per 100 g, by the keys "calories", "protein", "carbs", "fat", "fiber", "sugar", "sodium" (mg) and
    // "saturatedFat"; a value is a number or a text holding one.
    std::optional<QVariantMap> nutrients;
    std::optional<QStringList> ingredients;
    std::optional<QString> servingSize;

    // The scanner's map form: "name", "brands", "imageUrl", "nutrients", "ingredients", "servingSize".
    [[nodiscard]] static ProductInfo fromVariant(const QVariantMap &map);
};

namespace barcode {

// The first of the brands, trimmed; nothing when that is empty.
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
