#include "app/services/export_import_service/exportimportservice.h"

#include "app/platform/filechooser.h"
#include "app/services/export_import_service/restorejournal.h"
#include "app/services/import/files/readers/backupzip.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QStorageInfo>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <exception>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Choosing and reading a backup: the JSON file or the archive, within the restore's budget, up to the
// document and its unpacked photos. Everything that touches the file runs on the thread pool, one task
// at a time per restore, so the archive and its budget are never used from two threads at once.
namespace bw::backup {

namespace {

// A JSON backup larger than this is refused unread: the document is held three times over while it
// is decoded and parsed.
constexpr qint64 MaxJsonFileSize = 1'073'741'824; // 1 GiB
// The photos of a restore may not leave less than this free beside the library, which needs room to
// write the restore's own transaction.
constexpr qint64 MinFreeAfterPhotos = 268'435'456; // 256 MiB

const QString dataName = u"data.json"_s;
const QString imagesFolder = u"images/"_s;

ImportResult refuseUnreadable(const QString &error)
{
    diag(u"Import", u"Could not read the backup: "_s + error);
    return ImportResult::failed(ImportFailure::Unreadable);
}

ImportResult refuseTooLarge(const QString &why)
{
    diag(u"Import", why);
    return ImportResult::failed(ImportFailure::TooLarge);
}

QString pastTheLimit(const QString &entryName)
{
    return entryName + u" unpacks past the limit; restore stopped"_s;
}

// The document read from a file or an archive entry, or the result that refuses it.
struct ReadDocument
{
    Json document;
    std::optional<ImportResult> refused;
};

ReadDocument refusalOf(ImportResult result)
{
    return { Json(), std::move(result) };
}

// Strict UTF-8, then JSON with integers and reals kept apart; only an object is a backup document.
ReadDocument parseDocument(QByteArray bytes, bool inArchive)
{
    const utf8::Decoded decoded = utf8::decodeStrict(bytes);
    bytes = QByteArray();
    if (!decoded.text) {
        return refusalOf(refuseUnreadable(u"The text is not UTF-8 (byte "_s + QString::number(decoded.errorOffset) + u')'));
    }
    JsonParseResult parsed = parseJson(*decoded.text);
    if (!parsed.value) {
        return refusalOf(refuseUnreadable(u"The text is not JSON: "_s + parsed.error));
    }
    if (!parsed.value->is_object()) {
        return refusalOf(ImportResult::failed(ImportFailure::NotABackup, inArchive));
    }
    return { std::move(*parsed.value), std::nullopt };
}

ReadDocument readJsonFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.size() > MaxJsonFileSize) {
        return refusalOf(refuseTooLarge(u"The backup file is larger than 1 GiB and was not read: "_s + info.fileName()));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refusalOf(refuseUnreadable(file.errorString()));
    }
    // Read one byte past the bound, so that a file that grew since it was measured is still refused.
    QByteArray bytes = file.read(MaxJsonFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        return refusalOf(refuseUnreadable(file.errorString()));
    }
    if (bytes.size() > MaxJsonFileSize) {
        return refusalOf(refuseTooLarge(u"The backup file is larger than 1 GiB and was not read: "_s + info.fileName()));
    }
    return parseDocument(std::move(bytes), false);
}

bool isFileEntry(const fileimport::ZipEntry &entry)
{
    return !entry.isFolder && !entry.isSymbolicLink;
}

const fileimport::ZipEntry *fileNamed(const fileimport::ZipArchive &archive, const QString &name)
{
    for (const fileimport::ZipEntry &entry : archive.entries()) {
        if (isFileEntry(entry) && entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The backup's data.json and the folder it lies in. The folder that the file importers and the
// add-recipe sheet recognise as a backup comes first, so that whatever they hand over as a backup
// restores; without one, a data.json at the root, else the first in one folder beside a manifest.
const fileimport::ZipEntry *findData(const fileimport::ZipArchive &archive, QString &prefix)
{
    if (const std::optional<QString> root = fileimport::BackupZip::rootOf(archive)) {
        if (const fileimport::ZipEntry *entry = fileNamed(archive, *root + dataName)) {
            prefix = *root;
            return entry;
        }
    }
    if (const fileimport::ZipEntry *entry = fileNamed(archive, dataName)) {
        prefix.clear();
        return entry;
    }
    for (const fileimport::ZipEntry &entry : archive.entries()) {
        if (!isFileEntry(entry) || !entry.name.endsWith(u'/' + dataName) || entry.name.startsWith(u"__MACOSX/"_s)) {
            continue;
        }
        const QString folder = entry.name.chopped(dataName.size());
        if (folder.size() > 1 && folder.count(u'/') == 1 && fileNamed(archive, folder + u"manifest.json"_s)) {
            prefix = folder;
            return &entry;
        }
    }
    return nullptr;
}

// Resource forks and the folders macOS adds to archives are never photos, whatever they are named.
bool isMacintoshLeftover(const QString &name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    const QStringList segments = path.split(u'/');
    return segments.contains(u"__MACOSX"_s) || segments.constLast().startsWith(u"._"_s);
}

// A photo entry of the archive and where it is unpacked.
struct PlannedPhoto
{
    fileimport::ZipEntry entry;
    // The name inside the backup ("images/…"), as the document's photo references give it.
    QString key;
    QString target;
};

// One restore of an archive, handed from one pool task to the next.
struct ArchiveRestore
{
    QString path;
    QString documentsFolder;
    QString photoFolder;
    QString batchTag;
    std::optional<fileimport::ZipArchive> archive;
    fileimport::BoundedUnzip budget { 0 };
    QString prefix;
    QList<PlannedPhoto> photos;
    Json document;
    std::unique_ptr<RestoreJournal> journal;
    UnpackedPhotos unpacked;
};

// The free space of the nearest folder on the way to path that exists.
qint64 freeSpaceAt(const QString &path)
{
    QDir dir(QDir(path).absolutePath());
    while (!dir.exists() && dir.cdUp()) { }
    const QStorageInfo storage(dir.absolutePath());
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

// Everything that is checked before the first write: the directory, the photos' names and declared
// sizes against the budget and the free space, and the document itself.
std::optional<ImportResult> openArchive(ArchiveRestore &state)
{
    try {
        // More entries than any backup holds is refused here, from the end record, before libzip reads
        // the directory.
        state.archive.emplace(fileimport::ZipArchive::fromFile(state.path, fileimport::ZipArchive::MaxBackupEntries));
    } catch (const fileimport::ZipTooLargeException &) {
        return refuseTooLarge(u"The archive holds more entries than a backup may; restore stopped"_s);
    }
    const fileimport::ZipArchive &archive = *state.archive;
    state.budget = ExportImportService::restoreLimits(QFileInfo(state.path).size());

    const fileimport::ZipEntry *data = findData(archive, state.prefix);
    if (!data) {
        return ImportResult::failed(ImportFailure::MissingData);
    }

    const QString photoPrefix = state.prefix + imagesFolder;
    QSet<QString> keys;
    int number = 0;
    for (const fileimport::ZipEntry &entry : archive.entries()) {
        if (entry.isFolder || !entry.name.startsWith(photoPrefix)) {
            continue;
        }
        const int thisNumber = number++;
        if (entry.isSymbolicLink || !entry.isReadable() || isMacintoshLeftover(entry.name)) {
            continue;
        }
        const std::optional<QString> target = ExportImportService::safeImagePath(
            state.photoFolder, entry.name.mid(photoPrefix.size()), state.batchTag + u'_' + QString::number(thisNumber) + u'_');
        if (!target) {
            continue;
        }
        const QString key = entry.name.mid(state.prefix.size());
        if (keys.contains(key)) {
            diag(u"Import", u"Skipped image "_s + entry.name + u": another entry of that name came first"_s);
            continue;
        }
        keys.insert(key);
        state.photos.append({ entry, key, *target });
    }

    // The declared sizes already tell most archives that would not fit; the unpacking checks the
    // true sizes again.
    qint64 declared = std::max<qint64>(data->size, 0);
    for (const PlannedPhoto &photo : std::as_const(state.photos)) {
        const qint64 room = fileimport::BoundedUnzip(state.budget.total() - declared).limitFor(photo.entry);
        if (photo.entry.size > room) {
            return refuseTooLarge(pastTheLimit(photo.entry.name));
        }
        declared += photo.entry.size;
    }
    if (!state.photos.isEmpty()) {
        const qint64 photoBytes = declared - std::max<qint64>(data->size, 0);
        const qint64 available = freeSpaceAt(state.documentsFolder);
        if (available >= 0 && available - photoBytes < MinFreeAfterPhotos) {
            return refuseTooLarge(
                u"The photos of the backup need "_s + QString::number(photoBytes) + u" bytes and would leave less than 256 MiB free; restore stopped"_s);
        }
    }

    QByteArray bytes;
    try {
        bytes = state.budget.bytesOf(archive, *data);
    } catch (const fileimport::ZipTooLargeException &) {
        return refuseTooLarge(pastTheLimit(data->name));
    }
    ReadDocument read = parseDocument(std::move(bytes), true);
    if (read.refused) {
        return read.refused;
    }
    state.document = std::move(read.document);
    return std::nullopt;
}

// The same, with every failure of reading the archive answered as unreadable.
std::optional<ImportResult> openArchiveOrRefuse(ArchiveRestore &state)
{
    try {
        return openArchive(state);
    } catch (const fileimport::ZipTooLargeException &) {
        return refuseTooLarge(u"The archive unpacks past the limit; restore stopped"_s);
    } catch (const fileimport::FormatError &error) {
        return refuseUnreadable(error.message());
    } catch (...) {
        return refuseUnreadable(exceptionText(std::current_exception()));
    }
}

void removeUnpackedPhotos(const QStringList &paths)
{
    for (const QString &path : paths) {
        QFile file(path);
        if (file.exists() && !file.remove()) {
            diag(u"Import", u"Could not remove an unpacked photo: "_s + path + u": "_s + file.errorString());
        }
    }
}

// Unpacks the planned photos under their final names after the journal that lists them. A photo that
// unpacks past its room stops the restore and takes every photo unpacked so far with it; any other
// failure leaves that photo out.
std::optional<ImportResult> unpackPhotos(ArchiveRestore &state)
{
    if (state.photos.isEmpty()) {
        return std::nullopt;
    }
    if (!QDir().mkpath(state.photoFolder)) {
        diag(u"Import", u"Could not create the folder of restored photos: "_s + state.photoFolder);
        return ImportResult::failed(ImportFailure::RestoreFailed);
    }
    QStringList targets;
    for (const PlannedPhoto &photo : std::as_const(state.photos)) {
        targets.append(photo.target);
    }
    state.journal = std::make_unique<RestoreJournal>(state.photoFolder, state.batchTag);
    try {
        state.journal->write(targets);
    } catch (const std::exception &error) {
        diag(u"Import", QString::fromUtf8(error.what()));
        state.journal->remove();
        return ImportResult::failed(ImportFailure::RestoreFailed);
    }

    QStringList written;
    for (const PlannedPhoto &photo : std::as_const(state.photos)) {
        QFile file(photo.target);
        try {
            // Never through a file that is already there: the names are the batch's own.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                throw fileimport::FormatError(u"Could not create "_s + photo.target + u": "_s + file.errorString());
            }
            state.budget.unpackInto(*state.archive, photo.entry, file);
            if (!file.flush()) {
                throw fileimport::FormatError(u"Could not write "_s + photo.target + u": "_s + file.errorString());
            }
            file.close();
            written.append(photo.target);
            state.unpacked.byArchivePath.insert(photo.key, photo.target);
        } catch (const fileimport::ZipTooLargeException &) {
            file.close();
            diag(u"Import", pastTheLimit(photo.entry.name));
            written.append(photo.target);
            removeUnpackedPhotos(written);
            state.journal->remove();
            return ImportResult::failed(ImportFailure::TooLarge);
        } catch (const fileimport::FormatError &error) {
            const bool created = file.isOpen();
            file.close();
            diag(u"Import", u"Skipped image "_s + photo.entry.name + u": "_s + error.message());
            if (created) {
                removeUnpackedPhotos({ photo.target });
            }
        }
    }
    return std::nullopt;
}

// After the restore: the photos that no restored row took go, then the journal.
void settlePhotos(ArchiveRestore &state, const QSet<QString> &used)
{
    QStringList unused;
    for (auto photo = state.unpacked.byArchivePath.cbegin(); photo != state.unpacked.byArchivePath.cend(); ++photo) {
        if (!used.contains(photo.value())) {
            unused.append(photo.value());
        }
    }
    removeUnpackedPhotos(unused);
    if (state.journal) {
        state.journal->remove();
    }
}

QString newBatchTag()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

QCoro::Task<ImportResult> ExportImportService::importFromFile(RestoreProgress onProgress)
{
    FileChoice choice;
    try {
        FileChooser *chooser = m_services.fileChooser;
        if (!chooser) {
            throw std::runtime_error("no file dialog on this device");
        }
        choice = co_await chooser->chooseFile(QString(), { u"application/json"_s, u"application/zip"_s });
    } catch (...) {
        choice = { std::nullopt, exceptionText(std::current_exception()) };
    }
    ReadDocument read;
    try {
        if (!choice.path && !choice.error.isEmpty()) {
            diag(u"Import", u"Could not open the file picker: "_s + choice.error);
            co_return ImportResult::failed(ImportFailure::NoPicker);
        }
        if (!choice.path || choice.path->isEmpty()) {
            co_return ImportResult::failed(ImportFailure::NoFile);
        }
        const QString path = *choice.path;
        if (path.toLower().endsWith(u".zip"_s)) {
            ImportResult result = co_await importFromZipPath(path, std::move(onProgress));
            co_return result;
        }
        QFuture<ReadDocument> reading = QtConcurrent::run(&readJsonFile, path);
        read = co_await reading;
    } catch (...) {
        co_return refuseUnreadable(exceptionText(std::current_exception()));
    }
    if (read.refused) {
        co_return *read.refused;
    }
    try {
        RestoreOutcome outcome = co_await restore(std::move(read.document), std::move(onProgress), {});
        co_return outcome.result;
    } catch (...) {
        diag(u"Import", u"The restore failed: "_s + exceptionText(std::current_exception()));
        co_return ImportResult::failed(ImportFailure::RestoreFailed);
    }
}

QCoro::Task<ImportResult> ExportImportService::importFromZipPath(QString path, RestoreProgress onProgress)
{
    auto state = std::make_shared<ArchiveRestore>();
    state->path = std::move(path);
    state->documentsFolder = m_services.documentsFolder;
    state->photoFolder = restoredPhotoFolder();
    state->batchTag = newBatchTag();
    try {
        QFuture<std::optional<ImportResult>> opening = QtConcurrent::run([state] { return openArchiveOrRefuse(*state); });
        std::optional<ImportResult> refused = co_await opening;
        if (refused) {
            co_return *refused;
        }
        QFuture<std::optional<ImportResult>> unpacking = QtConcurrent::run([state] { return unpackPhotos(*state); });
        refused = co_await unpacking;
        if (refused) {
            co_return *refused;
        }
    } catch (...) {
        // Nothing is unpacked while the archive is read; a failure while unpacking is a photo's own.
        co_return refuseUnreadable(exceptionText(std::current_exception()));
    }

    RestoreOutcome outcome;
    try {
        outcome = co_await restore(std::move(state->document), std::move(onProgress), state->unpacked);
    } catch (...) {
        diag(u"Import", u"The restore failed: "_s + exceptionText(std::current_exception()));
        outcome = { ImportResult::failed(ImportFailure::RestoreFailed), {} };
    }
    // A failed restore names no photo, so every unpacked one goes.
    const QSet<QString> used = outcome.result.success ? outcome.usedPhotos : QSet<QString>();
    try {
        QFuture<void> settling = QtConcurrent::run([state, used] { settlePhotos(*state, used); });
        co_await settling;
    } catch (...) {
        diag(u"Import", u"Could not remove an unpacked photo: "_s + exceptionText(std::current_exception()));
    }
    co_return outcome.result;
}

fileimport::BoundedUnzip ExportImportService::restoreLimits(qint64 archiveSize)
{
    return fileimport::BoundedUnzip(50 * archiveSize + 67'108'864);
}

namespace {

bool isReservedDeviceName(const QString &stem)
{
    static const QStringList plain { u"con"_s, u"prn"_s, u"aux"_s, u"nul"_s };
    const QString lower = stem.toLower();
    if (plain.contains(lower)) {
        return true;
    }
    return lower.size() == 4 && (lower.startsWith(u"com"_s) || lower.startsWith(u"lpt"_s)) && lower.at(3).isDigit() && lower.at(3).unicode() < 0x80;
}

bool isPlainNameCharacter(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || unit == u'.' || unit == u'_' || unit == u'-';
}

// The folder as the file system resolves it, also when it does not exist yet: its nearest existing
// parent resolved, the rest as written.
QString resolvedFolder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    QString existing = absolute;
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0) {
            return absolute;
        }
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? absolute : QDir::cleanPath(canonical + rest);
}

} // namespace

std::optional<QString> ExportImportService::safeImagePath(const QString &folder, const QString &pathInArchive, const QString &namePrefix)
{
    static const QStringList photoExtensions { u".jpg"_s, u".jpeg"_s, u".png"_s, u".webp"_s };

    QString unified = pathInArchive;
    unified.replace(u'\\', u'/');
    const QStringList pieces = unified.split(u'/');
    if (pieces.constFirst().isEmpty()) {
        return std::nullopt;
    }
    QStringList kept;
    for (const QString &piece : pieces) {
        if (piece == u".."_s || piece.contains(u':')) {
            return std::nullopt;
        }
        if (!piece.isEmpty() && piece != u"."_s) {
            kept.append(piece);
        }
    }
    const QString joined = kept.join(u'_');

    QString name;
    name.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar unit = joined.at(i);
        if (unit.isHighSurrogate() && i + 1 < joined.size() && joined.at(i + 1).isLowSurrogate()) {
            ++i; // one character, one "_"
            name.append(u'_');
        } else {
            name.append(isPlainNameCharacter(unit.unicode()) ? unit : QChar(u'_'));
        }
    }
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == u'.') {
        ++dots;
    }
    name.remove(0, dots);

    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot < 1 || !photoExtensions.contains(name.mid(lastDot).toLower())) {
        return std::nullopt;
    }
    if (isReservedDeviceName(name.left(name.indexOf(u'.')))) {
        name.prepend(u'_');
    }

    const QString base = resolvedFolder(folder);
    const QString candidate = QDir::cleanPath(base + u'/' + namePrefix + name);
    if (!candidate.startsWith(base + u'/') || candidate.mid(base.size() + 1).contains(u'/')) {
        return std::nullopt;
    }
    // A file already at that name must be a plain file of the folder, not a link that leads out.
    const QFileInfo existing(candidate);
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isSymLink() || QFileInfo(existing.canonicalFilePath()).absolutePath() != base) {
            return std::nullopt;
        }
    }
    return candidate;
}

QString ExportImportService::restoredPhotoFolder() const
{
    return restoredPhotoFolderOf(m_services.documentsFolder);
}

} // namespace bw::backup
