/*
 * Keeps two sets of seed colours, m_light and m_dark, from which the colour getters and the
 * previews are worked out at each read. An edit writes into one set, then, while the link is on,
 * syncSecondaryFromPrimary() overwrites the second tab's set, and only then does colorsChanged go
 * out, so listeners never read a half-updated pair. The desktop's brightness picks which set is
 * the source of that derivation and which title each tab gets. Until setServices() has run, the
 * constructor's defaults show, the texts come from Catalogue::unconnected() and save() answers
 * false.
 */
#include "app/ui/screens/settings/theme/customthemeeditormodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/platformbrightness.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/appcolortheme.h"
#include "app/theme/customthemecolors.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"

#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Returns a reference, so the same lookup serves reading in colorOf() and writing in
// chooseColor(). Accent leaves the switch for the final return, which also gives the function a
// result on every path.
Argb &roleOf(SeedColors &colors, CustomThemeEditorModel::ColorRole role)
{
    switch (role) {
    case CustomThemeEditorModel::ColorRole::Background:
        return colors.background;
    case CustomThemeEditorModel::ColorRole::Primary:
        return colors.primary;
    case CustomThemeEditorModel::ColorRole::Accent:
        break;
    }
    return colors.accent;
}

QString capitalised(const QString &name)
{
    // Only the first character changes: "abcDef" becomes "AbcDef".
    return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1);
}

} // namespace

// Both sets are filled at once, the dark one derived from the light defaults, so the getters and
// previews have colours before any settings are read.
CustomThemeEditorModel::CustomThemeEditorModel(QObject *parent) : QObject(parent), m_light(defaultCustomColors), m_dark(autoDarkColors(defaultCustomColors))
{
}

CustomThemeEditorModel::~CustomThemeEditorModel() = default;

SettingsScreenServices *CustomThemeEditorModel::services() const
{
    return m_services;
}

void CustomThemeEditorModel::setServices(SettingsScreenServices *services)
{
    // A null or a second set is ignored without a signal, so a working copy with unsaved edits is
    // not read over.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, &CustomThemeEditorModel::textsChanged);
    // load() goes through m_services, so it must follow the assignment; it also comes before
    // servicesChanged, whose listeners then find the stored colours.
    load();
    Q_EMIT servicesChanged();
    Q_EMIT textsChanged();
}

PlatformBrightness *CustomThemeEditorModel::brightness() const
{
    return m_brightness;
}

void CustomThemeEditorModel::setBrightness(PlatformBrightness *brightness)
{
    if (m_brightness == brightness) {
        return;
    }
    // Taken before m_brightness changes, since firstTabDark() reads it. Going from none to a
    // desktop that prefers dark turns false into true and announces the swap at the end; going
    // from none to a light one emits brightnessChanged alone.
    const bool wasDark = firstTabDark();
    if (m_brightness) {
        // Without this the replaced object's changes would still be announced here.
        disconnect(m_brightness, nullptr, this, nullptr);
    }
    m_brightness = brightness;
    if (brightness) {
        connect(brightness, &PlatformBrightness::changed, this, [this] {
            // The titles, the link button and the overlay name a brightness, so the texts change
            // along with the orientation. The colours are left alone: the swap derives nothing by
            // itself.
            Q_EMIT orientationChanged();
            Q_EMIT textsChanged();
        });
    }
    Q_EMIT brightnessChanged();
    if (wasDark != firstTabDark()) {
        Q_EMIT orientationChanged();
        Q_EMIT textsChanged();
    }
}

void CustomThemeEditorModel::load()
{
    const AppSettings &settings = m_services->dependencies().settings.settings();
    m_light = { .background = settings.customBgColor.value_or(defaultCustomColors.background),
        .primary = settings.customPrimaryColor.value_or(defaultCustomColors.primary),
        .accent = settings.customAccentColor.value_or(defaultCustomColors.accent) };
    m_secondaryLinked = settings.customDarkLinked;
    // Needs m_light filled first, as each fallback derives from the light colour just read. The
    // fallbacks are separate, so a stored dark accent can stand beside a derived dark background.
    m_dark = { .background = settings.customDarkBgColor.value_or(autoDarkBackground(m_light.background)),
        .primary = settings.customDarkPrimaryColor.value_or(autoDarkPrimary(m_light.primary)),
        .accent = settings.customDarkAccentColor.value_or(autoDarkAccent(m_light.accent)) };
    Q_EMIT colorsChanged();
}

bool CustomThemeEditorModel::firstTabDark() const
{
    // A QPointer turns null when its object is destroyed, so that case reads as light too.
    return m_brightness && m_brightness->prefersDark();
}

bool CustomThemeEditorModel::secondaryLinked() const
{
    return m_secondaryLinked;
}

QColor CustomThemeEditorModel::lightBackground() const
{
    return toQColor(m_light.background);
}

QColor CustomThemeEditorModel::lightPrimary() const
{
    return toQColor(m_light.primary);
}

QColor CustomThemeEditorModel::lightAccent() const
{
    return toQColor(m_light.accent);
}

QColor CustomThemeEditorModel::darkBackground() const
{
    return toQColor(m_dark.background);
}

QColor CustomThemeEditorModel::darkPrimary() const
{
    return toQColor(m_dark.primary);
}

QColor CustomThemeEditorModel::darkAccent() const
{
    return toQColor(m_dark.accent);
}

ThemePreviewColors CustomThemeEditorModel::lightPreview() const
{
    // Derived for the light brightness whatever the desktop prefers, so both previews can be shown
    // side by side.
    return ThemePreviewColors::of(ThemePalette::deriveFrom(m_light, Brightness::Light), Brightness::Light);
}

ThemePreviewColors CustomThemeEditorModel::darkPreview() const
{
    return ThemePreviewColors::of(ThemePalette::deriveFrom(m_dark, Brightness::Dark), Brightness::Dark);
}

QString CustomThemeEditorModel::firstTabTitle() const
{
    const AppLocalizations &texts = m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
    return firstTabDark() ? texts.customThemeDarkMode() : texts.customThemeLightMode();
}

QString CustomThemeEditorModel::secondTabTitle() const
{
    const AppLocalizations &texts = m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
    return firstTabDark() ? texts.customThemeLightMode() : texts.customThemeDarkMode();
}

QString CustomThemeEditorModel::linkButtonText() const
{
    const AppLocalizations &texts = m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
    // The title is lower-cased because it is placed inside a longer text: "Dark" goes in as
    // "dark".
    return texts.customThemeLinkButton(firstTabTitle().toLower());
}

QString CustomThemeEditorModel::linkedOverlayText() const
{
    const AppLocalizations &texts = m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
    return texts.customThemeLinkedOverlay(firstTabTitle().toLower());
}

QVariantList CustomThemeEditorModel::presets()
{
    QVariantList presets;
    for (const AppColorTheme theme : builtInColorThemes) {
        const QString name = memberName(theme);
        const ColorThemeInfo &info = colorThemeInfo(theme);
        QVariantMap preset;
        preset.insert(u"key"_s, name);
        preset.insert(u"emoji"_s, info.emoji.toString());
        preset.insert(u"name"_s, capitalised(name));
        preset.insert(u"label"_s, QString(info.emoji.toString() + u' ' + capitalised(name)));
        preset.insert(u"banner"_s, QString(u"qrc:/"_s + colorThemeBanner(theme)));
        preset.insert(u"primary"_s, QVariant::fromValue(toQColor(info.light.primary)));
        preset.insert(u"accent"_s, QVariant::fromValue(toQColor(info.light.accent)));
        presets.append(preset);
    }
    return presets;
}

SeedColors CustomThemeEditorModel::lightColors() const
{
    return m_light;
}

SeedColors CustomThemeEditorModel::darkColors() const
{
    return m_dark;
}

bool CustomThemeEditorModel::tabIsDark(int tab) const
{
    return tab == 0 ? firstTabDark() : !firstTabDark();
}

bool CustomThemeEditorModel::tabIsLinked(int tab) const
{
    return tab != 0 && m_secondaryLinked;
}

QColor CustomThemeEditorModel::colorOf(bool dark, ColorRole role) const
{
    // A copy, because roleOf() wants a non-const set and this method is const.
    SeedColors colors = dark ? m_dark : m_light;
    return toQColor(roleOf(colors, role));
}

QString CustomThemeEditorModel::colorCode(const QColor &colour)
{
    // rgba() carries alpha in its top byte, which the mask drops. Padding to six digits keeps
    // leading zeros: red 0, green 10, blue 255 gives "#000AFF", not "#AFF".
    return u'#' + u"%1"_s.arg(colour.rgba() & 0xFFFFFFU, 6, 16, QChar(u'0')).toUpper();
}

SeedColors &CustomThemeEditorModel::colorsOf(bool dark)
{
    return dark ? m_dark : m_light;
}

void CustomThemeEditorModel::chooseColor(bool dark, ColorRole role, const QColor &colour)
{
    if (!colour.isValid()) {
        return;
    }
    // Written before the sync, so a change to the first tab's set is what the second is derived
    // from. While linked, a colour written into the second tab's set is overwritten by that same
    // sync.
    roleOf(colorsOf(dark), role) = argbOf(colour);
    if (m_secondaryLinked) {
        syncSecondaryFromPrimary();
    }
    Q_EMIT colorsChanged();
}

void CustomThemeEditorModel::loadPreset(const QString &key, bool dark)
{
    const std::optional<AppColorTheme> theme = memberNamed<AppColorTheme>(key);
    // Custom is a real member name and would parse, but it is no preset, so it is turned away like
    // an unknown key.
    if (!theme || *theme == AppColorTheme::Custom) {
        return;
    }
    const ThemePalette &palette = colorThemePalette(*theme, dark ? Brightness::Dark : Brightness::Light);
    colorsOf(dark) = { .background = palette.background, .primary = palette.primary, .accent = palette.accent };
    if (m_secondaryLinked) {
        syncSecondaryFromPrimary();
    }
    Q_EMIT colorsChanged();
}

void CustomThemeEditorModel::link()
{
    // There is no early return when already linked: a repeated call derives the second tab afresh.
    m_secondaryLinked = true;
    syncSecondaryFromPrimary();
    Q_EMIT colorsChanged();
}

void CustomThemeEditorModel::unlink()
{
    if (!m_secondaryLinked) {
        return;
    }
    m_secondaryLinked = false;
    Q_EMIT colorsChanged();
}

void CustomThemeEditorModel::syncSecondaryFromPrimary()
{
    // On a dark desktop the dark set is the source and the light one is replaced; otherwise the
    // reverse. All three colours of the target are overwritten, so its own are gone afterwards.
    if (firstTabDark()) {
        m_light = autoLightColors(m_dark);
    } else {
        m_dark = autoDarkColors(m_light);
    }
}

bool CustomThemeEditorModel::save()
{
    if (!m_services) {
        return false;
    }
    SettingsNotifier &settings = m_services->dependencies().settings;
    try {
        settings.setCustomColors(m_light);
        settings.setCustomDarkLinked(m_secondaryLinked);
        if (!m_secondaryLinked) {
            settings.setCustomDarkColors(m_dark);
        }
    } catch (const std::exception &error) {
        // Reached for std::exception and its subclasses; anything else thrown passes on to the
        // caller. Writes that went through before the refused one are not undone here.
        Q_EMIT saveFailed(m_services->dependencies().catalogue.texts().somethingWentWrong(QString::fromUtf8(error.what())));
        return false;
    }
    Q_EMIT saved();
    return true;
}

} // namespace bw

#include "moc_customthemeeditormodel.cpp"
