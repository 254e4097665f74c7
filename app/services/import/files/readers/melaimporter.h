#pragma once

#include "app/services/import/files/readers/apprecipemappers.h"
#include "app/services/import/files/readers/fileimportresult.h"

#include <QByteArray>
#include <QString>

#include <limits>

// Mela's exports: JSON recipe objects, plain or gzip-compressed, alone or as the .melarecipe entries
// of a ZIP archive.
namespace bw::fileimport {

struct MelaImporter
{
    // A readable ZIP archive with at least one .melarecipe entry; false for any failure.
    [[nodiscard]] static bool canHandleZip(const QByteArray &bytes);
    // Every recipe entry that reads, the reading ending once it has maxRecipes; an entry that fails is
    // named. Throws FileImportException Damaged ("Mela") for an unreadable archive or when every recipe
    // entry failed, and ZipTooLargeException.
    [[nodiscard]] static FileRecipes importMulti(
        const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
    // None or one recipe: JSON without a "title" is no recipe. Throws Damaged ("Mela") for any failure.
    [[nodiscard]] static FileRecipes importSingle(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map);
};

} // namespace bw::fileimport
