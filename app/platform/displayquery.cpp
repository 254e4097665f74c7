/*
 * Copies the geometry of the application's screens into plain values, which stay usable after a
 * screen is gone.
 */
#include "app/platform/displayquery.h"

#include <QGuiApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

Display displayOf(const QScreen &screen)
{
    Display display { .size = QSizeF(screen.geometry().size()) };
    const QRect visible = screen.availableGeometry();
    // An empty area leaves both visible fields unset, so they are present or absent together.
    if (visible.isValid()) {
        display.visiblePosition = QPointF(visible.topLeft());
        display.visibleSize = QSizeF(visible.size());
    }
    return display;
}

} // namespace

std::optional<DisplayLayout> ScreenDisplayQuery::displays(QString *error) const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Tested before displayOf() dereferences it; a caller may pass a null error.
    if (!primary) {
        if (error) {
            *error = u"no display is connected"_s;
        }
        return std::nullopt;
    }
    DisplayLayout layout { .primary = displayOf(*primary) };
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // The primary is listed here too: two screens give two entries.
        layout.displays.append(displayOf(*screen));
    }
    return layout;
}

} // namespace bw
