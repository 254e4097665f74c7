/*
 * Builds the barcode scanner's services around a fake camera and a scripted lookup, and keeps what
 * the scanner page answers. makeServices() assembles the services object from the fixture's
 * catalogue, router and callbacks, and push() opens the page and stores its result. The callbacks
 * capture the fixture and emit recorded(), on which QML reads the camera, the counts, the answers
 * and the codes again.
 */
#include "barcodescannerfixture.h"

#include "app/router/routepaths.h"

using namespace Qt::StringLiterals;

namespace bw::test {

BarcodeScannerFixture::BarcodeScannerFixture(QObject *parent) : QObject(parent)
{
    m_router.router().go(u"/"_s);
    makeServices();
}

BarcodeScannerFixture::~BarcodeScannerFixture() = default;

void BarcodeScannerFixture::makeServices()
{
    // Stays empty when m_camera is false, so the services then get no way to make a camera.
    BarcodeScannerMaker makeScanner;
    if (m_camera) {
        makeScanner = [this]() -> std::unique_ptr<BarcodeScanner> {
            auto made = std::make_unique<FakeBarcodeScanner>();
            // The caller owns the camera; the QPointer turns null when the caller lets it go.
            m_scanner = made.get();
            ++m_camerasMade;
            connect(made.get(), &FakeBarcodeScanner::recorded, this, &BarcodeScannerFixture::recorded);
            // Queued so that recorded() arrives after the camera's destructor has finished, when
            // camera() reads null.
            connect(made.get(), &QObject::destroyed, this, &BarcodeScannerFixture::recorded, Qt::QueuedConnection);
            Q_EMIT recorded();
            return made;
        };
    }
    // Assigning deletes the previous services, so pointers from services() must be read again on
    // servicesChanged.
    m_services = std::make_unique<BarcodeScannerServices>(BarcodeScannerServices::Dependencies {
        .catalogue = m_catalogue,
        .router = m_router.router(),
        .lookupProduct =
            [this](QString code) {
                QCoro::Task<ProductLookup> looking = m_lookup.lookup(std::move(code));
                Q_EMIT recorded();
                return looking;
            },
        .makeScanner = std::move(makeScanner),
        .productPageBase = QUrl(u"https://world.openfoodfacts.org"_s),
    });
    Q_EMIT servicesChanged();
}

BarcodeScannerServices *BarcodeScannerFixture::services() const
{
    return m_services.get();
}

AppRouter *BarcodeScannerFixture::router()
{
    return &m_router;
}

FakeBarcodeScanner *BarcodeScannerFixture::camera() const
{
    return m_scanner;
}

int BarcodeScannerFixture::camerasMade() const
{
    return m_camerasMade;
}

QVariantList BarcodeScannerFixture::answers() const
{
    return m_answers;
}

QStringList BarcodeScannerFixture::asked() const
{
    return m_lookup.asked();
}

void BarcodeScannerFixture::useCamera(bool camera)
{
    m_camera = camera;
    makeServices();
}

void BarcodeScannerFixture::push()
{
    m_router.router().push(routepaths::barcodeScanner(), {}, [this](const QVariant &result) {
        QVariantMap answer = result.toMap();
        if (answer.contains(u"product"_s)) {
            // Swaps the product for its name, or for an empty string when it has none.
            answer.insert(u"productName"_s, answer.take(u"product"_s).value<ProductInfo>().name.value_or(QString()));
        }
        m_answers.append(answer);
        Q_EMIT recorded();
    });
}

void BarcodeScannerFixture::findProduct(const QString &code)
{
    m_lookup.answer(code, ProductFound { ScriptedProductLookup::pastaSauce() });
}

void BarcodeScannerFixture::findNothing(const QString &code)
{
    m_lookup.answer(code, ProductNotFound {});
}

void BarcodeScannerFixture::holdLookups()
{
    m_lookup.hold();
}

void BarcodeScannerFixture::releaseLookups()
{
    m_lookup.release();
}

} // namespace bw::test
