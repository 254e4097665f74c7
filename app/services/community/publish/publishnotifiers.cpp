/*
 * Holds the publish progress values and the single running update, and signals only real changes.
 * State is stored before each signal, so a connected slot already reads the new value.
 */
#include "app/services/community/publish/publishnotifiers.h"

#include <utility>

namespace bw::community {

void PublishProgressNotifier::setValue(std::optional<PublishProgress> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

void UpdateAllProgressNotifier::setValue(std::optional<UpdateAllProgress> value)
{
    if (value == m_value) {
        return;
    }
    m_value = std::move(value);
    Q_EMIT changed();
}

bool UpdateAllSlot::hold(std::shared_ptr<UpdateAllControl> control)
{
    if (m_control || !control) {
        return false;
    }
    m_control = std::move(control);
    Q_EMIT runningChanged();
    return true;
}

void UpdateAllSlot::release()
{
    if (!m_control) {
        return;
    }
    m_control.reset();
    Q_EMIT runningChanged();
}

void UpdateAllSlot::stop(UpdateAllProgressNotifier &progress)
{
    if (m_control) {
        m_control->stop();
    }
    // A finished run keeps its last report untouched. Otherwise the marked copy goes through
    // setValue, which stays silent if it was already stopping.
    const std::optional<UpdateAllProgress> &shown = progress.value();
    if (shown && !shown->summary) {
        progress.setValue(shown->copyWith(true));
    }
}

} // namespace bw::community
