#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Fetched page bytes to text. Pages are often mislabelled (UTF-8 with a few stray Windows-1252 bytes,
// Latin-1 without a declaration, a Central European or Cyrillic code page), so the reading goes: UTF-16
// by its byte-order mark or by the zero bytes of every second position, then strict UTF-8, then UTF-8
// with strays read as Windows-1252 when the bytes bear it out, then the declared charsets that this
// program reads (UTF-8, Windows-1252 and its aliases, ISO-8859-15, Windows-1250, ISO-8859-2,
// Windows-1251), then Windows-1252. A declared charset of another alphabet still gives text, with every
// byte from 0x80 up as U+FFFD and the charset's name, so that the readable parts of the page can still
// be used.
namespace bw::webpage {

struct DecodedPage
{
    QString text;
    // The declared charset, lower-case, when the page had to be decoded without being readable.
    std::optional<QString> unreadableCharset;

    friend bool operator==(const DecodedPage &, const DecodedPage &) = default;
};

// Never fails. contentType is the answer's Content-Type header, empty when absent.
[[nodiscard]] DecodedPage decode(QByteArrayView bytes, QStringView contentType = {});

// The charsets the page declares, lower-case, in the order they count: a UTF-16 or UTF-32 byte-order
// mark ("utf-16le" for FF FE), the content type's charset parameter, and a meta charset or XML encoding
// among the first 4096 bytes.
[[nodiscard]] QStringList declaredCharsets(QByteArrayView bytes, QStringView contentType = {});

// Whether the page is in a UTF-16 or UTF-32 form by its byte-order mark or its content type, or in
// UTF-16 by its zero bytes: such a page holds zero bytes without being a binary file.
[[nodiscard]] bool declaresWideCharset(QByteArrayView bytes, QStringView contentType = {});

struct MixedReading
{
    QString text;
    // Fewer stray bytes than well-formed multi-byte sequences: the page is UTF-8 with a few strays.
    bool utf8Wins = false;
};

// UTF-8 with every byte that starts no well-formed sequence read as Windows-1252; a leading byte-order
// mark is skipped. One pass into one preallocated buffer.
[[nodiscard]] MixedReading decodeMostlyUtf8(QByteArrayView bytes);

} // namespace bw::webpage
