#pragma once

#include "app/services/community/communityrecords.h"

#include <QString>

namespace bw {

class Router;

// The community feed's ways out that are not routes of their own: the recipe preview sheet, the
// cookbook chooser that saves a feed recipe, the publish chooser and the moderation page. The screens
// that own them put their real forms in; until then the program's form below stands for them.
class CommunityFeedActions
{
public:
    virtual ~CommunityFeedActions() = default;

    // A tap on a recipe card.
    virtual void openRecipePreview(const community::CommunityRecipeFeedItem &recipe) = 0;
    // The save button of a recipe card.
    virtual void saveRecipe(const community::CommunityRecipeFeedItem &recipe) = 0;
    // The publish buttons of every layout.
    virtual void openPublishChooser() = 0;
    // The fifth tap of a moderator's series on the title.
    virtual void openModeration() = 0;
};

// The program's form while the preview, the publish chooser and the moderation page are not built: a
// recipe card and its save button open the full community recipe with the feed record as the route's
// partial extra (where the preview's own "View full recipe" leads), the publish buttons push
// "/community/publish", and the moderator's series ends without opening anything.
class RoutedCommunityFeedActions final : public CommunityFeedActions
{
public:
    explicit RoutedCommunityFeedActions(Router &router) : m_router(router)
    {
    }

    void openRecipePreview(const community::CommunityRecipeFeedItem &recipe) override;
    void saveRecipe(const community::CommunityRecipeFeedItem &recipe) override;
    void openPublishChooser() override;
    void openModeration() override;

    // The full recipe's location: the publication and the recipe's id, or position 0 for a recipe the
    // feed gives without id.
    [[nodiscard]] static QString recipeLocation(const community::CommunityRecipeFeedItem &recipe);

private:
    Router &m_router;
};

} // namespace bw
