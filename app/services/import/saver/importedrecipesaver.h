#pragma once

#include "app/models/importedrecipe.h"
#include "app/services/import/saver/importlibrary.h"
#include "app/utils/ingredient/ingredientline.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw {

class AppDatabase;

namespace http {
class HttpClient;
}

struct ImportSaveOptions
{
    // The dashed and the stricter heading rules (the preview always asks for them).
    bool dashedHeadings = false;
    // The batch's snapshot, which the save updates; the caller keeps it alive until the save ends.
    // Without one the save reads a fresh snapshot of its own.
    ImportLibrary *library = nullptr;
    // Stamps the recipe as viewed, so that a single import shows among the recent recipes.
    bool markViewed = false;
    // What storeStepImages gave, one entry per structured step row.
    QList<std::optional<QString>> stepImagePaths;
};

// Where and how photos of an import are fetched; tests shorten the time and lower the cap.
struct ImportPhotoLimits
{
    qint64 maxBytes = 25 * 1024 * 1024;
    std::chrono::milliseconds timeout { 15'000 };
};

// Writes imported recipes into the library: one recipe with its ingredient, step and tag rows in
// one transaction, section headings recognised in free text, free ingredient lines split into
// amount, unit and name only where that is safe; photos stored as files "img_<uuid><ext>" in the
// documents folder's "images", the photo folder of every recipe photo, which the start-up repair of
// photo paths and the backups know; and at the end of a batch the sub-recipe links between its
// recipes and the library.
//
// Photos never come from anywhere the user did not hand over: a local picture is taken only from
// the documents folder or the import's own temporary folder and only when its bytes are a picture,
// downloads go through the one HTTP client and its address guard, and nothing but the import's own
// "img_" files directly inside "images" is ever deleted: the folder holds the editor's photos too.
class ImportedRecipeSaver
{
public:
    static constexpr QStringView photoFolderName = u"images";
    static constexpr QStringView photoFilePrefix = u"img_";
    static constexpr QStringView untitled = u"Untitled recipe";
    static constexpr QStringView headingNotes = u"__header__";

    // Saves one recipe into the cookbook and returns its id. A failure rolls back every row of it,
    // leaves the library as it was and reaches the caller; the photo files stay for the caller. A
    // database that has closed, before or while the library is read, fails it with nothing written.
    [[nodiscard]] static QCoro::Task<QString> save(
        QPointer<AppDatabase> database, QString cookbookId, std::optional<QString> storedImagePath, ImportedRecipe recipe, ImportSaveOptions options = {});

    // Resolves and writes the pending links of the batch in one transaction: to a recipe of the batch,
    // else a unique live recipe of that title, else a live recipe with that very id. Self-links and
    // unresolved ones are dropped; a second call writes nothing.
    [[nodiscard]] static QCoro::Task<void> saveLinks(AppDatabase &database, ImportLibrary &library);

    // The heading text when the line is a section heading, else nothing.
    [[nodiscard]] static std::optional<QString> headingTitle(const QString &line, bool dashed, bool strict);

    // The recipe's main photo from its local picture, its inline data or its link, in that order; the
    // path of the stored file, or nothing. Never fails. Without a client the download makes its own.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> storeImage(ImportedRecipe recipe,
        http::HttpClient *client,
        QString baseFolder,
        std::optional<QString> temporaryFolder = std::nullopt,
        ImportPhotoLimits limits = {});
    // One entry per structured step row: the stored inline photo of the step, or nothing.
    [[nodiscard]] static QList<std::optional<QString>> storeStepImages(const ImportedRecipe &recipe, const QString &baseFolder);
    // A copy of a picture in the photo folder, or nothing. The source must be a picture of at most
    // 25 MiB inside the base folder or the temporary folder.
    [[nodiscard]] static std::optional<QString> copyImage(
        const QString &path, const QString &baseFolder, const std::optional<QString> &temporaryFolder = std::nullopt);
    // Deletes those of the files that are photos of an import ("img_" files directly inside the photo
    // folder); never fails.
    static void discardImages(const QList<std::optional<QString>> &paths, const QString &baseFolder);

    // The trimmed text when it is a built-in or one of the custom course ids.
    [[nodiscard]] static std::optional<QString> validCourseId(const QString &text, const QSet<QString> &custom = {});
    // The comma-separated parts that are built-in or custom category ids, joined by ",".
    [[nodiscard]] static std::optional<QString> validCategoryId(const QString &text, const QSet<QString> &custom = {});

    // The extension of a picture by its first bytes (".jpg", ".png", ...), or nothing.
    [[nodiscard]] static std::optional<QString> imageExtension(const QByteArray &bytes);
    // The scale of a sub-recipe line: its quantity when measured in batches, recipes or portions
    // ("2 batches", "1/2 recipe"), else 1.
    [[nodiscard]] static double linkScale(const ParsedIngredient &parsed);
    // A name within the 200 characters of an ingredient row: 199 and "…", a surrogate pair kept whole.
    [[nodiscard]] static QString fitName(const QString &name);

    // The folder "images" below the base folder.
    [[nodiscard]] static QString photoFolder(const QString &baseFolder);
};

} // namespace bw
