#include "goldenfiles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(LineDiff, MarksChangedLinesWithContext)
{
    const QString expected = u"a\nb\nc\nd\ne\nf\ng\n"_s;
    const QString actual = u"a\nb\nc\nD\ne\nf\ng\nh\n"_s;
    EXPECT_EQ(lineDiff(expected, actual), u" b\n c\n-d\n+D\n e\n f\n g\n+h\n"_s);
}

TEST(LineDiff, EqualTextsGiveNothing)
{
    EXPECT_EQ(lineDiff(u"x\r\ny\n"_s, u"x\ny"_s), QString());
}

} // namespace
} // namespace bw::test
