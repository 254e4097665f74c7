/*
 * Counts haptic requests and signals each one. The three impact strengths have their own counts
 * but share one signal, so its listeners must read the counts to learn which one moved.
 */
#include "tests/support/platform/recordinghaptics.h"

namespace bw {

void RecordingHaptics::selectionClick()
{
    ++m_selectionClicks;
    Q_EMIT selectionClicksChanged();
}

void RecordingHaptics::lightImpact()
{
    ++m_lightImpacts;
    Q_EMIT impactsChanged();
}

void RecordingHaptics::mediumImpact()
{
    ++m_mediumImpacts;
    Q_EMIT impactsChanged();
}

void RecordingHaptics::heavyImpact()
{
    ++m_heavyImpacts;
    Q_EMIT impactsChanged();
}

int RecordingHaptics::selectionClicks() const
{
    return m_selectionClicks;
}

int RecordingHaptics::lightImpacts() const
{
    return m_lightImpacts;
}

int RecordingHaptics::mediumImpacts() const
{
    return m_mediumImpacts;
}

int RecordingHaptics::heavyImpacts() const
{
    return m_heavyImpacts;
}

void RecordingHaptics::reset()
{
    m_selectionClicks = 0;
    m_lightImpacts = m_mediumImpacts = m_heavyImpacts = 0;
    // Both signals wait until all the counts are zero, so no listener sees a half-reset state;
    // they go out even if nothing had been counted.
    Q_EMIT selectionClicksChanged();
    Q_EMIT impactsChanged();
}

} // namespace bw

#include "moc_recordinghaptics.cpp"
