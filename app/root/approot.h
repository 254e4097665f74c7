#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/platform/barcodescanner.h"
#include "app/platform/clock.h"
#include "app/platform/deeplinksource.h"
#include "app/platform/folders.h"
#include "app/platform/preferences.h"
#include "app/platform/pushmessaging.h"
#include "app/services/account/desktopgoogleauth.h"
#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"

#include <memory>

class QQmlEngine;
class QWindow;
class QQmlNetworkAccessManagerFactory;

namespace bw {

class AppRouter;
class Catalogue;
class CookHistoryState;
class CookbookSelection;
class DatabaseProviders;
class DeepLinkDispatcher;
class DisplayQuery;
class IngredientSuggestionService;
class LifecycleManager;
struct PantryCookingProviders;
class PantryNotifier;
class PantryService;
class ShoppingServices;
class SecureStore;
class SettingsNotifier;
class Appearance;
class SettingsDataServices;
class TrashScreenServices;
class AllergySettingsServices;
class SharedControls;
class UrlLauncher;
namespace account {
class AuthNotifier;
}
namespace community {
class AdminService;
class CommunityPublicationUpdater;
class CommunityPublishPipeline;
class CommunityService;
class PublishProgressNotifier;
class PublishRecords;
struct PublishTexts;
class UpdateAllProgressNotifier;
struct UpdateAllTexts;
} // namespace community
namespace http {
class HttpClient;
}
namespace grocery {
class GroceryService;
}
namespace images {
class ImageService;
}
namespace notifications {
class NotificationPreferencesNotifier;
class NotificationService;
} // namespace notifications
namespace nutrition {
class NutritionCalculator;
class UsdaService;
} // namespace nutrition

// The composition root: the process's long-lived objects, built once by hand in dependency order and
// destroyed in the reverse order. The program makes one over the user's folders and preferences; tests
// make one over seams of their own. Make it before any engine loads a component of the module, and let
// every engine go before it ends.
class AppRoot
{
public:
    // What comes from outside the process.
    // Where the account's sign-in and session go: the backend's client and https base address, the
    // store of the session, the opener of the browser and the identity provider's settings. Each must
    // outlive the root.
    struct AccountSeams
    {
        std::reference_wrapper<http::HttpClient> backend;
        QString backendUrl;
        std::reference_wrapper<SecureStore> store;
        std::reference_wrapper<UrlLauncher> browser;
        account::GoogleSignInSettings signIn;
    };

    struct Seams
    {
        Folders folders;
        // Must outlive the root.
        Clock &clock;
        std::unique_ptr<Preferences> preferences;
        std::unique_ptr<DeepLinkSource> deepLinks;
        neighbours::NeighbourServices services;
        // The camera's barcode scanner of the camera screens; empty, or answering null, where there is no
        // camera.
        BarcodeScannerMaker makeBarcodeScanner = {};
        // The product scanner's lookup and the printed-cookbook screen's; empty for the root's own, over
        // the one HTTP client.
        BarcodeScannerServices::ProductLookupFunction productLookup = {};
        std::function<QCoro::Task<std::optional<BookInfo>>(QString isbn)> bookLookup = {};
        // The backend and the identity provider a test sets the stage with; none for the program's own.
        std::optional<AccountSeams> account = {};
        // The push service of the notifications; none for the desktop's, which has no service.
        std::unique_ptr<PushMessaging> push = {};
        // Ends the program after a reset; none for the program's own (quitProgram: the window closed,
        // the preferences saved, the library closed, exit code 0). Tests record it.
        std::function<void()> quitApp = {};
    };

    // What the program runs over: the folders, the preferences file in them and the system clock; the
    // desktop's camera where it has one; stand-ins for the services of the subsystems that are not
    // built yet. The host starts the program through this over the user's standard folders, the
    // end-to-end tests over a home folder of their own.
    [[nodiscard]] static Seams userSeams(Folders folders, std::unique_ptr<DeepLinkSource> deepLinks);

    explicit AppRoot(Seams seams);
    ~AppRoot();
    AppRoot(const AppRoot &) = delete;
    AppRoot &operator=(const AppRoot &) = delete;

    [[nodiscard]] Preferences &preferences();
    [[nodiscard]] const DisplayQuery &displays() const;
    [[nodiscard]] SettingsNotifier &settings();
    // The colours, text size and language the window is drawn with (App.appearance).
    [[nodiscard]] Appearance &appearance();
    // The texts of the language shown, which every view model reads.
    [[nodiscard]] Catalogue &catalogue();
    [[nodiscard]] DatabaseProviders &databases();
    // When each recipe was last cooked, read again after every cook that cooking mode records.
    [[nodiscard]] CookHistoryState &cookHistory();
    // The one pantry store, which sync, backup and device transfer reach, and the observable pantry
    // through which the pantry's screens change it.
    [[nodiscard]] PantryService &pantry();
    [[nodiscard]] PantryNotifier &pantryState();
    // Every recipe of the library matched against the pantry and ranked, with the snapshot it ranks:
    // made on the first call, so that a session that never asks builds nothing.
    [[nodiscard]] PantryCookingProviders &pantryCooking();
    [[nodiscard]] AppRouter &router();
    [[nodiscard]] DeepLinkDispatcher &links();
    [[nodiscard]] LifecycleManager &lifecycle();
    // The ingredient names behind the shopping screens' type-ahead, from the program's own assets.
    [[nodiscard]] IngredientSuggestionService &ingredientSuggestions();
    // The one food list and the user's food choices, over the database of databases(): made on the
    // first call, and made again when that database is another object.
    [[nodiscard]] nutrition::UsdaService &foodList();
    // The one nutrition calculator, over foodList(): made again when the food list is another object.
    [[nodiscard]] nutrition::NutritionCalculator &nutritionCalculator();
    // The banner queue and the other objects behind the shared controls.
    [[nodiscard]] SharedControls &controls();
    // What the settings screens' data actions run over (App.settingsData).
    [[nodiscard]] SettingsDataServices &settingsData();
    // What the trash screen runs over (App.trashScreen).
    [[nodiscard]] TrashScreenServices &trashScreen();
    // What the allergy settings screen runs over (App.allergySettings).
    [[nodiscard]] AllergySettingsServices &allergySettings();
    // What the shopping screens are made over: the library, the preferences, the sync's re-key events.
    [[nodiscard]] ShoppingServices &shopping();
    // The one selected cookbook and the program's folders, for the screens' services that tests make.
    [[nodiscard]] CookbookSelection &cookbookSelection();
    [[nodiscard]] const Folders &folders() const;
    // The one photo service, for the editor, sync, backup, sharing, community and the picture views.
    [[nodiscard]] images::ImageService &imageService();
    // The operating system's store of secrets, and the grocery account's link whose tokens it keeps;
    // the device data wiper disconnects the link.
    [[nodiscard]] SecureStore &secureStore();
    // The account's sign-in state and its operations, which the screens follow and start.
    [[nodiscard]] account::AuthNotifier &account();
    [[nodiscard]] grocery::GroceryService &grocery();
    // The device's registration for push notifications, and the preference the notification settings
    // and the community publish screens switch (on the desktop, turning it on fails as the push service
    // is missing).
    [[nodiscard]] notifications::NotificationService &notifications();
    [[nodiscard]] notifications::NotificationPreferencesNotifier &notificationPreferences();
    // The moderation client over the account's requests, for the community and moderation screens.
    [[nodiscard]] community::AdminService &admin();
    // The community catalogue's client over the account's requests.
    [[nodiscard]] community::CommunityService &community();
    // Publishing to the catalogue, for the publish wizard and the my-publications screen: the device's
    // records of its own publications, the pipeline over the image service's community uploads and
    // local copies, the updater of own publications over it (both made on first use), and the
    // progress of the wizard's publish and of the one update of all, which outlive the screens that
    // set them. The texts are those of the language shown when asked.
    [[nodiscard]] community::PublishRecords &publishRecords();
    [[nodiscard]] community::CommunityPublishPipeline &publishPipeline();
    [[nodiscard]] community::CommunityPublicationUpdater &publicationUpdater();
    [[nodiscard]] community::PublishProgressNotifier &publishProgress();
    [[nodiscard]] community::UpdateAllProgressNotifier &updateAllProgress();
    [[nodiscard]] community::PublishTexts publishTexts() const;
    [[nodiscard]] community::UpdateAllTexts updateAllTexts() const;
    // The network access of every QML engine of the program: the one HTTP client's address guard over
    // the pictures that QML loads.
    [[nodiscard]] QQmlNetworkAccessManagerFactory &qmlNetworkAccess();
    // Gives the engine the image providers of the recipe pictures: web photos through the one HTTP
    // client and its disk cache, and the placeholders in the style of the settings.
    void preparePictures(QQmlEngine &engine);
    // The program's window, whose minimising and hiding the automatic sync follows.
    void watchWindow(QWindow &window);

private:
    // Every object of the root, in dependency order; kept in approot.cpp so that the files that make a
    // root do not parse the headers of all of them.
    struct Objects;
    std::unique_ptr<Objects> m_objects;
};

} // namespace bw
