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

Json text(const QString &value)
{
    return jsonString(value);
}

Json text(const std::optional<QString> &value)
{
    return value ? jsonString(*value) : Json();
}

Json integer(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json();
}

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
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) {
        marks += i == 0 ? u"?"_s : u", ?"_s;
    }
    return marks;
}

// Appends the rows that the clauses select to the children, each table read with one statement.
void readChildren(Executor &executor, RecipeChildren &children, const QString &recipeCondition, const QString &linkCondition, const SqlValues &ids)
{
    for (Ingredient &row : IngredientsTable::select(executor, recipeCondition + u" ORDER BY sort_order ASC, rowid ASC"_s, ids)) {
        children.ingredients[row.recipeId()].append(std::move(row));
    }
    for (Step &row : StepsTable::select(executor, recipeCondition + u" ORDER BY sort_order ASC, rowid ASC"_s, ids)) {
        children.steps[row.recipeId()].append(std::move(row));
    }
    for (RecipeLink &row : RecipeLinksTable::select(executor, linkCondition + u" ORDER BY rowid ASC"_s, ids)) {
        children.links[row.sourceRecipeId()].append(std::move(row));
    }
    for (const RecipeTag &row : RecipeTagsTable::select(executor, recipeCondition + u" ORDER BY rowid ASC"_s, ids)) {
        children.tagIds[row.recipeId()].append(row.tagId());
    }
}

void setPhoto(Json &entry, PhotoForm form, const std::optional<QString> &imagePath, const std::optional<QString> &imageServerPath, const QString &documents)
{
    if (form == PhotoForm::Embedded) {
        const std::optional<QByteArray> bytes = readLibraryPhoto(imagePath, documents);
        entry["imageBase64"] = bytes ? Json(bytes->toBase64().toStdString()) : Json();
        return;
    }
    entry["localImagePath"] = text(imagePath);
    if (imageServerPath && images::isServerPath(*imageServerPath)) {
        entry["cloudImagePath"] = text(imageServerPath);
    } else if (imagePath && images::isServerPath(*imagePath)) {
        entry["cloudImagePath"] = text(imagePath);
    } else {
        entry["cloudImagePath"] = nullptr;
    }
}

Json ingredientEntry(const Ingredient &row)
{
    Json entry = Json::object();
    entry["id"] = text(row.id());
    entry["sortOrder"] = row.sortOrder();
    entry["amount"] = text(row.amount());
    entry["unit"] = text(row.unit());
    entry["name"] = text(row.name());
    entry["notes"] = text(row.notes());
    return entry;
}

Json stepEntry(const Step &row, PhotoForm form, const QString &documents)
{
    Json entry = Json::object();
    entry["id"] = text(row.id());
    entry["sortOrder"] = row.sortOrder();
    entry["instruction"] = text(row.instruction());
    entry["durationMinutes"] = integer(row.durationMinutes());
    if (row.notes()) {
        entry["notes"] = text(*row.notes());
    }
    setPhoto(entry, form, row.imagePath(), row.imageServerPath(), documents);
    return entry;
}

Json linkEntry(const RecipeLink &row)
{
    Json entry = Json::object();
    entry["ingredientId"] = text(row.ingredientId());
    entry["linkedRecipeId"] = text(row.linkedRecipeId());
    // A real, so that an unscaled link is written 1.0.
    entry["scale"] = double(row.scale());
    entry["sortOrder"] = row.sortOrder();
    return entry;
}

Json recipeEntry(const Recipe &recipe, const RecipeChildren &children, PhotoForm form, const QString &documents)
{
    Json entry = Json::object();
    entry["id"] = text(recipe.id());
    entry["title"] = text(recipe.title());
    entry["description"] = text(recipe.description());
    entry["servings"] = text(recipe.servings());
    entry["prepTimeMinutes"] = integer(recipe.prepTimeMinutes());
    entry["cookTimeMinutes"] = integer(recipe.cookTimeMinutes());
    entry["sourceUrl"] = text(recipe.sourceUrl());
    entry["categoryId"] = text(recipe.categoryId());
    entry["courseId"] = text(recipe.courseId());
    entry["isFavorite"] = recipe.isFavorite();
    entry["isPinned"] = recipe.isPinned();
    entry["rating"] = integer(recipe.rating());
    entry["notes"] = text(recipe.notes());
    entry["nutritionJson"] = text(recipe.nutritionJson());
    entry["createdAt"] = localTimeJson(recipe.createdAt());
    entry["lastViewedAt"] = localTimeJson(recipe.lastViewedAt());
    setPhoto(entry, form, recipe.imagePath(), recipe.imageServerPath(), documents);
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
    entry["id"] = text(row.id());
    entry["name"] = text(row.name());
    entry["quantity"] = text(row.quantity());
    entry["unit"] = text(row.unit());
    entry["shoppingCategoryId"] = text(row.shoppingCategoryId());
    entry["isChecked"] = row.isChecked();
    entry["isFavorite"] = row.isFavorite();
    entry["note"] = text(row.note());
    entry["sortOrder"] = row.sortOrder();
    entry["recipeId"] = text(row.recipeId());
    return entry;
}

Json mealPlanEntry(const MealPlan &row)
{
    Json entry = Json::object();
    entry["id"] = text(row.id());
    entry["date"] = localTimeJson(row.date());
    entry["time"] = localTimeJson(row.time());
    entry["name"] = text(row.name());
    entry["mealType"] = text(row.mealType());
    entry["customMeal"] = text(row.customMeal());
    entry["recipeId"] = text(row.recipeId());
    entry["notes"] = text(row.notes());
    entry["alertEnabled"] = row.alertEnabled();
    entry["cardColor"] = text(row.cardColor());
    entry["servings"] = integer(row.servings());
    return entry;
}

Json tagEntry(const Tag &row)
{
    Json entry = Json::object();
    entry["id"] = text(row.id());
    entry["name"] = text(row.name());
    entry["color"] = text(row.color());
    entry["icon"] = text(row.icon());
    entry["sortOrder"] = row.sortOrder();
    entry["isBuiltIn"] = row.isBuiltIn();
    return entry;
}

template<typename Row>
Json taxonomyEntries(const QList<Row> &rows)
{
    Json entries = Json::array();
    for (const Row &row : rows) {
        Json entry = Json::object();
        entry["id"] = text(row.id());
        entry["cookbookId"] = text(row.cookbookId());
        entry["name"] = text(row.name());
        entry["emoji"] = text(row.emoji());
        entry["sortOrder"] = row.sortOrder();
        entries.push_back(std::move(entry));
    }
    return entries;
}

Json exportedAtJson(qint64 micros)
{
    // Whole milliseconds: the documents' times all carry three fraction digits.
    qint64 millis = micros / 1000;
    if (micros % 1000 < 0) {
        --millis;
    }
    return jsonString(localIsoTime(millis * 1000));
}

} // namespace

CookbookNotFound::CookbookNotFound(const QString &cookbookId) : std::runtime_error(QString(u"No cookbook has the id "_s + cookbookId).toStdString())
{
}

RecipeChildren RecipeChildren::readAll(Executor &executor)
{
    RecipeChildren children;
    readChildren(executor, children, {}, {}, {});
    return children;
}

RecipeChildren RecipeChildren::readFor(Executor &executor, const QStringList &recipeIds)
{
    RecipeChildren children;
    for (qsizetype start = 0; start < recipeIds.size(); start += maxIdsPerStatement) {
        const QStringList chunk = recipeIds.mid(start, maxIdsPerStatement);
        SqlValues ids;
        ids.reserve(chunk.size());
        for (const QString &id : chunk) {
            ids.append(id);
        }
        const QString marks = placeholders(chunk.size());
        readChildren(executor, children, u"WHERE recipe_id IN ("_s + marks + u')', u"WHERE source_recipe_id IN ("_s + marks + u')', ids);
    }
    return children;
}

BackupRows BackupRows::read(Executor &executor, const ExportOptions &options)
{
    BackupRows rows;
    rows.options = options;
    if (options.includeCookbooks) {
        rows.cookbooks = CookbooksTable::select(executor, u"ORDER BY rowid ASC"_s);
        for (Recipe &recipe : RecipeDao(executor).getAllRecipes()) {
            rows.recipesByCookbook[recipe.cookbookId()].append(std::move(recipe));
        }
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
    rows.children = RecipeChildren::readFor(executor, ids);
    rows.tags = TagsTable::select(executor, u"ORDER BY rowid ASC"_s);
    rows.customCategories = CustomCategoriesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid ASC"_s, { cookbookId });
    rows.customCourses = CustomCoursesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid ASC"_s, { cookbookId });
    return rows;
}

std::optional<QString> libraryPhotoFile(const std::optional<QString> &reference, const QString &documentsFolder)
{
    if (!reference || reference->isEmpty() || images::isServerPath(*reference) || reference->startsWith(u"http://") || reference->startsWith(u"https://")
        || documentsFolder.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(*reference);
    if (!file.isAbsolute()) {
        return std::nullopt;
    }
    // Both sides canonical, so that neither a link inside the folder nor ".." in the reference leads out.
    const QString canonical = file.canonicalFilePath();
    const QString root = QFileInfo(documentsFolder).canonicalFilePath();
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
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

Json localTimeJson(const QDateTime &time)
{
    return time.isValid() ? jsonString(localIsoTime(time.toMSecsSinceEpoch() * 1000)) : Json();
}

Json localTimeJson(const std::optional<QDateTime> &time)
{
    return time ? localTimeJson(*time) : Json();
}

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
            entry["id"] = text(cookbook.id());
            entry["name"] = text(cookbook.name());
            entry["description"] = text(cookbook.description());
            setPhoto(entry, photos, cookbook.imagePath(), cookbook.imageServerPath(), documentsFolder);
            entry["recipes"] = recipeEntries(rows.recipesByCookbook.value(cookbook.id()), rows.children, photos, documentsFolder);
            cookbooks.push_back(std::move(entry));
        }
        document["cookbooks"] = std::move(cookbooks);
    }
    if (options.includeShoppingLists) {
        Json lists = Json::array();
        for (const ShoppingList &list : rows.shoppingLists) {
            Json entry = Json::object();
            entry["id"] = text(list.id());
            entry["name"] = text(list.name());
            entry["color"] = text(list.color());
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

Json cookbookDocument(const CookbookRows &rows, const QString &documentsFolder, qint64 exportedAtMicros)
{
    Json recipes = recipeEntries(rows.recipes, rows.children, PhotoForm::Embedded, documentsFolder);
    QSet<QString> used;
    for (const QStringList &ids : rows.children.tagIds) {
        for (const QString &id : ids) {
            used.insert(id);
        }
    }
    Json document = Json::object();
    document["version"] = 1;
    document["exportedAt"] = exportedAtJson(exportedAtMicros);
    Json cookbook = Json::object();
    cookbook["id"] = text(rows.cookbook.id());
    cookbook["name"] = text(rows.cookbook.name());
    cookbook["description"] = text(rows.cookbook.description());
    // Only the cover's local file: the export carries no server reference.
    setPhoto(cookbook, PhotoForm::Embedded, rows.cookbook.imagePath(), std::nullopt, documentsFolder);
    document["cookbook"] = std::move(cookbook);
    document["recipes"] = std::move(recipes);
    Json tags = Json::array();
    for (const Tag &tag : rows.tags) {
        if (used.contains(tag.id())) {
            tags.push_back(tagEntry(tag));
        }
    }
    document["tags"] = std::move(tags);
    document["customCategories"] = taxonomyEntries(rows.customCategories);
    document["customCourses"] = taxonomyEntries(rows.customCourses);
    return document;
}

} // namespace bw::backup
