/*
 * Gives typed access to the stored variant. Each accessor tries the alternatives it accepts and
 * otherwise ends in throwMismatch, which puts the display form of the value into the error.
 */
#include "app/database/sqlvalue.h"

#include "app/database/databaseerror.h"
#include "app/utils/numbertext.h"

using namespace Qt::StringLiterals;

namespace bw {

qint64 SqlValue::toInteger() const
{
    if (const auto *integer = std::get_if<qint64>(&m_value)) {
        return *integer;
    }
    if (const auto *real = std::get_if<double>(&m_value)) {
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(*real);
    }
    throwMismatch(u"an integer");
}

double SqlValue::toReal() const
{
    if (const auto *real = std::get_if<double>(&m_value)) {
        return *real;
    }
    if (const auto *integer = std::get_if<qint64>(&m_value)) {
        // Beyond 2^53 a double cannot hold every integer: 9007199254740993 becomes
        // 9007199254740992.
        return double(*integer);
    }
    throwMismatch(u"a real");
}

// Numbers are not turned into text: the integer 5 throws "Expected a text, found 5", and NULL
// throws as well.
QString SqlValue::toText() const
{
    if (const auto *text = std::get_if<QString>(&m_value)) {
        return *text;
    }
    throwMismatch(u"a text");
}

QByteArray SqlValue::toBlob() const
{
    if (const auto *blob = std::get_if<QByteArray>(&m_value)) {
        return *blob;
    }
    throwMismatch(u"a blob");
}

QString SqlValue::toDisplayString() const
{
    // type() casts the variant's index, so the enumerators must keep the order of the variant's
    // alternatives; otherwise std::get would throw here.
    switch (type()) {
    case Type::Null:
        return u"NULL"_s;
    case Type::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Type::Real:
        return numbertext::toShortestText(std::get<double>(m_value));
    case Type::Text:
        return u'\'' % std::get<QString>(m_value) % u'\'';
    case Type::Blob:
        return u"x'"_s % QString::fromLatin1(std::get<QByteArray>(m_value).toHex()) % u'\'';
    }
    Q_UNREACHABLE();
    return {};
}

void SqlValue::throwMismatch(QStringView expected) const
{
    throw DatabaseError(DatabaseError::Kind::Read, u"Expected "_s % expected % u", found "_s % toDisplayString());
}

} // namespace bw
