#pragma once

#include "app/ui/widgets/qr_code/qrcode.h"

#include <QtQml/qqml.h>

// The QR code item as a QML type.
namespace bw::qmltypes {

struct QrCodeForeign
{
    Q_GADGET
    QML_FOREIGN(bw::QrCode)
    QML_NAMED_ELEMENT(QrCode)
};

} // namespace bw::qmltypes
