#pragma once

#include "app/utils/json.h"

#include <QByteArrayView>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Which parts of a document to keep. A path names the containers from the root down to the one in
// question: the member keys, and list positions as decimal text.
struct JsonPruning
{
    using Path = std::vector<std::string>;
    std::function<bool(const Path &object, std::string_view key)> keepMember;
    std::function<bool(const Path &list, std::size_t index)> keepElement;
};

// Reads a JSON document keeping only the members and elements that pruning chooses, so an answer of a
// few megabytes costs only what is kept. Containers that are kept come with the parts of them that are
// kept, so an object or a list stays of its kind even when it comes empty. A repeated key keeps its
// first place and its last value, as parseJson does, but in time linear in the members (parseJson's
// ordered objects search their members on every insertion). Fails where parseJson fails, with its text.
[[nodiscard]] JsonParseResult readPrunedJson(QByteArrayView utf8, const JsonPruning &pruning);

} // namespace bw
