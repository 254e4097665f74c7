#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <optional>

namespace bw::test {

// A library file of its own with the first run's rows (the "starter" cookbook and the built-in tags),
// and the reads that tests of writes to it check their rows with.
class LibraryFileTest : public ::testing::Test
{
protected:
    FakeClock clock { 1710072000000 };
    TestFolders folders;
    AppDatabase database { folders.folders(), clock };

    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    void execute(const QString &sql, const SqlValues &parameters = {})
    {
        run([sql, parameters](Executor &executor) { executor.execute(sql, parameters); });
    }

    qint64 count(const QString &sql, const SqlValues &parameters = {})
    {
        return run([sql, parameters](Executor &executor) { return executor.selectFirst(sql, parameters)->values().first().toInteger(); });
    }

    // The first column of every row.
    QStringList texts(const QString &sql, const SqlValues &parameters = {})
    {
        return run([sql, parameters](Executor &executor) {
            QStringList values;
            for (const ResultRow &row : executor.select(sql, parameters)) {
                values.append(row.values().first().toText());
            }
            return values;
        });
    }

    Recipe recipeRow(const QString &id)
    {
        // A task's value must be default-constructible, which a row is not.
        return *run([id](Executor &executor) { return std::optional(RecipesTable::select(executor, QStringLiteral("WHERE id = ?"), { id }).first()); });
    }

    QList<Ingredient> ingredients(const QString &recipeId)
    {
        return run([recipeId](Executor &executor) {
            return IngredientsTable::select(executor, QStringLiteral("WHERE recipe_id = ? ORDER BY sort_order"), { recipeId });
        });
    }

    QList<Step> steps(const QString &recipeId)
    {
        return run(
            [recipeId](Executor &executor) { return StepsTable::select(executor, QStringLiteral("WHERE recipe_id = ? ORDER BY sort_order"), { recipeId }); });
    }
};

} // namespace bw::test
