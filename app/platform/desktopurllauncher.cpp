#include "app/platform/desktopurllauncher.h"

#include <QDesktopServices>

namespace bw {

bool DesktopUrlLauncher::launch(const QUrl &url, Mode mode)
{
    if (!url.isValid()) {
        throw UrlLaunchError(url.errorString());
    }
    if (mode == Mode::InAppWebView) {
        // A web engine is far too heavy for the few pages that would use it.
        throw UrlLaunchError(QStringLiteral("There is no in-app web view on the desktop"));
    }
    // Qt hands every address to the desktop's opener, which starts an outside application anyway.
    return QDesktopServices::openUrl(url);
}

} // namespace bw

#include "moc_desktopurllauncher.cpp"
