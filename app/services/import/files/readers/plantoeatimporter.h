#pragma once

#include "app/services/import/files/readers/fileimportresult.h"

#include <QString>
#include <QStringList>

#include <limits>

// Plan to Eat's exports: a CSV table with a recipe per row, and a text export of labelled lines and
// sections with recipes separated by dashed lines. Both go through one mapping of field names.
namespace bw::fileimport {

struct PlanToEatImporter
{
    // A header row of at most 1000 columns that names an ingredients column and a title column.
    [[nodiscard]] static bool looksLikeCsv(const QString &text);
    // A recipe per row after the header, the reading ending once it has maxRecipes. Throws
    // FileImportException: NoRecipes ("CSV") for a header of more than 1000 columns, which no recipe
    // table has.
    [[nodiscard]] static FileRecipes importCsv(const QString &text, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());

    // Title, Ingredients and Directions lines somewhere in the text.
    [[nodiscard]] static bool looksLikeTextExport(const QString &text);
    [[nodiscard]] static FileRecipes importText(const QString &text, const QString &fileName);

    // RFC 4180 rows, read leniently: quotes may open in the middle of a cell, and rows whose cells are
    // all blank are left out. Cells are not trimmed.
    [[nodiscard]] static QList<QStringList> parseCsv(const QString &text);
};

} // namespace bw::fileimport
