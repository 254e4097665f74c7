#include "app/platform/folders.h"

#include "app/utils/diagnostics.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace bw {

Folders Folders::standard()
{
    // Documents hold what the user would back up and recognise, so they go below the user's
    // documents folder in a folder of the application's name rather than loose into it.
    const QString documentsRoot = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return Folders {
        .documents = QDir(documentsRoot).filePath(QCoreApplication::applicationName()),
        .support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        // Per user, unlike /tmp, so nobody else can plant files where downloads land.
        .temporary = QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
    };
}

Folders Folders::under(const QString &base)
{
    const QDir dir(base);
    return Folders {
        .documents = dir.filePath(u"documents"_s),
        .support = dir.filePath(u"support"_s),
        .temporary = dir.filePath(u"temporary"_s),
    };
}

bool Folders::ensureExist() const
{
    bool ok = true;
    for (const QString &path : { documents, support, temporary }) {
        if (path.isEmpty() || !QDir().mkpath(path)) {
            diag(u"Folders", u"Cannot create the folder \"" % path % u'"');
            ok = false;
        }
    }
    return ok;
}

} // namespace bw
