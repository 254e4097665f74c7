#include "app/utils/utf8.h"

#include <algorithm>
#include <cstring>

namespace bw::utf8 {

namespace {

struct SequenceForm
{
    int length = 0; // 0: the byte cannot start a sequence
    uchar secondMin = 0x80;
    uchar secondMax = 0xBF;
};

// The well-formed sequences by lead byte. The narrowed second-byte ranges are what rule out overlong
// forms (E0, F0), encoded surrogates (ED) and values above U+10FFFF (F4); C0, C1 and F5..FF only
// ever start overlong or out-of-range forms.
constexpr SequenceForm formOf(uchar lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        return { 2 };
    }
    if (lead == 0xE0) {
        return { 3, 0xA0, 0xBF };
    }
    if (lead == 0xED) {
        return { 3, 0x80, 0x9F };
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return { 3 };
    }
    if (lead == 0xF0) {
        return { 4, 0x90, 0xBF };
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return { 4 };
    }
    if (lead == 0xF4) {
        return { 4, 0x80, 0x8F };
    }
    return {};
}

constexpr bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

struct CodePoint
{
    char32_t value = 0;
    int length = 0; // 0: malformed
};

CodePoint decodeSequence(const uchar *bytes, qsizetype available)
{
    const SequenceForm form = formOf(bytes[0]);
    if (form.length == 0 || available < form.length || bytes[1] < form.secondMin || bytes[1] > form.secondMax) {
        return {};
    }
    // The lead byte keeps 7 - length value bits.
    char32_t value = bytes[0] & (0x7F >> form.length);
    for (int i = 1; i < form.length; ++i) {
        if (!isContinuation(bytes[i])) {
            return {};
        }
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    return { value, form.length };
}

char16_t *appendUtf16(char16_t *out, char32_t codePoint)
{
    if (QChar::requiresSurrogates(codePoint)) {
        *out++ = QChar::highSurrogate(codePoint);
        *out++ = QChar::lowSurrogate(codePoint);
    } else {
        *out++ = char16_t(codePoint);
    }
    return out;
}

// The end of the run of ASCII bytes starting at from, tested eight bytes at a time.
qsizetype asciiRunEnd(const uchar *bytes, qsizetype from, qsizetype size)
{
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    qsizetype i = from;
    for (; i + 8 <= size; i += 8) {
        quint64 chunk = 0;
        std::memcpy(&chunk, bytes + i, sizeof chunk);
        if (chunk & HighBits) {
            break;
        }
    }
    while (i < size && bytes[i] < 0x80) {
        ++i;
    }
    return i;
}

// Decodes bytes into text. At a malformed sequence, malformed(bytes, available, out) either writes
// what stands for it and answers how many bytes it took, or answers 0, which stops the decoding.
// Answers the offset where it stopped, or -1 when it reached the end.
template<typename Malformed>
qsizetype decodeInto(QByteArrayView bytes, QString &text, Malformed malformed)
{
    // No sequence, and no replacement, yields more UTF-16 units than it has bytes.
    text = QString(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();

    qsizetype i = 0;
    while (i < size) {
        if (in[i] < 0x80) {
            const qsizetype runEnd = asciiRunEnd(in, i, size);
            out = std::copy(in + i, in + runEnd, out);
            i = runEnd;
            continue;
        }
        const CodePoint codePoint = decodeSequence(in + i, size - i);
        if (codePoint.length > 0) {
            out = appendUtf16(out, codePoint.value);
            i += codePoint.length;
            continue;
        }
        const qsizetype taken = malformed(in + i, size - i, out);
        if (taken == 0) {
            text.truncate(out - begin);
            return i;
        }
        i += taken;
    }
    text.truncate(out - begin);
    return -1;
}

// The length of the maximal subpart at a malformed sequence: the lead byte and every following byte
// that a well-formed sequence could still go on with; the byte that breaks it starts the next reading.
qsizetype maximalSubpart(const uchar *bytes, qsizetype available)
{
    const SequenceForm form = formOf(bytes[0]);
    qsizetype subpart = 1;
    while (subpart < form.length && subpart < available) {
        const uchar next = bytes[subpart];
        const bool fits = subpart == 1 ? next >= form.secondMin && next <= form.secondMax : isContinuation(next);
        if (!fits) {
            break;
        }
        ++subpart;
    }
    return subpart;
}

} // namespace

Decoded decodeStrict(QByteArrayView bytes)
{
    QString text;
    const qsizetype errorOffset = decodeInto(bytes, text, [](const uchar *, qsizetype, char16_t *&) -> qsizetype { return 0; });
    if (errorOffset >= 0) {
        return { std::nullopt, errorOffset };
    }
    return { std::move(text), -1 };
}

LenientDecoded decodeLenient(QByteArrayView bytes)
{
    LenientDecoded decoded;
    decodeInto(bytes, decoded.text, [&decoded](const uchar *in, qsizetype available, char16_t *&out) {
        *out++ = QChar::ReplacementCharacter;
        ++decoded.replacements;
        return maximalSubpart(in, available);
    });
    return decoded;
}

QString decodeWithStrays(QByteArrayView bytes, char16_t (*stray)(unsigned char))
{
    QString text;
    decodeInto(bytes, text, [stray](const uchar *in, qsizetype, char16_t *&out) -> qsizetype {
        *out++ = stray(in[0]);
        return 1;
    });
    return text;
}

} // namespace bw::utf8
