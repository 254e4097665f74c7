#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace bw::test {

class AdminRoutes;
struct FakePublication;

// The community catalogue's paths of the fake backend, over the publications that the moderation
// paths keep (adminroutes.h), so that a publication a moderator removes leaves every feed, search and
// listing here. Reads answer with or without a token; everything else needs one (401 without).
//   GET    /v1/community?sort&page&limit&q&tags&hasImages   -> {"publications", "page", "total", "totalPages"}
//   GET    /v1/community/recipes?sort&page&limit&q&tags&hasImages -> {"recipes", ...}
//          (published items only; sort "recent" (newest first), "popular" and "downloads" (most
//          downloaded first), "top_rated" (best rated first), anything else the catalogue's order; q in
//          the title or description, any case; every tag of tags among the item's; hasImages=1 only
//          items with a photo; limit 1 to 50, else 400)
//   GET    /v1/community/<id>            -> the publication with "recipes" and "version"; 404 unknown,
//                                           410 not published
//   PATCH  /v1/community/<id> {"title", "description", "tags"} -> {"success": true}; the publisher's only
//                                           (403), a member of another kind 400
//   DELETE /v1/community/<id>            -> "unpublished"; the publisher's only
//   POST   /v1/community/<id>/download {"deviceId"} -> the publication with "publisherId" and "version"
//   GET    /v1/community/<id>/my-rating  -> {"rating": n | null}
//   POST   /v1/community/<id>/rate {"rating": 1..5} -> {"averageRating", "ratingCount", "yourRating"}
//   POST   /v1/community/<id>/report {"reason"} -> an item of the reports queue; {"success": true}
//   GET    /v1/community/recipes/<id>/cooked         -> {"cooked", "cookCount"}
//   POST   /v1/community/recipes/<id>/cooked {"cooked"} -> the same after the change
//   POST   /v1/community/recipes/<id>/download       -> {"success": true}
//   GET    /v1/community/tags/trending?limit&context -> {"tags": [{"tagName", "displayName", "emoji",
//                                                       "useCount", "isCurated"}]}, most used first
//   GET    /v1/community/tags/search?q&limit         -> the same, names holding q
//   GET    /v1/community/creator/<id>  -> {"user", "stats", "publications", "isFollowing"}; 404 unknown
//   POST | DELETE /v1/community/creator/<id>/follow -> {"following", "followerCount"}; oneself 400
//   POST   /v1/community/creator/<id>/report {"reason"} -> an account report; 400 "Cannot report
//          yourself", 429 "Already reported recently" within a day of the same reporter's last
//   GET    /v1/community/me/follows?limit           -> {"creators": [...]}, with "latestPublication"
//   GET    /v1/community/me/publications            -> {"publications": [...]}, every status but "unpublished"
//   GET    /v1/web/images/community/<pub>/<path>    -> a seeded photo's bytes, no token needed; 404
//   POST   /v1/community/versions {"ids"}            -> {"versions": {<id>: {"version", "publisherId",
//          "contentUpdatedAt"}}} of the published ones among the ids (removed, unpublished and unknown
//          ones absent); more than 200 ids 400; the body's encoding as setVersionsEncoding says; a
//          read, so with or without a token
// Ids are one percent-encoded path segment each.
class CommunityRoutes
{
public:
    CommunityRoutes(FakeBackend &backend, AdminRoutes &admin);

    // The test's seeds. A publication goes to the moderation paths' list as "published", whatever its
    // status says (seed one waiting for review through admin().addPublication); answers its id.
    QString addPublication(FakePublication publication);
    // A public photo of a publication under its path ("covers/a.jpg").
    void addPhoto(const QString &publicationId, const QString &path, QByteArray bytes, QByteArray contentType = "image/jpeg");
    void addRating(const QString &publicationId, const QString &userId, int rating);

    // A generated catalogue for paging and scale: publications "<idPrefix><n>" from 1, published by
    // the publisher, newest first a minute apart, each with its recipes ("<idPrefix>r<n>-<k>"); every
    // singleRecipeEvery-th is a single-recipe publication, and the tags are handed out in turn, one
    // each. The feeds serve it in pages with their "total" and "totalPages", and the trending tags and
    // tag search count it. Answers the ids in order.
    struct GeneratedCatalogue
    {
        int publications = 10000;
        int recipesPerPublication = 1;
        int singleRecipeEvery = 0;
        QString publisherId = QStringLiteral("ana");
        QString idPrefix = QStringLiteral("gen-");
        QString titlePrefix = QStringLiteral("Generated");
        QStringList tags;
        // Invalid: the server clock's time.
        QDateTime newest;
    };
    QStringList seedCatalogue(const GeneratedCatalogue &shape);
    void addFollow(const QString &followerId, const QString &creatorId);
    // The day an account joined, as its profile says ("memberSince"); the account's createdAt else.
    void setMemberSince(const QString &userId, const QDateTime &since);

    // How the versions answer is written: JSON as the backend writes it (UTF-8, the charset named),
    // JSON without a charset (UTF-8 by the rule of the type), or "text/plain" without one, in Latin-1.
    enum class VersionsEncoding { JsonWithCharset, JsonWithoutCharset, Latin1Text };
    void setVersionsEncoding(VersionsEncoding encoding)
    {
        m_versionsEncoding = encoding;
    }
    // The creator moves the publication on, as a republish does: its recipes (and, when given, its
    // title and description) replaced, its version raised by one. Answers the new version.
    qint64 movePublicationOn(
        const QString &publicationId, Json recipes, std::optional<QString> title = std::nullopt, std::optional<QString> description = std::nullopt);

    // What the requests left behind.
    [[nodiscard]] QStringList downloadDeviceIds(const QString &publicationId) const;
    [[nodiscard]] int recipeDownloads(const QString &recipeId) const;
    [[nodiscard]] bool follows(const QString &followerId, const QString &creatorId) const;

private:
    struct Cooked
    {
        QSet<QString> cooks;
        int count = 0;
    };

    [[nodiscard]] Json publisherJson(const QString &userId) const;
    [[nodiscard]] Json listItemJson(const FakePublication &publication) const;
    [[nodiscard]] Json detailJson(const FakePublication &publication) const;
    [[nodiscard]] double averageRating(const QString &publicationId) const;
    [[nodiscard]] int ratingCount(const QString &publicationId) const;
    [[nodiscard]] int followerCount(const QString &userId) const;
    [[nodiscard]] const FakePublication *published(const QString &id) const;

    [[nodiscard]] Response browse(const FakeRequest &request) const;
    [[nodiscard]] Response browseRecipes(const FakeRequest &request) const;
    [[nodiscard]] Response publicationPath(FakeRequest &request);
    [[nodiscard]] Response recipePath(FakeRequest &request);
    [[nodiscard]] Response creatorPath(FakeRequest &request);
    [[nodiscard]] Response tags(const FakeRequest &request, bool search) const;
    [[nodiscard]] Response myFollows(const FakeRequest &request) const;
    [[nodiscard]] Response myPublications(const FakeRequest &request) const;
    [[nodiscard]] Response photo(const FakeRequest &request) const;
    [[nodiscard]] Response versions(const FakeRequest &request) const;

    FakeBackend &m_backend;
    AdminRoutes &m_admin;
    // "<publication>/<path>" -> bytes and their type.
    QHash<QString, std::pair<QByteArray, QByteArray>> m_photos;
    // publication -> account -> stars.
    QHash<QString, QMap<QString, int>> m_ratings;
    QHash<QString, QStringList> m_deviceIds;
    QHash<QString, int> m_recipeDownloads;
    QHash<QString, Cooked> m_cooked;
    // follower -> creator -> since.
    QHash<QString, QMap<QString, QDateTime>> m_follows;
    QHash<QString, QDateTime> m_memberSince;
    // "<reporter>/<reported>" -> when.
    QHash<QString, QDateTime> m_accountReports;
    VersionsEncoding m_versionsEncoding = VersionsEncoding::JsonWithCharset;
};

} // namespace bw::test
