/*
 * Finds the byte order of UTF-16 bytes, from a mark or from where their zero bytes fall, and
 * decodes such bytes into a QString. Both detectors only read the bytes and answer an order, which
 * decode takes with a start offset. decode skips no mark itself: with start 0 a mark stays in the
 * text as U+FEFF.
 */
#include "app/utils/utf16.h"

#include "app/utils/largebuffers.h"

#include <QtEndian>

#include <algorithm>

namespace bw::utf16 {

namespace {

constexpr qsizetype SampleBytes = 4096;

char16_t unitAt(const uchar *at, ByteOrder order)
{
    return order == ByteOrder::LittleEndian ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
}

bool isControl(char16_t unit)
{
    // Tab to carriage return, 0x1A and 0x1B pass as text; NUL counts as a control.
    return unit < 0x20 && !(unit >= 0x09 && unit <= 0x0D) && unit != 0x1A && unit != 0x1B;
}

} // namespace

std::optional<ByteOrder> markedOrder(QByteArrayView bytes)
{
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    const uchar first = uchar(bytes[0]);
    const uchar second = uchar(bytes[1]);
    if (first == 0xFF && second == 0xFE) {
        return ByteOrder::LittleEndian;
    }
    if (first == 0xFE && second == 0xFF) {
        return ByteOrder::BigEndian;
    }
    return std::nullopt;
}

std::optional<ByteOrder> unmarkedOrder(QByteArrayView bytes)
{
    const qsizetype units = std::min(bytes.size(), SampleBytes) / 2;
    if (units < 2) {
        return std::nullopt;
    }
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype zeroSecond = 0; // units whose second byte alone is zero
    qsizetype zeroFirst = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const bool firstZero = in[2 * i] == 0;
        const bool secondZero = in[2 * i + 1] == 0;
        zeroSecond += secondZero && !firstZero;
        zeroFirst += firstZero && !secondZero;
    }
    const qsizetype mostly = std::max(zeroSecond, zeroFirst);
    // Of 100 units, 60 against 5 passes, but 60 against 6 fails (6 * 10 >= 60), as does 50 against
    // 0. A tie fails too, so the order chosen below is never arbitrary.
    if (mostly * 2 <= units || std::min(zeroSecond, zeroFirst) * 10 >= mostly) {
        return std::nullopt;
    }
    const ByteOrder order = zeroSecond > zeroFirst ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    qsizetype controls = 0;
    for (qsizetype i = 0; i < units; ++i) {
        controls += isControl(unitAt(in + 2 * i, order));
    }
    // At most one unit in 50 may be a control: a full sample of 2048 units passes with 40 and
    // fails with 41.
    if (controls * 50 > units) {
        return std::nullopt;
    }
    return order;
}

QString decode(QByteArrayView bytes, ByteOrder order, qsizetype start)
{
    start = std::clamp<qsizetype>(start, 0, bytes.size());
    const qsizetype pairs = (bytes.size() - start) / 2;
    const bool strayByte = (bytes.size() - start) % 2 != 0;
    QString text = uninitializedText(pairs + (strayByte ? 1 : 0));
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const uchar *>(bytes.data()) + start;
    for (qsizetype i = 0; i < pairs; ++i) {
        out[i] = unitAt(in + 2 * i, order);
    }
    for (qsizetype i = 0; i < pairs; ++i) {
        // The bound i + 1 < pairs keeps the look-ahead off the stray byte's slot, which is still
        // uninitialized here.
        if (QChar::isHighSurrogate(out[i]) && i + 1 < pairs && QChar::isLowSurrogate(out[i + 1])) {
            ++i;
        } else if (QChar::isSurrogate(out[i])) {
            out[i] = QChar::ReplacementCharacter;
        }
    }
    if (strayByte) {
        out[pairs] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace bw::utf16
