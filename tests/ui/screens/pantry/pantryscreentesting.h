#pragma once

#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantry/pantryservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimeZone>

#include <functional>

namespace bw::test {

// The foods recently ticked off shopping lists, as a test sets them.
class SetRecentlyBought final : public ObservableState<QStringList>
{
public:
    SetRecentlyBought() : ObservableState<QStringList>(nullptr)
    {
    }
    void set(QStringList names)
    {
        setValue(std::move(names));
    }
};

// The pantry's services over a real store on preferences in memory (with their failure switch), a
// clock that stands still, the banners on manual timers and the English catalogue.
class PantryScreenTest : public ::testing::Test
{
protected:
    PantryScreenTest()
    {
        m_clock.setDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
        m_snackbar.addHost(&m_bannerHost);
    }

    // Runs a change of the pantry straight through the notifier, as another screen would.
    void run(QCoro::Task<> change)
    {
        ASSERT_EQ(outcomeOf(std::move(change)).failure, nullptr);
    }

    // Waits until the condition holds.
    [[nodiscard]] static bool settles(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 5000);
    }

    [[nodiscard]] QStringList names() const
    {
        return m_state.value() ? m_state.value()->names() : QStringList();
    }
    [[nodiscard]] QStringList basics() const
    {
        return m_state.value() ? m_state.value()->basics() : QStringList();
    }
    [[nodiscard]] QString banner() const
    {
        return m_snackbar.current() ? m_snackbar.current()->message() : QString();
    }

    FakeClock m_clock;
    MemoryPreferences m_preferences;
    PantryService m_store { m_preferences, m_clock };
    PantryNotifier m_state { m_store };
    Catalogue m_catalogue { QStringLiteral("en") };
    ManualTimers m_timers;
    QObject m_bannerHost;
    AppSnackbar m_snackbar { m_timers };
    SetRecentlyBought m_recentlyBought;
    PantryServices m_services { { .state = m_state,
        .catalogue = m_catalogue,
        .clock = m_clock,
        .snackbar = m_snackbar,
        .recentlyBought = [this]() -> ObservableState<QStringList> * { return &m_recentlyBought; },
        .hasBuiltPage = [](const QString &) { return true; } } };
};

} // namespace bw::test
