#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/engine/text/parservocabulary.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace bw {
class EcmaRegExp;
}

// The last look at the ingredient and step lines the parser collected: section words, bare numbers,
// lone descriptors, durations and labels are removed, group headings that head nothing dropped; and the
// fallback reading of a text in which no line was filed at all.
namespace bw::recipetext {

// The 15 section words ("ingredients", "method", "prep time" ...), compared with whole lines.
[[nodiscard]] const WordList &sectionWords();
// The 16 descriptor words ("medium", "chopped", "to taste" ...): with the section words, the texts that
// are never an ingredient line of their own.
[[nodiscard]] const WordList &descriptorWords();

// A whole line that is one duration: "25 minutes", "1 hr 15 mins", "about 2 hours" (case-insensitive).
[[nodiscard]] const EcmaRegExp &bareDuration();
// bareDuration(), searched only when the line holds a number and a unit's letter.
[[nodiscard]] bool isBareDuration(const QString &line);

// The strict test of a step line that was only guessed.
[[nodiscard]] bool isValidInstruction(const QString &line);
// The lenient test of a step line filed under a heading.
[[nodiscard]] bool isListedInstruction(const QString &line);
// The strict test of an ingredient line that was only guessed.
[[nodiscard]] bool isValidIngredient(const QString &line);
// The lenient test of an ingredient line filed under a heading: "egg" and "Salt" pass.
[[nodiscard]] bool isListedIngredient(const QString &line);

// The lines, trimmed, that are group headings the parser inserted, or pass the lenient test when filed
// under a heading, or pass the strict test; in their order.
[[nodiscard]] QStringList cleanIngredients(const QStringList &lines, const QSet<QString> &underHeading, const QSet<QString> &groupHeadings);
[[nodiscard]] QStringList cleanInstructions(const QStringList &lines, const QSet<QString> &underHeading, const QSet<QString> &groupHeadings);

// The lines without group headings that head nothing (followed by another heading or by nothing), and
// without a single remaining heading that stands first.
[[nodiscard]] QStringList withoutIdleHeadings(const QStringList &lines, const QSet<QString> &groupHeadings);

// Every line of the text scored on its own as an ingredient or a step, for a text in which the parser
// filed nothing. The recipe is titled "Imported Recipe" and holds only the two lists.
[[nodiscard]] ImportedRecipe aggressiveParse(const QString &text);

} // namespace bw::recipetext
