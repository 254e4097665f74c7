/*
 * Builds the jump-back-in list of one cookbook and shares it between its holders. Changes in the
 * database, the settings and the day's plans, and a midnight timer, all end in recompute(), which
 * takes a new run number and starts the coroutine compute(). After each awaited read and before
 * publishing, the coroutine compares its number with m_runs, so that only the newest run sets the
 * value or the error. JumpBackInFamily hands out the states by cookbook id and keeps only weak
 * pointers, so its callers own them.
 */
#include "app/providers/quickaccessprovider.h"

#include "app/database/watchedquery.h"
#include "app/platform/clock.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace bw {

namespace {

QuickAccessSettings quickAccessSettings(const AppSettings &settings)
{
    return { .showMealPlan = settings.quickAccessShowMealPlan,
        .showPinned = settings.quickAccessShowPinned,
        .showHistory = settings.quickAccessShowHistory,
        .historyCount = settings.quickAccessHistoryCount };
}

// The local midnight that starts the clock's day, from the calendar date (a day is not always 24 hours).
QDateTime todayStart(const Clock &clock)
{
    return clock.nowLocal().date().startOfDay();
}

} // namespace

JumpBackInState::JumpBackInState(Dependencies dependencies, QString cookbookId, QObject *parent)
    : ObservableState<QList<JumpBackInEntry>>(parent)
    , m_dependencies(dependencies)
    , m_cookbookId(std::move(cookbookId))
    , m_settings(quickAccessSettings(dependencies.settings.settings()))
{
    m_midnight.setSingleShot(true);
    QObject::connect(&m_midnight, &QTimer::timeout, this, [this] { recompute(); });
    // Any change of the recipes may change a pin or a view: the parts are read again, never the
    // cookbook's whole list.
    QObject::connect(&m_dependencies.databases.database(), &AppDatabase::tablesChanged, this, [this](const QSet<QString> &tables) {
        if (tables.contains(RecipesTable::name())) {
            recompute();
        }
    });
    QObject::connect(&m_dependencies.settings, &SettingsNotifier::settingsChanged, this, [this] {
        const QuickAccessSettings next = quickAccessSettings(m_dependencies.settings.settings());
        if (next != m_settings) {
            m_settings = next;
            recompute();
        }
    });
    recompute();
}

const QString &JumpBackInState::cookbookId() const
{
    return m_cookbookId;
}

void JumpBackInState::recompute()
{
    armMidnight();
    // Raising the number first makes a computation still waiting for a read stale before the new
    // one starts.
    compute(++m_runs);
}

void JumpBackInState::armMidnight()
{
    // At 23:59:30 this gives 30,000 ms. On a day of 25 hours the wait from its start is cut to 24
    // hours; the timer then fires an hour early and the recomputation arms it for the rest.
    const qint64 untilMidnight = m_dependencies.clock.nowLocal().msecsTo(todayStart(m_dependencies.clock).addDays(1));
    // A clock that has not quite reached midnight when the timer fires arms it again for the rest.
    m_midnight.start(static_cast<int>(std::clamp<qint64>(untilMidnight, 1, 24 * 60 * 60 * 1000)));
}

const ObservableState<QList<MealPlanWithRecipe>> *JumpBackInState::followTodaysPlans()
{
    if (!m_settings.showMealPlan) {
        QObject::disconnect(m_planConnection);
        // Forgetting the day makes the next call with the plan shown connect again, even on the
        // same day.
        m_planDay = {};
        return nullptr;
    }
    const QDateTime today = todayStart(m_dependencies.clock);
    WatchedState<QList<MealPlanWithRecipe>> &plans = m_dependencies.databases.mealPlansForDate(today);
    // Each computation comes through here, so the connection is made once per day. Without the
    // test every run would add another one, and a single change of the plan would start several
    // runs.
    if (today != m_planDay) {
        QObject::disconnect(m_planConnection);
        m_planDay = today;
        m_planConnection = QObject::connect(&plans, &ObservableStateBase::changed, this, [this] { recompute(); });
    }
    return &plans;
}

QCoro::Task<> JumpBackInState::compute(int run)
{
    // The object may be destroyed while a read is awaited. The guard notices that, and the copies
    // below live in the coroutine, so that one run works with the same settings from start to end.
    QPointer<JumpBackInState> guard(this);
    const QuickAccessSettings settings = m_settings;
    const QString cookbookId = m_cookbookId;
    QList<JumpBackInEntry> result;
    QSet<QString> seen;
    const auto add = [&](const Recipe &recipe, QuickAccessSource source) {
        if (!seen.contains(recipe.id())) {
            seen.insert(recipe.id());
            result.append({ recipe, source });
        }
    };
    // A failure is kept rather than published in the handler, so that it passes the same test of
    // the run number as a result: an outdated run's error must not replace a newer list.
    std::exception_ptr failure;
    try {
        if (const ObservableState<QList<MealPlanWithRecipe>> *plans = followTodaysPlans()) {
            if (plans->status() == ObservableStateBase::Status::Error) {
                throw std::runtime_error(plans->errorText().toStdString());
            }
            // The plan's first value starts this again.
            if (!plans->value()) {
                co_return;
            }
            for (const MealPlanWithRecipe &entry : *plans->value()) {
                if (entry.recipe && !entry.recipe->deletedAt()) {
                    add(*entry.recipe, QuickAccessSource::MealPlan);
                }
            }
        }
        if (settings.showPinned) {
            const QList<Recipe> pinned
                = co_await m_dependencies.databases.recipeDao().run([cookbookId](RecipeDao &dao) { return dao.getPinnedRecipes(cookbookId); });
            // The guard is tested first, because m_runs may be read only while the object lives.
            if (!guard || run != m_runs) {
                co_return;
            }
            for (const Recipe &recipe : pinned) {
                add(recipe, QuickAccessSource::Pinned);
            }
        }
        if (settings.showHistory && settings.historyCount > 0) {
            // The count limits what is read, not what is added: if 3 of 20 recent recipes are
            // already listed as planned or pinned, 17 are added.
            const QList<Recipe> recent = co_await RecipeDao::watchRecentlyViewed(m_dependencies.databases.database(), cookbookId, settings.historyCount).get();
            if (!guard || run != m_runs) {
                co_return;
            }
            for (const Recipe &recipe : recent) {
                add(recipe, QuickAccessSource::Recent);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || run != m_runs) {
        co_return;
    }
    if (failure) {
        setError(failure);
    } else {
        setValue(std::move(result));
    }
}

JumpBackInFamily::JumpBackInFamily(JumpBackInState::Dependencies dependencies) : m_dependencies(dependencies)
{
}

std::shared_ptr<JumpBackInState> JumpBackInFamily::get(const QString &cookbookId)
{
    // Entries whose last holder is gone are swept on each call, so the map does not keep an entry
    // for every cookbook ever opened.
    std::erase_if(m_states, [](const auto &entry) { return entry.second.expired(); });
    // An id not seen before gets an empty weak pointer here; its lock() yields null and the state
    // is made below.
    std::weak_ptr<JumpBackInState> &held = m_states[cookbookId];
    if (std::shared_ptr<JumpBackInState> state = held.lock()) {
        return state;
    }
    // No QObject parent is given: the shared pointers own the state, and a parent would delete it
    // a second time.
    auto state = std::make_shared<JumpBackInState>(m_dependencies, cookbookId);
    held = state;
    return state;
}

} // namespace bw
