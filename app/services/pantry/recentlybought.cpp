#include "app/services/pantry/recentlybought.h"

#include "app/services/pantry/ingredientkey.h"
#include "app/utils/ingredient/ingredientline.h"

#include <QSet>

namespace bw::pantry {

QStringList recentlyBoughtNames(const QStringList &itemNames, qsizetype limit)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &itemName : itemNames) {
        if (names.size() >= limit) {
            break;
        }
        const QString parsed = parseIngredient(itemName).ingredientName;
        const IngredientKey key = ingredientKeyFor(parsed.isEmpty() ? itemName : parsed);
        if (key.alternatives.isEmpty()) {
            continue;
        }
        const QString signature = key.signature();
        if (seen.contains(signature)) {
            continue;
        }
        seen.insert(signature);
        names.append(key.displayName);
    }
    return names;
}

} // namespace bw::pantry
