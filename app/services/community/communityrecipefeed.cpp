/*
 * Turns a feed item into the full recipe record and supplies the two feeds behind
 * CommunityRecipeFeed: one hands each request to CommunityService, the other completes without a
 * request and without a result.
 */
#include "app/services/community/communityrecipefeed.h"

#include "app/services/community/communityservice.h"

namespace bw::community {

CommunityRecipe communityRecipeFrom(const CommunityRecipeFeedItem &item)
{
    // Fields not named here, such as notes and rating, keep their defaults.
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

QCoro::Task<std::optional<CommunityRecipeFeedResult>> CatalogueRecipeFeed::browseRecipes(
    QString sort, bool hasImages, int limit, int page, QString query, QStringList tags)
{
    // limit and page are both int and arrive in that order; setting the options by field name
    // keeps them from being swapped.
    QCoro::Task<std::optional<CommunityRecipeFeedResult>> browsing = m_service.browseRecipes(
        { .sort = std::move(sort), .page = page, .limit = limit, .query = std::move(query), .tags = std::move(tags), .hasImages = hasImages });
    co_return co_await std::move(browsing);
}

QCoro::Task<std::optional<CommunityRecipeFeedResult>> NoCommunityRecipeFeed::browseRecipes(QString, bool, int, int, QString, QStringList)
{
    co_return std::nullopt;
}

} // namespace bw::community
