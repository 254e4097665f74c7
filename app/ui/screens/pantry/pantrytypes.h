/*
 * Registers the pantry's C++ classes with QML through small gadget structs, each naming its class
 * with QML_FOREIGN, so the classes' own headers need no QML registration macros. View models that
 * controls make are creatable, objects handed out by C++ are named but uncreatable, and row
 * structs become value types with lower-case names. The structs hold no data and are not used as
 * objects.
 */
#pragma once

#include "app/ui/screens/pantry/commoningredientssheetmodel.h"
#include "app/ui/screens/pantry/pantrycookingmodel.h"
#include "app/ui/screens/pantry/pantryeditors.h"
#include "app/ui/screens/pantry/pantryrows.h"
#include "app/ui/screens/pantry/pantryservices.h"

#include <QtQml/qqml.h>

// The pantry's C++ as QML types: the services the composition root makes (App.pantry), and the view
// models each control makes over them.
namespace bw::qmltypes {

struct PantryServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryServices)
    QML_NAMED_ELEMENT(PantryServices)
    QML_UNCREATABLE("The composition root makes the pantry's services; QML reads them as App.pantry.")
};

// The abstract base has to be known to QML for its inherited properties, such as services and
// loaded, to resolve on the models below. Anonymous, because QML neither names nor creates it.
struct PantryViewModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryViewModel)
    QML_ANONYMOUS
};

// QML default-constructs this model and sets services afterwards; until then its actions return
// without doing anything.
struct PantryQuickAddModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryQuickAddModel)
    QML_NAMED_ELEMENT(PantryQuickAddModel)
};

struct PantryOnHandModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryOnHandModel)
    QML_NAMED_ELEMENT(PantryOnHandModel)
};

struct PantryBasicsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryBasicsModel)
    QML_NAMED_ELEMENT(PantryBasicsModel)
};

struct PantryStillHaveModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryStillHaveModel)
    QML_NAMED_ELEMENT(PantryStillHaveModel)
};

struct CommonIngredientsSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::CommonIngredientsSheetModel)
    QML_NAMED_ELEMENT(CommonIngredientsSheetModel)
};

// Named so that QML can type a property with it, while the instances are members of the view
// models.
struct PantryItemRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryItemRowsModel)
    QML_NAMED_ELEMENT(PantryItemRowsModel)
    QML_UNCREATABLE("A pantry view model makes its rows.")
};

struct PackRowsModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PackRowsModel)
    QML_NAMED_ELEMENT(PackRowsModel)
    QML_UNCREATABLE("The packs sheet's model makes its rows.")
};

struct PantryCookingModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryCookingModel)
    QML_NAMED_ELEMENT(PantryCookingModel)
};

struct PantryMatchTilesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryMatchTilesModel)
    QML_NAMED_ELEMENT(PantryMatchTilesModel)
    QML_UNCREATABLE("The cook-from-pantry model makes its rows.")
};

struct PantryMatchTileForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryMatchTile)
    QML_VALUE_TYPE(pantryMatchTile)
};

struct PantryCookingChoiceForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryCookingChoice)
    QML_VALUE_TYPE(pantryCookingChoice)
};

// A value type, so a delegate gets a copy of the row: writing to it would not reach the pantry,
// which changes only through the models' methods.
struct PantryItemRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PantryItemRow)
    QML_VALUE_TYPE(pantryItemRow)
};

struct PackRowForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PackRow)
    QML_VALUE_TYPE(packRow)
};

// The chips of a pack travel as a QVariantList, whose elements carry no static type; this name
// lets QML declare one as packChip.
struct PackChipForeign
{
    Q_GADGET
    QML_FOREIGN(bw::PackChip)
    QML_VALUE_TYPE(packChip)
};

} // namespace bw::qmltypes
