#include "app/services/community/communityrecipefeed.h"

namespace bw::community {

CommunityRecipe communityRecipeFrom(const CommunityRecipeFeedItem &item)
{
    return { .id = item.id,
        .title = item.title,
        .description = item.description,
        .servings = item.servings,
        .prepTimeMinutes = item.prepTimeMinutes,
        .cookTimeMinutes = item.cookTimeMinutes,
        .imagePath = item.imagePath,
        .courseId = item.courseId,
        .ingredients = item.ingredients,
        .steps = item.steps,
        .tags = item.tags,
        .recipeLinks = {},
        .cookCount = 0 };
}

QCoro::Task<std::optional<CommunityRecipeFeedResult>> NoCommunityRecipeFeed::browseRecipes(QString, bool, int, int, QString, QStringList)
{
    co_return std::nullopt;
}

} // namespace bw::community
