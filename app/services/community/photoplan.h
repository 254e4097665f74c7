#pragma once

#include "app/services/community/communityrecords.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <QUuid>

#include <functional>
#include <optional>

namespace bw::community {

// Which photos of a set of community recipes must come to this device, under which local file names
// and from where; run (fetch) before the database transaction that writes the recipes, and read by
// the writer inside it, so the transaction never waits for the network. A server path is downloaded
// once per plan, however many recipes and steps show it. A plan is a plain value: it is copied into
// the writer's job.
class CommunityPhotoPlan
{
public:
    struct Download
    {
        QString fileName;
        QString url;

        friend bool operator==(const Download &, const Download &) = default;
    };

    // A wanted photo without a local file: the recipe's index, the server path and the step's position
    // (-1 for the recipe's own photo).
    struct Missing
    {
        int index = 0;
        QString serverPath;
        int step = -1;

        friend bool operator==(const Missing &, const Missing &) = default;
    };

    struct Options
    {
        // The start of every file name; "community_" and the publication id when none. Only its
        // letters, digits, "_" and "-" are kept, at most longestFilePrefix of them.
        std::optional<QString> filePrefix;
        // Server path -> local file of photos already on the device; reused while the file exists.
        QHash<QString, QString> onDevice;
        // The download address of a server path. None for a path means it has no address (a path
        // that would leave its folder): it is not downloaded, stays missing and counts as failed once
        // the plan has been fetched.
        std::function<std::optional<QString>(const QString &serverPath)> urlFor;
        // The UUIDs of the file names.
        UuidSource uuids;
    };

    static constexpr qsizetype longestFilePrefix = 80;

    // No downloads and no wanted photos.
    [[nodiscard]] static CommunityPhotoPlan none();
    // The recipes' own photos and their step photos, for the indexes given (those outside the list
    // are left out).
    [[nodiscard]] static CommunityPhotoPlan forRecipes(
        const QString &publicationId, const QList<CommunityRecipe> &recipes, const QList<int> &indexes, Options options);

    // A retry of photos that failed before: each distinct non-empty path downloaded once, under
    // "community_<publication>_<uuid>_retry.jpg"; no photo of a recipe is wanted.
    [[nodiscard]] static CommunityPhotoPlan forPaths(const QString &publicationId, const QStringList &serverPaths, Options options);

    // The key a wanted photo is kept under: the recipe's index, and "_" and the step's position for a
    // step photo ("3", "3_0").
    [[nodiscard]] static QString photoKey(int index, int stepPosition = -1);

    // What fetches the plan's files: (file name, address) pairs in, the written path of each (or none)
    // out, in order. The program binds it to the image service's capped downloads into the documents
    // folder's "images/community"; tests count and fail downloads through it.
    using Downloader
        = std::function<QCoro::Task<QList<std::optional<QString>>>(QList<std::pair<QString, QString>> items, std::function<void(int finished)> onProgress)>;

    // Runs every download through the downloader (the image service's: at most four at a time, into
    // its community photo folder); onProgress hears the number finished after each. Nothing to
    // download finishes at once, without asking the downloader.
    [[nodiscard]] QCoro::Task<void> fetch(Downloader download, std::function<void(int finished)> onProgress = {});

    // The local file of the recipe's own photo.
    [[nodiscard]] std::optional<QString> cover(int index) const;
    // The local file of the photo of the step at the position (not its sort order).
    [[nodiscard]] std::optional<QString> stepPhoto(int index, int position) const;
    // The wanted photos without a local file, in the order they were wanted.
    [[nodiscard]] QList<Missing> missing() const;
    // Every server path of the plan that has a local file: found on the device or downloaded.
    [[nodiscard]] QHash<QString, QString> onDevice() const;
    // Downloads that produced no file (0 before fetch).
    [[nodiscard]] int failed() const;
    [[nodiscard]] const QList<Download> &downloads() const
    {
        return m_downloads;
    }

private:
    void want(const QString &key, const std::optional<QString> &serverPath, const QString &label, const Options &options);
    void plan(const QString &serverPath, const QString &fileName, const Options &options);
    [[nodiscard]] std::optional<QString> local(const std::optional<QString> &serverPath) const;

    QString m_prefix;
    QList<Download> m_downloads;
    // Photo key ("3" or "3_0") -> server path; the keys in the order first wanted.
    QHash<QString, QString> m_wanted;
    QStringList m_wantedOrder;
    QHash<QString, qsizetype> m_planned;
    QHash<QString, QString> m_found;
    QList<std::optional<QString>> m_results;
    // Paths without an address, and whether fetch has run (they count as failed from then on).
    QStringList m_unaddressed;
    bool m_fetched = false;
};

} // namespace bw::community
