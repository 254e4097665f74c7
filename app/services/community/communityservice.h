#pragma once

#include "app/services/community/communityrecords.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <chrono>

#include <functional>
#include <optional>

namespace bw {
class Clock;
class Preferences;
} // namespace bw

namespace bw::account {
class AuthService;
}

namespace bw::http {
struct Response;
}

namespace bw::community {

// A publication read by its id: gone (404, 410) is told apart from a failure.
struct PublicationFetchResult
{
    std::optional<CommunityDetail> detail;
    bool notFound = false;

    friend bool operator==(const PublicationFetchResult &, const PublicationFetchResult &) = default;
};

struct RatingResult
{
    double averageRating = 0.0;
    int ratingCount = 0;
    int yourRating = 0;

    friend bool operator==(const RatingResult &, const RatingResult &) = default;
};

struct CreatorFollowState
{
    int followerCount = 0;
    bool following = false;

    friend bool operator==(const CreatorFollowState &, const CreatorFollowState &) = default;
};

struct AccountReportResult
{
    bool success = false;
    // The server's own words of a refusal, when it gave a text.
    std::optional<QString> error;

    friend bool operator==(const AccountReportResult &, const AccountReportResult &) = default;
};

// The answer of a new publication (POST "/v1/community"): 201 new, 200 a replay of the publication an
// earlier request with the same publish key made.
struct PublishAnswer
{
    QStringList droppedImagePaths;
    std::optional<QString> error;
    std::optional<QString> publicationId;
    bool replayed = false;
    // Only from a 429 whose "retry-after" is at least 1 s.
    std::optional<std::chrono::seconds> retryAfter;
    std::optional<QString> status;
    bool success = false;

    friend bool operator==(const PublishAnswer &, const PublishAnswer &) = default;
};

// The answer of a republish (PUT "/v1/community/<id>/recipes").
struct ReplaceAnswer
{
    QStringList dropped;
    bool ok = false;
    // 429: "retry-after", else "ratelimit-reset", else 60 s; within 1..3600 s.
    std::optional<std::chrono::seconds> retryAfter;

    friend bool operator==(const ReplaceAnswer &, const ReplaceAnswer &) = default;
};

// GET "/v1/community/me/upload-status".
struct UploadStatus
{
    bool canUpload = true;
    // "locked", else "activeUpload".
    bool locked = false;
    qint64 bytesToday = 0;
    qint64 dailyLimitBytes = 2147483647;

    friend bool operator==(const UploadStatus &, const UploadStatus &) = default;
};

// The current state of one publication, as the versions request reports it.
struct CommunityVersion
{
    qint64 version = 0;
    std::optional<QString> publisherId;

    friend bool operator==(const CommunityVersion &, const CommunityVersion &) = default;
};

// What browse and browseRecipes ask for; the query and the tags narrow only when not empty.
struct CommunityFeedQuery
{
    QString sort = QStringLiteral("recent");
    int page = 1;
    // browseRecipes alone; the publication feed always asks for 20.
    int limit = 20;
    QString query;
    QStringList tags;
    bool hasImages = false;
};

// The client of the backend's community catalogue, through the account's authenticated requests and
// their 15 s. The program has one, made by its root.
//
// Success is status 200 alone. No operation throws: a failed one answers none, false or an empty list.
// Errors on the way (no connection, a time-out, an answer past its body cap, nested too deep, not JSON,
// or not readable as its records) are logged as "[Community] <log name>: <error>"; a refusing status
// is not. Ids go into paths as one percent-encoded segment each.
//
// A QObject so that work which outlives its caller (a download report sent without waiting) can hold
// it through a guard.
class CommunityService : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        account::AuthService &auth;
        Preferences &preferences;
        const Clock &clock;
        // The backend's https base address without a trailing slash, for the public photo addresses.
        QString baseUrl;
        // Version-4 UUIDs; QUuid::createUuid in the program.
        UuidSource uuids = &QUuid::createUuid;
    };

    explicit CommunityService(Dependencies deps);

    // The caps on an answer's body: a publication with its recipes, a download and the account's own
    // publications may be large; nothing else comes near the small one.
    static constexpr qint64 largeBodyCap = 16 * 1024 * 1024;
    static constexpr qint64 bodyCap = 4 * 1024 * 1024;
    // The preference that holds the device's id for downloads.
    static constexpr const char *deviceIdKey = "community_device_id";

    [[nodiscard]] QCoro::Task<std::optional<CommunityFeedResult>> browse(CommunityFeedQuery query);
    [[nodiscard]] QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(CommunityFeedQuery query);
    [[nodiscard]] QCoro::Task<PublicationFetchResult> fetchPublication(QString id);
    // The publication as downloaded now: its recipe count is that of the recipes received, its download
    // count 0, its date the clock's, and its publisher "Unknown" (with the publisherId) when it names none.
    [[nodiscard]] QCoro::Task<std::optional<CommunityDetail>> download(QString id);
    // Read once from the preferences, made at the first download; a failed write fails the caller.
    [[nodiscard]] QCoro::Task<QString> getDeviceId();
    [[nodiscard]] QCoro::Task<std::optional<int>> getMyRating(QString id);
    [[nodiscard]] QCoro::Task<std::optional<RatingResult>> rate(QString id, int rating);
    [[nodiscard]] QCoro::Task<bool> report(QString id, QString reason);
    [[nodiscard]] QCoro::Task<std::optional<CookedState>> setRecipeCooked(QString recipeId, bool cooked);
    [[nodiscard]] QCoro::Task<std::optional<CookedState>> getRecipeCookedState(QString recipeId);
    // Fire and forget: the answer is not looked at.
    [[nodiscard]] QCoro::Task<> trackRecipeDownload(QString recipeId);
    // context: "recipes" or "cookbooks".
    [[nodiscard]] QCoro::Task<QList<CommunityTagItem>> getTrendingTags(QString context);
    [[nodiscard]] QCoro::Task<QList<CommunityTagItem>> searchTags(QString query);
    [[nodiscard]] QCoro::Task<std::optional<CreatorProfile>> getCreatorProfile(QString userId);
    [[nodiscard]] QCoro::Task<std::optional<CreatorFollowState>> followCreator(QString userId);
    [[nodiscard]] QCoro::Task<std::optional<CreatorFollowState>> unfollowCreator(QString userId);
    [[nodiscard]] QCoro::Task<AccountReportResult> reportAccount(QString userId, QString reason);
    [[nodiscard]] QCoro::Task<QList<FollowedCreator>> getMyFollows();
    [[nodiscard]] QCoro::Task<std::optional<QList<MyPublication>>> fetchMyPublications();
    // For summaries, where a failure and having none look the same.
    [[nodiscard]] QCoro::Task<QList<MyPublication>> getMyPublications();
    // Sends only what is given, in the order title, description, tags (one comma-separated text).
    [[nodiscard]] QCoro::Task<bool> updatePublication(
        QString id, std::optional<QString> title, std::optional<QString> description, std::optional<QString> tags);
    [[nodiscard]] QCoro::Task<bool> unpublish(QString id);

    // The current versions of the publications (repeated ids asked once), in requests of at most
    // versionsBatch ids; a publication removed or unpublished is absent. None when any request fails:
    // an answer read before is not kept, so a caller never takes a part for the whole.
    [[nodiscard]] QCoro::Task<std::optional<QHash<QString, CommunityVersion>>> getVersions(QStringList ids);
    static constexpr qsizetype versionsBatch = 200;
    // The publication with its recipes; none for a failure and for one that is gone alike.
    [[nodiscard]] QCoro::Task<std::optional<CommunityDetail>> getPublication(QString id);
    // The local cookbooks that the account's own cookbook publications were made from, as this
    // installation recorded them when it published.
    [[nodiscard]] QStringList publishSourceCookbookIds() const;

    // Publishing: 120 s each, never throwing. The body keys in the order the backend documents, the
    // optional ones only when present.
    [[nodiscard]] QCoro::Task<PublishAnswer> publish(std::optional<QString> description,
        int imageCount,
        std::optional<QString> coverServerPath,
        QString kind,
        QString publishKey,
        QList<Json> recipes,
        std::optional<QString> tagsText,
        QString title,
        qint64 totalImageBytes);
    [[nodiscard]] QCoro::Task<ReplaceAnswer> replacePublicationRecipesResult(
        QString publicationId, int imageCount, std::optional<QString> coverServerPath, QList<Json> recipes, qint64 totalImageBytes);
    [[nodiscard]] QCoro::Task<std::optional<UploadStatus>> getUploadStatus();
    // The non-empty texts of the body's "droppedImagePaths"; empty for anything unreadable.
    [[nodiscard]] static QStringList droppedImagePathsIn(QByteArrayView body);
    // The body's "error" text; "Unknown error" for an object without one; "Request failed" when the
    // body is no JSON object or the error is no text.
    [[nodiscard]] static QString parseError(QByteArrayView body);

    // The public address of a photo of a publication: the publication id as one encoded segment, each
    // segment of the path encoded with the "/" between them kept. None for a path with an empty, "."
    // or ".." segment, which would name another place on the host.
    [[nodiscard]] std::optional<QString> communityImageUrl(const QString &publicationId, const QString &imagePath) const;

private:
    [[nodiscard]] QCoro::Task<std::optional<Json>> readAnswer(QCoro::Task<http::Response> request, QString logName);

    account::AuthService &m_auth;
    Preferences &m_preferences;
    const Clock &m_clock;
    QString m_baseUrl;
    UuidSource m_uuids;
    std::optional<QString> m_deviceId;
};

} // namespace bw::community
