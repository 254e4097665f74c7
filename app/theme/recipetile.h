#pragma once

#include "app/theme/argb.h"
#include <QString>

#include <array>

namespace bw {

// The generated picture of a recipe that has no photo. The same title, course and category always give
// the same tile.
struct RecipeTile
{
    // The gradient: the base colour, then its darkened form.
    std::array<Argb, 2> colors {};
    // The standard icon-font name of the symbol the course or category suggests, such as
    // "ramen_dining"; empty when they suggest none, and the letter is shown instead.
    QString glyph;
    // The title's first character, upper-cased; "?" for a title of white space alone.
    QString letter;

    friend bool operator==(const RecipeTile &, const RecipeTile &) = default;
};

// The colour depends on the title alone, ignoring letter case; the glyph comes from the course, else
// from the category. An empty course or category suggests nothing.
[[nodiscard]] RecipeTile generateRecipeTile(const QString &title, const QString &course = {}, const QString &category = {});

// The seven base colours of the tiles: dark, muted hues from red to green.
[[nodiscard]] const std::array<Argb, 7> &recipeTilePalette();

} // namespace bw
