#pragma once

#include "app/services/community/communityrecords.h"

#include <QString>

#include <functional>

namespace bw {

class CommunityScreens;
class Router;

// The community feed's ways out that are not routes of their own: the recipe preview sheet, the
// cookbook chooser that saves a feed recipe, the publish chooser and the moderation page. Tests record
// them; the program's form is below.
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

// The program's form: a recipe card opens the preview sheet, and its save button saves as the sheet's
// does (into the one cookbook the user may add to, else through the cookbook chooser), and the publish
// buttons open the publish chooser over the feed, all through the community screens' services. The
// moderation page has no route, so that no link can open it: the feed pushes it over itself when the
// screens ask.
class ScreenCommunityFeedActions final : public CommunityFeedActions
{
public:
    // The screens' services are asked for when a card is tapped, so they may be made after this.
    ScreenCommunityFeedActions(Router &router, std::function<CommunityScreens *()> screens) : m_router(router), m_screens(std::move(screens))
    {
    }

    void openRecipePreview(const community::CommunityRecipeFeedItem &recipe) override;
    void saveRecipe(const community::CommunityRecipeFeedItem &recipe) override;
    void openPublishChooser() override;
    void openModeration() override;

private:
    Router &m_router;
    std::function<CommunityScreens *()> m_screens;
};

} // namespace bw
