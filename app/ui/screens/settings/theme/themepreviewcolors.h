#pragma once

#include "app/theme/themepalette.h"

#include <QColor>
#include <QObject>

namespace bw {

// What the preview card of the custom theme editor draws, all of it from one palette and its
// brightness and none from the theme in force: the palette's roles, the spicy chip's fill (the accent
// mixed 70 % of the way toward the background), the plus icon on the accent (black where the accent is
// light, relative luminance above 0.5, else white) and the shadow's opacity, the one thing the
// brightness changes.
struct ThemePreviewColors
{
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor spicyFill MEMBER spicyFill)
    Q_PROPERTY(QColor plusIcon MEMBER plusIcon)
    Q_PROPERTY(double shadowOpacity MEMBER shadowOpacity)

public:
    bool dark = false;
    QColor background;
    QColor surface;
    QColor primary;
    QColor primaryContainer;
    QColor secondary;
    QColor secondaryContainer;
    QColor accent;
    QColor text;
    QColor onPrimary;
    QColor spicyFill;
    QColor plusIcon;
    double shadowOpacity = 0;

    [[nodiscard]] static ThemePreviewColors of(const ThemePalette &palette, Brightness brightness);

    friend bool operator==(const ThemePreviewColors &, const ThemePreviewColors &) = default;
};

} // namespace bw
