#pragma once

#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"

#include <QtQml/qqml.h>

// The nutrition review's C++ as QML types. The calculation sheet makes the review's model and hands it
// the state; the views only read it.
namespace bw::qmltypes {

struct NutritionReviewModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NutritionReviewModel)
    QML_NAMED_ELEMENT(NutritionReviewModel)
};

struct NutritionReviewFactsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NutritionReviewFactsModel)
    QML_NAMED_ELEMENT(NutritionReviewFactsModel)
    QML_UNCREATABLE("The review model makes its facts rows.")
};

struct NutritionBreakdownModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NutritionBreakdownModel)
    QML_NAMED_ELEMENT(NutritionBreakdownModel)
    QML_UNCREATABLE("The review model makes its breakdown rows.")
};

struct NutritionTraceModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::NutritionTraceModel)
    QML_NAMED_ELEMENT(NutritionTraceModel)
    QML_UNCREATABLE("The review model makes the trace of the total it opens.")
};

} // namespace bw::qmltypes
