/*
 * Hands QML the typed lists of rows, sheets and forms as variant lists through shoppingValueList,
 * and joins a row's source names into one line.
 */
#include "app/ui/screens/shopping/shoppingrows.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

QVariantList ShoppingRow::sourceList() const
{
    return shoppingValueList(sources);
}

QVariantList ShoppingMenuSheet::entryList() const
{
    return shoppingValueList(entries);
}

QVariantList ShoppingItemEditorForm::choiceList() const
{
    return shoppingValueList(choices);
}

QString ShoppingRow::sourceLine() const
{
    QStringList names;
    for (const ShoppingRowSource &source : sources) {
        // Unnamed sources are skipped so no stray separator appears: "Pasta", "", "Soup" gives
        // "Pasta · Soup".
        if (!source.name.isEmpty()) {
            names.append(source.name);
        }
    }
    return names.join(u" · "_s);
}

} // namespace bw

#include "moc_shoppingrows.cpp"
