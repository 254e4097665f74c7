#pragma once

#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"

#include <QtQml/qqml.h>

// The shopping-list generator's C++ as QML types. The composition root keeps the one launcher
// (App.shoppingGenerator), which makes the generator of each run.
namespace bw::qmltypes {

struct ShoppingListGeneratorLauncherForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingListGeneratorLauncher)
    QML_NAMED_ELEMENT(ShoppingListGeneratorLauncher)
    QML_UNCREATABLE("The composition root makes the one launcher; QML reads it as App.shoppingGenerator.")
};

struct ShoppingListGeneratorViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ShoppingListGeneratorViewModel)
    QML_NAMED_ELEMENT(ShoppingListGeneratorViewModel)
    QML_UNCREATABLE("The launcher makes the generator of each run.")
};

} // namespace bw::qmltypes
