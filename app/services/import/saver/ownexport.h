#pragma once

#include "app/models/importedrecipe.h"
#include "app/utils/jsonfwd.h"

#include <QList>

// This program's own JSON documents, the backup file and the single-cookbook export, read back as
// imported recipes with what the saver needs to rebuild them: structured rows with their headings,
// exported ids with the sub-recipe links between them, tag names behind tag ids and the document's
// own course and category names.
namespace bw {

struct OwnExport
{
    // An object with "version" and "cookbook" or "cookbooks".
    [[nodiscard]] static bool matches(const Json &document);
    // The recipes of every cookbook's "recipes" list, then those of the top-level "recipes" list.
    // Missing keys, wrong types and unknown ids give absent fields, skipped rows or defaults, never a
    // failure. It does not check matches().
    [[nodiscard]] static QList<ImportedRecipe> recipes(const Json &document);
};

} // namespace bw
