/*
 * Keeps preferences in a sorted map and lets a test make writes fail. Single writes and batches
 * have separate switches: refusing single writes does not stop a batch, and failing batches do not
 * stop a single write. Both checks come before the map is touched, so a failed write leaves the
 * stored values unchanged.
 */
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

void MemoryPreferences::setFailingWrites(FailingWrites failing)
{
    m_failing = failing;
}

int MemoryPreferences::storedBatches() const
{
    return m_storedBatches;
}

void MemoryPreferences::setRefusingSingleWrites(bool refusing)
{
    m_refusingSingleWrites = refusing;
}

void MemoryPreferences::store(const QString &key, PreferenceValue value)
{
    if (m_refusingSingleWrites) {
        throw PreferencesWriteFailed("The test made this store refuse every write");
    }
    m_values.insert(key, std::move(value));
}

QCoro::Task<> MemoryPreferences::storeAll(QList<PreferenceWrite> writes)
{
    if (m_failing != FailingWrites::None) {
        // Set back before the throw, since nothing after it runs: with Next, the first batch fails
        // and the second is stored.
        if (m_failing == FailingWrites::Next) {
            m_failing = FailingWrites::None;
        }
        throw PreferencesWriteFailed("The test made this write fail");
    }
    for (PreferenceWrite &write : writes) {
        // Writes go in by list order, so the later of two with the same key wins.
        m_values.insert(write.key, std::move(write.value));
    }
    ++m_storedBatches;
    co_return;
}

} // namespace bw
