#pragma once

// The typed tables. Each table is described once, as a list of its columns (an "X macro", see
// tables/cookbooks.h), and BW_DECLARE_TABLE turns that list into
//   - the row record: an immutable value with one getter and one copy-with ("withName") per column,
//     equality, qHash, toJson() and toString() ("Cookbook(id: starter, name: My Recipes, ...)");
//   - the insert/update record ("Companion"): one Value<T> per column (absent, or present and
//     possibly null), plus the implicit row id where the table has one;
//   - the column descriptions (TableInfo), from which Table<Row> derives the CREATE statement,
//     validation, the statements that write a record, and reading a row by (alias.)column name.
//
// A column entry reads X(field, Field, Type, Nullability, u"sql_name" [, more ColumnInfo members]):
//   X(name, Name, Text, NotNull, u"name", .minLength = 1, .maxLength = 50)

#include "app/database/column.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/fieldcodec.h"
#include "app/database/resultrow.h"
#include "app/database/tablestatements.h"
#include "app/database/value.h"
#include "app/utils/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace bw {

template<typename R>
concept RowRecord = requires(const R &row)
{
    typename R::Fields;
    typename R::Companion;
    {
        R::table
        } -> std::convertible_to<const TableInfo &>;
    {
        row.fields()
        } -> std::same_as<const typename R::Fields &>;
};

template<typename C>
concept CompanionRecord = RowRecord<typename C::RowType> && std::same_as<typename C::RowType::Companion, C>;

// How a row record gives its nullable columns when it is written: as NULL, or left out so that an
// update keeps what is stored.
enum class NullColumns { Written, LeftOut };

namespace detail {

template<typename T>
QString fieldText(const T &field)
{
    return FieldCodec<T>::toText(field);
}

template<typename T>
QString fieldText(const Value<T> &field)
{
    return field.isPresent() ? FieldCodec<std::optional<T>>::toText(field.get()) : QStringLiteral("absent");
}

template<typename T>
inline constexpr bool isOptional = false;
template<typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

[[noreturn]] void throwUnreadableColumn(const TableInfo &table, const ColumnInfo &column, const SqlValue &stored);

} // namespace detail

// The JSON form of a row: one key per field, in declaration order, nulls kept as null.
template<RowRecord R>
Json recordJson(const R &row)
{
    Json json = Json::object();
    R::forEachField(row.fields(), [&json](const ColumnInfo &column, const auto &field) {
        json[column.field.toString().toStdString()] = FieldCodec<std::remove_cvref_t<decltype(field)>>::toJson(field);
    });
    return json;
}

// The text form "Name(field: value, ...)"; an insert/update record ends with its row id, and shows an
// absent field as "absent".
template<typename Record>
QString recordText(const Record &record)
{
    QStringList parts;
    const auto append = [&parts](const ColumnInfo &column, const auto &field) { parts.append(column.field % QStringLiteral(": ") % detail::fieldText(field)); };
    if constexpr (RowRecord<Record>) {
        Record::forEachField(record.fields(), append);
    } else {
        Record::forEachField(record, append);
        if constexpr (requires { record.rowid; }) {
            parts.append(QStringLiteral("rowid: ") % detail::fieldText(record.rowid));
        }
    }
    return Record::recordName % u'(' % parts.join(QStringLiteral(", ")) % u')';
}

template<RowRecord R>
size_t qHash(const R &row, size_t seed = 0)
{
    R::forEachField(
        row.fields(), [&seed](const ColumnInfo &, const auto &field) { seed = FieldCodec<std::remove_cvref_t<decltype(field)>>::hash(field, seed); });
    return seed;
}

// The table object of one typed table: the statement that creates it, the checks of a record, the
// column maps, the statements that write a record, and reading rows.
template<RowRecord RowT>
class Table
{
public:
    using Row = RowT;
    using Companion = typename Row::Companion;

    static constexpr const TableInfo &info = Row::table;

    [[nodiscard]] static QString name()
    {
        return info.name.toString();
    }
    [[nodiscard]] static QString createStatement()
    {
        return createTableStatement(info);
    }

    // Throws InvalidDataError naming each failing field; see validateColumns.
    static void validate(const Companion &record, WriteKind kind)
    {
        validateColumns(info, presentValues(record), kind);
    }

    // The columns a record writes: its present fields (a present null as NULL), never the row id.
    [[nodiscard]] static ColumnValues toColumns(const Companion &record)
    {
        ColumnValues values;
        Companion::forEachField(record, [&values](const ColumnInfo &column, const auto &field) {
            if (field.isPresent() && column.writtenByRecords) {
                values.append({ &column, valueToSql(field) });
            }
        });
        return values;
    }

    // The columns of a row: every not-null column, and each nullable one unless it is null and nulls
    // are left out.
    [[nodiscard]] static ColumnValues toColumns(const Row &row, NullColumns nulls = NullColumns::Written)
    {
        ColumnValues values;
        Row::forEachField(row.fields(), [&values, nulls](const ColumnInfo &column, const auto &field) {
            SqlValue stored = FieldCodec<std::remove_cvref_t<decltype(field)>>::toSql(field);
            if (!(stored.isNull() && nulls == NullColumns::LeftOut)) {
                values.append({ &column, std::move(stored) });
            }
        });
        return values;
    }

    // An insert/update record holding the row's fields, with its nulls present or absent.
    [[nodiscard]] static Companion toCompanion(const Row &row, NullColumns nulls = NullColumns::Written)
    {
        Companion record;
        Companion::forEachFieldWithRow(row.fields(), record, [nulls](const ColumnInfo &, const auto &field, auto &value) {
            if constexpr (detail::isOptional<std::remove_cvref_t<decltype(field)>>) {
                if (field || nulls == NullColumns::Written) {
                    value = field;
                }
            } else {
                value = field;
            }
        });
        return record;
    }

    // Reads a row by column name, or by alias, "." and column name when an alias is given; throws
    // DatabaseError (Read) when a not-null column is NULL or a value has another type.
    [[nodiscard]] static Row read(const ResultRow &result, QStringView alias = {})
    {
        typename Row::Fields fields;
        Row::forEachField(fields, [&result, alias](const ColumnInfo &column, auto &field) {
            const SqlValue &stored = alias.isEmpty() ? result.value(column.name) : result.value(QString(alias % u'.' % column.name));
            if (!FieldCodec<std::remove_cvref_t<decltype(field)>>::fromSql(stored, field)) {
                detail::throwUnreadableColumn(info, column, stored);
            }
        });
        return Row(std::move(fields));
    }

    // The column list for reading this table under an alias in a join.
    [[nodiscard]] static QString aliasedColumns(QStringView alias)
    {
        return aliasedColumnList(info, alias);
    }

    // Inserts the record after validating it; returns the number of rows inserted (0 when ignored).
    static int insert(Executor &executor, const Companion &record, OnConflict onConflict = OnConflict::Fail)
    {
        validate(record, WriteKind::Insert);
        const SqlStatement statement = insertStatement(info, toColumns(record), onConflict);
        return executor.execute(statement.sql, statement.parameters);
    }

    // Inserts the record or, when its key exists, updates that row with the record's other fields.
    static int upsert(Executor &executor, const Companion &record)
    {
        validate(record, WriteKind::Insert);
        const SqlStatement statement = upsertStatement(info, toColumns(record));
        return executor.execute(statement.sql, statement.parameters);
    }

    // Writes the record's present fields into the rows that match where; returns the rows changed.
    static int update(Executor &executor, const Companion &changes, const QString &where, const SqlValues &whereParameters = {})
    {
        validate(changes, WriteKind::Update);
        const ColumnValues values = toColumns(changes);
        if (values.isEmpty()) {
            return 0;
        }
        const SqlStatement statement = updateStatement(info, values, where, whereParameters);
        return executor.execute(statement.sql, statement.parameters);
    }

    // SELECT * FROM the table followed by the clauses (WHERE, ORDER BY, ...), read as rows.
    [[nodiscard]] static QList<Row> select(Executor &executor, const QString &clauses = {}, const SqlValues &parameters = {})
    {
        QString sql = u"SELECT * FROM \"" % info.name % u'"';
        if (!clauses.isEmpty()) {
            sql += u' ' % clauses;
        }
        QList<Row> rows;
        for (const ResultRow &result : executor.select(sql, parameters)) {
            rows.append(read(result));
        }
        return rows;
    }

private:
    template<typename T>
    static SqlValue valueToSql(const Value<T> &value)
    {
        return FieldCodec<std::optional<T>>::toSql(value.get());
    }

    static ColumnValues presentValues(const Companion &record)
    {
        ColumnValues values;
        Companion::forEachField(record, [&values](const ColumnInfo &column, const auto &field) {
            if (field.isPresent()) {
                values.append({ &column, valueToSql(field) });
            }
        });
        return values;
    }
};

} // namespace bw

#define BW_DETAIL_FIELD_TYPE(sqlType, nullability) ::bw::FieldType<::bw::SqlType::sqlType, ::bw::Nullability::nullability>

#define BW_DETAIL_COLUMN_INFO(fieldName, FieldName, sqlType, nullability, sqlName, ...)                                                                        \
    ::bw::ColumnInfo { .name = sqlName,                                                                                                                        \
        .field = u"" #fieldName,                                                                                                                               \
        .type = ::bw::SqlType::sqlType,                                                                                                                        \
        .nullable = ::bw::Nullability::nullability == ::bw::Nullability::Nullable __VA_OPT__(, ) __VA_ARGS__ },

#define BW_DETAIL_ROW_MEMBER(fieldName, FieldName, sqlType, nullability, ...) BW_DETAIL_FIELD_TYPE(sqlType, nullability) fieldName {};

#define BW_DETAIL_ROW_ACCESSORS(fieldName, FieldName, sqlType, nullability, ...)                                                                               \
    [[nodiscard]] const BW_DETAIL_FIELD_TYPE(sqlType, nullability) & fieldName() const                                                                         \
    {                                                                                                                                                          \
        return m_fields.fieldName;                                                                                                                             \
    }                                                                                                                                                          \
    [[nodiscard]] Self with##FieldName(BW_DETAIL_FIELD_TYPE(sqlType, nullability) value) const                                                                 \
    {                                                                                                                                                          \
        Self copy = *this;                                                                                                                                     \
        copy.m_fields.fieldName = std::move(value);                                                                                                            \
        return copy;                                                                                                                                           \
    }

#define BW_DETAIL_COMPANION_MEMBER(fieldName, FieldName, sqlType, nullability, ...) ::bw::Value<::bw::CppType<::bw::SqlType::sqlType>> fieldName;

#define BW_DETAIL_VISIT(fieldName, ...) visitor(columns[index++], record.fieldName);
#define BW_DETAIL_VISIT_WITH_ROW(fieldName, ...) visitor(columns[index++], row.fieldName, record.fieldName);

#define BW_DETAIL_ROWID_WithRowId ::bw::Value<qint64> rowid;
#define BW_DETAIL_ROWID_WithoutRowId

// Declares, for the table sqlTable with the column list COLUMNS, the row record RowName, the
// insert/update record Stem##Companion and the table object Stem##Table. ROWID is WithRowId, or
// WithoutRowId for a table whose INTEGER key is the row id itself; the remaining arguments are the
// primary key's column names.
#define BW_DECLARE_TABLE(RowName, Stem, sqlTable, COLUMNS, ROWID, ...)                                                                                         \
    BW_DETAIL_DECLARE_TABLE(RowName, Stem##Companion, Stem##Table, sqlTable, COLUMNS, ROWID, __VA_ARGS__)

#define BW_DETAIL_DECLARE_TABLE(RowName, CompanionName, TableName, sqlTable, COLUMNS, ROWID, ...)                                                              \
    struct CompanionName;                                                                                                                                      \
    class RowName                                                                                                                                              \
    {                                                                                                                                                          \
    public:                                                                                                                                                    \
        using Self = RowName;                                                                                                                                  \
        using Companion = CompanionName;                                                                                                                       \
        static constexpr QStringView recordName = u"" #RowName;                                                                                                \
        static constexpr ::bw::ColumnInfo columns[] = { COLUMNS(BW_DETAIL_COLUMN_INFO) };                                                                      \
        static constexpr QStringView primaryKey[] = { __VA_ARGS__ };                                                                                           \
        static constexpr ::bw::TableInfo table { sqlTable, columns, primaryKey };                                                                              \
                                                                                                                                                               \
        struct Fields                                                                                                                                          \
        {                                                                                                                                                      \
            COLUMNS(BW_DETAIL_ROW_MEMBER)                                                                                                                      \
            friend bool operator==(const Fields &, const Fields &) = default;                                                                                  \
        };                                                                                                                                                     \
                                                                                                                                                               \
        explicit RowName(Fields fields) : m_fields(std::move(fields))                                                                                          \
        {                                                                                                                                                      \
        }                                                                                                                                                      \
        COLUMNS(BW_DETAIL_ROW_ACCESSORS)                                                                                                                       \
        [[nodiscard]] const Fields &fields() const                                                                                                             \
        {                                                                                                                                                      \
            return m_fields;                                                                                                                                   \
        }                                                                                                                                                      \
        [[nodiscard]] ::bw::Json toJson() const                                                                                                                \
        {                                                                                                                                                      \
            return ::bw::recordJson(*this);                                                                                                                    \
        }                                                                                                                                                      \
        [[nodiscard]] QString toString() const                                                                                                                 \
        {                                                                                                                                                      \
            return ::bw::recordText(*this);                                                                                                                    \
        }                                                                                                                                                      \
        template<typename Record, typename Visitor>                                                                                                            \
        static void forEachField(Record &record, Visitor &&visitor)                                                                                            \
        {                                                                                                                                                      \
            std::size_t index = 0;                                                                                                                             \
            COLUMNS(BW_DETAIL_VISIT)                                                                                                                           \
        }                                                                                                                                                      \
        friend bool operator==(const RowName &, const RowName &) = default;                                                                                    \
                                                                                                                                                               \
    private:                                                                                                                                                   \
        Fields m_fields;                                                                                                                                       \
    };                                                                                                                                                         \
    struct CompanionName                                                                                                                                       \
    {                                                                                                                                                          \
        using RowType = RowName;                                                                                                                               \
        static constexpr QStringView recordName = u"" #CompanionName;                                                                                          \
                                                                                                                                                               \
        COLUMNS(BW_DETAIL_COMPANION_MEMBER)                                                                                                                    \
        BW_DETAIL_ROWID_##ROWID                                                                                                                                \
                                                                                                                                                               \
            [[nodiscard]] QString                                                                                                                              \
            toString() const                                                                                                                                   \
        {                                                                                                                                                      \
            return ::bw::recordText(*this);                                                                                                                    \
        }                                                                                                                                                      \
        template<typename Record, typename Visitor>                                                                                                            \
        static void forEachField(Record &record, Visitor &&visitor)                                                                                            \
        {                                                                                                                                                      \
            constexpr const auto &columns = RowName::columns;                                                                                                  \
            std::size_t index = 0;                                                                                                                             \
            COLUMNS(BW_DETAIL_VISIT)                                                                                                                           \
        }                                                                                                                                                      \
        template<typename Visitor>                                                                                                                             \
        static void forEachFieldWithRow(const RowName::Fields &row, CompanionName &record, Visitor &&visitor)                                                  \
        {                                                                                                                                                      \
            constexpr const auto &columns = RowName::columns;                                                                                                  \
            std::size_t index = 0;                                                                                                                             \
            COLUMNS(BW_DETAIL_VISIT_WITH_ROW)                                                                                                                  \
        }                                                                                                                                                      \
        friend bool operator==(const CompanionName &, const CompanionName &) = default;                                                                        \
    };                                                                                                                                                         \
    using TableName = ::bw::Table<RowName>
