#pragma once

#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/platform/imagepicker.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/community/communityservice.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncengine.h"
#include "app/ui/screens/settings/account/accountscreenservices.h"
#include "app/ui/shell/syncnotifier.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/accountfakes.h"
#include "tests/support/fakebackend/signindevice.h"
#include "tests/support/platform/fakeapplifecycle.h"
#include "tests/support/platform/fakeimagepicker.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace bw {
class Router;
}

namespace bw::test {

class FakeBackend;

// The banners an AppSnackbar shows, in order, as "kind: message" (success, warning, error, info).
class BannerLog
{
public:
    explicit BannerLog(AppSnackbar &snackbar);

    QStringList lines;

private:
    AppSnackbar &m_snackbar;
    QObject m_context;
};

// One device's program stack under the account screen, against the fake backend: its own folder with
// a real library file, preferences, secure store, browser sign-in and state holder (SignInDevice), the
// photo service with a picker the test answers, the community catalogue, the sync engine with its real
// steps under the sync state holder, the banners and the catalogue of its language, and the account
// screen's services over all of them. restart() makes everything above the store and the folder anew
// and restores the stored sign-in, as the next start of the program does.
class AccountScreenDevice
{
public:
    explicit AccountScreenDevice(FakeBackend &backend, Router &router, const QString &language = QStringLiteral("en"));
    ~AccountScreenDevice();

    AccountScreenDevice(const AccountScreenDevice &) = delete;
    AccountScreenDevice &operator=(const AccountScreenDevice &) = delete;

    void restart();
    // Signs in through the fake browser as the account, which the backend must know.
    void signIn(const QString &userId);

    [[nodiscard]] AccountScreenServices &services();
    [[nodiscard]] account::AuthNotifier &auth();
    [[nodiscard]] SyncNotifier &sync();
    [[nodiscard]] sync::SyncService &engine();
    [[nodiscard]] AppDatabase &database();
    [[nodiscard]] AppSnackbar &snackbar();
    [[nodiscard]] Catalogue &catalogue()
    {
        return m_catalogue;
    }
    [[nodiscard]] FakeBrowser &browser()
    {
        return m_signIn.browser();
    }
    [[nodiscard]] FakeImagePicker &picker()
    {
        return m_picker;
    }
    [[nodiscard]] BannerLog &banners();
    [[nodiscard]] ManualTimers &timers()
    {
        return m_timers;
    }
    [[nodiscard]] const Folders &folders() const
    {
        return m_folders.folders();
    }
    // Which locations count as built screens; every one unless the test says otherwise.
    std::function<bool(const QString &)> isBuilt = [](const QString &) { return true; };

private:
    struct Stack;

    FakeBackend &m_backend;
    Router &m_router;
    TestFolders m_folders;
    // The machine's clock, as the fake backend's is: the sync compares the two.
    Clock &m_clock = systemClock();
    MemoryPreferences m_preferences;
    Catalogue m_catalogue;
    ManualTimers m_timers;
    FakeImagePicker m_picker;
    SignInDevice m_signIn;
    std::unique_ptr<Stack> m_stack;
};

} // namespace bw::test
