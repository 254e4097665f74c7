/*
 * Answers whether a picture can be shown, from a hash of earlier answers first and from the probe
 * only on a miss; web addresses bypass both.
 */
#include "app/utils/files/fileexistscache.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bw {

bool localFileExists(const QString &path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

bool isWebAddress(QStringView reference)
{
    return reference.startsWith(u"http://") || reference.startsWith(u"https://");
}

FileExistsCache::FileExistsCache() : m_probe(localFileExists)
{
}

FileExistsCache::FileExistsCache(Probe probe) : m_probe(std::move(probe))
{
}

bool FileExistsCache::exists(const QString &reference)
{
    if (isWebAddress(reference)) {
        return true;
    }
    const auto known = m_answers.constFind(reference);
    if (known != m_answers.constEnd()) {
        return *known;
    }
    const bool present = m_probe(reference);
    // A false answer is kept too: a file written later stays missing here until its path is
    // invalidated.
    m_answers.insert(reference, present);
    return present;
}

void FileExistsCache::invalidate(const QString &path)
{
    // The key is the text as given, so another spelling of the same path keeps its old answer.
    m_answers.remove(path);
}

void FileExistsCache::clear()
{
    m_answers.clear();
}

FileExistsCache &FileExistsCache::shared()
{
    static FileExistsCache cache;
    return cache;
}

} // namespace bw
