#pragma once

#include "app/utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace bw {

// One contribution to a shopping item, as readers see it: member name to text.
using ShoppingSource = QHash<QString, QString>;

// One contribution as an item row shows it.
struct SourceBreakdown
{
    // The amount and the unit joined by one blank, either left out when empty.
    QString detail;
    // Empty when the contribution names no recipe.
    QString recipeId;
    // "Unknown" when the contribution has no name member; empty when the name is null or empty.
    QString recipeName;

    friend bool operator==(const SourceBreakdown &, const SourceBreakdown &) = default;
};

// Reads the item source list that the note of a shopping item made from recipes holds: a JSON array
// with one object per contribution ("recipeId", "recipeName", "amount", "unit", "ingredientName").
class ShoppingSourceTracker
{
public:
    ShoppingSourceTracker() = delete;

    // The contributions in array order, every member value as text (a string as it is, a number or
    // boolean in its JSON form, null as the empty text). Empty when the note is null or empty, does
    // not start with "[" after leading blanks, is not valid JSON, or holds anything but objects.
    [[nodiscard]] static QList<ShoppingSource> parseSources(const std::optional<QString> &note);

    // The same contributions as the JSON objects the note holds, by the same rules, for writers that
    // must keep members they do not know exactly as they were.
    [[nodiscard]] static QList<Json> parseSourceObjects(const std::optional<QString> &note);

    // One entry per contribution, in the list's order; never merged, so a recipe that appears twice
    // gives two entries. Decoded again on every call.
    [[nodiscard]] static QList<SourceBreakdown> getSourceBreakdown(const std::optional<QString> &note);

    // One object of the list as a reader sees it.
    [[nodiscard]] static ShoppingSource sourceOf(const Json &object);
};

} // namespace bw
