// The requests that make, replace and size a publication: CommunityService's publishing operations.
#include "app/services/community/communityservice.h"

#include "app/services/account/authservice.h"
#include "app/services/community/communityreader.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/uricomponent.h"

#include <QStringBuilder>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

using reading::StrictObject;

// A new publication or a replacement carries a whole cookbook: the backend may take its time.
constexpr std::chrono::seconds publishTimeout { 120 };
// What a replace waits when the backend asks for a wait it does not say, and the longest it waits.
constexpr std::chrono::seconds replaceDefaultWait { 60 };
constexpr std::chrono::seconds longestReplaceWait { 3600 };

void publishLog(const QString &logName, const QString &error)
{
    diag(u"Community", logName % u": "_s % error);
}

// An empty or dot segment would make the URL name another path than the publication's, so such an
// id is refused before anything is sent. In a replace the exception ends in the catch block and
// becomes a failed answer.
QString idSegment(const QString &id)
{
    if (id.isEmpty() || id == u"."_s || id == u".."_s) {
        throw std::invalid_argument("\"" + id.toStdString() + "\" is not an id");
    }
    return encodeUriComponent(id);
}

// A header of whole seconds, at least one; "0", "soon", "1.5" and an absent header are none.
std::optional<std::chrono::seconds> wholeSecondsHeader(const http::Response &response, QByteArrayView name)
{
    const QByteArray value = response.header(name).trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    // The whole value must parse as an integer. "30" gives 30 seconds, while "-5" parses but falls
    // to the lower bound.
    const qint64 seconds = value.toLongLong(&ok);
    if (!ok || seconds < 1) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

// The JSON object of a 2xx answer that must be read; throws CommunityReadError when it is none.
Json answerObject(const http::Response &response)
{
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    if (!parsed.value) {
        reading::fail(QString(), u"the answer is not JSON ("_s % parsed.error % u')');
    }
    if (!parsed.value->is_object()) {
        reading::wrongKind(QString(), u"object", *parsed.value);
    }
    return *std::move(parsed.value);
}

// "droppedImagePaths", when there, must be a list; its items are read leniently by droppedImagePathsIn.
void checkDroppedList(const Json &answer)
{
    // An absent list and a null one are both accepted and mean that nothing was dropped.
    const Json &dropped = memberOrNull(answer, "droppedImagePaths");
    if (!dropped.is_null() && !dropped.is_array()) {
        reading::wrongKind(u"droppedImagePaths"_s, u"list", dropped);
    }
}

Json recipesArray(const QList<Json> &recipes)
{
    // Started as an array, so an empty recipe list is sent as [] and not as null.
    Json list = Json::array();
    for (const Json &recipe : recipes) {
        list.push_back(recipe);
    }
    return list;
}

} // namespace

// Never throws to its caller: failures come back as an answer with success false. error is set
// only when the backend answered with a refusal, and retryAfter only for a 429 that states a
// usable wait.
QCoro::Task<PublishAnswer> CommunityService::publish(std::optional<QString> description,
    int imageCount,
    std::optional<QString> coverServerPath,
    QString kind,
    QString publishKey,
    QList<Json> recipes,
    std::optional<QString> tagsText,
    QString title,
    qint64 totalImageBytes)
{
    const QString logName = u"publish"_s;
    try {
        // The keys in the backend's documented order; the optional ones only when present.
        Json body = Json::object();
        body["title"] = jsonString(title);
        if (description) {
            body["description"] = jsonString(*description);
        }
        if (coverServerPath) {
            body["imagePath"] = jsonString(*coverServerPath);
        }
        body["recipes"] = recipesArray(recipes);
        body["imageCount"] = imageCount;
        body["totalImageBytes"] = totalImageBytes;
        if (tagsText) {
            body["tags"] = jsonString(*tagsText);
        }
        body["kind"] = jsonString(kind);
        body["publishKey"] = jsonString(publishKey);
        const http::Response response = co_await m_auth.post(u"/v1/community"_s, std::move(body), publishTimeout, bodyCap);
        // ok() does not stand for a 2xx status, as refusals such as 429 are handled further down.
        // An answer that fails here carries no error text, so the publish run shows its own.
        if (!response.ok()) {
            publishLog(logName, response.errorText.isEmpty() ? u"the request failed"_s : response.errorText);
            co_return PublishAnswer {};
        }
        if (response.status == 200 || response.status == 201) {
            const Json answer = answerObject(response);
            const StrictObject object(answer, QString());
            // 201 is a publication just made, 200 the replay of one made earlier under the same
            // key. The id may be none even though success is true, so the caller has to check it.
            PublishAnswer made { .publicationId = object.text("id"), .replayed = response.status == 200, .status = object.text("status"), .success = true };
            checkDroppedList(answer);
            made.droppedImagePaths = droppedImagePathsIn(QByteArrayView(response.body));
            co_return made;
        }
        // Every status but 200 and 201 ends here with the backend's own message.
        PublishAnswer refused { .error = parseError(QByteArrayView(response.body)) };
        if (response.status == 429) {
            // Without a usable header retryAfter stays none, and the publish run then gives up at
            // once. A replace differs: it falls back to a default wait.
            refused.retryAfter = wholeSecondsHeader(response, "retry-after");
        }
        co_return refused;
    } catch (...) {
        // An answer of 200 or 201 with an unreadable body ends here as well. The publication may
        // then exist, which is why the publish run keeps its key after a failure.
        publishLog(logName, exceptionText(std::current_exception()));
    }
    co_return PublishAnswer {};
}

// Sends recipes, photo counts and cover only; title, description and tags go through
// updatePublication. ok is true only for a readable 200, and retryAfter is set for every 429.
QCoro::Task<ReplaceAnswer> CommunityService::replacePublicationRecipesResult(
    QString publicationId, int imageCount, std::optional<QString> coverServerPath, QList<Json> recipes, qint64 totalImageBytes)
{
    const QString logName = u"replacePublicationRecipes"_s;
    try {
        Json body = Json::object();
        body["recipes"] = recipesArray(recipes);
        body["imageCount"] = imageCount;
        body["totalImageBytes"] = totalImageBytes;
        if (coverServerPath) {
            body["imagePath"] = jsonString(*coverServerPath);
        }
        // The account's put holds every answer to its own cap, which no replace answer comes near.
        const http::Response response = co_await m_auth.put(u"/v1/community/"_s % idSegment(publicationId) % u"/recipes"_s, std::move(body), publishTimeout);
        if (!response.ok()) {
            publishLog(logName, response.errorText.isEmpty() ? u"the request failed"_s : response.errorText);
            co_return ReplaceAnswer {};
        }
        if (response.status == 200) {
            // The put call takes no cap, so the size is checked here before the body is parsed. An
            // oversized answer counts as a failed replace.
            if (response.body.size() > bodyCap) {
                reading::fail(QString(), u"the answer is larger than "_s % QString::number(bodyCap) % u" bytes"_s);
            }
            checkDroppedList(answerObject(response));
            co_return ReplaceAnswer { .dropped = droppedImagePathsIn(QByteArrayView(response.body)), .ok = true };
        }
        if (response.status == 429) {
            // "retry-after" goes first, then "ratelimit-reset", then 60 seconds. A header of 7200
            // is cut to 3600 here, and the publish run shortens that to 60 for each wait.
            std::optional<std::chrono::seconds> wait = wholeSecondsHeader(response, "retry-after");
            if (!wait) {
                wait = wholeSecondsHeader(response, "ratelimit-reset");
            }
            co_return ReplaceAnswer { .retryAfter = std::clamp(wait.value_or(replaceDefaultWait), std::chrono::seconds(1), longestReplaceWait) };
        }
        // Any other status has no retryAfter, so the publish run does not try again.
        co_return ReplaceAnswer {};
    } catch (...) {
        publishLog(logName, exceptionText(std::current_exception()));
    }
    co_return ReplaceAnswer {};
}

// None means that the status could not be learned, which differs from a status saying that uploads
// are not allowed.
QCoro::Task<std::optional<UploadStatus>> CommunityService::getUploadStatus()
{
    const QString logName = u"getUploadStatus"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/community/me/upload-status"_s, std::nullopt, bodyCap);
        if (!response.ok()) {
            publishLog(logName, response.errorText.isEmpty() ? u"the request failed"_s : response.errorText);
            co_return std::nullopt;
        }
        if (response.status != 200) {
            co_return std::nullopt;
        }
        const Json answer = answerObject(response);
        const StrictObject object(answer, QString());
        UploadStatus status;
        // A missing flag counts as allowed, so an answer without it does not block uploads.
        status.canUpload = object.flag("canUpload").value_or(true);
        // "locked" wins when present, so an upload that is no longer held is not taken for one.
        const std::optional<bool> locked = object.flag("locked");
        const std::optional<bool> active = object.flag("activeUpload");
        // With locked false and activeUpload true the result is false; activeUpload decides only
        // when locked is absent, and with neither the account is not locked.
        status.locked = locked ? *locked : active.value_or(false);
        status.bytesToday = object.numberToWholeLong("bytesToday").value_or(0);
        // Without a limit in the answer the default that UploadStatus starts with stays in place.
        status.dailyLimitBytes = object.numberToWholeLong("dailyLimitBytes").value_or(status.dailyLimitBytes);
        co_return status;
    } catch (...) {
        publishLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

// Reads what it can and never fails: a body that is no JSON object, or a member that is no list,
// gives an empty list. ["a", 3, "", "b"] gives a and b.
QStringList CommunityService::droppedImagePathsIn(QByteArrayView body)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.value || !parsed.value->is_object()) {
        return {};
    }
    const Json &dropped = memberOrNull(*parsed.value, "droppedImagePaths");
    if (!dropped.is_array()) {
        return {};
    }
    QStringList paths;
    for (const Json &item : dropped) {
        if (item.is_string()) {
            if (QString path = toQString(item); !path.isEmpty()) {
                paths.append(std::move(path));
            }
        }
    }
    return paths;
}

// Always gives some text. A string in "error" is returned as it is, an absent or null one gives
// "Unknown error", and any other kind or an unreadable body gives "Request failed".
QString CommunityService::parseError(QByteArrayView body)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.value || !parsed.value->is_object()) {
        return u"Request failed"_s;
    }
    const Json &error = memberOrNull(*parsed.value, "error");
    if (error.is_null()) {
        return u"Unknown error"_s;
    }
    return error.is_string() ? toQString(error) : u"Request failed"_s;
}

} // namespace bw::community
