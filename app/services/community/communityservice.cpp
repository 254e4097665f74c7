/*
 * Turns calls about community publications, recipes, tags and creators into requests under
 * "/v1/community" and turns the answers into records, lists or flags. An operation builds its path
 * or query, awaits the account service, and in most cases hands the response to readOr, which
 * decodes it and runs a reader lambda over the JSON object. Reports, download tracking, updates
 * and removals look at the response themselves, as they need little or nothing from the body. A
 * bad id, a failed request and an unreadable answer all end inside the operation's own try block,
 * so its caller sees an empty result. The device id is the one thing remembered between calls;
 * download fetches it before it sends anything.
 */
#include "app/services/community/communityservice.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityreader.h"
#include "app/utils/diagnostics.h"
#include "app/utils/uricomponent.h"

#include <QStringBuilder>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

using reading::StrictObject;

// Gives the log lines one shape: "browse" with "the request failed" becomes "browse: the request
// failed" under the Community category.
void communityLog(const QString &logName, const QString &error)
{
    diag(u"Community", logName % u": "_s % error);
}

// Tests the raw text, before any encoding. Only the whole words "." and ".." are refused, so "..."
// or "a.b" pass; a "/" inside is left for the encoder to deal with.
bool isSegment(QStringView segment)
{
    return !segment.isEmpty() && segment != u"." && segment != u"..";
}

// An id as one path segment. An empty id, "." or ".." would be none once the path is normalised on
// the way, and would ask another path: such an id is an error of the operation, and nothing is sent.
QString encodedSegment(const QString &id)
{
    // The check has to come before the encoding: a dot is an unreserved character in a URL, so
    // percent-encoding is no help against "..".
    if (!isSegment(id)) {
        // Callers build the path inside their try block, as an argument of the request. The throw
        // therefore happens before the request starts and ends in their catch.
        throw std::invalid_argument("\"" + id.toStdString() + "\" is not an id");
    }
    return encodeUriComponent(id);
}

// The feed's query in its fixed order: sort, page, limit, then q, tags and hasImages when they say
// something.
QString feedQuery(const CommunityFeedQuery &query, int limit)
{
    // The defaults with a limit of 20 give "sort=recent&page=1&limit=20". These three are sent
    // even when they hold their defaults.
    QStringList pairs {
        u"sort="_s % encodeUriComponent(query.sort),
        u"page="_s % QString::number(query.page),
        u"limit="_s % QString::number(limit),
    };
    if (!query.query.isEmpty()) {
        pairs.append(u"q="_s % encodeUriComponent(query.query));
    }
    // The tags are joined first and encoded as one value, so the commas between them go through
    // the encoder too.
    if (!query.tags.isEmpty()) {
        pairs.append(u"tags="_s % encodeUriComponent(query.tags.join(u',')));
    }
    // False leaves the pair out instead of sending a 0: it means "do not filter", not "only those
    // without images".
    if (query.hasImages) {
        pairs.append(u"hasImages=1"_s);
    }
    return pairs.join(u'&');
}

// The answer of a request that came back: the decoded object of a 200, or an error text; a refusing
// status gives neither (it is not logged).
struct Answer
{
    std::optional<Json> value;
    int status = 0;
    // An empty text has a meaning: with no value either, readOr takes the answer for a refusing
    // status and stays silent. Every real error must therefore carry some text.
    QString error;
};

// The checks run from the outside in: did a response come, is it a 200, is the body JSON, is it an
// object. A value is set only when all four hold, so the readers can count on an object.
Answer decodeAnswer(const http::Response &response)
{
    if (!response.ok()) {
        // The fallback text keeps a failure without words from passing as a refusal, which would
        // leave it out of the log.
        return { .error = response.errorText.isEmpty() ? u"the request failed"_s : response.errorText };
    }
    // Anything but 200 stops here with its body unread, other success codes such as 204 included.
    if (response.status != 200) {
        return { .status = response.status };
    }
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    if (!parsed.value) {
        return { .status = 200, .error = u"the answer is not JSON ("_s % parsed.error % u')' };
    }
    if (!parsed.value->is_object()) {
        return { .status = 200, .error = u"expected an object, found "_s % reading::kindOf(*parsed.value) };
    }
    return { .value = std::move(parsed.value), .status = 200 };
}

// Runs a read of a 200 answer: the reader's record, or none with the operation's line for an error.
template<typename Result, typename Read>
std::optional<Result> readOr(const http::Response &response, const QString &logName, Read read)
{
    // Everything here runs without suspending, so the response may be borrowed by reference and
    // the lambdas may capture the service or the caller's locals.
    Answer answer = decodeAnswer(response);
    if (!answer.value) {
        if (!answer.error.isEmpty()) {
            communityLog(logName, answer.error);
        }
        return std::nullopt;
    }
    try {
        // When Result is itself an optional, what the reader returns is wrapped once more: an
        // empty inner value means "read, but nothing there", an empty outer one means the read
        // failed. Only CommunityReadError is handled here; any other exception goes on to the
        // operation's catch.
        return read(*answer.value);
    } catch (const CommunityReadError &error) {
        communityLog(logName, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

// Reads an answer that is an object around one list. An exception that leaves this function costs
// the whole list, since readOr then answers none; the items read before it are not returned.
template<typename Item, typename ReadItem>
QList<Item> requiredItems(const Json &answer, const char *listKey, ReadItem readItem)
{
    const StrictObject object(answer, QString());
    return object.requiredList<Item>(listKey, readItem);
}

} // namespace

// The account service, the preferences and the clock are held as references, so they must outlive
// this object. The address and the UUID source are moved out of the by-value argument.
CommunityService::CommunityService(Dependencies deps)
    : m_auth(deps.auth), m_preferences(deps.preferences), m_clock(deps.clock), m_baseUrl(std::move(deps.baseUrl)), m_uuids(std::move(deps.uuids))
{
}

// The query comes by value, as do the ids and texts of the other operations: a coroutine can be
// suspended long after its caller's variables are gone, and only by-value parameters live on in
// its frame.
QCoro::Task<std::optional<CommunityFeedResult>> CommunityService::browse(CommunityFeedQuery query)
{
    const QString logName = u"browse"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community?"_s % feedQuery(query, 20), std::nullopt, bodyCap);
        co_return readOr<CommunityFeedResult>(response, logName, [](const Json &answer) { return CommunityFeedResult::fromJson(answer); });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    // Reached only after the catch, which cannot hold the return for the normal path; the other
    // operations end in the same way.
    co_return std::nullopt;
}

QCoro::Task<std::optional<CommunityRecipeFeedResult>> CommunityService::browseRecipes(CommunityFeedQuery query)
{
    const QString logName = u"browseRecipes"_s;
    try {
        // Here the caller's own limit goes into the query, unlike in browse.
        const http::Response response = co_await m_auth.get(u"/v1/community/recipes?"_s % feedQuery(query, query.limit), std::nullopt, bodyCap);
        co_return readOr<CommunityRecipeFeedResult>(response, logName, [](const Json &answer) { return CommunityRecipeFeedResult::fromJson(answer); });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Has three outcomes: a detail, notFound, or neither of them for a failure. An id that
// encodedSegment refuses is a failure, not a notFound.
QCoro::Task<PublicationFetchResult> CommunityService::fetchPublication(QString id)
{
    const QString logName = u"getPublication"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/"_s % encodedSegment(id), std::nullopt, largeBodyCap);
        // This must be asked before readOr, which would turn a 404 into the same empty result as
        // any other refusal.
        if (response.ok() && (response.status == 404 || response.status == 410)) {
            co_return PublicationFetchResult { .notFound = true };
        }
        co_return PublicationFetchResult { .detail
            = readOr<CommunityDetail>(response, logName, [this](const Json &answer) { return CommunityDetail::fromJson(answer, m_clock); }) };
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return PublicationFetchResult {};
}

// Posts the device id, then adjusts the answer before reading it, so that the ordinary
// CommunityDetail reader can be used unchanged.
QCoro::Task<std::optional<CommunityDetail>> CommunityService::download(QString id)
{
    const QString logName = u"download"_s;
    try {
        // Awaited inside the try block: if the id cannot be stored, the error is logged under
        // "download" and no download request goes out.
        const QString deviceId = co_await getDeviceId();
        const http::Response response = co_await m_auth.post(
            u"/v1/community/"_s % encodedSegment(id) % u"/download"_s, Json { { "deviceId", jsonString(deviceId) } }, std::nullopt, largeBodyCap);
        co_return readOr<CommunityDetail>(response, logName, [this](const Json &answer) {
            // What was received, not what the catalogue counts: the recipes that came, now, no downloads.
            Json copy = answer;
            // Taken from the untouched answer while the edits go into the copy, so no edit can
            // disturb what is still to be read.
            const Json &recipes = memberOrNull(answer, "recipes");
            // If the catalogue says 12 but 10 recipes came, the result says 10. Anything that is
            // not an array counts as 0.
            copy["recipeCount"] = recipes.is_array() ? recipes.size() : 0;
            copy["downloadCount"] = 0;
            copy["createdAt"] = jsonString(m_clock.nowLocal().toString(Qt::ISODateWithMs));
            if (memberOrNull(answer, "publisher").is_null()) {
                const Json &publisherId = memberOrNull(answer, "publisherId");
                copy["publisher"] = Json { { "id", publisherId.is_string() ? publisherId : Json("") }, { "name", "Unknown" } };
            }
            return CommunityDetail::fromJson(copy, m_clock);
        });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Looks in three places in turn: the id held in memory, the stored preference, and last a new UUID
// that is stored before use. Has no catch of its own, so a failure reaches the awaiting operation.
QCoro::Task<QString> CommunityService::getDeviceId()
{
    // A copy goes back: QCoro's promise moves from a co_returned lvalue, which would empty the held id.
    if (m_deviceId) {
        QString held = *m_deviceId;
        co_return held;
    }
    const QString key = QString::fromLatin1(deviceIdKey);
    // An empty stored text counts as no id and is replaced by a new one below.
    if (std::optional<QString> stored = m_preferences.string(key); stored && !stored->isEmpty()) {
        m_deviceId = *stored;
        // Moving is fine here, because the member already has its own copy.
        co_return *std::move(stored);
    }
    const QString made = m_uuids().toString(QUuid::WithoutBraces);
    // The write comes before the member is set. If it throws, nothing is held in memory, and the
    // next call starts again instead of using an id that was never stored.
    co_await m_preferences.setValues({ { key, made } });
    m_deviceId = made;
    co_return made;
}

// None stands both for "not rated yet" and for a failure; only the log tells them apart.
QCoro::Task<std::optional<int>> CommunityService::getMyRating(QString id)
{
    const QString logName = u"getMyRating"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/"_s % encodedSegment(id) % u"/my-rating"_s, std::nullopt, bodyCap);
        // The outer optional is empty when the read failed, the inner one when the answer holds no
        // rating. The return below flattens the two.
        const std::optional<std::optional<int>> rating
            = readOr<std::optional<int>>(response, logName, [](const Json &answer) { return StrictObject(answer, QString()).whole("rating"); });
        co_return rating.value_or(std::nullopt);
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<RatingResult>> CommunityService::rate(QString id, int rating)
{
    const QString logName = u"rate"_s;
    try {
        const http::Response response
            = co_await m_auth.post(u"/v1/community/"_s % encodedSegment(id) % u"/rate"_s, Json { { "rating", rating } }, std::nullopt, bodyCap);
        co_return readOr<RatingResult>(response, logName, [](const Json &answer) {
            const StrictObject object(answer, QString());
            const std::optional<double> average = object.fraction("averageRating");
            const std::optional<int> count = object.whole("ratingCount");
            const std::optional<int> yours = object.whole("yourRating");
            // Checks the three in order, so the error names the first one missing: an answer with
            // only averageRating and ratingCount fails on "yourRating". The fail call has to leave
            // by an exception, because the values are dereferenced right after the loop.
            for (const auto &[key, present] : { std::pair { "averageRating", average.has_value() },
                     std::pair { "ratingCount", count.has_value() },
                     std::pair { "yourRating", yours.has_value() } }) {
                if (!present) {
                    reading::fail(QString::fromLatin1(key), u"missing"_s);
                }
            }
            return RatingResult { .averageRating = *average, .ratingCount = *count, .yourRating = *yours };
        });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Answers true only for a 200. Neither a refusal nor a failed request is logged here; false is all
// that the caller learns.
QCoro::Task<bool> CommunityService::report(QString id, QString reason)
{
    try {
        const http::Response response
            = co_await m_auth.post(u"/v1/community/"_s % encodedSegment(id) % u"/report"_s, Json { { "reason", jsonString(reason) } }, std::nullopt, bodyCap);
        co_return response.ok() && response.status == 200;
    } catch (...) {
        // A report that could not be sent is one the catalogue did not take; the sheet says so.
    }
    co_return false;
}

QCoro::Task<std::optional<CookedState>> CommunityService::setRecipeCooked(QString recipeId, bool cooked)
{
    const QString logName = u"setRecipeCooked"_s;
    try {
        const http::Response response
            = co_await m_auth.post(u"/v1/community/recipes/"_s % encodedSegment(recipeId) % u"/cooked"_s, Json { { "cooked", cooked } }, std::nullopt, bodyCap);
        co_return readOr<CookedState>(response, logName, [cooked](const Json &answer) {
            const StrictObject object(answer, QString());
            // An answer without the flag is taken to confirm what was asked: setting true and
            // getting an empty object back gives cooked true with a count of 0.
            return CookedState { .cooked = object.flag("cooked").value_or(cooked), .cookCount = object.numberToWhole("cookCount").value_or(0) };
        });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<CookedState>> CommunityService::getRecipeCookedState(QString recipeId)
{
    const QString logName = u"getRecipeCookedState"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/recipes/"_s % encodedSegment(recipeId) % u"/cooked"_s, std::nullopt, bodyCap);
        co_return readOr<CookedState>(response, logName, [](const Json &answer) {
            const StrictObject object(answer, QString());
            // With no requested state to fall back on, a missing flag reads as not cooked.
            return CookedState { .cooked = object.flag("cooked").value_or(false), .cookCount = object.numberToWhole("cookCount").value_or(0) };
        });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<> CommunityService::trackRecipeDownload(QString recipeId)
{
    try {
        const http::Response response
            = co_await m_auth.post(u"/v1/community/recipes/"_s % encodedSegment(recipeId) % u"/download"_s, Json::object(), std::nullopt, bodyCap);
        // Only a request that got no response is logged. A response of any status, a refusal
        // included, passes silently.
        if (!response.ok()) {
            communityLog(u"trackRecipeDownload"_s, response.errorText);
        }
    } catch (...) {
        communityLog(u"trackRecipeDownload"_s, exceptionText(std::current_exception()));
    }
}

// A failure and an answer without tags both come back as an empty list, so a caller cannot tell
// them apart; searchTags and getMyFollows do the same.
QCoro::Task<QList<CommunityTagItem>> CommunityService::getTrendingTags(QString context)
{
    const QString logName = u"getTrendingTags"_s;
    try {
        // The context is one of two fixed words and goes as it is.
        const http::Response response = co_await m_auth.get(u"/v1/community/tags/trending?limit=12&context="_s % context, std::nullopt, bodyCap);
        co_return readOr<QList<CommunityTagItem>>(response, logName, [](const Json &answer) {
            return requiredItems<CommunityTagItem>(answer, "tags", reading::tagItemAt);
        }).value_or(QList<CommunityTagItem> {});
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return QList<CommunityTagItem> {};
}

QCoro::Task<QList<CommunityTagItem>> CommunityService::searchTags(QString query)
{
    const QString logName = u"searchTags"_s;
    try {
        // The query is free text, so it is encoded: a "&" typed by the user must not start a new
        // parameter. An empty query is sent as well.
        const http::Response response
            = co_await m_auth.get(u"/v1/community/tags/search?q="_s % encodeUriComponent(query) % u"&limit=15"_s, std::nullopt, bodyCap);
        co_return readOr<QList<CommunityTagItem>>(response, logName, [](const Json &answer) {
            return requiredItems<CommunityTagItem>(answer, "tags", reading::tagItemAt);
        }).value_or(QList<CommunityTagItem> {});
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return QList<CommunityTagItem> {};
}

QCoro::Task<std::optional<CreatorProfile>> CommunityService::getCreatorProfile(QString userId)
{
    const QString logName = u"getCreatorProfile"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/creator/"_s % encodedSegment(userId), std::nullopt, bodyCap);
        co_return readOr<CreatorProfile>(response, logName, [](const Json &answer) { return CreatorProfile::fromJson(answer); });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

namespace {

// A follow answer: a flag "following" and a number "followerCount", or nothing at all.
std::optional<CreatorFollowState> followStateOf(const http::Response &response, const QString &logName)
{
    // Two layers again: the outer one is empty for a failed read, which readOr has logged where
    // there was an error, the inner one for a 200 whose members are not of the expected kinds.
    const std::optional<std::optional<CreatorFollowState>> state
        = readOr<std::optional<CreatorFollowState>>(response, logName, [](const Json &answer) -> std::optional<CreatorFollowState> {
              const Json &following = memberOrNull(answer, "following");
              const Json &count = memberOrNull(answer, "followerCount");
              // Looking at the kinds first makes a mismatch a quiet none instead of a logged read
              // error. A followerCount of "12" as a text, for example, gives no state at all, even
              // if the flag is fine.
              if (!following.is_boolean() || !count.is_number()) {
                  return std::nullopt;
              }
              const StrictObject object(answer, QString());
              return CreatorFollowState { .followerCount = object.numberToWhole("followerCount").value_or(0), .following = following.get<bool>() };
          });
    return state.value_or(std::nullopt);
}

} // namespace

// Returns the state that the answer reports, not an assumed one. None means the new state is
// unknown, so a caller should not take it for "not following".
QCoro::Task<std::optional<CreatorFollowState>> CommunityService::followCreator(QString userId)
{
    const QString logName = u"follow"_s;
    try {
        const http::Response response
            = co_await m_auth.post(u"/v1/community/creator/"_s % encodedSegment(userId) % u"/follow"_s, Json::object(), std::nullopt, bodyCap);
        co_return followStateOf(response, logName);
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Uses the same path as followCreator and the same reading of the answer; only the request method
// differs.
QCoro::Task<std::optional<CreatorFollowState>> CommunityService::unfollowCreator(QString userId)
{
    const QString logName = u"unfollow"_s;
    try {
        const http::Response response = co_await m_auth.remove(u"/v1/community/creator/"_s % encodedSegment(userId) % u"/follow"_s, bodyCap);
        co_return followStateOf(response, logName);
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Success is a 200; a refusal may carry the server's text in error. A result with neither covers a
// request that got no response, an exception, and a refusal without readable words.
QCoro::Task<AccountReportResult> CommunityService::reportAccount(QString userId, QString reason)
{
    try {
        const http::Response response = co_await m_auth.post(
            u"/v1/community/creator/"_s % encodedSegment(userId) % u"/report"_s, Json { { "reason", jsonString(reason) } }, std::nullopt, bodyCap);
        // Without a response there is no body to search for an explanation, so this returns before
        // the parsing below.
        if (!response.ok()) {
            co_return AccountReportResult {};
        }
        if (response.status == 200) {
            co_return AccountReportResult { .success = true };
        }
        // The refusal's own words, when the body is an object whose "error" is a text.
        const JsonParseResult parsed = parseJson(QByteArrayView(response.body));
        // A refusal's body may be anything, an HTML page included, so a failed parse or another
        // kind of JSON is no error here. A 429 with {"error": "Too many reports"} gives that text
        // with success false.
        if (parsed.value && parsed.value->is_object()) {
            if (const Json &error = memberOrNull(*parsed.value, "error"); error.is_string()) {
                co_return AccountReportResult { .error = toQString(error) };
            }
        }
    } catch (...) {
        // Nothing reached the catalogue: a failure without its words.
    }
    co_return AccountReportResult {};
}

QCoro::Task<QList<FollowedCreator>> CommunityService::getMyFollows()
{
    const QString logName = u"getMyFollows"_s;
    try {
        // Asks once, with a fixed limit of 50; no further page is requested.
        const http::Response response = co_await m_auth.get(u"/v1/community/me/follows?limit=50"_s, std::nullopt, bodyCap);
        co_return readOr<QList<FollowedCreator>>(response, logName, [](const Json &answer) {
            return requiredItems<FollowedCreator>(answer, "creators", reading::followedCreatorAt);
        }).value_or(QList<FollowedCreator> {});
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return QList<FollowedCreator> {};
}

// Keeps apart what getMyPublications merges: none is a failure, an empty list is an account
// without publications. Its log lines carry the name getMyPublications.
QCoro::Task<std::optional<QList<MyPublication>>> CommunityService::fetchMyPublications()
{
    const QString logName = u"getMyPublications"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/me/publications"_s, std::nullopt, largeBodyCap);
        // The inner lambda is there to add the clock, which myPublicationAt needs besides the item
        // and its path.
        co_return readOr<QList<MyPublication>>(response, logName, [this](const Json &answer) {
            return requiredItems<MyPublication>(
                answer, "publications", [this](const Json &item, const QString &path) { return reading::myPublicationAt(item, path, m_clock); });
        });
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<MyPublication>> CommunityService::getMyPublications()
{
    // Nothing is logged here, as fetchMyPublications has already done so.
    std::optional<QList<MyPublication>> publications = co_await fetchMyPublications();
    co_return publications.value_or(QList<MyPublication> {});
}

QCoro::Task<bool> CommunityService::updatePublication(QString id, std::optional<QString> title, std::optional<QString> description, std::optional<QString> tags)
{
    const QString logName = u"updatePublication"_s;
    try {
        Json body = Json::object();
        // Absent and empty differ: a field that is not given stays out of the body, while an empty
        // text that is given is sent. With none of the three given, the request still goes out
        // with an empty object.
        if (title) {
            body["title"] = jsonString(*title);
        }
        if (description) {
            body["description"] = jsonString(*description);
        }
        if (tags) {
            body["tags"] = jsonString(*tags);
        }
        const http::Response response = co_await m_auth.patch(u"/v1/community/"_s % encodedSegment(id), std::move(body), bodyCap);
        // The body of the answer is not read, so readOr has no part here and the failed request is
        // logged by hand. A refusing status gives false without a log line.
        if (!response.ok()) {
            communityLog(logName, response.errorText);
            co_return false;
        }
        co_return response.status == 200;
    } catch (...) {
        communityLog(logName, exceptionText(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<bool> CommunityService::unpublish(QString id)
{
    try {
        const http::Response response = co_await m_auth.remove(u"/v1/community/"_s % encodedSegment(id), bodyCap);
        // A publication that was already gone and answers 404 is false as well, just like a failed
        // request.
        co_return response.ok() && response.status == 200;
    } catch (...) {
        // Not removed, as far as the caller can tell; the screen offers it again.
    }
    co_return false;
}

// Only builds a text and sends nothing. Id "p1" and path "a/b.jpg" give the base address followed
// by "/v1/web/images/community/p1/a/b.jpg".
std::optional<QString> CommunityService::communityImageUrl(const QString &publicationId, const QString &imagePath) const
{
    // Asks isSegment directly rather than encodedSegment, which would throw: there is no catch
    // here, and a bad id should be a plain none.
    if (!isSegment(publicationId)) {
        return std::nullopt;
    }
    QStringList encoded;
    // The split keeps empty parts, so "a//b", a leading or trailing "/" and an empty path each
    // produce an empty segment and are refused below.
    for (const QString &segment : imagePath.split(u'/')) {
        if (!isSegment(segment)) {
            return std::nullopt;
        }
        // Encoding segment by segment keeps the "/" between them; encoding the whole path at once
        // would escape those too.
        encoded.append(encodeUriComponent(segment));
    }
    return m_baseUrl % u"/v1/web/images/community/"_s % encodeUriComponent(publicationId) % u'/' % encoded.join(u'/');
}

} // namespace bw::community
