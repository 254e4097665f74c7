/*
 * Makes two classes known to QML through foreign wrappers, which keeps the registration macros out
 * of the wrapped headers; QML is refused creation of the services.
 */
#pragma once

#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"

#include <QtQml/qqml.h>

// The transfer screen's C++ as QML types.
namespace bw::qmltypes {

struct TransferScreenModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TransferScreenModel)
    QML_NAMED_ELEMENT(TransferScreenModel)
};

struct TransferScreenServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::TransferScreenServices)
    QML_NAMED_ELEMENT(TransferScreenServices)
    QML_UNCREATABLE("The composition root makes the transfer screen's services.")
};

} // namespace bw::qmltypes
