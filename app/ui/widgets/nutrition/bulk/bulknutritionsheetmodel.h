#pragma once

#include "app/models/countedlistmodel.h"
#include "app/services/nutrition/bulknutritioncalculator.h"
#include "app/ui/widgets/nutrition/bulk/bulknutrition.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace bw {
class AppLocalizations;
class Catalogue;
} // namespace bw

namespace bw::nutrition {

// The recipes of one group of the run's report, as rows with the recipe's title and what is said of
// it below the title.
class BulkNutritionRecipeRows : public bw::CountedListModel
{
    Q_OBJECT

public:
    enum Role { RecipeIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole };

    struct Row
    {
        QString recipeId;
        QString title;
        QString subtitle;

        friend bool operator==(const Row &, const Row &) = default;
    };

    using CountedListModel::CountedListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(const QList<Row> &rows);

private:
    QList<Row> m_rows;
};

// Everything the bulk nutrition sheet shows and does: it loads the recipes of the cookbook (or of every
// cookbook the account may write to), surveys what nutrition they hold, lets the user choose the
// scope, runs the calculation with its progress and stop, and ends with the report, from whose rows
// a recipe can be opened when the opener gave a way to open one.
//
// The run goes on when the sheet goes: closing the sheet while it runs stops it, and the run then
// finishes its recipe and writes what it has; its report still asks for the sync it needs. A sheet
// starts at most one run. Lives on the UI thread.
class BulkNutritionSheetModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::nutrition::BulkNutritionSheetModel::Body body READ body NOTIFY changed FINAL)
    // The line below the title: the cookbook's name, or "All your cookbooks".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    // A run is going: the sheet refuses the back gesture, the escape key and a tap outside.
    Q_PROPERTY(bool refusesDismissal READ refusesDismissal NOTIFY changed FINAL)

    // The choice: the survey's lines (the entered one empty when none was entered), the two scopes
    // and whether the chosen one has anything to calculate.
    Q_PROPERTY(bool hasRecipes READ hasRecipes NOTIFY changed FINAL)
    Q_PROPERTY(QString missingText READ missingText NOTIFY changed FINAL)
    Q_PROPERTY(QString existingText READ existingText NOTIFY changed FINAL)
    Q_PROPERTY(QString enteredText READ enteredText NOTIFY changed FINAL)
    Q_PROPERTY(bw::nutrition::BulkNutritionSheetModel::Scope scope READ scope WRITE setScope NOTIFY changed FINAL)
    Q_PROPERTY(QString onlyMissingOption READ onlyMissingOption NOTIFY changed FINAL)
    Q_PROPERTY(QString allOption READ allOption NOTIFY changed FINAL)
    Q_PROPERTY(bool canCalculate READ canCalculate NOTIFY changed FINAL)

    // The run: "Calculating recipe k of n", the recipe being calculated, the bar's value (without one
    // while the work list is empty) and whether Stop may still be pressed.
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed FINAL)
    Q_PROPERTY(QString progressTitle READ progressTitle NOTIFY changed FINAL)
    Q_PROPERTY(double progressFraction READ progressFraction NOTIFY changed FINAL)
    Q_PROPERTY(bool progressIndeterminate READ isProgressIndeterminate NOTIFY changed FINAL)
    Q_PROPERTY(bool canStop READ canStop NOTIFY changed FINAL)

    // The report: its heading and lines (the external one empty when no sub-recipe came from another
    // cookbook), and its two groups, each empty when it has no recipe.
    Q_PROPERTY(QString resultHeading READ resultHeading NOTIFY changed FINAL)
    Q_PROPERTY(QString calculatedText READ calculatedText NOTIFY changed FINAL)
    Q_PROPERTY(QString externalText READ externalText NOTIFY changed FINAL)
    Q_PROPERTY(QString skippedText READ skippedText NOTIFY changed FINAL)
    Q_PROPERTY(QString lowMatchTitle READ lowMatchTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString notCalculatedTitle READ notCalculatedTitle NOTIFY changed FINAL)
    Q_PROPERTY(bw::nutrition::BulkNutritionRecipeRows *lowMatchRows READ lowMatchRows CONSTANT FINAL)
    Q_PROPERTY(bw::nutrition::BulkNutritionRecipeRows *notCalculatedRows READ notCalculatedRows CONSTANT FINAL)
    // The rows open their recipe (and show a chevron) only when the opener gave a way to open one.
    Q_PROPERTY(bool canOpenRecipes READ canOpenRecipes CONSTANT FINAL)

public:
    // Chosen in this order: a failure, a report, no run yet (loading until the survey is there), a run.
    enum class Body { Loading, Choice, Running, Result, Failure };
    Q_ENUM(Body)
    enum class Scope { MissingOnly, All };
    Q_ENUM(Scope)

    // requestSync asks the account for one sync and does not wait for it. The catalogue must outlive
    // the sheet.
    BulkNutritionSheetModel(BulkNutritionSheetRequest request,
        std::unique_ptr<BulkNutritionRunner> runner,
        std::function<void()> requestSync,
        const Catalogue &catalogue,
        QObject *parent = nullptr);
    ~BulkNutritionSheetModel() override;

    [[nodiscard]] Body body() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool refusesDismissal() const;
    [[nodiscard]] bool hasRecipes() const;
    [[nodiscard]] QString missingText() const;
    [[nodiscard]] QString existingText() const;
    [[nodiscard]] QString enteredText() const;
    [[nodiscard]] Scope scope() const;
    void setScope(Scope scope);
    [[nodiscard]] QString onlyMissingOption() const;
    [[nodiscard]] QString allOption() const;
    [[nodiscard]] bool canCalculate() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] QString progressTitle() const;
    [[nodiscard]] double progressFraction() const;
    [[nodiscard]] bool isProgressIndeterminate() const;
    [[nodiscard]] bool canStop() const;
    [[nodiscard]] QString resultHeading() const;
    [[nodiscard]] QString calculatedText() const;
    [[nodiscard]] QString externalText() const;
    [[nodiscard]] QString skippedText() const;
    [[nodiscard]] QString lowMatchTitle() const;
    [[nodiscard]] QString notCalculatedTitle() const;
    [[nodiscard]] BulkNutritionRecipeRows *lowMatchRows() const;
    [[nodiscard]] BulkNutritionRecipeRows *notCalculatedRows() const;
    [[nodiscard]] bool canOpenRecipes() const;

    // The run's stop handle; null before the run starts.
    [[nodiscard]] BulkNutritionControl *control() const;

    // Loads the recipes once, when the sheet is first shown; later calls do nothing.
    Q_INVOKABLE void start();
    // "Calculate Nutrition": starts the run once the recipes are loaded; a second call does nothing.
    Q_INVOKABLE void calculate();
    // "Stop": the button is disabled at once; the run ends after the recipe in progress.
    Q_INVOKABLE void stop();
    // A report row: closes the sheet, then opens the recipe; nothing without a way to open one.
    Q_INVOKABLE void openRecipe(const QString &recipeId);
    // The sheet's view has gone, however it was closed: a run going is stopped, nothing more is shown,
    // and the model goes once no run is left waiting on it.
    Q_INVOKABLE void viewClosed();

    // The tasks behind start() and calculate(), for tests that wait for their end.
    [[nodiscard]] QCoro::Task<> load();
    [[nodiscard]] QCoro::Task<> run();

Q_SIGNALS:
    // Any of the state, or the language of the texts.
    void changed();
    // The sheet should close (a report row was opened).
    void closeRequested();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] int countOf(Scope scope) const;
    void showReport();

    BulkNutritionSheetRequest m_request;
    std::unique_ptr<BulkNutritionRunner> m_runner;
    std::function<void()> m_requestSync;
    const Catalogue &m_catalogue;

    bool m_started = false;
    bool m_shown = true;
    bool m_running = false;
    std::optional<QList<Recipe>> m_recipes;
    std::optional<BulkNutritionSurvey> m_survey;
    bool m_error = false;
    Scope m_scope = Scope::MissingOnly;
    QPointer<BulkNutritionControl> m_control;
    std::optional<BulkNutritionProgress> m_progress;
    std::optional<BulkNutritionReport> m_report;
    BulkNutritionRecipeRows *m_lowMatch = nullptr;
    BulkNutritionRecipeRows *m_notCalculated = nullptr;
};

} // namespace bw::nutrition
