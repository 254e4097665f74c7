#pragma once

#include <QString>

// Inline markdown in one line of text, so that titles, headings and fact lines read as plain text.
namespace bw::recipetext {

// The text without embedded images, bold and italics, wiki links (their target stays), links (their
// text stays, unless the target is longer than 2000 characters), inline code (its characters stay)
// and a leading run of emoji; trimmed. "**Chicken** _Curry_" gives "Chicken Curry".
[[nodiscard]] QString cleanMarkdown(const QString &text);

} // namespace bw::recipetext
