/*
 * Puts the composition root's objects within reach of QML through a single object, App. The
 * constructor copies a bundle of references, records itself in a file-wide pointer and marks
 * objects as belonging to C++. An engine then calls create(), which reads that pointer, and QML
 * goes on from there through the accessors. The accessors build nothing: they return addresses of
 * objects made beforehand. App must therefore exist before an engine first asks for it, and the
 * engines must be gone before it is destroyed.
 */
#include "app/root/rootobjects.h"

#include "app/l10n/catalogue.h"
#include "app/platform/platformbrightness.h"
#include "app/platform/urllauncher.h"
#include "app/root/appearance.h"
#include "app/root/linknavigation.h"
#include "app/router/approuter.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/family/familyjoinscreenmodel.h"
#include "app/ui/screens/family/familyscreenmodel.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "app/ui/screens/import/clip/clipimportmodel.h"
#include "app/ui/screens/import/sheet/importsheets.h"
#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"
#include "app/ui/screens/library/libraryunreadableviewmodel.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/pantry/pantryservices.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "app/ui/screens/recipe/recipefontscalenotifier.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"
#include "app/ui/screens/settings/about/aboutscreenmodel.h"
#include "app/ui/screens/settings/account/accountscreenservices.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"
#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/screens/share/shareviewermodel.h"
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/shell/palette/overlayservices.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/shell/signinprompt.h"
#include "app/ui/widgets/backup_reminder_banner/backupreminderbannerservices.h"
#include "app/ui/widgets/community/communitywidgetsqml.h"
#include "app/ui/widgets/family_share_sheet/familysharesheets.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"
#include "app/ui/widgets/printing/dialogprinter.h"
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"
#include "app/ui/widgets/recipeimage/serverimageurls.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/ui/widgets/subrecipechooser/subrecipechooser.h"
#include "app/utils/diagnostics.h"

#include <QJSEngine>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The link between the constructor and create(). create() is static and receives only engines, so
// it has no other way to find the object. The pointer owns nothing and has no lock: the
// constructor sets it, the destructor clears it, and create() only reads it.
RootObjects *theInstance = nullptr;

} // namespace

// Copying the bundle copies references, so the parameter and m_objects name the same objects, and
// a mark set through one holds for what the accessors return through the other. The body already
// calls into the controls, overlays, planner, shopping and recipe screen objects, so these must be
// fully constructed by now, not merely have an address.
RootObjects::RootObjects(Dependencies objects) : m_objects(objects)
{
    // The rule is one object at a time, not one per process run: the destructor clears the
    // pointer, so a test may make a root, destroy it and make another. A second root made while
    // the first still lives stops a debug build here.
    Q_ASSERT_X(!theInstance, "RootObjects", "there is one composition root per process");
    theInstance = this;
    // The objects belong to the composition root: no engine may collect them when it lets go of them.
    for (QObject *object : { static_cast<QObject *>(this),
             static_cast<QObject *>(&objects.router),
             static_cast<QObject *>(&objects.links),
             static_cast<QObject *>(&objects.appearance),
             static_cast<QObject *>(&objects.platformBrightness),
             static_cast<QObject *>(&objects.shell),
             static_cast<QObject *>(&objects.controls.snackbar()),
             static_cast<QObject *>(&objects.controls.masterDetailWidths()),
             static_cast<QObject *>(&objects.controls.pullToRefresh()),
             static_cast<QObject *>(&objects.controls.haptics()),
             static_cast<QObject *>(&objects.controls.fileDialogs()),
             static_cast<QObject *>(&objects.controls.guidesTip()),
             static_cast<QObject *>(&objects.overlays.overlays()),
             static_cast<QObject *>(&objects.overlays.commandPalette()),
             static_cast<QObject *>(&objects.urlLauncher),
             static_cast<QObject *>(&objects.recipeFontScale),
             static_cast<QObject *>(&objects.onboarding),
             static_cast<QObject *>(&objects.unreadableLibrary),
             static_cast<QObject *>(&objects.serverImageUrls),
             static_cast<QObject *>(&objects.shoppingGenerator),
             static_cast<QObject *>(&objects.planner),
             static_cast<QObject *>(objects.planner.selectedDate()),
             static_cast<QObject *>(objects.planner.selection()),
             static_cast<QObject *>(&objects.shopping),
             static_cast<QObject *>(objects.shopping.selection()),
             static_cast<QObject *>(&objects.library),
             static_cast<QObject *>(&objects.recipeScreens),
             static_cast<QObject *>(objects.recipeScreens.neighbourSet()),
             static_cast<QObject *>(&objects.aiImport),
             static_cast<QObject *>(&objects.transferScreen),
             static_cast<QObject *>(&objects.familyJoinScreen),
             static_cast<QObject *>(&objects.shareViewer),
             static_cast<QObject *>(&objects.cookingMode),
             static_cast<QObject *>(&objects.signInPrompt),
             static_cast<QObject *>(&objects.importSheets),
             static_cast<QObject *>(&objects.clipImports),
             static_cast<QObject *>(&objects.subRecipeChooser),
             static_cast<QObject *>(&objects.nutritionSheets),
             static_cast<QObject *>(&objects.bulkNutritionSheets),
             static_cast<QObject *>(&objects.printerDialog),
             static_cast<QObject *>(&objects.joinWithLink),
             static_cast<QObject *>(&objects.cookbookScreens),
             static_cast<QObject *>(&objects.barcodeScanner),
             static_cast<QObject *>(&objects.groceryLink),
             static_cast<QObject *>(&objects.catalogue),
             static_cast<QObject *>(&objects.backupReminder),
             static_cast<QObject *>(&objects.familyScreen),
             static_cast<QObject *>(&objects.familySheets),
             static_cast<QObject *>(&objects.recipeShareSheets),
             static_cast<QObject *>(&objects.accountScreen),
             static_cast<QObject *>(&objects.communityWidgets),
             static_cast<QObject *>(&objects.trashScreen),
             static_cast<QObject *>(&objects.settingsData),
             static_cast<QObject *>(&objects.settingsScreen),
             static_cast<QObject *>(&objects.community),
             static_cast<QObject *>(&objects.taxonomy),
             static_cast<QObject *>(&objects.allergySettings),
             static_cast<QObject *>(&objects.notificationSettings),
             static_cast<QObject *>(&objects.about) }) {
        // Without an explicit mark, an engine takes over a parentless object that an invokable
        // call or a singleton factory returns, and may delete it while the root still holds it.
        // The call is static, so it works before any engine exists. The mark covers one object and
        // not those it hands out, which is why the planner's date and selection, the shopping
        // selection and the recipe neighbours have entries of their own. The casts give the braced
        // list one element type, which the loop needs to deduce it.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
}

// Destroys none of the listed objects; the bundle holds only references and their owner ends them.
// From here on create() answers null again.
RootObjects::~RootObjects()
{
    theInstance = nullptr;
}

// Like the accessors below, this is const yet returns a pointer through which the object can be
// changed: the bundle's members are references, and constness does not pass through a reference.
// The address of a reference is not null, so callers need no null check, but the pointer is good
// only as long as the composition root keeps the object.
RecipeScreenServices *RootObjects::recipeScreens() const
{
    return &m_objects.recipeScreens;
}

AiImportServices *RootObjects::aiImport() const
{
    return &m_objects.aiImport;
}

TransferScreenServices *RootObjects::transferScreen() const
{
    return &m_objects.transferScreen;
}

FamilyJoinScreenServices *RootObjects::familyJoinScreen() const
{
    return &m_objects.familyJoinScreen;
}

ShareViewerServices *RootObjects::shareViewer() const
{
    return &m_objects.shareViewer;
}

CookingModeServices *RootObjects::cookingMode() const
{
    return &m_objects.cookingMode;
}

SignInPrompt *RootObjects::signInPrompt() const
{
    return &m_objects.signInPrompt;
}

ImportSheets *RootObjects::importSheets() const
{
    return &m_objects.importSheets;
}

ClipImports *RootObjects::clipImports() const
{
    return &m_objects.clipImports;
}

SubRecipeChooserService *RootObjects::subRecipeChooser() const
{
    return &m_objects.subRecipeChooser;
}

nutrition::NutritionSheetService *RootObjects::nutritionSheets() const
{
    return &m_objects.nutritionSheets;
}

nutrition::BulkNutritionSheetService *RootObjects::bulkNutrition() const
{
    return &m_objects.bulkNutritionSheets;
}

DialogPrinter *RootObjects::printerDialog() const
{
    return &m_objects.printerDialog;
}

JoinWithLinkDialogs *RootObjects::joinWithLink() const
{
    return &m_objects.joinWithLink;
}

CookbookScreens *RootObjects::cookbookScreens() const
{
    return &m_objects.cookbookScreens;
}

// Returns the scanner's services and not a camera scanner, so a device without a camera does not
// show up as a null here.
BarcodeScannerServices *RootObjects::barcodeScanner() const
{
    return &m_objects.barcodeScanner;
}

Catalogue *RootObjects::catalogue() const
{
    return &m_objects.catalogue;
}

// The factory that the QML engine calls when it first needs the singleton. Both arguments are
// ignored on purpose: with two engines in one process, both receive the same pointer and so share
// one state. Neither engine deletes it, because the constructor marked this object as belonging to
// C++.
RootObjects *RootObjects::create(QQmlEngine *, QJSEngine *)
{
    // Using App too early is reported but does not stop the program: the line is logged and the
    // null pointer is returned, so bindings that read App find nothing there.
    if (!theInstance) {
        diag(u"Init", u"App was used before the composition root was made"_s);
    }
    return theInstance;
}

AppRouter *RootObjects::router() const
{
    return &m_objects.router;
}

// Hands out the wrapper and not the DeepLinkDispatcher itself. QML gets the dispatcher's window
// requests as the wrapper's signal, and the splash screen gets the dispatcher through it.
LinkNavigation *RootObjects::links() const
{
    return &m_objects.links;
}

Appearance *RootObjects::appearance() const
{
    return &m_objects.appearance;
}

PlatformBrightness *RootObjects::platformBrightness() const
{
    return &m_objects.platformBrightness;
}

ShellState *RootObjects::shell() const
{
    return &m_objects.shell;
}

// This and the next five accessors ask the shared controls at every call instead of keeping a
// pointer. The constructor marked the objects that the controls returned at that time, so the
// controls must go on returning those same objects; a replacement would reach QML without the
// mark.
AppSnackbar *RootObjects::snackbar() const
{
    return &m_objects.controls.snackbar();
}

MasterDetailWidths *RootObjects::masterDetailWidths() const
{
    return &m_objects.controls.masterDetailWidths();
}

PullToRefresh *RootObjects::pullToRefresh() const
{
    return &m_objects.controls.pullToRefresh();
}

Haptics *RootObjects::haptics() const
{
    return &m_objects.controls.haptics();
}

QuickFileDialogs *RootObjects::fileDialogs() const
{
    return &m_objects.controls.fileDialogs();
}

GuidesTipStore *RootObjects::guidesTip() const
{
    return &m_objects.controls.guidesTip();
}

// Works as the shared controls' accessors do: the overlay services are asked each time, here and
// for the command palette, and must keep giving the objects marked at construction.
ShellOverlays *RootObjects::overlays() const
{
    return &m_objects.overlays.overlays();
}

CommandPalette *RootObjects::commandPalette() const
{
    return &m_objects.overlays.commandPalette();
}

UrlLauncher *RootObjects::urlLauncher() const
{
    return &m_objects.urlLauncher;
}

RecipeFontScaleNotifier *RootObjects::recipeFontScale() const
{
    return &m_objects.recipeFontScale;
}

OnboardingFlow *RootObjects::onboarding() const
{
    return &m_objects.onboarding;
}

LibraryUnreadableViewModel *RootObjects::unreadableLibrary() const
{
    return &m_objects.unreadableLibrary;
}

ServerImageUrls *RootObjects::serverImageUrls() const
{
    return &m_objects.serverImageUrls;
}

ShoppingListGeneratorLauncher *RootObjects::shoppingGenerator() const
{
    return &m_objects.shoppingGenerator;
}

// QML can go on from here to the selected date and the selection, which the constructor marked
// separately. The planner must keep those two objects for its whole life.
PlannerServices *RootObjects::planner() const
{
    return &m_objects.planner;
}

ShoppingServices *RootObjects::shopping() const
{
    return &m_objects.shopping;
}

// Not to be confused with AppRoot::pantry(), which returns PantryService, the store. This is
// PantryServices, another type with a name one letter longer.
PantryServices *RootObjects::pantry() const
{
    return &m_objects.pantry;
}

DinnerServices *RootObjects::dinner() const
{
    return &m_objects.dinner;
}

BackupReminderBannerServices *RootObjects::backupReminder() const
{
    return &m_objects.backupReminder;
}

// A different object from familySheets() further down: this one is of type FamilyScreenServices,
// that one of type FamilyShareSheets.
FamilyScreenServices *RootObjects::familyScreen() const
{
    return &m_objects.familyScreen;
}

community::CommunityWidgetServices *RootObjects::communityWidgets() const
{
    return &m_objects.communityWidgets;
}

AccountScreenServices *RootObjects::accountScreen() const
{
    return &m_objects.accountScreen;
}

TaxonomyServices *RootObjects::taxonomy() const
{
    return &m_objects.taxonomy;
}

TrashScreenServices *RootObjects::trashScreen() const
{
    return &m_objects.trashScreen;
}

NotificationSettingsServices *RootObjects::notificationSettings() const
{
    return &m_objects.notificationSettings;
}

AboutServices *RootObjects::about() const
{
    return &m_objects.about;
}

SettingsDataServices *RootObjects::settingsData() const
{
    return &m_objects.settingsData;
}

AllergySettingsServices *RootObjects::allergySettings() const
{
    return &m_objects.allergySettings;
}

HomeServices *RootObjects::home() const
{
    return &m_objects.home;
}

SettingsScreenServices *RootObjects::settingsScreen() const
{
    return &m_objects.settingsScreen;
}

// Three types lie close together here: CommunityScreens from this accessor,
// CommunityWidgetServices from communityWidgets(), and the catalogue's client CommunityService,
// which C++ code gets from AppRoot::community().
CommunityScreens *RootObjects::community() const
{
    return &m_objects.community;
}

CravingServices *RootObjects::craving() const
{
    return &m_objects.craving;
}

LibraryLists *RootObjects::library() const
{
    return &m_objects.library;
}

LibrarySearch *RootObjects::search() const
{
    return &m_objects.search;
}

// Returns GroceryLinkServices, while AppRoot::grocery() returns the GroceryService that holds the
// account's link.
GroceryLinkServices *RootObjects::groceryLink() const
{
    return &m_objects.groceryLink;
}

FamilyShareSheets *RootObjects::familySheets() const
{
    return &m_objects.familySheets;
}

RecipeShareSheets *RootObjects::recipeShareSheets() const
{
    return &m_objects.recipeShareSheets;
}

} // namespace bw

#include "moc_rootobjects.cpp"
