#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/models/nutritiondata.h"
#include "app/ui/widgets/subrecipechooser/subrecipeaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// What the recipe screen asks of the subsystems around it: one small interface per call, each with a
// stand-in that does nothing until its subsystem is built. The composition root owns the set; the
// collaboration and the family are the account's, whose signed-out forms live with the root's account
// services.
namespace bw::recipeview {

using SubRecipeAction = bw::SubRecipeAction;

// The chooser of which linked sub-recipes go along with a copy, move or delete of chosen recipes.
class SubRecipeChooser
{
public:
    virtual ~SubRecipeChooser() = default;
    // The ids to act on (chosen recipes, linked ones or both); nothing when dismissed.
    virtual QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction action, QStringList recipeIds) = 0;
};

// The collaboration state of shared cookbooks and the sync that carries a change to them.
class Collaboration
{
public:
    virtual ~Collaboration() = default;
    // Goes up with every change of the shared cookbooks or their rights.
    [[nodiscard]] virtual int revision() const = 0;
    // A cookbook another account shares with this one.
    [[nodiscard]] virtual bool isCollabCookbook(const QString &cookbookId) const = 0;
    // Whether a shared cookbook grants this account "edit" or "add"; false for a cookbook not shared.
    [[nodiscard]] virtual bool canEditCookbook(const QString &cookbookId) const = 0;
    virtual void markRecipeDirty(const QString &recipeId) = 0;
    virtual void sync() = 0;
};

// The cookbooks the user may add a recipe to: their own, and shared ones that grant "edit" or "add",
// in the list's order. A cookbook shared read-only is never a target.
[[nodiscard]] QList<Cookbook> cookbooksUserMayAddTo(const QList<Cookbook> &cookbooks, const Collaboration &collaboration);

// The screens the actions open.
class RecipeScreens
{
public:
    virtual ~RecipeScreens() = default;
    virtual void launchCookingMode(const QString &recipeId, double scale) = 0;
    // Completes with true when the enhancement was applied.
    virtual QCoro::Task<bool> enhance(QString recipeId) = 0;
    // Whether publishing to the community can be offered; the stand-in, with no publish screen built,
    // cannot, so the menu leaves it out.
    [[nodiscard]] virtual bool canPublish() const
    {
        return true;
    }
    // Opens the publish wizard for the recipe alone. Only called where canPublish answers true, so
    // screens that cannot publish need not answer it.
    virtual void publish(const QString &recipeId)
    {
        Q_UNUSED(recipeId);
    }
};

// What the print service is handed: the recipe at the shown scale, its rows in stored order and the
// texts of the printed page by role ("ingredients", "instructions", "notes", "prep", "cook", "footer",
// "page", "of", in that order).
struct PrintRequest
{
    bool columnar = false;
    QList<Ingredient> ingredients;
    QList<std::pair<QString, QString>> labels;
    Recipe recipe;
    QList<Step> steps;
    double scale = 1;
};

// The share sheet and the print service. A print the user cancelled completes; one that could not be
// built or printed throws, its text saying why.
class Sharing
{
public:
    virtual ~Sharing() = default;
    // Whether the share sheet can be offered; the stand-in, with no share sheet built, cannot, so the
    // screen hides its share button and menu entry.
    [[nodiscard]] virtual bool canShare() const
    {
        return true;
    }
    virtual void share(const Recipe &recipe) = 0;
    virtual QCoro::Task<> print(PrintRequest request) = 0;
};

// The meal planner's sheet that adds the recipe to a day (at most 720 high).
class MealPlanning
{
public:
    virtual ~MealPlanning() = default;
    virtual void showAddToMealPlan(
        const QString &recipeId, const QString &title, const std::optional<QString> &courseId, const std::optional<QString> &servings)
        = 0;
};

// The shopping-list generator, started over the window.
class ShoppingGenerator
{
public:
    virtual ~ShoppingGenerator() = default;
    virtual void launch(const QString &recipeId, double scale) = 0;
};

// The nutrition calculation sheet over the recipe's ingredient rows (headings left out).
class NutritionCalculation
{
public:
    virtual ~NutritionCalculation() = default;
    // Whether a calculation can be offered at all; the stand-in, with no calculation built, cannot.
    [[nodiscard]] virtual bool isAvailable() const
    {
        return true;
    }
    // The result to store; nothing when the sheet was closed without one.
    virtual QCoro::Task<std::optional<NutritionData>> calculate(
        std::optional<NutritionData> current, QList<Ingredient> ingredients, QString recipeId, QString servings)
        = 0;
};

// Sharing and family: leaving a cookbook shared in, joining one by link. The share grants and their
// members come from the family service itself (SharedMembers).
class Family
{
public:
    virtual ~Family() = default;
    // Asks whether to leave the shared cookbook; on yes leaves it and moves the selection on. True only
    // when the cookbook was left; a failure to leave is reported by the service itself.
    [[nodiscard]] virtual QCoro::Task<bool> confirmLeaveCookbook(Cookbook cookbook) = 0;
    // The join-with-link dialog, for a cookbook.
    virtual void showJoinWithLinkDialog() = 0;
};

// The bulk nutrition calculation over a cookbook's recipes, or over the whole library.
class BulkNutrition
{
public:
    virtual ~BulkNutrition() = default;
    // Whether this account may write nutrition into the cookbook's recipes.
    [[nodiscard]] virtual bool canCalculateNutritionIn(const Cookbook &cookbook) const = 0;
    // The sheet over the cookbook's recipes; without one, over every cookbook the account may write to.
    virtual void showBulkNutritionSheet(const std::optional<Cookbook> &cookbook) = 0;
};

// The program's bulk nutrition: the account's rights decide which cookbooks qualify
// (nutrition::canCalculateNutritionIn), and the sheet is the one the opener shows.
class AccountBulkNutrition final : public BulkNutrition
{
public:
    // The collaboration must outlive this.
    AccountBulkNutrition(const Collaboration &collaboration, std::function<void(const std::optional<Cookbook> &)> showSheet);

    [[nodiscard]] bool canCalculateNutritionIn(const Cookbook &cookbook) const override;
    void showBulkNutritionSheet(const std::optional<Cookbook> &cookbook) override;

private:
    const Collaboration &m_collaboration;
    std::function<void(const std::optional<Cookbook> &)> m_showSheet;
};

struct RecipeNeighbours
{
    std::unique_ptr<SubRecipeChooser> subRecipeChooser;
    // The account's, which the composition root owns with the rest of the account services.
    Collaboration *collaboration = nullptr;
    std::unique_ptr<RecipeScreens> screens;
    std::unique_ptr<Sharing> sharing;
    std::unique_ptr<MealPlanning> mealPlanning;
    std::unique_ptr<ShoppingGenerator> shopping;
    // None offers no nutrition calculation; the composition root gives the sheet.
    std::unique_ptr<NutritionCalculation> nutrition;
    // The account's, like the collaboration.
    Family *family = nullptr;
    // None offers no bulk calculation; the composition root gives the sheet.
    std::unique_ptr<BulkNutrition> bulkNutrition;
};

// The stand-ins over the account's collaboration and family: the chooser takes just the recipe and the
// screens not built yet open nothing; nothing calculates nutrition, of one recipe or in bulk; sharing
// does nothing and printing fails, there being no printer (the composition root gives one).
[[nodiscard]] RecipeNeighbours standInRecipeNeighbours(Collaboration &collaboration, Family &family);

// A cookbook another account shares with this one: it has a shared owner, or it is a collaborative
// cookbook of another account. Such a cookbook is left, never deleted.
[[nodiscard]] bool isSharedInCookbook(const Cookbook &cookbook, const Collaboration *collaboration);

// A recipe is read-only when it sits in another account's shared cookbook that this one may not edit.
[[nodiscard]] bool isReadOnly(const Collaboration &collaboration, const QString &cookbookId);

} // namespace bw::recipeview
