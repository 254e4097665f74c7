#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
template<typename T>
class QFuture;
template<typename T>
class QFutureWatcher;

namespace bw {

// How a picture takes up its box: Cover fills the box and shows the picture's middle, cropping the
// rest; Fit shows the whole picture, centred, leaving the box's remainder empty.
enum class PictureFill { Cover, Fit };

// Where a picture will be shown: its box in device pixels and how it fills it.
struct PictureTarget
{
    QSize box;
    PictureFill fill = PictureFill::Cover;

    friend bool operator==(const PictureTarget &, const PictureTarget &) = default;
};

// Which part of the picture shows (in the picture's pixels) and where it lands in the box.
struct PicturePlacement
{
    QRectF source;
    QRectF target;

    friend bool operator==(const PicturePlacement &, const PicturePlacement &) = default;
};

// Empty when the picture or the box is empty.
[[nodiscard]] PicturePlacement placePicture(QSizeF picture, QSizeF box, PictureFill fill);

// The size to decode a picture of naturalSize at for the target: scaled with its aspect kept down to
// the least that still covers (or fits) the box, and never up, so a large photograph in a small box
// costs the memory of the box only. The natural size when the box is empty.
[[nodiscard]] QSize decodeSize(QSize naturalSize, const PictureTarget &target);

struct DecodedPicture
{
    // Null when the bytes are not a picture this program can read.
    QImage image;
    // The picture's size as it is shown (turned upright by its orientation), before any scaling.
    QSize naturalSize;
};

// Reads a picture from the device, upright, at decodeSize for the target. Safe on any thread.
[[nodiscard]] DecodedPicture decodePicture(QIODevice &device, const PictureTarget &target);

struct PictureLimits
{
    // A download that announces or delivers more bytes than this is aborted.
    qint64 maxBytes = 10 * 1024 * 1024;
    // A download not done in this time, redirects included, is aborted.
    std::chrono::milliseconds deadline { 15000 };
};

// One read of one picture: qrc: and file: addresses are read and decoded on the global thread pool,
// http: and https: ones are downloaded through the given network access manager within the limits and
// decoded on the pool. Every other scheme is refused. finished() comes exactly once, always later than
// the constructor returns. Deleting the load cancels it: a download is aborted and a decode still
// running on the pool has its result dropped, so nothing arrives afterwards.
class PictureLoad : public QObject
{
    Q_OBJECT

public:
    PictureLoad(const QUrl &url, const PictureTarget &target, QNetworkAccessManager *network, const PictureLimits &limits, QObject *parent = nullptr);
    ~PictureLoad() override;

    [[nodiscard]] const QUrl &url() const;
    [[nodiscard]] const PictureTarget &target() const;
    [[nodiscard]] bool isFinished() const;
    // The picture once finished; a null image when it could not be read.
    [[nodiscard]] const DecodedPicture &result() const;

Q_SIGNALS:
    void finished();

private:
    void readFile(const QString &path);
    void download(QNetworkAccessManager *network);
    void takeBody();
    void downloaded();
    void decodeBody();
    void watchDecode(const QFuture<DecodedPicture> &decode);
    void fail(const QString &reason);
    void finish(const DecodedPicture &picture);
    void dropReply();

    QUrl m_url;
    PictureTarget m_target;
    PictureLimits m_limits;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    QTimer m_deadline;
    QFutureWatcher<DecodedPicture> *m_decode = nullptr;
    DecodedPicture m_result;
    bool m_finished = false;
};

} // namespace bw
