/*
 * Checks which shopping list activeShoppingList picks, with a table of lists, a remembered id and
 * the expected id. The order is the remembered list, the one marked as default, the one with the
 * id "list_default", then the first in the order given. Lists in the trash are passed over at
 * every stage, and no usable list gives no result.
 */
#include "app/providers/activeshoppinglist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The id doubles as the name. Being in the trash is expressed by deletedAt having a value at all;
// the date itself plays no part.
ShoppingList list(const QString &id, bool isDefault = false, bool trashed = false)
{
    ShoppingList::Fields fields;
    fields.id = id;
    fields.name = id;
    fields.isDefault = isDefault;
    if (trashed) {
        fields.deletedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    }
    return ShoppingList(std::move(fields));
}

TEST(ActiveShoppingList, TheRememberedListThenTheDefaultThenTheSeededThenTheFirst)
{
    struct Case
    {
        const char *what;
        QList<ShoppingList> lists;
        std::optional<QString> remembered;
        std::optional<QString> active;
    };
    // Each row takes away the choice that won before. In "default in the trash", b is marked as
    // default but deleted, so "list_default" wins although a comes first.
    const Case cases[] = {
        { "remembered", { list(u"a"_s), list(u"b"_s, true), list(u"list_default"_s) }, u"a"_s, u"a"_s },
        { "remembered list gone", { list(u"a"_s), list(u"b"_s, true), list(u"list_default"_s) }, u"gone"_s, u"b"_s },
        { "remembered list in the trash", { list(u"a"_s, false, true), list(u"b"_s, true) }, u"a"_s, u"b"_s },
        { "nothing remembered", { list(u"a"_s), list(u"list_default"_s) }, std::nullopt, u"list_default"_s },
        { "default in the trash", { list(u"a"_s), list(u"b"_s, true, true), list(u"list_default"_s) }, std::nullopt, u"list_default"_s },
        { "first by name", { list(u"a"_s, false, true), list(u"b"_s), list(u"c"_s) }, u"gone"_s, u"b"_s },
        { "seeded list in the trash", { list(u"b"_s), list(u"list_default"_s, false, true) }, std::nullopt, u"b"_s },
        { "every list in the trash", { list(u"a"_s, true, true) }, u"a"_s, std::nullopt },
        { "no list", {}, std::nullopt, std::nullopt },
    };
    for (const Case &each : cases) {
        const std::optional<ShoppingList> active = activeShoppingList(each.lists, each.remembered);
        EXPECT_EQ(active ? std::optional(active->id()) : std::nullopt, each.active) << each.what;
    }
}

} // namespace
} // namespace bw
