#pragma once

#include "app/ui/widgets/pictureload.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace bw {

// A picture with rounded corners, read off the UI thread at the size it is shown at. When the source
// is empty or cannot be read, the fallback is shown instead; when that cannot be read either, nothing
// is. While the source is being read, nothing is shown, and a source replaced meanwhile never shows.
class RoundedPictureItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RoundedPicture)
    // The picture: a qrc:, file:, http: or https: address, or empty for none. Any other kind of address
    // counts as unreadable.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    // Stands in for the source when it is empty or unreadable; empty for nothing.
    Q_PROPERTY(QUrl fallback READ fallback WRITE setFallback NOTIFY fallbackChanged FINAL)
    // The corners' radius, at most half the item's shorter side.
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
    // Cover (the default) fills the item and shows the picture's middle; Fit shows all of the picture,
    // centred, with the corners of the item's box rounded.
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged FINAL)
    // The least size, in device pixels, the picture is read at, so that a small box keeps a sharper
    // copy than its own pixels need (the product sheet's 96 box reads at 192); empty, the default,
    // reads at the box's own device pixels.
    Q_PROPERTY(QSize decodeSize READ decodeSize WRITE setDecodeSize NOTIFY decodeSizeChanged FINAL)
    // The source's state: Null while it is empty, Loading, Ready once it shows, Error when it cannot be
    // read (and the fallback shows).
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    // Whether the fallback stands in for the source: the source is empty or cannot be read.
    Q_PROPERTY(bool showsFallback READ showsFallback NOTIFY showsFallbackChanged FINAL)

public:
    enum FillMode { Cover, Fit };
    Q_ENUM(FillMode)
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RoundedPictureItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QUrl source() const;
    void setSource(const QUrl &source);
    [[nodiscard]] QUrl fallback() const;
    void setFallback(const QUrl &fallback);
    [[nodiscard]] qreal radius() const;
    void setRadius(qreal radius);
    [[nodiscard]] FillMode fillMode() const;
    void setFillMode(FillMode fillMode);
    [[nodiscard]] QSize decodeSize() const;
    void setDecodeSize(const QSize &size);
    [[nodiscard]] Status status() const;
    [[nodiscard]] bool showsFallback() const;

    // The limits on downloaded pictures; tests shorten them.
    void setDownloadLimits(const PictureLimits &limits);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void fallbackChanged();
    void radiusChanged();
    void fillModeChanged();
    void decodeSizeChanged();
    void statusChanged();
    void showsFallbackChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    enum class Picture { None, Source, Fallback };

    [[nodiscard]] Picture wanted() const;
    [[nodiscard]] PictureTarget target() const;
    void announceStatus(Status before, bool showedFallback);
    void forget(Picture picture);
    void scheduleLoad();
    void load();
    void loaded();

    QUrl m_source;
    QUrl m_fallback;
    qreal m_radius = 0;
    FillMode m_fillMode = Cover;
    QSize m_decodeSize;
    Status m_status = Null;
    bool m_fallbackFailed = false;
    PictureLimits m_limits;

    // What is shown, as decoded, with the picture's own size.
    Picture m_shown = Picture::None;
    QImage m_image;
    QSize m_naturalSize;

    // The read under way, a child of the item; deleting it drops its result.
    PictureLoad *m_load = nullptr;
    Picture m_loading = Picture::None;
    bool m_loadScheduled = false;

    // The last paint's rounded picture in device pixels, kept while nothing it depends on changes.
    QImage m_rounded;
    qint64 m_roundedImageKey = 0;
    qreal m_roundedScale = 0;
    QSizeF m_roundedSize;
    qreal m_roundedRadius = -1;
    FillMode m_roundedFill = Cover;
};

} // namespace bw
