#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <exception>
#include <optional>

namespace bw::test {

// Recipes, their ingredient lines and the links between them in a real library file, for the tests
// of what walks sub-recipes.
class RecipeGraph
{
public:
    // 2024-03-10 12:00:00 UTC.
    FakeClock clock { 1710072000000 };
    TestFolders folders;
    AppDatabase database { folders.folders(), clock };

    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // Runs the job and gives the exception it ended with, or null. (Waiting for a failing task
    // directly would never return.)
    template<typename Job>
    std::exception_ptr failureOf(Job job)
    {
        return QCoro::waitFor(catchFailure(database.run(std::move(job)))).failure;
    }

    // A recipe of the seeded "starter" cookbook, titled like its id unless a title is given.
    void recipe(const QString &id, const std::optional<QString> &title = std::nullopt, bool trashed = false)
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMillis(), Qt::UTC);
        run([=](Executor &executor) {
            RecipesTable::insert(executor,
                {
                    .id = id,
                    .cookbookId = QStringLiteral("starter"),
                    .title = title.value_or(id),
                    .deletedAt = trashed ? std::optional<QDateTime>(now) : std::nullopt,
                    .createdAt = now,
                    .updatedAt = now,
                });
        });
    }

    // An ingredient line, numbered after the recipe's earlier lines; answers its id.
    QString line(const QString &recipeId, const QString &name, const QString &amount = {}, const QString &unit = {}, const QString &notes = {})
    {
        const QString id = recipeId + QStringLiteral("_ing_") + QString::number(m_lines);
        const qint64 sortOrder = m_lines++;
        run([=](Executor &executor) {
            IngredientsTable::insert(executor,
                {
                    .id = id,
                    .recipeId = recipeId,
                    .sortOrder = sortOrder,
                    .amount = amount.isEmpty() ? std::nullopt : std::optional<QString>(amount),
                    .unit = unit.isEmpty() ? std::nullopt : std::optional<QString>(unit),
                    .name = name,
                    .notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes),
                });
        });
        return id;
    }

    void link(const QString &sourceId, const QString &ingredientId, const QString &linkedId, double scale = 1.0)
    {
        const qint64 sortOrder = m_links++;
        run([=](Executor &executor) {
            RecipeLinksTable::insert(
                executor, { .sourceRecipeId = sourceId, .ingredientId = ingredientId, .linkedRecipeId = linkedId, .scale = scale, .sortOrder = sortOrder });
        });
    }

    // A line of the source recipe that stands for the linked recipe.
    void linkedLine(const QString &sourceId, const QString &linkedId, double scale = 1.0)
    {
        link(sourceId, line(sourceId, linkedId), linkedId, scale);
    }

private:
    // A task cannot hold an exception_ptr as its value (it keeps its own failure in the same form).
    struct Outcome
    {
        std::exception_ptr failure;
    };

    template<typename T>
    static QCoro::Task<Outcome> catchFailure(QCoro::Task<T> task)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            co_return Outcome { std::current_exception() };
        }
        co_return Outcome {};
    }

    qint64 m_lines = 0;
    qint64 m_links = 0;
};

} // namespace bw::test
