#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {
class AppDatabase;
}

namespace bw::photos {

// Local photo references are absolute paths inside the documents folder. When that folder moved (a
// new profile, a restored or copied installation), the stored paths point at files that are gone while
// the same files sit under the current documents folder; the repair points them there, once at start-up.
class PhotoPathRepair
{
public:
    explicit PhotoPathRepair(QString documentsFolder);

    // The number of paths repaired. Reads and the one transaction of updates run on the database's
    // worker, the file tests on the thread pool. Fails with the database's error, or when the documents
    // folder is unavailable; nothing is changed then.
    [[nodiscard]] QCoro::Task<int> run(QPointer<AppDatabase> database);

    // The path under the documents folder's "images" where a missing photo is found again, or none;
    // imports of earlier versions kept their photos in "recipe_images", whose paths are found there.
    // Stored paths come from sync, restores and shared content: the path is rebuilt only from parts that
    // are neither "." nor "..", and only when the result is a regular file inside that photo folder.
    [[nodiscard]] static std::optional<QString> relocated(const QString &path, const QString &documentsFolder);
    [[nodiscard]] static QList<std::optional<QString>> relocateAll(const QList<QString> &paths, const QString &documentsFolder);

private:
    QString m_documents;
};

} // namespace bw::photos
