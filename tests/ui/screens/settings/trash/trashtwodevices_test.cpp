#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/steps.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "app/ui/screens/settings/trash/trashscreenmodel.h"
#include "app/ui/screens/settings/trash/trashscreenservices.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

constexpr qint64 dayMillis = 86'400'000;

// The time the devices share, an hour ahead of the wall clock: the rows the library seeds itself are
// stamped by SQLite's own clock and must read as older than anything the test edits.
FakeClock sharedTime()
{
    return FakeClock(QDateTime::currentMSecsSinceEpoch() + 3'600'000);
}

// One device of the account: the whole program over its own folders, library and secure store,
// against the test's backend on loopback TLS, on the given clock (the same for devices whose clocks
// agree, as they do in the world).
class Device
{
public:
    Device(test::FakeBackend &backend, FakeClock &clock) : m_clock(clock), m_client(backend.client()), m_browser(backend)
    {
        AppRoot::Seams program = AppRoot::userSeams(m_folders.folders(), openDeepLinks({}, m_folders.folders().documents));
        AppRoot::Seams seams { .folders = program.folders,
            .clock = m_clock,
            .preferences = std::move(program.preferences),
            .deepLinks = std::move(program.deepLinks),
            .services = std::move(program.services),
            .makeBarcodeScanner = std::move(program.makeBarcodeScanner) };
        account::GoogleSignInSettings signIn;
        signIn.authorizationEndpoint = backend.authorizationEndpoint();
        signIn.clientId = backend.clientId();
        seams.account = AppRoot::AccountSeams {
            .backend = *m_client, .backendUrl = backend.baseUrl(), .store = m_store, .browser = m_browser, .signIn = std::move(signIn)
        };
        m_root = std::make_unique<AppRoot>(std::move(seams));
        QCoro::waitFor(m_root->lifecycle().runStartupServices());
        QCoro::waitFor(m_root->account().signInWithGoogle());
        EXPECT_TRUE(m_root->account().state().isSignedIn());
        m_trash = std::make_unique<TrashScreenModel>();
        m_trash->setServices(&m_root->trashScreen());
    }

    template<typename Job>
    auto write(Job job)
    {
        m_clock.advanceMillis(5'000);
        return QCoro::waitFor(m_root->databases().database().run([job](Executor &executor) { return job(executor); }));
    }
    // A sync, some seconds after whatever came before: rows are stamped in whole seconds.
    void sync()
    {
        m_clock.advanceMillis(5'000);
        QCoro::waitFor(m_root->controls().pullToRefresh().run({}));
    }
    // The trash screen of the device, some seconds after whatever came before.
    TrashScreenModel &trash()
    {
        m_clock.advanceMillis(5'000);
        return *m_trash;
    }
    // Waits for the trash to list the recipe (or, with false, not).
    [[nodiscard]] bool lists(const QString &id, bool listed = true)
    {
        return QTest::qWaitFor(
            [&] {
                bool found = false;
                for (int row = 0; row < m_trash->rowCount(); ++row) {
                    found = found || m_trash->data(m_trash->index(row), TrashScreenModel::IdRole).toString() == id;
                }
                return found == listed;
            },
            5000);
    }
    [[nodiscard]] QVariant role(const QString &id, int role) const
    {
        for (int row = 0; row < m_trash->rowCount(); ++row) {
            if (m_trash->data(m_trash->index(row), TrashScreenModel::IdRole).toString() == id) {
                return m_trash->data(m_trash->index(row), role);
            }
        }
        return {};
    }

private:
    test::TestFolders m_folders;
    FakeClock &m_clock;
    std::unique_ptr<http::HttpClient> m_client;
    test::FakeBrowser m_browser;
    MemorySecureStore m_store;
    std::unique_ptr<AppRoot> m_root;
    std::unique_ptr<TrashScreenModel> m_trash;
};

// The rows of the recipe that both devices must agree on: its ingredients, steps and tags.
QStringList childRows(Executor &executor, const QString &id)
{
    QStringList rows;
    for (const Ingredient &line : RecipeDao(executor).getIngredientsForRecipe(id)) {
        rows.append(u"ingredient "_s + line.id() + u' ' + line.name() + u' ' + line.amount().value_or(QString()));
    }
    for (const Step &step : RecipeDao(executor).getStepsForRecipe(id)) {
        rows.append(u"step "_s + step.id() + u' ' + step.instruction());
    }
    for (const ResultRow &tag : executor.select(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = ? ORDER BY tag_id"_s, { id })) {
        rows.append(u"tag "_s + tag.value(u"tag_id").toText());
    }
    return rows;
}

void writeSoup(Executor &executor, const QString &id)
{
    const QDateTime now = executor.clock().nowLocal();
    RecipeDao(executor).insertRecipe({ .id = id, .cookbookId = u"starter"_s, .title = u"Soup"_s, .createdAt = now, .updatedAt = now });
    for (int line = 0; line < 3; ++line) {
        IngredientsTable::insert(executor,
            { .id = QString(id + u"_i"_s + QString::number(line)),
                .recipeId = id,
                .sortOrder = line,
                .amount = QString::number(line + 1),
                .name = u"carrot"_s });
    }
    for (int step = 0; step < 2; ++step) {
        StepsTable::insert(executor, { .id = QString(id + u"_s"_s + QString::number(step)), .recipeId = id, .sortOrder = step, .instruction = u"stir"_s });
    }
    executor.execute(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES (?, 'tag_vegan')"_s, { id });
}

class TrashTwoDevicesTest : public testing::Test
{
protected:
    TrashTwoDevicesTest()
    {
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        backend.setConsent({ .userId = u"u-ann"_s });
    }

    test::FakeBackend backend;
    FakeClock clock = sharedTime();
};

TEST_F(TrashTwoDevicesTest, TheTrashTravelsBetweenTheDevicesAndARestoreComesBackWhole)
{
    Device first(backend, clock);
    Device second(backend, clock);
    first.sync();
    second.sync();
    first.write([](Executor &executor) {
        writeSoup(executor, u"soup"_s);
        return 0;
    });
    first.sync();
    second.sync();
    const QStringList rows = first.write([](Executor &executor) { return childRows(executor, u"soup"_s); });
    ASSERT_EQ(rows.size(), 3 + 2 + 1);

    first.write([](Executor &executor) { return RecipeDao(executor).softDeleteRecipe(u"soup"_s); });
    first.sync();
    second.sync();
    ASSERT_TRUE(second.lists(u"soup"_s)) << "trashed on the first, in the second's trash";

    // Restored on the second; the first answer of its sync is lost on the way and the sync runs again.
    QSignalSpy restored(&second.trash(), &TrashScreenModel::restored);
    second.trash().restore(u"soup"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, 5000));
    backend.failNext("POST", u"/v1/sync/push"_s, test::Fault::dropConnection().afterActing());
    second.sync();
    second.sync();
    first.sync();
    EXPECT_TRUE(first.lists(u"soup"_s, false));
    EXPECT_TRUE(first.write([](Executor &executor) { return RecipeDao(executor).getRecipeById(u"soup"_s).has_value(); })) << "live again on the first";
    EXPECT_EQ(first.write([](Executor &executor) { return childRows(executor, u"soup"_s); }), rows);

    // Deleted for good on the first: its tombstone takes it from the second's trash too, also when the
    // backend answers the push twice.
    first.write([](Executor &executor) { return RecipeDao(executor).softDeleteRecipe(u"soup"_s); });
    first.sync();
    second.sync();
    ASSERT_TRUE(second.lists(u"soup"_s));
    QSignalSpy finished(&first.trash(), &TrashScreenModel::actionFinished);
    ASSERT_TRUE(first.lists(u"soup"_s));
    first.trash().deletePermanently(u"soup"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
    backend.failNext("POST", u"/v1/sync/push"_s, test::Fault::replayPrevious());
    first.sync();
    second.sync();
    EXPECT_TRUE(second.lists(u"soup"_s, false));
    EXPECT_FALSE(second.write([](Executor &executor) { return executor.selectFirst(u"SELECT 1 FROM recipes WHERE id = 'soup'"_s).has_value(); }));
}

TEST_F(TrashTwoDevicesTest, ADeletionFromADeviceWhoseClockRunsAheadReadsAsToday)
{
    Device first(backend, clock);
    FakeClock aheadClock(clock.nowMillis() + 2 * dayMillis);
    Device ahead(backend, aheadClock);
    first.sync();
    ahead.sync();
    ahead.write([](Executor &executor) {
        writeSoup(executor, u"stew"_s);
        return RecipeDao(executor).softDeleteRecipe(u"stew"_s);
    });
    ahead.sync();
    first.sync();
    ASSERT_TRUE(first.lists(u"stew"_s));
    EXPECT_EQ(first.role(u"stew"_s, TrashScreenModel::DeletedTextRole).toString(), u"Deleted today"_s);
    EXPECT_EQ(first.role(u"stew"_s, TrashScreenModel::DaysLeftTextRole).toString(), u"30 days left"_s);
}

} // namespace
} // namespace bw
