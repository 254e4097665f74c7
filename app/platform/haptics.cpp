#include "app/platform/haptics.h"

namespace bw {

void NoHaptics::selectionClick()
{
}

void RecordingHaptics::selectionClick()
{
    ++m_selectionClicks;
    Q_EMIT selectionClicksChanged();
}

int RecordingHaptics::selectionClicks() const
{
    return m_selectionClicks;
}

} // namespace bw

#include "moc_haptics.cpp"
