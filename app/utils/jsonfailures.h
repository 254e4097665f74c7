#pragma once

#include "app/utils/json.h"

#include <QString>

#include <string_view>

// What parseJson says of a document that nlohmann's reader refused, for the streaming reader, which
// must not read a long document a second time only to say why it failed (a whole document of many
// members is slow to build). Only the two readers include this.
namespace bw::detail {

// nul is the offset of the first NUL byte, up to which the reader read, or npos.
[[nodiscard]] QString parseFailureText(std::string_view utf8, std::size_t nul, const Json::parse_error &error);
// A failure other than of the syntax (a number too large for a double), which carries no position.
[[nodiscard]] QString otherFailureText(const Json::exception &error);
// The document was read up to its first NUL byte, at nul.
[[nodiscard]] QString nulFailureText(std::string_view utf8, std::size_t nul);

} // namespace bw::detail
