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
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
