#pragma once

#include "app/models/importedrecipe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a road hands the import preview when it opens one: the recipes it read and where they came
// from. Apart from the preview's model, so that the roads that open a preview (the add-recipe sheet,
// the clip screen) name its input without pulling in the model, its saver and its duplicate check.
namespace bw {

// Where a video's recipe was read from, when it was read from the video's own text.
enum class PreviewTextSource { None, Description, Captions };

struct ImportPreviewOptions
{
    QList<ImportedRecipe> recipes;
    QString cookbookId;
    std::optional<QString> sourceUrl;
    PreviewTextSource videoTextSource = PreviewTextSource::None;
    // The folder of the batch's picked photos; deleted once the page and its save are gone.
    std::optional<QString> temporaryFolder;
    // The names of the entries of a picked file that could not be read.
    QStringList unreadableEntries;
    // A picked file held more recipes than one import takes: how many of them were read; else 0.
    int recipesReadOfMore = 0;
};

} // namespace bw
