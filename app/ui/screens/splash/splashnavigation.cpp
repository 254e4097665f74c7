#include "app/ui/screens/splash/splashnavigation.h"

#include "app/router/deeplinkdispatcher.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/router/widgetlinks.h"
#include "app/utils/diagnostics.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace bw {

void beginSplashNavigation(DeepLinkDispatcher &links)
{
    links.setNavigationDeferred(true);
}

void finishSplashNavigation(Router &router, DeepLinkDispatcher &links)
{
    // Taken before the flag is cleared, which would open the link at once, on top of the splash.
    const std::optional<QString> link = links.takePendingLinkTarget();
    links.setNavigationDeferred(false);
    // The parked route may carry a share or invitation code, so the line does not name it.
    diag(u"Init", link ? u"Splash screen ended, opening a parked link"_s : u"Splash screen ended"_s);
    if (link && widgetlinks::isTabRoute(*link)) {
        router.go(*link);
        return;
    }
    router.go(homeLocation());
    if (link) {
        // Home gets its page first, so the link's page opens on top of it.
        QTimer::singleShot(0, &router, [&router, route = *link] { router.push(route); });
    }
}

void abandonSplashNavigation(DeepLinkDispatcher &links)
{
    // Clearing the flag with the link still parked would open it at once; the splash goes away while
    // the page stack is being changed or the program ends, so the link waits for the next turn.
    const std::optional<QString> link = links.takePendingLinkTarget();
    links.setNavigationDeferred(false);
    if (link) {
        QTimer::singleShot(0, &links, [&links, route = *link] { links.openLinkTarget(route); });
    }
}

} // namespace bw
