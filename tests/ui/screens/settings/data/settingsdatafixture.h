/*
 * Gives a test fixture that runs the settings data actions against a real library in test folders,
 * with fakes for the backend, file chooser, share target, URL launcher and clock. The constructor
 * fills the library, the preferences and the backend's account, but signs nobody in; a test that
 * needs an account calls signIn() first. The actions reach everything through the services member,
 * so an action, the wiper and a test's own checks see the same preferences, folders and sign-in.
 * The helpers block on asynchronous work, so a test reads as a plain sequence and can check
 * results on the next line.
 */
#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/services/account/authnotifier.h"
#include "app/services/device_data_wiper/devicedatawiper.h"
#include "app/services/grocery/groceryservice.h"
#include "app/ui/screens/settings/data/datasectionrows.h"
#include "app/ui/screens/settings/data/exportoptionssheetstate.h"
#include "app/ui/screens/settings/data/resetrules.h"
#include "app/ui/screens/settings/data/settingsdataactions.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/fakebackend/signindevice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QPromise>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

namespace bw::test {

using namespace Qt::StringLiterals;

// The data actions over a real library file with photos, preferences and a sign-in against the fake
// backend, the real wipes and the real device data wiper.
class SettingsDataActionsFixture : public testing::Test
{
protected:
    SettingsDataActionsFixture()
    {
        snackbar.addHost(&host);
        backend.addAccount({ .id = u"u-zoe"_s, .email = u"zoe@example.org"_s, .name = u"Zoë"_s });
        backend.setConsent({ .userId = u"u-zoe"_s });
        actions.setServices(&services);
        preferences.setString(u"household_servings"_s, u"4"_s);
        preferences.setBoolean(u"default_recipes_offered"_s, true);
        photo = folders.folders().documents + u"/images/soup_r1.jpg"_s;
        QDir().mkpath(QFileInfo(photo).absolutePath());
        QFile file(photo);
        // EXPECT rather than ASSERT, because an ASSERT returns from the enclosing function and
        // cannot be used in a constructor.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF photo");
        // The recipe row stores the photo's absolute path, so the row and the file on disk belong
        // together. The second cookbook, cb2, starts without recipes.
        execute(u"INSERT INTO recipes (id, title, cookbook_id, image_path) VALUES ('r1', 'Soup', 'starter', '"_s + photo + u"')"_s);
        execute(u"INSERT INTO cookbooks (id, name) VALUES ('cb2', 'Dinners')"_s);
    }
    ~SettingsDataActionsFixture() override
    {
        // Ends the selection while the other members still live. Left to declaration order, it
        // would go only after the members declared below it.
        selection.reset();
    }

    // Clears the backend's log afterwards, so a test finds only the requests made after signing
    // in. A failed ASSERT here leaves this helper alone; the calling test goes on.
    void signIn()
    {
        QCoro::waitFor(device.notifier().signInWithGoogle());
        ASSERT_TRUE(device.notifier().state().isSignedIn());
        backend.clearLog();
    }
    void execute(const QString &sql)
    {
        QCoro::waitFor(providers.database().run([sql](Executor &executor) { executor.execute(sql); }));
    }
    // For queries that yield a row, such as SELECT COUNT(*): the first row is dereferenced and its
    // first column read as an integer.
    qint64 count(const QString &sql)
    {
        return QCoro::waitFor(providers.database().run([sql](Executor &executor) { return executor.selectFirst(sql)->values().first().toInteger(); }));
    }
    [[nodiscard]] QString current() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Needs a banner on show; current() is the helper that also copes with none.
    [[nodiscard]] SnackbarBanner::Kind currentKind() const
    {
        return snackbar.current()->kind();
    }
    void reset(ResetScope scope)
    {
        QCoro::waitFor(actions.performResetTask(scope));
    }

    FakeClock clock { 1710072000000 };
    TestFolders folders;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders providers { folders.folders(), clock };
    std::unique_ptr<CookbookSelection> selection = std::make_unique<CookbookSelection>(settings, providers);
    FakeBackend backend;
    // A request that hangs fails after 2 s, so that a deletion the backend never answers ends in time.
    SignInDevice device { backend, { .request = std::chrono::milliseconds(2'000) } };
    FakeUrlLauncher launcher;
    grocery::GroceryService grocery { { .backend = device.service(), .store = device.store(), .clock = clock, .launcher = launcher }, {} };
    // Works on the same preferences, grocery service and account as the tests, so what it removes
    // can be checked through those members.
    DeviceDataWiper wiper { { .folders = folders.folders(), .preferences = preferences, .grocery = grocery, .account = device.notifier() } };
    FakeFileChooser chooser;
    // The dialogs the exports and the restore ask: the fake's unless a test gives the portal's.
    FileChooser *fileChooser = &chooser;
    FakeSystemShare share;
    Catalogue catalogue { u"en"_s };
    Router router;
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    QString photo;
    int quits = 0;
    // The library's recipe count when the cloud was asked to take the pending changes.
    std::optional<qint64> recipesWhenSaved;
    bool cloudSaves = true;
    // Must stay below the members it refers to, since they are initialised in declaration order
    // and the selection is dereferenced here. The database is looked up on each call, not held
    // from construction.
    SettingsDataServices services { { .database = [this]() -> AppDatabase & { return providers.database(); },
        .exportImport =
            [this] {
                // Built anew for each call, so it takes the fileChooser pointer as it is then. A
                // test may therefore swap the chooser in SetUp(), after this fixture is
                // constructed.
                return backup::ExportImportService({ .database = &providers.database(),
                    .fileChooser = fileChooser,
                    .clock = &clock,
                    .documentsFolder = folders.folders().documents,
                    .temporaryFolder = folders.folders().temporary,
                    .share = &share });
            },
        .catalogue = catalogue,
        .snackbar = snackbar,
        .selection = *selection,
        .router = &router,
        .account = device.notifier(),
        .syncMarks = device.syncMarks(),
        .saveToCloud = [this]() -> QCoro::Task<bool> {
            // Counts before answering, so a test can tell whether the recipes were still in the
            // library when the save was requested. It stays unset if no save was asked for.
            recipesWhenSaved = count(u"SELECT COUNT(*) FROM recipes"_s);
            co_return cloudSaves;
        },
        .wiper = wiper,
        .settings = settings,
        .quitApp = [this] { ++quits; } } };
    // Declared last and so destroyed first, while the services it points to still exist.
    SettingsDataActions actions;
};

} // namespace bw::test
