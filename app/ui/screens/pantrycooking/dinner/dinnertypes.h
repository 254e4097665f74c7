#pragma once

#include "app/ui/screens/pantrycooking/dinner/dinnercards.h"
#include "app/ui/screens/pantrycooking/dinner/pantryhomecard.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqml.h>

// The dinner cards' C++ as QML types: the services the composition root makes (App.dinner), the model
// of a day's cards, the strip's layout and the home card's model.
namespace bw::qmltypes {

struct DinnerServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DinnerServices)
    QML_NAMED_ELEMENT(DinnerServices)
    QML_UNCREATABLE("The composition root makes the dinner services; QML reads them as App.dinner.")
};

struct DinnerSuggestionsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DinnerSuggestionsModel)
    QML_NAMED_ELEMENT(DinnerSuggestionsModel)
};

struct DinnerCardRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::DinnerCardRow)
    QML_VALUE_TYPE(dinnerCardRow)
};

struct PantryHomeCardModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryHomeCardModel)
    QML_NAMED_ELEMENT(PantryHomeCardModel)
};

// The strip's layout for a width, as QML reads it: DinnerStrip.layout(width).
class DinnerStrip : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // { cards, cardWidth, cardHeight, rowHeight }.
    Q_INVOKABLE [[nodiscard]] QVariantMap layout(double width) const
    {
        const DinnerStripLayout strip = dinnerStripLayout(width);
        return { { QStringLiteral("cards"), strip.cards },
            { QStringLiteral("cardWidth"), strip.cardWidth },
            { QStringLiteral("cardHeight"), strip.cardHeight },
            { QStringLiteral("rowHeight"), strip.rowHeight } };
    }
    Q_INVOKABLE [[nodiscard]] double cardHeight(double cardWidth) const
    {
        return dinnerCardHeight(cardWidth);
    }
};

} // namespace bw::qmltypes
