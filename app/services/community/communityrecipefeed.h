#pragma once

#include "app/services/community/communityrecords.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The community catalogue as the rest of the program reads it, until the community client fills it:
// the recipes of the feed with what the craving wizard shows and opens of them.
namespace bw::community {

// The publication (cookbook) that holds a feed recipe.
struct CommunityRecipeCookbookInfo
{
    QString id;

    friend bool operator==(const CommunityRecipeCookbookInfo &, const CommunityRecipeCookbookInfo &) = default;
};

// One recipe of the community feed.
struct CommunityRecipeFeedItem
{
    std::optional<QString> id;
    // "Untitled" when the feed gives none.
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> courseId;
    QStringList tags;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    // 0 when the feed gives none.
    int downloadCount = 0;
    std::optional<CommunityRecipeCookbookInfo> cookbook;

    // The id of the publication that holds the recipe; "" when the feed names none.
    [[nodiscard]] QString publicationId() const
    {
        return cookbook ? cookbook->id : QString();
    }

    friend bool operator==(const CommunityRecipeFeedItem &, const CommunityRecipeFeedItem &) = default;
};

// One page of the feed.
struct CommunityRecipeFeedResult
{
    QList<CommunityRecipeFeedItem> recipes;
    int page = 1;
    int total = 0;
    int totalPages = 0;
};

// The recipe that a community screen opens for a feed recipe.
[[nodiscard]] CommunityRecipe communityRecipeFrom(const CommunityRecipeFeedItem &item);

// The feed of the community catalogue (GET /v1/community/recipes).
class CommunityRecipeFeed
{
public:
    virtual ~CommunityRecipeFeed() = default;

    // One page of recipes: sort ("random", ...), only recipes with photos when hasImages, at most limit
    // recipes of page (from 1), narrowed by the search text and the tags when they are not empty.
    // Nothing when the request failed or the server answered anything but success.
    [[nodiscard]] virtual QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(
        QString sort, bool hasImages, int limit, int page, QString query, QStringList tags)
        = 0;
};

// The program's feed until the community client exists: no account reaches a community, so every
// request answers nothing.
class NoCommunityRecipeFeed final : public CommunityRecipeFeed
{
public:
    [[nodiscard]] QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(
        QString sort, bool hasImages, int limit, int page, QString query, QStringList tags) override;
};

} // namespace bw::community
