// Deep links: the bytes another start of the program hands over on the local socket (one link a line)
// and the link on the command line, through the dispatcher to the route it opens and the screen the
// route table builds for it.

#include "app/platform/localdeeplinksource.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/router/routelocation.h"
#include "app/router/router.h"
#include "app/router/routetable.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

struct Links
{
    bw::FakeClock clock;
    bw::Router router { u"/"_s };
    bw::DeepLinkDispatcher dispatcher { router, clock };
};

void follow(Links &links, const QUrl &link)
{
    if (link.isEmpty()) {
        return;
    }
    if (const std::optional<QString> route = links.dispatcher.routeFor(link)) {
        const bw::RouteLocation location(*route);
        [[maybe_unused]] const std::optional<bw::RouteMatch> match = bw::RouteTable::standard().match(*route);
        [[maybe_unused]] const bool immersive = bw::isImmersiveLocation(*route);
    }
    // Past the window in which the same link is dropped as a repeat.
    links.clock.advanceMillis(10'000);
    links.dispatcher.handleLink(link);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Links links;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // What LocalDeepLinkSource does with each line it is handed.
    for (const QByteArray &line : bytes.split('\n')) {
        follow(links, QUrl::fromEncoded(line.trimmed()));
    }
    // The launch argument.
    follow(links, bw::LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s, QString::fromUtf8(bytes) }));

    // Each run starts from home again, so the stacks do not grow from run to run.
    links.router.go(u"/"_s);
    return 0;
}
