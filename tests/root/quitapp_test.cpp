#include "app/root/quitapp.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/filepreferences.h"
#include "tests/support/testfolders.h"

#include <QFile>
#include <QWindow>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The program's own end after a reset, in a child process: what it wrote just before is in the files
// once the process has gone, and it went with exit code 0.
TEST(QuitProgramTest, SavesThePreferencesAndTheLibraryAndExitsWithZero)
{
    const test::TestFolders folders;
    EXPECT_EXIT(
        {
            FilePreferences preferences(folders.folders());
            AppDatabase database(folders.folders());
            QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"INSERT INTO cookbooks (id, name) VALUES ('cb_last', 'Last')"_s); }));
            // Set last, so that only the writer's own save can have written it.
            preferences.setString(u"household_servings"_s, u"3"_s);
            QWindow window;
            window.show();
            quitProgram(&window, preferences, database);
        },
        testing::ExitedWithCode(0),
        "");

    const FilePreferences preferences(folders.folders());
    EXPECT_EQ(preferences.string(u"household_servings"_s), u"3"_s);
    AppDatabase database(folders.folders());
    EXPECT_EQ(QCoro::waitFor(database.run([](Executor &executor) {
        return executor.selectFirst(u"SELECT COUNT(*) FROM cookbooks WHERE id = 'cb_last'"_s)->values().first().toInteger();
    })),
        1);
}

} // namespace
} // namespace bw
