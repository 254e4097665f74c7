/*
 * Opens bulk nutrition sheets by signal: show builds a request, puts a new model owned by the
 * service over a fresh runner, and emits the model with its options.
 */
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetservice.h"

#include "app/router/router.h"
#include "app/ui/widgets/nutrition/bulk/bulknutrition.h"
#include "app/ui/widgets/nutrition/bulk/bulknutritionsheetmodel.h"

#include <QMetaMethod>

namespace bw::nutrition {

BulkNutritionSheetService::BulkNutritionSheetService(
    MakeRunner makeRunner, std::function<void()> requestSync, const Catalogue &catalogue, Router *router, QObject *parent)
    : QObject(parent), m_makeRunner(std::move(makeRunner)), m_requestSync(std::move(requestSync)), m_catalogue(catalogue), m_router(router)
{
}

BulkNutritionSheetService::~BulkNutritionSheetService() = default;

void BulkNutritionSheetService::show(std::optional<Cookbook> cookbook)
{
    // Checked before anything is built, as a model made without a receiver would have no view to
    // report its closing.
    if (!isSignalConnected(QMetaMethod::fromSignal(&BulkNutritionSheetService::sheetRequested))) {
        return;
    }
    BulkNutritionSheetRequest request = bulkNutritionSheetRequest(std::move(cookbook), m_router);
    // Copied out because the request is moved into the model next, and the signal still needs the
    // options.
    const QVariantMap options = request.sheetOptions;
    auto *sheet = new BulkNutritionSheetModel(std::move(request), m_makeRunner(), m_requestSync, m_catalogue, this);
    Q_EMIT sheetRequested(sheet, options);
}

void BulkNutritionSheetService::showForLibrary()
{
    show(std::nullopt);
}

} // namespace bw::nutrition

#include "moc_bulknutritionsheetservice.cpp"
