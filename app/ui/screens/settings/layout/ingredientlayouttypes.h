#pragma once

#include "app/ui/screens/settings/layout/ingredientlayoutmodel.h"

#include <QtQml/qqml.h>

// The ingredient layout screen's C++ as a QML type: the screen makes its own model over App.shell.
namespace bw::qmltypes {

struct IngredientLayoutModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::IngredientLayoutModel)
    QML_NAMED_ELEMENT(IngredientLayoutModel)
};

} // namespace bw::qmltypes
