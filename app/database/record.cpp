/*
 * Carries one field at a time between a record and its stored, JSON and text forms. Table<Row> and
 * the records walk their columns and call the overloads in detail; each overload forwards to one
 * template here, which leaves the conversion to FieldCodec. The macro near the end stamps out
 * those overloads for five field types, so the templates are instantiated in this one place. A
 * stored value that its codec refuses ends in a DatabaseError that names the table and column.
 */
#include "app/database/record.h"

#include "app/database/syncjournal.h"
#include "app/utils/json.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

// Defined here, where json.h is included, rather than in a header. The uses in setJsonFieldOf
// instantiate it for the field types of this file; a use elsewhere with another type would compile
// against the declaration but find no definition when linking.
template<typename T>
Json FieldCodec<std::optional<T>>::toJson(const std::optional<T> &value)
{
    return value ? FieldCodec<T>::toJson(*value) : Json();
}

namespace detail {

// A plain forward that lets the Table template in record.h apply the journal's rule without
// including syncjournal.h. Insert, upsert and update call it after toColumns and before they build
// the statement, so whatever it changes in values is what gets written. An update without columns
// returns earlier and never gets here.
void keepStampAfterSent(Executor &executor, const TableInfo &table, ColumnValues &values)
{
    SyncJournal::keepStampAfterSent(executor, table, values);
}

// Never returns normally, so readFieldOf needs no result for the failed case. The exception leaves
// Table::read before a Row is made, and Table::select with it: one unreadable row fails the whole
// list rather than being skipped.
void throwUnreadableColumn(const TableInfo &table, const ColumnInfo &column, const SqlValue &stored)
{
    // NULL gets its own wording because there is no stored value to show; any other refused value
    // is quoted in the message to help find the row.
    const QString problem
        = stored.isNull() ? u"is NULL, but the column is not null"_s : u"holds "_s % stored.toDisplayString() % u", which its column cannot hold"_s;
    throw DatabaseError(DatabaseError::Kind::Read, u"Reading a row of \""_s % table.name % u"\": column \""_s % column.name % u"\" "_s % problem);
}

namespace {

template<typename T>
QString textOf(const T &field)
{
    return FieldCodec<T>::toText(field);
}

// Chosen over the general overload for the fields of an insert/update record, as the more
// specialized template. It keeps two states apart that a write treats differently: an absent field
// prints "absent" and leaves its column alone, while a present null goes through the optional's
// codec and is written as NULL.
template<typename T>
QString textOf(const Value<T> &field)
{
    return field.isPresent() ? FieldCodec<std::optional<T>>::toText(field.get()) : u"absent"_s;
}

template<typename Field>
void readFieldOf(const TableInfo &table, const ResultRow &result, QStringView alias, const ColumnInfo &column, Field &field)
{
    // Looked up by name, so the order of the columns in the SELECT does not matter. With alias "r"
    // and column "name" the key is "r.name", which a join's column list has to use as its result
    // name; without an alias it is just "name".
    const SqlValue &stored = alias.isEmpty() ? result.value(column.name) : result.value(QString(alias % u'.' % column.name));
    if (!FieldCodec<Field>::fromSql(stored, field)) {
        throwUnreadableColumn(table, column, stored);
    }
}

// The entry keeps a pointer to the column, not a copy, so the ColumnInfo has to outlive the list.
// The descriptions passed by the tables do, being static constexpr arrays of the row classes.
template<typename Field>
void appendRowColumnOf(ColumnValues &values, const ColumnInfo &column, const Field &field, NullColumns nulls)
{
    SqlValue stored = FieldCodec<Field>::toSql(field);
    // Tested on the encoded value, so bare and optional fields share this code. An empty optional
    // adds a NULL entry under Written and no entry under LeftOut, and an update then does not
    // touch that column. The test must come before the move below, which empties stored.
    if (!(stored.isNull() && nulls == NullColumns::LeftOut)) {
        values.append({ &column, std::move(stored) });
    }
}

// Table calls this in two ways: validate passes false and sees every present field, toColumns
// passes true and drops the columns that records do not write. A present field whose column has
// writtenByRecords false is therefore still checked, but never reaches the SQL; an update that
// holds nothing else changes no row and returns 0.
template<typename T>
void appendPresentColumnOf(ColumnValues &values, const ColumnInfo &column, const Value<T> &field, bool onlyWrittenByRecords)
{
    if (field.isPresent() && (column.writtenByRecords || !onlyWrittenByRecords)) {
        // Encoded as an optional even for a not-null column, since a Value may be present and
        // null. Such a null is passed on as NULL, which lets validation see it.
        values.append({ &column, FieldCodec<std::optional<T>>::toSql(field.get()) });
    }
}

template<typename Field>
void setJsonFieldOf(Json &json, const ColumnInfo &column, const Field &field)
{
    // The key is the C++ field name, not the SQL name: a column declared as X(sortOrder, ...,
    // u"sort_order") would appear as "sortOrder". An empty optional still sets its key, with an
    // empty Json as the value.
    json[column.field.toString().toStdString()] = FieldCodec<Field>::toJson(field);
}

template<typename Field>
void appendFieldTextOf(QStringList &parts, const ColumnInfo &column, const Field &field)
{
    // Gives "name: My Recipes" for a filled field and "name: absent" for an unset one of an
    // insert/update record.
    parts.append(column.field % QStringLiteral(": ") % textOf(field));
}

} // namespace

// Ordinary functions rather than templates, so the tables' code needs only the declarations from
// record.h and the field's type picks the overload. The signatures must match those declarations
// exactly: one that differs still compiles here as a separate overload, and the call fails only at
// link time. Value<Type> appears just where insert/update records are handled, as these are
// neither read from a result nor turned into JSON.
#define BW_DETAIL_DEFINE_FIELD_OPERATIONS(Type)                                                                                                                \
    void readField(const TableInfo &table, const ResultRow &result, QStringView alias, const ColumnInfo &column, Type &field)                                  \
    {                                                                                                                                                          \
        readFieldOf(table, result, alias, column, field);                                                                                                      \
    }                                                                                                                                                          \
    void readField(const TableInfo &table, const ResultRow &result, QStringView alias, const ColumnInfo &column, std::optional<Type> &field)                   \
    {                                                                                                                                                          \
        readFieldOf(table, result, alias, column, field);                                                                                                      \
    }                                                                                                                                                          \
    void appendRowColumn(ColumnValues &values, const ColumnInfo &column, const Type &field, NullColumns nulls)                                                 \
    {                                                                                                                                                          \
        appendRowColumnOf(values, column, field, nulls);                                                                                                       \
    }                                                                                                                                                          \
    void appendRowColumn(ColumnValues &values, const ColumnInfo &column, const std::optional<Type> &field, NullColumns nulls)                                  \
    {                                                                                                                                                          \
        appendRowColumnOf(values, column, field, nulls);                                                                                                       \
    }                                                                                                                                                          \
    void appendPresentColumn(ColumnValues &values, const ColumnInfo &column, const Value<Type> &field, bool onlyWrittenByRecords)                              \
    {                                                                                                                                                          \
        appendPresentColumnOf(values, column, field, onlyWrittenByRecords);                                                                                    \
    }                                                                                                                                                          \
    void setJsonField(Json &json, const ColumnInfo &column, const Type &field)                                                                                 \
    {                                                                                                                                                          \
        setJsonFieldOf(json, column, field);                                                                                                                   \
    }                                                                                                                                                          \
    void setJsonField(Json &json, const ColumnInfo &column, const std::optional<Type> &field)                                                                  \
    {                                                                                                                                                          \
        setJsonFieldOf(json, column, field);                                                                                                                   \
    }                                                                                                                                                          \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const Type &field)                                                                      \
    {                                                                                                                                                          \
        appendFieldTextOf(parts, column, field);                                                                                                               \
    }                                                                                                                                                          \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const std::optional<Type> &field)                                                       \
    {                                                                                                                                                          \
        appendFieldTextOf(parts, column, field);                                                                                                               \
    }                                                                                                                                                          \
    void appendFieldText(QStringList &parts, const ColumnInfo &column, const Value<Type> &field)                                                               \
    {                                                                                                                                                          \
        appendFieldTextOf(parts, column, field);                                                                                                               \
    }

// The same five types as in the declarations of record.h. A further field type needs a line in
// both lists, and a place in the static_assert there, because BW_DECLARE_TABLE_TYPEINFO lets QList
// move records bit by bit.
BW_DETAIL_DEFINE_FIELD_OPERATIONS(QString)
BW_DETAIL_DEFINE_FIELD_OPERATIONS(qint64)
BW_DETAIL_DEFINE_FIELD_OPERATIONS(double)
BW_DETAIL_DEFINE_FIELD_OPERATIONS(bool)
BW_DETAIL_DEFINE_FIELD_OPERATIONS(QDateTime)

#undef BW_DETAIL_DEFINE_FIELD_OPERATIONS

void appendRowIdText(QStringList &parts, const Value<qint64> &rowid)
{
    // The row id has no ColumnInfo and forEachField does not visit it, hence the fixed label and a
    // function of its own. A record without one gives "rowid: absent".
    parts.append(QStringLiteral("rowid: ") % textOf(rowid));
}

} // namespace detail

} // namespace bw
