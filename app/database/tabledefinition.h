#pragma once

// The JSON and text forms of the records, compiled once per table rather than in every file that
// includes a table: included only by tables/tables.cpp, which holds BW_DEFINE_TABLE for each table.

#include "app/database/record.h"
#include "app/utils/json.h"

#include <QStringBuilder>

namespace bw {

// The JSON form of a row: one key per field, in declaration order, nulls kept as null.
template<RowRecord R>
Json recordJson(const R &row)
{
    Json json = Json::object();
    R::forEachField(row.fields(), [&json](const ColumnInfo &column, const auto &field) { detail::setJsonField(json, column, field); });
    return json;
}

// The text form "Name(field: value, ...)"; an insert/update record ends with its row id, and shows an
// absent field as "absent".
template<typename Record>
QString recordText(const Record &record)
{
    QStringList parts;
    const auto append = [&parts](const ColumnInfo &column, const auto &field) { detail::appendFieldText(parts, column, field); };
    if constexpr (RowRecord<Record>) {
        Record::forEachField(record.fields(), append);
    } else {
        Record::forEachField(record, append);
        if constexpr (requires { record.rowid; }) {
            detail::appendRowIdText(parts, record.rowid);
        }
    }
    return Record::recordName % u'(' % parts.join(QStringLiteral(", ")) % u')';
}

} // namespace bw

// Compiles, inside namespace bw, the JSON and text forms of the records that
// BW_DECLARE_TABLE(RowName, Stem, ...) declared.
#define BW_DEFINE_TABLE(RowName, Stem)                                                                                                                         \
    ::bw::Json RowName::toJson() const                                                                                                                         \
    {                                                                                                                                                          \
        return ::bw::recordJson(*this);                                                                                                                        \
    }                                                                                                                                                          \
    QString RowName::toString() const                                                                                                                          \
    {                                                                                                                                                          \
        return ::bw::recordText(*this);                                                                                                                        \
    }                                                                                                                                                          \
    QString Stem##Companion::toString() const                                                                                                                  \
    {                                                                                                                                                          \
        return ::bw::recordText(*this);                                                                                                                        \
    }
