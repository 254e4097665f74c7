#include "app/services/export_import_service/exportimportservice.h"

#include "app/services/import/files/readers/boundedunzip.h"

#include <QDir>

using namespace Qt::StringLiterals;

// Choosing and reading a backup: the JSON file or the archive, within the restore's budget, up to the
// document and its unpacked photos.
namespace bw::backup {

QCoro::Task<ImportResult> ExportImportService::importFromFile(RestoreProgress onProgress)
{
    Q_UNUSED(onProgress)
    co_return ImportResult::failed(ImportFailure::NoFile);
}

QCoro::Task<ImportResult> ExportImportService::importFromZipPath(QString path, RestoreProgress onProgress)
{
    Q_UNUSED(path)
    Q_UNUSED(onProgress)
    co_return ImportResult::failed(ImportFailure::Unreadable);
}

fileimport::BoundedUnzip ExportImportService::restoreLimits(qint64 archiveSize)
{
    return fileimport::BoundedUnzip(50 * archiveSize + 67'108'864);
}

std::optional<QString> ExportImportService::safeImagePath(const QString &folder, const QString &pathInArchive, const QString &namePrefix)
{
    Q_UNUSED(folder)
    Q_UNUSED(pathInArchive)
    Q_UNUSED(namePrefix)
    return std::nullopt;
}

QString ExportImportService::restoredPhotoFolder() const
{
    return QDir(m_services.documentsFolder).filePath(u"images/imported"_s);
}

} // namespace bw::backup
