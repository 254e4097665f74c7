/*
 * Gives QML the stored theme settings as strings, colours and maps, and turns the member names
 * that come back into setter calls on the settings notifier. The getters read the notifier and the
 * catalogue afresh on each call, so there is no cached value to keep in step. settingsChanged is
 * the one signal that makes bindings read again, whether the settings, the language or the
 * services changed. Without services the getters answer defaults or empty values and the setters
 * store nothing.
 */
#include "app/ui/screens/settings/appearance/appearancemodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/membernames.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/settings/appearance/themechoices.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

namespace choices = themechoices;

AppearanceModel::AppearanceModel(QObject *parent) : QObject(parent)
{
}

AppearanceModel::~AppearanceModel() = default;

SettingsScreenServices *AppearanceModel::services() const
{
    return m_services;
}

void AppearanceModel::setServices(SettingsScreenServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    const SettingsScreenServices::Dependencies &deps = services->dependencies();
    connect(&deps.settings, &SettingsNotifier::settingsChanged, this, &AppearanceModel::settingsChanged);
    // A language change is passed on as settingsChanged because the mode labels and theme names
    // notify through that signal; without this they would stay in the old language.
    connect(&deps.catalogue, &Catalogue::languageChanged, this, &AppearanceModel::settingsChanged);
    Q_EMIT servicesChanged();
    Q_EMIT settingsChanged();
}

namespace {

// Takes a reference, so callers test m_services before they dereference it. The result refers to
// the notifier's own settings and is not a copy.
const AppSettings &settingsOf(const SettingsScreenServices &services)
{
    return services.dependencies().settings.settings();
}

const AppLocalizations &textsOf(const SettingsScreenServices &services)
{
    return services.dependencies().catalogue.texts();
}

} // namespace

QString AppearanceModel::themeMode() const
{
    // The fallback is spelled as a member name, the same form QML gets once services are there.
    // modeIcon() falls back to the same mode.
    return m_services ? memberName(settingsOf(*m_services).themeMode) : u"system"_s;
}

QString AppearanceModel::appTheme() const
{
    return m_services ? memberName(settingsOf(*m_services).appTheme) : u"brindlewick"_s;
}

QVariantList AppearanceModel::modes() const
{
    QVariantList list;
    if (!m_services) {
        return list;
    }
    const ThemeMode current = settingsOf(*m_services).themeMode;
    for (const ThemeMode mode : choices::allModes) {
        // Selection is decided on the enum value, not on the name. With Light stored, the three
        // entries carry false, true, false.
        list.append(QVariantMap { { u"mode"_s, memberName(mode) },
            { u"label"_s, choices::modeLabel(mode, textsOf(*m_services)) },
            { u"icon"_s, choices::modeIcon(mode) },
            { u"selected"_s, mode == current } });
    }
    return list;
}

QString AppearanceModel::modeLabel() const
{
    return m_services ? choices::modeLabel(settingsOf(*m_services).themeMode, textsOf(*m_services)) : QString();
}

QString AppearanceModel::modeIcon() const
{
    // An icon needs no texts, so there is one even without services, while modeLabel() is empty
    // then.
    return choices::modeIcon(m_services ? settingsOf(*m_services).themeMode : ThemeMode::System);
}

QVariantList AppearanceModel::themes() const
{
    QVariantList list;
    if (!m_services) {
        return list;
    }
    const AppColorTheme current = settingsOf(*m_services).appTheme;
    for (const AppColorTheme theme : allColorThemes) {
        const ColorThemeInfo &info = colorThemeInfo(theme);
        // The explicit QString makes the concatenated address a plain string before it goes into
        // the variant. The colours are converted to QColor for the same reason: QML can use them
        // directly.
        list.append(QVariantMap { { u"member"_s, memberName(theme) },
            { u"name"_s, choices::themeName(theme, textsOf(*m_services)) },
            { u"emoji"_s, info.emoji.toString() },
            { u"picture"_s, QString(u"qrc:/"_s + colorThemeBanner(theme)) },
            { u"fallback"_s, toQColor(info.swatch) },
            { u"lightPrimary"_s, toQColor(info.light.primary) },
            { u"lightSecondary"_s, toQColor(info.light.secondary) },
            { u"darkPrimary"_s, toQColor(info.dark.primary) },
            { u"darkSecondary"_s, toQColor(info.dark.secondary) },
            { u"selected"_s, theme == current },
            { u"custom"_s, theme == AppColorTheme::Custom } });
    }
    return list;
}

QColor AppearanceModel::customPrimary() const
{
    // Without services this is the same default that customCardColors() uses for an unsaved
    // colour, so the card does not change colour when services arrive and nothing is saved.
    return toQColor(m_services ? choices::customCardColors(settingsOf(*m_services)).primary : choices::defaultCustomPrimary);
}

QColor AppearanceModel::customAccent() const
{
    return toQColor(m_services ? choices::customCardColors(settingsOf(*m_services)).accent : choices::defaultCustomAccent);
}

QColor AppearanceModel::customBackground() const
{
    return toQColor(m_services ? choices::customCardColors(settingsOf(*m_services)).background : choices::defaultCustomBackground);
}

void AppearanceModel::setThemeMode(const QString &mode)
{
    // Reads the names that memberName() writes, so a mode value from modes() can be passed
    // straight back. An unknown name gives an empty optional.
    const std::optional<ThemeMode> chosen = memberNamed<ThemeMode>(mode);
    if (m_services && chosen) {
        m_services->dependencies().settings.setThemeMode(*chosen);
    }
}

bool AppearanceModel::chooseTheme(const QString &theme)
{
    const std::optional<AppColorTheme> chosen = memberNamed<AppColorTheme>(theme);
    // The order matters: chosen is dereferenced only after the test that it holds a value.
    // "forest" goes on to be stored, while "custom" is a known name and is still turned away.
    if (!m_services || !chosen || *chosen == AppColorTheme::Custom) {
        return false;
    }
    m_services->dependencies().settings.setAppTheme(*chosen);
    return true;
}

} // namespace bw
