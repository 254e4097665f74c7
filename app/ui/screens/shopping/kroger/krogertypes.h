#pragma once

#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"

#include <QtQml/qqml.h>

// The grocery callback page's C++ as QML types: each page makes its own model over the shared services.
namespace bw::qmltypes {

struct KrogerCallbackModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::KrogerCallbackModel)
    QML_NAMED_ELEMENT(KrogerCallbackModel)
};

struct GroceryLinkServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::GroceryLinkServices)
    QML_NAMED_ELEMENT(GroceryLinkServices)
    QML_UNCREATABLE("The composition root makes the one set of grocery link services.")
};

} // namespace bw::qmltypes
