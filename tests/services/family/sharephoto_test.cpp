/*
 * Checks how a share code and a photo path become a web address, and how a code is reduced to
 * characters fit for a file name.
 */
#include "app/services/family/sharephoto.h"

#include <gtest/gtest.h>

#include <QList>

using namespace Qt::StringLiterals;

namespace bw::family {
namespace {

TEST(SharePhoto, OnlyAServerPathMakesAnAddress)
{
    struct Case
    {
        const char *name;
        QString code;
        QString path;
        std::optional<QString> expected;
    };
    // A path has to be two plain segments, a folder and a file. The code is encoded instead of
    // refused: the slash in "a b/c" becomes %2F, so it stays one segment and cannot shift the
    // path.
    const QList<Case> cases {
        { "a server path", u"AbC123"_s, u"u_1/photo-1.jpg"_s, u"https://api.test/v1/web/images/share/AbC123/u_1/photo-1.jpg"_s },
        { "a code that needs encoding", u"a b/c"_s, u"u1/p.jpg"_s, u"https://api.test/v1/web/images/share/a%20b%2Fc/u1/p.jpg"_s },
        { "a climb out", u"c"_s, u"a/../../v1/family"_s, std::nullopt },
        { "a dot segment", u"c"_s, u"../p.jpg"_s, std::nullopt },
        { "one segment", u"c"_s, u"p.jpg"_s, std::nullopt },
        { "three segments", u"c"_s, u"a/b/p.jpg"_s, std::nullopt },
        { "a query", u"c"_s, u"u1/p.jpg?x=1"_s, std::nullopt },
        { "a web address", u"c"_s, u"https://evil.test/p.jpg"_s, std::nullopt },
        { "a local path", u"c"_s, u"/home/u/p.jpg"_s, std::nullopt },
        { "an encoded climb", u"c"_s, u"u1/%2e%2e"_s, std::nullopt },
        { "empty", u"c"_s, u""_s, std::nullopt },
        { "no code", u""_s, u"u1/p.jpg"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUrl> address = sharePhotoAddress(u"https://api.test/"_s, c.code, c.path);
        // Stops the test on a mismatch, so c.expected holds a value wherever it is read below.
        ASSERT_EQ(address.has_value(), c.expected.has_value());
        if (address) {
            EXPECT_EQ(address->toString(QUrl::FullyEncoded), *c.expected);
        }
    }
}

TEST(SharePhoto, TheCodeKeepsOnlyFileNameCharactersInAFileName)
{
    EXPECT_EQ(shareCodeForFileName(u"Ab_9-x"_s), u"Ab_9-x"_s);
    // Dots, slashes, the space and the é are dropped without a replacement, which leaves abc.
    EXPECT_EQ(shareCodeForFileName(u"../a/b c.é"_s), u"abc"_s);
}

} // namespace
} // namespace bw::family
