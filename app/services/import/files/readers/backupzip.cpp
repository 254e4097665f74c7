/*
 * Decides whether a ZIP archive is this program's own backup by reading the first bytes of
 * manifest.json and data.json at its root or one folder down. rootOf does the search and the other
 * three functions reduce its answer to yes or no. The two that take raw input check for a ZIP
 * first and turn an exception into false.
 */
#include "app/services/import/files/readers/backupzip.h"

#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/utils/ecmaregexp.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

// What the start of a manifest.json or data.json says: this program's mark, or for a data.json at the
// root a library document that names no program at all (the oldest backups wrote no mark).
bool speaksForBackup(const QString &start, bool rootData)
{
    static const EcmaRegExp appMark(uR"re("(?:app|appName)"\s*:\s*"Brindlewick")re");
    static const EcmaRegExp library(uR"re(^\s*\{[\s\S]*"cookbooks"\s*:\s*\[)re");
    static const EcmaRegExp someApp(uR"re("(?:app|appName)"\s*:\s*")re");
    // At the root, {"cookbooks":[]} counts as a backup, but {"app":"Other","cookbooks":[]} does
    // not, because it names another program.
    return appMark.test(start) || (rootData && library.test(start) && !someApp.test(start));
}

} // namespace

std::optional<QString> BackupZip::rootOf(const ZipArchive &archive)
{
    std::optional<QString> root;
    for (const ZipEntry &entry : archive.entries()) {
        if (entry.isFolder || isHiddenEntry(entry.name)) {
            continue;
        }
        const QStringList parts = QString(entry.name).replace(u'\\', u'/').split(u'/');
        if (parts.size() > 2 || parts.front().isEmpty() || (parts.back() != u"manifest.json" && parts.back() != u"data.json")) {
            continue;
        }
        const QString prefix = parts.size() == 2 ? parts.front() + u'/' : QString();
        // The first folder found keeps its place against later folders, and only a root document
        // may still replace it. With "a/" found, "b/data.json" is skipped unread, while a marked
        // "manifest.json" at the root changes the answer to "".
        if (root && !(!root->isEmpty() && prefix.isEmpty())) {
            continue;
        }
        try {
            // Only the first 2048 bytes are searched, so a mark further in is not seen.
            QString start = QString::fromUtf8(BoundedUnzip::startOf(archive, entry));
            if (start.startsWith(QChar(0xFEFF))) {
                start.remove(0, 1);
            }
            if (speaksForBackup(start, prefix.isEmpty() && parts.back() == u"data.json")) {
                root = prefix;
            }
        } catch (const std::exception &) {
            // an entry that cannot be read says nothing
        }
    }
    return root;
}

bool BackupZip::isBackup(const ZipArchive &archive)
{
    return rootOf(archive).has_value();
}

bool BackupZip::isBackupBytes(const QByteArray &bytes)
{
    if (!isZip(bytes)) {
        return false;
    }
    try {
        return isBackup(ZipArchive::fromBytes(bytes, ZipArchive::MaxBackupEntries));
    } catch (const std::exception &) {
        return false;
    }
}

bool BackupZip::isBackupFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isZip(file.read(4))) {
        return false;
    }
    file.close();
    try {
        return isBackup(ZipArchive::fromFile(path, ZipArchive::MaxBackupEntries));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace bw::fileimport
