#include "app/services/export_import_service/restorejournal.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/utils/diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::backup {

namespace {

const QString journalPrefix = u".restore-"_s;

// The batches whose restore runs in this process: their photos are on their way into rows, so the
// clean-up must not take them for a killed restore's.
QMutex activeMutex;
QSet<QString> activeBatches;

bool isActive(const QString &batchTag)
{
    const QMutexLocker lock(&activeMutex);
    return activeBatches.contains(batchTag);
}

void removeLeftFile(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        diag(u"Import", u"Could not remove an unpacked photo: "_s + path + u": "_s + file.errorString());
    }
}

// A journal found at start-up: its file and the names of the photos it lists.
struct LeftJournal
{
    QString path;
    QStringList photoNames;
};

// The journals of the folder that no restore of this process owns. A journal's name is
// ".restore-<12 hex digits>"; a longer name is what a save of one left behind when the process died
// mid-write, before any photo was unpacked, and is deleted at once.
QList<LeftJournal> findLeftJournals(const QString &folder)
{
    static const QRegularExpression journalName(u"^\\.restore-([0-9a-f]{12})(.*)$"_s);
    QList<LeftJournal> found;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({ journalPrefix + u'*' }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = journalName.match(file.fileName());
        if (!match.hasMatch() || isActive(match.captured(1))) {
            continue;
        }
        if (!match.captured(2).isEmpty()) {
            removeLeftFile(file.filePath());
            continue;
        }
        const std::optional<QStringList> listed = readRestoreJournal(file.filePath());
        if (!listed) {
            // Unreadable now, perhaps readable on a later start: its photos stay until then.
            diag(u"Import", u"Could not read the journal of an interrupted restore: "_s + file.filePath());
            continue;
        }
        LeftJournal journal { file.filePath(), {} };
        for (const QString &photo : *listed) {
            // Only the name counts: a journal names files of this folder, and the documents folder
            // may have moved since it was written.
            const QString name = QFileInfo(photo).fileName();
            if (!name.isEmpty() && !name.startsWith(journalPrefix)) {
                journal.photoNames.append(name);
            }
        }
        found.append(std::move(journal));
    }
    return found;
}

// The file names of the photos in the restored photo folder that a cookbook, recipe or step names.
QSet<QString> namedPhotos(Executor &executor)
{
    QSet<QString> names;
    const QString sql = u"SELECT image_path FROM cookbooks WHERE image_path LIKE '%imported%' "
                        "UNION SELECT image_path FROM recipes WHERE image_path LIKE '%imported%' "
                        "UNION SELECT image_path FROM steps WHERE image_path LIKE '%imported%'"_s;
    executor.forEachRow(sql, {}, [&names](const Statement &row) {
        const QString path = row.columnTextView(0).toString();
        const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        const QString folder = path.left(std::max<qsizetype>(slash, 0));
        if (folder.endsWith(u"images/imported"_s) || folder.endsWith(u"images\\imported"_s)) {
            names.insert(path.mid(slash + 1));
        }
    });
    return names;
}

int clearJournals(const QString &folder, const QList<LeftJournal> &journals, const QSet<QString> &named)
{
    int deleted = 0;
    const QDir dir(folder);
    for (const LeftJournal &journal : journals) {
        bool complete = true;
        for (const QString &name : journal.photoNames) {
            if (named.contains(name)) {
                continue;
            }
            QFile photo(dir.filePath(name));
            if (!photo.exists()) {
                continue;
            }
            if (photo.remove()) {
                ++deleted;
            } else {
                complete = false;
                diag(u"Import", u"Could not remove an unpacked photo: "_s + photo.fileName() + u": "_s + photo.errorString());
            }
        }
        // A journal whose photos could not all go stays for the next start.
        if (complete) {
            removeLeftFile(journal.path);
        }
    }
    return deleted;
}

} // namespace

RestoreJournal::RestoreJournal(QString folder, QString batchTag) : m_folder(std::move(folder)), m_batchTag(std::move(batchTag))
{
    const QMutexLocker lock(&activeMutex);
    activeBatches.insert(m_batchTag);
}

RestoreJournal::~RestoreJournal()
{
    const QMutexLocker lock(&activeMutex);
    activeBatches.remove(m_batchTag);
}

QString RestoreJournal::fileName(const QString &batchTag)
{
    return journalPrefix + batchTag;
}

QString RestoreJournal::path() const
{
    return QDir(m_folder).filePath(fileName(m_batchTag));
}

void RestoreJournal::write(const QStringList &photoPaths)
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("Could not write the restore's journal: " + file.errorString().toStdString());
    }
    QByteArray bytes;
    for (const QString &photo : photoPaths) {
        bytes += photo.toUtf8() + '\n';
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString error = file.errorString();
        file.cancelWriting();
        throw std::runtime_error("Could not write the restore's journal: " + error.toStdString());
    }
}

void RestoreJournal::remove()
{
    QFile file(path());
    if (file.exists() && !file.remove()) {
        diag(u"Import", u"Could not remove the restore's journal: "_s + file.errorString());
    }
}

QString restoredPhotoFolderOf(const QString &documentsFolder)
{
    return QDir(documentsFolder).filePath(u"images/imported"_s);
}

std::optional<QStringList> readRestoreJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

QCoro::Task<int> clearInterruptedRestores(QPointer<AppDatabase> database, QString photoFolder)
{
    try {
        if (!database || !QFileInfo(photoFolder).isDir()) {
            co_return 0;
        }
        QFuture<QList<LeftJournal>> finding = QtConcurrent::run(&findLeftJournals, photoFolder);
        QList<LeftJournal> journals = co_await finding;
        if (journals.isEmpty() || !database) {
            co_return 0;
        }
        // Read after the journals were found: a row written since names its photo all the same.
        QSet<QString> named = co_await database->run([](Executor &executor) { return namedPhotos(executor); });
        QFuture<int> clearing = QtConcurrent::run(&clearJournals, photoFolder, std::move(journals), std::move(named));
        const int deleted = co_await clearing;
        co_return deleted;
    } catch (...) {
        diag(u"Import", u"Could not clear an interrupted restore: "_s + exceptionText(std::current_exception()));
        co_return 0;
    }
}

} // namespace bw::backup
