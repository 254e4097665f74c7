#pragma once

#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/files/readers/importsupport.h"

#include <QByteArray>
#include <QString>

#include <limits>

// Cookmate's exports: the cookbook XML document (a cookbook root holding recipe elements) and the .mcb
// archive that packs such documents with the recipe photos.
namespace bw::fileimport {

struct CookmateImporter
{
    // A cookbook start tag as the first tag of the first 4096 characters, after any declarations,
    // processing instructions, comments and a document type declaration, whose internal subset is
    // passed over whole and not counted in them.
    [[nodiscard]] static bool looksLikeCookbookXml(const QString &text);
    // The complete recipe elements, the reading ending once it has maxRecipes; one without a title is no
    // recipe, one cut off by the end of the file or whose reading fails is named. A recipe element nested
    // in another is a recipe of its own, and the outer one reads only what lies outside it. The photo
    // lookup, when given, answers the pictures they name.
    [[nodiscard]] static FileRecipes importXml(
        const QString &text, const QString &fileName, const PhotoLookup &photo = {}, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
    // A ZIP archive holding at least one cookbook document; false for any failure.
    [[nodiscard]] static bool canHandle(const QByteArray &bytes);
    // An .mcb file: an archive of cookbook documents, or cookbook XML as it is, read as far as
    // maxRecipes. Throws FileImportException: Damaged ("Cookmate") for anything else or an unreadable
    // archive, NoRecipes for an archive without a cookbook document, and ZipTooLargeException past the
    // unpack budget.
    [[nodiscard]] static FileRecipes importFile(const QByteArray &bytes, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
};

} // namespace bw::fileimport
