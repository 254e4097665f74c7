/*
 * Stands in for a camera scanner by turning calls into counters and test input into signals. The
 * overridden controls store what they were told and then emit recorded, the notify signal of the
 * properties that show it. In the other direction, detect, detectText and fail emit the scanner's
 * own signals straight away, whether or not it is running.
 */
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
    ++m_starts;
    Q_EMIT recorded();
}

void FakeBarcodeScanner::stop()
{
    ++m_stops;
    Q_EMIT recorded();
}

void FakeBarcodeScanner::setTorch(bool on)
{
    m_torch = on;
    ++m_torchSwitches;
    Q_EMIT recorded();
}

bool FakeBarcodeScanner::hasTorch() const
{
    return m_hasTorch;
}

void FakeBarcodeScanner::setVideoOutput(QObject *videoOutput)
{
    m_videoOutput = videoOutput;
    if (videoOutput) {
        // The QPointer turns null by itself but tells nobody, so the output's destruction emits
        // recorded too. UniqueConnection keeps one connection when the same output is set again.
        connect(videoOutput, &QObject::destroyed, this, &FakeBarcodeScanner::recorded, Qt::UniqueConnection);
    }
    Q_EMIT recorded();
}

int FakeBarcodeScanner::starts() const
{
    return m_starts;
}

int FakeBarcodeScanner::stops() const
{
    return m_stops;
}

bool FakeBarcodeScanner::running() const
{
    // Starts and stops are weighed against each other: two starts and one stop still count as
    // running.
    return m_starts > m_stops;
}

bool FakeBarcodeScanner::torch() const
{
    return m_torch;
}

int FakeBarcodeScanner::torchSwitches() const
{
    return m_torchSwitches;
}

void FakeBarcodeScanner::setHasTorch(bool hasTorch)
{
    if (m_hasTorch == hasTorch) {
        return;
    }
    m_hasTorch = hasTorch;
    Q_EMIT torchAvailabilityChanged();
}

QObject *FakeBarcodeScanner::videoOutput() const
{
    return m_videoOutput;
}

void FakeBarcodeScanner::detect(const QList<BarcodeDetection> &codes)
{
    Q_EMIT detected(codes);
}

void FakeBarcodeScanner::detectText(const QString &text)
{
    detect({ { .text = text, .format = u"EAN-13"_s } });
}

void FakeBarcodeScanner::fail(const QString &reason)
{
    Q_EMIT unavailable(reason);
}

} // namespace bw

#include "moc_fakebarcodescanner.cpp"
