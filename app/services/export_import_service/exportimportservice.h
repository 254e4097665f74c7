#pragma once

#include "app/services/export_import_service/backupdocument.h"
#include "app/utils/jsonfwd.h"

#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

namespace bw {
class AppDatabase;
class Clock;
class FileChooser;
class PantryService;
} // namespace bw

namespace bw::backup {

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
    };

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

    // The suggested names of the two JSON files.
    static constexpr QStringView backupFileName = u"brindlewick_backup.json";
    static constexpr QStringView cookbookFileName = u"cookbook_export.json";

private:
    Services m_services;
};

} // namespace bw::backup
