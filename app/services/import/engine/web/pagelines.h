#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

// Recipes written as ordinary page text, without structured data: the recipe is found among the lines
// of a page's main regions, between a blog introduction and what follows the recipe (related posts,
// comments), and read by the structured text parser.
namespace bw::webimport {

// The recipe in the text of the page's main regions (articles, main areas, post bodies, then the
// body), titled with the page's best title; nothing when no region reads like a recipe. page is the
// document node of a parsed page. A requested stop ends it with recipeimport::ImportCancelled.
[[nodiscard]] std::optional<ImportedRecipe> tryGenericHtml(const HtmlNode &page, const std::stop_token &stop = {});

// The recipe in a list of text lines: it starts at an ingredients heading (or at the first measured
// line) and ends before what follows a recipe on a blog page. Its title is a placeholder: callers set
// their own or take only its lines. Course and category are never suggested, since the lines around a
// recipe say little about the dish. Nothing when the lines do not read like a recipe. A requested stop
// ends it with recipeimport::ImportCancelled.
[[nodiscard]] std::optional<ImportedRecipe> recipeFromLines(const QStringList &lines, const std::stop_token &stop = {});

// Whether a parsed recipe is one: two measured ingredient lines suffice; otherwise the text needs an
// ingredients heading, and then a method heading with both lists, or two ingredient lines led by an
// amount.
[[nodiscard]] bool readsLikeRecipe(const ImportedRecipe &recipe, bool hasIngredientsHeading, bool hasMethodHeading);

// Where the method of lines without a method heading starts: the first numbered step (unless the
// ingredients themselves are numbered) or long sentence from two lines after the ingredients heading;
// -1 without an ingredients heading, with a method heading, or when a notes heading comes first.
[[nodiscard]] qsizetype unheadedMethodStart(const QStringList &lines);

// Whether the line is a heading of that section: at most 59 characters, and its heading text names it.
[[nodiscard]] bool isIngredientsHeading(const QString &line);
[[nodiscard]] bool isMethodHeading(const QString &line);
[[nodiscard]] bool isNotesHeading(const QString &line);

// The line without leading markdown marks and white space, and without trailing marks, colons and
// white space ("## Ingredients:" gives "Ingredients").
[[nodiscard]] QString headingText(const QString &line);

// The optional parts of a recipe, so that a reader can make a changed copy of a recipe it holds.
[[nodiscard]] ImportedRecipeDetails recipeDetails(const ImportedRecipe &recipe);
// A copy of the recipe with other lists, title and optional parts; its parse confidence is kept.
[[nodiscard]] ImportedRecipe rebuiltRecipe(
    const ImportedRecipe &recipe, QString title, QStringList ingredients, QStringList instructions, ImportedRecipeDetails details);

} // namespace bw::webimport
