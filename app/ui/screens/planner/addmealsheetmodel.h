#pragma once

#include "app/ui/screens/planner/plannerrecipelist.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTime>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class DinnerSuggestionSource;
class PlannerServices;
namespace pantry {
struct DinnerSuggestion;
}

// The planner's add-meal sheet for one day: the meal type (from the tapped hour, else Dinner), the
// chosen time or none, the number of people, the recipe list with its search and, for a dinner with
// an empty search, the day's dinner suggestions. Tapping a recipe inserts one entry and asks the sheet
// to close; the banner follows only while the sheet is still there.
class AddMealSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::PlannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The sheet's calendar day.
    Q_PROPERTY(QDateTime day READ dayStart WRITE setDayStart NOTIFY changed FINAL)
    // The time the sheet opens with (a tapped hour row), or null: it chooses the time and the meal type.
    Q_PROPERTY(QVariant initialTime READ initialTime WRITE setInitialTime NOTIFY changed FINAL)

    // "Add to Monday".
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString mealType READ mealType NOTIFY changed FINAL)
    // The six chips in the canonical order: { value, emoji, label, selected }.
    Q_PROPERTY(QVariantList mealTypeChips READ mealTypeChips NOTIFY changed FINAL)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY changed FINAL)
    // "Set time" (a fixed English text) without a time, else the time in the language's clock.
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed FINAL)
    // Where the time picker starts: the chosen time, else the meal type's default.
    Q_PROPERTY(int pickerHour READ pickerHour NOTIFY changed FINAL)
    Q_PROPERTY(int pickerMinute READ pickerMinute NOTIFY changed FINAL)
    // The planned number of people, or null for the recipe's own.
    Q_PROPERTY(QVariant servings READ servings NOTIFY changed FINAL)
    // The household's usual number of people, 0 when not set.
    Q_PROPERTY(int householdServings READ householdServings NOTIFY changed FINAL)
    Q_PROPERTY(bw::PlannerRecipeList *recipes READ recipes CONSTANT FINAL)
    // The suggestions strip: only with an empty search, the type exactly "Dinner", recipes to show and
    // suggestions for the day.
    Q_PROPERTY(bool showsSuggestions READ showsSuggestions NOTIFY changed FINAL)
    // Where the strip's cards come from: the services' source, or null.
    Q_PROPERTY(bw::DinnerSuggestionSource *suggestionSource READ suggestionSource NOTIFY changed FINAL)
    // An insert is under way.
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

public:
    explicit AddMealSheetModel(QObject *parent = nullptr);
    ~AddMealSheetModel() override;

    [[nodiscard]] PlannerServices *services() const;
    void setServices(PlannerServices *services);
    [[nodiscard]] QDate day() const;
    void setDay(QDate day);
    // The day as QML hands it over: its local calendar day counts.
    [[nodiscard]] QDateTime dayStart() const;
    void setDayStart(const QDateTime &day);
    [[nodiscard]] QVariant initialTime() const;
    void setInitialTime(const QVariant &time);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString mealType() const;
    [[nodiscard]] QVariantList mealTypeChips() const;
    [[nodiscard]] bool hasTime() const;
    [[nodiscard]] std::optional<QTime> chosenTime() const;
    [[nodiscard]] QString timeText() const;
    [[nodiscard]] int pickerHour() const;
    [[nodiscard]] int pickerMinute() const;
    [[nodiscard]] QVariant servings() const;
    [[nodiscard]] int householdServings() const;
    [[nodiscard]] PlannerRecipeList *recipes();
    [[nodiscard]] bool showsSuggestions() const;
    [[nodiscard]] DinnerSuggestionSource *suggestionSource() const;
    [[nodiscard]] bool busy() const;

    Q_INVOKABLE void chooseMealType(const QString &mealType);
    Q_INVOKABLE void pickTime(int hour, int minute);
    Q_INVOKABLE void clearTime();
    // A count, or null for the recipe's own.
    Q_INVOKABLE void setServings(const QVariant &count);
    // The usual action: the count becomes the household's usual number of people.
    Q_INVOKABLE void saveUsual(int count);
    // Inserts the entry for a recipe of the list, or for the day's suggestion of that recipe.
    Q_INVOKABLE void addRecipe(const QString &recipeId);
    Q_INVOKABLE void addSuggestion(const QString &recipeId);

Q_SIGNALS:
    void servicesChanged();
    void changed();
    // The entry is in; the sheet closes.
    void closeRequested();
    // The insert finished or failed.
    void addFinished();

private:
    // The texts of the services' catalogue.
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] QList<pantry::DinnerSuggestion> currentSuggestions() const;
    void followSuggestions();
    QCoro::Task<> runAdd(Recipe recipe);

    QPointer<PlannerServices> m_services;
    QMetaObject::Connection m_suggestionsFollowed;
    QMetaObject::Connection m_sourceFollowed;
    QDate m_day;
    QVariant m_initialTime;
    QString m_mealType = QStringLiteral("Dinner");
    std::optional<QTime> m_time;
    std::optional<qint64> m_servings;
    bool m_servingsSet = false;
    int m_busy = 0;
    PlannerRecipeList m_recipes;
};

// A time of day handed over from QML: a QTime, or a date-time's local time of day; none otherwise.
[[nodiscard]] std::optional<QTime> timeOfDayFrom(const QVariant &value);
// A whole count handed over from QML, or none for null, undefined or anything not a number.
[[nodiscard]] std::optional<qint64> countFrom(const QVariant &value);

} // namespace bw
