/*
 * Finds stored photo paths whose file is gone, looks for the same file under the current documents
 * folder and rewrites the rows where it is found. A read through the database yields candidates, a
 * pool thread tests their paths against the file system, and one transaction writes the matches
 * back. The path list and the answers keep the order of the candidates, so an index ties each
 * answer to its row. Since the database may go away while the coroutine is suspended, its pointer
 * is tested again before each further use.
 */
#include "app/services/photopathrepair/photopathrepair.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/diagnostics.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::photos {

namespace {

// The photo columns that hold local paths, in the order they are repaired. The statements are built
// from this fixed list alone.
struct PhotoColumn
{
    QStringView table;
    QStringView column;
};
// Candidate::column is an index into this array. The read and the update both address rows by
// rowid, so a table listed here must have one.
constexpr PhotoColumn photoColumns[] = {
    { u"recipes", u"image_path" },
    { u"steps", u"image_path" },
    { u"cookbooks", u"image_path" },
};

struct Candidate
{
    int column;
    qint64 rowId;
    QString path;
};

// The photo folders of the documents folder that stored paths may name.
constexpr QStringView photoFolders[] = { u"images", u"recipe_images" };

bool isRemote(const QString &path)
{
    return path.startsWith(u"http://") || path.startsWith(u"https://") || images::isServerPath(path);
}

QList<Candidate> readCandidates(Executor &executor)
{
    QList<Candidate> candidates;
    for (int i = 0; i < int(std::size(photoColumns)); ++i) {
        const PhotoColumn &c = photoColumns[i];
        const QString sql
            = u"SELECT rowid AS rid, "_s + c.column + u" AS path FROM "_s + c.table + u" WHERE "_s + c.column + u" IS NOT NULL AND "_s + c.column + u" != ''"_s;
        for (const ResultRow &row : executor.select(sql)) {
            QString path = row.value(u"path").toText();
            if (!isRemote(path)) {
                candidates.append({ i, row.value(u"rid").toInteger(), std::move(path) });
            }
        }
    }
    return candidates;
}

} // namespace

PhotoPathRepair::PhotoPathRepair(QString documentsFolder) : m_documents(std::move(documentsFolder))
{
}

// Keeps only the tail of the path from its photo folder on: "C:\old\images\7.jpg" with the
// documents folder "/home/docs" gives "/home/docs/images/7.jpg", provided that file exists.
std::optional<QString> PhotoPathRepair::relocated(const QString &path, const QString &documentsFolder)
{
    if (isRemote(path) || QFileInfo::exists(path)) {
        return std::nullopt;
    }
    QString forward = path;
    forward.replace(u'\\', u'/');
    // The last photo folder named in the path: "images", or "recipe_images", where imports kept their
    // photos before they moved into "images".
    qsizetype start = -1;
    QStringView folder;
    for (const QStringView name : photoFolders) {
        // The slashes on both sides make the name match a whole folder, so "/recipe_images/" is
        // not taken for "/images/". In "/a/images/recipe_images/b.jpg" the matches start at 2 and
        // 9, and the later one wins.
        const qsizetype at = forward.lastIndexOf(u'/' + name.toString() + u'/');
        if (at > start) {
            start = at;
            folder = name;
        }
    }
    if (start < 0) {
        return std::nullopt;
    }
    // Skipping just the slash leaves the photo folder itself as the first part.
    const QStringList parts = forward.sliced(start + 1).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == u"." || part == u"..") {
            return std::nullopt;
        }
    }
    const QString repaired = QDir(documentsFolder).filePath(parts.join(u'/'));
    const QFileInfo target(repaired);
    // isFile() follows links and is true for a link to a file, hence the separate test for one.
    if (QDir::cleanPath(forward) == QDir::cleanPath(repaired) || !target.isFile() || target.isSymLink()) {
        return std::nullopt;
    }
    // Inside that photo folder of the documents folder even after links in the folders themselves are
    // followed.
    const QString imagesRoot = QFileInfo(QDir(documentsFolder).filePath(folder.toString())).canonicalFilePath();
    // The root is empty when the photo folder does not exist. The added slash keeps a sibling such
    // as "images_old" from passing as "images".
    if (imagesRoot.isEmpty() || !target.canonicalFilePath().startsWith(imagesRoot + u'/')) {
        return std::nullopt;
    }
    return repaired;
}

QList<std::optional<QString>> PhotoPathRepair::relocateAll(const QList<QString> &paths, const QString &documentsFolder)
{
    QList<std::optional<QString>> repaired;
    repaired.reserve(paths.size());
    for (const QString &path : paths) {
        repaired.append(relocated(path, documentsFolder));
    }
    return repaired;
}

QCoro::Task<int> PhotoPathRepair::run(QPointer<AppDatabase> database)
{
    const QString documents = m_documents;
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) {
        throw std::runtime_error("the documents folder is not available");
    }
    if (!database) {
        co_return 0;
    }
    const QList<Candidate> candidates = co_await database->run(&readCandidates);
    if (candidates.isEmpty() || !database) {
        co_return 0;
    }
    QList<QString> paths;
    paths.reserve(candidates.size());
    for (const Candidate &candidate : candidates) {
        paths.append(candidate.path);
    }
    QFuture<QList<std::optional<QString>>> relocating = QtConcurrent::run(&PhotoPathRepair::relocateAll, paths, documents);
    const QList<std::optional<QString>> repaired = co_await relocating;
    QList<Candidate> kept;
    // relocateAll() answers once per path, with an empty entry where nothing was found, so index i
    // means the same row in both lists.
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (repaired[i]) {
            kept.append({ candidates[i].column, candidates[i].rowId, *repaired[i] });
        }
    }
    if (kept.isEmpty() || !database) {
        co_return 0;
    }
    // Named rather than a temporary in the co_await expression, whose captures GCC 12 destroys twice.
    auto update = [kept](Executor &executor) {
        for (const Candidate &candidate : kept) {
            const PhotoColumn &c = photoColumns[candidate.column];
            executor.execute(u"UPDATE "_s + c.table + u" SET "_s + c.column + u" = ?1 WHERE rowid = ?2"_s, { candidate.path, candidate.rowId });
        }
    };
    // The lambda holds its own copy of the list, so kept can still be counted after the lambda is
    // moved away.
    co_await database->transaction(std::move(update));
    const int count = int(kept.size());
    diag(u"PhotoPathRepair", u"Pointed "_s + QString::number(count) + u" photo path(s) at the current app folder"_s);
    co_return count;
}

} // namespace bw::photos
