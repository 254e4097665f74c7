/*
 * Reduces shopping item texts to distinct food names: each text is parsed, turned into a key, and
 * kept only if its signature is new. pantryFoodsFromShopping drops the items of the non-food
 * aisles first and then sends the rest through the same walk.
 */
#include "app/services/pantry/recentlybought.h"

#include "app/services/pantry/ingredientkey.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QSet>

#include <limits>

using namespace Qt::StringLiterals;

namespace bw::pantry {

QStringList recentlyBoughtNames(const QStringList &itemNames, qsizetype limit)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &itemName : itemNames) {
        // Tested before the item is parsed, so a limit of zero or less gives an empty list.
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

QStringList pantryFoodsFromShopping(const QStringList &itemNames)
{
    static const QSet<QString> notFood { u"household"_s, u"personalCare"_s, u"pet"_s, u"baby"_s };
    QStringList foods;
    for (const QString &itemName : itemNames) {
        if (!notFood.contains(getShoppingCategory(itemName))) {
            foods.append(itemName);
        }
    }
    // No list can grow to the largest qsizetype, so the walk reaches the last item.
    return recentlyBoughtNames(foods, std::numeric_limits<qsizetype>::max());
}

} // namespace bw::pantry
