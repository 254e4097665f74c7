#pragma once

#include "app/models/importedrecipe.h"

#include <QString>

#include <optional>
#include <stop_token>

// The one reader every text road of the import ends in: pasted recipes, plain-text pages, captions,
// text and markdown files, segments of multi-recipe pastes and scanned pages.
namespace bw::recipetext {

struct StructuredTextOptions
{
    // The title when the text gives none, normally made from a file name.
    std::optional<QString> titleIfNone;
    // The caller already has the title, so no line is taken as the title.
    bool titleKnown = false;
    // The text comes from a layout with hard line breaks inside sentences (scans, narrow columns),
    // so lines that continue the one before are joined.
    bool wrapped = false;
    // Once a stop is requested, the parse throws recipeimport::ImportCancelled at its next line.
    std::stop_token stop;
};

// One recipe read out of free text: title, description, servings, times, ingredient and step lines
// (group headings as lines of their own ending in ":"), notes, and the course and category its title
// suggests. Never fails: a text without recipe content gives "Untitled Recipe" (or titleIfNone) with
// empty lists. Only a requested stop ends it early, with recipeimport::ImportCancelled.
[[nodiscard]] ImportedRecipe parseStructuredText(const QString &text, const StructuredTextOptions &options = {});

} // namespace bw::recipetext
