/*
 * Holds the choices for planning one recipe and writes them as one new meal plan row. Setters
 * change a member and emit changed(); getters work out their values from the members, the clock
 * and the catalogue at each read, so that one signal refreshes the whole sheet. Services should be
 * set before the user chooses, since setServices() starts the day and the servings afresh. add()
 * starts a coroutine that takes the choices as they stand, waits for the insert and then either
 * asks the sheet to close or reports the error.
 */
#include "app/ui/screens/planner/addtomealplan/addtomealplanmodel.h"

#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/mealtypes.h"
#include "app/platform/clock.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/planner/addmealsheetmodel.h"
#include "app/ui/screens/planner/mealplanchoices.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/plannedservings.h"

#include <QDateTime>

#include <chrono>
#include <exception>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {

namespace {

// The chips' icons: a coffee cup, a burger, a plate of food, a cookie, small plates, a cake.
QString mealTypeIcon(const QString &mealType)
{
    if (mealType == u"Breakfast") {
        return u"coffee"_s;
    }
    if (mealType == u"Lunch") {
        return u"lunch_dining"_s;
    }
    if (mealType == u"Snack") {
        return u"cookie"_s;
    }
    if (mealType == u"Appetizer") {
        return u"tapas"_s;
    }
    if (mealType == u"Dessert") {
        return u"cake"_s;
    }
    return u"dinner_dining"_s;
}

// Both are seconds, as addSecs() takes them: 30 times 86400 back and 365 times 86400 ahead.
constexpr qint64 pickerDaysBack = 2592000;
constexpr qint64 pickerDaysAhead = 31536000;

} // namespace

AddToMealPlanModel::AddToMealPlanModel(QObject *parent) : QObject(parent)
{
    // The timer is only prepared here and runs while services are set. After midnight up to a
    // minute can pass before changed() goes out.
    m_dayWatch.setInterval(1min);
    connect(&m_dayWatch, &QTimer::timeout, this, &AddToMealPlanModel::watchTheDay);
}

AddToMealPlanModel::~AddToMealPlanModel() = default;

PlannerServices *AddToMealPlanModel::services() const
{
    return m_services;
}

const AppLocalizations &AddToMealPlanModel::l10n() const
{
    // The getters can be read before any services are set, so there has to be a text source for
    // that case too.
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

void AddToMealPlanModel::setServices(PlannerServices *services)
{
    if (services == m_services) {
        return;
    }
    if (m_services) {
        // Cuts every connection from the old catalogue to this model, so that a language change
        // there no longer emits changed() here.
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, &AddToMealPlanModel::changed);
        // New services replace a day and a count chosen earlier, while recipe, meal type and time
        // stay. m_seenToday gets the same day, so the first tick of the timer stays silent unless
        // the day has turned.
        m_day = today();
        m_seenToday = m_day;
        const int usual = services->dependencies().settings.settings().householdServings;
        m_usual = usual;
        // Zero stands for a household count that was not set and becomes null, the recipe's own
        // servings: a setting of 4 plans for 4 people, a setting of 0 leaves the count open.
        m_servings = usual > 0 ? std::optional<qint64>(usual) : std::nullopt;
        m_dayWatch.start();
    } else {
        m_dayWatch.stop();
    }
    Q_EMIT servicesChanged();
    Q_EMIT changed();
}

QVariantMap AddToMealPlanModel::recipe() const
{
    return m_recipe;
}

void AddToMealPlanModel::setRecipe(const QVariantMap &recipe)
{
    m_recipe = recipe;
    // A new recipe replaces the meal type even when one was chosen by hand; a time picked by hand
    // stays.
    m_mealType = planner::mealTypeForCourse(text(u"courseId"_s));
    if (!m_timePicked) {
        m_time = planner::defaultTimeForMeal(m_mealType);
    }
    Q_EMIT changed();
}

std::optional<QString> AddToMealPlanModel::text(const QString &key) const
{
    const QVariant value = m_recipe.value(key);
    // An absent key gives an invalid variant and a null value a null one; both count as no text.
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

QString AddToMealPlanModel::title() const
{
    return m_recipe.value(u"title"_s).toString();
}

QDate AddToMealPlanModel::today() const
{
    return m_services ? m_services->dependencies().clock.nowLocal().date() : QDate::currentDate();
}

QDate AddToMealPlanModel::selectedDay() const
{
    // m_day is invalid until services are set, and the sheet then shows the current day.
    return m_day.isValid() ? m_day : today();
}

QString AddToMealPlanModel::dateText() const
{
    return planner::planDateText(l10n(), selectedDay(), today());
}

QVariantList AddToMealPlanModel::quickDays() const
{
    // The buttons light up by comparing dates, not by remembering which was pressed. A day picked
    // in the calendar therefore lights its matching button, and buttons whose dates coincide light
    // up together.
    const planner::QuickPlanDates dates = planner::QuickPlanDates::forDay(today());
    const QDate selected = selectedDay();
    return { QVariantMap { { u"key"_s, u"today"_s }, { u"label"_s, l10n().actionToday() }, { u"selected"_s, selected == dates.today } },
        QVariantMap { { u"key"_s, u"tomorrow"_s }, { u"label"_s, l10n().dateTomorrow() }, { u"selected"_s, selected == dates.tomorrow } },
        QVariantMap { { u"key"_s, u"weekend"_s }, { u"label"_s, planner::weekendLabel(l10n(), dates) }, { u"selected"_s, selected == dates.weekend } } };
}

QDate AddToMealPlanModel::firstPickableDay() const
{
    const QDateTime now = m_services ? m_services->dependencies().clock.nowLocal() : QDateTime::currentDateTime();
    // The shift is made on the moment and the date taken afterwards: noon on 31 March gives 1
    // March, which is itself still allowed.
    return now.addSecs(-pickerDaysBack).date();
}

QDate AddToMealPlanModel::lastPickableDay() const
{
    const QDateTime now = m_services ? m_services->dependencies().clock.nowLocal() : QDateTime::currentDateTime();
    return now.addSecs(pickerDaysAhead).date();
}

QVariantMap AddToMealPlanModel::datePicker() const
{
    const QDate first = firstPickableDay();
    const QDate last = lastPickableDay();
    // The chosen day can lie outside the range, for example when the sheet stays open for long,
    // and the calendar must start inside it. std::clamp() needs first not to be after last, which
    // the two constants ensure.
    const QDate start = std::clamp(selectedDay(), first, last);
    // Numbers months across years so that the ends of the range compare as plain integers: October
    // 2026 gives 2026 * 12 + 10 - 1 = 24321.
    const auto monthIndex = [](QDate day) { return day.year() * 12 + day.month() - 1; };
    return { { u"year"_s, start.year() },
        { u"month"_s, start.month() - 1 },
        { u"day"_s, start.day() },
        { u"firstMonth"_s, monthIndex(first) },
        { u"lastMonth"_s, monthIndex(last) } };
}

QString AddToMealPlanModel::mealType() const
{
    return m_mealType;
}

QVariantList AddToMealPlanModel::mealTypeChips() const
{
    QVariantList chips;
    for (const QString &type : planner::quickPlanMealTypes()) {
        // The match is by exact text, so a meal type that is not in the list leaves every chip
        // unselected.
        chips.append(QVariantMap {
            { u"value"_s, type }, { u"icon"_s, mealTypeIcon(type) }, { u"label"_s, mealTypeLabel(l10n(), type) }, { u"selected"_s, type == m_mealType } });
    }
    return chips;
}

int AddToMealPlanModel::hour() const
{
    return m_time.hour();
}

int AddToMealPlanModel::minute() const
{
    return m_time.minute();
}

QString AddToMealPlanModel::timeText() const
{
    return planner::timeOfDayText(l10n(), m_time);
}

bool AddToMealPlanModel::timePicked() const
{
    return m_timePicked;
}

QVariant AddToMealPlanModel::servings() const
{
    return m_servings ? QVariant(int(*m_servings)) : QVariant();
}

QVariant AddToMealPlanModel::recipeServings() const
{
    const std::optional<QString> servings = text(u"servings"_s);
    return servings ? QVariant(*servings) : QVariant();
}

QVariant AddToMealPlanModel::usualCount() const
{
    // A planned count wins; otherwise the default is read from the recipe's servings text, which
    // may yield none.
    if (m_servings) {
        return int(*m_servings);
    }
    const std::optional<int> own = recipeServingsDefault(text(u"servings"_s));
    return own ? QVariant(*own) : QVariant();
}

int AddToMealPlanModel::usual() const
{
    return m_usual;
}

QString AddToMealPlanModel::asWritten() const
{
    const std::optional<QString> label = servingsLabel(l10n(), text(u"servings"_s));
    return label ? l10n().plannedServingsAsWritten(*label) : QString();
}

bool AddToMealPlanModel::saving() const
{
    return m_saving;
}

bool AddToMealPlanModel::dateAllows(int year, int month, int day) const
{
    // The month counts from 0 and QDate's from 1. Year 2026, month 3, day 31 means 31 April, which
    // is invalid and refused before the range is compared.
    const QDate date(year, month + 1, day);
    return date.isValid() && date >= firstPickableDay() && date <= lastPickableDay();
}

void AddToMealPlanModel::pickDate(int year, int month, int day)
{
    if (dateAllows(year, month, day)) {
        m_day = QDate(year, month + 1, day);
        Q_EMIT changed();
    }
}

void AddToMealPlanModel::pickQuickDay(const QString &key)
{
    // The dates are worked out at the press, so shortly after midnight "today" already means the
    // new day, even if the buttons have not been refreshed.
    const planner::QuickPlanDates dates = planner::QuickPlanDates::forDay(today());
    if (key == u"today") {
        m_day = dates.today;
    } else if (key == u"tomorrow") {
        m_day = dates.tomorrow;
    } else if (key == u"weekend") {
        m_day = dates.weekend;
    } else {
        // An unknown key leaves the day alone and emits nothing.
        return;
    }
    Q_EMIT changed();
}

void AddToMealPlanModel::chooseMealType(const QString &mealType)
{
    m_mealType = mealType;
    // The time follows the meal type until one was picked by hand.
    if (!m_timePicked) {
        m_time = planner::defaultTimeForMeal(mealType);
    }
    Q_EMIT changed();
}

void AddToMealPlanModel::pickTime(int hour, int minute)
{
    const QTime time(hour, minute);
    // An impossible time such as 24:00 is ignored. Once a valid one is taken, no method clears
    // m_timePicked again, so later meal types and recipes leave the time alone.
    if (time.isValid()) {
        m_time = time;
        m_timePicked = true;
        Q_EMIT changed();
    }
}

void AddToMealPlanModel::setServings(const QVariant &count)
{
    m_servings = countFrom(count);
    Q_EMIT changed();
}

void AddToMealPlanModel::saveUsual(int count)
{
    if (!m_services) {
        return;
    }
    SettingsNotifier &settings = m_services->dependencies().settings;
    settings.setHouseholdServings(count);
    // Read back from the settings, so the sheet shows the value they hold rather than the one
    // passed in. The count planned for this meal does not change.
    m_usual = settings.settings().householdServings;
    Q_EMIT changed();
}

void AddToMealPlanModel::add()
{
    // A second press during the insert does nothing. This works because a QCoro task runs at once
    // up to its first wait, and runAdd() sets m_saving before that.
    if (m_services && !m_saving) {
        runAdd();
    }
}

void AddToMealPlanModel::watchTheDay()
{
    // Only the view is refreshed: the chosen day stays. A sheet opened on Monday still plans for
    // Monday after midnight, but the "today" button is no longer lit.
    const QDate now = today();
    if (now != m_seenToday) {
        m_seenToday = now;
        Q_EMIT changed();
    }
}

QCoro::Task<> AddToMealPlanModel::runAdd()
{
    // The sheet or the services can be destroyed during the wait; these pointers then turn null.
    QPointer<AddToMealPlanModel> guard(this);
    QPointer<PlannerServices> services = m_services;
    const QDate day = selectedDay();
    // The record is complete before the wait, so choices changed while the insert runs do not
    // reach it.
    const MealPlansCompanion record = planner::plannedMealRecord({ .id = newTimeId(u"meal_", services->dependencies().clock),
        .day = day,
        .mealType = m_mealType,
        .recipeId = m_recipe.value(u"recipeId"_s).toString(),
        .time = m_time,
        .servings = m_servings,
        .recipeServings = text(u"servings"_s) });
    m_saving = true;
    Q_EMIT changed();
    std::exception_ptr failure;
    try {
        // The lambda holds its own copy of the record and needs nothing from the model while it
        // runs.
        QCoro::Task<qint64> job = services->dependencies().databases.mealPlanDao().run([record](MealPlanDao &dao) { return dao.insertMealPlan(record); });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    // This must come before any member is touched after the wait.
    if (!guard || !services) {
        co_return;
    }
    m_saving = false;
    if (failure) {
        // The sheet stays open with its choices; the add can be pressed again.
        const QString detail = failureMessage(failure);
        diag(u"Planner", u"Adding the recipe to the meal plan failed: " % detail);
        services->dependencies().snackbar.info(l10n().errorDetail(detail));
    } else {
        // The day in words as it is now, after the wait.
        const QString message = l10n().addedToMealPlan(m_mealType, planner::planDateText(l10n(), day, today()));
        // Handlers must not delete the model directly, because two more signals are emitted on it
        // below. A deferred deletion is fine.
        Q_EMIT closeRequested();
        services->dependencies().snackbar.success(message);
    }
    Q_EMIT changed();
    Q_EMIT addFinished();
}

} // namespace bw

#include "moc_addtomealplanmodel.cpp"
