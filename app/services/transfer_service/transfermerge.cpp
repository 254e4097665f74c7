/*
 * Merges a received library into the local database in one transaction and counts what was
 * imported, already here or left out. importData sets the pantry aside, runs MergeRun on the
 * database worker and merges the pantry afterwards. Rows of most tables go through mergeRows,
 * where takesOver decides between the local and the incoming side. Recipes are matched, planned
 * and only then written, and yield a map from incoming to local ids that the meals and list items
 * after them need. An entry that fails throws, is counted by its loop and does not stop the
 * others.
 */
#include "app/services/transfer_service/transfermerge.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/clock.h"
#include "app/services/export_import_service/recipecomparison.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/transfer_service/transferrules.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/json.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw::transfer {

namespace {

using backup::RecipeRows;

// An entry of the bundle that cannot be read as the row it stands for.
class EntryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Builds texts such as "name is not a text". It does not return, so the typed reads below can use
// the value after the check without an else branch.
[[noreturn]] void refuse(std::string_view key, std::string_view expected)
{
    throw EntryError(std::string(key) + " is not " + std::string(expected));
}

// The lines that tell a developer why an entry was left out; a release build keeps quiet.
void debugDiag(const QString &message)
{
#ifndef NDEBUG
    diag(u"Transfer", message);
#else
    Q_UNUSED(message);
#endif
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Looks at the text by reference, because it may be a whole photo in Base64 that should not be
// copied for a test.
bool isNonEmptyText(const Json &value)
{
    return value.is_string() && !value.get_ref<const std::string &>().empty();
}

// The typed reads of an entry's keys. A missing key reads as null; a value of another kind fails the
// entry, so that a bundle written by something else never stores a half-read row.
QString requiredText(const Json &entry, std::string_view key)
{
    const Json &value = memberOrNull(entry, key);
    if (!value.is_string()) {
        refuse(key, "a text");
    }
    return toQString(value);
}

std::optional<QString> textOrNull(const Json &entry, std::string_view key)
{
    const Json &value = memberOrNull(entry, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        refuse(key, "a text or null");
    }
    return toQString(value);
}

std::optional<qint64> integerOrNull(const Json &entry, std::string_view key)
{
    const Json &value = memberOrNull(entry, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    // 2.5 is no count, and neither is 3.0 written as a real: the sender writes whole numbers as such.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))) {
        refuse(key, "an integer");
    }
    // The check above has already refused unsigned values beyond the signed range. Without it,
    // 9223372036854775808 would come out here as a negative number.
    return value.get<qint64>();
}

qint64 integerOrZero(const Json &entry, std::string_view key)
{
    return integerOrNull(entry, key).value_or(0);
}

bool flagOrFalse(const Json &entry, std::string_view key)
{
    const Json &value = memberOrNull(entry, key);
    if (value.is_null()) {
        return false;
    }
    if (!value.is_boolean()) {
        refuse(key, "a flag");
    }
    return value.get<bool>();
}

// Does not refuse the entry, unlike the reads above: whatever parseDate cannot read counts as no
// time. The callers decide whether that means null or an absent field.
std::optional<QDateTime> timeAt(const Json &entry, std::string_view key)
{
    return parseDate(memberOrNull(entry, key));
}

// A time that cannot be read leaves the field absent: an insert takes the column's default, an update
// keeps the stored time.
void setReadableTime(Value<QDateTime> &field, const Json &entry, std::string_view key)
{
    if (const std::optional<QDateTime> time = timeAt(entry, key)) {
        field = *time;
    }
}

Stamps entryStamps(const Json &entry)
{
    return { timeAt(entry, "createdAt"), timeAt(entry, "updatedAt") };
}

// Gives "no time" a single form for Stamps, so that an invalid QDateTime of a local row is treated
// like a time the entry lacks.
std::optional<QDateTime> optionalTime(const QDateTime &time)
{
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// The whole second a time falls in.
qint64 secondOf(const QDateTime &time)
{
    const qint64 millis = time.toMSecsSinceEpoch();
    // Rounds down on both sides of 1970. 1500 ms falls in second 1 and -1500 ms in second -2; a
    // plain division would put -500 ms and 500 ms both in second 0 and let them match.
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

// --- Converters of the small tables --------------------------------------------------------------

CategoriesCompanion toCategory(const Json &entry)
{
    CategoriesCompanion record;
    record.id = requiredText(entry, "id");
    record.name = requiredText(entry, "name");
    record.sortOrder = integerOrZero(entry, "sortOrder");
    record.isDefault = flagOrFalse(entry, "isDefault");
    record.isHidden = flagOrFalse(entry, "isHidden");
    // The entry's updatedAt is not stored with this row. It reaches the merge through entryStamps
    // alone, where takesOver weighs it.
    setReadableTime(record.createdAt, entry, "createdAt");
    return record;
}

// Shared by custom categories and custom courses, which differ only in their companion type and
// default emoji. A null or missing emoji takes the default, while a value that is no text fails
// the entry.
template<typename Companion>
Companion toCustomTaxonomy(const Json &entry, const QString &defaultEmoji)
{
    Companion record;
    record.id = requiredText(entry, "id");
    record.cookbookId = requiredText(entry, "cookbookId");
    record.name = requiredText(entry, "name");
    record.emoji = textOrNull(entry, "emoji").value_or(defaultEmoji);
    record.sortOrder = integerOrZero(entry, "sortOrder");
    setReadableTime(record.createdAt, entry, "createdAt");
    return record;
}

CustomCategoriesCompanion toCustomCategory(const Json &entry)
{
    return toCustomTaxonomy<CustomCategoriesCompanion>(entry, u"\U0001F3F7\uFE0F"_s);
}

CustomCoursesCompanion toCustomCourse(const Json &entry)
{
    return toCustomTaxonomy<CustomCoursesCompanion>(entry, u"\U0001F37D\uFE0F"_s);
}

TagsCompanion toTag(const Json &entry)
{
    TagsCompanion record;
    record.id = requiredText(entry, "id");
    record.name = requiredText(entry, "name");
    record.color = textOrNull(entry, "color");
    record.icon = textOrNull(entry, "icon");
    record.sortOrder = integerOrZero(entry, "sortOrder");
    record.isBuiltIn = flagOrFalse(entry, "isBuiltIn");
    setReadableTime(record.createdAt, entry, "createdAt");
    return record;
}

ShoppingCategoriesCompanion toAisle(const Json &entry)
{
    ShoppingCategoriesCompanion record;
    record.id = requiredText(entry, "id");
    record.name = requiredText(entry, "name");
    record.iconName = textOrNull(entry, "iconName");
    record.sortOrder = integerOrZero(entry, "sortOrder");
    record.isDefault = flagOrFalse(entry, "isDefault");
    record.isHidden = flagOrFalse(entry, "isHidden");
    setReadableTime(record.createdAt, entry, "createdAt");
    return record;
}

ShoppingListsCompanion toShoppingList(const Json &entry)
{
    ShoppingListsCompanion record;
    record.id = requiredText(entry, "id");
    record.name = requiredText(entry, "name");
    record.color = textOrNull(entry, "color");
    record.isDefault = flagOrFalse(entry, "isDefault");
    setReadableTime(record.createdAt, entry, "createdAt");
    setReadableTime(record.updatedAt, entry, "updatedAt");
    return record;
}

// A recipe id of an entry as it is on this device after the merge.
std::optional<QString> mappedRecipeId(const Json &entry, const QHash<QString, QString> &recipeIds)
{
    const std::optional<QString> id = textOrNull(entry, "recipeId");
    if (!id) {
        return std::nullopt;
    }
    // An id without a mapping stays as it was sent, so a reference to a recipe that was not in the
    // bundle is kept and not cleared.
    return recipeIds.value(*id, *id);
}

ShoppingListItemsCompanion toShoppingItem(const Json &entry, const QHash<QString, QString> &recipeIds)
{
    ShoppingListItemsCompanion record;
    record.id = requiredText(entry, "id");
    record.listId = requiredText(entry, "listId");
    record.name = requiredText(entry, "name");
    record.quantity = textOrNull(entry, "quantity");
    record.unit = textOrNull(entry, "unit");
    record.shoppingCategoryId = textOrNull(entry, "shoppingCategoryId");
    record.isChecked = flagOrFalse(entry, "isChecked");
    record.isFavorite = flagOrFalse(entry, "isFavorite");
    record.useCount = integerOrZero(entry, "useCount");
    // The note is passed through the same id map as recipeId below, so that both name recipes by
    // their ids on this device.
    record.note = backup::renameSources(textOrNull(entry, "note"), recipeIds);
    record.sortOrder = integerOrZero(entry, "sortOrder");
    record.recipeId = mappedRecipeId(entry, recipeIds);
    setReadableTime(record.createdAt, entry, "createdAt");
    setReadableTime(record.updatedAt, entry, "updatedAt");
    return record;
}

// The planned count of a meal: rounded, then kept in the planner's range and dropped when it is what
// the recipe itself serves.
Value<qint64> plannedServings(const Json &entry, const std::optional<QString> &recipeServings)
{
    // Null here is stored as null. The missing key is handled by toMealPlan, which calls this only
    // when the entry has one.
    const Json &value = memberOrNull(entry, "servings");
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        refuse("servings", "a number or null");
    }
    // Far beyond the range either way; rounding such a real to an integer would overflow.
    const double number = std::clamp(value.get<double>(), -1e9, 1e9);
    // Tested after the clamp because a NaN passes through it unchanged, and rounding it would give
    // no meaningful number.
    if (std::isnan(number)) {
        refuse("servings", "a number or null");
    }
    // llround takes halves away from zero, so 2.5 is handed on as 3. The recipe's own servings go
    // along so that an equal count can be dropped.
    const std::optional<int> stored = normalizePlannedServings(qint64(std::llround(number)), recipeServings);
    // Both branches set the field: a Value made from nullopt writes null to the column, which
    // differs from an absent field that an update leaves alone.
    return stored ? Value<qint64>(qint64(*stored)) : Value<qint64>(std::nullopt);
}

MealPlansCompanion toMealPlan(const Json &entry, const QHash<QString, QString> &recipeIds, const QHash<QString, std::optional<QString>> &servingsById)
{
    MealPlansCompanion record;
    record.id = requiredText(entry, "id");
    setReadableTime(record.date, entry, "date");
    // Assigned directly, so an unreadable or missing time of day clears the column. The date above
    // is set only when readable and otherwise keeps the stored one.
    record.time = timeAt(entry, "time");
    record.name = textOrNull(entry, "name");
    record.mealType = textOrNull(entry, "mealType").value_or(u"Dinner"_s);
    record.customMeal = textOrNull(entry, "customMeal");
    record.recipeId = mappedRecipeId(entry, recipeIds);
    record.notes = textOrNull(entry, "notes");
    // A bundle without this key leaves the field absent and an update keeps the stored colour; a
    // key with null clears it. The servings below follow the same rule.
    if (hasMember(entry, "cardColor")) {
        record.cardColor = textOrNull(entry, "cardColor");
    }
    if (hasMember(entry, "servings")) {
        // Uses the local id just stored in the record, so recipeId must be set before this. A meal
        // without a recipe, or with one the map does not know, is normalised without recipe
        // servings.
        const std::optional<QString> &recipeId = record.recipeId.get();
        record.servings = plannedServings(entry, recipeId ? servingsById.value(*recipeId) : std::nullopt);
    }
    record.alertEnabled = flagOrFalse(entry, "alertEnabled");
    record.alertSent = flagOrFalse(entry, "alertSent");
    setReadableTime(record.createdAt, entry, "createdAt");
    setReadableTime(record.updatedAt, entry, "updatedAt");
    return record;
}

// --- Local rows ----------------------------------------------------------------------------------

template<typename Row>
struct LocalRow
{
    Row row;
    Stamps stamps;
};

// Keyed by row id and read before the merge of its table starts, so it shows the rows as they were
// before any entry was written.
template<typename Row>
using LocalRows = QHash<QString, LocalRow<Row>>;

// A table whose rows carry their own change time.
template<typename Row>
LocalRows<Row> stampedRows(Executor &executor)
{
    LocalRows<Row> rows;
    for (Row &row : Table<Row>::select(executor)) {
        // The stamps and the id are taken first, because the row is moved into the map on the line
        // after them.
        const Stamps stamps { optionalTime(row.createdAt()), optionalTime(row.updatedAt()) };
        const QString id = row.id();
        rows.insert(id, { std::move(row), stamps });
    }
    return rows;
}

// A taxonomy table: its change times are the journal's touched times, as the sender's are.
template<typename Row>
LocalRows<Row> journalledRows(Executor &executor, QStringView entity)
{
    const QHash<QString, QDateTime> touched = SyncJournal::touched(executor, entity);
    LocalRows<Row> rows;
    for (Row &row : Table<Row>::select(executor)) {
        const auto found = touched.constFind(row.id());
        // A row the journal never recorded has no change time, only its creation time.
        const Stamps stamps { optionalTime(row.createdAt()), found == touched.cend() ? std::nullopt : optionalTime(*found) };
        const QString id = row.id();
        rows.insert(id, { std::move(row), stamps });
    }
    return rows;
}

// Writes a record: an update of the stored row when there is one (fields the record lacks keep their
// values), else an insert.
template<typename Companion>
void upsertById(Executor &executor, const Companion &record, bool exists)
{
    using RowTable = Table<typename Companion::RowType>;
    if (exists) {
        Companion changes = record;
        // The id already selects the row in the WHERE clause. Clearing it here keeps it out of the
        // changed columns.
        changes.id = {};
        RowTable::update(executor, changes, u"id = ?"_s, { record.id.get().value() });
    } else {
        // The caller's exists comes from rows read before its loop. If a bundle holds a new id
        // twice, the second entry also arrives here and meets the row of the first, which a plain
        // insert would refuse.
        RowTable::upsert(executor, record);
    }
}

// A server path counts as present without asking the server. A local path counts as missing when
// its file is gone, which lets the merge fill the gap with the incoming photo.
bool photoMissing(const std::optional<QString> &reference)
{
    if (!reference || reference->isEmpty()) {
        return true;
    }
    if (images::isServerPath(*reference)) {
        return false;
    }
    return !QFileInfo::exists(*reference);
}

// Add writes a new recipe under a free id, and Replace overwrites the local one. Keep leaves the
// local one alone, Same does too but may restore its lost cover, and Merge takes over only the
// rating, favourite and pin marks.
enum class RecipeAction { Add, Replace, Keep, Same, Merge };

// What will happen to one incoming recipe. The plan holds copies of the local recipe and its child
// rows as read before any recipe was written, so writes of earlier plans do not change what a
// later one compares. For Add both are empty.
struct RecipePlan
{
    // In the bundle's data, which outlives the merge.
    const Json *entry = nullptr;
    // The recipe's id on this device, which may differ from the id in the entry.
    QString id;
    RecipeAction action = RecipeAction::Add;
    std::optional<Recipe> local;
    std::optional<RecipeRows> rows;
};

// One merge, run on the database worker inside the merge's transaction.
class MergeRun
{
public:
    MergeRun(Executor &executor, QString photoFolder, const Clock &clock) : m_executor(executor), m_photoFolder(std::move(photoFolder)), m_clock(clock)
    {
    }

    // Runs the tables in an order that later steps depend on. A key whose value is missing or no
    // array is passed over, so a partial bundle merges what it has.
    ImportStats run(const Json &data)
    {
        mergeCookbooks(memberOrNull(data, "cookbooks"));
        mergeRows<CategoriesCompanion>(
            memberOrNull(data, "categories"), journalledRows<Category>(m_executor, u"categories"), &SeededDefaults::categoryRows(), [](const Json &entry) {
                return toCategory(entry);
            });
        mergeRows<CustomCategoriesCompanion>(
            memberOrNull(data, "customCategories"), journalledRows<CustomCategory>(m_executor, u"customCategories"), nullptr, [](const Json &entry) {
                return toCustomCategory(entry);
            });
        mergeRows<CustomCoursesCompanion>(
            memberOrNull(data, "customCourses"), journalledRows<CustomCourse>(m_executor, u"customCourses"), nullptr, [](const Json &entry) {
                return toCustomCourse(entry);
            });
        // Has to run before mergeRecipes, which reads the ids of the tags table and drops recipe
        // tags that are not in it.
        mergeRows<TagsCompanion>(
            memberOrNull(data, "tags"), journalledRows<Tag>(m_executor, u"tags"), &SeededDefaults::tagRows(), [](const Json &entry) { return toTag(entry); });
        mergeRows<ShoppingCategoriesCompanion>(memberOrNull(data, "shoppingCategories"),
            journalledRows<ShoppingCategory>(m_executor, u"shoppingCategories"),
            &SeededDefaults::shoppingCategoryRows(),
            [](const Json &entry) { return toAisle(entry); });
        // Maps each planned incoming recipe to its id on this device. The meals and shopping items
        // below need it, so neither can move above this line.
        const QHash<QString, QString> recipeIds = mergeRecipes(memberOrNull(data, "recipes"));
        if (memberOrNull(data, "mealPlans").is_array()) {
            QHash<QString, std::optional<QString>> servingsById;
            // Read after the recipes were merged, so the servings of added and replaced recipes
            // are in the map. The whole query is skipped when the bundle has no meals to convert.
            for (const ResultRow &row : m_executor.select(u"SELECT id, servings FROM recipes"_s)) {
                const SqlValue servings = row.value(u"servings"_s);
                servingsById.insert(row.value(u"id"_s).toText(), servings.isNull() ? std::nullopt : std::optional(servings.toText()));
            }
            mergeRows<MealPlansCompanion>(memberOrNull(data, "mealPlans"), stampedRows<MealPlan>(m_executor), nullptr, [&](const Json &entry) {
                return toMealPlan(entry, recipeIds, servingsById);
            });
        }
        mergeRows<ShoppingListsCompanion>(
            memberOrNull(data, "shoppingLists"), stampedRows<ShoppingList>(m_executor), &SeededDefaults::shoppingListRows(), [](const Json &entry) {
                return toShoppingList(entry);
            });
        mergeRows<ShoppingListItemsCompanion>(
            memberOrNull(data, "shoppingListItems"), stampedRows<ShoppingListItem>(m_executor), nullptr, [&](const Json &entry) {
                return toShoppingItem(entry, recipeIds);
            });
        return m_stats;
    }

private:
    // Converts each entry, compares it with the local row of its id and writes it if there is none
    // or if takesOver favours it. Entries that are skipped as equal or as the weaker side appear
    // in no count. seeded is null for tables that have no default rows.
    template<typename Companion, typename Convert>
    void mergeRows(const Json &entries, const LocalRows<typename Companion::RowType> &local, const SeedMap<Companion> *seeded, Convert convert)
    {
        using Row = typename Companion::RowType;
        if (!entries.is_array()) {
            return;
        }
        for (const Json &entry : entries) {
            try {
                if (!memberOrNull(entry, "id").is_string()) {
                    throw EntryError("no text id");
                }
                const Companion record = convert(entry);
                const QString id = record.id.get().value();
                const auto found = local.constFind(id);
                if (found != local.cend()) {
                    const Row &row = found->row;
                    // Equal content needs no write, whichever side is newer, and the local row
                    // keeps its own times.
                    if (SeededDefaults::sameContent(record, row)) {
                        continue;
                    }
                    // Finds the default row this id stands for, if any. The two flags tell
                    // takesOver whether either side still has exactly that default content, and so
                    // carries nothing a user entered.
                    const Companion *seed = seeded ? seeded->find(SeededDefaults::seedIdOf(id)) : nullptr;
                    const bool localIsSeed = seed && SeededDefaults::sameContent(*seed, row);
                    const bool incomingIsSeed = seed && SeededDefaults::sameContent(*seed, record);
                    if (!takesOver(found->stamps, entryStamps(entry), localIsSeed, incomingIsSeed)) {
                        continue;
                    }
                }
                // Reached for a new id and for an incoming row that won. An update writes only the
                // fields the record has set, so an unreadable time leaves the stored one.
                upsertById(m_executor, record, found != local.cend());
                ++m_stats.importedCount;
            } catch (const std::exception &error) {
                // Catches failures of the conversion and of the database write alike, so one bad
                // row costs itself and the loop goes on.
                ++m_stats.leftOutCount;
                debugDiag(u"Left out a "_s % Table<Row>::name() % u" row: "_s % errorText(error));
            }
        }
    }

    // --- Photos ---

    std::optional<QString> savePhoto(const Json &value) const
    {
        // Without a folder, or with a missing, null or empty value, there is simply no photo. That
        // is not an error, and the callers fall back to another source.
        if (m_photoFolder.isEmpty() || !isNonEmptyText(value)) {
            return std::nullopt;
        }
        const QByteArray text = QByteArray::fromStdString(value.get_ref<const std::string &>());
        // Stops at the first invalid character. The default decoding would skip it and yield the
        // bytes of some other, damaged picture.
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            debugDiag(u"Failed to decode/save photo: the text is not Base64"_s);
            return std::nullopt;
        }
        const QByteArray &bytes = *decoded;
        // The name comes from the content, so the same photo in several recipes is stored once.
        // The file lies outside the database transaction: if the merge is rolled back and tried
        // again, the photo is found here and not written a second time.
        const QString path = m_photoFolder % u'/' % QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) % u".jpg";
        const QFileInfo existing(path);
        // The size is compared as well because an interrupted write would leave a shorter file
        // under this name. Such a file is overwritten below.
        if (existing.isFile() && existing.size() == bytes.size()) {
            return path;
        }
        QFile file(path);
        // The flush forces buffered bytes out, so a full disk shows up here, before the path is
        // stored in a row.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
            debugDiag(u"Failed to decode/save photo: "_s % file.errorString());
            return std::nullopt;
        }
        return path;
    }

    // --- Cookbooks ---

    void mergeCookbooks(const Json &entries)
    {
        if (!entries.is_array()) {
            return;
        }
        QHash<QString, Cookbook> local;
        for (Cookbook &row : CookbooksTable::select(m_executor)) {
            // Copied before the row is moved, because its own id cannot be read from it
            // afterwards.
            const QString id = row.id();
            local.insert(id, std::move(row));
        }
        for (const Json &entry : entries) {
            try {
                if (!memberOrNull(entry, "id").is_string()) {
                    throw EntryError("no text id");
                }
                // An id that could leave a folder or a request path is written nowhere.
                if (!isPlainId(memberOrNull(entry, "id"))) {
                    ++m_stats.leftOutCount;
                    continue;
                }
                mergeCookbook(entry, local);
            } catch (const std::exception &error) {
                ++m_stats.leftOutCount;
                debugDiag(u"Left out a cookbook: "_s % errorText(error));
            }
        }
    }

    // Decides on the row and on its cover separately. The row is written when it is new, or when
    // the incoming side wins and differs; the cover may also be filled in when the local side wins
    // but has lost its picture.
    void mergeCookbook(const Json &entry, QHash<QString, Cookbook> &local)
    {
        CookbooksCompanion record;
        record.id = requiredText(entry, "id");
        record.name = requiredText(entry, "name");
        record.description = textOrNull(entry, "description");
        const std::optional<QString> cloudCover = cloudPhotoPath(memberOrNull(entry, "imagePath"));
        if (cloudCover) {
            // Left absent otherwise, so an entry without a usable server path does not clear the
            // cover of the stored cookbook.
            record.imagePath = *cloudCover;
        }
        setReadableTime(record.createdAt, entry, "createdAt");
        record.updatedAt = timeAt(entry, "updatedAt");
        const QString id = record.id.get().value();

        const auto found = local.constFind(id);
        const Cookbook *row = found == local.cend() ? nullptr : &*found;
        bool takes = true;
        if (row) {
            // Null for a cookbook that is no default one; both flags below are then false and only
            // the times count.
            const CookbooksCompanion *seed = SeededDefaults::cookbookRows().find(SeededDefaults::seedIdOf(id));
            const bool localIsSeed = seed && SeededDefaults::sameContent(*seed, *row);
            // The record does not hold the Base64 text, so sameContent cannot see such a cover. A
            // default cookbook that brings a cover therefore must not pass as the untouched
            // default.
            const bool carriesCover = isNonEmptyText(memberOrNull(entry, "imageBase64")) || cloudCover;
            const bool incomingIsSeed = !carriesCover && seed && SeededDefaults::sameContent(*seed, record);
            takes = takesOver({ optionalTime(row->createdAt()), row->updatedAt() }, entryStamps(entry), localIsSeed, incomingIsSeed);
        }
        bool written = false;
        if (!row || (takes && !SeededDefaults::sameContent(record, *row))) {
            upsertById(m_executor, record, row != nullptr);
            written = true;
        }
        const std::optional<QString> localCover = row ? row->imagePath() : std::nullopt;
        bool coverUpdated = false;
        // Photos are decoded and saved only if they may be used: when the incoming side wins or
        // the local cover is missing.
        if (takes || photoMissing(localCover)) {
            const std::optional<QString> saved = savePhoto(memberOrNull(entry, "imageBase64"));
            // The path is derived from the content, so an equal path means the same picture and
            // needs no update.
            if (saved && saved != localCover) {
                CookbooksCompanion cover;
                cover.imagePath = *saved;
                // The stored server copy belongs to the previous cover, so it is cleared together
                // with the change of path.
                cover.imageServerPath = std::nullopt;
                CookbooksTable::update(m_executor, cover, u"id = ?"_s, { id });
                coverUpdated = true;
            }
        }
        // Putting back a lost cover on a cookbook whose local side won does not count as an
        // import. A cookbook with both a new row and a new cover counts once.
        if (written || (coverUpdated && takes)) {
            ++m_stats.importedCount;
        }
    }

    // --- Recipes: the working sets and the plans ---

    QHash<QString, QString> mergeRecipes(const Json &entries)
    {
        QHash<QString, QString> recipeIds;
        if (!entries.is_array()) {
            return recipeIds;
        }
        readLocalRecipes();
        // Read from the table and not from the bundle, so it holds the local tags as well as those
        // merged a moment ago.
        for (const ResultRow &row : m_executor.select(u"SELECT id FROM tags"_s)) {
            m_tagIds.insert(row.value(u"id"_s).toText());
        }

        // The incoming recipes by id, a later entry of an id taking the earlier one's place.
        QList<const Json *> incoming;
        QHash<QString, qsizetype> positionById;
        for (const Json &entry : entries) {
            // The steps below read at("id") as a text without checking it, so entries have to pass
            // this test first.
            if (!canBeStored(entry)) {
                ++m_stats.leftOutCount;
                diagLine(u"[Transfer] Left out a recipe that could not be read"_s);
                continue;
            }
            const QString id = toQString(entry.at("id"));
            const auto position = positionById.constFind(id);
            if (position != positionById.cend()) {
                // Keeps the earlier entry's place in the order but uses the later content, so an
                // id is planned and counted once.
                incoming[*position] = &entry;
            } else {
                positionById.insert(id, incoming.size());
                incoming.append(&entry);
            }
        }
        QSet<QString> groupsWanted;
        for (const Json *entry : incoming) {
            // Groups by base id, so that an incoming recipe also meets local copies of it that
            // were stored under other ids.
            groupsWanted.insert(originalId(toQString(entry->at("id"))));
        }
        QSet<QString> rowsWanted;
        for (const QString &base : groupsWanted) {
            for (const QString &id : m_groups.value(base)) {
                rowsWanted.insert(id);
            }
        }
        readLocalRows(rowsWanted);

        // Same-second matches first, so a recipe that went away and came back meets its own copy
        // before any other entry could take it.
        QList<std::optional<QString>> matches(incoming.size());
        for (qsizetype i = 0; i < incoming.size(); ++i) {
            const Json &entry = *incoming[i];
            // An entry without a readable creation time cannot match here; placeOther decides
            // about it in the second pass.
            const std::optional<QDateTime> createdAt = timeAt(entry, "createdAt");
            if (!createdAt) {
                continue;
            }
            const QString id = toQString(entry.at("id"));
            const qint64 second = secondOf(*createdAt);
            std::optional<QString> match;
            for (const QString &candidate : m_groups.value(originalId(id))) {
                // A local recipe can be taken by one entry only. Comparing whole seconds ignores a
                // difference in the milliseconds: 12:00:05.120 and 12:00:05.900 match.
                if (m_claimed.contains(candidate) || secondOf(localRecipe(candidate).createdAt()) != second) {
                    continue;
                }
                // The same id beats any other member of the group and ends the search. Without
                // one, the first candidate in table order stays the match, even if more follow.
                if (candidate == id) {
                    match = candidate;
                    break;
                }
                if (!match) {
                    match = candidate;
                }
            }
            if (match) {
                // Claimed at once, so the next entry of this pass cannot match the same local
                // recipe.
                m_claimed.insert(*match);
                matches[i] = match;
            }
        }

        QList<RecipePlan> plans;
        for (qsizetype i = 0; i < incoming.size(); ++i) {
            const Json &entry = *incoming[i];
            try {
                RecipePlan plan;
                if (matches[i]) {
                    const Recipe &local = localRecipe(*matches[i]);
                    plan = { &entry, local.id(), decideSame(entry, local), local, rowsOf(local.id()) };
                } else {
                    // Runs after all same-second matches are claimed, so it chooses only among
                    // what they left.
                    plan = placeOther(entry);
                }
                // For an added recipe this reserves the id it was given, so the next placeBeside
                // call cannot hand it out again.
                m_claimed.insert(plan.id);
                plans.append(std::move(plan));
            } catch (const std::exception &error) {
                ++m_stats.leftOutCount;
                debugDiag(u"Left out a recipe that could not be read: "_s % errorText(error));
            }
        }
        // Complete before the first write, so links, meals and items of recipes planned later find
        // their ids too.
        for (const RecipePlan &plan : plans) {
            recipeIds.insert(toQString(plan.entry->at("id")), plan.id);
        }

        for (const RecipePlan &plan : plans) {
            try {
                switch (plan.action) {
                case RecipeAction::Add:
                case RecipeAction::Replace:
                    writeRecipe(plan, recipeIds);
                    ++m_stats.importedCount;
                    break;
                case RecipeAction::Keep:
                    // The local recipe stays as it is, yet its id is in recipeIds, so links and
                    // meals that name the incoming recipe lead to it.
                    ++m_stats.alreadyHereCount;
                    break;
                case RecipeAction::Same:
                    restoreCover(plan);
                    ++m_stats.alreadyHereCount;
                    break;
                case RecipeAction::Merge:
                    if (mergeMarks(plan)) {
                        ++m_stats.importedCount;
                    } else {
                        ++m_stats.alreadyHereCount;
                    }
                    break;
                }
            } catch (const std::exception &error) {
                ++m_stats.leftOutCount;
                debugDiag(u"Left out a recipe that could not be stored: "_s % errorText(error));
            }
        }
        return recipeIds;
    }

    // Reads recipes in the trash too, since an incoming recipe can match or revive one. The rowid
    // order matters: it makes "first in the group" mean the oldest in table order when matches are
    // chosen.
    void readLocalRecipes()
    {
        for (Recipe &recipe : RecipesTable::select(m_executor, u"ORDER BY rowid"_s)) {
            const QString id = recipe.id();
            m_groups[originalId(id)].append(id);
            m_localIds.insert(id);
            m_localById.insert(id, std::move(recipe));
        }
    }

    // Reads the child tables whole and keeps only the rows of the wanted recipes. The sort orders
    // put ingredients, steps and links in the order in which pairing and comparison walk them.
    void readLocalRows(const QSet<QString> &wanted)
    {
        if (wanted.isEmpty()) {
            return;
        }
        for (Ingredient &row : IngredientsTable::select(m_executor, u"ORDER BY recipe_id, sort_order, rowid"_s)) {
            if (wanted.contains(row.recipeId())) {
                m_rows[row.recipeId()].ingredients.append(std::move(row));
            }
        }
        for (Step &row : StepsTable::select(m_executor, u"ORDER BY recipe_id, sort_order, rowid"_s)) {
            if (wanted.contains(row.recipeId())) {
                m_rows[row.recipeId()].steps.append(std::move(row));
            }
        }
        for (const ResultRow &row : m_executor.select(u"SELECT recipe_id, tag_id FROM recipe_tags"_s)) {
            const QString recipeId = row.value(u"recipe_id"_s).toText();
            if (wanted.contains(recipeId)) {
                m_rows[recipeId].tagIds.insert(row.value(u"tag_id"_s).toText());
            }
        }
        for (RecipeLink &link : RecipeLinksTable::select(m_executor, u"ORDER BY sort_order, rowid"_s)) {
            if (wanted.contains(link.sourceRecipeId())) {
                const QString recipeId = link.sourceRecipeId();
                m_rows[recipeId].addLink(std::move(link));
            }
        }
    }

    // A recipe of the groups, which only hold local ids.
    const Recipe &localRecipe(const QString &id) const
    {
        return *m_localById.constFind(id);
    }

    // Gives nothing both for a recipe without child rows and for one that readLocalRows was not
    // asked for. The callers treat nothing as empty rows, so the group of a recipe must have been
    // loaded before.
    std::optional<RecipeRows> rowsOf(const QString &recipeId) const
    {
        const auto found = m_rows.constFind(recipeId);
        return found == m_rows.cend() ? std::nullopt : std::optional(*found);
    }

    static RecipePlan planFor(const Json &entry, RecipeAction action, const Recipe &local, std::optional<RecipeRows> rows)
    {
        return { &entry, local.id(), action, local, std::move(rows) };
    }

    // Chooses for a recipe that matched by its creation second: the later updatedAt wins, compared
    // in milliseconds. An entry changed at 10:00:05 replaces a local recipe changed at 10:00:03,
    // and the other way round the local one is kept.
    RecipeAction decideSame(const Json &entry, const Recipe &match) const
    {
        const std::optional<QDateTime> updatedAt = timeAt(entry, "updatedAt");
        if (!updatedAt) {
            return RecipeAction::Keep;
        }
        // A recipe that is in the trash over there but live here stays live, even when the
        // incoming change is newer.
        if (!memberOrNull(entry, "deletedAt").is_null() && !match.deletedAt()) {
            return RecipeAction::Keep;
        }
        const qint64 incoming = updatedAt->toMSecsSinceEpoch();
        const qint64 local = match.updatedAt().toMSecsSinceEpoch();
        if (incoming > local) {
            return RecipeAction::Replace;
        }
        if (incoming < local) {
            return RecipeAction::Keep;
        }
        // With equal times the content decides. The marks are compared, but tags and links are
        // not, so a difference in those alone does not lead to a rewrite.
        return sameRecipe(entry, match, rowsOf(match.id()), true, false) ? RecipeAction::Same : RecipeAction::Replace;
    }

    // Places a recipe that has no same-second match. With no local relative it is added. Otherwise
    // the side that carries a user's changes wins, and if both do, the recipe is either merged
    // into an equal copy or added beside the local ones, so neither text is lost.
    RecipePlan placeOther(const Json &entry)
    {
        const QString id = toQString(entry.at("id"));
        const QList<QString> group = m_groups.value(originalId(id));
        const auto addPlan = [&] { return RecipePlan { &entry, placeBeside(id, m_localIds, m_claimed), RecipeAction::Add, std::nullopt, std::nullopt }; };
        if (group.isEmpty()) {
            return addPlan();
        }
        const Recipe *local = nullptr;
        // The local recipe of the same id is considered only while no other entry has taken it.
        if (!m_claimed.contains(id)) {
            const auto found = m_localById.constFind(id);
            local = found == m_localById.cend() ? nullptr : &*found;
        }
        // An entry that is in the trash or was not changed since it was made brings nothing worth
        // writing. It is tied to the recipe of its id, or else to the first of the group, so that
        // references to it still resolve.
        if (!memberOrNull(entry, "deletedAt").is_null() || untouchedThere(entry)) {
            const Recipe &kept = local ? *local : localRecipe(group.first());
            return planFor(entry, RecipeAction::Keep, kept, rowsOf(kept.id()));
        }
        // The entry is live and changed at this point, so it overwrites the copy in the trash. Its
        // null deletedAt takes the recipe out of the trash.
        if (local && local->deletedAt()) {
            return planFor(entry, RecipeAction::Replace, *local, rowsOf(local->id()));
        }
        // Nobody changed the local recipe, so replacing it loses no work. If both sides are alike,
        // Same avoids the rewrite and at most restores a lost cover.
        if (local && untouchedHere(*local)) {
            const std::optional<RecipeRows> rows = rowsOf(local->id());
            const bool same = keptAlike(entry, *local, rows) && sameRecipe(entry, *local, rows, true, true);
            return planFor(entry, same ? RecipeAction::Same : RecipeAction::Replace, *local, rows);
        }
        // Both sides were changed. The recipe of the same id is tried first, then the other live
        // and unclaimed members of the group in table order.
        QList<const Recipe *> candidates;
        if (local) {
            candidates.append(local);
        }
        for (const QString &candidate : group) {
            const Recipe &recipe = localRecipe(candidate);
            if (candidate != id && !recipe.deletedAt() && !m_claimed.contains(candidate)) {
                candidates.append(&recipe);
            }
        }
        for (const Recipe *candidate : candidates) {
            const std::optional<RecipeRows> rows = rowsOf(candidate->id());
            // The marks are left out of this comparison, since Merge is there to combine them.
            // Tags and links must agree, because Merge would not carry them over.
            if (sameRecipe(entry, *candidate, rows, false, true)) {
                return planFor(entry, RecipeAction::Merge, *candidate, rows);
            }
        }
        return addPlan();
    }

    static bool untouchedThere(const Json &entry)
    {
        const QString id = toQString(entry.at("id"));
        const std::optional<QDateTime> createdAt = timeAt(entry, "createdAt");
        const std::optional<QDateTime> updatedAt = timeAt(entry, "updatedAt");
        // A starter recipe with both times is untouched if it was not changed since it was made
        // and still has the shipped content. Its newest link goes into that test. Without both
        // times it falls through to the plain stamp test below.
        if (backup::isStarterId(id) && createdAt && updatedAt) {
            std::optional<QDateTime> newestLink;
            const Json &links = memberOrNull(entry, "sourceLinks");
            if (links.is_array()) {
                for (const Json &link : links) {
                    const std::optional<QDateTime> linkedAt = link.is_object() ? timeAt(link, "createdAt") : std::nullopt;
                    if (linkedAt && (!newestLink || *linkedAt > *newestLink)) {
                        newestLink = linkedAt;
                    }
                }
            }
            return !backup::changedSinceMade(*createdAt, *updatedAt, newestLink) && backup::isShippedStarter(entry);
        }
        return entryStamps(entry).untouched();
    }

    // The local counterpart of untouchedThere: starters are judged by their content and rows,
    // other recipes by their two times alone.
    bool untouchedHere(const Recipe &recipe) const
    {
        if (backup::isStarterId(recipe.id())) {
            return backup::untouchedStarter(recipe, rowsOf(recipe.id()).value_or(RecipeRows {}));
        }
        return Stamps { optionalTime(recipe.createdAt()), optionalTime(recipe.updatedAt()) }.untouched();
    }

    static bool keptAlike(const Json &entry, const Recipe &recipe, const std::optional<RecipeRows> &rows)
    {
        // An entry without a cookbookId gives nothing here and therefore counts as different.
        if (stringAt(entry, "cookbookId") != std::optional(recipe.cookbookId())) {
            return false;
        }
        const Json &nutrition = memberOrNull(entry, "nutritionJson");
        // A null nutrition text matches only a recipe that has none; any other value must be a
        // text equal to the stored one.
        if (nutrition.is_null() ? recipe.nutritionJson().has_value() : (!nutrition.is_string() || toQString(nutrition) != recipe.nutritionJson())) {
            return false;
        }
        const Json &links = memberOrNull(entry, "sourceLinks");
        // Without a list of links there is nothing to compare, and writeRecipe would not touch the
        // stored links either.
        if (!links.is_array()) {
            return true;
        }
        using Triple = std::tuple<QString, QString, double>;
        QList<Triple> incoming;
        for (const Json &link : links) {
            if (!link.is_object()) {
                continue;
            }
            const Json &scale = memberOrNull(link, "scale");
            if (!scale.is_null() && !scale.is_number()) {
                return false;
            }
            // A missing scale counts as 1.0, the value writeRecipe stores for it. Otherwise a link
            // would differ from its own stored form.
            const Triple triple { stringAt(link, "ingredientId").value_or(QString()),
                stringAt(link, "linkedRecipeId").value_or(QString()),
                scale.is_null() ? 1.0 : scale.get<double>() };
            // Repeated links are taken once on both sides. The equal sizes below, together with
            // each local link being found among the incoming ones, then prove that both hold the
            // same links, in whatever order.
            if (!incoming.contains(triple)) {
                incoming.append(triple);
            }
        }
        QList<Triple> local;
        for (const RecipeLink &link : rows ? rows->links : QList<RecipeLink>()) {
            const Triple triple { link.ingredientId(), link.linkedRecipeId(), link.scale() };
            if (!local.contains(triple)) {
                local.append(triple);
            }
        }
        if (incoming.size() != local.size()) {
            return false;
        }
        for (const Triple &triple : local) {
            if (!incoming.contains(triple)) {
                return false;
            }
        }
        return true;
    }

    // Adapts a copy of the entry to what backup::sameAsLocal reads and lets that decide. marks
    // keeps the rating, favourite and pin in the comparison; tagsAndLinks adds the tags and links
    // under the key names that comparison uses.
    static bool sameRecipe(const Json &entry, const Recipe &recipe, const std::optional<RecipeRows> &rows, bool marks, bool tagsAndLinks)
    {
        const RecipeRows localRows = rows.value_or(RecipeRows {});
        Json comparison = entry;
        const Json &steps = memberOrNull(entry, "steps");
        if (steps.is_array()) {
            // Pairing is needed for the notes only: a step that lacks the key borrows those of its
            // local partner, so the missing key does not make two equal recipes differ.
            const QList<std::optional<qsizetype>> pairs = pairSteps(steps, localRows.steps);
            Json compared = Json::array();
            for (size_t i = 0; i < steps.size(); ++i) {
                const Json &step = steps[i];
                if (!step.is_object()) {
                    // Passed on as it is, so that the list keeps its length and the comparison
                    // itself judges the odd element.
                    compared.push_back(step);
                    continue;
                }
                Json copy = step;
                copy["notes"] = stepNotes(step, pairs[qsizetype(i)], localRows.steps);
                compared.push_back(std::move(copy));
            }
            comparison["steps"] = std::move(compared);
        }
        if (tagsAndLinks) {
            const Json &tags = memberOrNull(entry, "recipeTags");
            if (tags.is_array()) {
                Json tagIds = Json::array();
                for (const Json &tag : tags) {
                    if (!tag.is_object()) {
                        // Thrown out of the planning of this recipe, which counts it as left out
                        // before anything of it is written.
                        throw EntryError("a tag link is not an object");
                    }
                    tagIds.push_back(memberOrNull(tag, "tagId"));
                }
                comparison["tagIds"] = std::move(tagIds);
            }
            const Json &links = memberOrNull(entry, "sourceLinks");
            if (links.is_array()) {
                comparison["recipeLinks"] = links;
            }
        }
        if (!marks) {
            comparison.erase("rating");
            comparison.erase("isFavorite");
            comparison.erase("isPinned");
        }
        return backup::sameAsLocal(comparison, recipe, {}, localRows);
    }

    // A step's own notes when it has the key, else those of the local step paired with it.
    static Json stepNotes(const Json &step, const std::optional<qsizetype> &paired, const QList<Step> &localSteps)
    {
        if (hasMember(step, "notes")) {
            const Json &notes = memberOrNull(step, "notes");
            // A key that is present but holds null or another kind means no notes; the local notes
            // are not borrowed then.
            return notes.is_string() ? notes : Json();
        }
        if (paired) {
            return jsonText(localSteps[*paired].notes());
        }
        return Json();
    }

    // A step without a usable position is taken to stand at 0, both when it is paired and when it
    // is stored.
    static qint64 positionOf(const Json &step)
    {
        return truncatedInteger(memberOrNull(step, "sortOrder")).value_or(0);
    }

    // The local steps by position, the last of several at one position winning.
    static QMap<qint64, qsizetype> bySortOrder(const QList<Step> &steps)
    {
        QMap<qint64, qsizetype> byPosition;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            byPosition.insert(steps[i].sortOrder(), i);
        }
        return byPosition;
    }

    // For each incoming step the local step it stands for: first the one at its position with its
    // instruction, then the first unpaired one with its instruction.
    static QList<std::optional<qsizetype>> pairSteps(const Json &steps, const QList<Step> &localSteps)
    {
        // Runs parallel to steps: pairs[i] holds the index of a local step for steps[i], or
        // nothing. Elements that are no objects keep their empty place.
        QList<std::optional<qsizetype>> pairs(qsizetype(steps.size()));
        if (localSteps.isEmpty()) {
            return pairs;
        }
        // Take local steps 0 "Chop", 1 "Fry", 2 "Chop" and incoming 0 "Fry", 1 "Chop", 2 "Chop".
        // The first pass pairs incoming 2 with local 2. The second pairs incoming 0 with local 1
        // and incoming 1 with local 0.
        const QMap<qint64, qsizetype> byPosition = bySortOrder(localSteps);
        QSet<qsizetype> paired;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Json &step = steps[i];
            if (!step.is_object()) {
                continue;
            }
            const auto local = byPosition.constFind(positionOf(step));
            const Json &instruction = memberOrNull(step, "instruction");
            if (local != byPosition.cend() && instruction.is_string() && localSteps[*local].instruction() == toQString(instruction)
                && !paired.contains(*local)) {
                pairs[qsizetype(i)] = *local;
                paired.insert(*local);
            }
        }
        // Built after the first pass is complete, so a step that was moved cannot take the partner
        // of one that stayed in place.
        QHash<QString, QList<qsizetype>> byInstruction;
        for (qsizetype i = 0; i < localSteps.size(); ++i) {
            if (!paired.contains(i)) {
                byInstruction[localSteps[i].instruction()].append(i);
            }
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            const Json &step = steps[i];
            if (!step.is_object() || pairs[qsizetype(i)]) {
                continue;
            }
            const Json &instruction = memberOrNull(step, "instruction");
            if (!instruction.is_string()) {
                continue;
            }
            const auto group = byInstruction.find(toQString(instruction));
            if (group != byInstruction.end() && !group->isEmpty()) {
                // Taken off the list, so each local step serves one incoming step at most and
                // equal instructions are paired in their local order.
                pairs[qsizetype(i)] = group->takeFirst();
            }
        }
        return pairs;
    }

    // --- Recipes: the writes ---

    static RecipesCompanion toRecipe(const Json &entry)
    {
        // Reads every column but the photo's, which writeRecipe sets because it depends on the
        // local recipe and on files.
        RecipesCompanion record;
        record.id = requiredText(entry, "id");
        record.cookbookId = requiredText(entry, "cookbookId");
        record.title = requiredText(entry, "title");
        record.description = textOrNull(entry, "description");
        record.servings = textOrNull(entry, "servings");
        record.sourceUrl = textOrNull(entry, "sourceUrl");
        record.courseId = textOrNull(entry, "courseId");
        record.categoryId = textOrNull(entry, "categoryId");
        record.notes = textOrNull(entry, "notes");
        record.nutritionJson = textOrNull(entry, "nutritionJson");
        record.prepTimeMinutes = integerOrNull(entry, "prepTimeMinutes");
        record.cookTimeMinutes = integerOrNull(entry, "cookTimeMinutes");
        record.rating = integerOrNull(entry, "rating");
        record.isFavorite = flagOrFalse(entry, "isFavorite");
        record.isPinned = flagOrFalse(entry, "isPinned");
        // Assigned directly and not through setReadableTime: an entry that is not in the trash
        // must write null, or a replaced recipe would stay in the trash.
        record.deletedAt = timeAt(entry, "deletedAt");
        record.lastViewedAt = timeAt(entry, "lastViewedAt");
        setReadableTime(record.createdAt, entry, "createdAt");
        setReadableTime(record.updatedAt, entry, "updatedAt");
        return record;
    }

    static const Json &objectElement(const Json &element, std::string_view list)
    {
        if (!element.is_object()) {
            throw EntryError("an element of " + std::string(list) + " is not an object");
        }
        return element;
    }

    // Builds the recipe and its child records first and then writes them in one savepoint. The
    // incoming id and plan.id differ when the entry was matched to another copy or added beside
    // one, so each record is given the local id.
    void writeRecipe(const RecipePlan &plan, const QHash<QString, QString> &recipeIds)
    {
        const Json &entry = *plan.entry;
        const QString incomingId = toQString(entry.at("id"));
        const QString &id = plan.id;
        const std::optional<Recipe> &local = plan.local;
        const RecipeRows rows = plan.rows.value_or(RecipeRows {});

        // Every record is made before anything is written, so a recipe that cannot be read writes
        // nothing; photos are saved on the way.
        RecipesCompanion record = toRecipe(entry);
        record.id = id;
        // A photo sent with the entry wins over any path. The server copy is cleared with it,
        // because it would show the previous picture.
        if (const std::optional<QString> saved = savePhoto(memberOrNull(entry, "imageBase64"))) {
            record.imagePath = *saved;
            record.imageServerPath = std::nullopt;
        } else if (const std::optional<QString> cloud = cloudPhotoPath(memberOrNull(entry, "imagePath"))) {
            // A server path fills a gap only. A local recipe whose photo is still there keeps it,
            // since the path may not be reachable from this device.
            if (!local || photoMissing(local->imagePath())) {
                record.imagePath = *cloud;
            }
        }
        if (local) {
            // Left absent so that an update keeps when the recipe was last viewed here. A new
            // recipe takes the sender's time.
            record.lastViewedAt = {};
        }

        const Json &ingredientEntries = memberOrNull(entry, "ingredients");
        QList<IngredientsCompanion> ingredients;
        if (ingredientEntries.is_array()) {
            for (const Json &element : ingredientEntries) {
                const Json &ingredient = objectElement(element, "ingredients");
                IngredientsCompanion row;
                // Derived from the row's own id and both recipe ids. The links below make the same
                // call for their ingredientId, and the two must stay alike or a link would point
                // at no ingredient.
                row.id = childRowId(requiredText(ingredient, "id"), incomingId, id);
                row.recipeId = id;
                row.sortOrder = truncatedInteger(memberOrNull(ingredient, "sortOrder")).value_or(0);
                // These three texts are optional: a value of another kind becomes null here,
                // whereas a missing name fails the recipe.
                for (const auto &[key, field] : { std::pair { "amount", &row.amount }, std::pair { "unit", &row.unit }, std::pair { "notes", &row.notes } }) {
                    const Json &value = memberOrNull(ingredient, key);
                    *field = value.is_string() ? std::optional(toQString(value)) : std::nullopt;
                }
                row.name = requiredText(ingredient, "name");
                ingredients.append(std::move(row));
            }
        }

        const Json &stepEntries = memberOrNull(entry, "steps");
        QList<StepsCompanion> steps;
        if (stepEntries.is_array()) {
            const QList<std::optional<qsizetype>> pairs = pairSteps(stepEntries, rows.steps);
            QSet<qsizetype> paired;
            // Collects the local steps that have a partner, so that the search by position below
            // does not give their photo to a second step.
            for (const std::optional<qsizetype> &pair : pairs) {
                if (pair) {
                    paired.insert(*pair);
                }
            }
            const QMap<qint64, qsizetype> byPosition = bySortOrder(rows.steps);
            for (size_t i = 0; i < stepEntries.size(); ++i) {
                const Json &step = objectElement(stepEntries[i], "steps");
                const std::optional<qsizetype> &pair = pairs[qsizetype(i)];
                // The sources are tried in order: the photo sent with the step, its server path,
                // then the photo of the local step it stands for.
                std::optional<QString> ownPhoto = savePhoto(memberOrNull(step, "imageBase64"));
                if (!ownPhoto) {
                    ownPhoto = cloudPhotoPath(memberOrNull(step, "imagePath"));
                }
                const Step *source = nullptr;
                if (!ownPhoto) {
                    if (pair) {
                        source = &rows.steps[*pair];
                    } else if (const auto atPosition = byPosition.constFind(positionOf(step));
                               atPosition != byPosition.cend() && !paired.contains(*atPosition)) {
                        // Covers a step that was reworded in place. If local step 0 "Chop" has a
                        // photo and incoming step 0 is "Chop finely" without one, the texts do not
                        // pair, but the position is the same and the photo is kept.
                        source = &rows.steps[*atPosition];
                    }
                }
                StepsCompanion row;
                row.id = childRowId(requiredText(step, "id"), incomingId, id);
                row.recipeId = id;
                row.instruction = requiredText(step, "instruction");
                row.sortOrder = positionOf(step);
                row.durationMinutes = truncatedInteger(memberOrNull(step, "durationMinutes"));
                // Borrows notes from the paired step only, not from one that merely stands at the
                // same position, since that one has another instruction.
                const Json notes = stepNotes(step, pair, rows.steps);
                row.notes = notes.is_string() ? std::optional(toQString(notes)) : std::nullopt;
                row.imagePath = ownPhoto ? ownPhoto : (source ? source->imagePath() : std::nullopt);
                // Comes from the same local step as the path above, so the two name the same
                // picture. A photo of the step's own starts without a server copy.
                row.imageServerPath = (!ownPhoto && source) ? source->imageServerPath() : std::nullopt;
                steps.append(std::move(row));
            }
        }

        const Json &tagEntries = memberOrNull(entry, "recipeTags");
        QList<RecipeTagsCompanion> tags;
        if (tagEntries.is_array()) {
            for (const Json &element : tagEntries) {
                const QString tagId = requiredText(objectElement(element, "recipeTags"), "tagId");
                // A link to a tag this library lacks would show nowhere.
                if (m_tagIds.contains(tagId)) {
                    tags.append({ .recipeId = id, .tagId = tagId });
                }
            }
        }

        const Json &linkEntries = memberOrNull(entry, "sourceLinks");
        QList<RecipeLinksCompanion> links;
        if (linkEntries.is_array()) {
            for (const Json &element : linkEntries) {
                const Json &link = objectElement(element, "sourceLinks");
                RecipeLinksCompanion row;
                row.sourceRecipeId = id;
                row.ingredientId = childRowId(requiredText(link, "ingredientId"), incomingId, id);
                const QString linked = requiredText(link, "linkedRecipeId");
                // The map is complete before the first write, so a link to a recipe stored later
                // also gets its local id. An unknown id stays as sent.
                row.linkedRecipeId = recipeIds.value(linked, linked);
                const Json &scale = memberOrNull(link, "scale");
                if (!scale.is_null() && !scale.is_number()) {
                    refuse("scale", "a number");
                }
                row.scale = scale.is_null() ? 1.0 : scale.get<double>();
                row.sortOrder = truncatedInteger(memberOrNull(link, "sortOrder")).value_or(0);
                links.append(std::move(row));
            }
        }

        // If a statement in here throws, only this recipe's writes are undone. The merge's
        // transaction and the recipes before it stay, and the caller counts the one that failed.
        m_executor.savepoint([&](Executor &executor) {
            upsertById(executor, record, local.has_value());
            // Child rows are replaced as a whole, and only if the entry has the list. A missing
            // key leaves the stored rows, an empty list removes them. The steps, tags and links
            // below work the same way.
            if (ingredientEntries.is_array()) {
                // The old rows have to go first, because the new ones may carry the same ids. The
                // rows read before the merge show whether there are any.
                if (!rows.ingredients.isEmpty()) {
                    executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { id });
                }
                for (const IngredientsCompanion &row : ingredients) {
                    IngredientsTable::insert(executor, row);
                }
            }
            if (stepEntries.is_array()) {
                if (!rows.steps.isEmpty()) {
                    executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { id });
                }
                for (const StepsCompanion &row : steps) {
                    StepsTable::insert(executor, row);
                }
            }
            if (tagEntries.is_array()) {
                if (local) {
                    executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { id });
                }
                for (const RecipeTagsCompanion &row : tags) {
                    // The same tag twice in one entry leaves one row and does not fail the recipe.
                    RecipeTagsTable::insert(executor, row, OnConflict::Ignore);
                }
            }
            if (linkEntries.is_array()) {
                if (local) {
                    executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { id });
                }
                for (const RecipeLinksCompanion &row : links) {
                    // Where two links of an entry collide on the table's key, the later one stays.
                    RecipeLinksTable::insert(executor, row, OnConflict::Replace);
                }
            }
        });
    }

    // Puts back the picture of a recipe that is otherwise equal, and only if the local photo is
    // unset or its file is gone. A cover that still exists is not touched.
    void restoreCover(const RecipePlan &plan)
    {
        const Json &photo = memberOrNull(*plan.entry, "imageBase64");
        if (!isNonEmptyText(photo) || !plan.local || !photoMissing(plan.local->imagePath())) {
            return;
        }
        if (const std::optional<QString> saved = savePhoto(photo)) {
            // Sets the path alone and does not write a new updatedAt, as the recipe's content has
            // not changed.
            m_executor.execute(u"UPDATE recipes SET image_path = ? WHERE id = ?"_s, { *saved, plan.id });
        }
    }

    // Combines the marks of two recipes with equal content. A local rating of 1 or more stays,
    // else the incoming one is taken; favourite and pin hold if either side has them. A local
    // recipe without marks and an entry rated 4 and pinned give 4 and pinned. Returns whether
    // anything was written.
    bool mergeMarks(const RecipePlan &plan)
    {
        const Recipe &local = plan.local.value();
        const std::optional<qint64> rating = local.rating().value_or(0) >= 1 ? local.rating() : truncatedInteger(memberOrNull(*plan.entry, "rating"));
        // Comparing with a JSON true makes a missing key or a value of another kind count as not
        // set, without failing the recipe.
        const bool favorite = local.isFavorite() || memberOrNull(*plan.entry, "isFavorite") == Json(true);
        const bool pinned = local.isPinned() || memberOrNull(*plan.entry, "isPinned") == Json(true);
        // A missing rating and a rating of 0 are treated as equal here, so the difference between
        // them causes no write.
        if (rating.value_or(0) == local.rating().value_or(0) && favorite == local.isFavorite() && pinned == local.isPinned()) {
            return false;
        }
        RecipesCompanion marks;
        marks.rating = rating;
        marks.isFavorite = favorite;
        marks.isPinned = pinned;
        // The combined marks may match neither side, so they count as a change made on this device
        // now. The injected clock keeps the time under the caller's control.
        marks.updatedAt = m_clock.nowLocal();
        RecipesTable::update(m_executor, marks, u"id = ?"_s, { plan.id });
        return true;
    }

    Executor &m_executor;
    QString m_photoFolder;
    const Clock &m_clock;
    ImportStats m_stats;

    // The sets from here on are filled by mergeRecipes before planning starts. The first four maps
    // and sets are not updated by the writes, so they describe the library as it was before the
    // first recipe was stored.
    QHash<QString, Recipe> m_localById;
    // The local recipes by base id, each group in table order.
    QHash<QString, QList<QString>> m_groups;
    // The ids that are taken on this device, trash included; placeBeside gets them together with
    // the claimed ones.
    QSet<QString> m_localIds;
    QHash<QString, RecipeRows> m_rows;
    QSet<QString> m_tagIds;
    // The local recipes a plan took, and the ids added recipes took.
    QSet<QString> m_claimed;
};

} // namespace

TransferMerge::TransferMerge(Services services) : m_services(std::move(services))
{
}

// Takes the bundle's data object and resolves to the counts of the merge. A missing database, a
// photo folder that cannot be made or a failed transaction ends in an exception, while single bad
// entries show up only in leftOutCount.
QCoro::Task<ImportStats> TransferMerge::importData(Json data)
{
    // A QPointer reads as null once the database object is destroyed, so a service that outlives
    // it gets an exception here and not a dangling pointer.
    QPointer<AppDatabase> database = m_services.database;
    if (!database) {
        throw std::runtime_error("Database not initialized");
    }
    Json pantry;
    if (data.is_object() && data.contains("pantry")) {
        // Moved out before the data becomes const and shared. The merge of the tables does not
        // read this key.
        pantry = std::move(data["pantry"]);
    }
    // The worker's function holds a share, so the data lives as long as the merge runs. The plans
    // keep raw pointers into it, which also requires that it is not changed any more.
    const auto shared = std::make_shared<const Json>(std::move(data));
    const QString photoFolder = QDir(m_services.documentsFolder).filePath(u"images/transferred"_s);
    const Clock *clock = m_services.clock ? m_services.clock : &systemClock();
    // The captures are by value because the function runs on the database worker while this
    // coroutine is suspended.
    const ImportStats stats = co_await database->transaction([shared, photoFolder, clock](Executor &executor) {
        // mkpath also succeeds when the folder is already there. Throwing here ends the
        // transaction before a single row is written.
        if (!QDir().mkpath(photoFolder)) {
            throw std::runtime_error("The folder for transferred photos cannot be made");
        }
        return MergeRun(executor, photoFolder, *clock).run(*shared);
    });
    // The pantry is a document of its own store, merged once the rows are in; its failure takes none
    // of them back.
    if (m_services.pantry && pantry.is_object()) {
        try {
            co_await m_services.pantry->mergeDoc(std::move(pantry));
        } catch (const std::exception &error) {
            debugDiag(u"Left out the pantry: "_s % errorText(error));
        }
    }
    co_return stats;
}

} // namespace bw::transfer
