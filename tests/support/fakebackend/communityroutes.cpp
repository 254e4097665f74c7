/*
 * Answers the community requests of the fake backend: feeds of publications and recipes, tags,
 * ratings, follows, downloads, reports and photos. The constructor registers the routes, and the
 * prefix routes lead to handlers that cut the path with segmentsAfter and choose an action from
 * the segments and the method. Publications are held by AdminRoutes, read through publications()
 * and changed through editPublication(), while ratings, follows, download counts, cooks and photos
 * sit in maps of this class. Rating averages and follower counts are worked out from those maps on
 * each read, so a change to a map shows in the next answer. Tests fill the state with the add
 * functions or seedCatalogue, then send requests and check the effects with readers such as
 * downloadDeviceIds.
 */
#include "tests/support/fakebackend/communityroutes.h"

#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"

#include <QStringBuilder>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// segmentsAfter cuts as many characters as the prefix holds, so each prefix must keep its closing
// slash. Without it the first segment would come out empty and the handlers would answer 404.
constexpr QStringView communityPrefix = u"/v1/community/";
constexpr QStringView recipesPrefix = u"/v1/community/recipes/";
constexpr QStringView creatorPrefix = u"/v1/community/creator/";
constexpr QStringView photoPrefix = u"/v1/web/images/community/";

// The one status that the feeds, the tags and the public reads accept. "unpublished" and "removed"
// are the two others the handlers tell apart.
const QString publishedStatus = u"published"_s;

Json catalogueDone()
{
    return Json { { "success", true } };
}

// An absent text becomes a JSON null rather than an empty string, so a client can tell the two
// apart.
Json catalogueText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

// Times go out in UTC with milliseconds, whatever zone the value was in: noon at two hours ahead
// of UTC is written as 10:00:00.000Z.
QString catalogueTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// The decoded segments after the prefix, read from the path as it was sent, so that an encoded "/"
// stays inside its segment.
QStringList segmentsAfter(const FakeRequest &request, QStringView prefix)
{
    QByteArray path = request.log.target;
    // The query is cut off first, since it may itself hold slashes that would be split into
    // segments.
    if (const qsizetype query = path.indexOf('?'); query >= 0) {
        path.truncate(query);
    }
    QStringList segments;
    // Splitting comes before decoding: "a%2Fb/rate" after the prefix gives "a/b" and "rate". A
    // path that ends at the prefix gives one empty segment, not an empty list, which is why the
    // handlers also test whether the first segment is empty.
    for (const QString &segment : QString::fromLatin1(path).mid(prefix.size()).split(u'/')) {
        segments.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    }
    return segments;
}

// Tags are stored as one text with commas between them. Pieces are trimmed and blank ones dropped,
// so " soup, ,vegan" gives "soup" and "vegan", and an empty text gives no names.
QStringList tagNames(const QString &tags)
{
    QStringList names;
    for (const QString &piece : tags.split(u',')) {
        if (const QString name = piece.trimmed(); !name.isEmpty()) {
            names.append(name);
        }
    }
    return names;
}

// The paging of a feed: the page asked (from 1) and its limit (1 to 50), or the 400 for a bad one.
struct Paging
{
    int page = 1;
    int limit = 20;
    // Set when a value was bad. Callers must test it first and return it, because page and limit
    // then still hold their defaults.
    std::optional<Response> refused;
};

Paging pagingOf(const FakeRequest &request)
{
    Paging paging;
    // A null text takes the fallback. Any other text must be a whole number inside the bounds, so
    // an empty value, "abc" or a limit of 51 gives nullopt and leads to the 400.
    const auto number = [&](QStringView name, int fallback, int low, int high) -> std::optional<int> {
        const QString text = request.formValue(name);
        if (text.isNull()) {
            return fallback;
        }
        bool ok = false;
        const int value = text.toInt(&ok);
        return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
    };
    const std::optional<int> page = number(u"page", 1, 1, 100000);
    const std::optional<int> limit = number(u"limit", 20, 1, 50);
    if (!page || !limit) {
        paging.refused = FakeBackend::errorAnswer(400, u"page and limit must be whole numbers in range"_s);
        return paging;
    }
    paging.page = *page;
    paging.limit = *limit;
    return paging;
}

// One page of the items: {"<listKey>": the page, "page", "total", "totalPages"}.
Response pageOf(const QList<Json> &items, const Paging &paging, const char *listKey)
{
    Json list = Json::array();
    // Pages count from 1 and indexes from 0: page 2 with limit 20 starts at index 20 and stops
    // before 40. A page past the end gives an empty list with the true total, not an error.
    const qsizetype first = qsizetype(paging.page - 1) * paging.limit;
    for (qsizetype i = first; i < items.size() && i < first + paging.limit; ++i) {
        list.push_back(items.at(i));
    }
    const qsizetype total = items.size();
    // Rounds up, so 45 items at 20 a page make (45 + 19) / 20 = 3 pages. An empty feed still
    // reports one page.
    const qsizetype pages = std::max<qsizetype>(1, (total + paging.limit - 1) / paging.limit);
    return FakeBackend::jsonAnswer(Json { { listKey, std::move(list) }, { "page", paging.page }, { "total", total }, { "totalPages", pages } });
}

// An empty query matches everything. Otherwise one of the texts must contain the query as a whole,
// in any case; the query is not split into words.
bool holdsQuery(const QString &query, std::initializer_list<QString> texts)
{
    if (query.isEmpty()) {
        return true;
    }
    return std::any_of(texts.begin(), texts.end(), [&](const QString &text) { return text.contains(query, Qt::CaseInsensitive); });
}

// All the asked tags must be present, compared as whole names without case: "soup,Vegan" needs
// both, and "sou" does not match "soup". An empty request asks for nothing, so it passes.
bool hasEveryTag(const QString &asked, const QStringList &itemTags)
{
    for (const QString &tag : asked.split(u',', Qt::SkipEmptyParts)) {
        if (!itemTags.contains(tag.trimmed(), Qt::CaseInsensitive)) {
            return false;
        }
    }
    return true;
}

// A missing text reads as a null QString, which counts as empty in the filters.
QString textAt(const Json &object, const char *key)
{
    return stringAt(object, key).value_or(QString());
}

} // namespace

// The handlers capture this, and m_admin is kept as a reference, so both route objects must stay
// alive for as long as the backend can call a handler or emit accountDeleted.
CommunityRoutes::CommunityRoutes(FakeBackend &backend, AdminRoutes &admin) : m_backend(backend), m_admin(admin)
{
    using Access = FakeBackend::Access;
    using Match = FakeBackend::PathMatch;
    backend.route("GET", u"/v1/community", [this](FakeRequest &request) { return browse(request); });
    backend.route("GET", u"/v1/community/recipes", [this](FakeRequest &request) { return browseRecipes(request); });
    backend.route("GET", u"/v1/community/tags/trending", [this](FakeRequest &request) { return tags(request, false); });
    backend.route("GET", u"/v1/community/tags/search", [this](FakeRequest &request) { return tags(request, true); });
    backend.route(
        "GET", u"/v1/community/me/follows", [this](FakeRequest &request) { return myFollows(request); }, Access::Account);
    // Open without an account, although it is a POST: the method is there to carry the list of ids
    // in a body, and nothing is changed.
    backend.route(
        "POST", u"/v1/community/versions", [this](FakeRequest &request) { return versions(request); }, Access::Anyone);
    backend.route(
        "GET", u"/v1/community/me/publications", [this](FakeRequest &request) { return myPublications(request); }, Access::Account);
    // Reads of a publication, a recipe or a creator answer without a token; their writes need one,
    // which the handlers check themselves since one prefix serves both.
    for (const QByteArrayView method : { "GET", "POST", "PATCH", "DELETE" }) {
        backend.route(
            method, communityPrefix, [this](FakeRequest &request) { return publicationPath(request); }, Access::Anyone, Match::Prefix);
        backend.route(
            method, recipesPrefix, [this](FakeRequest &request) { return recipePath(request); }, Access::Anyone, Match::Prefix);
        backend.route(
            method, creatorPrefix, [this](FakeRequest &request) { return creatorPath(request); }, Access::Anyone, Match::Prefix);
    }
    backend.route(
        "GET", photoPrefix, [this](FakeRequest &request) { return photo(request); }, Access::Anyone, Match::Prefix);
    // A deleted account loses the ratings it gave, the follows it made and the follows others made
    // of it. Averages and follower counts need no further update, as they are computed from these
    // maps. The connection uses the backend as its context, so it lasts until the backend is
    // destroyed.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) {
        for (auto &ratings : m_ratings) {
            ratings.remove(userId);
        }
        m_follows.remove(userId);
        for (auto &followed : m_follows) {
            followed.remove(userId);
        }
        m_memberSince.remove(userId);
    });
}

// The status is overwritten whatever the caller set, so a publication added here is visible at
// once. A test that needs another status has to change it afterwards.
QString CommunityRoutes::addPublication(FakePublication publication)
{
    publication.status = publishedStatus;
    return m_admin.addPublication(std::move(publication));
}

void CommunityRoutes::addPhoto(const QString &publicationId, const QString &path, QByteArray bytes, QByteArray contentType)
{
    // The key has the form that photo() rebuilds from the request: the publication id, a slash,
    // then the decoded path. Adding the same key again replaces the bytes and the type.
    m_photos.insert(publicationId % u'/' % path, { std::move(bytes), std::move(contentType) });
}

// A second rating by the same user replaces the first. The value is stored as given; the range of
// 1 to 5 is checked in the "rate" request, not here.
void CommunityRoutes::addRating(const QString &publicationId, const QString &userId, int rating)
{
    m_ratings[publicationId].insert(userId, rating);
}

void CommunityRoutes::addFollow(const QString &followerId, const QString &creatorId)
{
    // Repeating the call moves the follow to the current server time, whereas a repeated follow
    // request keeps the first time.
    m_follows[followerId].insert(creatorId, m_backend.serverTime());
}

void CommunityRoutes::setMemberSince(const QString &userId, const QDateTime &since)
{
    m_memberSince.insert(userId, since);
}

// Plays a publisher's update: new recipes, optionally new texts, and a version one higher, which
// is returned. The result is 0 when editPublication finds no such publication. A nullopt title or
// description keeps the current one.
qint64 CommunityRoutes::movePublicationOn(const QString &publicationId, Json recipes, std::optional<QString> title, std::optional<QString> description)
{
    FakePublication *publication = m_admin.editPublication(publicationId);
    if (!publication) {
        return 0;
    }
    // The size has to be read before the next line moves the recipes away.
    publication->recipeCount = int(recipes.size());
    publication->recipes = std::move(recipes);
    publication->title = title.value_or(publication->title);
    publication->description = description.value_or(publication->description);
    return ++publication->version;
}

// Gives the current version of each asked publication that is published. Unknown or unpublished
// ids are left out of the answer instead of failing the request, so the caller must compare what
// it asked with what it got.
Response CommunityRoutes::versions(const FakeRequest &request) const
{
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function. Without a JSON body it is null, which the next test turns into the
    // 400.
    const Json &ids = request.json ? memberOrNull(*request.json, "ids") : Json();
    if (!ids.is_array()) {
        return FakeBackend::errorAnswer(400, u"ids must be a list"_s);
    }
    if (ids.size() > 200) {
        return FakeBackend::errorAnswer(400, u"At most 200 ids"_s);
    }
    Json versions = Json::object();
    // One id that is not a text refuses the whole list. An id given twice writes the same key
    // twice, so it appears once.
    for (const Json &id : ids) {
        if (!id.is_string()) {
            return FakeBackend::errorAnswer(400, u"ids must be texts"_s);
        }
        const FakePublication *publication = published(toQString(id));
        if (!publication) {
            continue;
        }
        versions[id.get<std::string>()] = Json { { "version", publication->version },
            { "publisherId", jsonString(publication->publisherId) },
            { "contentUpdatedAt", jsonString(publication->createdAt.toUTC().toString(Qt::ISODateWithMs)) } };
    }
    const Json answer { { "versions", std::move(versions) } };
    // The same answer can be sent under different content types, so that a test can check how a
    // client decodes each.
    switch (m_versionsEncoding) {
    case VersionsEncoding::JsonWithCharset:
        return FakeBackend::jsonAnswer(answer);
    case VersionsEncoding::JsonWithoutCharset:
        return Response(200).withBody(toJsonBytes(answer), "application/json"_ba);
    case VersionsEncoding::Latin1Text:
        // toLatin1 writes one byte for each character, so text outside ASCII differs here from its
        // UTF-8 bytes, and the type names no charset.
        return Response(200).withBody(toJsonText(answer).toLatin1(), "text/plain"_ba);
    }
    return FakeBackend::jsonAnswer(answer);
}

// One entry for each accepted download, in the order they came, with repeats kept. An unknown
// publication gives an empty list.
QStringList CommunityRoutes::downloadDeviceIds(const QString &publicationId) const
{
    return m_deviceIds.value(publicationId);
}

int CommunityRoutes::recipeDownloads(const QString &recipeId) const
{
    return m_recipeDownloads.value(recipeId);
}

// Uses value() rather than operator[], which lets the function stay const and adds no empty entry
// for an unknown follower.
bool CommunityRoutes::follows(const QString &followerId, const QString &creatorId) const
{
    return m_follows.value(followerId).contains(creatorId);
}

// The id is kept even when the backend knows no such account; name and avatar are then null.
Json CommunityRoutes::publisherJson(const QString &userId) const
{
    const std::optional<FakeAccount> account = m_backend.account(userId);
    return Json { { "id", jsonString(userId) },
        { "name", account ? catalogueText(account->name) : Json(nullptr) },
        { "avatarUrl", account ? catalogueText(account->avatarUrl) : Json(nullptr) } };
}

// Unrated publications give 0.0, which avoids dividing by zero and places them last in the
// "top_rated" order. Ratings of 3, 4 and 5 give 12 / 3 = 4.0.
double CommunityRoutes::averageRating(const QString &publicationId) const
{
    const QMap<QString, int> ratings = m_ratings.value(publicationId);
    if (ratings.isEmpty()) {
        return 0.0;
    }
    double sum = 0;
    for (const int rating : ratings) {
        sum += rating;
    }
    return sum / double(ratings.size());
}

int CommunityRoutes::ratingCount(const QString &publicationId) const
{
    return int(m_ratings.value(publicationId).size());
}

// Follows are stored by follower, so the followers of one user are found by going through
// everyone's follows.
int CommunityRoutes::followerCount(const QString &userId) const
{
    int count = 0;
    for (const auto &followed : m_follows) {
        count += followed.contains(userId) ? 1 : 0;
    }
    return count;
}

Json CommunityRoutes::listItemJson(const FakePublication &publication) const
{
    return Json {
        { "id", jsonString(publication.id) },
        { "title", jsonString(publication.title) },
        { "description", jsonString(publication.description) },
        { "imagePath", publication.imagePath.isEmpty() ? Json(nullptr) : jsonString(publication.imagePath) },
        { "recipeCount", publication.recipes.empty() ? publication.recipeCount : int(publication.recipes.size()) },
        { "downloadCount", publication.downloadCount },
        { "imageCount", publication.imageCount },
        { "totalImageBytes", publication.totalImageBytes },
        { "averageRating", averageRating(publication.id) },
        { "ratingCount", ratingCount(publication.id) },
        { "tags", jsonString(publication.tags) },
        { "kind", jsonString(publication.kind) },
        { "publisher", publisherJson(publication.publisherId) },
        { "createdAt", jsonString(catalogueTime(publication.createdAt)) },
    };
}

// The list item plus the full recipes and the version, which the feeds leave out. Changing a field
// in listItemJson therefore changes the feeds, the detail and the download answer together.
Json CommunityRoutes::detailJson(const FakePublication &publication) const
{
    Json detail = listItemJson(publication);
    detail["recipes"] = publication.recipes;
    detail["version"] = publication.version;
    return detail;
}

// Returns null both for an unknown id and for one that is not published. The pointer leads into
// the list held by m_admin, so use it at once and do not keep it across a change to that list.
const FakePublication *CommunityRoutes::published(const QString &id) const
{
    for (const FakePublication &publication : m_admin.publications()) {
        if (publication.id == id && publication.status == publishedStatus) {
            return &publication;
        }
    }
    return nullptr;
}

// Filters first, then sorts pointers rather than copies, and turns just the asked page into JSON.
Response CommunityRoutes::browse(const FakeRequest &request) const
{
    const Paging paging = pagingOf(request);
    if (paging.refused) {
        return *paging.refused;
    }
    const QString sort = request.formValue(u"sort");
    const QString query = request.formValue(u"q");
    const QString tags = request.formValue(u"tags");
    const bool withImages = request.formValue(u"hasImages") == u"1"_s;
    QList<const FakePublication *> chosen;
    for (const FakePublication &publication : m_admin.publications()) {
        if (publication.status == publishedStatus && holdsQuery(query, { publication.title, publication.description })
            && hasEveryTag(tags, tagNames(publication.tags)) && (!withImages || !publication.imagePath.isEmpty() || publication.imageCount > 0)) {
            chosen.append(&publication);
        }
    }
    // The sort is stable, so equal publications keep the order of m_admin.publications(). A
    // missing or unknown sort makes the comparison false throughout, which leaves that order as it
    // is.
    std::stable_sort(chosen.begin(), chosen.end(), [&](const FakePublication *a, const FakePublication *b) {
        if (sort == u"recent"_s) {
            return a->createdAt > b->createdAt;
        }
        if (sort == u"popular"_s || sort == u"downloads"_s) {
            return a->downloadCount > b->downloadCount;
        }
        if (sort == u"top_rated"_s) {
            return averageRating(a->id) > averageRating(b->id);
        }
        return false;
    });
    // Only the page's items are written out: a generated catalogue holds thousands.
    QList<Json> items(chosen.size());
    const qsizetype first = qsizetype(paging.page - 1) * paging.limit;
    // This window must stay the same as the one in pageOf, or nulls would reach the client.
    // Entries outside it stay null but still count towards the total: with 45 chosen and page 3 of
    // 20, indexes 40 to 44 are filled and the total is 45.
    for (qsizetype i = first; i < chosen.size() && i < first + paging.limit; ++i) {
        items[i] = listItemJson(*chosen.at(i));
    }
    return pageOf(items, paging, "publications");
}

// Flattens the published publications into one list of recipes, each carrying a short "cookbook"
// object that names where it came from. Unlike browse, it builds the item of each match before the
// page is cut.
Response CommunityRoutes::browseRecipes(const FakeRequest &request) const
{
    const Paging paging = pagingOf(request);
    if (paging.refused) {
        return *paging.refused;
    }
    const QString sort = request.formValue(u"sort");
    const QString query = request.formValue(u"q");
    const QString tags = request.formValue(u"tags");
    const bool withImages = request.formValue(u"hasImages") == u"1"_s;
    struct Found
    {
        // The time and the download count are kept beside the item so that the sort need not read
        // them back out of the JSON.
        Json item;
        QDateTime createdAt;
        int downloads = 0;
    };
    QList<Found> found;
    for (const FakePublication &publication : m_admin.publications()) {
        if (publication.status != publishedStatus) {
            continue;
        }
        for (const Json &recipe : publication.recipes) {
            QStringList recipeTags;
            // The array test must come first: operator[] on a const Json needs the key to exist.
            // Recipes without a tag list fall back to an empty array.
            for (const Json &tag : memberOrNull(recipe, "tags").is_array() ? recipe["tags"] : Json::array()) {
                // A tag that is not a text is compared by its JSON form, so the number 5 matches
                // an asked "5".
                recipeTags.append(tag.is_string() ? toQString(tag) : QString::fromStdString(tag.dump()));
            }
            // A recipe also answers to the tags of its publication, so asking for "soup" finds an
            // untagged recipe in a cookbook tagged "soup". In the same way the query below also
            // looks in the publication's title.
            recipeTags.append(tagNames(publication.tags));
            const QString title = textAt(recipe, "title");
            if (!holdsQuery(query, { title, textAt(recipe, "description"), publication.title }) || !hasEveryTag(tags, recipeTags)
                || (withImages && textAt(recipe, "imagePath").isEmpty())) {
                continue;
            }
            const QString recipeId = textAt(recipe, "id");
            // Works on a copy, so dropping "recipeLinks" and adding the counts leaves the stored
            // recipe as it was.
            Json item = recipe;
            item.erase("recipeLinks");
            item["downloadCount"] = m_recipeDownloads.value(recipeId);
            item["cookCount"] = m_cooked.value(recipeId).count;
            item["createdAt"] = jsonString(catalogueTime(publication.createdAt));
            item["cookbook"] = Json { { "id", jsonString(publication.id) },
                { "title", jsonString(publication.title) },
                { "kind", jsonString(publication.kind) },
                { "publisher", publisherJson(publication.publisherId) } };
            found.append({ std::move(item), publication.createdAt, m_recipeDownloads.value(recipeId) });
        }
    }
    std::stable_sort(found.begin(), found.end(), [&](const Found &a, const Found &b) {
        if (sort == u"recent"_s) {
            return a.createdAt > b.createdAt;
        }
        if (sort == u"popular"_s || sort == u"downloads"_s) {
            return a.downloads > b.downloads;
        }
        return false;
    });
    QList<Json> items;
    for (Found &one : found) {
        items.append(std::move(one.item));
    }
    return pageOf(items, paging, "recipes");
}

// Serves "<id>" and "<id>/<verb>". The order of the checks decides the status code: path shape
// (404), token (401), existence (404), ownership (403), then availability (410).
Response CommunityRoutes::publicationPath(FakeRequest &request)
{
    const QStringList segments = segmentsAfter(request, communityPrefix);
    const QByteArray &method = request.log.method;
    if (segments.isEmpty() || segments.size() > 2 || segments.first().isEmpty()) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const QString id = segments.first();
    const QString verb = segments.size() == 2 ? segments.at(1) : QString();
    // The two reads open to anyone. Everything else is refused below without an account, so the
    // code after that check may use request.account directly wherever the request is not one of
    // these reads.
    const bool reading = method == "GET" && (verb.isEmpty() || verb == u"my-rating"_s);
    if (!reading && !request.account) {
        return FakeBackend::errorAnswer(401, u"Unauthorized"_s);
    }
    FakePublication *publication = m_admin.editPublication(id);
    if (!publication) {
        return FakeBackend::errorAnswer(404, u"Publication not found"_s);
    }
    const bool own = request.account && request.account->id == publication->publisherId;
    // Handled before the test for the published status, so the owner can still edit or delete a
    // publication that is unpublished. One with the status "removed" answers 410 even to its
    // owner.
    if (verb.isEmpty() && (method == "PATCH" || method == "DELETE")) {
        if (!own) {
            return FakeBackend::errorAnswer(403, u"Not your publication"_s);
        }
        if (publication->status == u"removed"_s) {
            return FakeBackend::errorAnswer(410, u"Publication removed"_s);
        }
        if (method == "DELETE") {
            // Deleting changes the status and keeps the entry. Later reads then answer 410 instead
            // of 404, and a second DELETE succeeds again.
            publication->status = u"unpublished"_s;
            return FakeBackend::jsonAnswer(catalogueDone());
        }
        const Json body = request.json.value_or(Json());
        if (!body.is_object()) {
            return FakeBackend::errorAnswer(400, u"Expected an object"_s);
        }
        // All three fields are checked before the first is written, so a refused PATCH changes
        // nothing. A field that reads as null passes the check.
        for (const char *key : { "title", "description", "tags" }) {
            if (const Json &value = memberOrNull(body, key); !value.is_null() && !value.is_string()) {
                return FakeBackend::errorAnswer(400, QString::fromLatin1(key) % u" must be a text"_s);
            }
        }
        // Fields without a text in the body keep their current value, so a client may send just
        // the ones it changes. The version is not raised by this edit.
        publication->title = stringAt(body, "title").value_or(publication->title);
        publication->description = stringAt(body, "description").value_or(publication->description);
        publication->tags = stringAt(body, "tags").value_or(publication->tags);
        return FakeBackend::jsonAnswer(catalogueDone());
    }
    // From here on the publication is published, for its owner as for others.
    if (publication->status != publishedStatus) {
        return FakeBackend::errorAnswer(410, u"Publication is no longer available"_s);
    }
    if (verb.isEmpty() && method == "GET") {
        return FakeBackend::jsonAnswer(detailJson(*publication));
    }
    if (verb == u"my-rating"_s && method == "GET") {
        const QMap<QString, int> ratings = m_ratings.value(id);
        // Without an account, or without a rating by it, the answer is a null rating and not an
        // error.
        const bool rated = request.account && ratings.contains(request.account->id);
        return FakeBackend::jsonAnswer(Json { { "rating", rated ? Json(ratings.value(request.account->id)) : Json(nullptr) } });
    }
    if (method != "POST") {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const Json body = request.json.value_or(Json());
    if (verb == u"download"_s) {
        const std::optional<QString> deviceId = body.is_object() ? stringAt(body, "deviceId") : std::nullopt;
        if (!deviceId || deviceId->isEmpty()) {
            return FakeBackend::errorAnswer(400, u"deviceId is required"_s);
        }
        // Each download counts, also a repeated one from the same device. The counter goes up
        // before the answer is built, so the client sees a number that includes its own download.
        m_deviceIds[id].append(*deviceId);
        ++publication->downloadCount;
        Json answer = detailJson(*publication);
        answer["publisherId"] = jsonString(publication->publisherId);
        return FakeBackend::jsonAnswer(answer);
    }
    if (verb == u"rate"_s) {
        const Json &rating = memberOrNull(body, "rating");
        // A fraction such as 4.5 is refused, as it is not an integer. The range is tested on the
        // 64-bit value before it is narrowed to int, so a huge number cannot wrap into the range.
        if (!rating.is_number_integer() || rating.get<qint64>() < 1 || rating.get<qint64>() > 5) {
            return FakeBackend::errorAnswer(400, u"rating must be 1 to 5"_s);
        }
        // Inserting by account id makes a new vote replace the old one. With 3 and 4 from others,
        // a 5 gives average 4.0 from 3 ratings; changing it to 2 gives 3.0, still from 3.
        m_ratings[id].insert(request.account->id, int(rating.get<qint64>()));
        return FakeBackend::jsonAnswer(
            Json { { "averageRating", averageRating(id) }, { "ratingCount", ratingCount(id) }, { "yourRating", rating.get<qint64>() } });
    }
    if (verb == u"report"_s) {
        const std::optional<QString> reason = body.is_object() ? stringAt(body, "reason") : std::nullopt;
        if (!reason || reason->isEmpty()) {
            return FakeBackend::errorAnswer(400, u"reason is required"_s);
        }
        m_admin.addReport(id, request.account->id, *reason);
        return FakeBackend::jsonAnswer(catalogueDone());
    }
    return FakeBackend::errorAnswer(404, u"Not found"_s);
}

// Serves "<recipe id>/download" and "<recipe id>/cooked". Unlike the publication reads, even the
// GET of "cooked" needs an account, because the answer is about the caller.
Response CommunityRoutes::recipePath(FakeRequest &request)
{
    const QStringList segments = segmentsAfter(request, recipesPrefix);
    if (segments.size() != 2 || segments.first().isEmpty()) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const QString recipeId = segments.first();
    const QByteArray &method = request.log.method;
    if (!request.account) {
        return FakeBackend::errorAnswer(401, u"Unauthorized"_s);
    }
    // The recipe must be in at least one published publication. Checking this before the maps are
    // touched keeps unknown ids from creating entries in them.
    bool known = false;
    for (const FakePublication &publication : m_admin.publications()) {
        for (const Json &recipe : publication.recipes) {
            known = known || (publication.status == publishedStatus && textAt(recipe, "id") == recipeId);
        }
    }
    if (!known) {
        return FakeBackend::errorAnswer(404, u"Recipe not found"_s);
    }
    if (segments.at(1) == u"download"_s && method == "POST") {
        // Counted by recipe id, apart from the download count of the publication that holds it.
        ++m_recipeDownloads[recipeId];
        return FakeBackend::jsonAnswer(catalogueDone());
    }
    if (segments.at(1) != u"cooked"_s || (method != "GET" && method != "POST")) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    // operator[] creates the entry on first use, so a recipe nobody has cooked answers false with
    // its starting count.
    Cooked &cooked = m_cooked[recipeId];
    if (method == "POST") {
        const Json &wanted = request.json ? memberOrNull(*request.json, "cooked") : Json();
        if (!wanted.is_boolean()) {
            return FakeBackend::errorAnswer(400, u"cooked must be a flag"_s);
        }
        // Repeating true adds nothing, as the count grows when an account enters the set. Taking
        // it back removes the account from the set and leaves the count as it stands.
        if (wanted.get<bool>() && !cooked.cooks.contains(request.account->id)) {
            cooked.cooks.insert(request.account->id);
            ++cooked.count;
        } else if (!wanted.get<bool>()) {
            cooked.cooks.remove(request.account->id);
        }
    }
    return FakeBackend::jsonAnswer(Json { { "cooked", cooked.cooks.contains(request.account->id) }, { "cookCount", cooked.count } });
}

// One segment is the public profile; two are the "follow" and "report" actions, which need an
// account. The creator is looked up once at the top, but its absence is reported after the method
// or token check of each branch.
Response CommunityRoutes::creatorPath(FakeRequest &request)
{
    const QStringList segments = segmentsAfter(request, creatorPrefix);
    if (segments.isEmpty() || segments.size() > 2 || segments.first().isEmpty()) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const QString userId = segments.first();
    const QByteArray &method = request.log.method;
    const std::optional<FakeAccount> creator = m_backend.account(userId);
    if (segments.size() == 1) {
        if (method != "GET") {
            return FakeBackend::errorAnswer(404, u"Not found"_s);
        }
        if (!creator) {
            return FakeBackend::errorAnswer(404, u"Creator not found"_s);
        }
        Json publications = Json::array();
        int recipes = 0;
        int downloads = 0;
        int cookbooks = 0;
        for (const FakePublication &publication : m_admin.publications()) {
            if (publication.publisherId == userId && publication.status == publishedStatus) {
                Json item = listItemJson(publication);
                // The publisher would be the same in each item and is already given once under
                // "user".
                item.erase("publisher");
                publications.push_back(std::move(item));
                recipes += int(publication.recipes.size());
                downloads += publication.downloadCount;
                cookbooks += publication.kind == u"cookbook"_s ? 1 : 0;
            }
        }
        Json user = publisherJson(userId);
        // A date set with setMemberSince wins over the creation time of the account.
        user["memberSince"] = jsonString(catalogueTime(m_memberSince.value(userId, creator->createdAt)));
        return FakeBackend::jsonAnswer(Json {
            { "user", std::move(user) },
            { "stats",
                Json { { "totalRecipes", recipes },
                    { "totalCookbooks", cookbooks },
                    { "totalDownloads", downloads },
                    { "followerCount", followerCount(userId) },
                    { "followingCount", qsizetype(m_follows.value(userId).size()) } } },
            { "publications", std::move(publications) },
            { "isFollowing", request.account && follows(request.account->id, userId) },
        });
    }
    if (!request.account) {
        return FakeBackend::errorAnswer(401, u"Unauthorized"_s);
    }
    if (!creator) {
        return FakeBackend::errorAnswer(404, u"Creator not found"_s);
    }
    const QString me = request.account->id;
    if (segments.at(1) == u"follow"_s && (method == "POST" || method == "DELETE")) {
        if (me == userId) {
            return FakeBackend::errorAnswer(400, u"Cannot follow yourself"_s);
        }
        if (method == "POST") {
            // Following again keeps the time of the first follow, which myFollows reports as
            // "followedAt".
            if (!follows(me, userId)) {
                m_follows[me].insert(userId, request.now);
            }
        } else {
            // Removing a follow that does not exist is no error, so the request can be repeated
            // with the same result.
            m_follows[me].remove(userId);
        }
        return FakeBackend::jsonAnswer(Json { { "following", method == "POST" }, { "followerCount", followerCount(userId) } });
    }
    if (segments.at(1) == u"report"_s && method == "POST") {
        if (me == userId) {
            return FakeBackend::errorAnswer(400, u"Cannot report yourself"_s);
        }
        const std::optional<QString> reason = request.json ? stringAt(*request.json, "reason") : std::nullopt;
        if (!reason || reason->isEmpty()) {
            return FakeBackend::errorAnswer(400, u"reason is required"_s);
        }
        const QString key = me % u'/' % userId;
        // One account may report another once in 24 hours. A report 86399 seconds after the last
        // is refused and one at 86400 passes. The time is stored after this check, so refused
        // attempts do not extend the wait.
        if (const auto last = m_accountReports.constFind(key); last != m_accountReports.constEnd() && last->secsTo(request.now) < 24 * 3600) {
            return FakeBackend::errorAnswer(429, u"Already reported recently"_s);
        }
        m_accountReports.insert(key, request.now);
        m_admin.addAccountReport(userId, me, *reason);
        return FakeBackend::jsonAnswer(catalogueDone());
    }
    return FakeBackend::errorAnswer(404, u"Not found"_s);
}

// Serves both tag lists. Search filters by "q" and ignores "context"; trending does the reverse.
// The default limit is 15 for search and 12 for trending.
Response CommunityRoutes::tags(const FakeRequest &request, bool search) const
{
    int limit = search ? 15 : 12;
    if (const QString asked = request.formValue(u"limit"); !asked.isNull()) {
        bool ok = false;
        limit = asked.toInt(&ok);
        if (!ok || limit < 1 || limit > 50) {
            return FakeBackend::errorAnswer(400, u"limit must be 1 to 50"_s);
        }
    }
    const QString query = search ? request.formValue(u"q").trimmed() : QString();
    // Trending in the cookbook feed counts the cookbooks alone; the recipe feed holds every kind.
    const bool cookbooksOnly = !search && request.formValue(u"context") == u"cookbooks"_s;
    // Counted over the published publications; names compared without case, shown as first seen.
    QMap<QString, std::pair<QString, int>> counts;
    // The map sorts by key, so the order in which tags were first seen is kept separately. The
    // stable sort below then leaves equally used tags in that order.
    QStringList order;
    for (const FakePublication &publication : m_admin.publications()) {
        if (publication.status != publishedStatus || (cookbooksOnly && publication.kind == u"recipe"_s)) {
            continue;
        }
        for (const QString &name : tagNames(publication.tags)) {
            // The lowercase name is the key and the first spelling is the one shown: "Soup"
            // followed by two of "soup" gives one entry "Soup" with 3 uses.
            const QString key = name.toLower();
            if (!counts.contains(key)) {
                counts.insert(key, { name, 0 });
                order.append(key);
            }
            ++counts[key].second;
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) { return counts[a].second > counts[b].second; });
    Json list = Json::array();
    for (const QString &key : order) {
        // The limit counts the tags that passed the filter, so a search looks beyond the most used
        // tags until it has enough matches. An empty query matches each tag.
        if (qsizetype(list.size()) >= limit || (search && !key.contains(query, Qt::CaseInsensitive))) {
            continue;
        }
        const auto &[name, uses] = counts[key];
        list.push_back(
            Json { { "tagName", jsonString(name) }, { "displayName", jsonString(name) }, { "emoji", nullptr }, { "useCount", uses }, { "isCurated", false } });
    }
    return FakeBackend::jsonAnswer(Json { { "tags", std::move(list) } });
}

// The route is registered for accounts, so request.account is used here without a check. Creators
// come in the order of their ids, as the map keeps them, not by the time of the follow.
Response CommunityRoutes::myFollows(const FakeRequest &request) const
{
    Json creators = Json::array();
    const QMap<QString, QDateTime> followed = m_follows.value(request.account->id);
    for (auto it = followed.constBegin(); it != followed.constEnd(); ++it) {
        Json creator = publisherJson(it.key());
        creator["followedAt"] = jsonString(catalogueTime(*it));
        const FakePublication *latest = nullptr;
        for (const FakePublication &publication : m_admin.publications()) {
            // The strict comparison keeps the earlier entry of the list when two publications
            // share a time. A creator with nothing published gets a null "latestPublication".
            if (publication.publisherId == it.key() && publication.status == publishedStatus && (!latest || publication.createdAt > latest->createdAt)) {
                latest = &publication;
            }
        }
        creator["latestPublication"] = latest ? Json { { "id", jsonString(latest->id) },
            { "title", jsonString(latest->title) },
            { "imagePath", latest->imagePath.isEmpty() ? Json(nullptr) : jsonString(latest->imagePath) },
            { "kind", jsonString(latest->kind) },
            { "createdAt", jsonString(catalogueTime(latest->createdAt)) } }
                                              : Json(nullptr);
        creators.push_back(std::move(creator));
    }
    return FakeBackend::jsonAnswer(Json { { "creators", std::move(creators) } });
}

// Also relies on the account check of its route. The publisher is dropped from the items, as it is
// the caller in each.
Response CommunityRoutes::myPublications(const FakeRequest &request) const
{
    Json publications = Json::array();
    for (const FakePublication &publication : m_admin.publications()) {
        // An unpublished one is gone for its publisher too; a removed one stays, with its note.
        if (publication.publisherId != request.account->id || publication.status == u"unpublished"_s) {
            continue;
        }
        Json item = listItemJson(publication);
        item.erase("publisher");
        item.erase("totalImageBytes");
        item["status"] = jsonString(publication.status);
        item["isRemoved"] = publication.status == u"removed"_s;
        // A publication with no valid update time reports its creation time, so the field always
        // has a value to show when that one is set.
        item["updatedAt"] = jsonString(catalogueTime(publication.updatedAt.isValid() ? publication.updatedAt : publication.createdAt));
        publications.push_back(std::move(item));
    }
    return FakeBackend::jsonAnswer(Json { { "publications", std::move(publications) } });
}

// Finds the photo by the decoded path, so "p1/a%20b.jpg" looks up "p1/a b.jpg", the key addPhoto
// stored for publication "p1". At least an id and one path segment are needed.
Response CommunityRoutes::photo(const FakeRequest &request) const
{
    const QStringList segments = segmentsAfter(request, photoPrefix);
    if (segments.size() < 2) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const auto found = m_photos.constFind(segments.join(u'/'));
    if (found == m_photos.constEnd()) {
        return FakeBackend::errorAnswer(404, u"Photo not found"_s);
    }
    return Response(200).withBody(found->first, found->second);
}

// Fills the catalogue from a shape and returns the ids in the order of generation. Contents follow
// from the shape and the index alone, so the same shape with a valid "newest" gives the same
// catalogue each time.
QStringList CommunityRoutes::seedCatalogue(const GeneratedCatalogue &shape)
{
    QStringList ids;
    ids.reserve(shape.publications);
    const QDateTime newest = shape.newest.isValid() ? shape.newest : m_backend.serverTime();
    for (int n = 0; n < shape.publications; ++n) {
        const QString number = QString::number(n + 1);
        // With 3, numbers 3, 6, 9 and so on hold a single recipe and get the kind "recipe". Zero
        // turns this off, and testing it first avoids a division by zero.
        const bool single = shape.singleRecipeEvery > 0 && (n + 1) % shape.singleRecipeEvery == 0;
        // The tags are dealt out in turn: with two of them, publications 1, 3, 5 get the first and
        // 2, 4, 6 the second. The same tag is set on the recipes and on the publication.
        const QString tag = shape.tags.isEmpty() ? QString() : shape.tags.at(n % shape.tags.size());
        Json recipes = Json::array();
        for (int r = 0; r < (single ? 1 : shape.recipesPerPublication); ++r) {
            // The recipe number includes the publication's, as in "3-1", so recipe ids stay
            // distinct across the catalogue, as the download and cook maps need.
            const QString recipeNumber = number + u'-' + QString::number(r + 1);
            recipes.push_back(Json { { "id", jsonString(QString(shape.idPrefix + u"r"_s + recipeNumber)) },
                { "title", jsonString(QString(shape.titlePrefix + u" recipe "_s + recipeNumber)) },
                { "servings", "4" },
                { "prepTimeMinutes", 10 + n % 20 },
                { "tags", tag.isEmpty() ? Json::array() : Json::array({ jsonString(tag) }) },
                { "ingredients", Json::array({ Json { { "name", "salt" } }, Json { { "name", "water" } } }) },
                { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", "Cook." } } }) } });
        }
        // Goes through addPublication like a publication added by hand. The download counts step
        // by 37 and wrap at 1000, so 0, 37, 74 up to 999 are followed by 36, which makes the
        // "popular" order differ from the "recent" one.
        ids.append(addPublication({ .id = shape.idPrefix + number,
            .title = shape.titlePrefix + u' ' + number,
            .description = u"Generated"_s,
            .publisherId = shape.publisherId,
            .status = publishedStatus,
            // Newest first in the order of generation, a minute apart.
            .createdAt = newest.addSecs(-60LL * n),
            .kind = single ? u"recipe"_s : u"cookbook"_s,
            .tags = tag,
            .downloadCount = (n * 37) % 1000,
            .recipes = std::move(recipes) }));
    }
    return ids;
}

} // namespace bw::test
