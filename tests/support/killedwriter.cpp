/*
 * Runs a writer process up to a kill at a random moment, for tests of what survives an abrupt end.
 * The raw output goes from killWhileWriting to reportedLines, which keeps the reports that were
 * finished.
 */
#include "tests/support/killedwriter.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

namespace bw::test {

QByteArray killWhileWriting(const QString &program, const QStringList &arguments, QRandomGenerator &random, int latestKillMs)
{
    QProcess writer;
    writer.start(program, arguments);
    if (!writer.waitForStarted()) {
        ADD_FAILURE() << "the writer did not start: " << writer.errorString().toStdString();
        return {};
    }
    // The first report means the loop runs; the kill lands somewhere in the writes after it.
    if (!writer.waitForReadyRead(30'000)) {
        ADD_FAILURE() << "the writer reported nothing: " << writer.readAllStandardError().toStdString();
    }
    QThread::msleep(random.bounded(0, latestKillMs));
    writer.kill();
    writer.waitForFinished();
    // A killed process counts as crashed; a normal exit means the writer ended before the kill.
    if (writer.exitStatus() != QProcess::CrashExit) {
        ADD_FAILURE() << "it ran until killed: " << writer.readAllStandardError().toStdString();
    }
    return writer.readAllStandardOutput();
}

QStringList reportedLines(const QByteArray &output)
{
    QStringList lines;
    qsizetype start = 0;
    // "r1\nr2\nr" gives r1 and r2; the rest without a line break is dropped.
    for (qsizetype end = output.indexOf('\n'); end >= 0; start = end + 1, end = output.indexOf('\n', start)) {
        lines.append(QString::fromUtf8(output.sliced(start, end - start)));
    }
    return lines;
}

} // namespace bw::test
