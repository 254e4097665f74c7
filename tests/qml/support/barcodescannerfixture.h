#pragma once

#include "app/l10n/catalogue.h"
#include "app/router/approuter.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"
#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/support/scriptedproductlookup.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw::test {

// The product barcode scanner's services for the Qt Quick tests, as BarcodeScannerFixture in the
// module BrindlewickTesting: a router whose add-recipe sheet (the home below) records what the scanner
// answers, a fake camera or none, and a lookup that answers what the test scripts (any other code as a
// lookup that failed).
class BarcodeScannerFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::BarcodeScannerServices *services READ services NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bw::AppRouter *router READ router CONSTANT FINAL)
    // The camera the screen made last; null before one is made and once it is let go.
    Q_PROPERTY(bw::FakeBarcodeScanner *camera READ camera NOTIFY recorded FINAL)
    Q_PROPERTY(int camerasMade READ camerasMade NOTIFY recorded FINAL)
    // What the screen answered, one entry for each time it went: {} for nothing, else its map with the
    // product as its name ("productName").
    Q_PROPERTY(QVariantList answers READ answers NOTIFY recorded FINAL)
    // The codes looked up, in order.
    Q_PROPERTY(QStringList asked READ asked NOTIFY recorded FINAL)

public:
    explicit BarcodeScannerFixture(QObject *parent = nullptr);
    ~BarcodeScannerFixture() override;

    [[nodiscard]] BarcodeScannerServices *services() const;
    [[nodiscard]] AppRouter *router();
    [[nodiscard]] FakeBarcodeScanner *camera() const;
    [[nodiscard]] int camerasMade() const;
    [[nodiscard]] QVariantList answers() const;
    [[nodiscard]] QStringList asked() const;

    // Services over a computer with a camera (a fake one for each screen) or without.
    Q_INVOKABLE void useCamera(bool camera);
    // The scanner's page pushed over the home, as the add-recipe sheet pushes it.
    Q_INVOKABLE void push();
    // The code's lookup finds the pasta sauce of ScriptedProductLookup, or nothing.
    Q_INVOKABLE void findProduct(const QString &code);
    Q_INVOKABLE void findNothing(const QString &code);
    // The lookups wait from now on until released, so that the screen shows busy.
    Q_INVOKABLE void holdLookups();
    Q_INVOKABLE void releaseLookups();

Q_SIGNALS:
    void servicesChanged();
    void recorded();

private:
    void makeServices();

    Catalogue m_catalogue;
    AppRouter m_router;
    ScriptedProductLookup m_lookup;
    bool m_camera = true;
    QPointer<FakeBarcodeScanner> m_scanner;
    int m_camerasMade = 0;
    QVariantList m_answers;
    std::unique_ptr<BarcodeScannerServices> m_services;
};

} // namespace bw::test
