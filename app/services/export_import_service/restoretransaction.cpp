#include "app/services/export_import_service/exportimportservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/platform/clock.h"
#include "app/services/export_import_service/restorewriter.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QMetaObject>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Writing a backup document into the library: one transaction for every row, then the inline photos
// and the pantry.
namespace bw::backup {

namespace {

// A photo carried inline that decodes to more than this is left out like one that fails to decode,
// so that a hostile document cannot make the restore hold or write gigabytes for one photo.
constexpr qsizetype largestInlinePhoto = 200 * 1024 * 1024;

// The bytes of an inline photo, or why there are none.
struct DecodedPhoto
{
    QString path;
    QString error;
};

// At most how many bytes the Base64 text decodes to.
qsizetype decodedSizeOf(const std::string &base64)
{
    qsizetype padding = 0;
    for (auto end = base64.rbegin(); end != base64.rend() && padding < 2 && *end == '='; ++end) {
        ++padding;
    }
    return static_cast<qsizetype>(base64.size() / 4 * 3 + (base64.size() % 4)) - padding;
}

// Decodes the photo and writes it as a new file in the folder; runs on the thread pool.
DecodedPhoto writeInlinePhoto(const std::string *base64, const QString &folder)
{
    if (decodedSizeOf(*base64) > largestInlinePhoto) {
        return { {}, u"the photo is larger than 200 MiB"_s };
    }
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(base64->data(), static_cast<qsizetype>(base64->size())), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return { {}, u"the photo is not Base64 text"_s };
    }
    const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpg"_s);
    QFile file(path);
    if (!file.open(QIODevice::NewOnly) || file.write(decoded.decoded) != decoded.decoded.size() || !file.flush()) {
        const QString error = file.errorString();
        file.close();
        if (QFile::exists(path) && !QFile::remove(path)) {
            diag(u"Import", u"Could not remove "_s + path + u": "_s + file.errorString());
        }
        return { {}, error };
    }
    return { path, {} };
}

void removeFile(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        diag(u"Import", u"Could not remove "_s + path + u": "_s + file.errorString());
    }
}

// The row update that gives an inline photo's row its file.
std::function<void(Executor &)> photoUpdate(const InlinePhoto &photo, const QString &path)
{
    const QString id = photo.rowId;
    switch (photo.owner) {
    case InlinePhoto::Owner::Cookbook:
        return
            [id, path](Executor &executor) { CookbooksTable::update(executor, { .imagePath = path, .imageServerPath = std::nullopt }, u"id = ?"_s, { id }); };
    case InlinePhoto::Owner::Recipe:
        return [id, path](Executor &executor) { RecipesTable::update(executor, { .imagePath = path }, u"id = ?"_s, { id }); };
    case InlinePhoto::Owner::Step:
        break;
    }
    return [id, path](Executor &executor) { StepsTable::update(executor, { .imagePath = path }, u"id = ?"_s, { id }); };
}

// The English summary of what was restored, or none when nothing was.
ImportResult outcomeOf(const RestoreWritten &written)
{
    QStringList parts;
    if (written.cookbooksRestored > 0) {
        parts.append(QString::number(written.cookbooksRestored) + u" cookbook(s), "_s + QString::number(written.recipesRestored) + u" recipe(s)"_s);
    }
    if (written.shoppingListsRestored > 0) {
        parts.append(QString::number(written.shoppingListsRestored) + u" shopping list(s)"_s);
    }
    if (written.mealPlansRestored > 0) {
        parts.append(QString::number(written.mealPlansRestored) + u" meal plan(s)"_s);
    }
    if (written.tagsRestored > 0) {
        parts.append(QString::number(written.tagsRestored) + u" tag(s)"_s);
    }
    if (parts.isEmpty()) {
        return ImportResult::failed(ImportFailure::NothingToImport);
    }
    ImportResult result;
    result.success = true;
    result.message = u"Imported "_s + parts.join(u", "_s);
    if (written.duplicatesSkipped > 0) {
        result.message += u" ("_s + QString::number(written.duplicatesSkipped) + u" duplicates skipped)"_s;
    }
    result.cookbooksRestored = written.cookbooksRestored;
    result.recipesRestored = written.recipesRestored;
    result.shoppingListsRestored = written.shoppingListsRestored;
    result.mealPlansRestored = written.mealPlansRestored;
    result.tagsRestored = written.tagsRestored;
    result.duplicatesSkipped = written.duplicatesSkipped;
    if (written.lastCookbookWithRecipes) {
        result.cookbookToSelect = written.lastCookbookWithRecipes;
    } else if (written.lastCookbookWithDuplicates) {
        result.cookbookToSelect = written.lastCookbookWithDuplicates;
    } else {
        result.cookbookToSelect = written.lastCookbookPlaced;
    }
    return result;
}

// Lets go of the document on the thread pool: freeing the document of a large backup takes longer
// than the UI thread may be busy at a stretch.
void releaseOnPool(std::shared_ptr<const Json> document)
{
    (void)QtConcurrent::run([document = std::move(document)]() mutable { document.reset(); });
}

} // namespace

QCoro::Task<RestoreOutcome> ExportImportService::restore(Json document, RestoreProgress onProgress, UnpackedPhotos photos)
{
    const Services services = m_services;
    const QString photoFolder = restoredPhotoFolder();
    auto shared = std::make_shared<const Json>(std::move(document));
    auto unpacked = std::make_shared<const QHash<QString, QString>>(std::move(photos.byArchivePath));

    // The worker posts each batch's progress to this object, so the reports run on the thread that
    // started the restore while the transaction goes on; the job never waits for them.
    QObject relay;
    QPointer<QObject> receiver(&relay);
    RestoreBatchDone batchDone;
    if (onProgress) {
        batchDone = [receiver, onProgress](int first, int last, int total) {
            QMetaObject::invokeMethod(
                receiver.data(),
                [receiver, onProgress, first, last, total] {
                    for (int done = first; done <= last && receiver; ++done) {
                        onProgress(done, total, u"recipes"_s);
                    }
                },
                Qt::QueuedConnection);
        };
    }

    RestoreWritten written;
    try {
        if (!services.database) {
            throw std::runtime_error("The library is closed");
        }
        const Clock *clock = services.clock ? services.clock : &systemClock();
        // Named rather than a temporary in the co_await expression, whose captures GCC 12 destroys twice.
        auto job = [shared, unpacked, clock, batchDone](Executor &executor) { return writeBackup(executor, *shared, *unpacked, *clock, batchDone); };
        written = co_await services.database->transaction(std::move(job));
    } catch (...) {
        diag(u"Import", u"Restore failed: "_s + exceptionText(std::current_exception()));
        releaseOnPool(std::move(shared));
        co_return RestoreOutcome { ImportResult::failed(ImportFailure::RestoreFailed), {} };
    }

    if (!written.inlinePhotos.isEmpty()) {
        if (!QDir().mkpath(photoFolder)) {
            diag(u"Import", u"Could not open the images folder: "_s + photoFolder + u" cannot be made"_s);
        } else {
            for (const InlinePhoto &photo : std::as_const(written.inlinePhotos)) {
                const std::string *base64 = photo.base64;
                QFuture<DecodedPhoto> writing = QtConcurrent::run([base64, photoFolder] { return writeInlinePhoto(base64, photoFolder); });
                const DecodedPhoto saved = co_await writing;
                if (saved.path.isEmpty()) {
                    diag(u"Import", u"Failed to decode/save image: "_s + saved.error);
                    continue;
                }
                try {
                    if (!services.database) {
                        throw std::runtime_error("The library is closed");
                    }
                    co_await services.database->run(photoUpdate(photo, saved.path));
                } catch (...) {
                    diag(u"Import", u"Failed to decode/save image: "_s + exceptionText(std::current_exception()));
                    removeFile(saved.path);
                }
            }
        }
    }

    if (const auto pantry = shared->find("pantry"); pantry != shared->end() && !pantry->is_null()) {
        try {
            if (!services.pantry) {
                throw std::runtime_error("no pantry store");
            }
            co_await services.pantry->mergeDoc(*pantry);
        } catch (...) {
            diag(u"Import", u"Left out the pantry: "_s + exceptionText(std::current_exception()));
        }
    }

    ImportResult result = outcomeOf(written);
    QSet<QString> used = std::move(written.usedPhotos);
    written = {};
    releaseOnPool(std::move(shared));
    co_return RestoreOutcome { std::move(result), std::move(used) };
}

} // namespace bw::backup
