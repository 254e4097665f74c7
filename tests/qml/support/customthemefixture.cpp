/*
 * Gives the theme editor working settings over an in-memory preferences store, and lets the test
 * look at that store directly. What the editor saves passes through the settings into the store,
 * where the stored methods read it by key. Colours seeded by storeColors take the same path.
 */
#include "tests/qml/support/customthemefixture.h"

#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/theme/qtcolor.h"
#include "tests/support/platform/memorypreferences.h"

#include <QtGlobal>

namespace bw::test {

namespace {

// The texts come from the test program's root, so that must exist before a fixture is made;
// without it the program aborts here.
Catalogue &programCatalogue()
{
    Catalogue *catalogue = Catalogue::program();
    if (!catalogue) {
        qFatal("CustomThemeFixture: the test program made no root");
    }
    return *catalogue;
}

} // namespace

// The order of the members matters: the settings refer to the preferences, and the services to the
// settings and the router. Each is built after what it uses and destroyed before it.
struct CustomThemeFixture::Parts
{
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    Router router;
    SettingsScreenServices services { { .settings = settings, .catalogue = programCatalogue(), .router = router } };
};

CustomThemeFixture::CustomThemeFixture(QObject *parent) : QObject(parent), m_parts(new Parts)
{
}

CustomThemeFixture::~CustomThemeFixture() = default;

SettingsScreenServices *CustomThemeFixture::services() const
{
    return &m_parts->services;
}

QVariant CustomThemeFixture::storedInteger(const QString &key) const
{
    const std::optional<qint64> value = m_parts->preferences.integer(key);
    // The number is handed over as a double, the type of a JavaScript number. A missing value
    // becomes null in QML; an empty QVariant would arrive as undefined and fail a comparison with
    // null.
    return value ? QVariant(double(*value)) : QVariant::fromValue(nullptr);
}

QVariant CustomThemeFixture::storedBoolean(const QString &key) const
{
    const std::optional<bool> value = m_parts->preferences.boolean(key);
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

QVariant CustomThemeFixture::storedText(const QString &key) const
{
    const std::optional<QString> value = m_parts->preferences.string(key);
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

QStringList CustomThemeFixture::storedKeys() const
{
    return m_parts->preferences.keys();
}

void CustomThemeFixture::refuseWrites(bool refusing)
{
    m_parts->preferences.setRefusingSingleWrites(refusing);
}

void CustomThemeFixture::storeColors(const QColor &background, const QColor &primary, const QColor &accent, bool linked)
{
    const SeedColors colors { .background = argbOf(background), .primary = argbOf(primary), .accent = argbOf(accent) };
    m_parts->settings.setCustomColors(colors);
    m_parts->settings.setCustomDarkLinked(linked);
    // When linked, this call writes no dark colours. Otherwise the same three colours are stored
    // as the dark seeds too.
    if (!linked) {
        m_parts->settings.setCustomDarkColors(colors);
    }
}

ThemePreviewColors CustomThemeFixture::preview(const QColor &background, const QColor &primary, const QColor &accent, bool dark)
{
    const SeedColors colors { .background = argbOf(background), .primary = argbOf(primary), .accent = argbOf(accent) };
    // The palette is derived as light whatever the flag says; dark decides only how the card draws
    // it. Nothing is stored.
    return ThemePreviewColors::of(ThemePalette::deriveFrom(colors, Brightness::Light), dark ? Brightness::Dark : Brightness::Light);
}

} // namespace bw::test
