#pragma once

#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/recordingcookingtimeralerts.h"
#include "tests/support/platform/recordinghaptics.h"
#include "tests/support/platform/recordingsystemuimode.h"
#include "tests/support/platform/recordingwakelock.h"
#include "tests/support/platform/scriptedspeechrecognizer.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace bw {
class AppRoot;
class CookHistoryState;
} // namespace bw

// Cooking mode's services for its Qt Quick Tests: the test root's database, and fakes for the rest
// that the tests drive and read: a clock that stands still, a ticker that ticks when told, haptics
// and a wake lock and system bars that record, a recogniser that plays scripted words, and
// preferences in memory that can be made to refuse a write.
class CookingModeFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookingModeServices *services READ services CONSTANT FINAL)
    Q_PROPERTY(bw::RecordingHaptics *haptics READ haptics CONSTANT FINAL)

public:
    explicit CookingModeFixture(bw::AppRoot &root, QObject *parent = nullptr);
    ~CookingModeFixture() override;

    [[nodiscard]] bw::CookingModeServices *services() const;
    [[nodiscard]] bw::RecordingHaptics *haptics() const;

    // Everything back to its start: counts, modes, the history, the recogniser's script.
    Q_INVOKABLE void reset();

    Q_INVOKABLE void advanceClock(double millis);
    // One tick of the open screen's timers; false when its ticker is not running.
    Q_INVOKABLE bool tick();
    Q_INVOKABLE [[nodiscard]] bool tickerRunning() const;

    Q_INVOKABLE [[nodiscard]] bool wakeLockHeld() const;
    Q_INVOKABLE [[nodiscard]] QStringList systemUiModes() const;
    Q_INVOKABLE [[nodiscard]] int timerAlertsCancelled() const;

    Q_INVOKABLE void setRecognizerReady(bool ready);
    Q_INVOKABLE void setRecognizerEndsTurns(bool ends);
    Q_INVOKABLE void hear(const QString &words);
    Q_INVOKABLE void sendRecognizerStatus(const QString &status);
    Q_INVOKABLE void sendRecognizerError(const QString &message);
    Q_INVOKABLE [[nodiscard]] bool recognizerListening() const;
    Q_INVOKABLE [[nodiscard]] int recognizerInitializations() const;
    Q_INVOKABLE [[nodiscard]] int recognizerListens() const;
    Q_INVOKABLE [[nodiscard]] int recognizerStops() const;

    // The stored cook history as text, empty when none.
    Q_INVOKABLE [[nodiscard]] QString cookHistoryText() const;
    // How often the cook history was read since the fixture was made.
    Q_INVOKABLE [[nodiscard]] int cookHistoryReads() const;
    Q_INVOKABLE void setStoringFails(bool fails);

private:
    class Ticker;
    class Store;

    bw::AppRoot &m_root;
    bw::FakeClock m_clock;
    std::unique_ptr<bw::RecordingHaptics> m_haptics;
    bw::RecordingWakeLock m_wakeLock;
    bw::RecordingSystemUiMode m_systemUi;
    bw::RecordingCookingTimerAlerts m_alerts;
    bw::ScriptedSpeechRecognizer m_recognizer;
    std::unique_ptr<Store> m_preferences;
    std::unique_ptr<bw::CookHistoryState> m_history;
    std::unique_ptr<bw::CookingModeServices> m_services;
    Ticker *m_ticker = nullptr;
};
