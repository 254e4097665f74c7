#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The real program, started the way a user starts it, only without a screen and with a home folder
// of its own so the run cannot touch anybody's recipes.
class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
    }

    [[nodiscard]] QString homePath(const QString &relative) const
    {
        return QDir(m_home.path()).filePath(relative);
    }

    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"HOME"_s, m_home.path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, m_home.path());
        for (const auto *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" }) {
            environment.remove(QString::fromLatin1(variable));
        }
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(QStringLiteral(BRINDLEWICK_PROGRAM), {});
        ASSERT_TRUE(m_program.waitForStarted(10'000)) << m_program.errorString().toStdString();
    }

    bool waitFor(const QByteArray &line)
    {
        while (!m_output.contains(line) && m_program.state() == QProcess::Running && !m_deadline.hasExpired()) {
            m_program.waitForReadyRead(int(m_deadline.remainingTime()));
            m_output += m_program.readAll();
        }
        return m_output.contains(line);
    }

    // Asks the program to quit and expects it to end cleanly, without a QML warning or an uncaught error.
    void quitCleanly()
    {
        m_program.terminate();
        ASSERT_TRUE(m_program.waitForFinished(30'000)) << "the program did not quit when asked";
        m_output += m_program.readAll();

        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program.exitCode(), 0);
        // QML errors and warnings are written as "[QML] " lines with the file they come from.
        EXPECT_FALSE(m_output.contains("[QML]")) << m_output.toStdString();
        EXPECT_FALSE(m_output.contains("qrc:/")) << m_output.toStdString();
        EXPECT_FALSE(m_output.contains("[Uncaught]")) << m_output.toStdString();
    }

    QTemporaryDir m_home;
    QProcess m_program;
    QByteArray m_output;
    QDeadlineTimer m_deadline { 60'000 };
};

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// It shows its window with the splash screen, which plays for 2.8 seconds and then hands over to the
// home route. With an empty keyring it starts signed out without asking the backend anything, so the
// account says nothing.
TEST_F(Startup, ProgramShowsTheSplashThenHomeAndQuitsCleanlyWhenAsked)
{
    start();
    ASSERT_TRUE(waitFor("[Window] First frame shown")) << m_output.toStdString();
    ASSERT_TRUE(waitFor("[Init] Splash screen ended")) << m_output.toStdString();
    EXPECT_LT(m_output.indexOf("[Window] First frame shown"), m_output.indexOf("[Init] Splash screen ended"));
    EXPECT_FALSE(m_output.contains("[Auth]")) << m_output.toStdString();
    quitCleanly();
}

// Both used to keep the program from starting, or to be taken over: a preferences file nested a million
// levels deep crashed every start, and another application's SQLite file became a library.
TEST_F(Startup, ADeeplyNestedPreferencesFileAndAForeignLibraryStillLetTheProgramStart)
{
    const QString support = homePath(u".local/share/Kestrane/Brindlewick"_s);
    const QString documents = homePath(u"Documents/Brindlewick"_s);
    ASSERT_TRUE(QDir().mkpath(support) && QDir().mkpath(documents));
    QFile preferences(support + u"/preferences.json"_s);
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write("{\"zoom\": "_ba + QByteArray(1'000'000, '[') + QByteArray(1'000'000, ']') + "}"_ba);
    preferences.close();
    const QString library = documents + u"/brindlewick.sqlite"_s;
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(library.toUtf8().constData(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  handle, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('buy flour');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(handle);
    const QByteArray before = contentsOf(library);

    start();
    ASSERT_TRUE(waitFor("[Init] The library could not be read")) << m_output.toStdString();
    quitCleanly();

    EXPECT_TRUE(m_output.contains("[Preferences]")) << m_output.toStdString();
    EXPECT_EQ(QDir(support).entryList({ u"preferences.json.damaged-*"_s }, QDir::Files).size(), 1);
    EXPECT_TRUE(contentsOf(library) == before) << "another application's file is left as it was";
    EXPECT_EQ(QDir(documents).entryList(QDir::Files), QStringList { u"brindlewick.sqlite"_s });
}

} // namespace
