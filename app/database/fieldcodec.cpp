/*
 * Converts field values between their C++ types and stored SQL values, and gives their JSON, text
 * and hash. Each fromSql checks the stored type first; on a mismatch it returns false and leaves
 * the target untouched, so a null is refused. Booleans and times are both stored as integers, so
 * the stored type alone cannot tell them from plain numbers.
 */
#include "app/database/fieldcodec.h"

#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <QHashFunctions>

using namespace Qt::StringLiterals;

namespace bw {

SqlValue FieldCodec<QString>::toSql(const QString &value)
{
    return value;
}

bool FieldCodec<QString>::fromSql(const SqlValue &stored, QString &value)
{
    if (stored.type() != SqlValue::Type::Text) {
        return false;
    }
    value = stored.toText();
    return true;
}

Json FieldCodec<QString>::toJson(const QString &value)
{
    return jsonString(value);
}

QString FieldCodec<QString>::toText(const QString &value)
{
    return value;
}

size_t FieldCodec<QString>::hash(const QString &value, size_t seed)
{
    return qHash(value, seed);
}

SqlValue FieldCodec<qint64>::toSql(qint64 value)
{
    return value;
}

bool FieldCodec<qint64>::fromSql(const SqlValue &stored, qint64 &value)
{
    // Strict, unlike the double codec: a stored real is refused even when it is whole, such as
    // 2.0.
    if (stored.type() != SqlValue::Type::Integer) {
        return false;
    }
    value = stored.toInteger();
    return true;
}

Json FieldCodec<qint64>::toJson(qint64 value)
{
    return value;
}

QString FieldCodec<qint64>::toText(qint64 value)
{
    return QString::number(value);
}

size_t FieldCodec<qint64>::hash(qint64 value, size_t seed)
{
    return qHash(value, seed);
}

SqlValue FieldCodec<double>::toSql(double value)
{
    return value;
}

bool FieldCodec<double>::fromSql(const SqlValue &stored, double &value)
{
    // Integers are accepted too, because SQLite can hold a whole number as an integer depending on
    // the column: a stored 2 reads as 2.0.
    if (stored.type() != SqlValue::Type::Real && stored.type() != SqlValue::Type::Integer) {
        return false;
    }
    value = stored.toReal();
    return true;
}

Json FieldCodec<double>::toJson(double value)
{
    return value;
}

QString FieldCodec<double>::toText(double value)
{
    return numbertext::toShortestText(value);
}

size_t FieldCodec<double>::hash(double value, size_t seed)
{
    return qHash(value, seed);
}

SqlValue FieldCodec<bool>::toSql(bool value)
{
    return value ? 1 : 0;
}

bool FieldCodec<bool>::fromSql(const SqlValue &stored, bool &value)
{
    if (stored.type() != SqlValue::Type::Integer) {
        return false;
    }
    // A stored 2 reads as true and would be written back as 1.
    value = stored.toInteger() != 0;
    return true;
}

Json FieldCodec<bool>::toJson(bool value)
{
    return value;
}

QString FieldCodec<bool>::toText(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

size_t FieldCodec<bool>::hash(bool value, size_t seed)
{
    return qHash(int(value), seed);
}

SqlValue FieldCodec<QDateTime>::toSql(const QDateTime &value)
{
    // An invalid time becomes an empty value, so it is not mistaken for the epoch, which is stored
    // as 0. For valid times, 1500 ms gives 1 and -1500 ms gives -1, not -2.
    if (!value.isValid()) {
        return {};
    }
    // Integer division truncates toward zero, which is what the stored seconds ask for.
    return value.toMSecsSinceEpoch() / 1000;
}

bool FieldCodec<QDateTime>::fromSql(const SqlValue &stored, QDateTime &value)
{
    if (stored.type() != SqlValue::Type::Integer) {
        return false;
    }
    // The milliseconds are gone after a round trip: 1999 ms is stored as 1 and comes back as 1000
    // ms. The result is in local time whatever zone the written value had, though it names the
    // same second.
    value = QDateTime::fromMSecsSinceEpoch(stored.toInteger() * 1000, Qt::LocalTime);
    return true;
}

Json FieldCodec<QDateTime>::toJson(const QDateTime &value)
{
    // JSON carries milliseconds where the column carries seconds: 1999 ms stays 1999 here but is
    // stored as 1. The two numbers must not be exchanged without scaling.
    return value.isValid() ? Json(value.toMSecsSinceEpoch()) : Json();
}

QString FieldCodec<QDateTime>::toText(const QDateTime &value)
{
    // A value in local time is written without an offset, so the text alone does not fix the
    // instant.
    return value.isValid() ? value.toString(Qt::ISODateWithMs) : u"null"_s;
}

size_t FieldCodec<QDateTime>::hash(const QDateTime &value, size_t seed)
{
    return qHash(value, seed);
}

} // namespace bw
