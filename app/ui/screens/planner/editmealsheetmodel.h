#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/models/mealtypes.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class MealPlanDao;
class PlannerServices;

// The planner's edit-meal sheet for one entry shown on a day: what the header shows, and the rows
// that change the entry at once in the database. Time, date, meal type and recipe are written and
// then the sheet is asked to close (the date with its banner); servings and card colour stay with
// the sheet, which shows the new choice before the database answers; removal deletes, banners and
// closes. The colour key and the servings are read from the entry once, when it is loaded.
class EditMealSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The theme accent, which "rot:" card colours turn.
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed FINAL)
    Q_PROPERTY(QString mealPlanId READ mealPlanId WRITE setMealPlanId NOTIFY changed FINAL)
    // The day the sheet was opened for (the day the timeline shows).
    Q_PROPERTY(QDateTime day READ dayStart WRITE setDayStart NOTIFY changed FINAL)

    // "loading", "data", "missing" (no such entry) or "error".
    Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    // "Dinner · 6:00 PM · For 4".
    Q_PROPERTY(QString meta READ meta NOTIFY changed FINAL)
    Q_PROPERTY(bool hasRecipe READ hasRecipe NOTIFY changed FINAL)
    // { id, title, imagePath, courseId, categoryId }, or undefined without a recipe.
    Q_PROPERTY(QVariant recipe READ recipe NOTIFY changed FINAL)
    Q_PROPERTY(QString emoji READ emoji NOTIFY changed FINAL)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed FINAL)
    Q_PROPERTY(QString mealTypeText READ mealTypeText NOTIFY changed FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
    // "Today", else the day's "MMMd" in the process's own locale.
    Q_PROPERTY(QString dayText READ dayText NOTIFY changed FINAL)
    Q_PROPERTY(int pickerHour READ pickerHour NOTIFY changed FINAL)
    Q_PROPERTY(int pickerMinute READ pickerMinute NOTIFY changed FINAL)
    // The move's date picker, as the month calendar takes it: { year, month (0 to 11), day,
    // firstMonth, lastMonth }; 1 January of last year to 1 January three years on.
    Q_PROPERTY(QVariantMap datePicker READ datePicker NOTIFY changed FINAL)
    // The planned servings (or null) and the recipe's servings text (or null) for the stepper.
    Q_PROPERTY(QVariant servings READ servings NOTIFY changed FINAL)
    Q_PROPERTY(QVariant recipeServings READ recipeServings NOTIFY changed FINAL)
    // "As written: 4 servings", or empty.
    Q_PROPERTY(QString asWritten READ asWritten NOTIFY changed FINAL)
    // The route of the header's tap: the recipe with the servings shown in the sheet.
    Q_PROPERTY(QString recipeLocation READ recipeLocation NOTIFY changed FINAL)
    // The six meal types for the change-type sheet.
    Q_PROPERTY(QList<bw::MealTypeChoice> mealTypeChoices READ mealTypeChoices NOTIFY changed FINAL)
    // The colour dots: { key, color, auto, custom, selected, filled }.
    Q_PROPERTY(QVariantList colorDots READ colorDots NOTIFY changed FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

public:
    explicit EditMealSheetModel(QObject *parent = nullptr);
    ~EditMealSheetModel() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] QColor accent() const;
    void setAccent(const QColor &accent);
    [[nodiscard]] QString mealPlanId() const;
    void setMealPlanId(const QString &mealPlanId);
    [[nodiscard]] QDate day() const;
    void setDay(QDate day);
    // The day as QML hands it over: its local calendar day counts.
    [[nodiscard]] QDateTime dayStart() const;
    void setDayStart(const QDateTime &day);

    [[nodiscard]] QString status() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString meta() const;
    [[nodiscard]] bool hasRecipe() const;
    [[nodiscard]] QVariant recipe() const;
    [[nodiscard]] QString emoji() const;
    [[nodiscard]] QColor cardColor() const;
    [[nodiscard]] QString mealTypeText() const;
    [[nodiscard]] QTime shownTime() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] QString dayText() const;
    [[nodiscard]] int pickerHour() const;
    [[nodiscard]] int pickerMinute() const;
    [[nodiscard]] QVariantMap datePicker() const;
    [[nodiscard]] QDate firstPickableDay() const;
    [[nodiscard]] QDate lastPickableDay() const;
    [[nodiscard]] QVariant servings() const;
    [[nodiscard]] std::optional<int> shownServings() const;
    [[nodiscard]] QVariant recipeServings() const;
    [[nodiscard]] QString asWritten() const;
    [[nodiscard]] QString recipeLocation() const;
    [[nodiscard]] QList<MealTypeChoice> mealTypeChoices() const;
    [[nodiscard]] QVariantList colorDots() const;
    [[nodiscard]] std::optional<QString> colorKey() const;
    [[nodiscard]] bool busy() const;

    Q_INVOKABLE [[nodiscard]] bool dateAllows(int year, int month, int day) const;
    Q_INVOKABLE void pickTime(int hour, int minute);
    // A day of the date picker (month 0 to 11).
    Q_INVOKABLE void pickDate(int year, int month, int day);
    Q_INVOKABLE void changeMealType(const QString &mealType);
    // A count, or null for the recipe's own; written without waiting, the sheet stays.
    Q_INVOKABLE void setServings(const QVariant &count);
    Q_INVOKABLE void replaceRecipe(const QString &recipeId);
    // A dot's key: empty for the automatic colour (stored as null), else a "rot:" key.
    Q_INVOKABLE void chooseColorKey(const QString &key);
    // The colour the custom dot's picker returned.
    Q_INVOKABLE void chooseCustomColor(const QColor &color);
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void servicesChanged();
    void changed();
    void closeRequested();
    // A write finished (or failed).
    void writeFinished();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] const MealPlan *plan() const;
    [[nodiscard]] std::optional<QString> recipeServingsText() const;
    void load();
    QCoro::Task<> runLoad(QString mealPlanId);
    // Runs the write; once done, and while the sheet is there, closes it and shows the banner (if any).
    QCoro::Task<> runWrite(std::function<void(MealPlanDao &)> write, QString what, QString banner, bool infoBanner = false);
    void writeUnawaited(std::function<void(MealPlanDao &)> write, const QString &what);

    QPointer<PlannerServices> m_services;
    QColor m_accent = QColor(0xFF, 0x7A, 0x3D);
    QString m_mealPlanId;
    QDate m_day;
    QString m_status = QStringLiteral("loading");
    std::optional<MealPlanWithRecipe> m_entry;
    std::optional<QString> m_colorKey;
    std::optional<qint64> m_servings;
    int m_busy = 0;
    int m_loadRun = 0;
};

} // namespace bw
