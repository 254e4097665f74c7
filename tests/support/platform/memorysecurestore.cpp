/*
 * Logs an operation first, then checks for a scripted failure, and only then touches the values. A
 * refused operation is therefore in the log but changes nothing.
 */
#include "tests/support/platform/memorysecurestore.h"

using namespace Qt::StringLiterals;

namespace bw {

void MemorySecureStore::check(const QString &key) const
{
    if (m_failing.contains(key)) {
        throw SecureStoreError(u"The store refused "_s + key);
    }
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    m_operations.append(u"read "_s + key);
    check(key);
    const auto found = m_values.constFind(key);
    // A missing key gives no value, which a caller can tell from a stored empty text.
    co_return found == m_values.cend() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    m_operations.append(u"write "_s + key);
    check(key);
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    m_operations.append(u"remove "_s + key);
    check(key);
    // Removing a key that is not there is no error.
    m_values.remove(key);
    co_return;
}

} // namespace bw
