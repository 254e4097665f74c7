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
//
// toJson() and toString() are only declared here: BW_DEFINE_TABLE (tabledefinition.h) compiles them
// once per table in tables/tables.cpp, so a new table is named there too. The JSON templates stay out
// of every file that merely uses a table.

#include "app/database/column.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/fieldcodec.h"
#include "app/database/resultrow.h"
#include "app/database/tablestatements.h"
#include "app/database/value.h"
#include "app/utils/jsonfwd.h"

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
inline constexpr bool isOptional = false;
template<typename T>
inline constexpr bool isOptional<std::optional<T>> = true;

// Each table operation's work on one field, compiled once per field type in record.cpp: the tables
// only call these, column after column, so a table adds calls rather than one more copy of the codecs.
#define BW_DETAIL_DECLARE_FIELD_OPERATIONS(Type)                                                                                                               \
    void readField(const TableInfo &table, const ResultRow &result, QStringView alias, const ColumnInfo &column, Type &field);                                 \
    void readField(const TableInfo &table, const ResultRow &result, QStringView alias, const ColumnInfo &column, std::optional<Type> &field);                  \
    void appendRowColumn(ColumnValues &values, const ColumnInfo &column, const Type &field, NullColumns nulls);                                                \
    void appendRowColumn(ColumnValues &values, const ColumnInfo &column, const std::optional<Type> &field, NullColumns nulls);                                 \
    void appendPresentColumn(ColumnValues &values, const ColumnInfo &column, const Value<Type> &field, bool onlyWrittenByRecords);                             \
    void setJsonField(Json &json, const ColumnInfo &column, const Type &field);                                                                                \
    void setJsonField(Json &json, const ColumnInfo &column, const std::optional<Type> &field);                                                                 \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const Type &field);                                                                     \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const std::optional<Type> &field);                                                      \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const Value<Type> &field);

BW_DETAIL_DECLARE_FIELD_OPERATIONS(QString)
BW_DETAIL_DECLARE_FIELD_OPERATIONS(qint64)
BW_DETAIL_DECLARE_FIELD_OPERATIONS(double)
BW_DETAIL_DECLARE_FIELD_OPERATIONS(bool)
BW_DETAIL_DECLARE_FIELD_OPERATIONS(QDateTime)

#undef BW_DETAIL_DECLARE_FIELD_OPERATIONS

// The field types BW_DECLARE_TABLE_TYPEINFO relies on. QTypeInfo's traits are enumerators, so each is
// made a bool before they are joined.
static_assert(bool(QTypeInfo<QString>::isRelocatable) && bool(QTypeInfo<QDateTime>::isRelocatable) && bool(QTypeInfo<qint64>::isRelocatable)
    && bool(QTypeInfo<double>::isRelocatable) && bool(QTypeInfo<bool>::isRelocatable));

// The "rowid: ..." entry that ends the text form of an insert/update record.
void appendRowIdText(QStringList &parts, const Value<qint64> &rowid);

// The sync journal's rule for the update time a local write gives a row (SyncJournal::keepStampAfterSent).
void keepStampAfterSent(Executor &executor, const TableInfo &table, ColumnValues &values);

} // namespace detail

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
        Companion::forEachField(record, [&values](const ColumnInfo &column, const auto &field) { detail::appendPresentColumn(values, column, field, true); });
        return values;
    }

    // The columns of a row: every not-null column, and each nullable one unless it is null and nulls
    // are left out.
    [[nodiscard]] static ColumnValues toColumns(const Row &row, NullColumns nulls = NullColumns::Written)
    {
        ColumnValues values;
        Row::forEachField(
            row.fields(), [&values, nulls](const ColumnInfo &column, const auto &field) { detail::appendRowColumn(values, column, field, nulls); });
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
        Row::forEachField(fields, [&result, alias](const ColumnInfo &column, auto &field) { detail::readField(info, result, alias, column, field); });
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
        ColumnValues values = toColumns(record);
        detail::keepStampAfterSent(executor, info, values);
        const SqlStatement statement = insertStatement(info, values, onConflict);
        return executor.execute(statement.sql, statement.parameters);
    }

    // Inserts the record or, when its key exists, updates that row with the record's other fields.
    static int upsert(Executor &executor, const Companion &record)
    {
        validate(record, WriteKind::Insert);
        ColumnValues values = toColumns(record);
        detail::keepStampAfterSent(executor, info, values);
        const SqlStatement statement = upsertStatement(info, values);
        return executor.execute(statement.sql, statement.parameters);
    }

    // Writes the record's present fields into the rows that match where; returns the rows changed.
    static int update(Executor &executor, const Companion &changes, const QString &where, const SqlValues &whereParameters = {})
    {
        validate(changes, WriteKind::Update);
        ColumnValues values = toColumns(changes);
        if (values.isEmpty()) {
            return 0;
        }
        detail::keepStampAfterSent(executor, info, values);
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
    static ColumnValues presentValues(const Companion &record)
    {
        ColumnValues values;
        Companion::forEachField(record, [&values](const ColumnInfo &column, const auto &field) { detail::appendPresentColumn(values, column, field, false); });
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
        [[nodiscard]] ::bw::Json toJson() const;                                                                                                               \
        [[nodiscard]] QString toString() const;                                                                                                                \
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
            toString() const;                                                                                                                                  \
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

// Declares, at global scope, that a table's row record and insert/update record may be moved in
// memory bit by bit: their fields are QString, QDateTime, qint64, double and bool, bare, in
// std::optional or in Value, and none of these points into itself. QList then grows and shifts a
// list of rows with memmove instead of compiling a move loop for every row type in every file.
#define BW_DECLARE_TABLE_TYPEINFO(RowName, Stem)                                                                                                               \
    Q_DECLARE_TYPEINFO(bw::RowName, Q_RELOCATABLE_TYPE);                                                                                                       \
    Q_DECLARE_TYPEINFO(bw::Stem##Companion, Q_RELOCATABLE_TYPE)
