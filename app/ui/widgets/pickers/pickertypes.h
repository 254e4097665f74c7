#pragma once

#include "app/database/appdatabase.h"
#include "app/ui/widgets/pickers/colorpickerstate.h"
#include "app/ui/widgets/pickers/tagpicker.h"
#include "app/ui/widgets/pickers/taxonomypicker.h"

#include <QtQml/qqml.h>

// The pickers' C++ as QML types.
namespace bw::qmltypes {

struct ColorPickerStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::ColorPickerState)
    QML_NAMED_ELEMENT(ColorPickerState)
};

struct TaxonomyFieldForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::TaxonomyField)
    QML_NAMED_ELEMENT(TaxonomyField)
};

struct TaxonomySheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::TaxonomySheetModel)
    QML_NAMED_ELEMENT(TaxonomySheetModel)
};

struct TagPickerStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::TagPickerState)
    QML_NAMED_ELEMENT(TagPickerState)
};

struct TagSheetStateForeign
{
    Q_GADGET
    QML_FOREIGN(bw::pickers::TagSheetState)
    QML_NAMED_ELEMENT(TagSheetState)
};

// The database the pickers read, handed on from the screen that owns it.
struct AppDatabaseForeign
{
    Q_GADGET
    QML_FOREIGN(bw::AppDatabase)
    QML_NAMED_ELEMENT(AppDatabase)
    QML_UNCREATABLE("The composition root opens the database.")
};

// TaxonomyKind.Course and TaxonomyKind.Category.
namespace TaxonomyKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(bw::pickers)
QML_NAMED_ELEMENT(TaxonomyKind)
} // namespace TaxonomyKindForeign

} // namespace bw::qmltypes
