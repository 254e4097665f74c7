/*
 * Reads the cook history from the preferences on construction and on each invalidation, counts the
 * reading and publishes the result as the state's value.
 */
#include "app/providers/cookhistoryprovider.h"

namespace bw {

CookHistoryState::CookHistoryState(const Preferences &preferences, QObject *parent) : ObservableState<CookHistory>(parent), m_preferences(preferences)
{
    read();
}

void CookHistoryState::invalidate()
{
    read();
}

int CookHistoryState::reads() const
{
    return m_reads;
}

void CookHistoryState::read()
{
    ++m_reads;
    setValue(CookHistoryService::lastCooked(m_preferences));
}

} // namespace bw
