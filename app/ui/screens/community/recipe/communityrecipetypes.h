#pragma once

#include "app/ui/screens/community/recipe/communityrecipeloader.h"
#include "app/ui/screens/community/recipe/communityrecipepage.h"
#include "app/ui/screens/community/recipe/cookedtogglemodel.h"

#include <QtQml/qqml.h>

// The full community recipe's C++ as QML types: each page makes its own over the shared services.
namespace bw::qmltypes {

struct CommunityRecipePageForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityRecipePage)
    QML_NAMED_ELEMENT(CommunityRecipePage)
};

struct CommunityRecipeLoaderForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommunityRecipeLoader)
    QML_NAMED_ELEMENT(CommunityRecipeLoader)
};

struct CookedToggleModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookedToggleModel)
    QML_NAMED_ELEMENT(CookedToggleModel)
};

} // namespace bw::qmltypes
