/*
 * Runs the photo path repair on a real database and real files, then reads the stored paths back.
 * The fixture seeds the rows; each test puts files into the documents folder with photo(), stores
 * outdated or unusual paths with setPath(), and calls repair() or the static relocated(), which
 * answers for a single path without the database. The files must exist before the repair runs,
 * because a path is changed only when its own file is missing and a matching one lies in the
 * current folder.
 */
#include "app/services/photopathrepair/photopathrepair.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::photos {
namespace {

class PhotoPathRepairTest : public ::testing::Test
{
protected:
    // Seeds one cookbook, eight recipes and one step without setting any image path, so a test
    // sees only the paths it stores itself. Eight recipes give each path variant of the first test
    // a row of its own.
    PhotoPathRepairTest()
    {
        QCoro::waitFor(database.run([](Executor &executor) {
            executor.execute(u"INSERT INTO cookbooks (id, name) VALUES ('cb', 'Book')"_s);
            executor.execute(u"INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'cb', 'One'), ('r2', 'cb', 'Two'), ('r3', 'cb', 'Three'), "
                             "('r4', 'cb', 'Four'), ('r5', 'cb', 'Five'), ('r6', 'cb', 'Six'), ('r7', 'cb', 'Seven'), ('r8', 'cb', 'Eight')"_s);
            // The step belongs to r1, so a test that trashes r1 covers a step of a trashed recipe
            // as well.
            executor.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction) VALUES ('s1', 'r1', 0, 'Stir')"_s);
        }));
    }

    // A photo file below the current documents folder.
    QString photo(const QString &relative)
    {
        const QString path = documents() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file is closed when this object goes out of scope, so its content is on disk before
        // a repair looks for it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF photo");
        return path;
    }
    QString documents() const
    {
        return folders.folders().documents;
    }
    void setPath(const QString &table, const QString &id, const QString &path)
    {
        QCoro::waitFor(database.run([table, id, path](Executor &executor) {
            // A table name cannot be bound as a parameter, so it is joined into the statement; the
            // path is bound as ?1 and the id as ?2.
            executor.execute(u"UPDATE "_s + table + u" SET image_path = ?1 WHERE id = ?2"_s, { path, id });
        }));
    }
    QString pathOf(const QString &table, const QString &id)
    {
        return QCoro::waitFor(database.run([table, id](Executor &executor) {
            // The first row is used without a check, so the id must be one that the constructor
            // inserted.
            return executor.selectFirst(u"SELECT image_path AS p FROM "_s + table + u" WHERE id = ?1"_s, { id })->value(u"p").toText();
        }));
    }
    // Answers how many paths were changed, over all three tables together. Each call makes a new
    // repairer, so nothing carries over from one run to the next except the database and the
    // files.
    int repair()
    {
        return QCoro::waitFor(PhotoPathRepair(documents()).run(&database));
    }

    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock;
    // Members are built in the order they are declared, and the database takes the folders and the
    // clock, so it has to stay below both. It is also destroyed before them.
    AppDatabase database { folders.folders(), clock };
    // The tests create no file below this folder, so a path that starts with it counts as missing.
    const QString old = u"/home/olduser/Documents/Brindlewick"_s;
};

TEST_F(PhotoPathRepairTest, PointsPathsOfTheOldFolderAtTheCurrentOneInOneGo)
{
    photo(u"images/r1.jpg"_s);
    photo(u"images/steps/a.jpg"_s);
    photo(u"images/cover.jpg"_s);
    // Bait for r3, r5 and r6 below: their paths all end in r2.jpg, so a repair that matched by
    // file name alone would wrongly change them.
    photo(u"images/r2.jpg"_s);
    setPath(u"recipes"_s, u"r1"_s, old + u"/images/r1.jpg"_s);
    setPath(u"steps"_s, u"s1"_s, old + u"/images/steps/a.jpg"_s);
    // A Windows path: the part from "images" on is taken over and its backslashes become slashes,
    // giving images/cover.jpg below the documents folder.
    setPath(u"cookbooks"_s, u"cb"_s, u"C:\\Users\\old\\Documents\\images\\cover.jpg"_s);

    // This path already leads to a file, so it must come through unchanged.
    const QString existing = photo(u"images/kept.jpg"_s);
    setPath(u"recipes"_s, u"r2"_s, existing);
    setPath(u"recipes"_s, u"r3"_s, old + u"/photos/r2.jpg"_s);
    // No file of this name lies in the current folder either, so the stored path is kept and not
    // replaced by another dead one.
    setPath(u"recipes"_s, u"r4"_s, old + u"/images/missing-everywhere.jpg"_s);
    setPath(u"recipes"_s, u"r5"_s, u"u1/r2.jpg"_s);
    // A web address keeps its value although its tail, images/r2.jpg, names a file that exists
    // locally.
    setPath(u"recipes"_s, u"r6"_s, u"https://cdn.invalid/images/r2.jpg"_s);
    // Would climb out of documents/images to a file of the user's.
    photo(u"secret.txt"_s);
    setPath(u"recipes"_s, u"r7"_s, old + u"/images/../secret.txt"_s);
    setPath(u"recipes"_s, u"r8"_s, old + u"/images/../../x.jpg"_s);

    QList<QString> reads;
    // Declared after the list, so it is destroyed first, before the list that the listener writes
    // to.
    QObject context;
    WatchedQuery<QString>(database, { u"recipes"_s }, [](Executor &executor) {
        return executor.selectFirst(u"SELECT image_path AS p FROM recipes WHERE id = 'r1'"_s)->value(u"p").toText();
    }).listen(&context, [&reads](const QString &path) { reads.append(path); });
    // The first read has to arrive before the repair runs; otherwise the second one could not be
    // put down to the repair.
    ASSERT_TRUE(QTest::qWaitFor([&reads] { return reads.size() == 1; }));

    // Counts r1, the step and the cookbook; the other seven recipes stay as they were.
    EXPECT_EQ(repair(), 3);
    EXPECT_EQ(log.linesOf(u"PhotoPathRepair"), QStringList { u"[PhotoPathRepair] Pointed 3 photo path(s) at the current app folder"_s });
    EXPECT_EQ(pathOf(u"recipes"_s, u"r1"_s), documents() + u"/images/r1.jpg");
    EXPECT_EQ(pathOf(u"steps"_s, u"s1"_s), documents() + u"/images/steps/a.jpg");
    EXPECT_EQ(pathOf(u"cookbooks"_s, u"cb"_s), documents() + u"/images/cover.jpg");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r2"_s), existing);
    EXPECT_EQ(pathOf(u"recipes"_s, u"r3"_s), old + u"/photos/r2.jpg");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r4"_s), old + u"/images/missing-everywhere.jpg");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r5"_s), u"u1/r2.jpg");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r6"_s), u"https://cdn.invalid/images/r2.jpg");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r7"_s), old + u"/images/../secret.txt");
    EXPECT_EQ(pathOf(u"recipes"_s, u"r8"_s), old + u"/images/../../x.jpg");
    ASSERT_TRUE(QTest::qWaitFor([&reads] { return reads.size() == 2; }));
    EXPECT_EQ(reads.last(), documents() + u"/images/r1.jpg");

    // The repaired paths now lead to files, so a second run finds nothing to change and logs
    // nothing. The log is cleared first because it still holds the line of the first run.
    log.clear();
    EXPECT_EQ(repair(), 0);
    EXPECT_TRUE(log.linesOf(u"PhotoPathRepair").isEmpty());
}

// A trashed recipe keeps its photos until the purge: its paths and its steps' are pointed at the
// current folder like every other.
TEST_F(PhotoPathRepairTest, TheTrashedRecipesPhotosAreRepairedToo)
{
    photo(u"images/trashed.jpg"_s);
    photo(u"images/steps/trashed_step.jpg"_s);
    setPath(u"recipes"_s, u"r1"_s, old + u"/images/trashed.jpg"_s);
    setPath(u"steps"_s, u"s1"_s, old + u"/images/steps/trashed_step.jpg"_s);
    QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"UPDATE recipes SET deleted_at = 1740900000 WHERE id = 'r1'"_s); }));

    EXPECT_EQ(repair(), 2);
    EXPECT_EQ(pathOf(u"recipes"_s, u"r1"_s), documents() + u"/images/trashed.jpg");
    EXPECT_EQ(pathOf(u"steps"_s, u"s1"_s), documents() + u"/images/steps/trashed_step.jpg");
}

TEST_F(PhotoPathRepairTest, RelocatesOnlyMissingFilesIntoDocumentsImages)
{
    const QString here = photo(u"images/steps/b.jpg"_s);
    EXPECT_EQ(PhotoPathRepair::relocated(old + u"/images/steps/b.jpg"_s, documents()), here);
    EXPECT_EQ(PhotoPathRepair::relocated(u"D:\\old\\images\\steps\\b.jpg"_s, documents()), here);
    EXPECT_FALSE(PhotoPathRepair::relocated(here, documents()));
    // A "." segment is refused, although the path would resolve to the existing b.jpg.
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/images/./steps/b.jpg"_s, documents()));
    // The target exists but is a folder, which is not accepted; the next case does the same with a
    // folder named like a photo.
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/images/steps"_s, documents()));
    QDir().mkpath(documents() + u"/images/folder.jpg"_s);
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/images/folder.jpg"_s, documents()));
    // A link inside the folder that leads out of it.
    const QString outside = folders.path(u"elsewhere.jpg"_s);
    // The link's target is a real file, so a mere check for existence would accept the link; only
    // its resolved location shows that it leaves the folder.
    QFile(here).copy(outside);
    QFile::link(outside, documents() + u"/images/link.jpg"_s);
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/images/link.jpg"_s, documents()));
}

TEST_F(PhotoPathRepairTest, PhotosOfEarlierImportsAreFoundInTheirOldFolder)
{
    // Imports once kept their photos in "recipe_images"; those files stay there.
    const QString imported = photo(u"recipe_images/img_1.jpg"_s);
    EXPECT_EQ(PhotoPathRepair::relocated(old + u"/recipe_images/img_1.jpg"_s, documents()), imported);
    EXPECT_EQ(PhotoPathRepair::relocated(u"C:\\old\\recipe_images\\img_1.jpg"_s, documents()), imported);
    // Each folder answers only for itself, and never for a neighbour that merely ends alike.
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/images/img_1.jpg"_s, documents()));
    photo(u"images/img_2.jpg"_s);
    // The file lies in images, not in recipe_images, so the folder named in the old path decides
    // where to look.
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/recipe_images/img_2.jpg"_s, documents()));
    photo(u"old_recipe_images/img_3.jpg"_s);
    EXPECT_FALSE(PhotoPathRepair::relocated(old + u"/old_recipe_images/img_3.jpg"_s, documents()));
}

// A missing documents folder ends the run with an exception, so it cannot be mistaken for a run
// that had nothing to repair.
TEST_F(PhotoPathRepairTest, FailsWithoutADocumentsFolder)
{
    PhotoPathRepair repairer(folders.path(u"gone"_s));
    const std::exception_ptr failure = test::failureOf(repairer.run(&database));
    EXPECT_TRUE(test::errorAs<std::runtime_error>(failure));
}

} // namespace
} // namespace bw::photos
