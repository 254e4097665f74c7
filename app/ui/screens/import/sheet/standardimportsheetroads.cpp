/*
 * Carries out each road by handing it to the import engines, the platform's dialogs and clipboard,
 * the library or the router. Most asynchronous roads are coroutines that keep their helper objects
 * in their own frame until the awaited work ends, since that work may still use them. The backup
 * test and the search for an own export run on the thread pool and take their path by value.
 * Failures take two ways: the link, video, text and file imports let exceptions through, while
 * looking for an own export turns every failure into nothing.
 */
#include "standardimportsheetroads.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/rowids.h"
#include "app/router/poppedanswer.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/import/engine/linkimport/linkimport.h"
#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/backupzip.h"
#include "app/services/import/files/readers/importsupport.h"
#include "app/services/import/saver/ownexport.h"
#include "app/services/import/video/videorecipeimporter.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/backup_restore/backuprestore.h"
#include "app/utils/json.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrent>

#include <QCoro/QCoroFuture>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw {

StandardImportSheetRoads::StandardImportSheetRoads(Services services) : m_services(std::move(services))
{
}

QCoro::Task<ImportedRecipe> StandardImportSheetRoads::importLink(QString address)
{
    QCoro::Task<ImportedRecipe> read = webimport::parseFromUrl(std::move(address));
    co_return co_await read;
}

QCoro::Task<VideoImportResult> StandardImportSheetRoads::importVideo(VideoLink link, std::shared_ptr<ImportCancellation> cancellation)
{
    // The importer is a local of this coroutine, so it outlives the read only because the read is
    // awaited here. Returning the task without awaiting it would destroy the importer while its
    // import still ran.
    VideoRecipeImporter importer(std::move(cancellation));
    QCoro::Task<VideoImportResult> read = importer.import(std::move(link));
    co_return co_await read;
}

QList<ImportedRecipe> StandardImportSheetRoads::parseTextMulti(const QString &text)
{
    return RecipeImportEngine::parseTextMulti(text);
}

QList<ImportedRecipe> StandardImportSheetRoads::parseFile(const QString &text, const QString &fileName)
{
    return RecipeImportEngine::parseFromFileBulk(text, fileName);
}

QCoro::Task<FileChoice> StandardImportSheetRoads::chooseFile()
{
    QCoro::Task<FileChoice> choosing = m_services.fileChooser.chooseFile(QString(), {});
    co_return co_await choosing;
}

QByteArray StandardImportSheetRoads::startOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray head = file.read(16);
    // A read error also gives an empty array, so a partly read start is not taken for the file's.
    // A shorter file is no error: one of 5 bytes gives 5 bytes.
    return file.error() == QFileDevice::NoError ? head : QByteArray();
}

QCoro::Task<bool> StandardImportSheetRoads::isBackupAt(QString path)
{
    // The lambda copies the path and nothing of this object, so the pool's thread shares no state
    // with the caller. The result is taken after the await, when it is ready and does not block.
    QFuture<bool> testing = QtConcurrent::run([path] { return fileimport::BackupZip::isBackupFile(path); });
    co_await testing;
    co_return testing.result();
}

std::optional<QList<ImportedRecipe>> StandardImportSheetRoads::ownExportIn(const QByteArray &bytes)
{
    const QString text = fileimport::decodeText(bytes);
    // A cheap search that spares most other files the JSON parse. The second text has no closing
    // quote on purpose of matching: both "cookbook" and "cookbooks" pass it. Passing proves
    // nothing yet; OwnExport::matches decides on the parsed value.
    if (!text.contains(u"\"version\""_s) || !text.contains(u"\"cookbook"_s)) {
        return std::nullopt;
    }
    const JsonParseResult parsed = parseJson(text);
    if (!parsed.value || !OwnExport::matches(*parsed.value)) {
        return std::nullopt;
    }
    return OwnExport::recipes(*parsed.value);
}

std::optional<QList<ImportedRecipe>> StandardImportSheetRoads::ownExportAt(const QString &path)
{
    QFile file(path);
    // A file larger than the dispatcher reads is its to refuse, with its own message.
    if (!file.open(QIODevice::ReadOnly) || file.size() > fileimport::FileImportDispatcher::MaxFileSize) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so the error is checked before the bytes are
    // used; a cut-off file must not count as an export.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    // Decoding, parsing and reading the recipes may throw. Here that only means the file is not a
    // readable own export, so the caller gets nothing instead of an exception from the pool's
    // thread.
    try {
        return ownExportIn(bytes);
    } catch (...) {
        return std::nullopt;
    }
}

QCoro::Task<std::optional<QList<ImportedRecipe>>> StandardImportSheetRoads::ownExportOf(QString path)
{
    QFuture<std::optional<QList<ImportedRecipe>>> reading = QtConcurrent::run([path] { return ownExportAt(path); });
    co_await reading;
    co_return reading.result();
}

QCoro::Task<fileimport::FileImportResult> StandardImportSheetRoads::importFile(QString fileName, QString path, std::optional<QString> photoFolder)
{
    // Kept in the coroutine's frame until the awaited import ends, like the importer in
    // importVideo.
    const fileimport::FileImportDispatcher dispatcher;
    QCoro::Task<fileimport::FileImportResult> reading = dispatcher.importFile(std::move(fileName), std::move(path), std::move(photoFolder));
    co_return co_await reading;
}

QCoro::Task<bool> StandardImportSheetRoads::restoreBackup(QString path, QPointer<QObject> screen, std::function<void(const QString &)> showLoading)
{
    const BackupRestoreContext context { .screen = screen,
        .snackbar = m_services.snackbar,
        .catalogue = m_services.catalogue,
        .selection = m_services.selection,
        .router = m_services.router,
        .showLoading = std::move(showLoading) };
    // The service keeps nothing between calls; this coroutine keeps it for as long as the restore runs.
    std::optional<backup::ExportImportService> service;
    // Stays empty when no service maker is set, and restoreBackupWithProgress then gets an empty
    // function. Otherwise the function refers to the service in this frame, which holds because
    // the restore is awaited below before the frame ends.
    BackupRestoreRun run;
    if (m_services.exportImport) {
        service.emplace(m_services.exportImport());
        run = [&service, path](backup::RestoreProgress onProgress) { return service->importFromZipPath(path, std::move(onProgress)); };
    }
    QCoro::Task<backup::ImportResult> restoring = restoreBackupWithProgress(context, std::move(run));
    const backup::ImportResult result = co_await std::move(restoring);
    // The pointer turns null when the screen's object is destroyed during the restore. The result
    // is then not shown, but the caller still learns whether the restore succeeded.
    if (screen) {
        showBackupRestoreResult(context, result);
    }
    co_return result.success;
}

QCoro::Task<std::optional<QVariantMap>> StandardImportSheetRoads::scanBarcode()
{
    // Without a router there is no page to push, which gives the same answer as a scanner closed
    // without a choice.
    if (!m_services.router) {
        co_return std::nullopt;
    }
    // The scanner's page pops with its map, or with nothing when the user leaves it or a go takes it away.
    QFuture<std::optional<QVariantMap>> answered = pushForAnswer<std::optional<QVariantMap>>(*m_services.router,
        routepaths::barcodeScanner(),
        [](const QVariant &popped) { return popped.typeId() == QMetaType::QVariantMap ? std::optional(popped.toMap()) : std::nullopt; });
    std::optional<QVariantMap> scanned = co_await std::move(answered);
    co_return scanned;
}

QCoro::Task<> StandardImportSheetRoads::addShoppingItem(QString name)
{
    // A reference to the clock itself, so the lambda needs no pointer to this object. The default
    // list is looked up and the item inserted in the same run, with one executor. The inserted
    // row's number is dropped, and a failure reaches the caller through the await.
    Clock &clock = m_services.clock;
    QCoro::Task<qint64> adding = m_services.database.run([name, &clock](Executor &executor) {
        ShoppingDao shopping(executor);
        const QString listId = shopping.defaultListId();
        return shopping.insertItem({ .id = newTimeId(u"item_", clock), .listId = listId, .name = name, .sortOrder = 0 });
    });
    co_await adding;
}

QString StandardImportSheetRoads::clipboardText()
{
    return m_services.clipboard.text().value_or(QString());
}

std::optional<QString> StandardImportSheetRoads::importPhotoFolder()
{
    if (m_services.temporaryFolder.isEmpty()) {
        return std::nullopt;
    }
    // The time names the folder, so imports made at different moments keep their photos apart:
    // 1700000000 seconds after the epoch gives import_photos/1700000000000000. Only the path is
    // built here.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return QDir(m_services.temporaryFolder).filePath(u"import_photos/"_s + QString::number(micros));
}

} // namespace bw
