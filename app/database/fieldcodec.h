#pragma once

#include "app/database/sqlvalue.h"
#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace bw {

// How the value of one record field is stored, read, written as JSON, shown as text and hashed; one
// specialisation per field type, so every table treats its values alike.
template<typename T>
struct FieldCodec;

template<>
struct FieldCodec<QString>
{
    static SqlValue toSql(const QString &value);
    // False when the stored value is not a text.
    static bool fromSql(const SqlValue &stored, QString &value);
    static Json toJson(const QString &value);
    static QString toText(const QString &value);
    static size_t hash(const QString &value, size_t seed);
};

template<>
struct FieldCodec<qint64>
{
    static SqlValue toSql(qint64 value);
    static bool fromSql(const SqlValue &stored, qint64 &value);
    static Json toJson(qint64 value);
    static QString toText(qint64 value);
    static size_t hash(qint64 value, size_t seed);
};

template<>
struct FieldCodec<double>
{
    static SqlValue toSql(double value);
    // Integers read as reals: SQLite may hand back a whole REAL value as an integer.
    static bool fromSql(const SqlValue &stored, double &value);
    static Json toJson(double value);
    static QString toText(double value);
    static size_t hash(double value, size_t seed);
};

// Stored as 1 or 0.
template<>
struct FieldCodec<bool>
{
    static SqlValue toSql(bool value);
    static bool fromSql(const SqlValue &stored, bool &value);
    static Json toJson(bool value);
    static QString toText(bool value);
    static size_t hash(bool value, size_t seed);
};

// Stored as whole seconds since the epoch (milliseconds divided by 1000, truncated toward zero) and
// read back as a local time; JSON holds milliseconds. An invalid date-time counts as null.
template<>
struct FieldCodec<QDateTime>
{
    static SqlValue toSql(const QDateTime &value);
    static bool fromSql(const SqlValue &stored, QDateTime &value);
    static Json toJson(const QDateTime &value);
    static QString toText(const QDateTime &value);
    static size_t hash(const QDateTime &value, size_t seed);
};

// A nullable field: null is SQL NULL, JSON null and the text "null".
template<typename T>
struct FieldCodec<std::optional<T>>
{
    static SqlValue toSql(const std::optional<T> &value)
    {
        return value ? FieldCodec<T>::toSql(*value) : SqlValue();
    }
    static bool fromSql(const SqlValue &stored, std::optional<T> &value)
    {
        if (stored.isNull()) {
            value.reset();
            return true;
        }
        T present {};
        if (!FieldCodec<T>::fromSql(stored, present)) {
            return false;
        }
        value = std::move(present);
        return true;
    }
    // Defined in record.cpp, beside the only caller, so that this header needs no JSON templates.
    static Json toJson(const std::optional<T> &value);
    static QString toText(const std::optional<T> &value)
    {
        return value ? FieldCodec<T>::toText(*value) : QStringLiteral("null");
    }
    static size_t hash(const std::optional<T> &value, size_t seed)
    {
        // Qt's hash of a number by its full name: a qHash of the program's own types declared before this
        // header would otherwise hide it here.
        return value ? FieldCodec<T>::hash(*value, seed) : ::qHash(0, seed);
    }
};

} // namespace bw
