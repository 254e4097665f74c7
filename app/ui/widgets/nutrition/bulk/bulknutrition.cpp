#include "app/ui/widgets/nutrition/bulk/bulknutrition.h"

#include "app/router/routepaths.h"
#include "app/router/router.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

BulkNutritionControl::BulkNutritionControl(QObject *parent) : QObject(parent)
{
}

BulkNutritionControl::~BulkNutritionControl() = default;

bool BulkNutritionControl::isStopped() const
{
    return m_stopped;
}

bool BulkNutritionControl::hasEnded() const
{
    return m_ended;
}

void BulkNutritionControl::stop()
{
    if (m_stopped || m_ended) {
        return;
    }
    m_stopped = true;
    Q_EMIT stoppedChanged();
}

void BulkNutritionControl::end()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    Q_EMIT endedChanged();
}

QCoro::Task<> nextEvent()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

BulkNutritionSheetRequest bulkNutritionSheetRequest(std::optional<Cookbook> cookbook, Router *router)
{
    BulkNutritionSheetRequest request {
        .cookbook = std::move(cookbook),
        .openRecipe = {},
        .sheetOptions = { { u"desktopMaxWidth"_s, bulkNutritionSheetMaxWidth }, { u"desktopMaxHeight"_s, bulkNutritionSheetMaxHeight } },
    };
    if (router != nullptr) {
        // The sheet may outlive the page it was opened from, and with it the router.
        request.openRecipe = [guard = QPointer<Router>(router)](const QString &recipeId) {
            if (guard) {
                guard->push(routepaths::recipe(recipeId));
            }
        };
    }
    return request;
}

} // namespace bw::nutrition

#include "moc_bulknutrition.cpp"
