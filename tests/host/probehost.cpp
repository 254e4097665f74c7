// The program with a probe for the tests and the hand-over benchmark: each change of the router's
// location is written as "[Probe] location <location>" the moment it happens, on the standard output
// or, where BRINDLEWICK_PROBE_LOG names a file, at its end (a program that the session bus starts
// writes nowhere else a test can read).

#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "host/program.h"

#include <QFile>
#include <QObject>

#include <cstdio>

int main(int argc, char *argv[])
{
    return bw::host::runProgram(argc, argv, [](bw::AppRoot &root) {
        bw::AppRouter &router = root.router();
        const QString logName = qEnvironmentVariable("BRINDLEWICK_PROBE_LOG");
        QObject::connect(&router, &bw::AppRouter::locationChanged, &router, [&router, logName] {
            const QByteArray line = "[Probe] location " + router.location().toUtf8() + '\n';
            if (QFile log(logName); !logName.isEmpty() && log.open(QIODevice::Append)) {
                log.write(line);
                return;
            }
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
        });
    });
}
