#pragma once

#include "app/ui/screens/onboarding/parchmentgrain.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The grain of the onboarding book's parchment over the item's whole area: the same specks at every
// paint, repainted only when the size changes.
class ParchmentGrainItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ParchmentGrain)

public:
    explicit ParchmentGrainItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

private:
    QList<onboarding::GrainDot> m_dots;
    QSizeF m_dotsSize;
};

} // namespace bw
