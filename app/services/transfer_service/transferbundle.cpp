/*
 * Turns the local tables into the JSON data object of a transfer, adds photos up to a byte budget,
 * reads the backend's answers and keeps a claimed library on disk for a retry. collectLibrary
 * records possible local photos as JSON pointers, measurePhotos resolves them to files and sizes,
 * photosThatFit chooses among them and embedPhotos writes their Base64 at the pointers. The
 * pointers hold array indexes, so the entries of data must keep their order from collecting to
 * embedding. The kept copy is two files, and the text file is written last because find treats a
 * copy without it as none.
 */
#include "app/services/transfer_service/transferbundle.h"

#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
#include "app/services/account/authtypes.h"
#include "app/services/export_import_service/backupdocument.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sync/synctime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::transfer {

namespace {

// An invalid time becomes null instead of a text, so the key still stands in the entry and the
// receiver reads it as no time.
Json time(const QDateTime &value)
{
    return value.isValid() ? jsonString(sync::isoUtc(value)) : Json();
}

// Hands a present value to the overload above, so a missing time and a present but invalid one
// both end as null.
Json time(const std::optional<QDateTime> &value)
{
    return value ? time(*value) : Json();
}

// Gives the change time of a row whose entry has no updatedAt column to read. A row that is not in
// the map gets null, and the receiving merge then has no change time for it to compare.
Json touchedTime(const QHash<QString, QDateTime> &touched, const QString &id)
{
    const auto found = touched.constFind(id);
    return found == touched.cend() ? Json() : time(*found);
}

bool isServer(const std::optional<QString> &reference)
{
    return reference && images::isServerPath(*reference);
}

// A recipe's or step's photo as the bundle names it: the uploaded copy, else its own path when that
// is itself a server path; a local file or web address never travels as a path.
Json serverPhoto(const std::optional<QString> &imagePath, const std::optional<QString> &imageServerPath)
{
    if (isServer(imageServerPath)) {
        return jsonText(imageServerPath);
    }
    if (isServer(imagePath)) {
        return jsonText(imagePath);
    }
    return nullptr;
}

// A stored reference that may name a local photo file: not empty and no server path. Whether it names
// a file of the library is decided when the photos are measured.
bool mayBeLocalPhoto(const std::optional<QString> &reference)
{
    return reference && !reference->isEmpty() && !images::isServerPath(*reference);
}

// Points into the data object, not into the whole bundle. The callers pass the array's size before
// they append, so the index is that of the entry about to be added: with two cookbooks already
// written, the next one is "/cookbooks/2".
Json::json_pointer pointerTo(std::string_view array, std::size_t index)
{
    return Json::json_pointer("/" + std::string(array) + "/" + std::to_string(index));
}

Json ingredientEntry(const Ingredient &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["recipeId"] = jsonText(row.recipeId());
    entry["sortOrder"] = row.sortOrder();
    entry["amount"] = jsonText(row.amount());
    entry["unit"] = jsonText(row.unit());
    entry["name"] = jsonText(row.name());
    entry["notes"] = jsonText(row.notes());
    return entry;
}

Json stepEntry(const Step &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["recipeId"] = jsonText(row.recipeId());
    entry["sortOrder"] = row.sortOrder();
    entry["instruction"] = jsonText(row.instruction());
    entry["durationMinutes"] = jsonInteger(row.durationMinutes());
    // A step photo that exists on this device only leaves null here. It travels as Base64 instead,
    // through the PhotoEntry that recipeEntry appends.
    entry["imagePath"] = serverPhoto(row.imagePath(), row.imageServerPath());
    entry["notes"] = jsonText(row.notes());
    return entry;
}

Json linkEntry(const RecipeLink &row)
{
    Json entry = Json::object();
    entry["sourceRecipeId"] = jsonText(row.sourceRecipeId());
    entry["ingredientId"] = jsonText(row.ingredientId());
    entry["linkedRecipeId"] = jsonText(row.linkedRecipeId());
    // A real, so that an unscaled link is written 1.0.
    entry["scale"] = double(row.scale());
    entry["sortOrder"] = row.sortOrder();
    entry["createdAt"] = time(row.createdAt());
    return entry;
}

Json cookbookEntry(const Cookbook &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["name"] = jsonText(row.name());
    entry["description"] = jsonText(row.description());
    // Only the cover's own server path: a cookbook's uploaded copy is the sync's business.
    entry["imagePath"] = isServer(row.imagePath()) ? jsonText(row.imagePath()) : Json();
    entry["createdAt"] = time(row.createdAt());
    entry["updatedAt"] = time(row.updatedAt());
    return entry;
}

// Builds one recipe with its ingredients, steps, tags and links nested in it, and appends the
// steps' local photos to photos. The recipe's own photo is left to collectLibrary. stepsPointer is
// the pointer text of the array that the steps will sit in, for example "/recipes/4/steps".
Json recipeEntry(const Recipe &recipe, const backup::RecipeChildren &children, const QString &stepsPointer, QList<PhotoEntry> &photos)
{
    const bool inTrash = recipe.deletedAt().has_value();
    Json entry = Json::object();
    entry["id"] = jsonText(recipe.id());
    entry["cookbookId"] = jsonText(recipe.cookbookId());
    entry["title"] = jsonText(recipe.title());
    entry["description"] = jsonText(recipe.description());
    entry["servings"] = jsonText(recipe.servings());
    entry["prepTimeMinutes"] = jsonInteger(recipe.prepTimeMinutes());
    entry["cookTimeMinutes"] = jsonInteger(recipe.cookTimeMinutes());
    entry["sourceUrl"] = jsonText(recipe.sourceUrl());
    entry["imagePath"] = serverPhoto(recipe.imagePath(), recipe.imageServerPath());
    entry["courseId"] = jsonText(recipe.courseId());
    entry["categoryId"] = jsonText(recipe.categoryId());
    entry["rating"] = jsonInteger(recipe.rating());
    entry["notes"] = jsonText(recipe.notes());
    entry["nutritionJson"] = jsonText(recipe.nutritionJson());
    entry["isFavorite"] = recipe.isFavorite();
    entry["isPinned"] = recipe.isPinned();
    entry["deletedAt"] = time(recipe.deletedAt());
    entry["lastViewedAt"] = time(recipe.lastViewedAt());
    entry["createdAt"] = time(recipe.createdAt());
    entry["updatedAt"] = time(recipe.updatedAt());
    // Starts as null and is overwritten by embedPhotos if the photo fits. Cookbook and step
    // entries do not start with this key; they gain it when a photo is embedded.
    entry["imageBase64"] = nullptr;
    Json ingredients = Json::array();
    // A recipe without rows still gets an empty array. The merge reads an empty array as "no
    // ingredients" and clears those of the recipe it replaces, while a missing key would leave
    // them in place.
    for (const Ingredient &row : children.ingredients.value(recipe.id())) {
        ingredients.push_back(ingredientEntry(row));
    }
    entry["ingredients"] = std::move(ingredients);
    Json steps = Json::array();
    for (const Step &row : children.steps.value(recipe.id())) {
        if (mayBeLocalPhoto(row.imagePath())) {
            // steps.size() is read before the step is pushed, so it is this step's own index: the
            // third step of recipe 4 gets "/recipes/4/steps/2". Steps of a recipe in the trash
            // share the last rank with its cover, so they give way to photos of live recipes.
            photos.append({ .holder = Json::json_pointer(QString(stepsPointer + u'/' + QString::number(steps.size())).toStdString()),
                .reference = *row.imagePath(),
                .rank = inTrash ? 3 : 2 });
        }
        steps.push_back(stepEntry(row));
    }
    entry["steps"] = std::move(steps);
    Json tags = Json::array();
    for (const QString &tagId : children.tagIds.value(recipe.id())) {
        tags.push_back(Json { { "tagId", jsonString(tagId) } });
    }
    entry["recipeTags"] = std::move(tags);
    Json links = Json::array();
    for (const RecipeLink &row : children.links.value(recipe.id())) {
        links.push_back(linkEntry(row));
    }
    entry["sourceLinks"] = std::move(links);
    return entry;
}

// Serves both custom categories and custom courses, whose rows have the same accessors. The
// updatedAt comes from the journal's map, so the caller must pass the map of the matching entity.
template<typename Row>
Json customTaxonomyEntry(const Row &row, const QHash<QString, QDateTime> &touched)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["cookbookId"] = jsonText(row.cookbookId());
    entry["name"] = jsonText(row.name());
    entry["emoji"] = jsonText(row.emoji());
    entry["sortOrder"] = row.sortOrder();
    entry["createdAt"] = time(row.createdAt());
    entry["updatedAt"] = touchedTime(touched, row.id());
    return entry;
}

Json mealPlanEntry(const MealPlan &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["date"] = time(row.date());
    entry["time"] = time(row.time());
    entry["name"] = jsonText(row.name());
    entry["mealType"] = jsonText(row.mealType());
    entry["customMeal"] = jsonText(row.customMeal());
    entry["recipeId"] = jsonText(row.recipeId());
    entry["notes"] = jsonText(row.notes());
    entry["cardColor"] = jsonText(row.cardColor());
    entry["servings"] = jsonInteger(row.servings());
    entry["alertEnabled"] = row.alertEnabled();
    entry["alertSent"] = row.alertSent();
    entry["createdAt"] = time(row.createdAt());
    entry["updatedAt"] = time(row.updatedAt());
    return entry;
}

Json listEntry(const ShoppingList &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["name"] = jsonText(row.name());
    entry["color"] = jsonText(row.color());
    entry["isDefault"] = row.isDefault();
    entry["createdAt"] = time(row.createdAt());
    entry["updatedAt"] = time(row.updatedAt());
    return entry;
}

Json itemEntry(const ShoppingListItem &row)
{
    Json entry = Json::object();
    entry["id"] = jsonText(row.id());
    entry["listId"] = jsonText(row.listId());
    entry["name"] = jsonText(row.name());
    entry["quantity"] = jsonText(row.quantity());
    entry["unit"] = jsonText(row.unit());
    entry["shoppingCategoryId"] = jsonText(row.shoppingCategoryId());
    entry["isChecked"] = row.isChecked();
    entry["isFavorite"] = row.isFavorite();
    entry["useCount"] = row.useCount();
    entry["note"] = jsonText(row.note());
    entry["sortOrder"] = row.sortOrder();
    entry["recipeId"] = jsonText(row.recipeId());
    entry["createdAt"] = time(row.createdAt());
    entry["updatedAt"] = time(row.updatedAt());
    return entry;
}

// Skips rows in the trash and fixes the order of the written arrays to table order. The recipes
// use a clause of their own below, since their trash travels too.
const QString live = u"WHERE deleted_at IS NULL ORDER BY rowid ASC"_s;

QString keptJsonPath(const QString &folder)
{
    return folder + u"/transfer_bundle.json"_s;
}

QString keptTextPath(const QString &folder)
{
    return folder + u"/transfer_bundle.txt"_s;
}

// Writes the file readable by the user alone, from its temporary copy on: the kept library is another
// account's whole collection.
bool writePrivately(const QString &path, const QByteArray &bytes)
{
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // QSaveFile writes to a temporary file and puts it at path on commit. Leaving early without a
    // commit discards the temporary file, so a half-written text never stands under the final
    // name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Set before the first byte is written, so the content is not readable by others while the
    // file is being filled.
    file.setPermissions(ownerOnly);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        return false;
    }
    // Applied once more to the file under its final name. If that fails the call reports failure
    // although the content was written, and keep then removes the copy.
    return QFile::setPermissions(path, ownerOnly);
}

} // namespace

QString failureName(TransferFailure failure)
{
    switch (failure) {
    case TransferFailure::SignInNeeded:
        return u"signInNeeded"_s;
    case TransferFailure::SignInExpired:
        return u"signInExpired"_s;
    case TransferFailure::TooLarge:
        return u"tooLarge"_s;
    case TransferFailure::Offline:
        return u"offline"_s;
    case TransferFailure::Server:
        return u"server"_s;
    case TransferFailure::CodeNotFound:
        return u"codeNotFound"_s;
    case TransferFailure::CodeExpired:
        return u"codeExpired"_s;
    case TransferFailure::CodeUsed:
        return u"codeUsed"_s;
    case TransferFailure::SyncRunning:
        return u"syncRunning"_s;
    case TransferFailure::Unreadable:
        return u"unreadable"_s;
    case TransferFailure::NotSaved:
        return u"notSaved"_s;
    }
    // Reached only by a value outside the enumerators. The switch has no default label, which lets
    // a compiler warn when a new failure kind has no name yet.
    return {};
}

namespace {
QString transferExceptionText(TransferFailure failure, const std::optional<QString> &detail)
{
    return u"TransferException("_s + failureName(failure) + (detail ? u": "_s + *detail : QString()) + u')';
}
} // namespace

// The base class is initialised before the members, so the text is built while detail still holds
// its value; only then is it moved into m_detail.
TransferException::TransferException(TransferFailure failure, std::optional<QString> detail)
    : std::runtime_error(transferExceptionText(failure, detail).toStdString()), m_failure(failure), m_detail(std::move(detail))
{
}

QString TransferException::text() const
{
    return transferExceptionText(m_failure, m_detail);
}

CollectedLibrary collectLibrary(Executor &executor, const QSet<QString> &sharedCookbooks, const QSet<QString> &sharedLists)
{
    CollectedLibrary library;
    Json &data = library.data;
    data = Json::object();
    // Room for the eleven keys first: a growing object copies its members, so the recipes would be
    // copied whole when the next key joins them.
    data.get_ref<Json::object_t &>().reserve(11);

    Json cookbooks = Json::array();
    for (const Cookbook &row : CookbooksTable::select(executor, live)) {
        // Skipped before the pointer is made and before anything is pushed, so the indexes count
        // written entries and not table rows. If the first of three cookbooks is shared, the
        // second one in the table becomes "/cookbooks/0".
        if (sharedCookbooks.contains(row.id())) {
            continue;
        }
        if (mayBeLocalPhoto(row.imagePath())) {
            library.photos.append({ .holder = pointerTo("cookbooks", cookbooks.size()), .reference = *row.imagePath(), .rank = 0 });
        }
        cookbooks.push_back(cookbookEntry(row));
    }
    data["cookbooks"] = std::move(cookbooks);

    // Read once for all recipes and then looked up by recipe id, instead of running queries for
    // each recipe.
    const backup::RecipeChildren children = backup::RecipeChildren::readAll(executor);
    Json recipes = Json::array();
    // Every recipe, the trash included, in table order.
    for (const Recipe &recipe : RecipesTable::select(executor, u"ORDER BY rowid ASC"_s)) {
        if (sharedCookbooks.contains(recipe.cookbookId())) {
            continue;
        }
        // Must be taken before the recipe is pushed, since it uses the current size as the index.
        // The step pointers are built from the same text.
        const Json::json_pointer holder = pointerTo("recipes", recipes.size());
        const QString stepsPointer = QString::fromStdString(holder.to_string()) + u"/steps"_s;
        // Appends the step photos before the recipe's own photo is appended below. That order does
        // not decide which goes first into the bundle, because photosThatFit sorts by rank.
        Json entry = recipeEntry(recipe, children, stepsPointer, library.photos);
        if (mayBeLocalPhoto(recipe.imagePath())) {
            library.photos.append({ .holder = holder, .reference = *recipe.imagePath(), .rank = recipe.deletedAt() ? 3 : 1 });
        }
        recipes.push_back(std::move(entry));
    }
    data["recipes"] = std::move(recipes);

    // These rows are written without a change time of their own, so it is taken from the sync
    // journal. The map is read once before the loop; the other taxonomies and the tags below do
    // the same.
    const QHash<QString, QDateTime> touchedCategories = SyncJournal::touched(executor, u"categories");
    Json categories = Json::array();
    for (const Category &row : CategoriesTable::select(executor, live)) {
        Json entry = Json::object();
        entry["id"] = jsonText(row.id());
        entry["name"] = jsonText(row.name());
        entry["sortOrder"] = row.sortOrder();
        entry["isDefault"] = row.isDefault();
        entry["isHidden"] = row.isHidden();
        entry["createdAt"] = time(row.createdAt());
        entry["updatedAt"] = touchedTime(touchedCategories, row.id());
        categories.push_back(std::move(entry));
    }
    data["categories"] = std::move(categories);

    const QHash<QString, QDateTime> touchedCustomCategories = SyncJournal::touched(executor, JournalEntity::customCategories);
    Json customCategories = Json::array();
    for (const CustomCategory &row : CustomCategoriesTable::select(executor, live)) {
        if (!sharedCookbooks.contains(row.cookbookId())) {
            customCategories.push_back(customTaxonomyEntry(row, touchedCustomCategories));
        }
    }
    data["customCategories"] = std::move(customCategories);

    const QHash<QString, QDateTime> touchedCustomCourses = SyncJournal::touched(executor, JournalEntity::customCourses);
    Json customCourses = Json::array();
    for (const CustomCourse &row : CustomCoursesTable::select(executor, live)) {
        if (!sharedCookbooks.contains(row.cookbookId())) {
            customCourses.push_back(customTaxonomyEntry(row, touchedCustomCourses));
        }
    }
    data["customCourses"] = std::move(customCourses);

    const QHash<QString, QDateTime> touchedTags = SyncJournal::touched(executor, JournalEntity::tags);
    Json tags = Json::array();
    for (const Tag &row : TagsTable::select(executor, live)) {
        Json entry = Json::object();
        entry["id"] = jsonText(row.id());
        entry["name"] = jsonText(row.name());
        entry["color"] = jsonText(row.color());
        entry["icon"] = jsonText(row.icon());
        entry["sortOrder"] = row.sortOrder();
        entry["isBuiltIn"] = row.isBuiltIn();
        entry["createdAt"] = time(row.createdAt());
        entry["updatedAt"] = touchedTime(touchedTags, row.id());
        tags.push_back(std::move(entry));
    }
    data["tags"] = std::move(tags);

    Json mealPlans = Json::array();
    for (const MealPlan &row : MealPlansTable::select(executor, live)) {
        mealPlans.push_back(mealPlanEntry(row));
    }
    data["mealPlans"] = std::move(mealPlans);

    Json lists = Json::array();
    for (const ShoppingList &row : ShoppingListsTable::select(executor, live)) {
        if (!sharedLists.contains(row.id())) {
            lists.push_back(listEntry(row));
        }
    }
    data["shoppingLists"] = std::move(lists);

    Json items = Json::array();
    for (const ShoppingListItem &row : ShoppingListItemsTable::select(executor, live)) {
        if (!sharedLists.contains(row.listId())) {
            items.push_back(itemEntry(row));
        }
    }
    data["shoppingListItems"] = std::move(items);

    const QHash<QString, QDateTime> touchedShoppingCategories = SyncJournal::touched(executor, JournalEntity::shoppingCategories);
    Json shoppingCategories = Json::array();
    for (const ShoppingCategory &row : ShoppingCategoriesTable::select(executor, live)) {
        Json entry = Json::object();
        entry["id"] = jsonText(row.id());
        entry["name"] = jsonText(row.name());
        entry["iconName"] = jsonText(row.iconName());
        entry["sortOrder"] = row.sortOrder();
        entry["isDefault"] = row.isDefault();
        entry["isHidden"] = row.isHidden();
        entry["createdAt"] = time(row.createdAt());
        entry["updatedAt"] = touchedTime(touchedShoppingCategories, row.id());
        shoppingCategories.push_back(std::move(entry));
    }
    data["shoppingCategories"] = std::move(shoppingCategories);
    // The eleventh key. A further key needs the reserve at the top raised with it, or the object
    // grows here and copies the recipes.
    data["pantry"] = nullptr;
    return library;
}

// Takes data by value so that a caller can move the library in, and moves it on into the bundle.
Json bundleOf(Json data, const account::AuthUser &user)
{
    Json bundle = Json::object();
    // An object's members are a vector whose pairs (their keys const) are copied, not moved, when it
    // grows: room for all four first, or the whole library is copied when the account's texts join it.
    bundle.get_ref<Json::object_t &>().reserve(4);
    bundle["data"] = std::move(data);
    // value_or folds a missing name into an empty one, so a single test leaves the key out in both
    // cases.
    if (const QString name = user.name.value_or(QString()); !name.isEmpty()) {
        bundle["displayName"] = jsonString(name);
    }
    if (!user.email.isEmpty()) {
        bundle["email"] = jsonString(user.email);
    }
    if (const QString avatar = user.avatarUrl.value_or(QString()); !avatar.isEmpty()) {
        bundle["avatarUrl"] = jsonString(avatar);
    }
    return bundle;
}

// Adding 2 before the division rounds up to whole groups of three bytes. A file of 1000 bytes
// gives 1002 / 3 = 334 groups, 334 * 4 = 1336 characters and a cost of 1368; an empty file still
// costs 32.
qint64 photoCost(qint64 size)
{
    return (size + 2) / 3 * 4 + 32;
}

QList<PhotoEntry> measurePhotos(QList<PhotoEntry> photos, const QString &documentsFolder)
{
    QList<PhotoEntry> measured;
    measured.reserve(photos.size());
    for (PhotoEntry &photo : photos) {
        const std::optional<QString> file = backup::libraryPhotoFile(photo.reference, documentsFolder);
        if (!file) {
            continue;
        }
        const QFileInfo info(*file);
        if (!info.exists()) {
            continue;
        }
        photo.file = *file;
        // This size is what photosThatFit turns into a cost, so photos must pass through here
        // before a choice is made. An unmeasured entry has size 0 and would cost next to nothing.
        photo.size = info.size();
        measured.append(std::move(photo));
    }
    return measured;
}

// With a budget of 3000 and photos of 1000 bytes (rank 0), 1500 (rank 1) and 300 (rank 2), the
// costs are 1368, 2032 and 432. The first leaves 1632, the second is counted as left out, and the
// third still fits and leaves 1200. A cost equal to what is left fits; a budget of zero or less
// leaves every photo out.
PhotoChoice photosThatFit(QList<PhotoEntry> measured, qint64 budget)
{
    // The sort is stable, so photos of equal rank and size stay in the order they were collected
    // and the same library gives the same choice.
    std::stable_sort(
        measured.begin(), measured.end(), [](const PhotoEntry &a, const PhotoEntry &b) { return a.rank != b.rank ? a.rank < b.rank : a.size < b.size; });
    PhotoChoice choice;
    qint64 left = budget;
    for (PhotoEntry &photo : measured) {
        const qint64 cost = photoCost(photo.size);
        if (cost > left) {
            ++choice.leftOut;
            continue;
        }
        left -= cost;
        choice.fitting.append(std::move(photo));
    }
    return choice;
}

int embedPhotos(Json &bundle, const QList<PhotoEntry> &fitting, const QString &documentsFolder)
{
    int added = 0;
    Json &data = bundle["data"];
    for (const PhotoEntry &photo : fitting) {
        // Read again through the library's own folder: the file may have become a link since it was
        // measured.
        const std::optional<QByteArray> bytes = backup::readLibraryPhoto(photo.file, documentsFolder);
        // Writing through a pointer that leads nowhere would create the missing members on the
        // way, so the holder has to be in data already. A photo without its holder is skipped and
        // not counted.
        if (!bytes || !data.contains(photo.holder)) {
            continue;
        }
        // Replaces the null of a recipe entry, and adds the key to a cookbook or step entry.
        data[photo.holder]["imageBase64"] = bytes->toBase64().toStdString();
        ++added;
    }
    return added;
}

std::optional<Json> answerObject(const QByteArray &body)
{
    JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.value || !parsed.value->is_object()) {
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

// The first of the two keys that is present decides, even when it is unusable. With status 500,
// {"error": "busy"} gives "busy", {"error": 5, "message": "busy"} gives "HTTP 500", and {} or a
// list gives "Unknown error".
QString answerErrorText(int status, const QByteArray &body)
{
    const QString fallback = u"HTTP "_s + QString::number(status);
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.value) {
        return fallback;
    }
    const Json &answer = *parsed.value;
    if (!answer.is_object()) {
        return u"Unknown error"_s;
    }
    for (const char *key : { "error", "message" }) {
        if (answer.contains(key)) {
            return answer[key].is_string() ? toQString(answer[key]) : fallback;
        }
    }
    return u"Unknown error"_s;
}

// A real such as 2.9 becomes 2 and -2.9 becomes -2. A missing key, a text such as "3" and an
// object that is no object all give 0, so a caller cannot tell these from a real zero.
int wholeCount(const Json &object, std::string_view key)
{
    if (!object.is_object() || !object.contains(key)) {
        return 0;
    }
    const Json &value = object[std::string(key)];
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? int(std::trunc(number)) : 0;
    }
    return 0;
}

namespace kept {

void keep(const QString &supportFolder, const QString &code, const Json &data, qint64 nowMicros)
{
    // Removed first, so that if a write below fails, an older copy's text file cannot vouch for
    // data of another code.
    forget(supportFolder);
    if (!QDir().mkpath(supportFolder)) {
        return;
    }
    if (!writePrivately(keptJsonPath(supportFolder), toJsonBytes(data))) {
        forget(supportFolder);
        return;
    }
    // Written last because it marks the copy as complete. If it fails, the JSON file is removed as
    // well, since nothing would tell its code or its age.
    if (!writePrivately(keptTextPath(supportFolder), (code + u'\n' + sync::isoUtcMicros(nowMicros)).toUtf8())) {
        forget(supportFolder);
    }
}

// Checks run from the copy itself to the question asked: the text file's form, then its age, then
// the code, then the data. The age comes before the code, so a start-up call without a code still
// removes an expired copy.
std::optional<Json> find(const QString &supportFolder, const std::optional<QString> &code, qint64 nowMicros)
{
    QFile textFile(keptTextPath(supportFolder));
    QStringList lines;
    if (textFile.exists()) {
        if (!textFile.open(QIODevice::ReadOnly)) {
            forget(supportFolder);
            return std::nullopt;
        }
        lines = QString::fromUtf8(textFile.readAll()).split(u'\n');
    }
    // Also true when there is no text file, or an empty one. The forget then clears a JSON file
    // that was left without its text file.
    if (lines.size() < 2) {
        forget(supportFolder);
        return std::nullopt;
    }
    const std::optional<QDateTime> keptAt = sync::parseTime(lines.at(1));
    // The kept time is read in milliseconds and multiplied by 1000 to compare it with
    // microseconds. The limit itself counts as expired: an age of exactly 86,400,000,000
    // microseconds, or 24 hours, drops the copy.
    if (!keptAt || nowMicros - keptAt->toMSecsSinceEpoch() * 1000 >= lifetimeMicros) {
        forget(supportFolder);
        return std::nullopt;
    }
    // Returns without forgetting, because the copy is still young and may be asked for later with
    // its own code.
    if (!code || lines.at(0) != *code) {
        return std::nullopt;
    }
    QFile jsonFile(keptJsonPath(supportFolder));
    if (!jsonFile.open(QIODevice::ReadOnly)) {
        forget(supportFolder);
        return std::nullopt;
    }
    // Goes through the same reader as a backend answer, so a damaged file or a JSON value that is
    // no object comes back as nothing and the copy is dropped.
    std::optional<Json> data = answerObject(jsonFile.readAll());
    if (!data) {
        forget(supportFolder);
        return std::nullopt;
    }
    return data;
}

// Takes the text file first. If only that removal succeeds, the JSON file left behind no longer
// counts as a copy, and the next find clears it.
void forget(const QString &supportFolder)
{
    for (const QString &path : { keptTextPath(supportFolder), keptJsonPath(supportFolder) }) {
        if (QFile::exists(path)) {
            QFile::remove(path);
        }
    }
}

} // namespace kept

} // namespace bw::transfer
