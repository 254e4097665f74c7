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

// Text that is UTF-8 with a few bytes of a single-byte code page among it, and what its decoding met.
struct StrayDecoded
{
    QString text;
    // The maximal subparts of malformed sequences (the longest start of a well-formed sequence, or
    // else one byte), for each of which a lenient decoder writes one U+FFFD, as the Unicode Standard
    // recommends and the WHATWG decoder does. 0 when the bytes are well-formed UTF-8: the text is then
    // what decodeStrict gives.
    qsizetype malformed = 0;
    // Of the characters that well-formed sequences encode, the UTF-16 units above U+007F other than
    // U+FFFD, and the U+FFFD.
    qsizetype nonAscii = 0;
    qsizetype replacementCharacters = 0;
};

// Decodes UTF-8 and writes each byte that starts no well-formed sequence as the character stray(byte).
// Never fails.
[[nodiscard]] StrayDecoded decodeWithStrays(QByteArrayView bytes, char16_t (*stray)(unsigned char));

} // namespace bw::utf8
