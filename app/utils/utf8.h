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

namespace bw::utf8 {

struct LenientDecoded
{
    QString text;
    qsizetype replacements = 0; // the number of U+FFFD written for malformed bytes
};

// Decodes UTF-8 and writes one U+FFFD for each maximal subpart of a malformed sequence (the longest
// start of a well-formed sequence, or else one byte), as the Unicode Standard recommends and the
// WHATWG decoder does. Never fails.
[[nodiscard]] LenientDecoded decodeLenient(QByteArrayView bytes);

// Decodes UTF-8 and writes each byte that starts no well-formed sequence as the character stray(byte):
// for text that is UTF-8 with a few bytes of a single-byte code page among it. Never fails.
[[nodiscard]] QString decodeWithStrays(QByteArrayView bytes, char16_t (*stray)(unsigned char));

} // namespace bw::utf8
