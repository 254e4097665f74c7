#pragma once

#include "app/platform/platformbrightness.h"

namespace bw {

// A brightness that tests set. Not final: the Qt Quick tests make it as a QML type.
class FakePlatformBrightness : public PlatformBrightness
{
    Q_OBJECT

public:
    using PlatformBrightness::PlatformBrightness;

    [[nodiscard]] bool prefersDark() const override;
    // Emits changed when the answer changes.
    Q_INVOKABLE void setPrefersDark(bool dark);

private:
    bool m_dark = false;
};

} // namespace bw
