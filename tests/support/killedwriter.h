#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace bw::test {

// Starts a writer program, waits for its first report on standard output (its loop of writes runs),
// kills it a random moment of up to latestKillMs later and answers all it printed. A writer that does not
// start, reports nothing within 30 s or ends by itself before the kill fails the test, which then
// answers what it got.
QByteArray killWhileWriting(const QString &program, const QStringList &arguments, QRandomGenerator &random, int latestKillMs = 80);

// The lines a killed writer printed in full, each a report; a line cut off by the kill is not one.
QStringList reportedLines(const QByteArray &output);

} // namespace bw::test
