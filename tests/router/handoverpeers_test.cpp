/*
 * Runs starts of the program against each other, over the session bus and over a local socket, and
 * checks which one becomes the program and which items reach it. The crash and race tests drive a
 * small helper process through Peer, which gathers the helper's output so that a test can wait for
 * a line of text instead of sleeping. One further test starts the real program, and the
 * ForwardedInput tests keep client, endpoint and dispatcher inside the test process to send
 * thousands of random lists. Who shares an endpoint follows from the library and runtime folders,
 * so fixtures make temporary ones of their own. Cases over the bus are skipped unless hasOwnBus()
 * finds a bus meant for the tests.
 */
#include "app/platform/launchitems.h"
#include "app/platform/localdeeplinksource.h"
#include "app/platform/sessionbuslinks.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/utils/buildsettings.h"
#include "app/utils/seededrandom.h"
#include "tests/router/routertesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <set>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The transport a case runs on. It decides the environment of the child processes and, where an
// endpoint is built inside the test, which class is used for it.
enum class Form { Bus, Socket };

// Callers index lists with the result and pass the list's size as bound, so it has to stay below
// bound. A negative bound would turn into a huge one in the cast.
int draw(SeededRandom &random, int bound)
{
    return int(random.nextInt(quint32(bound)));
}

std::string nameOf(Form form)
{
    return form == Form::Bus ? "over the session bus" : "over the socket";
}

// The variable counts as soon as it is set, even to an empty value. Bus names are visible to the
// whole session, so without a bus of the tests' own the cases would meet whatever else runs there.
bool hasOwnBus()
{
    return !qEnvironmentVariableIsSet("BRINDLEWICK_NO_DBUS_RUN_SESSION") && QDBusConnection::sessionBus().isConnected();
}

// The peers' environment: the socket form has no bus address, so its starts fall back to the socket
// in a runtime folder of the test's own.
QProcessEnvironment environmentOf(Form form, const QString &runtime)
{
    // Starting from the test's own environment passes the bus address on to the child, which the
    // bus form needs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set in both forms. The socket tests pass the same folder to socketName(), so test and child
    // arrive at the same path.
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    if (form == Form::Socket) {
        // Without an address the bus library would start a bus for the X display, if there is one.
        environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        environment.remove(u"DISPLAY"_s);
    }
    return environment;
}

// One start of the hand-over, ended when it goes.
struct Peer
{
    QProcess process;
    // Everything read so far. Reading drains the process, so text that came along while a test
    // waited for another line has to be kept here: a peer can write a received link before its
    // running line, and the race test asks for them in the opposite order.
    QByteArray output;

    // The library folder becomes the helper's first argument and the items follow it. The start is
    // asynchronous, so a helper that cannot be started shows up later, as a wait that fails.
    Peer(const QProcessEnvironment &environment, const QString &library, const QStringList &items = {})
    {
        process.setProcessEnvironment(environment);
        // Merged channels bring the helper's own lines and its diagnostics into one buffer, so a
        // search or a count covers both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(BRINDLEWICK_HANDOVER_PEER), QStringList { library } + items);
    }
    ~Peer()
    {
        // A peer left alive would keep the endpoint, and the next start on the same folder would
        // hand over to it. A kill does not depend on the peer still answering.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10'000);
        }
    }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // Tells whether the text has appeared at any time since the start, not just during this call.
    // It returns early with false when the process ends without having written it.
    bool waitFor(const QByteArray &wanted, int timeoutMillis = 10'000)
    {
        const QDeadlineTimer deadline(timeoutMillis);
        // Reading before the loop lets text that has already arrived count without a wait.
        output += process.readAll();
        while (!output.contains(wanted) && !deadline.hasExpired()) {
            if (process.state() == QProcess::NotRunning) {
                // The last lines can arrive together with the end of the process, so they are
                // fetched before giving up.
                output += process.readAll();
                break;
            }
            // Waits in slices of at most 200 ms, so that the state and the deadline are looked at
            // again. With 50 ms left the slice is 50 ms.
            process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 200)));
            output += process.readAll();
        }
        return output.contains(wanted);
    }
    // The helper writes this line after its endpoint's start() succeeded. One that handed its
    // items over returns before that point and never writes it.
    bool running()
    {
        return waitFor("[Peer] running");
    }
    // A crash gives false whatever the exit code says, because the exit status must be normal as
    // well.
    bool endsWith(int exitCode, int timeoutMillis = 10'000)
    {
        // waitForFinished() returns false for a process that has already ended, so the state is
        // asked first. That also makes a timeout of 0 usable for a process known to be gone.
        const bool ended = process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMillis);
        output += process.readAll();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == exitCode;
    }
};

// Each case gets new runtime and library folders, so its endpoint is not shared with another case.
class Peers : public ::testing::TestWithParam<Form>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Form::Bus && !hasOwnBus()) {
            GTEST_SKIP() << "No session bus of the test's own; CTest runs this test inside dbus-run-session";
        }
        ASSERT_TRUE(runtime.isValid() && library.isValid());
    }

    QTemporaryDir runtime;
    QTemporaryDir library;
    // Has to stay below runtime: members are initialised in the order of their declaration, and
    // this initialiser reads runtime's path.
    QProcessEnvironment environment = environmentOf(GetParam(), runtime.path());
};

// A lock file as QLockFile writes it, of a process that is gone: one of this process's own, with the
// other process's id.
void leaveStaleLock(const QString &path, qint64 deadProcess)
{
    QTemporaryDir scratch;
    QByteArray contents;
    {
        // The lock is held while its file is read, since QLockFile removes the file on unlocking.
        QLockFile own(scratch.filePath(u"own.lock"_s));
        ASSERT_TRUE(own.lock());
        QFile written(scratch.filePath(u"own.lock"_s));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        contents = written.readAll();
    }
    // The process id is the first line, and the rest is kept, because it describes this machine
    // and QLockFile looks at it too when it judges a lock stale. With 99 as the dead process,
    // "4711", a newline and the rest become "99", the same newline and the same rest.
    contents = QByteArray::number(deadProcess) + contents.mid(contents.indexOf('\n'));
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(contents);
}

// SIGKILL lets no destructor run, so each round starts among the leftovers of the one before. On
// the bus the name goes with the killed process's connection; on the socket form the file stays
// and has to be taken over.
TEST_P(Peers, AfterACrashTheNextStartIsTheProgram)
{
    const QString socket = LocalDeepLinkSource::socketName(library.path(), runtime.path());
    for (int restart = 0; restart < 100; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        Peer program(environment, library.path(), { u"brindlewick://recipe/r"_s + QString::number(restart) });
        // Leftovers of the previous round may not hold a start up for 10 seconds or more.
        const QDeadlineTimer deadline(10'000);
        ASSERT_TRUE(program.running()) << program.output.toStdString();
        EXPECT_FALSE(deadline.hasExpired());
        // Read before the kill, because QProcess reports 0 once the process has ended.
        const qint64 killed = program.process.processId();
        ::kill(pid_t(killed), SIGKILL);
        // Waiting also reaps the child. Until then its id still exists, and a lock naming it would
        // not look like that of a dead process.
        ASSERT_TRUE(program.process.waitForFinished(10'000));
        if (GetParam() == Form::Socket) {
            // The socket stays behind, and a lock as a start killed while it held it leaves it.
            ASSERT_TRUE(QFile::exists(socket));
            leaveStaleLock(socket + u".lock"_s, killed);
        }
    }
    // Meets what the hundredth kill left behind.
    Peer last(environment, library.path());
    EXPECT_TRUE(last.running()) << last.output.toStdString();
}

TEST_P(Peers, OfTwoStartsAtOnceOneIsTheProgramAndTheOtherHandsOver)
{
    for (int race = 0; race < 200; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        // The race number goes into both links, so a received line can be matched to its round and
        // its sender.
        const QString a = u"brindlewick://recipe/a"_s + QString::number(race);
        const QString b = u"brindlewick://recipe/b"_s + QString::number(race);
        Peer first(environment, library.path(), { a });
        Peer second(environment, library.path(), { b });
        // One of them ends with 0 once the other confirmed its link; the other runs and has both.
        QDeadlineTimer deadline(10'000);
        // Ends when the first of the two is gone, looking at them in turn for 10 ms each.
        while (first.process.state() != QProcess::NotRunning && second.process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            first.process.waitForFinished(10);
            second.process.waitForFinished(10);
        }
        // The other outcomes fail below. If neither ended, second is taken as the ended one and
        // endsWith(0, 0) is false; if both ended, second is taken as the program and running() is
        // false.
        Peer &ended = first.process.state() == QProcess::NotRunning ? first : second;
        Peer &program = &ended == &first ? second : first;
        ASSERT_TRUE(ended.endsWith(0, 0)) << ended.output.toStdString() << " exit code " << ended.process.exitCode();
        ASSERT_TRUE(program.running()) << program.output.toStdString();
        // One of the two links is the program's own launch item and the other was handed over.
        // Which is which depends on who won, so both are expected from the same process.
        EXPECT_TRUE(program.waitFor("[Peer] received " + a.toUtf8()));
        EXPECT_TRUE(program.waitFor("[Peer] received " + b.toUtf8())) << program.output.toStdString();
        EXPECT_EQ(program.process.state(), QProcess::Running);
        program.process.terminate();
        // The end is awaited before the next round: with this program still there, both new starts
        // would hand over to it and neither would stay.
        ASSERT_TRUE(program.process.waitForFinished(10'000));
    }
}

// A live program's endpoint is never taken: a start that finds it listening (as one that raced past an
// empty probe finds it under the lock) hands its link over to it.
TEST_P(Peers, ALiveEndpointKeepsItsProgram)
{
    Peer program(environment, library.path());
    ASSERT_TRUE(program.running()) << program.output.toStdString();
    if (GetParam() == Form::Socket) {
        // Built directly, without a handOver() before it, which is the position of a start whose
        // probe found nobody.
        const LocalDeepLinkSource racer(LocalDeepLinkSource::socketName(library.path(), runtime.path()), QStringList { u"brindlewick://recipe/raced"_s });
        EXPECT_TRUE(racer.wasTakenFirst());
        EXPECT_FALSE(racer.isListening());
    } else {
        // Uses the test process's own connection. A bus name belongs to one connection, so this
        // one competes with the peer's.
        const SessionBusLinks racer(QDBusConnection::sessionBus(), SessionBusLinks::busName(buildsettings::appId.toString(), library.path(), false), {});
        EXPECT_TRUE(racer.wasTakenFirst());
    }
    // The racer is already destroyed here, so this hand-over also shows that its destructor left
    // the running program's endpoint in place.
    Peer later(environment, library.path(), { u"brindlewick://recipe/later"_s });
    EXPECT_TRUE(later.endsWith(0)) << later.output.toStdString();
    EXPECT_TRUE(program.waitFor("[Peer] received brindlewick://recipe/later")) << program.output.toStdString();
}

// The last argument supplies the suffix of the test name. GoogleTest accepts letters, digits and
// underscores there, hence the single words.
INSTANTIATE_TEST_SUITE_P(
    HandOver, Peers, ::testing::Values(Form::Bus, Form::Socket), [](const auto &info) { return info.param == Form::Bus ? "Bus" : "Socket"; });

// The program holds the endpoint but its event loop never answers (it hangs): a later start waits its
// five seconds, ends with 1 and one line, and no second program runs.
TEST(HandOverUnanswered, ALaterStartEndsInFailure)
{
    if (!hasOwnBus()) {
        GTEST_SKIP() << "No session bus of the test's own; CTest runs this test inside dbus-run-session";
    }
    QTemporaryDir runtime;
    QTemporaryDir library;
    const QString name = SessionBusLinks::busName(buildsettings::appId.toString(), library.path(), false);
    // An object of this thread, whose loop the wait below blocks.
    QObject hung;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.registerObject(SessionBusLinks::objectPath(name), SessionBusLinks::interfaceName.toString(), &hung, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(name));
    Peer later(environmentOf(Form::Bus, runtime.path()), library.path(), { u"brindlewick://recipe/r1"_s });
    // 15 seconds leave room for the five-second wait plus the start itself. The wait inside
    // endsWith() runs no event loop in this thread, so the hung object stays silent; a wait that
    // processes events could let it answer.
    EXPECT_TRUE(later.endsWith(1, 15'000)) << later.output.toStdString();
    EXPECT_FALSE(later.output.contains("[Peer] running")) << later.output.toStdString();
    EXPECT_EQ(later.output.count("[DeepLink]"), 1) << later.output.toStdString();
    // The session bus connection is shared by the whole test process and outlives this test, so
    // the name would stay taken. The object is a local about to be destroyed.
    bus.unregisterService(name);
    bus.unregisterObject(SessionBusLinks::objectPath(name));
}

// The real program over the bus: a later start on the same home hands its link to it and ends with 0
// without a window; a start with another home in the same session runs a program of its own.
TEST(HandOverProgramOverTheBus, ALaterStartHandsOverAndAnotherLibraryRunsItsOwn)
{
    if (!hasOwnBus()) {
        GTEST_SKIP() << "No session bus of the test's own; CTest runs this test inside dbus-run-session";
    }
    QTemporaryDir home;
    QTemporaryDir otherHome;
    ASSERT_TRUE(home.isValid() && otherHome.isValid());
    // HOME gives each run a library folder of its own. The XDG variables are removed because they
    // take precedence over HOME and would lead both homes to the same folders.
    const auto environmentOver = [](const QString &folder) {
        QProcessEnvironment environment = environmentOf(Form::Bus, folder);
        environment.insert(u"HOME"_s, folder);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
            environment.remove(QString::fromLatin1(variable));
        }
        return environment;
    };
    const QByteArray firstFrame = "[Window] First frame shown";
    const auto start = [](QProcess &process, const QProcessEnvironment &environment, const QStringList &arguments) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(BRINDLEWICK_PROGRAM), arguments);
    };
    const auto waitFor = [](QProcess &process, QByteArray &output, const QByteArray &wanted) {
        const QDeadlineTimer deadline(60'000);
        while (!output.contains(wanted) && process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            process.waitForReadyRead(200);
            output += process.readAll();
        }
        return output.contains(wanted);
    };
    QProcess first;
    QByteArray firstOutput;
    start(first, environmentOver(home.path()), {});
    // The second start has to wait for this. Started together, either of them could become the
    // program.
    ASSERT_TRUE(waitFor(first, firstOutput, firstFrame)) << firstOutput.toStdString();

    QProcess second;
    start(second, environmentOver(home.path()), { u"brindlewick://recipe/abc"_s });
    ASSERT_TRUE(second.waitForFinished(30'000));
    const QByteArray secondOutput = second.readAll();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(secondOutput.contains(firstFrame)) << secondOutput.toStdString();
    // The message may arrive after the second start has ended, so it is waited for rather than
    // searched once.
    EXPECT_TRUE(waitFor(first, firstOutput, "[DeepLink] received 1 item from another start of the program")) << firstOutput.toStdString();

    QProcess other;
    QByteArray otherOutput;
    start(other, environmentOver(otherHome.path()), { u"brindlewick://planner"_s });
    EXPECT_TRUE(waitFor(other, otherOutput, firstFrame)) << otherOutput.toStdString();
    // Fetches what came in while the other program started. The count of 1 is the hand-over from
    // second; a link that strayed here from the other home would make it 2.
    firstOutput += first.readAll();
    EXPECT_EQ(firstOutput.count("[DeepLink] received"), 1) << firstOutput.toStdString();

    for (QProcess *program : { &other, &first }) {
        program->terminate();
        // An EXPECT, so that a program that ignores the request is still killed below and the next
        // one in the list gets its turn.
        EXPECT_TRUE(program->waitForFinished(30'000));
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(10'000);
        }
    }
}

// Random argument lists through the real client and endpoint to a running dispatcher: nothing routes
// that is not the route of an item handed over, no file opens that is not a known regular file handed
// over, no item over 1 MiB gets through, and the endpoint still answers at the end.
class ForwardedInput : public ::testing::TestWithParam<Form>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Form::Bus && !hasOwnBus()) {
            GTEST_SKIP() << "No session bus of the test's own; CTest runs this test inside dbus-run-session";
        }
        ASSERT_TRUE(folder.isValid());
        const QDir dir(folder.path());
        for (const char *name : { "a.mxp", "b.paprikarecipes", "c.cook", "d.txt", "e.pages" }) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Title\n");
        }
        // A folder with the same extension as a.mxp: a check of the name alone could not tell the
        // two apart.
        ASSERT_TRUE(dir.mkdir(u"folder.mxp"_s));
        // The same function judges the arrived files again in the test.
        dispatcher.setOpenableFiles(&fileimport::hasKnownExtension);
    }

    // Picks one of eight kinds of item with equal weight, from well-formed links to broken text.
    // The choices come from the given generator, so they repeat with its seed.
    QString randomItem(SeededRandom &random) const
    {
        // The https entry carries "code=x", the text that the test later looks for in the log.
        static const QStringList fixed {
            u"brindlewick://recipe/r1"_s,
            u"brindlewick://recipe/x%2Fedit"_s,
            u"brindlewick://recipe/../settings"_s,
            u"https://example.com/a?code=x"_s,
            u"javascript:alert(1)"_s,
            u"brindlewick://shopping"_s,
            u"brindlewick://family/join/F1a2B3c4"_s,
            u"brindlewick://kroger-callback?code=abc"_s,
            u"file:///dev/null"_s,
            u"/dev/zero"_s,
            u"mailto:a@b.c"_s,
            u"data:text/html,<b>x</b>"_s,
            u"brindlewick://clip?url=https%3A%2F%2Fexample.org"_s,
            u"%62rindlewick://recipe/r2"_s,
            u"brindlewick://recipe/r%00x"_s,
            u"brindlewick://recipe/\u0001\u007f"_s,
        };
        // SetUp() creates the first five as files and folder.mxp as a folder; missing.mxp does not
        // exist.
        const QStringList files { u"a.mxp"_s, u"b.paprikarecipes"_s, u"c.cook"_s, u"d.txt"_s, u"e.pages"_s, u"folder.mxp"_s, u"missing.mxp"_s };
        switch (draw(random, 8)) {
        case 0:
            return fixed[draw(random, int(fixed.size()))];
        case 1:
            return folder.filePath(files[draw(random, int(files.size()))]);
        case 2:
            return QUrl::fromLocalFile(folder.filePath(files[draw(random, int(files.size()))])).toString();
        case 3: {
            // Random bytes, as a start's argument decodes them: an argument holds no zero byte.
            QByteArray bytes(draw(random, 64), Qt::Uninitialized);
            for (char &byte : bytes) {
                // The draw gives 0 to 254, so the byte is 1 to 255.
                byte = char(1 + draw(random, 255));
            }
            return QString::fromLocal8Bit(bytes);
        }
        case 4: {
            // UTF-16 with lone surrogates.
            QString text = u"brindlewick://recipe/"_s;
            for (int i = draw(random, 16); i > 0; --i) {
                text += QChar(char16_t(draw(random, 0x10000)));
            }
            return text;
        }
        case 5:
            // Now and then a text of 2 MiB, or one just at the limit.
            if (draw(random, 50) == 0) {
                // The prefix has 21 characters, so the shorter text comes to exactly 1 MiB
                // (1,048,576 bytes, as it is plain ASCII) and the longer one to 2 MiB plus 21
                // bytes.
                return u"brindlewick://recipe/"_s + QString(draw(random, 2) == 0 ? 2 * 1024 * 1024 : 1024 * 1024 - 21, u'r');
            }
            return u"brindlewick://recipe/r"_s + QString::number(draw(random, 1000));
        case 6: {
            static const QStringList schemes { u"brindlewick"_s, u"BRINDLEWICK"_s, u"http"_s, u"https"_s, u"file"_s, u"ftp"_s, u"x-y.z+1"_s, u"c"_s };
            // The number after the percent sign is hexadecimal without padding: 65 gives the valid
            // escape %41, 5 gives the cut-off %5, and 255 gives %ff, which is not UTF-8.
            return schemes[draw(random, int(schemes.size()))] + u"://"_s + QString::number(draw(random, 100)) + u"/%"_s
                + QString::number(draw(random, 256), 16);
        }
        default:
            return QString::number(draw(random, 1000));
        }
    }

    QTemporaryDir folder;
    FakeClock clock { 1'000'000 };
    Router router { u"/"_s };
    // Holds on to the router and the clock, so it is declared after them and destroyed before
    // them.
    DeepLinkDispatcher dispatcher { router, clock };
};

TEST_P(ForwardedInput, NeverRoutesOrOpensWhatWasNotHandedOver)
{
    QTemporaryDir runtime;
    const QString socket = runtime.filePath(u"links"_s);
    const QString name = SessionBusLinks::busName(buildsettings::appId.toString(), folder.path(), false);
    // Declared before running, so that the endpoint is destroyed ahead of its connection even when
    // an assertion leaves the test early.
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> program;
    std::unique_ptr<DeepLinkSource> running;
    if (GetParam() == Form::Bus) {
        // Two named connections instead of the shared one, so the two sides face each other on the
        // bus as separate clients.
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"forwarding start"_s));
        program = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"running program"_s));
        running = std::make_unique<SessionBusLinks>(*program, name, QStringList());
    } else {
        running = std::make_unique<LocalDeepLinkSource>(socket, QStringList());
    }
    dispatcher.subscribe(*running);
    QSignalSpy files(&dispatcher, &DeepLinkDispatcher::fileArrived);
    const test::DiagnosticCapture log;

    // With a fixed seed, the list number in a failure message leads to the same draws in the next
    // run.
    SeededRandom random(98);
    int taken = 0;
    int refused = 0;
    for (int list = 0; list < 10'000; ++list) {
        QStringList items;
        // Gives 0 to 4 items. An empty list is a valid hand-over too and is expected to be taken.
        for (int i = draw(random, 5); i > 0; --i) {
            items.append(launchitems::itemOfArgument(randomItem(random), folder.path()));
        }
        bool tooLong = false;
        // What this list may cause, worked out before it is sent. The checks below ask that
        // whatever arrives is in these sets, not that everything in them arrives.
        QSet<QString> routes;
        QSet<QString> openable;
        for (const QString &item : items) {
            // One refused item is enough to refuse the whole list, including the good items beside
            // it.
            tooLong = tooLong || !launchitems::refusalOf(item).isEmpty();
            // The item as it travels: UTF-8, in which a lone surrogate cannot stay.
            const QUrl link = launchitems::linkOfItem(QString::fromUtf8(item.toUtf8()));
            if (const std::optional<QString> route = dispatcher.routeFor(link)) {
                routes.insert(*route);
            }
            if (const std::optional<QString> path = dispatcher.openableFileOf(link)) {
                openable.insert(*path);
            }
        }
        files.clear();
        // Brings the router back to the single location "/", so whatever follows it below came
        // from this list.
        router.go(u"/"_s);
        const bool handed = GetParam() == Form::Bus ? SessionBusLinks::handOver(*client, name, items, {}) == SessionBusLinks::HandOver::Taken
                                                    : LocalDeepLinkSource::handOver(socket, items) == LocalDeepLinkSource::HandOver::Taken;
        // Delivers what the endpoint has queued before the results are looked at.
        QCoreApplication::processEvents();
        // Checked both ways: a list with a refused item may not get through, and any other list
        // may not get lost.
        ASSERT_EQ(handed, !tooLong) << "list " << list;
        (handed ? taken : refused) += 1;
        for (const QString &location : testhelpers::locationsOf(router).mid(1)) {
            EXPECT_TRUE(routes.contains(location)) << "list " << list << " routed " << location.toStdString();
        }
        for (const QList<QVariant> &file : files) {
            EXPECT_TRUE(openable.contains(file.constFirst().toString())) << "list " << list;
            EXPECT_TRUE(fileimport::hasKnownExtension(file.constFirst().toString()));
        }
        if (!handed) {
            // A refused list leaves no partial effect: no file and no route, not even from its
            // acceptable items.
            EXPECT_TRUE(files.isEmpty());
            EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s });
        }
        // Past the 3 seconds in which a repeat is dropped.
        clock.advanceMillis(4'000);
    }
    // Guards against a run that proves nothing because one outcome never occurred. The 2 MiB text
    // turns up about once in 800 items, which makes some 25 among roughly 20,000, so refusals are
    // rare but expected.
    EXPECT_GT(refused, 0);
    EXPECT_GT(taken, 9'000);
    // The query of a link may hold a secret, so it must not appear in the log.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"code=x"_s)) << line.toStdString();
    }

    // It still answers.
    router.go(u"/"_s);
    // The same link may have been in the last list. It still routes, because the clock was moved
    // on at the end of that round.
    const QStringList last { u"brindlewick://recipe/r1"_s };
    ASSERT_TRUE(GetParam() == Form::Bus ? SessionBusLinks::handOver(*client, name, last, {}) == SessionBusLinks::HandOver::Taken
                                        : LocalDeepLinkSource::handOver(socket, last) == LocalDeepLinkSource::HandOver::Taken);
    QCoreApplication::processEvents();
    EXPECT_EQ(testhelpers::locationsOf(router), (QStringList { u"/"_s, u"/recipe/r1"_s }));
    // The endpoint goes first, while its connection is still open. The named connections are
    // closed by name afterwards, since Qt keeps them registered beyond the objects that refer to
    // them.
    running.reset();
    if (client) {
        client.reset();
        program.reset();
        QDBusConnection::disconnectFromBus(u"forwarding start"_s);
        QDBusConnection::disconnectFromBus(u"running program"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, ForwardedInput, ::testing::Values(Form::Bus, Form::Socket), [](const auto &info) { return info.param == Form::Bus ? "Bus" : "Socket"; });

} // namespace
} // namespace bw
