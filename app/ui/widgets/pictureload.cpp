#include "app/ui/widgets/pictureload.h"

#include "app/utils/diagnostics.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Redirects a picture host may reasonably chain before the picture.
constexpr int maxRedirects = 5;

DecodedPicture readPictureFile(const QString &path, const PictureTarget &target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return decodePicture(file, target);
}

DecodedPicture readPictureBytes(const QByteArray &bytes, const PictureTarget &target)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(buffer, target);
}

// The address as it may appear in a diagnostic line: no credentials, query or fragment, which may
// carry tokens.
QString shownAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

PicturePlacement placePicture(QSizeF picture, QSizeF box, PictureFill fill)
{
    if (picture.isEmpty() || box.isEmpty()) {
        return {};
    }
    const qreal across = box.width() / picture.width();
    const qreal down = box.height() / picture.height();
    if (fill == PictureFill::Cover) {
        const qreal scale = std::max(across, down);
        const QSizeF shown = box / scale;
        const QPointF corner((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2);
        return { QRectF(corner, shown), QRectF(QPointF(0, 0), box) };
    }
    const qreal scale = std::min(across, down);
    const QSizeF landed = picture * scale;
    const QPointF corner((box.width() - landed.width()) / 2, (box.height() - landed.height()) / 2);
    return { QRectF(QPointF(0, 0), picture), QRectF(corner, landed) };
}

QSize decodeSize(QSize naturalSize, const PictureTarget &target)
{
    if (naturalSize.isEmpty() || target.box.isEmpty()) {
        return naturalSize;
    }
    const double across = double(target.box.width()) / naturalSize.width();
    const double down = double(target.box.height()) / naturalSize.height();
    const double scale = target.fill == PictureFill::Cover ? std::max(across, down) : std::min(across, down);
    if (scale >= 1) {
        return naturalSize;
    }
    // Rounded up, less a hair of floating-point noise, so the box is never short of a pixel.
    const auto side = [scale](int length) { return std::max(1, int(std::ceil(length * scale - 1e-6))); };
    return { side(naturalSize.width()), side(naturalSize.height()) };
}

DecodedPicture decodePicture(QIODevice &device, const PictureTarget &target)
{
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // A turned photograph is stored on its side: the scaled size applies before it is turned upright.
    const bool onItsSide = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    QSize natural = onItsSide ? stored.transposed() : stored;
    if (stored.isValid()) {
        const QSize wanted = decodeSize(natural, target);
        if (wanted != natural) {
            reader.setScaledSize(onItsSide ? wanted.transposed() : wanted);
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    if (!stored.isValid()) {
        // The format tells its size only once read, so it is scaled afterwards.
        natural = image.size();
        const QSize wanted = decodeSize(natural, target);
        if (wanted != natural) {
            image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // The formats the painter draws fastest, converted here rather than on the UI thread.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return { image, natural };
}

PictureLoad::PictureLoad(const QUrl &url, const PictureTarget &target, QNetworkAccessManager *network, const PictureLimits &limits, QObject *parent)
    : QObject(parent), m_url(url), m_target(target), m_limits(limits)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { fail(u"no answer in time"_s); });

    const QString scheme = url.scheme().toLower();
    if (scheme == u"qrc") {
        readFile(u':' + url.path());
    } else if (scheme == u"file" && url.host().isEmpty()) {
        readFile(url.toLocalFile());
    } else if ((scheme == u"http" || scheme == u"https") && network) {
        download(network);
    } else {
        const QString reason
            = (scheme == u"http" || scheme == u"https") ? u"no network access here"_s : u"the address is of a kind pictures are not read from"_s;
        // Refused later rather than now, so a caller connects to finished() after construction alike.
        QMetaObject::invokeMethod(
            this, [this, reason] { fail(reason); }, Qt::QueuedConnection);
    }
}

PictureLoad::~PictureLoad()
{
    dropReply();
}

const QUrl &PictureLoad::url() const
{
    return m_url;
}

const PictureTarget &PictureLoad::target() const
{
    return m_target;
}

bool PictureLoad::isFinished() const
{
    return m_finished;
}

const DecodedPicture &PictureLoad::result() const
{
    return m_result;
}

void PictureLoad::readFile(const QString &path)
{
    watchDecode(QtConcurrent::run(readPictureFile, path, m_target));
}

void PictureLoad::download(QNetworkAccessManager *network)
{
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    m_reply = network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > m_limits.maxBytes) {
            fail(u"the picture is larger than %1 bytes"_s.arg(m_limits.maxBytes));
        }
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &PictureLoad::takeBody);
    connect(m_reply, &QNetworkReply::finished, this, &PictureLoad::downloaded);
    m_deadline.start(m_limits.deadline);
}

void PictureLoad::takeBody()
{
    // Taken as it arrives, so the reply's own buffer never holds more than one delivery.
    m_body += m_reply->readAll();
    if (m_body.size() > m_limits.maxBytes) {
        fail(u"the picture is larger than %1 bytes"_s.arg(m_limits.maxBytes));
    }
}

void PictureLoad::downloaded()
{
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->errorString());
        return;
    }
    takeBody();
    if (m_finished) {
        return;
    }
    m_deadline.stop();
    dropReply();
    watchDecode(QtConcurrent::run(readPictureBytes, std::exchange(m_body, {}), m_target));
}

void PictureLoad::watchDecode(const QFuture<DecodedPicture> &decode)
{
    // The watcher is the load's child: deleting the load disconnects it, and the pool's result is
    // dropped with it.
    m_decode = new QFutureWatcher<DecodedPicture>(this);
    connect(m_decode, &QFutureWatcher<DecodedPicture>::finished, this, [this] {
        const DecodedPicture picture = m_decode->result();
        if (picture.image.isNull()) {
            fail(u"it cannot be read as a picture"_s);
        } else {
            finish(picture);
        }
    });
    m_decode->setFuture(decode);
}

void PictureLoad::fail(const QString &reason)
{
    if (m_finished) {
        return;
    }
    diag(u"Picture", u"Cannot show "_s + shownAddress(m_url) + u": "_s + reason);
    dropReply();
    finish({});
}

void PictureLoad::finish(const DecodedPicture &picture)
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    m_deadline.stop();
    m_body.clear();
    m_result = picture;
    Q_EMIT finished();
}

void PictureLoad::dropReply()
{
    if (!m_reply) {
        return;
    }
    // Abort announces finished() at once; the load no longer listens by then.
    disconnect(m_reply, nullptr, this, nullptr);
    if (!m_reply->isFinished()) {
        m_reply->abort();
    }
    m_reply->deleteLater();
    m_reply = nullptr;
}

} // namespace bw

#include "moc_pictureload.cpp"
