/*
 * Shows one planned meal and writes each change to the database as soon as it is chosen. Setting
 * the services or another id starts load(), which reads the plan and its recipe into the single
 * entry that the getters draw on; the status goes from "loading" to "data", "missing" or "error".
 * Time, date, meal type, recipe and removal go through runWrite(), which waits and then asks the
 * sheet to close. Servings and card colour go through writeUnawaited(), which leaves the sheet
 * open, so they are kept in members of their own and shown at once. Writes do not alter the loaded
 * entry; only the next load does.
 */
#include "app/ui/screens/planner/editmealsheetmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/models/mealtypes.h"
#include "app/platform/clock.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/theme/mealcolorpalette.h"
#include "app/theme/qtcolor.h"
#include "app/ui/screens/planner/addmealsheetmodel.h"
#include "app/ui/screens/planner/mealplanchoices.h"
#include "app/ui/screens/planner/plannercalendar.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/text/datetext.h"
#include "app/utils/text/textutils.h"

#include <QLocale>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

EditMealSheetModel::EditMealSheetModel(QObject *parent) : QObject(parent)
{
}

EditMealSheetModel::~EditMealSheetModel() = default;

PlannerServices *EditMealSheetModel::services() const
{
    return m_services;
}

const AppLocalizations &EditMealSheetModel::l10n() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

void EditMealSheetModel::setServices(PlannerServices *services)
{
    if (services == m_services) {
        return;
    }
    if (m_services) {
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (services) {
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, &EditMealSheetModel::changed);
    }
    Q_EMIT servicesChanged();
    // Runs for null services too: the entry is dropped and the status stays "loading".
    load();
}

QColor EditMealSheetModel::accent() const
{
    return m_accent;
}

void EditMealSheetModel::setAccent(const QColor &accent)
{
    if (accent == m_accent) {
        return;
    }
    m_accent = accent;
    Q_EMIT changed();
}

QString EditMealSheetModel::mealPlanId() const
{
    return m_mealPlanId;
}

void EditMealSheetModel::setMealPlanId(const QString &mealPlanId)
{
    if (mealPlanId == m_mealPlanId) {
        return;
    }
    m_mealPlanId = mealPlanId;
    load();
}

QDate EditMealSheetModel::day() const
{
    return m_day;
}

// The day is handed in from outside and not taken from the loaded plan; loading leaves it as it
// is. pickTime() and dayText() depend on it.
void EditMealSheetModel::setDay(QDate day)
{
    if (day == m_day) {
        return;
    }
    m_day = day;
    Q_EMIT changed();
}

QDateTime EditMealSheetModel::dayStart() const
{
    // startOfDay() gives the first moment that exists on that day, which is not 00:00 where the
    // clocks go forward at midnight.
    return m_day.isValid() ? m_day.startOfDay() : QDateTime();
}

void EditMealSheetModel::setDayStart(const QDateTime &day)
{
    // The moment is turned into local time before its date is taken: 22:00 UTC on 25 October is
    // already 26 October at UTC+2. An invalid moment clears the day.
    setDay(day.isValid() ? day.toLocalTime().date() : QDate());
}

QString EditMealSheetModel::status() const
{
    return m_status;
}

const MealPlan *EditMealSheetModel::plan() const
{
    // Points into m_entry and is valid only until the next load resets it, which is why the
    // writers copy the id out instead of keeping the pointer.
    return m_entry ? &m_entry->mealPlan : nullptr;
}

std::optional<QString> EditMealSheetModel::recipeServingsText() const
{
    // Null has three causes here: no entry, an entry without a recipe, or a recipe without
    // servings.
    return m_entry && m_entry->recipe ? m_entry->recipe->servings() : std::nullopt;
}

QString EditMealSheetModel::title() const
{
    if (!m_entry) {
        return QString();
    }
    const QString title = planner::entryTitle(*m_entry, true);
    return title.isEmpty() ? l10n().mealFallbackTitle() : normalizeTitle(title).title;
}

QString EditMealSheetModel::meta() const
{
    if (!m_entry) {
        return QString();
    }
    QStringList parts { mealTypeText(), timeText() };
    // A planned count that remains after normalizing wins over the recipe's own servings text.
    // With neither, the line holds only the meal type and the time.
    if (const std::optional<int> servings = shownServings()) {
        parts.append(l10n().plannedServingsBadge(*servings));
    } else if (const std::optional<QString> label = servingsLabel(l10n(), recipeServingsText()); label && m_entry->recipe) {
        parts.append(*label);
    }
    return parts.join(u" \u00B7 "_s);
}

bool EditMealSheetModel::hasRecipe() const
{
    return m_entry && m_entry->recipe.has_value();
}

QVariant EditMealSheetModel::recipe() const
{
    if (!hasRecipe()) {
        return {};
    }
    const Recipe &recipe = *m_entry->recipe;
    // Missing optional fields become empty strings, so that QML reads text under every key.
    return QVariantMap { { u"id"_s, recipe.id() },
        { u"title"_s, recipe.title() },
        { u"imagePath"_s, recipe.imagePath().value_or(QString()) },
        { u"courseId"_s, recipe.courseId().value_or(QString()) },
        { u"categoryId"_s, recipe.categoryId().value_or(QString()) } };
}

QString EditMealSheetModel::emoji() const
{
    return m_entry ? mealTypeInfo(m_entry->mealPlan.mealType()).emoji : QString();
}

QColor EditMealSheetModel::cardColor() const
{
    if (!m_entry) {
        return QColor();
    }
    AppColors colors;
    // Only the primary colour comes from the sheet's accent; the other colours keep the defaults
    // of AppColors.
    colors.primary = argbOf(m_accent);
    return toQColor(resolveMealCardColor(m_colorKey, colors, mealTypeInfo(m_entry->mealPlan.mealType()).blockColor));
}

QString EditMealSheetModel::mealTypeText() const
{
    return m_entry ? mealTypeLabel(l10n(), m_entry->mealPlan.mealType()) : QString();
}

QTime EditMealSheetModel::shownTime() const
{
    if (!m_entry) {
        return QTime();
    }
    // A stored time is shown in local time. A plan without one shows the default of its meal type,
    // although no time is stored.
    if (const std::optional<QDateTime> &time = m_entry->mealPlan.time()) {
        return time->toLocalTime().time();
    }
    return planner::defaultTimeForMeal(m_entry->mealPlan.mealType());
}

QString EditMealSheetModel::timeText() const
{
    return m_entry ? planner::timeOfDayText(l10n(), shownTime()) : QString();
}

QString EditMealSheetModel::dayText() const
{
    if (!m_services || !m_day.isValid()) {
        return QString();
    }
    if (m_day == m_services->dependencies().clock.nowLocal().date()) {
        return l10n().actionToday();
    }
    // The process's own locale, as the other "Move to date" texts of the planner.
    return dateSkeletonText(m_day, u"MMMd", QLocale().name());
}

int EditMealSheetModel::pickerHour() const
{
    // Noon is where the time picker starts when no entry is loaded.
    return shownTime().isValid() ? shownTime().hour() : 12;
}

int EditMealSheetModel::pickerMinute() const
{
    return shownTime().isValid() ? shownTime().minute() : 0;
}

QDate EditMealSheetModel::firstPickableDay() const
{
    const int year = m_services ? m_services->dependencies().clock.nowLocal().date().year() : QDate::currentDate().year();
    // The range follows the calendar year, not the current day: throughout 2026 it runs from 1
    // January 2025 to 1 January 2029, both included.
    return QDate(year - 1, 1, 1);
}

QDate EditMealSheetModel::lastPickableDay() const
{
    const int year = m_services ? m_services->dependencies().clock.nowLocal().date().year() : QDate::currentDate().year();
    return QDate(year + 3, 1, 1);
}

QVariantMap EditMealSheetModel::datePicker() const
{
    const QDate first = firstPickableDay();
    const QDate last = lastPickableDay();
    // Without a valid day the calendar opens at the start of the range, since an invalid date
    // cannot be clamped sensibly.
    const QDate start = std::clamp(m_day.isValid() ? m_day : first, first, last);
    // One running month number makes the ends comparable across years. In 2026 firstMonth is 2025
    // * 12 = 24300 and lastMonth 2029 * 12 = 24348; in that last month dateAllows() accepts only
    // the first day.
    const auto monthIndex = [](QDate day) { return day.year() * 12 + day.month() - 1; };
    return { { u"year"_s, start.year() },
        { u"month"_s, start.month() - 1 },
        { u"day"_s, start.day() },
        { u"firstMonth"_s, monthIndex(first) },
        { u"lastMonth"_s, monthIndex(last) } };
}

bool EditMealSheetModel::dateAllows(int year, int month, int day) const
{
    // The month arrives as 0 to 11, hence the added one. A day that does not exist, such as 30
    // February, is refused here, so pickDate() can rely on a valid date.
    const QDate date(year, month + 1, day);
    return date.isValid() && date >= firstPickableDay() && date <= lastPickableDay();
}

QVariant EditMealSheetModel::servings() const
{
    // This is the count as loaded or last chosen, not normalized; shownServings() gives the one
    // for display.
    return m_servings ? QVariant(int(*m_servings)) : QVariant();
}

std::optional<int> EditMealSheetModel::shownServings() const
{
    // Badge, recipe link and stored row all pass through the same normalizing against the recipe's
    // servings text, which keeps them in agreement.
    return normalizePlannedServings(m_servings, recipeServingsText());
}

QVariant EditMealSheetModel::recipeServings() const
{
    const std::optional<QString> servings = recipeServingsText();
    return servings ? QVariant(*servings) : QVariant();
}

QString EditMealSheetModel::asWritten() const
{
    const std::optional<QString> label = hasRecipe() ? servingsLabel(l10n(), recipeServingsText()) : std::nullopt;
    return label ? l10n().plannedServingsAsWritten(*label) : QString();
}

QString EditMealSheetModel::recipeLocation() const
{
    if (!hasRecipe()) {
        return QString();
    }
    const std::optional<int> shown = shownServings();
    // The link carries the shown count, so the recipe opens without one when normalizing leaves
    // none.
    return plannedRecipeLocation(m_entry->recipe->id(), shown ? std::optional<qint64>(*shown) : std::nullopt);
}

QList<MealTypeChoice> EditMealSheetModel::mealTypeChoices() const
{
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function.
    return bw::mealTypeChoices(l10n());
}

QVariantList EditMealSheetModel::colorDots() const
{
    QVariantList dots;
    if (!m_entry) {
        return dots;
    }
    AppColors colors;
    colors.primary = argbOf(m_accent);
    // The automatic dot is painted in the colour of the meal type, not in a colour of the swatch.
    const Argb block = mealTypeInfo(m_entry->mealPlan.mealType()).blockColor;
    for (const MealSwatch &swatch : mealColorPresets(colors)) {
        // The automatic dot counts as selected for a missing key and also for a stored "auto", so
        // a row holding that word is shown correctly although chooseColorKey() does not write it.
        if (swatch.isAuto) {
            dots.append(QVariantMap { { u"key"_s, QString() },
                { u"color"_s, toQColor(block) },
                { u"auto"_s, true },
                { u"custom"_s, false },
                { u"filled"_s, true },
                { u"selected"_s, !m_colorKey || *m_colorKey == u"auto" } });
        } else {
            // An empty m_colorKey is unequal to any preset key, so no preset is selected while the
            // colour is automatic.
            dots.append(QVariantMap { { u"key"_s, swatch.key },
                { u"color"_s, swatch.color ? toQColor(*swatch.color) : QColor() },
                { u"auto"_s, false },
                { u"custom"_s, false },
                { u"filled"_s, true },
                { u"selected"_s, m_colorKey == swatch.key } });
        }
    }
    // The custom dot is added last in every case. With a "custom:" key it carries that key and the
    // card's colour; otherwise it is an unfilled, unselected place to pick one.
    const bool custom = m_colorKey && m_colorKey->startsWith(u"custom:");
    dots.append(QVariantMap { { u"key"_s, custom ? *m_colorKey : QString() },
        { u"color"_s, custom ? cardColor() : QColor() },
        { u"auto"_s, false },
        { u"custom"_s, true },
        { u"filled"_s, custom },
        { u"selected"_s, custom } });
    return dots;
}

std::optional<QString> EditMealSheetModel::colorKey() const
{
    return m_colorKey;
}

bool EditMealSheetModel::busy() const
{
    // A counter rather than a flag, because writes can overlap: with two running, the first to
    // finish leaves 1 and the sheet stays busy. Only runWrite() counts; servings and colour
    // changes do not make the sheet busy.
    return m_busy > 0;
}

void EditMealSheetModel::pickTime(int hour, int minute)
{
    const QTime time(hour, minute);
    // The day is required as well, because the time is stored as a full date and time on that day.
    if (!plan() || !time.isValid() || !m_day.isValid()) {
        return;
    }
    // Copied for the lambda, which may run after a load has replaced the entry.
    const QString id = plan()->id();
    const QDateTime at = planner::wallClockOn(m_day, time);
    runWrite([id, at](MealPlanDao &dao) { dao.updateMealPlanTime(id, at); }, u"Changing the time"_s, QString());
}

void EditMealSheetModel::pickDate(int year, int month, int day)
{
    if (!plan() || !dateAllows(year, month, day)) {
        return;
    }
    const QDate picked(year, month + 1, day);
    const QString id = plan()->id();
    // A stored time has to move along with the date: a meal at 18:30 on 26 October moved to the
    // 28th gets 18:30 on the 28th, by the local clock. A plan without a time stays without one.
    std::optional<QDateTime> time;
    if (const std::optional<QDateTime> &current = plan()->time()) {
        time = planner::wallClockOn(picked, current->toLocalTime().time());
    }
    const QDateTime date = picked.startOfDay();
    // Worded before the write starts, so the banner names the picked day in the language of that
    // moment.
    const QString banner = l10n().plannerMealsMoved(dateSkeletonText(picked, u"MMMd", QLocale().name()));
    runWrite([id, date, time](MealPlanDao &dao) { dao.updateMealPlanSchedule(id, date, time); }, u"Moving the meal"_s, banner);
}

void EditMealSheetModel::changeMealType(const QString &mealType)
{
    if (!plan() || mealType.isEmpty()) {
        return;
    }
    // No time is handed over with the type. A plan without a stored time therefore shows the
    // default of the new type once it is loaded again.
    const QString id = plan()->id();
    // The same type is written again too.
    runWrite([id, mealType](MealPlanDao &dao) { dao.updateMealPlanType(id, mealType); }, u"Changing the meal type"_s, QString());
}

void EditMealSheetModel::setServings(const QVariant &count)
{
    if (!plan()) {
        return;
    }
    // The sheet keeps the count as chosen, while the row gets the normalized one. The two can
    // differ until the next load, but shownServings() normalizes again and so shows what was
    // stored.
    m_servings = countFrom(count);
    const std::optional<int> normalized = normalizePlannedServings(m_servings, recipeServingsText());
    const std::optional<qint64> stored = normalized ? std::optional<qint64>(*normalized) : std::nullopt;
    const QString id = plan()->id();
    // Emitted before the write, so the new count appears without waiting for the database.
    Q_EMIT changed();
    writeUnawaited([id, stored](MealPlanDao &dao) { dao.updateMealPlanServings(id, stored); }, u"Changing the servings"_s);
}

void EditMealSheetModel::replaceRecipe(const QString &recipeId)
{
    // An empty id is refused, so this path cannot strip a plan of its recipe.
    if (!plan() || recipeId.isEmpty()) {
        return;
    }
    const QString id = plan()->id();
    runWrite([id, recipeId](MealPlanDao &dao) { dao.updateMealPlanRecipe(id, recipeId); }, u"Replacing the recipe"_s, QString());
}

void EditMealSheetModel::chooseColorKey(const QString &key)
{
    if (!plan()) {
        return;
    }
    // The automatic colour is stored as no key, never as "auto".
    m_colorKey = key.isEmpty() || key == u"auto" ? std::nullopt : std::optional<QString>(key);
    // The lambda gets this copy, since m_colorKey can change again before the write runs.
    const std::optional<QString> stored = m_colorKey;
    const QString id = plan()->id();
    Q_EMIT changed();
    writeUnawaited([id, stored](MealPlanDao &dao) { dao.updateMealPlanCardColor(id, stored); }, u"Changing the card colour"_s);
}

void EditMealSheetModel::chooseCustomColor(const QColor &color)
{
    if (color.isValid()) {
        // Takes the same path as a preset, so the colour shows at once and is stored in the same
        // way. An invalid colour changes nothing.
        chooseColorKey(customColorKey(argbOf(color)));
    }
}

void EditMealSheetModel::remove()
{
    if (!plan()) {
        return;
    }
    const QString id = plan()->id();
    // The last argument selects the neutral info banner instead of the success one.
    runWrite([id](MealPlanDao &dao) { dao.deleteMealPlan(id); }, u"Removing the meal"_s, l10n().plannerMealRemoved(), true);
}

void EditMealSheetModel::load()
{
    // Numbers every load, even one that reads nothing, so that an older read still under way can
    // tell it is outdated. If meal A is being read as run 1 and the id changes to B, run 2 starts
    // and A's result is dropped on arrival.
    ++m_loadRun;
    // Dropped before the new read starts: plan() is then null and the editing methods refuse, so
    // no change can hit the previous meal under the new id.
    m_entry.reset();
    m_status = u"loading"_s;
    Q_EMIT changed();
    // While services or id are missing the status remains "loading"; the setter that supplies the
    // missing one calls load() again.
    if (m_services && !m_mealPlanId.isEmpty()) {
        runLoad(m_mealPlanId);
    }
}

// The id is taken by value because the coroutine outlives the call, and a reference to
// m_mealPlanId could change or dangle during the wait.
QCoro::Task<> EditMealSheetModel::runLoad(QString mealPlanId)
{
    QPointer<EditMealSheetModel> guard(this);
    const int run = m_loadRun;
    std::optional<MealPlanWithRecipe> entry;
    std::exception_ptr failure;
    try {
        // Plan and recipe are read in one database job, which uses only the copied id and touches
        // no member of the model.
        QCoro::Task<std::optional<MealPlanWithRecipe>> job
            = m_services->dependencies().databases.database().run([mealPlanId](Executor &executor) -> std::optional<MealPlanWithRecipe> {
                  const QList<MealPlan> plans = MealPlansTable::select(executor, u"WHERE id = ?"_s, { mealPlanId });
                  if (plans.isEmpty()) {
                      return std::nullopt;
                  }
                  MealPlanWithRecipe found { plans.first(), std::nullopt };
                  // A recipe id without a matching row is no failure: the meal still loads, just
                  // without a recipe.
                  if (const std::optional<QString> &recipeId = found.mealPlan.recipeId()) {
                      const QList<Recipe> recipes = RecipesTable::select(executor, u"WHERE id = ?"_s, { *recipeId });
                      if (!recipes.isEmpty()) {
                          found.recipe = recipes.first();
                      }
                  }
                  return found;
              });
        entry = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    // The order matters: m_loadRun may be read only once the guard has shown that the model still
    // exists.
    if (!guard || run != m_loadRun) {
        co_return;
    }
    if (failure) {
        diag(u"Planner", u"Reading the meal failed: " % failureMessage(failure));
        m_status = u"error"_s;
    } else if (!entry) {
        // The query worked but found no row, which is kept apart from a failed read.
        m_status = u"missing"_s;
    } else {
        m_entry = std::move(entry);
        // Working copies of colour and servings, which the sheet changes on its own while the
        // entry stays as read.
        m_colorKey = m_entry->mealPlan.cardColor();
        m_servings = m_entry->mealPlan.servings();
        m_status = u"data"_s;
    }
    Q_EMIT changed();
}

// All parameters are taken by value, because they are needed after the wait, when the caller's
// objects may be gone.
QCoro::Task<> EditMealSheetModel::runWrite(std::function<void(MealPlanDao &)> write, QString what, QString banner, bool infoBanner)
{
    if (!m_services) {
        co_return;
    }
    QPointer<EditMealSheetModel> guard(this);
    QPointer<PlannerServices> services = m_services;
    // Fetched before the wait, together with the guards, so that the failure path needs no
    // catalogue.
    const QString failedText = l10n().errorGeneric();
    ++m_busy;
    Q_EMIT changed();
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.mealPlanDao().run([write](MealPlanDao &dao) { write(dao); });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    // A sheet closed meanwhile shows nothing: no banner, no close.
    if (!guard || !services) {
        co_return;
    }
    // Lowered before the outcome is announced, so handlers of closeRequested() already see this
    // write as finished.
    --m_busy;
    if (failure) {
        // The sheet stays open, so the change can be tried again.
        diag(u"Planner", what % u" failed: "_s % failureMessage(failure));
        services->dependencies().snackbar.error(failedText);
    } else {
        // The model must outlive its handlers here, as more signals follow; a handler may only
        // schedule the deletion.
        Q_EMIT closeRequested();
        if (!banner.isEmpty() && infoBanner) {
            services->dependencies().snackbar.info(banner);
        } else if (!banner.isEmpty()) {
            services->dependencies().snackbar.success(banner);
        }
    }
    Q_EMIT changed();
    Q_EMIT writeFinished();
}

void EditMealSheetModel::writeUnawaited(std::function<void(MealPlanDao &)> write, const QString &what)
{
    if (!m_services) {
        return;
    }
    // The lambda captures nothing on purpose. It is a temporary that ends with this statement, so
    // captures would be gone after the first wait, while parameters are copied into the
    // coroutine's own frame.
    [](QPointer<EditMealSheetModel> guard, QPointer<PlannerServices> services, std::function<void(MealPlanDao &)> write, QString what) -> QCoro::Task<> {
        try {
            QCoro::Task<> job = services->dependencies().databases.mealPlanDao().run([write](MealPlanDao &dao) { write(dao); });
            co_await std::move(job);
        } catch (...) {
            // A failure reaches only the log: the sheet stays open and keeps showing the choice
            // until the next load.
            diag(u"Planner", what % u" failed: "_s % failureMessage(std::current_exception()));
        }
        // Sent after success and failure alike. The write itself goes on when the sheet is closed,
        // and only this signal is left out.
        if (guard) {
            Q_EMIT guard->writeFinished();
        }
    }(this, m_services, std::move(write), what);
}

} // namespace bw

#include "moc_editmealsheetmodel.cpp"
