#include "app/platform/localdeeplinksource.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

QList<QUrl> linksIn(const QSignalSpy &spy)
{
    QList<QUrl> links;
    for (const QList<QVariant> &arguments : spy) {
        links.append(arguments.constFirst().toUrl());
    }
    return links;
}

// The running program answers a hand-over from its event loop, so a start of the same process hands
// over from a thread of its own while this one runs the loop.
bool handOverAndWait(const QString &socket, const QUrl &link)
{
    QFuture<bool> handing = QtConcurrent::run([socket, link] { return LocalDeepLinkSource::handOver(socket, link); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handing.isFinished(); }, 30'000));
    // The endpoint queued what it took before it answered.
    QCoreApplication::processEvents();
    return handing.isFinished() && handing.result();
}

class HandOver : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString socket = folder.filePath(u"links"_s);
};

TEST_F(HandOver, WithoutARunningProgramNobodyTakesTheLink)
{
    EXPECT_FALSE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://recipe/abc"_s)));
    EXPECT_FALSE(LocalDeepLinkSource::handOver(QString(), QUrl(u"brindlewick://recipe/abc"_s)));
}

TEST_F(HandOver, TheRunningProgramReceivesTheLinksOfLaterStarts)
{
    test::DiagnosticCapture log;
    LocalDeepLinkSource running(socket, QUrl(u"brindlewick://shopping"_s));
    ASSERT_TRUE(running.isListening());
    QSignalSpy received(&running, &LocalDeepLinkSource::linkReceived);

    // A link handed over before the application subscribes waits for it, after the launch link.
    ASSERT_TRUE(handOverAndWait(socket, QUrl(u"brindlewick://recipe/abc?servings=4"_s)));
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 1);
    EXPECT_TRUE(received.isEmpty());
    QString error;
    ASSERT_TRUE(running.start(&error));
    EXPECT_EQ(linksIn(received), (QList<QUrl> { QUrl(u"brindlewick://shopping"_s), QUrl(u"brindlewick://recipe/abc?servings=4"_s) }));

    // A start without a link hands over nothing to open, and is confirmed all the same.
    ASSERT_TRUE(handOverAndWait(socket, QUrl()));
    ASSERT_TRUE(handOverAndWait(socket, QUrl(u"brindlewick://planner"_s)));
    EXPECT_EQ(received.size(), 3);
    EXPECT_EQ(linksIn(received).constLast(), QUrl(u"brindlewick://planner"_s));
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 3);
}

// A program that takes the connection but never says it took the link (it hangs, or ends meanwhile)
// does not end the start that handed it over.
TEST_F(HandOver, WithoutTheRunningProgramsConfirmationTheStartRuns)
{
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(socket));
    QObject::connect(&mute, &QLocalServer::newConnection, &mute, [&mute] {
        while (QLocalSocket *connection = mute.nextPendingConnection()) {
            connection->readAll();
            connection->disconnectFromServer();
        }
    });
    const test::DiagnosticCapture log;
    EXPECT_FALSE(handOverAndWait(socket, QUrl(u"brindlewick://planner"_s)));
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 1);

    // Its socket stays its own: the start that runs does not take it over.
    const LocalDeepLinkSource second(socket, QUrl());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(mute.isListening());
}

TEST_F(HandOver, ASocketLeftByACrashedProgramIsTakenOver)
{
    QFile leftOver(socket);
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    ASSERT_FALSE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://planner"_s)));

    LocalDeepLinkSource running(socket, QUrl());
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(handOverAndWait(socket, QUrl(u"brindlewick://planner"_s)));
}

TEST_F(HandOver, WithoutASocketOnlyTheLaunchLinkArrives)
{
    test::DiagnosticCapture log;
    LocalDeepLinkSource running(folder.filePath(u"missing/folder/links"_s), QUrl(u"brindlewick://planner"_s));
    EXPECT_FALSE(running.isListening());
    QSignalSpy received(&running, &LocalDeepLinkSource::linkReceived);
    QSignalSpy errors(&running, &LocalDeepLinkSource::streamError);
    QString error;
    EXPECT_TRUE(running.start(&error));
    EXPECT_EQ(linksIn(received), QList<QUrl> { QUrl(u"brindlewick://planner"_s) });
    EXPECT_EQ(errors.size(), 1);
}

// Sets an environment variable, or removes it for an empty value, for the scope.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedVariable()
    {
        m_had ? qputenv(m_name, m_old) : qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(SocketName, IsPerSessionAndLibraryFolder)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString runtime = base.filePath(u"runtime"_s);
    const QString temporary = base.filePath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(temporary));
    const ScopedVariable tmp("TMPDIR", QFile::encodeName(temporary));
    const QString home = base.filePath(u"home/Documents/Brindlewick"_s);
    const QString otherHome = base.filePath(u"other/Documents/Brindlewick"_s);

    for (const bool inSession : { true, false }) {
        SCOPED_TRACE(inSession ? "with a runtime folder" : "without a runtime folder");
        const ScopedVariable session("XDG_RUNTIME_DIR", inSession ? QFile::encodeName(runtime) : QByteArray());
        const QString name = LocalDeepLinkSource::socketName(home);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(name.startsWith(inSession ? runtime : temporary)) << name.toStdString();
        EXPECT_EQ(LocalDeepLinkSource::socketName(home + u"/"_s), name) << "the same folder, however written";
        EXPECT_NE(LocalDeepLinkSource::socketName(otherHome), name);
        if (!inSession) {
            // The folder is this user's alone.
            const QFileInfo folder(QFileInfo(name).absolutePath());
            EXPECT_EQ(folder.ownerId(), ::getuid());
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            EXPECT_EQ(folder.permissions() & others, QFile::Permissions());
        }
    }
}

TEST(SocketName, WithoutARuntimeFolderAFolderOthersMayEnterIsNotUsed)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const ScopedVariable tmp("TMPDIR", QFile::encodeName(temporary.path()));
    const ScopedVariable session("XDG_RUNTIME_DIR", QByteArray());
    const QString library = temporary.filePath(u"Documents"_s);
    const QString name = LocalDeepLinkSource::socketName(library);
    ASSERT_FALSE(name.isEmpty());
    const QString folder = QFileInfo(name).absolutePath();
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther));

    const test::DiagnosticCapture log;
    EXPECT_EQ(LocalDeepLinkSource::socketName(library), QString());
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 1);
}

TEST(LaunchLink, IsTheFirstAbsoluteUrlAmongTheArguments)
{
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s }), QUrl());
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s, u"notes.txt"_s, u"/home/me/x"_s }), QUrl());
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s, u"file:///tmp/x"_s, u"brindlewick://recipe/a"_s, u"https://x.org"_s }),
        QUrl(u"brindlewick://recipe/a"_s));
}

// The program's environment over a home folder of its own; without a session, no runtime folder, so
// the socket's folder of our own is made in the temporary folder, the home's own unless given.
QProcessEnvironment isolatedEnvironment(const QString &home, bool inSession, QString temporary = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, home);
    // The socket form: the session-bus form has tests of its own. Without an address the bus library
    // would start a bus for the X display, if there is one.
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    environment.remove(u"DISPLAY"_s);
    if (inSession) {
        environment.insert(u"XDG_RUNTIME_DIR"_s, home);
    } else {
        environment.remove(u"XDG_RUNTIME_DIR"_s);
    }
    if (temporary.isEmpty()) {
        temporary = QDir(home).filePath(u"tmp"_s);
        QDir().mkpath(temporary);
    }
    environment.insert(u"TMPDIR"_s, temporary);
    for (const auto *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
        environment.remove(QString::fromLatin1(variable));
    }
    return environment;
}

bool waitForOutput(QProcess &program, QByteArray &output, const QByteArray &wanted, int timeoutMillis)
{
    const QDeadlineTimer deadline(timeoutMillis);
    while (!output.contains(wanted) && program.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        program.waitForReadyRead(int(deadline.remainingTime()));
        output += program.readAll();
    }
    return output.contains(wanted);
}

constexpr QByteArrayView firstFrame = "[Window] First frame shown";

// One start of the real program, ended when it goes.
struct ProgramRun
{
    QProcess process;
    QByteArray output;

    ProgramRun(const QProcessEnvironment &environment, const QStringList &arguments = {})
    {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(BRINDLEWICK_PROGRAM), arguments);
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(30'000);
        }
    }
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool waitFor(QByteArrayView wanted, int timeoutMillis = 60'000)
    {
        return waitForOutput(process, output, wanted.toByteArray(), timeoutMillis);
    }
};

// The real program, started twice with a home folder of its own, in a session and without one: the
// second start hands its link to the first, which confirms it, and ends without a window.
TEST(HandOverProgram, ASecondStartHandsItsLinkToTheRunningProgram)
{
    for (const bool inSession : { true, false }) {
        SCOPED_TRACE(inSession ? "with a runtime folder" : "without a runtime folder");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ProgramRun first(isolatedEnvironment(home.path(), inSession));
        ASSERT_TRUE(first.process.waitForStarted(10'000)) << first.process.errorString().toStdString();
        ASSERT_TRUE(first.waitFor(firstFrame)) << first.output.toStdString();

        ProgramRun second(isolatedEnvironment(home.path(), inSession), { u"brindlewick://recipe/abc?servings=4"_s });
        ASSERT_TRUE(second.process.waitForFinished(30'000));
        const QByteArray secondOutput = second.process.readAll();
        EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.process.exitCode(), 0);
        EXPECT_FALSE(secondOutput.contains(firstFrame.toByteArray())) << secondOutput.toStdString();

        EXPECT_TRUE(first.waitFor("[DeepLink] received 1 item from another start of the program", 10'000)) << first.output.toStdString();
        first.process.terminate();
        ASSERT_TRUE(first.process.waitForFinished(30'000));
        EXPECT_EQ(first.process.exitCode(), 0);
    }
}

// Without a runtime folder, a start with another home (another session of the same user, a test) once
// handed its link to the program of the first home and ended, with no window and no message: both
// found one socket in the temporary folder they share.
TEST(HandOverProgram, AStartWithAnotherHomeRunsAProgramOfItsOwn)
{
    QTemporaryDir home;
    QTemporaryDir otherHome;
    QTemporaryDir temporary;
    ASSERT_TRUE(home.isValid() && otherHome.isValid() && temporary.isValid());
    ProgramRun first(isolatedEnvironment(home.path(), false, temporary.path()));
    ASSERT_TRUE(first.waitFor(firstFrame)) << first.output.toStdString();

    ProgramRun second(isolatedEnvironment(otherHome.path(), false, temporary.path()), { u"brindlewick://planner"_s });
    EXPECT_TRUE(second.waitFor(firstFrame)) << second.output.toStdString();
    first.output += first.process.readAll();
    EXPECT_FALSE(first.output.contains("received 1 item")) << first.output.toStdString();
}

} // namespace
} // namespace bw
