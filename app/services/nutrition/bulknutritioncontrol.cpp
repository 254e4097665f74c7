/*
 * Two one-way flags, each signalled once, plus a pause that yields to the event loop.
 */
#include "app/services/nutrition/bulknutritioncontrol.h"

#include <QCoro/QCoroTimer>

#include <chrono>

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
    // Set before the signal, so a slot calling stop() again returns early.
    m_stopped = true;
    Q_EMIT stoppedChanged();
}

void BulkNutritionControl::end()
{
    // m_stopped is not tested: a stopped run still ends.
    if (m_ended) {
        return;
    }
    m_ended = true;
    Q_EMIT endedChanged();
}

QCoro::Task<> nextEvent()
{
    // Even a zero timer fires only from the event loop.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

} // namespace bw::nutrition

#include "moc_bulknutritioncontrol.cpp"
