#pragma once

#include "app/services/nutrition/bulknutritioncalculator.h"

#include <QCoro/QCoroFuture>
#include <QPromise>

#include <memory>
#include <stdexcept>

// A bulk run the sheet's tests script: the recipes it loads (or the failure of loading), and a run
// that reports what the test tells it to and ends only when the test lets it.
namespace bw::test {

struct RunnerScript
{
    QList<Recipe> recipes;
    // Loading throws this when set.
    QString loadFailure;
    // What was loaded: the cookbook ids, "" for the library.
    QStringList loaded;

    // The run in flight, as the sheet started it.
    int runs = 0;
    QList<Recipe> selection;
    QPointer<nutrition::BulkNutritionControl> control;
    QString languageCode;
    nutrition::BulkNutritionScope scope = nutrition::BulkNutritionScope::MissingOnly;
    nutrition::BulkNutritionProgressReceiver onProgress;
    std::shared_ptr<QPromise<void>> release;
    // What the run ends with once released: the report, or the failure when set.
    nutrition::BulkNutritionReport report;
    QString runFailure;

    void progress(int done, int total, std::optional<QString> title = std::nullopt) const
    {
        onProgress({ .done = done, .total = total, .title = std::move(title) });
    }
    // Lets the run end.
    void finish()
    {
        if (release && !release->future().isFinished()) {
            release->finish();
        }
    }
};

class ScriptedRunner final : public nutrition::BulkNutritionRunner
{
public:
    explicit ScriptedRunner(RunnerScript &script) : m_script(script)
    {
    }

    QCoro::Task<QList<Recipe>> recipesOfCookbook(QString cookbookId) override
    {
        m_script.loaded.append(cookbookId);
        return loaded();
    }
    QCoro::Task<QList<Recipe>> recipesOfLibrary() override
    {
        m_script.loaded.append(QString());
        return loaded();
    }
    QCoro::Task<nutrition::BulkNutritionReport> run(QList<Recipe> selection,
        QPointer<nutrition::BulkNutritionControl> control,
        QString languageCode,
        nutrition::BulkNutritionProgressReceiver onProgress,
        nutrition::BulkNutritionScope scope) override
    {
        RunnerScript &script = m_script;
        ++script.runs;
        script.selection = std::move(selection);
        script.control = control;
        script.languageCode = std::move(languageCode);
        script.onProgress = std::move(onProgress);
        script.scope = scope;
        script.release = std::make_shared<QPromise<void>>();
        script.release->start();
        const QFuture<void> released = script.release->future();
        co_await released;
        if (!script.runFailure.isEmpty()) {
            throw std::runtime_error(script.runFailure.toStdString());
        }
        co_return script.report;
    }

private:
    QCoro::Task<QList<Recipe>> loaded()
    {
        if (!m_script.loadFailure.isEmpty()) {
            throw std::runtime_error(m_script.loadFailure.toStdString());
        }
        co_return m_script.recipes;
    }

    RunnerScript &m_script;
};

} // namespace bw::test
