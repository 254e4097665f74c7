/*
 * Works out what the planner shows from three inputs: the window width, the chosen view mode and
 * the selected day kept in PlannerServices. Navigation doesn't store the day here; it goes through
 * selectDay to the services, and their dayChanged signal comes back to announce the change and
 * call follow. follow points the row models at the database states the current layout needs and
 * lets go of the others, so it has to run after a change of day, layout, settings or services.
 * rebuild is the lighter path for a new language or accent, where the data stay the same.
 */
#include "app/ui/screens/planner/plannerstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/utils/text/datetext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The saved choice is found under this key, so renaming it would forget the mode a user has
// picked.
const QString viewModeKey = u"plannerViewMode"_s;

} // namespace

// The header keeps no text of its own: its getters ask the state at the time of the call. A day
// change emits both signals below, so changed can fire twice for it.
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

// Null is allowed and leaves the state without data: the getters fall back and follow releases the
// models.
void PlannerState::setServices(PlannerServices *services)
{
    if (m_services == services) {
        return;
    }
    // The old senders must be let go before the pointer is replaced, or a change in the former
    // services would still call follow on the new ones.
    if (m_services) {
        disconnect(m_services->selectedDate(), nullptr, this, nullptr);
        disconnect(m_services->selection(), nullptr, this, nullptr);
        disconnect(&m_services->dependencies().settings, nullptr, this, nullptr);
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        // PlannerServices made its own dayChanged connection in its constructor, so a selection
        // has already been cleared when this runs. That clearing rebuilds the timeline once before
        // follow moves it to the new day.
        connect(m_services->selectedDate(), &SelectedPlannerDate::dayChanged, this, [this] {
            Q_EMIT dayChanged();
            Q_EMIT textsChanged();
            follow();
        });
        // A selection changes no data, so the timeline is rebuilt without following anew.
        // layoutChanged goes out too because showsAddButton depends on whether something is
        // selected.
        connect(m_services->selection(), &IdSelection::changed, this, [this] {
            Q_EMIT selectionChanged();
            Q_EMIT layoutChanged();
            m_timeline.rebuild();
        });
        // The first day of the week is a setting: another one moves weekStart and the month grid,
        // so the models need other dates and not just new texts.
        connect(&m_services->dependencies().settings, &SettingsNotifier::settingsChanged, this, [this] {
            Q_EMIT dayChanged();
            Q_EMIT textsChanged();
            follow();
        });
        connect(&m_services->dependencies().catalogue, &Catalogue::languageChanged, this, [this] {
            Q_EMIT textsChanged();
            rebuild();
        });
        // Comes before the signals below, so whoever reads the layout on hearing them gets the
        // stored mode.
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
    // qFuzzyCompare measures the difference relative to the smaller value, which is useless when
    // one of them is 0, as before the first width. Adding 1 to both sides avoids that.
    if (qFuzzyCompare(width + 1, m_windowWidth + 1)) {
        return;
    }
    // Has to be read before m_windowWidth is assigned, since layout() works from that member.
    const QString before = layout();
    // Nothing is followed before the first width is known.
    const bool first = m_windowWidth <= 0;
    m_windowWidth = width;
    Q_EMIT layoutChanged();
    // Comparing layouts isn't enough for the first width: at 0 layout() already answers "strip",
    // so a narrow window would look unchanged and never be followed. Later widths within one
    // layout skip the reload.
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
    Q_EMIT accentChanged();
    rebuild();
}

// Without services the texts come from the unconnected catalogue, so the text getters can be
// called at any time.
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

// m_chosenMode is only the wish and may be unset; the mode in effect also depends on the width.
// Code that decides what to show should ask this, not chosenMode.
planner::ViewMode PlannerState::mode() const
{
    return planner::effectiveViewMode(m_windowWidth, m_chosenMode);
}

// Needs m_services to be set. With nothing stored, or an unknown name, m_chosenMode keeps the
// value it had.
void PlannerState::restoreViewMode()
{
    // Only a known name counts; anything else stays stored as it is and the width decides.
    if (const std::optional<QString> stored = m_services->dependencies().preferences.string(viewModeKey)) {
        if (const std::optional<planner::ViewMode> known = planner::viewModeFromName(*stored)) {
            m_chosenMode = known;
        }
    }
}

// The mode is saved by name, which restoreViewMode reads back. Without services the choice still
// applies but is not saved.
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

// The width has the first say: below stripLayoutBelow it is "strip" whatever the mode. From there
// on month and day have layouts of their own, and only the week mode is split by width, into
// "rail" below expandedFrom and "grid" from it on.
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

// Without services this is an invalid date, which title, weekRange, dayHeading and others turn
// into an empty text.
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

// The week mode is titled by the first day of the week, not the selected one: with weeks starting
// on Monday, 1 January 2026 lies in the week of 29 December, so the title names December 2025.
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
    // The week runs up to but not including first + 7: for a week from 5 January, the 11th is
    // inside and the 12th outside.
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

PlannerTimelineModel *PlannerState::timeline()
{
    return &m_timeline;
}

const PlannerTimelineModel *PlannerState::timeline() const
{
    return &m_timeline;
}

PlannerWeekDaysModel *PlannerState::weekDays()
{
    return &m_weekDays;
}

PlannerWeekColumnsModel *PlannerState::weekColumns()
{
    return &m_weekColumns;
}

PlannerMonthModel *PlannerState::monthCells()
{
    return &m_monthCells;
}

PlannerActions *PlannerState::actions()
{
    return &m_actions;
}

QStringList PlannerState::monthWeekdays() const
{
    QStringList names;
    // Only weekday names are taken from these dates, so without a valid month any date will do.
    // Starting at weekStartOf keeps the names in the order of the week setting.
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

QList<MealTypeChoice> PlannerState::mealTypeChoices() const
{
    return bw::mealTypeChoices(l10n());
}

// The range for moving meals goes with today: in 2026 it runs from 1 January 2025 to 1 January
// 2029, both included. The calendar's range further down is fixed instead.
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
    // std::clamp returns a reference to one of its arguments, here temporaries, so the result must
    // be copied within the same statement, as this return does. A selected day in 2031 gives 1
    // January 2030.
    return std::clamp(selectedDay(), calendarFirstDay(), calendarLastDay());
}

// The month mode has an empty subtitle, so it shows none at any width.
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

// Tells the caller how to bring the bar in line with the selection: 1 to publish it, -1 to take it
// back, 0 when both already agree.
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
    // Months count from 0 here, so 1 January 2020 becomes 2020 * 12 + 0 = 24240 and 1 January 2030
    // becomes 24360.
    const auto monthIndex = [](QDate day) { return day.year() * 12 + day.month() - 1; };
    return { .year = start.year(), .month = start.month() - 1, .day = start.day(), .firstMonth = monthIndex(first), .lastMonth = monthIndex(last) };
}

// Takes the month from 0 to 11, as the picker gives it, while QDate counts from 1. A day that
// doesn't exist is refused: month 1, day 30 would be 30 February. Both ends of the range are
// allowed.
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

// Moves the selected meals to the day and leaves the selected day alone; a day outside the range
// is ignored.
void PlannerState::pickMoveDay(int year, int month, int day)
{
    if (moveAllows(year, month, day)) {
        m_actions.moveSelected(QDate(year, month + 1, day));
    }
}

// Every change of day from this class passes through here. Invalid dates are dropped, so stepping
// a week without services, where selectedDay is invalid, does nothing.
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

// Steps seven days in any mode, whereas goPrevious and goNext step according to the mode in
// effect.
void PlannerState::goToPreviousWeek()
{
    selectDay(selectedDay().addDays(-7));
}

void PlannerState::goToNextWeek()
{
    selectDay(selectedDay().addDays(7));
}

// The day comes first, so the day layout never starts out on the old day. The switch is stored
// like any other choice of mode, and in a narrow window the layout remains "strip".
void PlannerState::openDay(QDate day)
{
    selectDay(day);
    storeViewMode(planner::ViewMode::Day);
}

void PlannerState::setViewMode(int mode)
{
    // Guards the cast below, since a number from outside need not be a ViewMode.
    if (mode < 0 || mode > 2) {
        return;
    }
    storeViewMode(planner::ViewMode(mode));
}

void PlannerState::addMealAt(QDate day, int hour)
{
    // An hour outside 0 to 23 means no time: 18 asks for a meal at 18:00, while -1 sends a null
    // value.
    Q_EMIT addMealRequested(day, hour >= 0 && hour < 24 ? QVariant(QTime(hour, 0)) : QVariant());
}

void PlannerState::addMealOnSelectedDay(int hour)
{
    addMealAt(selectedDay(), hour);
}

void PlannerState::tapMeal(const QString &mealPlanId)
{
    // selecting() is true only with services, so the pointer needs no check of its own. Tapping
    // the last selected meal ends the selection, and the next tap edits again.
    if (selecting()) {
        m_services->selection()->toggle(mealPlanId);
        return;
    }
    Q_EMIT editMealRequested(mealPlanId, selectedDay());
}

// Adds instead of toggling, so pressing a meal already selected keeps it selected. The first press
// is what turns later taps into selection.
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

// Chooses what each model watches. Without services or a known width all four are released.
void PlannerState::follow()
{
    if (!m_services || m_windowWidth <= 0) {
        m_timeline.follow(nullptr);
        m_weekDays.follow(nullptr);
        m_weekColumns.follow({});
        m_monthCells.drop();
        return;
    }
    DatabaseProviders &databases = m_services->dependencies().databases;
    const QString shown = layout();
    // The selected day's timeline shows in every layout but the month and the week grid; its meals
    // are also what the bulk delete works on, so they are followed in every layout.
    m_timeline.follow(&databases.mealPlansForDate(selectedDay().startOfDay()));
    m_weekDays.follow(shown == u"strip" || shown == u"rail" ? &databases.mealCountsForWeek(weekStart().startOfDay()) : nullptr);
    // Stays empty outside the grid, which makes the column model let go of its days. In the grid,
    // position 0 is weekStart and position 6 the last day of the week.
    QList<ObservableState<QList<MealPlanWithRecipe>> *> columns;
    if (shown == u"grid") {
        for (int offset = 0; offset < 7; ++offset) {
            columns.append(&databases.mealPlansForDate(weekStart().addDays(offset).startOfDay()));
        }
    }
    m_weekColumns.follow(columns);
    if (shown == u"month") {
        m_monthCells.follow(databases, planner::monthGridDays(monthAnchor(), weekStartDay()).first());
    } else {
        m_monthCells.drop();
    }
}

// Makes the rows again from what is already followed; for other dates or another layout, follow is
// needed.
void PlannerState::rebuild()
{
    m_timeline.rebuild();
    m_weekDays.rebuild();
    m_weekColumns.rebuild();
    m_monthCells.rebuild();
}

} // namespace bw

#include "moc_plannerstate.cpp"
