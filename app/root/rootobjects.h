#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The objects are only declared here: the singleton's header goes into the module's type registration,
// which need not parse the router, the theme, the onboarding and the palette. The meta-object code
// needs the whole types of the properties.
Q_MOC_INCLUDE("app/l10n/catalogue.h")
Q_MOC_INCLUDE("app/platform/urllauncher.h")
Q_MOC_INCLUDE("app/ui/screens/import/assistant/aiimportmodel.h")
Q_MOC_INCLUDE("app/ui/screens/import/clip/clipimportmodel.h")
Q_MOC_INCLUDE("app/ui/screens/family/familyscreenmodel.h")
Q_MOC_INCLUDE("app/ui/screens/share/shareviewermodel.h")
Q_MOC_INCLUDE("app/ui/screens/shopping/kroger/krogercallbackmodel.h")
Q_MOC_INCLUDE("app/ui/screens/import/sheet/importsheets.h")
Q_MOC_INCLUDE("app/root/appearance.h")
Q_MOC_INCLUDE("app/platform/platformbrightness.h")
Q_MOC_INCLUDE("app/root/linknavigation.h")
Q_MOC_INCLUDE("app/router/approuter.h")
Q_MOC_INCLUDE("app/ui/screens/craving/cravingservices.h")
Q_MOC_INCLUDE("app/ui/screens/library/libraryunreadableviewmodel.h")
Q_MOC_INCLUDE("app/ui/screens/onboarding/onboardingflow.h")
Q_MOC_INCLUDE("app/ui/screens/pantry/pantryservices.h")
Q_MOC_INCLUDE("app/ui/screens/home/homescreenmodel.h")
Q_MOC_INCLUDE("app/ui/screens/pantrycooking/dinner/pantryhomecard.h")
Q_MOC_INCLUDE("app/ui/screens/planner/plannerservices.h")
Q_MOC_INCLUDE("app/ui/screens/settings/settingsscreenmodel.h")
Q_MOC_INCLUDE("app/ui/screens/shopping/shoppingservices.h")
Q_MOC_INCLUDE("app/ui/screens/recipe/collections/librarylists.h")
Q_MOC_INCLUDE("app/ui/screens/recipe/recipefontscalenotifier.h")
Q_MOC_INCLUDE("app/ui/screens/recipe/recipescreenview.h")
Q_MOC_INCLUDE("app/ui/screens/search/librarysearch.h")
Q_MOC_INCLUDE("app/ui/shell/palette/overlayservices.h")
Q_MOC_INCLUDE("app/ui/shell/shellstate.h")
Q_MOC_INCLUDE("app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h")
Q_MOC_INCLUDE("app/ui/widgets/nutrition/calculation/nutritionsheetservice.h")
Q_MOC_INCLUDE("app/ui/widgets/printing/dialogprinter.h")
Q_MOC_INCLUDE("app/ui/widgets/sharedcontrols.h")
Q_MOC_INCLUDE("app/ui/widgets/recipeimage/serverimageurls.h")
Q_MOC_INCLUDE("app/ui/screens/settings/data/settingsdataservices.h")
Q_MOC_INCLUDE("app/ui/screens/settings/taxonomy/taxonomyservices.h")
Q_MOC_INCLUDE("app/ui/screens/settings/allergies/allergysettingsservices.h")

namespace bw {

class AiImportServices;
class TransferScreenServices;
class FamilyScreenServices;
class AccountScreenServices;
class TrashScreenServices;
class NotificationSettingsServices;
class AboutServices;
class SettingsDataServices;
class TaxonomyServices;
class AllergySettingsServices;
class FamilyJoinScreenServices;
class ShareViewerServices;
class CookingModeServices;
class SignInPrompt;
class CravingServices;
class AppRouter;
class AppSnackbar;
class Appearance;
class PlatformBrightness;
class Catalogue;
class CommandPalette;
class GuidesTipStore;
class BackupReminderBannerServices;
class FamilyShareSheets;
class RecipeShareSheets;
class Haptics;
class QuickFileDialogs;
class LibraryLists;
class LibrarySearch;
class LibraryUnreadableViewModel;
class LinkNavigation;
class MasterDetailWidths;
class OnboardingFlow;
class OverlayServices;
class DinnerServices;
class HomeServices;
class SettingsScreenServices;
class PantryServices;
class PlannerServices;
class ShoppingServices;
class PullToRefresh;
class RecipeFontScaleNotifier;
class RecipeScreenServices;
class ImportSheets;
class ClipImports;
class GroceryLinkServices;
class SubRecipeChooserService;
class DialogPrinter;
class JoinWithLinkDialogs;
namespace nutrition {
class BulkNutritionSheetService;
class NutritionSheetService;
} // namespace nutrition
class CookbookScreens;
class CommunityScreens;
namespace community {
class CommunityWidgetServices;
}
class BarcodeScannerServices;
class ServerImageUrls;
class SharedControls;
class ShellOverlays;
class ShellState;
class ShoppingListGeneratorLauncher;
class UrlLauncher;

// The composition root's objects that QML reaches, as the singleton App: App.router, App.links,
// App.appearance and App.shell. The root makes the one instance before any engine loads a component; every engine
// gets that instance, and none of them owns it.
class RootObjects final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    // The application's one router, which every page of the window follows.
    Q_PROPERTY(bw::AppRouter *router READ router CONSTANT FINAL)
    // The dispatch of incoming links.
    Q_PROPERTY(bw::LinkNavigation *links READ links CONSTANT FINAL)
    // The user's theme, text size and language.
    Q_PROPERTY(bw::Appearance *appearance READ appearance CONSTANT FINAL)
    // Whether the desktop asks for dark colours, which the custom theme editor's tabs follow.
    Q_PROPERTY(bw::PlatformBrightness *platformBrightness READ platformBrightness CONSTANT FINAL)
    // The state the shell's frame, sidebar and tabs share.
    Q_PROPERTY(bw::ShellState *shell READ shell CONSTANT FINAL)
    // The banners: App.snackbar.success(text) and the other kinds.
    Q_PROPERTY(bw::AppSnackbar *snackbar READ snackbar CONSTANT FINAL)
    // The list-pane widths that master-detail layouts remember.
    Q_PROPERTY(bw::MasterDetailWidths *masterDetailWidths READ masterDetailWidths CONSTANT FINAL)
    // What a pull on a list runs besides the screen's own refresh.
    Q_PROPERTY(bw::PullToRefresh *pullToRefresh READ pullToRefresh CONSTANT FINAL)
    // The device's haptic feedback.
    Q_PROPERTY(bw::Haptics *haptics READ haptics CONSTANT FINAL)
    // The program's own file dialogs, which the window's FileDialogHost shows where the desktop has none.
    Q_PROPERTY(bw::QuickFileDialogs *fileDialogs READ fileDialogs CONSTANT FINAL)
    // Whether the guides tip card may still show, which GuidesTipCard reads and writes.
    Q_PROPERTY(bw::GuidesTipStore *guidesTip READ guidesTip CONSTANT FINAL)
    // Whether the command palette and the keyboard shortcuts sheet are shown: App.overlays.openCommandPalette().
    Q_PROPERTY(bw::ShellOverlays *overlays READ overlays CONSTANT FINAL)
    // What the command palette's rows do, and the recipes it lists.
    Q_PROPERTY(bw::CommandPalette *commandPalette READ commandPalette CONSTANT FINAL)
    // Hands mail links and web addresses to the desktop.
    Q_PROPERTY(bw::UrlLauncher *urlLauncher READ urlLauncher CONSTANT FINAL)
    // The size factor of the recipe text in the cooking mode.
    Q_PROPERTY(bw::RecipeFontScaleNotifier *recipeFontScale READ recipeFontScale CONSTANT FINAL)
    // The first-run offer of the starter recipes, which the onboarding book carries out.
    Q_PROPERTY(bw::OnboardingFlow *onboarding READ onboarding CONSTANT FINAL)
    // The screen that says the library could not be read.
    Q_PROPERTY(bw::LibraryUnreadableViewModel *unreadableLibrary READ unreadableLibrary CONSTANT FINAL)
    // The addresses of server photos, looked up once for the process by the recipe pictures.
    Q_PROPERTY(bw::ServerImageUrls *serverImageUrls READ serverImageUrls CONSTANT FINAL)
    // Opens the shopping list generator for a recipe or planned meals, and holds the open one.
    Q_PROPERTY(bw::ShoppingListGeneratorLauncher *shoppingGenerator READ shoppingGenerator CONSTANT FINAL)
    // The planner's selected day and selection, and what its screens work with.
    Q_PROPERTY(bw::PlannerServices *planner READ planner CONSTANT FINAL)
    // The shopping selection, and what the shopping screens work with.
    Q_PROPERTY(bw::ShoppingServices *shopping READ shopping CONSTANT FINAL)
    // The pantry as its screens and controls change it.
    Q_PROPERTY(bw::PantryServices *pantry READ pantry CONSTANT FINAL)
    // What every craving wizard works with: the library and the community feed it searches.
    Q_PROPERTY(bw::CravingServices *craving READ craving CONSTANT FINAL)
    // The library's watched lists (favourites, recently viewed, the cookbooks' names) for its views.
    Q_PROPERTY(bw::LibraryLists *library READ library CONSTANT FINAL)
    // The library search: the query as typed and the results of the last search.
    Q_PROPERTY(bw::LibrarySearch *search READ search CONSTANT FINAL)
    // What every recipe screen works with, and the neighbours it calls.
    Q_PROPERTY(bw::RecipeScreenServices *recipeScreens READ recipeScreens CONSTANT FINAL)
    // What the assistant import screen works with.
    Q_PROPERTY(bw::AiImportServices *aiImport READ aiImport CONSTANT FINAL)
    // What the transfer screen works with.
    Q_PROPERTY(bw::TransferScreenServices *transferScreen READ transferScreen CONSTANT FINAL)
    // What the family join screen works with.
    Q_PROPERTY(bw::FamilyJoinScreenServices *familyJoinScreen READ familyJoinScreen CONSTANT FINAL)
    Q_PROPERTY(bw::ShareViewerServices *shareViewer READ shareViewer CONSTANT FINAL)
    // What every cooking mode screen works with.
    Q_PROPERTY(bw::CookingModeServices *cookingMode READ cookingMode CONSTANT FINAL)
    // The sheet that asks for the sign-in where something needs an account.
    Q_PROPERTY(bw::SignInPrompt *signInPrompt READ signInPrompt CONSTANT FINAL)
    // What every add-recipe sheet works with: its roads, the banners and the preview pages' models.
    Q_PROPERTY(bw::ImportSheets *importSheets READ importSheets CONSTANT FINAL)
    // What every clip import screen works with.
    Q_PROPERTY(bw::ClipImports *clipImports READ clipImports CONSTANT FINAL)
    // The sub-recipe chooser, whose sheets SubRecipeChooserHost shows.
    Q_PROPERTY(bw::SubRecipeChooserService *subRecipeChooser READ subRecipeChooser CONSTANT FINAL)
    Q_PROPERTY(bw::nutrition::NutritionSheetService *nutritionSheets READ nutritionSheets CONSTANT FINAL)
    // The bulk nutrition sheet, whose sheets BulkNutritionSheetHost shows: App.bulkNutrition.showForLibrary()
    // opens it over every cookbook the account may write to.
    Q_PROPERTY(bw::nutrition::BulkNutritionSheetService *bulkNutrition READ bulkNutrition CONSTANT FINAL)
    // The printer dialog of our own, whose dialogs PrinterDialogHost shows where the desktop has no
    // print portal.
    Q_PROPERTY(bw::DialogPrinter *printerDialog READ printerDialog CONSTANT FINAL)
    // The join-with-link dialog, whose dialogs JoinWithLinkDialogHost shows on the shell's requests.
    Q_PROPERTY(bw::JoinWithLinkDialogs *joinWithLink READ joinWithLink CONSTANT FINAL)
    // What every cookbook screen works with: the library, the photo picker and the book look-up.
    Q_PROPERTY(bw::CookbookScreens *cookbookScreens READ cookbookScreens CONSTANT FINAL)
    // What the product barcode scanner works with: the product lookup, the camera and the router.
    Q_PROPERTY(bw::BarcodeScannerServices *barcodeScanner READ barcodeScanner CONSTANT FINAL)
    // What every grocery callback page works with: the link of the grocery account.
    Q_PROPERTY(bw::GroceryLinkServices *groceryLink READ groceryLink CONSTANT FINAL)
    // The texts of the language shown, which every view model that QML makes without a services object
    // of its own is given as its required catalogue, and which signals a change of language.
    Q_PROPERTY(bw::Catalogue *catalogue READ catalogue CONSTANT FINAL)
    // The day's dinner ideas and what the "What can I make?" card sums up.
    Q_PROPERTY(bw::DinnerServices *dinner READ dinner CONSTANT FINAL)
    // What every home page works with: its model is HomeScreenModel { services: App.home }.
    Q_PROPERTY(bw::HomeServices *home READ home CONSTANT FINAL)
    // What the settings screen reads and writes: the settings, the account and the built screens.
    Q_PROPERTY(bw::SettingsScreenServices *settingsScreen READ settingsScreen CONSTANT FINAL)
    // What every community screen works with: the catalogue's client, the account and the router.
    Q_PROPERTY(bw::CommunityScreens *community READ community CONSTANT FINAL)
    // What every backup reminder banner checks: BackupReminderBanner reads it by itself.
    Q_PROPERTY(bw::BackupReminderBannerServices *backupReminder READ backupReminder CONSTANT FINAL)
    // What the family screen works with.
    Q_PROPERTY(bw::FamilyScreenServices *familyScreen READ familyScreen CONSTANT FINAL)
    // What the settings screens' data actions run over.
    Q_PROPERTY(bw::SettingsDataServices *settingsData READ settingsData CONSTANT FINAL)
    // What the allergy settings screen runs over.
    Q_PROPERTY(bw::AllergySettingsServices *allergySettings READ allergySettings CONSTANT FINAL)
    // The family share sheets of lists and cookbooks, which FamilyShareSheetHost shows, with the leave
    // question of shared cookbooks.
    Q_PROPERTY(bw::FamilyShareSheets *familySheets READ familySheets CONSTANT FINAL)
    Q_PROPERTY(bw::RecipeShareSheets *recipeShareSheets READ recipeShareSheets CONSTANT FINAL)
    // What the account screen works with.
    Q_PROPERTY(bw::AccountScreenServices *accountScreen READ accountScreen CONSTANT FINAL)
    // What the community controls reach: the client, the account and the web photos.
    Q_PROPERTY(bw::community::CommunityWidgetServices *communityWidgets READ communityWidgets CONSTANT FINAL)
    // What the screens that manage categories, courses and tags work with.
    Q_PROPERTY(bw::TaxonomyServices *taxonomy READ taxonomy CONSTANT FINAL)
    Q_PROPERTY(bw::TrashScreenServices *trashScreen READ trashScreen CONSTANT FINAL)
    // What the notification settings screen works with.
    Q_PROPERTY(bw::NotificationSettingsServices *notificationSettings READ notificationSettings CONSTANT FINAL)
    // What the about screen works with.
    Q_PROPERTY(bw::AboutServices *about READ about CONSTANT FINAL)

public:
    // The composition root's objects that QML reaches, each named.
    struct Dependencies
    {
        AppRouter &router;
        LinkNavigation &links;
        Appearance &appearance;
        PlatformBrightness &platformBrightness;
        ShellState &shell;
        SharedControls &controls;
        OverlayServices &overlays;
        UrlLauncher &urlLauncher;
        RecipeFontScaleNotifier &recipeFontScale;
        OnboardingFlow &onboarding;
        LibraryUnreadableViewModel &unreadableLibrary;
        ServerImageUrls &serverImageUrls;
        ShoppingListGeneratorLauncher &shoppingGenerator;
        PlannerServices &planner;
        ShoppingServices &shopping;
        PantryServices &pantry;
        CravingServices &craving;
        LibraryLists &library;
        LibrarySearch &search;
        RecipeScreenServices &recipeScreens;
        AiImportServices &aiImport;
        TransferScreenServices &transferScreen;
        FamilyJoinScreenServices &familyJoinScreen;
        ShareViewerServices &shareViewer;
        CookingModeServices &cookingMode;
        SignInPrompt &signInPrompt;
        ImportSheets &importSheets;
        ClipImports &clipImports;
        SubRecipeChooserService &subRecipeChooser;
        nutrition::NutritionSheetService &nutritionSheets;
        nutrition::BulkNutritionSheetService &bulkNutritionSheets;
        DialogPrinter &printerDialog;
        JoinWithLinkDialogs &joinWithLink;
        CookbookScreens &cookbookScreens;
        BarcodeScannerServices &barcodeScanner;
        GroceryLinkServices &groceryLink;
        Catalogue &catalogue;
        DinnerServices &dinner;
        HomeServices &home;
        BackupReminderBannerServices &backupReminder;
        FamilyScreenServices &familyScreen;
        FamilyShareSheets &familySheets;
        RecipeShareSheets &recipeShareSheets;
        AccountScreenServices &accountScreen;
        TrashScreenServices &trashScreen;
        SettingsDataServices &settingsData;
        SettingsScreenServices &settingsScreen;
        CommunityScreens &community;
        community::CommunityWidgetServices &communityWidgets;
        TaxonomyServices &taxonomy;
        AllergySettingsServices &allergySettings;
        NotificationSettingsServices &notificationSettings;
        AboutServices &about;
    };

    // Only one may exist at a time; the objects must outlive it.
    explicit RootObjects(Dependencies objects);
    ~RootObjects() override;

    // The instance the composition root made; Qt 6.4 cannot be handed an instance for a singleton, so
    // the root's constructor leaves it where this finds it.
    static RootObjects *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] AppRouter *router() const;
    [[nodiscard]] LinkNavigation *links() const;
    [[nodiscard]] Appearance *appearance() const;
    [[nodiscard]] PlatformBrightness *platformBrightness() const;
    [[nodiscard]] ShellState *shell() const;
    [[nodiscard]] AppSnackbar *snackbar() const;
    [[nodiscard]] MasterDetailWidths *masterDetailWidths() const;
    [[nodiscard]] PullToRefresh *pullToRefresh() const;
    [[nodiscard]] Haptics *haptics() const;
    [[nodiscard]] QuickFileDialogs *fileDialogs() const;
    [[nodiscard]] GuidesTipStore *guidesTip() const;
    [[nodiscard]] ShellOverlays *overlays() const;
    [[nodiscard]] CommandPalette *commandPalette() const;
    [[nodiscard]] UrlLauncher *urlLauncher() const;
    [[nodiscard]] RecipeFontScaleNotifier *recipeFontScale() const;
    [[nodiscard]] OnboardingFlow *onboarding() const;
    [[nodiscard]] LibraryUnreadableViewModel *unreadableLibrary() const;
    [[nodiscard]] ServerImageUrls *serverImageUrls() const;
    [[nodiscard]] ShoppingListGeneratorLauncher *shoppingGenerator() const;
    [[nodiscard]] PlannerServices *planner() const;
    [[nodiscard]] ShoppingServices *shopping() const;
    [[nodiscard]] PantryServices *pantry() const;
    [[nodiscard]] CravingServices *craving() const;
    [[nodiscard]] LibraryLists *library() const;
    [[nodiscard]] LibrarySearch *search() const;
    [[nodiscard]] RecipeScreenServices *recipeScreens() const;
    [[nodiscard]] AiImportServices *aiImport() const;
    [[nodiscard]] TransferScreenServices *transferScreen() const;
    [[nodiscard]] FamilyJoinScreenServices *familyJoinScreen() const;
    [[nodiscard]] ShareViewerServices *shareViewer() const;
    [[nodiscard]] CookingModeServices *cookingMode() const;
    [[nodiscard]] SignInPrompt *signInPrompt() const;
    [[nodiscard]] ImportSheets *importSheets() const;
    [[nodiscard]] ClipImports *clipImports() const;
    [[nodiscard]] SubRecipeChooserService *subRecipeChooser() const;
    [[nodiscard]] nutrition::NutritionSheetService *nutritionSheets() const;
    [[nodiscard]] nutrition::BulkNutritionSheetService *bulkNutrition() const;
    [[nodiscard]] DialogPrinter *printerDialog() const;
    [[nodiscard]] JoinWithLinkDialogs *joinWithLink() const;
    [[nodiscard]] CookbookScreens *cookbookScreens() const;
    [[nodiscard]] BarcodeScannerServices *barcodeScanner() const;
    [[nodiscard]] GroceryLinkServices *groceryLink() const;
    [[nodiscard]] Catalogue *catalogue() const;
    [[nodiscard]] DinnerServices *dinner() const;
    [[nodiscard]] HomeServices *home() const;
    [[nodiscard]] SettingsScreenServices *settingsScreen() const;
    [[nodiscard]] CommunityScreens *community() const;
    [[nodiscard]] BackupReminderBannerServices *backupReminder() const;
    [[nodiscard]] FamilyScreenServices *familyScreen() const;
    [[nodiscard]] AccountScreenServices *accountScreen() const;
    [[nodiscard]] community::CommunityWidgetServices *communityWidgets() const;
    [[nodiscard]] TrashScreenServices *trashScreen() const;
    [[nodiscard]] NotificationSettingsServices *notificationSettings() const;
    [[nodiscard]] AboutServices *about() const;
    [[nodiscard]] SettingsDataServices *settingsData() const;
    [[nodiscard]] AllergySettingsServices *allergySettings() const;
    [[nodiscard]] FamilyShareSheets *familySheets() const;
    [[nodiscard]] RecipeShareSheets *recipeShareSheets() const;
    [[nodiscard]] TaxonomyServices *taxonomy() const;

private:
    Dependencies m_objects;
};

} // namespace bw
