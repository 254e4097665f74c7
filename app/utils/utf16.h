#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// UTF-16 text in bytes, as Windows programs write it: with a byte-order mark, or without one.
namespace bw::utf16 {

enum class ByteOrder {
    LittleEndian,
    BigEndian,
};

// The order that a UTF-16 byte-order mark at the start names (FF FE little, FE FF big endian).
[[nodiscard]] std::optional<ByteOrder> markedOrder(QByteArrayView bytes);

// The order of UTF-16 text without a mark: in the first few thousand bytes, more than half of the
// two-byte units have a zero byte in the same half and hardly any in the other (the high byte of Latin
// text), and read that way they are text, not control codes. Nothing for anything else.
[[nodiscard]] std::optional<ByteOrder> unmarkedOrder(QByteArrayView bytes);

// The units from byte `start` on. A lone surrogate and an odd last byte each become U+FFFD, so no
// pattern meets invalid UTF-16 and a stray byte does not cost the text.
[[nodiscard]] QString decode(QByteArrayView bytes, ByteOrder order, qsizetype start = 0);

} // namespace bw::utf16
