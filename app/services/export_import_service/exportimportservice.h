#pragma once

#include "app/services/export_import_service/backupdocument.h"
#include "app/services/export_import_service/restoreresult.h"
#include "app/utils/jsonfwd.h"

#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>

#include <QCoro/QCoroTask>

namespace bw {
class AppDatabase;
class BackupReminderService;
class Clock;
class FileChooser;
class PantryService;
class SystemShare;
namespace images {
class ImageService;
}
namespace fileimport {
class BoundedUnzip;
}
} // namespace bw

namespace bw::backup {

// How a save or share of the full backup archive ended.
struct BackupExportResult
{
    // The archive was saved, or handed over without the user dismissing the share facility.
    bool completed = false;
    // Photos that should have been in the archive and are not.
    int photosLeftOut = 0;
};

// The JSON files the library leaves the device in: the backup document of the sections the user ticks
// and the export of one cookbook, and the save dialog they are written through. Whoever needs one
// makes it; it keeps nothing between calls.
class ExportImportService
{
public:
    struct Services
    {
        QPointer<AppDatabase> database;
        // The process's one pantry store, whose document the backup carries.
        PantryService *pantry = nullptr;
        FileChooser *fileChooser = nullptr;
        // The wall clock when none is given.
        const Clock *clock = nullptr;
        // The documents folder: the only place photos are read from.
        QString documentsFolder;
        // Where the archive fetches server photos into, and where a shared archive is written.
        QString temporaryFolder;
        // Fetches the photos kept only on the server; without it they are left out of the archive.
        images::ImageService *images = nullptr;
        SystemShare *share = nullptr;
        // Told of every archive saved or handed over.
        BackupReminderService *reminder = nullptr;
    };

    // Short texts of how far the archive is, for a loading banner; called on the UI thread.
    using ProgressCallback = std::function<void(const QString &)>;

    explicit ExportImportService(Services services);

    // The backup document of the chosen sections, not yet encoded; embedImages false gives the form
    // the export archive is made from, with the photo references instead of their bytes. The rows are
    // read in one database job, the document (photo files included) built on the thread pool. A pantry
    // that cannot be read is left out with a diagnostic line; any other failure fails the export.
    [[nodiscard]] QCoro::Task<Json> exportSelective(ExportOptions options, bool embedImages = true);

    // The export of one cookbook with its recipes, the tags they use and its own custom taxonomy,
    // photos embedded. Fails with CookbookNotFound when no cookbook has the id.
    [[nodiscard]] QCoro::Task<Json> exportCookbook(QString cookbookId);

    // Encodes the document (two-space indentation) and writes it where the user chooses in the save
    // dialog, offered under the suggested name. False when the user cancelled; true once the file is
    // written in full (an earlier file of that name stays as it was until then). Fails when no dialog
    // could be shown or the file cannot be written.
    [[nodiscard]] QCoro::Task<bool> saveExport(Json document, QString suggestedName);

    // Writes the full backup archive at path (the document with the given sections, a manifest, a
    // schema.org file per recipe and every photo, those kept only on the server fetched for it) and
    // answers the number of photos left out. Fails, leaving no file at path and an earlier one as it
    // was, when the library cannot be read or the archive cannot be written.
    [[nodiscard]] QCoro::Task<int> exportFullZipToPath(QString path, ProgressCallback onProgress, ExportOptions options);
    // Asks where to save the archive ("Save full backup") and writes it there; a cancelled dialog
    // writes nothing. The backup counts as done once the archive is in place.
    [[nodiscard]] QCoro::Task<BackupExportResult> saveFullZipExport(ProgressCallback onProgress, ExportOptions options, QRectF origin = {});
    // Writes the archive into the temporary folder's "backup" (emptied first) and hands it to the share
    // facility; dismissed, it answers completed false and records nothing. Fails when the facility
    // cannot take the file.
    [[nodiscard]] QCoro::Task<BackupExportResult> shareFullZipExport(ProgressCallback onProgress, ExportOptions options, QRectF origin = {});

    // Restoring: a backup file the user picks (".json" or ".zip") or an archive at a path, brought
    // back beside what the library holds. Never throw: every outcome is a result.
    [[nodiscard]] QCoro::Task<ImportResult> importFromFile(RestoreProgress onProgress);
    [[nodiscard]] QCoro::Task<ImportResult> importFromZipPath(QString path, RestoreProgress onProgress);

    // The unpack budget of a restore of an archive of that many bytes.
    [[nodiscard]] static fileimport::BoundedUnzip restoreLimits(qint64 archiveSize);
    // The absolute path under which a photo entry is unpacked (pathInArchive is the part of its name
    // after "images/"), or none when it must not be unpacked.
    [[nodiscard]] static std::optional<QString> safeImagePath(const QString &folder, const QString &pathInArchive, const QString &namePrefix);
    // The folder restored photos are written to ("images/imported" in the documents folder).
    [[nodiscard]] QString restoredPhotoFolder() const;

    // Writes a parsed backup document (a JSON object) into the library in one transaction, with the
    // archive's unpacked photos, then its inline photos and its pantry. Never throws.
    [[nodiscard]] QCoro::Task<RestoreOutcome> restore(Json document, RestoreProgress onProgress, UnpackedPhotos photos);

    // The suggested names of the two JSON files.
    static constexpr QStringView backupFileName = u"brindlewick_backup.json";
    static constexpr QStringView cookbookFileName = u"cookbook_export.json";

private:
    Services m_services;
};

} // namespace bw::backup
