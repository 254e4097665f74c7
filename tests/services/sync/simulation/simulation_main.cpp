// The seeded multi-device sync simulation: runs a range of seeds and tells which failed, each with the
// one command that replays it with a trace of every step and request.
//
//     sync_simulation --seeds=1..250           a shard, as CTest runs it
//     sync_simulation --seeds=1..100000        a longer campaign
//     sync_simulation --seeds=42 --trace       one seed with its trace
//     sync_simulation --seeds=1..500 --break=tombstones   the pushed tombstones thrown away on purpose
//     sync_simulation --seeds=1..500 --break=journal-applied   applied deletions journalled as the user's
//     sync_simulation --seeds=1..500 --break=shared-push   edits in shared cookbooks never pushed

#include "tests/services/sync/simulation/simulation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The engine's diagnostic lines go to the trace of the seed that wrote them, not to the terminal.
QStringList *diagnostics = nullptr;

void keepDiagnostic(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (diagnostics) {
        diagnostics->append(u"    log: "_s + message);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    quint64 first = 1;
    quint64 last = 20;
    bool trace = false;
    bool keepGoing = true;
    bw::test::Breakage breakage = bw::test::Breakage::None;
    QString breakageName;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument.startsWith(u"--seeds="_s)) {
            if (!bw::test::parseSeedRange(argument.mid(8), first, last)) {
                std::fprintf(stderr, "--seeds takes FIRST..LAST or one seed\n");
                return 2;
            }
        } else if (argument == u"--trace"_s) {
            trace = true;
        } else if (argument == u"--stop-at-first"_s) {
            keepGoing = false;
        } else if (argument == u"--break=tombstones"_s) {
            breakage = bw::test::Breakage::DropPushedTombstones;
            breakageName = argument;
        } else if (argument == u"--break=journal-applied"_s) {
            breakage = bw::test::Breakage::JournalAppliedDeletions;
            breakageName = argument;
        } else if (argument == u"--break=shared-push"_s) {
            breakage = bw::test::Breakage::DropSharedCookbookPush;
            breakageName = argument;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(argument));
            return 2;
        }
    }

    QStringList logged;
    diagnostics = trace ? &logged : nullptr;
    qInstallMessageHandler(keepDiagnostic);
    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    QList<quint64> failed;
    QList<quint64> unsettled;
    quint64 ran = 0;
    for (quint64 seed = first; seed <= last; ++seed) {
        // On the error stream, so that a seed that never ends is named.
        std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(seed));
        const bw::test::SimulationReport report = bw::test::runSimulation({ .seed = seed, .breakage = breakage });
        ++ran;
        if (report.unsettled) {
            unsettled.append(seed);
        }
        if (trace) {
            for (const QString &line : report.trace) {
                out << line << '\n';
            }
            for (const QString &line : std::exchange(logged, {})) {
                out << line << '\n';
            }
        }
        if (!report.passed()) {
            failed.append(seed);
            out << "seed " << seed << " failed:\n";
            for (const QString &failure : report.failures) {
                out << "  " << failure << '\n';
            }
            out << "  replay: " << QCoreApplication::applicationFilePath() << " --seeds=" << seed << " --trace"
                << (breakageName.isEmpty() ? QString() : u" "_s + breakageName) << '\n';
            out.flush();
            if (!keepGoing) {
                break;
            }
        }
    }
    const double seconds = double(timer.elapsed()) / 1000.0;
    out << "seeds " << first << ".." << last << ": " << ran << " run, " << failed.size() << " failed, " << QString::number(seconds, 'f', 1) << " s, "
        << QString::number(double(ran) / qMax(seconds, 0.001), 'f', 2) << " seeds/s\n";
    const auto listed = [](const QList<quint64> &seeds) {
        QStringList texts;
        for (const quint64 seed : seeds) {
            texts.append(QString::number(seed));
        }
        return texts.join(u' ');
    };
    if (!failed.isEmpty()) {
        out << "failing seeds: " << listed(failed) << '\n';
    }
    if (!unsettled.isEmpty()) {
        out << "seeds whose quiet phase still moved rows at its bound: " << unsettled.size() << " (" << listed(unsettled.mid(0, 20)) << ")\n";
    }
    return failed.isEmpty() ? 0 : 1;
}
