#pragma once

#include "app/services/homewidgets/homewidgetsnapshot.h"

namespace bw::widgetlinks {

// The application links of widgetlinks.h as the home-screen snapshot writes them.
[[nodiscard]] HomeWidgetLinks forHomeWidgets();

} // namespace bw::widgetlinks
