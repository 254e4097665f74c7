/*
 * Answers the fake backend's requests to publish recipes, to replace a publication's recipes and
 * to read an account's upload status. The publications live in m_admin: this code completes or
 * changes each record in place through the pointer editPublication() gives, looks up uploaded
 * photos in m_images and hands them to m_community. publish() and replace() run their checks
 * first, then take the scripted dropped paths, then store the recipes through keptRecipes(), so a
 * refused request uses up nothing a test has scripted. The setters work on later requests and
 * leave publications already made as they are.
 */
#include "tests/support/fakebackend/publishroutes.h"

#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/imageroutes.h"

#include <QStringBuilder>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

constexpr QStringView communityPrefix = u"/v1/community/";

// The slash closes the account part: clearing by the prefix "u1/" removes the keys of account "u1"
// and leaves those of "u10" alone.
QString keyOf(const QString &userId, const QString &publishKey)
{
    return userId % u'/' % publishKey;
}

Json pathList(const QStringList &paths)
{
    Json list = Json::array();
    for (const QString &path : paths) {
        list.push_back(jsonString(path));
    }
    return list;
}

// A member of another type counts as absent, so publish() answers 400 for a required one and falls
// back to empty text for an optional one.
std::optional<QString> textMember(const Json &body, const char *key)
{
    const Json &value = memberOrNull(body, key);
    return value.is_string() ? std::optional<QString>(toQString(value)) : std::nullopt;
}

// The counts are not checked: a missing or non-integer one is stored as 0 instead of refusing the
// body.
qint64 wholeMember(const Json &body, const char *key)
{
    return integerAt(body, key).value_or(0);
}

} // namespace

// The handlers and the connection capture this object and use the three references, so all of them
// must live as long as the backend may call them.
PublishRoutes::PublishRoutes(FakeBackend &backend, AdminRoutes &admin, CommunityRoutes &community, ImageRoutes &images)
    : m_admin(admin), m_community(community), m_images(images)
{
    using Access = FakeBackend::Access;
    backend.route(
        "POST", u"/v1/community", [this](FakeRequest &request) { return publish(request); }, Access::Account);
    // The publication id is part of the path, so the route matches by prefix and replace() checks
    // the rest itself.
    backend.route(
        "PUT", communityPrefix, [this](FakeRequest &request) { return replace(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "GET", u"/v1/community/me/upload-status", [this](FakeRequest &request) { return uploadStatus(request); }, Access::Account);
    // The account's locks, publish keys and day counts go with it; m_made keeps the ids of its
    // publications.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) {
        m_locks.remove(userId);
        m_keys.removeIf([&](const auto &entry) { return entry.key().startsWith(userId + u'/'); });
        m_madeOn.removeIf([&](const auto &entry) { return entry.key().startsWith(userId + u'/'); });
    });
}

void PublishRoutes::publishImmediately(bool immediately)
{
    m_publishImmediately = immediately;
}

// The paths wait until a publish or replace passes its checks; a refusal or a replayed key leaves
// them waiting, and a second call before then replaces them.
void PublishRoutes::dropImagePathsNext(QStringList serverPaths)
{
    m_dropNext = std::move(serverPaths);
}

// A limit of 0 refuses every new publication, while a replayed key is still answered.
void PublishRoutes::setDailyPublishLimit(std::optional<int> publications)
{
    m_dailyPublishLimit = publications;
}

void PublishRoutes::setBodyLimit(qint64 bytes)
{
    m_bodyLimit = bytes;
}

// Sets both flags anew, so leaving out activeUpload clears an earlier true. Only uploadStatus()
// reads them: a locked account can still publish.
void PublishRoutes::setUploadLocked(const QString &userId, bool locked, bool activeUpload)
{
    m_locks.insert(userId, { locked, activeUpload });
}

std::optional<QString> PublishRoutes::publicationForKey(const QString &userId, const QString &publishKey) const
{
    const auto found = m_keys.constFind(keyOf(userId, publishKey));
    return found == m_keys.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<Response> PublishRoutes::tooLarge(const FakeRequest &request) const
{
    // A body of exactly the limit passes.
    if (request.log.body.size() > m_bodyLimit) {
        return FakeBackend::errorAnswer(413, u"The publication is too large"_s);
    }
    return std::nullopt;
}

void PublishRoutes::servePhoto(const QString &publicationId, const QString &userId, const QString &serverPath)
{
    const std::optional<StoredImage> image = m_images.image(serverPath);
    // A path nobody uploaded, or another account's photo, is skipped without an error; the recipe
    // still keeps the path.
    if (image && image->userId == userId) {
        m_community.addPhoto(publicationId, serverPath, image->bytes, image->contentType.toUtf8());
    }
}

Json PublishRoutes::keptRecipes(const QString &publicationId, const QString &userId, const Json &recipes, const QSet<QString> &dropped)
{
    // A photo the catalogue did not keep is no longer part of the publication.
    const auto keepPhoto = [&](Json &object) {
        const Json &path = memberOrNull(object, "imagePath");
        if (!path.is_string()) {
            return;
        }
        const QString serverPath = toQString(path);
        if (dropped.contains(serverPath)) {
            // The member stays in the object as null instead of being removed.
            object["imagePath"] = nullptr;
        } else {
            servePhoto(publicationId, userId, serverPath);
        }
    };
    Json kept = Json::array();
    for (const Json &sent : recipes) {
        // An entry that is not an object is kept as a recipe with an id only, so the number of
        // recipes matches the number sent.
        Json recipe = sent.is_object() ? sent : Json::object();
        // The catalogue's own id first, as it answers its recipes.
        Json withId = Json { { "id", jsonString(QString(publicationId % u"-r"_s % QString::number(++m_recipeIds))) } };
        for (const auto &[key, value] : recipe.items()) {
            if (key != "id") {
                withId[key] = value;
            }
        }
        keepPhoto(withId);
        // Indexing adds a null "steps" to a recipe that has none; the last branch takes it out
        // again, and with it a null the client sent.
        if (Json &steps = withId["steps"]; steps.is_array()) {
            for (Json &step : steps) {
                if (step.is_object()) {
                    keepPhoto(step);
                }
            }
        } else if (steps.is_null()) {
            withId.erase("steps");
        }
        kept.push_back(std::move(withId));
    }
    return kept;
}

Response PublishRoutes::publish(const FakeRequest &request)
{
    if (std::optional<Response> refused = tooLarge(request)) {
        return *refused;
    }
    const Json body = request.json.value_or(Json());
    const std::optional<QString> title = textMember(body, "title");
    const std::optional<QString> kind = textMember(body, "kind");
    const std::optional<QString> publishKey = textMember(body, "publishKey");
    if (!body.is_object() || !title || !kind || !publishKey || publishKey->isEmpty() || !memberOrNull(body, "recipes").is_array()) {
        return FakeBackend::errorAnswer(400, u"title, kind, publishKey and recipes are required"_s);
    }
    const QString userId = request.account->id;
    // A known key is answered before the day's limit and the dropped paths are looked at, so a
    // retry is never refused by the limit and uses up no script. The status is the present one: a
    // publication approved since the first answer says so here.
    if (const auto seen = m_keys.constFind(keyOf(userId, *publishKey)); seen != m_keys.cend()) {
        const std::optional<FakePublication> earlier = m_admin.publication(*seen);
        return FakeBackend::jsonAnswer(
            Json { { "id", jsonString(*seen) }, { "status", jsonString(earlier ? earlier->status : u"removed"_s) }, { "droppedImagePaths", Json::array() } },
            200);
    }
    const QString day = userId % u'/' % request.now.toUTC().date().toString(Qt::ISODate);
    // A day without publications counts as 0. With a limit of 2, the counts 0 and 1 pass and the
    // third publication is refused.
    if (m_dailyPublishLimit && m_madeOn.value(day) >= *m_dailyPublishLimit) {
        return FakeBackend::errorAnswer(429, u"You have reached today's publishing limit"_s);
    }

    const QStringList droppedPaths = std::exchange(m_dropNext, {});
    const QSet<QString> dropped(droppedPaths.cbegin(), droppedPaths.cend());
    FakePublication publication {
        .title = *title,
        .description = textMember(body, "description").value_or(QString()),
        .publisherId = userId,
        .status = m_publishImmediately ? u"published"_s : u"pending_review"_s,
        .createdAt = request.now,
        .kind = *kind,
        .tags = textMember(body, "tags").value_or(QString()),
        .imageCount = int(wholeMember(body, "imageCount")),
        .totalImageBytes = wholeMember(body, "totalImageBytes"),
    };
    // The record must exist before its recipes are built, since their ids and the photos'
    // addresses contain the publication's id.
    const QString id = m_admin.addPublication(publication);
    FakePublication *made = m_admin.editPublication(id);
    made->recipes = keptRecipes(id, userId, body["recipes"], dropped);
    made->recipeCount = int(made->recipes.size());
    if (const std::optional<QString> cover = textMember(body, "imagePath"); cover && !dropped.contains(*cover)) {
        made->imagePath = *cover;
        servePhoto(id, userId, *cover);
    }
    // Key and count are written only for a publication that was made, so a refused request can be
    // sent again with the same key.
    m_keys.insert(keyOf(userId, *publishKey), id);
    ++m_madeOn[day];
    m_made.append(id);
    // The answer lists all the scripted paths, whether or not the body named them.
    return FakeBackend::jsonAnswer(
        Json { { "id", jsonString(id) }, { "status", jsonString(made->status) }, { "droppedImagePaths", pathList(droppedPaths) } }, 201);
}

Response PublishRoutes::replace(const FakeRequest &request)
{
    QByteArray target = request.log.target;
    if (const qsizetype query = target.indexOf('?'); query >= 0) {
        target.truncate(query);
    }
    // The path is split before the id is decoded, so an encoded slash in the id does not add a
    // segment. "/v1/community/p1/recipes" gives "p1" and "recipes"; any other shape is a 404.
    const QStringList segments = QString::fromLatin1(target).mid(communityPrefix.size()).split(u'/');
    if (segments.size() != 2 || segments.first().isEmpty() || segments.at(1) != u"recipes"_s) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const QString id = QUrl::fromPercentEncoding(segments.first().toLatin1());
    FakePublication *publication = m_admin.editPublication(id);
    // These checks have an order: a publication taken down is a 404 even for its publisher, and
    // another account gets 403 before the size or content of its body matters.
    if (!publication || publication->status == u"removed"_s || publication->status == u"unpublished"_s) {
        return FakeBackend::errorAnswer(404, u"Publication not found"_s);
    }
    if (publication->publisherId != request.account->id) {
        return FakeBackend::errorAnswer(403, u"Not your publication"_s);
    }
    if (std::optional<Response> refused = tooLarge(request)) {
        return *refused;
    }
    const Json body = request.json.value_or(Json());
    if (!body.is_object() || !memberOrNull(body, "recipes").is_array()) {
        return FakeBackend::errorAnswer(400, u"recipes are required"_s);
    }
    const QStringList droppedPaths = std::exchange(m_dropNext, {});
    const QSet<QString> dropped(droppedPaths.cbegin(), droppedPaths.cend());
    // Title, description, kind, tags and status stay as they were; a body without a text
    // "imagePath" also keeps the earlier cover.
    publication->recipes = keptRecipes(id, request.account->id, body["recipes"], dropped);
    publication->recipeCount = int(publication->recipes.size());
    publication->imageCount = int(wholeMember(body, "imageCount"));
    publication->totalImageBytes = wholeMember(body, "totalImageBytes");
    if (const std::optional<QString> cover = textMember(body, "imagePath"); cover && !dropped.contains(*cover)) {
        publication->imagePath = *cover;
        servePhoto(id, request.account->id, *cover);
    }
    ++publication->version;
    publication->updatedAt = request.now;
    return FakeBackend::jsonAnswer(Json { { "droppedImagePaths", pathList(droppedPaths) } });
}

Response PublishRoutes::uploadStatus(const FakeRequest &request) const
{
    const QString userId = request.account->id;
    // An account no test has set gets a default Lock, with both flags false.
    const Lock lock = m_locks.value(userId);
    Json answer = Json {
        { "locked", lock.locked },
        { "activeUpload", lock.activeUpload },
        { "bytesToday", m_images.communityBytesOn(userId, request.now) },
    };
    if (const std::optional<qint64> limit = m_images.communityDailyLimit()) {
        answer["dailyLimitBytes"] = *limit;
    }
    return FakeBackend::jsonAnswer(answer);
}

} // namespace bw::test
