/*
 * Stores the first winner before queuing settled(), so a slot on that signal already reads the
 * final winner().
 */
#include "app/services/import/fetch/firstsettled.h"

namespace bw {

void SettleOnce::settle(int winner)
{
    if (m_winner != 0) {
        return;
    }
    m_winner = winner;
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT settled(); }, Qt::QueuedConnection);
}

int SettleOnce::winner() const
{
    return m_winner;
}

} // namespace bw

#include "moc_firstsettled.cpp"
