#pragma once

#include "app/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The full backup archive: how the referenced backup document becomes the archive's entries, and the
// writer that puts them into one ZIP file. Everything here runs on the thread pool: it touches photo
// files and the archive, never the UI.
namespace bw::backup {

// A photo file and the archive entry it is stored under.
struct ArchivePhoto
{
    QString file;
    QString entry;
};

// A photo kept only on the server, and the document entries that show it (as JSON pointers, which stay
// true while the document is moved between threads).
struct CloudPhoto
{
    QString serverPath;
    QString entry;
    QList<Json::json_pointer> holders;
};

// The archive's document with every photo in its archived form, and where the photos come from.
struct ArchivePlan
{
    Json document;
    // The local photos in the order met.
    QList<ArchivePhoto> photos;
    // The server photos in the order their paths were first met, each path once.
    QList<CloudPhoto> cloud;
    // Photos that should be in the archive and are not (a local file that cannot be read, a server
    // photo that did not arrive).
    int photosLeftOut = 0;
    // Every archive path given out, in lower case.
    QSet<QString> takenEntries;
};

// Replaces "localImagePath" and "cloudImagePath" of every cookbook, recipe and step entry of the
// referenced document by "imagePath", the entry's photo in the archive or null. A local photo counts
// only as a readable regular file inside the documents folder; one inside that cannot be read is left
// out and counted. Every photo gets an entry of its own ("_2", "_3" ... where its name was taken),
// except that one server photo shown by several entries is one entry.
[[nodiscard]] ArchivePlan planArchive(Json referencedDocument, const QString &documentsFolder);

// Takes the fetched server photos (aligned with plan.cloud: the file, or none where it did not
// arrive): those that arrived join the photos, the holders of the others get imagePath null and each
// such photo is counted as left out.
void addFetchedPhotos(ArchivePlan &plan, const QList<std::optional<QString>> &files);

// The recipe file of one recipe entry of the archived document.
[[nodiscard]] Json schemaRecipe(const Json &recipe, const Json &cookbook);

// The recipe files' entry names, one per recipe in cookbook order: "recipes/<title>.json" with the
// characters file systems refuse (control characters included) as "_", the title cut to 100 UTF-16
// units, and " (2)", " (3)" ... where an earlier recipe took the name in any letter case.
[[nodiscard]] QStringList recipeEntryNames(const Json &document);

// "Brindlewick_Export_YYYY-MM-DD.zip" of the local date.
[[nodiscard]] QString archiveFileName(const QDateTime &localTime);

// A named text entry of the archive.
struct ArchiveText
{
    QString name;
    QByteArray bytes;
};

// manifest.json, data.json and the recipe files, in that order, indented by two spaces.
[[nodiscard]] QList<ArchiveText> archiveTexts(const ArchivePlan &plan, qint64 exportedAtMicros);

// Writes the archive at path: the texts deflated, then the photos stored from their files with their
// modification times and modes, in ZIP64 where it grows past what plain ZIP holds. The archive is
// written beside the target and takes its name only once complete, so a failure leaves no file there
// and an earlier file of that name as it was. Empty on success, else why it failed.
[[nodiscard]] QString writeArchive(const QString &path, const QList<ArchiveText> &texts, const QList<ArchivePhoto> &photos, qint64 textTimeSeconds);

} // namespace bw::backup
