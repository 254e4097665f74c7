#pragma once

#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/files/readers/importsupport.h"

#include <QByteArray>
#include <QString>

#include <limits>

// MasterCook's exports: the column-aligned text export (MXP), the XML export (MX2) and its ZIP form
// with photos (MZ2).
namespace bw::fileimport {

struct MasterCookImporter
{
    // Text that names MasterCook in an export line or has its ingredient table header, and is not MX2.
    [[nodiscard]] static bool looksLikeMxp(const QString &text);
    // The recipes of an MXP text, in file order, the reading ending once it has maxRecipes. Never
    // throws; a block that is no recipe is left out.
    [[nodiscard]] static FileRecipes importMxp(const QString &text, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());

    // An mx2 root or RcpE start tag within the first 4096 characters.
    [[nodiscard]] static bool looksLikeMx2(const QString &text);
    // The complete RcpE recipes of an MX2 text; one cut off by the end of the file is named as
    // incomplete. The photo lookup, when given, answers the pictures the recipes name.
    [[nodiscard]] static FileRecipes importMx2(const QString &text, const QString &fileName, const PhotoLookup &photo = {});
    // An MZ2 archive (or MX2 text under that name). Throws FileImportException: Damaged ("MasterCook")
    // for an unreadable archive or one whose every .mx2 entry failed, NoRecipes without .mx2 entries,
    // and ZipTooLargeException when the archive passes its unpack budget.
    [[nodiscard]] static FileRecipes importMz2(const QByteArray &bytes, const QString &fileName);
};

} // namespace bw::fileimport
