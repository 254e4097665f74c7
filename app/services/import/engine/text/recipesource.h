#pragma once

#include <QString>

#include <optional>

// Where a recipe came from, as every reader of other programs' files and JSON records it. A recipe's
// source is a web link or a plain text ("Grandma", "Joy of Cooking p. 212"), which the recipe screen
// shows without a link; a link of another kind (javascript:, file:, data:) is never a recipe's source
// and is kept in the notes instead.
namespace bw::recipetext {

struct RecipeSource
{
    std::optional<QString> sourceUrl;
    std::optional<QString> note; // "Source: …" lines for what the source does not hold

    friend bool operator==(const RecipeSource &, const RecipeSource &) = default;
};

// The source of a recipe from the text of its link field and its source text (a name, a book or a
// link), either absent or blank when there is none. The link is the source, or the source text when
// there is no link (or the link is a plain text and the source text a web link); the source text
// beside a link is a note unless the link already names it (its letters and digits occur in the
// link's).
[[nodiscard]] RecipeSource recipeSource(const std::optional<QString> &link, const std::optional<QString> &source);

} // namespace bw::recipetext
