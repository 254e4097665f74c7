/*
 * Counts starts and stops, keeps the last torch state, and emits scanned for a code even when not
 * started.
 */
#include "tests/support/platform/fakeisbnscanner.h"

namespace bw {

FakeIsbnScanner::~FakeIsbnScanner()
{
    if (onDestroyed) {
        onDestroyed();
    }
}

void FakeIsbnScanner::start()
{
    ++starts;
}

void FakeIsbnScanner::stop()
{
    ++stops;
}

void FakeIsbnScanner::setTorch(bool on)
{
    torch = on;
}

void FakeIsbnScanner::read(const QString &code)
{
    Q_EMIT scanned(code);
}

} // namespace bw

#include "moc_fakeisbnscanner.cpp"
