/*
 * Carries out the planner's changes to its meals. A call from QML checks that the services are
 * there, gathers ids or days from the state and starts runWrite, which runs the change on the meal
 * plan DAO and then hands the result to a closure that clears the selection or shows a banner. The
 * undo of a removal goes through restoreMeals instead, which does not need this object. Shopping
 * list requests write nothing here; they go to the launcher, whose empty answer is matched to a
 * week request by a flag.
 */
#include "app/ui/screens/planner/planneractions.h"

#include "app/l10n/applocalizations.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/planner/plannerlayouts.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/planner/plannerstate.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/selectionactionbar/selectionactions.h"
#include "app/utils/diagnostics.h"
#include "app/utils/text/datetext.h"

#include <QLocale>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The banner's undo belongs to the application, not to the screen: it may be tapped after the planner
// was left, and must still bring the meals back.
QCoro::Task<> restoreMeals(QPointer<PlannerServices> services, QList<MealPlan> rows, QString failedText)
{
    // The tap can come long after the removal, when the services may be gone; then there is
    // nothing left to write to.
    if (!services) {
        co_return;
    }
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.mealPlanDao().run([rows](MealPlanDao &dao) { dao.restoreMealPlans(rows); });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        diag(u"Planner", u"Bringing meals back failed: " % failureMessage(failure));
        // Checked again because the services may have been destroyed while the job was running.
        if (services) {
            services->dependencies().snackbar.error(failedText);
        }
    }
}

} // namespace

// The state is held by reference and must outlive this object. The launcher's signal is connected
// in followServices, which runs when the state announces its services.
PlannerActions::PlannerActions(PlannerState &state) : m_state(state)
{
    connect(&state, &PlannerState::textsChanged, this, &PlannerActions::textsChanged);
    connect(&state, &PlannerState::servicesChanged, this, &PlannerActions::followServices);
}

void PlannerActions::followServices()
{
    // Drops the connection to the former services' launcher first, so that after a change of
    // services only the current launcher is heard.
    disconnect(m_nothingPlanned);
    if (PlannerServices *services = m_state.services()) {
        m_nothingPlanned = connect(&services->dependencies().shoppingGenerator, &ShoppingListGeneratorLauncher::nothingPlanned, this, [this] {
            // The launcher's signal does not say which request it answers. The flag lets only a
            // week's request show the week's text, and clearing it keeps a second signal from
            // repeating the banner.
            if (m_awaitingWeekShopping) {
                m_awaitingWeekShopping = false;
                showInfo(m_state.l10n().noRecipesPlannedThisWeek());
            }
        });
    }
}

QVariantList PlannerActions::selectionActions() const
{
    return {
        describedAction(u"calendar_month"_s, m_state.l10n().plannerMoveToDate(), SelectionBarAction::MoveToDate),
        describedAction(u"restaurant"_s, m_state.l10n().plannerChangeMealType(), SelectionBarAction::ChangeMealType),
    };
}

QVariantMap PlannerActions::selectionTrailing() const
{
    return describedAction(u"delete_outline"_s, m_state.l10n().actionDelete(), SelectionBarAction::Delete, true);
}

bool PlannerActions::busy() const
{
    return m_busy > 0;
}

void PlannerActions::runSelectionAction(SelectionBarAction action)
{
    // The actions read the selection when tapped, not when the bar was built.
    switch (action) {
    case SelectionBarAction::MoveToDate:
        Q_EMIT moveToDateRequested();
        return;
    case SelectionBarAction::ChangeMealType:
        Q_EMIT changeMealTypeRequested();
        return;
    case SelectionBarAction::Delete:
        deleteSelected();
        return;
    }
}

void PlannerActions::removeMealWithUndo(const QString &mealPlanId)
{
    if (m_state.services() && !m_state.selecting()) {
        // A single id, with undo and not as a bulk removal, so the selection is left alone and the
        // banner uses the singular text.
        runRemoval({ mealPlanId }, true, false);
    }
}

void PlannerActions::removeMeal(const QString &mealPlanId)
{
    if (m_state.services()) {
        runRemoval({ mealPlanId }, false, false);
    }
}

void PlannerActions::clearWeek()
{
    if (m_state.services()) {
        runClearWeek(m_state.weekStart());
    }
}

void PlannerActions::addWeekToShoppingList()
{
    if (PlannerServices *services = m_state.services()) {
        // Set before the launch, so an empty answer that arrives during the call itself is still
        // recognised.
        m_awaitingWeekShopping = true;
        services->dependencies().shoppingGenerator.launchShoppingListGeneratorForDays(m_state.weekStart(), 7, &m_state);
    }
}

void PlannerActions::addDayToShoppingList()
{
    if (PlannerServices *services = m_state.services()) {
        // Withdraws an earlier week request, so that an empty day is not reported as an empty
        // week.
        m_awaitingWeekShopping = false;
        services->dependencies().shoppingGenerator.launchShoppingListGeneratorFromMealPlan(m_state.timeline()->dayMeals(), &m_state);
    }
}

void PlannerActions::deleteSelected()
{
    PlannerServices *services = m_state.services();
    if (!services) {
        return;
    }
    // Only the meals of the day shown count; their rows are what an undo brings back.
    const QStringList selected = services->selection()->ids();
    // Selected a, b and c with only a and c on the day shown removes a and c. The bulk removal
    // then clears the whole selection, b included.
    QStringList ids;
    for (const MealPlanWithRecipe &entry : m_state.timeline()->dayMeals()) {
        if (selected.contains(entry.mealPlan.id())) {
            ids.append(entry.mealPlan.id());
        }
    }
    // No write starts here, so actionFinished is sent by hand for listeners that wait for the end
    // of the action.
    if (ids.isEmpty()) {
        m_state.clearSelection();
        Q_EMIT actionFinished();
        return;
    }
    runRemoval(ids, true, true);
}

void PlannerActions::changeSelectedMealType(const QString &mealType)
{
    if (m_state.services() && !mealType.isEmpty()) {
        // Takes the whole selection, without the filter by shown day that deleteSelected applies;
        // moveSelected does the same.
        runRetype(m_state.services()->selection()->ids(), mealType);
    }
}

void PlannerActions::moveSelected(QDate day)
{
    if (m_state.services() && day.isValid()) {
        runMove(m_state.services()->selection()->ids(), day);
    }
}

void PlannerActions::showInfo(const QString &message)
{
    if (PlannerServices *services = m_state.services()) {
        services->dependencies().snackbar.info(message);
    }
}

void PlannerActions::showError()
{
    if (PlannerServices *services = m_state.services()) {
        services->dependencies().snackbar.error(m_state.l10n().errorGeneric());
    }
}

void PlannerActions::setBusy(int delta)
{
    // Counts overlapping writes and signals only when busy itself flips: 0 to 1 and 1 to 0 emit,
    // while 1 to 2 and 2 to 1 stay silent.
    const bool before = busy();
    m_busy += delta;
    if (busy() != before) {
        Q_EMIT busyChanged();
    }
}

// The coroutine starts at once and runs on when the caller drops the returned task. Its parameters
// are taken by value because they must live across the wait. Callers check the services
// beforehand, as they are used here without a check. Result needs a default value, which done
// never sees after a failure.
template<typename Result>
QCoro::Task<> PlannerActions::runWrite(QString failing, std::function<Result(MealPlanDao &)> write, std::function<void(const Result &)> done)
{
    // Watches for this object's destruction during the wait; no member may be touched afterwards
    // until the guard has been checked.
    QPointer<PlannerActions> guard(this);
    QPointer<PlannerServices> services = m_state.services();
    setBusy(1);
    std::exception_ptr failure;
    Result result {};
    try {
        QCoro::Task<Result> job = services->dependencies().databases.mealPlanDao().run(std::move(write));
        result = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    // A screen left meanwhile shows nothing; the change itself stands.
    if (!guard) {
        co_return;
    }
    // Released before done and actionFinished, so their handlers already see busy as false when
    // this was the last write. After destruction the count is gone with the object, so returning
    // early above leaves nothing to undo.
    setBusy(-1);
    if (failure) {
        diag(u"Planner", failing % u" failed: " % failureMessage(failure));
        showError();
    } else {
        done(result);
    }
    Q_EMIT actionFinished();
}

void PlannerActions::runRemoval(const QStringList &ids, bool withUndo, bool bulk)
{
    runWrite<QList<MealPlan>>(
        u"Removing meals"_s,
        [ids](MealPlanDao &dao) { return dao.deleteMealPlans(ids); },
        [this, withUndo, bulk](const QList<MealPlan> &removed) {
            // Cleared even when no row came back, since the selected meals are gone either way. A
            // failed write never gets here and keeps the selection.
            if (bulk) {
                m_state.clearSelection();
            }
            PlannerServices *services = m_state.services();
            // Without removed rows there is nothing to report or bring back, so no banner is
            // shown; runWrite still emits actionFinished.
            if (removed.isEmpty() || !services) {
                return;
            }
            const AppLocalizations &l10n = m_state.l10n();
            AppSnackbar &snackbar = services->dependencies().snackbar;
            // Counts the rows the write returned, not the ids asked for.
            const QString message = bulk ? l10n.plannerMealsRemoved(int(removed.size())) : l10n.plannerMealRemoved();
            if (withUndo) {
                // The undo closure captures no pointer to this object, only copies: the rows, a
                // guarded services pointer and the failure text, read now while the catalogue is
                // at hand.
                snackbar.successWithAction(
                    message, l10n.actionUndo(), [services = QPointer<PlannerServices>(services), removed, failedText = l10n.errorGeneric()] {
                        restoreMeals(services, removed, failedText);
                    });
            } else {
                snackbar.info(message);
            }
        });
}

void PlannerActions::runClearWeek(QDate weekStart)
{
    const QDateTime start = weekStart.startOfDay();
    // Adds calendar days before going to the start of the day, so a week with a clock change, 167
    // or 169 hours long, still ends on a day boundary. A week from Monday 26 October ends at the
    // start of Monday 2 November.
    const QDateTime end = weekStart.addDays(7).startOfDay();
    runWrite<int>(
        u"Clearing the week"_s,
        [start, end](MealPlanDao &dao) { return dao.deleteMealPlansInRange(start, end); },
        [this](const int &) { showInfo(m_state.l10n().plannerWeekCleared()); });
}

void PlannerActions::runRetype(const QStringList &ids, const QString &mealType)
{
    runWrite<int>(
        u"Changing the meal type"_s,
        [ids, mealType](MealPlanDao &dao) { return dao.updateMealPlansType(ids, mealType); },
        [this](const int &) { m_state.clearSelection(); });
}

void PlannerActions::runMove(const QStringList &ids, QDate day)
{
    // The start of the local day, the same form of date that plannedMealRecord gives a new entry.
    const QDateTime date = day.startOfDay();
    runWrite<int>(
        u"Moving meals"_s,
        [ids, date](MealPlanDao &dao) { return dao.updateMealPlansDate(ids, date); },
        [this, day](const int &) {
            m_state.clearSelection();
            // The process's own locale, as every other "Moved to" banner of the program words it.
            if (PlannerServices *services = m_state.services()) {
                services->dependencies().snackbar.success(m_state.l10n().plannerMealsMoved(dateSkeletonText(day, u"MMMd", QLocale().name())));
            }
        });
}

} // namespace bw

#include "moc_planneractions.cpp"
