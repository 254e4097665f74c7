#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The real program, started the way a user starts it, only without a screen and with a home folder
// of its own so the run cannot touch anybody's recipes. It shows its window with the splash screen,
// which plays for 2.8 seconds and then hands over to the home route.
TEST(Startup, ProgramShowsTheSplashThenHomeAndQuitsCleanlyWhenAsked)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
    for (const auto *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
        environment.remove(QString::fromLatin1(variable));
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(BRINDLEWICK_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10'000)) << program.errorString().toStdString();

    QByteArray output;
    const QDeadlineTimer deadline(60'000);
    const auto waitFor = [&](const QByteArray &line) {
        while (!output.contains(line) && program.state() == QProcess::Running && !deadline.hasExpired()) {
            program.waitForReadyRead(int(deadline.remainingTime()));
            output += program.readAll();
        }
        return output.contains(line);
    };
    ASSERT_TRUE(waitFor("[Window] First frame shown")) << output.toStdString();
    ASSERT_TRUE(waitFor("[Init] Splash screen ended")) << output.toStdString();
    EXPECT_LT(output.indexOf("[Window] First frame shown"), output.indexOf("[Init] Splash screen ended"));

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30'000)) << "the program did not quit when asked";
    output += program.readAll();

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // QML errors and warnings are written as "[QML] " lines with the file they come from.
    EXPECT_FALSE(output.contains("[QML]")) << output.toStdString();
    EXPECT_FALSE(output.contains("qrc:/")) << output.toStdString();
    EXPECT_FALSE(output.contains("[Uncaught]")) << output.toStdString();
}

} // namespace
