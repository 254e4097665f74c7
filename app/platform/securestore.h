#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

namespace bw {

// The store could not do what it was asked; the message names the key, never a value.
class SecureStoreError : public std::runtime_error
{
public:
    explicit SecureStoreError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }

private:
    QString m_message;
};

// The operating system's store of secrets (tokens, credentials), one text per key. Every operation
// runs on the event loop and throws SecureStoreError when the store fails.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    // The value, or nothing when the key holds none.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    [[nodiscard]] virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Removing a key that holds nothing succeeds.
    [[nodiscard]] virtual QCoro::Task<> remove(QString key) = 0;
};

} // namespace bw
