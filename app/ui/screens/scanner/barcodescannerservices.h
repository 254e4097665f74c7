#pragma once

#include "app/platform/barcodescanner.h"
#include "app/services/barcode/productlookup.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class Router;

// What the product barcode scanner works with, made once by the composition root (App.barcodeScanner):
// the product lookup, the camera's scanner, the router it leaves through, the banner queue and the
// catalogue. Tests make their own over a fake camera and the loopback product databases.
class BarcodeScannerServices : public QObject
{
    Q_OBJECT
    // Where the product database keeps the pages of its products, which the product sheet links to.
    Q_PROPERTY(QUrl productPageBase READ productPageBase CONSTANT FINAL)

public:
    // The product of a code as scanned or typed (BarcodeScannerService::lookupProduct); never fails.
    using ProductLookupFunction = std::function<QCoro::Task<ProductLookup>(QString code)>;

    struct Dependencies
    {
        Catalogue &catalogue;
        Router &router;
        QPointer<AppSnackbar> snackbar;
        ProductLookupFunction lookupProduct;
        // Makes the camera's scanner when a scanner screen opens; empty where there is no camera.
        BarcodeScannerMaker makeScanner;
        QUrl productPageBase;
    };

    explicit BarcodeScannerServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }
    [[nodiscard]] QUrl productPageBase() const;

private:
    Dependencies m_dependencies;
};

} // namespace bw
