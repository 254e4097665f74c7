#pragma once

#include "app/models/importedrecipe.h"

#include <QString>

#include <optional>

// The built-in course and category a recipe's title says it belongs to: "Chicken Pot Pie" is a
// casserole and a main dish, "Pancakes" a breakfast of no category, "Breakfast Burrito" a burrito eaten
// for breakfast.
namespace bw::recipetext {

// What a title (and, for the course alone, a description) says of a recipe's course and category.
struct CourseAndCategory
{
    // Whether the title names a dish. Then course and category are the recipe's new values, an absent
    // one included; otherwise a course found is to be set and the category left as it was.
    bool namesDish = false;
    std::optional<QString> course; // a built-in course id
    std::optional<QString> category; // a built-in category id

    friend bool operator==(const CourseAndCategory &, const CourseAndCategory &) = default;
};

// Reads the first 200 characters of the title; a course word in the title ("Breakfast Burrito") wins
// over the dish's own course, and the description is asked for a course only when the title names no dish.
[[nodiscard]] CourseAndCategory suggestCourseAndCategory(const QString &title, const std::optional<QString> &description);

// Sets the suggested course and, when the title names a dish, the suggested category of a recipe that
// is being assembled, from its title and details.description. A caller that wants to keep a course it
// already has saves it before and restores it after.
void detectCourseAndCategory(const QString &title, ImportedRecipeDetails &details);

} // namespace bw::recipetext
