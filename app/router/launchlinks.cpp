#include "app/router/launchlinks.h"

#include "app/platform/localdeeplinksource.h"

namespace bw {

std::unique_ptr<DeepLinkSource> openDeepLinks(const QStringList &arguments, const QString &libraryFolder)
{
    const QString socket = LocalDeepLinkSource::socketName(libraryFolder);
    const QUrl launchLink = LocalDeepLinkSource::linkFromArguments(arguments);
    if (LocalDeepLinkSource::handOver(socket, launchLink)) {
        return nullptr;
    }
    return std::make_unique<LocalDeepLinkSource>(socket, launchLink);
}

} // namespace bw
