#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace bw {

// How an ingredient is pictured beside its name in recipes and shopping lists.
struct IngredientVisual
{
    QString emoji;
    // "assets/ingredients/" + picture name + ".png".
    QString assetPath;
    // The display group, such as "Dairy, Eggs & Fridge".
    QString group;

    friend bool operator==(const IngredientVisual &, const IngredientVisual &) = default;
};

// The pictures of some six hundred ingredient names (singular, plural and common variants each listed).
class IngredientImages
{
public:
    IngredientImages() = delete;

    // The visual of a listed name (any letter case, surrounding blanks ignored); for another name the one
    // of the longest listed name that occurs inside it or contains it, the first listed among equals;
    // nothing for an empty name or when no listed name fits. "pepper" or "peppers" measured in a spice
    // unit (teaspoons, pinches, grams, ...) is black pepper, not the vegetable. The amount does not
    // change the picture; callers pass it with the unit as they have it.
    [[nodiscard]] static std::optional<IngredientVisual> getVisual(
        QStringView name, std::optional<double> amount = std::nullopt, std::optional<QStringView> unit = std::nullopt);

    // The emoji of getVisual(), or "🥘" for an ingredient without a visual.
    [[nodiscard]] static QString getEmoji(QStringView name, std::optional<double> amount = std::nullopt, std::optional<QStringView> unit = std::nullopt);

    // Every listed name, in table order.
    [[nodiscard]] static QStringList knownNames();
};

} // namespace bw
