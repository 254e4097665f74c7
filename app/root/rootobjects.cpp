#include "app/root/rootobjects.h"

#include "app/l10n/catalogue.h"
#include "app/platform/urllauncher.h"
#include "app/root/appearance.h"
#include "app/root/linknavigation.h"
#include "app/router/approuter.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/import/aiimportmodel.h"
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "app/ui/screens/import/clip_import_screen/clipimportmodel.h"
#include "app/ui/screens/library/libraryunreadableviewmodel.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/recipefontscalenotifier.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/screens/shopping/shoppinglistgeneratorlauncher.h"
#include "app/ui/shell/palette/overlayservices.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/recipe_image/serverimageurls.h"
#include "app/ui/widgets/new_recipe_dialog/importsheets.h"
#include "app/ui/widgets/sub_recipe_chooser/subrecipechooser.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/utils/diagnostics.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

RootObjects *theInstance = nullptr;

} // namespace

RootObjects::RootObjects(AppRouter &router,
    LinkNavigation &links,
    Appearance &appearance,
    ShellState &shell,
    SharedControls &controls,
    OverlayServices &overlays,
    UrlLauncher &urlLauncher,
    RecipeFontScaleNotifier &recipeFontScale,
    OnboardingFlow &onboarding,
    LibraryUnreadableViewModel &unreadableLibrary,
    ServerImageUrls &serverImageUrls,
    ShoppingListGeneratorLauncher &shoppingGenerator,
    PlannerServices &planner,
    ShoppingServices &shopping,
    LibraryLists &library,
    LibrarySearch &search,
    RecipeScreenServices &recipeScreens,
    AiImportServices &aiImport,
    CookingModeServices &cookingMode,
    ImportSheets &importSheets,
    ClipImports &clipImports,
    SubRecipeChooserService &subRecipeChooser,
    CookbookScreens &cookbookScreens,
    GroceryLinkServices &groceryLink,
    Catalogue &catalogue)
    : m_router(router)
    , m_links(links)
    , m_appearance(appearance)
    , m_shell(shell)
    , m_controls(controls)
    , m_overlays(overlays)
    , m_urlLauncher(urlLauncher)
    , m_recipeFontScale(recipeFontScale)
    , m_onboarding(onboarding)
    , m_unreadableLibrary(unreadableLibrary)
    , m_serverImageUrls(serverImageUrls)
    , m_shoppingGenerator(shoppingGenerator)
    , m_planner(planner)
    , m_shopping(shopping)
    , m_library(library)
    , m_search(search)
    , m_recipeScreens(recipeScreens)
    , m_aiImport(aiImport)
    , m_cookingMode(cookingMode)
    , m_importSheets(importSheets)
    , m_clipImports(clipImports)
    , m_subRecipeChooser(subRecipeChooser)
    , m_cookbookScreens(cookbookScreens)
    , m_groceryLink(groceryLink)
    , m_catalogue(catalogue)
{
    Q_ASSERT_X(!theInstance, "RootObjects", "there is one composition root per process");
    theInstance = this;
    // The objects belong to the composition root: no engine may collect them when it lets go of them.
    for (QObject *object : { static_cast<QObject *>(this),
             static_cast<QObject *>(&router),
             static_cast<QObject *>(&links),
             static_cast<QObject *>(&appearance),
             static_cast<QObject *>(&shell),
             static_cast<QObject *>(&controls.snackbar()),
             static_cast<QObject *>(&controls.masterDetailWidths()),
             static_cast<QObject *>(&controls.pullToRefresh()),
             static_cast<QObject *>(&controls.haptics()),
             static_cast<QObject *>(&controls.fileDialogs()),
             static_cast<QObject *>(&controls.guidesTip()),
             static_cast<QObject *>(&overlays.overlays()),
             static_cast<QObject *>(&overlays.commandPalette()),
             static_cast<QObject *>(&urlLauncher),
             static_cast<QObject *>(&recipeFontScale),
             static_cast<QObject *>(&onboarding),
             static_cast<QObject *>(&unreadableLibrary),
             static_cast<QObject *>(&serverImageUrls),
             static_cast<QObject *>(&shoppingGenerator),
             static_cast<QObject *>(&planner),
             static_cast<QObject *>(planner.selectedDate()),
             static_cast<QObject *>(planner.selection()),
             static_cast<QObject *>(&shopping),
             static_cast<QObject *>(shopping.selection()),
             static_cast<QObject *>(&library),
             static_cast<QObject *>(&recipeScreens),
             static_cast<QObject *>(recipeScreens.neighbourSet()),
             static_cast<QObject *>(&aiImport),
             static_cast<QObject *>(&cookingMode),
             static_cast<QObject *>(&importSheets),
             static_cast<QObject *>(&clipImports),
             static_cast<QObject *>(&subRecipeChooser),
             static_cast<QObject *>(&cookbookScreens),
             static_cast<QObject *>(&groceryLink),
             static_cast<QObject *>(&catalogue) }) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
}

RootObjects::~RootObjects()
{
    theInstance = nullptr;
}

RecipeScreenServices *RootObjects::recipeScreens() const
{
    return &m_recipeScreens;
}

AiImportServices *RootObjects::aiImport() const
{
    return &m_aiImport;
}

CookingModeServices *RootObjects::cookingMode() const
{
    return &m_cookingMode;
}

ImportSheets *RootObjects::importSheets() const
{
    return &m_importSheets;
}

ClipImports *RootObjects::clipImports() const
{
    return &m_clipImports;
}

SubRecipeChooserService *RootObjects::subRecipeChooser() const
{
    return &m_subRecipeChooser;
}

CookbookScreens *RootObjects::cookbookScreens() const
{
    return &m_cookbookScreens;
}

Catalogue *RootObjects::catalogue() const
{
    return &m_catalogue;
}

RootObjects *RootObjects::create(QQmlEngine *, QJSEngine *)
{
    if (!theInstance) {
        diag(u"Init", u"App was used before the composition root was made"_s);
    }
    return theInstance;
}

AppRouter *RootObjects::router() const
{
    return &m_router;
}

LinkNavigation *RootObjects::links() const
{
    return &m_links;
}

Appearance *RootObjects::appearance() const
{
    return &m_appearance;
}

ShellState *RootObjects::shell() const
{
    return &m_shell;
}

AppSnackbar *RootObjects::snackbar() const
{
    return &m_controls.snackbar();
}

MasterDetailWidths *RootObjects::masterDetailWidths() const
{
    return &m_controls.masterDetailWidths();
}

PullToRefresh *RootObjects::pullToRefresh() const
{
    return &m_controls.pullToRefresh();
}

Haptics *RootObjects::haptics() const
{
    return &m_controls.haptics();
}

QuickFileDialogs *RootObjects::fileDialogs() const
{
    return &m_controls.fileDialogs();
}

GuidesTipStore *RootObjects::guidesTip() const
{
    return &m_controls.guidesTip();
}

ShellOverlays *RootObjects::overlays() const
{
    return &m_overlays.overlays();
}

CommandPalette *RootObjects::commandPalette() const
{
    return &m_overlays.commandPalette();
}

UrlLauncher *RootObjects::urlLauncher() const
{
    return &m_urlLauncher;
}

RecipeFontScaleNotifier *RootObjects::recipeFontScale() const
{
    return &m_recipeFontScale;
}

OnboardingFlow *RootObjects::onboarding() const
{
    return &m_onboarding;
}

LibraryUnreadableViewModel *RootObjects::unreadableLibrary() const
{
    return &m_unreadableLibrary;
}

ServerImageUrls *RootObjects::serverImageUrls() const
{
    return &m_serverImageUrls;
}

ShoppingListGeneratorLauncher *RootObjects::shoppingGenerator() const
{
    return &m_shoppingGenerator;
}

PlannerServices *RootObjects::planner() const
{
    return &m_planner;
}

ShoppingServices *RootObjects::shopping() const
{
    return &m_shopping;
}

LibraryLists *RootObjects::library() const
{
    return &m_library;
}

LibrarySearch *RootObjects::search() const
{
    return &m_search;
}

GroceryLinkServices *RootObjects::groceryLink() const
{
    return &m_groceryLink;
}

} // namespace bw

#include "moc_rootobjects.cpp"
