/*
 * Runs the exports as coroutines, from reading database rows to a saved or shared file. Building,
 * encoding and file writing go to the thread pool, and each step is awaited before the next
 * begins. Both full backup calls pass through exportFullZipToPath, which gets its document from
 * exportSelective, plans the archive, fetches the server photos and only then writes. Failures
 * reach the caller as exceptions, while a dismissed dialog is an ordinary result. The backup
 * reminder is marked only once the archive is written and, for a share, also handed over.
 */
#include "app/services/export_import_service/exportimportservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/platform/filechooser.h"
#include "app/platform/systemshare.h"
#include "app/services/backup_reminder/backupreminderservice.h"
#include "app/services/export_import_service/exportarchive.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

// Without a clock of its own the service uses the system clock.
qint64 nowMicros(const Clock *clock)
{
    return (clock ? *clock : systemClock()).nowMicros();
}

// The QPointer turns null when the database object is destroyed, so this also catches a library
// closed since the service was made.
void requireDatabase(const QPointer<AppDatabase> &database)
{
    if (!database) {
        throw std::runtime_error("The library is closed");
    }
}

// Empty on success, else why the file could not be written.
QString writeDocument(const QString &path, const Json &document)
{
    // QSaveFile writes to a temporary file and renames it in commit(), so an earlier file at the
    // path survives any failure before that.
    const QByteArray bytes = toJsonBytes(document, 2);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        // Kept before cancelWriting(), so the message is the one of the failed write.
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

// An empty callback is allowed; calling an empty std::function would throw.
void report(const ExportImportService::ProgressCallback &onProgress, const QString &text)
{
    if (onProgress) {
        onProgress(text);
    }
}

// The server path's extension when it is a plain one, with its dot.
QString extensionOf(const QString &serverPath)
{
    // "a/photo.jpeg" gives ".jpeg". A path without a suffix, or with one that is longer than five
    // characters or holds other signs, gives no extension.
    static const QRegularExpression plain(u"^[A-Za-z0-9]{1,5}$"_s);
    const QString suffix = QFileInfo(serverPath).suffix();
    return plain.match(suffix).hasMatch() ? u'.' + suffix : QString();
}

// A failure is only logged, so leftovers do not turn a finished export into a failed one. A folder
// that was never made is fine too.
void discardFolder(const QString &path)
{
    QDir folder(path);
    if (folder.exists() && !folder.removeRecursively()) {
        diag(u"Export", u"Could not remove "_s + path + u": not everything in it could be deleted"_s);
    }
}

// The files of the server photos, aligned with the photos: none where the photo has no signed address
// (as for everyone while nobody is signed in) or its download failed.
QCoro::Task<QList<std::optional<QString>>> fetchCloudPhotos(images::ImageService *service, QList<CloudPhoto> photos, QString folder)
{
    // Starts with "none" for each photo, so every early return below is already aligned with the
    // photos.
    QList<std::optional<QString>> files(photos.size());
    if (!service) {
        co_return files;
    }
    QList<QString> paths;
    for (const CloudPhoto &photo : photos) {
        paths.append(photo.serverPath);
    }
    const QHash<QString, QString> addresses = co_await service->getImageUrls(paths);
    QList<images::ImageService::DownloadItem> items;
    // Maps each download back to its photo, as photos without an address are skipped. If the
    // second of three has none, positions is {0, 2} and saved[1] belongs to files[2].
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (const auto address = addresses.constFind(paths.at(i)); address != addresses.constEnd()) {
            // The photo's index in the file name keeps downloads apart even if their server names
            // are equal.
            items.append({ u"photo_"_s + QString::number(i) + extensionOf(paths.at(i)), *address });
            positions.append(i);
        }
    }
    if (items.isEmpty()) {
        co_return files;
    }
    const QList<std::optional<QString>> saved = co_await service->downloadAndSaveImages(std::move(items), {}, folder);
    // Stops at the shorter list, so missing results stay "none" instead of reading past the end.
    for (qsizetype i = 0; i < positions.size() && i < saved.size(); ++i) {
        files[positions.at(i)] = saved.at(i);
    }
    co_return files;
}

QDateTime localNow(const Clock *clock)
{
    return QDateTime::fromMSecsSinceEpoch(nowMicros(clock) / 1000).toLocalTime();
}

} // namespace

ExportImportService::ExportImportService(Services services) : m_services(std::move(services))
{
}

// Reads the rows first, then the pantry if shopping lists are wanted, then builds the document on
// the thread pool. embedImages chooses whether photos go into the JSON or are only referenced; the
// full archive needs the referenced form.
QCoro::Task<Json> ExportImportService::exportSelective(ExportOptions options, bool embedImages)
{
    // Copied into the coroutine frame, so nothing after a co_await reads a member of the service.
    const Services services = m_services;
    requireDatabase(services.database);
    const qint64 exportedAt = nowMicros(services.clock);
    // Named rather than a temporary in the co_await expression, whose captures GCC 12 destroys twice.
    auto read = [options](Executor &executor) { return BackupRows::read(executor, options); };
    BackupRows rows = co_await services.database->run(std::move(read));
    std::optional<Json> pantry;
    if (options.includeShoppingLists) {
        // The pantry is optional: any failure, a missing store included, is logged and the export
        // goes on without it.
        try {
            if (!services.pantry) {
                throw std::runtime_error("no pantry store");
            }
            Json document = co_await services.pantry->toDoc();
            pantry = std::move(document);
        } catch (...) {
            diag(u"Export", u"Left out the pantry: "_s + exceptionText(std::current_exception()));
        }
    }
    const PhotoForm form = embedImages ? PhotoForm::Embedded : PhotoForm::Referenced;
    // The rows are moved into the task, which therefore owns all it reads and shares nothing with
    // this frame.
    QFuture<Json> building = QtConcurrent::run([rows = std::move(rows), form, documents = services.documentsFolder, exportedAt, pantry = std::move(pantry)] {
        return backupDocument(rows, form, documents, exportedAt, pantry);
    });
    Json document = co_await building;
    co_return document;
}

// The same path as exportSelective for a single cookbook, without options or pantry: check, read
// the rows, build on the thread pool.
QCoro::Task<Json> ExportImportService::exportCookbook(QString cookbookId)
{
    const Services services = m_services;
    requireDatabase(services.database);
    const qint64 exportedAt = nowMicros(services.clock);
    auto read = [cookbookId](Executor &executor) { return CookbookRows::read(executor, cookbookId); };
    CookbookRows rows = co_await services.database->run(std::move(read));
    QFuture<Json> building = QtConcurrent::run(
        [rows = std::move(rows), documents = services.documentsFolder, exportedAt] { return cookbookDocument(rows, documents, exportedAt); });
    Json document = co_await building;
    co_return document;
}

QCoro::Task<bool> ExportImportService::saveExport(Json document, QString suggestedName)
{
    FileChooser *const chooser = m_services.fileChooser;
    if (!chooser) {
        throw std::runtime_error("No save dialog is available");
    }
    const FileChoice choice = co_await chooser->chooseSaveLocation(u"Save recipes"_s, suggestedName, { u"application/json"_s });
    // No path with an error means the dialog failed and throws; no path without one means the user
    // backed out, the only case that returns false.
    if (!choice.path) {
        if (!choice.error.isEmpty()) {
            throw std::runtime_error(choice.error.toStdString());
        }
        co_return false;
    }
    QFuture<QString> writing = QtConcurrent::run(&writeDocument, *choice.path, std::move(document));
    const QString error = co_await writing;
    if (!error.isEmpty()) {
        throw std::runtime_error(QString(u"Could not write "_s + *choice.path + u": "_s + error).toStdString());
    }
    co_return true;
}

// Returns how many photos were left out: missing photos do not fail the export, so the caller has
// to look at the number. An existing file at the path is replaced.
QCoro::Task<int> ExportImportService::exportFullZipToPath(QString path, ProgressCallback onProgress, ExportOptions options)
{
    const Services services = m_services;
    // Used for the manifest and the times of the text entries. exportSelective reads the clock
    // again for the document itself.
    const qint64 exportedAt = nowMicros(services.clock);
    report(onProgress, u"Collecting data..."_s);
    Json document = co_await exportSelective(options, false);
    // The lambda is mutable because a captured document would otherwise be const and std::move
    // would copy it.
    QFuture<ArchivePlan> planning = QtConcurrent::run(
        [document = std::move(document), documents = services.documentsFolder]() mutable { return planArchive(std::move(document), documents); });
    ArchivePlan plan = co_await planning;

    // Stays empty without server photos, and then there is no folder to remove.
    std::optional<QString> photoFolder;
    if (!plan.cloud.isEmpty()) {
        report(onProgress, u"Downloading "_s + QString::number(plan.cloud.size()) + u" photos..."_s);
        // Made by the first download; removed after the run whatever its end.
        photoFolder = services.temporaryFolder + u"/backup_photos_"_s + QString::number(nowMicros(services.clock));
        const QList<std::optional<QString>> files = co_await fetchCloudPhotos(services.images, plan.cloud, *photoFolder);
        // Has to come before the texts are made, which rely on the final photo list and on null
        // for photos that did not arrive.
        addFetchedPhotos(plan, files);
    }
    QString error;
    try {
        report(onProgress, u"Writing data..."_s);
        // The plan and the texts live in this frame until the work that reads them is done.
        QFuture<QList<ArchiveText>> encoding = QtConcurrent::run([&plan, exportedAt] { return archiveTexts(plan, exportedAt); });
        const QList<ArchiveText> texts = co_await encoding;
        report(onProgress, u"Writing backup file ("_s + QString::number(plan.photos.size()) + u" images)..."_s);
        // The task refers to variables of this frame, texts being local to the try block, so it
        // must be awaited before the block ends. The division turns microseconds into seconds.
        QFuture<QString> writing
            = QtConcurrent::run([&path, &texts, &plan, exportedAt] { return writeArchive(path, texts, plan.photos, exportedAt / 1'000'000); });
        error = co_await writing;
    } catch (...) {
        if (photoFolder) {
            discardFolder(*photoFolder);
        }
        throw;
    }
    // Only now may the folder go, as writeArchive reads the downloaded photos until it has closed
    // the archive.
    if (photoFolder) {
        discardFolder(*photoFolder);
    }
    // writeArchive reports failure as text, so the exception is raised here, after the folder was
    // removed.
    if (!error.isEmpty()) {
        throw std::runtime_error(QString(u"Could not write the backup to "_s + path + u": "_s + error).toStdString());
    }
    co_return plan.photosLeftOut;
}

QCoro::Task<BackupExportResult> ExportImportService::saveFullZipExport(ProgressCallback onProgress, ExportOptions options, QRectF /*origin*/)
{
    FileChooser *const chooser = m_services.fileChooser;
    if (!chooser) {
        throw std::runtime_error("No save dialog is available");
    }
    // The suggested name carries the local date, not the UTC one.
    const QString name = archiveFileName(localNow(m_services.clock));
    const FileChoice choice = co_await chooser->chooseSaveLocation(u"Save full backup"_s, name, { u"application/zip"_s });
    if (!choice.path) {
        if (!choice.error.isEmpty()) {
            throw std::runtime_error(choice.error.toStdString());
        }
        // Backing out ends the call before any data is read, and the reminder stays as it was.
        co_return BackupExportResult {};
    }
    const int leftOut = co_await exportFullZipToPath(*choice.path, std::move(onProgress), options);
    // Reached only if the export did not throw. Photos left out do not hold the reminder back.
    if (m_services.reminder) {
        m_services.reminder->markBackupDone();
    }
    co_return BackupExportResult { .completed = true, .photosLeftOut = leftOut };
}

// Writes the archive to a temporary folder first and then hands it over. The file stays there
// afterwards, until the next share clears the folder.
QCoro::Task<BackupExportResult> ExportImportService::shareFullZipExport(ProgressCallback onProgress, ExportOptions options, QRectF origin)
{
    SystemShare *const share = m_services.share;
    if (!share) {
        throw std::runtime_error("No share facility is available");
    }
    // Only the archive of this share is ever in the folder: the one of the share before goes now.
    const QString folder = m_services.temporaryFolder + u"/backup"_s;
    if (QDir(folder).exists() && !QDir(folder).removeRecursively()) {
        throw std::runtime_error(QString(u"Could not empty "_s + folder).toStdString());
    }
    // mkpath also makes missing parent folders.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error(QString(u"Could not create "_s + folder).toStdString());
    }
    const QString path = folder + u'/' + archiveFileName(localNow(m_services.clock));
    const int leftOut = co_await exportFullZipToPath(path, std::move(onProgress), options);
    const FileShareResult handed = co_await share->shareOrSaveFile(path, origin, u"Brindlewick Full Backup"_s);
    switch (handed.outcome) {
    case FileShareOutcome::Shared:
    case FileShareOutcome::Saved:
        if (m_services.reminder) {
            m_services.reminder->markBackupDone();
        }
        co_return BackupExportResult { .completed = true, .photosLeftOut = leftOut };
    case FileShareOutcome::Cancelled:
        // The archive was made but went nowhere, so the reminder is not marked; the number of
        // left-out photos is still passed on.
        co_return BackupExportResult { .completed = false, .photosLeftOut = leftOut };
    case FileShareOutcome::Failed:
        // Leaves the switch for the throw below; the other outcomes have returned by then.
        break;
    }
    throw std::runtime_error(QString(u"The backup could not be handed over: "_s + handed.error).toStdString());
}

} // namespace bw::backup
