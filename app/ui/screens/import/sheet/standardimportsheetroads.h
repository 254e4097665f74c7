#pragma once

#include "importsheetroads.h"

#include "app/platform/clipboard.h"
#include "app/services/export_import_service/exportimportservice.h"

#include <QPointer>

#include <functional>

namespace bw {

class AppDatabase;
class AppSnackbar;
class Catalogue;
class Clock;
class CookbookSelection;
class Router;

// The program's roads: the link and video imports over the one HTTP client and its production guard,
// the text parser, the file dialog, the file readers on the thread pool, the barcode scanner's page,
// the shopping list in the library, the desktop's clipboard, and the restore of a picked backup archive
// under the restore's banners.
class StandardImportSheetRoads final : public ImportSheetRoads
{
public:
    struct Services
    {
        AppDatabase &database;
        Clock &clock;
        FileChooser &fileChooser;
        Clipboard &clipboard;
        // The temporary folder, empty when there is none.
        QString temporaryFolder;
        QPointer<AppSnackbar> snackbar;
        // Shows the barcode scanner's page, and the library after a restore; none: the scanner answers
        // nothing and a restore stays where it is.
        QPointer<Router> router = {};
        // The texts of the language shown, for the restore's banners.
        QPointer<Catalogue> catalogue = {};
        // The program's selected cookbook, which a restore switches to the restored one.
        CookbookSelection *selection = nullptr;
        // Makes the service that restores a backup, when one is picked; none: a backup cannot be
        // restored and the restore answers that it failed.
        std::function<backup::ExportImportService()> exportImport = {};
    };

    explicit StandardImportSheetRoads(Services services);

    QCoro::Task<ImportedRecipe> importLink(QString address) override;
    QCoro::Task<VideoImportResult> importVideo(VideoLink link, std::shared_ptr<ImportCancellation> cancellation) override;
    QList<ImportedRecipe> parseTextMulti(const QString &text) override;
    QList<ImportedRecipe> parseFile(const QString &text, const QString &fileName) override;
    QCoro::Task<FileChoice> chooseFile() override;
    QByteArray startOf(const QString &path) override;
    QCoro::Task<bool> isBackupAt(QString path) override;
    QCoro::Task<std::optional<QList<ImportedRecipe>>> ownExportOf(QString path) override;
    QCoro::Task<fileimport::FileImportResult> importFile(QString fileName, QString path, std::optional<QString> photoFolder) override;
    QCoro::Task<bool> restoreBackup(QString path, QPointer<QObject> screen, std::function<void(const QString &)> showLoading) override;
    QCoro::Task<std::optional<QVariantMap>> scanBarcode() override;
    QCoro::Task<> addShoppingItem(QString name) override;
    QString clipboardText() override;
    std::optional<QString> importPhotoFolder() override;

    // This program's own JSON export in the file, read whole only when it is no larger than any file
    // import reads; nothing for any other file and for a file that cannot be read.
    [[nodiscard]] static std::optional<QList<ImportedRecipe>> ownExportAt(const QString &path);
    [[nodiscard]] static std::optional<QList<ImportedRecipe>> ownExportIn(const QByteArray &bytes);

private:
    Services m_services;
};

} // namespace bw
