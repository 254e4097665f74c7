#pragma once

#include "app/ui/screens/settings/ingredientmappingsmodel.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/ui/screens/settings/shoppingcategoriesmodel.h"
#include "app/ui/screens/settings/shoppingsettingsmodel.h"

#include <QtQml/qqml.h>

// The settings screens' C++ as QML types; each screen makes its own models over the shopping
// screens' services (App.shopping).
namespace bw::qmltypes {

// Their shared properties: the services, the language and the loading state.
struct ShoppingSettingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingSettingsModel)
    QML_ANONYMOUS
};

struct ShoppingCategoriesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingCategoriesModel)
    QML_NAMED_ELEMENT(ShoppingCategoriesModel)
};

struct IngredientMappingsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::IngredientMappingsModel)
    QML_NAMED_ELEMENT(IngredientMappingsModel)
};

// The settings screen's services (App.settingsScreen) and the model each settings screen makes over them.
struct SettingsScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SettingsScreenServices)
    QML_NAMED_ELEMENT(SettingsScreenServices)
    QML_UNCREATABLE("The composition root makes the settings screen's services; QML reads them as App.settingsScreen.")
};

struct SettingsScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::SettingsScreenModel)
    QML_NAMED_ELEMENT(SettingsScreenModel)
};

} // namespace bw::qmltypes
