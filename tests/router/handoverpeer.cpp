// A start of the program reduced to its hand-over: it hands its items to the program running on the
// library folder it is given, or becomes that program, and then writes each item that reaches it.
// Many of them start and end in a second, which the crash and race tests need.
// Usage: handover_peer <library folder> [items...]

#include "app/router/launchlinks.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

#include <cstdio>

namespace {

void say(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("usage: handover_peer <library folder> [items...]\n", stderr);
        return 2;
    }
    const QString library = arguments.takeAt(1);
    bw::Launch launch = bw::launchOrHandOver(arguments, library);
    if (!launch.deepLinks) {
        return launch.exitCode;
    }
    QObject::connect(launch.deepLinks.get(), &bw::DeepLinkSource::linkReceived, [](const QUrl &link) { say("[Peer] received " + link.toEncoded()); });
    QString error;
    if (!launch.deepLinks->start(&error)) {
        return 1;
    }
    say("[Peer] running");
    return QCoreApplication::exec();
}
