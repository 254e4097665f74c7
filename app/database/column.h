#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <type_traits>

namespace bw {

// The kinds of column of the typed tables. Booleans are INTEGER 0 or 1 with a CHECK; date-times are
// INTEGER whole seconds since 1970-01-01 UTC, read back as local times.
enum class SqlType { Text, Integer, Real, Boolean, DateTime };

enum class Nullability { NotNull, Nullable };

template<SqlType>
struct CppTypeOf;
template<>
struct CppTypeOf<SqlType::Text>
{
    using type = QString;
};
template<>
struct CppTypeOf<SqlType::Integer>
{
    using type = qint64;
};
template<>
struct CppTypeOf<SqlType::Real>
{
    using type = double;
};
template<>
struct CppTypeOf<SqlType::Boolean>
{
    using type = bool;
};
template<>
struct CppTypeOf<SqlType::DateTime>
{
    using type = QDateTime;
};

// The C++ type of a column's values.
template<SqlType Type>
using CppType = typename CppTypeOf<Type>::type;

// The type of a row record's field: the value, or an optional one for a nullable column.
template<SqlType Type, Nullability Null>
using FieldType = std::conditional_t<Null == Nullability::Nullable, std::optional<CppType<Type>>, CppType<Type>>;

// The default "now" of a date-time column: the current second, computed by SQLite at the insert.
inline constexpr QStringView defaultNow = u"(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))";

// One column of a typed table, as its table declares it.
struct ColumnInfo
{
    // The SQL name, snake_case.
    QStringView name;
    // The record's field name, lowerCamelCase; also the key of the JSON form.
    QStringView field;
    SqlType type;
    bool nullable;
    // What follows DEFAULT in the CREATE statement: an SQL literal, or an expression in parentheses;
    // empty when the column has no default.
    QStringView defaultSql = {};
    // Text after the default (a REFERENCES clause); a boolean's CHECK is added on its own.
    QStringView constraint = {};
    // Bounds of a text's length in UTF-16 units, tested before any write; -1 when there is none.
    int minLength = -1;
    int maxLength = -1;
    // False for a column that only its default fills: insert/update records never write it.
    bool writtenByRecords = true;

    [[nodiscard]] bool hasDefault() const
    {
        return !defaultSql.isEmpty();
    }
};

// One typed table: its SQL name, its columns in declaration order and its primary key.
struct TableInfo
{
    QStringView name;
    std::span<const ColumnInfo> columns;
    std::span<const QStringView> primaryKey;

    // Whether the table's key is a single INTEGER column, which SQLite makes the row id itself:
    // an insert without it takes the next row id.
    [[nodiscard]] bool keyIsRowId() const;
    [[nodiscard]] bool isKeyColumn(QStringView column) const;
    // A column that must be present on insert: not null, no default, and not the row id.
    [[nodiscard]] bool isRequired(const ColumnInfo &column) const;
};

// The statement that creates the table: CREATE TABLE IF NOT EXISTS "name" (column definitions,
// PRIMARY KEY (...));
[[nodiscard]] QString createTableStatement(const TableInfo &table);

} // namespace bw
