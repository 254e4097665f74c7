#include "app/lifecycle/neighbourservices.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/testfolders.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace bw {
namespace {

QCoro::Task<> marking(QCoro::Task<> task, bool &done)
{
    co_await std::move(task);
    done = true;
}

// The desktop shows no home-screen items: the program's service is handed no database, so a request
// ends at once and a scheduled one never runs a rebuild.
TEST(ProgramHomeWidgetsTest, TheProgramsServiceAnswersAtOnceWithoutADatabase)
{
    test::TestFolders folders;
    test::DiagnosticCapture diagnostics;
    AppRoot::Seams seams = AppRoot::userSeams(folders.folders(), openDeepLinks({}, folders.folders().documents));
    neighbours::HomeWidgetService &homeWidgets = *seams.services.homeWidgets;

    bool done = false;
    QCoro::Task<> refreshing = marking(homeWidgets.refresh(), done);
    EXPECT_TRUE(done);

    homeWidgets.scheduleRefresh();
    bool waited = false;
    QTimer::singleShot(900ms, [&waited] { waited = true; });
    while (!waited) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The service holds no bridge: a run that got as far as publishing would have written its failure.
    EXPECT_EQ(diagnostics.linesOf(u"HomeWidget"), QStringList());
    homeWidgets.stop();
}

} // namespace
} // namespace bw
