#pragma once

#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"

#include <QtQml/qqml.h>

// The nutrition calculation sheet's C++ as QML types: the service the window's host listens to, each
// shown session and its state.
namespace bw::qmltypes {

struct NutritionSheetServiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::NutritionSheetService)
    QML_NAMED_ELEMENT(NutritionSheetService)
    QML_UNCREATABLE("The composition root makes the nutrition sheets; QML reads them as App.nutritionSheets.")
};

struct NutritionSheetSessionForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::NutritionSheetSession)
    QML_NAMED_ELEMENT(NutritionSheetSession)
    QML_UNCREATABLE("The nutrition sheets make a session for each shown sheet.")
};

struct NutritionSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::NutritionSheetModel)
    QML_NAMED_ELEMENT(NutritionSheetModel)
    QML_UNCREATABLE("A session holds its sheet's state.")
};

} // namespace bw::qmltypes
