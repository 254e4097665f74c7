#pragma once

#include "app/ui/screens/import/guides/faqmodel.h"
#include "app/ui/screens/import/guides/importguidesmodel.h"
#include "app/ui/screens/import/preview/importpreviewmodel.h"

#include <QtQml/qqml.h>

// The import screens' C++ as QML types. The page that opens the preview makes its model.
namespace bw::qmltypes {

struct ImportPreviewModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportPreviewModel)
    QML_NAMED_ELEMENT(ImportPreviewModel)
    QML_UNCREATABLE("The road that read the recipes makes the preview's model.")
};

struct ImportPreviewCardsForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportPreviewCards)
    QML_NAMED_ELEMENT(ImportPreviewCards)
    QML_UNCREATABLE("The preview's model holds its cards.")
};

struct ImportGuidesModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::ImportGuidesModel)
    QML_NAMED_ELEMENT(ImportGuidesModel)
};

struct FaqModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FaqModel)
    QML_NAMED_ELEMENT(FaqModel)
};

} // namespace bw::qmltypes
