#pragma once

#include "app/services/pantry/pantrymatcher.h"
#include "app/services/pantry/recipelibrary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// How the pantry covers each recipe of the library: what is on hand, what is missing, what would have
// to be bought, ranked ready recipes first. Pure functions over values; the matcher given belongs to
// the calling thread.
namespace bw::pantry {

// A missing line: the words of its closest alternative that the pantry lacks.
struct MissingLine
{
    LibraryIngredient line;
    // Each phrase of the closest alternative not on hand, as the line wrote it (else its key).
    QStringList missingWords;
    // Some phrase of that alternative is on hand ("salt and butter" with salt a basic).
    bool partlyOnHand = false;
};

// A line the pantry serves, with the names of the items that serve it.
struct PantryUse
{
    LibraryIngredient line;
    QStringList pantryItems;
};

struct PantryRecipeMatch
{
    std::shared_ptr<const LibraryRecipe> libraryRecipe;
    // Distinct lines (by signature) that count: covered plus missing.
    int countedLines = 0;
    int coveredLines = 0;
    int basicLines = 0;
    // Distinct lines that count and are missing; what missingLines list, but for a match kept as its
    // counts alone (see rankRecipesByPantry).
    int missingLineCount = 0;
    // In recipe order.
    QList<MissingLine> missingLines;
    // Every covered line, and every optional line whose food is wholly on hand.
    QList<PantryUse> fromPantry;
    // Foods missing only for optional lines, distinct ignoring case.
    QStringList optionalMissing;

    // Nothing missing, and something that counts or is a basic.
    [[nodiscard]] bool readyNow() const;
    [[nodiscard]] bool usesPantry() const;
    // Covered lines over counted lines; without counted lines 1 when some line is a basic, else 0.
    [[nodiscard]] double coverage() const;
    [[nodiscard]] QList<LibraryIngredient> missingIngredients() const;
    // The missing words of every missing line in order, the first of words equal but for case.
    [[nodiscard]] QStringList missingFoods() const;
    // The pantry items of fromPantry in order, each once.
    [[nodiscard]] QStringList pantryItemsUsed() const;
    // What to buy: each missing line whole, or for a line partly on hand a bare line per missing word.
    [[nodiscard]] QList<LibraryIngredient> toBuy() const;
};

[[nodiscard]] PantryRecipeMatch matchRecipe(const std::shared_ptr<const LibraryRecipe> &recipe, PantryMatcher &matcher);

// Ready recipes first, then higher coverage, fewer missing lines, more covered lines, a favourite copy,
// the title in lower case (by UTF-16 code units, the same in every locale), the id. Negative when a
// comes first.
[[nodiscard]] int comparePantryMatches(const PantryRecipeMatch &a, const PantryRecipeMatch &b);

// Every recipe of the library matched, in the order of comparePantryMatches. A match that does not use
// the pantry keeps its counts alone, without its lines, words and items: nothing lists it, and at
// 100,000 recipes with a nearly empty pantry its missing lines would hold a copy of every line.
[[nodiscard]] QList<PantryRecipeMatch> rankRecipesByPantry(const RecipeLibrary &library, PantryMatcher &matcher);

enum class PantryFilter { All, ReadyNow, MissingFew };

// All: the recipe uses the pantry; ReadyNow: it is ready; MissingFew: one or two lines are missing and
// at least one is covered.
[[nodiscard]] bool pantryFilterAccepts(PantryFilter filter, const PantryRecipeMatch &match);

// The matches, in their order, that use the pantry, within a cookbook's copies and of a course (by
// canonicalCourseKey) when those are given.
[[nodiscard]] QList<PantryRecipeMatch> pantryMatchesInScope(
    const QList<PantryRecipeMatch> &matches, const std::optional<QString> &cookbookId, const std::optional<QString> &courseKey);

// The course a recipe's course text stands for: a built-in course by its id or English name in any
// case ("Main Dish" gives "main"), else the text itself trimmed and in lower case ("Soup" gives
// "soup"); nothing for an absent or blank text.
[[nodiscard]] std::optional<QString> canonicalCourseKey(const std::optional<QString> &text);

} // namespace bw::pantry
