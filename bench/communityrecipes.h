/*
 * Builds JSON arrays of recipes as input for benchmarks, either from a count alone, with the same
 * result on each run, or from recipe files on disk. Both ways return a bare array with the ids r0,
 * r1 and so on by position, which publicationAnswer() can wrap into a whole publication. Qt
 * strings pass through text() and optionalText() where a value may be missing or comes from a
 * file. The functions are inline and keep no state between calls, so the header can be included by
 * several benchmarks.
 */
#pragma once

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/utils/json.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <exception>

// The recipes of the community benchmarks: generated ones of 15 ingredient lines and 10 steps, or
// those of a folder of recipe files read through FileImportDispatcher, as the catalogue answers them.
namespace bw::bench {

using namespace Qt::StringLiterals;

// The length matches the 15 ingredient lines of generatedRecipes(), so no food occurs twice in a
// recipe.
inline const QStringList foods = { u"flour"_s,
    u"butter"_s,
    u"sugar"_s,
    u"eggs"_s,
    u"milk"_s,
    u"onion"_s,
    u"carrot"_s,
    u"celery"_s,
    u"stock"_s,
    u"rice"_s,
    u"cream"_s,
    u"cheese"_s,
    u"pepper"_s,
    u"salt"_s,
    u"thyme"_s };

inline bw::Json text(const QString &value)
{
    return bw::Json(value.toStdString());
}

// A missing value becomes a JSON null, so the key stays in the object instead of disappearing.
inline bw::Json optionalText(const std::optional<QString> &value)
{
    return value ? text(*value) : bw::Json();
}

// A publication answer as the catalogue sends it, around its recipes.
inline bw::Json publicationAnswer(bw::Json recipes)
{
    // Taken before the array is moved into the answer below, because a moved-from array can no
    // longer be relied on for its size.
    const auto count = qint64(recipes.size());
    return bw::Json { { "id", "pub" },
        { "title", "Bench" },
        { "description", "Recipes of every day" },
        { "recipeCount", count },
        { "imageCount", 0 },
        { "totalImageBytes", 0 },
        { "averageRating", 4.5 },
        { "ratingCount", 12 },
        { "downloadCount", 40 },
        { "tags", "weeknight,batch" },
        { "kind", "cookbook" },
        { "createdAt", "2026-03-01T09:30:00.000Z" },
        { "publisher", { { "id", "someone" }, { "name", "Someone" } } },
        { "version", 3 },
        { "recipes", std::move(recipes) } };
}

// count recipes of 15 ingredient lines and 10 steps; every fifth uses the next one as a sub-recipe.
inline bw::Json generatedRecipes(int count)
{
    // An explicit array, so that a count of 0 gives an empty list and not a null.
    bw::Json recipes = bw::Json::array();
    for (int index = 0; index < count; ++index) {
        bw::Json ingredients = bw::Json::array();
        for (int line = 0; line < 15; ++line) {
            ingredients.push_back({ { "sortOrder", line },
                { "amount", QString::number(line + 1).toStdString() },
                { "unit", "g" },
                { "name", foods[(index + line) % foods.size()].toStdString() },
                { "notes", line % 2 == 0 ? bw::Json("finely chopped, or grated on the coarse side of the grater") : bw::Json() } });
        }
        bw::Json steps = bw::Json::array();
        for (int step = 0; step < 10; ++step) {
            // The adjacent literals join into one string before arg() fills it in. The first arg()
            // replaces %1 and the second %2: step 0 reads "Step 1" and "5 minutes", the same 5 as
            // its durationMinutes.
            steps.push_back({ { "sortOrder", step },
                { "instruction",
                    u"Step %1: warm the pan over a medium heat, add the vegetables with a pinch of salt and stir "
                    "now and then for %2 minutes until they soften and colour at the edges. Pour in the stock a "
                    "ladle at a time, scraping the bottom of the pan, then lower the heat and let it simmer gently "
                    "with the lid ajar. Taste, season with pepper and a squeeze of lemon, and keep it warm until "
                    "the next step is ready."_s.arg(step + 1)
                        .arg(step + 5)
                        .toStdString() },
                { "durationMinutes", step + 5 } });
        }
        bw::Json links = bw::Json::array();
        // linkedRecipeIndex is a position in this array, so the last recipe must not link onward:
        // with 31 recipes, number 30 gets no link. A recipe without a link still carries an empty
        // recipeLinks array.
        if (index % 5 == 0 && index + 1 < count) {
            links.push_back({ { "ingredientIndex", 3 }, { "linkedRecipeIndex", index + 1 }, { "scale", 0.5 } });
        }
        recipes.push_back({ { "id", u"r%1"_s.arg(index).toStdString() },
            { "title", u"Recipe %1"_s.arg(index % 150).toStdString() },
            { "description",
                "A dish for every day of the week: quick to put together after work, kind to the budget, and "
                "better still the next day, when the flavours have had time to settle." },
            { "servings", "4" },
            { "prepTimeMinutes", 10 + index % 20 },
            { "cookTimeMinutes", 30 },
            { "tags", { "Weeknight", u"Batch %1"_s.arg(index % 10).toStdString(), "Community" } },
            { "ingredients", std::move(ingredients) },
            { "steps", std::move(steps) },
            { "recipeLinks", std::move(links) },
            { "cookCount", index % 7 } });
    }
    return recipes;
}

// Every recipe of every file below the folder, as the catalogue would answer it; a file that does not
// read is named and left out.
inline bw::Json recipesOfFolder(const QString &folder)
{
    bw::Json recipes = bw::Json::array();
    const bw::fileimport::FileImportDispatcher dispatcher;
    qsizetype files = 0;
    // The iterator promises no order and the paths are not sorted, so which recipe gets which id
    // can differ between folders with the same files.
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            const bw::fileimport::FileImportResult read = dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt);
            // Reached only when importPath() did not throw, so the total printed at the end leaves
            // out unreadable files but includes those that held no recipe.
            ++files;
            for (const bw::ImportedRecipe &recipe : read.recipes) {
                bw::Json ingredients = bw::Json::array();
                if (recipe.ingredientRows()) {
                    for (const bw::ImportedIngredient &row : *recipe.ingredientRows()) {
                        if (!row.isHeader) {
                            // Numbered by the rows kept so far, not by the row's own position, so
                            // skipped headers leave no gap: header, flour, header, butter gives
                            // flour 0 and butter 1.
                            ingredients.push_back({ { "sortOrder", qint64(ingredients.size()) },
                                { "amount", optionalText(row.amount) },
                                { "unit", optionalText(row.unit) },
                                { "name", text(row.name) },
                                { "notes", optionalText(row.notes) } });
                        }
                    }
                } else {
                    for (const QString &line : recipe.ingredients()) {
                        // Without parsed rows the whole line becomes the name, and the amount,
                        // unit and notes keys are absent rather than null.
                        ingredients.push_back({ { "sortOrder", qint64(ingredients.size()) }, { "name", text(line) } });
                    }
                }
                bw::Json steps = bw::Json::array();
                for (const QString &instruction : recipe.instructions()) {
                    steps.push_back({ { "sortOrder", qint64(steps.size()) }, { "instruction", text(instruction) } });
                }
                bw::Json tags = bw::Json::array();
                // value_or() returns a list by value, which the loop keeps alive while it runs; a
                // recipe without tags gets an empty array.
                for (const QString &tag : recipe.tags().value_or(QStringList())) {
                    tags.push_back(text(tag));
                }
                // The size before this append is the new recipe's position over all files: if the
                // first file gave three recipes, the second file starts at r3.
                recipes.push_back({ { "id", u"r%1"_s.arg(recipes.size()).toStdString() },
                    { "title", text(recipe.title()) },
                    { "description", optionalText(recipe.description()) },
                    { "servings", optionalText(recipe.servings()) },
                    { "prepTimeMinutes", recipe.prepTimeMinutes() ? bw::Json(*recipe.prepTimeMinutes()) : bw::Json() },
                    { "cookTimeMinutes", recipe.cookTimeMinutes() ? bw::Json(*recipe.cookTimeMinutes()) : bw::Json() },
                    { "sourceUrl", optionalText(recipe.sourceUrl()) },
                    { "tags", std::move(tags) },
                    { "ingredients", std::move(ingredients) },
                    { "steps", std::move(steps) } });
            }
        } catch (const std::exception &failure) {
            // The handler sits inside the loop, so a failing file costs only itself and the next
            // one is still read.
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    // The casts make both sizes match %lld on every platform. A folder with nothing to read ends
    // here too, with an empty array for the caller to check.
    std::printf("%lld files, %lld recipes from %s\n", qlonglong(files), qlonglong(recipes.size()), qPrintable(folder));
    return recipes;
}

} // namespace bw::bench
