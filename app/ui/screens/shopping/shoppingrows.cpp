#include "app/ui/screens/shopping/shoppingrows.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

QVariantList ShoppingRow::sourceList() const
{
    QVariantList list;
    list.reserve(sources.size());
    for (const ShoppingRowSource &source : sources) {
        list.append(QVariant::fromValue(source));
    }
    return list;
}

QVariantList ShoppingMenuSheet::entryList() const
{
    QVariantList list;
    list.reserve(entries.size());
    for (const ShoppingMenuEntry &entry : entries) {
        list.append(QVariant::fromValue(entry));
    }
    return list;
}

QString ShoppingRow::sourceLine() const
{
    QStringList names;
    for (const ShoppingRowSource &source : sources) {
        if (!source.name.isEmpty()) {
            names.append(source.name);
        }
    }
    return names.join(u" · "_s);
}

} // namespace bw

#include "moc_shoppingrows.cpp"
