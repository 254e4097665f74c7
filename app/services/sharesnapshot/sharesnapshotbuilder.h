#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/platform/folders.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
}

namespace bw::family {

// How a link's photos reach the backend: every photo is uploaded anew as a community photo.
struct SnapshotPhotos
{
    // A local file to the server path of its upload; none on failure.
    std::function<QCoro::Task<std::optional<QString>>(QString localPath)> upload;
    // A remote photo (a server path or an https address) to a local copy; none when it cannot be had.
    std::function<QCoro::Task<std::optional<QString>>(QString reference)> localCopy;
    // The whole upload phase ends this long after it began, whatever is still uploading.
    std::chrono::milliseconds deadline { 25'000 };
    // Uploads are public, so only the library's own files go: those inside the documents folder and
    // the copies of remote photos in the temporary folder's "remote_photos". Without folders no local
    // file is sent.
    Folders folders;
};

// The copy of a cookbook or a recipe is at most this long as JSON text (UTF-16 units), counting 64 for
// every place that awaits a photo.
inline constexpr qsizetype snapshotSizeCap = 524'288;

// The photo a recipe, step or cover sends: its image path when that is a remote photo or a local file
// that exists (and is no web address), else its server path when it is one, else none.
[[nodiscard]] std::optional<QString> photoToSend(const std::optional<QString> &imagePath, const std::optional<QString> &serverPath);

// Whether a local file is one of the library's own photos that may be uploaded: after following links,
// a regular file inside the documents folder or inside the temporary folder's "remote_photos".
[[nodiscard]] bool isOwnPhotoFile(const QString &path, const Folders &folders);

// A built copy, its photos filled in, and the photo places left without a photo (failed or late).
struct ShareSnapshot
{
    Json snapshot;
    int photosLeftOut = 0;
};

// The copy would be over the size limit; raised before any photo is uploaded.
class ShareSnapshotTooLarge : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override
    {
        return "the share copy is too large";
    }
};

// Builds the copies behind one-time links from the library: each call reads its rows in one database
// job, checks the size limit on the encoded text, then uploads the distinct photos (at most three at a
// time, each once, until the deadline) and fills every place that got one. A builder keeps nothing
// between calls.
class ShareSnapshotBuilder
{
public:
    ShareSnapshotBuilder(AppDatabase &database, SnapshotPhotos photos);

    // The recipe with, when it links live sub-recipes, the first six of them in "linkedRecipes" and
    // the links to those in "links". Raises ShareSnapshotTooLarge; read failures pass on.
    [[nodiscard]] QCoro::Task<ShareSnapshot> recipe(Recipe recipe) const;
    // {"cookbook", "recipes"}: its live recipes by title, each with the links among them. Raises
    // ShareSnapshotTooLarge; read failures pass on.
    [[nodiscard]] QCoro::Task<ShareSnapshot> cookbook(Cookbook cookbook) const;

private:
    AppDatabase &m_database;
    SnapshotPhotos m_photos;
};

} // namespace bw::family
