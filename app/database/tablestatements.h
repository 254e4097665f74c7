#pragma once

#include "app/database/column.h"
#include "app/database/sqlvalue.h"

#include <QList>
#include <QString>

namespace bw {

// One column with the value a record gives it, already in stored form.
struct ColumnValue
{
    const ColumnInfo *column;
    SqlValue value;
};
using ColumnValues = QList<ColumnValue>;

// The value given for the column of that name, or nothing.
[[nodiscard]] const ColumnValue *findColumnValue(const ColumnValues &values, QStringView column);

enum class WriteKind { Insert, Update };

// Throws InvalidDataError naming every failing field: on insert, a required column that is absent;
// on every write, a present null in a not-null column and a text outside its length bounds.
void validateColumns(const TableInfo &table, const ColumnValues &present, WriteKind kind);

// What an INSERT does when the key exists already.
enum class OnConflict { Fail, Ignore, Replace };

struct SqlStatement
{
    QString sql;
    SqlValues parameters;
};

// INSERT [OR IGNORE | OR REPLACE] INTO "table" ("a", "b") VALUES (?, ?); DEFAULT VALUES when empty.
[[nodiscard]] SqlStatement insertStatement(const TableInfo &table, const ColumnValues &values, OnConflict onConflict);
// An insert that, when the primary key exists, sets the given non-key columns to the proposed row's
// values ("excluded"), or does nothing when it gives none.
[[nodiscard]] SqlStatement upsertStatement(const TableInfo &table, const ColumnValues &values);
// UPDATE "table" SET "a" = ?, ... WHERE where; the where parameters follow the values.
[[nodiscard]] SqlStatement updateStatement(const TableInfo &table, const ColumnValues &values, const QString &where, const SqlValues &whereParameters);
// The table's columns for a join: "alias"."id" AS "alias.id", ...; the names the readers look for
// when they read a row under an alias.
[[nodiscard]] QString aliasedColumnList(const TableInfo &table, QStringView alias);

} // namespace bw
