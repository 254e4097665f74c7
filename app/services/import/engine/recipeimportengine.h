#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/engine/web/videotext.h"
#include "app/utils/jsonfwd.h"

#include <QList>
#include <QString>

#include <limits>
#include <optional>

namespace bw {

// The recipe import engine's entries for the other parts of the program: files and pastes, scanned
// text, the recipe objects of other programs' archives and the texts of videos. Each is a pure function
// of its input, safe to run on several threads at the same time, and never throws for any input.
class RecipeImportEngine
{
public:
    RecipeImportEngine() = delete;

    // All recipes of a file's text, the reader chosen by the name's last extension ("pie.JSON" is
    // JSON, "pie.json.txt" plain text) and, for plain text, by its content; possibly none. A collection
    // (MealMaster, MasterCook) is read no further than maxRecipes recipes.
    [[nodiscard]] static QList<ImportedRecipe> parseFromFileBulk(
        const QString &content, const QString &fileName, qsizetype maxRecipes = std::numeric_limits<qsizetype>::max());
    // One recipe of a file's text; "Imported Recipe" with empty lists when nothing could be read.
    [[nodiscard]] static ImportedRecipe parseFromFile(const QString &content, const QString &fileName);
    // One recipe of a free text: recipe JSON, a front-matter note, else the structured text parser's.
    [[nodiscard]] static ImportedRecipe parseFromText(const QString &text);
    // The recipes of a paste, in text order, one or several; at least one, which may be without lines.
    [[nodiscard]] static QList<ImportedRecipe> parseTextMulti(const QString &text);
    // One recipe of text recognised from a photo or a screenshot, its screen clutter removed, with the
    // parse confidence and the recognised text as it came.
    [[nodiscard]] static ImportedRecipe parseOcrText(const QString &text);
    // One recipe object of a Mela or a Paprika export; always a recipe.
    [[nodiscard]] static ImportedRecipe parseMelaRecipe(const Json &object);
    [[nodiscard]] static ImportedRecipe parsePaprikaRecipe(const Json &object);
    // The recipe written in a video's description, caption or spoken captions; nothing unless it has
    // ingredient lines. title is the video's own, fallbackTitle the platform's default.
    [[nodiscard]] static std::optional<ImportedRecipe> parseVideoText(
        const QString &text, const std::optional<QString> &fallbackTitle, const std::optional<QString> &title);
    // The author, caption and picture of an Instagram post page; nothing for a login wall or no caption.
    [[nodiscard]] static std::optional<webimport::InstagramPost> instagramPostText(const QString &page);
};

} // namespace bw
