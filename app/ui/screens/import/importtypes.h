#pragma once

#include "app/ui/screens/import/faqmodel.h"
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

struct FaqModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::FaqModel)
    QML_NAMED_ELEMENT(FaqModel)
};

} // namespace bw::qmltypes
