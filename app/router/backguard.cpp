/*
 * Keeps a list of objects that refuse the step back, each with an optional callback. setRefusing
 * rewrites the list, and refuseBack runs the callbacks once refusesBack has found a living holder.
 * Destroyed holders are skipped on reading and removed at the next setRefusing.
 */
#include "app/router/backguard.h"

#include <algorithm>

namespace bw {

void BackGuard::setRefusing(const QObject *holder, bool refusing, std::function<void()> onRefused)
{
    // The old entry goes even when the holder refuses again, so the newest callback replaces the
    // earlier one.
    m_holders.removeIf([holder](const Holder &held) { return held.object.isNull() || held.object == holder; });
    if (refusing && holder) {
        m_holders.append({ .object = holder, .onRefused = std::move(onRefused) });
    }
}

bool BackGuard::refusesBack() const
{
    return std::any_of(m_holders.cbegin(), m_holders.cend(), [](const Holder &held) { return !held.object.isNull(); });
}

bool BackGuard::refuseBack()
{
    if (!refusesBack()) {
        return false;
    }
    // A holder told may stop refusing or go, which changes the list.
    const QList<Holder> holders = m_holders;
    for (const Holder &held : holders) {
        // Checked per holder, since an earlier callback may have destroyed a later one.
        if (!held.object.isNull() && held.onRefused) {
            held.onRefused();
        }
    }
    return true;
}

} // namespace bw
