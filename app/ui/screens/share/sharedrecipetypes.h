#pragma once

#include "app/ui/screens/share/sharedrecipemodel.h"

#include <QtQml/qqml.h>

// The shared recipe view's C++ as QML types.
namespace bw::qmltypes {

struct SharedRecipeModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SharedRecipeModel)
    QML_NAMED_ELEMENT(SharedRecipeModel)
    QML_UNCREATABLE("The share viewer makes the models of the recipes it shows.")
};

} // namespace bw::qmltypes
