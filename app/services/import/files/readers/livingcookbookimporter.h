#pragma once

#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/files/readers/importsupport.h"

#include <QByteArray>
#include <QString>

#include <limits>

// Living Cookbook's exports: the .fdx document of cookbook chapters and recipes, and the .fdxz archive
// that packs it (normally as data.xml) with the recipe photos. Versions 3 and 4 of the program write the
// same document under a hixz root instead of fdx, their archives with the photos in an Images folder,
// named by RecipeImage and SourceImage elements. Recipes come in two shapes: the program's own, with
// fields as attributes, and one with every field a child element.
namespace bw::fileimport {

struct LivingCookbookImporter
{
    // An fdx or hixz start tag within the first 4096 characters.
    [[nodiscard]] static bool looksLikeFdx(const QString &text);
    // The complete Recipe elements, in document order, the reading ending once it has maxRecipes; one
    // without a title is no recipe, one cut off or whose reading fails is named. The photo lookup, when
    // given, answers the pictures they name.
    [[nodiscard]] static FileRecipes importFdx(
        const QString &text, const QString &fileName, const PhotoLookup &photo = {}, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
    // An .fdxz archive (or .fdx text under that name): its data.xml documents, or only when there are
    // none its other documents, read as far as maxRecipes. Throws FileImportException: Damaged ("Living
    // Cookbook") for an unreadable archive or one whose documents did not unpack, NoRecipes without a
    // document, and ZipTooLargeException past the unpack budget.
    [[nodiscard]] static FileRecipes importFdxz(const QByteArray &bytes, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
};

} // namespace bw::fileimport
