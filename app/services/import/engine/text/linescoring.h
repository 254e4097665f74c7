#pragma once

#include "app/services/import/engine/text/parservocabulary.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace bw {
class EcmaRegExp;
}

// Whether a line of free text looks like an ingredient: the cooking verbs, the measurement units and
// the vulgar fractions the parser knows, a graded ingredient score and a strict ingredient test.
namespace bw::recipetext {

// The 125 lower-case cooking verbs, "add" to "wrap".
[[nodiscard]] const WordList &actionVerbs();
// Whether the word is exactly one of actionVerbs().
[[nodiscard]] bool isActionVerb(QStringView word);

// The 104 unit words, "cup" to "small"; "T", "mL", "L" and "dL" are entries of their own.
[[nodiscard]] const WordList &measurementUnits();

// The 15 vulgar-fraction characters, "½" to "⅚".
[[nodiscard]] QStringView unicodeFractions();
[[nodiscard]] bool startsWithUnicodeFraction(QStringView text);

// Every unit word escaped to match literally, joined with "|" in list order.
[[nodiscard]] const QString &unitsPattern();

// A unit word anywhere in the line (case-insensitive).
[[nodiscard]] const EcmaRegExp &unitInText();
// A digit or fraction directly followed by a unit: "2 cups", "1-cup", "½tsp" (case-insensitive).
[[nodiscard]] const EcmaRegExp &amountWithUnit();
// A size word and a word, or a unit word and "of", at the start; only used on lower-cased text.
[[nodiscard]] const EcmaRegExp &opensWithUnit();
// A number, a fraction or a quantity word ("a", "two", "half", "pinch" ...) at the start (case-insensitive).
[[nodiscard]] const EcmaRegExp &opensWithQuantity();
// Any Unicode letter.
[[nodiscard]] const EcmaRegExp &anyLetter();
// Runs of characters that are not letters.
[[nodiscard]] const EcmaRegExp &notLetters();
// Runs of characters that are neither letters nor digits.
[[nodiscard]] const EcmaRegExp &notLettersOrDigits();

// The word with every character removed that is not a letter, a digit or "_", wherever it stands:
// "Add," gives "Add", "stir-fry" gives "stirfry".
[[nodiscard]] QString bareWord(QStringView word);

// How much the line, untrimmed, looks like an ingredient line, from 0.0 to 1.0: "2 cups flour" is 1.0,
// a long sentence with a cooking verb and no amount at most 0.2.
[[nodiscard]] double ingredientScore(const QString &line);

// The strict test: 3 to 80 characters, no cooking verb first, an amount first, and a unit or a short
// single phrase.
[[nodiscard]] bool isLikelyIngredientLine(const QString &line);

// Whether the first word of the text, bare, is a cooking verb. Callers pass lower-cased, trimmed text;
// a text that begins with a blank never counts.
[[nodiscard]] bool startsWithActionVerb(const QString &text);

// Whether any word of the lower-cased text, bare, is a cooking verb.
[[nodiscard]] bool containsActionVerb(const QString &text);

} // namespace bw::recipetext
