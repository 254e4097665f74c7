#pragma once

#include "app/services/import/engine/text/parservocabulary.h"

#include <QString>
#include <QStringView>

namespace bw {
class EcmaRegExp;
}

// What the words of a line say: a cooking step, prose, an amount line, the last short entry of an
// ingredient list; and, for text with hard line breaks, whether a line goes on with the one before.
namespace bw::recipetext {

// ---- Word sets (lower case)

// The 24 connectives: "in", "into", "with", "once", "then", "gently" ..., words that open a step before
// its verb.
[[nodiscard]] const WordList &connectives();
// The 36 cooking verbs that also name a food or a thing ("cream", "roast", "toast" ...), so that a line
// opening with one needs a second look.
[[nodiscard]] const WordList &nounLikeVerbs();
// The 27 words that keep their hyphen at a line break: "all-", "sugar-", "gluten-" ...
[[nodiscard]] const WordList &compoundPrefixes();

// ---- Patterns

// A full stop or exclamation mark (also "。" and "！") at the end, optionally followed by one closing
// quotation mark, ")" or "]".
[[nodiscard]] const EcmaRegExp &sentenceEnding();
// The same with "?", ":" and "？" also ending a sentence.
[[nodiscard]] const EcmaRegExp &sentenceClosed();
// A line that stops in mid-phrase: after ",", "(", "&", "and", "the", "with" ... (case-insensitive).
[[nodiscard]] const EcmaRegExp &hangingEnd();
// A lower-case letter at the start.
[[nodiscard]] const EcmaRegExp &lowerStart();
// What follows a verb in an instruction: an article, a preposition, an adverb, "to taste" or a
// duration opening with "for" (case-insensitive).
[[nodiscard]] const EcmaRegExp &orderGoesOn();
// A duration at the start: "10 minutes", "about 1 hr 20 mins" (case-insensitive).
[[nodiscard]] const EcmaRegExp &opensWithDuration();
// An ingredient line cut after a describing word: "2 cups all-purpose" (case-insensitive).
[[nodiscard]] const EcmaRegExp &describingEnd();
// A whole line that is only the tail of an ingredient: "finely chopped", "to taste", "for frying".
[[nodiscard]] const EcmaRegExp &ingredientTail();
// A word broken at the line end with a hyphen; group 1 holds the word.
[[nodiscard]] const EcmaRegExp &brokenWord();

// ---- Readings

// Whether the text reads as a cooking instruction: "Season to taste", "Once cooled, cut into squares.";
// not "Season salt", "Drizzle of honey" or "1 cup flour".
[[nodiscard]] bool readsAsStep(const QString &text);
// Whether the text reads as a sentence of prose.
[[nodiscard]] bool readsAsProse(const QString &text);
// Whether the text is an ingredient line that starts with its amount ("2 cups flour"; not "10 minutes").
[[nodiscard]] bool readsAsAmountLine(const QString &text);
// Whether a short unheaded line may still belong to the ingredient list above it ("Salt and pepper").
[[nodiscard]] bool mayEndList(const QString &text);
// How much the text looks like a step, from 0 to 1.
[[nodiscard]] double instructionScore(const QString &text);
// ingredientScore() above 0.4.
[[nodiscard]] bool looksLikeIngredient(const QString &text);
// instructionScore() above 0.4.
[[nodiscard]] bool looksLikeInstruction(const QString &text);

// ---- Wrapped lines

// Whether the line goes on with the previous line's sentence.
[[nodiscard]] bool runsOn(const QString &previous, const QString &line);
// Whether the line goes on with the last step or note; `numberedRun` is set inside numbered steps.
[[nodiscard]] bool goesOnStep(const QString &previous, const QString &line, bool paragraphBreak, bool numberedRun);
// Whether the line goes on with the last ingredient line.
[[nodiscard]] bool goesOnIngredient(const QString &lastIngredient, const QString &previous, const QString &line, bool paragraphBreak);
// Whether the text closes a bracket opened before it: it holds ")" and no "(" before its first ")".
[[nodiscard]] bool closesBracket(QStringView text);
// The previous text and the line as one: a word broken with a hyphen is joined ("choco-" and "late"),
// keeping the hyphen of a compound ("sugar-free", "1-inch"); otherwise with one blank between.
[[nodiscard]] QString joinWrapped(const QString &previous, const QString &line);
// Whether the text opens with a bare step number and the rest reads as a step: "2 Add the flour".
[[nodiscard]] bool numberedWithoutStop(const QString &text);

} // namespace bw::recipetext
