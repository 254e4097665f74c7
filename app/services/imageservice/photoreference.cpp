/*
 * Sorts photo references by their text alone and builds request paths and file names from them,
 * without touching a file or the network. isServerPath is the base: isRemotePhoto widens it by
 * https addresses, and safeImagePathForUrl narrows it before encoding. The functions share no
 * state.
 */
#include "app/services/imageservice/photoreference.h"

#include <QCryptographicHash>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::images {

namespace {

bool startsWithDriveLetter(QStringView text)
{
    // isLetter alone accepts letters of any script; the 0x80 bound leaves A-Z and a-z.
    return text.size() >= 2 && text[0].isLetter() && text[0].unicode() < 0x80 && text[1] == u':';
}

} // namespace

bool isServerPath(QStringView reference)
{
    return !reference.isEmpty() && !reference.startsWith(u'/') && !reference.contains(u":\\") && !startsWithDriveLetter(reference)
        && reference.count(u'/') == 1;
}

bool isRemotePhoto(QStringView reference)
{
    return isServerPath(reference) || reference.startsWith(u"https://");
}

std::optional<QString> safeImagePathForUrl(QStringView reference)
{
    if (!isServerPath(reference) || reference.contains(u"..")) {
        return std::nullopt;
    }
    const qsizetype slash = reference.indexOf(u'/');
    const QStringView folder = reference.first(slash);
    const QStringView name = reference.sliced(slash + 1);
    if (folder.isEmpty() || name.isEmpty()) {
        return std::nullopt;
    }
    // encodeURIComponent's set: letters, digits and -_.!~*'() stay.
    const QByteArray keep = QByteArrayLiteral("!~*'()");
    // "my pics/a+b.jpg" becomes "my%20pics/a%2Bb.jpg". The slash is added after encoding, which
    // would have turned it into %2F.
    return QString::fromLatin1(QUrl::toPercentEncoding(folder.toString(), keep) + '/' + QUrl::toPercentEncoding(name.toString(), keep));
}

std::optional<QString> sniffImageMime(QByteArrayView bytes)
{
    // The WebP test reads up to byte 11, so this length covers every index used below.
    if (bytes.size() < 12) {
        return std::nullopt;
    }
    const auto at = [bytes](int i) { return quint8(bytes[i]); };
    if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) {
        return u"image/jpeg"_s;
    }
    if (at(0) == 0x89 && bytes.sliced(1, 3) == "PNG") {
        return u"image/png"_s;
    }
    if (bytes.first(4) == "GIF8") {
        return u"image/gif"_s;
    }
    if (bytes.first(4) == "RIFF" && bytes.sliced(8, 4) == "WEBP") {
        return u"image/webp"_s;
    }
    return std::nullopt;
}

bool isSafeDownloadFileName(QStringView name)
{
    return !name.isEmpty() && name != u"." && !name.contains(u"..") && !name.contains(u'/') && !name.contains(u'\\');
}

QString remoteCopyFileName(QStringView reference)
{
    // Equal references give equal names, so a copy can be found again from its reference alone.
    const QByteArray digest = QCryptographicHash::hash(reference.toUtf8(), QCryptographicHash::Sha1).toHex();
    return u"remote_"_s + QString::fromLatin1(digest.first(32)) + u".jpg"_s;
}

} // namespace bw::images
