#pragma once

#include "app/ui/widgets/pickers/colorpickerstate.h"

#include <QtQml/qqml.h>

// The pickers' C++ as QML types.
namespace bw::qmltypes {

struct ColorPickerStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::ColorPickerState)
    QML_NAMED_ELEMENT(ColorPickerState)
};

} // namespace bw::qmltypes
