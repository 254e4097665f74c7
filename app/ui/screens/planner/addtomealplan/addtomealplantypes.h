#pragma once

#include "app/ui/widgets/add_to_meal_plan/addtomealplanmodel.h"

#include <QtQml/qqml.h>

namespace bw::qmltypes {

struct AddToMealPlanModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AddToMealPlanModel)
    QML_NAMED_ELEMENT(AddToMealPlanModel)
};

} // namespace bw::qmltypes
