/*
 * Checks the recently bought list against a real database in test folders. Shopping items are
 * inserted and ticked through the DAO, and the state picks the changes up by itself as the event
 * loop runs. Each write is waited for, while the state's own reading needs a further wait.
 */
#include "app/providers/databaseproviders.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class RecentlyBoughtStateTest : public testing::Test
{
protected:
    void insertItem(const QString &id, const QString &name, bool checked)
    {
        QCoro::waitFor(m_providers.shoppingDao().run([=](ShoppingDao &dao) {
            return dao.insertItem({ .id = id, .listId = u"list_default"_s, .name = name, .isChecked = checked, .updatedAt = m_clock.nowLocal() });
        }));
    }
    void tick(const QString &id)
    {
        QCoro::waitFor(m_providers.shoppingDao().run([id](ShoppingDao &dao) { return dao.toggleItemChecked(id, true); }));
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    DatabaseProviders m_providers { m_folders.folders(), m_clock };
};

TEST_F(RecentlyBoughtStateTest, FollowsTheTickedFoodsNewestFirstAndPublishesOnlyNewNames)
{
    // Both ticked rows come down to the one name "chicken breast", and the unticked milk stays
    // out.
    insertItem(u"chicken_a"_s, u"2 lb chicken breasts"_s, true);
    insertItem(u"chicken_b"_s, u"chicken breast"_s, true);
    insertItem(u"milk"_s, u"1 l milk"_s, false);
    RecentlyBoughtState &state = m_providers.recentlyBought();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.status() == ObservableStateBase::Status::Data; }));
    EXPECT_EQ(state.value(), QStringList({ u"chicken breast"_s }));
    EXPECT_EQ(&m_providers.recentlyBought(), &state);

    int publications = 0;
    QObject::connect(&state, &ObservableStateBase::changed, [&publications] { ++publications; });
    m_clock.advanceMillis(5000);
    insertItem(u"eggs"_s, u"6 eggs"_s, false);
    // Without settling, a publication still on its way would be missed and the zero below would
    // prove nothing.
    settleDatabase(m_providers.database());
    EXPECT_EQ(publications, 0);

    tick(u"milk"_s);

    ASSERT_TRUE(QTest::qWaitFor([&] { return publications == 1; }));
    // Milk was ticked after the clock moved on, so it goes ahead of the chicken.
    EXPECT_EQ(state.value(), QStringList({ u"milk"_s, u"chicken breast"_s }));
}

} // namespace
} // namespace bw::test
