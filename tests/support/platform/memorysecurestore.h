#pragma once

#include "app/platform/securestore.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace bw {

// A secure store in memory for tests: it records every operation in order ("read k", "write k",
// "remove k") and fails the operations on the keys it is told to.
class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    [[nodiscard]] const QHash<QString, QString> &values() const
    {
        return m_values;
    }
    [[nodiscard]] const QStringList &operations() const
    {
        return m_operations;
    }
    void clearOperations()
    {
        m_operations.clear();
    }
    // Puts a value in without recording an operation.
    void preset(const QString &key, const QString &value)
    {
        m_values.insert(key, value);
    }
    // Every later operation on the key throws SecureStoreError.
    void failOn(const QString &key)
    {
        m_failing.insert(key);
    }

private:
    void check(const QString &key) const;

    QHash<QString, QString> m_values;
    QStringList m_operations;
    QSet<QString> m_failing;
};

} // namespace bw
