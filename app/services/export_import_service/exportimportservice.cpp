#include "app/services/export_import_service/exportimportservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/platform/filechooser.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QFuture>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

qint64 nowMicros(const Clock *clock)
{
    return (clock ? *clock : systemClock()).nowMicros();
}

void requireDatabase(const QPointer<AppDatabase> &database)
{
    if (!database) {
        throw std::runtime_error("The library is closed");
    }
}

// Empty on success, else why the file could not be written.
QString writeDocument(const QString &path, const Json &document)
{
    const QByteArray bytes = toJsonBytes(document, 2);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace

ExportImportService::ExportImportService(Services services) : m_services(std::move(services))
{
}

QCoro::Task<Json> ExportImportService::exportSelective(ExportOptions options, bool embedImages)
{
    const Services services = m_services;
    requireDatabase(services.database);
    const qint64 exportedAt = nowMicros(services.clock);
    // Named rather than a temporary in the co_await expression, whose captures GCC 12 destroys twice.
    auto read = [options](Executor &executor) { return BackupRows::read(executor, options); };
    BackupRows rows = co_await services.database->run(std::move(read));
    std::optional<Json> pantry;
    if (options.includeShoppingLists) {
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
    QFuture<Json> building = QtConcurrent::run([rows = std::move(rows), form, documents = services.documentsFolder, exportedAt, pantry = std::move(pantry)] {
        return backupDocument(rows, form, documents, exportedAt, pantry);
    });
    Json document = co_await building;
    co_return document;
}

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

} // namespace bw::backup
