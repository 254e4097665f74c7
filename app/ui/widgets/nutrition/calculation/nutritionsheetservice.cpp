/*
 * Runs each calculation sheet as a session that joins the sheet's state, its review and its
 * prompts. The service creates the session, offers it to a host through sheetRequested and waits
 * for the sheet's answer. The session is itself the sheet's prompts: asked for an edit, a linked
 * recipe or a discard, it publishes a model or a question, signals, and suspends until that is
 * answered. Results, loading and errors flow the other way, from the sheet to the review. The host
 * ends the session through viewClosed.
 */
#include "app/ui/widgets/nutrition/calculation/nutritionsheetservice.h"

#include "app/l10n/catalogue.h"
#include "app/ui/widgets/nutrition/corrections/ingredienteditdialogmodel.h"
#include "app/ui/widgets/nutrition/corrections/linkedrecipepickermodel.h"
#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"

#include <QCoro/QCoroFuture>
#include <QMetaMethod>

namespace bw::nutrition {

NutritionSheetSession::NutritionSheetSession(
    NutritionSheetRequest request, NutritionSheetBackend &backend, OneShotTimers &timers, Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_backend(backend), m_timers(timers), m_catalogue(catalogue)
{
    // Copied because the request is moved into the sheet below, while the review needs the text
    // too.
    const QString servings = request.servings;
    m_review = new NutritionReviewModel(this);
    m_review->setCatalogue(&m_catalogue);
    m_review->setServingsText(servings);
    // The session passes itself as the prompts, so the sheet's questions come back to the
    // coroutines below.
    m_sheet = new NutritionSheetModel(std::move(request), m_backend, *this, m_catalogue, this);
    // Brought level once by hand, as the connections below carry only later changes and the sheet
    // starts out loading.
    m_review->setLoading(m_sheet->isLoading());
    connect(m_sheet, &NutritionSheetModel::resultChanged, this, &NutritionSheetSession::showResult);
    connect(m_sheet, &NutritionSheetModel::loadingChanged, m_review, [this] { m_review->setLoading(m_sheet->isLoading()); });
    connect(m_sheet, &NutritionSheetModel::errorTextChanged, m_review, [this] { m_review->setErrorText(m_sheet->errorText()); });
}

NutritionSheetSession::~NutritionSheetSession()
{
    // Whatever still waits on a view of this sheet ends with no answer.
    if (m_discard) {
        m_discard->addResult(false);
        m_discard->finish();
    }
}

NutritionSheetModel *NutritionSheetSession::sheet() const
{
    return m_sheet;
}

NutritionReviewModel *NutritionSheetSession::review() const
{
    return m_review;
}

IngredientEditDialogModel *NutritionSheetSession::dialog() const
{
    return m_dialog;
}

LinkedRecipePickerModel *NutritionSheetSession::picker() const
{
    return m_picker;
}

bool NutritionSheetSession::isAskingDiscard() const
{
    return m_discard != nullptr;
}

void NutritionSheetSession::answerDiscard(bool discard)
{
    if (!m_discard) {
        return;
    }
    // Taken out of the member before answering, so code that runs on the answer finds no question
    // pending and may ask a new one.
    const std::unique_ptr<QPromise<bool>> question = std::move(m_discard);
    question->addResult(discard);
    question->finish();
    Q_EMIT askingDiscardChanged();
}

void NutritionSheetSession::viewClosed()
{
    // Makes an unanswered sheet answer with none; after a save it changes nothing. The deletion is
    // deferred, so the caller can still return through the session.
    m_sheet->close();
    deleteLater();
}

QCoro::Task<std::optional<IngredientEditResult>> NutritionSheetSession::editIngredient(IngredientEditRequest request)
{
    // One dialog is current at a time; an older one is cancelled and not just replaced, so that
    // its waiting caller is not forgotten.
    if (m_dialog) {
        m_dialog->cancel();
    }
    // The model stays with the session: the dialog's view may still be closing over it.
    QPointer<IngredientEditDialogModel> dialog = new IngredientEditDialogModel(std::move(request), m_backend.foodList(), m_timers, m_catalogue, this);
    m_dialog = dialog;
    QPointer<NutritionSheetSession> guard(this);
    // The wait is on a local future, which stays usable if the dialog is deleted first.
    QFuture<std::optional<IngredientEditResult>> answer = dialog->answer();
    Q_EMIT dialogChanged();
    std::optional<IngredientEditResult> result = co_await answer;
    // A newer dialog may have taken the place during the wait; m_dialog then points to that one
    // and must not be cleared.
    if (guard && m_dialog == dialog) {
        m_dialog = nullptr;
        Q_EMIT dialogChanged();
    }
    co_return result;
}

QCoro::Task<std::optional<LinkedRecipeChoice>> NutritionSheetSession::chooseLinkedRecipe(LinkedRecipePickerRequest request)
{
    if (m_picker) {
        m_picker->cancel();
    }
    // Like the dialog's, the model stays with the session.
    QPointer<LinkedRecipePickerModel> picker = new LinkedRecipePickerModel(std::move(request), m_catalogue, this);
    m_picker = picker;
    QPointer<NutritionSheetSession> guard(this);
    QFuture<std::optional<LinkedRecipeChoice>> answer = picker->answer();
    Q_EMIT pickerChanged();
    std::optional<LinkedRecipeChoice> result = co_await answer;
    // As with the dialog: when picker B has replaced picker A, the end of A leaves m_picker on B.
    if (guard && m_picker == picker) {
        m_picker = nullptr;
        Q_EMIT pickerChanged();
    }
    co_return result;
}

void NutritionSheetSession::closeLinkedRecipePicker()
{
    if (m_picker) {
        m_picker->cancel();
    }
}

QCoro::Task<bool> NutritionSheetSession::confirmDiscard()
{
    // An earlier question still open is answered with no before its promise is replaced.
    answerDiscard(false);
    m_discard = std::make_unique<QPromise<bool>>();
    m_discard->start();
    QFuture<bool> answer = m_discard->future();
    Q_EMIT askingDiscardChanged();
    // No member is used after this wait, so no guard is needed even when the answer comes from the
    // session's destructor.
    const bool discard = co_await answer;
    co_return discard;
}

void NutritionSheetSession::showResult()
{
    m_review->setInput(m_sheet->reviewInput());
}

NutritionSheetService::NutritionSheetService(std::unique_ptr<NutritionSheetBackend> backend,
    OneShotTimers &timers,
    Catalogue &catalogue,
    std::function<void(const QString &recipeId)> openRecipe,
    QObject *parent)
    : QObject(parent), m_backend(std::move(backend)), m_timers(timers), m_catalogue(catalogue), m_openRecipe(std::move(openRecipe))
{
}

NutritionSheetService::~NutritionSheetService() = default;

QCoro::Task<std::optional<NutritionData>> NutritionSheetService::calculate(NutritionSheetRequest request)
{
    // With no rows there is nothing to calculate, and with no host connected no view would ever
    // close the session; both answer none at once.
    if (request.rows.isEmpty() || !isSignalConnected(QMetaMethod::fromSignal(&NutritionSheetService::sheetRequested))) {
        co_return std::nullopt;
    }
    auto *session = new NutritionSheetSession(std::move(request), *m_backend, m_timers, m_catalogue, this);
    connect(session->sheet(), &NutritionSheetModel::openRecipeRequested, this, [this](const QString &recipeId) {
        if (m_openRecipe) {
            m_openRecipe(recipeId);
        }
    });
    // Taken before the signal, since a host that cannot show the sheet may call viewClosed inside
    // it; the future then already holds the answer.
    QFuture<std::optional<NutritionData>> answer = session->sheet()->answer();
    Q_EMIT sheetRequested(session);
    // Also ends when the session is deleted, because the sheet's destructor answers. The session
    // is not deleted here, as its view may still be closing.
    std::optional<NutritionData> record = co_await answer;
    co_return record;
}

} // namespace bw::nutrition
