/*
 * Covers how photo files are looked up, cached and copied. localFileExists reads the disk,
 * FileExistsCache remembers such answers until a path is invalidated, and keepStepImage copies a
 * picked photo into the step folder under a name built by stepImageFileName; isKeptStepImage then
 * recognises paths in that folder. The copy tests set a FakeClock before they keep a photo whose
 * new name they check, because the clock's microseconds become part of that name.
 */
#include "app/utils/files/fileexistscache.h"
#include "app/utils/files/stepimagefiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Replaces whatever the path held, since WriteOnly truncates. A failed ASSERT leaves just this
// helper, so the calling test records the failure and goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads the same as an empty one, so a comparison shows that a copy
// exists only if the expected bytes are not empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LocalFileExists, CountsAnEmptyOrAbsentFileOrAFolderAsMissing)
{
    const test::TestFolders folders;
    writeFile(folders.path(u"photo.jpg"_s), "jpeg");
    writeFile(folders.path(u"empty.jpg"_s), {});
    EXPECT_TRUE(localFileExists(folders.path(u"photo.jpg"_s)));
    EXPECT_FALSE(localFileExists(folders.path(u"empty.jpg"_s)));
    EXPECT_FALSE(localFileExists(folders.path(u"absent.jpg"_s)));
    EXPECT_FALSE(localFileExists(folders.base()));
    EXPECT_FALSE(localFileExists({}));
}

class FileExistsCacheTest : public testing::Test
{
protected:
    test::TestFolders folders;
    int looks = 0;
    // The lookup the cache falls back on when it has no stored answer. Counting its calls in
    // `looks` lets a test tell a remembered answer from a fresh one, which the returned bool alone
    // cannot show.
    FileExistsCache cache { [this](const QString &path) {
        ++looks;
        return localFileExists(path);
    } };
};

TEST_F(FileExistsCacheTest, KeepsAnAnswerUntilThePathIsInvalidated)
{
    const QString photo = folders.path(u"photo.jpg"_s);
    writeFile(photo, "jpeg");
    EXPECT_TRUE(cache.exists(photo));
    QFile::remove(photo);
    // Still true although the file is gone: the cache does not notice changes on disk, so code
    // that removes or writes a file has to invalidate its path.
    EXPECT_TRUE(cache.exists(photo));
    cache.invalidate(photo);
    EXPECT_FALSE(cache.exists(photo));
    // A missing answer is kept as well: a file written later needs the writer's invalidate.
    writeFile(photo, "jpeg");
    EXPECT_FALSE(cache.exists(photo));
    cache.invalidate(photo);
    EXPECT_TRUE(cache.exists(photo));
    // One look for the first question and one after each of the two invalidate calls; the two
    // stale answers cost none.
    EXPECT_EQ(looks, 3);
}

TEST_F(FileExistsCacheTest, CountsAnEmptyFileAsMissing)
{
    const QString empty = folders.path(u"empty.jpg"_s);
    writeFile(empty, {});
    EXPECT_FALSE(cache.exists(empty));
}

TEST_F(FileExistsCacheTest, TakesWebAddressesAsPresentWithoutALook)
{
    for (const QString &address : { u"http://example.com/a.jpg"_s, u"https://example.com/b.jpg"_s }) {
        EXPECT_TRUE(cache.exists(address));
        EXPECT_TRUE(cache.exists(address));
    }
    EXPECT_EQ(looks, 0);
    // Neither was stored: the same text without the scheme's slashes is a path and is looked at.
    EXPECT_FALSE(cache.exists(u"https:/example.com/b.jpg"_s));
    EXPECT_EQ(looks, 1);
}

TEST_F(FileExistsCacheTest, LooksAtEachFileOnceOverManyLookups)
{
    QStringList paths;
    for (int i = 0; i < 50; ++i) {
        paths.append(folders.path(u"photo_%1.jpg"_s.arg(i)));
        if (i % 2 == 0) {
            writeFile(paths.constLast(), "jpeg");
        }
    }
    int present = 0;
    for (int lookup = 0; lookup < 5000; ++lookup) {
        present += cache.exists(paths.at(lookup % 50)) ? 1 : 0;
    }
    // Photos with an even number exist, 25 of 50, and 5000 lookups go round the list 100 times: 25
    // * 100 = 2500. Just 50 looks means that missing answers are remembered as well as present
    // ones.
    EXPECT_EQ(present, 2500);
    EXPECT_EQ(looks, 50);
}

class KeepStepImage : public testing::Test
{
protected:
    // Blocks until the copy task has ended, with waitFor running an event loop meanwhile, so tests
    // can use the resulting path directly. The time is read from the fake clock at each call.
    QString keep(const QString &source, bool force, const QString &recipeId)
    {
        return QCoro::waitFor(keepStepImage(source, force, folders.folders().documents, recipeId, clock.nowMicros()));
    }
    QString steps() const
    {
        return stepImagesDir(folders.folders().documents);
    }

    test::TestFolders folders;
    FakeClock clock;
};

// The clock stands still between the two calls, so both photos want the same name. The second gets
// the suffix _1 instead of overwriting the first, and the picked source stays where it was.
TEST_F(KeepStepImage, NamesTwoPhotosOfOneMicrosecondApart)
{
    clock.setMicros(1'700'000'000'123'456);
    const QString source = folders.path(u"picked/photo.jpg"_s);
    writeFile(source, "jpeg bytes");
    const QString first = keep(source, false, u"r1"_s);
    const QString second = keep(source, false, u"r1"_s);
    EXPECT_EQ(first, steps() + u"/step_r1_1700000000123456.jpg"_s);
    EXPECT_EQ(second, steps() + u"/step_r1_1700000000123456_1.jpg"_s);
    EXPECT_EQ(readFile(first), "jpeg bytes");
    EXPECT_EQ(readFile(second), "jpeg bytes");
    EXPECT_EQ(readFile(source), "jpeg bytes");
}

TEST_F(KeepStepImage, CopiesAPhotoOfTheStepFolderOnlyWhenForced)
{
    clock.setMicros(42);
    const QString kept = steps() + u"/step_r1_7.png"_s;
    writeFile(kept, "png");
    // A photo already in the step folder is answered as it is, even for another recipe. Forcing
    // makes a separate file named after the new recipe and time, with the source's extension:
    // step_r1_7.png becomes step_r2_42.png.
    EXPECT_EQ(keep(kept, false, u"r2"_s), kept);
    const QString copy = keep(kept, true, u"r2"_s);
    EXPECT_EQ(copy, steps() + u"/step_r2_42.png"_s);
    EXPECT_EQ(readFile(copy), "png");
    EXPECT_TRUE(isKeptStepImage(copy, folders.folders().documents));
}

struct NameCase
{
    const char *rule;
    QString recipeId;
    QString sourceName;
    QString expectedName;
};

class StepImageNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(StepImageNames, FollowTheRecipeAndTheSource)
{
    const NameCase &c = GetParam();
    // 99 takes the place of the microseconds, so expected names have the form step_<id>_99 plus
    // the extension. The folder in front of the source name must leave no trace in the result.
    EXPECT_EQ(stepImageFileName(c.recipeId, 99, QString(u"/picked/"_s + c.sourceName)), c.expectedName) << c.rule;
}

// Characters that could form a path are replaced one for one. In "../x" both dots and the slash
// turn into underscores, giving "___x" and so step____x_99.jpg. In "j%2Fp g" the percent sign and
// the blank are replaced, and %2F is not decoded into a slash.
INSTANTIATE_TEST_SUITE_P(Names,
    StepImageNames,
    testing::Values(NameCase { "an ordinary id keeps its name", u"recipe_1700-a"_s, u"a.jpeg"_s, u"step_recipe_1700-a_99.jpeg"_s },
        NameCase { "no extension, no dot", u"r1"_s, u"photo"_s, u"step_r1_99"_s },
        NameCase { "a name that is only an extension has none", u"r1"_s, u".jpg"_s, u"step_r1_99"_s },
        NameCase { "the last extension counts", u"r1"_s, u"a.tar.gz"_s, u"step_r1_99.gz"_s },
        NameCase { "folder steps in an id become plain characters", u"../x"_s, u"a.jpg"_s, u"step____x_99.jpg"_s },
        NameCase { "an extension cannot carry a folder", u"r1"_s, u"a.j%2Fp g"_s, u"step_r1_99.j_2Fp_g"_s }));

TEST_F(KeepStepImage, KeepsAnIdThatClimbsInsideTheFolder)
{
    clock.setMicros(5);
    const QString source = folders.path(u"photo.jpg"_s);
    writeFile(source, "jpeg");
    const QString kept = keep(source, false, u"../x"_s);
    // Comparing the parent folder shows that the file lies directly in the step folder, neither
    // above it nor in a subfolder.
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(steps()).absoluteFilePath());
    EXPECT_TRUE(isKeptStepImage(kept, folders.folders().documents));
    EXPECT_EQ(readFile(kept), "jpeg");
}

// A failed copy is reported by handing back the source path, so a caller cannot take the returned
// path as proof that a copy was made. Forcing does not change that.
TEST_F(KeepStepImage, AnswersTheSourceWhenItCannotBeCopied)
{
    const QString missing = folders.path(u"gone.jpg"_s);
    EXPECT_EQ(keep(missing, true, u"r1"_s), missing);
    EXPECT_FALSE(QFileInfo::exists(steps() + u"/step_r1_0.jpg"_s));
}

// The folder itself does not count as kept. steps_old shares the text "images/steps", so a bare
// prefix comparison would accept it, and "steps/../a.jpg" starts inside the folder but resolves to
// images/a.jpg.
TEST(IsKeptStepImage, TellsPathsInsideTheFolderFromNeighbours)
{
    const QString documents = u"/home/u/Documents/Brindlewick"_s;
    EXPECT_TRUE(isKeptStepImage(documents + u"/images/steps/step_r1_1.jpg"_s, documents));
    EXPECT_FALSE(isKeptStepImage(documents + u"/images/steps"_s, documents));
    EXPECT_FALSE(isKeptStepImage(documents + u"/images/steps_old/a.jpg"_s, documents));
    EXPECT_FALSE(isKeptStepImage(documents + u"/images/steps/../a.jpg"_s, documents));
    EXPECT_FALSE(isKeptStepImage(u"https://example.com/images/steps/a.jpg"_s, documents));
    EXPECT_FALSE(isKeptStepImage({}, documents));
}

} // namespace
} // namespace bw
