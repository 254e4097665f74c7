/*
 * Registers the model with QML through a separate struct, keeping registration macros out of its
 * header.
 */
#pragma once

#include "app/ui/screens/planner/addtomealplan/addtomealplanmodel.h"

#include <QtQml/qqml.h>

namespace bw::qmltypes {

struct AddToMealPlanModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AddToMealPlanModel)
    QML_NAMED_ELEMENT(AddToMealPlanModel)
};

} // namespace bw::qmltypes
