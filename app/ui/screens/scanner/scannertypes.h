#pragma once

#include "app/ui/screens/scanner/barcodescannermodel.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"

#include <QtQml/qqml.h>

// The product barcode scanner's C++ as QML types: the screen makes its model over the services of the
// composition root (App.barcodeScanner).
namespace bw::qmltypes {

struct BarcodeScannerServicesForeign
{
    Q_GADGET
    QML_FOREIGN(bw::BarcodeScannerServices)
    QML_NAMED_ELEMENT(BarcodeScannerServices)
    QML_UNCREATABLE("The composition root makes the barcode scanner's services; QML reads them as App.barcodeScanner.")
};

struct BarcodeScannerModelForeign
{
    Q_GADGET
    QML_FOREIGN(bw::BarcodeScannerModel)
    QML_NAMED_ELEMENT(BarcodeScannerModel)
};

} // namespace bw::qmltypes
