/*
 * Forwards update calls to the community service and translates its plan and result types into the
 * ones the sheet uses. A plan from planFor goes through shown, which copies the visible fields and
 * keeps the original in details. Since apply passes on only that original and the choices, changes
 * to the visible fields have no effect on what is applied.
 */
#include "app/lifecycle/communityupdatesseam.h"

#include <stdexcept>

namespace bw::neighbours {

QCoro::Task<std::optional<int>> CommunityUpdatesSeam::checkAll(QPointer<AppDatabase> database, bool force)
{
    co_return co_await m_updates.checkAll(std::move(database), force);
}

CookbookUpdatePlan CommunityUpdatesSeam::shown(community::CookbookUpdatePlan plan)
{
    CookbookUpdatePlan sheet {
        .cookbookId = plan.cookbookId, .version = plan.version, .newTitle = plan.newTitle, .descriptionChanged = plan.descriptionChanged
    };
    for (const community::CookbookUpdateAdded &recipe : std::as_const(plan.added)) {
        sheet.added.append({ .position = recipe.index, .key = recipe.key, .title = recipe.title });
    }
    for (const community::CookbookUpdateChanged &recipe : std::as_const(plan.changed)) {
        sheet.changed.append(
            { .position = recipe.index, .key = recipe.key, .title = recipe.title, .localRecipeId = recipe.localId, .hasLocalEdits = recipe.editedLocally });
    }
    for (const community::CookbookUpdateRemoved &recipe : std::as_const(plan.removed)) {
        sheet.removed.append({ .key = recipe.key, .title = recipe.title, .localRecipeId = recipe.localId });
    }
    // The move must stay last: the loops above still read the plan's lists.
    sheet.details = std::make_shared<const community::CookbookUpdatePlan>(std::move(plan));
    return sheet;
}

QCoro::Task<std::optional<CookbookUpdatePlan>> CommunityUpdatesSeam::planFor(QPointer<AppDatabase> database, QString cookbookId)
{
    std::optional<community::CookbookUpdatePlan> plan = co_await m_updates.planFor(std::move(database), std::move(cookbookId));
    if (!plan) {
        co_return std::nullopt;
    }
    co_return shown(std::move(*plan));
}

QCoro::Task<std::optional<CookbookUpdateResult>> CommunityUpdatesSeam::apply(
    QPointer<AppDatabase> database, CookbookUpdatePlan plan, CookbookUpdateChoices choices)
{
    // A plan built without shown has null details, which the call below would dereference. As this
    // is a coroutine, the exception reaches the caller on awaiting the task.
    if (!plan.details) {
        throw std::invalid_argument("the update plan was not made by the community updates");
    }
    // The by-value plan lives in the coroutine frame, so this reference stays valid while the
    // service's task is suspended.
    const std::optional<community::CookbookUpdateResult> result = co_await m_updates.apply(std::move(database), *plan.details, std::move(choices));
    if (!result) {
        co_return std::nullopt;
    }
    co_return CookbookUpdateResult { .photosNotDownloaded = result->failedPhotos };
}

} // namespace bw::neighbours
