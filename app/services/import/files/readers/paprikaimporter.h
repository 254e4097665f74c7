#pragma once

#include "app/services/import/files/readers/apprecipemappers.h"
#include "app/services/import/files/readers/fileimportresult.h"

#include <QByteArray>
#include <QString>

#include <limits>

// Paprika's exports: JSON recipe objects, gzip-compressed, plain or raw-deflated, alone or as the
// .paprikarecipe entries of a ZIP archive beside the recipes' pictures.
namespace bw::fileimport {

struct PaprikaImporter
{
    // A readable ZIP archive with at least one .paprikarecipe entry; false for any failure.
    [[nodiscard]] static bool canHandle(const QByteArray &bytes);
    // Every recipe entry that reads, each with its picture, the reading ending once it has maxRecipes;
    // an entry that fails is named. Throws FileImportException Damaged ("Paprika") for an unreadable
    // archive or when every recipe entry failed, and ZipTooLargeException past the unpack budget.
    [[nodiscard]] static FileRecipes importArchive(
        const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
    // None or one recipe: JSON without a "name" is no recipe. Throws Damaged ("Paprika") for any failure.
    [[nodiscard]] static FileRecipes importSingle(const QByteArray &bytes, const QString &fileName, const RecipeObjectMapper &map);
};

} // namespace bw::fileimport
