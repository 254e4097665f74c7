#pragma once

#include "app/services/community/communityrecords.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The recipe feed of the community catalogue as the craving wizard reads it (its records are in
// communityrecords.h), and the recipe a screen opens for a feed recipe.
namespace bw::community {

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

class CommunityService;

// The feed through the community catalogue's client: the request as it is asked, nothing for a failed
// one, a refusing status or an answer that cannot be read (one cut short included).
class CatalogueRecipeFeed final : public CommunityRecipeFeed
{
public:
    explicit CatalogueRecipeFeed(CommunityService &service) : m_service(service)
    {
    }

    [[nodiscard]] QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(
        QString sort, bool hasImages, int limit, int page, QString query, QStringList tags) override;

private:
    CommunityService &m_service;
};

// The feed of a program without the community: every request answers nothing.
class NoCommunityRecipeFeed final : public CommunityRecipeFeed
{
public:
    [[nodiscard]] QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(
        QString sort, bool hasImages, int limit, int page, QString query, QStringList tags) override;
};

} // namespace bw::community
