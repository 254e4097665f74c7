/*
 * Finds mentions of other recipes in ingredient names and stores a link for each one that matches
 * a title in the same cookbook. The candidates are read once; then each ingredient goes through
 * extraction, matching, a check for an existing link and the insert. Its brackets are removed
 * last, because they are what the extraction looks for. The titles of newly linked recipes are
 * collected for the caller.
 */
#include "app/database/subrecipeautolinker.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipelinks.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// "[[Pizza Dough]]" captures "Pizza Dough". The pattern serves both to find references and to
// unbracket names, so the two agree on what a bracketed title is.
const EcmaRegExp &wikiLinkPattern()
{
    static const EcmaRegExp pattern(uR"(\[\[([^\]]+)\]\])");
    return pattern;
}

// "see the Pizza Dough recipe", "use my Pesto recipe", "from the Stock recipe": the shortest title of
// ASCII word characters, space, "-" and "&" that "recipe" follows.
const EcmaRegExp &naturalReferencePattern()
{
    // The capture is 3 to 41 characters long, one letter and 2 to 40 more. As case is ignored, the
    // letter may be lower case.
    static const EcmaRegExp pattern(uR"(\b(?:see|use(?:\s+the)?|from)\s+(?:my\s+|the\s+)?([A-Z][\w\s\-&]{2,40}?)\s+recipe\b)", EcmaFlag::IgnoreCase);
    return pattern;
}

// References and titles must both pass through here before they are compared.
QString comparisonKey(const QString &text)
{
    return detail::trimmed(text.toLower()).toString();
}

QSet<QString> wordsOf(const QString &key)
{
    static const EcmaRegExp whiteSpace(uR"(\s+)");
    const QStringList words = whiteSpace.split(key);
    return QSet<QString>(words.cbegin(), words.cend());
}

// Containment alone would pair "ham" with "graham crackers"; the shared whole word rules that out.
// "pesto" and "basil pesto" pass both tests.
bool isNearMatch(const QString &key, const QString &title)
{
    return (title.contains(key) || key.contains(title)) && wordsOf(key).intersects(wordsOf(title));
}

void appendCaptures(const EcmaRegExp &pattern, const QString &text, QStringList &references)
{
    for (const QRegularExpressionMatch &match : pattern.matchAll(text)) {
        const QString reference = detail::trimmed(match.captured(1)).toString();
        // Duplicates are dropped by exact spelling, so "Pesto" and "pesto" both stay; the link
        // check in linkReferences stops the second from being linked again.
        if (!reference.isEmpty() && !references.contains(reference)) {
            references.append(reference);
        }
    }
}

bool linkExists(Executor &executor, const QString &sourceRecipeId, const QString &ingredientId, const QString &linkedRecipeId)
{
    return executor
        .selectFirst(u"SELECT 1 FROM recipe_links WHERE source_recipe_id = ? AND ingredient_id = ? AND linked_recipe_id = ?"_s,
            { sourceRecipeId, ingredientId, linkedRecipeId })
        .has_value();
}

} // namespace

// The arguments are captured by value, so the work does not depend on the caller's objects
// outliving the call.
QCoro::Task<AutoLinkResult> SubRecipeAutoLinker::autoLinkIngredients(
    const QString &cookbookId, AppDatabase &database, const QList<Ingredient> &ingredients, const QString &recipeId)
{
    // No transaction: the statements run one at a time, as the run goes.
    return database.run([cookbookId, ingredients, recipeId](Executor &executor) { return autoLinkIngredients(executor, cookbookId, ingredients, recipeId); });
}

AutoLinkResult SubRecipeAutoLinker::autoLinkIngredients(
    Executor &executor, const QString &cookbookId, const QList<Ingredient> &ingredients, const QString &recipeId)
{
    // Read once; trashed recipes are never linked.
    const QList<Recipe> candidates = RecipesTable::select(executor, u"WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { cookbookId });
    AutoLinkResult result;
    for (const Ingredient &ingredient : ingredients) {
        linkReferences(executor, ingredient, candidates, recipeId, result.linkedTitles);
    }
    return result;
}

void SubRecipeAutoLinker::linkReferences(
    Executor &executor, const Ingredient &ingredient, const QList<Recipe> &candidates, const QString &recipeId, QStringList &linkedTitles)
{
    const QStringList references = extractReferences(ingredient.name());
    // A name without a usable reference is left as it is, even "[[ ]]", whose capture is empty
    // once trimmed.
    if (references.isEmpty()) {
        return;
    }
    for (const QString &reference : references) {
        const std::optional<Recipe> match = findBestMatch(reference, candidates, recipeId);
        // The query runs for each reference and so sees rows inserted earlier in this loop. Two
        // references to one recipe give one link and one title, and a repeated run adds no
        // duplicates.
        if (!match || linkExists(executor, recipeId, ingredient.id(), match->id())) {
            continue;
        }
        // scale, sort_order and created_at take their column defaults.
        RecipeLinksTable::insert(executor, { .sourceRecipeId = recipeId, .ingredientId = ingredient.id(), .linkedRecipeId = match->id() });
        linkedTitles.append(match->title());
    }
    // This also happens when no recipe matched: "[[Pesto]] sauce" becomes "Pesto sauce", and a
    // later run no longer finds that reference by its brackets.
    unbracketName(executor, ingredient);
}

void SubRecipeAutoLinker::unbracketName(Executor &executor, const Ingredient &ingredient)
{
    const QString name = wikiLinkPattern().replaceAll(ingredient.name(), u"$1"_s);
    // Names that matched only by a phrase such as "see the Stock recipe" do not change, so they
    // cause no write.
    if (name != ingredient.name()) {
        IngredientsTable::update(executor, { .name = name }, u"id = ?"_s, { ingredient.id() });
    }
}

// Bracketed titles come first and are therefore linked first. "see the [[Pesto]] recipe" gives one
// reference, since the phrase pattern does not accept brackets.
QStringList SubRecipeAutoLinker::extractReferences(const QString &text)
{
    QStringList references;
    appendCaptures(wikiLinkPattern(), text, references);
    appendCaptures(naturalReferencePattern(), text, references);
    return references;
}

// The excluded recipe is the one that owns the ingredient, which keeps a recipe from linking to
// itself.
std::optional<Recipe> SubRecipeAutoLinker::findBestMatch(const QString &reference, const QList<Recipe> &candidates, const QString &excludedRecipeId)
{
    const QString key = comparisonKey(reference);
    const auto firstPassing = [&](auto &&passes) -> std::optional<Recipe> {
        for (const Recipe &candidate : candidates) {
            if (candidate.id() != excludedRecipeId && passes(comparisonKey(candidate.title()))) {
                return candidate;
            }
        }
        return std::nullopt;
    };
    // All candidates are tried for equality before any near match, so "pesto" finds "Pesto" even
    // when "Basil Pesto" comes earlier in the list. Among near matches the first in list order
    // wins.
    if (std::optional<Recipe> exact = firstPassing([&key](const QString &title) { return title == key; })) {
        return exact;
    }
    return firstPassing([&key](const QString &title) { return isNearMatch(key, title); });
}

} // namespace bw
