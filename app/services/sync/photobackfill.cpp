#include "app/services/sync/photobackfill.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/fileexistscache.h"
#include "app/utils/files/stepimagefiles.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

using Waiting = PhotoUploadBackfill::Waiting;
using Source = PhotoUploadBackfill::Source;

// The program's own photo folders, as the file system names them once links are followed; a folder
// that does not exist holds nothing to upload.
QStringList ownPhotoFolders(const QString &documents)
{
    QStringList folders;
    for (const QString &folder : QStringList { documents + u"/images"_s, stepImagesDir(documents) }) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty()) {
            folders.append(canonical);
        }
    }
    return folders;
}

// Whether the reference names a file of ours with something in it. Its real place counts, not its
// text, so neither "..", nor a link inside a photo folder pointing out of it, lets a reference that
// another device or the server chose reach any other file on the disk.
bool isOwnPhotoFile(const QString &path, const QStringList &folders)
{
    if (!localFileExists(path)) {
        return false;
    }
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return std::ranges::any_of(folders, [&canonical](const QString &folder) {
        return canonical.size() > folder.size() + 1 && canonical.startsWith(folder) && canonical.at(folder.size()) == u'/';
    });
}

// Server paths and web addresses are no local photos, and "assets/" names a photo the program ships.
bool passedOver(const QString &path)
{
    return images::isServerPath(path) || path.startsWith(u"http"_s) || path.startsWith(u"assets/"_s);
}

// The three candidate lists in their order, each photo marked whether it may be sent. Runs on the
// database worker, so the looks at the disk stay off the UI thread.
QList<Waiting> readWaiting(Executor &executor, const QString &documents)
{
    QList<Waiting> waiting;
    executor.forEachRow(u"SELECT id, image_path FROM cookbooks"
                        " WHERE image_server_path IS NULL AND image_path IS NOT NULL AND deleted_at IS NULL AND shared_owner_id IS NULL"
                        " ORDER BY rowid"_s,
        {},
        [&waiting](const Statement &row) {
            const QString id = row.columnTextView(0).toString();
            waiting.append(
                { .source = Source::Cookbook, .key = u"cookbook:"_s + id, .localPath = row.columnTextView(1).toString(), .rowId = id, .cookbookId = id });
        });
    executor.forEachRow(u"SELECT id, cookbook_id, image_path FROM recipes"
                        " WHERE image_server_path IS NULL AND image_path IS NOT NULL AND deleted_at IS NULL"
                        " ORDER BY created_at DESC, rowid DESC"_s,
        {},
        [&waiting](const Statement &row) {
            const QString id = row.columnTextView(0).toString();
            waiting.append({ .source = Source::Recipe,
                .key = id,
                .localPath = row.columnTextView(2).toString(),
                .rowId = id,
                .recipeId = id,
                .cookbookId = row.columnTextView(1).toString() });
        });
    // Steps first (CROSS JOIN keeps SQLite to that order), read through the index of waiting photos.
    executor.forEachRow(u"SELECT s.id, s.recipe_id, r.cookbook_id, s.image_path FROM steps s CROSS JOIN recipes r ON r.id = s.recipe_id"
                        " WHERE s.image_server_path IS NULL AND s.image_path IS NOT NULL AND r.deleted_at IS NULL"
                        " ORDER BY r.created_at DESC, r.rowid DESC, s.sort_order ASC, s.rowid ASC"_s,
        {},
        [&waiting](const Statement &row) {
            const QString id = row.columnTextView(0).toString();
            waiting.append({ .source = Source::Step,
                .key = u"step:"_s + id,
                .localPath = row.columnTextView(3).toString(),
                .rowId = id,
                .recipeId = row.columnTextView(1).toString(),
                .cookbookId = row.columnTextView(2).toString() });
        });

    const QStringList folders = ownPhotoFolders(documents);
    for (Waiting &photo : waiting) {
        photo.uploadable = !passedOver(photo.localPath) && isOwnPhotoFile(photo.localPath, folders);
    }
    return waiting;
}

} // namespace

PhotoUploadBackfill::PhotoUploadBackfill(Dependencies dependencies) : m_deps(std::move(dependencies))
{
}

PhotoUploadBackfill::~PhotoUploadBackfill() = default;

QCoro::Task<bool> PhotoUploadBackfill::run(QString userId)
{
    Q_UNUSED(userId)
    const std::weak_ptr<const bool> alive = m_alive;
    QPointer<AppDatabase> database = m_deps.service.attachedDatabase();
    QPointer<images::ImageService> imageService = &m_deps.images;
    if (!database) {
        co_return false;
    }
    QList<Waiting> waiting = co_await database->run([documents = m_deps.documents](Executor &executor) { return readWaiting(executor, documents); });
    if (alive.expired() || !database || !imageService) {
        co_return false;
    }
    // What failed before goes last, each group in its own order.
    std::stable_partition(waiting.begin(), waiting.end(), [this](const Waiting &photo) { return !m_failures.contains(photo.key); });

    int uploaded = 0;
    bool left = false;
    for (const Waiting &photo : std::as_const(waiting)) {
        if (!photo.uploadable) {
            continue;
        }
        if (uploaded == uploadsPerRun) {
            left = true;
            break;
        }
        const std::optional<images::ImageUploadResult> result = co_await imageService->uploadFile(photo.localPath);
        if (alive.expired() || !database || !imageService) {
            co_return false;
        }
        if (!result) {
            m_failures.insert(photo.key);
            if (imageService->lastUploadFailed()) {
                m_deps.service.setPhotosStuck(true);
            }
            break;
        }
        m_failures.remove(photo.key);
        m_deps.service.setPhotosStuck(false);
        const bool written = co_await write(database, photo, result->path);
        if (alive.expired() || !database) {
            co_return false;
        }
        if (written && photo.source != Source::Cookbook && m_deps.collaboration.canEditCookbook(photo.cookbookId)) {
            m_deps.collaboration.markRecipeDirty(photo.recipeId);
        }
        ++uploaded;
    }
    if (uploaded > 0) {
        diag(u"Sync", u"Uploaded "_s + QString::number(uploaded) + u" photo(s) for sync"_s);
    }
    co_return left;
}

QCoro::Task<bool> PhotoUploadBackfill::write(QPointer<AppDatabase> database, Waiting photo, QString serverPath)
{
    // Stamped and journaled as a local edit, so that the exchange that follows sends the server path,
    // yet no change of the user's, which would start a run of its own after every upload.
    // The photo must still be the one sent: one the user replaced meanwhile keeps no server path of
    // the photo it replaced.
    co_return co_await SyncJournal::keepingBooksInTransaction(*database, [photo = std::move(photo), serverPath = std::move(serverPath)](Executor &executor) {
        const QDateTime now = executor.clock().nowLocal();
        const QString unchanged = u"id = ? AND image_path = ? AND image_server_path IS NULL"_s;
        const SqlValues ofPhoto { photo.rowId, photo.localPath };
        switch (photo.source) {
        case Source::Cookbook:
            return CookbooksTable::update(executor, { .imageServerPath = serverPath, .updatedAt = now }, unchanged, ofPhoto) > 0;
        case Source::Recipe:
            return RecipesTable::update(executor, { .imageServerPath = serverPath, .updatedAt = now }, unchanged, ofPhoto) > 0;
        case Source::Step:
            if (StepsTable::update(executor, { .imageServerPath = serverPath }, unchanged, ofPhoto) == 0) {
                return false;
            }
            RecipesTable::update(executor, { .updatedAt = now }, u"id = ?"_s, { photo.recipeId });
            return true;
        }
        return false;
    });
}

} // namespace bw::sync
