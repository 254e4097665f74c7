#include "app/root/appearance.h"

#include "app/providers/settingsnotifier.h"
#include "app/theme/appcolors.h"
#include "app/theme/appcolortheme.h"
#include "app/theme/color.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace bw {

namespace {

constexpr double materialBodyPixelSize = 14;

// Qt 6.4 does not tell the desktop's colour scheme; a dark window colour in the application's palette
// is the sign of a dark desktop.
Brightness systemBrightness()
{
    if (!qGuiApp) {
        return Brightness::Light;
    }
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5 ? Brightness::Dark : Brightness::Light;
}

Brightness requestedBrightness(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Light:
        return Brightness::Light;
    case ThemeMode::Dark:
        return Brightness::Dark;
    case ThemeMode::System:
        break;
    }
    return systemBrightness();
}

} // namespace

Appearance::Appearance(SettingsNotifier &settings, QObject *parent) : QObject(parent), m_settings(settings)
{
    connect(&m_settings, &SettingsNotifier::settingsChanged, this, &Appearance::update);
    if (qGuiApp) {
        qGuiApp->installEventFilter(this);
    }
    m_colors = currentColors();
    m_textScale = m_settings.settings().textScaleFactor;
    m_languageSetting = m_settings.settings().languageCode;
}

bool Appearance::isDark() const
{
    return m_colors.dark;
}

QColor Appearance::primary() const
{
    return m_colors.primary;
}

QColor Appearance::background() const
{
    return m_colors.background;
}

QColor Appearance::foreground() const
{
    return m_colors.foreground;
}

QColor Appearance::chrome() const
{
    return m_colors.chrome;
}

QColor Appearance::hoverFill() const
{
    return m_colors.hoverFill;
}

QColor Appearance::textSecondary() const
{
    return m_colors.textSecondary;
}

QColor Appearance::textMuted() const
{
    return m_colors.textMuted;
}

QColor Appearance::error() const
{
    return m_colors.error;
}

QColor Appearance::onError() const
{
    return QColor::fromRgba(color::white);
}

double Appearance::textScale() const
{
    return m_textScale;
}

int Appearance::bodyPixelSize() const
{
    return int(std::lround(materialBodyPixelSize * m_textScale));
}

QString Appearance::languageSetting() const
{
    return m_languageSetting;
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        update();
    }
    return QObject::eventFilter(watched, event);
}

Appearance::Colors Appearance::currentColors() const
{
    const AppSettings &settings = m_settings.settings();
    const Brightness requested = requestedBrightness(settings.themeMode);
    // The custom theme is drawn from the user's colours; its own palettes are only for the pictures.
    const std::optional<CustomThemePalettes> custom = customThemePalettes(settings);
    const ThemePalette palette = custom ? (requested == Brightness::Dark ? custom->dark : custom->light) : colorThemePalette(settings.appTheme, requested);
    // Midnight's light palette is itself dark.
    const bool dark = settings.appTheme == AppColorTheme::Midnight || requested == Brightness::Dark;
    const Brightness effective = dark ? Brightness::Dark : Brightness::Light;
    const AppColors colors = AppColors::fromRoles({ .primary = palette.primary,
                                                      .onPrimary = palette.onPrimary,
                                                      .text = palette.bodyText,
                                                      .border = color::withOpacity(palette.bodyText, dark ? 0.4 : 0.3),
                                                      .background = palette.background,
                                                      .error = dark ? 0xFFCF6679 : 0xFFB00020 },
        effective);
    const ChromeTones chrome = ChromeTones::of(colors, effective);
    return {
        .dark = dark,
        .primary = QColor::fromRgba(palette.primary),
        .background = QColor::fromRgba(palette.background),
        .foreground = QColor::fromRgba(palette.bodyText),
        .chrome = QColor::fromRgba(chrome.chrome),
        .hoverFill = QColor::fromRgba(chrome.hoverFill),
        .textSecondary = QColor::fromRgba(colors.textSecondary),
        .textMuted = QColor::fromRgba(colors.textMuted),
        .error = QColor::fromRgba(colors.error),
    };
}

void Appearance::update()
{
    const AppSettings &settings = m_settings.settings();
    if (const Colors colors = currentColors(); colors != m_colors) {
        m_colors = colors;
        Q_EMIT colorsChanged();
    }
    if (settings.textScaleFactor != m_textScale) {
        m_textScale = settings.textScaleFactor;
        Q_EMIT textScaleChanged();
    }
    if (settings.languageCode != m_languageSetting) {
        m_languageSetting = settings.languageCode;
        Q_EMIT languageSettingChanged();
    }
}

} // namespace bw
