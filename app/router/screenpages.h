#pragma once

#include <QString>
#include <QUrl>

namespace bw {

// The QML page of each screen that has one. A screen without a page is not built yet: the router
// shows a placeholder for it, and the shell offers no control that leads there.
[[nodiscard]] QUrl screenPageUrl(const QString &screen);

// Whether the location's route shows a built screen; false for a location that matches no route.
[[nodiscard]] bool hasBuiltPage(const QString &location);

} // namespace bw
