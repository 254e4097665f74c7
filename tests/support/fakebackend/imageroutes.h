#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace bw::test {

// A photo as the fake backend keeps it.
struct StoredImage
{
    // The account that uploaded it.
    QString userId;
    QString contentType;
    // The decoded bytes exactly as they were sent.
    QByteArray bytes;
    // The server clock when it was taken.
    QDateTime uploadedAt;
    // Uploaded as a public community photo (into the "community" folder).
    bool community = false;
};

// The photo paths of the fake backend:
//   POST /v1/images/upload {base64, contentType} -> 200 {"path": "<folder>/<name>.jpg", "url": <https
//                        address on this backend>}; 400 for a body without a text "base64" that decodes
//   POST /v1/images/community-upload {base64, contentType} -> 200 {"path": "community/<name>.jpg",
//                        "url"}: a public photo, kept as the account's upload; 400 as above
//   GET  /v1/images/<folder>/<name> -> 200 {"url": <signed https address on this backend>}; 404 for a
//                        path that holds no photo
//   GET  /v1/signed-images/<folder>/<name>?sig=<signature>  (no Bearer) -> 200 the bytes with their
//                        content type; 403 for a signature that does not fit the path, 404 for no photo
//
// A server path names one folder per account and a new name for every upload, so two uploads of the
// same bytes are two photos. A refusal the test scripts (the daily limit's 429 among them) answers the
// account's next uploads instead and stores nothing. Community uploads also meet, after the scripted
// refusals, the photos the test marks as refused by moderation (422 "rejected") and the day's limit of
// community bytes per account, when one is set (413 "daily_upload_limit" for the upload that would
// pass it, by the server clock's UTC day).
class ImageRoutes
{
public:
    explicit ImageRoutes(FakeBackend &backend);

    // The next uploads of the account (of any account when the id is empty), `times` of them, are
    // answered with the status and {"error": code, "code": code}; a negative times refuses every
    // upload until clearRefusals().
    // The headers go with each refusal ("retry-after", "ratelimit-reset", "ratelimit").
    void refuseUploads(const QString &userId, int status, const QString &code, int times = 1, QList<HttpHeader> headers = {});
    // 429 "daily_upload_limit", as the backend answers an account past its day's uploads.
    void refuseForDailyLimit(const QString &userId, int times = 1);
    void clearRefusals();
    // Community photos whose decoded bytes the test's check marks are refused by moderation; an empty
    // check refuses none.
    void rejectCommunityPhotos(std::function<bool(const QByteArray &bytes)> marked);
    // The community bytes one account may upload per UTC day; none: no limit.
    void setCommunityDailyLimit(std::optional<qint64> bytes);
    [[nodiscard]] std::optional<qint64> communityDailyLimit() const
    {
        return m_communityDailyLimit;
    }
    // The community bytes the account uploaded on the UTC day of the time.
    [[nodiscard]] qint64 communityBytesOn(const QString &userId, const QDateTime &time) const;
    // Every photo "/v1/images/community-upload" decoded, in order (those moderation or the day's limit
    // refused included): what left the device, for the checks that no metadata did.
    [[nodiscard]] const QList<QByteArray> &communityBodiesReceived() const
    {
        return m_communityReceived;
    }

    // Keeps the bytes under the server path as though the account had uploaded them elsewhere.
    void putImage(const QString &userId, const QString &serverPath, const QByteArray &bytes);

    [[nodiscard]] std::optional<StoredImage> image(const QString &serverPath) const;
    // Every server path taken so far, oldest first.
    [[nodiscard]] QStringList paths() const;
    // The server paths the account uploaded, oldest first.
    [[nodiscard]] QStringList pathsOf(const QString &userId) const;
    // The uploads stored, those of putImage() included.
    [[nodiscard]] int uploadCount() const;
    // The signed address that serves the photo of the server path, as GET /v1/images/<path> answers it.
    [[nodiscard]] QString signedUrl(const QString &serverPath) const;
    // The photos' bytes served through signed addresses so far.
    [[nodiscard]] int downloadCount() const
    {
        return m_downloads;
    }

private:
    struct Refusal
    {
        QString userId;
        int status = 429;
        QString code;
        // Negative: until cleared.
        int remaining = 1;
        QList<HttpHeader> headers;
    };

    [[nodiscard]] Response upload(const FakeRequest &request, bool community);
    [[nodiscard]] Response imageUrl(const FakeRequest &request) const;
    [[nodiscard]] Response signedDownload(const FakeRequest &request);
    [[nodiscard]] std::optional<Response> takeRefusal(const QString &userId);
    [[nodiscard]] QString newPath(const QString &userId);
    void forget(const QString &userId);

    FakeBackend &m_backend;
    QHash<QString, StoredImage> m_images;
    QStringList m_order;
    QList<Refusal> m_refusals;
    std::function<bool(const QByteArray &)> m_rejected;
    std::optional<qint64> m_communityDailyLimit;
    QList<QByteArray> m_communityReceived;
    quint64 m_made = 0;
    int m_downloads = 0;
};

} // namespace bw::test
