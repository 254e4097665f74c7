#pragma once

#include "htmldocument.h"

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Recipes marked up with schema.org microdata or laid out by a known recipe-card plugin, the choice of
// a page's title and the reading of its meta tags. page is always the document node of a parsed page.
namespace bw::webimport {

class CssSelector;

// The first of the page's first 8 microdata Recipe items that has ingredient or step lines.
[[nodiscard]] std::optional<ImportedRecipe> tryMicrodata(const HtmlNode &page);
// One microdata Recipe item; nothing when it has neither ingredient nor step lines.
[[nodiscard]] std::optional<ImportedRecipe> recipeFromMicrodata(const HtmlNode &item, const HtmlNode &page);

// The item's own properties that match selector, in document order: those of nested items (an
// author, a step) and those inside another matching property are left out.
[[nodiscard]] QList<HtmlNode> microdataProps(const HtmlNode &item, const CssSelector &selector);
// The item's name: its first own "name" property with text or a "content" value.
[[nodiscard]] std::optional<QString> microdataName(const HtmlNode &item);
// An element's text on one line, else its "content" value.
[[nodiscard]] std::optional<QString> microdataText(const HtmlNode &element);
// An element's lines: all of them with everyLine or when it holds list items, paragraphs, table rows
// (or, with splitBreaks, line breaks); otherwise joined into one.
[[nodiscard]] QStringList microdataLines(const HtmlNode &element, bool everyLine = false, bool splitBreaks = true);
// The first value of an own property of the item with that name; with isTime its "datetime" (else
// "content") attribute comes first.
[[nodiscard]] std::optional<QString> microdataValue(const HtmlNode &item, const CssSelector &property, bool isTime = false);

// The picture address an element names in data-src, data-lazy-src, src, content or href; inline
// "data:" pictures are passed over.
[[nodiscard]] std::optional<QString> imageAddress(const HtmlNode &element);

// A recipe from the lists of a known recipe-card layout. When the recipe read so far has content,
// only the layouts of recipe plugins are tried, not the generic ones.
[[nodiscard]] std::optional<ImportedRecipe> tryCommonSelectors(const HtmlNode &page, bool hasContentSoFar);
// Whether the element holds one link and nothing but that link's text.
[[nodiscard]] bool isLinkOnly(const HtmlNode &element);

// The page's recipe title: a plugin's title, the microdata item's name, og:title, the entry title or
// first heading, the page title, in that order; "Imported Recipe" for a page without any.
[[nodiscard]] QString extractBestTitle(const HtmlNode &page, const HtmlNode &recipeItem = {});
// The "content" of the first meta tag whose "property" is key, else of the first whose "name" is key;
// nothing when empty. Not trimmed.
[[nodiscard]] std::optional<QString> getMetaContent(const HtmlNode &page, const QString &key);

} // namespace bw::webimport
