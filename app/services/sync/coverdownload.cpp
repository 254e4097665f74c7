#include "app/services/sync/coverdownload.h"

#include "app/database/appdatabase.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sync/syncservice.h"
#include "app/utils/files/fileexistscache.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

struct Candidate
{
    QString cookbookId;
    QString serverPath;
};

// A local file that can be shown: the cover is here already.
bool hasLocalCover(const SqlValue &imagePath)
{
    if (imagePath.isNull()) {
        return false;
    }
    const QString path = imagePath.toText();
    return !path.startsWith(u"http") && !images::isServerPath(path) && localFileExists(path);
}

// The live cookbooks whose cover the server holds and this device lacks, in table order. Runs on the
// database worker, which may look at the disk.
QList<Candidate> candidates(Executor &executor)
{
    QList<Candidate> found;
    const QList<ResultRow> rows = executor.select(
        u"SELECT id, image_path, image_server_path FROM cookbooks WHERE image_server_path IS NOT NULL AND deleted_at IS NULL ORDER BY rowid"_s);
    for (const ResultRow &row : rows) {
        const QString serverPath = row.value(u"image_server_path").toText();
        if (hasLocalCover(row.value(u"image_path")) || !images::isServerPath(serverPath)) {
            continue;
        }
        found.append({ row.value(u"id").toText(), serverPath });
    }
    return found;
}

} // namespace

CookbookCoverDownload::CookbookCoverDownload(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<> CookbookCoverDownload::run()
{
    const QPointer<AppDatabase> database = m_dependencies.database();
    if (!database) {
        throw std::logic_error("Database not initialized");
    }
    const QPointer<SyncService> service(&m_dependencies.service);
    const QPointer<images::ImageService> images(&m_dependencies.images);
    const QList<Candidate> found = co_await database->run([](Executor &executor) { return candidates(executor); });
    int downloaded = 0;
    for (const Candidate &candidate : found) {
        if (downloaded >= maxPerRun) {
            break;
        }
        // A name the server chose must stay a bare file name in the folder ("..\x" would not).
        const QString fileName = u"cover_"_s + candidate.serverPath.section(u'/', -1);
        if (!images::isSafeDownloadFileName(fileName)) {
            continue;
        }
        if (!service || !images) {
            co_return;
        }
        const std::optional<QString> address = co_await images->getImageUrl(candidate.serverPath);
        if (!address || !service || !images) {
            continue;
        }
        const std::optional<QString> saved = co_await images->downloadAndSaveImage(*address, fileName);
        if (!saved || !service) {
            continue;
        }
        // The path alone: the update time stays, so the cover is not sent back as an edit.
        co_await service->runAsRemote([id = candidate.cookbookId, path = *saved](Executor &executor) {
            executor.execute(u"UPDATE cookbooks SET image_path = ? WHERE id = ?"_s, { path, id });
        });
        ++downloaded;
    }
}

} // namespace bw::sync
