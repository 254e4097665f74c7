#pragma once

#include "app/ui/layouts/masterdetailwidth.h"

#include <QtQml/qqml.h>

// The layout area's core types that QML names.
namespace bw::qmltypes {

struct MasterDetailWidthsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::MasterDetailWidths)
    QML_NAMED_ELEMENT(MasterDetailWidths)
    QML_UNCREATABLE("The composition root keeps the remembered widths; QML reads them as App.masterDetailWidths.")
};

} // namespace bw::qmltypes
