#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>

// The page markup reader: which of the page readers is asked in which order, and how their partial
// results make one recipe. The earliest source of a field wins: JSON-LD over microdata over the
// recipe-card layouts over the page text.
namespace bw::webimport {

// The recipes of an HTML file or saved page: those of a recognised export of another recipe program,
// else every JSON-LD recipe with content, else the one recipe its markup and text give; none when it
// holds no recipe. Picture addresses are resolved against pageAddress when one is given; a picture
// that does not end up an absolute web address is dropped (an export's pictures are its own). A page
// longer than recipeimport::maxImportTextLength is not read: none, and one "Import" line; one whose tree
// is over the parser's budget throws HtmlTooLarge. A requested stop ends the reading with
// recipeimport::ImportCancelled, within the parse, between readers and within the page text's.
[[nodiscard]] QList<ImportedRecipe> parseFromHtml(
    const QString &html, const std::optional<QString> &pageAddress = std::nullopt, const std::stop_token &stop = {});

// The recipe that a fetched page's structured markup describes: JSON-LD, completed from microdata and
// then from a recipe-card layout while it lacks ingredient or step lines; nothing without any. Its
// picture is resolved against pageAddress and kept only as an absolute web address. page is the
// document node of the parsed page.
[[nodiscard]] std::optional<ImportedRecipe> tryPageMarkup(const HtmlNode &page, const std::optional<QString> &pageAddress);

// first with what it lacks taken from second: the ingredient and step lists when empty, the title when
// it is the default one, and a missing description, picture, servings, preparation and cook time.
// Nothing else is taken. Either one alone when the other is missing.
[[nodiscard]] std::optional<ImportedRecipe> fillMissing(std::optional<ImportedRecipe> first, const std::optional<ImportedRecipe> &second);

} // namespace bw::webimport
