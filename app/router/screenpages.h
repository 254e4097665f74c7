#pragma once

#include "app/router/pagetable.h"

#include <QString>

namespace bw {

// The program's page table: the pages that the screens' areas register beside their QML files (one
// line each, BW_PAGES in the area's qml.cmake), gathered by the build. A screen without a page is not
// built yet: the router shows the placeholder for it, and the shell offers no control that leads there.
[[nodiscard]] const PageTable &programPages();

// Whether the location's route shows a built screen of the program; false for a location that matches
// no route.
[[nodiscard]] bool hasBuiltPage(const QString &location);

// Where the program goes home: the end of the splash, the system back, the screens' fallbacks when
// there is nothing to go back to. That is the home screen, "/".
[[nodiscard]] QString homeLocation();

} // namespace bw
