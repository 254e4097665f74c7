#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bw {
class EcmaRegExp;
}

// Turning parsed HTML, or text that may carry HTML, into clean text lines, and the small tests that
// every page reader applies to lines and to a recipe it has read.
namespace bw::webimport {

// Elements below the starting node deeper than this are not written: a page cannot make the text
// writer walk without end.
inline constexpr int maxBlockTextDepth = 400;

// Page furniture: navigation, scripts, forms, hidden elements, comment threads and sidebars.
[[nodiscard]] bool isFurnitureElement(const HtmlNode &element);

// Appends the text of node to buffer: blocks on lines of their own, table cells followed by a space,
// white space collapsed except where keepLines holds (inside "pre" or white-space: pre). depth is 0
// for the starting node, which is never skipped as furniture.
void writeBlockText(const HtmlNode &node, QString &buffer, bool keepLines = false, int depth = 0);

// The text of node as trimmed, non-empty lines in document order, each with its white space runs
// collapsed and fraction slashes written as "/".
[[nodiscard]] QStringList blockLines(const HtmlNode &node, bool keepLines = false);

// The text with every white space run collapsed to one space, trimmed.
[[nodiscard]] QString cleanHtmlText(const QString &text);
[[nodiscard]] std::optional<QString> cleanHtmlText(const std::optional<QString> &text);

// Plain text with line breaks from text that may hold markup or entities, even markup that was itself
// escaped once. Text without markup comes back as it was, apart from no-break spaces becoming spaces
// and fraction slashes becoming "/".
[[nodiscard]] QString htmlToText(const QString &text);

// One instruction line without its leading step marker ("Step 2:", "3.", "•"); empty text when
// nothing but a step label is left.
[[nodiscard]] QString stepText(const QString &text);

// The ingredient lines without the prose paragraphs among them; unchanged when all are prose.
[[nodiscard]] QStringList filterIngredientProse(const QStringList &lines);

// The recipe exists and has an ingredient line or a step line.
[[nodiscard]] bool hasContent(const std::optional<ImportedRecipe> &recipe);
// The recipe exists and has both ingredient lines and step lines.
[[nodiscard]] bool isComplete(const std::optional<ImportedRecipe> &recipe);

// A line that begins, after at most 8 white space characters, with a digit or a vulgar fraction.
[[nodiscard]] const EcmaRegExp &amountLed();

// The address when it is an absolute http or https address, resolved against base when it has no
// scheme and a base is given; "&amp;" is read as "&", and without a base "//host/..." gains "https:".
// The text comes back as written unless it was resolved. Anything else gives nothing.
[[nodiscard]] std::optional<QString> absoluteUrl(const std::optional<QString> &address, const std::optional<QString> &base = std::nullopt);

} // namespace bw::webimport
