#pragma once

#include "app/database/daos/mealplandao.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

namespace bw {

class PlannerState;

// What the planner does to its meals, as the screen's QML reads it from its state (state.actions): the
// selection bar's actions and their dispatch, the removals, the week's clearing, the bulk changes over
// the selection and the shopping list's additions. Every write to the meal plan goes through one
// guarded job; the banner it leaves is shown by the application's snackbar, so it outlives the screen.
class PlannerActions : public QObject
{
    Q_OBJECT
    // The bar the screen publishes in the shell while selecting, as SelectionBarModel.describe takes
    // it: the main actions ({ icon, label, destructive, action }, action a SelectionBarAction) and the
    // trailing delete.
    Q_PROPERTY(QVariantList selectionActions READ selectionActions NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantMap selectionTrailing READ selectionTrailing NOTIFY textsChanged FINAL)
    // A database change of the planner's own is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

public:
    // The selection bar's actions, which the bar hands back by id when tapped.
    enum class SelectionBarAction {
        MoveToDate,
        ChangeMealType,
        Delete,
    };
    Q_ENUM(SelectionBarAction)

    explicit PlannerActions(PlannerState &state);

    [[nodiscard]] QVariantList selectionActions() const;
    [[nodiscard]] QVariantMap selectionTrailing() const;
    [[nodiscard]] bool busy() const;

    // A tap on the selection bar's action.
    Q_INVOKABLE void runSelectionAction(bw::PlannerActions::SelectionBarAction action);

    // The timeline's swipe: removes the meal, then offers to bring it back; nothing while selecting.
    Q_INVOKABLE void removeMealWithUndo(const QString &mealPlanId);
    // The compact card's confirmed removal.
    Q_INVOKABLE void removeMeal(const QString &mealPlanId);
    Q_INVOKABLE void clearWeek();
    Q_INVOKABLE void addWeekToShoppingList();
    Q_INVOKABLE void addDayToShoppingList();

    // The bulk actions over the selection as it is when called.
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void changeSelectedMealType(const QString &mealType);
    Q_INVOKABLE void moveSelected(QDate day);

Q_SIGNALS:
    void textsChanged();
    void busyChanged();
    // The selection bar's two main actions, which need a sheet or a picker first.
    void moveToDateRequested();
    void changeMealTypeRequested();
    // A bulk action or a removal finished (or failed) and its banner, if any, is shown.
    void actionFinished();

private:
    void followServices();
    void showInfo(const QString &message);
    void showError();
    void setBusy(int delta);

    // One database change of the planner's own: busy while it runs; then, unless the screen went
    // meanwhile, a failure is logged ("<failing> failed") and shown, or done has the write's result;
    // actionFinished follows either way.
    template<typename Result>
    QCoro::Task<> runWrite(QString failing, std::function<Result(MealPlanDao &)> write, std::function<void(const Result &)> done);
    void runRemoval(const QStringList &ids, bool withUndo, bool bulk);
    void runClearWeek(QDate weekStart);
    void runRetype(const QStringList &ids, const QString &mealType);
    void runMove(const QStringList &ids, QDate day);

    PlannerState &m_state;
    int m_busy = 0;
    bool m_awaitingWeekShopping = false;
    QMetaObject::Connection m_nothingPlanned;
};

} // namespace bw
