/*
 * Gives tests of the recipe saver a database in test folders, with a fake clock, and lets them
 * call its coroutines as plain functions. Jobs go through run, which blocks until the database has
 * finished, and the readers below it are queries built on that. A test usually saves through save
 * or saveFailure and then reads the rows back to compare them.
 */
#pragma once

#include "app/database/appdatabase.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/platform/fakeclock.h"
#include "app/services/imported_recipe_saver/imported_recipe_saver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace bw::test {

// A library file of its own with the first run's rows, and the saver's calls waited for.
class SaverTest : public ::testing::Test
{
protected:
    FakeClock clock { 1710072000000 };
    TestFolders folders;
    // Must stay below clock and folders, which its initializer uses. Members are destroyed in
    // reverse order, so the database also goes before them.
    AppDatabase database { folders.folders(), clock };

    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    void execute(const QString &sql, const SqlValues &parameters = {})
    {
        // The job captures copies, so it does not depend on the caller's arguments while it runs.
        run([sql, parameters](Executor &executor) { executor.execute(sql, parameters); });
    }

    qint64 count(const QString &sql, const SqlValues &parameters = {})
    {
        // The query must yield a row, as a COUNT(*) does, because the result is dereferenced; its
        // first column is the number returned.
        return run([sql, parameters](Executor &executor) { return executor.selectFirst(sql, parameters)->values().first().toInteger(); });
    }

    ImportLibrary loadLibrary()
    {
        return QCoro::waitFor(ImportLibrary::load(database));
    }

    QString save(const ImportedRecipe &recipe, ImportLibrary *library = nullptr, ImportSaveOptions options = {}, const QString &cookbookId = QStringLiteral("starter"))
    {
        // The library argument wins over options.library, even when it is null.
        options.library = library;
        return QCoro::waitFor(ImportedRecipeSaver::save(database, cookbookId, std::nullopt, recipe, std::move(options)));
    }

    std::exception_ptr saveFailure(const ImportedRecipe &recipe, ImportLibrary *library)
    {
        // Hands the exception back as a pointer for inspection, where save would let it reach the
        // test.
        return outcomeOf(ImportedRecipeSaver::save(database, QStringLiteral("starter"), std::nullopt, recipe, { .library = library })).failure;
    }

    // The id must belong to a stored recipe, since first() needs a row. The optional is then
    // filled, so it can be dereferenced.
    Recipe recipeRow(const QString &id)
    {
        // A task's value must be default-constructible, which a row is not.
        return *run([id](Executor &executor) { return std::optional(RecipesTable::select(executor, QStringLiteral("WHERE id = ?"), { id }).first()); });
    }

    QList<Ingredient> ingredients(const QString &recipeId)
    {
        // Sorted so that tests can compare the rows by position.
        return run([recipeId](Executor &executor) { return IngredientsTable::select(executor, QStringLiteral("WHERE recipe_id = ? ORDER BY sort_order"), { recipeId }); });
    }

    QList<Step> steps(const QString &recipeId)
    {
        return run([recipeId](Executor &executor) { return StepsTable::select(executor, QStringLiteral("WHERE recipe_id = ? ORDER BY sort_order"), { recipeId }); });
    }

    // The names of the recipe's tags, by tag sort order.
    QStringList tagNames(const QString &recipeId)
    {
        // Tags with equal sort order are ordered by id, which keeps the list the same from run to
        // run.
        return run([recipeId](Executor &executor) {
            QStringList names;
            for (const ResultRow &row : executor.select(
                     QStringLiteral("SELECT t.name FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id WHERE rt.recipe_id = ? ORDER BY t.sort_order, t.id"), { recipeId })) {
                names.append(row.value(u"name").toText());
            }
            return names;
        });
    }

    // Leaves the library with only the tags given, name and sort order.
    void replaceTags(const QList<std::pair<QString, qint64>> &tags)
    {
        execute(QStringLiteral("DELETE FROM tags"));
        qsizetype index = 0;
        for (const auto &[name, order] : tags) {
            // Ids follow the position in the list: the first tag is t0, the second t1.
            execute(QStringLiteral("INSERT INTO tags (id, name, sort_order) VALUES (?, ?, ?)"), { QStringLiteral("t%1").arg(index++), name, order });
        }
    }
};

} // namespace bw::test
