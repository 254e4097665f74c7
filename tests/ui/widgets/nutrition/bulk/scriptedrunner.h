#pragma once

#include "app/services/nutrition/bulknutritioncalculator.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QTest>

#include <memory>
#include <stdexcept>

// A bulk run the sheet's tests script: the recipes it loads (or the failure of loading), and a run
// that reports what the test tells it to and ends only when the test lets it.
namespace bw::test {

// How the run in flight ends: kept by the run itself, so that a run the test lets go of ends
// without its script.
struct RunEnding
{
    QPromise<void> release;
    nutrition::BulkNutritionReport report;
    QString failure;
    bool ended = false;
};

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
    std::shared_ptr<RunEnding> ending;
    // What the run ends with once finished: the report, or the failure when set.
    nutrition::BulkNutritionReport report;
    QString runFailure;

    void progress(int done, int total, std::optional<QString> title = std::nullopt) const
    {
        onProgress({ .done = done, .total = total, .title = std::move(title) });
    }
    // Lets the run end with the report or the failure.
    void finish()
    {
        if (ending && !ending->release.future().isFinished()) {
            ending->report = report;
            ending->failure = runFailure;
            ending->release.finish();
        }
    }
    // Lets the run end and waits until it has.
    [[nodiscard]] bool finishAndWait()
    {
        finish();
        return !ending || QTest::qWaitFor([this] { return ending->ended; });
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
        ++m_script.runs;
        m_script.selection = std::move(selection);
        m_script.control = control;
        m_script.languageCode = std::move(languageCode);
        m_script.onProgress = std::move(onProgress);
        m_script.scope = scope;
        const std::shared_ptr<RunEnding> ending = std::make_shared<RunEnding>();
        m_script.ending = ending;
        ending->release.start();
        co_await ending->release.future();
        ending->ended = true;
        if (!ending->failure.isEmpty()) {
            throw std::runtime_error(ending->failure.toStdString());
        }
        co_return ending->report;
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
