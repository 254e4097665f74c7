#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {
class AppDatabase;
}

// The record of the photos a restore unpacks, kept beside them until the restore has settled, so that
// a restore killed half-way leaves no photo that nothing names.
namespace bw::backup {

// The journal of one restore: ".restore-<batch tag>" in the restored photo folder, one final photo
// path a line. Written before the first photo is; removed once the photos that no restored row took
// are gone. While it lives, the start-up clean-up of this process leaves its journal alone.
class RestoreJournal
{
public:
    RestoreJournal(QString folder, QString batchTag);
    ~RestoreJournal();
    RestoreJournal(const RestoreJournal &) = delete;
    RestoreJournal &operator=(const RestoreJournal &) = delete;

    // Writes the journal in full (it replaces an earlier one of the batch); throws std::runtime_error
    // when it cannot be written.
    void write(const QStringList &photoPaths);
    // Deletes the journal; a failure writes a diagnostic line.
    void remove();

    [[nodiscard]] QString path() const;

    // The name of the journal of a batch.
    [[nodiscard]] static QString fileName(const QString &batchTag);

private:
    QString m_folder;
    QString m_batchTag;
};

// The folder restored photos are written to: "images/imported" in the documents folder.
[[nodiscard]] QString restoredPhotoFolderOf(const QString &documentsFolder);

// Reads the photo paths a journal lists; none when it cannot be read.
[[nodiscard]] std::optional<QStringList> readRestoreJournal(const QString &path);

// For start-up: finds the journals that killed restores left in the restored photo folder (photoFolder)
// and deletes the photos they list that no cookbook, recipe or step names, then each journal. Only
// files of that folder are deleted, whatever a journal lists. Without a database nothing is deleted.
// Answers the number of photos deleted; never throws.
[[nodiscard]] QCoro::Task<int> clearInterruptedRestores(QPointer<AppDatabase> database, QString photoFolder);

} // namespace bw::backup
