#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The backup document and the cookbook export: what is read of the library for them, and how the rows
// become the documents' entries. Everything here but the reads is a pure function of its arguments, so
// the documents are built on the thread pool.
namespace bw {
class Executor;
}

namespace bw::backup {

// The failure of a cookbook export whose cookbook does not exist.
class CookbookNotFound : public std::runtime_error
{
public:
    explicit CookbookNotFound(const QString &cookbookId);
};

// The sections of the backup document the user chose.
struct ExportOptions
{
    bool includeCookbooks = true;
    // Also the pantry.
    bool includeShoppingLists = true;
    bool includeMealPlans = true;
    bool includeTags = true;
    bool includeCustomCategories = true;
    bool includeCustomCourses = true;

    friend bool operator==(const ExportOptions &, const ExportOptions &) = default;
};

// How the photo of a cookbook, recipe or step is carried.
enum class PhotoForm {
    // "imageBase64": the file's bytes, for the JSON files that travel alone.
    Embedded,
    // "localImagePath" and "cloudImagePath": the stored references, from which the archive collects the
    // photo files.
    Referenced,
};

// The child rows of recipes, by recipe id (links by their source recipe); ingredients and steps by
// ascending position, links and tag ids in table order.
struct RecipeChildren
{
    QHash<QString, QList<Ingredient>> ingredients;
    QHash<QString, QList<Step>> steps;
    QHash<QString, QList<RecipeLink>> links;
    QHash<QString, QStringList> tagIds;

    // Every child row of every recipe: one statement per child table.
    [[nodiscard]] static RecipeChildren readAll(Executor &executor);
    // The child rows of the given recipes: one statement per child table for each run of at most
    // maxIdsPerStatement ids.
    [[nodiscard]] static RecipeChildren readFor(Executor &executor, const QStringList &recipeIds);

    static constexpr int maxIdsPerStatement = 500;
};

// What the backup document is made from, read in one database job.
struct BackupRows
{
    ExportOptions options;
    // Every cookbook row, in table order.
    QList<Cookbook> cookbooks;
    // The recipes outside the trash, by cookbook id, each cookbook's by title.
    QHash<QString, QList<Recipe>> recipesByCookbook;
    RecipeChildren children;
    QList<ShoppingList> shoppingLists;
    // By list id, by ascending position.
    QHash<QString, QList<ShoppingListItem>> shoppingItems;
    QList<MealPlan> mealPlans;
    QList<Tag> tags;
    QList<CustomCategory> customCategories;
    QList<CustomCourse> customCourses;

    // The rows the options ask for, each table read once.
    [[nodiscard]] static BackupRows read(Executor &executor, const ExportOptions &options);
};

// What the cookbook export is made from, read in one database job.
struct CookbookRows
{
    Cookbook cookbook;
    // The cookbook's recipes outside the trash, by title.
    QList<Recipe> recipes;
    RecipeChildren children;
    // Every tag, in table order; the export keeps those its recipes use.
    QList<Tag> tags;
    // The cookbook's own custom categories and courses, in table order.
    QList<CustomCategory> customCategories;
    QList<CustomCourse> customCourses;

    // Throws CookbookNotFound when no cookbook has the id.
    [[nodiscard]] static CookbookRows read(Executor &executor, const QString &cookbookId);
};

// The bytes of a photo that a stored reference names, for embedding: only a regular file whose
// canonical path lies inside the documents folder, since stored references also come from restores,
// transfers and the sync and must never carry another file of the computer into a backup. Nothing for
// an empty reference, a server photo path, a web address, a missing or unreadable file or one outside.
[[nodiscard]] std::optional<QByteArray> readLibraryPhoto(const std::optional<QString> &reference, const QString &documentsFolder);

// The canonical path of the library's photo file that a local reference names, under the rules of
// readLibraryPhoto; nothing when the reference names no such file.
[[nodiscard]] std::optional<QString> libraryPhotoFile(const std::optional<QString> &reference, const QString &documentsFolder);

// A row's time as the documents write it: local time without a zone, with milliseconds.
[[nodiscard]] Json localTimeJson(const QDateTime &time);
[[nodiscard]] Json localTimeJson(const std::optional<QDateTime> &time);

// The backup document. exportedAt is in microseconds since 1970; pantry is the pantry document, or
// nothing when it could not be read (the key is then left out).
[[nodiscard]] Json backupDocument(
    const BackupRows &rows, PhotoForm photos, const QString &documentsFolder, qint64 exportedAtMicros, const std::optional<Json> &pantry);

// The cookbook export, photos embedded.
[[nodiscard]] Json cookbookDocument(const CookbookRows &rows, const QString &documentsFolder, qint64 exportedAtMicros);

} // namespace bw::backup
