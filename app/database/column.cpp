/*
 * Turns table descriptions into SQLite's CREATE TABLE text and answers questions about their keys.
 * createTableStatement joins one definition per column, then the key clause. The key tests build
 * on each other: isRequired exempts a key column only when keyIsRowId holds.
 */
#include "app/database/column.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString quoted(QStringView name)
{
    return u'"' % name % u'"';
}

QStringView sqlTypeName(SqlType type)
{
    switch (type) {
    case SqlType::Text:
        return u"TEXT";
    case SqlType::Real:
        return u"REAL";
    case SqlType::Integer:
    case SqlType::Boolean:
    case SqlType::DateTime:
        return u"INTEGER";
    }
    Q_UNREACHABLE();
    return {};
}

// A NOT NULL boolean "done" with default 0 gives: "done" INTEGER NOT NULL DEFAULT 0 CHECK ("done"
// IN (0, 1)).
QString columnDefinition(const ColumnInfo &column)
{
    QString definition = quoted(column.name) % u' ' % sqlTypeName(column.type) % (column.nullable ? u" NULL"_s : u" NOT NULL"_s);
    if (column.hasDefault()) {
        definition += u" DEFAULT "_s % column.defaultSql;
    }
    if (column.type == SqlType::Boolean) {
        definition += u" CHECK ("_s % quoted(column.name) % u" IN (0, 1))"_s;
    } else if (!column.constraint.isEmpty()) {
        definition += u' ' % column.constraint;
    }
    return definition;
}

} // namespace

bool TableInfo::keyIsRowId() const
{
    if (primaryKey.size() != 1) {
        return false;
    }
    const auto key = std::find_if(columns.begin(), columns.end(), [this](const ColumnInfo &column) { return column.name == primaryKey.front(); });
    // The declared SqlType decides, not the SQL type name: a lone DateTime key is INTEGER in SQL
    // but gives false here, so isRequired does not exempt it.
    return key != columns.end() && key->type == SqlType::Integer;
}

bool TableInfo::isKeyColumn(QStringView column) const
{
    return std::find(primaryKey.begin(), primaryKey.end(), column) != primaryKey.end();
}

bool TableInfo::isRequired(const ColumnInfo &column) const
{
    // With the key (id) of type Integer, id may be left out; with the key (a, b), neither is
    // exempt.
    return !column.nullable && !column.hasDefault() && column.writtenByRecords && !(keyIsRowId() && isKeyColumn(column.name));
}

QString createTableStatement(const TableInfo &table)
{
    QStringList definitions;
    for (const ColumnInfo &column : table.columns) {
        definitions.append(columnDefinition(column));
    }
    QStringList keyColumns;
    for (QStringView key : table.primaryKey) {
        keyColumns.append(quoted(key));
    }
    // The key clause is written unconditionally, and SQLite rejects an empty PRIMARY KEY (), so a
    // table must name at least one key column.
    return u"CREATE TABLE IF NOT EXISTS "_s % quoted(table.name) % u" ("_s % definitions.join(u", "_s) % u", PRIMARY KEY ("_s % keyColumns.join(u", "_s)
        % u"));"_s;
}

} // namespace bw
