#pragma once

#include "app/services/homewidgets/homewidgetsnapshot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace bw {

class AppDatabase;
class Clock;
class HomeWidgetBridge;
class Preferences;

// Keeps the home-screen items' snapshot published: a rebuild reads the week and the active list, and
// only a text that differs from the last one published goes to the bridge. Without a database (the
// desktop, whose start-up hands it none) every request returns at once and nothing is read or sent.
class HomeWidgetService final : public QObject
{
    Q_OBJECT

public:
    // Runs then once after the delay unless context is gone; the program's timers.
    using StartWait = std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)>;

    struct Dependencies
    {
        QPointer<AppDatabase> database;
        // The language setting: "system" or a language code.
        std::function<QString()> languageSetting;
        // The device's locale name, such as "pt_BR".
        std::function<QString()> deviceLocale;
        const Clock &clock;
        Preferences &preferences;
        HomeWidgetBridge *bridge = nullptr;
        StartWait startWait;
        HomeWidgetLinks links;
    };

    static constexpr std::chrono::milliseconds debounceDelay { 800 };
    static constexpr QStringView snapshotDataId = u"bwk_widget_snapshot";
    static constexpr QStringView mealsItem = u"TodaysMealsWidget";
    static constexpr QStringView shoppingItem = u"ShoppingListWidget";

    explicit HomeWidgetService(Dependencies dependencies, QObject *parent = nullptr);

    // One rebuild and publication. A request during a run asks for one more run after it, however many
    // arrive, and completes with the run in progress. Never fails.
    QCoro::Task<> refresh();
    // A rebuild 800 ms after the last of a burst of calls.
    void scheduleRefresh();
    // Forgets the pending rebuild and the database; a run in progress ends, and the run it asked for
    // finds no database.
    QCoro::Task<> stop();

    [[nodiscard]] bool hasDatabase() const
    {
        return !m_dependencies.database.isNull();
    }

Q_SIGNALS:
    void runEnded();

private:
    QCoro::Task<> runThenFollow();
    QCoro::Task<> refreshOnce();
    QCoro::Task<> publish(QString text);
    QCoro::Task<> awaitRun(quint64 run);

    Dependencies m_dependencies;
    // Each scheduleRefresh starts a wait; only the newest one's end refreshes.
    quint64 m_waitGeneration = 0;
    bool m_running = false;
    bool m_again = false;
    quint64 m_startedRuns = 0;
    quint64 m_endedRuns = 0;
    std::optional<QString> m_lastPublished;
};

} // namespace bw
