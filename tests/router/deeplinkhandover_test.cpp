#include "app/platform/localdeeplinksource.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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

class HandOver : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString socket = folder.filePath(u"links"_s);
};

TEST_F(HandOver, WithoutARunningProgramNobodyTakesTheLink)
{
    EXPECT_FALSE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://recipe/abc"_s)));
}

TEST_F(HandOver, TheRunningProgramReceivesTheLinksOfLaterStarts)
{
    test::DiagnosticCapture log;
    LocalDeepLinkSource running(socket, QUrl(u"brindlewick://shopping"_s));
    ASSERT_TRUE(running.isListening());
    QSignalSpy received(&running, &LocalDeepLinkSource::linkReceived);

    // A link handed over before the application subscribes waits for it, after the launch link.
    ASSERT_TRUE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://recipe/abc?servings=4"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.linesOf(u"DeepLink").isEmpty(); }));
    EXPECT_TRUE(received.isEmpty());
    QString error;
    ASSERT_TRUE(running.start(&error));
    EXPECT_EQ(linksIn(received), (QList<QUrl> { QUrl(u"brindlewick://shopping"_s), QUrl(u"brindlewick://recipe/abc?servings=4"_s) }));

    // A start without a link hands over nothing to open.
    ASSERT_TRUE(LocalDeepLinkSource::handOver(socket, QUrl()));
    ASSERT_TRUE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://planner"_s)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }));
    EXPECT_EQ(linksIn(received).constLast(), QUrl(u"brindlewick://planner"_s));
    EXPECT_EQ(log.linesOf(u"DeepLink").size(), 2);
}

TEST_F(HandOver, ASocketLeftByACrashedProgramIsTakenOver)
{
    QFile leftOver(socket);
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    ASSERT_FALSE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://planner"_s)));

    LocalDeepLinkSource running(socket, QUrl());
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(LocalDeepLinkSource::handOver(socket, QUrl(u"brindlewick://planner"_s)));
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

TEST(LaunchLink, IsTheFirstAbsoluteUrlAmongTheArguments)
{
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s }), QUrl());
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s, u"notes.txt"_s, u"/home/me/x"_s }), QUrl());
    EXPECT_EQ(LocalDeepLinkSource::linkFromArguments({ u"brindlewick"_s, u"file:///tmp/x"_s, u"brindlewick://recipe/a"_s, u"https://x.org"_s }),
        QUrl(u"brindlewick://recipe/a"_s));
}

QProcessEnvironment isolatedEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_RUNTIME_DIR"_s, home);
    for (const auto *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
        environment.remove(QString::fromLatin1(variable));
    }
    return environment;
}

bool waitForOutput(QProcess &program, QByteArray &output, const QByteArray &wanted, int timeoutMillis)
{
    const QDeadlineTimer deadline(timeoutMillis);
    while (!output.contains(wanted) && program.state() == QProcess::Running && !deadline.hasExpired()) {
        program.waitForReadyRead(int(deadline.remainingTime()));
        output += program.readAll();
    }
    return output.contains(wanted);
}

// The real program, started twice with a home folder of its own: the second start hands its link to
// the first and ends at once, without a window.
TEST(HandOverProgram, ASecondStartHandsItsLinkToTheRunningProgram)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess first;
    first.setProcessEnvironment(isolatedEnvironment(home.path()));
    first.setProcessChannelMode(QProcess::MergedChannels);
    first.start(QStringLiteral(BRINDLEWICK_PROGRAM), {});
    ASSERT_TRUE(first.waitForStarted(10'000)) << first.errorString().toStdString();
    QByteArray firstOutput;
    ASSERT_TRUE(waitForOutput(first, firstOutput, "[Window] First frame shown", 60'000)) << firstOutput.toStdString();

    QProcess second;
    second.setProcessEnvironment(isolatedEnvironment(home.path()));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral(BRINDLEWICK_PROGRAM), { u"brindlewick://recipe/abc?servings=4"_s });
    ASSERT_TRUE(second.waitForFinished(30'000));
    const QByteArray secondOutput = second.readAll();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(secondOutput.contains("First frame shown")) << secondOutput.toStdString();

    EXPECT_TRUE(waitForOutput(first, firstOutput, "[DeepLink] received a link from another start of the program", 10'000)) << firstOutput.toStdString();
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30'000));
    EXPECT_EQ(first.exitCode(), 0);
}

} // namespace
} // namespace bw
