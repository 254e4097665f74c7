#pragma once

#include "app/database/tables/shoppinglists.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The rules by which the shopping screen lays out one list: which items are open, how they fall into
// aisles or recipes and in what order, and the small texts of the rows. Pure functions of the items as
// the database gives them, so the screen's state only calls them.
namespace bw::shopping {

enum class GroupMode { Section, Recipe };

// "recipe" gives the recipe mode; anything else, absent included, the section mode.
[[nodiscard]] GroupMode groupModeFromText(const std::optional<QString> &text);
[[nodiscard]] QString groupModeText(GroupMode mode);

struct ItemSplit
{
    // Unchecked items and those checked within the grace period, in sort order: a just-checked item
    // stays where it was until it moves on.
    QList<ShoppingListItem> open;
    // The other checked items, in the order given.
    QList<ShoppingListItem> checked;
};

[[nodiscard]] ItemSplit splitItems(const QList<ShoppingListItem> &items, const QSet<QString> &pending);

// The key under which an item's aisle is learned and looked up: the matching key of the ingredient's
// name without its amount and unit, so "3 cup flour" and "1 cup flour" share "flour".
[[nodiscard]] QString aisleLearningKey(const QString &itemName);

// The aisle an item without a stored aisle falls into: the user's choice under the keys that
// getShoppingCategory tries, then under the learning key, else the built-in aisle.
[[nodiscard]] QString aisleOfName(const QString &itemName, const QHash<QString, QString> &userMappings);

// The section an item is shown under: its stored aisle as stored (an old id forms its own group),
// else aisleOfName.
[[nodiscard]] QString sectionKeyOf(const ShoppingListItem &item, const QHash<QString, QString> &userMappings);

// The place of a section in the shop: 0 to 21 along the fixed aisle order (old ids rank with their
// current key), 999 for "pantry" and the user's own sections.
[[nodiscard]] int aisleRank(const QString &key);

struct ItemGroup
{
    // The section key, or the recipe id; empty for the items added by hand.
    QString key;
    QList<ShoppingListItem> items;
};

// Groups in the order of their first item, then sorted by aisle rank (equal ranks keep that order).
[[nodiscard]] QList<ItemGroup> groupBySection(const QList<ShoppingListItem> &open, const QHash<QString, QString> &userMappings);
// Groups by recipe id in the order of their first item; the items without a recipe last.
[[nodiscard]] QList<ItemGroup> groupByRecipe(const QList<ShoppingListItem> &open);

// The emoji of an aisle id; "📦" for "other", an empty id and the user's own sections.
[[nodiscard]] QString categoryEmoji(const QString &id);
// "grainsAndPasta" gives "Grains And Pasta".
[[nodiscard]] QString formatCategoryName(const QString &id);

// The header's badge of unchecked items on the other lists: empty for none, "+99", or "+99+" from 100.
[[nodiscard]] QString otherListsBadge(int total);

// The route of a recipe named by a source list: the id percent-encoded as one path segment, since
// these ids arrive from imported files and other devices.
[[nodiscard]] QString recipeRoute(const QString &recipeId);

} // namespace bw::shopping
