#include <gtest/gtest.h>

#include <QLocale>
#include <QStandardPaths>

#ifdef BRINDLEWICK_TEST_GUI
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Every test runs inside a Qt application object (timers, sockets and queued calls need one), with
// standard folders redirected to test locations and a fixed locale, so no run reads the user's files.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef BRINDLEWICK_TEST_GUI
    // Tests never open a window on the developer's screen; CTest also lists the tests without the
    // environment it runs them with.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestApplication application(argc, argv);
    const int status = RUN_ALL_TESTS();
    // CTest runs a suite at a time (cmake/GTestSuites.cmake) and shows one whose cases all skipped
    // themselves as skipped by this code, the one Automake gave skipped tests.
    const ::testing::UnitTest &run = *::testing::UnitTest::GetInstance();
    if (status == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count()) {
        return 77;
    }
    return status;
}
