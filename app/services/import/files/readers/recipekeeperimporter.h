#pragma once

#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/files/readers/importsupport.h"

#include <QByteArray>
#include <QString>

// Recipe Keeper's export: one HTML page in which every recipe is a "recipe-details" block marked up
// with microdata properties and class names, loose or packed in a ZIP archive with the pictures.
namespace bw::fileimport {

struct RecipeKeeperImporter
{
    // A readable ZIP archive holding a Recipe Keeper page; false for any failure.
    [[nodiscard]] static bool canHandle(const QByteArray &bytes);
    // The recipes of the archive's page, with their pictures; none without a page. Throws
    // FileImportException Damaged ("Recipe Keeper") for an unreadable directory and
    // ZipTooLargeException past the unpack budget.
    [[nodiscard]] static FileRecipes importArchive(const QByteArray &bytes, const QString &fileName);
    // The block class written literally, as the program writes it.
    [[nodiscard]] static bool looksLikeExport(const QString &text);
    // One recipe per block with a title and ingredients or directions; a block whose reading fails is
    // named by its title, also one whose picture passes the unpack budget. Never throws.
    [[nodiscard]] static FileRecipes importHtml(const QString &html, const QString &fileName, const PhotoLookup &photo = {});
};

} // namespace bw::fileimport
