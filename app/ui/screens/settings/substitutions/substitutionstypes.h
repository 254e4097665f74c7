#pragma once

#include "app/ui/screens/settings/substitutions/substitutionsmodel.h"

#include <QtQml/qqml.h>

// The substitution guide's C++ as QML types: the screen makes its own model.
namespace bw::qmltypes {

struct IngredientSubstitutionsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::IngredientSubstitutionsModel)
    QML_NAMED_ELEMENT(IngredientSubstitutionsModel)
};

} // namespace bw::qmltypes
