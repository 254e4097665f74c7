#include "app/services/device_data_wiper/devicedatawiper.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/preferences.h"
#include "app/services/account/authnotifier.h"
#include "app/services/grocery/groceryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmaregexp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The tables whose rows name photos, in the order they are read; the statements are built from this
// fixed list alone.
constexpr QStringView photoTables[] = { u"recipes", u"steps", u"cookbooks" };

// The subfolders of "images" that hold only what the program put there.
constexpr QStringView programImageFolders[] = { u"book_scan", u"community", u"imported", u"imported_pdf", u"transferred", u"steps" };

constexpr QDir::Filters everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

struct PhotoPathRead
{
    QStringList paths;
    QStringList failures;
};

// A file name the program gives the photos it makes.
bool isProgramPhotoName(const QString &name)
{
    static const EcmaRegExp pattern(u"^(recipe|cookbook|step|cover|img)_.+\\.(jpe?g|png|webp|heic|gif|bmp)$", EcmaFlag::IgnoreCase);
    return pattern.test(name);
}

// Deletes a file, a link (never what it points at) or a folder with everything in it, when it is there.
// Links inside a folder are deleted as links too, so nothing outside the folder goes with it.
void removeEntry(const QString &path, QStringList &problems)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink()) {
        return;
    }
    if (entry.isDir() && !entry.isSymLink()) {
        if (!QDir(path).removeRecursively()) {
            problems.append(u"Could not delete a photo or folder: \""_s + path + u"\" or part of it cannot be removed"_s);
        }
        return;
    }
    QFile file(path);
    if (!file.remove()) {
        problems.append(u"Could not delete a photo or folder: \""_s + path + u"\": "_s + file.errorString());
    }
}

// Whether the entry the path names lies inside the folder (a canonical path), judged where the entry
// itself lies: the folders above it are resolved, the entry is not, so a link inside the folder counts as
// inside and is deleted as a link, and "images/../x" or a path through a link out of the folder does not.
bool liesInside(const QString &path, const QString &canonicalFolder)
{
    const QFileInfo entry(path);
    const QString name = entry.fileName();
    if (canonicalFolder.isEmpty() || name.isEmpty() || name == u"." || name == u"..") {
        return false;
    }
    const QString parent = QFileInfo(entry.absolutePath()).canonicalFilePath();
    if (parent.isEmpty()) {
        return false;
    }
    return QString(parent + u'/' + name).startsWith(canonicalFolder + u'/');
}

// Whether one of the two folders is the other or lies inside it.
bool overlaps(const QString &a, const QString &b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    const QString second = QFileInfo(b).canonicalFilePath();
    if (first.isEmpty() || second.isEmpty()) {
        return false;
    }
    return first == second || first.startsWith(second + u'/') || second.startsWith(first + u'/');
}

void wipePhotos(const QString &documents, const QStringList &photoPaths, QStringList &problems)
{
    const QDir documentsFolder(documents);
    removeEntry(documentsFolder.filePath(u"recipe_images"_s), problems);

    const QString images = documentsFolder.filePath(u"images"_s);
    const QFileInfo imagesEntry(images);
    if (!imagesEntry.isDir()) {
        return;
    }
    for (const QStringView folder : programImageFolders) {
        removeEntry(images + u'/' + folder, problems);
    }
    // The folder itself may be a link to where the user keeps the photos; what lies there is the
    // program's, but nothing beyond it.
    const QString canonicalImages = imagesEntry.canonicalFilePath();
    for (const QString &path : photoPaths) {
        if (liesInside(path, canonicalImages)) {
            removeEntry(path, problems);
        }
    }
    const QDir imagesFolder(images);
    for (const QFileInfo &entry : imagesFolder.entryInfoList(everyEntry)) {
        if ((!entry.isDir() || entry.isSymLink()) && isProgramPhotoName(entry.fileName())) {
            removeEntry(entry.filePath(), problems);
        }
    }
    if (imagesFolder.isEmpty(everyEntry)) {
        const bool removed = imagesEntry.isSymLink() ? QFile::remove(images) : documentsFolder.rmdir(u"images"_s);
        if (!removed) {
            problems.append(u"Could not delete a photo or folder: \""_s + images + u"\" cannot be removed"_s);
        }
    }
}

void wipeScratchFiles(const Folders &folders, QStringList &problems)
{
    // The library another device sent, kept for a day after it was claimed.
    const QDir support(folders.support);
    for (const QString &name : { u"transfer_bundle.json"_s, u"transfer_bundle.txt"_s }) {
        if (!folders.support.isEmpty()) {
            removeEntry(support.filePath(name), problems);
        }
    }
    // The shared backup archives, downloaded and picked photos: everything in the program's own
    // temporary folder, unless that folder is where the library or the settings live.
    if (folders.temporary.isEmpty() || !QFileInfo(folders.temporary).isDir() || overlaps(folders.temporary, folders.documents)
        || overlaps(folders.temporary, folders.support)) {
        return;
    }
    for (const QFileInfo &entry : QDir(folders.temporary).entryInfoList(everyEntry)) {
        removeEntry(entry.filePath(), problems);
    }
}

} // namespace

DeviceDataWiper::DeviceDataWiper(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<QStringList> DeviceDataWiper::photoPaths(AppDatabase &database)
{
    auto read = [](Executor &executor) {
        PhotoPathRead read;
        QSet<QString> seen;
        for (const QStringView table : photoTables) {
            try {
                const QString sql = u"SELECT image_path AS path FROM "_s + table + u" WHERE image_path IS NOT NULL AND image_path != ?1"_s;
                for (const ResultRow &row : executor.select(sql, { SqlValue(u""_s) })) {
                    QString path = row.value(u"path").toText();
                    if (!seen.contains(path)) {
                        seen.insert(path);
                        read.paths.append(std::move(path));
                    }
                }
            } catch (...) {
                read.failures.append(u"Could not read photo paths of "_s + table + u": "_s + exceptionText(std::current_exception()));
            }
        }
        return read;
    };
    PhotoPathRead result;
    try {
        result = co_await database.run(std::move(read));
    } catch (...) {
        diag(u"Wipe", u"Could not read photo paths: "_s + exceptionText(std::current_exception()));
        co_return QStringList();
    }
    for (const QString &failure : std::as_const(result.failures)) {
        diag(u"Wipe", failure);
    }
    co_return result.paths;
}

QStringList DeviceDataWiper::wipeFiles(const Folders &folders, const QStringList &photoPaths)
{
    QStringList problems;
    if (!folders.documents.isEmpty()) {
        wipePhotos(folders.documents, photoPaths, problems);
    }
    wipeScratchFiles(folders, problems);
    return problems;
}

QCoro::Task<> DeviceDataWiper::wipe(QStringList photoPaths)
{
    // The wiper may go while the files are deleted; what it was given outlives it.
    const Dependencies deps = m_dependencies;
    try {
        QFuture<QStringList> deleting = QtConcurrent::run(&DeviceDataWiper::wipeFiles, deps.folders, std::move(photoPaths));
        const QStringList problems = co_await deleting;
        for (const QString &problem : problems) {
            diag(u"Wipe", problem);
        }
    } catch (...) {
        diag(u"Wipe", u"Photos: "_s + exceptionText(std::current_exception()));
    }
    try {
        deps.preferences.clear();
        // An empty batch ends once the store's file holds the cleared preferences.
        co_await deps.preferences.setValues({});
    } catch (...) {
        diag(u"Wipe", u"Preferences: "_s + exceptionText(std::current_exception()));
    }
    try {
        co_await deps.grocery.disconnect();
    } catch (...) {
        diag(u"Wipe", u"Kroger connection: "_s + exceptionText(std::current_exception()));
    }
    try {
        co_await deps.account.signOut();
    } catch (...) {
        diag(u"Wipe", u"Session: "_s + exceptionText(std::current_exception()));
    }
    co_await deps.account.service().forgetLastBoundUserId();
}

} // namespace bw
