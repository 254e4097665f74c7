/*
 * Checks the line diff's marks and context, and that the byte comparison is stricter than the
 * diff: a lost final break yields no differing lines but still fails and leaves the actual output
 * on disk.
 */
#include "goldenfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(LineDiff, MarksChangedLinesWithContext)
{
    const QString expected = u"a\nb\nc\nd\ne\nf\ng\n"_s;
    const QString actual = u"a\nb\nc\nD\ne\nf\ng\nh\n"_s;
    // Line a is three lines from the change at d and is left out. Lines e to g lie within two
    // lines of either d or h, so no "..." parts the two changes.
    EXPECT_EQ(lineDiff(expected, actual), u" b\n c\n-d\n+D\n e\n f\n g\n+h\n"_s);
}

TEST(LineDiff, EqualTextsGiveNothing)
{
    EXPECT_EQ(lineDiff(u"x\r\ny\n"_s, u"x\ny"_s), QString());
}

TEST(MatchesGoldenBytes, AMismatchKeepsTheActualOutputBesideTheGoldenFile)
{
    QTemporaryDir folder;
    const QString golden = folder.filePath(u"list.txt"_s);
    QFile file(golden);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\nb\n");
    file.close();

    EXPECT_TRUE(matchesGoldenBytes("a\nb\n", golden));
    EXPECT_FALSE(QFile::exists(golden + u".actual"_s));

    // Only the final line break differs: that is a difference here.
    const ::testing::AssertionResult missingBreak = matchesGoldenBytes("a\nb", golden);
    EXPECT_FALSE(missingBreak);
    EXPECT_NE(std::string(missingBreak.message()).find("final line break"), std::string::npos);
    QFile actual(golden + u".actual"_s);
    ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
    EXPECT_EQ(actual.readAll(), QByteArray("a\nb"));
}

} // namespace
} // namespace bw::test
