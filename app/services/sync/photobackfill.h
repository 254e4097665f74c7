#pragma once

#include "app/services/sync/syncsteps.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

namespace bw {
class AppDatabase;
namespace images {
class ImageService;
}
} // namespace bw

namespace bw::sync {

class SyncCollaboration;
class SyncService;

// Uploads the photos that are still only local, a few per run, and writes their server paths into the
// rows as ordinary local edits, so that the exchange of the same run carries them to the other devices:
// the covers of the account's own cookbooks first, then recipe photos (newest recipe first, those of
// shared cookbooks included), then step photos. A photo whose upload failed in this process waits
// behind every other one until it succeeds. Only files inside the program's own photo folders are ever
// sent: a photo reference naming a file elsewhere on the disk (one a server or a peer chose) stays
// unuploaded.
class PhotoUploadBackfill final : public PhotoBackfill
{
public:
    struct Dependencies
    {
        // Its attached database, and its photos-stuck flag.
        SyncService &service;
        images::ImageService &images;
        SyncCollaboration &collaboration;
        // The documents folder, whose "images" folder (the step photos' folder inside it) holds the
        // program's own photos.
        QString documents;
    };

    // Uploads per run; the run that leaves photos waiting is followed by another one.
    static constexpr int uploadsPerRun = 6;

    explicit PhotoUploadBackfill(Dependencies dependencies);
    ~PhotoUploadBackfill() override;

    // Answers true when the per-run limit stopped it while an uploadable photo was still waiting.
    [[nodiscard]] QCoro::Task<bool> run(QString userId) override;

    // The keys of the photos whose last upload failed: "cookbook:" + id, the recipe id, "step:" + id.
    [[nodiscard]] const QSet<QString> &failedPhotos() const
    {
        return m_failures;
    }

    enum class Source { Cookbook, Recipe, Step };
    // A photo that is only local, as the candidate lists give it.
    struct Waiting
    {
        Source source = Source::Recipe;
        QString key;
        QString localPath;
        // The cookbook's, recipe's or step's id.
        QString rowId;
        // The recipe of a step photo; the recipe itself for a recipe photo.
        QString recipeId;
        QString cookbookId;
        // A file of ours that exists and is not empty; the others are passed over without counting.
        bool uploadable = false;
    };

private:
    [[nodiscard]] QCoro::Task<bool> write(QPointer<AppDatabase> database, Waiting photo, QString serverPath);

    Dependencies m_deps;
    QSet<QString> m_failures;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace bw::sync
