/*
 * Appends timer ids to one list for schedules and one for cancellations, so repeats stay visible
 * but the order between the two kinds is lost.
 */
#pragma once

#include "app/platform/cookingtimeralerts.h"

#include <QList>

namespace bw {

// Records what it was told, for tests.
class RecordingCookingTimerAlerts final : public CookingTimerAlerts
{
public:
    void scheduled(quint64 timerId, const QString &, const QDateTime &) override
    {
        scheduledIds.append(timerId);
    }
    void cancel(quint64 timerId) override
    {
        cancelledIds.append(timerId);
    }

    QList<quint64> scheduledIds;
    QList<quint64> cancelledIds;
};

} // namespace bw
