#pragma once

#include <QStringList>

namespace bw::pantry {

// The distinct foods of shopping items, given by their texts, in item order: the food of an item is the
// ingredient its text names ("2 lb chicken breasts" names "chicken breasts"), or the whole text when it
// names none; an item without any food ("a pinch") is passed over, and so is one whose food an earlier
// item already gave (the same IngredientKey signature: "chicken breast" after "2 lb chicken breasts").
// Each food is given by its key's display name. At most limit names: the walk stops there.
[[nodiscard]] QStringList recentlyBoughtNames(const QStringList &itemNames, qsizetype limit);

// What of the shopping items, given by their texts, goes in a pantry: the distinct foods, as
// recentlyBoughtNames gives them without a limit, of the items that no household, personal care, pet
// or baby aisle takes.
[[nodiscard]] QStringList pantryFoodsFromShopping(const QStringList &itemNames);

} // namespace bw::pantry
