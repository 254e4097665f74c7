#pragma once

#include "app/lifecycle/lifecyclemanager.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/clock.h"
#include "app/platform/deeplinksource.h"
#include "app/platform/desktopurllauncher.h"
#include "app/platform/displayquery.h"
#include "app/platform/folders.h"
#include "app/platform/platformbrightness.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/appearance.h"
#include "app/root/linknavigation.h"
#include "app/root/rootobjects.h"
#include "app/router/approuter.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/router/invitelinks.h"
#include "app/services/ingredientsuggestionservice.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/recipe/recipefontscalenotifier.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/palette/overlayservices.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <memory>

namespace bw {

// The composition root: the process's long-lived objects, built once by hand in dependency order and
// destroyed in the reverse order. The program makes one over the user's folders and preferences; tests
// make one over seams of their own. Make it before any engine loads a component of the module, and let
// every engine go before it ends.
class AppRoot
{
public:
    // What comes from outside the process.
    struct Seams
    {
        Folders folders;
        // Must outlive the root.
        Clock &clock;
        std::unique_ptr<Preferences> preferences;
        std::unique_ptr<DeepLinkSource> deepLinks;
        neighbours::NeighbourServices services;
    };

    // The user's standard folders, the preferences file in them and the system clock; stand-ins for the
    // services of the subsystems that are not built yet.
    explicit AppRoot(std::unique_ptr<DeepLinkSource> deepLinks);
    explicit AppRoot(Seams seams);
    AppRoot(const AppRoot &) = delete;
    AppRoot &operator=(const AppRoot &) = delete;

    [[nodiscard]] Preferences &preferences();
    [[nodiscard]] const DisplayQuery &displays() const;
    [[nodiscard]] SettingsNotifier &settings();
    [[nodiscard]] DatabaseProviders &databases();
    [[nodiscard]] AppRouter &router();
    [[nodiscard]] DeepLinkDispatcher &links();
    [[nodiscard]] LifecycleManager &lifecycle();
    // The ingredient names behind the shopping screens' type-ahead, from the program's own assets.
    [[nodiscard]] IngredientSuggestionService &ingredientSuggestions();
    // The banner queue and the other objects behind the shared controls.
    [[nodiscard]] SharedControls &controls();

private:
    Folders m_folders;
    Clock &m_clock;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<DeepLinkSource> m_deepLinks;
    neighbours::NeighbourServices m_services;
    ScreenDisplayQuery m_displays;
    SettingsNotifier m_settings;
    DatabaseProviders m_databases;
    AppRouter m_router;
    AppSchemeInviteLinkParser m_invites;
    DeepLinkDispatcher m_links;
    LifecycleManager m_lifecycle;
    IngredientSuggestionService m_ingredientSuggestions;
    PortalPlatformBrightness m_brightness;
    Appearance m_appearance;
    LinkNavigation m_linkNavigation;
    // Until the account subsystem provides it, nobody is signed in.
    SignedOutAccountStatus m_account;
    ShellState m_shell;
    SharedControls m_controls;
    OverlayServices m_overlays;
    DesktopUrlLauncher m_urlLauncher;
    RecipeFontScaleNotifier m_recipeFontScale;
    OnboardingFlow m_onboarding;
    RootObjects m_qml;
};

} // namespace bw
