#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The substitution guide: for common ingredients, what can replace them, in what ratio and how it changes
// the dish.
namespace bw {

struct IngredientSub
{
    QString name;
    // Such as "1:1" or "3/4 cup per 1 cup".
    QString ratio;
    QString note;

    friend bool operator==(const IngredientSub &, const IngredientSub &) = default;
};

struct IngredientSubEntry
{
    // Capitalised, such as "Heavy cream".
    QString ingredient;
    // One of the guide's twelve filter groups, such as "Dairy & Eggs" or "Thickeners".
    QString category;
    QList<IngredientSub> substitutes;

    friend bool operator==(const IngredientSubEntry &, const IngredientSubEntry &) = default;
};

// Every entry of the guide, in the order it shows them.
[[nodiscard]] const QList<IngredientSubEntry> &ingredientSubstitutions();

// The entries, in guide order, whose ingredient or one of whose substitutes has the query in its name,
// letter case aside; every entry for a query of blanks only. Other queries keep their blanks: "milk "
// finds the "Milk + butter" of "Heavy cream" but not "Oat milk".
[[nodiscard]] QList<IngredientSubEntry> searchSubstitutions(QStringView query);

} // namespace bw
