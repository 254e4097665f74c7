/*
 * Checks how photo references, image bytes and file names are classified, by pure calls that share
 * no state and can run in any order. The reference table feeds one string to three functions per
 * row, so their answers are held against each other. The later tests cover format sniffing from
 * leading bytes, which download names are accepted, and the name given to a local copy of a remote
 * photo.
 */
#include "app/services/imageservice/photoreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace Qt::StringLiterals;

namespace bw::images {
namespace {

struct ReferenceCase
{
    const char *reference;
    bool serverPath;
    // Null when there is none.
    const char *safeForm;
    bool remote;
};

class PhotoReferences : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(PhotoReferences, TellsTheFormsApart)
{
    const ReferenceCase &c = GetParam();
    const QString reference = QString::fromUtf8(c.reference);
    EXPECT_EQ(isServerPath(reference), c.serverPath) << c.reference;
    EXPECT_EQ(isRemotePhoto(reference), c.remote) << c.reference;
    const std::optional<QString> safe = safeImagePathForUrl(reference);
    if (c.safeForm) {
        EXPECT_EQ(safe, QString::fromUtf8(c.safeForm)) << c.reference;
    } else {
        EXPECT_FALSE(safe) << c.reference;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms,
    PhotoReferences,
    ::testing::Values(ReferenceCase { "abc/def.jpg", true, "abc/def.jpg", true },
        ReferenceCase { "/abc/def.jpg", false, nullptr, false },
        ReferenceCase { "a/b/c", false, nullptr, false },
        ReferenceCase { "C:\\photos\\x.jpg", false, nullptr, false },
        ReferenceCase { "C:/x.jpg", false, nullptr, false },
        ReferenceCase { "", false, nullptr, false },
        ReferenceCase { "a/", true, nullptr, true },
        ReferenceCase { "/a", false, nullptr, false },
        ReferenceCase { "a..b/c.jpg", true, nullptr, true },
        ReferenceCase { "my photos/x.jpg", true, "my%20photos/x.jpg", true },
        ReferenceCase { "u1/it's (1)!~*.jpg", true, "u1/it's%20(1)!~*.jpg", true },
        ReferenceCase { "u1/a?b#c&d.jpg", true, "u1/a%3Fb%23c%26d.jpg", true },
        ReferenceCase { "https://h/p.jpg", false, nullptr, true },
        ReferenceCase { "http://h/p.jpg", false, nullptr, false },
        ReferenceCase { "/home/me/Documents/images/x.jpg", false, nullptr, false }),
    [](const auto &info) {
        // Test names must be unique and hold only letters, digits and underscores. The index keeps
        // them unique after replacement: "C:/x.jpg" becomes "4_C__x_jpg", and the empty reference
        // still gets "5_".
        std::string name = std::to_string(info.index) + '_' + info.param.reference;
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(ImageSniffing, NamesTheFourFormatsFromTwelveBytesOn)
{
    const auto bytes = [](QByteArray head) {
        head.resize(12, '\0');
        return head;
    };
    EXPECT_EQ(sniffImageMime(bytes("\xFF\xD8\xFF\xE0")), u"image/jpeg");
    EXPECT_EQ(sniffImageMime(bytes("\x89PNG\r\n\x1A\n")), u"image/png");
    EXPECT_EQ(sniffImageMime(bytes("GIF89a")), u"image/gif");
    // The explicit length matters: without it the array would end at the first zero byte, before
    // "WEBP".
    EXPECT_EQ(sniffImageMime(QByteArray("RIFF\x10\0\0\0WEBP", 12)), u"image/webp");
    EXPECT_FALSE(sniffImageMime(QByteArray("RIFF\x10\0\0\0WAVE", 12)));
    // A full PNG signature is still refused at 11 bytes, one short of the minimum.
    EXPECT_FALSE(sniffImageMime(QByteArray("\x89PNG\r\n\x1A\n\0\0\0", 11)));
    EXPECT_FALSE(sniffImageMime("<html><body>not a photo</body></html>"));
}

TEST(DownloadFileNames, OnlyBareNamesAreSafe)
{
    for (const QString &name : { u"photo.jpg"_s, u"remote_0a1b.jpg"_s, u".hidden"_s }) {
        EXPECT_TRUE(isSafeDownloadFileName(name)) << name.toStdString();
    }
    // Two dots in a row are refused even without a separator, as in "x..jpg", while a single
    // leading dot passes above.
    for (const QString &name : { u""_s, u"."_s, u".."_s, u"../x.jpg"_s, u"a/b.jpg"_s, u"a\\b.jpg"_s, u"x..jpg"_s }) {
        EXPECT_FALSE(isSafeDownloadFileName(name)) << name.toStdString();
    }
}

// The digest has 40 hex digits, so the last eight, "9cd0d89d", are dropped.
TEST(RemoteCopyNames, AreTheFirst32HexDigitsOfTheSha1)
{
    // SHA-1("abc") = a9993e364706816aba3e25717850c26c9cd0d89d
    EXPECT_EQ(remoteCopyFileName(u"abc"), u"remote_a9993e364706816aba3e25717850c26c.jpg");
}

} // namespace
} // namespace bw::images
