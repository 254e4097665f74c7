#pragma once

#include <QString>

#include <optional>

// Course words of imported recipes ("Main Course", "Desserts", "Cocktails") as built-in course ids.
namespace bw::recipetext {

// The built-in course id that the text names, or nothing: a course id, one of the course synonyms
// (whole text), or a course id followed by an optional "s"/"es" and no further lower-case letter
// ("side dishes", "breakfast & brunch", "main-dish"). Letter case and surrounding blanks do not count;
// "snacking" and "sidebar" name none.
[[nodiscard]] std::optional<QString> mapToCourseId(const QString &text);

} // namespace bw::recipetext
