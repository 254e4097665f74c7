/*
 * Carries one publish or republish from prepared recipes to a recorded publication. The pipeline's
 * entry point fills a run object, which copies remote photos to local files, uploads the files,
 * swaps photo references for server paths and then either creates a publication or replaces the
 * recipes of an existing one. The upload step leaves its results in members that the later steps
 * read, so it has to come first. Cancellation is cooperative: the token is looked at between
 * awaits, and a set token silences progress. Local records, the upload cache and the publish key
 * change only after the backend has answered.
 */
#include "app/platform/clock.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

// Remote photos copied to local files at the same time: more would only queue on the backend.
constexpr int remoteCopyWorkers = 4;
// 429 answers waited out before a publish or replace request is given up.
constexpr int requestRateLimitRetries = 5;

// A null token means that the run cannot be cancelled, so it counts as live.
bool runTokenLive(const PublishRunTokenPtr &token)
{
    return !token || !token->cancelled;
}

// Cancellation is an outcome of its own: success is false, but there is no message, and the places
// that return this report no error stage.
PublishRunResult cancelledRunResult()
{
    return { .success = false, .cancelled = true };
}

// A backend's wait, as the run waits it: at least a second, never more than a minute, so a far reset
// time neither spins nor holds the run for an hour.
std::chrono::milliseconds requestRetryWait(std::chrono::seconds wait)
{
    // A wait of 0 becomes 1 second and one of 3600 becomes 60. With five retries a request
    // therefore waits five minutes at the most before the run gives up.
    return std::chrono::seconds(std::clamp<qint64>(wait.count(), 1, 60));
}

// The copies of the remote references, by position; a failed copy stays none.
struct RemotePhotoCopies
{
    QStringList remote;
    QList<std::optional<QString>> files;
    // Index of the next reference nobody has taken; the workers share it through the one
    // RemotePhotoCopies they all hold.
    int next = 0;
};

// One of the copying workers: takes the next remote reference in order until none is left or the run
// is cancelled.
QCoro::Task<> copyRemotePhotos(
    std::shared_ptr<RemotePhotoCopies> copies, std::function<QCoro::Task<std::optional<QString>>(QString)> localCopy, PublishRunTokenPtr token)
{
    while (runTokenLive(token) && copies->next < copies->remote.size()) {
        // The index is claimed before the co_await. Were it raised afterwards, another worker
        // resuming in between would copy the same photo again.
        const int index = copies->next++;
        std::optional<QString> file;
        // One failed copy must not end the worker, which still has other photos to take. The entry
        // stays none, and uploadPhotos later counts that reference as missing.
        try {
            file = co_await localCopy(copies->remote.at(index));
        } catch (const std::exception &error) {
            diag(u"Publish", u"Local copy of a remote photo failed: "_s + QString::fromUtf8(error.what()));
        }
        // Written by position, so copies that finish out of order still line up with their
        // references in remote.
        copies->files[index] = std::move(file);
    }
}

// The recipe or step object with its "imagePath" reference replaced by the server photo path, or null.
Json withServerPhotoPath(const Json &object, const QHash<QString, QString> &serverPaths, bool includePhotos)
{
    // Works on a copy, so the prepared recipes keep their local references, which later steps
    // still look up.
    Json copy = object;
    if (!copy.is_object()) {
        return copy;
    }
    const std::optional<QString> reference = stringAt(copy, "imagePath");
    const auto found = reference ? serverPaths.constFind(*reference) : serverPaths.cend();
    // The key is written even when the object had none. A reference without a server path, such as
    // a rejected photo, goes out as null, so a local file path never reaches the backend.
    copy["imagePath"] = includePhotos && found != serverPaths.cend() ? jsonString(found.value()) : Json(nullptr);
    return copy;
}

// Rewrites the recipe's own photo and the photo of each of its steps. With includePhotos false
// every one of them becomes null, whatever serverPaths holds. A recipe that is not an object, or
// has no "steps" array, passes through without step handling.
QList<Json> payloadWithServerPhotoPaths(const QList<Json> &recipes, const QHash<QString, QString> &serverPaths, bool includePhotos)
{
    QList<Json> payload;
    payload.reserve(recipes.size());
    for (const Json &recipe : recipes) {
        Json copy = withServerPhotoPath(recipe, serverPaths, includePhotos);
        if (copy.is_object()) {
            const auto steps = copy.find("steps");
            if (steps != copy.end() && steps->is_array()) {
                Json copiedSteps = Json::array();
                for (const Json &step : *steps) {
                    copiedSteps.push_back(withServerPhotoPath(step, serverPaths, includePhotos));
                }
                *steps = std::move(copiedSteps);
            }
        }
        payload.append(std::move(copy));
    }
    return payload;
}

// How remember() marks what it saves. outdated says that the publication may hold other content
// than this run's, photosMissing that the server dropped some photos. publishedTitle is the title
// on the server as the caller knows it; none rules out a rename.
struct RememberingOptions
{
    bool outdated = false;
    bool photosMissing = false;
    std::optional<QString> publishedTitle;
};

// What one run keeps while it goes, and its steps.
class PublishRun
{
public:
    using Dependencies = CommunityPublishPipeline::Dependencies;

    PublishRun(CommunityPublishPipeline &pipeline, const Dependencies &deps) : m_pipeline(pipeline), m_deps(deps)
    {
    }

    // The parameters of these coroutines are taken by value so that they live in the coroutine
    // frame; a reference to a caller's temporary could dangle after the first suspension.
    QCoro::Task<PublishRunResult> runSteps(std::optional<QString> currentTitle, std::optional<QString> republishId, std::optional<PublicationDetails> details);
    QCoro::Task<std::optional<PublishRunResult>> uploadPhotos(std::optional<QString> republishId);
    QCoro::Task<PublishRunResult> publishNew(QList<Json> payload, std::optional<QString> coverServerPath, int imageCount, qint64 totalImageBytes);
    QStringList forgetUploadsAndFindDropped(const QStringList &droppedPaths);
    static PhotoRecords keptRecords(const PhotoRecords &records, const QStringList &droppedPaths);
    PublishProgress doneProgress(int imageCount, const QString &publicationId, const QStringList &droppedReferences) const;
    QCoro::Task<std::optional<QStringList>> bringUpToDate(
        QString publicationId, int imageCount, std::optional<QString> coverServerPath, QList<Json> payload, qint64 totalImageBytes);
    QCoro::Task<bool> remember(QString publicationId, PhotoRecords kept, bool replace, RememberingOptions options);

    // These four are set by CommunityPublishPipeline::run before runSteps starts; the members
    // after them are filled by uploadPhotos and stay empty when no photos are sent.
    PreparedPublish prepared;
    PublishTexts texts;
    std::function<void(const PublishProgress &)> onProgress;
    PublishRunTokenPtr token;
    // Photo reference -> its server photo path.
    QHash<QString, QString> serverPaths;
    qint64 totalBytes = 0;
    // Photos the uploader reported as rejected or unsupported, as references and not as file
    // paths. They do not stop the run: their recipes go out without them and are named in the
    // final progress.
    QStringList rejected;
    QStringList unsupported;
    // This run's upload keys, forgotten by the cache once the photos are in a publication.
    QStringList uploadKeys;
    PhotoRecords photoRecords;
    // None until uploadPhotos has loaded it; a run without photos never touches the upload cache.
    std::optional<CommunityUploadedPhotos> cache;

    [[nodiscard]] bool live() const
    {
        return runTokenLive(token);
    }
    // Once the token is set the caller has moved on: nothing more is passed on.
    void report(const PublishProgress &progress) const
    {
        if (live() && onProgress) {
            onProgress(progress);
        }
    }
    // The result passed in carries the extra flags, such as rateLimited or publicationId; success
    // and message are overwritten here. The result is returned even when a set token keeps the
    // report from going out.
    PublishRunResult fail(const QString &message, PublishRunResult result = {}) const
    {
        report({ .stage = u"error"_s, .message = message });
        result.success = false;
        result.message = message;
        return result;
    }

private:
    // Only references are held, so the pipeline and its dependencies must outlive the whole run,
    // including the time it spends suspended.
    CommunityPublishPipeline &m_pipeline;
    const Dependencies &m_deps;
};

// Uploads first, then builds the payload, because the server paths exist only after the upload.
// Without a republishId the rest is left to publishNew; with one, the recipes of that publication
// are replaced and the local records updated.
QCoro::Task<PublishRunResult> PublishRun::runSteps(
    std::optional<QString> currentTitle, std::optional<QString> republishId, std::optional<PublicationDetails> details)
{

    if (prepared.includePhotos && !prepared.photos.isEmpty()) {
        std::optional<PublishRunResult> stopped = co_await uploadPhotos(republishId);
        if (stopped) {
            co_return *stopped;
        }
    }

    const QList<Json> payload = payloadWithServerPhotoPaths(prepared.recipes, serverPaths, prepared.includePhotos);
    std::optional<QString> coverServerPath;
    if (prepared.includePhotos && prepared.cover) {
        // A cover whose photo got no server path is left out of the request, and the publication
        // goes ahead without it.
        const auto found = serverPaths.constFind(*prepared.cover);
        if (found != serverPaths.cend()) {
            coverServerPath = found.value();
        }
    }
    // Counts references and not files: two references that share one uploaded file add two.
    const int imageCount = prepared.includePhotos ? int(serverPaths.size()) : 0;
    const qint64 totalImageBytes = prepared.includePhotos ? totalBytes : 0;
    // Last look at the token before a request that changes something on the backend.
    if (!live()) {
        co_return cancelledRunResult();
    }
    report({ .stage = u"publishing"_s, .done = imageCount, .total = imageCount, .leftOut = int(rejected.size()) });

    if (!republishId) {
        PublishRunResult result = co_await publishNew(payload, coverServerPath, imageCount, totalImageBytes);
        co_return result;
    }

    const QString &publicationId = *republishId;
    ReplaceAnswer answer = co_await m_deps.service.replacePublicationRecipesResult(publicationId, imageCount, coverServerPath, payload, totalImageBytes);
    // Only an answer that names a wait is tried again, so other failures end the loop at once. The
    // first request plus five retries make six at the most.
    for (int retries = 0; !answer.ok && answer.retryAfter && retries < requestRateLimitRetries; ++retries) {
        co_await m_deps.wait(requestRetryWait(*answer.retryAfter));
        if (!live()) {
            co_return cancelledRunResult();
        }
        answer = co_await m_deps.service.replacePublicationRecipesResult(publicationId, imageCount, coverServerPath, payload, totalImageBytes);
    }
    if (!answer.ok) {
        co_return fail(texts.publishingFailed, { .publicationId = publicationId, .rateLimited = answer.retryAfter.has_value() });
    }

    // From here the backend holds the new recipes, so the token is no longer asked: the local
    // records have to follow even if the caller has moved on.
    const QStringList droppedReferences = forgetUploadsAndFindDropped(answer.dropped);
    bool detailsSaved = true;
    if (details) {
        // A failure here does not fail the run, since the recipes are already replaced; it is
        // passed on as detailsSaved.
        detailsSaved = co_await m_deps.service.updatePublication(publicationId, details->title, details->description, details->tagsText);
    }
    // A republish may come from another cookbook than the first publish: the publication now follows
    // what it was made from this time, so its next change check compares against that.
    if (!prepared.sourceId.isEmpty()) {
        m_deps.records.recordPublishSource(publicationId, prepared.kind, prepared.sourceId);
    }
    // When details were given, updatePublication above has already been asked to set the title.
    // Passing no publishedTitle then keeps remember() from renaming the publication over it.
    const bool titleSaved = co_await remember(publicationId,
        keptRecords(photoRecords, answer.dropped),
        true,
        { .photosMissing = !droppedReferences.isEmpty(), .publishedTitle = details ? std::nullopt : currentTitle });
    report(doneProgress(imageCount, publicationId, droppedReferences));
    co_return PublishRunResult {
        .success = true, .publicationId = publicationId, .titleSaved = titleSaved, .detailsSaved = detailsSaved, .droppedPhotos = int(droppedReferences.size())
    };
}

// Returns none when the run may go on, or the result to stop with. On success it fills
// serverPaths, totalBytes, uploadKeys and photoRecords for the steps after it. Missing and failed
// photos stop the run, while rejected and unsupported ones are only noted.
QCoro::Task<std::optional<PublishRunResult>> PublishRun::uploadPhotos(std::optional<QString> republishId)
{
    const int photoCount = int(prepared.photos.size());
    report({ .stage = u"uploading"_s, .done = 0, .total = photoCount });

    // Server photos and web photos are copied here first, so that every byte sent takes the same
    // re-encoding road as a local file.
    auto copies = std::make_shared<RemotePhotoCopies>();
    for (const QString &reference : prepared.photos) {
        if (images::isRemotePhoto(reference)) {
            copies->remote.append(reference);
        }
    }
    // Sized before the workers start, because they write by index and a QCoro task runs at once up
    // to its first suspension.
    copies->files.resize(copies->remote.size());
    if (!copies->remote.isEmpty()) {
        std::vector<QCoro::Task<>> workers;
        for (int worker = 0; worker < std::min<qsizetype>(remoteCopyWorkers, copies->remote.size()); ++worker) {
            workers.push_back(copyRemotePhotos(copies, m_deps.localCopy, token));
        }
        // All workers are already running, so awaiting them in turn does not make the copies
        // sequential; it only waits for the last to end.
        for (QCoro::Task<> &worker : workers) {
            co_await std::move(worker);
        }
    }
    if (!live()) {
        co_return cancelledRunResult();
    }

    QHash<QString, std::optional<QString>> copied;
    for (qsizetype index = 0; index < copies->remote.size(); ++index) {
        copied.insert(copies->remote.at(index), copies->files.at(index));
    }
    QStringList missing;
    QStringList files;
    // A file may stand for more than one reference (a web photo and its server copy, say).
    QHash<QString, QStringList> referencesOfFile;
    for (const QString &reference : prepared.photos) {
        // A local reference is its own file. A remote one takes its copy, which may be none when
        // copying failed.
        const std::optional<QString> file = copied.contains(reference) ? copied.value(reference) : std::optional(reference);
        if (!file) {
            missing.append(reference);
            continue;
        }
        // Each file is listed once, however many references lead to it. With references A, B and
        // C, where B and C were both copied to b.jpg, files is [A, b.jpg] and
        // referencesOfFile[b.jpg] is [B, C].
        if (!referencesOfFile.contains(*file)) {
            files.append(*file);
        }
        referencesOfFile[*file].append(reference);
    }
    // Turns the uploader's file paths back into references, since recipes and progress are kept by
    // reference. One path can yield several.
    const auto referencesOf = [&referencesOfFile](const QStringList &paths) {
        QStringList references;
        for (const QString &path : paths) {
            references.append(referencesOfFile.value(path));
        }
        return references;
    };

    // Kept as a member because the keys of this run are removed from it only later, once a
    // publication holds the photos.
    cache.emplace(CommunityUploadedPhotos::load(m_deps.preferences, m_deps.clock, m_deps.accountId ? m_deps.accountId() : QString()));
    const PhotoRecords published = republishId ? m_deps.records.loadPublishedPhotos(*republishId) : PhotoRecords {};

    // Asked after copying and before uploading, as the check is given the local files along with
    // what the cache and the earlier publication already hold.
    const std::optional<QString> blocked = co_await m_pipeline.uploadBlockedReason(files, *cache, published, texts);
    if (!live()) {
        co_return cancelledRunResult();
    }
    if (blocked) {
        co_return fail(*blocked, { .uploadBlocked = true });
    }

    CommunityPhotoUploader uploader({ .upload = m_deps.upload, .wait = m_deps.wait, .maxAttempts = 3, .maxRateLimitWaits = 5 });
    const CommunityPhotoUploadReport uploads = co_await uploader.run(
        files,
        [this](const CommunityPhotoUploadProgress &progress) {
            report({ .stage = u"uploading"_s,
                .done = progress.done,
                .total = progress.total,
                .leftOut = progress.skipped + progress.failed,
                .waitSeconds = progress.waitSeconds });
        },
        published,
        *cache,
        token);
    if (!live()) {
        co_return cancelledRunResult();
    }

    rejected = referencesOf(uploads.rejected);
    unsupported = referencesOf(uploads.unsupported);
    // Counted in references so that it is measured against photoCount, which counts references
    // too.
    const int onServer = int(referencesOf(uploads.uploaded.keys()).size());
    if (uploads.dailyLimitHit) {
        // Reported directly and not through fail(), which would lose the counts of photos done.
        report({ .stage = u"error"_s, .done = onServer, .total = photoCount, .message = texts.dailyLimitReached });
        co_return PublishRunResult { .message = texts.dailyLimitReached, .uploadBlocked = true };
    }

    // Remote photos that could not be copied never reached the uploader; they count as failed just
    // like those whose upload failed.
    const QStringList failed = missing + referencesOf(uploads.failed);
    if (!failed.isEmpty()) {
        const QStringList failedRecipes = prepared.recipesFor(failed);
        report({ .stage = u"error"_s,
            .done = onServer,
            .total = photoCount,
            .leftOut = int(rejected.size() + unsupported.size() + failed.size()),
            .message = texts.photosFailedTitle,
            .rejectedRecipes = prepared.recipesFor(rejected),
            .failedRecipes = failedRecipes,
            .unsupportedRecipes = prepared.recipesFor(unsupported) });
        co_return PublishRunResult { .message = texts.photosFailedTitle, .rateLimited = !uploads.rateLimited.isEmpty(), .failedRecipes = failedRecipes };
    }

    for (auto uploaded = uploads.uploaded.cbegin(); uploaded != uploads.uploaded.cend(); ++uploaded) {
        // One upload serves all the references of its file, so each of them gets the same server
        // path.
        for (const QString &reference : referencesOfFile.value(uploaded.key())) {
            serverPaths.insert(reference, uploaded.value());
        }
    }
    totalBytes = uploads.totalBytes;
    uploadKeys = uploads.uploadedKeys;
    photoRecords = uploads.photoRecords;
    co_return std::nullopt;
}

// Publishes under a key that stays the same across retries and later attempts until
// clearPublishKey. The backend can thus recognise a repeat and answer with the publication it
// already made, instead of making a second one.
QCoro::Task<PublishRunResult> PublishRun::publishNew(QList<Json> payload, std::optional<QString> coverServerPath, int imageCount, qint64 totalImageBytes)
{
    const QString sourceKey = prepared.sourceKey();
    const PublishKey key = m_deps.records.publishKeyForContent(sourceKey, prepared.sendHash());
    if (!live()) {
        co_return cancelledRunResult();
    }
    // Each call sends the same key and the same content, so a retry after a wait is the same
    // request again.
    const auto publishOnce = [&] {
        return m_deps.service.publish(
            prepared.description, imageCount, coverServerPath, prepared.kind, key.key, payload, prepared.tagsText, prepared.title, totalImageBytes);
    };
    PublishAnswer answer = co_await publishOnce();
    for (int retries = 0; !answer.success && answer.retryAfter && retries < requestRateLimitRetries; ++retries) {
        co_await m_deps.wait(requestRetryWait(*answer.retryAfter));
        // The key has not been cleared at this point, so a later attempt can still go out under
        // it.
        if (!live()) {
            co_return cancelledRunResult();
        }
        answer = co_await publishOnce();
    }
    if (!answer.success) {
        co_return fail(answer.error.value_or(texts.publishingFailed), { .rateLimited = answer.retryAfter.has_value() });
    }
    // A publication the device cannot name can never be followed or republished: the key stays, so
    // the next attempt is answered as a replay that carries the id.
    if (!answer.publicationId || answer.publicationId->isEmpty()) {
        diag(u"Publish"_s, u"The backend accepted the publication without naming it"_s);
        co_return fail(texts.publishingFailed);
    }
    const QString publicationId = *answer.publicationId;

    QStringList droppedPaths = answer.droppedImagePaths;
    // A replay alone is no problem: if the key belongs to this very content, the publication
    // already holds it. Only a replay under a key first used for other content needs the
    // replacement.
    if (answer.replayed && !key.sameContent) {
        // The key first went out with other content: the publication it made may hold that.
        const std::optional<QStringList> upToDate = co_await bringUpToDate(publicationId, imageCount, coverServerPath, payload, totalImageBytes);
        if (!live()) {
            co_return cancelledRunResult();
        }
        if (!upToDate) {
            // The publication exists but may hold older content. Its source and an outdated
            // snapshot are recorded so that it can be followed, while the publish key and the
            // cached uploads stay for the next attempt.
            if (!prepared.sourceId.isEmpty()) {
                m_deps.records.recordPublishSource(publicationId, prepared.kind, prepared.sourceId);
            }
            co_await remember(publicationId, {}, false, { .outdated = true });
            co_return fail(texts.publishingFailed, { .publicationId = publicationId });
        }
        // The replacement's answer counts, not the replay's, because it speaks of the photos sent
        // this time.
        droppedPaths = *upToDate;
    }

    // Cleared only now that the publication is known to hold this content. Clearing it sooner
    // would let an attempt after a failure create a second publication.
    m_deps.records.clearPublishKey(sourceKey);
    const QStringList droppedReferences = forgetUploadsAndFindDropped(droppedPaths);
    if (!prepared.sourceId.isEmpty()) {
        m_deps.records.recordPublishSource(publicationId, prepared.kind, prepared.sourceId);
    }
    co_await remember(publicationId, keptRecords(photoRecords, droppedPaths), false, { .photosMissing = !droppedReferences.isEmpty() });
    report(doneProgress(imageCount, publicationId, droppedReferences));
    co_return PublishRunResult { .success = true, .publicationId = publicationId, .status = answer.status, .droppedPhotos = int(droppedReferences.size()) };
}

// Does two things: it removes this run's keys from the upload cache and saves it, then maps the
// server paths that were dropped to photo references. With a.jpg at p1 and b.jpg at p2, a dropped
// list of [p2] gives [b.jpg].
QStringList PublishRun::forgetUploadsAndFindDropped(const QStringList &droppedPaths)
{
    if (cache) {
        cache->removeAll(uploadKeys);
        cache->save();
    }
    const QSet<QString> dropped(droppedPaths.cbegin(), droppedPaths.cend());
    QStringList references;
    for (const QString &reference : prepared.photos) {
        const auto found = serverPaths.constFind(reference);
        if (found != serverPaths.cend() && dropped.contains(found.value())) {
            references.append(reference);
        }
    }
    return references;
}

// Leaves out records whose photo the server dropped. The records saved here are handed to the
// uploader on the next republish, and a kept one would name a photo the publication does not have.
PhotoRecords PublishRun::keptRecords(const PhotoRecords &records, const QStringList &droppedPaths)
{
    const QSet<QString> dropped(droppedPaths.cbegin(), droppedPaths.cend());
    PhotoRecords kept;
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        if (!dropped.contains(record.value().serverPath)) {
            kept.insert(record.key(), record.value());
        }
    }
    return kept;
}

// leftOut counts the rejected references alone; unsupported and dropped photos are told through
// their own fields.
PublishProgress PublishRun::doneProgress(int imageCount, const QString &publicationId, const QStringList &droppedReferences) const
{
    return { .stage = u"done"_s,
        .done = imageCount,
        .total = imageCount,
        .leftOut = int(rejected.size()),
        .publicationId = publicationId,
        .rejectedRecipes = prepared.recipesFor(rejected),
        .unsupportedRecipes = prepared.recipesFor(unsupported),
        .droppedPhotos = int(droppedReferences.size()),
        .droppedRecipes = prepared.recipesFor(droppedReferences) };
}

// Replaces both the recipes and the details of a publication that a replay returned. None means
// that one of the two requests failed; an empty list is a success in which no photo was dropped.
QCoro::Task<std::optional<QStringList>> PublishRun::bringUpToDate(
    QString publicationId, int imageCount, std::optional<QString> coverServerPath, QList<Json> payload, qint64 totalImageBytes)
{
    ReplaceAnswer answer = co_await m_deps.service.replacePublicationRecipesResult(publicationId, imageCount, coverServerPath, payload, totalImageBytes);
    for (int retries = 0; !answer.ok && answer.retryAfter && retries < requestRateLimitRetries; ++retries) {
        if (!live()) {
            break;
        }
        co_await m_deps.wait(requestRetryWait(*answer.retryAfter));
        answer = co_await m_deps.service.replacePublicationRecipesResult(publicationId, imageCount, coverServerPath, payload, totalImageBytes);
    }
    if (!answer.ok) {
        co_return std::nullopt;
    }
    // The details of this attempt replace whatever the first one sent; empty texts clear them.
    const bool saved = co_await m_deps.service.updatePublication(
        publicationId, prepared.title, prepared.description.value_or(QString()), prepared.tagsText.value_or(QString()));
    if (!saved) {
        co_return std::nullopt;
    }
    co_return answer.dropped;
}

// Saves the photo records and the snapshot of a publication and, on a republish, may rename it
// first. Returns false only when a rename was tried and failed.
QCoro::Task<bool> PublishRun::remember(QString publicationId, PhotoRecords kept, bool replace, RememberingOptions options)
{
    // An outdated publication may hold other photos than this run's, so its stored records are
    // left as they were.
    if (!options.outdated) {
        m_deps.records.savePublishedPhotos(publicationId, kept);
    }
    std::optional<QString> name = prepared.sourceName;
    bool titleRight = true;
    if (replace && prepared.kind == u"cookbook"_s && prepared.sourceName) {
        // The publication's title follows the cookbook's name only while nobody changed it on the
        // server: a title the user gave it there is left alone.
        const std::optional<PublishSnapshot> current = m_deps.records.lookupSnapshot(publicationId);
        // Suppose the last snapshot says "Soups" and the cookbook is now "Winter Soups". A server
        // title of "Soups" is renamed, while "Family Soups" stays. The old name must be read
        // before saveSnapshot below stores the new one.
        if (current && current->sourceName && *current->sourceName != *prepared.sourceName && options.publishedTitle
            && options.publishedTitle->trimmed() == current->sourceName->trimmed()) {
            const bool renamed = co_await m_deps.service.updatePublication(publicationId, *prepared.sourceName, std::nullopt, std::nullopt);
            if (!renamed) {
                // Keeping the old name in the snapshot lets the next republish see the difference
                // again and retry the rename.
                name = current->sourceName;
                titleRight = false;
            }
        }
    }
    // The mark is put in front of the hash itself, and outdated wins when both are set, as the
    // content then matters more than single photos.
    QString hash = prepared.contentHash;
    if (options.outdated) {
        hash.prepend(PublishSnapshot::outdatedPrefix);
    } else if (options.photosMissing) {
        hash.prepend(PublishSnapshot::photosMissingPrefix);
    }
    m_deps.records.saveSnapshot(publicationId,
        { .contentHash = hash,
            .sourceName = name,
            .includePhotos = prepared.includePhotos,
            .includeNotes = prepared.includeNotes,
            .offeredSubRecipeIds = prepared.offeredSubRecipeIds,
            .includedSubRecipeIds = prepared.includedSubRecipeIds,
            .savedAt = m_deps.clock.nowMillis() });
    co_return titleRight;
}

} // namespace

// Moves the arguments into a run object that lives in this coroutine's frame. A std::exception
// from any step becomes a failed result with its text as the message, so callers get a result and
// not a throw.
QCoro::Task<PublishRunResult> CommunityPublishPipeline::run(PreparedPublish prepared,
    PublishTexts texts,
    std::function<void(const PublishProgress &)> onProgress,
    std::optional<QString> currentTitle,
    std::optional<QString> republishId,
    PublishRunTokenPtr token,
    std::optional<PublicationDetails> details)
{
    // Declared outside the try block because the handler still needs it to report the failure.
    PublishRun publishRun(*this, m_deps);
    publishRun.prepared = std::move(prepared);
    publishRun.texts = std::move(texts);
    publishRun.onProgress = std::move(onProgress);
    publishRun.token = std::move(token);
    try {
        PublishRunResult result = co_await publishRun.runSteps(std::move(currentTitle), std::move(republishId), std::move(details));
        co_return result;
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        diag(u"Publish", u"Publishing failed: "_s + message);
        co_return publishRun.fail(message);
    }
}

} // namespace bw::community
