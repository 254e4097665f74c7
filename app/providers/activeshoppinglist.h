#pragma once

#include "app/database/tables/shoppinglists.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {

class Executor;
class Preferences;

// The preference that remembers the shopping list last shown.
inline constexpr QStringView lastShoppingListKey = u"shoppingLastListId";

// The list that the home's glance card and panel show, and the one a home-screen snapshot would: the
// remembered list, else the default list, else "list_default", else the first list by name (the lists
// come by name), each only while it is not in the trash. None when every list is in the trash or
// there is none.
[[nodiscard]] std::optional<ShoppingList> activeShoppingList(const QList<ShoppingList> &lists, const std::optional<QString> &rememberedId);

// The active list's id as the database holds it now, "list_default" when there is none.
[[nodiscard]] QString activeShoppingListId(Executor &executor, const std::optional<QString> &rememberedId);

// The remembered list's id; a store that fails to read counts as none.
[[nodiscard]] std::optional<QString> rememberedShoppingListId(const Preferences &preferences);

} // namespace bw
