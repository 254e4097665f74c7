#pragma once

#include "app/utils/jsonfwd.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace bw {

struct JsonParseResult
{
    // The document, or nothing when the text is not one JSON value.
    std::optional<Json> value;
    // Empty on success; otherwise what is wrong and where, as "line L, column C: reason", the column
    // counted in UTF-16 units from 1.
    QString error;
};

// Lists and objects nested deeper than this are refused by parseJson: reading them would be fine, but
// copying, comparing and writing a value recurse once per level.
inline constexpr int maxJsonNesting = 512;

// Reads exactly one JSON value; white space may surround it, anything else after it is an error.
// A leading byte-order mark is skipped. Invalid UTF-8 is an error; in text, a lone surrogate inside
// a string reads as U+FFFD. Nesting deeper than maxJsonNesting is an error.
[[nodiscard]] JsonParseResult parseJson(QStringView text);
[[nodiscard]] JsonParseResult parseJson(QByteArrayView utf8);

// Writes compact JSON, or with each level indented by indent spaces when indent >= 0. Non-ASCII
// characters are written as themselves, not as \u escapes; invalid UTF-8 in strings becomes U+FFFD.
[[nodiscard]] QString toJsonText(const Json &value, int indent = -1);
[[nodiscard]] QByteArray toJsonBytes(const Json &value, int indent = -1);

// A JSON string holding text; a lone surrogate in it becomes U+FFFD.
[[nodiscard]] Json jsonString(QStringView text);
// The text of a JSON string, or an empty text for any other kind of value.
[[nodiscard]] QString toQString(const Json &value);

// The values of a stored row as a document writes them: the text or integer, or null where the row has
// none.
[[nodiscard]] Json jsonText(const std::optional<QString> &text);
[[nodiscard]] Json jsonInteger(const std::optional<qint64> &value);

// Typed reads of an object member. Each gives nothing when value is not an object, has no such
// member, or the member is of another kind; none of them throws.
[[nodiscard]] std::optional<QString> stringAt(const Json &value, std::string_view key);
// Only integer members: 3.0 is a real and gives nothing, as does an integer beyond qint64.
[[nodiscard]] std::optional<qint64> integerAt(const Json &value, std::string_view key);
// Integer or real members.
[[nodiscard]] std::optional<double> numberAt(const Json &value, std::string_view key);
[[nodiscard]] std::optional<bool> boolAt(const Json &value, std::string_view key);

// The member itself, or a null that lives as long as the program when value is not an object or has
// no such member, so that a reader can tell "absent or null" from the member's kind in one look.
[[nodiscard]] const Json &memberOrNull(const Json &value, std::string_view key);
// Whether value is an object with that member, null or not.
[[nodiscard]] bool hasMember(const Json &value, std::string_view key);

} // namespace bw
