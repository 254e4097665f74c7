/*
 * Stands in for the food list so that a test decides when and how each search ends. A call to
 * searchFoods() is recorded in a shared list with its own promise and then suspends; the test
 * later ends it by its index through answer() or fail(). The other operations finish at once with
 * no result.
 */
#pragma once

#include "app/services/nutrition/foodlistsource.h"

#include <QCoro/QCoroFuture>
#include <QList>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace bw::test {

// A food list whose searches end only when the test answers or fails them, in any order.
class ScriptedFoodList final : public nutrition::FoodListSource
{
public:
    using UsdaFoodResult = nutrition::UsdaFoodResult;

    struct Search
    {
        QString query;
        int limit = 0;
        std::shared_ptr<QPromise<QList<UsdaFoodResult>>> answer;
    };
    QList<Search> searches;

    // The promise is shared by the list entry and the suspended coroutine, so either may outlive
    // the other. It is started before its future is awaited.
    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int limit) override
    {
        auto answer = std::make_shared<QPromise<QList<UsdaFoodResult>>>();
        answer->start();
        searches.append({ query, limit, answer });
        co_return co_await answer->future();
    }
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveIngredientMapping(qint64, QString) override
    {
        co_return;
    }

    [[nodiscard]] QStringList queries() const
    {
        QStringList queries;
        for (const Search &search : searches) {
            queries.append(search.query);
        }
        return queries;
    }
    // The index is the order in which searches were made, so the search must have been issued
    // already. End each one once, by this or by fail().
    void answer(qsizetype search, const QList<UsdaFoodResult> &foods)
    {
        searches.at(search).answer->addResult(foods);
        searches.at(search).answer->finish();
    }
    // The stored exception is rethrown where the coroutine awaits, so the caller sees the search
    // itself throw.
    void fail(qsizetype search)
    {
        searches.at(search).answer->setException(std::make_exception_ptr(std::runtime_error("disk I/O error")));
        searches.at(search).answer->finish();
    }
};

} // namespace bw::test
