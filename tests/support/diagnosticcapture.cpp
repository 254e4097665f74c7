/*
 * Swaps Qt's program-wide message handler for one that appends to a single shared list, and hands
 * out copies of that list. The list and its flag sit at file level because Qt takes a plain
 * function pointer, which cannot carry an object. One mutex guards both.
 */
#include "tests/support/diagnosticcapture.h"

#include <QMutex>

#include <cassert>

namespace bw::test {

namespace {

// Messages may come from any thread (the database worker writes diagnostics too).
QMutex captureMutex;
QStringList captured;
bool capturing = false;

void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker lock(&captureMutex);
    captured.append(message);
}

} // namespace

DiagnosticCapture::DiagnosticCapture()
{
    const QMutexLocker lock(&captureMutex);
    assert(!capturing && "one DiagnosticCapture at a time");
    capturing = true;
    captured.clear();
    m_previous = qInstallMessageHandler(captureMessage);
}

DiagnosticCapture::~DiagnosticCapture()
{
    qInstallMessageHandler(m_previous);
    const QMutexLocker lock(&captureMutex);
    capturing = false;
    captured.clear();
}

QStringList DiagnosticCapture::lines() const
{
    const QMutexLocker lock(&captureMutex);
    return captured;
}

QStringList DiagnosticCapture::linesOf(QStringView component) const
{
    const QString prefix = QLatin1Char('[') + component + QLatin1String("] ");
    QStringList result;
    // lines() takes the lock itself and returns a copy; holding the mutex here too would deadlock,
    // since QMutex is not recursive.
    for (const QString &line : lines()) {
        if (line.startsWith(prefix)) {
            result.append(line);
        }
    }
    return result;
}

void DiagnosticCapture::clear()
{
    const QMutexLocker lock(&captureMutex);
    captured.clear();
}

} // namespace bw::test
