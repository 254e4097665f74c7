#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace bw {

namespace http {
class HttpClient;
}

// The downloaded web photos, kept across runs in a folder of the temporary folder, one file per
// address named by the SHA-1 of the address. An entry older than the expiry counts as absent and is
// downloaded again; after each write the oldest entries go until the folder is within its size.
// Files only: safe on any thread, and two writers of one address leave one whole file.
class WebPhotoCache
{
public:
    struct Limits
    {
        qint64 maxBytes = 200 * 1024 * 1024;
        std::chrono::hours expiry { 7 * 24 };
    };

    explicit WebPhotoCache(QString folder);
    WebPhotoCache(QString folder, Limits limits);

    [[nodiscard]] const QString &folder() const;
    [[nodiscard]] QString fileFor(const QUrl &address) const;
    // The bytes of a fresh entry; nothing when absent, expired or unreadable.
    [[nodiscard]] std::optional<QByteArray> read(const QUrl &address) const;
    // Writes the entry whole (through a temporary file) and trims the folder; false when it could not.
    bool write(const QUrl &address, const QByteArray &bytes) const;
    // Removes expired entries, then the oldest until the folder holds at most maxBytes.
    void trim() const;

private:
    QString m_folder;
    Limits m_limits;
};

// The picture of the bytes, upright, scaled down (never up) with its aspect kept to the requested
// size; a requested width or height of 0 or less leaves that side free. Null when not a picture.
[[nodiscard]] QImage decodeWebPhoto(const QByteArray &bytes, QSize requested);

// Fetches web photos for the picture views: from the disk cache, else through the HTTP client (https
// on every hop, the address guard on, within a photo's size and time), kept in the cache when the
// answer is a picture. Lives on the UI thread; reading, writing and decoding run on the thread pool.
class WebPhotoFetcher : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qint64 maxBytes = 20 * 1024 * 1024;
        std::chrono::milliseconds deadline { 20'000 };
    };

    using Delivery = std::function<void(QImage image, QString error)>;

    // The client must outlive the fetcher.
    WebPhotoFetcher(http::HttpClient &client, WebPhotoCache cache, QObject *parent = nullptr);
    WebPhotoFetcher(http::HttpClient &client, WebPhotoCache cache, Limits limits, QObject *parent = nullptr);

    // Calls deliver once, later, on the fetcher's thread: the picture, or a null image and why not.
    void fetch(QUrl address, QSize requested, Delivery deliver);

    [[nodiscard]] const WebPhotoCache &cache() const;

private:
    QCoro::Task<> run(QUrl address, QSize requested, Delivery deliver);

    http::HttpClient &m_client;
    WebPhotoCache m_cache;
    Limits m_limits;
};

} // namespace bw
