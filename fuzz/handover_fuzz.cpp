// The hand-over between starts of the program: the lines a later start writes on the link socket
// (read by the endpoint's reader) and the items an Open call carries, each through the one classifier
// of what arrives (a route, a file for the file import, or nothing).

#include "app/platform/launchitems.h"
#include "app/platform/localdeeplinksource.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/router/router.h"
#include "fuzz/fuzztarget.h"
#include "tests/support/platform/fakeclock.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

struct Arrivals
{
    bw::FakeClock clock;
    bw::Router router { u"/"_s };
    bw::DeepLinkDispatcher dispatcher { router, clock };

    Arrivals()
    {
        // Any name with a dot counts, so that paths reach the file checks.
        dispatcher.setOpenableFiles([](const QString &name) { return name.contains(u'.'); });
    }

    void take(const QString &item)
    {
        if (!bw::launchitems::refusalOf(item).isEmpty()) {
            return;
        }
        const QUrl link = bw::launchitems::linkOfItem(item);
        [[maybe_unused]] const std::optional<QString> route = dispatcher.routeFor(link);
        [[maybe_unused]] const std::optional<QString> file = dispatcher.openableFileOf(link);
        // Past the window in which the same link is dropped as a repeat.
        clock.advanceMillis(10'000);
        dispatcher.handleLink(link);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Arrivals arrivals;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The socket's lines, as the endpoint reads them.
    bw::socketlinks::HandOverReader reader;
    for (const QByteArray &line : bytes.split('\n')) {
        reader.takeLine(line);
    }
    if (reader.refusal().isEmpty()) {
        for (const QString &item : reader.items()) {
            arrivals.take(item);
        }
    }
    // An Open call's items, and a start's arguments, one per line.
    const QStringList items = bw::fuzz::text(data, size).split(u'\n');
    for (const QString &item : items.mid(0, bw::launchitems::maximumItems)) {
        arrivals.take(bw::launchitems::itemOfArgument(item, u"/tmp"_s));
    }

    // Each run starts from home again, so the stacks do not grow from run to run.
    arrivals.router.go(u"/"_s);
    return 0;
}
