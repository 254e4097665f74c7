#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// What a restore of a backup answers, and the photos of an archive on their way into the library.
namespace bw::backup {

// Why a restore restored nothing, in the order the screens list them.
enum class ImportFailure {
    NoPicker,
    Unreadable,
    NotABackup,
    MissingData,
    RestoreFailed,
    NoFile,
    TooLarge,
    NothingToImport,
};

// The outcome of one restore. A failed one has success false, every count 0 and no cookbook to select.
struct ImportResult
{
    bool success = false;
    // An English summary or failure text; the screens show the catalogue's texts instead.
    QString message;
    // Set exactly when the restore failed or found nothing to restore.
    std::optional<ImportFailure> failure;
    int cookbooksRestored = 0;
    int recipesRestored = 0;
    int shoppingListsRestored = 0;
    int mealPlansRestored = 0;
    int tagsRestored = 0;
    // Recipes left out because the device holds the same shipped starter.
    int duplicatesSkipped = 0;
    // The cookbook the screens switch to after a success.
    std::optional<QString> cookbookToSelect;

    // The failed result of that kind with its English text; inArchive picks the archive's
    // wording of NotABackup.
    [[nodiscard]] static ImportResult failed(ImportFailure failure, bool inArchive = false);

    friend bool operator==(const ImportResult &, const ImportResult &) = default;
};

// The English text of a failure, as a result carries it.
[[nodiscard]] QString failureMessage(ImportFailure failure, bool inArchive = false);

// Called on the UI thread once per recipe entry handled: done counts from 1, total is the number of
// recipe entries in the backup, what is "recipes".
using RestoreProgress = std::function<void(int done, int total, const QString &what)>;

// The photos of an archive after unpacking.
struct UnpackedPhotos
{
    // The photo's path inside the backup (relative to the folder of data.json, "images/…") to the
    // absolute path of its unpacked file.
    QHash<QString, QString> byArchivePath;
    // The unpacked files a restored cookbook, recipe or step took as its photo.
    QSet<QString> used;
};

// What the restore transaction answers: the result, and which unpacked photos the restored rows name
// (empty after a failure, so that the caller deletes every unpacked photo).
struct RestoreOutcome
{
    ImportResult result;
    QSet<QString> usedPhotos;
};

} // namespace bw::backup
