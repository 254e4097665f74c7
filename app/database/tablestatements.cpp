/*
 * Checks column values against a table's description and turns them into SQL text with a list of
 * parameters. Values go in as ? placeholders in the order of the list, while table and column
 * names come from the table description and are quoted. The builders don't validate, so a caller
 * that wants problems reported by field runs validateColumns first.
 */
#include "app/database/tablestatements.h"

#include "app/database/databaseerror.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString quoted(QStringView name)
{
    // The quotes keep a name usable even if it is an SQL keyword. A double quote inside name isn't
    // doubled, so names must not contain one.
    return u'"' % name % u'"';
}

QStringView conflictClause(OnConflict onConflict)
{
    switch (onConflict) {
    case OnConflict::Fail:
        return u"INSERT INTO ";
    case OnConflict::Ignore:
        return u"INSERT OR IGNORE INTO ";
    case OnConflict::Replace:
        // REPLACE deletes the conflicting row first, so columns left out of the new one fall back
        // to their default or NULL.
        return u"INSERT OR REPLACE INTO ";
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<FieldProblem::Reason> problemOf(const ColumnValue &given)
{
    const ColumnInfo &column = *given.column;
    if (given.value.isNull()) {
        return column.nullable ? std::nullopt : std::optional(FieldProblem::Reason::NullInNotNull);
    }
    if (given.value.type() != SqlValue::Type::Text) {
        return std::nullopt;
    }
    // The length is in UTF-16 units, so an emoji outside the basic plane counts as two.
    const qsizetype length = given.value.toText().size();
    if (column.minLength >= 0 && length < column.minLength) {
        return FieldProblem::Reason::TooShort;
    }
    if (column.maxLength >= 0 && length > column.maxLength) {
        return FieldProblem::Reason::TooLong;
    }
    return std::nullopt;
}

} // namespace

const ColumnValue *findColumnValue(const ColumnValues &values, QStringView column)
{
    const auto found = std::find_if(values.begin(), values.end(), [column](const ColumnValue &value) { return value.column->name == column; });
    return found == values.end() ? nullptr : &*found;
}

void validateColumns(const TableInfo &table, const ColumnValues &present, WriteKind kind)
{
    QList<FieldProblem> problems;
    for (const ColumnInfo &column : table.columns) {
        const ColumnValue *given = findColumnValue(present, column.name);
        if (given == nullptr) {
            // An update may leave columns out, but NULL and length are checked for both kinds of
            // write.
            if (kind == WriteKind::Insert && table.isRequired(column)) {
                problems.append({ column.field.toString(), FieldProblem::Reason::Missing });
            }
        } else if (const auto problem = problemOf(*given)) {
            problems.append({ column.field.toString(), *problem });
        }
    }
    if (!problems.isEmpty()) {
        throw InvalidDataError(table.name.toString(), std::move(problems));
    }
}

SqlStatement insertStatement(const TableInfo &table, const ColumnValues &values, OnConflict onConflict)
{
    SqlStatement statement { conflictClause(onConflict) % quoted(table.name), {} };
    if (values.isEmpty()) {
        statement.sql += u" DEFAULT VALUES"_s;
        return statement;
    }
    QStringList names;
    QStringList placeholders;
    for (const ColumnValue &value : values) {
        names.append(quoted(value.column->name));
        placeholders.append(u"?"_s);
        statement.parameters.append(value.value);
    }
    statement.sql += u" ("_s % names.join(u", "_s) % u") VALUES ("_s % placeholders.join(u", "_s) % u')';
    return statement;
}

SqlStatement upsertStatement(const TableInfo &table, const ColumnValues &values)
{
    // This is a plain INSERT, so a conflict outside the key still fails. values must not be empty,
    // as DEFAULT VALUES takes no ON CONFLICT clause.
    SqlStatement statement = insertStatement(table, values, OnConflict::Fail);
    QStringList keys;
    for (QStringView key : table.primaryKey) {
        keys.append(quoted(key));
    }
    QStringList assignments;
    for (const ColumnValue &value : values) {
        if (!table.isKeyColumn(value.column->name)) {
            assignments.append(quoted(value.column->name) % u" = \"excluded\"."_s % quoted(value.column->name));
        }
    }
    // With key columns alone there is nothing to set, and an empty SET is a syntax error:
    // recipe_tags with both its columns ends in ON CONFLICT ("recipe_id", "tag_id") DO NOTHING.
    statement.sql
        += u" ON CONFLICT ("_s % keys.join(u", "_s) % u") DO "_s % (assignments.isEmpty() ? u"NOTHING"_s : u"UPDATE SET "_s % assignments.join(u", "_s));
    return statement;
}

// Neither values nor where may be empty, or the SQL is malformed.
SqlStatement updateStatement(const TableInfo &table, const ColumnValues &values, const QString &where, const SqlValues &whereParameters)
{
    SqlStatement statement { u"UPDATE "_s % quoted(table.name) % u" SET "_s, {} };
    QStringList assignments;
    for (const ColumnValue &value : values) {
        assignments.append(quoted(value.column->name) % u" = ?"_s);
        statement.parameters.append(value.value);
    }
    statement.sql += assignments.join(u", "_s) % u" WHERE "_s % where;
    // Appended last because the ? marks bind by position and those of where follow those of SET.
    statement.parameters.append(whereParameters);
    return statement;
}

QString aliasedColumnList(const TableInfo &table, QStringView alias)
{
    QStringList columns;
    for (const ColumnInfo &column : table.columns) {
        // The alias goes into the result name too, so joined tables with equal column names stay
        // apart: alias r and column id give "r"."id" AS "r.id".
        columns.append(quoted(alias) % u'.' % quoted(column.name) % u" AS "_s % quoted(QString(alias % u'.' % column.name)));
    }
    return columns.join(u", "_s);
}

} // namespace bw
