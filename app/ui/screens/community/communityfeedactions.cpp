/*
 * Passes the feed's taps on to the community screens' services, fetched anew through the stored
 * function at each tap. While that function answers null, the tap does nothing.
 */
#include "app/ui/screens/community/communityfeedactions.h"

#include "app/router/router.h"
#include "app/ui/screens/community/communityscreens.h"

using namespace Qt::StringLiterals;

namespace bw {

void ScreenCommunityFeedActions::openRecipePreview(const community::CommunityRecipeFeedItem &recipe)
{
    if (CommunityScreens *screens = m_screens()) {
        screens->requestRecipePreview(recipe);
    }
}

void ScreenCommunityFeedActions::saveRecipe(const community::CommunityRecipeFeedItem &recipe)
{
    if (CommunityScreens *screens = m_screens()) {
        screens->saveFeedRecipe(recipe);
    }
}

void ScreenCommunityFeedActions::openPublishChooser()
{
    if (CommunityScreens *screens = m_screens()) {
        screens->requestPublishChooser();
    }
}

// This only raises the request; whoever listens to the screens has to put the page up.
void ScreenCommunityFeedActions::openModeration()
{
    if (CommunityScreens *screens = m_screens()) {
        screens->requestModeration();
    }
}

} // namespace bw
