#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>

// What a file reader answers: the recipes it read and the records it had to leave out, so that the
// user learns which ones are missing instead of finding fewer recipes without a word.
namespace bw::fileimport {

enum class SkipReason {
    Unreadable, // an archive entry that may not be read: a symbolic link, or a name outside its folder
    Damaged, // bytes that do not unpack or do not match their checksum
    Incomplete, // a record cut off by the end of the file
    Unparsable, // a record whose reading failed
    Backup, // this program's own backup inside an archive, which the restore reads and not an import
};

struct SkippedRecord
{
    // The entry's path in an archive; inside one file the record's title, or else its place ("recipe 3").
    QString name;
    SkipReason reason = SkipReason::Unparsable;

    friend bool operator==(const SkippedRecord &, const SkippedRecord &) = default;
};

struct FileRecipes
{
    QList<ImportedRecipe> recipes;
    QList<SkippedRecord> skipped;
    // The file held more recipes than one import takes; recipes are the first of them.
    bool overRecipeCap = false;

    void append(FileRecipes &&other)
    {
        recipes.append(std::move(other.recipes));
        skipped.append(std::move(other.skipped));
        overRecipeCap = overRecipeCap || other.overRecipeCap;
    }
};

// What a file import answers: the recipes of the picked file and the records it could not read.
using FileImportResult = FileRecipes;

} // namespace bw::fileimport
