#pragma once

#include <QString>

// How a line of a cookbook page is told to be the title of a section ("For the sauce:") rather than
// an ingredient or a step. The import saver asks the same of every imported line.
namespace bw::BookPageSplitter {

// At least 2 characters once trimmed, at most 48, ending with ":", not starting with a quantity, and
// no ".", "!" or "?" before the colon.
[[nodiscard]] bool isSectionHeading(const QString &line);

// The trimmed line without its final ":" (trimmed again); a line without one comes back trimmed.
[[nodiscard]] QString sectionHeadingTitle(const QString &line);

// Whether the line opens with an amount: a digit, a fraction glyph, a number word, or "a"/"an"
// before a measure word. A number word followed by a capitalised word counts only when that word is
// a unit, so "Two Sauces:" is a title while "two cups:" is not.
[[nodiscard]] bool startsWithQuantity(const QString &line);

} // namespace bw::BookPageSplitter
