#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Nine themed lists of staple ingredients, each named in twelve languages, from which the pantry lets the
// user tick what is at home.
namespace bw {

enum class IngredientPackId {
    Baking,
    Spices,
    Herbs,
    Oils,
    Sauces,
    Grains,
    Canned,
    Fridge,
    Fresh,
};

// "IngredientPackId." and the pack's name: "IngredientPackId.baking".
[[nodiscard]] QString ingredientPackIdText(IngredientPackId pack);

// Every pack, in the order the pantry shows them.
[[nodiscard]] QList<IngredientPackId> ingredientPackIds();

// The names of the pack's items in one of "en", "de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru",
// "zh", in item order; any other code ("sv", "de-AT") gives the English names.
[[nodiscard]] QStringList ingredientPackItems(IngredientPackId pack, QStringView languageCode);

// The English name of a staple of the packs given in any of the twelve languages, whatever its letter case
// and surrounding blanks: " WEIZENMEHL " gives "all-purpose flour"; nothing for a name in no item.
[[nodiscard]] std::optional<QString> commonIngredientEnglishName(QStringView name);

} // namespace bw
