/*
 * Publishes a snapshot of the app's data to the home-screen widgets, one run at a time. refresh
 * starts a run or joins the one under way, and scheduleRefresh gathers a burst of calls into one
 * delayed refresh. runThenFollow carries a run through refreshOnce, counts its end, wakes the
 * waiting callers with runEnded and starts one more run if calls came in meanwhile. stop outdates
 * a pending wait and lets go of the database.
 */
#include "app/services/homewidgets/homewidgetservice.h"

#include "app/database/appdatabase.h"
#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "app/platform/clock.h"
#include "app/platform/homewidgetbridge.h"
#include "app/platform/preferences.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroSignal>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString lastListKey = u"shoppingLastListId"_s;

} // namespace

HomeWidgetService::HomeWidgetService(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

QCoro::Task<> HomeWidgetService::refresh()
{
    if (!hasDatabase()) {
        co_return;
    }
    if (m_running) {
        // The run under way may have read its data already, so a further one is asked for. It is a
        // flag, not a count: three calls during run 1 lead to a single run 2. The caller waits
        // here for run 1 only.
        m_again = true;
        co_await awaitRun(m_startedRuns);
        co_return;
    }
    m_running = true;
    const quint64 run = ++m_startedRuns;
    // Nobody awaits the run itself: every caller waits for its end through runEnded.
    runThenFollow();
    co_await awaitRun(run);
}

QCoro::Task<> HomeWidgetService::awaitRun(quint64 run)
{
    QPointer<HomeWidgetService> guard(this);
    // The counts are compared before waiting, because a run can end without ever suspending, for
    // example when the database is gone; its signal has then passed, and waiting for it would
    // hang. The guard ends the loop when the service is destroyed during the wait.
    while (guard && m_endedRuns < run) {
        co_await qCoro(this, &HomeWidgetService::runEnded);
    }
}

QCoro::Task<> HomeWidgetService::runThenFollow()
{
    QPointer<HomeWidgetService> guard(this);
    co_await refreshOnce();
    if (!guard) {
        co_return;
    }
    // Flag and count are settled before the signal, so a resumed waiter finds its run ended and a
    // refresh called from a slot can start a new run. A slot may also delete the service, hence
    // the second look at the guard.
    m_running = false;
    ++m_endedRuns;
    Q_EMIT runEnded();
    if (guard && std::exchange(m_again, false)) {
        refresh();
    }
}

void HomeWidgetService::scheduleRefresh()
{
    if (!hasDatabase()) {
        return;
    }
    // Three calls within the delay take the generations 1, 2 and 3; when their waits end, only the
    // third still matches and refreshes.
    const quint64 generation = ++m_waitGeneration;
    m_dependencies.startWait(debounceDelay, this, [this, generation] {
        if (generation == m_waitGeneration) {
            refresh();
        }
    });
}

QCoro::Task<> HomeWidgetService::stop()
{
    // A wait still pending finds its generation outdated.
    ++m_waitGeneration;
    // A run already past its start holds its own pointer to the database and may still finish.
    m_dependencies.database.clear();
    co_return;
}

QCoro::Task<> HomeWidgetService::refreshOnce()
{
    QPointer<HomeWidgetService> guard(this);
    const QPointer<AppDatabase> database = m_dependencies.database;
    if (!database) {
        co_return;
    }
    // Whatever is thrown in here ends as a log line, so runThenFollow still counts the run and
    // frees its waiters.
    try {
        const QString language = homewidgetsnapshot::resolveLocale(m_dependencies.languageSetting(), m_dependencies.deviceLocale());
        const std::shared_ptr<const AppLocalizations> catalogue = lookupAppLocalizations(language);
        const QDateTime now = m_dependencies.clock.nowLocal();
        const std::optional<QString> lastListId = m_dependencies.preferences.string(lastListKey);
        const MealTypeLabeller typeLabelOf = [catalogue](const QString &type) { return mealTypeLabel(*catalogue, type); };
        const Json snapshot
            = co_await homewidgetsnapshot::load(database, HomeWidgetLabels::from(*catalogue), typeLabelOf, m_dependencies.links, now, lastListId);
        if (!guard) {
            co_return;
        }
        const QString text = toJsonText(snapshot);
        if (text == m_lastPublished) {
            co_return;
        }
        co_await publish(text);
        if (!guard) {
            co_return;
        }
        // Remembered only after publish has come through; after a failure the same text counts as
        // new and is sent again by the next run.
        m_lastPublished = text;
    } catch (...) {
        diagLine(u"[HomeWidget] refresh failed: "_s + exceptionText(std::current_exception()));
    }
}

QCoro::Task<> HomeWidgetService::publish(QString text)
{
    HomeWidgetBridge *bridge = m_dependencies.bridge;
    if (!bridge) {
        // Caught in refreshOnce, which logs it and leaves the last published text as it was.
        throw std::runtime_error("no home-screen bridge");
    }
    // The platform's provider classes are its own build constants; with no platform form here the
    // items' names stand for them.
    co_await bridge->saveData(snapshotDataId.toString(), text);
    // The items are told only after the data is saved, so one that redraws on this call finds the
    // new snapshot.
    co_await bridge->updateItem(mealsItem.toString(), mealsItem.toString());
    co_await bridge->updateItem(shoppingItem.toString(), shoppingItem.toString());
}

} // namespace bw
