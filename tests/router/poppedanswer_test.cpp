#include "app/router/poppedanswer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A pushed page answers with what it pops with; leaving it with the back button, or a go that takes
// it away without popping, answers the empty value's reading, and never leaves its caller waiting.
TEST(PushForAnswer, AnswersWhatThePagePopsWithOrNothing)
{
    Router router;
    struct Case
    {
        const char *rule;
        std::function<void()> leave;
        bool answer;
    };
    const Case cases[] = {
        { "popped with its answer", [&] { router.pop(true); }, true },
        { "left with the back button", [&] { router.pop(); }, false },
        { "taken away by a go", [&] { router.go(u"/shopping"_s); }, false },
    };
    for (const Case &c : cases) {
        router.go(u"/"_s);
        QFuture<bool> answered = pushForAnswer<bool>(router, u"/recipe/r1/enhance"_s, [](const QVariant &popped) { return popped.toBool(); });
        EXPECT_EQ(router.location(), u"/recipe/r1/enhance"_s) << c.rule;
        EXPECT_FALSE(answered.isFinished()) << c.rule;
        c.leave();
        ASSERT_TRUE(answered.isFinished()) << c.rule;
        EXPECT_EQ(answered.result(), c.answer) << c.rule;
    }
}

} // namespace
} // namespace bw::test
