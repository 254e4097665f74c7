/*
 * Answers the fake backend's photo requests from memory: uploads are decoded and stored, an
 * account can ask for a photo's signed address, and that address serves the bytes without a token.
 * Photos live in m_images by server path while m_order keeps the same paths oldest first, so code
 * that adds or drops a photo has to change both. An upload passes the scripted refusals, the body
 * checks and the community rules in that order, and is stored only at the end.
 */
#include "tests/support/fakebackend/imageroutes.h"

#include "app/utils/json.h"

#include <QCryptographicHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// The account's folder: its id with anything but letters, digits, "-" and "_" left out, so that the
// path keeps exactly one "/".
QString folderOf(const QString &userId)
{
    QString folder;
    for (const QChar c : userId) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            folder.append(c);
        }
    }
    // An id made of dropped characters alone still needs a folder. Accounts may share one ("a/b"
    // and "ab" both give "ab"); newPath() keeps their photos apart by hashing the full id.
    return folder.isEmpty() ? u"user"_s : folder;
}

constexpr QStringView urlPrefix = u"/v1/images/";
constexpr QStringView signedPrefix = u"/v1/signed-images/";

QString signatureOf(const QString &serverPath)
{
    // The result depends on the path alone, so signedDownload() can compute it again instead of
    // looking it up.
    return QString::fromLatin1(QCryptographicHash::hash(QByteArray("fake-signing-key/" + serverPath.toUtf8()), QCryptographicHash::Sha256).toHex().left(32));
}

} // namespace

ImageRoutes::ImageRoutes(FakeBackend &backend) : m_backend(backend)
{
    // upload() reads request.account without a check, so its two routes must keep Access::Account.
    backend.route(
        "POST", u"/v1/images/upload", [this](FakeRequest &request) { return upload(request, false); }, FakeBackend::Access::Account);
    backend.route(
        "POST", u"/v1/images/community-upload", [this](FakeRequest &request) { return upload(request, true); }, FakeBackend::Access::Account);
    backend.route(
        "GET", urlPrefix, [this](FakeRequest &request) { return imageUrl(request); }, FakeBackend::Access::Account, FakeBackend::PathMatch::Prefix);
    // A signed address works without the account's token, as a storage bucket's does.
    backend.route(
        "GET", signedPrefix, [this](FakeRequest &request) { return signedDownload(request); }, FakeBackend::Access::Anyone, FakeBackend::PathMatch::Prefix);
    // This lambda, like the route handlers, holds this, so the object must not move or go away
    // while the backend can still call them.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { forget(userId); });
}

void ImageRoutes::refuseUploads(const QString &userId, int status, const QString &code, int times, QList<HttpHeader> headers)
{
    // takeRefusal() counts down only from above zero, so a stored 0 would go on refusing just as a
    // negative number does.
    if (times == 0) {
        return;
    }
    m_refusals.append({ userId, status, code, times, std::move(headers) });
}

void ImageRoutes::rejectCommunityPhotos(std::function<bool(const QByteArray &bytes)> marked)
{
    m_rejected = std::move(marked);
}

void ImageRoutes::setCommunityDailyLimit(std::optional<qint64> bytes)
{
    m_communityDailyLimit = bytes;
}

qint64 ImageRoutes::communityBytesOn(const QString &userId, const QDateTime &time) const
{
    const QDate day = time.toUTC().date();
    qint64 bytes = 0;
    for (const StoredImage &image : m_images) {
        // Both times are compared as UTC dates: 23:30 at UTC-2 already belongs to the next day.
        // Ordinary uploads and refused community ones do not count.
        if (image.community && image.userId == userId && image.uploadedAt.toUTC().date() == day) {
            bytes += image.bytes.size();
        }
    }
    return bytes;
}

void ImageRoutes::refuseForDailyLimit(const QString &userId, int times)
{
    refuseUploads(userId, 429, u"daily_upload_limit"_s, times);
}

void ImageRoutes::clearRefusals()
{
    m_refusals.clear();
}

void ImageRoutes::putImage(const QString &userId, const QString &serverPath, const QByteArray &bytes)
{
    // Putting a path again replaces the photo but keeps its place in the order, so that paths()
    // lists it once.
    if (!m_images.contains(serverPath)) {
        m_order.append(serverPath);
    }
    m_images.insert(serverPath, { userId, u"image/jpeg"_s, bytes, m_backend.serverTime() });
}

std::optional<StoredImage> ImageRoutes::image(const QString &serverPath) const
{
    const auto found = m_images.constFind(serverPath);
    return found == m_images.cend() ? std::nullopt : std::optional(*found);
}

QStringList ImageRoutes::paths() const
{
    return m_order;
}

QStringList ImageRoutes::pathsOf(const QString &userId) const
{
    QStringList own;
    std::ranges::copy_if(m_order, std::back_inserter(own), [&](const QString &path) { return m_images.value(path).userId == userId; });
    return own;
}

int ImageRoutes::uploadCount() const
{
    return static_cast<int>(m_order.size());
}

Response ImageRoutes::upload(const FakeRequest &request, bool community)
{
    // The scripted refusal comes first, so even a malformed body uses one up.
    if (std::optional<Response> refused = takeRefusal(request.account->id)) {
        return *refused;
    }
    const Json *body = request.json && request.json->is_object() ? &*request.json : nullptr;
    if (!body || !body->contains("base64") || !(*body)["base64"].is_string()) {
        return FakeBackend::errorAnswer(400, u"base64 is required"_s);
    }
    const QByteArray encoded = toQString((*body)["base64"]).toLatin1();
    // Without the abort option Qt skips invalid characters, and a damaged text could pass as a
    // photo.
    const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        return FakeBackend::errorAnswer(400, u"base64 is not valid"_s);
    }
    const QString contentType = body->contains("contentType") && (*body)["contentType"].is_string() ? toQString((*body)["contentType"]) : u"image/jpeg"_s;
    if (community) {
        // Recorded before moderation and the limit, so that a refused photo still shows up in
        // communityBodiesReceived().
        m_communityReceived.append(decoded.decoded);
        if (m_rejected && m_rejected(decoded.decoded)) {
            return FakeBackend::jsonAnswer(Json { { "error", "rejected" }, { "code", "rejected" } }, 422);
        }
        // Reaching the limit exactly is allowed: with a limit of 100 and 60 stored today, 40 more
        // bytes pass and 41 are refused.
        if (m_communityDailyLimit && communityBytesOn(request.account->id, request.now) + decoded.decoded.size() > *m_communityDailyLimit) {
            return FakeBackend::jsonAnswer(Json { { "error", "daily_upload_limit" }, { "code", "daily_upload_limit" } }, 413);
        }
    }
    QString path = newPath(request.account->id);
    if (community) {
        // Only the folder changes: "u1/ab.jpg" becomes "community/ab.jpg". The owner stays in the
        // stored entry, where pathsOf() and forget() look for it.
        path = u"community/"_s + path.section(u'/', 1);
    }
    m_order.append(path);
    m_images.insert(path, { request.account->id, contentType, decoded.decoded, request.now, community });

    Json answer = Json::object();
    answer["path"] = jsonString(path);
    answer["url"] = jsonString(signedUrl(path));
    return FakeBackend::jsonAnswer(answer);
}

QString ImageRoutes::signedUrl(const QString &serverPath) const
{
    return m_backend.baseUrl() + signedPrefix + serverPath + u"?sig="_s + signatureOf(serverPath);
}

Response ImageRoutes::imageUrl(const FakeRequest &request) const
{
    const QString serverPath = request.log.path.mid(urlPrefix.size());
    if (!m_images.contains(serverPath)) {
        return FakeBackend::errorAnswer(404, u"Image not found"_s);
    }
    Json answer = Json::object();
    answer["url"] = jsonString(signedUrl(serverPath));
    return FakeBackend::jsonAnswer(answer);
}

Response ImageRoutes::signedDownload(const FakeRequest &request)
{
    const QString serverPath = request.log.path.mid(signedPrefix.size());
    // The signature is tested before the photo is looked up, so a 404 goes only to a caller whose
    // signature fits the path.
    if (request.log.query.queryItemValue(u"sig"_s) != signatureOf(serverPath)) {
        return FakeBackend::errorAnswer(403, u"Bad signature"_s);
    }
    const auto found = m_images.constFind(serverPath);
    if (found == m_images.cend()) {
        return FakeBackend::errorAnswer(404, u"Image not found"_s);
    }
    ++m_downloads;
    return Response().withBody(found->bytes, found->contentType.toUtf8());
}

std::optional<Response> ImageRoutes::takeRefusal(const QString &userId)
{
    // The earliest matching refusal wins, whether it names this account or, with an empty id, any
    // account.
    const auto found = std::ranges::find_if(m_refusals, [&](const Refusal &r) { return r.userId.isEmpty() || r.userId == userId; });
    if (found == m_refusals.end()) {
        return std::nullopt;
    }
    Json body = Json::object();
    body["error"] = jsonString(found->code);
    body["code"] = jsonString(found->code);
    Response refused = FakeBackend::jsonAnswer(body, found->status);
    for (const HttpHeader &header : std::as_const(found->headers)) {
        refused = refused.withHeader(header.name, header.value);
    }
    // The answer is built before this step because erasing invalidates found. A count of 2 drops
    // to 1 and stays for the next upload, which takes it to 0 and removes it; a negative count is
    // left alone.
    if (found->remaining > 0 && --found->remaining == 0) {
        m_refusals.erase(found);
    }
    return refused;
}

QString ImageRoutes::newPath(const QString &userId)
{
    // A name no earlier upload had, that does not give away the order of uploads.
    const QByteArray seed = userId.toUtf8() + '/' + QByteArray::number(++m_made);
    // m_made grows with each call, so the same account gets a different hash every time.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().left(24));
    return folderOf(userId) + u'/' + name + u".jpg"_s;
}

void ImageRoutes::forget(const QString &userId)
{
    // The paths go first, because a path's owner is read from m_images and is gone after the next
    // line. Refusals for any account (empty id) survive.
    m_order.removeIf([&](const QString &path) { return m_images.value(path).userId == userId; });
    m_images.removeIf([&](const auto &entry) { return entry.value().userId == userId; });
    m_refusals.removeIf([&](const Refusal &r) { return r.userId == userId; });
}

} // namespace bw::test
