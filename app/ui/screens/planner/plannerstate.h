#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/models/mealtypes.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/planner/planneractions.h"
#include "app/ui/screens/planner/plannercalendar.h"
#include "app/ui/screens/planner/plannerlayouts.h"
#include "app/ui/screens/planner/plannerrows.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class PlannerServices;
class PlannerState;

// The planner header's texts and the month's weekday names, as the screen's QML reads them from its
// state (state.header.title); they change with the day, the mode and the language.
class PlannerHeaderTexts : public QObject
{
    Q_OBJECT
    // The header: title, subtitle (may be empty) and the arrows' tooltips of the mode shown.
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    Q_PROPERTY(QString previousTooltip READ previousTooltip NOTIFY changed FINAL)
    Q_PROPERTY(QString nextTooltip READ nextTooltip NOTIFY changed FINAL)
    // The narrow header's title: the selected day's month name and, smaller, its year.
    Q_PROPERTY(QString narrowMonth READ narrowMonth NOTIFY changed FINAL)
    Q_PROPERTY(QString narrowYear READ narrowYear NOTIFY changed FINAL)
    // The narrow header's Today button: only while today lies outside the week shown.
    Q_PROPERTY(bool todayOutsideWeek READ todayOutsideWeek NOTIFY changed FINAL)
    // The week's range, "Jan 5 to Jan 11", for the more-options sheet.
    Q_PROPERTY(QString weekRange READ weekRange NOTIFY changed FINAL)
    Q_PROPERTY(QString clearWeekWarning READ clearWeekWarning NOTIFY changed FINAL)
    // The day heading: "Monday, March 3", and whether the day is today.
    Q_PROPERTY(QString dayHeading READ dayHeading NOTIFY changed FINAL)
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY changed FINAL)

    // The month view's weekday names, upper case, from the week start.
    Q_PROPERTY(QStringList monthWeekdays READ monthWeekdays NOTIFY changed FINAL)

public:
    explicit PlannerHeaderTexts(const PlannerState &state);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString previousTooltip() const;
    [[nodiscard]] QString nextTooltip() const;
    [[nodiscard]] QString narrowMonth() const;
    [[nodiscard]] QString narrowYear() const;
    [[nodiscard]] bool todayOutsideWeek() const;
    [[nodiscard]] QString weekRange() const;
    [[nodiscard]] QString clearWeekWarning() const;
    [[nodiscard]] QString dayHeading() const;
    [[nodiscard]] QString todayLabel() const;
    [[nodiscard]] QStringList monthWeekdays() const;

Q_SIGNALS:
    void changed();

private:
    const PlannerState &m_state;
};

// The planner screen's state: the layout and mode for the window's width, the selected day and the
// week and month around it, and the parts the screen's QML binds: the header's texts (state.header, in
// the language of the services' catalogue), one row model per layout (state.timeline, state.weekDays,
// state.weekColumns, state.monthCells; diffed by key, so changes animate in place) and the actions
// that change meals (state.actions). Every date is a calendar day; it becomes an
// instant only where the meal plan is read or written. The selected day and the selection belong to
// the application (PlannerServices), so they outlive the screen.
class PlannerState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The window's logical width, which picks the layout.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged FINAL)
    // The theme accent, which "rot:" card colours turn.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged FINAL)

    // "month", "day", "grid" (the week from 900), "rail" (600 to 899) or "strip" (below 600).
    Q_PROPERTY(QString layout READ layout NOTIFY layoutChanged FINAL)
    // The mode shown: 0 month, 1 week, 2 day.
    Q_PROPERTY(int effectiveMode READ effectiveMode NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool showsSwitcher READ showsSwitcher NOTIFY layoutChanged FINAL)
    // The narrow layout's add button: below 600 while nothing is selected.
    Q_PROPERTY(bool showsAddButton READ showsAddButton NOTIFY layoutChanged FINAL)

    Q_PROPERTY(QDate selectedDay READ selectedDay NOTIFY dayChanged FINAL)
    Q_PROPERTY(QDate weekStart READ weekStart NOTIFY dayChanged FINAL)
    Q_PROPERTY(QDate monthAnchor READ monthAnchor NOTIFY dayChanged FINAL)
    Q_PROPERTY(QDate today READ today NOTIFY dayChanged FINAL)

    // The header's texts: state.header.title and the rest.
    Q_PROPERTY(bw::PlannerHeaderTexts *header READ header CONSTANT FINAL)

    // The rows of each layout (see plannerlayouts.h).
    Q_PROPERTY(bw::PlannerTimelineModel *timeline READ timeline CONSTANT FINAL)
    Q_PROPERTY(bw::PlannerWeekDaysModel *weekDays READ weekDays CONSTANT FINAL)
    Q_PROPERTY(bw::PlannerWeekColumnsModel *weekColumns READ weekColumns CONSTANT FINAL)
    Q_PROPERTY(bw::PlannerMonthModel *monthCells READ monthCells CONSTANT FINAL)
    // What the screen does to meals: the selection bar's actions, removals and bulk changes.
    Q_PROPERTY(bw::PlannerActions *actions READ actions CONSTANT FINAL)

    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)
    // "2 selected".
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged FINAL)
    // The six meal types for the change-type sheet.
    Q_PROPERTY(QList<bw::MealTypeChoice> mealTypeChoices READ mealTypeChoices NOTIFY textsChanged FINAL)
    // The two date pickers as the month calendar takes them: the day each starts on ({ year, month
    // (0 to 11), day }) and the months it shows ({ firstMonth, lastMonth } as year * 12 + month). The
    // full calendar offers 1 January 2020 to 1 January 2030, the move 1 January of last year to
    // 1 January three years on.
    Q_PROPERTY(bw::PlannerDayPicker calendarPicker READ calendarPicker NOTIFY dayChanged FINAL)
    Q_PROPERTY(bw::PlannerDayPicker movePicker READ movePicker NOTIFY dayChanged FINAL)

public:
    explicit PlannerState(QObject *parent = nullptr);
    ~PlannerState() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] double windowWidth() const;
    void setWindowWidth(double width);
    [[nodiscard]] QColor accent() const;
    void setAccent(const QColor &accent);

    [[nodiscard]] QString layout() const;
    [[nodiscard]] int effectiveMode() const;
    [[nodiscard]] bool showsSwitcher() const;
    [[nodiscard]] bool showsAddButton() const;
    [[nodiscard]] QDate selectedDay() const;
    [[nodiscard]] QDate weekStart() const;
    [[nodiscard]] QDate monthAnchor() const;
    [[nodiscard]] QDate today() const;
    [[nodiscard]] PlannerHeaderTexts *header();
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString previousTooltip() const;
    [[nodiscard]] QString nextTooltip() const;
    [[nodiscard]] QString narrowMonth() const;
    [[nodiscard]] QString narrowYear() const;
    [[nodiscard]] bool todayOutsideWeek() const;
    [[nodiscard]] QString weekRange() const;
    [[nodiscard]] QString clearWeekWarning() const;
    [[nodiscard]] QString dayHeading() const;
    [[nodiscard]] QString todayLabel() const;
    [[nodiscard]] PlannerTimelineModel *timeline();
    [[nodiscard]] const PlannerTimelineModel *timeline() const;
    [[nodiscard]] PlannerWeekDaysModel *weekDays();
    [[nodiscard]] PlannerWeekColumnsModel *weekColumns();
    [[nodiscard]] PlannerMonthModel *monthCells();
    [[nodiscard]] PlannerActions *actions();
    [[nodiscard]] QStringList monthWeekdays() const;
    [[nodiscard]] bool selecting() const;
    [[nodiscard]] QString selectionTitle() const;
    [[nodiscard]] QList<MealTypeChoice> mealTypeChoices() const;
    [[nodiscard]] PlannerDayPicker calendarPicker() const;
    [[nodiscard]] PlannerDayPicker movePicker() const;
    [[nodiscard]] QDate moveFirstDay() const;
    [[nodiscard]] QDate moveLastDay() const;
    [[nodiscard]] QDate moveStartDay() const;
    [[nodiscard]] QDate calendarFirstDay() const;
    [[nodiscard]] QDate calendarLastDay() const;
    [[nodiscard]] QDate calendarStartDay() const;
    // The catalogue of the services (the unconnected one without them) and the week's first day
    // (1 Monday to 7 Sunday), which the parts read.
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] int weekStartDay() const;

    // Whether the wide header has room for its subtitle beside the title.
    Q_INVOKABLE [[nodiscard]] bool showsSubtitle(double titleAreaWidth) const;
    // The week grid's column width, whether it scrolls, and the row's width: { columnWidth, scrolls, rowWidth }.
    Q_INVOKABLE [[nodiscard]] bw::planner::WeekGridColumns gridColumns(double width) const;
    // How a month cell of that height fills with that many meals: { chips, overflow }.
    Q_INVOKABLE [[nodiscard]] bw::planner::MonthCellFill monthCellFill(double cellHeight, double textScale, int entryCount) const;
    // After a frame: 1 when the screen should publish its bar, -1 when it should withdraw it, else 0.
    Q_INVOKABLE [[nodiscard]] int selectionBarStep(bool barPublished) const;
    // "Remove {name} from this day?"
    Q_INVOKABLE [[nodiscard]] QString removeMealQuestion(const QString &name) const;

    // Whether a picker's day (month 0 to 11) lies in its range, both ends included.
    Q_INVOKABLE [[nodiscard]] bool calendarAllows(int year, int month, int day) const;
    Q_INVOKABLE [[nodiscard]] bool moveAllows(int year, int month, int day) const;
    // A day picked in the full calendar is selected; one picked for the move moves the selection.
    Q_INVOKABLE void pickCalendarDay(int year, int month, int day);
    Q_INVOKABLE void pickMoveDay(int year, int month, int day);

    Q_INVOKABLE void selectDay(QDate day);
    Q_INVOKABLE void goToToday();
    Q_INVOKABLE void goPrevious();
    Q_INVOKABLE void goNext();
    Q_INVOKABLE void goToPreviousWeek();
    Q_INVOKABLE void goToNextWeek();
    // Selects the day and shows it in the day view, remembering the mode.
    Q_INVOKABLE void openDay(QDate day);
    // 0 month, 1 week, 2 day; remembered.
    Q_INVOKABLE void setViewMode(int mode);

    // A tap on an empty place of a day (an add row, an hour line, the add button): asks for the
    // add-meal sheet; hour -1 gives no time.
    Q_INVOKABLE void addMealAt(QDate day, int hour = -1);
    // The same for the selected day.
    Q_INVOKABLE void addMealOnSelectedDay(int hour = -1);
    // A tap on a timeline block: toggles it while selecting, else asks for the edit-meal sheet.
    Q_INVOKABLE void tapMeal(const QString &mealPlanId);
    // A long press on a timeline block adds it to the selection.
    Q_INVOKABLE void pressMeal(const QString &mealPlanId);
    Q_INVOKABLE void clearSelection();

Q_SIGNALS:
    void servicesChanged();
    void layoutChanged();
    void dayChanged();
    void textsChanged();
    void accentChanged();
    void selectionChanged();
    // The add-meal sheet for the day, with a time of day (QTime) or none (null).
    void addMealRequested(QDate day, const QVariant &time);
    // The edit-meal sheet for the meal shown on the day.
    void editMealRequested(const QString &mealPlanId, QDate day);

private:
    [[nodiscard]] std::optional<planner::ViewMode> chosenMode() const;
    [[nodiscard]] planner::ViewMode mode() const;
    void restoreViewMode();
    void storeViewMode(planner::ViewMode mode);
    void follow();
    void rebuild();

    QPointer<PlannerServices> m_services;
    double m_windowWidth = 0;
    QColor m_accent;
    std::optional<planner::ViewMode> m_chosenMode;

    PlannerHeaderTexts m_header { *this };
    PlannerTimelineModel m_timeline { *this };
    PlannerWeekDaysModel m_weekDays { *this };
    PlannerWeekColumnsModel m_weekColumns { *this };
    PlannerMonthModel m_monthCells { *this };
    PlannerActions m_actions { *this };
};

} // namespace bw
