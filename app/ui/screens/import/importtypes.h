#pragma once

#include "app/ui/screens/import/importguidesmodel.h"

#include <QtQml/qqml.h>

// The import guides' C++ as QML types.
namespace bw::qmltypes {

struct ImportGuidesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportGuidesModel)
    QML_NAMED_ELEMENT(ImportGuidesModel)
};

} // namespace bw::qmltypes
