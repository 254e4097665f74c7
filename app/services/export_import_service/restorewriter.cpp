/*
 * Writes a parsed backup document into the database. The work goes in stages: cookbooks are placed
 * and each recipe entry is given an action, then custom categories and courses, tags, recipes,
 * links between recipes, shopping lists and meal plans are written. The order matters, because
 * earlier stages fill the id maps that later ones use to turn backup ids into the ids of local
 * rows. Values pass through small reading helpers, most of which throw BackupFormatError with the
 * place of a wrong value. No transaction is opened here, so rows written before a throw stay
 * unless the caller wraps the call in one.
 */
#include "app/services/export_import_service/restorewriter.h"

#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/seededdefaults.h"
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
#include "app/services/export_import_service/backupdocument.h"
#include "app/services/export_import_service/recipecomparison.h"
#include "app/utils/ingredient/plannedservings.h"
#include "app/utils/json.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::backup {

// std::runtime_error keeps bytes, so the message is stored as UTF-8; read what() back with
// QString::fromUtf8 to keep names outside ASCII intact.
BackupFormatError::BackupFormatError(const QString &message) : std::runtime_error(message.toStdString())
{
}

namespace {

// Sets only how often progress is reported. A batch never spans two cookbooks: one of 120 recipes
// reports after 50, 100 and 120.
constexpr qsizetype recipesPerBatch = 50;

// The length is passed along, so a text with a NUL character inside is not cut short there.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The first row in table order wins a name.
void keepFirst(QHash<QString, QString> &map, const QString &key, const QString &value)
{
    // QHash::insert replaces a value that is already there, so without this test the last row
    // would win.
    if (!map.contains(key)) {
        map.insert(key, value);
    }
}

// Names are compared trimmed and in lower case.
QString nameKey(const QString &name)
{
    return name.trimmed().toLower();
}

// The document's values, read strictly: a value of another JSON type than the one asked for fails the
// restore, naming where it is; an absent key and a null stay apart.
[[noreturn]] void fail(const QString &where, const char *key, QStringView problem)
{
    // With where "tags[3]", key "name" and problem "is missing" the message reads "tags[3].name is
    // missing". Since this never returns, callers can go on to use the value right after their
    // check.
    throw BackupFormatError(where + u'.' + QString::fromUtf8(key) + u' ' + problem);
}

// Null means the key is absent; a key that holds a JSON null gives a pointer to that null value,
// and callers test the two apart. The pointer leads into the document and lives as long as it
// does.
const Json *member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Has three good outcomes: an absent key gives a Value that is not present, a null one that is
// present but holds nothing, and a string its text. The other text readers build on this and
// decide which of the three they merge.
Value<QString> textAt(const Json &object, const char *key, const QString &where)
{
    const Json *value = member(object, key);
    if (!value) {
        return {};
    }
    if (value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        fail(where, key, u"is not a text");
    }
    return fromUtf8(value->get_ref<const std::string &>());
}

// Absent and null both fail as missing, but an empty text passes; a caller that needs a non-empty
// one has to test for it.
QString requiredTextAt(const Json &object, const char *key, const QString &where)
{
    const Value<QString> value = textAt(object, key, where);
    if (!value.isPresent() || value.isNull()) {
        fail(where, key, u"is missing");
    }
    return *value.get();
}

// The value, or fallback when the key is absent or null.
QString textOr(const Json &object, const char *key, const QString &where, const QString &fallback)
{
    // An empty text counts as a value and is returned as it is, which is why callers that want a
    // name test isEmpty themselves afterwards.
    const Value<QString> value = textAt(object, key, where);
    return value.isPresent() && !value.isNull() ? *value.get() : fallback;
}

// Merges absent and null into none, for inserts of new rows, where the difference has no meaning.
std::optional<QString> textOrNone(const Json &object, const char *key, const QString &where)
{
    const Value<QString> value = textAt(object, key, where);
    return value.isPresent() ? value.get() : std::nullopt;
}

// Only JSON integers: 2.0 is a real and fails as 2.5 does.
Value<qint64> integerAt(const Json &object, const char *key, const QString &where)
{
    const Json *value = member(object, key);
    if (!value) {
        return {};
    }
    if (value->is_null()) {
        return std::nullopt;
    }
    // Tested before the signed case because the JSON library also calls unsigned numbers integers.
    // 9223372036854775808 is one more than qint64 holds and would turn negative in the cast, so it
    // fails as too large; -5 is not unsigned and goes on to the read at the end.
    if (value->is_number_unsigned()) {
        if (value->get<quint64>() > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
            fail(where, key, u"is too large");
        }
        return static_cast<qint64>(value->get<quint64>());
    }
    if (!value->is_number_integer()) {
        fail(where, key, u"is not an integer");
    }
    return value->get<qint64>();
}

std::optional<qint64> integerOrNone(const Json &object, const char *key, const QString &where)
{
    const Value<qint64> value = integerAt(object, key, where);
    return value.isPresent() ? value.get() : std::nullopt;
}

// Only absent and null give the fallback; a number of the wrong kind still fails in integerAt.
qint64 integerOr(const Json &object, const char *key, const QString &where, qint64 fallback)
{
    const Value<qint64> value = integerAt(object, key, where);
    return value.isPresent() && !value.isNull() ? *value.get() : fallback;
}

// Takes integers and reals alike, so 2 and 2.0 both give 2.0, unlike integerAt.
Value<double> numberAt(const Json &object, const char *key, const QString &where)
{
    const Json *value = member(object, key);
    if (!value) {
        return {};
    }
    if (value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail(where, key, u"is not a number");
    }
    return value->get<double>();
}

// Strict: 1 or "true" fails the restore instead of counting as true. booleanIfAny is the tolerant
// counterpart.
bool booleanOr(const Json &object, const char *key, const QString &where, bool fallback)
{
    const Json *value = member(object, key);
    if (!value || value->is_null()) {
        return fallback;
    }
    if (!value->is_boolean()) {
        fail(where, key, u"is not true or false");
    }
    return value->get<bool>();
}

// The flags the restore takes only when they are booleans.
Value<bool> booleanIfAny(const Json &object, const char *key)
{
    // A value of another type is treated like an absent key and does not fail the restore.
    const Json *value = member(object, key);
    if (value && value->is_boolean()) {
        return value->get<bool>();
    }
    return {};
}

// A list, or nothing when the key is absent or null.
const Json *listAt(const Json &object, const char *key, const QString &where)
{
    // The returned pointer leads into the document. An empty list is returned as a list, so
    // callers can tell "no rows" from "not mentioned", which matters when a recipe is replaced.
    const Json *value = member(object, key);
    if (!value || value->is_null()) {
        return nullptr;
    }
    if (!value->is_array()) {
        fail(where, key, u"is not a list");
    }
    return value;
}

// A section of the document: present means a list.
const Json *sectionAt(const Json &document, const char *key)
{
    const Json *value = member(document, key);
    // A null section fails here, whereas listAt takes null for absent.
    if (value && !value->is_array()) {
        throw BackupFormatError(QString::fromUtf8(key) + u" is not a list"_s);
    }
    return value;
}

// Index 2 of "tags" gives "tags[2]". Calls nest, so a deeper place reads
// "cookbooks[0].recipes[4].steps[1]".
QString elementWhere(const QString &list, size_t index)
{
    return list + u'[' + QString::number(index) + u']';
}

const Json &objectElement(const Json &element, const QString &where)
{
    if (!element.is_object()) {
        throw BackupFormatError(where + u" is not an object"_s);
    }
    return element;
}

// A time of the document: none for an absent key, null or a text that is no time.
std::optional<QDateTime> lenientTimeAt(const Json &object, const char *key)
{
    // A value of another type, such as a number, gives none as well, so a bad time in a recipe
    // does not stop the restore.
    const Json *value = member(object, key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return parseBackupTime(fromUtf8(value->get_ref<const std::string &>()));
}

// One cookbook of the document and its recipe entries.
struct BackupCookbook
{
    // Points into the document, so the document has to outlive this struct.
    const Json *cookbook = nullptr;
    // Never null: an empty list stands for none.
    const Json *recipes = nullptr;
    // The place used in error messages. It names the element of the list even when the cookbook's
    // own fields sit one level deeper.
    QString where;
};

// A static, because BackupCookbook keeps a pointer to the list; a temporary would leave that
// pointer dangling.
const Json &emptyList()
{
    static const Json list = Json::array();
    return list;
}

const Json *recipesOf(const Json &holder, const QString &where)
{
    const Json *recipes = listAt(holder, "recipes", where);
    return recipes ? recipes : &emptyList();
}

// Brings the shapes a document may have into one list. A "cookbooks" list, even an empty one,
// takes precedence; otherwise a single "cookbook" object is read. With neither the list is empty,
// and the other sections can still be restored.
QList<BackupCookbook> backupCookbooks(const Json &document)
{
    QList<BackupCookbook> cookbooks;
    if (const Json *list = sectionAt(document, "cookbooks")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const QString where = elementWhere(u"cookbooks"_s, i);
            const Json &element = objectElement((*list)[i], where);
            const Json *nested = member(element, "cookbook");
            // An element either wraps its fields in a "cookbook" object beside "recipes", or
            // carries the fields and "recipes" itself. The recipes are read from the element in
            // both cases.
            if (nested && nested->is_object()) {
                cookbooks.append({ nested, recipesOf(element, where), where });
            } else {
                cookbooks.append({ &element, recipesOf(element, where), where });
            }
        }
    } else if (const Json *cookbook = member(document, "cookbook"); cookbook && !cookbook->is_null()) {
        // In the single form the recipes stand at the top level of the document, beside the
        // cookbook and not inside it.
        cookbooks.append({ &objectElement(*cookbook, u"cookbook"_s), recipesOf(document, {}), u"cookbook"_s });
    }
    return cookbooks;
}

// Add writes a new recipe under a new id. Replace updates the local starter recipe in place under
// its own id. Skip writes nothing, but the recipe's id is still mapped so that lists and meals can
// refer to it.
enum class RecipeAction { Add, Replace, Skip };

// What placeCookbooks decided for one backup cookbook. The actions stand in the order of the
// recipe entries, one for each, and importRecipes reads them by the same index.
struct CookbookPlan
{
    // Points at an element of m_cookbooks, so that list must not change once the plans are made.
    const BackupCookbook *source = nullptr;
    QString cookbookId;
    QList<RecipeAction> actions;
};

// The id maps of one restore: backup ids to the ids written or merged into.
struct RestoredIds
{
    // Filled while cookbooks are placed and read by importTaxonomy. A cookbook without an id in
    // the backup has no entry.
    QHash<QString, QString> cookbookIdMap;
    // Filled by writeRecipe and read for links, shopping lists and meal plans. A skipped or
    // replaced starter maps to its own id.
    QHash<QString, QString> recipeIdMap;
    // Holds only tags merged into a local tag of the same name; other tags keep their id and need
    // no entry.
    QHash<QString, QString> tagIdMap;
    // The outer key is the recipe's backup id, the inner map goes from the backup's ingredient ids
    // to the written ones. Skipped recipes have no entry, and that keeps their links from being
    // written.
    QHash<QString, QHash<QString, QString>> ingredientIdMaps;
    QHash<QString, QString> categoryIdMap;
    QHash<QString, QString> courseIdMap;

    // A recipe's comma-separated category ids, each renamed where the map has it.
    [[nodiscard]] QString categoryList(const QString &ids) const
    {
        // With "a" mapped to "x" and "b" unknown, "a,b" becomes "x,b". An unknown id is kept
        // because it may name a category the map knows nothing about.
        QStringList pieces = ids.split(u',');
        for (QString &piece : pieces) {
            piece = categoryIdMap.value(piece, piece);
        }
        return pieces.join(u',');
    }
};

// A local recipe whose id starts with "default_", together with its ingredients, steps, tags and
// links. It is read before any recipe is written, so the comparison with the backup sees the state
// before the restore.
struct LocalStarter
{
    Recipe recipe;
    RecipeRows rows;
};

// Does one restore and is then spent, as run() moves the result out. It keeps references to the
// constructor's arguments except the clock, so those must live until run() returns.
class BackupWriter
{
public:
    BackupWriter(Executor &executor, const Json &document, const QHash<QString, QString> &photos, const Clock &clock, const RestoreBatchDone &batchDone)
        : m_executor(executor), m_document(document), m_photos(photos), m_batchDone(batchDone), m_now(clock.nowLocal())
    {
    }

    RestoreWritten run()
    {
        // Kept in a member because importTags, importRecipes and importRecipeLinks walk the same
        // entries again later.
        m_cookbooks = backupCookbooks(m_document);
        for (const BackupCookbook &cookbook : m_cookbooks) {
            // Counted before anything is written, so progress has a fixed end. Entries that will
            // be skipped are counted too, as importRecipes reports them as handled.
            m_total += static_cast<int>(cookbook.recipes->size());
        }
        // Has to be set before placeCookbooks, where it decides whether a starter may be replaced
        // and whether a cookbook found by name or id gets its empty fields filled.
        m_fullBackup = member(m_document, "cookbooks") != nullptr;
        // Comes before the categories and courses because those name their cookbook by backup id,
        // which only cookbookIdMap can translate.
        const QList<CookbookPlan> plans = placeCookbooks();
        // Categories and courses come before the recipes, whose categoryId and courseId are
        // renamed through the maps filled here.
        if (const Json *categories = sectionAt(m_document, "customCategories")) {
            importTaxonomy<CustomCategoriesTable>(*categories, u"customCategories"_s, u"custom_category_"_s, m_ids.categoryIdMap);
        }
        if (const Json *courses = sectionAt(m_document, "customCourses")) {
            importTaxonomy<CustomCoursesTable>(*courses, u"customCourses"_s, u"custom_course_"_s, m_ids.courseIdMap);
        }
        if (const Json *tags = sectionAt(m_document, "tags")) {
            m_written.tagsRestored = importTags(*tags);
        }
        // Read after importTags so that the tags just inserted are included, and also when the
        // backup has no tags at all. writeRecipe drops tag ids that are not in this set.
        for (const Tag &tag : TagsTable::select(m_executor)) {
            m_tagIds.insert(tag.id());
        }
        for (const CookbookPlan &plan : plans) {
            const auto [imported, skipped] = importRecipes(plan);
            ++m_written.cookbooksRestored;
            m_written.recipesRestored += imported;
            m_written.duplicatesSkipped += skipped;
            // Each pass overwrites these, so after the loop they name the last cookbook of the
            // document that fits: any, one with written recipes, or one with skipped ones.
            m_written.lastCookbookPlaced = plan.cookbookId;
            if (imported > 0) {
                m_written.lastCookbookWithRecipes = plan.cookbookId;
            }
            if (skipped > 0) {
                m_written.lastCookbookWithDuplicates = plan.cookbookId;
            }
        }
        // Waits until the recipes of all cookbooks are written, because a link may name a recipe
        // that comes later in the document.
        importRecipeLinks();
        if (const Json *lists = sectionAt(m_document, "shoppingLists")) {
            m_written.shoppingListsRestored = importShoppingLists(*lists);
        }
        if (const Json *meals = sectionAt(m_document, "mealPlans")) {
            m_written.mealPlansRestored = importMealPlans(*meals);
        }
        // Returning a member would copy it, so it is moved; m_written must not be read afterwards.
        return std::move(m_written);
    }

private:
    // The unpacked file of a photo the entry names as a file of the archive, taken into use; none when
    // the entry names none or one that was not unpacked.
    std::optional<QString> unpackedPhoto(const Json &entry, const QString &where)
    {
        // Has a side effect: a file found here is entered in usedPhotos. Call it only when the
        // photo really goes into a row, which is why writeRecipe does so after its early return
        // for skipped recipes.
        const Value<QString> path = textAt(entry, "imagePath", where);
        if (!path.isPresent() || path.isNull()) {
            return std::nullopt;
        }
        // The map goes from the path inside the archive to the unpacked file.
        const auto file = m_photos.constFind(*path.get());
        if (file == m_photos.constEnd()) {
            return std::nullopt;
        }
        m_written.usedPhotos.insert(*file);
        return *file;
    }

    // Queues the entry's Base64 photo for the row, when it carries a non-empty one.
    void queueInlinePhoto(const Json &entry, const QString &where, InlinePhoto::Owner owner, const QString &rowId)
    {
        // Callers use this only when unpackedPhoto found nothing, so a file of the archive takes
        // precedence over inline data.
        const Json *value = member(entry, "imageBase64");
        if (!value || value->is_null()) {
            return;
        }
        if (!value->is_string()) {
            fail(where, "imageBase64", u"is not a text");
        }
        if (!value->get_ref<const std::string &>().empty()) {
            // Stores a pointer to the text within the document rather than a copy of what may be a
            // large photo. The document must therefore outlive the result that carries it.
            m_written.inlinePhotos.append({ owner, rowId, &value->get_ref<const std::string &>() });
        }
    }

    // Decides where each backup cookbook goes and what happens to each of its recipes, and creates
    // or fills the target cookbooks on the way. Recipes are not written yet; their plans are
    // returned for importRecipes.
    QList<CookbookPlan> placeCookbooks()
    {
        QSet<QString> live;
        QHash<QString, QString> liveByName;
        for (const Cookbook &cookbook : CookbooksTable::select(m_executor, u"ORDER BY rowid ASC"_s)) {
            // Deleted cookbooks are left out, so a restore never lands in one of them, and their
            // names count as free.
            if (!cookbook.deletedAt()) {
                live.insert(cookbook.id());
                keepFirst(liveByName, nameKey(cookbook.name()), cookbook.id());
            }
        }
        QStringList starterIds;
        // The prefix is compared with substr because the underscore is a wildcard in LIKE; 8 is
        // the length of "default_". Deleted starters are read too, and starterAction sorts them
        // out.
        for (Recipe &recipe : RecipesTable::select(m_executor, u"WHERE substr(id, 1, 8) = 'default_' ORDER BY rowid ASC"_s)) {
            // Copied first, since the recipe is moved into the map two lines on.
            const QString id = recipe.id();
            starterIds.append(id);
            m_starters.insert(id, { std::move(recipe), {} });
        }
        if (!starterIds.isEmpty()) {
            // Reads the child rows of all starters together instead of asking for each one, then
            // hands each starter its share.
            RecipeChildren children = RecipeChildren::readFor(m_executor, starterIds);
            for (auto starter = m_starters.begin(); starter != m_starters.end(); ++starter) {
                RecipeRows &rows = starter->rows;
                rows.ingredients = children.ingredients.take(starter.key());
                rows.steps = children.steps.take(starter.key());
                const QStringList tagIds = children.tagIds.take(starter.key());
                rows.tagIds = QSet<QString>(tagIds.begin(), tagIds.end());
                for (RecipeLink &link : children.links.take(starter.key())) {
                    rows.addLink(std::move(link));
                }
            }
        }
        QSet<QString> incomingPhotos;
        for (auto photo = m_photos.constBegin(); photo != m_photos.constEnd(); ++photo) {
            // The paths inside the archive are collected, not the unpacked files, because the
            // recipe entries name their photos by path.
            incomingPhotos.insert(photo.key());
        }

        // Recipes added to a cookbook by earlier plans of this run are not in the database yet, so
        // the recipe count alone would call such a cookbook empty. Example: the backup has two
        // cookbooks "Soups" with 3 recipes each and there is none here. The first creates "Soups"
        // and notes 3; the second finds that name with 0 rows but 3 planned, and becomes "Soups
        // (imported)".
        QHash<QString, qint64> plannedAdditions;
        QList<CookbookPlan> plans;
        for (const BackupCookbook &source : m_cookbooks) {
            const Json &object = *source.cookbook;
            CookbookPlan plan { &source, {}, {} };
            qsizetype additions = 0;
            // The local cookbook of the first starter in this list that is skipped or replaced.
            std::optional<QString> homeCookbook;
            for (size_t i = 0; i < source.recipes->size(); ++i) {
                const Json &entry = (*source.recipes)[i];
                RecipeAction action = RecipeAction::Add;
                // An entry of the wrong shape stays planned as Add here; importRecipes then fails
                // on it and names its place.
                if (entry.is_object()) {
                    const Json *id = member(entry, "id");
                    if (id && id->is_string()) {
                        const auto starter = m_starters.constFind(fromUtf8(id->get_ref<const std::string &>()));
                        if (starter != m_starters.constEnd()) {
                            action = starterAction(entry, *starter, incomingPhotos);
                            if (action != RecipeAction::Add && !homeCookbook) {
                                homeCookbook = starter->recipe.cookbookId();
                            }
                        }
                    }
                }
                additions += action == RecipeAction::Add ? 1 : 0;
                plan.actions.append(action);
            }
            QString name = textOr(object, "name", source.where, {}).trimmed();
            // A name of nothing but spaces counts as missing, as it was trimmed above. The
            // substitute is matched against local names like any other.
            if (name.isEmpty()) {
                name = u"Imported Cookbook"_s;
            }
            const QString key = nameKey(name);
            // Must not be used once createCookbook has run, since its insert into the hash can
            // invalidate the iterator.
            const auto named = liveByName.constFind(key);
            // How the backup's description and cover may go into the target: all of it into a new
            // cookbook, only into what is empty in one the user already has.
            enum class Fill { All, EmptyOnly, Nothing } fill = Fill::Nothing;
            // The backup brings nothing new, only starters that are already here, so their own
            // cookbook is the target whatever its name. If the user renamed "Basics" to "My
            // basics", a backup of "Basics" that holds only known starters still goes there and no
            // second cookbook appears.
            if (additions == 0 && homeCookbook && live.contains(*homeCookbook)) {
                plan.cookbookId = *homeCookbook;
            } else if (named == liveByName.constEnd()) {
                // The name is free, so the cookbook is new and takes the description and cover
                // from the backup without regard to earlier values.
                plan.cookbookId = createCookbook(name, live, liveByName);
                fill = Fill::All;
            } else if (RecipeDao(m_executor).getRecipeCountForCookbook(*named) == 0 && plannedAdditions.value(*named) == 0) {
                // An empty cookbook of the user's takes the recipes, but keeps what the user gave it.
                plan.cookbookId = *named;
                fill = Fill::EmptyOnly;
            } else if (additions > 0) {
                // The name belongs to a cookbook with recipes in it. The additions go into a
                // separate one, so they do not mix with what the user has there.
                plan.cookbookId = createCookbook(name + u" (imported)"_s, live, liveByName);
                fill = Fill::All;
            } else {
                // Nothing is to be added, so creating a cookbook would leave an empty one behind;
                // the one with this name is used.
                plan.cookbookId = *named;
            }
            plannedAdditions[plan.cookbookId] += additions;
            const Value<QString> backupId = textAt(object, "id", source.where);
            if (backupId.isPresent() && !backupId.isNull()) {
                // Entered before the categories are imported, which look their cookbook up here.
                // Without an id nothing in the document could refer to this cookbook.
                m_ids.cookbookIdMap.insert(*backupId.get(), plan.cookbookId);
            }
            // Reached when the target already had recipes or is the starters' home. In a full
            // backup its empty description and cover may still be filled, provided it is the same
            // cookbook by id or by name; a home cookbook that matches in neither is left alone.
            if (fill == Fill::Nothing && m_fullBackup) {
                const bool ownId = backupId.isPresent() && !backupId.isNull() && *backupId.get() == plan.cookbookId;
                const auto sameName = liveByName.constFind(key);
                if (ownId || (sameName != liveByName.constEnd() && *sameName == plan.cookbookId)) {
                    fill = Fill::EmptyOnly;
                }
            }
            if (fill == Fill::Nothing) {
                // Read all the same, so that a value of the wrong type fails whatever the target.
                (void)textAt(object, "description", source.where);
                (void)textAt(object, "imagePath", source.where);
                (void)textAt(object, "imageBase64", source.where);
            } else {
                fillCookbook(plan.cookbookId, object, source.where, fill == Fill::All);
            }
            plans.append(std::move(plan));
        }
        return plans;
    }

    // Chooses the action for an entry whose id belongs to a local starter; the tests run from the
    // user's strongest decision to the weakest. A backup of a single cookbook never leads to
    // Replace.
    RecipeAction starterAction(const Json &entry, const LocalStarter &starter, const QSet<QString> &incomingPhotos) const
    {
        // The user deleted the starter, so that row stays deleted and the backup's version comes
        // in as a recipe of its own.
        if (starter.recipe.deletedAt()) {
            return RecipeAction::Add;
        }
        if (sameAsLocal(entry, starter.recipe, incomingPhotos, starter.rows)) {
            return RecipeAction::Skip;
        }
        // Only a starter without changes of the user's may be overwritten. One that was changed is
        // kept, and the backup's version is added beside it.
        if (m_fullBackup && untouchedStarter(starter.recipe, starter.rows)) {
            return RecipeAction::Replace;
        }
        return RecipeAction::Add;
    }

    // Inserts the row at once and enters it in both lookups, so that later cookbooks of the same
    // document see it. keepFirst leaves a name with its earlier owner when two cookbooks share it.
    QString createCookbook(const QString &name, QSet<QString> &live, QHash<QString, QString> &liveByName)
    {
        const QString id = u"imported_"_s + newUuid();
        CookbooksTable::insert(m_executor, { .id = id, .name = name });
        live.insert(id);
        keepFirst(liveByName, nameKey(name), id);
        return id;
    }

    // Writes the backup cookbook's description and cover into the target: into a new one (all), into
    // one the user has only where it has none, since nothing of the user's is overwritten.
    void fillCookbook(const QString &cookbookId, const Json &object, const QString &where, bool all)
    {
        const Value<QString> description = textAt(object, "description", where);
        const std::optional<Cookbook> row = readCookbook(cookbookId);
        if (!row) {
            return;
        }
        CookbooksCompanion changes;
        // An empty or null description in the backup changes nothing, so it cannot blank out an
        // existing one.
        if (description.isPresent() && description.get() && !description.get()->isEmpty() && (all || !row->description() || row->description()->isEmpty())) {
            changes.description = *description.get();
        }
        // unpackedPhoto is called inside this test, so a cover that is not taken over is not
        // marked as used either.
        if (all || !row->imagePath() || row->imagePath()->isEmpty()) {
            if (const std::optional<QString> file = unpackedPhoto(object, where)) {
                changes.imagePath = *file;
                changes.imageServerPath = std::nullopt;
            } else {
                queueInlinePhoto(object, where, InlinePhoto::Owner::Cookbook, cookbookId);
            }
        }
        CookbooksTable::update(m_executor, changes, u"id = ?"_s, { cookbookId });
    }

    std::optional<Cookbook> readCookbook(const QString &id)
    {
        const QList<Cookbook> rows = CookbooksTable::select(m_executor, u"WHERE id = ?"_s, { id });
        return rows.isEmpty() ? std::nullopt : std::optional<Cookbook>(rows.first());
    }

    // Serves categories and courses alike, as both tables have the same columns. An entry whose
    // cookbook and name already exist is merged into that row; the others are inserted. Either way
    // the entry's id lands in idMap.
    template<typename TaxonomyTable>
    void importTaxonomy(const Json &entries, const QString &section, const QString &idPrefix, QHash<QString, QString> &idMap)
    {
        using Companion = typename TaxonomyTable::Companion;
        QSet<QString> ids;
        QHash<QString, QString> byKey;
        for (const auto &row : TaxonomyTable::select(m_executor, u"ORDER BY rowid ASC"_s)) {
            ids.insert(row.id());
            // The line break keeps the two parts apart: without it cookbook "a" with name "bc" and
            // cookbook "ab" with name "c" would share a key. insert replaces, so among local rows
            // with the same key the last one by rowid is merged into.
            byKey.insert(row.cookbookId() + u'\n' + nameKey(row.name()), row.id());
        }
        // Rows are collected first and inserted after the loop, so a faulty entry fails before any
        // row of this section is written.
        QList<Companion> prepared;
        for (size_t i = 0; i < entries.size(); ++i) {
            const QString where = elementWhere(section, i);
            const Json &entry = objectElement(entries[i], where);
            const QString id = requiredTextAt(entry, "id", where);
            QString cookbookId = textOr(entry, "cookbookId", where, u"starter"_s);
            // An id the backup has no cookbook for is kept as it is, and so is the "starter"
            // fallback.
            cookbookId = m_ids.cookbookIdMap.value(cookbookId, cookbookId);
            const QString name = requiredTextAt(entry, "name", where);
            const Value<QString> emoji = textAt(entry, "emoji", where);
            const qint64 sortOrder = integerOr(entry, "sortOrder", where, 0);
            const QString key = cookbookId + u'\n' + nameKey(name);
            QString writtenId;
            if (const auto existing = byKey.constFind(key); existing != byKey.constEnd()) {
                writtenId = *existing;
            } else {
                // The backup's id is kept if it is free. If "c1" is "Soups" here but "Desserts" in
                // the backup, the backup's category gets a new id with the prefix, and the map
                // sends "c1" to it.
                writtenId = ids.contains(id) ? idPrefix + newUuid() : id;
                ids.insert(writtenId);
                // Also merges repeated entries of the backup: a second one with the same cookbook
                // and name finds this id and adds no row.
                byKey.insert(key, writtenId);
                Companion row;
                row.id = writtenId;
                row.cookbookId = cookbookId;
                row.name = name;
                if (emoji.isPresent() && !emoji.isNull()) {
                    row.emoji = *emoji.get();
                }
                row.sortOrder = sortOrder;
                prepared.append(std::move(row));
            }
            idMap.insert(id, writtenId);
        }
        for (const Companion &row : prepared) {
            TaxonomyTable::insert(m_executor, row);
        }
    }

    // A tag whose id is known here is left as the user has it, one whose name is known is merged
    // into that tag, and the rest are inserted under their own ids. Returns the number of tags
    // prepared for insertion, without the merged ones.
    int importTags(const Json &tags)
    {
        // The ids of tags worn by the document's recipes, whatever their planned action. Values of
        // the wrong type are passed over here; writeRecipe is the strict reader for the recipes it
        // writes.
        QSet<QString> inUse;
        for (const BackupCookbook &cookbook : m_cookbooks) {
            for (const Json &entry : *cookbook.recipes) {
                const Json *tagIds = entry.is_object() ? member(entry, "tagIds") : nullptr;
                if (!tagIds || !tagIds->is_array()) {
                    continue;
                }
                for (const Json &tagId : *tagIds) {
                    if (tagId.is_string()) {
                        inUse.insert(fromUtf8(tagId.get_ref<const std::string &>()));
                    }
                }
            }
        }
        QSet<QString> ids;
        QHash<QString, QString> byName;
        for (const Tag &tag : TagsTable::select(m_executor, u"ORDER BY rowid ASC"_s)) {
            ids.insert(tag.id());
            keepFirst(byName, nameKey(tag.name()), tag.id());
        }
        QList<TagsCompanion> prepared;
        for (size_t i = 0; i < tags.size(); ++i) {
            const QString where = elementWhere(u"tags"_s, i);
            const Json &entry = objectElement(tags[i], where);
            const QString id = requiredTextAt(entry, "id", where);
            // Comes before the other fields are read: the local tag keeps its name, color and
            // icon, and no mapping is needed because the id is the same.
            if (ids.contains(id)) {
                continue;
            }
            const QString name = requiredTextAt(entry, "name", where);
            const std::optional<QString> color = textOrNone(entry, "color", where);
            const std::optional<QString> icon = textOrNone(entry, "icon", where);
            const qint64 sortOrder = integerOr(entry, "sortOrder", where, 0);
            const bool builtIn = booleanOr(entry, "isBuiltIn", where, false);
            if (!inUse.contains(id)) {
                // A shipped tag the user deleted here stays deleted unless a restored recipe wears it.
                const TagsCompanion *seed = SeededDefaults::tagRows().find(SeededDefaults::seedIdOf(id));
                // Only a tag that still matches its seed is dropped. One with other content is
                // taken for the user's own work and is restored even if no recipe wears it.
                if (seed && SeededDefaults::sameContent(*seed, TagsCompanion { .name = name, .color = color, .icon = icon, .sortOrder = sortOrder })) {
                    continue;
                }
            }
            // With a local tag "vegan" of id "t2", a backup tag "Vegan " of id "t9" adds no row;
            // "t9" is mapped to "t2" and its recipes get the local tag. Tags prepared earlier in
            // this loop are matched in the same way.
            if (const auto local = byName.constFind(nameKey(name)); local != byName.constEnd()) {
                m_ids.tagIdMap.insert(id, *local);
                continue;
            }
            ids.insert(id);
            byName.insert(nameKey(name), id);
            prepared.append({ .id = id, .name = name, .color = color, .icon = icon, .sortOrder = sortOrder, .isBuiltIn = builtIn });
        }
        for (const TagsCompanion &tag : prepared) {
            TagsTable::insert(m_executor, tag, OnConflict::Ignore);
        }
        return static_cast<int>(prepared.size());
    }

    // Replaced recipes count as imported; skipped are those left out as duplicates.
    struct PlanCounts
    {
        int imported = 0;
        int skipped = 0;
    };

    // Writes the recipes of one cookbook in the order of the document and reports after each
    // batch. A cookbook without recipes reports nothing.
    PlanCounts importRecipes(const CookbookPlan &plan)
    {
        PlanCounts counts;
        const Json &entries = *plan.source->recipes;
        const qsizetype size = static_cast<qsizetype>(entries.size());
        for (qsizetype start = 0; start < size; start += recipesPerBatch) {
            const qsizetype end = std::min(size, start + recipesPerBatch);
            for (qsizetype i = start; i < end; ++i) {
                const QString where = elementWhere(plan.source->where + u".recipes"_s, static_cast<size_t>(i));
                const Json &entry = objectElement(entries[static_cast<size_t>(i)], where);
                if (writeRecipe(entry, where, plan.actions.at(i), plan.cookbookId)) {
                    ++counts.imported;
                } else {
                    ++counts.skipped;
                }
            }
            // The range counts from 1 and runs on across cookbooks. With 60 and then 10 recipes
            // the reports are 1 to 50, 51 to 60 and 61 to 70, each of 70.
            const int first = m_handled + 1;
            m_handled += static_cast<int>(end - start);
            // The callback may be empty, and progress is then simply not reported.
            if (m_batchDone) {
                m_batchDone(first, m_handled, m_total);
            }
        }
        return counts;
    }

    // Writes one recipe entry; false when it is left out as a duplicate.
    bool writeRecipe(const Json &entry, const QString &where, RecipeAction action, const QString &cookbookId)
    {
        const QString backupId = textOr(entry, "id", where, {});
        if (action == RecipeAction::Skip) {
            // Only a starter is ever skipped, and its local id equals the backup's. It is mapped
            // to itself so that links, shopping lists and meals naming it still find their recipe.
            m_ids.recipeIdMap.insert(backupId, backupId);
            return false;
        }
        const bool replace = action == RecipeAction::Replace;
        // An added recipe gets a fresh id, even if the backup's is free, so it cannot clash with a
        // row that is already here.
        const QString id = replace ? backupId : u"recipe_"_s + newUuid();
        m_ids.recipeIdMap.insert(backupId, id);
        const std::optional<QString> photo = unpackedPhoto(entry, where);

        RecipesCompanion row;
        // The title is the one field a recipe must have. The optional ones below are assigned as
        // Values, so the row still knows an absent key from a null.
        row.title = requiredTextAt(entry, "title", where);
        row.description = textAt(entry, "description", where);
        row.servings = textAt(entry, "servings", where);
        row.sourceUrl = textAt(entry, "sourceUrl", where);
        row.notes = textAt(entry, "notes", where);
        row.nutritionJson = textAt(entry, "nutritionJson", where);
        row.prepTimeMinutes = integerAt(entry, "prepTimeMinutes", where);
        row.cookTimeMinutes = integerAt(entry, "cookTimeMinutes", where);
        row.rating = integerAt(entry, "rating", where);
        // Holds one or more ids separated by commas. Null stays null, and with no categories in
        // the backup there is nothing to rename, so the text is taken unchanged.
        if (const Value<QString> categories = textAt(entry, "categoryId", where); categories.isPresent()) {
            row.categoryId = categories.get() && !m_ids.categoryIdMap.isEmpty() ? std::optional(m_ids.categoryList(*categories.get())) : categories.get();
        }
        if (const Value<QString> course = textAt(entry, "courseId", where); course.isPresent()) {
            // A single id, unlike the categories. One that is not in the map is kept.
            row.courseId = course.get() ? std::optional(m_ids.courseIdMap.value(*course.get(), *course.get())) : std::nullopt;
        }
        row.isFavorite = booleanIfAny(entry, "isFavorite");
        row.isPinned = booleanIfAny(entry, "isPinned");
        if (photo) {
            row.imagePath = *photo;
        }
        // An unreadable time is handled like a missing one: a new recipe gets the time of the
        // restore, and for a replaced starter the field is left unset.
        if (const std::optional<QDateTime> created = lenientTimeAt(entry, "createdAt")) {
            row.createdAt = *created;
        } else if (!replace) {
            row.createdAt = m_now;
        }
        // The presence of the key decides, not its value. A null or unreadable time is written as
        // null, which keeps "never viewed" from turning into "viewed now"; only an absent key
        // gives a new recipe the current time.
        if (member(entry, "lastViewedAt")) {
            row.lastViewedAt = lenientTimeAt(entry, "lastViewedAt");
        } else if (!replace) {
            row.lastViewedAt = m_now;
        }
        row.updatedAt = m_now;
        // For Replace, id and cookbookId stay out of the row, so the starter keeps its place even
        // if the plan names another cookbook.
        if (replace) {
            RecipesTable::update(m_executor, row, u"id = ?"_s, { id });
        } else {
            row.id = id;
            row.cookbookId = cookbookId;
            RecipesTable::insert(m_executor, row);
        }
        if (!photo) {
            queueInlinePhoto(entry, where, InlinePhoto::Owner::Recipe, id);
        }

        // The lists are looked up together because for Replace their presence matters: an absent
        // or null list leaves the starter's rows alone, while an empty one removes them.
        const Json *ingredients = listAt(entry, "ingredients", where);
        const Json *links = listAt(entry, "recipeLinks", where);
        const Json *steps = listAt(entry, "steps", where);
        // Links carry ingredient ids, so they are removed before the ingredients. The new ones are
        // written later by importRecipeLinks.
        if (replace && links) {
            m_executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { id });
        }
        if (replace && ingredients) {
            m_executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { id });
        }
        // operator[] creates the inner map even when the entry has no ingredients. If two entries
        // share a backup id, clearing drops the ingredients of the earlier one, in step with
        // recipeIdMap, where the later entry has already taken over.
        QHash<QString, QString> &ingredientIds = m_ids.ingredientIdMaps[backupId];
        ingredientIds.clear();
        if (ingredients) {
            const QString list = where + u".ingredients"_s;
            for (size_t j = 0; j < ingredients->size(); ++j) {
                const QString at = elementWhere(list, j);
                const Json &element = objectElement((*ingredients)[j], at);
                // Built from the recipe's id and the position, such as "recipe_..._ing_0". The
                // delete above keeps this unique for Replace: two entries with the same starter id
                // would otherwise insert the same ids twice.
                const QString ingredientId = id + u"_ing_"_s + QString::number(j);
                IngredientsTable::insert(m_executor,
                    { .id = ingredientId,
                        .recipeId = id,
                        .sortOrder = integerOr(element, "sortOrder", at, static_cast<qint64>(j)),
                        .amount = textOrNone(element, "amount", at),
                        .unit = textOrNone(element, "unit", at),
                        .name = requiredTextAt(element, "name", at),
                        .notes = textOrNone(element, "notes", at) });
                // An ingredient without an id is written all the same, but no link can refer to
                // it.
                if (const std::optional<QString> backupIngredient = textOrNone(element, "id", at); backupIngredient && !backupIngredient->isEmpty()) {
                    ingredientIds.insert(*backupIngredient, ingredientId);
                }
            }
        }
        if (replace && steps) {
            m_executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { id });
        }
        if (steps) {
            const QString list = where + u".steps"_s;
            for (size_t j = 0; j < steps->size(); ++j) {
                const QString at = elementWhere(list, j);
                const Json &element = objectElement((*steps)[j], at);
                const QString stepId = id + u"_step_"_s + QString::number(j);
                // Looked up once and kept, because it goes into the row and also decides whether
                // an inline photo is queued.
                const std::optional<QString> stepPhoto = unpackedPhoto(element, at);
                StepsTable::insert(m_executor,
                    { .id = stepId,
                        .recipeId = id,
                        .sortOrder = integerOr(element, "sortOrder", at, static_cast<qint64>(j)),
                        .instruction = requiredTextAt(element, "instruction", at),
                        .durationMinutes = integerOrNone(element, "durationMinutes", at),
                        .imagePath = stepPhoto,
                        .notes = textOrNone(element, "notes", at) });
                if (!stepPhoto) {
                    queueInlinePhoto(element, at, InlinePhoto::Owner::Step, stepId);
                }
            }
        }
        if (const Json *tagIds = listAt(entry, "tagIds", where)) {
            for (size_t j = 0; j < tagIds->size(); ++j) {
                const Json &value = (*tagIds)[j];
                if (!value.is_string()) {
                    throw BackupFormatError(elementWhere(where + u".tagIds"_s, j) + u" is not a text"_s);
                }
                const QString backupTag = fromUtf8(value.get_ref<const std::string &>());
                // Tags merged by importTags are renamed to the local tag; others keep their id.
                const QString tagId = m_ids.tagIdMap.value(backupTag, backupTag);
                // A tag that exists neither here nor among the restored ones is dropped quietly,
                // so no recipe points to a missing tag.
                if (m_tagIds.contains(tagId)) {
                    // Ignore is needed because a pair can come up twice: when two tags of the
                    // backup were merged into one local tag, or when a replaced starter already
                    // wears it.
                    RecipeTagsTable::insert(m_executor, { .recipeId = id, .tagId = tagId }, OnConflict::Ignore);
                }
            }
        }
        return true;
    }

    // The second pass over the recipe entries, in which both ends of a link can be translated. A
    // link is written only if its recipe, its ingredient and the linked recipe were all mapped.
    void importRecipeLinks()
    {
        for (const BackupCookbook &cookbook : m_cookbooks) {
            for (size_t i = 0; i < cookbook.recipes->size(); ++i) {
                const QString where = elementWhere(cookbook.where + u".recipes"_s, i);
                // Not tested for being an object again, since importRecipes has already failed on
                // anything else.
                const Json &entry = (*cookbook.recipes)[i];
                const Json *links = listAt(entry, "recipeLinks", where);
                if (!links || links->empty()) {
                    continue;
                }
                const QString backupId = textOr(entry, "id", where, {});
                const auto written = m_ids.recipeIdMap.constFind(backupId);
                const auto ingredients = m_ids.ingredientIdMaps.constFind(backupId);
                for (size_t j = 0; j < links->size(); ++j) {
                    const QString at = elementWhere(where + u".recipeLinks"_s, j);
                    const Json &link = objectElement((*links)[j], at);
                    // The fields are read before the link can be passed over, so a value of the
                    // wrong type fails even in a link that would be dropped.
                    const std::optional<QString> ingredientId = textOrNone(link, "ingredientId", at);
                    const std::optional<QString> linkedId = textOrNone(link, "linkedRecipeId", at);
                    const Value<double> scale = numberAt(link, "scale", at);
                    const qint64 sortOrder = integerOr(link, "sortOrder", at, 0);
                    // A skipped recipe is in recipeIdMap but has no ingredient map, so it ends
                    // here and the local starter keeps the links it has.
                    if (written == m_ids.recipeIdMap.constEnd() || ingredients == m_ids.ingredientIdMaps.constEnd() || !ingredientId || !linkedId) {
                        continue;
                    }
                    const auto ingredient = ingredients->constFind(*ingredientId);
                    const auto linked = m_ids.recipeIdMap.constFind(*linkedId);
                    // The linked recipe is not in the backup, or the ingredient had no usable id;
                    // the link is left out without an error.
                    if (ingredient == ingredients->constEnd() || linked == m_ids.recipeIdMap.constEnd()) {
                        continue;
                    }
                    // A missing or null scale means 1.0, the linked recipe in its plain amount.
                    RecipeLinksTable::upsert(m_executor,
                        { .sourceRecipeId = *written,
                            .ingredientId = *ingredient,
                            .linkedRecipeId = *linked,
                            .scale = scale.isPresent() && scale.get() ? *scale.get() : 1.0,
                            .sortOrder = sortOrder });
                }
            }
        }
    }

    // Each list of the backup becomes a list of its own with a new id; nothing is merged into a
    // list the user has. Lists without items are written and counted too.
    int importShoppingLists(const Json &lists)
    {
        QSet<QString> names;
        for (const ShoppingList &list : ShoppingListsTable::select(m_executor, u"WHERE deleted_at IS NULL"_s)) {
            names.insert(nameKey(list.name()));
        }
        for (size_t i = 0; i < lists.size(); ++i) {
            const QString where = elementWhere(u"shoppingLists"_s, i);
            const Json &entry = objectElement(lists[i], where);
            const QString listId = u"imported_list_"_s + newUuid();
            QString name = textOr(entry, "name", where, {}).trimmed();
            if (name.isEmpty()) {
                name = u"Imported List"_s;
            }
            // With "Weekly" already here, a backup list "weekly" becomes "weekly (imported)".
            name = restoredListName(name, names.contains(name.toLower()));
            // Added so that later lists in the same backup meet this name as well and get the
            // suffix in their turn.
            names.insert(name.toLower());
            // Never the default list, whatever the backup says, so the user's own choice stands.
            ShoppingListsTable::insert(m_executor, { .id = listId, .name = name, .color = textOrNone(entry, "color", where), .isDefault = false });
            const Json *items = listAt(entry, "items", where);
            if (!items) {
                continue;
            }
            for (size_t j = 0; j < items->size(); ++j) {
                const QString at = elementWhere(where + u".items"_s, j);
                const Json &item = objectElement((*items)[j], at);
                std::optional<QString> recipeId = textOrNone(item, "recipeId", at);
                if (recipeId) {
                    // A recipe that is not in the backup keeps its id, which may still name a
                    // recipe of this database.
                    recipeId = m_ids.recipeIdMap.value(*recipeId, *recipeId);
                }
                ShoppingListItemsTable::insert(m_executor,
                    { .id = QString(listId + u"_item_"_s + QString::number(j)),
                        .listId = listId,
                        .name = requiredTextAt(item, "name", at),
                        .quantity = textOrNone(item, "quantity", at),
                        .unit = textOrNone(item, "unit", at),
                        .shoppingCategoryId = textOrNone(item, "shoppingCategoryId", at),
                        .isChecked = booleanOr(item, "isChecked", at, false),
                        .isFavorite = booleanOr(item, "isFavorite", at, false),
                        .note = renameSources(textOrNone(item, "note", at), m_ids.recipeIdMap),
                        .sortOrder = integerOr(item, "sortOrder", at, static_cast<qint64>(j)),
                        .recipeId = recipeId });
            }
        }
        return static_cast<int>(lists.size());
    }

    // The servings text of the recipe a meal names, once per recipe.
    std::optional<QString> recipeServings(const QString &recipeId)
    {
        // A recipe without servings, or an id without a row, is remembered as none, so it is not
        // looked up again. Remembering is sound because no recipe changes any more once the meals
        // are imported.
        const auto known = m_servings.constFind(recipeId);
        if (known != m_servings.constEnd()) {
            return *known;
        }
        const QList<Recipe> rows = RecipesTable::select(m_executor, u"WHERE id = ?"_s, { recipeId });
        const std::optional<QString> servings = rows.isEmpty() ? std::nullopt : rows.first().servings();
        m_servings.insert(recipeId, servings);
        return servings;
    }

    // Stricter about times than the recipes are: a date is required and must be readable, and a
    // time of day may be absent or null but fails if it cannot be read.
    int importMealPlans(const Json &meals)
    {
        for (size_t i = 0; i < meals.size(); ++i) {
            const QString where = elementWhere(u"mealPlans"_s, i);
            const Json &entry = objectElement(meals[i], where);
            const std::optional<QDateTime> date = parseBackupTime(requiredTextAt(entry, "date", where));
            if (!date) {
                fail(where, "date", u"is not a time");
            }
            std::optional<QDateTime> time;
            if (const std::optional<QString> text = textOrNone(entry, "time", where)) {
                time = parseBackupTime(*text);
                if (!time) {
                    fail(where, "time", u"is not a time");
                }
            }
            std::optional<QString> recipeId = textOrNone(entry, "recipeId", where);
            if (recipeId) {
                // Mapped before recipeServings is asked, which looks for the id of the local row.
                recipeId = m_ids.recipeIdMap.value(*recipeId, *recipeId);
            }
            std::optional<qint64> planned;
            if (const Value<double> servings = numberAt(entry, "servings", where); servings.isPresent() && servings.get()) {
                // Rounded halves away from zero; far beyond any count the planner keeps, so the clamp
                // below decides.
                planned = static_cast<qint64>(std::round(std::clamp(*servings.get(), -1e9, 1e9)));
            }
            // The recipe's own servings text is handed over as well; a meal without a recipe
            // passes none.
            const std::optional<int> servings = normalizePlannedServings(planned, recipeId ? recipeServings(*recipeId) : std::nullopt);
            MealPlansTable::insert(m_executor,
                { .id = QString(u"imported_mp_"_s + newUuid()),
                    .date = *date,
                    .time = time,
                    .name = textOrNone(entry, "name", where),
                    .mealType = textOr(entry, "mealType", where, u"Dinner"_s),
                    .customMeal = textOrNone(entry, "customMeal", where),
                    .recipeId = recipeId,
                    .notes = textOrNone(entry, "notes", where),
                    .cardColor = textOrNone(entry, "cardColor", where),
                    .servings = servings ? std::optional<qint64>(*servings) : std::nullopt,
                    .alertEnabled = booleanOr(entry, "alertEnabled", where, false) });
        }
        return static_cast<int>(meals.size());
    }

    Executor &m_executor;
    const Json &m_document;
    const QHash<QString, QString> &m_photos;
    // May be an empty function, so it is tested before each call.
    const RestoreBatchDone &m_batchDone;
    // Taken once, so the recipes of one restore carry the same time however long it runs.
    const QDateTime m_now;

    QList<BackupCookbook> m_cookbooks;
    bool m_fullBackup = false;
    int m_total = 0;
    // Recipe entries handled so far over all cookbooks, skipped ones included; reaches m_total at
    // the end of the last batch.
    int m_handled = 0;
    RestoredIds m_ids;
    // The starters by id, as they were before any recipe was written; not refreshed afterwards.
    QHash<QString, LocalStarter> m_starters;
    QSet<QString> m_tagIds;
    // Keyed by local recipe id. An entry holding none means the recipe was looked up and gave no
    // servings.
    QHash<QString, std::optional<QString>> m_servings;
    RestoreWritten m_written;
};

// Cuts the name to at most limit UTF-16 units, a unit less where the cut would split a surrogate
// pair, without the white space the cut leaves at its end.
QString cutName(const QString &name, qsizetype limit)
{
    // A name that fits is returned untouched, so white space is removed only after a real cut.
    if (name.size() <= limit) {
        return name;
    }
    qsizetype length = limit;
    // With limit 100, an emoji in units 100 and 101 would lose its second half, so the cut moves
    // to 99. Reading limit - 1 requires a limit of at least 1.
    if (name.at(limit - 1).isHighSurrogate()) {
        --length;
    }
    QString cut = name.left(length);
    while (!cut.isEmpty() && cut.back().isSpace()) {
        cut.chop(1);
    }
    return cut;
}

} // namespace

// Throws BackupFormatError on a document of the wrong form. The inline photos in the result point
// into the document, so the caller must keep it alive until those have been dealt with.
RestoreWritten writeBackup(
    Executor &executor, const Json &document, const QHash<QString, QString> &photosByArchivePath, const Clock &clock, const RestoreBatchDone &batchDone)
{
    if (!document.is_object()) {
        throw BackupFormatError(u"the document is not an object"_s);
    }
    return BackupWriter(executor, document, photosByArchivePath, clock, batchDone).run();
}

std::optional<QDateTime> parseBackupTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // Qt reads at most three digits of a fraction; the documents write six for microseconds.
        static const QRegularExpression longFraction(u"^(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3})\\d{1,3}(Z|[+-]\\d\\d(:?\\d\\d)?)?$"_s);
        // Tried only after Qt's own reading failed. "10:20:30.123456Z" is split into the part up
        // to ".123" and the "Z"; the digits between are cut off, not rounded, and the offset is
        // put back so that the moment stays the same.
        const QRegularExpressionMatch match = longFraction.match(text);
        if (match.hasMatch()) {
            time = QDateTime::fromString(match.captured(1) + match.captured(2), Qt::ISODateWithMs);
        }
    }
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString restoredListName(const QString &trimmedName, bool taken)
{
    // The suffix has 11 characters, so cutting to 89 keeps the whole name within the same 100 as a
    // name that is free. Cutting after adding it could lose the suffix.
    return taken ? cutName(trimmedName, 89) + u" (imported)"_s : cutName(trimmedName, 100);
}

} // namespace bw::backup
