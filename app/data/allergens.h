#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace bw {

class AppLocalizations;

// The allergens and intolerances a user can mark, in their fixed order: the nine major allergens
// first. The settings keep an allergen by its stored key ("tree_nuts"); the dismissed warnings by its
// member name ("treeNuts").
enum class Allergen {
    Milk,
    Eggs,
    Fish,
    Shellfish,
    TreeNuts,
    Peanuts,
    Wheat,
    Soy,
    Sesame,
    Mustard,
    Celery,
    Lupin,
    Mollusks,
    Sulfites,
    Gluten,
    Corn,
    Nightshades,
    Chocolate,
    Caffeine,
    Alcohol,
    Citrus,
    StoneFruits,
    Coconut,
    Garlic,
    Onion,
    Mushrooms,
    Avocado,
    Banana,
    Kiwi,
    LatexFoods,
    Fodmap,
    Histamine,
    Salicylates,
    Msg,
    RedMeat,
    Gelatin,
};

inline constexpr int allergenCount = 36;

namespace allergens {

// Every allergen, in order.
[[nodiscard]] const QList<Allergen> &all();

[[nodiscard]] QString storedKey(Allergen allergen);
[[nodiscard]] QString memberName(Allergen allergen);
[[nodiscard]] QString emoji(Allergen allergen);
[[nodiscard]] QString localizedName(Allergen allergen, const AppLocalizations &localizations);

// The allergen with exactly this stored key, or this member name; letter case counts.
[[nodiscard]] std::optional<Allergen> fromKey(QStringView key);
[[nodiscard]] std::optional<Allergen> fromMemberName(QStringView name);

// The allergen's lower-case keywords, and the phrases inside which one of them names another food.
[[nodiscard]] const QList<QStringView> &keywords(Allergen allergen);
[[nodiscard]] const QList<QStringView> &falseFriends(Allergen allergen);

// The stored keys of the allergens one of whose keywords occurs in the lower-cased text outside all of
// the allergen's false friends, in the allergens' order, each once. Keywords are found inside words, so
// "cheesecake" holds milk and "cornbread" corn, while "eggplant" holds no egg and "peanut butter" no
// milk; "peanut butter" still holds "nut butter" for tree nuts, as a false friend of one allergen
// takes nothing from another.
[[nodiscard]] QStringList detectAllergens(QStringView text);

// The allergen's name in the catalogue's language; a key that names no allergen comes back as it is.
[[nodiscard]] QString localizedNameOfKey(const QString &key, const AppLocalizations &localizations);

} // namespace allergens
} // namespace bw
