#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

#include <optional>

// The HTML exports of CopyMeThat and Recipe Keeper: one page holding many recipes, each in a block of
// its own with marked-up fields. Every block becomes a recipe whose sourceApp names the program; a
// block that cannot be read is passed over and the others are still read.
namespace bw::webimport {

// The recipes of a CopyMeThat or Recipe Keeper export, or none when the page is neither or yields no
// recipe. document is the parsed page and html its text, whose marks are tested letter for letter.
[[nodiscard]] QList<ImportedRecipe> tryAppSpecificHtml(const HtmlNode &document, const QString &html);

// The recipes of a Recipe Keeper export: one per ".recipe-details" block (else per block whose class
// holds "recipe-details", and per ".recipe") that has ingredient or step lines.
[[nodiscard]] QList<ImportedRecipe> parseRecipeKeeperHtml(const HtmlNode &document);
// The recipes of a CopyMeThat export: one per "div.recipe" block that has ingredient or step items.
[[nodiscard]] QList<ImportedRecipe> parseCopyMeThatHtml(const HtmlNode &document);
// The recipes of a page that carries CopyMeThat's marks without its export blocks: titled blocks
// read through their lists, or through the text parser when they have no lists.
[[nodiscard]] QList<ImportedRecipe> parseCopyMeThatByLists(const HtmlNode &document);
// One CopyMeThat export block; nothing when it has neither ingredient nor step items.
[[nodiscard]] std::optional<ImportedRecipe> copyMeThatRecipe(const HtmlNode &block);

} // namespace bw::webimport
