#pragma once

#include <QObject>

namespace bw {

// Whether the desktop asks applications for dark colours, for the theme mode that follows the system.
// Qt 6.4 cannot tell; the implementation reads the desktop portal's colour-scheme setting where a
// portal runs and answers light everywhere else.
class PlatformBrightness : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool prefersDark() const = 0;

Q_SIGNALS:
    void changed();
};

// The desktop portal's "org.freedesktop.appearance" "color-scheme": read once without blocking, then
// followed as it changes. Light until the portal has answered, and when there is no session bus or no
// portal.
class PortalPlatformBrightness final : public PlatformBrightness
{
    Q_OBJECT

public:
    explicit PortalPlatformBrightness(QObject *parent = nullptr);

    [[nodiscard]] bool prefersDark() const override;

    // The portal's value: 1 asks for dark, 2 for light, 0 (and anything else) says nothing.
    [[nodiscard]] static bool isDarkScheme(uint value);

private:
    friend class PortalSettingListener;
    void setPrefersDark(bool dark);

    bool m_dark = false;
};

} // namespace bw
