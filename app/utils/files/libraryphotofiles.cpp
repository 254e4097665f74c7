#include "app/utils/files/libraryphotofiles.h"

#include "app/utils/diagnostics.h"
#include "app/utils/files/fileexistscache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bw {

QStringList removeLibraryPhotos(const QStringList &references, const QString &documentsFolder)
{
    QStringList removed;
    QStringList gone;
    if (documentsFolder.isEmpty()) {
        return removed;
    }
    const QString images = QFileInfo(QDir(documentsFolder).filePath(u"images"_s)).canonicalFilePath();
    if (images.isEmpty()) {
        return removed;
    }
    for (const QString &reference : references) {
        if (reference.isEmpty() || reference.startsWith(u"http://") || reference.startsWith(u"https://")) {
            continue;
        }
        const QFileInfo file(reference);
        // A server photo path is relative; only absolute local paths name a file of ours.
        if (!file.isAbsolute()) {
            continue;
        }
        // Both sides canonical, so that neither a link inside the folder nor ".." leads out.
        const QString canonical = file.canonicalFilePath();
        if (canonical.isEmpty() || !canonical.startsWith(images + u'/') || !QFileInfo(canonical).isFile()) {
            continue;
        }
        QFile photo(canonical);
        if (photo.remove()) {
            removed.append(canonical);
            gone.append(reference);
        } else {
            diag(u"Trash", u"Could not delete the photo "_s + canonical + u": "_s + photo.errorString());
        }
    }
    // The picture views' cache of which files exist is the UI thread's: told there.
    if (!gone.isEmpty() && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [gone] {
            for (const QString &reference : gone) {
                FileExistsCache::shared().invalidate(reference);
            }
        });
    }
    return removed;
}

} // namespace bw
