#pragma once

#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>

namespace bw {
class Catalogue;
class IngredientEditDialogModel;
class LinkedRecipePickerModel;
class NutritionReviewModel;
class OneShotTimers;
} // namespace bw

namespace bw::nutrition {

// One shown calculation sheet: its state, the review of its result and the views it opens over itself
// (the ingredient edit dialog, the linked-recipe picker and the "Discard changes?" question), which the
// window's host shows when the properties below change and answers through the models. It lives until
// the host's view of it has gone (viewClosed), and everything it opened goes with it.
class NutritionSheetSession final : public QObject, public NutritionSheetPrompts
{
    Q_OBJECT
    Q_MOC_INCLUDE("app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h")
    Q_MOC_INCLUDE("app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h")
    Q_MOC_INCLUDE("app/ui/widgets/nutrition/review/nutritionreviewmodel.h")
    Q_PROPERTY(bw::nutrition::NutritionSheetModel *sheet READ sheet CONSTANT FINAL)
    Q_PROPERTY(bw::NutritionReviewModel *review READ review CONSTANT FINAL)
    // The open dialog and picker; null when none is open.
    Q_PROPERTY(bw::IngredientEditDialogModel *dialog READ dialog NOTIFY dialogChanged FINAL)
    Q_PROPERTY(bw::LinkedRecipePickerModel *picker READ picker NOTIFY pickerChanged FINAL)
    // The "Discard changes?" question waits for answerDiscard.
    Q_PROPERTY(bool askingDiscard READ isAskingDiscard NOTIFY askingDiscardChanged FINAL)

public:
    // The backend, the timers and the catalogue must outlive the session.
    NutritionSheetSession(
        NutritionSheetRequest request, NutritionSheetBackend &backend, OneShotTimers &timers, Catalogue &catalogue, QObject *parent = nullptr);
    ~NutritionSheetSession() override;

    [[nodiscard]] NutritionSheetModel *sheet() const;
    [[nodiscard]] NutritionReviewModel *review() const;
    [[nodiscard]] IngredientEditDialogModel *dialog() const;
    [[nodiscard]] LinkedRecipePickerModel *picker() const;
    [[nodiscard]] bool isAskingDiscard() const;

    // "Discard" (true) or "Keep editing" and any other dismissal (false).
    Q_INVOKABLE void answerDiscard(bool discard);
    // The host's view of the sheet has gone: a sheet that has not answered answers nothing, and the
    // session goes with everything it opened.
    Q_INVOKABLE void viewClosed();

    QCoro::Task<std::optional<IngredientEditResult>> editIngredient(IngredientEditRequest request) override;
    QCoro::Task<std::optional<LinkedRecipeChoice>> chooseLinkedRecipe(LinkedRecipePickerRequest request) override;
    void closeLinkedRecipePicker() override;
    QCoro::Task<bool> confirmDiscard() override;

Q_SIGNALS:
    void dialogChanged();
    void pickerChanged();
    void askingDiscardChanged();

private:
    void showResult();

    NutritionSheetBackend &m_backend;
    OneShotTimers &m_timers;
    Catalogue &m_catalogue;
    NutritionReviewModel *m_review = nullptr;
    NutritionSheetModel *m_sheet = nullptr;
    QPointer<IngredientEditDialogModel> m_dialog;
    QPointer<LinkedRecipePickerModel> m_picker;
    std::unique_ptr<QPromise<bool>> m_discard;
};

// The nutrition calculation sheet of the recipe screen and the editor: each calculation makes a
// session and asks the window's host to show it (sheetRequested), then answers the record it saved, or
// nothing when it closed otherwise. "Open <title>" of its picker opens the recipe once the sheet is
// closed. Without a host nothing is shown and nothing is answered.
class NutritionSheetService final : public QObject
{
    Q_OBJECT

public:
    // The timers and the catalogue must outlive the service; openRecipe opens a recipe's page.
    NutritionSheetService(std::unique_ptr<NutritionSheetBackend> backend,
        OneShotTimers &timers,
        Catalogue &catalogue,
        std::function<void(const QString &recipeId)> openRecipe,
        QObject *parent = nullptr);
    ~NutritionSheetService() override;

    // The rows without headings; none opens no sheet.
    QCoro::Task<std::optional<NutritionData>> calculate(NutritionSheetRequest request);

Q_SIGNALS:
    // Show the session's sheet; the view closes when its sheet has answered (NutritionSheetModel::finished)
    // and then, or when it cannot be shown at all, calls NutritionSheetSession::viewClosed.
    void sheetRequested(bw::nutrition::NutritionSheetSession *session);

private:
    std::unique_ptr<NutritionSheetBackend> m_backend;
    OneShotTimers &m_timers;
    Catalogue &m_catalogue;
    std::function<void(const QString &)> m_openRecipe;
};

} // namespace bw::nutrition
