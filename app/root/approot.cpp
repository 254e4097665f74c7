#include "app/root/approot.h"

#include "app/platform/filepreferences.h"
#include "app/utils/diagnostics.h"

#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

AppRoot::Seams standardSeams(std::unique_ptr<DeepLinkSource> deepLinks)
{
    Folders folders = Folders::standard();
    // The preferences and the database could not be saved; the program still starts, with defaults.
    if (!folders.ensureExist()) {
        diag(u"Init", u"The application's folders could not be created"_s);
    }
    auto preferences = std::make_unique<FilePreferences>(folders);
    return {
        .folders = std::move(folders),
        .clock = systemClock(),
        .preferences = std::move(preferences),
        .deepLinks = std::move(deepLinks),
        .services = neighbours::NeighbourServices::doNothing(),
    };
}

} // namespace

AppRoot::AppRoot(std::unique_ptr<DeepLinkSource> deepLinks) : AppRoot(standardSeams(std::move(deepLinks)))
{
}

AppRoot::AppRoot(Seams seams)
    : m_folders(std::move(seams.folders))
    , m_clock(seams.clock)
    , m_preferences(std::move(seams.preferences))
    , m_deepLinks(std::move(seams.deepLinks))
    , m_services(std::move(seams.services))
    , m_settings(*m_preferences)
    , m_databases(m_folders, m_clock)
    , m_invites()
    , m_links(m_router.router(), m_invites, m_clock)
    // Linux shows no native splash, so the lifecycle has none to remove.
    , m_lifecycle({ .links = m_links, .linkSource = *m_deepLinks, .databases = m_databases, .settings = m_settings, .services = m_services })
    , m_appearance(m_settings, m_brightness)
    , m_linkNavigation(m_links)
    , m_shell({ .preferences = *m_preferences, .settings = m_settings, .databases = m_databases, .clock = m_clock, .account = m_account })
    , m_controls(*m_preferences)
    , m_overlays({ .router = m_router.router(), .settings = m_settings, .brightness = m_brightness, .databases = m_databases })
    , m_recipeFontScale(*m_preferences)
    , m_onboarding(*m_preferences, m_databases)
    , m_qml(m_router, m_linkNavigation, m_appearance, m_shell, m_controls, m_overlays, m_urlLauncher, m_recipeFontScale, m_onboarding)
{
    if (qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &m_lifecycle, &LifecycleManager::handleApplicationState);
    }
}

Preferences &AppRoot::preferences()
{
    return *m_preferences;
}

const DisplayQuery &AppRoot::displays() const
{
    return m_displays;
}

SettingsNotifier &AppRoot::settings()
{
    return m_settings;
}

DatabaseProviders &AppRoot::databases()
{
    return m_databases;
}

AppRouter &AppRoot::router()
{
    return m_router;
}

DeepLinkDispatcher &AppRoot::links()
{
    return m_links;
}

LifecycleManager &AppRoot::lifecycle()
{
    return m_lifecycle;
}

IngredientSuggestionService &AppRoot::ingredientSuggestions()
{
    return m_ingredientSuggestions;
}

SharedControls &AppRoot::controls()
{
    return m_controls;
}

} // namespace bw
