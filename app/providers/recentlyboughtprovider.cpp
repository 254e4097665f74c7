/*
 * Turns each result of the watched query of checked shopping items into a list of food names and
 * publishes it when it differs from the one already out.
 */
#include "app/providers/recentlyboughtprovider.h"

#include "app/database/daos/shoppingdao.h"
#include "app/database/watchedquery.h"
#include "app/services/pantry/recentlybought.h"

namespace bw {

RecentlyBoughtState::RecentlyBoughtState(AppDatabase &database, QObject *parent) : ObservableState<QStringList>(parent)
{
    ShoppingDao::watchRecentlyCheckedItems(database).listen(
        this,
        [this](const QList<ShoppingListItem> &items) {
            QStringList itemNames;
            itemNames.reserve(items.size());
            for (const ShoppingListItem &item : items) {
                itemNames.append(item.name());
            }
            QStringList names = pantry::recentlyBoughtNames(itemNames, limit);
            // The status is tested too, so that after an error the same names are published again
            // and replace it.
            if (status() != Status::Data || value() != names) {
                setValue(std::move(names));
            }
        },
        [this](std::exception_ptr failure) { setError(failure); });
}

} // namespace bw
