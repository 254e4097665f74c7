/*
 * Turns a web address into a decoded picture for the picture views. A fetch is queued onto the
 * fetcher's thread, looks in the disk cache first, downloads on a miss, stores the original bytes
 * and decodes them for the requested size. Disk work and decoding run on the thread pool with
 * their own copy of the cache, while the request and the delivery stay with the coroutine. After
 * each wait the coroutine checks that the fetcher still exists and otherwise ends without
 * delivering.
 */
#include "app/ui/widgets/recipeimage/webphotos.h"

#include "app/services/http/httpclient.h"
#include "app/services/imageservice/photoreference.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

WebPhotoCache::WebPhotoCache(QString folder) : WebPhotoCache(std::move(folder), Limits {})
{
}

WebPhotoCache::WebPhotoCache(QString folder, Limits limits) : m_folder(std::move(folder)), m_limits(limits)
{
}

const QString &WebPhotoCache::folder() const
{
    return m_folder;
}

QString WebPhotoCache::fileFor(const QUrl &address) const
{
    // The digest gives a file name of 40 hex digits whatever the length or characters of the
    // address. The suffix has to match the filter in trim(), or entries would never be removed.
    const QByteArray digest = QCryptographicHash::hash(address.toEncoded(), QCryptographicHash::Sha1).toHex();
    return m_folder + u'/' + QString::fromLatin1(digest) + u".photo"_s;
}

std::optional<QByteArray> WebPhotoCache::read(const QUrl &address) const
{
    const QString path = fileFor(address);
    const QFileInfo info(path);
    // Age counts from the last write, since reading does not renew an entry. With the default
    // expiry of 168 hours the limit is 604,800,000 ms, and an entry exactly that old still counts
    // as fresh.
    if (!info.isFile() || info.lastModified().msecsTo(QDateTime::currentDateTime()) > std::chrono::milliseconds(m_limits.expiry).count()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // An empty array is also what readAll() returns on a read error, so both cases count as a
    // miss.
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    return bytes;
}

bool WebPhotoCache::write(const QUrl &address, const QByteArray &bytes) const
{
    if (!QDir().mkpath(m_folder)) {
        return false;
    }
    QSaveFile file(fileFor(address));
    // Any failure before commit() leaves the file uncommitted; QSaveFile then discards its
    // temporary file and an earlier entry of the address stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        return false;
    }
    trim();
    return true;
}

void WebPhotoCache::trim() const
{
    QFileInfoList entries = QDir(m_folder).entryInfoList({ u"*.photo"_s }, QDir::Files, QDir::Time | QDir::Reversed);
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 expiryMs = std::chrono::milliseconds(m_limits.expiry).count();
    qint64 total = 0;
    // Expired entries count towards the total too, and it shrinks only as files really go. With a
    // limit of 200 MB and fresh entries of 90, 80 and 70 MB, oldest first, removing the 90 leaves
    // 150 and the other two stay.
    for (const QFileInfo &entry : entries) {
        total += entry.size();
    }
    // Oldest first.
    for (const QFileInfo &entry : std::as_const(entries)) {
        const bool expired = entry.lastModified().msecsTo(now) > expiryMs;
        if (!expired && total <= m_limits.maxBytes) {
            continue;
        }
        // A file that cannot be removed stays in the total, so newer entries may go in its place.
        if (QFile::remove(entry.absoluteFilePath())) {
            total -= entry.size();
        }
    }
}

// Sizes are compared upright, but the reader scales before it rotates. A photo stored as 4000x3000
// with a quarter turn is 3000x4000 upright; for a request of 600x600 the factor is min(0.2, 0.15),
// giving 450x600, which is transposed to 600x450 for the reader.
QImage decodeWebPhoto(const QByteArray &bytes, QSize requested)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize natural = reader.size();
    if (natural.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
        natural.transpose();
    }
    // When the format does not tell its size in advance, the picture is read at full size.
    if (natural.isValid() && !natural.isEmpty()) {
        double factor = 1.0;
        if (requested.width() > 0) {
            factor = std::min(factor, double(requested.width()) / natural.width());
        }
        if (requested.height() > 0) {
            factor = std::min(factor, double(requested.height()) / natural.height());
        }
        if (factor < 1.0) {
            // At least one pixel remains on a side: 10000x10 fitted to a width of 100 would
            // otherwise round to a height of 0.
            QSize scaled(std::max(1, qRound(natural.width() * factor)), std::max(1, qRound(natural.height() * factor)));
            if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) {
                scaled.transpose();
            }
            reader.setScaledSize(scaled);
        }
    }
    return reader.read();
}

namespace {

std::optional<QByteArray> readCachedPhoto(const WebPhotoCache &cache, const QUrl &address)
{
    return cache.read(address);
}

void writeCachedPhoto(const WebPhotoCache &cache, const QUrl &address, const QByteArray &bytes)
{
    // The result is dropped on purpose of the flow: a photo that could not be stored is still
    // decoded and delivered.
    cache.write(address, bytes);
}

} // namespace

WebPhotoFetcher::WebPhotoFetcher(http::HttpClient &client, WebPhotoCache cache, QObject *parent) : WebPhotoFetcher(client, std::move(cache), Limits {}, parent)
{
}

WebPhotoFetcher::WebPhotoFetcher(http::HttpClient &client, WebPhotoCache cache, Limits limits, QObject *parent)
    : QObject(parent), m_client(client), m_cache(std::move(cache)), m_limits(limits)
{
}

const WebPhotoCache &WebPhotoFetcher::cache() const
{
    return m_cache;
}

void WebPhotoFetcher::fetch(QUrl address, QSize requested, Delivery deliver)
{
    // Later, so that the answer never comes while the caller is still asking.
    QMetaObject::invokeMethod(
        this,
        [this, address = std::move(address), requested, deliver = std::move(deliver)]() mutable { run(std::move(address), requested, std::move(deliver)); },
        Qt::QueuedConnection);
}

QCoro::Task<> WebPhotoFetcher::run(QUrl address, QSize requested, Delivery deliver)
{
    const QPointer<WebPhotoFetcher> self(this);
    // Workers get this copy rather than the member, which may be gone while they run.
    const WebPhotoCache cache = m_cache;
    std::optional<QByteArray> bytes = co_await QtConcurrent::run(readCachedPhoto, cache, address);
    if (!self) {
        co_return;
    }
    if (!bytes) {
        http::Request request;
        request.url = address;
        request.deadline = m_limits.deadline;
        request.maxBodyBytes = m_limits.maxBytes;
        request.httpsOnly = true;
        http::Response response = co_await m_client.send(std::move(request));
        if (!self) {
            co_return;
        }
        if (!response.ok()) {
            deliver({}, response.errorText);
            co_return;
        }
        if (response.status != 200) {
            deliver({}, u"The server answered %1 for %2"_s.arg(response.status).arg(http::forLog(address)));
            co_return;
        }
        // Checked before storing, so that a web page answered with status 200 does not occupy the
        // entry until it expires.
        if (!images::sniffImageMime(response.body)) {
            deliver({}, u"No picture at "_s + http::forLog(address));
            co_return;
        }
        bytes = std::move(response.body);
        co_await QtConcurrent::run(writeCachedPhoto, cache, address, *bytes);
        if (!self) {
            co_return;
        }
    }
    // The cache holds the bytes as downloaded, so one entry serves requests of different sizes.
    QImage image = co_await QtConcurrent::run(decodeWebPhoto, *bytes, requested);
    if (!self) {
        co_return;
    }
    if (image.isNull()) {
        deliver({}, u"The picture at %1 cannot be read"_s.arg(http::forLog(address)));
        co_return;
    }
    deliver(std::move(image), {});
}

} // namespace bw

#include "moc_webphotos.cpp"
