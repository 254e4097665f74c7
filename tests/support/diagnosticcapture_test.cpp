/*
 * Checks that the capture gathers lines from the test's own thread and from a second one, and that
 * filtering wants the whole component name.
 */
#include "tests/support/diagnosticcapture.h"

#include "app/utils/diagnostics.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(DiagnosticCapture, CollectsLinesFromEveryThreadWithoutLevels)
{
    DiagnosticCapture capture;
    diag(u"Init", u"Trash cleanup failed: disk full"_s);
    QThread *worker = QThread::create([] { diag(u"Sync", u"pushed 3"_s); });
    worker->start();
    // Waiting for the thread to end makes the second line certain to be there before the
    // comparison.
    worker->wait();
    delete worker;

    EXPECT_EQ(capture.lines(), (QStringList { u"[Init] Trash cleanup failed: disk full"_s, u"[Sync] pushed 3"_s }));
    EXPECT_EQ(capture.linesOf(u"Sync"), QStringList { u"[Sync] pushed 3"_s });
    // The prefix looked for is "[Syn] ", bracket included, so "[Sync] pushed 3" does not match.
    EXPECT_TRUE(capture.linesOf(u"Syn").isEmpty());
}

TEST(DiagnosticCapture, CollectsLinesWrittenWithoutComponent)
{
    DiagnosticCapture capture;
    diagLine(u"Loading bundled USDA data..."_s);

    EXPECT_EQ(capture.lines(), QStringList { u"Loading bundled USDA data..."_s });
}

} // namespace
} // namespace bw::test
