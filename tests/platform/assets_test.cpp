/*
 * Reads the test assets as bytes and as text, and checks that a failed read gives nothing and
 * leaves a line in the log, caught here by a DiagnosticCapture.
 */
#include "app/platform/assets.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(Assets, ReadsBytesAndUtf8Text)
{
    EXPECT_TRUE(assets::exists(u"assets/tests/greeting.txt"));
    EXPECT_EQ(assets::readText(u"assets/tests/greeting.txt"), std::optional(u"Grüß Gott, 🍲\n"_s));
    // Bytes come back unchanged, even where they are not valid UTF-8.
    EXPECT_EQ(assets::readBytes(u"assets/tests/latin1.txt"), std::optional("Gr\xfc\xdf Gott\n"_ba));
}

TEST(Assets, MissingOrMalformedAssetsGiveNothingAndSayWhy)
{
    const test::DiagnosticCapture capture;
    EXPECT_FALSE(assets::exists(u"assets/tests/none.txt"));
    EXPECT_EQ(assets::readBytes(u"assets/tests/none.txt"), std::nullopt);
    EXPECT_EQ(assets::readText(u"assets/tests/none.txt"), std::nullopt);
    EXPECT_EQ(assets::readText(u"assets/tests/latin1.txt"), std::nullopt);
    // Three failed reads give two lines, as the missing asset is named once. Byte 2 counts from
    // zero: "G", "r", then 0xfc.
    EXPECT_EQ(capture.linesOf(u"Assets"),
        (QStringList { u"[Assets] Missing asset assets/tests/none.txt"_s, u"[Assets] Asset assets/tests/latin1.txt is not valid UTF-8 at byte 2"_s }));
}

TEST(Assets, OnlyAssetPathsReachTheResources)
{
    // The last path would lead to an existing asset once its ".." is resolved, yet it is refused.
    for (const QString &path : { u"tests/greeting.txt"_s, u"/assets/tests/greeting.txt"_s, u"assets/../assets/tests/greeting.txt"_s }) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(assets::exists(path));
        EXPECT_EQ(assets::readBytes(path), std::nullopt);
    }
}

} // namespace
} // namespace bw
