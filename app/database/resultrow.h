#pragma once

#include "app/database/sqlvalue.h"

#include <QStringList>

#include <memory>

namespace bw {

// One row of a query result, read by column name as the tables' readers do. The rows of one
// result share their column names.
class ResultRow
{
public:
    ResultRow(std::shared_ptr<const QStringList> columnNames, SqlValues values);

    // The value of the column of that name; throws DatabaseError (Read) when the result has none.
    [[nodiscard]] const SqlValue &value(QStringView column) const;
    [[nodiscard]] bool contains(QStringView column) const;

    [[nodiscard]] const SqlValues &values() const
    {
        return m_values;
    }
    [[nodiscard]] const QStringList &columnNames() const
    {
        return *m_columnNames;
    }

private:
    std::shared_ptr<const QStringList> m_columnNames;
    SqlValues m_values;
};

} // namespace bw
