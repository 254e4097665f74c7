/*
 * Turns the backend's family and sharing answers into typed values and runs the requests that
 * produce them. The network calls made for the account check isSignedIn first, await one request
 * at a time through AccountRequests, then pass the JSON body to a read function that gives nothing
 * when a required part is missing or of the wrong kind. A refused request is reported as an
 * InviteError, an empty value or false, depending on the method's result type. The calls that
 * load, create, change or end the group also keep m_cachedFamily in step, and its changed signal
 * is how the rest of the program hears of it. The share code probe is apart from this: it uses its
 * own anonymous client and works without an account.
 */
#include "app/services/family/familyservice.h"

#include "app/database/seededdefaults.h"
#include "app/services/account/accountrequests.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QStringBuilder>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw::family {

namespace {

// Gives nothing when the person is absent or is not an object. readShareList stores that as a
// missing name or picture, so a grant without its owner's details is still listed.
std::optional<QString> personField(const Json &grant, std::string_view person, std::string_view field)
{
    const auto found = grant.find(person);
    if (found == grant.end() || !found->is_object()) {
        return std::nullopt;
    }
    return stringAt(*found, field);
}

std::optional<Json> jsonBody(const http::Response &response)
{
    // The move is needed because value is a member of a local: returning it plainly would copy the
    // whole document. Callers test the result before use, since a body that is not JSON gives
    // nothing, for example an HTML error page.
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    return std::move(parsed.value);
}

} // namespace

// The listing is read whole or not at all: one grant lacking its id, type, resource or permission
// makes the result none, so a caller never shows a partial list as complete. An empty array is a
// valid answer and gives an empty list, which is different from none.
std::optional<QList<FamilyShareInfo>> readShareList(const Json &array)
{
    if (!array.is_array()) {
        return std::nullopt;
    }
    QList<FamilyShareInfo> grants;
    grants.reserve(qsizetype(array.size()));
    for (const Json &grant : array) {
        const std::optional<QString> id = stringAt(grant, "id");
        const std::optional<QString> type = stringAt(grant, "resourceType");
        const std::optional<QString> resource = stringAt(grant, "resourceId");
        const std::optional<QString> permission = stringAt(grant, "permission");
        if (!id || !type || !resource || !permission) {
            return std::nullopt;
        }
        // Only the four fields tested above are required. The details of the people stay optional
        // and do not decide whether the grant is accepted.
        grants.append({
            .id = *id,
            .resourceType = *type,
            .resourceId = *resource,
            .permission = *permission,
            .ownerName = personField(grant, "owner", "name"),
            .ownerAvatarUrl = personField(grant, "owner", "avatarUrl"),
            .sharedWithName = personField(grant, "sharedWith", "name"),
            .sharedWithEmail = personField(grant, "sharedWith", "email"),
            .sharedWithAvatarUrl = personField(grant, "sharedWith", "avatarUrl"),
        });
    }
    return grants;
}

// Reads the answer to both kinds of link request. The code, the address and the expiry are
// required, while a missing resourceId becomes an empty string; createCollabLink then replaces it
// with the id it sent.
std::optional<ShareLinkInfo> readShareLink(const Json &answer)
{
    const std::optional<QString> code = stringAt(answer, "code");
    const std::optional<QString> url = stringAt(answer, "url");
    const std::optional<QString> expires = stringAt(answer, "expiresAt");
    if (!code || !url || !expires) {
        return std::nullopt;
    }
    // An expiry that does not parse as ISO-8601 refuses the link, so expiresAt is valid in every
    // link returned.
    const QDateTime expiresAt = QDateTime::fromString(*expires, Qt::ISODateWithMs);
    if (!expiresAt.isValid()) {
        return std::nullopt;
    }
    // The type is checked but not kept. It may be left out, but a value of another kind refuses
    // the link, and that includes an explicit null, because contains is true for a member that
    // holds null.
    if (answer.contains("resourceType") && !answer.at("resourceType").is_string()) {
        return std::nullopt;
    }
    return ShareLinkInfo { .code = *code, .url = *url, .resourceId = stringAt(answer, "resourceId").value_or(QString()), .expiresAt = expiresAt };
}

// Only a reference to the requests object is kept, so it must outlive this service and any of its
// coroutines still waiting for an answer.
BackendFamilyService::BackendFamilyService(account::AccountRequests &requests) : m_requests(requests)
{
}

// Until this has run, probeShareCode answers nothing without sending a request. The client is kept
// by pointer and must outlive the service. The base address stored here also serves
// sharePhotoAddress.
void BackendFamilyService::attachProbe(http::HttpClient &anonymous, QString baseUrl, std::chrono::milliseconds timeout)
{
    m_anonymous = &anonymous;
    m_baseUrl = std::move(baseUrl);
    m_probeTimeout = timeout;
}

// Optional: without a rekeying, createCollabLink shares a list under the id it was given and does
// not try again when that id is taken. The object is not owned and must outlive the service.
void BackendFamilyService::attachListRekeying(ListRekeying &rekeying)
{
    m_rekeying = &rekeying;
}

// Hands out the service's own object, not a copy, so a caller can connect to changed once and keep
// reading the value the later calls store. The reference is valid only as long as the service.
CachedFamily &BackendFamilyService::cachedFamily()
{
    return m_cachedFamily;
}

void CachedFamily::set(std::optional<FamilyInfo> family)
{
    // An equal value is dropped silently. Several methods reload the family after a change, and
    // without this test each reload would make listeners refresh even when nothing differs.
    if (family == m_value) {
        return;
    }
    // The value is stored before the signal goes out, because directly connected slots run inside
    // the emit and must already read the new family.
    m_value = std::move(family);
    Q_EMIT changed();
}

// The group, the invite records and the rest of the grants and links.
namespace {

// The member's text: absent or null is none; another kind makes the record unreadable.
bool readOptionalText(const Json &object, std::string_view key, std::optional<QString> &into)
{
    // An absent member and an explicit null look the same from here on, since memberOrNull gives
    // null for both. On false the target is left untouched, and the callers give up the whole
    // record.
    const Json &value = memberOrNull(object, key);
    if (value.is_null()) {
        into.reset();
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    into = toQString(value);
    return true;
}

// A text with a default for absent or null; another kind makes the record unreadable.
bool readTextOr(const Json &object, std::string_view key, const QString &fallback, QString &into)
{
    // Read into a local first, so that into changes only when the member is acceptable. A member
    // of the wrong kind does not fall back to the default: it fails the record.
    std::optional<QString> text;
    if (!readOptionalText(object, key, text)) {
        return false;
    }
    into = text.value_or(fallback);
    return true;
}

// A time the answer may carry and nothing keeps: absent, null or text.
bool textOrAbsent(const Json &object, std::string_view key)
{
    // Used for joinedAt and createdAt, whose values are not stored: they are checked so that a
    // record of the wrong shape is still refused.
    const Json &value = memberOrNull(object, key);
    return value.is_null() || value.is_string();
}

std::optional<FamilyMemberInfo> readMember(const Json &object)
{
    // Only the userId is required. A member without a role counts as an ordinary member and so
    // gains no owner rights by omission, but a role of another kind, such as a number, refuses the
    // member and with it the family in readFamily.
    const std::optional<QString> userId = stringAt(object, "userId");
    if (!object.is_object() || !userId || !textOrAbsent(object, "joinedAt")) {
        return std::nullopt;
    }
    FamilyMemberInfo member { .userId = *userId };
    if (!readOptionalText(object, "name", member.name) || !readOptionalText(object, "email", member.email)
        || !readOptionalText(object, "avatarUrl", member.avatarUrl) || !readTextOr(object, "role", memberRole.toString(), member.role)) {
        return std::nullopt;
    }
    return member;
}

// A JSON number of the answer truncated towards zero and held within int; none for anything else.
std::optional<int> truncatedNumber(const Json &value)
{
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too, and reading one above the signed 64-bit range as qint64 would make it negative. A value
    // of 3000000000 becomes 2147483647 here.
    if (value.is_number_unsigned()) {
        return int(std::min<quint64>(value.get<quint64>(), quint64(INT_MAX)));
    }
    if (value.is_number_integer()) {
        return int(std::clamp<qint64>(value.get<qint64>(), INT_MIN, INT_MAX));
    }
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined. So 6.9 gives 6, -2.5 gives -2 and 1e300 gives INT_MAX, while infinities and NaN
    // are refused by isfinite.
    if (value.is_number_float() && std::isfinite(value.get<double>())) {
        return int(std::clamp(std::trunc(value.get<double>()), double(INT_MIN), double(INT_MAX)));
    }
    return std::nullopt;
}

// An id or code taken from data as one path segment, percent-encoded, so that a "/", "?" or "#" in it
// cannot reach another path.
QString segment(const QString &text)
{
    // An id "a/b?c" becomes "a%2Fb%3Fc" and stays a single segment. Percent-encoded text is plain
    // ASCII, so fromLatin1 loses nothing. Encode just the data: a whole path put through this
    // would lose its separators.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// Builds the family strictly, giving none on the first part that does not fit, so getFamily and
// createFamily never cache a half-read group. The id, name, ownerId and inviteCode are required;
// the other members may be absent or null.
std::optional<FamilyInfo> readFamily(const Json &object)
{
    const std::optional<QString> id = stringAt(object, "id");
    const std::optional<QString> name = stringAt(object, "name");
    const std::optional<QString> ownerId = stringAt(object, "ownerId");
    const std::optional<QString> inviteCode = stringAt(object, "inviteCode");
    if (!object.is_object() || !id || !name || !ownerId || !inviteCode || !textOrAbsent(object, "createdAt")) {
        return std::nullopt;
    }
    FamilyInfo family { .id = *id, .name = *name, .ownerId = *ownerId, .inviteCode = *inviteCode };
    // Absent or null leaves maxMembers at the initial value its type gives it. A number outside
    // int is refused here, unlike in readInvitePreview, which clamps it.
    const Json &maxMembers = memberOrNull(object, "maxMembers");
    if (!maxMembers.is_null()) {
        const std::optional<qint64> seats = integerAt(object, "maxMembers");
        if (!seats || *seats < INT_MIN || *seats > INT_MAX) {
            return std::nullopt;
        }
        family.maxMembers = int(*seats);
    }
    // myRole is the role of the signed-in account, and isOwner and isAdmin rest on it. With no
    // role sent, the account is treated as an ordinary member.
    if (!readTextOr(object, "myRole", memberRole.toString(), family.myRole)) {
        return std::nullopt;
    }
    // No member list at all is accepted and leaves the family's list empty. Once there is a list,
    // every entry must be readable, because one bad entry refuses the family.
    const Json &members = memberOrNull(object, "members");
    if (!members.is_null()) {
        if (!members.is_array()) {
            return std::nullopt;
        }
        family.members.reserve(qsizetype(members.size()));
        for (const Json &element : members) {
            std::optional<FamilyMemberInfo> member = readMember(element);
            if (!member) {
                return std::nullopt;
            }
            family.members.append(std::move(*member));
        }
    }
    return family;
}

// More lenient than readFamily: an empty object is a valid preview, with every part taking its
// default. Only a part of the wrong kind refuses it.
std::optional<FamilyInvitePreview> readInvitePreview(const Json &object)
{
    if (!object.is_object()) {
        return std::nullopt;
    }
    FamilyInvitePreview preview;
    if (!readTextOr(object, "familyName", QString(), preview.familyName) || !readOptionalText(object, "ownerName", preview.ownerName)
        || !readOptionalText(object, "ownerAvatarUrl", preview.ownerAvatarUrl) || !readOptionalText(object, "currentFamilyName", preview.currentFamilyName)) {
        return std::nullopt;
    }
    // Both counts go through the same steps, each tuple naming the key, the field to fill and the
    // default. The fields are passed as pointers because the tuples are copied, and writing to a
    // copy would not reach preview.
    for (const auto &[key, target, fallback] :
        { std::tuple { "memberCount", &preview.memberCount, 0 }, std::tuple { "maxMembers", &preview.maxMembers, defaultMaxMembers } }) {
        const Json &value = memberOrNull(object, key);
        if (value.is_null()) {
            *target = fallback;
            continue;
        }
        const std::optional<int> number = truncatedNumber(value);
        if (!number) {
            return std::nullopt;
        }
        *target = *number;
    }
    // The kinds are checked before the flags are read below, so a text such as "false" refuses the
    // preview instead of passing for an absent flag.
    for (const char *key : { "isFull", "alreadyMember" }) {
        const Json &value = memberOrNull(object, key);
        if (!value.is_null() && !value.is_boolean()) {
            return std::nullopt;
        }
    }
    // Must follow the loop above, because without a flag from the backend the answer is worked out
    // from both counts: 6 members of 6 seats is full, 5 of 6 is not. A flag that was sent wins
    // over the counts.
    preview.isFull = boolAt(object, "isFull").value_or(preview.memberCount >= preview.maxMembers);
    preview.alreadyMember = boolAt(object, "alreadyMember").value_or(false);
    return preview;
}

std::optional<ShareJoinInfo> readShareJoin(const Json &object)
{
    // resourceType must be there as text but is not kept, since the result carries only the
    // resource id, the permission and the ownership.
    const std::optional<QString> resourceId = stringAt(object, "resourceId");
    if (!object.is_object() || !stringAt(object, "resourceType") || !resourceId) {
        return std::nullopt;
    }
    ShareJoinInfo joined { .resourceId = *resourceId };
    // With no permission in the answer the joined share is read-only, the lesser right.
    if (!readTextOr(object, "permission", u"read"_s, joined.permission)) {
        return std::nullopt;
    }
    // Only the value true itself: a text "true" is not the backend saying the account owns it.
    joined.owner = boolAt(object, "owner") == true;
    return joined;
}

// Accepts only a JSON object, so an HTML page, an array or a bare string all count as no error
// body. previewFamilyInvite relies on this to tell a backend without the path from one that
// refuses the code.
std::optional<Json> errorBody(const http::Response &response)
{
    std::optional<Json> body = jsonBody(response);
    if (!body || !body->is_object()) {
        return std::nullopt;
    }
    return body;
}

// Makes the text for the log lines, so it always returns something. An object without "error"
// gives "Unknown error", while an unreadable body or an "error" that is not text gives "Request
// failed".
QString parseError(const http::Response &response)
{
    const std::optional<Json> body = errorBody(response);
    if (!body) {
        return u"Request failed"_s;
    }
    // The null that memberOrNull gives cannot tell a missing member from an explicit null, which
    // is why hasMember is asked separately below.
    const Json &error = memberOrNull(*body, "error");
    if (!hasMember(*body, "error")) {
        return u"Unknown error"_s;
    }
    return error.is_string() ? toQString(error) : u"Request failed"_s;
}

// Call this only for an answer that arrived with a status other than success; the callers report
// failed transfers as Network themselves. The code in the body decides first and the HTTP status
// only when the code is absent or unknown. A 403 with the code "family_full" is therefore
// FamilyFull, while a bare 403 is Other.
InviteError classifyError(const http::Response &response)
{
    const std::optional<Json> body = errorBody(response);
    std::optional<QString> message;
    std::optional<QString> code;
    if (body) {
        const Json &error = memberOrNull(*body, "error");
        if (!error.is_null() && !error.is_string()) {
            // The refusal cannot be read, as if no usable answer had come.
            return InviteError { .kind = InviteErrorKind::Network };
        }
        // The message travels with the result even when the kind comes from the code or the
        // status, so the caller can still show the backend's own words.
        message = stringAt(*body, "error");
        code = stringAt(*body, "code");
    }
    // An absent code compares unequal to each of these texts, so an answer without a usable body
    // falls straight through to the status.
    const auto kindOf = [&]() {
        if (code == u"invalid_code"_s || code == u"not_found"_s || code == u"resource_gone"_s) {
            return InviteErrorKind::NotFound;
        }
        if (code == u"family_full"_s) {
            return InviteErrorKind::FamilyFull;
        }
        if (code == u"already_in_family"_s) {
            return InviteErrorKind::AlreadyInFamily;
        }
        if (code == u"not_collab"_s) {
            return InviteErrorKind::NotCollab;
        }
        switch (response.status) {
        case 401:
            return InviteErrorKind::SessionExpired;
        case 403:
            return InviteErrorKind::Other;
        case 404:
        case 410:
            return InviteErrorKind::NotFound;
        case 409:
            // 409 stands for two refusals, told apart by the message without regard to case.
            // "Family is Full" gives FamilyFull; any other message, or none, gives
            // AlreadyInFamily.
            return message.value_or(QString()).toLower().contains(u"full"_s) ? InviteErrorKind::FamilyFull : InviteErrorKind::AlreadyInFamily;
        default:
            return InviteErrorKind::Other;
        }
    };
    return InviteError { .kind = kindOf(), .message = message };
}

// Loads the family and stores the outcome in the cache, whatever it is. The result is none when
// signed out, when the request fails and when the account has no family, so none alone does not
// say which of them happened; the log tells some of them apart.
QCoro::Task<std::optional<FamilyInfo>> BackendFamilyService::getFamily()
{
    if (!m_requests.isSignedIn()) {
        m_cachedFamily.set(std::nullopt);
        co_return std::nullopt;
    }
    QCoro::Task<http::Response> asking = m_requests.get(u"/v1/family"_s);
    const http::Response response = co_await std::move(asking);
    std::optional<FamilyInfo> family;
    if (!response.ok()) {
        diag(u"Family", u"getFamily: "_s + response.errorText);
    } else if (response.status == 200) {
        const std::optional<Json> body = jsonBody(response);
        if (!body || !body->is_object()) {
            // A null or absent "family" passes without a log line, because that is the normal
            // answer for an account in no group. Only a value that is present and unreadable is
            // logged.
            diag(u"Family", u"getFamily: the answer is not an object"_s);
        } else if (const Json &value = memberOrNull(*body, "family"); !value.is_null()) {
            family = readFamily(value);
            if (!family) {
                diag(u"Family", u"getFamily: the answer is not a family"_s);
            }
        }
    }
    m_cachedFamily.set(family);
    co_return family;
}

// The new family comes with the 201 answer, so no second request is needed to fill the cache. A
// 201 whose body cannot be read is reported as Network and leaves the cache alone.
QCoro::Task<CreateFamilyResult> BackendFamilyService::createFamily(QString name)
{
    const auto failed = [](InviteError error) { return CreateFamilyResult { .error = std::move(error) }; };
    if (!m_requests.isSignedIn()) {
        co_return failed({ .kind = InviteErrorKind::SignedOut });
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/family"_s, Json { { "name", jsonString(name) } });
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    if (response.status != 201) {
        co_return failed(classifyError(response));
    }
    const std::optional<Json> body = jsonBody(response);
    std::optional<FamilyInfo> family = body ? readFamily(memberOrNull(*body, "family")) : std::nullopt;
    if (!family) {
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    // The cache takes a copy here and the result takes the value by move on the next line, so the
    // two must stay in this order.
    m_cachedFamily.set(family);
    co_return CreateFamilyResult { .family = std::move(family) };
}

// The texts are taken by value here and in the other coroutines on purpose. A coroutine keeps its
// own copy of a value parameter, while a reference could point to a caller's string that is gone
// by the time the answer arrives.
QCoro::Task<bool> BackendFamilyService::updateName(QString name)
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> asking = m_requests.patch(u"/v1/family"_s, Json { { "name", jsonString(name) } });
    const http::Response response = co_await std::move(asking);
    if (!response.ok() || response.status != 200) {
        co_return false;
    }
    // Reloaded so that the cache shows the name as the server stored it. The rename has already
    // succeeded, so the result stays true even if the reload does not.
    QCoro::Task<std::optional<FamilyInfo>> reloading = getFamily();
    (void)co_await std::move(reloading);
    co_return true;
}

// The cache is emptied only after the server confirms with 200; on failure the family stays as it
// was. No reload is needed, as the account has no group left to ask for.
QCoro::Task<bool> BackendFamilyService::deleteFamily()
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> asking = m_requests.remove(u"/v1/family"_s);
    const http::Response response = co_await std::move(asking);
    if (!response.ok() || response.status != 200) {
        co_return false;
    }
    m_cachedFamily.set(std::nullopt);
    co_return true;
}

QCoro::Task<JoinFamilyResult> BackendFamilyService::joinFamily(QString code)
{
    const auto failed = [](InviteError error) { return JoinFamilyResult { .error = std::move(error) }; };
    if (!m_requests.isSignedIn()) {
        co_return failed({ .kind = InviteErrorKind::SignedOut });
    }
    // The code is trimmed because pasted text often brings spaces or a line break with it. It
    // travels in the JSON body, so it needs no percent-encoding, unlike the code in
    // previewFamilyInvite.
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/family/join"_s, Json { { "inviteCode", jsonString(code.trimmed()) } });
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    if (response.status != 200) {
        co_return failed(classifyError(response));
    }
    const std::optional<Json> body = jsonBody(response);
    // The name is optional: a 200 whose object has no familyName is still a successful join, and
    // the caller gets none for it.
    std::optional<QString> familyName;
    if (!body || !body->is_object() || !readOptionalText(*body, "familyName", familyName)) {
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    // The joined family becomes the cached one before anyone is told.
    QCoro::Task<std::optional<FamilyInfo>> reloading = getFamily();
    (void)co_await std::move(reloading);
    co_return JoinFamilyResult { .success = true, .familyName = std::move(familyName) };
}

QCoro::Task<bool> BackendFamilyService::leaveFamily()
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/family/leave"_s, Json::object());
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Family", u"leave: "_s + response.errorText);
        co_return false;
    }
    if (response.status != 200) {
        co_return false;
    }
    // Clears the cache directly, as deleteFamily does, which tells listeners at once without
    // another request.
    m_cachedFamily.set(std::nullopt);
    co_return true;
}

QCoro::Task<bool> BackendFamilyService::removeMember(QString userId)
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    // The user id comes from data and becomes part of the path, hence segment. After a successful
    // removal the family is fetched again, because the answer to this request is not read for the
    // new member list.
    QCoro::Task<http::Response> asking = m_requests.remove(u"/v1/family/members/"_s + segment(userId));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Family", u"remove: "_s + response.errorText);
        co_return false;
    }
    if (response.status != 200) {
        co_return false;
    }
    QCoro::Task<std::optional<FamilyInfo>> reloading = getFamily();
    (void)co_await std::move(reloading);
    co_return true;
}

// None means either that the code was not renewed or that the new one could not be read from the
// answer. In the second case the reload below still brings the cache up to date.
QCoro::Task<std::optional<QString>> BackendFamilyService::regenerateInviteCode()
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/family/regenerate-code"_s, Json::object());
    const http::Response response = co_await std::move(asking);
    if (!response.ok() || response.status != 200) {
        co_return std::nullopt;
    }
    const std::optional<Json> body = jsonBody(response);
    QCoro::Task<std::optional<FamilyInfo>> reloading = getFamily();
    (void)co_await std::move(reloading);
    co_return body ? stringAt(*body, "inviteCode") : std::nullopt;
}

// Asks what a code leads to without joining, and changes nothing in the cache. The result holds a
// preview, an error or the unsupported mark; with the mark, joining is still possible but has to
// go ahead without a preview.
QCoro::Task<InvitePreviewResult> BackendFamilyService::previewFamilyInvite(QString code)
{
    if (!m_requests.isSignedIn()) {
        co_return InvitePreviewResult { .error = InviteErrorKind::SignedOut };
    }
    QCoro::Task<http::Response> asking = m_requests.get(u"/v1/family/invite/"_s + segment(code.trimmed()));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Family", u"previewInvite: "_s + response.errorText);
        co_return InvitePreviewResult { .error = InviteErrorKind::Network };
    }
    if (response.status == 200) {
        const std::optional<Json> body = jsonBody(response);
        std::optional<FamilyInvitePreview> preview = body ? readInvitePreview(memberOrNull(*body, "invite")) : std::nullopt;
        if (!preview) {
            diag(u"Family", u"previewInvite: the answer is not an invite"_s);
            co_return InvitePreviewResult { .error = InviteErrorKind::Network };
        }
        co_return InvitePreviewResult { .preview = std::move(preview) };
    }
    // A backend without previews answers an HTML page for the path; the screen then asks without one.
    if (response.status == 404 && !errorBody(response)) {
        co_return InvitePreviewResult { .unsupported = true };
    }
    co_return InvitePreviewResult { .error = classifyError(response).kind };
}

// Grants are not part of the cached family, so neither this nor revokeShare touches
// m_cachedFamily. A caller that shows grants has to fetch them again after true.
QCoro::Task<bool> BackendFamilyService::updateSharePermission(QString shareId, QString permission)
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> asking = m_requests.patch(u"/v1/family/shares/"_s + segment(shareId), Json { { "permission", jsonString(permission) } });
    const http::Response response = co_await std::move(asking);
    co_return response.ok() && response.status == 200;
}

// Creates a link through which others can work on the resource, and for lists makes sure the id is
// not one that other accounts use too. The id actually shared may differ from resourceId, so
// callers must go on with the resourceId of the returned link.
QCoro::Task<std::optional<ShareLinkInfo>> BackendFamilyService::createCollabLink(
    QString resourceType, QString resourceId, QString permission, std::optional<Json> snapshot)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    const bool list = resourceType == shoppingListResource;
    // Starts as the given id and may change twice below. The request lambda reads it by reference,
    // so it sends whichever id is current when it is called.
    QString sharedId = resourceId;
    // The seeded default list has the same id on every account; it is shared under the account's own.
    if (list && m_rekeying && SeededDefaults::seedIdOf(resourceId) == u"list_default"_s && !resourceId.contains(u'~') && !m_rekeying->isCollab(resourceId)) {
        // When the rekeying gives no new id, the request goes out under the old one, and a refusal
        // for a taken id is then handled after the answer.
        QCoro::Task<std::optional<QString>> rekeying = m_rekeying->rekeyList(resourceId);
        if (const std::optional<QString> own = co_await std::move(rekeying)) {
            sharedId = *own;
        }
    }
    const auto request = [&] {
        Json body = Json::object();
        body["resourceType"] = jsonString(resourceType);
        body["resourceId"] = jsonString(sharedId);
        body["kind"] = "collab";
        body["permission"] = jsonString(permission);
        // The snapshot is copied and not moved, because request may run a second time and must
        // send the same content again.
        if (snapshot) {
            body["snapshot"] = *snapshot;
        }
        return m_requests.post(u"/v1/share"_s, std::move(body));
    };
    QCoro::Task<http::Response> asking = request();
    http::Response response = co_await std::move(asking);
    if (response.ok() && list && response.status == 409 && m_rekeying) {
        const std::optional<Json> refusal = errorBody(response);
        if (refusal && stringAt(*refusal, "error") == u"list_id_taken"_s) {
            // Another account holds this id: once more under a new id, if there is one.
            QCoro::Task<std::optional<QString>> rekeying = m_rekeying->rekeyList(sharedId);
            const std::optional<QString> other = co_await std::move(rekeying);
            // One retry at most, and only with an id that really differs, since the same id would
            // be refused again. If the second answer is also a 409, it ends in the status check
            // below like any other refusal.
            if (other && *other != sharedId) {
                sharedId = *other;
                QCoro::Task<http::Response> again = request();
                response = co_await std::move(again);
            }
        }
    }
    if (!response.ok()) {
        diag(u"Share", u"createCollabLink: "_s + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 201) {
        diag(u"Share", u"createCollabLink failed: "_s + parseError(response));
        co_return std::nullopt;
    }
    const std::optional<Json> answer = jsonBody(response);
    std::optional<ShareLinkInfo> link = answer ? readShareLink(*answer) : std::nullopt;
    if (!link) {
        diag(u"Share", u"createCollabLink: the answer is not a link"_s);
        co_return std::nullopt;
    }
    // Whatever resourceId the server sent is replaced by the id that was shared, so the caller
    // learns of a rekeying even when the answer does not mention the id.
    link->resourceId = sharedId;
    co_return link;
}

// Joins a collaborative share. The failures differ for the caller: SignedOut before anything is
// sent, Network for no answer or an unreadable one, and otherwise the reason for the refusal.
QCoro::Task<JoinShareResult> BackendFamilyService::joinShareLink(QString code)
{
    const auto failed = [](InviteError error) { return JoinShareResult { .error = std::move(error) }; };
    if (!m_requests.isSignedIn()) {
        co_return failed({ .kind = InviteErrorKind::SignedOut });
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/share/"_s + segment(code) + u"/join"_s, Json::object());
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Share", u"join: "_s + response.errorText);
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    if (response.status != 200) {
        // This has to come before classifyError, which has no case for a bare 400 and would call
        // it Other.
        diag(u"Share", u"join failed ("_s + QString::number(response.status) + u"): "_s + parseError(response));
        // A one-time copy has nothing to join.
        if (response.status == 400) {
            co_return failed({ .kind = InviteErrorKind::NotCollab });
        }
        co_return failed(classifyError(response));
    }
    const std::optional<Json> answer = jsonBody(response);
    std::optional<ShareJoinInfo> joined = answer ? readShareJoin(*answer) : std::nullopt;
    if (!joined) {
        diag(u"Share", u"join: the answer is not a joined share"_s);
        co_return failed({ .kind = InviteErrorKind::Network });
    }
    co_return JoinShareResult { .joined = std::move(joined) };
}

namespace {

// What the probe reads of an answer at most.
constexpr qint64 probeBodyBytes = 16 * 1024;

} // namespace

// Does not look at the sign-in, so it can check a code before there is an account. Any status
// counts as an answer, a 404 included; none means that no probe client is attached or that no
// answer came.
QCoro::Task<std::optional<int>> BackendFamilyService::probeShareCode(QString code)
{
    if (!m_anonymous) {
        co_return std::nullopt;
    }
    http::Request request;
    request.url = QUrl(m_baseUrl + u"/v1/share/"_s + segment(code));
    request.deadline = m_probeTimeout;
    // Only the status is wanted, and no credentials go along. The short refusals are read to their
    // end; stopping the transfer of an answer that has already arrived whole makes Qt's reply report
    // its end twice. A share's own data is cut off unread.
    request.maxBodyBytes = probeBodyBytes;
    request.overflow = http::Request::Overflow::Cut;
    QCoro::Task<http::Response> asking = m_anonymous->send(std::move(request));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Share", u"probe: "_s + response.errorText);
        co_return std::nullopt;
    }
    co_return response.status;
}

QCoro::Task<ShareRead> BackendFamilyService::readShare(QString code)
{
    // Built by the share viewer's step.
    Q_UNUSED(code);
    co_return ShareRead {};
}

// The namespace is spelled out because inside this member the plain name finds the member itself,
// which takes two arguments, and not the free function with three.
std::optional<QUrl> BackendFamilyService::sharePhotoAddress(const QString &code, const QString &path) const
{
    return family::sharePhotoAddress(m_baseUrl, code, path);
}

bool FamilyMemberInfo::isOwner() const
{
    return role == ownerRole;
}

// Prefers the name, then the part of the email before the "@", so "ana@host" shows as "ana". An
// email text without "@" is shown whole.
QString FamilyMemberInfo::displayName() const
{
    if (name) {
        return *name;
    }
    if (email) {
        const qsizetype at = email->indexOf(u'@');
        return at < 0 ? *email : email->left(at);
    }
    return u"Unknown"_s;
}

// Judged by the role the backend gave this account, not by comparing ownerId with a user id, which
// this type does not hold.
bool FamilyInfo::isOwner() const
{
    return myRole == ownerRole;
}

// The owner counts as an admin too, so a check for admin rights does not need to ask isOwner as
// well.
bool FamilyInfo::isAdmin() const
{
    return myRole == adminRole || isOwner();
}

// Keeps the order of members and returns copies. An id that is not in the family leaves nobody
// out.
QList<FamilyMemberInfo> FamilyInfo::otherMembers(const QString &userId) const
{
    QList<FamilyMemberInfo> others;
    for (const FamilyMemberInfo &member : members) {
        if (member.userId != userId) {
            others.append(member);
        }
    }
    return others;
}

// The code is encoded as one segment, so a character such as "/" or "#" in it cannot change where
// the link leads.
QString FamilyInfo::shareLink() const
{
    return u"https://"_s + buildsettings::webDomain + u"/family/join/"_s + segment(inviteCode);
}

// Fetches the grants in both directions. The failed mark separates "could not be loaded" from "no
// grants", which two empty lists alone would not show.
QCoro::Task<AllShares> BackendFamilyService::getAllShares()
{
    AllShares none { .failed = true };
    if (!m_requests.isSignedIn()) {
        co_return none;
    }
    QCoro::Task<http::Response> asking = m_requests.get(u"/v1/family/shares"_s);
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Family", u"getAllShares: "_s + response.errorText);
        co_return none;
    }
    if (response.status != 200) {
        co_return none;
    }
    const std::optional<Json> body = jsonBody(response);
    std::optional<QList<FamilyShareInfo>> granted;
    std::optional<QList<FamilyShareInfo>> received;
    if (body && body->is_object()) {
        // A missing list reads as null, which readShareList refuses. Both lists must therefore be
        // in the answer, even if empty, or the whole result is marked failed.
        granted = readShareList(body->value("granted", Json()));
        received = readShareList(body->value("received", Json()));
    }
    if (!granted || !received) {
        diag(u"Family", u"getAllShares: the answer is not a listing of grants"_s);
        co_return none;
    }
    co_return AllShares { .granted = std::move(*granted), .received = std::move(*received) };
}

// Unlike getAllShares this has no failed mark: an empty list may mean that there are no grants,
// that the account is signed out or that the request failed.
QCoro::Task<QList<FamilyShareInfo>> BackendFamilyService::getSharesForResource(QString resourceType, QString resourceId)
{
    if (!m_requests.isSignedIn()) {
        co_return {};
    }
    // The two ids are encoded separately and the "/" between them is added outside, so it stays a
    // separator while a "/" within either id does not.
    QCoro::Task<http::Response> asking = m_requests.get(u"/v1/family/shares/"_s + segment(resourceType) + u'/' + segment(resourceId));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Family", u"getShares: "_s + response.errorText);
        co_return {};
    }
    if (response.status != 200) {
        co_return {};
    }
    const std::optional<Json> body = jsonBody(response);
    std::optional<QList<FamilyShareInfo>> shares;
    if (body && body->is_object()) {
        shares = readShareList(body->value("shares", Json()));
    }
    if (!shares) {
        diag(u"Family", u"getShares: the answer is not a listing of grants"_s);
        co_return {};
    }
    co_return *shares;
}

QCoro::Task<bool> BackendFamilyService::revokeShare(QString shareId)
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> asking = m_requests.remove(u"/v1/family/shares/"_s + segment(shareId));
    const http::Response response = co_await std::move(asking);
    co_return response.ok() && response.status == 200;
}

// Creates a link without the "kind" and "permission" that createCollabLink sends, and uses the id
// as given, with no rekeying and no retry. The caller sets the timeout for this one request.
QCoro::Task<std::optional<ShareLinkInfo>> BackendFamilyService::createShareLink(
    QString resourceType, QString resourceId, std::optional<Json> snapshot, std::chrono::milliseconds timeout)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    Json body = Json::object();
    body["resourceType"] = jsonString(resourceType);
    body["resourceId"] = jsonString(resourceId);
    if (snapshot) {
        // Moving is right here, unlike in createCollabLink, because this body is built and sent
        // only once.
        body["snapshot"] = std::move(*snapshot);
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/share"_s, std::move(body), timeout);
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Share", u"createLink: "_s + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 201) {
        co_return std::nullopt;
    }
    const std::optional<Json> answer = jsonBody(response);
    std::optional<ShareLinkInfo> link = answer ? readShareLink(*answer) : std::nullopt;
    if (!link) {
        diag(u"Share", u"createLink: the answer is not a link"_s);
    }
    co_return link;
}

namespace {

// The object a path answers with 200, or none with the reason logged under the part's tag and the
// path's own word.
std::optional<Json> objectAnswer(const http::Response &response, QStringView tag, QStringView step)
{
    if (!response.ok()) {
        // The % operator joins the views and the text into one string in a single step; tag and
        // step are views, so the characters behind them must last through this call.
        diag(tag, step % u": "_s % response.errorText);
        return std::nullopt;
    }
    // A refused status is the server's answer, not a failure worth a line.
    if (response.status != 200) {
        return std::nullopt;
    }
    std::optional<Json> body = jsonBody(response);
    if (!body || !body->is_object()) {
        diag(tag, step % u": the answer is not an object"_s);
        return std::nullopt;
    }
    return body;
}

} // namespace

// Returns the server's object unread, leaving its meaning to the caller. Without a cursor the
// "since" parameter is left out altogether.
QCoro::Task<std::optional<Json>> BackendFamilyService::collabPull(std::optional<QString> cursor)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    QString path = u"/v1/collab/pull"_s;
    if (cursor) {
        // The cursor is encoded because a "+" or "&" in it would otherwise be read as part of the
        // query syntax; "+" is sent as "%2B".
        path += u"?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(*cursor));
    }
    QCoro::Task<http::Response> asking = m_requests.get(std::move(path));
    const http::Response response = co_await std::move(asking);
    co_return objectAnswer(response, u"Collab", u"pull");
}

// items comes before lists, and both are Json, so swapped arguments would compile and send each
// under the other's key. Both members are sent even when empty; "since" is sent only with a
// cursor.
QCoro::Task<std::optional<Json>> BackendFamilyService::collabPush(Json items, Json lists, std::optional<QString> cursor)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    Json body = Json::object();
    if (cursor) {
        body["since"] = jsonString(*cursor);
    }
    body["lists"] = std::move(lists);
    body["items"] = std::move(items);
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/collab/push"_s, std::move(body));
    const http::Response response = co_await std::move(asking);
    co_return objectAnswer(response, u"Collab", u"push");
}

// Does not use objectAnswer because two cases differ: a refused status is logged with its reason,
// and a 200 without a readable object still counts as success and gives an empty object. Callers
// can thus take none as "not delivered".
QCoro::Task<std::optional<Json>> BackendFamilyService::collabCookbookPush(QList<Json> recipes)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    Json body = Json::object();
    // rows refers to the array inside body, so all recipes must be added before body is moved into
    // the request.
    Json &rows = body["recipes"] = Json::array();
    for (Json &recipe : recipes) {
        rows.push_back(std::move(recipe));
    }
    QCoro::Task<http::Response> asking = m_requests.post(u"/v1/collab/cookbook-push"_s, std::move(body));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        diag(u"Collab", u"cookbook-push: "_s + response.errorText);
        co_return std::nullopt;
    }
    // Parsed before the status is checked because both paths use it: the error text of a refusal
    // and the object of a success.
    std::optional<Json> answer = jsonBody(response);
    if (response.status != 200) {
        QString error = u"Request failed"_s;
        if (answer && answer->is_object()) {
            error = stringAt(*answer, "error").value_or(u"Unknown error"_s);
        }
        diag(u"Collab", u"cookbook-push failed: "_s + error);
        co_return std::nullopt;
    }
    // The server took the recipes once it answers 200; what it says besides is not needed.
    co_return answer && answer->is_object() ? std::move(*answer) : Json::object();
}

QCoro::Task<std::optional<Json>> BackendFamilyService::getSharedContent(std::optional<QDateTime> since)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    QString path = u"/v1/family/shared"_s;
    if (since) {
        // Converted to UTC first so that the text ends in "Z" and names the same instant whatever
        // zone the value was in. Milliseconds are kept, so the time is not rounded down to the
        // whole second.
        path += u"?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(since->toUTC().toString(Qt::ISODateWithMs)));
    }
    QCoro::Task<http::Response> asking = m_requests.get(path);
    const http::Response response = co_await std::move(asking);
    co_return objectAnswer(response, u"Family", u"getSharedContent");
}

// Leaves a cookbook by finding the grants this account received for it and removing each. True
// means that none is left to remove, so it is also the result when no grant matches or when
// "received" is absent.
QCoro::Task<bool> BackendFamilyService::leaveSharedResource(QString cookbookId)
{
    if (!m_requests.isSignedIn()) {
        co_return false;
    }
    QCoro::Task<http::Response> listing = m_requests.get(u"/v1/family/shares"_s);
    const http::Response response = co_await std::move(listing);
    if (!response.ok()) {
        diag(u"Family", u"leaveSharedResource: "_s + response.errorText);
        co_return false;
    }
    if (response.status != 200) {
        co_return false;
    }
    // Read on its own rather than as a listing: one grant this client cannot read must not keep the
    // account in a cookbook it wants to leave.
    const std::optional<Json> body = jsonBody(response);
    const Json &received = body ? memberOrNull(*body, "received") : memberOrNull(Json::object(), "received");
    if (!body || !body->is_object() || !(received.is_null() || received.is_array())) {
        diag(u"Family", u"leaveSharedResource: the answer is not a listing of grants"_s);
        co_return false;
    }
    QStringList grantIds;
    if (received.is_array()) {
        for (const Json &grant : received) {
            const std::optional<QString> id = stringAt(grant, "id");
            // Entries that are not objects, have no id or belong to another resource are passed
            // over. Both type and id must match, so a list with the same id as the cookbook is not
            // left by mistake.
            if (grant.is_object() && id && stringAt(grant, "resourceType") == cookbookResource && stringAt(grant, "resourceId") == cookbookId) {
                grantIds.append(*id);
            }
        }
    }
    // The grants are removed one after another, stopping at the first failure. Those removed by
    // then stay removed; calling again starts from a fresh listing and goes on with what remains.
    for (const QString &grantId : std::as_const(grantIds)) {
        QCoro::Task<http::Response> removing = m_requests.remove(u"/v1/family/shares/"_s + segment(grantId));
        const http::Response removed = co_await std::move(removing);
        if (!removed.ok()) {
            diag(u"Family", u"leaveSharedResource: "_s + removed.errorText);
            co_return false;
        }
        // A grant already gone is as good as one removed now.
        if (removed.status != 200 && removed.status != 404) {
            co_return false;
        }
    }
    co_return true;
}

} // namespace bw::family
