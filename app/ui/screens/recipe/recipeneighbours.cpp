/*
 * Supplies do-nothing implementations of the services that the recipe and cookbook screens call,
 * and answers two questions about shared cookbooks. standInRecipeNeighbours bundles one object of
 * each kind, so callers can go through the interfaces as usual: queries answer no or nothing,
 * actions have no effect, and tasks finish without suspending. isSharedInCookbook and isReadOnly
 * work with any Collaboration, not just the one defined here.
 */
#include "app/ui/screens/recipe/recipeneighbours.h"

namespace bw::recipeview {
namespace {

// Hands the offered recipe ids back unchanged, so the caller goes on as if all of them had been
// chosen. An empty optional would be a different answer from an empty list.
class ChooserStandIn final : public SubRecipeChooser
{
public:
    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction, QStringList recipeIds) override
    {
        co_return recipeIds;
    }
};

// With no cookbook counted as collaborative, isReadOnly gives false for every cookbook here, even
// though canEditCookbook also answers false.
class CollaborationStandIn final : public Collaboration
{
public:
    [[nodiscard]] int revision() const override
    {
        return 0;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] bool canEditCookbook(const QString &) const override
    {
        return false;
    }
    void markRecipeDirty(const QString &) override
    {
    }
    void sync() override
    {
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
    void publish(const QString &) override
    {
    }
};

class SharingStandIn final : public Sharing
{
public:
    void share(const Recipe &) override
    {
    }
    QCoro::Task<> print(PrintRequest) override
    {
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

// The food list and the calculation sheet are not built yet, so nothing offers a calculation.
class NutritionStandIn final : public NutritionCalculation
{
public:
    [[nodiscard]] bool isAvailable() const override
    {
        return false;
    }
    // The empty optional says that there is no result, which a caller can tell apart from a
    // NutritionData without values.
    QCoro::Task<std::optional<NutritionData>> calculate(std::optional<NutritionData>, QList<Ingredient>, QString, QString) override
    {
        co_return std::nullopt;
    }
};

} // namespace

// No account signs in yet, so nothing is shared and there is nothing to leave or join.
class FamilyStandIn final : public Family
{
public:
    QCoro::Task<bool> confirmLeaveCookbook(Cookbook) override
    {
        co_return false;
    }
    void showJoinWithLinkDialog() override
    {
    }
};

class BulkNutritionStandIn final : public BulkNutrition
{
public:
    [[nodiscard]] bool canCalculateNutritionIn(const Cookbook &) const override
    {
        return false;
    }
    void showBulkNutritionSheet(const Cookbook &) override
    {
    }
};

RecipeNeighbours standInRecipeNeighbours()
{
    // The list is positional: each object must stand where RecipeNeighbours expects its interface.
    // The caller owns all of them through the returned value.
    return { std::make_unique<ChooserStandIn>(),
        std::make_unique<CollaborationStandIn>(),
        std::make_unique<ScreensStandIn>(),
        std::make_unique<SharingStandIn>(),
        std::make_unique<MealPlanningStandIn>(),
        std::make_unique<ShoppingStandIn>(),
        std::make_unique<NutritionStandIn>(),
        std::make_unique<FamilyStandIn>(),
        std::make_unique<BulkNutritionStandIn>() };
}

bool isSharedInCookbook(const Cookbook &cookbook, const Collaboration *collaboration)
{
    // Either sign is enough: a stored owner id or the collaboration's own answer. An owner id that
    // is present but empty counts as absent. Without a collaboration, which may be null here, the
    // owner id alone decides.
    const std::optional<QString> &owner = cookbook.sharedOwnerId();
    if (owner && !owner->isEmpty()) {
        return true;
    }
    return collaboration != nullptr && collaboration->isCollabCookbook(cookbook.id());
}

bool isReadOnly(const Collaboration &collaboration, const QString &cookbookId)
{
    // The edit right matters for collaborative cookbooks alone; a cookbook outside collaboration
    // is not read-only whatever canEditCookbook says.
    return collaboration.isCollabCookbook(cookbookId) && !collaboration.canEditCookbook(cookbookId);
}

} // namespace bw::recipeview
