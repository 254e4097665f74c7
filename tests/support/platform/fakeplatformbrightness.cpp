/*
 * Holds a dark preference and emits changed only after storing a different value, so slots read
 * the new one.
 */
#include "tests/support/platform/fakeplatformbrightness.h"

namespace bw {

bool FakePlatformBrightness::prefersDark() const
{
    return m_dark;
}

void FakePlatformBrightness::setPrefersDark(bool dark)
{
    if (dark == m_dark) {
        return;
    }
    m_dark = dark;
    Q_EMIT changed();
}

} // namespace bw

#include "moc_fakeplatformbrightness.cpp"
