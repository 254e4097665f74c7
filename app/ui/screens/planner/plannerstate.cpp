#include "app/ui/screens/planner/plannerstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/theme/mealcolorpalette.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/planner/mealtypes.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/shopping/shoppinglistgeneratorlauncher.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/recipe_cards/recipecardtexts.h"
#include "app/ui/widgets/selection_action_bar/selectionactions.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/text/datetext.h"
#include "app/utils/text/textutils.h"

#include <QLocale>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString viewModeKey = u"plannerViewMode"_s;

QString statusName(ObservableStateBase::Status status)
{
    switch (status) {
    case ObservableStateBase::Status::Loading:
        return u"loading"_s;
    case ObservableStateBase::Status::Data:
        return u"data"_s;
    case ObservableStateBase::Status::Error:
        return u"error"_s;
    }
    return u"loading"_s;
}

QString cleaned(const QString &title)
{
    return normalizeTitle(title).title;
}

QString dayKey(QDate day)
{
    return day.toString(Qt::ISODate);
}

// The banner's undo belongs to the application, not to the screen: it may be tapped after the planner
// was left, and must still bring the meals back.
QCoro::Task<> restoreMeals(QPointer<PlannerServices> services, QList<MealPlan> rows, QString failedText)
{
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
        if (services) {
            services->dependencies().snackbar.error(failedText);
        }
    }
}

} // namespace

PlannerHeaderTexts::PlannerHeaderTexts(const PlannerState &state) : m_state(state)
{
    connect(&state, &PlannerState::textsChanged, this, &PlannerHeaderTexts::changed);
    connect(&state, &PlannerState::dayChanged, this, &PlannerHeaderTexts::changed);
}

QString PlannerHeaderTexts::title() const
{
    return m_state.title();
}

QString PlannerHeaderTexts::subtitle() const
{
    return m_state.subtitle();
}

QString PlannerHeaderTexts::previousTooltip() const
{
    return m_state.previousTooltip();
}

QString PlannerHeaderTexts::nextTooltip() const
{
    return m_state.nextTooltip();
}

QString PlannerHeaderTexts::narrowMonth() const
{
    return m_state.narrowMonth();
}

QString PlannerHeaderTexts::narrowYear() const
{
    return m_state.narrowYear();
}

bool PlannerHeaderTexts::todayOutsideWeek() const
{
    return m_state.todayOutsideWeek();
}

QString PlannerHeaderTexts::weekRange() const
{
    return m_state.weekRange();
}

QString PlannerHeaderTexts::clearWeekWarning() const
{
    return m_state.clearWeekWarning();
}

QString PlannerHeaderTexts::dayHeading() const
{
    return m_state.dayHeading();
}

QString PlannerHeaderTexts::todayLabel() const
{
    return m_state.todayLabel();
}

QStringList PlannerHeaderTexts::monthWeekdays() const
{
    return m_state.monthWeekdays();
}

PlannerState::PlannerState(QObject *parent) : QObject(parent)
{
}

PlannerHeaderTexts *PlannerState::header()
{
    return &m_header;
}

PlannerState::~PlannerState() = default;

PlannerServices *PlannerState::services() const
{
    return m_services;
}

void PlannerState::setServices(PlannerServices *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        disconnect(m_services->selectedDate(), nullptr, this, nullptr);
        disconnect(m_services->selection(), nullptr, this, nullptr);
        disconnect(&m_services->dependencies().settings, nullptr, this, nullptr);
        disconnect(&m_services->dependencies().shoppingGenerator, nullptr, this, nullptr);
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        connect(m_services->selectedDate(), &SelectedPlannerDate::dayChanged, this, [this] {
            Q_EMIT dayChanged();
            Q_EMIT textsChanged();
            follow();
        });
        connect(m_services->selection(), &IdSelection::changed, this, [this] {
            Q_EMIT selectionChanged();
            Q_EMIT layoutChanged();
            rebuildTimeline();
        });
        connect(&m_services->dependencies().settings, &SettingsNotifier::settingsChanged, this, [this] {
            Q_EMIT dayChanged();
            Q_EMIT textsChanged();
            follow();
        });
        connect(&m_services->dependencies().shoppingGenerator, &ShoppingListGeneratorLauncher::nothingPlanned, this, [this] {
            if (m_awaitingWeekShopping) {
                m_awaitingWeekShopping = false;
                showInfo(l10n().noRecipesPlannedThisWeek());
            }
        });
        connect(&m_services->dependencies().catalogue, &Catalogue::languageChanged, this, [this] {
            Q_EMIT textsChanged();
            rebuild();
        });
        restoreViewMode();
    }
    Q_EMIT servicesChanged();
    Q_EMIT dayChanged();
    Q_EMIT layoutChanged();
    Q_EMIT textsChanged();
    Q_EMIT selectionChanged();
    follow();
}

double PlannerState::windowWidth() const
{
    return m_windowWidth;
}

void PlannerState::setWindowWidth(double width)
{
    if (qFuzzyCompare(width + 1, m_windowWidth + 1)) {
        return;
    }
    const QString before = layout();
    // Nothing is followed before the first width is known.
    const bool first = m_windowWidth <= 0;
    m_windowWidth = width;
    Q_EMIT layoutChanged();
    if (first || layout() != before) {
        Q_EMIT textsChanged();
        follow();
    }
}

QColor PlannerState::accent() const
{
    return m_accent;
}

void PlannerState::setAccent(const QColor &accent)
{
    if (accent == m_accent) {
        return;
    }
    m_accent = accent;
    rebuild();
}

const AppLocalizations &PlannerState::l10n() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

int PlannerState::weekStartDay() const
{
    return m_services ? m_services->dependencies().settings.settings().weekStartDay : 1;
}

std::optional<planner::ViewMode> PlannerState::chosenMode() const
{
    return m_chosenMode;
}

planner::ViewMode PlannerState::mode() const
{
    return planner::effectiveViewMode(m_windowWidth, m_chosenMode);
}

void PlannerState::restoreViewMode()
{
    // Only a known name counts; anything else stays stored as it is and the width decides.
    if (const std::optional<QString> stored = m_services->dependencies().preferences.string(viewModeKey)) {
        if (const std::optional<planner::ViewMode> known = planner::viewModeFromName(*stored)) {
            m_chosenMode = known;
        }
    }
}

void PlannerState::storeViewMode(planner::ViewMode mode)
{
    m_chosenMode = mode;
    if (m_services) {
        m_services->dependencies().preferences.setString(viewModeKey, planner::viewModeName(mode));
    }
    Q_EMIT layoutChanged();
    Q_EMIT textsChanged();
    follow();
}

QString PlannerState::layout() const
{
    const planner::ViewMode shown = mode();
    if (m_windowWidth >= planner::stripLayoutBelow && shown == planner::ViewMode::Month) {
        return u"month"_s;
    }
    if (m_windowWidth >= planner::stripLayoutBelow && shown == planner::ViewMode::Day) {
        return u"day"_s;
    }
    if (m_windowWidth < planner::stripLayoutBelow) {
        return u"strip"_s;
    }
    return m_windowWidth < planner::expandedFrom ? u"rail"_s : u"grid"_s;
}

int PlannerState::effectiveMode() const
{
    return int(mode());
}

bool PlannerState::showsSwitcher() const
{
    return m_windowWidth >= planner::stripLayoutBelow;
}

bool PlannerState::showsAddButton() const
{
    return m_windowWidth < planner::stripLayoutBelow && !selecting();
}

QDate PlannerState::selectedDay() const
{
    return m_services ? m_services->selectedDate()->day() : QDate();
}

QDate PlannerState::weekStart() const
{
    return planner::weekStartOf(selectedDay(), weekStartDay());
}

QDate PlannerState::monthAnchor() const
{
    return planner::monthAnchorOf(selectedDay());
}

QDate PlannerState::today() const
{
    return m_services ? m_services->selectedDate()->today() : QDate();
}

QString PlannerState::title() const
{
    const QDate source = mode() == planner::ViewMode::Month ? monthAnchor() : mode() == planner::ViewMode::Week ? weekStart() : selectedDay();
    if (!source.isValid()) {
        return {};
    }
    return dateSkeletonText(source, u"MMMM", l10n().localeName()) % u' ' % QString::number(source.year());
}

QString PlannerState::subtitle() const
{
    switch (mode()) {
    case planner::ViewMode::Month:
        return {};
    case planner::ViewMode::Week:
        return weekRange();
    case planner::ViewMode::Day:
        return dateSkeletonText(selectedDay(), u"MMMMEEEEd", l10n().localeName());
    }
    return {};
}

QString PlannerState::previousTooltip() const
{
    switch (mode()) {
    case planner::ViewMode::Month:
        return l10n().plannerPrevMonth();
    case planner::ViewMode::Week:
        return l10n().plannerPrevWeek();
    case planner::ViewMode::Day:
        return l10n().plannerPrevDay();
    }
    return {};
}

QString PlannerState::nextTooltip() const
{
    switch (mode()) {
    case planner::ViewMode::Month:
        return l10n().plannerNextMonth();
    case planner::ViewMode::Week:
        return l10n().plannerNextWeek();
    case planner::ViewMode::Day:
        return l10n().plannerNextDay();
    }
    return {};
}

QString PlannerState::narrowMonth() const
{
    return selectedDay().isValid() ? dateSkeletonText(selectedDay(), u"MMMM", l10n().localeName()) : QString();
}

QString PlannerState::narrowYear() const
{
    return selectedDay().isValid() ? QString::number(selectedDay().year()) : QString();
}

bool PlannerState::todayOutsideWeek() const
{
    const QDate first = weekStart();
    const QDate now = today();
    return now < first || now >= first.addDays(7);
}

QString PlannerState::weekRange() const
{
    const QDate first = weekStart();
    if (!first.isValid()) {
        return {};
    }
    return l10n().plannerDateRange(dateSkeletonText(first, u"MMMd", l10n().localeName()), dateSkeletonText(first.addDays(6), u"MMMd", l10n().localeName()));
}

QString PlannerState::clearWeekWarning() const
{
    const QDate first = weekStart();
    if (!first.isValid()) {
        return {};
    }
    return l10n().clearWeekRangeWarning(
        dateSkeletonText(first, u"MMMd", l10n().localeName()), dateSkeletonText(first.addDays(6), u"MMMd", l10n().localeName()));
}

QString PlannerState::dayHeading() const
{
    return selectedDay().isValid() ? dateSkeletonText(selectedDay(), u"MMMMEEEEd", l10n().localeName()) : QString();
}

QString PlannerState::todayLabel() const
{
    return selectedDay() == today() ? l10n().actionToday().toUpper() : QString();
}

QString PlannerState::dayStatus() const
{
    return m_dayState ? statusName(m_dayState->status()) : u"loading"_s;
}

QString PlannerState::dayError() const
{
    return m_dayState && m_dayState->status() == ObservableStateBase::Status::Error ? l10n().errorDetail(m_dayState->errorText()) : QString();
}

bool PlannerState::dayHasRecipe() const
{
    return std::any_of(m_dayMeals.cbegin(), m_dayMeals.cend(), [](const MealPlanWithRecipe &entry) { return entry.mealPlan.recipeId().has_value(); });
}

QString PlannerState::revealKey() const
{
    return m_revealKey;
}

TypedRows<PlannerTimelineRow> *PlannerState::timeline()
{
    return &m_timeline;
}

TypedRows<PlannerWeekDay> *PlannerState::weekDays()
{
    return &m_weekDays;
}

TypedRows<PlannerWeekColumn> *PlannerState::weekColumns()
{
    return &m_weekColumns;
}

TypedRows<PlannerMonthCell> *PlannerState::monthCells()
{
    return &m_monthCells;
}

QStringList PlannerState::monthWeekdays() const
{
    QStringList names;
    const QDate start = planner::weekStartOf(monthAnchor().isValid() ? monthAnchor() : QDate(2026, 1, 1), weekStartDay());
    for (int column = 0; column < 7; ++column) {
        names.append(dateSkeletonText(start.addDays(column), u"E", l10n().localeName()).toUpper());
    }
    return names;
}

bool PlannerState::selecting() const
{
    return m_services && !m_services->selection()->isEmpty();
}

QString PlannerState::selectionTitle() const
{
    return m_services ? l10n().selectedCount(m_services->selection()->count()) : QString();
}

QVariantList PlannerState::selectionActions() const
{
    return {
        describedAction(u"calendar_month"_s, l10n().plannerMoveToDate(), SelectionBarAction::MoveToDate),
        describedAction(u"restaurant"_s, l10n().plannerChangeMealType(), SelectionBarAction::ChangeMealType),
    };
}

QVariantMap PlannerState::selectionTrailing() const
{
    return describedAction(u"delete_outline"_s, l10n().actionDelete(), SelectionBarAction::Delete, true);
}

QList<MealTypeChoice> PlannerState::mealTypeChoices() const
{
    return bw::mealTypeChoices(l10n());
}

QDate PlannerState::moveFirstDay() const
{
    return QDate(today().year() - 1, 1, 1);
}

QDate PlannerState::moveLastDay() const
{
    return QDate(today().year() + 3, 1, 1);
}

QDate PlannerState::moveStartDay() const
{
    // A selected day outside the picker's range starts it at the nearer end.
    return std::clamp(selectedDay(), moveFirstDay(), moveLastDay());
}

QDate PlannerState::calendarFirstDay() const
{
    return QDate(2020, 1, 1);
}

QDate PlannerState::calendarLastDay() const
{
    return QDate(2030, 1, 1);
}

QDate PlannerState::calendarStartDay() const
{
    return std::clamp(selectedDay(), calendarFirstDay(), calendarLastDay());
}

bool PlannerState::busy() const
{
    return m_busy > 0;
}

const QList<MealPlanWithRecipe> &PlannerState::dayMeals() const
{
    return m_dayMeals;
}

bool PlannerState::showsSubtitle(double titleAreaWidth) const
{
    return !subtitle().isEmpty() && titleAreaWidth >= 380;
}

planner::WeekGridColumns PlannerState::gridColumns(double width) const
{
    return planner::weekGridColumns(width);
}

planner::MonthCellFill PlannerState::monthCellFill(double cellHeight, double textScale, int entryCount) const
{
    return planner::monthCellFill(planner::monthChipLines(cellHeight, textScale), entryCount);
}

int PlannerState::selectionBarStep(bool barPublished) const
{
    if (selecting() && !barPublished) {
        return 1;
    }
    if (!selecting() && barPublished) {
        return -1;
    }
    return 0;
}

QString PlannerState::removeMealQuestion(const QString &name) const
{
    return l10n().removeMealConfirm(name);
}

namespace {

PlannerDayPicker pickerOf(QDate start, QDate first, QDate last)
{
    const auto monthIndex = [](QDate day) { return day.year() * 12 + day.month() - 1; };
    return { .year = start.year(), .month = start.month() - 1, .day = start.day(), .firstMonth = monthIndex(first), .lastMonth = monthIndex(last) };
}

bool isWithin(int year, int month, int day, QDate first, QDate last)
{
    const QDate date(year, month + 1, day);
    return date.isValid() && date >= first && date <= last;
}

} // namespace

PlannerDayPicker PlannerState::calendarPicker() const
{
    return pickerOf(calendarStartDay(), calendarFirstDay(), calendarLastDay());
}

PlannerDayPicker PlannerState::movePicker() const
{
    return pickerOf(moveStartDay(), moveFirstDay(), moveLastDay());
}

bool PlannerState::calendarAllows(int year, int month, int day) const
{
    return isWithin(year, month, day, calendarFirstDay(), calendarLastDay());
}

bool PlannerState::moveAllows(int year, int month, int day) const
{
    return isWithin(year, month, day, moveFirstDay(), moveLastDay());
}

void PlannerState::pickCalendarDay(int year, int month, int day)
{
    if (calendarAllows(year, month, day)) {
        selectDay(QDate(year, month + 1, day));
    }
}

void PlannerState::pickMoveDay(int year, int month, int day)
{
    if (moveAllows(year, month, day)) {
        moveSelected(QDate(year, month + 1, day));
    }
}

void PlannerState::selectDay(QDate day)
{
    if (m_services && day.isValid()) {
        m_services->selectedDate()->setDay(day);
    }
}

void PlannerState::goToToday()
{
    selectDay(today());
}

void PlannerState::goPrevious()
{
    selectDay(planner::shiftedDay(selectedDay(), mode(), -1));
}

void PlannerState::goNext()
{
    selectDay(planner::shiftedDay(selectedDay(), mode(), 1));
}

void PlannerState::goToPreviousWeek()
{
    selectDay(selectedDay().addDays(-7));
}

void PlannerState::goToNextWeek()
{
    selectDay(selectedDay().addDays(7));
}

void PlannerState::openDay(QDate day)
{
    selectDay(day);
    storeViewMode(planner::ViewMode::Day);
}

void PlannerState::setViewMode(int mode)
{
    if (mode < 0 || mode > 2) {
        return;
    }
    storeViewMode(planner::ViewMode(mode));
}

void PlannerState::addMealAt(QDate day, int hour)
{
    Q_EMIT addMealRequested(day, hour >= 0 && hour < 24 ? QVariant(QTime(hour, 0)) : QVariant());
}

void PlannerState::addMealOnSelectedDay(int hour)
{
    addMealAt(selectedDay(), hour);
}

void PlannerState::tapMeal(const QString &mealPlanId)
{
    if (selecting()) {
        m_services->selection()->toggle(mealPlanId);
        return;
    }
    Q_EMIT editMealRequested(mealPlanId, selectedDay());
}

void PlannerState::pressMeal(const QString &mealPlanId)
{
    if (m_services) {
        m_services->selection()->add(mealPlanId);
    }
}

void PlannerState::clearSelection()
{
    if (m_services) {
        m_services->selection()->clear();
    }
}

void PlannerState::removeMealWithUndo(const QString &mealPlanId)
{
    if (m_services && !selecting()) {
        runRemoval({ mealPlanId }, true, false);
    }
}

void PlannerState::removeMeal(const QString &mealPlanId)
{
    if (m_services) {
        runRemoval({ mealPlanId }, false, false);
    }
}

void PlannerState::clearWeek()
{
    if (m_services) {
        runClearWeek(weekStart());
    }
}

void PlannerState::addWeekToShoppingList()
{
    if (m_services) {
        m_awaitingWeekShopping = true;
        m_services->dependencies().shoppingGenerator.launchShoppingListGeneratorForDays(weekStart(), 7, this);
    }
}

void PlannerState::addDayToShoppingList()
{
    if (m_services) {
        m_awaitingWeekShopping = false;
        m_services->dependencies().shoppingGenerator.launchShoppingListGeneratorFromMealPlan(m_dayMeals, this);
    }
}

void PlannerState::deleteSelected()
{
    if (!m_services) {
        return;
    }
    // Only the meals of the day shown count; their rows are what an undo brings back.
    const QStringList selected = m_services->selection()->ids();
    QStringList ids;
    for (const MealPlanWithRecipe &entry : m_dayMeals) {
        if (selected.contains(entry.mealPlan.id())) {
            ids.append(entry.mealPlan.id());
        }
    }
    if (ids.isEmpty()) {
        clearSelection();
        Q_EMIT actionFinished();
        return;
    }
    runRemoval(ids, true, true);
}

void PlannerState::changeSelectedMealType(const QString &mealType)
{
    if (m_services && !mealType.isEmpty()) {
        runRetype(m_services->selection()->ids(), mealType);
    }
}

void PlannerState::moveSelected(QDate day)
{
    if (m_services && day.isValid()) {
        runMove(m_services->selection()->ids(), day);
    }
}

void PlannerState::showInfo(const QString &message)
{
    if (m_services) {
        m_services->dependencies().snackbar.info(message);
    }
}

void PlannerState::showError()
{
    if (m_services) {
        m_services->dependencies().snackbar.error(l10n().errorGeneric());
    }
}

void PlannerState::setBusy(int delta)
{
    const bool before = busy();
    m_busy += delta;
    if (busy() != before) {
        Q_EMIT busyChanged();
    }
}

void PlannerState::runSelectionAction(SelectionBarAction action)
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

template<typename Result>
QCoro::Task<> PlannerState::runWrite(QString failing, std::function<Result(MealPlanDao &)> write, std::function<void(const Result &)> done)
{
    QPointer<PlannerState> guard(this);
    QPointer<PlannerServices> services = m_services;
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
    setBusy(-1);
    if (failure) {
        diag(u"Planner", failing % u" failed: " % failureMessage(failure));
        showError();
    } else {
        done(result);
    }
    Q_EMIT actionFinished();
}

void PlannerState::runRemoval(const QStringList &ids, bool withUndo, bool bulk)
{
    runWrite<QList<MealPlan>>(u"Removing meals"_s, [ids](MealPlanDao &dao) { return dao.deleteMealPlans(ids); }, [this, withUndo, bulk](const QList<MealPlan> &removed) {
        if (bulk) {
            clearSelection();
        }
        if (removed.isEmpty() || !m_services) {
            return;
        }
        AppSnackbar &snackbar = m_services->dependencies().snackbar;
        const QString message = bulk ? l10n().plannerMealsRemoved(int(removed.size())) : l10n().plannerMealRemoved();
        if (withUndo) {
            snackbar.successWithAction(message, l10n().actionUndo(), [services = m_services, removed, failedText = l10n().errorGeneric()] {
                restoreMeals(services, removed, failedText);
            });
        } else {
            snackbar.info(message);
        }
    });
}

void PlannerState::runClearWeek(QDate weekStart)
{
    const QDateTime start = weekStart.startOfDay();
    const QDateTime end = weekStart.addDays(7).startOfDay();
    runWrite<int>(u"Clearing the week"_s, [start, end](MealPlanDao &dao) { return dao.deleteMealPlansInRange(start, end); }, [this](const int &) {
        showInfo(l10n().plannerWeekCleared());
    });
}

void PlannerState::runRetype(const QStringList &ids, const QString &mealType)
{
    runWrite<int>(u"Changing the meal type"_s, [ids, mealType](MealPlanDao &dao) { return dao.updateMealPlansType(ids, mealType); }, [this](const int &) {
        clearSelection();
    });
}

void PlannerState::runMove(const QStringList &ids, QDate day)
{
    const QDateTime date = day.startOfDay();
    runWrite<int>(u"Moving meals"_s, [ids, date](MealPlanDao &dao) { return dao.updateMealPlansDate(ids, date); }, [this, day](const int &) {
        clearSelection();
        // The process's own locale, as every other "Moved to" banner of the program words it.
        if (m_services) {
            m_services->dependencies().snackbar.success(l10n().plannerMealsMoved(dateSkeletonText(day, u"MMMd", QLocale().name())));
        }
    });
}

void PlannerState::follow()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_followed)) {
        disconnect(connection);
    }
    m_followed.clear();
    m_dayState = nullptr;
    m_countsState = nullptr;
    m_columnStates.clear();
    if (!m_services || m_windowWidth <= 0) {
        m_monthState.reset();
        rebuild();
        return;
    }
    DatabaseProviders &databases = m_services->dependencies().databases;
    const QString shown = layout();
    // The selected day's timeline shows in every layout but the month and the week grid; its meals
    // are also what the bulk delete works on, so they are followed in every layout.
    m_dayState = &databases.mealPlansForDate(selectedDay().startOfDay());
    m_followed.append(connect(m_dayState, &ObservableStateBase::changed, this, &PlannerState::rebuildTimeline));
    if (shown == u"strip" || shown == u"rail") {
        m_countsState = &databases.mealCountsForWeek(weekStart().startOfDay());
        m_followed.append(connect(m_countsState, &ObservableStateBase::changed, this, &PlannerState::rebuildWeekDays));
    }
    if (shown == u"grid") {
        for (int offset = 0; offset < 7; ++offset) {
            ObservableState<QList<MealPlanWithRecipe>> *column = &databases.mealPlansForDate(weekStart().addDays(offset).startOfDay());
            m_columnStates.append(column);
            m_followed.append(connect(column, &ObservableStateBase::changed, this, &PlannerState::rebuildWeekColumns));
        }
    }
    if (shown == u"month") {
        const QDate gridStart = planner::monthGridDays(monthAnchor(), weekStartDay()).first();
        if (!m_monthState || gridStart != m_monthStateStart) {
            m_monthState = databases.mealPlansForRange(gridStart.startOfDay(), gridStart.addDays(42).startOfDay());
            m_monthStateStart = gridStart;
        }
        m_followed.append(connect(m_monthState.get(), &ObservableStateBase::changed, this, &PlannerState::rebuildMonth));
    } else {
        m_monthState.reset();
    }
    rebuild();
}

void PlannerState::rebuild()
{
    rebuildTimeline();
    rebuildWeekDays();
    rebuildWeekColumns();
    rebuildMonth();
}

QColor PlannerState::cardColor(const MealPlan &plan) const
{
    AppColors colors;
    colors.primary = Argb(m_accent.rgba());
    return toQColor(resolveMealCardColor(plan.cardColor(), colors, mealTypeInfo(plan.mealType()).blockColor));
}

PlannerCard PlannerState::cardRow(const MealPlanWithRecipe &entry) const
{
    const MealPlan &plan = entry.mealPlan;
    const std::optional<QString> recipeServings = entry.recipe ? entry.recipe->servings() : std::nullopt;
    const std::optional<qint64> badge = plannedServingsToShow(plan.servings(), entry.recipe.has_value(), recipeServings);
    const bool opensRecipe = plan.recipeId().has_value() && entry.recipe.has_value();
    PlannerCard card;
    card.key = plan.id();
    card.id = plan.id();
    card.mealType = plan.mealType();
    card.emoji = mealTypeInfo(plan.mealType()).emoji;
    card.color = cardColor(plan);
    card.tint = card.color;
    card.tint.setAlphaF(0.16f);
    card.hasRecipe = opensRecipe;
    card.recipeId = entry.recipe ? entry.recipe->id() : QString();
    card.recipeTitle = entry.recipe ? entry.recipe->title() : QString();
    card.imagePath = entry.recipe ? entry.recipe->imagePath().value_or(QString()) : QString();
    card.courseId = entry.recipe ? entry.recipe->courseId().value_or(QString()) : QString();
    card.categoryId = entry.recipe ? entry.recipe->categoryId().value_or(QString()) : QString();
    card.location = opensRecipe ? plannedRecipeLocation(*plan.recipeId(), plan.servings()) : QString();
    card.badge = badge ? int(*badge) : 0;
    card.badgeText = badge ? l10n().plannedServingsBadge(int(*badge)) : QString();
    return card;
}

void PlannerState::rebuildTimeline()
{
    m_dayMeals = m_dayState && m_dayState->value() ? *m_dayState->value() : QList<MealPlanWithRecipe>();
    const QString locale = l10n().localeName();
    const QList<planner::TimelineHour> hours = planner::timelineOf(m_dayMeals);
    QList<PlannerTimelineRow> rows;
    m_revealKey.clear();
    const bool selectingNow = selecting();
    // The add-day-to-shopping-list button heads the list and scrolls with it; timelines without the
    // button draw the row empty.
    if (dayHasRecipe()) {
        PlannerTimelineRow shopping;
        shopping.key = u"shopping"_s;
        shopping.kind = u"shopping"_s;
        rows.append(shopping);
    }
    for (const planner::TimelineHour &hour : hours) {
        PlannerTimelineRow line;
        line.key = u"hour-"_s % QString::number(hour.hour);
        line.kind = u"hour"_s;
        line.hour = hour.hour;
        // The wall-clock hour itself: on a day that skips or repeats an hour every row still reads its
        // own hour once.
        line.label = timeSkeletonText(QTime(hour.hour, 0), u"jm", locale);
        rows.append(line);
        for (const MealPlanWithRecipe &entry : hour.entries) {
            if (m_revealKey.isEmpty()) {
                m_revealKey = entry.mealPlan.id();
            }
            PlannerTimelineRow row;
            row.card = cardRow(entry);
            row.key = row.card.key;
            const QString title = planner::entryTitle(entry, true);
            row.kind = u"meal"_s;
            row.hour = hour.hour;
            row.card.title = title.isEmpty() ? l10n().mealFallbackTitle() : cleaned(title);
            row.typeLabel = mealTypeLabel(l10n(), entry.mealPlan.mealType()).toUpper();
            QStringList meta;
            if (const std::optional<QDateTime> &time = entry.mealPlan.time()) {
                meta.append(timeSkeletonText(time->toLocalTime().time(), u"jm", locale));
            }
            if (!row.card.badgeText.isEmpty()) {
                meta.append(row.card.badgeText);
            } else if (entry.recipe) {
                if (const std::optional<QString> servings = servingsLabel(l10n(), entry.recipe->servings())) {
                    meta.append(*servings);
                }
            }
            row.meta = meta.join(u"  ·  "_s);
            row.selected = selectingNow && m_services->selection()->contains(entry.mealPlan.id());
            row.selecting = selectingNow;
            rows.append(row);
        }
    }
    m_timeline.setRows(rows);
    Q_EMIT rowsRebuilt();
}

void PlannerState::rebuildWeekDays()
{
    QList<PlannerWeekDay> rows;
    if (m_services && m_windowWidth > 0) {
        const QString locale = l10n().localeName();
        const QDate first = weekStart();
        const QMap<QDateTime, int> counts = m_countsState && m_countsState->value() ? *m_countsState->value() : QMap<QDateTime, int>();
        for (int offset = 0; offset < 7; ++offset) {
            const QDate day = first.addDays(offset);
            PlannerWeekDay row;
            row.key = dayKey(day);
            row.date = day;
            row.weekday = dateSkeletonText(day, u"E", locale);
            row.weekdayShort = row.weekday.left(3);
            row.dayNumber = QString::number(day.day());
            row.dots = planner::mealDots(counts.value(day.startOfDay()));
            row.selected = day == selectedDay();
            row.today = day == today();
            row.accessibleName = dateSkeletonText(day, u"MMMMEEEEd", locale);
            rows.append(row);
        }
    }
    m_weekDays.setRows(rows);
}

void PlannerState::rebuildWeekColumns()
{
    QList<PlannerWeekColumn> rows;
    const QString locale = l10n().localeName();
    for (int offset = 0; offset < m_columnStates.size(); ++offset) {
        const QDate day = weekStart().addDays(offset);
        const ObservableState<QList<MealPlanWithRecipe>> *state = m_columnStates[offset];
        PlannerWeekColumn column;
        if (state->value()) {
            for (const MealPlanWithRecipe &entry : planner::groupedByMealType(*state->value())) {
                PlannerCard card = cardRow(entry);
                const QString title = planner::entryTitle(entry, false);
                card.rawTitle = title.isEmpty() ? l10n().mealFallbackTitle() : title;
                card.title = title.isEmpty() ? l10n().mealFallbackTitle() : cleaned(title);
                column.cards.append(card);
            }
        }
        column.key = dayKey(day);
        column.date = day;
        column.weekday = dateSkeletonText(day, u"EEEE", locale);
        column.dayNumber = QString::number(day.day());
        column.month = dateSkeletonText(day, u"MMM", locale);
        column.today = day == today();
        // Cards already shown stay while a new read loads.
        column.status = state->value() ? u"data"_s : statusName(state->status());
        rows.append(column);
    }
    m_weekColumns.setRows(rows);
}

void PlannerState::rebuildMonth()
{
    QList<PlannerMonthCell> rows;
    if (m_monthState) {
        QHash<QDate, QList<PlannerCard>> chips;
        if (m_monthState->value()) {
            for (const MealPlanWithRecipe &entry : *m_monthState->value()) {
                PlannerCard chip = cardRow(entry);
                if (entry.recipe) {
                    chip.title = cleaned(entry.recipe->title());
                } else if (const std::optional<QString> &custom = entry.mealPlan.customMeal(); custom && !custom->isEmpty()) {
                    chip.title = *custom;
                } else {
                    chip.title = chip.emoji;
                }
                chips[planner::dayOf(entry.mealPlan.date())].append(chip);
            }
        }
        const QDate anchor = monthAnchor();
        for (const QDate &day : planner::monthGridDays(anchor, weekStartDay())) {
            PlannerMonthCell cell;
            cell.key = dayKey(day);
            cell.date = day;
            cell.dayNumber = QString::number(day.day());
            cell.inMonth = day.month() == anchor.month() && day.year() == anchor.year();
            cell.today = day == today();
            cell.selected = day == selectedDay();
            cell.chips = chips.value(day);
            cell.count = int(cell.chips.size());
            rows.append(cell);
        }
    }
    m_monthCells.setRows(rows);
}

} // namespace bw

#include "moc_plannerstate.cpp"
