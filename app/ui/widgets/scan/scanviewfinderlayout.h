#pragma once

#include "app/ui/widgets/scan/scanviewfinder.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Where ScanViewfinder draws its cut-out and its hint pill in the space it fills, and what the pill
// says: the geometry of scanViewfinderGeometry for the space and the shape, and the busy text while
// busy, else the hint. The shape starts as the product scanner's.
class ScanViewfinderLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The space the viewfinder fills, in logical pixels.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY spaceChanged FINAL)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY spaceChanged FINAL)
    // The cut-out's width divided by its height.
    Q_PROPERTY(double aspectRatio READ aspectRatio WRITE setAspectRatio NOTIFY shapeChanged FINAL)
    // The cut-out's width as a share of the space's width, 0 to 1.
    Q_PROPERTY(double widthShare READ widthShare WRITE setWidthShare NOTIFY shapeChanged FINAL)
    // The cut-out is never wider, in logical pixels.
    Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY shapeChanged FINAL)
    // Where the cut-out's centre sits as a share of the space's height, 0 to 1.
    Q_PROPERTY(double verticalPosition READ verticalPosition WRITE setVerticalPosition NOTIFY shapeChanged FINAL)
    // The pill's text while not busy; empty for none.
    Q_PROPERTY(QString hintText READ hintText WRITE setHintText NOTIFY textsChanged FINAL)
    // The pill's text while busy; empty for none.
    Q_PROPERTY(QString busyText READ busyText WRITE setBusyText NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy WRITE setBusy NOTIFY textsChanged FINAL)

    // The cut-out in the space's coordinates.
    Q_PROPERTY(QRectF cutOut READ cutOut NOTIFY geometryChanged FINAL)
    // The pill's top, and the band it is centred in: from pillLeft, pillMaxWidth wide.
    Q_PROPERTY(double pillTop READ pillTop NOTIFY geometryChanged FINAL)
    Q_PROPERTY(double pillLeft READ pillLeft NOTIFY geometryChanged FINAL)
    Q_PROPERTY(double pillMaxWidth READ pillMaxWidth NOTIFY geometryChanged FINAL)
    // What the pill says now: the busy text while busy, else the hint; empty shows no pill.
    Q_PROPERTY(QString pillText READ pillText NOTIFY textsChanged FINAL)
    Q_PROPERTY(bool showsPill READ showsPill NOTIFY textsChanged FINAL)

public:
    using QObject::QObject;

    [[nodiscard]] double width() const;
    void setWidth(double width);
    [[nodiscard]] double height() const;
    void setHeight(double height);
    [[nodiscard]] double aspectRatio() const;
    void setAspectRatio(double ratio);
    [[nodiscard]] double widthShare() const;
    void setWidthShare(double share);
    [[nodiscard]] double maxWidth() const;
    void setMaxWidth(double width);
    [[nodiscard]] double verticalPosition() const;
    void setVerticalPosition(double position);
    [[nodiscard]] QString hintText() const;
    void setHintText(const QString &text);
    [[nodiscard]] QString busyText() const;
    void setBusyText(const QString &text);
    [[nodiscard]] bool isBusy() const;
    void setBusy(bool busy);

    [[nodiscard]] QRectF cutOut() const;
    [[nodiscard]] double pillTop() const;
    [[nodiscard]] double pillLeft() const;
    [[nodiscard]] double pillMaxWidth() const;
    [[nodiscard]] QString pillText() const;
    [[nodiscard]] bool showsPill() const;

Q_SIGNALS:
    void spaceChanged();
    void shapeChanged();
    void textsChanged();
    void geometryChanged();

private:
    void relayout();

    QSizeF m_space;
    ScanViewfinderShape m_shape = productScannerViewfinder;
    QString m_hintText;
    QString m_busyText;
    bool m_busy = false;
    ScanViewfinderGeometry m_geometry = scanViewfinderGeometry({}, productScannerViewfinder);
};

} // namespace bw
