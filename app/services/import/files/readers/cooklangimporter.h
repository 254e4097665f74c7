#pragma once

#include "app/models/importedrecipe.h"

#include <QString>

// Cooklang files: one recipe written as prose whose ingredients, cookware and timers are marked inline
// ("@flour{500%g}", "#pan{}", "~{10%minutes}"), with optional YAML front matter, metadata lines,
// comments, section lines and note lines. Only this subset of the language is read: no unit
// conversion and no scaling.
namespace bw::fileimport {

struct CooklangImporter
{
    // A braced ingredient mark anywhere in the text.
    [[nodiscard]] static bool looksLikeCooklang(const QString &text);
    // Always one recipe, possibly without ingredient or step lines; never throws for content. The title
    // comes from the metadata, else from the file name.
    [[nodiscard]] static ImportedRecipe importRecipe(const QString &text, const QString &fileName);
};

} // namespace bw::fileimport
