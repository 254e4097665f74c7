#pragma once

#include <QString>
#include <QUrl>

namespace bw {

// The QML page of each screen that has one. A screen without a page is not built yet: the router
// shows a placeholder for it, and the shell offers no control that leads there.
[[nodiscard]] QUrl screenPageUrl(const QString &screen);

// Whether the location's route shows a built screen; false for a location that matches no route.
[[nodiscard]] bool hasBuiltPage(const QString &location);

// Where the program goes home: the end of the splash, the system back, the screens' fallbacks when
// there is nothing to go back to. That is the home screen "/" once it is built; until then the first
// built page, all recipes ("/recipes"), so that nobody lands on a placeholder.
[[nodiscard]] QString homeLocation();

} // namespace bw
