#pragma once

#include "app/platform/folders.h"
#include "app/services/imageservice/uploadoutcome.h"
#include "app/utils/jsonfwd.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace bw {
class Clock;
class ImagePicker;
namespace http {
class HttpClient;
struct Header;
struct Response;
} // namespace http
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::images {

class ImageEncoder;

// Waits for a duration; the program's waits on a timer, tests record them instead.
using WaitFunction = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
[[nodiscard]] WaitFunction timerWait();

// The one photo service: downloads photos from outside addresses within size and time limits,
// re-encodes them as JPEG, uploads personal and community photos to the backend within its limits,
// resolves server photo paths to signed addresses and keeps local copies of remote photos. Every
// operation runs on the UI loop, never throws and answers none on failure, with a "[ImageService]" line.
class ImageService : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        const Clock &clock;
        WaitFunction wait;
        Folders folders;
        // For outside photo addresses: no token, every hop https and past the address guard.
        http::HttpClient &outside;
        // The backend's "/v1/images" requests, and whether an account is signed in.
        account::AccountRequests &backend;
        ImageEncoder &encoder;
        ImagePicker *picker = nullptr;
        // The whole fetch of one photo, headers and body together.
        std::chrono::milliseconds photoDeadline { 20'000 };
        // One backend request, until its complete answer.
        std::chrono::milliseconds backendTimeout { 15'000 };
    };

    using ProgressCallback = std::function<void(int finished)>;
    // (file name, address)
    using DownloadItem = std::pair<QString, QString>;

    explicit ImageService(Dependencies dependencies, QObject *parent = nullptr);
    ~ImageService() override;

    // Downloads -------------------------------------------------------------------------------------

    // The written file's path. Without a folder, documents/images/community.
    [[nodiscard]] QCoro::Task<std::optional<QString>> downloadAndSaveImage(QString address, QString fileName, std::optional<QString> directory = std::nullopt);
    // Entry i is the path written for item i; at most 4 downloads at a time, each tried twice at most.
    // Into the folder as downloadAndSaveImage.
    [[nodiscard]] QCoro::Task<QList<std::optional<QString>>> downloadAndSaveImages(
        QList<DownloadItem> items, ProgressCallback onProgress = {}, std::optional<QString> directory = std::nullopt);

    // Re-encoding -----------------------------------------------------------------------------------

    // JPEG within 2 MiB where the qualities 82, 70, 55 and 40 reach it, else the quality-40 bytes.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> compressImageBytes(QByteArray bytes);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> reencodeJpeg(QByteArray bytes, int quality);

    // Backend ---------------------------------------------------------------------------------------

    [[nodiscard]] QCoro::Task<std::optional<ImageUploadResult>> uploadFile(QString filePath);
    [[nodiscard]] QCoro::Task<CommunityUploadOutcome> communityUploadFile(QString filePath);
    [[nodiscard]] QCoro::Task<CommunityUploadOutcome> communityUploadLocalPath(QString path);
    [[nodiscard]] QCoro::Task<std::optional<QString>> getImageUrl(QString serverPath);
    // Server path (unchanged) to signed address; paths without one are missing.
    [[nodiscard]] QCoro::Task<QHash<QString, QString>> getImageUrls(QList<QString> serverPaths);
    [[nodiscard]] QCoro::Task<std::optional<QString>> localCopyOfRemotePhoto(QString reference);
    [[nodiscard]] QCoro::Task<std::optional<ImageUploadResult>> pickAndUploadFromGallery();

    // Whether the last personal upload failed for another reason than a missing connection.
    [[nodiscard]] bool lastUploadFailed() const
    {
        return m_lastUploadFailed;
    }

    // The next 00:00 UTC after the time.
    [[nodiscard]] static QDateTime nextUploadDay(const QDateTime &time);
    [[nodiscard]] static std::chrono::seconds retryAfterOf(const QList<http::Header> &headers);
    [[nodiscard]] static std::chrono::seconds rateLimitReset(const QList<http::Header> &headers, const QDateTime &now);

private:
    struct DailyLimitBlock
    {
        QDateTime until;
        QString userId;
    };
    struct UrlSender;
    struct DownloadRun;

    [[nodiscard]] static QCoro::Task<> downloadWorker(QPointer<ImageService> service, std::shared_ptr<DownloadRun> run);
    [[nodiscard]] static QCoro::Task<std::optional<http::Response>> sendForUrls(
        QPointer<ImageService> service, std::shared_ptr<UrlSender> sender, QString path, std::optional<Json> body);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> fetchImageBytes(QUrl address);
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> personalUploadBytes(QByteArray original);
    [[nodiscard]] QDateTime now() const;

    Dependencies m_deps;
    bool m_lastUploadFailed = false;
    std::optional<DailyLimitBlock> m_dailyLimitBlock;
};

} // namespace bw::images
