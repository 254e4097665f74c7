#include "app/ui/neighbours/recipeneighbours.h"

#include "app/services/nutrition/bulknutritioncontrol.h"

#include <stdexcept>

namespace bw::recipeview {
namespace {

class ChooserStandIn final : public SubRecipeChooser
{
public:
    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction, QStringList recipeIds) override
    {
        co_return recipeIds;
    }
};

class ScreensStandIn final : public RecipeScreens
{
public:
    void launchCookingMode(const QString &, double) override
    {
    }
    QCoro::Task<bool> enhance(QString) override
    {
        co_return false;
    }
    // With no publish wizard in the graph, the menu leaves publishing out.
    [[nodiscard]] bool canPublish() const override
    {
        return false;
    }
};

// The share sheet is not built yet: sharing does nothing. Printing is the composition root's, which
// prints through the desktop; a graph without it has no printer, and says so rather than print nothing.
class SharingStandIn final : public Sharing
{
public:
    [[nodiscard]] bool canShare() const override
    {
        return false;
    }
    void share(const Recipe &) override
    {
    }
    QCoro::Task<> print(PrintRequest) override
    {
        throw std::runtime_error("no printer is set up");
        co_return;
    }
};

class MealPlanningStandIn final : public MealPlanning
{
public:
    void showAddToMealPlan(const QString &, const QString &, const std::optional<QString> &, const std::optional<QString> &) override
    {
    }
};

class ShoppingStandIn final : public ShoppingGenerator
{
public:
    void launch(const QString &, double) override
    {
    }
};

} // namespace

QList<Cookbook> cookbooksUserMayAddTo(const QList<Cookbook> &cookbooks, const Collaboration &collaboration)
{
    QList<Cookbook> targets;
    for (const Cookbook &cookbook : cookbooks) {
        if (!collaboration.isCollabCookbook(cookbook.id()) || collaboration.canEditCookbook(cookbook.id())) {
            targets.append(cookbook);
        }
    }
    return targets;
}

RecipeNeighbours standInRecipeNeighbours(Collaboration &collaboration, Family &family)
{
    return { std::make_unique<ChooserStandIn>(),
        &collaboration,
        std::make_unique<ScreensStandIn>(),
        std::make_unique<SharingStandIn>(),
        std::make_unique<MealPlanningStandIn>(),
        std::make_unique<ShoppingStandIn>(),
        nullptr,
        &family,
        nullptr };
}

AccountBulkNutrition::AccountBulkNutrition(const Collaboration &collaboration, std::function<void(const std::optional<Cookbook> &)> showSheet)
    : m_collaboration(collaboration), m_showSheet(std::move(showSheet))
{
}

bool AccountBulkNutrition::canCalculateNutritionIn(const Cookbook &cookbook) const
{
    return nutrition::canCalculateNutritionIn(cookbook, m_collaboration);
}

void AccountBulkNutrition::showBulkNutritionSheet(const std::optional<Cookbook> &cookbook)
{
    m_showSheet(cookbook);
}

bool isSharedInCookbook(const Cookbook &cookbook, const Collaboration *collaboration)
{
    // A shared owner id alone makes it another account's, whether or not an access entry came with it.
    if (cookbook.sharedOwnerId().has_value()) {
        return true;
    }
    return collaboration != nullptr && collaboration->isCollabCookbook(cookbook.id());
}

bool isReadOnly(const Collaboration &collaboration, const QString &cookbookId)
{
    return collaboration.isCollabCookbook(cookbookId) && !collaboration.canEditCookbook(cookbookId);
}

} // namespace bw::recipeview
