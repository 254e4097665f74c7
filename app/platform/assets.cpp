#include "app/platform/assets.h"

#include "app/utils/diagnostics.h"
#include "app/utils/utf8.h"

#include <QFile>
#include <QResource>

using namespace Qt::StringLiterals;

namespace bw::assets {

namespace {

QString resourcePath(QStringView path)
{
    // Only "assets/..." names are assets: a leading slash or ".." must not reach other resources.
    if (!path.startsWith(u"assets/") || path.contains(u"..")) {
        return {};
    }
    return u":/"_s + path;
}

} // namespace

bool exists(QStringView path)
{
    const QString resource = resourcePath(path);
    return !resource.isEmpty() && QFile::exists(resource);
}

std::optional<QByteArray> readBytes(QStringView path)
{
    const QString resource = resourcePath(path);
    if (resource.isEmpty()) {
        return std::nullopt;
    }
    // An uncompressed resource is handed out where the program holds it, without a copy: the food
    // lists are megabytes, read on the UI thread.
    const QResource stored(resource);
    if (stored.isValid() && stored.data() != nullptr && stored.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size()));
    }
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<QString> readText(QStringView path)
{
    const auto bytes = readBytes(path);
    if (!bytes) {
        diag(u"Assets", u"Missing asset " % path);
        return std::nullopt;
    }
    auto decoded = utf8::decodeStrict(*bytes);
    if (!decoded.text) {
        diag(u"Assets", u"Asset " % path % u" is not valid UTF-8 at byte " % QString::number(decoded.errorOffset));
        return std::nullopt;
    }
    return std::move(decoded.text);
}

} // namespace bw::assets
