/*
 * Holds the choices of the add-meal sheet and turns a tap on a recipe into one meal plan row.
 * Setters store a choice and emit the shared changed signal, on which the bound properties are
 * read again, many of them worked out on each read. Services bring settings, texts, suggestions
 * and the database; without them the getters fall back to empty or default values and runAdd does
 * nothing. Both ways of adding end in runAdd, a coroutine that fixes the choices before it waits
 * for the insert and reports the outcome afterwards.
 */
#include "app/ui/screens/planner/addmealsheetmodel.h"

#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/mealtypes.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/planner/dinnersuggestions.h"
#include "app/ui/screens/planner/mealplanchoices.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/text/datetext.h"

#include <QDateTime>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

std::optional<QTime> timeOfDayFrom(const QVariant &value)
{
    // The type must match exactly, so a text such as "18:30" gives none instead of being
    // converted.
    if (value.metaType() == QMetaType::fromType<QTime>()) {
        const QTime time = value.toTime();
        return time.isValid() ? std::optional(time) : std::nullopt;
    }
    if (value.metaType() == QMetaType::fromType<QDateTime>()) {
        const QDateTime instant = value.toDateTime();
        // An instant of 18:30 UTC gives 20:30 where local time is two hours ahead.
        return instant.isValid() ? std::optional(instant.toLocalTime().time()) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> countFrom(const QVariant &value)
{
    // A null that carries a number type would convert to 0 with ok set, so nulls are sorted out
    // before the conversion.
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    bool ok = false;
    const double count = value.toDouble(&ok);
    if (!ok || !std::isfinite(count)) {
        return std::nullopt;
    }
    // Halves round away from zero: 2.5 becomes 3.
    return qint64(std::llround(count));
}

AddMealSheetModel::AddMealSheetModel(QObject *parent) : QObject(parent)
{
    // showsSuggestions depends on the list's search and rows, so a change there must reach this
    // model's bindings too.
    connect(&m_recipes, &PlannerRecipeList::rowsChanged, this, &AddMealSheetModel::changed);
}

AddMealSheetModel::~AddMealSheetModel() = default;

PlannerServices *AddMealSheetModel::services() const
{
    return m_services;
}

const AppLocalizations &AddMealSheetModel::l10n() const
{
    // The fallback texts let title and the chips be read before services are set.
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

void AddMealSheetModel::setServices(PlannerServices *services)
{
    if (services == m_services) {
        return;
    }
    if (m_services) {
        disconnect(m_services, nullptr, this, nullptr);
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        // The servings start at the household's usual number of people, once.
        if (!m_servingsSet) {
            const int usual = services->dependencies().settings.settings().householdServings;
            m_servings = usual > 0 ? std::optional<qint64>(usual) : std::nullopt;
            m_servingsSet = true;
        }
        connect(&services->dependencies().settings, &SettingsNotifier::settingsChanged, this, &AddMealSheetModel::changed);
        connect(services, &PlannerServices::dinnerSuggestionsChanged, this, &AddMealSheetModel::followSuggestions);
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, &AddMealSheetModel::changed);
    }
    // The list gets its services before followSuggestions emits changed, because showsSuggestions,
    // read again on that signal, asks the list.
    m_recipes.setServices(services);
    followSuggestions();
    Q_EMIT servicesChanged();
}

QDate AddMealSheetModel::day() const
{
    return m_day;
}

void AddMealSheetModel::setDay(QDate day)
{
    if (day == m_day) {
        return;
    }
    m_day = day;
    Q_EMIT changed();
}

QDateTime AddMealSheetModel::dayStart() const
{
    return m_day.isValid() ? m_day.startOfDay() : QDateTime();
}

void AddMealSheetModel::setDayStart(const QDateTime &day)
{
    // The date is taken after the change to local time: 22:30 UTC on a Monday is Tuesday where
    // local time is two hours ahead. An invalid value clears the day, which empties the title and
    // stops adding.
    setDay(day.isValid() ? day.toLocalTime().date() : QDate());
}

QVariant AddMealSheetModel::initialTime() const
{
    return m_initialTime;
}

void AddMealSheetModel::setInitialTime(const QVariant &time)
{
    m_initialTime = time;
    // This replaces both the time and the meal type, so it has to come before the user's own
    // choices. A value without a usable time clears the time and goes back to Dinner.
    m_time = timeOfDayFrom(time);
    m_mealType = m_time ? mealTypeForHour(m_time->hour()) : u"Dinner"_s;
    Q_EMIT changed();
}

QString AddMealSheetModel::title() const
{
    return m_day.isValid() ? l10n().addToDay(dateSkeletonText(m_day, u"EEEE", l10n().localeName())) : QString();
}

QString AddMealSheetModel::mealType() const
{
    return m_mealType;
}

QVariantList AddMealSheetModel::mealTypeChips() const
{
    QVariantList chips;
    for (const MealTypeInfo &type : mealTypes()) {
        chips.append(QVariantMap { { u"value"_s, type.storedValue },
            { u"emoji"_s, type.emoji },
            { u"label"_s, mealTypeLabel(l10n(), type.storedValue) },
            { u"selected"_s, type.storedValue == m_mealType } });
    }
    return chips;
}

bool AddMealSheetModel::hasTime() const
{
    return m_time.has_value();
}

std::optional<QTime> AddMealSheetModel::chosenTime() const
{
    return m_time;
}

QString AddMealSheetModel::timeText() const
{
    // A fixed English text, not a catalogue message.
    return m_time ? planner::timeOfDayText(l10n(), *m_time) : u"Set time"_s;
}

int AddMealSheetModel::pickerHour() const
{
    // While no time is chosen, the picker's start moves with the meal type; the default is not
    // stored as a choice.
    return m_time.value_or(planner::defaultTimeForMeal(m_mealType)).hour();
}

int AddMealSheetModel::pickerMinute() const
{
    return m_time.value_or(planner::defaultTimeForMeal(m_mealType)).minute();
}

QVariant AddMealSheetModel::servings() const
{
    return m_servings ? QVariant(int(*m_servings)) : QVariant();
}

int AddMealSheetModel::householdServings() const
{
    return m_services ? m_services->dependencies().settings.settings().householdServings : 0;
}

PlannerRecipeList *AddMealSheetModel::recipes()
{
    return &m_recipes;
}

bool AddMealSheetModel::showsSuggestions() const
{
    // The type is compared as its stored English value. The suggestions come last, so the source
    // is asked only when the other conditions hold.
    return m_recipes.search().isEmpty() && m_mealType == u"Dinner" && !m_recipes.empty() && !currentSuggestions().isEmpty();
}

bool AddMealSheetModel::busy() const
{
    // A count, not a flag: with two inserts under way, the first to finish leaves it at 1 and the
    // sheet still busy.
    return m_busy > 0;
}

void AddMealSheetModel::chooseMealType(const QString &mealType)
{
    // The time stays as it is: after opening at 8:00, choosing Dinner changes the type and keeps
    // 8:00.
    m_mealType = mealType;
    Q_EMIT changed();
}

void AddMealSheetModel::pickTime(int hour, int minute)
{
    const QTime time(hour, minute);
    // An hour or minute out of range, such as 24:00, leaves the earlier choice in place.
    if (time.isValid()) {
        m_time = time;
        Q_EMIT changed();
    }
}

void AddMealSheetModel::clearTime()
{
    m_time.reset();
    Q_EMIT changed();
}

void AddMealSheetModel::setServings(const QVariant &count)
{
    m_servings = countFrom(count);
    Q_EMIT changed();
}

void AddMealSheetModel::saveUsual(int count)
{
    if (m_services) {
        // Changes the setting alone; the count planned in this sheet stays.
        m_services->dependencies().settings.setHouseholdServings(count);
    }
}

void AddMealSheetModel::addRecipe(const QString &recipeId)
{
    if (std::optional<Recipe> recipe = m_recipes.recipe(recipeId)) {
        // The task is not awaited: it runs up to its first wait within this call and goes on by
        // itself later. An id the list does not know adds nothing.
        runAdd(*recipe);
    }
}

void AddMealSheetModel::addSuggestion(const QString &recipeId)
{
    // The suggestions are asked for anew, so a card whose recipe has since left them adds nothing.
    // runAdd takes the recipe by value, as this list is gone before the insert ends.
    for (const pantry::DinnerSuggestion &suggestion : currentSuggestions()) {
        if (suggestion.recipe().id() == recipeId) {
            runAdd(suggestion.recipe());
            return;
        }
    }
}

DinnerSuggestionSource *AddMealSheetModel::suggestionSource() const
{
    return m_services ? m_services->dinnerSuggestions() : nullptr;
}

QList<pantry::DinnerSuggestion> AddMealSheetModel::currentSuggestions() const
{
    DinnerSuggestionSource *source = suggestionSource();
    return source && m_day.isValid() ? source->suggestionsFor(m_day) : QList<pantry::DinnerSuggestion>();
}

void AddMealSheetModel::followSuggestions()
{
    // One source is followed at a time; without this, repeated calls would pile up connections and
    // an earlier source would still be heard.
    disconnect(m_sourceFollowed);
    if (DinnerSuggestionSource *source = suggestionSource()) {
        m_sourceFollowed = connect(source, &DinnerSuggestionSource::changed, this, &AddMealSheetModel::changed);
    }
    Q_EMIT changed();
}

QCoro::Task<> AddMealSheetModel::runAdd(Recipe recipe)
{
    if (!m_services || !m_day.isValid()) {
        co_return;
    }
    // The sheet and the services can go separately during the wait, so each has a guard of its
    // own, kept in the coroutine and readable even when this object is gone.
    QPointer<AddMealSheetModel> guard(this);
    QPointer<PlannerServices> services = m_services;
    const PlannerServices::Dependencies &dependencies = services->dependencies();
    // What is chosen at the moment of the tap.
    const MealPlansCompanion record = planner::plannedMealRecord({ .id = newTimeId(u"meal_", dependencies.clock),
        .day = m_day,
        .mealType = m_mealType,
        .recipeId = recipe.id(),
        .time = m_time,
        .servings = m_servings,
        .recipeServings = recipe.servings() });
    // Both texts are made before the wait, so the banner names the meal type that was inserted
    // even if another chip is chosen meanwhile.
    const QString message = l10n().plannerMealAdded(recipe.title(), m_mealType);
    const QString failedText = l10n().errorGeneric();
    ++m_busy;
    Q_EMIT changed();
    std::exception_ptr failure;
    try {
        QCoro::Task<qint64> job = dependencies.databases.mealPlanDao().run([record](MealPlanDao &dao) { return dao.insertMealPlan(record); });
        co_await std::move(job);
    } catch (...) {
        // Kept for later, so that success and failure share the guard check and the lowering of
        // the busy count.
        failure = std::current_exception();
    }
    // The entry stays when the sheet went meanwhile; only the close and the banner are skipped.
    if (!guard || !services) {
        co_return;
    }
    --m_busy;
    if (failure) {
        // The sheet stays open with its choices, so the tap can be repeated.
        diag(u"Planner", u"Adding a meal failed: " % failureMessage(failure));
        services->dependencies().snackbar.error(failedText);
    } else {
        Q_EMIT closeRequested();
        services->dependencies().snackbar.success(message);
    }
    // Tells the bindings that the busy count fell, before addFinished reports the end of either
    // outcome.
    Q_EMIT changed();
    Q_EMIT addFinished();
}

} // namespace bw

#include "moc_addmealsheetmodel.cpp"
