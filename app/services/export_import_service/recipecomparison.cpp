/*
 * Judges whether an incoming recipe entry matches a local recipe, or a recipe still equals a
 * shipped starter, and renames recipe ids in shopping notes. Both judgements work on JSON: local
 * and shipped values become JSON and go through same(), so one rule on number types holds
 * throughout. sameAsLocal skips keys the entry lacks, while isShippedStarter reads a lacking key
 * as null. untouchedStarter turns a local recipe and its rows into an entry and passes it to
 * isShippedStarter, so incoming and local recipes meet the same test. Ingredients and steps are
 * compared by index, so the rows must already be in position order.
 */
#include "app/services/export_import_service/recipecomparison.h"

#include "app/data/defaultrecipedata.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/utils/json.h"

#include <string_view>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

// Slack between making a recipe and its last update; a difference of exactly this many
// milliseconds still counts as unchanged.
constexpr qint64 madeWindowMillis = 2000;
// Text in an ingredient's notes that marks the line as a heading; shippedIngredients expects it
// exactly.
constexpr QStringView headingNotes = u"__header__";

// The starters by id, built once from the shipped list.
const QHash<QString, const DefaultRecipeData *> &starterTable()
{
    // The table keeps pointers to the elements of the shipped list, so that list must outlive the
    // table and its elements must not move.
    static const QHash<QString, const DefaultRecipeData *> table = [] {
        QHash<QString, const DefaultRecipeData *> byId;
        for (const DefaultRecipeData &starter : defaultRecipes()) {
            byId.insert(starter.id, &starter);
        }
        return byId;
    }();
    return table;
}

// Exact equality that keeps integers and reals apart (the JSON library calls 1 and 1.0 equal); signed
// and unsigned integers are both integers.
bool same(const Json &incoming, const Json &local)
{
    // is_number_integer is true for signed and unsigned values alike, so this branch takes any
    // pair of integers. The parser stores 5 as unsigned while a local value made from qint64 is
    // signed, which is why the mixed pair needs its own comparison.
    if (incoming.is_number_integer() && local.is_number_integer()) {
        if (incoming.is_number_unsigned() != local.is_number_unsigned()) {
            const Json &unsignedValue = incoming.is_number_unsigned() ? incoming : local;
            const Json &signedValue = incoming.is_number_unsigned() ? local : incoming;
            const qint64 s = signedValue.get<qint64>();
            // The sign is tested before the cast: -1 as quint64 is 18446744073709551615 and would
            // equal an unsigned value of that size.
            return s >= 0 && unsignedValue.get<quint64>() == quint64(s);
        }
        return incoming == local;
    }
    if (incoming.is_number() && local.is_number()) {
        // An integer beside a real ends here as different, so 10 and 10.0 do not match; two reals
        // must be exactly equal, with no tolerance.
        return incoming.is_number_float() && local.is_number_float() && incoming.get<double>() == local.get<double>();
    }
    return incoming == local;
}

// Null, an empty string and an empty array are blank; 0, false and an empty object are not.
bool isBlank(const Json &value)
{
    return value.is_null() || (value.is_string() && value.get_ref<const std::string &>().empty()) || (value.is_array() && value.empty());
}

bool isNonEmptyText(const Json &value)
{
    return value.is_string() && !value.get_ref<const std::string &>().empty();
}

bool hasText(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// A photo the incoming data carries: a file among the incoming photos, or Base64 text.
bool carriesPhoto(const Json &object, const QSet<QString> &incomingPhotos)
{
    // A path counts only when its file came along with the incoming data. A reference without its
    // file falls through to the Base64 text.
    const Json &path = memberOrNull(object, "imagePath");
    if (path.is_string() && incomingPhotos.contains(toQString(path))) {
        return true;
    }
    return isNonEmptyText(memberOrNull(object, "imageBase64"));
}

// The caller has checked that incoming is an array. Order matters: the same lines with two of them
// swapped are a difference.
bool sameIngredients(const Json &incoming, const QList<Ingredient> &local)
{
    if (incoming.size() != size_t(local.size())) {
        return false;
    }
    for (qsizetype i = 0; i < local.size(); ++i) {
        const Json &element = incoming[size_t(i)];
        const Ingredient &row = local[i];
        // An element that is no object ends the comparison before its members are read. A member
        // it lacks reads as null and so differs from a local text, unlike a key missing at the top
        // level of the entry.
        if (!element.is_object() || !same(memberOrNull(element, "amount"), jsonText(row.amount())) || !same(memberOrNull(element, "unit"), jsonText(row.unit()))
            || !same(memberOrNull(element, "name"), jsonText(row.name())) || !same(memberOrNull(element, "notes"), jsonText(row.notes()))) {
            return false;
        }
    }
    return true;
}

bool sameSteps(const Json &incoming, const QList<Step> &local, const QSet<QString> &incomingPhotos)
{
    if (incoming.size() != size_t(local.size())) {
        return false;
    }
    for (qsizetype i = 0; i < local.size(); ++i) {
        const Json &element = incoming[size_t(i)];
        const Step &row = local[i];
        if (!element.is_object() || !same(memberOrNull(element, "instruction"), jsonText(row.instruction()))
            || !same(memberOrNull(element, "durationMinutes"), jsonInteger(row.durationMinutes()))
            || !same(memberOrNull(element, "notes"), jsonText(row.notes()))) {
            return false;
        }
        // Only an incoming photo with nothing local to match it is a difference. A local photo
        // that the entry lacks is none, and two different photos are not told apart.
        if (carriesPhoto(element, incomingPhotos) && !hasText(row.imagePath()) && !hasText(row.imageServerPath())) {
            return false;
        }
    }
    return true;
}

bool sameTags(const Json &incoming, const QSet<QString> &local)
{
    // Counts the raw elements, repeats included: ["a","a"] against the local set {a} is 2 against
    // 1 and differs. With equal counts, finding each local id below leaves no room for an extra
    // one.
    if (incoming.size() != size_t(local.size())) {
        return false;
    }
    QSet<QString> ids;
    for (const Json &element : incoming) {
        if (element.is_string()) {
            ids.insert(toQString(element));
        }
    }
    for (const QString &id : local) {
        if (!ids.contains(id)) {
            return false;
        }
    }
    return true;
}

// Compares distinct ids, so two incoming links to the same recipe count once, and elements without
// a linkedRecipeId are passed over.
bool sameLinks(const Json &incoming, const QSet<QString> &local)
{
    QSet<QString> ids;
    for (const Json &element : incoming) {
        if (const std::optional<QString> id = stringAt(element, "linkedRecipeId")) {
            ids.insert(*id);
        }
    }
    // contains tests for a subset; together with the equal sizes it means the two sets are equal.
    return ids.size() == local.size() && local.contains(ids);
}

// Each element an object linking a starter.
bool linksOnlyStarters(const Json &links)
{
    for (const Json &element : links) {
        const std::optional<QString> id = stringAt(element, "linkedRecipeId");
        // A link without a readable id counts as foreign. An empty list passes, as nothing in it
        // points outside the starters.
        if (!id || !isStarterId(*id)) {
            return false;
        }
    }
    return true;
}

bool shippedIngredients(const Json &incoming, const QList<DefaultIngredient> &shipped)
{
    if (!incoming.is_array() || incoming.size() != size_t(shipped.size())) {
        return false;
    }
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        const Json &element = incoming[size_t(i)];
        const DefaultIngredient &line = shipped[i];
        // A heading must carry the marker and a plain line must have null notes, so a note the
        // user adds to a shipped ingredient makes the recipe differ.
        const Json notes = line.isHeading ? jsonString(headingNotes) : Json();
        if (!element.is_object() || !same(memberOrNull(element, "amount"), jsonText(line.amount)) || !same(memberOrNull(element, "unit"), jsonText(line.unit))
            || !same(memberOrNull(element, "name"), jsonText(line.name)) || !same(memberOrNull(element, "notes"), notes)) {
            return false;
        }
    }
    return true;
}

bool shippedSteps(const Json &incoming, const QStringList &shipped)
{
    if (!incoming.is_array() || incoming.size() != size_t(shipped.size())) {
        return false;
    }
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        const Json &element = incoming[size_t(i)];
        // Shipped steps are compared as bare instructions: a duration, even 0, or a note of any
        // kind, even an empty one, is a change. Photo members may be blank.
        if (!element.is_object() || !same(memberOrNull(element, "instruction"), jsonText(shipped[i])) || !memberOrNull(element, "durationMinutes").is_null()
            || !memberOrNull(element, "notes").is_null() || !isBlank(memberOrNull(element, "imagePath")) || !isBlank(memberOrNull(element, "imageBase64"))) {
            return false;
        }
    }
    return true;
}

// A local photo reference: the file, else the server's copy, so a photo only the server holds counts.
Json localPhoto(const std::optional<QString> &imagePath, const std::optional<QString> &imageServerPath)
{
    if (hasText(imagePath)) {
        return jsonString(*imagePath);
    }
    return hasText(imageServerPath) ? jsonString(*imageServerPath) : Json();
}

} // namespace

// links keeps each link, linkedIds each target once. The id and time are read before the link is
// moved into the list, so the append has to stay last.
void RecipeRows::addLink(RecipeLink link)
{
    linkedIds.insert(link.linkedRecipeId());
    if (!newestLinkAt || *newestLinkAt < link.createdAt()) {
        newestLinkAt = link.createdAt();
    }
    links.append(std::move(link));
}

// Returns at the first difference, with the single fields ahead of the lists.
bool sameAsLocal(const Json &entry, const Recipe &recipe, const QSet<QString> &incomingPhotos, const RecipeRows &rows)
{
    const std::pair<std::string_view, Json> fields[] = {
        { "title", jsonText(recipe.title()) },
        { "description", jsonText(recipe.description()) },
        { "servings", jsonText(recipe.servings()) },
        { "prepTimeMinutes", jsonInteger(recipe.prepTimeMinutes()) },
        { "cookTimeMinutes", jsonInteger(recipe.cookTimeMinutes()) },
        { "sourceUrl", jsonText(recipe.sourceUrl()) },
        { "categoryId", jsonText(recipe.categoryId()) },
        { "courseId", jsonText(recipe.courseId()) },
        { "notes", jsonText(recipe.notes()) },
    };
    for (const auto &[key, local] : fields) {
        // A key that is present with null is compared, so "notes": null differs from a recipe that
        // has notes, while an entry without the key does not.
        if (hasMember(entry, key) && !same(memberOrNull(entry, key), local)) {
            return false;
        }
    }
    // The flag is compared only when boolAt yields a value; otherwise it is no difference.
    if (const std::optional<bool> favorite = boolAt(entry, "isFavorite"); favorite && *favorite != recipe.isFavorite()) {
        return false;
    }
    if (const std::optional<bool> pinned = boolAt(entry, "isPinned"); pinned && *pinned != recipe.isPinned()) {
        return false;
    }
    if (hasMember(entry, "rating")) {
        const Json &rating = memberOrNull(entry, "rating");
        // No rating and a rating of 0 are the same on both sides: null against an unrated recipe
        // compares 0 with 0.
        if (!same(rating.is_null() ? Json(0) : rating, Json(recipe.rating().value_or(0)))) {
            return false;
        }
    }
    if (carriesPhoto(entry, incomingPhotos) && !hasText(recipe.imagePath()) && !hasText(recipe.imageServerPath())) {
        return false;
    }
    // Here and for the three lists below, anything but an array is skipped, whereas an empty array
    // is compared and differs from a recipe that has rows.
    if (const Json &ingredients = memberOrNull(entry, "ingredients"); ingredients.is_array() && !sameIngredients(ingredients, rows.ingredients)) {
        return false;
    }
    if (const Json &steps = memberOrNull(entry, "steps"); steps.is_array() && !sameSteps(steps, rows.steps, incomingPhotos)) {
        return false;
    }
    if (const Json &tags = memberOrNull(entry, "tagIds"); tags.is_array() && !sameTags(tags, rows.tagIds)) {
        return false;
    }
    if (const Json &links = memberOrNull(entry, "recipeLinks"); links.is_array() && !sameLinks(links, rows.linkedIds)) {
        return false;
    }
    return true;
}

// Made at 10000 ms with the newest link at 13000, a recipe updated at 15000 is 2000 past the link
// and unchanged; at 15001 it is changed. Without the link, 15000 is 5000 past its creation and
// changed.
bool changedSinceMade(const QDateTime &createdAt, const QDateTime &updatedAt, const std::optional<QDateTime> &newestLinkAt)
{
    qint64 made = createdAt.toMSecsSinceEpoch();
    if (newestLinkAt && newestLinkAt->isValid()) {
        made = std::max(made, newestLinkAt->toMSecsSinceEpoch());
    }
    return updatedAt.toMSecsSinceEpoch() - made > madeWindowMillis;
}

bool isStarterId(const QString &id)
{
    return starterTable().contains(id);
}

// Strict where sameAsLocal is lenient: a missing title, time, ingredient list or step list makes
// the entry differ from the starter.
bool isShippedStarter(const Json &entry)
{
    const std::optional<QString> id = stringAt(entry, "id");
    const DefaultRecipeData *starter = id ? starterTable().value(*id) : nullptr;
    if (!starter) {
        return false;
    }
    // Links in either direction are looked at, and one to a recipe that is no starter is enough to
    // fail.
    for (const std::string_view key : { "recipeLinks", "sourceLinks" }) {
        if (const Json &links = memberOrNull(entry, key); links.is_array() && !linksOnlyStarters(links)) {
            return false;
        }
    }
    if (!same(memberOrNull(entry, "title"), jsonText(starter->title)) || !same(memberOrNull(entry, "description"), jsonText(starter->description))
        || !same(memberOrNull(entry, "servings"), jsonText(starter->servings))
        || !same(memberOrNull(entry, "prepTimeMinutes"), Json(qint64(starter->prepMinutes)))
        || !same(memberOrNull(entry, "cookTimeMinutes"), Json(qint64(starter->cookMinutes))) || !same(memberOrNull(entry, "notes"), jsonText(starter->notes))) {
        return false;
    }
    const Json &rating = memberOrNull(entry, "rating");
    // The integer 0 passes as unrated; a real 0.0 does not, since same keeps the two apart.
    if (!rating.is_null() && !same(rating, Json(0))) {
        return false;
    }
    if (boolAt(entry, "isFavorite").value_or(false) || boolAt(entry, "isPinned").value_or(false)) {
        return false;
    }
    for (const std::string_view key : { "sourceUrl", "imagePath", "imageBase64", "tagIds", "recipeTags" }) {
        if (!isBlank(memberOrNull(entry, key))) {
            return false;
        }
    }
    return shippedIngredients(memberOrNull(entry, "ingredients"), starter->ingredients) && shippedSteps(memberOrNull(entry, "steps"), starter->steps);
}

// The id and the times are tested first, which spares building the entry for recipes that are no
// starters or were edited later.
bool untouchedStarter(const Recipe &recipe, const RecipeRows &rows)
{
    if (!isStarterId(recipe.id()) || changedSinceMade(recipe.createdAt(), recipe.updatedAt(), rows.newestLinkAt)) {
        return false;
    }
    // The keys must be those isShippedStarter reads. One left out would read as null there, and a
    // user's change in that field would pass unnoticed or an untouched starter would fail.
    Json entry = Json::object();
    entry["id"] = jsonString(recipe.id());
    entry["title"] = jsonString(recipe.title());
    entry["description"] = jsonText(recipe.description());
    entry["servings"] = jsonText(recipe.servings());
    entry["prepTimeMinutes"] = jsonInteger(recipe.prepTimeMinutes());
    entry["cookTimeMinutes"] = jsonInteger(recipe.cookTimeMinutes());
    entry["sourceUrl"] = jsonText(recipe.sourceUrl());
    entry["notes"] = jsonText(recipe.notes());
    entry["rating"] = jsonInteger(recipe.rating());
    entry["isFavorite"] = recipe.isFavorite();
    entry["isPinned"] = recipe.isPinned();
    // A photo the user added, even one held only by the server, makes this member non-blank and so
    // the recipe touched.
    entry["imagePath"] = localPhoto(recipe.imagePath(), recipe.imageServerPath());
    Json tags = Json::array();
    for (const QString &tag : rows.tagIds) {
        tags.push_back(jsonString(tag));
    }
    entry["tagIds"] = std::move(tags);
    Json links = Json::array();
    for (const QString &linked : rows.linkedIds) {
        links.push_back(Json { { "linkedRecipeId", jsonString(linked) } });
    }
    entry["recipeLinks"] = std::move(links);
    Json ingredients = Json::array();
    for (const Ingredient &row : rows.ingredients) {
        ingredients.push_back(Json {
            { "amount", jsonText(row.amount()) }, { "unit", jsonText(row.unit()) }, { "name", jsonText(row.name()) }, { "notes", jsonText(row.notes()) } });
    }
    entry["ingredients"] = std::move(ingredients);
    Json steps = Json::array();
    for (const Step &row : rows.steps) {
        steps.push_back(Json { { "instruction", jsonText(row.instruction()) },
            { "durationMinutes", jsonInteger(row.durationMinutes()) },
            { "notes", jsonText(row.notes()) },
            { "imagePath", localPhoto(row.imagePath(), row.imageServerPath()) } });
    }
    entry["steps"] = std::move(steps);
    return isShippedStarter(entry);
}

std::optional<QString> renameSources(const std::optional<QString> &note, const QHash<QString, QString> &idMap)
{
    const QList<Json> objects = ShoppingSourceTracker::parseSourceObjects(note);
    // Nothing to rename: the note goes back as it came, not re-encoded.
    if (objects.isEmpty() || idMap.isEmpty()) {
        return note;
    }
    bool renamed = false;
    Json list = Json::array();
    for (const Json &object : objects) {
        // The tracker's reading of the values as text, written in the object's own member order.
        const ShoppingSource source = ShoppingSourceTracker::sourceOf(object);
        Json rewritten = Json::object();
        for (const auto &item : object.items()) {
            const QString key = QString::fromStdString(item.key());
            QString value = source.value(key);
            if (key == u"recipeId") {
                const auto target = idMap.constFind(value);
                // An id mapped to itself does not count as renamed. With the map a to x, a list
                // naming a and b comes out naming x and b.
                if (target != idMap.cend() && *target != value) {
                    value = *target;
                    renamed = true;
                }
            }
            // Each value is written as text, also one that was a number in the note.
            rewritten[item.key()] = jsonString(value);
        }
        list.push_back(std::move(rewritten));
    }
    // Without a real rename the rewritten list is dropped, so the note keeps its exact spelling
    // and value types.
    if (!renamed) {
        return note;
    }
    return toJsonText(list);
}

} // namespace bw::backup
