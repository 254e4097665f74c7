/*
 * Turns a stored recipe into the value a view asks for by role, and names those roles for QML. The
 * two functions have to be kept in step: a role without a name cannot be bound by name, and a
 * named role without a case in data reads as null.
 */
#include "app/ui/screens/recipe/collections/reciperowroles.h"

#include "app/database/tables/recipes.h"

#include <optional>

namespace bw::recipeRows {

namespace {

// Keeps an absent value apart from a zero or empty one: an optional holding 0 gives 0, an empty
// optional an invalid QVariant.
template<typename T>
QVariant nullWhenAbsent(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

QVariant data(const Recipe &recipe, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return recipe.title();
    case RecipeIdRole:
        return recipe.id();
    case DescriptionRole:
        return nullWhenAbsent(recipe.description());
    case ServingsRole:
        return nullWhenAbsent(recipe.servings());
    case PrepTimeMinutesRole:
        return nullWhenAbsent(recipe.prepTimeMinutes());
    case CookTimeMinutesRole:
        return nullWhenAbsent(recipe.cookTimeMinutes());
    case ImagePathRole:
        return nullWhenAbsent(recipe.imagePath());
    case CourseIdRole:
        return nullWhenAbsent(recipe.courseId());
    case CategoryIdRole:
        return nullWhenAbsent(recipe.categoryId());
    case RatingRole:
        return nullWhenAbsent(recipe.rating());
    case IsFavoriteRole:
        return recipe.isFavorite();
    case CookbookIdRole:
        return recipe.cookbookId();
    default:
        return {};
    }
}

// Delegates bind to these strings, so renaming one breaks its bindings without a compile error.
// The display role has no name here; QML reaches the same text as "title".
QHash<int, QByteArray> roleNames()
{
    return {
        { RecipeIdRole, "recipeId" },
        { TitleRole, "title" },
        { DescriptionRole, "description" },
        { ServingsRole, "servings" },
        { PrepTimeMinutesRole, "prepTimeMinutes" },
        { CookTimeMinutesRole, "cookTimeMinutes" },
        { ImagePathRole, "imagePath" },
        { CourseIdRole, "courseId" },
        { CategoryIdRole, "categoryId" },
        { RatingRole, "rating" },
        { IsFavoriteRole, "isFavorite" },
        { CookbookIdRole, "cookbookId" },
    };
}

} // namespace bw::recipeRows
