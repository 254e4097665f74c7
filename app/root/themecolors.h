/*
 * Carries the colours of a theme into QML as two plain value types, one for the general scheme and
 * one for the tones of single controls. The two conversion functions build them from the theme's
 * ColorScheme and ComponentTones, and QML then reads the fields as properties. The values hold
 * copies and no link to their source, so a changed theme needs a new conversion. Neither type can
 * signal a change itself: a new theme has to reach QML as a whole new value, through the property
 * that holds it.
 */
#pragma once

#include "app/theme/apptheme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The colour scheme of the current theme as QML reads it: App.appearance.scheme.surfaceContainerHigh.
class ThemeScheme
{
    // A gadget has meta-object properties but no signals and no QObject identity, so it is copied
    // like any value. QML requires the lower-case name for a value type. CONSTANT fits a value
    // that is replaced as a whole, and it keeps QML from writing single colours.
    Q_GADGET
    QML_VALUE_TYPE(themeScheme)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT FINAL)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT FINAL)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT FINAL)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT FINAL)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor tertiary MEMBER tertiary CONSTANT FINAL)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary CONSTANT FINAL)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer CONSTANT FINAL)
    Q_PROPERTY(QColor error MEMBER error CONSTANT FINAL)
    Q_PROPERTY(QColor onError MEMBER onError CONSTANT FINAL)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT FINAL)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT FINAL)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT FINAL)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT FINAL)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant CONSTANT FINAL)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT FINAL)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT FINAL)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface CONSTANT FINAL)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface CONSTANT FINAL)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh CONSTANT FINAL)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest CONSTANT FINAL)

public:
    // Q_GADGET leaves the access private, hence the public section for code that fills the fields.
    // A new colour needs three entries: the property, the field here and its name in
    // BW_COLOR_SCHEME_FIELDS. A name in the list without a field fails to compile, but a field
    // missing from the list compiles and stays an invalid QColor.
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    // Unlike the three accents above, error comes without a container pair.
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    // The five container steps are separate colours, each copied from its own source field; none
    // is computed from another here.
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;

    // Compares field by field, so a field added above takes part without a change here. QColor
    // also compares the colour spec: the same red stored once as RGB and once as HSV counts as
    // different.
    friend bool operator==(const ThemeScheme &, const ThemeScheme &) = default;
};

// The tones of the themed controls as QML reads them: App.appearance.components.card.
class ThemeComponents
{
    Q_GADGET
    QML_VALUE_TYPE(themeComponents)
    Q_PROPERTY(QColor backButtonFill MEMBER backButtonFill CONSTANT FINAL)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT FINAL)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT FINAL)
    Q_PROPERTY(QColor card MEMBER card CONSTANT FINAL)
    Q_PROPERTY(QColor navigationIndicator MEMBER navigationIndicator CONSTANT FINAL)
    Q_PROPERTY(QColor fabBackground MEMBER fabBackground CONSTANT FINAL)
    Q_PROPERTY(QColor fabForeground MEMBER fabForeground CONSTANT FINAL)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT FINAL)
    Q_PROPERTY(QColor chipLabel MEMBER chipLabel CONSTANT FINAL)
    Q_PROPERTY(QColor dialog MEMBER dialog CONSTANT FINAL)
    Q_PROPERTY(QColor bottomSheet MEMBER bottomSheet CONSTANT FINAL)
    Q_PROPERTY(QColor drawer MEMBER drawer CONSTANT FINAL)
    Q_PROPERTY(QColor outlinedButtonBorder MEMBER outlinedButtonBorder CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldFill MEMBER textFieldFill CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldBorder MEMBER textFieldBorder CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldEnabledBorder MEMBER textFieldEnabledBorder CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldFocusedBorder MEMBER textFieldFocusedBorder CONSTANT FINAL)
    Q_PROPERTY(QColor listTileIcon MEMBER listTileIcon CONSTANT FINAL)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT FINAL)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground CONSTANT FINAL)
    Q_PROPERTY(QColor snackBarText MEMBER snackBarText CONSTANT FINAL)
    Q_PROPERTY(QColor switchThumbOn MEMBER switchThumbOn CONSTANT FINAL)
    Q_PROPERTY(QColor switchThumbOff MEMBER switchThumbOff CONSTANT FINAL)
    Q_PROPERTY(QColor switchTrackOn MEMBER switchTrackOn CONSTANT FINAL)
    Q_PROPERTY(QColor switchTrackOff MEMBER switchTrackOff CONSTANT FINAL)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack CONSTANT FINAL)
    Q_PROPERTY(QColor tabLabel MEMBER tabLabel CONSTANT FINAL)
    Q_PROPERTY(QColor icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(QColor popupMenu MEMBER popupMenu CONSTANT FINAL)
    Q_PROPERTY(QColor dropdownFill MEMBER dropdownFill CONSTANT FINAL)
    Q_PROPERTY(int cardElevation MEMBER cardElevation CONSTANT FINAL)

public:
    // These follow BW_COMPONENT_TONE_FIELDS in the same way as the scheme's colours follow their
    // list.
    QColor backButtonFill;
    QColor appBarBackground;
    QColor appBarForeground;
    QColor card;
    QColor navigationIndicator;
    QColor fabBackground;
    QColor fabForeground;
    QColor chip;
    QColor chipLabel;
    QColor dialog;
    QColor bottomSheet;
    QColor drawer;
    QColor outlinedButtonBorder;
    QColor textFieldFill;
    QColor textFieldBorder;
    QColor textFieldEnabledBorder;
    QColor textFieldFocusedBorder;
    QColor listTileIcon;
    QColor divider;
    QColor snackBarBackground;
    QColor snackBarText;
    QColor switchThumbOn;
    QColor switchThumbOff;
    QColor switchTrackOn;
    QColor switchTrackOff;
    QColor progressTrack;
    QColor tabLabel;
    QColor icon;
    QColor popupMenu;
    QColor dropdownFill;
    // The one field that is no colour. It needs the initializer, because a bare int would start
    // indeterminate where a QColor starts invalid, and comparing two default values would then be
    // undefined.
    int cardElevation = 0;

    // The elevation counts too: two values with equal colours but elevations 0 and 1 differ.
    friend bool operator==(const ThemeComponents &, const ThemeComponents &) = default;
};

// Copies by name, so scheme.primary passes through toQColor into result.primary. The returned
// value keeps no reference to the argument, which may be destroyed afterwards.
[[nodiscard]] ThemeScheme themeSchemeOf(const ColorScheme &scheme);
// Works like themeSchemeOf for the colours, then takes over cardElevation unconverted.
[[nodiscard]] ThemeComponents themeComponentsOf(const ComponentTones &tones);

} // namespace bw
