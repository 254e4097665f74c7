#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/clip/cliprequest.h"
#include "app/services/import/engine/linkimport/linkimport.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// A browser clip to a recipe: from the recipe data it carries when that yields one, else by importing
// its page through the link road, whose failures reach the caller unchanged.
namespace bw::webimport {

// The first JSON-LD recipe with an ingredient or a step line in the text, completed for the page:
// sourceUrl the normalised address, the picture made absolute, course and category detected (a course
// the data suggested stays). Nothing without one.
[[nodiscard]] std::optional<ImportedRecipe> parseFromJsonLd(const QString &text, const QString &pageAddress);

// The clip's title replaces a recipe title that is empty, "Imported Recipe" or "Untitled Recipe".
[[nodiscard]] QCoro::Task<ImportedRecipe> loadClip(ClipRequest request, LinkImportSettings settings = {});

} // namespace bw::webimport
