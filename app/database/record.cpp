#include "app/database/record.h"

using namespace Qt::StringLiterals;

namespace bw::detail {

void throwUnreadableColumn(const TableInfo &table, const ColumnInfo &column, const SqlValue &stored)
{
    const QString problem
        = stored.isNull() ? u"is NULL, but the column is not null"_s : u"holds "_s % stored.toDisplayString() % u", which its column cannot hold"_s;
    throw DatabaseError(DatabaseError::Kind::Read, u"Reading a row of \""_s % table.name % u"\": column \""_s % column.name % u"\" "_s % problem);
}

} // namespace bw::detail
