#pragma once

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
class Executor;

// What one run of the auto-linker linked.
struct AutoLinkResult
{
    // The titles of the recipes linked, in the order the links were made; a recipe linked from two
    // ingredients is listed twice.
    QStringList linkedTitles;

    friend bool operator==(const AutoLinkResult &, const AutoLinkResult &) = default;
};

// Finds the recipes that the ingredient lines of a saved recipe refer to, by title between double
// square brackets ("2 cups [[Pizza Dough]]") or in words ("see the Pizza Dough recipe"), and links
// each one found among the live recipes of the same cookbook as a sub-recipe of its ingredient. The
// brackets are taken out of the ingredient names, leaving the titles as plain text.
//
// Statements run one at a time outside a transaction, and nothing is caught: a failure ends the run,
// and the links made before it stay.
class SubRecipeAutoLinker
{
public:
    SubRecipeAutoLinker() = delete;

    // Links the references of the ingredients of recipeId (its rows, in list order) to recipes of the
    // cookbook; a link that exists already is neither made nor counted again.
    [[nodiscard]] static QCoro::Task<AutoLinkResult> autoLinkIngredients(
        const QString &cookbookId, AppDatabase &database, const QList<Ingredient> &ingredients, const QString &recipeId);
    static AutoLinkResult autoLinkIngredients(Executor &executor, const QString &cookbookId, const QList<Ingredient> &ingredients, const QString &recipeId);

    // The referenced titles in the text, trimmed, non-empty and distinct: the bracketed ones first,
    // then those referred to in words, each in order of appearance.
    [[nodiscard]] static QStringList extractReferences(const QString &text);

    // The candidate whose title is the reference (ignoring case and surrounding space), else the first
    // whose title contains the reference or is contained in it and shares a whole word with it. The
    // excluded recipe (the one being saved) never matches, so a recipe never links itself.
    [[nodiscard]] static std::optional<Recipe> findBestMatch(const QString &reference, const QList<Recipe> &candidates, const QString &excludedRecipeId);

private:
    // Links the references of one ingredient; appends the titles linked.
    static void linkReferences(
        Executor &executor, const Ingredient &ingredient, const QList<Recipe> &candidates, const QString &recipeId, QStringList &linkedTitles);
    // Writes the name without the brackets of its wiki links, when there are any.
    static void unbracketName(Executor &executor, const Ingredient &ingredient);
};

} // namespace bw
