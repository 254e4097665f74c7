#pragma once

// The name of the JSON document type without the JSON library's templates: for the headers that only
// declare functions taking or giving a Json. Whoever reads or builds a document includes json.h.
#include <nlohmann/json_fwd.hpp>

namespace bw {

// A JSON document that keeps the order of object members and tells integers from reals, so a
// document read and written again keeps its layout and "250.0" stays "250.0".
using Json = nlohmann::ordered_json;

} // namespace bw
