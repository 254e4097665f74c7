#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::test {

class AdminRoutes;
class CommunityRoutes;
class ImageRoutes;

// The publishing paths of the fake backend, over the publications that the moderation paths keep
// (adminroutes.h), so that a publication made here is the one the catalogue's paths (communityroutes.h)
// list, fetch and let another account download, with its photos. Every one needs a token.
//   POST /v1/community {"title", "description"?, "imagePath"?, "recipes", "imageCount", "totalImageBytes",
//        "tags"?, "kind", "publishKey"} -> 201 {"id", "status", "droppedImagePaths"} for a new
//        publish key of the account; 200 with the same publication for a key it sent before (the
//        publication is not changed). Status "pending_review" until a moderator approves it, or
//        "published" when the test says so. 400 for a body without a text title, kind or publishKey or
//        without a recipes list; 413 {"error"} for a body over the size limit; 429 {"error"} without
//        "retry-after" once the account made its day's publications (UTC day of the server clock)
//   PUT  /v1/community/<id>/recipes {"recipes", "imageCount", "totalImageBytes", "imagePath"?}
//        -> {"droppedImagePaths"}: the recipes replaced, the version raised by one; the publisher's
//        only (403), 404 unknown, 400 without a recipes list, 413 as above
//   GET  /v1/community/me/upload-status -> {"locked", "activeUpload", "bytesToday"} and, when the
//        image paths have a community day's limit, "dailyLimitBytes"; bytesToday counts the account's
//        community uploads of the day (imageroutes.h)
// The photos the recipes and the cover name by server path are served under the publication's public
// address ("/v1/web/images/community/<id>/<path>") when the account uploaded them; the paths the test
// scripts as dropped are answered in "droppedImagePaths" and left out of the publication.
class PublishRoutes
{
public:
    PublishRoutes(FakeBackend &backend, AdminRoutes &admin, CommunityRoutes &community, ImageRoutes &images);

    // New publications are "published" at once instead of waiting for review.
    void publishImmediately(bool immediately = true);
    // The next answer that makes or replaces a publication drops these server paths.
    void dropImagePathsNext(QStringList serverPaths);
    // New publications per account and UTC day; none: no limit.
    void setDailyPublishLimit(std::optional<int> publications);
    // The largest body the publishing paths take; 8 MiB unless set.
    void setBodyLimit(qint64 bytes);
    // What upload-status says of the account's uploads still being processed.
    void setUploadLocked(const QString &userId, bool locked, bool activeUpload = false);

    // The publication the account's publish key made, if any.
    [[nodiscard]] std::optional<QString> publicationForKey(const QString &userId, const QString &publishKey) const;
    // The new publications made (replays left out), oldest first.
    [[nodiscard]] QStringList made() const
    {
        return m_made;
    }

private:
    struct Lock
    {
        bool locked = false;
        bool activeUpload = false;
    };

    [[nodiscard]] Response publish(const FakeRequest &request);
    [[nodiscard]] Response replace(const FakeRequest &request);
    [[nodiscard]] Response uploadStatus(const FakeRequest &request) const;
    // The recipes as the catalogue keeps them: each with a new catalogue id, the dropped paths left out
    // and the account's uploaded photos served under the publication's address.
    [[nodiscard]] Json keptRecipes(const QString &publicationId, const QString &userId, const Json &recipes, const QSet<QString> &dropped);
    void servePhoto(const QString &publicationId, const QString &userId, const QString &serverPath);
    [[nodiscard]] std::optional<Response> tooLarge(const FakeRequest &request) const;

    AdminRoutes &m_admin;
    CommunityRoutes &m_community;
    ImageRoutes &m_images;
    bool m_publishImmediately = false;
    QStringList m_dropNext;
    std::optional<int> m_dailyPublishLimit;
    qint64 m_bodyLimit = 8 * 1024 * 1024;
    QHash<QString, Lock> m_locks;
    // "<account>/<publish key>" -> publication id.
    QHash<QString, QString> m_keys;
    // "<account>/<day>" -> publications made that day.
    QHash<QString, int> m_madeOn;
    QStringList m_made;
    quint64 m_recipeIds = 0;
};

} // namespace bw::test
