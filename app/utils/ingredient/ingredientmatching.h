#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace bw {

// The key under which two ingredient lines count as the same thing: "Fresh Basil Leaves" and "basil"
// both give "basil". Shopping lists merge ingredients and keep the user's aisle choices under it.
// Quantities and units other than counted pieces stay: "2 cloves garlic, minced" gives "2 garlic".
[[nodiscard]] QString normalizeIngredientName(const QString &name);

// The aisle an ingredient is filed under: the user's choice (kept under the matching key or the plain
// lower-cased name, and given back as the id the user chose), else one of the built-in aisle keys.
[[nodiscard]] QString getShoppingCategory(const QString &name, const QHash<QString, QString> &userMappings = {});

// The current key of an aisle id of an earlier version ("shop_meat" gives "meat"); any other id,
// such as the id of an aisle the user made, as it is.
[[nodiscard]] QString canonicalCategoryId(const QString &id);

// The English name of the aisle, or its current key when it is not a built-in aisle.
[[nodiscard]] QString getShoppingCategoryDisplayName(const QString &id);

struct ShoppingCategoryName
{
    QString key;
    QString englishName;
};

// One word of the built-in word table that getShoppingCategory consults last, with its aisle key.
struct AisleWord
{
    QString word;
    QString categoryId;
};

// That table's entries section by section in table order, each section's words in their stored order:
// 1,009 lower-case words (two of them, "chives" and "pepper", under two sections) in 21 sections,
// none of them "pantry" or "other".
[[nodiscard]] const QList<AisleWord> &aisleWordTable();

// The built-in aisles in their order, "other" last.
[[nodiscard]] const QList<ShoppingCategoryName> &builtInShoppingCategories();

} // namespace bw
