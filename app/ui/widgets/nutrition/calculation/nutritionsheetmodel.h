#pragma once

#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace bw {
class Catalogue;
}

namespace bw::nutrition {

// The first search of the ingredient edit dialog for a row's name: the short name of the food the
// pantry's key finds in it, trimmed; the name trimmed when that is empty.
[[nodiscard]] QString nutritionSearchTerm(const QString &ingredientName);

// What the sheet is opened with, fixed for its life.
struct NutritionSheetRequest
{
    // The recipe's record as stored (whole-recipe or an older per-serving one); none from the editor.
    std::optional<NutritionData> existing;
    // The rows to calculate, without section headings.
    QList<Ingredient> rows;
    // The saved recipe, whose rows' links are followed; none for a recipe not saved yet.
    std::optional<QString> recipeId;
    // The recipe's servings text; a blank one counts as "1".
    QString servings;
};

// The working state of one nutrition calculation sheet: the calculation and its last good result, the
// user's corrections of single rows, the linked sub-recipes chosen and their scales, the two tabs and the
// seven per-serving fields of the manual tab, and the one record it answers with.
//
// Only the newest calculation sets the result: each carries a generation number and one that ends after
// a later one started is dropped. Every wait is guarded, so nothing reaches a sheet that is gone; a sheet
// that has answered starts nothing more. Corrections, choices and scales are keyed by row
// (IngredientRowKey), so two rows of one name are corrected apart. The manual mode is the visible tab,
// however it was reached. Lives on the UI thread.
class NutritionSheetModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
    // The failure of the last calculation; empty when it succeeded or one runs.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged FINAL)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged FINAL)
    // 0 the calculated review ("Auto-Calculate"), 1 the manual entry ("Enter Manually").
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged FINAL)
    Q_PROPERTY(bool manualMode READ isManualMode NOTIFY currentTabChanged FINAL)
    // The seven texts, in ManualField order.
    Q_PROPERTY(QStringList manualFields READ manualFields NOTIFY manualFieldsChanged FINAL)
    // Corrections, typed values or linked choices that closing without saving would drop.
    Q_PROPERTY(bool hasUnsavedWork READ hasUnsavedWork NOTIFY unsavedWorkChanged FINAL)
    Q_PROPERTY(bool answered READ isAnswered NOTIFY finished FINAL)

public:
    enum ManualField { Calories, Protein, Carbohydrates, Fat, Fiber, Sugar, Sodium };
    Q_ENUM(ManualField)
    static constexpr int manualFieldCount = Sodium + 1;

    // The backend, the prompts and the catalogue must outlive the sheet.
    NutritionSheetModel(
        NutritionSheetRequest request, NutritionSheetBackend &backend, NutritionSheetPrompts &prompts, const Catalogue &catalogue, QObject *parent = nullptr);
    ~NutritionSheetModel() override;

    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] bool hasResult() const;
    [[nodiscard]] int currentTab() const;
    void setCurrentTab(int tab);
    [[nodiscard]] bool isManualMode() const;
    [[nodiscard]] QStringList manualFields() const;
    [[nodiscard]] bool hasUnsavedWork() const;
    [[nodiscard]] bool isAnswered() const;

    // The last successful calculation; kept when a later one fails.
    [[nodiscard]] const std::optional<NutritionCalculationResult> &result() const;
    // The rows corrected in the edit dialog; never shrinks.
    [[nodiscard]] const QSet<IngredientRowKey> &editedRows() const;
    // What the review shows; empty result before the first success.
    [[nodiscard]] NutritionReviewInput reviewInput() const;
    // The servings count of the servings text (none without a number).
    [[nodiscard]] std::optional<qint64> servingsCount() const;

    // The first calculation, once, when the sheet is first on screen; later calls do nothing.
    Q_INVOKABLE void start();
    // "Recalculate" and "Retry".
    Q_INVOKABLE void recalculate();
    // A field's typed or pasted text, kept to its leading run of digits with at most one decimal
    // point; the text kept is returned, for the field to show.
    Q_INVOKABLE QString setManualField(int field, const QString &text);
    // "Copy from Auto-Calculate": all seven fields from the result's per-serving values, overwriting.
    Q_INVOKABLE void copyFromAutoCalculate();
    // "Save Nutrition" (see save below).
    Q_INVOKABLE void save();
    // Closing the sheet any other way: answers nothing.
    Q_INVOKABLE void close();
    // A tap on the review's breakdown row at that position of the result's rows: the edit dialog, or
    // the picker for a linked row.
    Q_INVOKABLE void openRow(int row);

    // The record to store, or none when the sheet closed without one. Answered once.
    [[nodiscard]] QFuture<std::optional<NutritionData>> answer();

    // The tasks behind the invokables, for tests and callers that wait for the flow's end.
    [[nodiscard]] QCoro::Task<> calculate();
    [[nodiscard]] QCoro::Task<> editRow(int row);
    [[nodiscard]] QCoro::Task<> chooseLinkedRecipe(int row);

Q_SIGNALS:
    void loadingChanged();
    void errorTextChanged();
    void resultChanged();
    void currentTabChanged();
    void manualFieldsChanged();
    void unsavedWorkChanged();
    // A short message for the window's banner ("Enter at least calories or one macro nutrient").
    void notice(const QString &message);
    // The sheet has answered and should close.
    void finished();
    // "Open <title>" was accepted: after finished, the recipe's page should open.
    void openRecipeRequested(const QString &recipeId);

private:
    [[nodiscard]] QCoro::Task<LinkedRecipes> linkedRecipes();
    [[nodiscard]] QCoro::Task<> openLinkedRecipe(QString recipeId);
    // The stored record of the typed values; none, with the banner, without calories or a macro.
    [[nodiscard]] std::optional<NutritionData> manualRecord();
    void fillManualFields(const NutritionData &perServing, bool emptyOnly);
    void setLoading(bool loading);
    void setErrorText(const QString &text);
    void setEdited(const IngredientRowKey &key, NutritionData override);
    void finish(std::optional<NutritionData> record);
    [[nodiscard]] IngredientRowKey keyOfRow(int row) const;

    NutritionSheetRequest m_request;
    std::optional<qint64> m_servingsCount;
    NutritionSheetBackend &m_backend;
    NutritionSheetPrompts &m_prompts;
    const Catalogue &m_catalogue;

    std::optional<NutritionCalculationResult> m_result;
    bool m_loading = true;
    QString m_errorText;
    // Goes up with every calculation started; only the newest may set the result.
    quint64 m_generation = 0;
    bool m_started = false;

    NutritionOverrides m_overrides;
    QSet<IngredientRowKey> m_edited;
    QHash<IngredientRowKey, QString> m_chosenRecipes;
    QHash<IngredientRowKey, double> m_chosenScales;
    // Filled from the links at every calculation of a saved recipe.
    QHash<IngredientRowKey, double> m_linkScales;
    QHash<IngredientRowKey, QList<RecipeLinkInfo>> m_links;

    int m_currentTab = 0;
    std::array<QString, manualFieldCount> m_fields;
    // The user typed into a manual field.
    bool m_typed = false;
    // The rows whose correction is typed values, which closing the sheet would lose (a picked food is
    // saved for the row's name and stays).
    QSet<IngredientRowKey> m_typedRows;

    QPromise<std::optional<NutritionData>> m_answer;
    bool m_answered = false;
};

} // namespace bw::nutrition
