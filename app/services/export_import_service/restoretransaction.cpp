#include "app/services/export_import_service/exportimportservice.h"

#include "app/utils/json.h"

// Writing a backup document into the library: one transaction for every row, then the inline photos
// and the pantry.
namespace bw::backup {

QCoro::Task<RestoreOutcome> ExportImportService::restore(Json document, RestoreProgress onProgress, UnpackedPhotos photos)
{
    Q_UNUSED(document)
    Q_UNUSED(onProgress)
    Q_UNUSED(photos)
    co_return RestoreOutcome { ImportResult::failed(ImportFailure::NothingToImport), {} };
}

} // namespace bw::backup
