#include "app/services/family/familyservice.h"

#include "app/services/account/accountrequests.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QStringBuilder>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::family {

namespace {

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
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    return std::move(parsed.value);
}

} // namespace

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

std::optional<ShareLinkInfo> readShareLink(const Json &answer)
{
    const std::optional<QString> code = stringAt(answer, "code");
    const std::optional<QString> url = stringAt(answer, "url");
    const std::optional<QString> expires = stringAt(answer, "expiresAt");
    if (!code || !url || !expires) {
        return std::nullopt;
    }
    const QDateTime expiresAt = QDateTime::fromString(*expires, Qt::ISODateWithMs);
    if (!expiresAt.isValid()) {
        return std::nullopt;
    }
    if (answer.contains("resourceType") && !answer.at("resourceType").is_string()) {
        return std::nullopt;
    }
    return ShareLinkInfo { .code = *code, .url = *url, .resourceId = stringAt(answer, "resourceId").value_or(QString()), .expiresAt = expiresAt };
}

BackendFamilyService::BackendFamilyService(account::AccountRequests &requests) : m_requests(requests)
{
}

void BackendFamilyService::attachProbe(http::HttpClient &anonymous, QString baseUrl, std::chrono::milliseconds timeout)
{
    m_anonymous = &anonymous;
    m_baseUrl = std::move(baseUrl);
    m_probeTimeout = timeout;
}

void BackendFamilyService::attachListRekeying(ListRekeying &rekeying)
{
    m_rekeying = &rekeying;
}

CachedFamily &BackendFamilyService::cachedFamily()
{
    return m_cachedFamily;
}

void CachedFamily::set(std::optional<FamilyInfo> family)
{
    if (family == m_value) {
        return;
    }
    m_value = std::move(family);
    Q_EMIT changed();
}

// INTERFACE STUBS: the group operations and the rest of the grants are built on the service's branch.
QCoro::Task<std::optional<FamilyInfo>> BackendFamilyService::getFamily()
{
    co_return std::nullopt;
}
QCoro::Task<CreateFamilyResult> BackendFamilyService::createFamily(QString)
{
    co_return CreateFamilyResult { .error = InviteError { .kind = InviteErrorKind::Network } };
}
QCoro::Task<bool> BackendFamilyService::updateName(QString)
{
    co_return false;
}
QCoro::Task<bool> BackendFamilyService::deleteFamily()
{
    co_return false;
}
QCoro::Task<JoinFamilyResult> BackendFamilyService::joinFamily(QString)
{
    co_return JoinFamilyResult { .error = InviteError { .kind = InviteErrorKind::Network } };
}
QCoro::Task<bool> BackendFamilyService::leaveFamily()
{
    co_return false;
}
QCoro::Task<bool> BackendFamilyService::removeMember(QString)
{
    co_return false;
}
QCoro::Task<std::optional<QString>> BackendFamilyService::regenerateInviteCode()
{
    co_return std::nullopt;
}
QCoro::Task<InvitePreviewResult> BackendFamilyService::previewFamilyInvite(QString)
{
    co_return InvitePreviewResult { .error = InviteErrorKind::Network };
}
QCoro::Task<bool> BackendFamilyService::updateSharePermission(QString, QString)
{
    co_return false;
}
QCoro::Task<std::optional<ShareLinkInfo>> BackendFamilyService::createCollabLink(QString, QString, QString, std::optional<Json>)
{
    co_return std::nullopt;
}
QCoro::Task<JoinShareResult> BackendFamilyService::joinShareLink(QString)
{
    co_return JoinShareResult { .error = InviteError { .kind = InviteErrorKind::Network } };
}
QCoro::Task<std::optional<int>> BackendFamilyService::probeShareCode(QString)
{
    co_return std::nullopt;
}
bool FamilyMemberInfo::isOwner() const
{
    return role == ownerRole;
}
QString FamilyMemberInfo::displayName() const
{
    return name.value_or(u"Unknown"_s);
}
bool FamilyInfo::isOwner() const
{
    return myRole == ownerRole;
}
bool FamilyInfo::isAdmin() const
{
    return myRole == adminRole || isOwner();
}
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
QString FamilyInfo::shareLink() const
{
    return u"https://example/family/join/"_s + inviteCode;
}
// END INTERFACE STUBS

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
        granted = readShareList(body->value("granted", Json()));
        received = readShareList(body->value("received", Json()));
    }
    if (!granted || !received) {
        diag(u"Family", u"getAllShares: the answer is not a listing of grants"_s);
        co_return none;
    }
    co_return AllShares { .granted = std::move(*granted), .received = std::move(*received) };
}

QCoro::Task<QList<FamilyShareInfo>> BackendFamilyService::getSharesForResource(QString resourceType, QString resourceId)
{
    if (!m_requests.isSignedIn()) {
        co_return {};
    }
    QCoro::Task<http::Response> asking = m_requests.get(u"/v1/family/shares/"_s + resourceType + u'/' + resourceId);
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
    QCoro::Task<http::Response> asking = m_requests.remove(u"/v1/family/shares/"_s + QString::fromLatin1(QUrl::toPercentEncoding(shareId)));
    const http::Response response = co_await std::move(asking);
    co_return response.ok() && response.status == 200;
}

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
        diag(tag, step % u": "_s % response.errorText);
        return std::nullopt;
    }
    if (response.status != 200) {
        diag(tag, step % u": the server answered "_s % QString::number(response.status));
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

QCoro::Task<std::optional<Json>> BackendFamilyService::collabPull(std::optional<QString> cursor)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    QString path = u"/v1/collab/pull"_s;
    if (cursor) {
        path += u"?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(*cursor));
    }
    QCoro::Task<http::Response> asking = m_requests.get(std::move(path));
    const http::Response response = co_await std::move(asking);
    co_return objectAnswer(response, u"Collab", u"pull");
}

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

QCoro::Task<std::optional<Json>> BackendFamilyService::collabCookbookPush(QList<Json> recipes)
{
    if (!m_requests.isSignedIn()) {
        co_return std::nullopt;
    }
    Json body = Json::object();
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
        path += u"?since="_s + QString::fromLatin1(QUrl::toPercentEncoding(since->toUTC().toString(Qt::ISODateWithMs)));
    }
    QCoro::Task<http::Response> asking = m_requests.get(path);
    const http::Response response = co_await std::move(asking);
    co_return objectAnswer(response, u"Family", u"getSharedContent");
}

QCoro::Task<bool> BackendFamilyService::leaveSharedResource(QString cookbookId)
{
    QCoro::Task<AllShares> listing = getAllShares();
    const AllShares shares = co_await std::move(listing);
    if (shares.failed) {
        co_return false;
    }
    for (const FamilyShareInfo &grant : shares.received) {
        if (!grant.isCookbook() || grant.resourceId != cookbookId) {
            continue;
        }
        QCoro::Task<http::Response> removing = m_requests.remove(u"/v1/family/shares/"_s + QString::fromLatin1(QUrl::toPercentEncoding(grant.id)));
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
