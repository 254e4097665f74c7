#pragma once

#include <QString>
#include <QStringList>

// The spoken English commands of cooking mode, read from the words a recogniser heard.
namespace bw::cooking {

struct VoiceCommand
{
    enum class Kind { None, Next, Back, Stop, Timer };
    Kind kind = Kind::None;
    // The timer's length for Kind::Timer, above 0.
    qint64 seconds = 0;

    friend bool operator==(const VoiceCommand &, const VoiceCommand &) = default;
};

// Whether the words are one of the command words, or hold one as a whole word between blanks.
[[nodiscard]] bool matchesCommandWords(const QString &words, const QStringList &commandWords);

// The command in the words (lower case, trimmed): next, back and stop are tried first, then a timer
// ("set timer for 5 minutes", "timer 10", minutes when no unit is said). A timer of no length, or of
// a number too large to be a length of time, is no command.
[[nodiscard]] VoiceCommand readVoiceCommand(const QString &words);

} // namespace bw::cooking
