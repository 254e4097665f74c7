#pragma once

#include "app/utils/jsonfwd.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string_view>

namespace bw {

// What a streaming read of a JSON document reports, in document order, for a reader that keeps only
// a part of a large document. A member reports its key, then its value. Each event returns false to
// stop the read, which then fails.
class JsonEvents
{
public:
    virtual ~JsonEvents() = default;

    // null, true, false or a number.
    virtual bool scalar() = 0;
    // The same with its value, for a reader that keeps some; by default only scalar() is told.
    virtual bool scalarValue(const Json &value);
    // A string value as UTF-8; the view lives until the event returns.
    virtual bool text(std::string_view utf8) = 0;
    virtual bool key(std::string_view utf8) = 0;
    virtual bool beginObject() = 0;
    virtual bool beginList() = 0;
    // The innermost open object or list ends.
    virtual bool end() = 0;
};

// Streams one JSON value through events, with the rules of parseJson: a leading byte-order mark is
// skipped and nesting deeper than maxJsonNesting is refused. Nothing on success; on failure what
// parseJson tells of the document ("line L, column C: reason"), which is empty when only an event
// stopped the read. The document is read once, also when it fails.
[[nodiscard]] std::optional<QString> readJsonEvents(QByteArrayView utf8, JsonEvents &events);

} // namespace bw
