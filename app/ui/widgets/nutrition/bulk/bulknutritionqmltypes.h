#pragma once

#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetmodel.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h"

#include <QtQml/qqml.h>

// The bulk nutrition sheet's C++ as QML types: the opener the window's host listens to, each shown
// sheet's state and the rows of its report.
namespace bw::qmltypes {

struct BulkNutritionSheetServiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::BulkNutritionSheetService)
    QML_NAMED_ELEMENT(BulkNutritionSheetService)
    QML_UNCREATABLE("The composition root makes the bulk nutrition opener; QML reads it as App.bulkNutrition.")
};

struct BulkNutritionSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::BulkNutritionSheetModel)
    QML_NAMED_ELEMENT(BulkNutritionSheetModel)
    QML_UNCREATABLE("The bulk nutrition opener makes a model for each shown sheet.")
};

struct BulkNutritionRecipeRowsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::nutrition::BulkNutritionRecipeRows)
    QML_NAMED_ELEMENT(BulkNutritionRecipeRows)
    QML_UNCREATABLE("A bulk nutrition sheet holds the rows of its report.")
};

} // namespace bw::qmltypes
