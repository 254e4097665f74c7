#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/json.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class PantryNotifierTest : public ::testing::Test
{
protected:
    PantryNotifierTest()
    {
        m_store.setLocalEditHook([this] { ++m_hookCalls; });
    }

    // The published items as "name added-ms", then "basics: ...".
    QStringList published() const
    {
        QStringList shown;
        if (!m_notifier.value()) {
            return { u"nothing"_s };
        }
        for (const pantry::PantryEntry &entry : m_notifier.value()->entries()) {
            shown.append(entry.name + u' ' + QString::number(entry.added.toMSecsSinceEpoch()) + (entry.frozen ? u" frozen"_s : QString()));
        }
        shown.append(u"basics: "_s + m_notifier.value()->basics().join(u", "));
        return shown;
    }

    // Order matters: the service is built from the preferences and the clock, and the notifier
    // from the service, so each is declared before its user and destroyed after it.
    FakeClock m_clock { 1'000'000 };
    MemoryPreferences m_preferences;
    PantryService m_store { m_preferences, m_clock };
    PantryNotifier m_notifier { m_store };
    int m_hookCalls = 0;
};

TEST_F(PantryNotifierTest, PublishesTheStateAfterEachOperation)
{
    EXPECT_EQ(m_notifier.status(), ObservableStateBase::Status::Data);
    EXPECT_EQ(published(), QStringList { u"basics: black pepper, salt, water"_s });

    EXPECT_EQ(test::outcomeOf(m_notifier.addAll({ u"Milk"_s, u"peas"_s })).failure, nullptr);
    EXPECT_EQ(test::outcomeOf(m_notifier.setFrozen(u"peas"_s, true)).failure, nullptr);
    EXPECT_EQ(test::outcomeOf(m_notifier.moveToBasics(u"milk"_s)).failure, nullptr);
    // "Milk" went in with a capital, is found as "milk" and comes out in lower case, sorted among
    // the basics. The clock never moved, so peas carry its starting value.
    EXPECT_EQ(published(), (QStringList { u"peas 1000000 frozen"_s, u"basics: black pepper, milk, salt, water"_s }));
    EXPECT_EQ(m_notifier.value()->names(), QStringList { u"peas"_s });
}

TEST_F(PantryNotifierTest, AFailedSaveReachesTheCallerAndPublishesNothing)
{
    EXPECT_EQ(test::outcomeOf(m_notifier.add(u"eggs"_s)).failure, nullptr);
    const QStringList before = published();
    m_clock.advanceMillis(1000);
    const QSignalSpy changes(&m_notifier, &ObservableStateBase::changed);

    // Just one write fails, so the same add succeeds further down and is stamped 1000000 + 1000 =
    // 1001000.
    m_preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);
    EXPECT_TRUE(test::outcomeOf(m_notifier.add(u"milk"_s)).failureAs<PreferencesWriteFailed>());
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(published(), before);
    // The one call is from the eggs; the failed add must not run the hook.
    EXPECT_EQ(m_hookCalls, 1);

    EXPECT_EQ(test::outcomeOf(m_notifier.add(u"milk"_s)).failure, nullptr);
    EXPECT_EQ(m_hookCalls, 2);
    EXPECT_EQ(published(), (QStringList { u"eggs 1000000"_s, u"milk 1001000"_s, u"basics: black pepper, salt, water"_s }));
}

TEST_F(PantryNotifierTest, ADocumentReplacedInTheStoreIsPublishedOnce)
{
    // This local hides the fixture's published(), hence the this-> below.
    QSignalSpy published(&m_notifier, &ObservableStateBase::changed);
    EXPECT_EQ(
        test::outcomeOf(m_store.replaceWithDoc(parseJson(uR"({"items":[{"name":"rice","added":5}],"basics":["oil"]})").value.value(), 9)).failure, nullptr);
    // The state is read once the replacing operation has ended.
    ASSERT_TRUE(!published.isEmpty() || published.wait());
    // Gives a second, late publication the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(this->published(), (QStringList { u"rice 5"_s, u"basics: oil"_s }));
}

TEST(PantryNotifierStandIn, AFailedFirstReadMakesTheStateAnError)
{
    test::EmptyPantry standIn;
    const PantryNotifier notifier(standIn);
    EXPECT_EQ(notifier.status(), ObservableStateBase::Status::Error);
    EXPECT_FALSE(notifier.value());
}

} // namespace
} // namespace bw
