/*
 * Moves photos between local files, outside addresses and the backend: downloads are checked and
 * saved, uploads go out as re-encoded JPEGs inside a JSON body, and stored server paths are
 * exchanged for addresses that can be fetched. The work runs in coroutines that answer failure
 * with an empty or failed result, usually with a log line. The service may be destroyed during a
 * co_await, so a QPointer taken beforehand is checked before members are used again. Personal
 * uploads share m_lastUploadFailed and m_dailyLimitBlock between calls; community uploads leave
 * both alone.
 */
#include "app/services/imageservice/imageservice.h"

#include "app/platform/clock.h"
#include "app/platform/imagepicker.h"
#include "app/services/account/accountrequests.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::images {

namespace {

// Sizes are in bytes. This one goes out with the request as its body limit, so an oversized photo
// ends the transfer instead of being held whole.
constexpr qint64 downloadCap = 20 * 1024 * 1024;
constexpr qint64 compressAbove = 2 * 1024 * 1024;
// The same 2 MiB as compressAbove: one decides whether a download is compressed, the other when
// compressImageBytes may stop lowering the quality.
constexpr qint64 compressTarget = 2'097'152;
constexpr qint64 smallPersonalPhoto = 1'048'576;
constexpr qint64 uploadLimit = 5'242'880;
// 500 KiB, not 512 KiB: a photo of 520,000 bytes already counts as large here.
constexpr qint64 smallCommunityPhoto = 512'000;
constexpr int parallelDownloads = 4;
constexpr int batchSize = 200;
constexpr qsizetype singleLookupsBeforePause = 100;
constexpr std::chrono::milliseconds singleLookupPause = 1200ms;
constexpr qint64 maxTotalRetryWaitSeconds = 180;
const QString jpegType = u"image/jpeg"_s;

void log(const QString &message)
{
    diag(u"ImageService", message);
}

QString kibText(qint64 bytes)
{
    return numbertext::toFixed(double(bytes) / 1024.0, 0);
}

// Reads the "code" text of a backend error answer. A body that is not JSON gives none, so callers
// can compare the result with a known code without checking first.
std::optional<QString> errorCode(const QByteArray &body)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    return parsed.value ? stringAt(*parsed.value, "code") : std::nullopt;
}

// Accepts a whole number with blanks around it and nothing else: " 30 " gives 30, while "30s", an
// empty value or a number beyond 64 bits gives none.
std::optional<qint64> wholeNumber(const QByteArray &value)
{
    bool ok = false;
    const qint64 number = value.trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// Header names match in any letter case. A header whose value is no whole number is passed over,
// so a later one of the same name can still answer.
std::optional<qint64> headerNumber(const QList<http::Header> &headers, QByteArrayView name)
{
    for (const http::Header &header : headers) {
        if (QByteArrayView(header.name).compare(name, Qt::CaseInsensitive) == 0) {
            if (const auto number = wholeNumber(header.value)) {
                return number;
            }
        }
    }
    return std::nullopt;
}

// Keeps a server's wait between one second and one hour: 0 or a negative number becomes 1, and
// 7200 becomes 3600.
std::chrono::seconds clampedWait(qint64 seconds)
{
    return std::chrono::seconds(std::clamp<qint64>(seconds, 1, 3600));
}

// An upload answer names where the photo is kept. A path that is no server photo path with a safe
// form would go into the library and later be read as a local file, so it makes the answer malformed.
std::optional<ImageUploadResult> uploadResultOf(const QByteArray &body)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.value) {
        return std::nullopt;
    }
    const auto path = stringAt(*parsed.value, "path");
    const auto url = stringAt(*parsed.value, "url");
    // The address must be present although only the path is kept. The path is returned as the
    // server wrote it; its safe form serves here only as a test.
    if (!path || !url || !safeImagePathForUrl(*path)) {
        return std::nullopt;
    }
    return ImageUploadResult { *path };
}

// The "urls" object of a batch answer: every entry whose key and value are both texts.
void addSignedAddresses(const QByteArray &body, QHash<QString, QString> &urls)
{
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.value || !parsed.value->is_object() || !parsed.value->contains("urls")) {
        return;
    }
    const Json &map = parsed.value->at("urls");
    if (!map.is_object()) {
        return;
    }
    // Entries are added to what earlier batches brought, and a repeated key takes the newer
    // address. An entry that is not text is skipped without spoiling the others.
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (entry.value().is_string()) {
            urls.insert(QString::fromStdString(entry.key()), toQString(entry.value()));
        }
    }
}

Json uploadBody(const QByteArray &jpeg)
{
    Json body = Json::object();
    body["base64"] = jsonString(QString::fromLatin1(jpeg.toBase64()));
    body["contentType"] = jsonString(jpegType);
    return body;
}

// Written to a temporary name and renamed into place, so a broken write leaves no partial photo that a
// later look would take for a finished one.
bool writeAtomically(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    // The order of the tests matters: commit runs only after every byte was accepted. Leaving
    // before it drops the temporary file, and whatever already stood at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// An empty file gives an empty array, not none; callers learn only from the encoder that it holds
// no picture.
std::optional<QByteArray> readWhole(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"Cannot read "_s + path + u": "_s + file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

// The real pause for Dependencies::wait, which goes through a function so that another can stand
// in for it. The lambda captures nothing, and the duration is a parameter by value, so the
// coroutine holds all it needs while it sleeps.
WaitFunction timerWait()
{
    return [](std::chrono::milliseconds duration) -> QCoro::Task<> { co_await QCoro::sleepFor(duration); };
}

// The sender that serves every request of one getImageUrls call and keeps its total of waited time.
struct ImageService::UrlSender
{
    // Grows by each 429's wait before the pause is taken, across the batches and single lookups of
    // the call, so many short waits count towards the limit as much as one long one.
    qint64 waitedSeconds = 0;
};

// Sends through the sender of one getImageUrls call: 429 waits as long as "retry-after" says and sends
// again, until the call's waits would pass 180 s in total.
QCoro::Task<std::optional<http::Response>> ImageService::sendForUrls(
    QPointer<ImageService> service, std::shared_ptr<UrlSender> sender, QString path, std::optional<Json> body)
{
    // Path and body stay with this coroutine across the loop, so the same request can go out again
    // after a wait. None means that the whole call should stop: the service is gone, the request
    // failed, or the waiting time is used up.
    for (;;) {
        // Checked at the top of each round because the pause at the bottom may outlast the
        // service.
        if (!service) {
            co_return std::nullopt;
        }
        http::Response answer;
        if (body) {
            answer = co_await service->m_deps.backend.post(path, *body, service->m_deps.backendTimeout);
        } else {
            answer = co_await service->m_deps.backend.get(path, service->m_deps.backendTimeout);
        }
        if (!service) {
            co_return std::nullopt;
        }
        if (!answer.ok()) {
            log(u"Links: "_s + answer.errorText);
            co_return std::nullopt;
        }
        // Every other status goes back to the caller, including 404, which getImageUrls needs to
        // see to change over to single lookups.
        if (answer.status != 429) {
            co_return answer;
        }
        // A missing header, or one that holds a date instead of seconds, counts as 30 s.
        const qint64 seconds = wholeNumber(answer.header("retry-after")).value_or(30);
        sender->waitedSeconds += seconds;
        // Tested before sleeping: after a wait of 100 s, a further 90 s would make 190, so the
        // call gives up at once. With the default of 30 s, six waits fit and the seventh 429 ends
        // it.
        if (sender->waitedSeconds > maxTotalRetryWaitSeconds) {
            co_return std::nullopt;
        }
        const std::chrono::milliseconds pause = std::chrono::seconds(seconds);
        co_await service->m_deps.wait(pause);
    }
}

ImageService::ImageService(Dependencies dependencies, QObject *parent) : QObject(parent), m_deps(std::move(dependencies))
{
}

ImageService::~ImageService() = default;

// The current time in UTC from the given clock; the daily block is both set and tested with it, so
// the two always compare on the same scale.
QDateTime ImageService::now() const
{
    return QDateTime::fromMSecsSinceEpoch(m_deps.clock.nowMillis(), Qt::UTC);
}

// --- Downloads ---------------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> ImageService::downloadAndSaveImage(QString address, QString fileName, std::optional<QString> directory)
{
    // Checked before anything is fetched, because the name is later joined to the folder as it
    // stands.
    if (!isSafeDownloadFileName(fileName)) {
        log(u"Rejected unsafe download filename"_s);
        co_return std::nullopt;
    }
    // Strict parsing refuses a malformed address where Qt's tolerant mode would repair it into
    // something the caller did not write.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
        log(u"Rejected non-https download URL"_s);
        co_return std::nullopt;
    }
    QPointer<ImageService> self(this);
    std::optional<QByteArray> bytes = co_await fetchImageBytes(url);
    if (!self || !bytes) {
        co_return std::nullopt;
    }
    // Without a folder from the caller, photos go to "images/community" under the documents
    // folder. It is created only once the bytes have arrived, so a failed download makes no
    // folder.
    const QString folder = directory.value_or(m_deps.folders.documents + u"/images/community"_s);
    if (!QDir().mkpath(folder)) {
        log(u"Download error: cannot create the folder "_s + folder);
        co_return std::nullopt;
    }
    // A photo of exactly 2 MiB is stored as it came; one byte more sends it through the encoder.
    if (bytes->size() > compressAbove) {
        QByteArray original = *bytes;
        std::optional<QByteArray> smaller = co_await compressImageBytes(std::move(original));
        if (!self) {
            co_return std::nullopt;
        }
        // Compression is an improvement here, not a condition: when it yields nothing, the
        // downloaded bytes are saved unchanged.
        if (smaller && !smaller->isEmpty()) {
            bytes = std::move(smaller);
        }
    }
    const QString path = QDir(folder).filePath(fileName);
    QString error;
    if (!writeAtomically(path, *bytes, error)) {
        log(u"Download error: "_s + error);
        co_return std::nullopt;
    }
    log(u"Downloaded to: "_s + path + u" ("_s + kibText(bytes->size()) + u"KB)"_s);
    co_return path;
}

QCoro::Task<std::optional<QByteArray>> ImageService::fetchImageBytes(QUrl address)
{
    // No headers of ours: an outside photo address never gets the account's token.
    http::Request request { .url = std::move(address), .deadline = m_deps.photoDeadline, .maxBodyBytes = downloadCap };
    const http::Response answer = co_await m_deps.outside.send(std::move(request));
    // A status other than 200 is reported first. Status 0 goes on to the failure switch, as does a
    // 200 whose body broke off or ran over the cap.
    if (answer.status != 0 && answer.status != 200) {
        log(u"Download failed: "_s + QString::number(answer.status));
        co_return std::nullopt;
    }
    switch (answer.failure) {
    case http::Failure::None:
        break;
    case http::Failure::AnnouncedTooLarge:
        log(u"Download too large: "_s + QString::number(answer.announcedLength) + u" bytes"_s);
        co_return std::nullopt;
    case http::Failure::BodyTooLarge:
        log(u"Download exceeded cap — aborting"_s);
        co_return std::nullopt;
    default:
        log(u"Download error: "_s + answer.errorText);
        co_return std::nullopt;
    }
    // The type is judged from the bytes themselves, so an error page sent with status 200 is not
    // saved as a photo.
    if (!sniffImageMime(answer.body)) {
        log(u"Downloaded bytes are not a recognised image"_s);
        co_return std::nullopt;
    }
    co_return answer.body;
}

// The state shared by the workers of one downloadAndSaveImages call. They hold it by shared_ptr,
// so it outlives the service if that goes while a download is under way.
struct ImageService::DownloadRun
{
    QList<DownloadItem> items;
    QList<std::optional<QString>> answers;
    // The next item nobody has taken; only ever counts up.
    qsizetype next = 0;
    // Counts items that are done, with or without a file, so progress reaches the full number even
    // when some fail.
    int finished = 0;
    ProgressCallback onProgress;
    std::optional<QString> directory;
};

// Takes items one after another until none is left, which lets a quick worker go on while another
// is held up by a large photo.
QCoro::Task<> ImageService::downloadWorker(QPointer<ImageService> service, std::shared_ptr<DownloadRun> run)
{
    while (service && run->next < run->items.size()) {
        // Claimed before the first co_await, so no two workers get the same item. The counter has
        // no lock: the workers must all run on one thread and change over only where they wait.
        const qsizetype index = run->next++;
        const DownloadItem item = run->items.at(index);
        std::optional<QString> path;
        // A failed item gets one second try at once, whatever the reason for the failure.
        for (int attempt = 0; attempt < 2 && !path && service; ++attempt) {
            path = co_await service->downloadAndSaveImage(item.second, item.first, run->directory);
        }
        // Stored at the item's own place, so the answers keep the order of the request although
        // downloads finish in any order. Only the run is touched here, which is still alive if the
        // service is not.
        run->answers[index] = path;
        ++run->finished;
        if (run->onProgress) {
            run->onProgress(run->finished);
        }
    }
}

QCoro::Task<QList<std::optional<QString>>> ImageService::downloadAndSaveImages(
    QList<DownloadItem> items, ProgressCallback onProgress, std::optional<QString> directory)
{
    auto run = std::make_shared<DownloadRun>();
    run->directory = std::move(directory);
    // Sized in advance so each worker can write to its index; items that are never reached stay
    // empty. This must come before the list is moved away below.
    run->answers.resize(items.size());
    run->items = std::move(items);
    run->onProgress = std::move(onProgress);
    std::vector<QCoro::Task<>> workers;
    // Two items start two workers, ten start four, and an empty list starts none and answers an
    // empty list.
    const qsizetype count = std::min<qsizetype>(parallelDownloads, run->items.size());
    for (qsizetype i = 0; i < count; ++i) {
        // A QCoro task starts running when it is created, so the workers are already downloading
        // side by side before the loop below awaits them in turn.
        workers.push_back(downloadWorker(QPointer<ImageService>(this), run));
    }
    for (QCoro::Task<> &worker : workers) {
        co_await worker;
    }
    co_return run->answers;
}

// --- Re-encoding -------------------------------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> ImageService::compressImageBytes(QByteArray bytes)
{
    QPointer<ImageService> self(this);
    std::optional<QByteArray> last;
    // Each step encodes the original bytes again, not the previous result, so losses do not add
    // up. The first result of at most 2 MiB wins; if even quality 40 is larger, that last one is
    // returned, and callers with a hard limit must check the size themselves.
    for (const int quality : { 82, 70, 55, 40 }) {
        last = co_await m_deps.encoder.decodeResizeJpeg(bytes, quality);
        // A photo that cannot be decoded at one quality will not be at the next, so the lower ones
        // are not tried.
        if (!self || !last) {
            co_return std::nullopt;
        }
        if (last->size() <= compressTarget) {
            break;
        }
    }
    co_return last;
}

QCoro::Task<std::optional<QByteArray>> ImageService::reencodeJpeg(QByteArray bytes, int quality)
{
    QPointer<ImageService> self(this);
    std::optional<QByteArray> jpeg = co_await m_deps.encoder.decodeResizeJpeg(bytes, quality);
    if (!self) {
        co_return std::nullopt;
    }
    // The first road's result is used whenever it holds bytes; the original is kept until then
    // because the platform road below starts from it again.
    if (jpeg && !jpeg->isEmpty()) {
        co_return jpeg;
    }
    co_return co_await m_deps.encoder.platformReencodeJpeg(std::move(bytes), quality);
}

// --- Uploads -----------------------------------------------------------------------------------------

QCoro::Task<std::optional<QByteArray>> ImageService::personalUploadBytes(QByteArray original)
{
    QPointer<ImageService> self(this);
    std::optional<QByteArray> jpeg;
    // Up to 1 MiB a single pass at quality 90 is enough; larger photos go down the quality steps.
    if (original.size() <= smallPersonalPhoto) {
        jpeg = co_await m_deps.encoder.decodeResizeJpeg(original, 90);
    } else {
        jpeg = co_await compressImageBytes(original);
    }
    if (!self) {
        co_return std::nullopt;
    }
    // The second road starts from the original bytes at quality 90 when the first gave nothing.
    if (!jpeg || jpeg->isEmpty()) {
        jpeg = co_await m_deps.encoder.platformReencodeJpeg(original, 90);
        if (!self) {
            co_return std::nullopt;
        }
        // The platform's JPEG may itself be large, but it is one the first road may be able to
        // read, so it gets the quality steps too. If that fails, the larger JPEG is kept, and
        // uploadFile still tests it against the upload limit.
        if (jpeg && jpeg->size() > smallPersonalPhoto) {
            QByteArray large = *jpeg;
            std::optional<QByteArray> smaller = co_await compressImageBytes(std::move(large));
            if (!self) {
                co_return std::nullopt;
            }
            if (smaller) {
                jpeg = std::move(smaller);
            }
        }
    }
    co_return jpeg;
}

QCoro::Task<std::optional<ImageUploadResult>> ImageService::uploadFile(QString filePath)
{
    // Cleared at the start of each upload, so the flag speaks only of the latest one. Not being
    // signed in leaves it false.
    m_lastUploadFailed = false;
    if (!m_deps.backend.isSignedIn()) {
        log(u"Not signed in — cannot upload"_s);
        co_return std::nullopt;
    }
    // A daily limit the server reported earlier is answered here without reading or sending
    // anything. The block counts only for the account that met it and only until its end;
    // otherwise it is dropped and the upload goes on.
    if (m_dailyLimitBlock) {
        if (m_dailyLimitBlock->userId == m_deps.backend.userId() && now() < m_dailyLimitBlock->until) {
            m_lastUploadFailed = true;
            log(u"Daily upload limit reached; not uploading until "_s + m_dailyLimitBlock->until.toString(Qt::ISODate));
            co_return std::nullopt;
        }
        m_dailyLimitBlock.reset();
    }
    QString error;
    const std::optional<QByteArray> original = readWhole(filePath, error);
    if (!original) {
        m_lastUploadFailed = true;
        log(u"Upload error: "_s + error);
        co_return std::nullopt;
    }
    QPointer<ImageService> self(this);
    QByteArray originalBytes = *original;
    const std::optional<QByteArray> jpeg = co_await personalUploadBytes(std::move(originalBytes));
    if (!self) {
        co_return std::nullopt;
    }
    // The original is never sent in place of an unreadable photo: only re-encoded bytes leave the
    // device, without the EXIF data of the source.
    if (!jpeg || jpeg->isEmpty()) {
        m_lastUploadFailed = true;
        log(u"Photo format cannot be read here; not uploaded"_s);
        co_return std::nullopt;
    }
    const QString size = QString::number(jpeg->size());
    log(u"Re-encoded "_s + QString::number(original->size()) + u" → "_s + size + u" bytes"_s);
    // Tested on the JPEG before base64, which makes the request body about a third larger:
    // 3,000,000 bytes become 4,000,000 characters.
    if (jpeg->size() > uploadLimit) {
        m_lastUploadFailed = true;
        log(u"File too large after compression: "_s + size + u" bytes"_s);
        co_return std::nullopt;
    }
    log(u"Uploading "_s + size + u" bytes as "_s + jpegType);
    // Noted before sending, since another account may be signed in when the answer comes; a daily
    // limit must be held against the one that uploaded.
    const QString userId = m_deps.backend.userId();
    QString uploadPath = u"/v1/images/upload"_s;
    Json body = uploadBody(*jpeg);
    const http::Response answer = co_await m_deps.backend.post(std::move(uploadPath), std::move(body), m_deps.backendTimeout);
    if (!self) {
        co_return std::nullopt;
    }
    if (!answer.ok()) {
        // A lost connection leaves the flag false, unlike the other failures of a request, so the
        // two can be told apart afterwards.
        m_lastUploadFailed = !answer.isConnectionError();
        log(u"Upload error: "_s + answer.errorText);
        co_return std::nullopt;
    }
    if (answer.status == 200) {
        const std::optional<ImageUploadResult> result = uploadResultOf(answer.body);
        if (!result) {
            m_lastUploadFailed = true;
            log(u"Upload error: the answer holds no server photo path and address"_s);
            co_return std::nullopt;
        }
        log(u"Uploaded: "_s + result->path);
        co_return result;
    }
    m_lastUploadFailed = true;
    // Only a 429 with this code closes uploads until the next UTC midnight. A plain 429 just
    // fails, and the next call asks the server again.
    if (answer.status == 429 && errorCode(answer.body) == u"daily_upload_limit") {
        m_dailyLimitBlock = DailyLimitBlock { nextUploadDay(now()), userId };
    }
    log(u"Upload failed: "_s + QString::number(answer.status));
    co_return std::nullopt;
}

QCoro::Task<CommunityUploadOutcome> ImageService::communityUploadFile(QString filePath)
{
    if (!m_deps.backend.isSignedIn()) {
        log(u"Not signed in — cannot upload"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    QString error;
    const std::optional<QByteArray> original = readWhole(filePath, error);
    if (!original) {
        log(u"Community upload error: "_s + error);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    QPointer<ImageService> self(this);
    QByteArray originalBytes = *original;
    // Small photos keep more detail: 512,000 bytes or fewer are encoded at 90, anything larger at
    // 82.
    const int quality = original->size() <= smallCommunityPhoto ? 90 : 82;
    std::optional<QByteArray> jpeg = co_await reencodeJpeg(std::move(originalBytes), quality);
    if (!self) {
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    if (!jpeg || jpeg->isEmpty()) {
        log(u"Community upload: photo format cannot be read here"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Unsupported);
    }
    // One more pass at quality 65 when the JPEG is over 5 MiB, starting from that JPEG. The result
    // is taken only if it is smaller, and the limit is tested again below.
    if (jpeg->size() > uploadLimit) {
        QByteArray large = *jpeg;
        const std::optional<QByteArray> smaller = co_await m_deps.encoder.decodeResizeJpeg(std::move(large), 65);
        if (!self) {
            co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
        }
        if (smaller && smaller->size() < jpeg->size()) {
            jpeg = smaller;
        }
    }
    const QString size = QString::number(jpeg->size());
    if (jpeg->size() > uploadLimit) {
        log(u"File too large: "_s + size + u" bytes"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    log(u"Community uploading "_s + size + u" bytes as "_s + jpegType + u" (orig "_s + QString::number(original->size()) + u")"_s);
    QString uploadPath = u"/v1/images/community-upload"_s;
    Json body = uploadBody(*jpeg);
    const http::Response answer = co_await m_deps.backend.post(std::move(uploadPath), std::move(body), m_deps.backendTimeout);
    if (!self) {
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    if (!answer.ok()) {
        log(u"Community upload error: "_s + answer.errorText);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    // Read for every status, but used only for the 503 and 413 below, where the status alone does
    // not tell the reason.
    const std::optional<QString> code = errorCode(answer.body);
    switch (answer.status) {
    case 200: {
        const std::optional<ImageUploadResult> result = uploadResultOf(answer.body);
        if (!result) {
            log(u"Community upload error: the answer holds no server photo path and address"_s);
            co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
        }
        log(u"Community uploaded: "_s + result->path);
        co_return CommunityUploadOutcome { result, std::nullopt, std::nullopt, jpeg->size() };
    }
    case 422:
        log(u"Image rejected by moderation"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Rejected);
    case 429: {
        // The wait travels with the outcome, so the caller knows when another try makes sense;
        // this method does not wait or send again itself.
        const std::chrono::seconds wait = rateLimitReset(answer.headers, now());
        log(u"Community upload rate limited, resets in "_s + QString::number(wait.count()) + u"s"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::RateLimited, wait);
    }
    default:
        break;
    }
    // An unavailable photo check is temporary, so it is reported as RateLimited with a wait
    // instead of as a plain failure. A 503 with any other code falls through to Failed.
    if (answer.status == 503 && code == u"scan_unavailable") {
        const std::chrono::seconds wait = retryAfterOf(answer.headers);
        log(u"Community upload: photo check unavailable, trying again in "_s + QString::number(wait.count()) + u"s"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::RateLimited, wait);
    }
    // The community address reports its daily limit with 413, where the personal upload expects
    // 429 with the same code. No block is remembered here.
    if (answer.status == 413 && code == u"daily_upload_limit") {
        log(u"Community upload: daily upload limit reached"_s);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::DailyLimit);
    }
    log(u"Community upload failed: "_s + QString::number(answer.status));
    co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
}

QCoro::Task<CommunityUploadOutcome> ImageService::communityUploadLocalPath(QString path)
{
    // A missing path or a folder is refused before the sign-in test and the reading in
    // communityUploadFile.
    if (!QFileInfo(path).isFile()) {
        log(u"Local file not found: "_s + path);
        co_return CommunityUploadOutcome::failed(CommunityUploadFailure::Failed);
    }
    co_return co_await communityUploadFile(std::move(path));
}

// --- Signed addresses --------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> ImageService::getImageUrl(QString serverPath)
{
    if (!m_deps.backend.isSignedIn() || serverPath.isEmpty()) {
        co_return std::nullopt;
    }
    // The safe form goes into the request address, so a path that has none is refused before a
    // request is built.
    const std::optional<QString> safe = safeImagePathForUrl(serverPath);
    if (!safe) {
        log(u"Rejected malformed image path"_s);
        co_return std::nullopt;
    }
    QString requestPath = u"/v1/images/"_s + *safe;
    const http::Response answer = co_await m_deps.backend.get(std::move(requestPath), m_deps.backendTimeout);
    if (!answer.ok()) {
        log(u"Get URL error: "_s + answer.errorText);
        co_return std::nullopt;
    }
    if (answer.status != 200) {
        log(u"Get URL failed: "_s + QString::number(answer.status));
        co_return std::nullopt;
    }
    const JsonParseResult parsed = parseJson(QByteArrayView(answer.body));
    co_return parsed.value ? stringAt(*parsed.value, "url") : std::nullopt;
}

QCoro::Task<QHash<QString, QString>> ImageService::getImageUrls(QList<QString> serverPaths)
{
    QHash<QString, QString> urls;
    if (!m_deps.backend.isSignedIn()) {
        co_return urls;
    }
    // The path as the caller wrote it serves as key of the answer and goes into the batch body;
    // the safe form is needed for single lookups, where it becomes part of the address.
    QList<std::pair<QString, QString>> kept; // (path, safe form)
    QSet<QString> seen;
    // Duplicates and paths without a safe form are left out here, so they take no room in a batch.
    // A rejected path is simply missing from the answer.
    for (const QString &path : std::as_const(serverPaths)) {
        if (seen.contains(path)) {
            continue;
        }
        seen.insert(path);
        if (const auto safe = safeImagePathForUrl(path)) {
            kept.append({ path, *safe });
        }
    }

    QPointer<ImageService> self(this);
    const auto sender = std::make_shared<UrlSender>();
    // 450 paths go out as batches of 200, 200 and 50, one after another. When one fails, the
    // addresses gathered so far are still returned.
    for (qsizetype start = 0; start < kept.size(); start += batchSize) {
        Json paths = Json::array();
        for (qsizetype i = start; i < std::min(start + batchSize, kept.size()); ++i) {
            paths.push_back(jsonString(kept[i].first));
        }
        Json body = Json::object();
        body["paths"] = std::move(paths);
        QString batchPath = u"/v1/images/presign-batch"_s;
        std::optional<Json> batchBody = std::move(body);
        const std::optional<http::Response> answer = co_await sendForUrls(self, sender, std::move(batchPath), std::move(batchBody));
        if (!self || !answer) {
            co_return urls;
        }
        if (answer->status == 200) {
            addSignedAddresses(answer->body, urls);
            continue;
        }
        // A 404 on any batch starts single lookups from the first path, including those that
        // earlier batches have answered, and ends the call when they are through.
        if (answer->status == 404) {
            // The batch lookup is not offered: one GET per path, pausing between them after the first 100.
            for (qsizetype i = 0; i < kept.size(); ++i) {
                // Indexes 0 to 99 go out without a pause; from the 101st path on, each lookup
                // waits 1.2 s first. These pauses do not count towards the 180 s of retry waits.
                if (i >= singleLookupsBeforePause) {
                    co_await m_deps.wait(singleLookupPause);
                    if (!self) {
                        co_return urls;
                    }
                }
                QString singlePath = u"/v1/images/"_s + kept[i].second;
                std::optional<Json> noBody;
                const std::optional<http::Response> single = co_await sendForUrls(self, sender, std::move(singlePath), std::move(noBody));
                if (!self || !single) {
                    co_return urls;
                }
                // Another status, such as a 404 for one photo, only leaves that path out and the
                // loop goes on. No response at all ends the call above.
                if (single->status == 200) {
                    const JsonParseResult parsed = parseJson(QByteArrayView(single->body));
                    if (const auto url = parsed.value ? stringAt(*parsed.value, "url") : std::nullopt) {
                        urls.insert(kept[i].first, *url);
                    }
                }
            }
            co_return urls;
        }
        log(u"presign-batch failed: "_s + QString::number(answer->status));
        co_return urls;
    }
    co_return urls;
}

// --- Local copies and the gallery ----------------------------------------------------------------------

QCoro::Task<std::optional<QString>> ImageService::localCopyOfRemotePhoto(QString reference)
{
    if (!isRemotePhoto(reference)) {
        co_return std::nullopt;
    }
    const QString folder = m_deps.folders.temporary + u"/remote_photos"_s;
    // The name is derived from the reference, which lets a later call for the same photo find the
    // copy without asking the network.
    const QString fileName = remoteCopyFileName(reference);
    const QString path = QDir(folder).filePath(fileName);
    const QFileInfo existing(path);
    // A link planted in the folder is never taken for a copy; the download replaces it.
    if (existing.isFile() && !existing.isSymLink() && existing.size() > 0) {
        co_return path;
    }
    QString address = reference;
    QPointer<ImageService> self(this);
    // A server path first needs a signed address; any other remote reference is fetched as it
    // stands. The copy is named after the reference, not the signed address.
    if (isServerPath(reference)) {
        const std::optional<QString> signedAddress = co_await getImageUrl(reference);
        if (!self || !signedAddress) {
            co_return std::nullopt;
        }
        address = *signedAddress;
    }
    if (!QDir().mkpath(folder)) {
        log(u"Remote photo fetch failed: cannot create the folder "_s + folder);
        co_return std::nullopt;
    }
    // Only the owner may list, enter or change the folder. It is set on each download, so a folder
    // that already existed gets the same rights.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // An empty answer leaves no finished copy behind, so the next call tries again.
    co_return co_await downloadAndSaveImage(address, fileName, folder);
}

QCoro::Task<std::optional<ImageUploadResult>> ImageService::pickAndUploadFromGallery()
{
    if (!m_deps.picker) {
        log(u"Pick image error: no photo picker on this system"_s);
        co_return std::nullopt;
    }
    QPointer<ImageService> self(this);
    // The picker already shrinks the photo to at most 1920 × 1920 at quality 80; uploadFile then
    // re-encodes that file like any other.
    const ImagePick pick = co_await m_deps.picker->pickImage(maxPhotoSide, maxPhotoSide, 80);
    if (!self) {
        co_return std::nullopt;
    }
    // The error is looked at first, because a cancelled dialog also brings no path but no reason
    // either, and it ends without a log line.
    if (!pick.error.isEmpty()) {
        log(u"Pick image error: "_s + pick.error);
        co_return std::nullopt;
    }
    if (!pick.path) {
        co_return std::nullopt;
    }
    co_return co_await uploadFile(*pick.path);
}

// --- Small rules -----------------------------------------------------------------------------------------

QDateTime ImageService::nextUploadDay(const QDateTime &time)
{
    // Midnight UTC after the given time: 23:30 gives a moment half an hour later, and exactly
    // midnight gives the next one, 24 hours on.
    return QDateTime(time.toUTC().date().addDays(1), QTime(0, 0), Qt::UTC);
}

std::chrono::seconds ImageService::retryAfterOf(const QList<http::Header> &headers)
{
    const std::optional<qint64> seconds = headerNumber(headers, "retry-after");
    // The default applies when no such header holds a whole number; a value of 0 becomes one
    // second.
    return seconds ? clampedWait(*seconds) : 30s;
}

// Looks for the wait in the "ratelimit-reset" header, then "retry-after", then the "reset=" part
// of "ratelimit", and takes the first that can be read. With none of them it answers 60 s.
std::chrono::seconds ImageService::rateLimitReset(const QList<http::Header> &headers, const QDateTime &now)
{
    if (const auto reset = headerNumber(headers, "ratelimit-reset")) {
        // The value may be a number of seconds or a Unix time; above 1,000,000,000 it is read as a
        // time. With now at 1,700,000,000, a reset of 1,700,000,045 gives 45 s, as does a plain
        // 45. A time already past gives a negative number, which becomes 1 s.
        return clampedWait(*reset > 1'000'000'000 ? *reset - now.toSecsSinceEpoch() : *reset);
    }
    if (const auto retryAfter = headerNumber(headers, "retry-after")) {
        return clampedWait(*retryAfter);
    }
    for (const http::Header &header : headers) {
        if (header.name.compare("ratelimit", Qt::CaseInsensitive) != 0) {
            continue;
        }
        const qsizetype at = header.value.indexOf("reset=");
        if (at < 0) {
            continue;
        }
        qsizetype end = at + 6;
        // Collects the digits behind "reset=", which is six characters long: "limit=10,
        // remaining=0, reset=30" gives 30. Without a digit there the slice is empty, is no number,
        // and the search moves on to the next header.
        while (end < header.value.size() && std::isdigit(static_cast<unsigned char>(header.value[end]))) {
            ++end;
        }
        if (const auto seconds = wholeNumber(header.value.sliced(at + 6, end - at - 6))) {
            return clampedWait(*seconds);
        }
    }
    return 60s;
}

} // namespace bw::images

#include "moc_imageservice.cpp"
