#include "app/router/backguard.h"

#include <algorithm>

namespace bw {

void BackGuard::setRefusing(const QObject *holder, bool refusing)
{
    m_holders.removeIf([holder](const QPointer<const QObject> &held) { return held.isNull() || held == holder; });
    if (refusing && holder) {
        m_holders.append(holder);
    }
}

bool BackGuard::refusesBack() const
{
    return std::any_of(m_holders.cbegin(), m_holders.cend(), [](const QPointer<const QObject> &held) { return !held.isNull(); });
}

} // namespace bw
