/*
 * Starts an asynchronous check when the first non-null services arrive and keeps its decision in
 * one member that the getters read. A snooze clears that member and leaves a flag for the check's
 * completion to test, so the two may come in either order.
 */
#include "app/ui/widgets/backup_reminder_banner/backupreminderbannermodel.h"

#include "app/utils/guardedjob.h"

#include <limits>

namespace bw {

BackupReminderBannerModel::BackupReminderBannerModel(QObject *parent) : QObject(parent)
{
}

BackupReminderBannerServices *BackupReminderBannerModel::services() const
{
    return m_services;
}

void BackupReminderBannerModel::setServices(BackupReminderBannerServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    if (m_started || !m_services) {
        return;
    }
    // Set before the job is launched, so switching to other services later, or to null and back,
    // starts no second check.
    m_started = true;
    guardedJob<BackupReminderDecision>(this, m_services->decide(), { .done = [this](const BackupReminderDecision &decision) {
        m_answered = true;
        // A snooze while the check ran keeps the banner hidden.
        if (!m_snoozed) {
            m_decision = decision;
        }
        // Emitted even when the decision was dropped, because checked notifies through this signal
        // too.
        Q_EMIT shownChanged();
    } });
}

bool BackupReminderBannerModel::isShown() const
{
    return m_decision.shown;
}

bool BackupReminderBannerModel::isChecked() const
{
    return m_answered;
}

int BackupReminderBannerModel::daysSinceLastBackup() const
{
    if (!m_decision.daysSinceLastBackup) {
        return -1;
    }
    // Capped, not wrapped: the decision holds a qint64, the property an int.
    return int(std::min<qint64>(*m_decision.daysSinceLastBackup, std::numeric_limits<int>::max()));
}

void BackupReminderBannerModel::snooze()
{
    m_snoozed = true;
    if (m_services) {
        m_services->snooze();
    }
    if (m_decision.shown) {
        m_decision = {};
        Q_EMIT shownChanged();
    }
}

} // namespace bw

#include "moc_backupreminderbannermodel.cpp"
