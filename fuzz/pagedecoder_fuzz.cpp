// The page decoder on fetched bytes, with a content type chosen by the last byte: every input gives
// text, never longer than the bytes, and an unreadable charset leaves no byte from 0x80 up readable.

#include "app/services/import/fetch/decoder/webpagedecoder.h"
#include "fuzz/fuzztarget.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList contentTypes = { QString(),
        QStringLiteral("text/html; charset=utf-8"),
        QStringLiteral("text/html; charset=windows-1251"),
        QStringLiteral("text/html; charset=iso-8859-2"),
        QStringLiteral("text/html; charset=shift_jis"),
        QStringLiteral("text/plain; charset=\"UTF-16\""),
        QStringLiteral("text/html; charset=x-user-defined"),
        QStringLiteral("application/json") };
    const bw::fuzz::Split split = bw::fuzz::takeChoice(data, size);
    const QByteArrayView bytes(split.data, qsizetype(split.size));
    const bw::webpage::DecodedPage page = bw::webpage::decode(bytes, contentTypes[split.choice % contentTypes.size()]);
    bw::fuzz::check(page.text.size() <= bytes.size());
    if (page.unreadableCharset) {
        bw::fuzz::check(page.text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            bw::fuzz::check(uchar(bytes[i]) < 0x80 ? page.text[i] == QChar(char16_t(uchar(bytes[i]))) : page.text[i] == QChar(0xFFFD));
        }
    }
    return 0;
}
