/*
 * Chooses the shopping list to show by running one search over the lists several times, each time
 * with another test, until a live list passes. The choice itself touches no store:
 * activeShoppingListId feeds it the lists read through the executor, and the remembered id is
 * passed in after rememberedShoppingListId has read it.
 */
#include "app/providers/activeshoppinglist.h"

#include "app/database/daos/shoppingdao.h"
#include "app/platform/preferences.h"

#include <exception>

namespace bw {

namespace {

constexpr QStringView fallbackListId = u"list_default";

} // namespace

std::optional<ShoppingList> activeShoppingList(const QList<ShoppingList> &lists, const std::optional<QString> &rememberedId)
{
    const auto live = [](const ShoppingList &list) { return !list.deletedAt().has_value(); };
    const auto first = [&](auto test) -> std::optional<ShoppingList> {
        for (const ShoppingList &list : lists) {
            if (live(list) && test(list)) {
                return list;
            }
        }
        return std::nullopt;
    };
    // A remembered id is a hint: when its list is deleted or missing, the search goes on. With "a"
    // remembered but in the trash and "b" marked default, the result is "b".
    if (rememberedId) {
        if (auto remembered = first([&](const ShoppingList &list) { return list.id() == *rememberedId; })) {
            return remembered;
        }
    }
    if (auto marked = first([](const ShoppingList &list) { return list.isDefault(); })) {
        return marked;
    }
    if (auto seeded = first([](const ShoppingList &list) { return list.id() == fallbackListId; })) {
        return seeded;
    }
    return first([](const ShoppingList &) { return true; });
}

QString activeShoppingListId(Executor &executor, const std::optional<QString> &rememberedId)
{
    const std::optional<ShoppingList> list = activeShoppingList(ShoppingDao(executor).getAllLists(), rememberedId);
    return list ? list->id() : fallbackListId.toString();
}

std::optional<QString> rememberedShoppingListId(const Preferences &preferences)
{
    try {
        return preferences.string(lastShoppingListKey.toString());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace bw
