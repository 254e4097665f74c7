#pragma once

#include "app/services/nutrition/foodlistsource.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"

#include <QCoro/QCoroFuture>
#include <QList>
#include <QPromise>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <utility>

// What the nutrition sheet's tests script: answers given when the test says so, and the sheet's
// prompts, each waiting for such an answer.
namespace bw::test {

// An answer the test gives later: the task waits for the promise.
template<typename T>
class Pending
{
public:
    // One never answered fails when the test lets go of it.
    Pending()
        : m_promise(new QPromise<T>, [](QPromise<T> *promise) {
            if (!promise->future().isFinished()) {
                promise->setException(std::make_exception_ptr(std::runtime_error("never answered")));
                promise->finish();
            }
            delete promise;
        })
    {
        m_promise->start();
    }
    [[nodiscard]] QCoro::Task<T> task() const
    {
        return awaited(m_promise->future());
    }
    void answer(T value) const
    {
        if (!isAnswered()) {
            m_promise->addResult(std::move(value));
            m_promise->finish();
        }
    }
    void fail(const char *message) const
    {
        m_promise->setException(std::make_exception_ptr(std::runtime_error(message)));
        m_promise->finish();
    }
    [[nodiscard]] bool isAnswered() const
    {
        return m_promise->future().isFinished();
    }

private:
    static QCoro::Task<T> awaited(QFuture<T> future)
    {
        co_return co_await future;
    }

    std::shared_ptr<QPromise<T>> m_promise;
};

// Waits until the task has run to its end.
template<typename T>
[[nodiscard]] bool ended(const QCoro::Task<T> &task)
{
    return QTest::qWaitFor([&task] { return task.isReady(); });
}

// A food list that finds nothing at once and keeps the mappings saved to it; with failWrites a save
// fails as a full disk would.
class EmptyFoodList final : public nutrition::FoodListSource
{
public:
    QCoro::Task<QList<nutrition::UsdaFoodResult>> searchFoods(QString, int) override
    {
        co_return {};
    }
    QCoro::Task<std::optional<nutrition::UsdaFoodResult>> autoMatchIngredient(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<nutrition::UsdaFoodResult>> mappingFor(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveIngredientMapping(qint64 fdcId, QString ingredientName) override
    {
        if (failWrites) {
            throw std::runtime_error("disk full");
        }
        saved.append({ fdcId, ingredientName });
        co_return;
    }

    bool failWrites = false;
    QList<std::pair<qint64, QString>> saved;
};

class ScriptedPrompts final : public nutrition::NutritionSheetPrompts
{
public:
    QCoro::Task<std::optional<nutrition::IngredientEditResult>> editIngredient(nutrition::IngredientEditRequest request) override
    {
        edits.append(std::move(request));
        edit = {};
        return edit.task();
    }
    QCoro::Task<std::optional<nutrition::LinkedRecipeChoice>> chooseLinkedRecipe(nutrition::LinkedRecipePickerRequest request) override
    {
        picks.append(std::move(request));
        pick = {};
        return pick.task();
    }
    void closeLinkedRecipePicker() override
    {
        ++pickerClosings;
        pick.answer(std::nullopt);
    }
    QCoro::Task<bool> confirmDiscard() override
    {
        ++discardQuestions;
        co_return discard;
    }

    QList<nutrition::IngredientEditRequest> edits;
    Pending<std::optional<nutrition::IngredientEditResult>> edit;
    QList<nutrition::LinkedRecipePickerRequest> picks;
    Pending<std::optional<nutrition::LinkedRecipeChoice>> pick;
    int pickerClosings = 0;
    int discardQuestions = 0;
    bool discard = false;
};

} // namespace bw::test
