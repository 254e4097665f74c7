/*
 * Finds the rectangle a share starts from: the control's box and a window size, which
 * shareOriginWithin turns into the anchor.
 */
#include "app/ui/widgets/sharing/shareanchor.h"

#include "app/services/family/shareorigin.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace bw {

ShareAnchor::ShareAnchor(QObject *parent) : QObject(parent)
{
}

QRectF ShareAnchor::of(QQuickItem *control) const
{
    std::optional<QRectF> box;
    QSizeF window;
    if (control && control->window()) {
        // A control without an area leaves the box empty, yet its window's size is still passed on
        // for the fallback.
        if (control->width() > 0 && control->height() > 0) {
            box = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        }
        window = control->window()->size();
    } else if (const QList<QWindow *> windows = QGuiApplication::topLevelWindows(); !windows.isEmpty()) {
        window = windows.first()->size();
    }
    return family::shareOriginWithin(box, window);
}

} // namespace bw

#include "moc_shareanchor.cpp"
