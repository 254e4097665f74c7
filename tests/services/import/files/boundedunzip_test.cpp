/*
 * Builds small zip archives, many with false sizes, methods, checksums or names, and checks that
 * unpacking keeps within its bounds. ZipArchive turns the bytes into entries; BoundedUnzip holds a
 * byte budget that reads draw down and works out the limit for an entry, which LimitedOutput
 * enforces while unpack writes. Two kinds of failure run through the tests: an exceeded bound
 * raises ZipTooLargeException, which tryBytesOf lets through, while a damaged or unsupported entry
 * raises another FormatError, which tryBytesOf turns into nullopt.
 */
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"

#include "tests/support/zipfixtures.h"

#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <zip.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;
using test::RawZipEntry;
using test::zipOf;

constexpr qint64 MiB = 1'048'576;

// Returns a reference to an entry the archive holds, so the archive must outlive it. A missing
// name throws, as a reference has no empty value to return.
const ZipEntry &entryNamed(const ZipArchive &archive, const QString &name)
{
    for (const ZipEntry &entry : archive.entries()) {
        if (entry.name == name)
            return entry;
    }
    throw std::runtime_error("no entry " + name.toStdString());
}

// True only for an exceeded bound; false for another FormatError and also when nothing is thrown.
// Handlers are tried in order, so the too-large one has to come before the general one. Other
// exceptions pass through and fail the test.
template<typename Call>
bool throwsTooLarge(Call call)
{
    try {
        call();
    } catch (const ZipTooLargeException &) {
        return true;
    } catch (const FormatError &) {
        return false;
    }
    return false;
}

TEST(FileImportFailures, CarryTheirProblemTextAndApp)
{
    const FileImportException &paprika = FileImportException::damaged(u"Paprika");
    EXPECT_EQ(paprika.problem(), FileImportProblem::Damaged);
    EXPECT_EQ(paprika.appName(), u"Paprika"_s);
    EXPECT_EQ(paprika.message(), u"This Paprika file is damaged or incomplete. Export it again and retry."_s);
    EXPECT_EQ(FileImportException::damaged(u"Mela").message(), u"This Mela file is damaged or incomplete. Export it again and retry."_s);
    EXPECT_EQ(FileImportException::noRecipes(u"MasterCook").message(), u"This .mz2 file does not contain a MasterCook .mx2 document."_s);
    EXPECT_EQ(FileImportException::of(FileImportProblem::TooLarge).problem(), FileImportProblem::TooLarge);
    // Asking by enum value must still give the dedicated type, or handlers that tell the budget
    // failure apart by type would miss it.
    EXPECT_NE(dynamic_cast<const ZipTooLargeException *>(&FileImportException::of(FileImportProblem::TooLarge)), nullptr);
}

TEST(FileImportFailures, AFormatErrorCatchTakesReaderFailuresButTheBudgetIsToldApart)
{
    EXPECT_FALSE(throwsTooLarge([] { FileImportException::damaged(u"MasterCook").raise(); }));
    EXPECT_TRUE(throwsTooLarge([] { ZipTooLargeException::instance().raise(); }));
    bool swallowed = false;
    try {
        FileImportException::noRecipes(u"Cookmate").raise();
    } catch (const FormatError &) {
        swallowed = true;
    }
    EXPECT_TRUE(swallowed);
}

// A failure thrown on a worker thread is rethrown by waitForFinished on the waiting one. It must
// keep its concrete type on the way: arriving as a base class, the first would make throwsTooLarge
// return false, and the second would miss the catch that reads its app name.
TEST(FileImportFailures, CrossAWorkerAsThemselves)
{
    QFuture<void> tooLarge = QtConcurrent::run([] { ZipTooLargeException::instance().raise(); });
    EXPECT_TRUE(throwsTooLarge([&] { tooLarge.waitForFinished(); }));

    QFuture<void> damaged = QtConcurrent::run([] { FileImportException::damaged(u"Living Cookbook").raise(); });
    try {
        damaged.waitForFinished();
        // Reached only if waitForFinished returned normally; without it the test would pass when
        // the exception got lost.
        ADD_FAILURE() << "no failure arrived";
    } catch (const FileImportException &failure) {
        EXPECT_EQ(failure.problem(), FileImportProblem::Damaged);
        EXPECT_EQ(failure.appName(), u"Living Cookbook"_s);
    }
}

// The total is 50 times the archive size plus 64 MiB, capped at 1 GiB. 10,000,000 bytes give
// 567,108,864; 30,000,000 would give 1,567,108,864 and are held to 1,073,741,824.
TEST(BoundedUnzip, TheBudgetGrowsWithTheArchiveUpToOneGibibyte)
{
    EXPECT_EQ(BoundedUnzip::forArchive(10'000'000).total(), 50 * 10'000'000 + 64 * MiB);
    EXPECT_EQ(BoundedUnzip::forArchive(30'000'000).total(), 1024 * MiB);
    // 50 times this size does not fit in a qint64, so the cap must hold without the product
    // wrapping to a small or negative total.
    EXPECT_EQ(BoundedUnzip::forArchive(qint64(1) << 60).total(), 1024 * MiB);
}

TEST(BoundedUnzip, ReadsStoredDeflatedAndBzip2Entries)
{
    const QByteArray text = QByteArray("Chop the onions finely. ").repeated(200);
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ test::storedEntry("a.txt", text), test::deflatedEntry("b.txt", text) }));
    BoundedUnzip budget(10 * MiB);
    EXPECT_EQ(budget.bytesOf(archive, entryNamed(archive, u"a.txt"_s)), text);
    EXPECT_EQ(budget.bytesOf(archive, entryNamed(archive, u"b.txt"_s)), text);
    // The budget is charged by unpacked size, whatever the method: 24 characters repeated 200
    // times make 4800 bytes, read twice, 9600.
    EXPECT_EQ(budget.used(), 2 * text.size());

    // Bzip2 support depends on how libzip was built, so its absence is reported as such and not as
    // a failed read.
    ASSERT_TRUE(zip_compression_method_supported(ZIP_CM_BZIP2, 0)) << "libzip was built without bzip2";
    const ZipArchive bzip2 = ZipArchive::fromBytes(test::bzip2ZipOf({ { u"c.txt"_s, text } }));
    EXPECT_EQ(bzip2.entries().at(0).method, ZIP_CM_BZIP2);
    EXPECT_EQ(budget.bytesOf(bzip2, bzip2.entries().at(0)), text);
}

TEST(BoundedUnzip, AnEntryDeclaringMoreThanTheCapFailsBeforeUnpacking)
{
    RawZipEntry huge = test::storedEntry("huge.bin", "small");
    // The header claims 300 MiB over five real bytes. The budget for a 1 MiB archive is 114 MiB,
    // so the claim alone is enough to refuse, and nothing is charged.
    huge.size = 300 * MiB;
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ huge }));
    BoundedUnzip budget = BoundedUnzip::forArchive(1 * MiB);
    EXPECT_TRUE(throwsTooLarge([&] { (void)budget.bytesOf(archive, archive.entries().at(0)); }));
    EXPECT_EQ(budget.used(), 0);
}

TEST(BoundedUnzip, AnEntryThatUnpacksBeyondItsDeclaredSizeStopsAtTheEntryCap)
{
    RawZipEntry bomb = test::deflatedZeros("bomb.bin", 250 * MiB);
    // Here the header understates: 1024 bytes declared, 250 MiB inside. limitFor still answers
    // EntryCap, so the declared size does not decide how much may come out; the output count does.
    bomb.size = 1024;
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ bomb }));
    const ZipEntry &entry = archive.entries().at(0);
    BoundedUnzip budget(1024 * MiB);
    EXPECT_EQ(budget.limitFor(entry), BoundedUnzip::EntryCap);
    // The callback runs when the output would pass its limit, and its exception is what ends the
    // unpacking. The count afterwards equals the cap, so the output was filled up to it and no
    // further.
    LimitedOutput output(budget.limitFor(entry), [] { ZipTooLargeException::instance().raise(); });
    EXPECT_TRUE(throwsTooLarge([&] { BoundedUnzip::unpack(archive, entry, output); }));
    EXPECT_EQ(output.written(), BoundedUnzip::EntryCap);
}

TEST(BoundedUnzip, OnceTheBudgetIsSpentEvenOneByteFails)
{
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ test::storedEntry("a", QByteArray(1000, 'a')), test::storedEntry("b", "b") }));
    // The first entry uses all 1000 bytes, leaving zero for the single byte of the second.
    BoundedUnzip budget(1000);
    EXPECT_EQ(budget.bytesOf(archive, archive.entries().at(0)).size(), 1000);
    EXPECT_TRUE(throwsTooLarge([&] { (void)budget.bytesOf(archive, archive.entries().at(1)); }));
    // tryBytesOf gives nullopt for an unreadable entry but must not hide a spent budget, or a
    // caller would go on skipping entry after entry.
    EXPECT_TRUE(throwsTooLarge([&] { (void)budget.tryBytesOf(archive, archive.entries().at(1)); }));
}

TEST(BoundedUnzip, AnUnknownMethodIsRefusedByNumber)
{
    RawZipEntry lzma = test::storedEntry("a.txt", "text");
    // Only the method number in the header changes; the data is still plain text. The refusal must
    // therefore come from the number, which the message repeats.
    lzma.method = 14;
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ lzma }));
    BoundedUnzip budget(MiB);
    try {
        (void)budget.bytesOf(archive, archive.entries().at(0));
        ADD_FAILURE() << "method 14 was read";
    } catch (const FormatError &error) {
        EXPECT_EQ(error.message(), u"Unsupported zip compression method 14"_s);
    }
    EXPECT_EQ(budget.tryBytesOf(archive, archive.entries().at(0)), std::nullopt);
}

TEST(BoundedUnzip, StartOfReadsAtMost2048BytesAndSpendsNothing)
{
    const QByteArray big = QByteArray("0123456789").repeated(100'000);
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ test::deflatedEntry("big", big), test::storedEntry("small", QByteArray(100, 's')) }));
    // Called without a budget object, so there is nothing to charge. Of 1,000,000 bytes the first
    // 2048 come back; an entry of 100 bytes comes back whole.
    EXPECT_EQ(BoundedUnzip::startOf(archive, archive.entries().at(0)), big.first(2048));
    EXPECT_EQ(BoundedUnzip::startOf(archive, archive.entries().at(1)), QByteArray(100, 's'));
}

TEST(BoundedUnzip, AnEntryWhoseBytesMissTheirCrcIsDamaged)
{
    RawZipEntry damaged = test::storedEntry("recipe.mx2", "<mx2></mx2>");
    // One flipped bit in the stored checksum; the data itself is intact, so only comparing the CRC
    // reveals it.
    damaged.crc ^= 0x1;
    const ZipArchive archive = ZipArchive::fromBytes(zipOf({ damaged }));
    BoundedUnzip budget(MiB);
    EXPECT_FALSE(throwsTooLarge([&] { (void)budget.bytesOf(archive, archive.entries().at(0)); }));
    // This shows that the read failed, as the expectation above would also hold if nothing were
    // thrown.
    EXPECT_EQ(budget.tryBytesOf(archive, archive.entries().at(0)), std::nullopt);
}

TEST(BoundedUnzip, TooManyDeclaredEntriesFailBeforeTheDirectoryIsRead)
{
    // Declares 100,001 entries while holding one, so the refusal rests on the declared count and
    // not on entries found.
    const QByteArray archive = zipOf({ test::storedEntry("a", "a") }, 100'001);
    EXPECT_TRUE(throwsTooLarge([&] { (void)ZipArchive::fromBytes(archive); }));

    QTemporaryDir folder;
    const QString path = folder.filePath(u"many.zip"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
    // Closing flushes the data; the archive is opened again by its path next.
    file.close();
    EXPECT_TRUE(throwsTooLarge([&] { (void)ZipArchive::fromFile(path); }));
}

TEST(BoundedUnzip, ABzip2BombStopsAtTwoThousandTimesItsSizeAndOneMebibyte)
{
    const ZipArchive archive = ZipArchive::fromBytes(test::bzip2ZipOf({ { u"bomb.bin"_s, QByteArray(100 * MiB, '\0') } }));
    const ZipEntry &entry = archive.entries().at(0);
    // Keeps the ratio limit the one that applies: even at 4096 compressed bytes it would be 2000 *
    // 4096 + 1,048,576 = 9,240,576, far below the 100 MiB inside.
    ASSERT_LT(entry.compressedSize, 4096);
    BoundedUnzip budget(1024 * MiB);
    const qint64 limit = 2000 * entry.compressedSize + MiB;
    EXPECT_EQ(budget.limitFor(entry), limit);
    LimitedOutput output(budget.limitFor(entry), [] { ZipTooLargeException::instance().raise(); });
    EXPECT_TRUE(throwsTooLarge([&] { BoundedUnzip::unpack(archive, entry, output); }));
    EXPECT_EQ(output.written(), limit);
}

TEST(BoundedUnzip, EntriesThatNameAPlaceOutsideTheFolderAreNeverRead)
{
    RawZipEntry link = test::storedEntry("photo.jpg", "/etc/passwd");
    // Marks the entry as a Unix symbolic link; the file mode sits in the upper 16 bits of the
    // attributes.
    link.madeBySystem = 3;
    link.externalAttributes = 0120777u << 16;
    const QList<QByteArray> unsafe = { "../../evil.txt", "/abs/x.txt", "C:\\x.txt", "a/../../x", "//host/x", "a\\..\\x", "tab\tname" };
    QList<RawZipEntry> entries = { link };
    for (const QByteArray &name : unsafe)
        entries.append(test::storedEntry(name, "evil"));
    const ZipArchive archive = ZipArchive::fromBytes(zipOf(entries));
    BoundedUnzip budget(MiB);
    QTemporaryDir folder;
    for (const ZipEntry &entry : archive.entries()) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_FALSE(entry.isReadable());
        EXPECT_EQ(budget.tryBytesOf(archive, entry), std::nullopt);
        // The link has a harmless name and is unreadable for its kind alone, so the path check is
        // asked only about the others.
        if (!entry.isSymbolicLink) {
            EXPECT_EQ(safeEntryPath(folder.path(), entry.name), std::nullopt);
        }
    }
    // Backslashes count as separators and a leading "./" is dropped, so such names still land
    // inside the folder.
    EXPECT_EQ(safeEntryPath(u"/tmp/restore"_s, u"photos\\a.jpg"_s), u"/tmp/restore/photos/a.jpg"_s);
    EXPECT_EQ(safeEntryPath(u"/tmp/restore"_s, u"./a.jpg"_s), u"/tmp/restore/a.jpg"_s);
}

} // namespace
} // namespace bw::fileimport
