#include "app/platform/desktopurllauncher.h"

#include <QDesktopServices>

namespace bw {

bool DesktopUrlLauncher::launch(const QUrl &url, Mode)
{
    if (!url.isValid()) {
        throw UrlLaunchError(url.errorString());
    }
    // Qt hands every address to the desktop's opener, which starts an outside application anyway.
    return QDesktopServices::openUrl(url);
}

} // namespace bw

#include "moc_desktopurllauncher.cpp"
