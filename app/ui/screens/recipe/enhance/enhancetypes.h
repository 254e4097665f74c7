#pragma once

#include "app/ui/screens/recipe/enhance/recipeenhancemodel.h"

#include <QtQml/qqml.h>

// The enhance screen's C++ as a QML type.
namespace bw::qmltypes {

struct RecipeEnhanceModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeEnhanceModel)
    QML_NAMED_ELEMENT(RecipeEnhanceModel)
};

} // namespace bw::qmltypes
