#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace bw {
class EcmaRegExp;
}

// Definitions that several rules of the recipe text parser share, and the text basics they all read
// text with: white space, trimming, words and lengths as JavaScript counts them.
namespace bw::recipetext {

// The kind of a line, or of the part of the text the parser is in.
enum class Section { Unknown, Ingredients, Instructions, Notes };

// ---- Text basics

// JavaScript's white space and line terminators (\s): Unicode space separators, tab, line feed,
// vertical tab, form feed, carriage return, U+2028, U+2029 and the byte order mark U+FEFF.
[[nodiscard]] bool isBlank(QChar c);

// String.prototype.trim and trimStart: every blank of isBlank() removed at the ends.
[[nodiscard]] QStringView trimmedView(QStringView text);
[[nodiscard]] QString trimmed(QStringView text);
// The text itself, shared rather than copied, when it has no blank at either end (most lines).
[[nodiscard]] QString trimmed(const QString &text);
[[nodiscard]] QString trimmedStart(QStringView text);

// The text split at runs of blanks, as text.split(/\s+/) does: a text that begins or ends with a blank
// has an empty first or last word, and an empty text is one empty word.
[[nodiscard]] QStringList wordsOf(QStringView text);

// The length in Unicode code points; a surrogate pair counts once, an unpaired half once.
[[nodiscard]] qsizetype codePointCount(QStringView text);

// The first `length` UTF-16 units of the text, one less when the cut would split a surrogate pair.
[[nodiscard]] QString leftKeepingPairs(const QString &text, qsizetype length);
// The last `length` UTF-16 units of the text, one less when the cut would split a surrogate pair.
[[nodiscard]] QString rightKeepingPairs(const QString &text, qsizetype length);

// A fixed list of words, kept in its order, with a fast test whether a text is one of them.
class WordList
{
public:
    // The words of a text such as "in, into, on": separated by ", ".
    explicit WordList(QStringView commaSeparated);

    [[nodiscard]] const QStringList &words() const;
    [[nodiscard]] qsizetype size() const;
    // Whether the text equals one of the words exactly.
    [[nodiscard]] bool contains(QStringView text) const;

private:
    QStringList m_words;
    QStringList m_sorted;
};

// ---- Durations, fact words, units and servings

// The duration expression: an optional approximation word and one to three duration terms ("about 1 hr
// 20 mins", "10-15 minutes", "2 1/2 hours"). A fragment to build patterns from, always used
// case-insensitively; it is no pattern of its own.
[[nodiscard]] QStringView durationExpression();

// A word of a fact line anywhere, also inside words: "serv", "yield", "prep", "cook", "bak", "time" ...
// (case-insensitive).
[[nodiscard]] const EcmaRegExp &factWord();
// factWord(), searched only when two letters that open one of its words stand side by side.
[[nodiscard]] bool holdsFactWord(const QString &text);

// A unit of measure right behind a yield count that is not followed by a container or serving word:
// "makes 2 cups" is a quantity, "makes 4 pint jars" stays servings (case-insensitive).
[[nodiscard]] const EcmaRegExp &measureUnit();

// The servings text of the digit runs of a text, each multiplied by 12 with `dozens`, joined by "-":
// "4 to 6" gives "4-6". Nothing when a count lies outside 1..200 or the text holds no digit.
[[nodiscard]] std::optional<QString> servingsFrom(QStringView text, bool dozens = false);

} // namespace bw::recipetext
