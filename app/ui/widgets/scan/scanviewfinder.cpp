#include "app/ui/widgets/scan/scanviewfinder.h"

#include <algorithm>

namespace bw {

ScanViewfinderGeometry scanViewfinderGeometry(QSizeF space, const ScanViewfinderShape &shape)
{
    const double width = std::max(0.0, space.width());
    const double height = std::max(0.0, space.height());
    const double cutOutWidth = std::min(shape.widthShare * width, shape.maxWidth);
    const double cutOutHeight = std::min(cutOutWidth / shape.aspectRatio, viewfinderMaxHeightShare * height);
    const QPointF centre(width / 2, height * shape.verticalPosition);

    ScanViewfinderGeometry geometry;
    geometry.cutOut = QRectF(centre.x() - cutOutWidth / 2, centre.y() - cutOutHeight / 2, cutOutWidth, cutOutHeight);
    geometry.pillTop = geometry.cutOut.bottom() + viewfinderPillGap;
    geometry.pillLeft = viewfinderPillMargin;
    geometry.pillMaxWidth = std::max(0.0, width - 2 * viewfinderPillMargin);
    return geometry;
}

} // namespace bw
