/*
 * Checks that wiping device data removes what the program put there and spares the files beside
 * it. The fixture starts signed in, with secrets and preferences stored, and its helpers create
 * files and links whose paths the tests look up afterwards. Most tests run wipe(), which deletes
 * files and also clears the preferences, the grocery link and the sign-in. Others call the static
 * wipeFiles(), which returns its problems as a list instead of logging them. photoPaths() is
 * tested on its own and gathers image paths from the database, the kind of list wipe() takes.
 */
#include "app/services/device_data_wiper/devicedatawiper.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/account/authnotifier.h"
#include "app/services/grocery/groceryservice.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/readonlypath.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// AuthNotifier needs sync marks to be built; here clearing them finishes at once and changes
// nothing.
class NoSyncMarks final : public account::SyncMarks
{
public:
    [[nodiscard]] QCoro::Task<> clearLastSyncAt() override
    {
        // Needed even with nothing to do: it makes the function a coroutine, and so gives the
        // caller a task.
        co_return;
    }
};

// The fixture stores a value under each of these keys before a test runs, so a key that is missing
// after the wipe was really removed.
const QStringList grocerySecrets = { grocery::keys::cartToken.toString(),
    grocery::keys::cartRefreshToken.toString(),
    grocery::keys::tokenExpiry.toString(),
    grocery::keys::searchToken.toString(),
    grocery::keys::locationId.toString() };
const QStringList signInSecrets = { u"auth_jwt"_s, u"auth_user"_s, u"auth_provider"_s, u"last_bound_user_id"_s };

class DeviceDataWiperTest : public ::testing::Test
{
protected:
    // The body runs after the members further down are built, so it can already use session and
    // preferences. Each test begins with nine stored secrets (five for groceries, four for the
    // sign-in) and one preference each of boolean, integer and string.
    DeviceDataWiperTest()
    {
        session.signIn(u"user-1"_s, u"token-1"_s);
        for (const QString &key : grocerySecrets + signInSecrets) {
            session.store().preset(key, u"secret"_s);
        }
        preferences.setBoolean(u"default_recipes_offered"_s, true);
        preferences.setInteger(u"backup_last_at"_s, 1'000);
        preferences.setString(u"current_cookbook_user-1"_s, u"cb"_s);
    }

    QString documents(const QString &relative) const
    {
        return folders.folders().documents + u'/' + relative;
    }
    // A file with a few bytes, and the folders above it.
    static QString file(const QString &path)
    {
        // Opening for writing creates the file but not its folders. The path is returned so that a
        // list of expected paths can create its files as it is filled.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
        out.write("\xFF\xD8\xFF photo");
        return path;
    }
    // Returns nothing because ASSERT_TRUE only works in a void function. A failure leaves this
    // helper, but the calling test runs on.
    static void link(const QString &target, const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    }
    // exists() follows a link and says no when the target is missing, so a dangling link would
    // pass for deleted. The second check counts the link itself as still there.
    static bool present(const QString &path)
    {
        const QFileInfo entry(path);
        return entry.exists() || entry.isSymLink();
    }
    DeviceDataWiper wiper()
    {
        return DeviceDataWiper({ .folders = folders.folders(), .preferences = preferences, .grocery = groceryLink, .account = notifier });
    }

    // The order of the members matters: http is made from server, session from http and server,
    // notifier from session and syncMarks, groceryLink from session, clock and launcher. Moving
    // one above what it uses would pass on an object that is not built yet.
    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock;
    test::LocalHttpServer server { test::LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    NoSyncMarks syncMarks;
    account::AuthNotifier notifier { session.service(), syncMarks };
    FakeUrlLauncher launcher;
    grocery::GroceryService groceryLink { { .backend = session.service(), .store = session.store(), .clock = clock, .launcher = launcher }, {} };
    MemoryPreferences preferences;
};

TEST_F(DeviceDataWiperTest, PhotoPathsAreTheDistinctNamedPathsOfRecipesStepsAndCookbooks)
{
    AppDatabase database { folders.folders(), clock };
    QCoro::waitFor(database.run([](Executor &executor) {
        // Empty and NULL image paths both mean "no photo" and must not reach the result; each of
        // the three tables is tried with at least one of them.
        executor.execute(u"INSERT INTO cookbooks (id, name, image_path) VALUES ('cb1', 'One', '/p/cover.jpg'), ('cb2', 'Two', ''), ('cb3', 'Three', NULL)"_s);
        executor.execute(u"INSERT INTO recipes (id, cookbook_id, title, image_path) VALUES ('r1', 'cb1', 'A', '/p/a.jpg'), ('r2', 'cb1', 'B', ''), "
                         "('r3', 'cb1', 'C', NULL), ('r4', 'cb1', 'D', 'u1/server.jpg'), ('r5', 'cb1', 'E', '/p/shared.jpg')"_s);
        executor.execute(u"UPDATE recipes SET deleted_at = 1700000000 WHERE id = 'r4'"_s);
        // Recipe r5 already names /p/shared.jpg, so step s2 adds nothing: the path is listed once,
        // at the recipe's place. The expected order is recipes, then steps, then cookbooks,
        // although the cookbooks were inserted first.
        executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES ('s1', 'r1', 0, 'Stir', '/p/step.jpg'), "
                         "('s2', 'r1', 1, 'Bake', '/p/shared.jpg'), ('s3', 'r1', 2, 'Rest', '')"_s);
    }));
    // Photos of recipes in the trash go too: their rows are deleted with the rest.
    EXPECT_EQ(QCoro::waitFor(DeviceDataWiper::photoPaths(database)),
        (QStringList { u"/p/a.jpg"_s, u"u1/server.jpg"_s, u"/p/shared.jpg"_s, u"/p/step.jpg"_s, u"/p/cover.jpg"_s }));
    EXPECT_TRUE(log.linesOf(u"Wipe").isEmpty());

    // With its table renamed, the query for steps fails while the other two still work. Only
    // /p/step.jpg is lost; /p/shared.jpg stays because a recipe names it too.
    QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"ALTER TABLE steps RENAME TO steps_elsewhere"_s); }));
    EXPECT_EQ(
        QCoro::waitFor(DeviceDataWiper::photoPaths(database)), (QStringList { u"/p/a.jpg"_s, u"u1/server.jpg"_s, u"/p/shared.jpg"_s, u"/p/cover.jpg"_s }));
    const QStringList lines = log.linesOf(u"Wipe");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(u"[Wipe] Could not read photo paths of steps: "_s)) << lines[0].toStdString();
}

TEST_F(DeviceDataWiperTest, DeletesOnlyTheProgramsPhotosInsideImages)
{
    const QString base = folders.base();
    // The first group goes because of its folder, whatever the file is called. The next three go
    // by a name directly under "images", and COVER_2.JPEG shows that letter case does not count
    // there.
    const QStringList deleted = {
        file(documents(u"recipe_images/old/recipe_a.jpg"_s)),
        file(documents(u"images/book_scan/page.png"_s)),
        file(documents(u"images/community/c.jpg"_s)),
        file(documents(u"images/imported/i.jpg"_s)),
        file(documents(u"images/imported_pdf/p.jpg"_s)),
        file(documents(u"images/transferred/t.jpg"_s)),
        file(documents(u"images/recipe_1.jpg"_s)),
        file(documents(u"images/COVER_2.JPEG"_s)),
        file(documents(u"images/img_3.webp"_s)),
        // Named by a row, at any depth, whatever the name.
        file(documents(u"images/deep/er/chosen.png"_s)),
        file(documents(u"images/plain.jpg"_s)),
    };
    // Near misses of the name rule: recipe1.jpg has no underscore, recipe_.jpg has nothing after
    // it, and recipe_x.jpg.txt does not end as a photo does.
    const QStringList kept = {
        file(documents(u"images/notes.txt"_s)),
        file(documents(u"images/recipe1.jpg"_s)),
        file(documents(u"images/recipe_.jpg"_s)),
        file(documents(u"images/recipe_x.jpg.txt"_s)),
        file(documents(u"images/deep/er/unnamed.png"_s)),
        // A folder with a photo's name is not a photo.
        file(documents(u"images/recipe_dir.jpg/inner.jpg"_s)),
        file(base + u"/elsewhere/recipe_9.jpg"_s),
        file(documents(u"outside.jpg"_s)),
        file(base + u"/linked/target.jpg"_s),
        file(base + u"/linkedfolder/recipe_5.jpg"_s),
        file(base + u"/stepsoutside/keep.jpg"_s),
    };
    // Links inside "images" go as links; what they point at stays.
    link(base + u"/linked/target.jpg"_s, documents(u"images/link.jpg"_s));
    // "out" leads to a folder outside "images". The named path images/out/recipe_5.jpg looks as if
    // it were inside, but deleting it would remove a file from linkedfolder.
    link(base + u"/linkedfolder"_s, documents(u"images/out"_s));
    // "steps" is one of the program's own folders and is removed whole. If the removal followed
    // the link, keep.jpg would be lost.
    link(base + u"/stepsoutside"_s, documents(u"images/steps"_s));

    // Only the first two and link.jpg may be deleted. The others lie outside "images", get outside
    // through ".." or a link, resolve to a folder (deep/er/.. is "deep"), do not exist, or are no
    // local path at all.
    const QStringList named = {
        documents(u"images/deep/er/chosen.png"_s),
        documents(u"images/plain.jpg"_s),
        base + u"/elsewhere/recipe_9.jpg"_s,
        documents(u"images/../outside.jpg"_s),
        documents(u"images/link.jpg"_s),
        documents(u"images/out/recipe_5.jpg"_s),
        documents(u"images/deep/er/.."_s),
        documents(u"images/gone.jpg"_s),
        u"u1/server.jpg"_s,
        u"https://example.org/images/web.jpg"_s,
    };
    QCoro::waitFor(wiper().wipe(named));

    for (const QString &path : deleted) {
        EXPECT_FALSE(present(path)) << path.toStdString();
    }
    for (const QString &path : kept) {
        EXPECT_TRUE(present(path)) << path.toStdString();
    }
    EXPECT_FALSE(present(documents(u"recipe_images"_s)));
    EXPECT_FALSE(present(documents(u"images/link.jpg"_s)));
    // The link that stood in for "steps" went as a link.
    EXPECT_FALSE(present(documents(u"images/steps"_s)));
    // Unlike "steps", this link has no name the program uses and no row names it, so it stays.
    EXPECT_TRUE(present(documents(u"images/out"_s)));
    EXPECT_TRUE(QFileInfo(documents(u"images"_s)).isDir());
    // A path that no longer exists is skipped without a word.
    EXPECT_TRUE(log.linesOf(u"Wipe").isEmpty()) << log.linesOf(u"Wipe").join(u'\n').toStdString();
}

TEST_F(DeviceDataWiperTest, ImagesGoesWhenNothingIsLeftInIt)
{
    file(documents(u"images/recipe_1.jpg"_s));
    file(documents(u"images/steps/recipe_1_step_0.jpg"_s));
    const QString named = file(documents(u"images/mine/chosen.jpg"_s));
    // Removes all three photos and the "steps" folder, but not the emptied folder around the named
    // one.
    QCoro::waitFor(wiper().wipe({ named }));
    // "mine" is a folder the rows did not name; it keeps "images".
    EXPECT_TRUE(QFileInfo(documents(u"images/mine"_s)).isDir());
    // With "mine" out of the way, the next wipe can empty "images" and then remove it, while the
    // documents folder above it must remain.
    QDir(documents(u"images/mine"_s)).removeRecursively();

    file(documents(u"images/recipe_2.png"_s));
    QCoro::waitFor(wiper().wipe({}));
    EXPECT_FALSE(present(documents(u"images"_s)));
    EXPECT_TRUE(QFileInfo(folders.folders().documents).isDir());
}

TEST_F(DeviceDataWiperTest, RemovesTheScratchFilesAndTheKeptTransferBundle)
{
    const QString support = folders.folders().support;
    const QString temporary = folders.folders().temporary;
    const QStringList deleted = {
        file(support + u"/transfer_bundle.json"_s),
        file(support + u"/transfer_bundle.txt"_s),
        file(temporary + u"/backup/Brindlewick_Export_2026-03-10.zip"_s),
        file(temporary + u"/backup_photos_1773144000000000/a.jpg"_s),
        file(temporary + u"/remote_photos/b.jpg"_s),
        file(temporary + u"/web_photos/c.jpg"_s),
        file(temporary + u"/picked_photos/d.jpg"_s),
    };
    const QString elsewhere = file(folders.base() + u"/kept/e.jpg"_s);
    // Emptying the temporary folder has to take this link away without touching e.jpg behind it.
    link(folders.base() + u"/kept"_s, temporary + u"/linked"_s);
    const QString database = file(documents(u"brindlewick.db"_s));
    const QString settings = file(support + u"/notes.json"_s);

    QCoro::waitFor(wiper().wipe({}));
    for (const QString &path : deleted) {
        EXPECT_FALSE(present(path)) << path.toStdString();
    }
    // Hidden and System make leftover dot files and broken links count as content; without
    // NoDotAndDotDot the folder's own "." and ".." would count as well.
    EXPECT_TRUE(QDir(temporary).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(present(elsewhere));
    EXPECT_TRUE(present(database));
    EXPECT_TRUE(present(settings));
}

TEST_F(DeviceDataWiperTest, ATemporaryFolderThatHoldsTheLibraryIsLeftAlone)
{
    Folders shared = folders.folders();
    // Emptying this folder would delete the database below it. Skipping it is not a problem to
    // report, so the returned list stays empty.
    shared.temporary = folders.base();
    const QString database = file(documents(u"brindlewick.db"_s));
    const QStringList problems = DeviceDataWiper::wipeFiles(shared, {});
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_TRUE(present(database));
}

TEST_F(DeviceDataWiperTest, ClearsThePreferencesTheGroceryLinkAndTheSignInAlsoWithoutImages)
{
    // Makes sure of the starting point: a missing "images" folder must neither stop the wipe nor
    // be logged.
    ASSERT_FALSE(present(documents(u"images"_s)));
    QCoro::waitFor(wiper().wipe({}));
    EXPECT_TRUE(preferences.keys().isEmpty());
    for (const QString &key : grocerySecrets + signInSecrets) {
        EXPECT_FALSE(session.store().values().contains(key)) << key.toStdString();
    }
    EXPECT_FALSE(session.isSignedIn());
    // The notifier keeps its own state, so it has to learn of the sign-out as well as the session.
    EXPECT_FALSE(notifier.state().isSignedIn());
    EXPECT_TRUE(log.linesOf(u"Wipe").isEmpty());
}

TEST_F(DeviceDataWiperTest, AFailingStepIsLoggedAndTheLaterStepsStillRun)
{
    struct Failing
    {
        const char *name;
        bool preferences;
        bool grocery;
        QStringList prefixes;
    };
    // The prefixes are listed in the order the steps run: preferences first, then the grocery
    // link.
    const Failing cases[] = {
        { "preferences", true, false, { u"[Wipe] Preferences: "_s } },
        { "grocery link", false, true, { u"[Wipe] Kroger connection: "_s } },
        { "both", true, true, { u"[Wipe] Preferences: "_s, u"[Wipe] Kroger connection: "_s } },
    };
    for (const Failing &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The round before ended signed out with these secrets gone, so they are put back;
        // otherwise the checks at the end would pass without the wipe doing anything.
        session.signIn(u"user-1"_s, u"token-1"_s);
        for (const QString &key : signInSecrets) {
            session.store().preset(key, u"secret"_s);
        }
        // Set in each round, also to None, so that a failure chosen for one case does not reach
        // the next.
        preferences.setFailingWrites(c.preferences ? MemoryPreferences::FailingWrites::Next : MemoryPreferences::FailingWrites::None);
        if (c.grocery) {
            // Nothing in the loop takes this back; the case that expects no grocery line runs
            // before it is first called.
            session.store().failOn(grocery::keys::searchToken.toString());
        }
        QCoro::waitFor(wiper().wipe({}));
        const QStringList lines = log.linesOf(u"Wipe");
        // Stops here on a wrong count, because the loop below uses the same index for both lists.
        ASSERT_EQ(lines.size(), c.prefixes.size()) << lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].startsWith(c.prefixes[i])) << lines[i].toStdString();
        }
        // The sign-in is cleared even after both earlier steps failed, so a failure there cannot
        // leave the user signed in.
        EXPECT_FALSE(session.isSignedIn());
        for (const QString &key : signInSecrets) {
            EXPECT_FALSE(session.store().values().contains(key)) << key.toStdString();
        }
    }
}

TEST_F(DeviceDataWiperTest, AFolderThatCannotBeDeletedIsLoggedAndTheRestGoes)
{
    const QString stuck = file(documents(u"recipe_images/recipe_a.jpg"_s));
    const QString photo = file(documents(u"images/recipe_1.jpg"_s));
    const QString bundle = file(folders.folders().support + u"/transfer_bundle.json"_s);
    // Made only after the photo is in place, since nothing can be created in or deleted from a
    // read-only folder.
    test::ReadOnlyPath readOnly(documents(u"recipe_images"_s));
    ASSERT_TRUE(readOnly.isReadOnly()) << readOnly.error().toStdString();

    // On this thread, which sees the folder read-only.
    const QStringList problems = DeviceDataWiper::wipeFiles(folders.folders(), {});
    // The photo and its folder both stay, yet they give one problem and not two.
    ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(u"Could not delete a photo or folder: "_s)) << problems[0].toStdString();
    EXPECT_TRUE(present(stuck));
    EXPECT_FALSE(present(photo));
    EXPECT_FALSE(present(bundle));
}

} // namespace
} // namespace bw
