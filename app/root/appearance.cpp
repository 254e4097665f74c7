/*
 * Turns the settings and the desktop's light-or-dark preference into the colours, text sizes and
 * language that QML binds to. A change in either source runs update(), which builds the theme now
 * asked for and, if it differs from the last one, starts an animation towards it. Each animation
 * step goes through showStep(), which stores the mix in m_shown, where the colour getters read it,
 * and emits colorsChanged. The text scale and the language skip the animation and change at once.
 */
#include "app/root/appearance.h"

#include "app/l10n/applocalizations.h"
#include "app/platform/platformbrightness.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/qtcolor.h"

#include <QLocale>

#include <cmath>

namespace bw {

namespace {

constexpr double materialBodyPixelSize = 14;
constexpr int themeChangeMilliseconds = 200;

// System leaves the switch, as would a value outside the three cases, and the desktop's preference
// decides.
Brightness requestedBrightness(ThemeMode mode, const PlatformBrightness &system)
{
    switch (mode) {
    case ThemeMode::Light:
        return Brightness::Light;
    case ThemeMode::Dark:
        return Brightness::Dark;
    case ThemeMode::System:
        break;
    }
    return system.prefersDark() ? Brightness::Dark : Brightness::Light;
}

} // namespace

Appearance::Appearance(SettingsNotifier &settings, PlatformBrightness &brightness, QObject *parent)
    : QObject(parent), m_settings(settings), m_brightness(brightness)
{
    // All three themes start equal, so the first colours are there at once, without an animation.
    m_target = currentTheme();
    m_from = m_target;
    m_shown = m_target;
    // update() compares the settings with these copies to tell which signals to emit.
    m_textScale = m_settings.settings().textScaleFactor;
    m_languageSetting = m_settings.settings().languageCode;

    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    m_change.setDuration(themeChangeMilliseconds);
    // Progress is the share of time gone by: 50 ms into the 200 gives 0.25.
    m_change.setEasingCurve(QEasingCurve::Linear);
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { showStep(value.toDouble()); });
    // The last frame of an animation may come before its end; the end always shows the target.
    connect(&m_change, &QVariantAnimation::finished, this, [this] { showStep(1.0); });

    connect(&m_settings, &SettingsNotifier::settingsChanged, this, &Appearance::update);
    connect(&m_brightness, &PlatformBrightness::changed, this, [this] {
        // Emitted even while the theme mode is Light or Dark; update() then finds the same target
        // and starts no animation.
        Q_EMIT systemPrefersDarkChanged();
        update();
    });
}

bool Appearance::isDark() const
{
    return m_shown.brightness == Brightness::Dark;
}

QColor Appearance::primary() const
{
    return toQColor(m_shown.colors.primary);
}

QColor Appearance::onPrimary() const
{
    return toQColor(m_shown.colors.onPrimary);
}

QColor Appearance::secondary() const
{
    return toQColor(m_shown.scheme.secondary);
}

QColor Appearance::background() const
{
    return toQColor(m_shown.colors.background);
}

QColor Appearance::surface() const
{
    return toQColor(m_shown.colors.surface);
}

QColor Appearance::surfaceHigh() const
{
    return toQColor(m_shown.colors.surfaceHigh);
}

QColor Appearance::text() const
{
    return toQColor(m_shown.colors.text);
}

QColor Appearance::foreground() const
{
    return toQColor(m_shown.colors.text);
}

QColor Appearance::textSecondary() const
{
    return toQColor(m_shown.colors.textSecondary);
}

QColor Appearance::textMuted() const
{
    return toQColor(m_shown.colors.textMuted);
}

QColor Appearance::border() const
{
    return toQColor(m_shown.colors.border);
}

QColor Appearance::error() const
{
    return toQColor(m_shown.colors.error);
}

QColor Appearance::onError() const
{
    return toQColor(m_shown.scheme.onError);
}

QColor Appearance::danger() const
{
    return toQColor(m_shown.colors.danger);
}

QColor Appearance::chrome() const
{
    return toQColor(m_shown.chrome.chrome);
}

QColor Appearance::hairline() const
{
    return toQColor(m_shown.chrome.hairline);
}

QColor Appearance::selectedFill() const
{
    return toQColor(m_shown.chrome.selectedFill);
}

QColor Appearance::hoverFill() const
{
    return toQColor(m_shown.chrome.hoverFill);
}

ThemeScheme Appearance::scheme() const
{
    return themeSchemeOf(m_shown.scheme);
}

ThemeComponents Appearance::components() const
{
    return themeComponentsOf(m_shown.components);
}

bool Appearance::systemPrefersDark() const
{
    return m_brightness.prefersDark();
}

QString Appearance::headlineFamily() const
{
    return QString::fromUtf16(headlineFontFamily);
}

ThemeTypography Appearance::typography() const
{
    // Built afresh on each read from the text scale and the language setting, so update() emits
    // typographyChanged when either changes.
    return ThemeTypography::at(m_textScale, headlineFamily(), l10n::resolveLanguage(m_languageSetting, QLocale::system().name()));
}

double Appearance::textScale() const
{
    return m_textScale;
}

int Appearance::bodyPixelSize() const
{
    return scaledPixelSize(materialBodyPixelSize);
}

QString Appearance::languageSetting() const
{
    return m_languageSetting;
}

int Appearance::scaledPixelSize(double pixels) const
{
    // At a scale of 1.3, 14 pixels give 18.2 and so 18; exact halves round away from zero. A
    // method has no notify signal, so a QML binding that calls this must also read textScale to
    // follow a change.
    return int(std::lround(pixels * m_textScale));
}

const AppTheme &Appearance::theme() const
{
    // The reference stays valid as long as the appearance, but update() replaces what it refers
    // to.
    return m_target;
}

AppTheme Appearance::currentTheme() const
{
    const AppSettings &settings = m_settings.settings();
    const Brightness requested = requestedBrightness(settings.themeMode, m_brightness);
    // The custom theme is drawn from the user's colours; its own palettes are only for the pictures.
    std::optional<ThemePalette> custom;
    // Without palettes, custom stays empty and the theme is built from the setting and the
    // brightness alone.
    if (const std::optional<CustomThemePalettes> palettes = customThemePalettes(settings)) {
        custom = requested == Brightness::Dark ? palettes->dark : palettes->light;
    }
    return AppTheme::build(settings.appTheme, requested, custom);
}

void Appearance::update()
{
    const AppSettings &settings = m_settings.settings();
    // Compared with the target, not with the colours on screen, so an unrelated setting changed
    // during an animation does not restart it.
    if (AppTheme target = currentTheme(); target != m_target) {
        // A change during a change starts from the colours on screen, so nothing jumps.
        m_change.stop();
        // Both ends must be set before start(), which may deliver its first value at once.
        // Switching back halfway runs from the half mix over the full 200 ms.
        m_from = m_shown;
        m_target = std::move(target);
        m_change.start();
    }
    if (settings.textScaleFactor != m_textScale) {
        // Stored before the signals, because their receivers read the getters straight away.
        m_textScale = settings.textScaleFactor;
        Q_EMIT textScaleChanged();
        Q_EMIT typographyChanged();
    }
    if (settings.languageCode != m_languageSetting) {
        m_languageSetting = settings.languageCode;
        Q_EMIT languageSettingChanged();
        Q_EMIT typographyChanged();
    }
}

void Appearance::showStep(double progress)
{
    AppTheme shown = progress >= 1.0 ? m_target : m_from.lerp(m_target, progress);
    // The end can arrive twice, as the last value and as finished; the second finds nothing new
    // and emits nothing.
    if (shown == m_shown) {
        return;
    }
    m_shown = std::move(shown);
    Q_EMIT colorsChanged();
}

} // namespace bw

#include "moc_appearance.cpp"
