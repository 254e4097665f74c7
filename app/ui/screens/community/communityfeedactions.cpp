#include "app/ui/screens/community/communityfeedactions.h"

#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/ui/screens/community/communityfeedrules.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace bw {

QString RoutedCommunityFeedActions::recipeLocation(const community::CommunityRecipeFeedItem &recipe)
{
    return communityfeed::communityRecipeLocation(recipe.publicationId(), recipe.id, 0);
}

void RoutedCommunityFeedActions::openRecipePreview(const community::CommunityRecipeFeedItem &recipe)
{
    m_router.push(recipeLocation(recipe), QVariant::fromValue(recipe));
}

void RoutedCommunityFeedActions::saveRecipe(const community::CommunityRecipeFeedItem &recipe)
{
    m_router.push(recipeLocation(recipe), QVariant::fromValue(recipe));
}

void RoutedCommunityFeedActions::openPublishChooser()
{
    m_router.push(u"/community/publish"_s);
}

void RoutedCommunityFeedActions::openModeration()
{
}

} // namespace bw
