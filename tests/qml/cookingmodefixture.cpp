/*
 * Assembles cooking mode's services from the test root's database and catalogue and from fakes
 * held by the fixture, so that time, ticks, speech and storage move when a test says so. The
 * screen gets its ticker through a factory, and each ticker registers itself with the fixture,
 * which is how tick() reaches it. The other methods set a fake's script or read what it recorded.
 * The fakes are shared by all screens the fixture serves, so call reset() between tests.
 */
#include "cookingmodefixture.h"

#include "app/providers/cookhistoryprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "app/ui/screens/recipe/cooking/timerticker.h"
#include "tests/support/platform/recordinghaptics.h"

#include <QMap>

#include <stdexcept>

using namespace Qt::StringLiterals;

// The ticker of the open screen, which the fixture fires.
class CookingModeFixture::Ticker final : public bw::cooking::TimerTicker
{
public:
    explicit Ticker(CookingModeFixture &fixture) : m_fixture(fixture)
    {
        // The newest ticker takes over the fixture's pointer, so tick() drives the screen opened
        // last.
        m_fixture.m_ticker = this;
    }
    ~Ticker() override
    {
        // A new screen may make its ticker before the old screen's is destroyed. Without this
        // check the old one would clear the pointer to the new one, and tick() would find nothing
        // to fire.
        if (m_fixture.m_ticker == this) {
            m_fixture.m_ticker = nullptr;
        }
    }
    void start(std::function<void()> onTick) override
    {
        m_ticker.start(std::move(onTick));
    }
    void stop() override
    {
        m_ticker.stop();
    }
    [[nodiscard]] bool isRunning() const override
    {
        return m_ticker.isRunning();
    }
    bool fire()
    {
        return m_ticker.fire();
    }

private:
    CookingModeFixture &m_fixture;
    bw::cooking::ManualTicker m_ticker;
};

// Preferences in memory whose writes can be made to fail.
class CookingModeFixture::Store final : public bw::Preferences
{
public:
    [[nodiscard]] std::optional<bw::PreferenceValue> value(const QString &key) const override
    {
        const auto found = m_values.constFind(key);
        return found == m_values.cend() ? std::nullopt : std::optional<bw::PreferenceValue>(*found);
    }
    [[nodiscard]] QStringList keys() const override
    {
        return m_values.keys();
    }
    void remove(const QString &key) override
    {
        m_values.remove(key);
    }
    void clear() override
    {
        m_values.clear();
    }

    bool fails = false;

private:
    void store(const QString &key, bw::PreferenceValue value) override
    {
        // Thrown before the insert, so a refused write leaves the earlier value in place. Removing
        // and clearing ignore the flag.
        if (fails) {
            throw std::runtime_error("The preferences could not be written");
        }
        m_values.insert(key, std::move(value));
    }

    QMap<QString, bw::PreferenceValue> m_values;
};

// The clock starts from a fixed value, so times do not depend on when the tests run.
CookingModeFixture::CookingModeFixture(bw::AppRoot &root, QObject *parent)
    : QObject(parent), m_root(root), m_clock(1'765'000'000'000), m_haptics(std::make_unique<bw::RecordingHaptics>()), m_preferences(std::make_unique<Store>())
{
    // The history holds on to the preferences made in the initialiser list, and the services take
    // both. The header declares the members in that order, so they are destroyed in reverse, users
    // before what they use.
    m_history = std::make_unique<bw::CookHistoryState>(*m_preferences);
    m_services = std::make_unique<bw::CookingModeServices>(bw::CookingModeServices::Parts {
        .database = root.databases().database(),
        .catalogue = root.catalogue(),
        .preferences = *m_preferences,
        .clock = m_clock,
        .haptics = *m_haptics,
        .wakeLock = m_wakeLock,
        .systemUi = m_systemUi,
        .recognizer = m_recognizer,
        .timerAlerts = m_alerts,
        .cookHistory = m_history.get(),
        .makeTicker = [this] { return std::make_unique<Ticker>(*this); },
    });
}

CookingModeFixture::~CookingModeFixture() = default;

bw::CookingModeServices *CookingModeFixture::services() const
{
    return m_services.get();
}

bw::RecordingHaptics *CookingModeFixture::haptics() const
{
    return m_haptics.get();
}

// Works on the fakes in place, because the services were given these very objects. The clock and
// the history object are not touched.
void CookingModeFixture::reset()
{
    m_haptics->reset();
    m_wakeLock = {};
    m_systemUi.modes.clear();
    m_alerts.scheduledIds.clear();
    m_alerts.cancelledIds.clear();
    // Stopping comes before the counters are zeroed, so that a stop counted here cannot show up in
    // the next test's numbers.
    m_recognizer.stop();
    m_recognizer.initializeAnswer = true;
    m_recognizer.endTurnAfterResult = false;
    m_recognizer.initializations = 0;
    m_recognizer.listens = 0;
    m_recognizer.stops = 0;
    m_preferences->fails = false;
    m_preferences->clear();
}

// QML numbers arrive as doubles; the fraction is cut off, so 1500.9 advances the clock by 1500 ms.
void CookingModeFixture::advanceClock(double millis)
{
    m_clock.advanceMillis(qint64(millis));
}

bool CookingModeFixture::tick()
{
    // Also false when no screen has a ticker at the moment, since the pointer is then null.
    return m_ticker && m_ticker->fire();
}

bool CookingModeFixture::tickerRunning() const
{
    return m_ticker && m_ticker->isRunning();
}

bool CookingModeFixture::wakeLockHeld() const
{
    return m_wakeLock.held;
}

QStringList CookingModeFixture::systemUiModes() const
{
    return m_systemUi.modes;
}

int CookingModeFixture::timerAlertsCancelled() const
{
    return int(m_alerts.cancelledIds.size());
}

void CookingModeFixture::setRecognizerReady(bool ready)
{
    m_recognizer.initializeAnswer = ready;
}

void CookingModeFixture::setRecognizerEndsTurns(bool ends)
{
    m_recognizer.endTurnAfterResult = ends;
}

void CookingModeFixture::hear(const QString &words)
{
    m_recognizer.hear(words);
}

void CookingModeFixture::sendRecognizerStatus(const QString &status)
{
    m_recognizer.sendStatus(status);
}

void CookingModeFixture::sendRecognizerError(const QString &message)
{
    m_recognizer.sendError(message);
}

bool CookingModeFixture::recognizerListening() const
{
    return m_recognizer.isListening();
}

int CookingModeFixture::recognizerInitializations() const
{
    return m_recognizer.initializations;
}

int CookingModeFixture::recognizerListens() const
{
    return m_recognizer.listens;
}

int CookingModeFixture::recognizerStops() const
{
    return m_recognizer.stops;
}

QString CookingModeFixture::cookHistoryText() const
{
    // Reads the preferences directly instead of asking the history state, so it shows what was
    // really stored. The key has to match the one the history is written under.
    return m_preferences->string(u"cook_history_v1"_s).value_or(QString());
}

int CookingModeFixture::cookHistoryReads() const
{
    return m_history->reads();
}

// Takes effect from the next write and lasts until it is switched off here or by reset().
void CookingModeFixture::setStoringFails(bool fails)
{
    m_preferences->fails = fails;
}
