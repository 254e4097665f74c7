#pragma once

#include "app/ui/screens/import/clip/clipimportmodel.h"

#include <QtQml/qqml.h>

// The clip import screen's C++ as QML types: each screen makes its own model over the shared imports.
namespace bw::qmltypes {

struct ClipImportModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ClipImportModel)
    QML_NAMED_ELEMENT(ClipImportModel)
};

struct ClipImportsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ClipImports)
    QML_NAMED_ELEMENT(ClipImports)
    QML_UNCREATABLE("The composition root makes the one set of clip imports' services.")
};

} // namespace bw::qmltypes
