/*
 * Turns local rows into the JSON objects the push sends and reads single members back out of
 * arriving rows. The serializers put each row together from small helpers that settle how text,
 * missing values and times are written, so a change to one helper reaches every row form that uses
 * it. Categories, tags and shopping categories need their stamps worked out first by the matching
 * stamp function, and the caller hands these to the serializer. The readers take input of any
 * shape: a member that is absent or of the wrong kind gives an empty list, nothing or a fallback
 * rather than an exception. No state is kept between calls.
 */
#include "app/services/sync/syncwire.h"

#include "app/database/seededdefaults.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sync/synctime.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::sync::wire {

namespace {

Json text(const QString &value)
{
    return jsonString(value);
}

Json textOrNull(const std::optional<QString> &value)
{
    return value ? jsonString(*value) : Json(nullptr);
}

Json integerOrNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// For times that must be there: an invalid one would go out as an empty text, since isoUtc gives
// that. Times that may be missing go through timeOrNull.
Json wireTime(const QDateTime &value)
{
    return jsonString(isoUtc(value));
}

Json timeOrNull(const std::optional<QDateTime> &value)
{
    // An optional that holds an invalid time counts as missing, so the server gets null and not an
    // empty text.
    return value && value->isValid() ? wireTime(*value) : Json(nullptr);
}

bool hasText(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// A recipe's or a step's photo as the server may keep it: its uploaded path, else its photo when that
// is already a server path. A local file means nothing to another device, and a web address is left
// out as well: the server only hands out its own photos.
Json serverPhoto(const std::optional<QString> &serverPath, const std::optional<QString> &photo)
{
    // An empty path counts as none, so an empty server path still lets a photo that is itself a
    // server path through.
    if (hasText(serverPath)) {
        return text(*serverPath);
    }
    if (hasText(photo) && images::isServerPath(*photo)) {
        return text(*photo);
    }
    // Becomes a JSON null, so the member stays in the row rather than being left out.
    return nullptr;
}

// Added after the row's own members, which keeps these three at the end in the same order for each
// row form that uses it. The row is taken by value so callers can move theirs in.
Json stampMembers(Json row, const Stamps &stamps, const std::optional<QDateTime> &deletedAt)
{
    row["createdAt"] = wireTime(stamps.createdAt);
    row["updatedAt"] = wireTime(stamps.updatedAt);
    row["deletedAt"] = timeOrNull(deletedAt);
    return row;
}

template<typename Seed, typename Row>
Stamps seededStamps(const SeedMap<Seed> &seeds, const Row &row, const std::optional<QDateTime> &touched)
{
    // An unchanged seeded row gets the same fixed stamps wherever it is sent from, not the time
    // this device happened to create it. Once it is touched or differs from its seed, it carries
    // its real times.
    if (SeededDefaults::untouched(seeds, row.id(), row, touched)) {
        const QDateTime epoch = SeededDefaults::epoch();
        return { epoch, epoch };
    }
    return plainStamps(row.createdAt(), touched);
}

// The member of a recipe that holds one of its child lists, by its alias first: null counts as absent,
// so the second name is read then.
const Json *aliasedMember(const Json &recipe, std::string_view first, std::string_view second)
{
    if (!recipe.is_object()) {
        return nullptr;
    }
    for (const std::string_view name : { first, second }) {
        const auto member = recipe.find(name);
        if (member != recipe.end() && !member->is_null()) {
            // Points into the recipe, so it must not outlive it. Only absence or null leads on to
            // the second name; a first member of the wrong kind is still returned, and the callers
            // then reject it.
            return &*member;
        }
    }
    return nullptr;
}

} // namespace

std::optional<QString> sharedCover(const Cookbook &cookbook)
{
    if (hasText(cookbook.imageServerPath())) {
        return *cookbook.imageServerPath();
    }
    const std::optional<QString> &photo = cookbook.imagePath();
    // Unlike serverPhoto, this lets a web address through. The prefix test covers "https" as well
    // and is case-sensitive.
    if (hasText(photo) && (images::isServerPath(*photo) || photo->startsWith(u"http"_s))) {
        return *photo;
    }
    return std::nullopt;
}

Json serializeCookbook(const Cookbook &cookbook)
{
    Json row = Json::object();
    row["id"] = text(cookbook.id());
    row["name"] = text(cookbook.name());
    row["description"] = textOrNull(cookbook.description());
    row["imagePath"] = textOrNull(sharedCover(cookbook));
    row["createdAt"] = wireTime(cookbook.createdAt());
    // A cookbook that was never updated has no update time, so its creation time stands in and the
    // member is never null.
    row["updatedAt"] = wireTime(cookbook.updatedAt().value_or(cookbook.createdAt()));
    row["deletedAt"] = timeOrNull(cookbook.deletedAt());
    return row;
}

Json serializeRecipe(const Recipe &recipe)
{
    Json row = Json::object();
    row["id"] = text(recipe.id());
    row["cookbookId"] = text(recipe.cookbookId());
    row["title"] = text(recipe.title());
    row["description"] = textOrNull(recipe.description());
    // Sent as text, whereas the "servings" of a meal plan is an integer.
    row["servings"] = textOrNull(recipe.servings());
    row["prepTimeMinutes"] = integerOrNull(recipe.prepTimeMinutes());
    row["cookTimeMinutes"] = integerOrNull(recipe.cookTimeMinutes());
    row["sourceUrl"] = textOrNull(recipe.sourceUrl());
    row["imagePath"] = serverPhoto(recipe.imageServerPath(), recipe.imagePath());
    row["courseId"] = textOrNull(recipe.courseId());
    row["categoryId"] = textOrNull(recipe.categoryId());
    row["rating"] = integerOrNull(recipe.rating());
    row["notes"] = textOrNull(recipe.notes());
    row["nutritionJson"] = textOrNull(recipe.nutritionJson());
    row["isFavorite"] = recipe.isFavorite();
    row["isPinned"] = recipe.isPinned();
    row["deletedAt"] = timeOrNull(recipe.deletedAt());
    row["lastViewedAt"] = timeOrNull(recipe.lastViewedAt());
    row["createdAt"] = wireTime(recipe.createdAt());
    row["updatedAt"] = wireTime(recipe.updatedAt());
    return row;
}

Json serializeRecipeWithChildren(
    const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps, const QStringList &tagIds, const QList<RecipeLink> &links)
{
    Json row = serializeRecipe(recipe);
    // Each of these references is used up before the next member is added to the row. Keep it so:
    // adding a member to an object that preserves insertion order may move the existing ones and
    // leave an earlier reference dangling.
    Json &ingredientRows = row["ingredients"] = Json::array();
    for (const Ingredient &ingredient : ingredients) {
        ingredientRows.push_back(serializeIngredient(ingredient));
    }
    Json &stepRows = row["steps"] = Json::array();
    for (const Step &step : steps) {
        stepRows.push_back(serializeStep(step));
    }
    Json &tagRows = row["tags"] = Json::array();
    // Tags go out as bare ids, not as rows; the tag rows themselves travel in their own
    // collection. recipeTagIds reads this form back.
    for (const QString &tagId : tagIds) {
        tagRows.push_back(text(tagId));
    }
    Json &linkRows = row["recipeLinks"] = Json::array();
    for (const RecipeLink &link : links) {
        linkRows.push_back(serializeRecipeLink(link));
    }
    return row;
}

Json serializeIngredient(const Ingredient &ingredient)
{
    Json row = Json::object();
    row["id"] = text(ingredient.id());
    row["recipeId"] = text(ingredient.recipeId());
    row["sortOrder"] = ingredient.sortOrder();
    row["amount"] = textOrNull(ingredient.amount());
    row["unit"] = textOrNull(ingredient.unit());
    row["name"] = text(ingredient.name());
    row["notes"] = textOrNull(ingredient.notes());
    return row;
}

Json serializeStep(const Step &step)
{
    Json row = Json::object();
    row["id"] = text(step.id());
    row["recipeId"] = text(step.recipeId());
    row["sortOrder"] = step.sortOrder();
    row["instruction"] = text(step.instruction());
    row["durationMinutes"] = integerOrNull(step.durationMinutes());
    row["imagePath"] = serverPhoto(step.imageServerPath(), step.imagePath());
    row["notes"] = textOrNull(step.notes());
    return row;
}

// The row has no id, update time or deletion time of its own; it names its two recipes and the
// ingredient, and travels within the recipe's list.
Json serializeRecipeLink(const RecipeLink &link)
{
    Json row = Json::object();
    row["sourceRecipeId"] = text(link.sourceRecipeId());
    row["ingredientId"] = text(link.ingredientId());
    row["linkedRecipeId"] = text(link.linkedRecipeId());
    // A real number even when whole, so the server never takes 1.0 for the integer 1.
    row["scale"] = link.scale();
    row["sortOrder"] = link.sortOrder();
    row["createdAt"] = wireTime(link.createdAt());
    return row;
}

// The stamps come from categoryStamps, because the update time depends on the touched time, which
// is passed separately from the row.
Json serializeCategory(const Category &category, const Stamps &stamps)
{
    Json row = Json::object();
    row["id"] = text(category.id());
    row["name"] = text(category.name());
    row["sortOrder"] = category.sortOrder();
    row["isDefault"] = category.isDefault();
    row["isHidden"] = category.isHidden();
    return stampMembers(std::move(row), stamps, category.deletedAt());
}

namespace {

// One template serves both types because their accessors have the same names. A member that only
// one of them has cannot be added here.
template<typename Row>
Json customTaxonomyRow(const Row &entry, const Stamps &stamps)
{
    Json row = Json::object();
    row["id"] = text(entry.id());
    row["cookbookId"] = text(entry.cookbookId());
    row["name"] = text(entry.name());
    row["emoji"] = text(entry.emoji());
    row["sortOrder"] = entry.sortOrder();
    return stampMembers(std::move(row), stamps, entry.deletedAt());
}

} // namespace

Json serializeCustomCategory(const CustomCategory &category, const Stamps &stamps)
{
    return customTaxonomyRow(category, stamps);
}

Json serializeCustomCourse(const CustomCourse &course, const Stamps &stamps)
{
    return customTaxonomyRow(course, stamps);
}

Json serializeTag(const Tag &tag, const Stamps &stamps)
{
    Json row = Json::object();
    row["id"] = text(tag.id());
    row["name"] = text(tag.name());
    row["color"] = textOrNull(tag.color());
    row["icon"] = textOrNull(tag.icon());
    row["sortOrder"] = tag.sortOrder();
    row["isBuiltIn"] = tag.isBuiltIn();
    return stampMembers(std::move(row), stamps, tag.deletedAt());
}

Json serializeShoppingCategory(const ShoppingCategory &category, const Stamps &stamps)
{
    Json row = Json::object();
    row["id"] = text(category.id());
    row["name"] = text(category.name());
    row["iconName"] = textOrNull(category.iconName());
    row["sortOrder"] = category.sortOrder();
    row["isDefault"] = category.isDefault();
    row["isHidden"] = category.isHidden();
    return stampMembers(std::move(row), stamps, category.deletedAt());
}

Json serializeMealPlan(const MealPlan &plan)
{
    Json row = Json::object();
    row["id"] = text(plan.id());
    // The day is sent as an instant in UTC: a date held as 00:00 on 10 March at UTC+2 is written
    // as 22:00 on 9 March with "Z".
    row["date"] = wireTime(plan.date());
    row["time"] = timeOrNull(plan.time());
    row["name"] = textOrNull(plan.name());
    row["mealType"] = text(plan.mealType());
    row["customMeal"] = textOrNull(plan.customMeal());
    row["recipeId"] = textOrNull(plan.recipeId());
    row["notes"] = textOrNull(plan.notes());
    row["cardColor"] = textOrNull(plan.cardColor());
    row["servings"] = integerOrNull(plan.servings());
    row["alertEnabled"] = plan.alertEnabled();
    row["alertSent"] = plan.alertSent();
    // Meal plans, shopping lists and their items hold their own update time, so they need neither
    // a touched time nor the seed test.
    return stampMembers(std::move(row), { plan.createdAt(), plan.updatedAt() }, plan.deletedAt());
}

Json serializeShoppingList(const ShoppingList &list)
{
    Json row = Json::object();
    row["id"] = text(list.id());
    row["name"] = text(list.name());
    row["color"] = textOrNull(list.color());
    row["isDefault"] = list.isDefault();
    return stampMembers(std::move(row), { list.createdAt(), list.updatedAt() }, list.deletedAt());
}

Json serializeShoppingListItem(const ShoppingListItem &item)
{
    Json row = Json::object();
    row["id"] = text(item.id());
    row["listId"] = text(item.listId());
    row["name"] = text(item.name());
    row["quantity"] = textOrNull(item.quantity());
    row["unit"] = textOrNull(item.unit());
    row["shoppingCategoryId"] = textOrNull(item.shoppingCategoryId());
    row["isChecked"] = item.isChecked();
    row["isFavorite"] = item.isFavorite();
    row["useCount"] = item.useCount();
    row["note"] = textOrNull(item.note());
    row["sortOrder"] = item.sortOrder();
    row["recipeId"] = textOrNull(item.recipeId());
    return stampMembers(std::move(row), { item.createdAt(), item.updatedAt() }, item.deletedAt());
}

// The entity goes out exactly as the journal holds it, with no mapping, so the journal has to use
// the backend's collection names.
Json serializeDeletion(const JournalEntry &entry)
{
    Json row = Json::object();
    row["entity"] = text(entry.entity);
    row["id"] = text(entry.entityId);
    row["deletedAt"] = wireTime(entry.deletedAt);
    return row;
}

// This and the next two functions differ only in the seed map they pick; the map has to belong to
// the row's type, since the row is compared with the seed of the same id.
Stamps categoryStamps(const Category &row, const std::optional<QDateTime> &touched)
{
    return seededStamps(SeededDefaults::categoryRows(), row, touched);
}

Stamps tagStamps(const Tag &row, const std::optional<QDateTime> &touched)
{
    return seededStamps(SeededDefaults::tagRows(), row, touched);
}

Stamps shoppingCategoryStamps(const ShoppingCategory &row, const std::optional<QDateTime> &touched)
{
    return seededStamps(SeededDefaults::shoppingCategoryRows(), row, touched);
}

Stamps plainStamps(const QDateTime &createdAt, const std::optional<QDateTime> &touched)
{
    // A row created on 1 May and touched on 3 May gets those two days; without a touched time both
    // stamps are 1 May.
    return { createdAt, touched.value_or(createdAt) };
}

QString pageTokenQuery(const QString &token)
{
    // Form encoding: the unreserved characters stay, a blank becomes "+", everything else (a "+" too)
    // is percent-encoded from UTF-8. QUrlQuery would write a blank as %20 and leave "+" alone, which a
    // form decoder reads back as a blank.
    QByteArray encoded = QUrl::toPercentEncoding(token);
    // Only blanks are hit: a "%20" already in the token has become "%2520" by now, which does not
    // contain "%20". The token "a b+c" goes from "a%20b%2Bc" to "a+b%2Bc".
    encoded.replace("%20", "+");
    return u"pageToken="_s + QString::fromLatin1(encoded);
}

// The elements are copied, so the result may outlive the page. It can be shorter than the array:
// [{"id": "a"}, 3, null] gives one row, and nothing reports the other two.
QList<Json> rows(const Json &page, std::string_view member)
{
    QList<Json> result;
    if (!page.is_object()) {
        return result;
    }
    const auto list = page.find(member);
    if (list == page.end() || !list->is_array()) {
        return result;
    }
    for (const Json &element : *list) {
        if (element.is_object()) {
            result.append(element);
        }
    }
    return result;
}

// The fallback also replaces a null or unreadable time, so a caller cannot tell these from an
// absent member; optionalTimeAt at least shows that no time was read.
QDateTime timeAt(const Json &row, std::string_view member, const QDateTime &fallback)
{
    return optionalTimeAt(row, member).value_or(fallback);
}

std::optional<QDateTime> optionalTimeAt(const Json &row, std::string_view member)
{
    if (!row.is_object()) {
        return std::nullopt;
    }
    const auto value = row.find(member);
    if (value == row.end()) {
        return std::nullopt;
    }
    // A null needs no test of its own, as timeFrom gives nothing for it. Text and integer
    // milliseconds are both accepted here.
    return timeFrom(*value);
}

QString withoutOwner(const QString &id)
{
    // The last colon counts, so "a:b:c" gives "c"; an id that ends in a colon gives an empty text.
    const qsizetype colon = id.lastIndexOf(u':');
    return colon < 0 ? id : id.mid(colon + 1);
}

// Nothing and an empty list are different answers: {"recipeTags": []} gives an empty list, a
// recipe without either member gives nothing. With {"recipeTags": null, "tags": ["a"]} the second
// name is read and gives "a".
std::optional<QStringList> recipeTagIds(const Json &recipe)
{
    const Json *list = aliasedMember(recipe, "recipeTags", "tags");
    if (list == nullptr || !list->is_array()) {
        return std::nullopt;
    }
    QStringList ids;
    for (const Json &element : *list) {
        // Both element forms may be mixed in one list: ["a", {"tagId": "b"}] gives "a" and "b".
        // Order and duplicates are kept.
        if (element.is_string()) {
            ids.append(toQString(element));
        } else if (const std::optional<QString> tagId = stringAt(element, "tagId")) {
            ids.append(*tagId);
        }
    }
    return ids;
}

// Follows the same rule as recipeTagIds: an empty array gives an empty list, while a missing list
// or one of the wrong kind gives nothing. The rows are copies, and their members are not checked
// here.
std::optional<QList<Json>> recipeLinkRows(const Json &recipe)
{
    const Json *list = aliasedMember(recipe, "sourceLinks", "recipeLinks");
    if (list == nullptr || !list->is_array()) {
        return std::nullopt;
    }
    QList<Json> links;
    for (const Json &element : *list) {
        if (element.is_object()) {
            links.append(element);
        }
    }
    return links;
}

} // namespace bw::sync::wire
