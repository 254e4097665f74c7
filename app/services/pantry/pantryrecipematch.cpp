/*
 * Scores recipes against the pantry and puts them in order. matchRecipe sorts each distinct
 * ingredient line into basic, covered, missing or optional, and records counts along with the
 * lines and foods behind them. The methods of PantryRecipeMatch derive readiness, coverage and
 * shopping lines from that record. rankRecipesByPantry runs one matcher over the whole library, so
 * answers about a food are reused between recipes, then sorts with comparePantryMatches. The
 * filter and scope functions afterwards narrow a ranked list without changing its order.
 */
#include "app/services/pantry/pantryrecipematch.h"

#include "app/data/categorydata.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace bw::pantry {

namespace {

// The words of phrases as the line wrote them, else their keys.
QStringList writtenWords(const IngredientKey &key, const QList<FoodPhrase> &phrases)
{
    QStringList words;
    words.reserve(phrases.size());
    for (const FoodPhrase &phrase : phrases) {
        const QString written = key.displayOf(phrase.key());
        // Null means the line has no wording of its own for the phrase; an empty but non-null text
        // would be kept.
        words.append(written.isNull() ? phrase.key() : written);
    }
    return words;
}

// A three-way comparison for ascending order; callers swap the arguments to put larger values
// first.
template<typename Compare>
int compareBy(const Compare &a, const Compare &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

bool PantryRecipeMatch::readyNow() const
{
    // Reads the count, not missingLines, because rankRecipesByPantry empties that list for some
    // matches. A recipe with nothing but ignored lines is not ready.
    return missingLineCount == 0 && (countedLines > 0 || basicLines > 0);
}

bool PantryRecipeMatch::usesPantry() const
{
    // readyNow() brings in recipes made wholly of basics, which have no covered lines.
    return coveredLines > 0 || readyNow();
}

double PantryRecipeMatch::coverage() const
{
    // Basics stay out of the ratio: 3 covered of 4 counted lines gives 0.75 however many basics
    // there are. Without counted lines this also avoids dividing by zero.
    if (countedLines == 0) {
        return basicLines > 0 ? 1.0 : 0.0;
    }
    return double(coveredLines) / double(countedLines);
}

QList<LibraryIngredient> PantryRecipeMatch::missingIngredients() const
{
    QList<LibraryIngredient> lines;
    lines.reserve(missingLines.size());
    for (const MissingLine &missing : missingLines) {
        lines.append(missing.line);
    }
    return lines;
}

QStringList PantryRecipeMatch::missingFoods() const
{
    QStringList foods;
    QSet<QString> seen;
    for (const MissingLine &missing : missingLines) {
        for (const QString &word : missing.missingWords) {
            // Compared without regard to case, keeping the spelling that came first.
            if (!seen.contains(word.toLower())) {
                seen.insert(word.toLower());
                foods.append(word);
            }
        }
    }
    return foods;
}

QStringList PantryRecipeMatch::pantryItemsUsed() const
{
    QStringList items;
    for (const PantryUse &use : fromPantry) {
        for (const QString &item : use.pantryItems) {
            if (!items.contains(item)) {
                items.append(item);
            }
        }
    }
    return items;
}

QList<LibraryIngredient> PantryRecipeMatch::toBuy() const
{
    QList<LibraryIngredient> lines;
    for (const MissingLine &missing : missingLines) {
        // A line with some of its foods on hand is replaced by one new line per missing food; with
        // none on hand, the original line is kept whole.
        if (!missing.partlyOnHand) {
            lines.append(missing.line);
            continue;
        }
        for (const QString &word : missing.missingWords) {
            lines.append(LibraryIngredient::ofName(word));
        }
    }
    return lines;
}

// The recipe must not be null. Passing the same matcher for many recipes saves work, since it
// remembers its answers.
PantryRecipeMatch matchRecipe(const std::shared_ptr<const LibraryRecipe> &recipe, PantryMatcher &matcher)
{
    PantryRecipeMatch match;
    match.libraryRecipe = recipe;
    // A recipe has a dozen lines or so: a list searched in order costs less than a hash.
    QVarLengthArray<QStringView, 24> countedSignatures;
    QVarLengthArray<QStringView, 8> ignoredSignatures;
    QSet<QString> optionalSeen;
    for (const LibraryIngredient &line : recipe->ingredients) {
        const IngredientKey &key = line.ingredientKey();
        if (key.alternatives.isEmpty()) {
            continue;
        }
        IngredientCover cover = matcher.coverOf(key);
        // An optional section turns covered and missing lines into ignored ones, while a basic
        // stays basic, as in coverOf.
        if (line.inOptionalSection && cover != IngredientCover::Basic) {
            cover = IngredientCover::Ignored;
        }
        const QStringView signature = line.signature;
        if (cover == IngredientCover::Ignored) {
            // Ignored and counted lines keep separate signature lists, so an optional line does
            // not hide a required one with the same signature.
            if (ignoredSignatures.contains(signature)) {
                continue;
            }
            ignoredSignatures.append(signature);
            const QList<FoodPhrase> missing = matcher.missingFoodsFor(key);
            if (missing.isEmpty()) {
                // An optional line on hand shows the items it uses but leaves the counts alone, so
                // it affects neither coverage() nor usesPantry().
                if (QStringList items = matcher.pantryItemsFor(key); !items.isEmpty()) {
                    match.fromPantry.append({ line, std::move(items) });
                }
                continue;
            }
            for (const QString &name : writtenWords(key, missing)) {
                if (!optionalSeen.contains(name.toLower())) {
                    optionalSeen.insert(name.toLower());
                    match.optionalMissing.append(name);
                }
            }
            continue;
        }
        if (countedSignatures.contains(signature)) {
            continue;
        }
        countedSignatures.append(signature);
        switch (cover) {
        case IngredientCover::Basic:
            ++match.basicLines;
            break;
        case IngredientCover::Covered:
            ++match.countedLines;
            ++match.coveredLines;
            match.fromPantry.append({ line, matcher.pantryItemsFor(key) });
            break;
        case IngredientCover::Missing: {
            ++match.countedLines;
            const std::optional<QList<FoodPhrase>> closest = matcher.closestAlternative(key);
            const QList<FoodPhrase> missing = matcher.missingFoodsFor(key);
            // Both calls settle on the same alternative, so fewer missing phrases than it holds
            // means part of it is on hand: 1 missing of 3 is partly on hand, 3 of 3 is not.
            match.missingLines.append({ line, writtenWords(key, missing), closest && missing.size() < closest->size() });
            break;
        }
        case IngredientCover::Ignored:
            break;
        }
    }
    // Waits until the loop is done because a required line may come after the optional one naming
    // the same food. A food then shows as required, not as both.
    if (!match.optionalMissing.isEmpty() && !match.missingLines.isEmpty()) {
        QSet<QString> requiredMissing;
        for (const MissingLine &missing : match.missingLines) {
            for (const QString &word : missing.missingWords) {
                requiredMissing.insert(word.toLower());
            }
        }
        match.optionalMissing.removeIf([&requiredMissing](const QString &name) { return requiredMissing.contains(name.toLower()); });
    }
    match.missingLineCount = int(match.missingLines.size());
    return match;
}

// Negative puts a first. Ready recipes lead, then come coverage, missing lines, covered lines,
// favourites and title, with the id as the last tie-break. Both matches must hold a recipe.
int comparePantryMatches(const PantryRecipeMatch &a, const PantryRecipeMatch &b)
{
    if (a.readyNow() != b.readyNow()) {
        return a.readyNow() ? -1 : 1;
    }
    // Swapped arguments put higher coverage first: a at 0.75 and b at 0.5 compare as 0.5 < 0.75,
    // giving -1.
    if (const int byCoverage = compareBy(b.coverage(), a.coverage()); byCoverage != 0) {
        return byCoverage;
    }
    // Parts equal ratios: 1 of 2 covered, with one line missing, comes before 2 of 4, with two.
    if (const int byMissing = compareBy(a.missingLineCount, b.missingLineCount); byMissing != 0) {
        return byMissing;
    }
    // Matters when nothing is missing, where 5 of 5 comes before 3 of 3.
    if (const int byCovered = compareBy(b.coveredLines, a.coveredLines); byCovered != 0) {
        return byCovered;
    }
    const LibraryRecipe &recipeA = *a.libraryRecipe;
    const LibraryRecipe &recipeB = *b.libraryRecipe;
    if (recipeA.anyFavourite != recipeB.anyFavourite) {
        return recipeA.anyFavourite ? -1 : 1;
    }
    if (const int byTitle = QString::compare(recipeA.lowerTitle, recipeB.lowerTitle); byTitle != 0) {
        return byTitle < 0 ? -1 : 1;
    }
    return QString::compare(recipeA.recipe.id(), recipeB.recipe.id());
}

QList<PantryRecipeMatch> rankRecipesByPantry(const RecipeLibrary &library, PantryMatcher &matcher)
{
    QList<PantryRecipeMatch> matches;
    matches.reserve(library.recipes.size());
    for (const std::shared_ptr<const LibraryRecipe> &recipe : library.recipes) {
        PantryRecipeMatch match = matchRecipe(recipe, matcher);
        // Such recipes stay in the result but give up their detail lists. The counts must stay, as
        // the sort below reads them.
        if (!match.usesPantry()) {
            match.missingLines = {};
            match.fromPantry = {};
            match.optionalMissing = {};
        }
        matches.append(std::move(match));
    }
    std::sort(matches.begin(), matches.end(), [](const PantryRecipeMatch &a, const PantryRecipeMatch &b) { return comparePantryMatches(a, b) < 0; });
    return matches;
}

bool pantryFilterAccepts(PantryFilter filter, const PantryRecipeMatch &match)
{
    switch (filter) {
    case PantryFilter::All:
        return match.usesPantry();
    case PantryFilter::ReadyNow:
        return match.readyNow();
    case PantryFilter::MissingFew:
        // Needs a covered line, so a recipe that has just its basics on hand is not offered as
        // nearly ready.
        return (match.missingLineCount == 1 || match.missingLineCount == 2) && match.coveredLines > 0;
    }
    return false;
}

QList<PantryRecipeMatch> pantryMatchesInScope(
    const QList<PantryRecipeMatch> &matches, const std::optional<QString> &cookbookId, const std::optional<QString> &courseKey)
{
    QList<PantryRecipeMatch> scoped;
    for (const PantryRecipeMatch &match : matches) {
        if (!match.usesPantry()) {
            continue;
        }
        if (cookbookId && !match.libraryRecipe->cookbookIds.contains(*cookbookId)) {
            continue;
        }
        // Just the recipe's side is made canonical here, so courseKey must already be a result of
        // canonicalCourseKey. A recipe without a course gives nothing and so fails any course
        // asked for.
        if (courseKey && canonicalCourseKey(match.libraryRecipe->recipe.courseId()) != courseKey) {
            continue;
        }
        scoped.append(match);
    }
    return scoped;
}

std::optional<QString> canonicalCourseKey(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    const QString key = text->trimmed().toLower();
    if (key.isEmpty()) {
        return std::nullopt;
    }
    for (const Course &course : CourseData::courses()) {
        if (key == course.id || key == course.name.toString().toLower()) {
            return course.id.toString();
        }
    }
    // Text that matches no known course becomes its own key, so " Tapas " and "tapas" still fall
    // together.
    return key;
}

} // namespace bw::pantry
