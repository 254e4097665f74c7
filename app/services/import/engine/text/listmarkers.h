#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace bw {
class EcmaRegExp;
}

// The outward shape of a line before its words are read: list markers, amounts at the start, rules,
// pictures, button rows, hashtags, calls to follow, calorie counts; and the split of a text into lines
// of bounded length.
namespace bw::recipetext {

// The longest line handed to the parser, in UTF-16 units.
inline constexpr qsizetype MaxLineLength = 4000;

// ---- List markers, each anchored at the start

// One bullet character ("-", "*", "•", "☐", "–", "→", "✓", "+", ">" ...) and at least one blank.
[[nodiscard]] const EcmaRegExp &bulletMarker();
// A list number with "." or ")" and blanks: "1) ", "12. ".
[[nodiscard]] const EcmaRegExp &numberMarker();
// A keycap digit ("3️⃣") or a circled number ("③", "⓷", "❸", "➌"), with optional blanks.
[[nodiscard]] const EcmaRegExp &emojiNumberMarker();
// "Step 3:", "step 12 -" and the like, with text following (case-insensitive).
[[nodiscard]] const EcmaRegExp &stepMarker();
// A markdown check box, ticked or not: "[ ] ", "[x]".
[[nodiscard]] const EcmaRegExp &checkboxMarker();
// One or two digits and blanks before an upper-case letter: "2 Add the flour".
[[nodiscard]] const EcmaRegExp &bareStepNumber();

// ---- Line shapes

// A digit or fraction character at the start, optionally after a full stop.
[[nodiscard]] const EcmaRegExp &startsWithAmount();
// A digit or one of "½¼¾⅓⅔" anywhere.
[[nodiscard]] const EcmaRegExp &digitOrFraction();
// An ASCII letter.
[[nodiscard]] const EcmaRegExp &plainLetter();
// A letter of any script but Latin.
[[nodiscard]] const EcmaRegExp &nonLatinLetter();
// A horizontal rule of at least three "-", "=", "_" or "*": "---", "* * *".
[[nodiscard]] const EcmaRegExp &ruleLine();
// A line that is only an embedded picture: "![[photo.jpg]]", "![cake](cake.png)".
[[nodiscard]] const EcmaRegExp &pictureLine();
// The scale buttons of a recipe card: "1x 2x 3x", "Scale 1/2x 1x 2x" (case-insensitive).
[[nodiscard]] const EcmaRegExp &scaleButtonsLine();
// A line of hashtags only: "#dinner #pasta".
[[nodiscard]] const EcmaRegExp &hashtagLine();
// A social call to action: "Follow @cook for more", "Follow for more!", "Recipe link in bio"
// (case-insensitive).
[[nodiscard]] const EcmaRegExp &followLine();
// A line that opens with a calorie count: "250 kcal per serving" (case-insensitive).
[[nodiscard]] const EcmaRegExp &calorieLine();

// ---- Operations

// The line without its leading markers, in this order: a bullet, a list number, an emoji number, a step
// marker, a check box; then trimmed. "- [x] Salt" gives "Salt", "[ ] - salt" keeps its bullet.
[[nodiscard]] QString cleanListMarkers(const QString &line);

// Whether the line opens with a list number, an emoji number or a step marker.
[[nodiscard]] bool isNumbered(const QString &line);
// Whether the line opens with a bullet, a list or emoji number, a step marker or a check box.
[[nodiscard]] bool isMarked(const QString &line);

// Whether the line is a rule, a picture, a row of scale buttons, or opens with a calorie count: the
// patterns above, searched only when the line's first character can begin a match.
[[nodiscard]] bool isRuleLine(const QString &line);
[[nodiscard]] bool isPictureLine(const QString &line);
[[nodiscard]] bool isScaleButtonsLine(const QString &line);
[[nodiscard]] bool opensWithCalories(const QString &line);
// followLine(), searched only when the line opens with "f" or "s" or holds "link".
[[nodiscard]] bool isFollowLine(const QString &line);

// Whether the text holds a letter of any script.
[[nodiscard]] bool hasLetter(const QString &text);

// startsWithAmount() and digitOrFraction() without a search: every line is asked both, several times.
[[nodiscard]] bool opensWithAmount(QStringView text);
[[nodiscard]] bool holdsDigitOrFraction(QStringView text);
// Whether bareStepNumber() may match: one or two digits, blanks, then a character that can be an
// upper-case letter. Most digit-led lines are amounts ("2 eggs") and fail here without a search.
[[nodiscard]] bool mayOpenWithBareStepNumber(QStringView text);

// The lines of the text (split at "\n"), none longer than MaxLineLength: a longer line is cut into
// chunks after the last ". ", else after the last blank, between 2000 and 4000 units into the chunk,
// else at 4000 units without splitting a surrogate pair. Nothing is trimmed.
[[nodiscard]] QStringList linesOf(const QString &text);

} // namespace bw::recipetext
