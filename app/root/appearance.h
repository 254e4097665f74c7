#pragma once

#include "app/root/themecolors.h"
#include "app/root/themetypography.h"
#include "app/theme/apptheme.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace bw {

class PlatformBrightness;
class SettingsNotifier;

// The look of the application, following the settings: light or dark, the colours of the chosen colour
// theme for every control, the text size and the interface language. While the theme mode follows the
// system, the desktop's preference decides between light and dark. A change of theme moves every colour
// to the new one over 200 ms, so that each binding to a colour animates without a Behavior of its own.
class Appearance final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the one appearance; QML reads it as App.appearance.")
    // Whether the controls are drawn dark: the brightness the theme mode asks for, always dark for the
    // midnight theme. Changes together with the colours, at the end of a theme change.
    Q_PROPERTY(bool dark READ isDark NOTIFY colorsChanged FINAL)
    // The main accent of controls.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    // Text and icons on the primary colour.
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged FINAL)
    // The second accent, between the primary and the theme's accent.
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged FINAL)
    // The page background.
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    // The background lifted a little: lighter when dark, darker when light.
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged FINAL)
    // The background lifted twice as far.
    Q_PROPERTY(QColor surfaceHigh READ surfaceHigh NOTIFY colorsChanged FINAL)
    // Body text.
    Q_PROPERTY(QColor text READ text NOTIFY colorsChanged FINAL)
    // The same as text, for the controls' foreground.
    Q_PROPERTY(QColor foreground READ foreground NOTIFY colorsChanged FINAL)
    // Text at 72 % opacity.
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged FINAL)
    // Text at 55 % opacity.
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY colorsChanged FINAL)
    // Outlines and borders.
    Q_PROPERTY(QColor border READ border NOTIFY colorsChanged FINAL)
    // Errors.
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged FINAL)
    // Text on the error colour.
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged FINAL)
    // Destructive actions.
    Q_PROPERTY(QColor danger READ danger NOTIFY colorsChanged FINAL)
    // The title bar and the sidebar: the background a little darker.
    Q_PROPERTY(QColor chrome READ chrome NOTIFY colorsChanged FINAL)
    // Thin separators.
    Q_PROPERTY(QColor hairline READ hairline NOTIFY colorsChanged FINAL)
    // The fill of a selected row.
    Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY colorsChanged FINAL)
    // The fill of the row under the pointer.
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY colorsChanged FINAL)
    // The roles of the controls' colour scheme.
    Q_PROPERTY(bw::ThemeScheme scheme READ scheme NOTIFY colorsChanged FINAL)
    // The colours of cards, dialogs, fields, chips and the other themed controls.
    Q_PROPERTY(bw::ThemeComponents components READ components NOTIFY colorsChanged FINAL)
    // Whether the desktop asks for dark colours, whatever the theme mode says.
    Q_PROPERTY(bool systemPrefersDark READ systemPrefersDark NOTIFY systemPrefersDarkChanged FINAL)
    // The serif of headlines and large titles.
    Q_PROPERTY(QString headlineFamily READ headlineFamily CONSTANT FINAL)
    // The text styles of the page area at the current text size.
    Q_PROPERTY(bw::ThemeTypography typography READ typography NOTIFY typographyChanged FINAL)
    // The factor every text of the page area is scaled by, 0.8 to 1.3.
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged FINAL)
    // The size of body text in pixels: the Material style's 14 scaled by the text scale.
    Q_PROPERTY(int bodyPixelSize READ bodyPixelSize NOTIFY textScaleChanged FINAL)
    // The language setting: "system" or a language code.
    Q_PROPERTY(QString languageSetting READ languageSetting NOTIFY languageSettingChanged FINAL)

public:
    // The notifier and the brightness must outlive the appearance.
    Appearance(SettingsNotifier &settings, PlatformBrightness &brightness, QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const;
    [[nodiscard]] QColor primary() const;
    [[nodiscard]] QColor onPrimary() const;
    [[nodiscard]] QColor secondary() const;
    [[nodiscard]] QColor background() const;
    [[nodiscard]] QColor surface() const;
    [[nodiscard]] QColor surfaceHigh() const;
    [[nodiscard]] QColor text() const;
    [[nodiscard]] QColor foreground() const;
    [[nodiscard]] QColor textSecondary() const;
    [[nodiscard]] QColor textMuted() const;
    [[nodiscard]] QColor border() const;
    [[nodiscard]] QColor error() const;
    [[nodiscard]] QColor onError() const;
    [[nodiscard]] QColor danger() const;
    [[nodiscard]] QColor chrome() const;
    [[nodiscard]] QColor hairline() const;
    [[nodiscard]] QColor selectedFill() const;
    [[nodiscard]] QColor hoverFill() const;
    [[nodiscard]] ThemeScheme scheme() const;
    [[nodiscard]] ThemeComponents components() const;
    [[nodiscard]] bool systemPrefersDark() const;
    [[nodiscard]] QString headlineFamily() const;
    [[nodiscard]] ThemeTypography typography() const;
    [[nodiscard]] double textScale() const;
    [[nodiscard]] int bodyPixelSize() const;
    [[nodiscard]] QString languageSetting() const;

    // A size in pixels of the page area's text, scaled by the text scale and rounded.
    Q_INVOKABLE [[nodiscard]] int scaledPixelSize(double pixels) const;

    // The theme the settings ask for, which the colours shown reach at the end of a change.
    [[nodiscard]] const AppTheme &theme() const;

Q_SIGNALS:
    void colorsChanged();
    void systemPrefersDarkChanged();
    void textScaleChanged();
    // The text styles changed: the text size, or the language whose CJK faces they fall back to.
    void typographyChanged();
    void languageSettingChanged();

private:
    [[nodiscard]] AppTheme currentTheme() const;
    void update();
    void showStep(double progress);

    SettingsNotifier &m_settings;
    PlatformBrightness &m_brightness;
    // The theme asked for, the one a change started from, and the mix of the two on screen.
    AppTheme m_target;
    AppTheme m_from;
    AppTheme m_shown;
    QVariantAnimation m_change;
    double m_textScale = 1.0;
    QString m_languageSetting;
};

} // namespace bw
