#pragma once

#include "app/models/importedrecipe.h"
#include "app/platform/filechooser.h"
#include "app/services/import/files/readers/fileimportresult.h"
#include "app/services/import/video/videoimport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// What the add-recipe sheet's roads call outside themselves: the readers of links, videos, texts and
// files, the backup restore, the barcode scanner, the shopping list and the clipboard. The program
// hands over its own (StandardImportSheetRoads); tests hand over a scripted one.
namespace bw {

class ImportSheetRoads
{
public:
    virtual ~ImportSheetRoads() = default;

    // The recipe at a web page; throws the link import's failures.
    [[nodiscard]] virtual QCoro::Task<ImportedRecipe> importLink(QString address) = 0;
    // The texts and recipe of a video; throws VideoImportCancelled once the token is cancelled.
    [[nodiscard]] virtual QCoro::Task<VideoImportResult> importVideo(VideoLink link, std::shared_ptr<ImportCancellation> cancellation) = 0;
    // The recipes of a pasted text; may throw.
    [[nodiscard]] virtual QList<ImportedRecipe> parseTextMulti(const QString &text) = 0;
    // The recipes of a text read as a file of that name; may throw.
    [[nodiscard]] virtual QList<ImportedRecipe> parseFile(const QString &text, const QString &fileName) = 0;

    [[nodiscard]] virtual QCoro::Task<FileChoice> chooseFile() = 0;
    // The first 16 bytes of the file (fewer for a shorter one), empty when it cannot be read.
    [[nodiscard]] virtual QByteArray startOf(const QString &path) = 0;
    // Whether the archive is a backup of this program; false for any failure. Off the UI thread.
    [[nodiscard]] virtual QCoro::Task<bool> isBackupAt(QString path) = 0;
    // The recipes of this program's own JSON export, nothing for any other file. Off the UI thread.
    [[nodiscard]] virtual QCoro::Task<std::optional<QList<ImportedRecipe>>> ownExportOf(QString path) = 0;
    // The recipes of a picked file, its inline photos written into the folder; throws
    // FileImportException and the readers' failures. Off the UI thread.
    [[nodiscard]] virtual QCoro::Task<fileimport::FileImportResult> importFile(QString fileName, QString path, std::optional<QString> photoFolder) = 0;
    // Restores a backup archive, showing its own progress and result while the screen's object lives,
    // and the progress's text through showLoading too; answers whether it succeeded.
    [[nodiscard]] virtual QCoro::Task<bool> restoreBackup(QString path, QPointer<QObject> screen, std::function<void(const QString &)> showLoading) = 0;

    // The scanner's answer map ("action" and its values), nothing when it closed without a choice.
    [[nodiscard]] virtual QCoro::Task<std::optional<QVariantMap>> scanBarcode() = 0;
    // Adds one item of that name to the default shopping list; throws when it cannot.
    [[nodiscard]] virtual QCoro::Task<> addShoppingItem(QString name) = 0;

    // The clipboard's plain text, empty when it holds none.
    [[nodiscard]] virtual QString clipboardText() = 0;
    // The folder for one file import's photos (not yet made), nothing without a temporary folder.
    [[nodiscard]] virtual std::optional<QString> importPhotoFolder() = 0;
};

} // namespace bw
