#pragma once

#include <QStringView>

#include <span>

namespace bw {

// A suggestion that the shipped food list may lack: sauces, spices, brands, drinks and household goods
// that a shopping list names but a nutrition database does not.
struct SupplementaryIngredient
{
    QStringView name;
    QStringView foodCategory;
    // The words the search also matches; null when the name alone is searched.
    QStringView keywords;
};

// The built-in suggestions in their fixed order; two records repeat earlier ones word for word.
[[nodiscard]] std::span<const SupplementaryIngredient> supplementaryIngredients();

// Parts of names, in lower case, that mark a food-list item as a restaurant dish rather than an ingredient.
[[nodiscard]] std::span<const QStringView> restaurantNames();

// Trailing clauses of food-list descriptions that say how a food was prepared or graded, not what it is;
// case-insensitive patterns, applied in this order.
[[nodiscard]] std::span<const QStringView> trailingClausePatterns();

// Kinds of food that a food list names first ("Cheese, cheddar"); after one of them, the qualifier
// that follows the comma goes first in the display name ("Cheddar Cheese").
[[nodiscard]] std::span<const QStringView> leadingHeadWords();

} // namespace bw
