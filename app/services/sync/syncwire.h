#pragma once

#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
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

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <optional>

// The rows of the synchronised collections as the backend reads and writes them: JSON objects with
// camel-case members in a fixed order and UTC ISO-8601 times (isoUtc). The push writes them; the apply
// of pulled pages and of family-shared content reads them back with the readers below.
namespace bw::sync::wire {

// "createdAt" and "updatedAt" of a small-table row.
struct Stamps
{
    QDateTime createdAt;
    QDateTime updatedAt;
};

// The cover a cookbook shares: its server photo path; else its photo when that is a server photo path
// or a web address ("http..."); else none. A local file is never sent.
[[nodiscard]] std::optional<QString> sharedCover(const Cookbook &cookbook);

[[nodiscard]] Json serializeCookbook(const Cookbook &cookbook);
// The 20 members of the recipe row, without its four child lists.
[[nodiscard]] Json serializeRecipe(const Recipe &recipe);
// The recipe row with "ingredients", "steps" (each in ascending sort order as given), "tags" and
// "recipeLinks" appended.
[[nodiscard]] Json serializeRecipeWithChildren(
    const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps, const QStringList &tagIds, const QList<RecipeLink> &links);
[[nodiscard]] Json serializeIngredient(const Ingredient &ingredient);
[[nodiscard]] Json serializeStep(const Step &step);
[[nodiscard]] Json serializeRecipeLink(const RecipeLink &link);
[[nodiscard]] Json serializeCategory(const Category &category, const Stamps &stamps);
// Custom categories and custom courses share one row form.
[[nodiscard]] Json serializeCustomCategory(const CustomCategory &category, const Stamps &stamps);
[[nodiscard]] Json serializeCustomCourse(const CustomCourse &course, const Stamps &stamps);
[[nodiscard]] Json serializeTag(const Tag &tag, const Stamps &stamps);
[[nodiscard]] Json serializeShoppingCategory(const ShoppingCategory &category, const Stamps &stamps);
[[nodiscard]] Json serializeMealPlan(const MealPlan &plan);
[[nodiscard]] Json serializeShoppingList(const ShoppingList &list);
[[nodiscard]] Json serializeShoppingListItem(const ShoppingListItem &item);
// {"entity", "id", "deletedAt"}; the journal's parent id is not sent.
[[nodiscard]] Json serializeDeletion(const JournalEntry &entry);

// The stamps of a category, tag or shopping category: both at the epoch when the row has no touched
// time, its seed id names a seeded row and it still equals that seed; else its creation time and, as
// update time, its touched time or else its creation time. Custom categories and courses take
// plainStamps, without the seed test.
[[nodiscard]] Stamps categoryStamps(const Category &row, const std::optional<QDateTime> &touched);
[[nodiscard]] Stamps tagStamps(const Tag &row, const std::optional<QDateTime> &touched);
[[nodiscard]] Stamps shoppingCategoryStamps(const ShoppingCategory &row, const std::optional<QDateTime> &touched);
[[nodiscard]] Stamps plainStamps(const QDateTime &createdAt, const std::optional<QDateTime> &touched);

// The page request's query: "pageToken=" and the token form-encoded (a blank as "+", "+" as "%2B").
[[nodiscard]] QString pageTokenQuery(const QString &token);

// Readers of arriving rows.
// The array member's elements that are objects (others are passed over); empty when absent or not an
// array.
[[nodiscard]] QList<Json> rows(const Json &page, std::string_view member);
// A time member; a missing or unreadable one gives the fallback.
[[nodiscard]] QDateTime timeAt(const Json &row, std::string_view member, const QDateTime &fallback);
// A time member that may be null: nothing when absent, null or unreadable.
[[nodiscard]] std::optional<QDateTime> optionalTimeAt(const Json &row, std::string_view member);
// The part of an owner-qualified id after its last ":" (the whole id when it has none).
[[nodiscard]] QString withoutOwner(const QString &id);
// The tag ids of an arriving recipe: "recipeTags" when present and not null (texts, or objects with
// "tagId"; other elements are passed over), else "tags"; nothing when the list taken is not an array.
[[nodiscard]] std::optional<QStringList> recipeTagIds(const Json &recipe);
// The link rows of an arriving recipe (its objects): "sourceLinks" when present and not null, else
// "recipeLinks"; nothing when the list taken is not an array.
[[nodiscard]] std::optional<QList<Json>> recipeLinkRows(const Json &recipe);

} // namespace bw::sync::wire
