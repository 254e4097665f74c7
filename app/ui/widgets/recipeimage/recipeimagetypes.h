#pragma once

#include "app/ui/widgets/recipeimage/imageurllookup.h"
#include "app/ui/widgets/recipeimage/recipeimagestate.h"
#include "app/ui/widgets/recipeimage/serverimageurls.h"

#include <QtQml/qqml.h>

// The core types of the recipe pictures that QML names.
namespace bw::qmltypes {

struct RecipeImageChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeImageChoice)
    QML_NAMED_ELEMENT(RecipeImageChoice)
};

struct RecipeTileStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::RecipeTileState)
    QML_NAMED_ELEMENT(RecipeTileState)
};

struct ImageUrlLookupForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImageUrlLookup)
    QML_NAMED_ELEMENT(ImageUrlLookup)
    QML_UNCREATABLE("A lookup is made by the composition root, or by a test.")
};

// The composition root's instance is App.serverImageUrls; tests make their own over a fake lookup.
struct ServerImageUrlsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ServerImageUrls)
    QML_NAMED_ELEMENT(ServerImageUrls)
};

struct ServerRecipeImageStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ServerRecipeImageState)
    QML_NAMED_ELEMENT(ServerRecipeImageState)
};

struct ServerImageStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ServerImageState)
    QML_NAMED_ELEMENT(ServerImageState)
};

} // namespace bw::qmltypes
