#pragma once

#include "app/ui/widgets/recipe_share_sheet/recipesharesheetmodel.h"
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"

#include <QtQml/qqml.h>

// The recipe share sheet's C++ as QML types: the window's share sheets that its host listens to, and
// the model of each shown sheet.
namespace bw::qmltypes {

struct RecipeShareSheetsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeShareSheets)
    QML_NAMED_ELEMENT(RecipeShareSheets)
    QML_UNCREATABLE("The composition root makes the recipe share sheets; QML reads them as App.recipeShareSheets.")
};

struct RecipeShareSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeShareSheetModel)
    QML_NAMED_ELEMENT(RecipeShareSheetModel)
};

} // namespace bw::qmltypes
