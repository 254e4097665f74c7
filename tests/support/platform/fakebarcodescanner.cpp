#include "tests/support/platform/fakebarcodescanner.h"

using namespace Qt::StringLiterals;

namespace bw {

FakeBarcodeScanner::~FakeBarcodeScanner()
{
    if (onDestroyed) {
        onDestroyed();
    }
}

void FakeBarcodeScanner::start()
{
    ++starts;
}

void FakeBarcodeScanner::stop()
{
    ++stops;
}

void FakeBarcodeScanner::setTorch(bool on)
{
    torch = on;
}

bool FakeBarcodeScanner::hasTorch() const
{
    return torchAvailable;
}

void FakeBarcodeScanner::setVideoOutput(QObject *output)
{
    videoOutput = output;
}

void FakeBarcodeScanner::detect(const QList<BarcodeDetection> &codes)
{
    Q_EMIT detected(codes);
}

void FakeBarcodeScanner::detectText(const QString &text)
{
    detect({ { text, u"EAN_13"_s } });
}

void FakeBarcodeScanner::fail(const QString &reason)
{
    Q_EMIT unavailable(reason);
}

} // namespace bw

#include "moc_fakebarcodescanner.cpp"
