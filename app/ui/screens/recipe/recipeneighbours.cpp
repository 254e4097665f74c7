#include "app/ui/screens/recipe/recipeneighbours.h"

namespace bw::recipeview {
namespace {

class ChooserStandIn final : public SubRecipeChooser
{
public:
    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction, QString recipeId) override
    {
        co_return QStringList { recipeId };
    }
};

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

} // namespace

RecipeNeighbours standInRecipeNeighbours()
{
    return { std::make_unique<ChooserStandIn>(), std::make_unique<CollaborationStandIn>(), std::make_unique<ScreensStandIn>() };
}

bool isReadOnly(const Collaboration &collaboration, const QString &cookbookId)
{
    return collaboration.isCollabCookbook(cookbookId) && !collaboration.canEditCookbook(cookbookId);
}

} // namespace bw::recipeview
