#pragma once

#include "app/platform/platformbrightness.h"

namespace bw {

// A brightness that tests set.
class FakePlatformBrightness final : public PlatformBrightness
{
    Q_OBJECT

public:
    using PlatformBrightness::PlatformBrightness;

    [[nodiscard]] bool prefersDark() const override;
    void setPrefersDark(bool dark);

private:
    bool m_dark = false;
};

} // namespace bw
