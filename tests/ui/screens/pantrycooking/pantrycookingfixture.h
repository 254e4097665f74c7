/*
 * Gives the tests of this folder a library file and a short way to write recipes into it. A test
 * lists seeds, add() writes them through writeRecipe(), and settle() lets the results that follow
 * arrive.
 */
#pragma once

#include "app/database/daos/cookbookdao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "tests/support/databasesettling.h"
#include "tests/support/libraryfiletest.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace bw::test {

// A recipe to write: "#" starts a heading line.
struct RecipeSeed
{
    // Tests fill the fields by position, so a new one belongs at the end; anywhere else it would
    // shift the values of existing seeds.
    QString id;
    QString title;
    QStringList lines;
    QString cookbookId = QStringLiteral("starter");
    bool favourite = false;
    // In seconds since the epoch; without a value the recipe was never viewed.
    std::optional<qint64> viewedAt;
    bool trashed = false;
    std::optional<QString> course;
};

// Writes the recipe and its lines.
inline void writeRecipe(Executor &executor, const RecipeSeed &seed)
{
    RecipesTable::insert(executor,
        { .id = seed.id,
            .cookbookId = seed.cookbookId,
            .title = seed.title,
            .courseId = seed.course,
            .isFavorite = seed.favourite,
            .deletedAt = seed.trashed ? std::optional(QDateTime::fromSecsSinceEpoch(1700000000)) : std::nullopt,
            .lastViewedAt = seed.viewedAt ? std::optional(QDateTime::fromSecsSinceEpoch(*seed.viewedAt)) : std::nullopt });
    for (qsizetype position = 0; position < seed.lines.size(); ++position) {
        const QString &line = seed.lines.at(position);
        const bool heading = line.startsWith(u'#');
        IngredientsCompanion row;
        // Headings take a position too: in { "flour", "#Sauce", "cream" } the cream of recipe
        // "cake" is cake_ing_2. Tests address single rows by these ids.
        row.id = QString(seed.id + QStringLiteral("_ing_") + QString::number(position));
        row.recipeId = seed.id;
        row.sortOrder = qint64(position);
        row.name = heading ? line.mid(1) : line;
        if (heading) {
            // This note is what marks a row as a heading; its name is the text after the "#".
            row.notes = QStringLiteral("__header__");
        }
        IngredientsTable::insert(executor, row);
    }
}

// A library file with the cookbooks "starter" and "other", and the writing of recipes into it.
class PantryCookingTest : public LibraryFileTest
{
protected:
    PantryCookingTest()
    {
        run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = QStringLiteral("other"), .name = QStringLiteral("Other") }); });
    }

    void add(const QList<RecipeSeed> &seeds)
    {
        run([seeds](Executor &executor) {
            // One transaction, so the seeds go in together or not at all.
            executor.transaction([&seeds](Executor &transaction) {
                for (const RecipeSeed &seed : seeds) {
                    writeRecipe(transaction, seed);
                }
            });
        });
    }

    // Lets the database's results and the thread pool's work arrive.
    void settle()
    {
        // Moves no timer: a change that waits for the library's settling delay needs that advanced
        // first.
        settleDatabase(database, 4);
    }
};

} // namespace bw::test
