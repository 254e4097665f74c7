#include "app/utils/randomtext.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>

namespace bw {

QString randomUrlSafeText(qsizetype byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    // The generator fills whole 32-bit words; the last word may reach past the bytes asked for.
    QList<quint32> words((byteCount + qsizetype(sizeof(quint32)) - 1) / qsizetype(sizeof(quint32)));
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::copy_n(reinterpret_cast<const char *>(words.constData()), byteCount, bytes.data());
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool constantTimeEquals(QStringView expected, QStringView given)
{
    // Every position of the longer text is read, whatever the texts hold, and the differences are only
    // gathered, so that no branch depends on their content.
    const qsizetype length = std::max(expected.size(), given.size());
    char16_t difference = expected.size() == given.size() ? 0 : 1;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t a = i < expected.size() ? expected[i].unicode() : char16_t(0);
        const char16_t b = i < given.size() ? given[i].unicode() : char16_t(0);
        difference |= char16_t(a ^ b);
    }
    return difference == 0;
}

} // namespace bw
