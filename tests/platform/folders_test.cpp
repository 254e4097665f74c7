/*
 * Checks where the application's three folders lie and that they can be created, working below a
 * temporary base whenever something is written.
 */
#include "app/platform/folders.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(Folders, StandardFoldersAreTheApplicationsOwnAndDistinct)
{
    // Only reads the locations: tests never write to the standard folders.
    const Folders folders = Folders::standard();
    // The documents folder is one named after the application, not the user's whole documents
    // folder.
    EXPECT_TRUE(folders.documents.endsWith(u'/' + QCoreApplication::applicationName())) << folders.documents.toStdString();
    EXPECT_NE(folders.documents, folders.support);
    EXPECT_NE(folders.support, folders.temporary);
    EXPECT_FALSE(folders.temporary.startsWith(u"/tmp"_s)) << "per-user temporary folder expected";
}

TEST(Folders, UnderABaseCreatesAllThree)
{
    const test::TestFolders base;
    // Neither "nested" nor "app" has been made here, so missing parents must be created as well.
    const Folders folders = Folders::under(base.path(u"nested/app"_s));
    EXPECT_TRUE(folders.ensureExist());
    for (const QString &path : { folders.documents, folders.support, folders.temporary }) {
        EXPECT_TRUE(QDir(path).exists()) << path.toStdString();
    }
}

TEST(Folders, ReportsAFolderThatCannotBeCreated)
{
    const test::TestFolders base;
    // A plain file stands where the base folder should be, so no folder can be made below it.
    QFile blocker(base.path(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const test::DiagnosticCapture capture;
    EXPECT_FALSE(Folders::under(blocker.fileName()).ensureExist());
    // One line for each folder: the first failure does not keep the others from being tried.
    EXPECT_EQ(capture.linesOf(u"Folders").size(), 3);
}

} // namespace
} // namespace bw
