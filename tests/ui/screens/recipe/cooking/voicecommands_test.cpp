/*
 * Checks how spoken words turn into a cooking command, which is a kind and, for a timer, a length
 * in seconds. One table runs whole phrases through readVoiceCommand, and a second test pins the
 * word boundaries that matchesCommandWords asks for.
 */
#include "app/ui/screens/recipe/cooking/voicecommands.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::cooking {
namespace {

TEST(VoiceCommands, WordsBecomeTheFirstCommandTheyHold)
{
    using Kind = VoiceCommand::Kind;
    struct Case
    {
        QString words;
        VoiceCommand command;
    };
    // A number without a unit counts as minutes, so "timer 10" gives 600 seconds. The length must
    // be above zero and fit a 32-bit int: 40000000 minutes would be 2400000000 seconds, past the
    // limit of 2147483647, so no timer comes of it. An empty VoiceCommand stands for words that
    // hold no command.
    const Case cases[] = {
        { u"next"_s, { Kind::Next } },
        { u"please go to the next step"_s, { Kind::Next } },
        { u"next step"_s, { Kind::Next } },
        { u"  Continue "_s, { Kind::Next } },
        { u"nextstep"_s, {} },
        { u"go back"_s, { Kind::Back } },
        { u"back"_s, { Kind::Back } },
        { u"stop timer"_s, { Kind::Stop } },
        { u"cancel timer"_s, { Kind::Stop } },
        { u"pause"_s, { Kind::Stop } },
        { u"set timer for 5 minutes"_s, { Kind::Timer, 300 } },
        { u"timer 10"_s, { Kind::Timer, 600 } },
        { u"set timer for 30 seconds"_s, { Kind::Timer, 30 } },
        { u"timer 2 min"_s, { Kind::Timer, 120 } },
        { u"timer for 45sec"_s, { Kind::Timer, 45 } },
        { u"timer for 0 minutes"_s, {} },
        // The step command comes first when both are said.
        { u"next and set timer for 5 minutes"_s, { Kind::Next } },
        // Too large to be a length of time: no timer rather than one that wraps.
        { u"set timer for 99999999999999999999 minutes"_s, {} },
        { u"set timer for 40000000 minutes"_s, {} },
        { u"set timer for 2147483647 seconds"_s, { Kind::Timer, 2147483647 } },
        { u"set timer for 2147483648 seconds"_s, {} },
        { u""_s, {} },
        { u"hello there"_s, {} },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readVoiceCommand(c.words), c.command) << c.words.toStdString();
    }
}

TEST(VoiceCommands, CommandWordsMatchOnlyBetweenBlanks)
{
    const QStringList words = { u"go back"_s };
    EXPECT_TRUE(matchesCommandWords(u"go back"_s, words));
    EXPECT_TRUE(matchesCommandWords(u"now go back"_s, words));
    EXPECT_TRUE(matchesCommandWords(u"go back now"_s, words));
    EXPECT_TRUE(matchesCommandWords(u"please go back now"_s, words));
    // "go back" does occur inside "ago backwards", but with letters on both sides instead of
    // blanks.
    EXPECT_FALSE(matchesCommandWords(u"ago backwards"_s, words));
}

} // namespace
} // namespace bw::cooking
