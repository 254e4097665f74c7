#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/rekeying.h"
#include "app/ui/screens/settings/data/settingsdataactions.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The item of the default list with the id, if the library holds it.
std::optional<ShoppingListItem> defaultListItem(Executor &executor, const QString &id)
{
    for (const ShoppingListItem &item : ShoppingDao(executor).getItemsForList(u"list_default"_s)) {
        if (item.id() == id) {
            return item;
        }
    }
    return std::nullopt;
}

// One device: the whole program over its own folders, library file and secure store, against the
// test's backend.
class ProgramDevice
{
public:
    // beforeStart prepares the device's folders before the program starts over them.
    // quitApp stands for the program's end after a reset.
    explicit ProgramDevice(
        test::FakeBackend &backend, const std::function<void(const Folders &, const Clock &)> &beforeStart = {}, std::function<void()> quitApp = {})
        : m_client(backend.client()), m_browser(backend)
    {
        if (beforeStart) {
            beforeStart(m_folders.folders(), m_clock);
        }
        AppRoot::Seams program = AppRoot::userSeams(m_folders.folders(), openDeepLinks({}, m_folders.folders().documents));
        // The program's own seams, over the device's clock.
        AppRoot::Seams seams { .folders = program.folders,
            .clock = m_clock,
            .preferences = std::move(program.preferences),
            .deepLinks = std::move(program.deepLinks),
            .services = std::move(program.services),
            .makeBarcodeScanner = std::move(program.makeBarcodeScanner),
            .quitApp = std::move(quitApp) };
        account::GoogleSignInSettings signIn;
        signIn.authorizationEndpoint = backend.authorizationEndpoint();
        signIn.clientId = backend.clientId();
        seams.account = AppRoot::AccountSeams {
            .backend = *m_client, .backendUrl = backend.baseUrl(), .store = m_store, .browser = m_browser, .signIn = std::move(signIn)
        };
        m_root = std::make_unique<AppRoot>(std::move(seams));
        QCoro::waitFor(m_root->lifecycle().runStartupServices());
    }

    AppRoot &root()
    {
        return *m_root;
    }
    [[nodiscard]] const Folders &folders() const
    {
        return m_folders.folders();
    }

    void signIn()
    {
        QCoro::waitFor(m_root->account().signInWithGoogle());
        ASSERT_TRUE(m_root->account().state().isSignedIn());
    }

    // A job on the device's library.
    template<typename Job>
    auto write(Job job)
    {
        m_clock.advanceMillis(5'000);
        return QCoro::waitFor(m_root->databases().database().run(std::move(job)));
    }

    // A pull on a list without a refresh of its own, as the recipe list runs it, some seconds after
    // whatever came before: the library stamps its rows in whole seconds, and a row stamped in the
    // second a sync starts counts as just edited here.
    void pull()
    {
        m_clock.advanceMillis(5'000);
        QCoro::waitFor(m_root->controls().pullToRefresh().run({}));
    }

private:
    test::TestFolders m_folders;
    // An hour ahead of the wall clock: the rows the library seeds itself are stamped by SQLite's own
    // clock, and must read as older than anything the test edits, however slowly the device starts.
    FakeClock m_clock { QDateTime::currentMSecsSinceEpoch() + 3'600'000 };
    std::unique_ptr<http::HttpClient> m_client;
    test::FakeBrowser m_browser;
    MemorySecureStore m_store;
    std::unique_ptr<AppRoot> m_root;
};

class ProgramSyncTest : public testing::Test
{
protected:
    ProgramSyncTest()
    {
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        backend.setConsent({ .userId = u"u-ann"_s });
    }

    test::FakeBackend backend;
};

TEST_F(ProgramSyncTest, APullOnAListSyncsTheSignedInLibraryOnce)
{
    ProgramDevice device(backend);
    device.pull();
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/sync/push"_s).isEmpty()) << "signed out, nothing is sent";

    device.signIn();
    device.pull();
    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/sync/push"_s);
    ASSERT_EQ(pushes.size(), 1);
    ASSERT_TRUE(pushes.first().json.has_value());
    // The first exchange of the account on this device sends its whole library: the seeded starter
    // cookbook among it.
    EXPECT_TRUE(pushes.first().json->at("lastSyncAt").is_null());
    bool sentStarter = false;
    for (const Json &cookbook : pushes.first().json->at("cookbooks")) {
        sentStarter = sentStarter || cookbook.at("id") == "starter";
    }
    EXPECT_TRUE(sentStarter);
}

// Two devices of one account meet only through the backend: what one changes reaches the other with one
// pull on each, and a row one of them deleted stays deleted when the other sends its older copy again.
TEST_F(ProgramSyncTest, TwoDevicesOfOneAccountSeeEachOthersChangesAndDeletionsStay)
{
    ProgramDevice first(backend);
    ProgramDevice second(backend);
    first.signIn();
    second.signIn();
    first.pull();
    second.pull();

    first.write([](Executor &executor) {
        CookbookDao(executor).updateCookbook(u"starter"_s, u"Weeknight dinners"_s, std::nullopt, std::nullopt);
        // Stamped by the device's clock, as the shopping screens stamp what they add.
        const QDateTime now = executor.clock().nowLocal();
        ShoppingDao(executor).insertItem(
            { .id = u"item_milk"_s, .listId = u"list_default"_s, .name = u"Milk"_s, .sortOrder = 0, .createdAt = now, .updatedAt = now });
    });
    first.pull();
    second.pull();
    const auto seen = second.write(
        [](Executor &executor) { return std::pair(CookbookDao(executor).getCookbookById(u"starter"_s), defaultListItem(executor, u"item_milk"_s)); });
    ASSERT_TRUE(seen.first.has_value());
    EXPECT_EQ(seen.first->name(), u"Weeknight dinners"_s);
    ASSERT_TRUE(seen.second.has_value());
    EXPECT_EQ(seen.second->name(), u"Milk"_s);

    // The second deletes the item; the first, which still holds its copy from before, is asked to send
    // every row again (as after a device transfer) and so sends that older copy.
    second.write([](Executor &executor) { ShoppingDao(executor).deleteItem(u"item_milk"_s); });
    second.pull();
    first.root().preferences().setString(u"sync_push_all"_s, u"2026-01-01T00:00:00.000Z"_s);
    first.pull();
    second.pull();
    for (ProgramDevice *device : { &first, &second }) {
        EXPECT_FALSE(device->write([](Executor &executor) { return defaultListItem(executor, u"item_milk"_s); }).has_value());
    }
}

// The pantry is no table of the library: it meets the other device's through the run's pantry step.
TEST_F(ProgramSyncTest, TwoDevicesOfOneAccountEndWithTheSamePantry)
{
    ProgramDevice first(backend);
    ProgramDevice second(backend);
    first.signIn();
    second.signIn();
    QCoro::waitFor(first.root().pantry().addItem(u"Milk"_s));
    QCoro::waitFor(second.root().pantry().addItems({ u"eggs"_s, u"milk"_s }));
    const auto names = [](ProgramDevice &device) {
        QStringList names;
        for (const pantry::PantryEntry &entry : QCoro::waitFor(device.root().pantry().getEntries())) {
            names.append(entry.name);
        }
        return names;
    };
    first.pull();
    second.pull();
    first.pull();
    EXPECT_EQ(names(first), (QStringList { u"eggs"_s, u"milk"_s }));
    QCoro::waitFor(second.root().pantry().removeItem(u"eggs"_s));
    second.pull();
    first.pull();

    const auto document = [](ProgramDevice &device) { return toJsonText(QCoro::waitFor(device.root().pantry().toDoc())); };
    EXPECT_EQ(document(first), document(second));
    EXPECT_EQ(names(first), QStringList { u"milk"_s });
}

// Both devices edit the pantry between the same two syncs, in two rounds: what either added stays,
// what either removed is gone on both, and an item removed on one while the other froze it stays, frozen,
// since the freeze is a change the removal did not see.
TEST_F(ProgramSyncTest, PantryEditsMadeOnTwoDevicesBetweenTheSameSyncsAreAllKept)
{
    ProgramDevice first(backend);
    ProgramDevice second(backend);
    first.signIn();
    second.signIn();
    const auto syncBoth = [&] {
        for (int round = 0; round < 2; ++round) {
            first.pull();
            second.pull();
        }
    };
    const auto entries = [](ProgramDevice &device) {
        QStringList lines;
        for (const pantry::PantryEntry &entry : QCoro::waitFor(device.root().pantry().getEntries())) {
            lines.append(entry.name + (entry.frozen ? u" (frozen)"_s : QString()));
        }
        return lines;
    };
    const auto document = [](ProgramDevice &device) { return toJsonText(QCoro::waitFor(device.root().pantry().toDoc())); };

    QCoro::waitFor(first.root().pantry().addItems({ u"rice"_s, u"flour"_s }));
    QCoro::waitFor(second.root().pantry().addItems({ u"oats"_s, u"lentils"_s }));
    syncBoth();
    ASSERT_EQ(entries(first), (QStringList { u"flour"_s, u"lentils"_s, u"oats"_s, u"rice"_s }));

    QCoro::waitFor(first.root().pantry().removeItem(u"rice"_s));
    QCoro::waitFor(first.root().pantry().removeItem(u"oats"_s));
    QCoro::waitFor(first.root().pantry().addItem(u"beans"_s));
    QCoro::waitFor(second.root().pantry().setFrozen(u"oats"_s, true));
    QCoro::waitFor(second.root().pantry().removeItem(u"lentils"_s));
    QCoro::waitFor(second.root().pantry().addItem(u"honey"_s));
    syncBoth();

    EXPECT_EQ(document(first), document(second));
    EXPECT_EQ(entries(first), (QStringList { u"beans"_s, u"flour"_s, u"honey"_s, u"oats (frozen)"_s }));
    EXPECT_EQ(entries(second), entries(first));
}

// Another account sent its seeded list first, so this account's "list_default" collides on the server:
// the sync moves it to the account's own id, and the open shopping screen goes along to that id.
TEST_F(ProgramSyncTest, AReKeyedDefaultListMovesTheOpenShoppingScreenToItsNewId)
{
    backend.addAccount({ .id = u"u-ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    backend.sync().putRow(u"u-ben"_s, u"shoppingLists", Json { { "id", "list_default" }, { "name", "Ben's list" } });

    ProgramDevice device(backend);
    device.signIn();
    device.write([](Executor &executor) {
        const QDateTime now = executor.clock().nowLocal();
        ShoppingDao(executor).insertItem(
            { .id = u"item_leeks"_s, .listId = u"list_default"_s, .name = u"Leeks"_s, .sortOrder = 0, .createdAt = now, .updatedAt = now });
    });
    ShoppingScreenState screen;
    screen.setServices(&device.root().shopping());
    ASSERT_EQ(screen.currentListId(), u"list_default"_s);

    device.pull();

    const QString moved = u"list_default~"_s + sync::ConflictRekeying::suffixFor(u"u-ann"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.currentListId() == moved; }, 5'000)) << screen.currentListId().toStdString();
    const auto items = device.write([](Executor &executor) {
        QStringList found;
        for (const ShoppingList &list : ShoppingDao(executor).getAllLists()) {
            for (const ShoppingListItem &item : ShoppingDao(executor).getItemsForList(list.id())) {
                found.append(list.id() + u": "_s + item.name());
            }
        }
        return found;
    });
    EXPECT_EQ(items, QStringList { moved + u": Leeks"_s });
    // The other account keeps its list under the seeded id.
    EXPECT_EQ(toQString(backend.sync().row(u"u-ben"_s, u"shoppingLists", u"list_default"_s)->row["name"]), u"Ben's list"_s);
}

using ProgramTransferTest = ProgramSyncTest;

TEST_F(ProgramTransferTest, StartUpForgetsACopyOfATransferKeptForADay)
{
    const auto keepCopy = [](qint64 ageMillis) {
        return [ageMillis](const Folders &folders, const Clock &clock) {
            ASSERT_TRUE(QDir().mkpath(folders.support));
            QFile data(folders.support + u"/transfer_bundle.json"_s);
            ASSERT_TRUE(data.open(QIODevice::WriteOnly));
            data.write(R"({"cookbooks":[],"recipes":[]})");
            QFile text(folders.support + u"/transfer_bundle.txt"_s);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("ABC123\n" + QDateTime::fromMSecsSinceEpoch(clock.nowMillis() - ageMillis, Qt::UTC).toString(Qt::ISODateWithMs).toUtf8());
        };
    };
    constexpr qint64 hour = 3'600'000;
    for (const auto &[age, stays] : { std::pair { 25 * hour, false }, std::pair { hour, true } }) {
        SCOPED_TRACE(age);
        ProgramDevice device(backend, keepCopy(age));
        const QString kept = device.folders().support + u"/transfer_bundle.txt"_s;
        if (stays) {
            // The check runs beside start-up; give it the time it would take to forget.
            QTest::qWait(200);
            EXPECT_TRUE(QFile::exists(kept));
        } else {
            // The two files go one after the other, beside start-up: wait for both.
            const QString data = device.folders().support + u"/transfer_bundle.json"_s;
            EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(kept) && !QFile::exists(data); }, 5000));
        }
    }
}

// The local reset while signed in: the change not yet pushed goes to the cloud before anything is
// deleted, and without the cloud nothing is deleted at all.
TEST_F(ProgramSyncTest, TheLocalResetPushesThePendingChangeFirstAndWithoutTheCloudDeletesNothing)
{
    int quits = 0;
    ProgramDevice device(backend, {}, [&quits] { ++quits; });
    device.signIn();
    device.pull();
    const auto addItem = [&device](const QString &id) {
        device.write([id](Executor &executor) {
            const QDateTime now = executor.clock().nowLocal();
            ShoppingDao(executor).insertItem({ .id = id, .listId = u"list_default"_s, .name = u"Leeks"_s, .sortOrder = 0, .createdAt = now, .updatedAt = now });
        });
    };
    SettingsDataActions actions;
    actions.setServices(&device.root().settingsData());
    // The banners show only with a place to show them.
    QObject bannerHost;
    device.root().controls().snackbar().addHost(&bannerHost);

    addItem(u"item_offline"_s);
    backend.failAlways(u"/v1/sync/push"_s, test::Fault::status(503));
    QCoro::waitFor(actions.performResetTask(ResetScope::Local));
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(device.write([](Executor &executor) { return defaultListItem(executor, u"item_offline"_s); }).has_value());
    const SnackbarBanner *banner = device.root().controls().snackbar().current();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(
        banner->message(), u"Your latest changes could not be saved to the cloud, so nothing was deleted. Check your internet connection and try again."_s);
    EXPECT_FALSE(actions.isResetRunning());

    backend.clearFaults();
    addItem(u"item_pending"_s);
    backend.clearLog();
    QCoro::waitFor(actions.performResetTask(ResetScope::Local));
    EXPECT_EQ(quits, 1);
    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/sync/push"_s);
    ASSERT_FALSE(pushes.isEmpty());
    EXPECT_TRUE(pushes.constFirst().body.contains("item_pending"));
    EXPECT_FALSE(device.write([](Executor &executor) { return defaultListItem(executor, u"item_pending"_s); }).has_value());
    EXPECT_TRUE(device.root().account().state().isSignedIn());
}

} // namespace
} // namespace bw
