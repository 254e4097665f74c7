#pragma once

#include "app/utils/json.h"

#include <QString>

#include <optional>

// Decoding the JSON that pages and recipe files carry, which their templates often damage.
namespace bw::webimport {

// The text decoded as JSON, or, when it is not valid JSON, its repairJson() form decoded; nothing
// when that fails too or the text is blank. Nesting deeper than maxJsonNesting does not decode.
[[nodiscard]] std::optional<Json> decodeJsonLd(const QString &text);

// One linear pass that mends what page templates typically break: CDATA markers, text around the
// outermost brackets, raw control characters and invalid escapes inside strings, comments, and
// trailing or repeated commas. The result is not checked.
[[nodiscard]] QString repairJson(const QString &text);

} // namespace bw::webimport
