#pragma once

#include <QString>

namespace bw {
class EcmaRegExp;
}

// Whether a line can be a recipe's title. A title can look like anything: "Grandma's Apple Pie",
// "Bake Sale Brownies" (which opens with a cooking verb), "12 Days of Christmas Cookies" (which opens
// with a number), "炒饭".
namespace bw::recipetext {

// A numbering line such as "Recipe 3", "Recipe #12", "Recipe No. 4:" (case-insensitive).
[[nodiscard]] const EcmaRegExp &recipeCounter();

// An upper-case letter at the start of a text.
[[nodiscard]] const EcmaRegExp &upperStart();

// The characters before a text's first letter, digit or "(": emoji, bullets, arrows.
[[nodiscard]] const EcmaRegExp &leadingSymbols();

// Whether the line may be the recipe's title; headingNext tells whether a section heading follows it,
// fact lines between not counted. A line that reads as a step must be title-cased, one that opens with an
// amount must be followed by a heading or have capitalised words and no unit first ("2 Cups Flour" is an
// ingredient).
[[nodiscard]] bool canBeTitle(const QString &line, bool headingNext);

// Whether the text is written in title case: every word, small joining words after the first aside
// ("of", "and", "con" ...), starts with an upper-case letter or a digit.
[[nodiscard]] bool titleCased(const QString &text);

} // namespace bw::recipetext
