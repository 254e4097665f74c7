#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <functional>

namespace bw {

// True when a file exists at the path and holds more than 0 bytes; any error gives false.
[[nodiscard]] bool localFileExists(const QString &path);

// Whether a photo reference can be shown, remembered per local path: picture views ask on every build,
// so a file is looked at on disk only the first time its path is seen, or again after invalidate(). A
// web address ("http://", "https://") is taken as present without a look and never stored. The answers
// are never trimmed; whoever writes, replaces or removes a photo file invalidates its path. Used on the
// UI thread only.
class FileExistsCache
{
public:
    using Probe = std::function<bool(const QString &path)>;

    // Looks at the disk with localFileExists.
    FileExistsCache();
    // Looks at the disk through the probe, which tests count.
    explicit FileExistsCache(Probe probe);

    [[nodiscard]] bool exists(const QString &reference);
    // The next exists() of the path looks at the file again.
    void invalidate(const QString &path);
    // Forgets every answer.
    void clear();

    // The one cache of the process, which every picture view asks.
    [[nodiscard]] static FileExistsCache &shared();

private:
    Probe m_probe;
    QHash<QString, bool> m_answers;
};

// Whether the reference is a web address, taken as present by the cache.
[[nodiscard]] bool isWebAddress(QStringView reference);

} // namespace bw
