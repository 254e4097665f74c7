// The hand-over of a later start to the running program: the program (with its router probe) runs
// over a test library, then N second starts each give it "brindlewick://recipe/<id>" (a different id
// each time, so that the 3-second repeat rule drops none); each is timed from its exec to the route
// shown in the running window. Reports the median and the 95th percentile.
// Goal over the session bus: the 95th percentile under 200 ms, and every second start exits 0.
//
//     handover_bench [--runs=N] [--no-bus]
//
// --runs: 100 by default. --no-bus: the socket form, with a bus address that fails. Without a session bus the
// benchmark runs itself again inside dbus-run-session. Under an X server (DISPLAY) the programs show
// their windows there, else on the offscreen platform.

#include "bench/benchoptions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

bool waitForLine(QProcess &process, QByteArray &output, const QByteArray &line, int timeoutMillis)
{
    const QDeadlineTimer deadline(timeoutMillis);
    output += process.readAllStandardOutput();
    while (!output.contains(line) && !deadline.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 50)));
        output += process.readAllStandardOutput();
    }
    return output.contains(line);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(std::clamp(fraction * double(values.size() - 1) + 0.5, 0.0, double(values.size() - 1)));
    return values[index];
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList originalArguments;
    for (int i = 1; i < argc; ++i) {
        originalArguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const QString runsText = bw::bench::takeOption(argc, argv, "--runs=");
    bool noBus = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "--no-bus") {
            noBus = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    QCoreApplication application(argc, argv);
    bool ok = true;
    const int runs = runsText.isEmpty() ? 100 : runsText.toInt(&ok);
    if (!ok || runs < 1) {
        std::fprintf(stderr, "usage: handover_bench [--runs=N] [--no-bus]\n");
        return 2;
    }
    if (!noBus && qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        const QString runner = QStandardPaths::findExecutable(u"dbus-run-session"_s);
        if (runner.isEmpty()) {
            std::fprintf(stderr, "handover_bench: no session bus and no dbus-run-session to start one\n");
            return 1;
        }
        QProcess again;
        again.setProcessChannelMode(QProcess::ForwardedChannels);
        again.start(runner, QStringList { u"--"_s, QCoreApplication::applicationFilePath() } + originalArguments);
        again.waitForFinished(-1);
        return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : 1;
    }

    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
    for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
        environment.remove(QString::fromLatin1(variable));
    }
    if (!environment.contains(u"DISPLAY"_s)) {
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    }
    if (noBus) {
        // An address that fails: without one the bus library would start a bus for the X display.
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home.filePath(u"no-bus"_s));
    }

    QProcess running;
    running.setProcessEnvironment(environment);
    running.setProcessChannelMode(QProcess::MergedChannels);
    running.start(QStringLiteral(BRINDLEWICK_PROBE_PROGRAM), {});
    QByteArray output;
    // Links that come while the splash screen plays are parked until it ends: the measurement starts
    // once the window shows its first screen.
    if (!waitForLine(running, output, "[Init] Splash screen ended", 60'000) || !waitForLine(running, output, "[Probe] location ", 10'000)) {
        std::fprintf(stderr, "handover_bench: the program did not come up: %s\n", output.constData());
        return 1;
    }
    QThread::msleep(500);
    output += running.readAll();

    std::vector<double> millis;
    int failures = 0;
    for (int run = 0; run < runs; ++run) {
        const QString link = u"brindlewick://recipe/bench-"_s + QString::number(run);
        const QByteArray shown = "[Probe] location /recipe/bench-" + QByteArray::number(run) + '\n';
        QProcess second;
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer timer;
        timer.start();
        second.start(QStringLiteral(BRINDLEWICK_PROGRAM), { link });
        const bool routed = waitForLine(running, output, shown, 10'000);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        const bool ended = second.waitForFinished(10'000) && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        if (!routed || !ended) {
            ++failures;
            std::fprintf(stderr, "handover_bench: start %d %s: %s\n", run, routed ? "did not end with 0" : "was not routed", second.readAll().constData());
            continue;
        }
        millis.push_back(elapsed);
    }
    running.terminate();
    running.waitForFinished(30'000);

    if (millis.empty()) {
        std::fprintf(stderr, "handover_bench: no start was handed over\n");
        return 1;
    }
    const double p95 = percentile(millis, 0.95);
    std::printf("handover over %s: %zu of %d second starts exited 0 and were routed; median %.1f ms, 95th percentile %.1f ms\n",
        noBus ? "the socket" : "the session bus",
        millis.size(),
        runs,
        percentile(millis, 0.5),
        p95);
    if (failures > 0 || (!noBus && p95 >= 200.0)) {
        std::printf("handover_bench: goal missed (every start exits 0; over the session bus the 95th percentile under 200 ms)\n");
        return 1;
    }
    return 0;
}
