#pragma once

#include "app/platform/urllauncher.h"

namespace bw {

// The desktop's opener (xdg-open on Linux), which opens every address in an outside application.
class DesktopUrlLauncher : public UrlLauncher
{
    Q_OBJECT

public:
    using UrlLauncher::UrlLauncher;

    bool launch(const QUrl &url, Mode mode) override;
};

} // namespace bw
