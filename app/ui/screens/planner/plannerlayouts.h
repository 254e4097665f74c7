#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/planner/plannerrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>

namespace bw {

class DatabaseProviders;
class PlannerState;

// The planner's rows of each layout, each one list model of typed rows that follows the meal plan
// reads its state hands it and rebuilds from them and from the state's day, week, selection, accent
// and language. The state decides which reads a layout needs; a model whose reads are dropped empties.

// The selected day's timeline (state.timeline): the add-day-to-shopping-list button ("shopping", while
// a meal has a recipe), then the hour lines ("hour") and meal blocks ("meal").
class PlannerTimelineModel : public TypedRows<PlannerTimelineRow>
{
    Q_OBJECT
    // The selected day's meals as read: "loading", "data" or "error".
    Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    // At least one of the day's meals has a recipe: the groceries and add-day buttons show.
    Q_PROPERTY(bool hasRecipe READ hasRecipe NOTIFY changed FINAL)
    // The key of the block the timeline scrolls to once, the first meal of the earliest hour; empty
    // without meals.
    Q_PROPERTY(QString revealKey READ revealKey NOTIFY changed FINAL)

public:
    explicit PlannerTimelineModel(const PlannerState &state);

    [[nodiscard]] QString status() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] bool hasRecipe() const;
    [[nodiscard]] QString revealKey() const;
    // The meals of the selected day as last delivered, in the query's order.
    [[nodiscard]] const QList<MealPlanWithRecipe> &dayMeals() const;

    // The index of the row with the key, or -1; declared again here because the QML type registration
    // does not see a template base class.
    Q_INVOKABLE [[nodiscard]] int indexOf(const QString &key) const override
    {
        return TypedRows::indexOf(key);
    }

    // Follows the day's read (or none) and rebuilds.
    void follow(ObservableState<QList<MealPlanWithRecipe>> *day);
    void rebuild();

Q_SIGNALS:
    void changed();

private:
    const PlannerState &m_state;
    ObservableState<QList<MealPlanWithRecipe>> *m_day = nullptr;
    QMetaObject::Connection m_followed;
    QList<MealPlanWithRecipe> m_dayMeals;
    QString m_revealKey;
};

// The strip's and the rail's seven days with their dots (state.weekDays).
class PlannerWeekDaysModel : public TypedRows<PlannerWeekDay>
{
    Q_OBJECT

public:
    explicit PlannerWeekDaysModel(const PlannerState &state);

    // Follows the week's meal counts (or none) and rebuilds.
    void follow(ObservableState<QMap<QDateTime, int>> *counts);
    void rebuild();

private:
    const PlannerState &m_state;
    ObservableState<QMap<QDateTime, int>> *m_counts = nullptr;
    QMetaObject::Connection m_followed;
};

// The week grid's seven columns, each with its cards (state.weekColumns).
class PlannerWeekColumnsModel : public TypedRows<PlannerWeekColumn>
{
    Q_OBJECT

public:
    explicit PlannerWeekColumnsModel(const PlannerState &state);

    // Follows the reads of the week's days from its first (or none) and rebuilds.
    void follow(const QList<ObservableState<QList<MealPlanWithRecipe>> *> &days);
    void rebuild();

private:
    const PlannerState &m_state;
    QList<ObservableState<QList<MealPlanWithRecipe>> *> m_days;
    QList<QMetaObject::Connection> m_followed;
};

// The month view's 42 cells (state.monthCells).
class PlannerMonthModel : public TypedRows<PlannerMonthCell>
{
    Q_OBJECT

public:
    explicit PlannerMonthModel(const PlannerState &state);

    // The read of the 42 days from their first; the same grid keeps the read it has.
    void follow(DatabaseProviders &databases, QDate gridStart);
    // Drops the read: the cells empty.
    void drop();
    void rebuild();

private:
    const PlannerState &m_state;
    std::shared_ptr<ObservableState<QList<MealPlanWithRecipe>>> m_month;
    QDate m_monthStart;
    QMetaObject::Connection m_followed;
};

} // namespace bw
