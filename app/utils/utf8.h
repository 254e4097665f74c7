#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace bw::utf8 {

struct Decoded
{
    // The text, or nothing when the bytes are not well-formed UTF-8.
    std::optional<QString> text;
    // Offset of the first byte of the first malformed sequence; -1 when the input is well-formed.
    qsizetype errorOffset = -1;
};

// Decodes UTF-8 and refuses anything malformed: stray continuation bytes, truncated sequences,
// overlong forms, encoded surrogates and values above U+10FFFF. A byte-order mark is kept as U+FEFF.
[[nodiscard]] Decoded decodeStrict(QByteArrayView bytes);

} // namespace bw::utf8
