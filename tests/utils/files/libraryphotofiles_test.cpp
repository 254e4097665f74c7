/*
 * Creates real files and hands their references to removeLibraryPhotos, which must delete just
 * those that resolve into the images folder and return their canonical paths in the order given.
 * The fixture supplies the documents folder and captures log lines. In both tests the files and
 * expected canonical paths come first, then one call with the whole list, then a look at the disk.
 */
#include "app/utils/files/libraryphotofiles.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/readonlypath.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class LibraryPhotoFilesTest : public testing::Test
{
protected:
    QString documents() const
    {
        return folders.folders().documents;
    }
    // Makes the parent folders, writes four bytes and returns the path. It checks with EXPECT
    // because an ASSERT macro returns without a value, which does not compile in a function that
    // returns one.
    QString file(const QString &relative) const
    {
        const QString path = QDir(documents()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile photo(path);
        EXPECT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write("jpeg");
        return path;
    }

    test::TestFolders folders;
    test::DiagnosticCapture log;
};

// Only a file of the photo folder goes, whatever form the reference takes.
TEST_F(LibraryPhotoFilesTest, OnlyAFileInsideThePhotoFolderIsDeleted)
{
    const QString inside = file(u"images/cover.jpg"_s);
    const QString deep = file(u"images/steps/step_a_1.jpg"_s);
    const QString outside = file(u"exports/outside.jpg"_s);
    const QString besideTheLibrary = file(u"notes.txt"_s);
    QFile::link(outside, QDir(documents()).filePath(u"images/link.jpg"_s));
    struct Case
    {
        const char *name;
        QString reference;
        QString file;
        // The state after the whole batch, not the effect of this reference alone: the last three
        // rows expect `inside` to be gone because the first row names it.
        bool deleted;
    };
    const QList<Case> cases {
        { "a photo of the folder", inside, inside, true },
        { "a step photo deeper down", deep, deep, true },
        { "a file outside the folder", outside, outside, false },
        { "a way out through ..", QDir(documents()).filePath(u"images/../notes.txt"_s), besideTheLibrary, false },
        { "a link inside leading out", QDir(documents()).filePath(u"images/link.jpg"_s), outside, false },
        { "a server photo path", u"u1/cover.jpg"_s, inside, true },
        { "a web address", u"https://cdn.invalid/images/cover.jpg"_s, inside, true },
        { "nothing", QString(), inside, true },
    };
    QStringList references;
    for (const Case &c : cases) {
        references.append(c.reference);
    }
    // canonicalFilePath gives an empty string for a file that does not exist, so this has to run
    // before the deletion.
    const QStringList expected { QFileInfo(inside).canonicalFilePath(), QFileInfo(deep).canonicalFilePath() };
    EXPECT_EQ(removeLibraryPhotos(references, documents()), expected);
    for (const Case &c : cases) {
        EXPECT_EQ(!QFile::exists(c.file), c.deleted) << c.name;
    }
}

TEST_F(LibraryPhotoFilesTest, AFileThatCannotBeDeletedIsLoggedAndTheOthersGo)
{
    const QString locked = file(u"images/locked/kept.jpg"_s);
    const QString free = file(u"images/free.jpg"_s);
    // On Unix, deleting a file needs write access to its folder, so the folder is made read-only
    // rather than the photo.
    const test::ReadOnlyPath readOnly(QFileInfo(locked).absolutePath());
    if (!readOnly.isReadOnly()) {
        GTEST_SKIP() << readOnly.error().toStdString();
    }
    const QString expected = QFileInfo(free).canonicalFilePath();
    // The locked photo comes first: a run that stopped at the first failure would leave free.jpg
    // behind.
    EXPECT_EQ(removeLibraryPhotos({ locked, free }, documents()), QStringList { expected });
    EXPECT_TRUE(QFile::exists(locked));
    // ASSERT rather than EXPECT, because first() below needs a list that is not empty.
    ASSERT_EQ(log.linesOf(u"Trash").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Trash").first().contains(u"kept.jpg"_s));
}

} // namespace
} // namespace bw
