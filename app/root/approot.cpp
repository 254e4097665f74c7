#include "app/root/approot.h"
#include "app/platform/applifecycle.h"
#include "app/platform/desktopclipboard.h"
#include "app/platform/mailsystemshare.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/ui/screens/family/familyjoinscreenmodel.h"
#include "app/ui/screens/family/familyscreenmodel.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "app/ui/screens/import/transfer_screen/transferscreenmodel.h"
#include "app/ui/screens/settings/account/accountscreenservices.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/screens/share/shareviewermodel.h"

#include "app/lifecycle/communityupdatesseam.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/platform/cookingtimeralerts.h"
#include "app/platform/screensaverwakelock.h"
#include "app/platform/speechrecognizer.h"
#include "app/platform/systemuimode.h"
#include "app/providers/cookhistoryprovider.h"
#include "app/router/homewidgetlinks.h"
#include "app/services/homewidgets/homewidgetservice.h"
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "app/ui/screens/recipe/cooking/timerticker.h"
#include "app/ui/widgets/oneshottimers.h"
#ifdef BRINDLEWICK_HAVE_VOICE
#include "app/platform/microphonefeed.h"
#include "app/platform/pocketsphinxrecognizer.h"
#endif
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/camera/camerabarcodescanner.h"
#include "app/platform/desktopurllauncher.h"
#include "app/platform/displayquery.h"
#include "app/platform/filepreferences.h"
#include "app/platform/keyringsecurestore.h"
#include "app/platform/platformbrightness.h"
#include "app/platform/portalfilechooser.h"
#include "app/platform/portalprinter.h"
#include "app/providers/cookbookprovider.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/dismissedallergywarnings.h"
#include "app/providers/pantrynotifier.h"
#include "app/providers/recentlyboughtprovider.h"
#include "app/providers/selectedcookbook.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/accountservices.h"
#include "app/root/appearance.h"
#include "app/root/collabseams.h"
#include "app/root/linknavigation.h"
#include "app/root/quitapp.h"
#include "app/root/rootobjects.h"
#include "app/router/approuter.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/router/poppedanswer.h"
#include "app/router/routepaths.h"
#include "app/router/screenpages.h"
#include "app/services/account/authservice.h"
#include "app/services/backup_reminder/backupreminderservice.h"
#include "app/services/barcode/barcodescannerservice.h"
#include "app/services/community/adminservice.h"
#include "app/services/community/communityrecipefeed.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/community/updates/cookbookupdates.h"
#include "app/services/device_data_wiper/devicedatawiper.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/export_import_service/restorejournal.h"
#include "app/services/family/familyservice.h"
#include "app/services/family/sharedmembers.h"
#include "app/services/grocery/groceryservice.h"
#include "app/services/http/guardednetworkaccess.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/filedialogimagepicker.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/services/nutrition/bulknutritioncalculator.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/photopathrepair/photopathrepair.h"
#include "app/services/recipe_pdf/pdffonts.h"
#include "app/services/recipe_pdf/recipeprintservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncengine.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/neighbours/recipeprinting.h"
#include "app/ui/screens/community/communityfeedactions.h"
#include "app/ui/screens/community/communitypublishing.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/screens/help/feedbackservice.h"
#include "app/ui/screens/home/communityfigures.h"
#include "app/ui/screens/home/homescreenmodel.h"
#include "app/ui/screens/import/clip/clipimportmodel.h"
#include "app/ui/screens/import/clip/standardclipimportroads.h"
#include "app/ui/screens/import/preview/importpreviewmodel.h"
#include "app/ui/screens/import/sheet/importsheets.h"
#include "app/ui/screens/import/sheet/standardimportsheetroads.h"
#include "app/ui/screens/library/libraryunreadableviewmodel.h"
#include "app/ui/screens/library/writerefusalbanner.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/pantry/pantryservices.h"
#include "app/ui/screens/pantrycooking/dinner/dinnersuggestions.h"
#include "app/ui/screens/pantrycooking/dinner/pantryhomecard.h"
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"
#include "app/ui/screens/pantrycooking/pantrycookingproviders.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/recipefontscalenotifier.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "app/ui/screens/recipe/recipesections.h"
#include "app/ui/screens/search/librarysearch.h"
#include "app/ui/screens/settings/about/aboutscreenmodel.h"
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"
#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"
#include "app/ui/screens/settings/settingsscreenmodel.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/palette/overlayservices.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/backup_reminder_banner/backupreminderbannerservices.h"
#include "app/ui/widgets/community/communitywidgetsqml.h"
#include "app/ui/widgets/family_share_sheet/familysharesheets.h"
#include "app/ui/widgets/join_with_link_dialog/joinwithlinkdialogs.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h"
#include "app/ui/widgets/nutrition/calculation/librarynutritionsheetbackend.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"
#include "app/ui/widgets/printing/dialogprinter.h"
#include "app/ui/widgets/recipe_share_sheet/recipesharesheets.h"
#include "app/ui/widgets/recipeimage/imageurllookup.h"
#include "app/ui/widgets/recipeimage/photoproviders.h"
#include "app/ui/widgets/recipeimage/serverimageurls.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/ui/widgets/subrecipechooser/subrecipechooser.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QUuid>
#include <QWindow>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The start-up repair of photo paths, as the lifecycle sees it.
class StartupPhotoPathRepair final : public neighbours::PhotoPathRepair
{
public:
    explicit StartupPhotoPathRepair(QString documents) : m_repair(std::move(documents))
    {
    }
    QCoro::Task<int> run(QPointer<AppDatabase> database) override
    {
        return m_repair.run(std::move(database));
    }

private:
    photos::PhotoPathRepair m_repair;
};

// The home-screen items' service as the lifecycle and the shopping screens see it. The desktop shows no
// such items: start-up hands the service no database, so every request returns at once and no bridge is
// ever reached.
class ProgramHomeWidgets final : public neighbours::HomeWidgetService
{
public:
    ProgramHomeWidgets(const Clock &clock, Preferences &preferences)
        : m_service({ .database = nullptr,
            .languageSetting = [&preferences] { return preferences.string(u"language_code"_s).value_or(u"system"_s); },
            .deviceLocale = [] { return QLocale::system().name(); },
            .clock = clock,
            .preferences = preferences,
            .bridge = nullptr,
            .startWait
            = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { m_timers.after(delay, context, std::move(then)); },
            .links = widgetlinks::forHomeWidgets() })
    {
    }
    QCoro::Task<> refresh() override
    {
        return m_service.refresh();
    }
    void scheduleRefresh() override
    {
        m_service.scheduleRefresh();
    }
    void stop() override
    {
        m_service.stop();
    }

private:
    EventLoopTimers m_timers;
    ::bw::HomeWidgetService m_service;
};

// The recipe screen's add-to-list action opens the shopping list generator.
class LauncherShoppingGenerator final : public recipeview::ShoppingGenerator
{
public:
    explicit LauncherShoppingGenerator(ShoppingListGeneratorLauncher &launcher) : m_launcher(launcher)
    {
    }
    void launch(const QString &recipeId, double scale) override
    {
        m_launcher.launchShoppingListGenerator(recipeId, scale, &m_launcher);
    }

private:
    ShoppingListGeneratorLauncher &m_launcher;
};

// The recipe screen's "Add to meal plan" opens the planner's sheet over the window.
class PlannerMealPlanning final : public recipeview::MealPlanning
{
public:
    explicit PlannerMealPlanning(PlannerServices &planner) : m_planner(planner)
    {
    }
    void showAddToMealPlan(
        const QString &recipeId, const QString &title, const std::optional<QString> &courseId, const std::optional<QString> &servings) override
    {
        m_planner.showAddToMealPlanSheet(recipeId, title, courseId, servings);
    }

private:
    PlannerServices &m_planner;
};

// The recipe screens ask the window's sub-recipe chooser.
class SheetSubRecipeChooser final : public recipeview::SubRecipeChooser
{
public:
    explicit SheetSubRecipeChooser(SubRecipeChooserService &chooser) : m_chooser(chooser)
    {
    }

    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction action, QStringList recipeIds) override
    {
        return m_chooser.choose(action, std::move(recipeIds));
    }

private:
    SubRecipeChooserService &m_chooser;
};

// The recipe screen's and the editor's nutrition calculation: the sheet the window's host shows.
class SheetNutritionCalculation final : public recipeview::NutritionCalculation
{
public:
    explicit SheetNutritionCalculation(nutrition::NutritionSheetService &sheets) : m_sheets(sheets)
    {
    }

    QCoro::Task<std::optional<NutritionData>> calculate(
        std::optional<NutritionData> current, QList<Ingredient> ingredients, QString recipeId, QString servings) override
    {
        std::optional<QString> saved;
        if (!recipeId.isEmpty()) {
            saved = std::move(recipeId);
        }
        return m_sheets.calculate({ std::move(current), std::move(ingredients), std::move(saved), std::move(servings) });
    }

private:
    nutrition::NutritionSheetService &m_sheets;
};

// The account's rights over shared cookbooks and its dirty marks, as the bulk nutrition run asks them.
class AccountBulkCollaboration final : public nutrition::BulkNutritionCollaboration
{
public:
    explicit AccountBulkCollaboration(recipeview::Collaboration &collaboration) : m_collaboration(collaboration)
    {
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return m_collaboration.isCollabCookbook(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return m_collaboration.canEditCookbook(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        m_collaboration.markRecipeDirty(recipeId);
    }

private:
    recipeview::Collaboration &m_collaboration;
};

// The recipe screen's cook actions open cooking mode over the whole window, enhancing pushes the
// enhance screen and answers what it pops with, and publishing opens the publish wizard for the recipe
// alone, offered only where the build has the wizard's page.
class ShellRecipeScreens final : public recipeview::RecipeScreens
{
public:
    ShellRecipeScreens(CookingModeServices &cooking, Router &router) : m_cooking(cooking), m_router(router)
    {
    }
    void launchCookingMode(const QString &recipeId, double scale) override
    {
        m_cooking.launch(recipeId, scale);
    }
    QCoro::Task<bool> enhance(QString recipeId) override
    {
        QFuture<bool> answered = pushForAnswer<bool>(m_router, routepaths::recipeEnhance(recipeId), [](const QVariant &popped) { return popped.toBool(); });
        const bool rewritten = co_await std::move(answered);
        co_return rewritten;
    }
    [[nodiscard]] bool canPublish() const override
    {
        return hasBuiltPage(routepaths::communityPublish());
    }
    void publish(const QString &recipeId) override
    {
        m_router.push(routepaths::communityPublish({ .recipe = recipeId }));
    }

private:
    CookingModeServices &m_cooking;
    Router &m_router;
};

// The recipe screen's share sheet, shown over the window; its printing is the print service's.
class SheetSharing final : public recipeview::Sharing
{
public:
    explicit SheetSharing(RecipeShareSheets &sheets) : m_sheets(sheets)
    {
    }
    void share(const Recipe &recipe) override
    {
        m_sheets.show(recipe);
    }
    QCoro::Task<> print(recipeview::PrintRequest) override
    {
        throw std::logic_error("the recipe screen prints through the print service");
        co_return;
    }

private:
    RecipeShareSheets &m_sheets;
};

recipeview::RecipeNeighbours recipeNeighbours(const AccountServices &account,
    ShoppingListGeneratorLauncher &launcher,
    SubRecipeChooserService &chooser,
    CookingModeServices &cooking,
    Router &router,
    PlannerServices &planner,
    nutrition::NutritionSheetService &nutritionSheets,
    nutrition::BulkNutritionSheetService &bulkNutritionSheets,
    pdf::RecipePrintService &prints,
    RecipeShareSheets &shareSheets)
{
    recipeview::RecipeNeighbours neighbours = recipeview::standInRecipeNeighbours(account.cookbookCollaboration, account.family);
    neighbours.sharing = std::make_unique<recipeview::PrintingSharing>(prints, std::make_unique<SheetSharing>(shareSheets));
    neighbours.bulkNutrition = std::make_unique<recipeview::AccountBulkNutrition>(
        account.cookbookCollaboration, [&bulkNutritionSheets](const std::optional<Cookbook> &cookbook) { bulkNutritionSheets.show(cookbook); });
    neighbours.shopping = std::make_unique<LauncherShoppingGenerator>(launcher);
    neighbours.mealPlanning = std::make_unique<PlannerMealPlanning>(planner);
    neighbours.subRecipeChooser = std::make_unique<SheetSubRecipeChooser>(chooser);
    neighbours.nutrition = std::make_unique<SheetNutritionCalculation>(nutritionSheets);
    neighbours.screens = std::make_unique<ShellRecipeScreens>(cooking, router);
    return neighbours;
}

// The one speech recogniser of the process: PocketSphinx on the microphone where the build has it.
std::unique_ptr<SpeechRecognizer> makeSpeechRecognizer()
{
#ifdef BRINDLEWICK_HAVE_VOICE
    return std::make_unique<PocketSphinxRecognizer>(PocketSphinxRecognizer::installedModel(), [] { return std::make_unique<MicrophoneFeed>(); });
#else
    return std::make_unique<UnavailableSpeechRecognizer>();
#endif
}

// The book services' public addresses, and our support address as the contact they ask for.
IsbnLookupSettings isbnLookupSettings()
{
    IsbnLookupSettings settings;
    settings.contact = buildsettings::supportEmail.toString();
    return settings;
}

// The product databases' public addresses, and our support address as the contact Open Food Facts asks
// every program for.
ProductLookupSettings productLookupSettings()
{
    ProductLookupSettings settings;
    settings.contact = buildsettings::supportEmail.toString();
    return settings;
}

// A shared photo's upload as a community photo: the server path, or none.
QCoro::Task<std::optional<QString>> communityUpload(images::ImageService &images, QString path)
{
    QCoro::Task<images::CommunityUploadOutcome> uploading = images.communityUploadLocalPath(std::move(path));
    const images::CommunityUploadOutcome outcome = co_await std::move(uploading);
    if (!outcome.result) {
        co_return std::nullopt;
    }
    co_return outcome.result->path;
}

// The publish pipeline's texts in the language shown.
community::PublishTexts publishTextsOf(const AppLocalizations &texts)
{
    community::PublishTexts publish;
    publish.serverBusy = texts.communityPublishServerBusy();
    publish.dailyLimit = texts.communityPublishDailyLimit();
    publish.dailyLimitReached = texts.communityPublishDailyLimitReached();
    publish.photosFailedTitle = texts.communityPublishPhotosFailedTitle();
    publish.publishingFailed = texts.communityPublishingFailed();
    publish.rateLimitedStop = texts.publicationsUpdateAllRateLimited();
    return publish;
}

// The update of all own publications' texts in the language shown; the counted ones are formatted
// when needed by the catalogue, which knows the language's plural forms and outlives every run.
community::UpdateAllTexts updateAllTextsOf(const Catalogue &catalogue)
{
    const AppLocalizations &texts = catalogue.texts();
    community::UpdateAllTexts all;
    all.publish = publishTextsOf(texts);
    all.unknownError = texts.communityUnknownError();
    all.nameNotSaved = texts.publicationsUpdateAllNameNotSaved();
    all.needMoreRecipes = [&catalogue](int count) { return catalogue.texts().communityNeedMinRecipes(count); };
    all.photosDropped = [&catalogue](int count) { return catalogue.texts().communityPublishPhotosDropped(count); };
    return all;
}

// Names the signed-in account, so that what was read for one account is never shown to the next;
// empty when signed out.
QString accountKey(const AuthState &state)
{
    return state.isSignedIn() ? state.user->id : QString();
}

// The engine takes the place of whatever sync the seams brought: start-up attaches the library to it,
// and the shopping screens follow its new ids.
neighbours::SyncService &installSyncSeam(neighbours::NeighbourServices &services, sync::SyncEngine &engine)
{
    services.sync = std::make_unique<EngineSyncSeam>(engine);
    return *services.sync;
}

// The updates of downloaded community cookbooks take the place of the idle ones the seams brought.
neighbours::CommunityCookbookUpdates &installCommunityUpdatesSeam(neighbours::NeighbourServices &services, community::CommunityCookbookUpdates &updates)
{
    services.communityUpdates = std::make_unique<neighbours::CommunityUpdatesSeam>(updates);
    return *services.communityUpdates;
}

// The transfer takes the place of the idle one the seams brought.
neighbours::TransferService &installTransferSeam(neighbours::NeighbourServices &services, transfer::TransferService &transfer)
{
    services.transfer = std::make_unique<TransferStartupSeam>(transfer);
    return *services.transfer;
}

} // namespace

AppRoot::Seams AppRoot::userSeams(Folders folders, std::unique_ptr<DeepLinkSource> deepLinks)
{
    // The preferences and the database could not be saved; the program still starts, with defaults.
    if (!folders.ensureExist()) {
        diag(u"Init", u"The application's folders could not be created"_s);
    }
    auto preferences = std::make_unique<FilePreferences>(folders);
    neighbours::NeighbourServices services = neighbours::NeighbourServices::doNothing();
    services.photoPathRepair = std::make_unique<StartupPhotoPathRepair>(folders.documents);
    services.homeWidgets = std::make_unique<ProgramHomeWidgets>(systemClock(), *preferences);
    return {
        .folders = std::move(folders),
        .clock = systemClock(),
        .preferences = std::move(preferences),
        .deepLinks = std::move(deepLinks),
        .services = std::move(services),
        // Asked once, at start: a camera plugged in later is offered from the next start on.
        .makeBarcodeScanner = cameraBarcodeScannerMaker(),
    };
}

namespace {

// The craving wizard's community recipes come from the catalogue, in place of the neighbours' feed that
// answers nothing.
community::CommunityRecipeFeed &installCommunityRecipeFeed(neighbours::NeighbourServices &services, community::CommunityService &community)
{
    services.communityFeed = std::make_unique<community::CatalogueRecipeFeed>(community);
    return *services.communityFeed;
}

// The more screen's community figures from the catalogue: a read that fails is one the card cannot
// take, so it keeps what it showed.
class CatalogueCommunityFigures final : public CommunityFiguresSource
{
public:
    explicit CatalogueCommunityFigures(community::CommunityService &community) : m_community(community)
    {
    }

    [[nodiscard]] QCoro::Task<QList<qint64>> publicationDownloads() override
    {
        const std::optional<QList<community::MyPublication>> publications = co_await m_community.fetchMyPublications();
        if (!publications) {
            throw std::runtime_error("the own publications could not be read");
        }
        QList<qint64> downloads;
        for (const community::MyPublication &publication : *publications) {
            downloads.append(publication.downloadCount);
        }
        co_return downloads;
    }

    [[nodiscard]] QCoro::Task<std::optional<Profile>> creatorProfile(QString userId) override
    {
        const std::optional<community::CreatorProfile> profile = co_await m_community.getCreatorProfile(std::move(userId));
        if (!profile) {
            throw std::runtime_error("the creator profile could not be read");
        }
        co_return Profile { .followers = profile->followerCount, .following = profile->followingCount };
    }

private:
    community::CommunityService &m_community;
};

} // namespace

struct AppRoot::Objects
{
    explicit Objects(Seams seams);

    Folders m_folders;
    Clock &m_clock;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<DeepLinkSource> m_deepLinks;
    neighbours::NeighbourServices m_services;
    BarcodeScannerMaker m_makeBarcodeScanner;
    // The push service: the desktop has none, so turning the notifications on tells the user so.
    std::unique_ptr<PushMessaging> m_push;
    // Every request to the outside goes through this one client and its production guard.
    http::HttpClient m_http { http::AddressGuard::production() };
    // The account's session and the grocery account's tokens live in the desktop's keyring.
    KeyringSecureStore m_secureStore { u"Brindlewick"_s };
    DesktopUrlLauncher m_urlLauncher;
    // The backend's own client and address, and the store of the session, where a test sets the
    // stage; else the program's.
    std::optional<AppRoot::AccountSeams> m_accountSeams;
    // The account as every part reaches it: the sign-in, the one session that every backend client's
    // requests carry, and the state the screens follow.
    DeviceAccount m_deviceAccount;
    AccountServices m_account = m_deviceAccount.services();
    account::AuthService &m_auth = m_account.session;
    ScreenDisplayQuery m_displays;
    SettingsNotifier m_settings;
    DatabaseProviders m_databases;
    // The router shows the pages that the screens' areas register.
    AppRouter m_router { programPages() };
    DeepLinkDispatcher m_links;
    LifecycleManager m_lifecycle;
    IngredientSuggestionService m_ingredientSuggestions;
    // The food list over the database it was made for (see foodList()). Both are shared with the
    // calculations under way, which keep the ones they started with when these are made again.
    std::shared_ptr<nutrition::UsdaService> m_foodList;
    const AppDatabase *m_foodListDatabase = nullptr;
    // The calculator over that food list (see nutritionCalculator()).
    std::shared_ptr<nutrition::NutritionCalculator> m_nutritionCalculator;
    // The QML engines' requests, through clients of their own with the same production guard.
    http::GuardedNetworkAccessFactory m_qmlNetwork;
    // The share grants and one-time links of lists and cookbooks.
    family::BackendFamilyService m_family { m_auth };
    // The moderation queues and decisions, over the same session.
    community::AdminService m_admin { m_auth };
    // The community catalogue, over the same session.
    community::CommunityService m_community {
        { .auth = m_auth, .preferences = *m_preferences, .clock = m_clock, .baseUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl() }
    };
    // The device's records of its own publications, per installation in the preferences.
    community::PublishRecords m_publishRecords { *m_preferences, &QUuid::createUuid };
    // The progress of the wizard's publish and of the update of all own publications: process-wide,
    // so that they outlive the screens that set them.
    community::PublishProgressNotifier m_publishProgress;
    community::UpdateAllProgressNotifier m_updateAllProgress;
    // The one update of all own publications that may run in the program.
    community::UpdateAllSlot m_updateAllSlot;
    // See AppRoot::publishPipeline() and publicationUpdater(); made on first use, over the library,
    // which the root's database container makes once for its whole life.
    std::unique_ptr<community::CommunityPublishPipeline> m_publishPipeline;
    std::unique_ptr<community::CommunityPublicationUpdater> m_publicationUpdater;
    // The device's registration for push notifications, and the preference that the notification
    // settings and the community publish screens switch.
    notifications::NotificationService m_notificationService { *m_push, m_auth };
    notifications::NotificationPreferencesNotifier m_notificationPreferences { *m_preferences, m_notificationService };
    images::ThreadPoolImageEncoder m_imageEncoder;
    PortalFileChooser m_fileChooser;
    images::FileDialogImagePicker m_imagePicker { m_fileChooser, m_folders.temporary };
    images::ImageService m_images;
    // The one object of the community cookbook updates, so one check runs at a time: start-up's, the
    // cookbooks grid's and the update sheet's calls all reach it through the seam.
    community::CommunityCookbookUpdates m_cookbookUpdates { { .community = m_community,
        .preferences = *m_preferences,
        .clock = m_clock,
        .accountId = [this]() -> std::optional<QString> {
            const std::optional<account::AuthUser> user = m_auth.currentUser();
            return user ? std::optional(user->id) : std::nullopt;
        },
        .downloader = [this](QList<std::pair<QString, QString>> items,
                          std::function<void(int)> onProgress) { return m_images.downloadAndSaveImages(std::move(items), std::move(onProgress)); } } };
    neighbours::CommunityCookbookUpdates &m_cookbookUpdatesSeam = installCommunityUpdatesSeam(m_services, m_cookbookUpdates);
    PortalPlatformBrightness m_brightness;
    Appearance m_appearance;
    // The texts of the language of the setting, which every screen shows.
    Catalogue m_catalogue;
    LinkNavigation m_linkNavigation;
    // The people each shared cookbook and list reaches, held for the signed-in account only.
    family::SharedMembers m_members { m_family, [this] { return accountKey(m_account.status.authState()); } };
    CookbookSelection m_cookbookSelection { m_settings, m_databases };
    ShellState m_shell;
    EventLoopTimers m_timers;
    // Desktops have no haptic engine.
    NoHaptics m_haptics;
    SharedControls m_controls { { .preferences = *m_preferences, .timers = m_timers, .haptics = m_haptics, .account = m_account.refresh } };
    // The sheet that asks for the sign-in where something needs an account.
    SignInPrompt m_signInPrompt { m_account.notifier, m_catalogue, m_controls.snackbar() };
    OverlayServices m_overlays;
    RecipeFontScaleNotifier m_recipeFontScale;
    OnboardingFlow m_onboarding;
    LibraryUnreadableViewModel m_unreadableLibrary;
    // Tells the user when the library takes no write: opened only to read, or a full disk.
    WriteRefusalBanner m_writeRefusals { m_databases.database(), m_catalogue, m_controls.snackbar() };
    ImageServiceUrlLookup m_imageUrlLookup { m_images };
    ServerImageUrls m_serverImageUrls;
    WebPhotoFetcher m_webPhotos { m_http, WebPhotoCache(m_folders.temporary + u"/web_photos"_s) };
    community::CommunityWidgetServices m_communityWidgets { { .community = m_community,
        .auth = m_auth,
        .photos = m_webPhotos,
        .backendUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl() } };
    std::shared_ptr<PlaceholderStyles> m_placeholderStyles = std::make_shared<PlaceholderStyles>();
    // The one pantry store and its observable state, before anything that asks them: the shopping-list
    // generator asks the store what it covers, and the shopping screens' put-away fills it through the
    // state. The sync engine announces its local edits.
    PantryService m_pantryStore { *m_preferences, m_clock };
    PantryNotifier m_pantryState { m_pantryStore };
    // What others share with the account, which the push leaves out and the automatic sync follows.
    sync::SyncCollaboration &m_syncCollaboration = m_deviceAccount.syncCollaboration();
    // The cloud sync engine over the session, the library's photos and the pantry; start-up attaches the
    // library, a pull on a list runs it, and a change of account resets its marks.
    sync::SyncEngine m_syncEngine { { .requests = m_auth,
        .preferences = *m_preferences,
        .clock = m_clock,
        .startWait = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { m_timers.after(delay, context, std::move(then)); },
        .collaboration = m_syncCollaboration,
        .images = m_images,
        .folders = m_folders,
        .pantry = &m_pantryStore,
        .collab = &m_deviceAccount.collab(),
        .family = &m_family } };
    // In place of the stand-in the seams bring, before the shopping screens follow its new ids.
    neighbours::SyncService &m_syncSeam = installSyncSeam(m_services, m_syncEngine);
    // The seeded default list is shared under the account's own id, which the sync engine gives it.
    CollabListRekeying m_listRekeying { m_deviceAccount.collab(), m_syncEngine.service() };
    // The device transfer over the session, the sync engine and the pantry, in place of the stand-in
    // the seams bring: start-up binds the library to it, which starts the check of a kept copy. Only
    // the user's yes on the transfer screen signs this device in with the sender's account.
    transfer::TransferService m_transfer { { .auth = m_auth,
        .sync = m_syncEngine.service(),
        .clock = m_clock,
        .folders = m_folders,
        .pantry = &m_pantryStore,
        .restoreFromTransfer = [this](QString token) { return m_account.notifier.restoreFromTransfer(std::move(token)); } } };
    neighbours::TransferService &m_transferSeam = installTransferSeam(m_services, m_transfer);
    // Whether the window is in front of the user, which the automatic sync follows.
    WindowLifecycle m_windowLifecycle;
    // When the sync runs by itself, and the state the account row shows of it.
    SyncNotifier m_syncNotifier { { .engine = m_syncEngine.service(),
        .collaboration = m_syncCollaboration,
        .lists = m_account.listCollaboration,
        .signedIn = [this] { return m_account.notifier.state().isSignedIn(); },
        .lifecycle = m_windowLifecycle,
        .cookbooks = m_cookbookSelection,
        .settings = m_settings,
        .preferences = *m_preferences,
        .clock = m_clock,
        .startWait = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { m_timers.after(delay, context, std::move(then)); },
        .catalogue = m_catalogue } };
    std::unique_ptr<PantryCookingProviders> m_pantryCooking;
    ShoppingListGeneratorLauncher m_shoppingGenerator;
    PlannerServices m_planner;
    DesktopClipboard m_clipboard;
    MailSystemShare m_systemShare { m_urlLauncher, m_clipboard, m_fileChooser };
    // The family share sheets of lists and cookbooks, and the question before a shared cookbook is left.
    FamilyShareSheets m_familySheets { { .family = m_family,
        .signedIn = [this] { return m_auth.isSignedIn(); },
        .listSnapshot = [this](QString listId) { return m_deviceAccount.collab().buildListSnapshot(std::move(listId)); },
        .markCollab = [this](QString listId, QString permission) { return m_deviceAccount.collab().markCollab(std::move(listId), std::move(permission)); },
        .clipboard = m_clipboard,
        .share = m_systemShare,
        .snackbar = m_controls.snackbar(),
        .catalogue = m_catalogue } };
    ShoppingServices m_shopping;
    // What the pantry's screens and controls work with, over the one observable pantry.
    PantryServices m_pantryScreens { { .state = m_pantryState,
        .catalogue = m_catalogue,
        .clock = m_clock,
        .snackbar = m_controls.snackbar(),
        .recentlyBought = [this]() -> ObservableState<QStringList> * { return &m_databases.recentlyBought(); },
        .hasBuiltPage = [](const QString &location) { return hasBuiltPage(location); },
        .cooking = { .matches = [this]() -> PantryMatchesState * { return &pantryCooking().matches; },
            .cookbooks = [this]() -> ObservableState<QList<Cookbook>> * { return &m_databases.allCookbooks(); },
            .selectedCookbookId = [this] { return m_cookbookSelection.selectedId(); },
            .makeActions =
                [this] {
                    return std::make_unique<PantryCookingActions>(PantryCookingActions::Dependencies { .database = m_databases.database(),
                        .preferences = *m_preferences,
                        .pantry = m_pantryState,
                        .snackbar = m_controls.snackbar(),
                        .catalogue = m_catalogue,
                        .go = [this](const QString &location) { m_router.go(location); } });
                } } } };
    // The cookbook the library's lists follow: the shell's selection.
    SelectedCookbook m_selectedCookbook { m_shell.selectedCookbookId() };
    CookbookRecipeProviders m_cookbookRecipes { m_databases, m_selectedCookbook };
    LibraryLists m_library { { .databases = m_databases,
        .cookbookRecipes = m_cookbookRecipes,
        .cookbooks = [this]() -> ObservableState<QList<Cookbook>> & { return m_shell.cookbooks(); },
        .selection = &m_cookbookSelection } };
    // The library search, over the one database and the selected cookbook.
    LibrarySearch m_search { m_timers, [this] { return m_clock.nowLocal(); } };
    SubRecipeChooserService m_subRecipeChooser { m_databases, m_catalogue };
    // Printing: the desktop portal's print dialog, else the printer dialog of our own over this
    // computer's printers, whose "Save as PDF" asks the file chooser where.
    printing::SystemPrinters m_systemPrinters;
    DialogPrinter m_dialogPrinter { m_systemPrinters, m_fileChooser, m_catalogue };
    PortalPrinter m_printer { &m_dialogPrinter };
    // The join-with-link dialog over the router, the clipboard and the family client's anonymous probe
    // of a bare code.
    JoinWithLinkDialogs m_joinWithLink { { .router = m_router.router(), .clipboard = m_clipboard, .catalogue = m_catalogue, .probe = [this](QString code) {
                                              return m_family.probeShareCode(std::move(code));
                                          } } };
    // The faces of the printed documents, loaded once for the process on the first print.
    pdf::PdfFonts m_pdfFonts;
    pdf::RecipePrintService m_recipePrints { m_pdfFonts, m_printer };
    // The recipe share sheet's ways out: a one-time link, the text, the export file, the A4 document, print.
    RecipeShareSheets m_recipeShareSheets { { .database = m_databases.database(),
        .catalogue = m_catalogue,
        .snackbar = m_controls.snackbar(),
        .share = m_systemShare,
        .clock = m_clock,
        .temporaryFolder = m_folders.temporary,
        .signedIn = [this] { return m_auth.isSignedIn(); },
        .promptSignIn =
            [this] {
                // The sheet stays open under the prompt; once signed in, the user chooses the link again.
                return m_signInPrompt.promptSignIn(m_catalogue.texts().shareSignInRequired(), u"share"_s);
            },
        .createLink =
            [this](QString recipeId) {
                return family::createRecipeShareLink(m_databases.database(),
                    std::move(recipeId),
                    m_family,
                    { .upload = [this](QString path) { return communityUpload(m_images, std::move(path)); },
                        .localCopy = [this](QString reference) { return m_images.localCopyOfRemotePhoto(std::move(reference)); } });
            },
        .buildDocument = [this](recipeshare::RecipeShareContent content) -> QCoro::Task<std::shared_ptr<const PrintableDocument>> {
            QCoro::Task<std::shared_ptr<const pdf::LaidOutDocument>> building = m_recipePrints.buildSharedDocument(content.recipe.recipe,
                content.recipe.ingredients,
                content.recipe.steps,
                pdf::SharedDocumentTexts::from(m_catalogue.texts()),
                content.linkedRecipes);
            std::shared_ptr<const PrintableDocument> document = co_await std::move(building);
            co_return document;
        },
        .print
        = [this](QString jobName, std::shared_ptr<const PrintableDocument> document) { return m_printer.print(std::move(jobName), std::move(document)); },
        .watchCaller = [this]() -> RecipeShareSheets::CallerShown {
            const int page = m_router.topPageKey();
            return [this, page] { return m_router.hasPage(page); };
        } } };
    // The nutrition calculation sheet of the recipe screen and the editor, over the calculator in use.
    nutrition::NutritionSheetService m_nutritionSheets { std::make_unique<nutrition::LibraryNutritionSheetBackend>(
                                                             [this]() -> AppDatabase & { return m_databases.database(); },
                                                             [this]() -> nutrition::NutritionCalculator & { return nutritionCalculator(); },
                                                             m_catalogue),
        m_timers,
        m_catalogue,
        [this](const QString &recipeId) { m_router.push(routepaths::recipe(recipeId)); } };
    // The bulk nutrition sheet of the cookbooks and the nutrition settings: each opening runs over the
    // library and the food list in use then; a run that wrote into a shared cookbook asks for a sync.
    AccountBulkCollaboration m_bulkCollaboration { m_account.cookbookCollaboration };
    nutrition::BulkNutritionSheetService m_bulkNutritionSheets {
        [this] { return bulkNutritionRunner(); }, [this] { m_account.cookbookCollaboration.sync(); }, m_catalogue, &m_router.router()
    };
    recipeview::RecipeMarks m_recipeTicks;
    recipeview::RecipeMarks m_recipeFolds;
    DismissedAllergyWarningsNotifier m_dismissedAllergyWarnings { *m_preferences };
    // Cooking mode, before the recipe screens that open it: the desktop keeps the screen on through the
    // screen saver and has no system bars, haptics or timer alerts.
    ScreenSaverWakeLock m_wakeLock { u"Brindlewick"_s, u"Cooking a recipe"_s };
    DesktopSystemUiMode m_systemUi;
    NoCookingTimerAlerts m_timerAlerts;
    std::unique_ptr<SpeechRecognizer> m_recognizer = makeSpeechRecognizer();
    CookHistoryState m_cookHistory { *m_preferences };
    // The day's dinner ideas, for the planner's add-meal sheet and the dinner cards; the matches they
    // are made from are made when a day is first asked for.
    DinnerSuggestions m_dinnerSuggestions { { .matches = [this]() -> PantryMatchesProvider & { return pantryCooking().matches; },
        .pantry = m_pantryState,
        .cookHistory = m_cookHistory,
        .database = m_databases.database(),
        .settings = m_settings,
        .clock = m_clock } };
    DinnerServices m_dinner {
        { .suggestions = m_dinnerSuggestions, .pantry = m_pantryState, .matches = [this]() -> PantryMatchesProvider & { return pantryCooking().matches; } }
    };
    CookingModeServices m_cookingMode;
    RecipeScreenServices m_recipeScreens;
    AiImportServices m_aiImport;
    // The transfer screen over the one device transfer, the sign-in prompt and the session.
    TransferScreenServices m_transferScreen { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .clipboard = m_clipboard,
        .createTransfer = [this](transfer::TransferService::AskAboutPhotos ask) { return m_transfer.createTransfer(std::move(ask)); },
        .claimTransfer = [this](QString code) { return m_transfer.claimTransfer(std::move(code)); },
        .acceptSenderAccount = [this](transfer::TransferClaimResult claim) { return m_transfer.acceptSenderAccount(std::move(claim)); },
        .promptSignIn
        = [this](QString message, TransferScreenServices::Shown shown) { return m_signInPrompt.promptSignIn(std::move(message), {}, std::move(shown)); },
        .signOut = [this] { return m_account.notifier.signOut(); },
        .signedIn = [this] { return m_auth.isSignedIn(); } } };
    // The family screen over the one family client, the sign-in prompt and the session; its join button
    // asks the window for the join-with-link dialog.
    FamilyScreenServices m_familyScreen { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .clipboard = m_clipboard,
        .share = m_systemShare,
        .family = m_family,
        .promptSignIn = [this](QString message,
                            QString icon,
                            FamilyScreenServices::Shown shown) { return m_signInPrompt.promptSignIn(std::move(message), std::move(icon), std::move(shown)); },
        .signOut = [this] { return m_account.notifier.signOut(); },
        .signedIn = [this] { return m_auth.isSignedIn(); },
        .currentUserId = [this]() -> std::optional<QString> {
            const auto user = m_auth.currentUser();
            return user ? std::optional<QString>(user->id) : std::nullopt;
        },
        .requestJoin = [this] { m_shell.requestJoinWithLink(u"family"_s, false); } } };
    // The family join screen over the one family client, the sign-in state and its prompt.
    FamilyJoinScreenServices m_familyJoinScreen { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .family = m_family,
        .waitForAuthReady = [this] { return m_account.notifier.waitForAuthReady(); },
        .signedIn = [this] { return m_auth.isSignedIn(); },
        .promptSignIn =
            [this](QString message, QString icon, FamilyJoinScreenServices::Shown shown) {
                return m_signInPrompt.promptSignIn(std::move(message), std::move(icon), std::move(shown));
            },
        .signOut = [this] { return m_account.notifier.signOut(); } } };
    // The share viewer over the one family client, the library, the account and collaboration services.
    ShareViewerServices m_shareViewer { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .shares = m_family,
        .database = m_databases.database(),
        .clock = m_clock,
        .waitForAuthReady = [this] { return m_account.notifier.waitForAuthReady(); },
        .signedIn = [this] { return m_auth.isSignedIn(); },
        .promptSignIn = [this](QString message,
                            QString icon,
                            ShareViewerServices::Shown shown) { return m_signInPrompt.promptSignIn(std::move(message), std::move(icon), std::move(shown)); },
        .signOut = [this] { return m_account.notifier.signOut(); },
        .markCollab = [this](QString listId, QString permission) { return m_deviceAccount.collab().markCollab(std::move(listId), std::move(permission)); },
        .syncAfterJoin = [this] { return m_deviceAccount.collab().syncAfterJoin(); },
        .markCollabCookbook =
            [this](QString cookbookId, QString permission, std::optional<QString> avatar, std::optional<QString> ownerId, std::optional<QString> ownerName) {
                return m_deviceAccount.collab().markCollabCookbook(
                    std::move(cookbookId), std::move(permission), std::move(avatar), std::move(ownerId), std::move(ownerName));
            },
        .pullSharedNow = [this] { return m_syncEngine.service().pullSharedNow(); },
        .selectCookbook = [this](QString cookbookId) { m_cookbookSelection.select(cookbookId); },
        .saveSharedRecipe =
            [this](Json recipe, QList<Json> shown, QString cookbookId, QString code) {
                return community::saveSharedRecipe(m_databases.database(),
                    { .download = [this](QList<std::pair<QString, QString>> items,
                                      std::function<void(int)> onProgress) { return m_images.downloadAndSaveImages(std::move(items), std::move(onProgress)); },
                        .address = [this, code](const QString &path) { return m_family.sharePhotoAddress(code, path); } },
                    std::move(recipe),
                    std::move(shown),
                    std::move(cookbookId),
                    std::move(code));
            } } };
    StandardImportSheetRoads m_importRoads;
    ImportSheets m_importSheets;
    StandardClipImportRoads m_clipRoads;
    ClipImports m_clipImports { m_clipRoads, m_importSheets };
    CookbookScreens m_cookbookScreens;
    // The community screens' services and the feed's ways out: the preview sheet and the cookbook
    // chooser through the services, made just below.
    ScreenCommunityFeedActions m_communityActions { m_router.router(), [this] { return &m_communityScreens; } };
    // The publish wizard's and the my-publications screen's share of the community screens.
    CommunityPublishing m_communityPublishing { .records = m_publishRecords,
        .pipeline = [this]() -> community::CommunityPublishPipeline & { return publishPipeline(); },
        .updater = [this]() -> community::CommunityPublicationUpdater & { return publicationUpdater(); },
        .progress = m_publishProgress,
        .updateAllProgress = m_updateAllProgress,
        .updateAllSlot = m_updateAllSlot,
        .texts = [this] { return publishTextsOf(m_catalogue.texts()); },
        .updateAllTexts = [this] { return updateAllTextsOf(m_catalogue); },
        .chooseSubRecipes = [this](QStringList recipeIds) { return m_subRecipeChooser.choose(SubRecipeAction::Publish, std::move(recipeIds)); } };
    CommunityScreens m_communityScreens { { .community = m_community,
        .admin = m_admin,
        .auth = m_auth,
        .preferences = *m_preferences,
        .clock = m_clock,
        .timers = m_timers,
        .router = m_router.router(),
        .catalogue = m_catalogue,
        .actions = m_communityActions,
        .snackbar = &m_controls.snackbar(),
        .baseUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl(),
        .database = m_databases.database(),
        .providers = m_databases,
        .collaboration = m_account.cookbookCollaboration,
        .photoDownloader = [this](QList<std::pair<QString, QString>> items,
                               std::function<void(int)> onProgress) { return m_images.downloadAndSaveImages(std::move(items), std::move(onProgress)); },
        .isBuilt = [this](const QString &location) { return m_router.hasBuiltPage(location); },
        .publishing = &m_communityPublishing } };
    // The product scanner's lookup, over the one client and its production guard, within the product
    // databases' manners for the whole program.
    BarcodeScannerService m_productLookup { m_http, productLookupSettings(), m_clock };
    BarcodeScannerServices m_barcodeScanner;
    grocery::GroceryService m_grocery { { .backend = m_auth, .store = m_secureStore, .clock = m_clock, .launcher = m_urlLauncher },
        grocery::GrocerySettings::fromBuild() };
    GroceryLinkServices m_groceryLink { m_grocery, m_timers, m_catalogue };
    // What the craving wizard searches: the library, and the community feed of the neighbours.
    CravingServices m_craving { { .database = m_databases.database(),
        .feed = installCommunityRecipeFeed(m_services, m_community),
        .router = m_router.router(),
        .timers = m_timers,
        .catalogue = m_catalogue,
        .draw = pantry::systemCravingDraw() } };
    // The start-up holds no first frame back on the desktop.
    FirstFrameGate m_firstFrame;
    // What every home page reads and writes, and the once-per-process first frame of a home.
    // The community figures of the more screen's card, from the catalogue.
    CatalogueCommunityFigures m_communityFiguresSource { m_community };
    CommunityFiguresSlot m_communityFigures { m_communityFiguresSource };
    // What the home's backup reminder checks and writes.
    BackupReminderBannerServices m_backupReminder { { .databases = m_databases, .preferences = *m_preferences, .clock = m_clock, .auth = m_account.notifier } };
    // The settings screens' data actions: the exports, the restore, the starter recipes and the reset.
    BackupReminderService m_backupRecords { *m_preferences, m_clock };
    DeviceDataWiper m_wiper { { .folders = m_folders, .preferences = *m_preferences, .grocery = m_grocery, .account = m_account.notifier } };
    QPointer<QWindow> m_window;
    std::function<void()> m_quitApp;
    AllergySettingsServices m_allergySettings { { .settings = m_settings,
        .dismissed = m_dismissedAllergyWarnings,
        .database = [this]() -> AppDatabase & { return m_databases.database(); },
        .catalogue = m_catalogue,
        .snackbar = m_controls.snackbar() } };
    SettingsDataServices m_settingsData { { .database = [this]() -> AppDatabase & { return m_databases.database(); },
        .exportImport = [this] { return exportImportService(); },
        .catalogue = m_catalogue,
        .snackbar = m_controls.snackbar(),
        .selection = m_cookbookSelection,
        .router = &m_router.router(),
        .account = m_account.notifier,
        .syncMarks = m_syncEngine.service(),
        .saveToCloud = [this]() -> QCoro::Task<bool> { co_return (co_await m_syncNotifier.sync()).success(); },
        .wiper = m_wiper,
        .settings = m_settings,
        .quitApp =
            [this] {
                if (m_quitApp) {
                    m_quitApp();
                } else {
                    quitProgram(m_window, *m_preferences, m_databases.database());
                }
            } } };
    TaxonomyServices m_taxonomy { { .database = [this]() -> AppDatabase & { return m_databases.database(); },
        .selectedCookbookId = [this] { return m_cookbookSelection.selectedId(); },
        .clock = m_clock,
        .catalogue = m_catalogue,
        .snackbar = m_controls.snackbar() } };
    HomeServices m_home { { .databases = m_databases,
        .selection = m_cookbookSelection,
        .settings = m_settings,
        .preferences = *m_preferences,
        .catalogue = m_catalogue,
        .clock = m_clock,
        .plannerDate = *m_planner.selectedDate(),
        .onboarding = m_onboarding,
        .router = m_router.router(),
        .collaboration = m_account.listCollaboration,
        .firstFrame = m_firstFrame,
        .account = &m_account.status,
        .auth = &m_account.notifier,
        .backendUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl(),
        .share = &m_systemShare,
        .appVersion = buildsettings::appVersion.toString(),
        .communityFigures = &m_communityFigures } };
    // The account screen over the sign-in state, the photo service, the community catalogue and the
    // cloud sync.
    AccountScreenServices m_accountScreen { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .auth = m_account.notifier,
        .backendUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl(),
        .pickAndUploadPicture = [this] { return m_images.pickAndUploadFromGallery(); },
        .myPublications = [this] { return m_community.getMyPublications(); },
        .creatorProfile = [this](QString userId) { return m_community.getCreatorProfile(std::move(userId)); },
        .sync = m_syncNotifier,
        .engine = m_syncEngine.service(),
        .router = m_router.router(),
        .isBuilt = [](const QString &location) { return hasBuiltPage(location); } } };
    // The trash screen over the library, its photo folder and the banners.
    TrashScreenServices m_trashScreen { { .catalogue = m_catalogue,
        .snackbar = &m_controls.snackbar(),
        .database = m_databases.database(),
        .clock = m_clock,
        .documentsFolder = m_folders.documents,
        .open = [this](const QString &location) { m_router.push(location); } } };
    // The settings screen over the settings, the account and the family group the family screen loaded.
    SettingsScreenServices m_settingsScreen { { .settings = m_settings,
        .catalogue = m_catalogue,
        .router = m_router.router(),
        .account = &m_account.status,
        .backendUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl(),
        .knowsFamilyGroup = [this] { return m_family.cachedFamily().value().has_value(); } } };
    // The notification settings over the preference's switch and the device's registration.
    NotificationSettingsServices m_notificationSettings {
        { .preferences = m_notificationPreferences, .service = m_notificationService, .catalogue = m_catalogue, .snackbar = &m_controls.snackbar() }
    };
    // The about screen over the desktop's opener, the clock and the build's version and addresses.
    AboutServices m_about { { .launcher = m_urlLauncher,
        .clock = m_clock,
        .catalogue = m_catalogue,
        .version = []() -> QCoro::Task<QString> { co_return buildsettings::appVersion.toString(); },
        .bugReportMail = []() -> QCoro::Task<QString> { co_return FeedbackService().bugReportEmail(); },
        .websiteUrl = buildsettings::websiteUrl.toString(),
        .communityChatUrl = buildsettings::communityChatUrl.toString(),
        .reviewUrl = buildsettings::reviewUrl.toString() } };
    RootObjects m_qml;

    // The backups, exports and restores of every screen, over the one library and photo folder; a
    // saved backup is what the backup reminder counts.
    [[nodiscard]] backup::ExportImportService exportImportService()
    {
        return backup::ExportImportService({ .database = &m_databases.database(),
            .pantry = &m_pantryStore,
            .fileChooser = &m_fileChooser,
            .clock = &m_clock,
            .documentsFolder = m_folders.documents,
            .temporaryFolder = m_folders.temporary,
            .images = &m_images,
            .share = &m_systemShare,
            .reminder = &m_backupRecords });
    }

    void updatePlaceholderStyles();
    // The matches and the snapshot they rank, made on first use.
    [[nodiscard]] PantryCookingProviders &pantryCooking();
    // The catalogue of the language shown.
    [[nodiscard]] const AppLocalizations &shownTexts() const;
    // See AppRoot::foodList() and nutritionCalculator().
    [[nodiscard]] nutrition::UsdaService &foodList();
    [[nodiscard]] nutrition::NutritionCalculator &nutritionCalculator();
    // A run of the bulk nutrition sheet over the library and the food list in use.
    [[nodiscard]] std::unique_ptr<nutrition::BulkNutritionRunner> bulkNutritionRunner();
    // See AppRoot::publishPipeline() and publicationUpdater().
    [[nodiscard]] community::CommunityPublishPipeline &publishPipeline();
    [[nodiscard]] community::CommunityPublicationUpdater &publicationUpdater();
};

AppRoot::Objects::Objects(Seams seams)
    : m_folders(std::move(seams.folders))
    , m_clock(seams.clock)
    , m_preferences(std::move(seams.preferences))
    , m_deepLinks(std::move(seams.deepLinks))
    , m_services(std::move(seams.services))
    , m_makeBarcodeScanner(std::move(seams.makeBarcodeScanner))
    , m_push(seams.push ? std::move(seams.push) : std::make_unique<UnavailablePushMessaging>())
    , m_accountSeams(std::move(seams.account))
    , m_deviceAccount({ .backend = m_accountSeams ? m_accountSeams->backend.get() : m_http,
          .backendUrl = m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl(),
          .store = m_accountSeams ? m_accountSeams->store.get() : static_cast<SecureStore &>(m_secureStore),
          .browser = m_accountSeams ? m_accountSeams->browser.get() : static_cast<UrlLauncher &>(m_urlLauncher),
          .signIn = m_accountSeams ? m_accountSeams->signIn : account::GoogleSignInSettings::fromBuild(),
          .preferences = *m_preferences })
    , m_settings(*m_preferences)
    , m_databases(m_folders, m_clock)
    , m_links(m_router.router(), m_clock)
    // Linux shows no native splash, so the lifecycle has none to remove.
    , m_lifecycle({ .links = m_links,
          .linkSource = *m_deepLinks,
          .databases = m_databases,
          .settings = m_settings,
          .services = m_services,
          .account = m_account.startUp(),
          .clearInterruptedRestore = [photos = backup::restoredPhotoFolderOf(m_folders.documents)](
                                         AppDatabase &database) -> QCoro::Task<> { co_await backup::clearInterruptedRestores(&database, photos); } })
    , m_images({ .clock = m_clock,
          .wait = images::timerWait(),
          .folders = m_folders,
          .outside = m_http,
          .backend = m_auth,
          .encoder = m_imageEncoder,
          .picker = &m_imagePicker })
    , m_appearance(m_settings, m_brightness)
    , m_catalogue(l10n::resolveLanguage(m_appearance.languageSetting(), QLocale::system().name()))
    , m_linkNavigation(m_links)
    , m_shell({ .preferences = *m_preferences,
          .settings = m_settings,
          .databases = m_databases,
          .clock = m_clock,
          .account = m_account.status,
          .selection = m_cookbookSelection,
          .catalogue = m_catalogue })
    , m_overlays({ .router = m_router.router(), .settings = m_settings, .brightness = m_brightness, .databases = m_databases })
    , m_recipeFontScale(*m_preferences)
    , m_onboarding(*m_preferences, m_databases)
    , m_unreadableLibrary(m_databases.library())
    , m_shoppingGenerator({ .databases = m_databases,
          .preferences = *m_preferences,
          .clock = m_clock,
          .pantry = m_pantryStore,
          .settings = &m_settings,
          .catalogue = &m_catalogue })
    , m_planner({ .databases = m_databases,
          .preferences = *m_preferences,
          .settings = m_settings,
          .clock = m_clock,
          .shoppingGenerator = m_shoppingGenerator,
          .snackbar = m_controls.snackbar(),
          .catalogue = m_catalogue })
    , m_shopping({ .databases = m_databases,
          .preferences = *m_preferences,
          .clock = m_clock,
          .timers = m_timers,
          .snackbar = m_controls.snackbar(),
          .collab = m_account.listCollaboration,
          .sync = m_syncSeam,
          .family = m_family,
          .homeWidgets = *m_services.homeWidgets,
          .catalogue = m_catalogue,
          .pantry = &m_pantryState,
          .suggestions = &m_ingredientSuggestions,
          .signedIn = [this] { return m_account.status.authState().isSignedIn(); },
          .clipboard = &m_clipboard,
          .share = &m_systemShare,
          .members = &m_members,
          .familySheet = &m_familySheets,
          .fileChooser = &m_fileChooser,
          .temporaryFolder = m_folders.temporary })
    , m_cookingMode({ .database = m_databases.database(),
          .catalogue = m_catalogue,
          .preferences = *m_preferences,
          .clock = m_clock,
          .haptics = m_controls.haptics(),
          .wakeLock = m_wakeLock,
          .systemUi = m_systemUi,
          .recognizer = *m_recognizer,
          .timerAlerts = m_timerAlerts,
          .cookHistory = &m_cookHistory,
          .makeTicker = [] { return std::make_unique<cooking::IntervalTicker>(); } })
    , m_recipeScreens({ .databases = m_databases,
                          .settings = m_settings,
                          .catalogue = m_catalogue,
                          .clock = m_clock,
                          .timers = m_timers,
                          .snackbar = m_controls.snackbar(),
                          .urlLauncher = m_urlLauncher,
                          .haptics = m_controls.haptics(),
                          .ticks = m_recipeTicks,
                          .folds = m_recipeFolds,
                          .dismissedAllergyWarnings = m_dismissedAllergyWarnings,
                          .documents = m_folders.documents,
                          .temporary = m_folders.temporary,
                          .signedIn = [this] { return m_auth.isSignedIn(); },
                          .images = &m_images,
                          .http = &m_http,
                          .picker = &m_imagePicker },
          recipeNeighbours(m_account,
              m_shoppingGenerator,
              m_subRecipeChooser,
              m_cookingMode,
              m_router.router(),
              m_planner,
              m_nutritionSheets,
              m_bulkNutritionSheets,
              m_recipePrints,
              m_recipeShareSheets))
    , m_aiImport({ .database = m_databases.database(),
          .catalogue = m_catalogue,
          .snackbar = &m_controls.snackbar(),
          .clipboard = m_clipboard,
          .fileChooser = m_fileChooser,
          .documentsFolder = m_folders.documents,
          .openRecipe = [this](const QString &recipeId) { m_router.push(u"/recipe/"_s + recipeId); } })
    , m_importRoads({ .database = m_databases.database(),
          .clock = m_clock,
          .fileChooser = m_fileChooser,
          .clipboard = m_clipboard,
          .temporaryFolder = m_folders.temporary,
          .snackbar = &m_controls.snackbar(),
          .router = &m_router.router(),
          .catalogue = &m_catalogue,
          .selection = &m_cookbookSelection,
          .exportImport = [this] { return exportImportService(); } })
    , m_importSheets({ .roads = m_importRoads,
          .catalogue = m_catalogue,
          .snackbar = &m_controls.snackbar(),
          .makePreview = [this](ImportPreviewModel::Options options) -> QObject * {
              AppRouter &router = m_router;
              auto *preview = new ImportPreviewModel({ .database = m_databases.database(),
                                                         .catalogue = m_catalogue,
                                                         .documentsFolder = m_folders.documents,
                                                         .snackbar = &m_controls.snackbar(),
                                                         .openRecipe = [&router](const QString &id) { router.push(u"/recipe/"_s + id); } },
                  std::move(options));
              preview->open();
              return preview;
          } })
    , m_clipRoads({ .database = m_databases.database(),
          .isCollabCookbook = [this](const QString &id) { return m_account.cookbookCollaboration.isCollabCookbook(id); },
          .canEditCookbook = [this](const QString &id) { return m_account.cookbookCollaboration.canEditCookbook(id); },
          .selectedCookbookId = [this] { return m_shell.selectedCookbookId(); } })
    , m_cookbookScreens({ .databases = m_databases,
          .selection = m_cookbookSelection,
          .clock = m_clock,
          .catalogue = m_catalogue,
          .documentsFolder = m_folders.documents,
          .picker = &m_imagePicker,
          .snackbar = &m_controls.snackbar(),
          .neighbours = &m_recipeScreens.neighbourSet()->neighbours(),
          .members = &m_members,
          .lookupBook = seams.bookLookup ? std::move(seams.bookLookup)
                                         : [this](QString isbn) { return IsbnLookupService::lookup(m_http, isbnLookupSettings(), std::move(isbn)); },
          .showImportDialog = [this](const QString &cookbookId) { m_importSheets.showNewRecipeDialog(cookbookId); },
          .signedIn = [this] { return m_account.status.authState().isSignedIn(); },
          .family = &m_family,
          .photos = { .upload = [this](QString path) { return communityUpload(m_images, std::move(path)); },
              .localCopy = [this](QString reference) { return m_images.localCopyOfRemotePhoto(std::move(reference)); },
              .folders = m_folders },
          .clipboard = &m_clipboard,
          .share = &m_systemShare,
          .familySheet = &m_familySheets,
          .publishCookbook = hasBuiltPage(routepaths::communityPublish())
              ? std::function<void(const QString &)>([this](const QString &cookbookId) { m_communityScreens.openPublishWizardFor(cookbookId); })
              : nullptr,
          .makeScanner = m_makeBarcodeScanner,
          .communityUpdates = m_services.communityUpdates.get() })
    , m_barcodeScanner({ .catalogue = m_catalogue,
          .router = m_router.router(),
          .snackbar = &m_controls.snackbar(),
          .lookupProduct
          = seams.productLookup ? std::move(seams.productLookup) : [this](QString code) { return m_productLookup.lookupProduct(std::move(code)); },
          .makeScanner = m_makeBarcodeScanner,
          .productPageBase = m_productLookup.settings().productPageBase })
    , m_qml({ .router = m_router,
          .links = m_linkNavigation,
          .appearance = m_appearance,
          .platformBrightness = m_brightness,
          .shell = m_shell,
          .controls = m_controls,
          .overlays = m_overlays,
          .urlLauncher = m_urlLauncher,
          .recipeFontScale = m_recipeFontScale,
          .onboarding = m_onboarding,
          .unreadableLibrary = m_unreadableLibrary,
          .serverImageUrls = m_serverImageUrls,
          .shoppingGenerator = m_shoppingGenerator,
          .planner = m_planner,
          .shopping = m_shopping,
          .pantry = m_pantryScreens,
          .craving = m_craving,
          .library = m_library,
          .search = m_search,
          .recipeScreens = m_recipeScreens,
          .aiImport = m_aiImport,
          .transferScreen = m_transferScreen,
          .familyJoinScreen = m_familyJoinScreen,
          .shareViewer = m_shareViewer,
          .cookingMode = m_cookingMode,
          .signInPrompt = m_signInPrompt,
          .importSheets = m_importSheets,
          .clipImports = m_clipImports,
          .subRecipeChooser = m_subRecipeChooser,
          .nutritionSheets = m_nutritionSheets,
          .bulkNutritionSheets = m_bulkNutritionSheets,
          .printerDialog = m_dialogPrinter,
          .joinWithLink = m_joinWithLink,
          .cookbookScreens = m_cookbookScreens,
          .barcodeScanner = m_barcodeScanner,
          .groceryLink = m_groceryLink,
          .catalogue = m_catalogue,
          .dinner = m_dinner,
          .home = m_home,
          .backupReminder = m_backupReminder,
          .familyScreen = m_familyScreen,
          .familySheets = m_familySheets,
          .recipeShareSheets = m_recipeShareSheets,
          .accountScreen = m_accountScreen,
          .trashScreen = m_trashScreen,
          .settingsData = m_settingsData,
          .settingsScreen = m_settingsScreen,
          .community = m_communityScreens,
          .communityWidgets = m_communityWidgets,
          .taxonomy = m_taxonomy,
          .allergySettings = m_allergySettings,
          .notificationSettings = m_notificationSettings,
          .about = m_about })
{
    community::CommunityCardFormat::useClock(m_clock);
    m_quitApp = std::move(seams.quitApp);
    m_deviceAccount.attachSync(m_syncEngine.service());
    m_deviceAccount.attachListExchange(m_family, m_syncEngine.service(), m_clock);
    m_deviceAccount.attachFamily(m_family, m_cookbookSelection, m_controls.snackbar(), m_catalogue);
    m_deviceAccount.attachShell(m_shell);
    m_deviceAccount.attachLeaveConfirmation([this](QString cookbookName) { return m_familySheets.leavePrompt()->ask(std::move(cookbookName)); });
    // The probe of a pasted code asks the backend without the session, through the account's own client.
    m_family.attachProbe(m_accountSeams ? m_accountSeams->backend.get() : m_http, m_accountSeams ? m_accountSeams->backendUrl : account::backendBaseUrl());
    m_family.attachListRekeying(m_listRekeying);
    m_deviceAccount.attachSyncNotifier(m_syncNotifier);
    m_planner.setDinnerSuggestions(&m_dinnerSuggestions);
    QObject::connect(&m_shell, &ShellState::selectedCookbookIdChanged, &m_selectedCookbook, [this] { m_selectedCookbook.setId(m_shell.selectedCookbookId()); });
    // A desktop without the portal's file dialog gets the program's own.
    m_fileChooser.setFallback(&m_controls.fileDialogs());
    m_search.setDatabase(&m_databases.database());
    m_search.setSelectedCookbookId(m_cookbookSelection.selectedId());
    // The search's index of the whole library is made while the splash plays (at 100,000 recipes its
    // read holds the database worker for about a second), so that the first search, however soon the
    // user makes it, finds it made rather than waiting for it.
    m_search.prepare();
    QObject::connect(
        &m_cookbookSelection, &CookbookSelection::selectedIdChanged, &m_search, [this] { m_search.setSelectedCookbookId(m_cookbookSelection.selectedId()); });
    m_serverImageUrls.setLookup(&m_imageUrlLookup);
    updatePlaceholderStyles();
    QObject::connect(&m_settings, &SettingsNotifier::settingsChanged, &m_serverImageUrls, [this] { updatePlaceholderStyles(); });
    QObject::connect(&m_appearance, &Appearance::colorsChanged, &m_serverImageUrls, [this] { updatePlaceholderStyles(); });
    Catalogue::setProgram(&m_catalogue);
    QObject::connect(&m_appearance, &Appearance::languageSettingChanged, &m_catalogue, [this] { m_catalogue.followSetting(m_appearance.languageSetting()); });
    AppSnackbar &snackbar = m_controls.snackbar();
    AppRouter &router = m_router;
    QObject::connect(&m_shoppingGenerator, &ShoppingListGeneratorLauncher::failed, &snackbar, [&snackbar](const QString &message) { snackbar.info(message); });
    QObject::connect(
        &m_shoppingGenerator, &ShoppingListGeneratorLauncher::added, &snackbar, [&snackbar, &router](const QString &message, const QString &action) {
            snackbar.successWithAction(message, action, [&router] { router.go(u"/shopping"_s); });
        });
    QObject::connect(&m_account.status, &AccountStatus::authStateChanged, &m_members, &family::SharedMembers::accountChanged);
    m_deviceAccount.status().attachPrompt(m_signInPrompt);
    // A recipe file opened from the file manager or handed over by a later start takes the add-recipe
    // sheet's file road, with the same checks as a picked file.
    m_links.setOpenableFiles(&fileimport::hasKnownExtension);
    QObject::connect(&m_links, &DeepLinkDispatcher::fileArrived, &m_importSheets, &ImportSheets::openFile);
    if (qGuiApp) {
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &m_lifecycle, &LifecycleManager::handleApplicationState);
    }
}

const AppLocalizations &AppRoot::Objects::shownTexts() const
{
    return m_catalogue.texts();
}

void AppRoot::Objects::updatePlaceholderStyles()
{
    const AppSettings &settings = m_settings.settings();
    const Brightness brightness = m_appearance.isDark() ? Brightness::Dark : Brightness::Light;
    m_placeholderStyles->set(PlaceholderSubject::Recipe, { .mode = settings.recipePlaceholderMode, .theme = settings.appTheme, .brightness = brightness });
    m_placeholderStyles->set(PlaceholderSubject::Cookbook, { .mode = settings.cookbookPlaceholderMode, .theme = settings.appTheme, .brightness = brightness });
}

AppRoot::AppRoot(Seams seams) : m_objects(std::make_unique<Objects>(std::move(seams)))
{
}

AppRoot::~AppRoot() = default;

Preferences &AppRoot::preferences()
{
    return *m_objects->m_preferences;
}

const DisplayQuery &AppRoot::displays() const
{
    return m_objects->m_displays;
}

Catalogue &AppRoot::catalogue()
{
    return m_objects->m_catalogue;
}

SettingsNotifier &AppRoot::settings()
{
    return m_objects->m_settings;
}

Appearance &AppRoot::appearance()
{
    return m_objects->m_appearance;
}

DatabaseProviders &AppRoot::databases()
{
    return m_objects->m_databases;
}

PantryService &AppRoot::pantry()
{
    return m_objects->m_pantryStore;
}

PantryNotifier &AppRoot::pantryState()
{
    return m_objects->m_pantryState;
}

PantryCookingProviders &AppRoot::Objects::pantryCooking()
{
    if (!m_pantryCooking) {
        m_pantryCooking = std::make_unique<PantryCookingProviders>(m_databases.database(), m_timers, m_pantryState);
    }
    return *m_pantryCooking;
}

PantryCookingProviders &AppRoot::pantryCooking()
{
    return m_objects->pantryCooking();
}

CookHistoryState &AppRoot::cookHistory()
{
    return m_objects->m_cookHistory;
}

AppRouter &AppRoot::router()
{
    return m_objects->m_router;
}

DeepLinkDispatcher &AppRoot::links()
{
    return m_objects->m_links;
}

LifecycleManager &AppRoot::lifecycle()
{
    return m_objects->m_lifecycle;
}

void AppRoot::watchWindow(QWindow &window)
{
    m_objects->m_windowLifecycle.setWindow(window);
    m_objects->m_window = &window;
}

images::ImageService &AppRoot::imageService()
{
    return m_objects->m_images;
}

QQmlNetworkAccessManagerFactory &AppRoot::qmlNetworkAccess()
{
    return m_objects->m_qmlNetwork;
}

void AppRoot::preparePictures(QQmlEngine &engine)
{
    installPhotoProviders(engine, m_objects->m_webPhotos, m_objects->m_placeholderStyles);
}

IngredientSuggestionService &AppRoot::ingredientSuggestions()
{
    return m_objects->m_ingredientSuggestions;
}

nutrition::UsdaService &AppRoot::foodList()
{
    return m_objects->foodList();
}

nutrition::NutritionCalculator &AppRoot::nutritionCalculator()
{
    return m_objects->nutritionCalculator();
}

nutrition::UsdaService &AppRoot::Objects::foodList()
{
    AppDatabase &database = m_databases.database();
    if (!m_foodList || m_foodListDatabase != &database) {
        m_foodList = std::make_shared<nutrition::UsdaService>(database);
        m_foodListDatabase = &database;
    }
    return *m_foodList;
}

nutrition::NutritionCalculator &AppRoot::Objects::nutritionCalculator()
{
    nutrition::FoodListSource &list = foodList();
    if (!m_nutritionCalculator || &m_nutritionCalculator->foodList() != &list) {
        m_nutritionCalculator = std::make_shared<nutrition::NutritionCalculator>(m_foodList);
    }
    return *m_nutritionCalculator;
}

std::unique_ptr<nutrition::BulkNutritionRunner> AppRoot::Objects::bulkNutritionRunner()
{
    // The shared food list, made again first when the library in use has changed.
    [[maybe_unused]] const nutrition::UsdaService &current = foodList();
    return nutrition::makeBulkNutritionCalculator(m_databases.database(), m_foodList, m_bulkCollaboration);
}

SharedControls &AppRoot::controls()
{
    return m_objects->m_controls;
}

SettingsDataServices &AppRoot::settingsData()
{
    return m_objects->m_settingsData;
}

TrashScreenServices &AppRoot::trashScreen()
{
    return m_objects->m_trashScreen;
}

AllergySettingsServices &AppRoot::allergySettings()
{
    return m_objects->m_allergySettings;
}

ShoppingServices &AppRoot::shopping()
{
    return m_objects->m_shopping;
}

CookbookSelection &AppRoot::cookbookSelection()
{
    return m_objects->m_cookbookSelection;
}

SecureStore &AppRoot::secureStore()
{
    return m_objects->m_secureStore;
}

account::AuthNotifier &AppRoot::account()
{
    return m_objects->m_account.notifier;
}

grocery::GroceryService &AppRoot::grocery()
{
    return m_objects->m_grocery;
}

notifications::NotificationPreferencesNotifier &AppRoot::notificationPreferences()
{
    return m_objects->m_notificationPreferences;
}

community::AdminService &AppRoot::admin()
{
    return m_objects->m_admin;
}

community::CommunityService &AppRoot::community()
{
    return m_objects->m_community;
}

community::PublishRecords &AppRoot::publishRecords()
{
    return m_objects->m_publishRecords;
}

community::CommunityPublishPipeline &AppRoot::publishPipeline()
{
    return m_objects->publishPipeline();
}

community::CommunityPublicationUpdater &AppRoot::publicationUpdater()
{
    return m_objects->publicationUpdater();
}

community::PublishProgressNotifier &AppRoot::publishProgress()
{
    return m_objects->m_publishProgress;
}

community::UpdateAllProgressNotifier &AppRoot::updateAllProgress()
{
    return m_objects->m_updateAllProgress;
}

community::PublishTexts AppRoot::publishTexts() const
{
    return publishTextsOf(m_objects->m_catalogue.texts());
}

community::UpdateAllTexts AppRoot::updateAllTexts() const
{
    return updateAllTextsOf(m_objects->m_catalogue);
}

community::CommunityPublishPipeline &AppRoot::Objects::publishPipeline()
{
    if (!m_publishPipeline) {
        m_publishPipeline
            = std::make_unique<community::CommunityPublishPipeline>(community::CommunityPublishPipeline::Dependencies { .database = m_databases.database(),
                .service = m_community,
                .records = m_publishRecords,
                .preferences = *m_preferences,
                .clock = m_clock,
                .accountId = [this] { return accountKey(m_account.status.authState()); },
                .upload = [this](QString path) { return m_images.communityUploadLocalPath(std::move(path)); },
                .wait = images::timerWait(),
                .localCopy = [this](QString reference) { return m_images.localCopyOfRemotePhoto(std::move(reference)); } });
    }
    return *m_publishPipeline;
}

community::CommunityPublicationUpdater &AppRoot::Objects::publicationUpdater()
{
    if (!m_publicationUpdater) {
        m_publicationUpdater = std::make_unique<community::CommunityPublicationUpdater>(community::CommunityPublicationUpdater::Dependencies {
            .database = m_databases.database(), .records = m_publishRecords, .pipeline = publishPipeline(), .clock = m_clock });
    }
    return *m_publicationUpdater;
}

notifications::NotificationService &AppRoot::notifications()
{
    return m_objects->m_notificationService;
}

const Folders &AppRoot::folders() const
{
    return m_objects->m_folders;
}

} // namespace bw
