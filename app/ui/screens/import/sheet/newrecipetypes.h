#pragma once

#include "app/ui/screens/import/sheet/importsheetmodel.h"
#include "app/ui/screens/import/sheet/importsheets.h"

#include <QtQml/qqml.h>

// The add-recipe sheet's C++ as QML types: each sheet makes its own model over the shared sheets.
namespace bw::qmltypes {

struct ImportSheetModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportSheetModel)
    QML_NAMED_ELEMENT(ImportSheetModel)
};

struct ImportSheetsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportSheets)
    QML_NAMED_ELEMENT(ImportSheets)
    QML_UNCREATABLE("The composition root makes the one set of sheets' services.")
};

} // namespace bw::qmltypes
