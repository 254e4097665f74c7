/*
 * Turns library rows into the JSON of two exports: a backup of chosen sections, and one cookbook
 * with its recipes. The work has two stages. The static read functions first gather rows through
 * an Executor into BackupRows or CookbookRows, with recipe children grouped by recipe id. Then
 * backupDocument and cookbookDocument build the JSON from those structs without touching the
 * database. Both share recipeEntries and the entry builders below it, so a change to a recipe's
 * shape reaches both documents. Embedded photos are read from disk during the second stage,
 * through a check that keeps them inside the documents folder.
 */
#include "app/services/export_import_service/backupdocument.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipetags.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/text/datetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

// Starts from an explicit array, so an empty list is written as [] and not as null.
Json texts(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values) {
        list.push_back(jsonString(value));
    }
    return list;
}

// "?, ?, ..." for count parameters.
QString placeholders(qsizetype count)
{
    QString marks;
    // Three characters per mark is a slight overestimate that avoids regrowth: 3 marks make "?, ?,
    // ?", 7 characters against 9 reserved. A count of 0 gives an empty string.
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) {
        marks += i == 0 ? u"?"_s : u", ?"_s;
    }
    return marks;
}

// Appends the rows that the clauses select to the children, each table read with one statement.
void readChildren(Executor &executor, RecipeChildren &children, const QString &recipeCondition, const QString &linkCondition, const SqlValues &ids)
{
    // The conditions may be empty, in which case the clause is just the ORDER BY and the whole
    // table is read. The rowid breaks ties between equal sort orders, so the order is the same on
    // every export. Rows are appended as they arrive, which is what carries the statement's order
    // into each recipe's list.
    for (Ingredient &row : IngredientsTable::select(executor, recipeCondition + u" ORDER BY sort_order ASC, rowid ASC"_s, ids)) {
        children.ingredients[row.recipeId()].append(std::move(row));
    }
    for (Step &row : StepsTable::select(executor, recipeCondition + u" ORDER BY sort_order ASC, rowid ASC"_s, ids)) {
        children.steps[row.recipeId()].append(std::move(row));
    }
    // Links hang on the recipe that contains them, not on the one they point to, hence the
    // separate condition on another column.
    for (RecipeLink &row : RecipeLinksTable::select(executor, linkCondition + u" ORDER BY rowid ASC"_s, ids)) {
        children.links[row.sourceRecipeId()].append(std::move(row));
    }
    // Only the tag id is kept, because the tags themselves are written once in their own section.
    for (const RecipeTag &row : RecipeTagsTable::select(executor, recipeCondition + u" ORDER BY rowid ASC"_s, ids)) {
        children.tagIds[row.recipeId()].append(row.tagId());
    }
}

// Writes the photo keys of a cookbook, recipe or step. The form decides which keys exist: Embedded
// gives imageBase64 alone, Referenced gives localImagePath and cloudImagePath, and the two sets
// never mix in one entry.
void setPhoto(Json &entry, PhotoForm form, const std::optional<QString> &imagePath, const std::optional<QString> &imageServerPath, const QString &documents)
{
    if (form == PhotoForm::Embedded) {
        const std::optional<QByteArray> bytes = readLibraryPhoto(imagePath, documents);
        // The key is written even without a photo, then as null. A photo file of zero bytes gives
        // an empty string instead.
        entry["imageBase64"] = bytes ? Json(bytes->toBase64().toStdString()) : Json();
        return;
    }
    entry["localImagePath"] = jsonText(imagePath);
    // The dedicated server column wins. Failing that, the image path is used if it is itself a
    // server path, and then both keys carry the same text. With neither, the key is null, so a
    // reader finds it in each Referenced entry.
    if (imageServerPath && images::isServerPath(*imageServerPath)) {
        entry["cloudImagePath"] = jsonText(imageServerPath);
    } else if (imagePath && images::isServerPath(*imagePath)) {
        entry["cloudImagePath"] = jsonText(imagePath);
    } else {
        entry["cloudImagePath"] = nullptr;
    }
}

Json ingredientEntry(const Ingredient &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["sortOrder"] = row.sortOrder();
    entry["amount"] = jsonText(row.amount());
    entry["unit"] = jsonText(row.unit());
    entry["name"] = jsonText(row.name());
    entry["notes"] = jsonText(row.notes());
    return entry;
}

Json stepEntry(const Step &row, PhotoForm form, const QString &documents)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["sortOrder"] = row.sortOrder();
    entry["instruction"] = jsonText(row.instruction());
    entry["durationMinutes"] = jsonInteger(row.durationMinutes());
    // Unlike the notes of an ingredient or recipe, this key is left out when the step has none.
    if (row.notes()) {
        entry["notes"] = jsonText(*row.notes());
    }
    setPhoto(entry, form, row.imagePath(), row.imageServerPath(), documents);
    return entry;
}

// The source recipe's id is not written, since the entry sits in that recipe's recipeLinks array.
Json linkEntry(const RecipeLink &row)
{
    Json entry = Json::object();
    entry["ingredientId"] = jsonText(row.ingredientId());
    entry["linkedRecipeId"] = jsonText(row.linkedRecipeId());
    // A real, so that an unscaled link is written 1.0.
    entry["scale"] = double(row.scale());
    entry["sortOrder"] = row.sortOrder();
    return entry;
}

// Builds one recipe with its children nested inside. The cookbook's id is not among the keys: the
// recipe's place in the document tells which cookbook it belongs to.
Json recipeEntry(const Recipe &recipe, const RecipeChildren &children, PhotoForm form, const QString &documents)
{
    Json entry = Json::object();
    entry["id"] = jsonText(recipe.id());
    entry["title"] = jsonText(recipe.title());
    entry["description"] = jsonText(recipe.description());
    entry["servings"] = jsonText(recipe.servings());
    entry["prepTimeMinutes"] = jsonInteger(recipe.prepTimeMinutes());
    entry["cookTimeMinutes"] = jsonInteger(recipe.cookTimeMinutes());
    entry["sourceUrl"] = jsonText(recipe.sourceUrl());
    entry["categoryId"] = jsonText(recipe.categoryId());
    entry["courseId"] = jsonText(recipe.courseId());
    entry["isFavorite"] = recipe.isFavorite();
    entry["isPinned"] = recipe.isPinned();
    entry["rating"] = jsonInteger(recipe.rating());
    entry["notes"] = jsonText(recipe.notes());
    entry["nutritionJson"] = jsonText(recipe.nutritionJson());
    entry["createdAt"] = localTimeJson(recipe.createdAt());
    entry["lastViewedAt"] = localTimeJson(recipe.lastViewedAt());
    setPhoto(entry, form, recipe.imagePath(), recipe.imageServerPath(), documents);
    // Here and in the loops below, value() gives an empty list for a recipe without children, so
    // the key is still written, as []. It also leaves the const hashes unchanged, where operator[]
    // on a mutable hash would insert.
    entry["tagIds"] = texts(children.tagIds.value(recipe.id()));
    Json ingredients = Json::array();
    for (const Ingredient &row : children.ingredients.value(recipe.id())) {
        ingredients.push_back(ingredientEntry(row));
    }
    entry["ingredients"] = std::move(ingredients);
    Json steps = Json::array();
    for (const Step &row : children.steps.value(recipe.id())) {
        steps.push_back(stepEntry(row, form, documents));
    }
    entry["steps"] = std::move(steps);
    Json links = Json::array();
    for (const RecipeLink &row : children.links.value(recipe.id())) {
        links.push_back(linkEntry(row));
    }
    entry["recipeLinks"] = std::move(links);
    return entry;
}

Json recipeEntries(const QList<Recipe> &recipes, const RecipeChildren &children, PhotoForm form, const QString &documents)
{
    Json entries = Json::array();
    for (const Recipe &recipe : recipes) {
        entries.push_back(recipeEntry(recipe, children, form, documents));
    }
    return entries;
}

Json itemEntry(const ShoppingListItem &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["name"] = jsonText(row.name());
    entry["quantity"] = jsonText(row.quantity());
    entry["unit"] = jsonText(row.unit());
    entry["shoppingCategoryId"] = jsonText(row.shoppingCategoryId());
    entry["isChecked"] = row.isChecked();
    entry["isFavorite"] = row.isFavorite();
    entry["note"] = jsonText(row.note());
    entry["sortOrder"] = row.sortOrder();
    entry["recipeId"] = jsonText(row.recipeId());
    return entry;
}

Json mealPlanEntry(const MealPlan &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["date"] = localTimeJson(row.date());
    entry["time"] = localTimeJson(row.time());
    entry["name"] = jsonText(row.name());
    entry["mealType"] = jsonText(row.mealType());
    entry["customMeal"] = jsonText(row.customMeal());
    entry["recipeId"] = jsonText(row.recipeId());
    entry["notes"] = jsonText(row.notes());
    entry["alertEnabled"] = row.alertEnabled();
    entry["cardColor"] = jsonText(row.cardColor());
    entry["servings"] = jsonInteger(row.servings());
    return entry;
}

Json tagEntry(const Tag &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["name"] = jsonText(row.name());
    entry["color"] = jsonText(row.color());
    entry["icon"] = jsonText(row.icon());
    entry["sortOrder"] = row.sortOrder();
    entry["isBuiltIn"] = row.isBuiltIn();
    return entry;
}

// Custom categories and custom courses have the same fields, so one template serves both. A field
// that only one of them has would need its own builder.
template<typename Row>
Json taxonomyEntries(const QList<Row> &rows)
{
    Json entries = Json::array();
    for (const Row &row : rows) {
        Json entry = Json::object();
        entry["id"] = jsonText(row.id());
        entry["cookbookId"] = jsonText(row.cookbookId());
        entry["name"] = jsonText(row.name());
        entry["emoji"] = jsonText(row.emoji());
        entry["sortOrder"] = row.sortOrder();
        entries.push_back(std::move(entry));
    }
    return entries;
}

Json exportedAtJson(qint64 micros)
{
    // Whole milliseconds: the documents' times all carry three fraction digits.
    qint64 millis = micros / 1000;
    // Division rounds toward zero, so a time before 1970 with a remainder must go one down to
    // round to the earlier millisecond. For -1500, the quotient is -1 and the remainder -500,
    // which gives -2. For 1234567 the result is 1234 with no correction.
    if (micros % 1000 < 0) {
        --millis;
    }
    return jsonString(localIsoTime(millis * 1000));
}

} // namespace

CookbookNotFound::CookbookNotFound(const QString &cookbookId) : std::runtime_error(QString(u"No cookbook has the id "_s + cookbookId).toStdString())
{
}

// Reads without a condition, so it may hold children of recipes that are not exported. They do no
// harm, because recipeEntry looks children up by the ids of the recipes it writes.
RecipeChildren RecipeChildren::readAll(Executor &executor)
{
    RecipeChildren children;
    readChildren(executor, children, {}, {}, {});
    return children;
}

// The ids must be distinct. A repeat within one chunk changes nothing, but a repeat in a later
// chunk would append that recipe's children a second time.
RecipeChildren RecipeChildren::readFor(Executor &executor, const QStringList &recipeIds)
{
    RecipeChildren children;
    // Chunking bounds the number of bound parameters: 1200 ids run as chunks of 500, 500 and 200.
    // Each recipe's rows come from a single chunk, so their order survives. With no ids the loop
    // does not run, and no statement with an empty IN list is built.
    for (qsizetype start = 0; start < recipeIds.size(); start += maxIdsPerStatement) {
        const QStringList chunk = recipeIds.mid(start, maxIdsPerStatement);
        SqlValues ids;
        ids.reserve(chunk.size());
        for (const QString &id : chunk) {
            ids.append(id);
        }
        const QString marks = placeholders(chunk.size());
        // Both conditions use the same marks, one for each value in ids. The two counts must stay
        // equal for the binding to match.
        readChildren(executor, children, u"WHERE recipe_id IN ("_s + marks + u')', u"WHERE source_recipe_id IN ("_s + marks + u')', ids);
    }
    return children;
}

// Sections that were not chosen stay empty and their tables are not read. The options are stored
// with the rows because backupDocument needs them to tell a section left out from one that is
// chosen but has no rows.
BackupRows BackupRows::read(Executor &executor, const ExportOptions &options)
{
    BackupRows rows;
    rows.options = options;
    if (options.includeCookbooks) {
        rows.cookbooks = CookbooksTable::select(executor, u"ORDER BY rowid ASC"_s);
        // Appending keeps the order in which the DAO returns the recipes within each cookbook.
        for (Recipe &recipe : RecipeDao(executor).getAllRecipes()) {
            rows.recipesByCookbook[recipe.cookbookId()].append(std::move(recipe));
        }
        // Needed only for recipes, so it is read only along with the cookbooks.
        rows.children = RecipeChildren::readAll(executor);
    }
    if (options.includeShoppingLists) {
        rows.shoppingLists = ShoppingListsTable::select(executor, u"ORDER BY rowid ASC"_s);
        for (ShoppingListItem &item : ShoppingListItemsTable::select(executor, u"ORDER BY sort_order ASC, rowid ASC"_s)) {
            rows.shoppingItems[item.listId()].append(std::move(item));
        }
    }
    if (options.includeMealPlans) {
        rows.mealPlans = MealPlansTable::select(executor, u"ORDER BY rowid ASC"_s);
    }
    if (options.includeTags) {
        rows.tags = TagsTable::select(executor, u"ORDER BY rowid ASC"_s);
    }
    if (options.includeCustomCategories) {
        rows.customCategories = CustomCategoriesTable::select(executor, u"ORDER BY rowid ASC"_s);
    }
    if (options.includeCustomCourses) {
        rows.customCourses = CustomCoursesTable::select(executor, u"ORDER BY rowid ASC"_s);
    }
    return rows;
}

// The cookbook is looked up first, so an unknown id throws before anything else is read.
CookbookRows CookbookRows::read(Executor &executor, const QString &cookbookId)
{
    std::optional<Cookbook> found = CookbookDao(executor).getCookbookById(cookbookId);
    if (!found) {
        throw CookbookNotFound(cookbookId);
    }
    CookbookRows rows { .cookbook = std::move(*found) };
    rows.recipes = RecipeDao(executor).getRecipesForCookbook(cookbookId);
    QStringList ids;
    ids.reserve(rows.recipes.size());
    for (const Recipe &recipe : rows.recipes) {
        ids.append(recipe.id());
    }
    // Limited to this cookbook's recipes. cookbookDocument relies on that when it collects the
    // used tags from these children.
    rows.children = RecipeChildren::readFor(executor, ids);
    rows.tags = TagsTable::select(executor, u"ORDER BY rowid ASC"_s);
    rows.customCategories = CustomCategoriesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid ASC"_s, { cookbookId });
    rows.customCourses = CustomCoursesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid ASC"_s, { cookbookId });
    return rows;
}

// Refuses by the text of the reference first, then by the file system, so server paths and web
// addresses never cause a disk lookup.
std::optional<QString> libraryPhotoFile(const std::optional<QString> &reference, const QString &documentsFolder)
{
    if (!reference || reference->isEmpty() || images::isServerPath(*reference) || reference->startsWith(u"http://") || reference->startsWith(u"https://")
        || documentsFolder.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(*reference);
    // A relative path would be resolved against the process's working directory, which has nothing
    // to do with the library.
    if (!file.isAbsolute()) {
        return std::nullopt;
    }
    // Both sides canonical, so that neither a link inside the folder nor ".." in the reference leads out.
    const QString canonical = file.canonicalFilePath();
    const QString root = QFileInfo(documentsFolder).canonicalFilePath();
    // A canonical path is empty when the file does not exist. The added slash makes the prefix end
    // at a folder boundary: with root "/data/docs", the file "/data/docs-old/a.jpg" would
    // otherwise pass. The last test turns away folders.
    if (canonical.isEmpty() || root.isEmpty() || !canonical.startsWith(root + u'/') || !QFileInfo(canonical).isFile()) {
        return std::nullopt;
    }
    return canonical;
}

std::optional<QByteArray> readLibraryPhoto(const std::optional<QString> &reference, const QString &documentsFolder)
{
    const std::optional<QString> path = libraryPhotoFile(reference, documentsFolder);
    if (!path) {
        return std::nullopt;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll returns what it got before a failure, so the error is checked afterwards to keep a
    // truncated photo out of the document.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// An invalid time becomes null. The factor 1000 turns Qt's milliseconds into the microseconds that
// localIsoTime is given here.
Json localTimeJson(const QDateTime &time)
{
    return time.isValid() ? jsonString(localIsoTime(time.toMSecsSinceEpoch() * 1000)) : Json();
}

// A missing time and a present but invalid one both end as null.
Json localTimeJson(const std::optional<QDateTime> &time)
{
    return time ? localTimeJson(*time) : Json();
}

// A chosen section without rows is written as an empty array, while an unchosen one has no key at
// all. The pantry follows the shopping list option and is written only when a value was passed.
Json backupDocument(const BackupRows &rows, PhotoForm photos, const QString &documentsFolder, qint64 exportedAtMicros, const std::optional<Json> &pantry)
{
    const ExportOptions &options = rows.options;
    Json document = Json::object();
    document["version"] = 2;
    document["exportedAt"] = exportedAtJson(exportedAtMicros);
    document["appName"] = "Brindlewick";
    if (options.includeCookbooks) {
        Json cookbooks = Json::array();
        for (const Cookbook &cookbook : rows.cookbooks) {
            Json entry = Json::object();
            entry["id"] = jsonText(cookbook.id());
            entry["name"] = jsonText(cookbook.name());
            entry["description"] = jsonText(cookbook.description());
            setPhoto(entry, photos, cookbook.imagePath(), cookbook.imageServerPath(), documentsFolder);
            // Recipes are reached only through their cookbook, so one whose cookbook id matches no
            // row in cookbooks does not appear in the document.
            entry["recipes"] = recipeEntries(rows.recipesByCookbook.value(cookbook.id()), rows.children, photos, documentsFolder);
            cookbooks.push_back(std::move(entry));
        }
        document["cookbooks"] = std::move(cookbooks);
    }
    if (options.includeShoppingLists) {
        Json lists = Json::array();
        for (const ShoppingList &list : rows.shoppingLists) {
            Json entry = Json::object();
            entry["id"] = jsonText(list.id());
            entry["name"] = jsonText(list.name());
            entry["color"] = jsonText(list.color());
            entry["isDefault"] = list.isDefault();
            Json items = Json::array();
            for (const ShoppingListItem &item : rows.shoppingItems.value(list.id())) {
                items.push_back(itemEntry(item));
            }
            entry["items"] = std::move(items);
            lists.push_back(std::move(entry));
        }
        document["shoppingLists"] = std::move(lists);
        if (pantry) {
            document["pantry"] = *pantry;
        }
    }
    if (options.includeMealPlans) {
        Json plans = Json::array();
        for (const MealPlan &plan : rows.mealPlans) {
            plans.push_back(mealPlanEntry(plan));
        }
        document["mealPlans"] = std::move(plans);
    }
    if (options.includeTags) {
        Json tags = Json::array();
        for (const Tag &tag : rows.tags) {
            tags.push_back(tagEntry(tag));
        }
        document["tags"] = std::move(tags);
    }
    if (options.includeCustomCategories) {
        document["customCategories"] = taxonomyEntries(rows.customCategories);
    }
    if (options.includeCustomCourses) {
        document["customCourses"] = taxonomyEntries(rows.customCourses);
    }
    return document;
}

// Builds the export of a single cookbook. It has its own version number, separate from the
// backup's, and recipes stand beside the cookbook entry instead of inside it.
Json cookbookDocument(const CookbookRows &rows, const QString &documentsFolder, qint64 exportedAtMicros)
{
    Json recipes = recipeEntries(rows.recipes, rows.children, PhotoForm::Embedded, documentsFolder);
    QSet<QString> used;
    // Collects the distinct tag ids over the exported recipes, so a tag shared by several recipes
    // is written once.
    for (const QStringList &ids : rows.children.tagIds) {
        for (const QString &id : ids) {
            used.insert(id);
        }
    }
    Json document = Json::object();
    document["version"] = 1;
    document["exportedAt"] = exportedAtJson(exportedAtMicros);
    Json cookbook = Json::object();
    cookbook["id"] = jsonText(rows.cookbook.id());
    cookbook["name"] = jsonText(rows.cookbook.name());
    cookbook["description"] = jsonText(rows.cookbook.description());
    // Only the cover's local file: the export carries no server reference.
    setPhoto(cookbook, PhotoForm::Embedded, rows.cookbook.imagePath(), std::nullopt, documentsFolder);
    document["cookbook"] = std::move(cookbook);
    document["recipes"] = std::move(recipes);
    Json tags = Json::array();
    for (const Tag &tag : rows.tags) {
        // Walking the tag rows and not the set keeps the table order, which a QSet would lose. A
        // used id without a tag row gets no entry here.
        if (used.contains(tag.id())) {
            tags.push_back(tagEntry(tag));
        }
    }
    document["tags"] = std::move(tags);
    // Categories and courses are not filtered by use: those of this cookbook go in even when no
    // recipe refers to them.
    document["customCategories"] = taxonomyEntries(rows.customCategories);
    document["customCourses"] = taxonomyEntries(rows.customCourses);
    return document;
}

} // namespace bw::backup
