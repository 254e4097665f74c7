#pragma once

#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"

#include <QtQml/qqml.h>

// The row corrections' view models as QML types: the nutrition sheet makes them and hands them to the
// dialog and the picker it shows.
namespace bw::qmltypes {

struct IngredientEditDialogModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::IngredientEditDialogModel)
    QML_NAMED_ELEMENT(IngredientEditDialogModel)
    QML_UNCREATABLE("The nutrition sheet opens the ingredient edit dialog.")
};

struct FoodResultsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FoodResultsModel)
    QML_NAMED_ELEMENT(FoodResultsModel)
    QML_UNCREATABLE("The ingredient edit dialog's model makes its results.")
};

struct LinkedRecipePickerModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LinkedRecipePickerModel)
    QML_NAMED_ELEMENT(LinkedRecipePickerModel)
    QML_UNCREATABLE("The nutrition sheet opens the linked-recipe picker.")
};

struct LinkedRecipeOptionsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::LinkedRecipeOptionsModel)
    QML_NAMED_ELEMENT(LinkedRecipeOptionsModel)
    QML_UNCREATABLE("The linked-recipe picker's model makes its options.")
};

} // namespace bw::qmltypes
