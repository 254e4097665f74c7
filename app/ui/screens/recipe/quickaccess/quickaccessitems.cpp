/*
 * Collects the recipes for quick access from up to three database reads and, as a separate step,
 * narrows and orders such a list for display. The reads are awaited one after another, and a
 * shared set of ids lets the earliest source claim a recipe, so the order of the three blocks
 * decides which source a recipe is listed under. Filtering and sorting work on a list already in
 * memory, so a new filter or sort mode needs no new load.
 */
#include "app/ui/screens/recipe/quickaccess/quickaccessitems.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/recipedao.h"
#include "app/providers/observablestate.h"
#include "app/utils/diagnostics.h"

#include <QSet>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

// startOfDay gives the first moment that exists on the date, so where a clock change skips
// midnight the day begins later, for example at 01:00.
std::pair<QDateTime, QDateTime> quickAccessDay(const QDate &day)
{
    return { day.startOfDay(), day.addDays(1).startOfDay() };
}

// The parameters are taken by value because the coroutine outlives the call that starts it, and
// references could dangle after the first wait.
QCoro::Task<QList<QuickAccessItem>> loadQuickAccessItems(QPointer<AppDatabase> database, QString cookbookId, QuickAccessSettings settings, QDate today)
{
    QList<QuickAccessItem> items;
    QSet<QString> taken;
    // Keeps the first entry for an id and drops later ones, as well as recipes without an id. A
    // recipe planned today and also pinned is listed once, as MealPlan with the plan's date.
    const auto take = [&items, &taken](const Recipe &recipe, ItemSource source, std::optional<QDateTime> date) {
        if (recipe.id().isEmpty() || taken.contains(recipe.id())) {
            return;
        }
        taken.insert(recipe.id());
        items.append({ recipe, source, std::move(date) });
    };

    if (settings.showMealPlan && database) {
        try {
            const std::pair<QDateTime, QDateTime> day = quickAccessDay(today);
            const QDateTime start = day.first;
            const QDateTime end = day.second;
            // Each plan with its recipe, looked up by id in the same job; a recipe in the trash is missing.
            QCoro::Task<QList<QuickAccessItem>> reading = database->run([start, end](Executor &executor) {
                QList<QuickAccessItem> planned;
                RecipeDao recipes(executor);
                for (const MealPlan &plan : MealPlanDao(executor).getMealPlansInRange(start, end)) {
                    if (!plan.recipeId() || plan.recipeId()->isEmpty()) {
                        continue;
                    }
                    if (std::optional<Recipe> recipe = recipes.getRecipeById(*plan.recipeId())) {
                        planned.append({ std::move(*recipe), ItemSource::MealPlan, plan.date() });
                    }
                }
                return planned;
            });
            // An exception thrown in the job comes out at this wait, which is why the wait stands
            // inside the try.
            const QList<QuickAccessItem> planned = co_await reading;
            for (const QuickAccessItem &item : planned) {
                take(item.recipe, item.source, item.date);
            }
        } catch (...) {
            diag(u"QuickAccess", u"Error loading meals: "_s + failureMessage(std::current_exception()));
        }
    }
    // The pointer is tested again here because the database may have gone while the meals were
    // awaited.
    if (settings.showPinned && database) {
        try {
            QCoro::Task<QList<Recipe>> reading = database->run([cookbookId](Executor &executor) { return RecipeDao(executor).getPinnedRecipes(cookbookId); });
            const QList<Recipe> pinned = co_await reading;
            for (const Recipe &recipe : pinned) {
                take(recipe, ItemSource::Pinned, recipe.updatedAt());
            }
        } catch (...) {
            diag(u"QuickAccess", u"Error loading pinned: "_s + failureMessage(std::current_exception()));
        }
    }
    if (settings.showHistory && database) {
        try {
            QCoro::Task<QList<Recipe>> reading = RecipeDao::watchRecentlyViewed(*database, cookbookId, settings.historyCount).get();
            const QList<Recipe> recent = co_await reading;
            // Recipes already taken are dropped only after the read, so they still use up the
            // history count: of 10 recent recipes with 3 planned or pinned, 7 are added.
            for (const Recipe &recipe : recent) {
                take(recipe, ItemSource::Recent, recipe.lastViewedAt());
            }
        } catch (...) {
            diag(u"QuickAccess", u"Error loading recent: "_s + failureMessage(std::current_exception()));
        }
    }
    co_return items;
}

QList<QuickAccessItem> filterAndSortQuickAccess(const QList<QuickAccessItem> &items, QuickAccessFilter filter, QuickAccessSortMode sort)
{
    QList<QuickAccessItem> shown;
    for (const QuickAccessItem &item : items) {
        const bool kept = filter == QuickAccessFilter::All || (filter == QuickAccessFilter::MealPlan && item.source == ItemSource::MealPlan)
            || (filter == QuickAccessFilter::Pinned && item.source == ItemSource::Pinned)
            || (filter == QuickAccessFilter::Recent && item.source == ItemSource::Recent);
        if (kept) {
            shown.append(item);
        }
    }
    const QDateTime epoch(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime);
    const auto dateOf = [&epoch](const QuickAccessItem &item) { return item.date.value_or(epoch); };
    switch (sort) {
    case QuickAccessSortMode::Priority:
        // The rank is the number behind each source, so reordering the ItemSource enumerators
        // changes this order.
        std::stable_sort(shown.begin(), shown.end(), [](const QuickAccessItem &a, const QuickAccessItem &b) { return int(a.source) < int(b.source); });
        break;
    case QuickAccessSortMode::AToZ:
        // Lower case makes "apple" come before "Banana", which a plain comparison would reverse.
        // The comparison goes by character code, not by the user's language, so "é" sorts after
        // "z".
        std::stable_sort(shown.begin(), shown.end(), [](const QuickAccessItem &a, const QuickAccessItem &b) {
            return a.recipe.title().toLower() < b.recipe.title().toLower();
        });
        break;
    case QuickAccessSortMode::ZToA:
        // The comparison is turned round instead of the sorted list, so equal titles still keep
        // their load order.
        std::stable_sort(shown.begin(), shown.end(), [](const QuickAccessItem &a, const QuickAccessItem &b) {
            return a.recipe.title().toLower() > b.recipe.title().toLower();
        });
        break;
    case QuickAccessSortMode::Newest:
        std::stable_sort(shown.begin(), shown.end(), [&dateOf](const QuickAccessItem &a, const QuickAccessItem &b) { return dateOf(a) > dateOf(b); });
        break;
    case QuickAccessSortMode::Oldest:
        std::stable_sort(shown.begin(), shown.end(), [&dateOf](const QuickAccessItem &a, const QuickAccessItem &b) { return dateOf(a) < dateOf(b); });
        break;
    }
    return shown;
}

} // namespace bw
