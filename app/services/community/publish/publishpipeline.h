#pragma once

#include "app/database/tables/recipes.h"
#include "app/services/community/publish/photouploads.h"
#include "app/services/community/publish/preparedpublish.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
class Preferences;
} // namespace bw

namespace bw::community {

class CommunityService;

// The texts the pipeline shows, from the program's message catalogue; the English ones by default.
struct PublishTexts
{
    QString serverBusy = QStringLiteral("Another upload is still being processed. Try again in a few minutes.");
    QString dailyLimit = QStringLiteral("This would go over today's photo upload limit. Try again tomorrow, or publish without photos.");
    QString dailyLimitReached = QStringLiteral("You've reached today's photo upload limit. Try again tomorrow.");
    QString photosFailedTitle = QStringLiteral("Some photos did not upload");
    QString publishingFailed = QStringLiteral("Publishing failed");
    // "%1" is the number of recipes.
    QString needMoreRecipes = QStringLiteral("Need at least 5 recipes to publish (has %1)");
    QString rateLimitedStop = QStringLiteral("Community is limiting uploads right now. Try the rest again later.");

    friend bool operator==(const PublishTexts &, const PublishTexts &) = default;
};

// What prepare is asked to publish.
struct PrepareRequest
{
    // The source cookbook's cover (not used for a single recipe).
    std::optional<QString> coverServerPath;
    std::optional<QString> coverImagePath;
    QStringList offeredSubRecipeIds;
    bool includePhotos = true;
    bool includeNotes = false;
    QStringList includedSubRecipeIds;
    // "cookbook" or "recipe".
    QString kind = QStringLiteral("cookbook");
    // In the order they are to appear: the cookbook's, then the chosen outside sub-recipes.
    QList<Recipe> recipes;
    QString sourceId;
    std::optional<QString> sourceName;
    QString title;
    std::optional<QString> description;
    QStringList tags;
};

// One step of a run, for the wizard's progress and the my-publications screen.
struct PublishProgress
{
    // "preparing", "uploading", "publishing", "done" or "error".
    QString stage;
    int done = 0;
    int total = 0;
    int leftOut = 0;
    std::optional<QString> message;
    std::optional<QString> publicationId;
    int waitSeconds = 0;
    QStringList rejectedRecipes;
    QStringList failedRecipes;
    QStringList unsupportedRecipes;
    int droppedPhotos = 0;
    QStringList droppedRecipes;

    friend bool operator==(const PublishProgress &, const PublishProgress &) = default;
};

struct PublishRunResult
{
    bool success = false;
    bool cancelled = false;
    std::optional<QString> publicationId;
    // A new publication's status on the server ("pending_review", "published"); none for a republish.
    std::optional<QString> status;
    std::optional<QString> message;
    bool uploadBlocked = false;
    bool rateLimited = false;
    bool titleSaved = true;
    QStringList failedRecipes;
    bool detailsSaved = true;
    int droppedPhotos = 0;

    friend bool operator==(const PublishRunResult &, const PublishRunResult &) = default;
};

// What the content hash reads of a local photo file.
struct PhotoFileFacts
{
    qint64 length = 0;
    // Milliseconds since 1970.
    qint64 modifiedMs = 0;

    friend bool operator==(const PhotoFileFacts &, const PhotoFileFacts &) = default;
};

// Reads the facts of a local photo file, or none when it is gone or cannot be read. Called off the UI
// thread, at most once per reference and hash.
using PhotoFileExaminer = std::function<std::optional<PhotoFileFacts>(const QString &path)>;

// The edited details of a republished publication, given only when the user changed them.
struct PublicationDetails
{
    QString title;
    QString description;
    QString tagsText;

    friend bool operator==(const PublicationDetails &, const PublicationDetails &) = default;
};

// Turns a cookbook or a recipe of the library into a publication of the community catalogue:
// prepare reads the library in one database job and makes nothing; run uploads the photos, sends the
// recipes (a new publication with its idempotency key, or the replacement of an existing one's
// recipes) and records what it sent. Every photo byte goes through the image service's community
// upload, which re-encodes it without any metadata. Lives on the UI thread; keeps no state between
// operations beyond what the records keep.
class CommunityPublishPipeline
{
public:
    struct Dependencies
    {
        AppDatabase &database;
        CommunityService &service;
        PublishRecords &records;
        Preferences &preferences;
        const Clock &clock;
        // The signed-in account's id; empty when signed out.
        std::function<QString()> accountId;
        // The image service's communityUploadLocalPath.
        CommunityPhotoUploader::Upload upload;
        // A timer wait in the program; tests record the schedule and answer at once.
        CommunityPhotoUploader::Wait wait;
        // The image service's localCopyOfRemotePhoto: a local file of a server or https photo, or none.
        std::function<QCoro::Task<std::optional<QString>>(QString reference)> localCopy;
        // How prepare's content hash examines photo files; the file system's when empty.
        PhotoFileExaminer examineFile = {};
    };

    explicit CommunityPublishPipeline(Dependencies deps);

    // Database errors end it with that error (a DatabaseError); nothing else fails.
    [[nodiscard]] QCoro::Task<PreparedPublish> prepare(PrepareRequest request);
    // The outside sub-recipes of the list (one level), in the order first met.
    [[nodiscard]] QCoro::Task<QStringList> externalSubRecipeIds(QList<Recipe> recipes);

    // The content hash over the cover, the flag and the payload, photos as tokens. Stored and compared
    // for ever, so its encoding never changes.
    // Examines the local photo files, so it belongs off the UI thread (prepare runs it in its database
    // job).
    [[nodiscard]] static QString fingerprint(const std::optional<QString> &cover, bool includePhotos, const QList<Json> &recipes);
    [[nodiscard]] static QString fingerprint(
        const std::optional<QString> &cover, bool includePhotos, const QList<Json> &recipes, const PhotoFileExaminer &examineFile);
    // The file system's facts of a regular, readable file.
    [[nodiscard]] static std::optional<PhotoFileFacts> examinePhotoFile(const QString &path);
    // The photo reference to publish for a recipe, step or cookbook: a remote one as it is, an
    // existing local file not beginning "http", else a valid server path, else none.
    [[nodiscard]] static std::optional<QString> photoToSend(const std::optional<QString> &imagePath, const std::optional<QString> &serverPath);

    // Publishes (no republishId) or replaces the recipes of republishId. Never throws; every failure
    // is an "error" progress and a result. Progress is passed on only while the token is live.
    [[nodiscard]] QCoro::Task<PublishRunResult> run(PreparedPublish prepared,
        PublishTexts texts,
        std::function<void(const PublishProgress &)> onProgress,
        std::optional<QString> currentTitle,
        std::optional<QString> republishId,
        PublishRunTokenPtr token,
        std::optional<PublicationDetails> details = std::nullopt);

    // The message that blocks the uploads before they start, or none (no request when nothing is new).
    [[nodiscard]] QCoro::Task<std::optional<QString>> uploadBlockedReason(
        QStringList files, const CommunityUploadedPhotos &cache, PhotoRecords publishedPhotos, PublishTexts texts);

private:
    Dependencies m_deps;
};

} // namespace bw::community
