/*
 * Makes the cookbook screens' C++ classes known to QML through empty gadgets, each naming a
 * foreign class and its QML name. The gadgets hold no state and are not used as objects; they let
 * the classes themselves stay free of QML registration macros.
 */
#pragma once

#include "app/ui/screens/cookbooks/cookbookeditmodel.h"
#include "app/ui/screens/cookbooks/cookbookisbnmodel.h"
#include "app/ui/screens/cookbooks/cookbookmergesheetmodel.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"
#include "app/ui/screens/cookbooks/cookbookupdatesheetmodel.h"

#include <QtQml/qqml.h>

// The cookbook screens' C++ as QML types: each screen makes its own model over the shared services.
namespace bw::qmltypes {

// Uncreatable, so QML can name the type, as for the services property of a model, but cannot make
// a second set of services.
struct CookbookScreensForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookScreens)
    QML_NAMED_ELEMENT(CookbookScreens)
    QML_UNCREATABLE("The composition root makes the cookbook screens' services; QML reads them as App.cookbookScreens.")
};

// Creatable, like the models below, so a screen can declare its own instance.
struct CookbookEditModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookEditModel)
    QML_NAMED_ELEMENT(CookbookEditModel)
};

struct CookbookIsbnModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookIsbnModel)
    QML_NAMED_ELEMENT(CookbookIsbnModel)
};

struct CookbooksScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbooksScreenModel)
    QML_NAMED_ELEMENT(CookbooksScreenModel)
};

struct CookbookMergeSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookMergeSheetModel)
    QML_NAMED_ELEMENT(CookbookMergeSheetModel)
};

struct CookbookUpdateSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CookbookUpdateSheetModel)
    QML_NAMED_ELEMENT(CookbookUpdateSheetModel)
};

} // namespace bw::qmltypes
