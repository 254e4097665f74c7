#include "app/database/resultrow.h"

#include "app/database/databaseerror.h"

using namespace Qt::StringLiterals;

namespace bw {

ResultRow::ResultRow(std::shared_ptr<const QStringList> columnNames, SqlValues values) : m_columnNames(std::move(columnNames)), m_values(std::move(values))
{
}

const SqlValue &ResultRow::value(QStringView column) const
{
    // A linear search: result rows have a few dozen columns at most, and it needs no key copy.
    const qsizetype index = m_columnNames->indexOf(column);
    if (index < 0) {
        throw DatabaseError(DatabaseError::Kind::Read, u"The result has no column \""_s % column % u"\" (it has: "_s % m_columnNames->join(u", "_s) % u')');
    }
    return m_values.at(index);
}

bool ResultRow::contains(QStringView column) const
{
    return m_columnNames->contains(column);
}

} // namespace bw
