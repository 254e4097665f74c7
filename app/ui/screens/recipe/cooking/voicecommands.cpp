/*
 * Turns recognised speech into one command. Fixed command words are compared first, then a pattern
 * looks for a timer with its number and unit; whatever fits neither, or gives an unusable length,
 * becomes Kind::None.
 */
#include "app/ui/screens/recipe/cooking/voicecommands.h"

#include "app/ui/screens/recipe/cooking/cookingtimers.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

using namespace Qt::StringLiterals;

namespace bw::cooking {

bool matchesCommandWords(const QString &words, const QStringList &commandWords)
{
    for (const QString &command : commandWords) {
        // The blanks make the match one of whole words: "stop" is found in "please stop now" but
        // not in "stopwatch".
        if (words == command || words.contains(u' ' + command + u' ') || words.startsWith(command + u' ') || words.endsWith(u' ' + command)) {
            return true;
        }
    }
    return false;
}

VoiceCommand readVoiceCommand(const QString &spoken)
{
    using Kind = VoiceCommand::Kind;
    const QString words = spoken.toLower().trimmed();
    if (words.isEmpty()) {
        return {};
    }
    static const QStringList next = { u"next"_s, u"forward"_s, u"continue"_s };
    static const QStringList back = { u"back"_s, u"previous"_s, u"go back"_s };
    static const QStringList stop = { u"pause"_s, u"stop"_s, u"stop timer"_s, u"cancel timer"_s };
    if (matchesCommandWords(words, next)) {
        return { Kind::Next };
    }
    if (matchesCommandWords(words, back)) {
        return { Kind::Back };
    }
    if (matchesCommandWords(words, stop)) {
        return { Kind::Stop };
    }
    static const EcmaRegExp timer(u"(?:set\\s+)?timer\\s+(?:for\\s+)?(\\d+)\\s*(minute|minutes|min|second|seconds|sec)?");
    const QRegularExpressionMatch match = timer.match(words);
    if (!match.hasMatch()) {
        return {};
    }
    // Twenty digits do not fit; such a number is no length anyone meant.
    const std::optional<qint64> number = numbertext::parseInteger(match.captured(1));
    if (!number) {
        return {};
    }
    // Group 2 is empty when no unit was said, so a bare number counts as minutes.
    const bool inSeconds = match.captured(2).startsWith(u"sec");
    // Tested before the multiplication, which could overflow for a huge number of minutes. Seconds
    // are not multiplied, so the check below is enough for them.
    if (!inSeconds && *number > CookingTimers::maxTimerSeconds / 60) {
        return {};
    }
    const qint64 seconds = inSeconds ? *number : *number * 60;
    if (seconds <= 0 || seconds > CookingTimers::maxTimerSeconds) {
        return {};
    }
    return { Kind::Timer, seconds };
}

} // namespace bw::cooking
