/*
 * Checks helpers for reading imported files: text decoding, unpacking under a size bound,
 * recognising content by its first bytes, finding photos in an archive and choosing a course from
 * category words. Archives and compressed data come from the zip fixtures. Broken data answers
 * nullopt while data that unpacks past the bound throws ZipTooLargeException, and the tests keep
 * the two apart.
 */
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importsupport.h"

#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

struct DecodeCase
{
    const char *what;
    // Cases with zero bytes pass an explicit length, since a QByteArray made from a bare character
    // pointer ends at the first zero.
    QByteArray bytes;
    QString text;
};

class DecodeText : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeText, ReadsTheEncodingTheBytesBearOut)
{
    EXPECT_EQ(decodeText(GetParam().bytes), GetParam().text);
}

// Without a mark, valid multi-byte characters are weighed against broken sequences. In "more valid
// than broken" two é outweigh one stray E9, so the text is UTF-8 and only the stray byte is read
// as Windows-1252. In "an encoded U+FFFD counts as broken" it is two against two, a tie, so every
// byte is Windows-1252. Some literals are split because a hex escape would swallow a following
// letter such as C or e.
INSTANTIATE_TEST_SUITE_P(Cases,
    DecodeText,
    ::testing::Values(DecodeCase { "utf16 little-endian", QByteArray("\xFF\xFE\x61\x00", 4), u"a"_s },
        DecodeCase { "utf16 big-endian", QByteArray("\xFE\xFF\x61\x00", 4), QString(QChar(0x6100)) },
        DecodeCase { "utf16 odd last byte", QByteArray("\xFF\xFE\x61\x00\x62", 5), u"a\uFFFD"_s },
        DecodeCase { "utf16le without a mark", QByteArray("T\0e\0a\0 \0\xE9\0", 10), u"Tea é"_s },
        DecodeCase { "utf16be without a mark", QByteArray("\0T\0e\0a\0 \x4E\x2D", 10), u"Tea \u4E2D"_s },
        // Zeros in every second place, but the units would be control codes: bytes of a binary kind.
        DecodeCase { "zeros between control codes", QByteArray("\x01\0\x02\0\x03\0\x04\0", 8), QString::fromLatin1("\x01\0\x02\0\x03\0\x04\0", 8) },
        // As many zeros in the first byte as in the second is no UTF-16 of either order.
        DecodeCase { "zeros in both halves", QByteArray("a\0\0b", 4), QString::fromLatin1("a\0\0b", 4) },
        DecodeCase { "utf16 lone surrogate", QByteArray("\xFF\xFE\x00\xD8\x61\x00", 6), u"\uFFFDa"_s },
        DecodeCase { "utf16 pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6), u"\U0001F600"_s },
        DecodeCase { "utf8 mark",
            QByteArray("\xEF\xBB\xBF"
                       "Cr\xC3\xA8me"),
            u"Crème"_s },
        DecodeCase { "utf8 mark and a stray byte",
            QByteArray("\xEF\xBB\xBF"
                       "Cr\xE9"),
            u"Cré"_s },
        DecodeCase { "windows-1252",
            QByteArray("Cr\xE8me br\xFBl\xE9"
                       "e"),
            u"Crème brûlée"_s },
        DecodeCase { "0x80 is the euro sign", QByteArray("\x80"), u"€"_s },
        DecodeCase { "0x81 is its C1 control", QByteArray("\x81"), QString(QChar(0x81)) },
        DecodeCase { "more valid than broken", QByteArray("\xC3\xA9t\xC3\xA9 \xE9"), u"été é"_s },
        // One valid two-byte é against one broken byte: a tie reads the whole file as Windows-1252.
        DecodeCase { "a tie is Windows-1252", QByteArray("\xC3\xA9 \xE9"), u"Ã© é"_s },
        // E1 80 is the start of a three-byte sequence cut short: one maximal subpart, one U+FFFD, so
        // the two valid characters outweigh it.
        DecodeCase { "a maximal subpart counts once", QByteArray("\xC3\xA9\xC3\xA9\xE1\x80"), u"éé\u00E1\u20AC"_s },
        // U+FFFD is what a lenient reading writes for broken bytes; one the bytes encode weighs as one.
        DecodeCase { "an encoded U+FFFD counts as broken", QByteArray("\xC3\xA9\xC3\xA9\xEF\xBF\xBD\xE9"), u"Ã©Ã©ï¿½é"_s },
        DecodeCase { "plain utf8",
            QByteArray("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                       "e"),
            u"Crème brûlée"_s }),
    [](const ::testing::TestParamInfo<DecodeCase> &info) {
        // GoogleTest allows only letters, digits and underscores in a test name, so the rest
        // becomes underscores. Labels must still differ after that, as names must be unique. The
        // cast to uchar is needed because isalnum is undefined for negative values.
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(uchar(c)); }, '_');
        return name;
    });

TEST(Gunzip, ReadsAMemberAndRefusesABrokenTrailer)
{
    const QByteArray content = QByteArray("Preheat the oven. ").repeated(50);
    const QByteArray member = test::gzipOf(content, "recipe.txt");
    EXPECT_TRUE(isGzip(member));
    EXPECT_EQ(gunzip(member), content);
    // Reading ends with the first member's trailer; bytes after it are neither read as content nor
    // taken for damage.
    EXPECT_EQ(gunzip(QByteArray(member + "trailing bytes of a second member")), content);

    QByteArray wrongCrc = member;
    // A gzip member ends in eight bytes: the CRC-32 of the content, then its length, both
    // little-endian. So size - 8 is the lowest byte of the CRC and size - 4 that of the length.
    // The content is 18 × 50 = 900 bytes, and the second change makes the trailer claim 901.
    wrongCrc[wrongCrc.size() - 8] = char(wrongCrc[wrongCrc.size() - 8] ^ 0x01);
    EXPECT_EQ(gunzip(wrongCrc), std::nullopt);
    QByteArray wrongLength = member;
    wrongLength[wrongLength.size() - 4] = char(wrongLength[wrongLength.size() - 4] + 1);
    EXPECT_EQ(gunzip(wrongLength), std::nullopt);
    // Three bytes less leave the trailer incomplete, which is refused even though the compressed
    // data is all there.
    EXPECT_EQ(gunzip(member.first(member.size() - 3)), std::nullopt);
    EXPECT_EQ(gunzip(QByteArray("plain text")), std::nullopt);
}

TEST(Inflate, StopsAtTheBound)
{
    const test::RawZipEntry small = test::deflatedEntry("a", "Stir well.");
    EXPECT_EQ(inflate(small.data), QByteArray("Stir well."));
    // 20 × input + 8 MiB is far below 64 MiB of zeros packed into some 64 KiB: a bomb, not damage.
    const test::RawZipEntry zeros = test::deflatedZeros("z", 64 * 1'048'576);
    // The bound for about 64 KiB of input is 1.25 MiB + 8 MiB, some 9.25 MiB, so the exception
    // comes long before the 64 MiB are written.
    EXPECT_THROW((void)inflate(zeros.data), ZipTooLargeException);
    EXPECT_THROW((void)gunzip(test::gzipOf(QByteArray(64 * 1'048'576, '\0'))), ZipTooLargeException);
    // A stream that stops half-way is damage, not a bomb, so the answer is nullopt and nothing is
    // thrown.
    EXPECT_EQ(inflate(small.data.first(small.data.size() / 2)), std::nullopt);
}

TEST(ContentTests, RecogniseTheirMagicBytes)
{
    EXPECT_TRUE(isZip("PK\x03\x04"));
    // PK 05 06 opens the end record, which is all an empty archive consists of. PK 01 02 opens a
    // directory entry, which does not start an archive.
    EXPECT_TRUE(isZip("PK\x05\x06"));
    EXPECT_FALSE(isZip("PK\x01\x02"));
    EXPECT_FALSE(isZip("PK"));
    // The two mark bytes alone are too short to be a gzip member.
    EXPECT_FALSE(isGzip("\x1F\x8B"));
    EXPECT_TRUE(hasUtf16Mark("\xFE\xFF"));
    EXPECT_FALSE(hasUtf16Mark("\xFE"));
}

TEST(ArchivePhotos, AreFoundByBaseNameWithTheFirstWinning)
{
    // Different fill bytes show which of the two equally named entries was returned.
    const QByteArray first(2000, 'A');
    const QByteArray second(2000, 'B');
    const ZipArchive archive = ZipArchive::fromBytes(test::zipOf({ test::storedEntry("IMG.JPG", first),
        test::storedEntry("photos/img.jpg", second),
        test::storedEntry("small.png", QByteArray(1024, 'S')),
        test::storedEntry("notes.txt", QByteArray(2000, 'N')) }));
    BoundedUnzip budget(1'048'576);
    const PhotoLookup photos = photosIn(archive, budget);
    // Entry and asked name are both compared by the part after the last slash or backslash,
    // without regard to case. IMG.JPG comes first in the archive, so it hides photos/img.jpg.
    EXPECT_EQ(photos(u"img.jpg"_s), first);
    EXPECT_EQ(photos(u"some/folder\\Img.jpg"_s), first);
    // Its 1024 bytes are too few for a photo, while the 2000 of the others are enough.
    EXPECT_EQ(photos(u"small.png"_s), std::nullopt);
    EXPECT_EQ(photos(u"notes.txt"_s), std::nullopt);
    // Two photos remain, so there is no single one to answer with.
    EXPECT_EQ(onlyPhotoIn(archive, budget), std::nullopt);
}

TEST(ArchivePhotos, TheOnlyPhotoLeavesHiddenEntriesAside)
{
    const QByteArray photo(3000, 'P');
    // The hidden entry comes first, ends in .jpg and is as large as the photo. If it counted,
    // there would be two photos and no answer.
    const ZipArchive archive
        = ZipArchive::fromBytes(test::zipOf({ test::storedEntry("__MACOSX/._photo.jpg", QByteArray(3000, 'x')), test::storedEntry("photo.jpg", photo) }));
    BoundedUnzip budget(1'048'576);
    EXPECT_EQ(onlyPhotoIn(archive, budget), photo);
}

TEST(ArchivePhotos, HiddenEntries)
{
    EXPECT_TRUE(isHiddenEntry(u"__MACOSX/._photo.jpg"_s));
    EXPECT_TRUE(isHiddenEntry(u"photos/.hidden.png"_s));
    EXPECT_TRUE(isHiddenEntry(u"a\\__MACOSX\\b.jpg"_s));
    // The folder name must be __MACOSX as a whole; one that merely ends in it is ordinary.
    EXPECT_FALSE(isHiddenEntry(u"my__MACOSX/a.jpg"_s));
    EXPECT_FALSE(isHiddenEntry(u"photos/a.jpg"_s));
}

TEST(CourseFor, PrefersAWordThatReadsLikeACourse)
{
    // A course word inside a longer category is enough, and categories without one are passed
    // over, as Holiday is for "Side dishes". A dish such as Soup still gives main when nothing
    // else is there, while Baking gives nothing.
    EXPECT_EQ(courseFor({ u"Desserts & Baking"_s }), u"dessert"_s);
    EXPECT_EQ(courseFor({ u"Holiday"_s, u"Side dishes"_s }), u"side"_s);
    EXPECT_EQ(courseFor({ u"Baking"_s }), std::nullopt);
    EXPECT_EQ(courseFor({ u"Soup"_s, u"Main Dish"_s }), u"main"_s);
    EXPECT_EQ(courseFor({ u"Soup"_s }), u"main"_s);
    EXPECT_EQ(courseFor({ u"  "_s }), std::nullopt);
}

} // namespace
} // namespace bw::fileimport
