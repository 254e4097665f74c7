#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class PlannerServices;

// The add-to-meal-plan sheet of the recipe screen: the day (today at first, with quick buttons for
// today, tomorrow and the coming weekend), the meal type the recipe's course suggests, a time that
// follows the meal type until one is picked by hand, the number of people, and the add. The quick
// days come from the clock at every read, so a sheet left open over midnight offers the new day's.
class AddToMealPlanModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The recipe as the recipe screen hands it over: { recipeId, title, courseId, servings }, the last
    // two text or null.
    Q_PROPERTY(QVariantMap recipe READ recipe WRITE setRecipe NOTIFY changed FINAL)

    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QDate selectedDay READ selectedDay NOTIFY changed FINAL)
    // "Today", "Tomorrow" or "Monday, Oct 26".
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed FINAL)
    // The three quick buttons: { key ("today", "tomorrow", "weekend"), label, selected }.
    Q_PROPERTY(QVariantList quickDays READ quickDays NOTIFY changed FINAL)
    // The date picker, as the month calendar takes it: { year, month (0 to 11), day, firstMonth,
    // lastMonth }; from 30 days before now to 365 days after.
    Q_PROPERTY(QVariantMap datePicker READ datePicker NOTIFY changed FINAL)
    Q_PROPERTY(QString mealType READ mealType NOTIFY changed FINAL)
    // The six chips in the sheet's order: { value, icon, label, selected }.
    Q_PROPERTY(QVariantList mealTypeChips READ mealTypeChips NOTIFY changed FINAL)
    Q_PROPERTY(int hour READ hour NOTIFY changed FINAL)
    Q_PROPERTY(int minute READ minute NOTIFY changed FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
    Q_PROPERTY(bool timePicked READ timePicked NOTIFY changed FINAL)
    // The planned number of people, or null for the recipe's own.
    Q_PROPERTY(QVariant servings READ servings NOTIFY changed FINAL)
    Q_PROPERTY(QVariant recipeServings READ recipeServings NOTIFY changed FINAL)
    // The count the usual action is given: the planned count, else the recipe's own; null for none.
    Q_PROPERTY(QVariant usualCount READ usualCount NOTIFY changed FINAL)
    // The household's usual number of people as the sheet knows it, 0 when not set.
    Q_PROPERTY(int usual READ usual NOTIFY changed FINAL)
    // "As written: 4 servings", or empty.
    Q_PROPERTY(QString asWritten READ asWritten NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)

public:
    explicit AddToMealPlanModel(QObject *parent = nullptr);
    ~AddToMealPlanModel() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] QVariantMap recipe() const;
    void setRecipe(const QVariantMap &recipe);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QDate today() const;
    [[nodiscard]] QDate selectedDay() const;
    [[nodiscard]] QString dateText() const;
    [[nodiscard]] QVariantList quickDays() const;
    [[nodiscard]] QVariantMap datePicker() const;
    [[nodiscard]] QDate firstPickableDay() const;
    [[nodiscard]] QDate lastPickableDay() const;
    [[nodiscard]] QString mealType() const;
    [[nodiscard]] QVariantList mealTypeChips() const;
    [[nodiscard]] int hour() const;
    [[nodiscard]] int minute() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] bool timePicked() const;
    [[nodiscard]] QVariant servings() const;
    [[nodiscard]] QVariant recipeServings() const;
    [[nodiscard]] QVariant usualCount() const;
    [[nodiscard]] int usual() const;
    [[nodiscard]] QString asWritten() const;
    [[nodiscard]] bool saving() const;

    Q_INVOKABLE [[nodiscard]] bool dateAllows(int year, int month, int day) const;
    // A day of the date picker (month 0 to 11).
    Q_INVOKABLE void pickDate(int year, int month, int day);
    // "today", "tomorrow" or "weekend".
    Q_INVOKABLE void pickQuickDay(const QString &key);
    Q_INVOKABLE void chooseMealType(const QString &mealType);
    Q_INVOKABLE void pickTime(int hour, int minute);
    // A count, or null for the recipe's own.
    Q_INVOKABLE void setServings(const QVariant &count);
    Q_INVOKABLE void saveUsual(int count);
    Q_INVOKABLE void add();

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void closeRequested();
    // The insert finished or failed.
    void addFinished();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    void watchTheDay();
    QCoro::Task<> runAdd();

    QPointer<PlannerServices> m_services;
    QVariantMap m_recipe;
    // The clock's day when the sheet opened, until another is picked.
    QDate m_day;
    QString m_mealType = QStringLiteral("Dinner");
    QTime m_time = QTime(18, 0);
    bool m_timePicked = false;
    std::optional<qint64> m_servings;
    int m_usual = 0;
    bool m_saving = false;
    // Looks each minute whether the day has turned, so the quick buttons follow it.
    QTimer m_dayWatch;
    QDate m_seenToday;
};

} // namespace bw
