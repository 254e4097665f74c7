#include "app/utils/utf8.h"

#include "app/utils/largebuffers.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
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

constexpr qsizetype WordSize = 8;

// Four bytes as four UTF-16 units, the first byte in the lowest bits.
constexpr quint64 widened(quint64 fourBytes)
{
    fourBytes = (fourBytes | (fourBytes << 16)) & 0x0000FFFF0000FFFFULL;
    return (fourBytes | (fourBytes << 8)) & 0x00FF00FF00FF00FFULL;
}

// Writes the eight bytes at in as eight UTF-16 units, and answers how many of them are ASCII before
// the first byte that is not: text is mostly ASCII, and a word of it takes a few operations without a
// branch. Only those units count; the ones after them are overwritten by what the decoding reads there.
qsizetype widenAsciiWord(const uchar *in, char16_t *out)
{
    const quint64 word = qFromLittleEndian<quint64>(in);
    if constexpr (std::endian::native == std::endian::little) {
        const std::array<quint64, 2> units = { widened(word & 0xFFFFFFFFU), widened(word >> 32) };
        std::memcpy(out, units.data(), sizeof units);
    } else {
        std::copy(in, in + WordSize, out);
    }
    const quint64 highBits = word & 0x8080808080808080ULL;
    return highBits == 0 ? WordSize : std::countr_zero(highBits) / 8;
}

// What the decoding met in well-formed sequences besides ASCII.
struct Tally
{
    qsizetype nonAscii = 0;
    qsizetype replacementCharacters = 0;

    void add(char32_t codePoint)
    {
        if (codePoint == QChar::ReplacementCharacter) {
            ++replacementCharacters;
        } else {
            nonAscii += QChar::requiresSurrogates(codePoint) ? 2 : 1;
        }
    }
};

// Decodes bytes into text. At a malformed sequence, malformed(bytes, available, out) either writes
// what stands for it and answers how many bytes it took, or answers 0, which stops the decoding.
// Answers the offset where it stopped, or -1 when it reached the end.
template<typename Malformed>
qsizetype decodeInto(QByteArrayView bytes, QString &text, Tally &tally, Malformed malformed)
{
    // No sequence, and nothing written for a malformed one, yields more UTF-16 units than it has bytes;
    // so the units written never run ahead of the bytes read, and a whole word always fits.
    text = uninitializedText(bytes.size());
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();

    qsizetype i = 0;
    while (i < size) {
        if (in[i] < 0x80) {
            if (size - i >= WordSize) {
                const qsizetype ascii = widenAsciiWord(in + i, out);
                out += ascii;
                i += ascii;
            } else {
                *out++ = in[i++];
            }
            continue;
        }
        const CodePoint codePoint = decodeSequence(in + i, size - i);
        if (codePoint.length > 0) {
            tally.add(codePoint.value);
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
    Tally tally;
    const qsizetype errorOffset = decodeInto(bytes, text, tally, [](const uchar *, qsizetype, char16_t *&) -> qsizetype { return 0; });
    if (errorOffset >= 0) {
        return { std::nullopt, errorOffset };
    }
    return { std::move(text), -1 };
}

StrayDecoded decodeWithStrays(QByteArrayView bytes, char16_t (*stray)(unsigned char))
{
    StrayDecoded decoded;
    Tally tally;
    // The bytes of a maximal subpart after its lead are continuation bytes, which start no sequence
    // either: each is a stray, and the decoding goes on after the subpart as a lenient one would.
    decodeInto(bytes, decoded.text, tally, [stray, &decoded](const uchar *in, qsizetype available, char16_t *&out) {
        const qsizetype subpart = maximalSubpart(in, available);
        out = std::transform(in, in + subpart, out, stray);
        ++decoded.malformed;
        return subpart;
    });
    decoded.nonAscii = tally.nonAscii;
    decoded.replacementCharacters = tally.replacementCharacters;
    return decoded;
}

} // namespace bw::utf8
