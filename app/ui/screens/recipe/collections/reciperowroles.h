#pragma once

#include "app/database/tables/recipes.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>

namespace bw {

// What a list of recipes tells its views of each row, the same for every recipe list of the library.
namespace recipeRows {

enum Role {
    RecipeIdRole = Qt::UserRole + 1,
    // As stored; the views clean it for display.
    TitleRole,
    // The rest are null when the recipe has none.
    DescriptionRole,
    ServingsRole,
    PrepTimeMinutesRole,
    CookTimeMinutesRole,
    ImagePathRole,
    CourseIdRole,
    CategoryIdRole,
    RatingRole,
    IsFavoriteRole,
    CookbookIdRole,
};

// The recipe's value for the role (the display role is the title); null for a role of no list.
[[nodiscard]] QVariant data(const Recipe &recipe, int role);
[[nodiscard]] QHash<int, QByteArray> roleNames();

} // namespace recipeRows
} // namespace bw
