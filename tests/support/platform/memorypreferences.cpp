#include "tests/support/platform/memorypreferences.h"

namespace bw {

std::optional<PreferenceValue> MemoryPreferences::value(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.cend()) {
        return std::nullopt;
    }
    return *found;
}

QStringList MemoryPreferences::keys() const
{
    return m_values.keys();
}

void MemoryPreferences::remove(const QString &key)
{
    m_values.remove(key);
}

void MemoryPreferences::clear()
{
    m_values.clear();
}

void MemoryPreferences::store(const QString &key, PreferenceValue value)
{
    m_values.insert(key, std::move(value));
}

} // namespace bw
