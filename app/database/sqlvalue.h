#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <variant>

namespace bw {

// One value as SQLite stores it: NULL, a 64-bit integer, a real, a text or a blob.
class SqlValue
{
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    SqlValue(std::nullptr_t)
    {
    }
    SqlValue(int value) : m_value(qint64(value))
    {
    }
    SqlValue(qint64 value) : m_value(value)
    {
    }
    SqlValue(double value) : m_value(value)
    {
    }
    SqlValue(QString value) : m_value(std::move(value))
    {
    }
    SqlValue(QByteArray value) : m_value(std::move(value))
    {
    }
    // A pointer would otherwise slip in as a boolean or as bytes of unknown encoding.
    SqlValue(const char *) = delete;
    SqlValue(bool) = delete;

    [[nodiscard]] Type type() const
    {
        return Type(m_value.index());
    }
    [[nodiscard]] bool isNull() const
    {
        return type() == Type::Null;
    }

    // Each accessor expects its own type and throws DatabaseError (Read) for another one; a real
    // also reads as an integer (truncated) and an integer as a real, as SQLite converts them.
    [[nodiscard]] qint64 toInteger() const;
    [[nodiscard]] double toReal() const;
    [[nodiscard]] QString toText() const;
    [[nodiscard]] QByteArray toBlob() const;

    // A readable form for messages: NULL, the number, or the text in single quotes.
    [[nodiscard]] QString toDisplayString() const;

    friend bool operator==(const SqlValue &, const SqlValue &) = default;

private:
    [[noreturn]] void throwMismatch(QStringView expected) const;

    std::variant<std::monostate, qint64, double, QString, QByteArray> m_value;
};

// The values of a statement's "?" parameters, in order.
using SqlValues = QList<SqlValue>;

} // namespace bw
