#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw::account {
class AccountRequests;
}

namespace bw::family {

// The resource types of grants and links.
inline constexpr QStringView cookbookResource = u"cookbook";
inline constexpr QStringView shoppingListResource = u"shopping_list";

// One grant of access to a cookbook or a shopping list, as the backend lists it; every person field
// may be absent.
struct FamilyShareInfo
{
    QString id;
    QString resourceType;
    QString resourceId;
    QString permission;
    std::optional<QString> ownerName;
    std::optional<QString> ownerAvatarUrl;
    std::optional<QString> sharedWithName;
    std::optional<QString> sharedWithEmail;
    std::optional<QString> sharedWithAvatarUrl;

    [[nodiscard]] bool isCookbook() const
    {
        return resourceType == cookbookResource;
    }

    friend bool operator==(const FamilyShareInfo &, const FamilyShareInfo &) = default;
};

// Every grant of the signed-in account: those it made and those it received.
struct AllShares
{
    QList<FamilyShareInfo> granted;
    QList<FamilyShareInfo> received;
    // The listing could not be had (signed out, no answer, a refused status, an unreadable answer);
    // both lists are then empty. Callers that keep what they read must not keep such an answer.
    bool failed = false;
};

// A created share link.
struct ShareLinkInfo
{
    QString code;
    // The web address to hand out.
    QString url;
    // Empty when the answer named none.
    QString resourceId;
    QDateTime expiresAt;
};

// The family sharing of cookbooks and shopping lists with the backend. Signed out, nothing is asked
// and every call answers its empty result; no call throws.
class FamilyService
{
public:
    virtual ~FamilyService() = default;

    [[nodiscard]] virtual QCoro::Task<AllShares> getAllShares() = 0;
    // The grants of one resource; empty on any failure.
    [[nodiscard]] virtual QCoro::Task<QList<FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) = 0;
    // True once the server removed the grant.
    [[nodiscard]] virtual QCoro::Task<bool> revokeShare(QString shareId) = 0;
    // A one-time link to a copy of the resource (the snapshot, when given); none on any failure. The
    // time-out bounds the whole exchange.
    [[nodiscard]] virtual QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(
        QString resourceType, QString resourceId, std::optional<Json> snapshot, std::chrono::milliseconds timeout)
        = 0;

    // The family content and the edits of shared cookbooks, which the sync run exchanges. Each answers
    // nothing (false) on any failure and logs it.
    // Sends the recipes edited here to their cookbooks' owners; the decoded answer.
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> collabCookbookPush(QList<Json> recipes) = 0;
    // Everything other accounts of the family share with this one, changed after since (all of it
    // without one); the decoded answer.
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime> since) = 0;
    // Removes every grant of the cookbook that this account received; true once all are gone.
    [[nodiscard]] virtual QCoro::Task<bool> leaveSharedResource(QString cookbookId) = 0;
};

// The service over the account's authorised requests.
class BackendFamilyService final : public FamilyService
{
public:
    // The requests must outlive the service.
    explicit BackendFamilyService(account::AccountRequests &requests);

    [[nodiscard]] QCoro::Task<AllShares> getAllShares() override;
    [[nodiscard]] QCoro::Task<QList<FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) override;
    [[nodiscard]] QCoro::Task<bool> revokeShare(QString shareId) override;
    [[nodiscard]] QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(
        QString resourceType, QString resourceId, std::optional<Json> snapshot, std::chrono::milliseconds timeout) override;

    // The exchange of collaborative shopping lists. Each answers the server's JSON object, or none when
    // signed out, on a failed request (logged "[Collab] pull: " or "[Collab] push: "), a status other
    // than 200 or an answer that is no object. The cursor is the server's own text, sent back as it
    // came.
    [[nodiscard]] QCoro::Task<std::optional<Json>> collabPull(std::optional<QString> cursor);
    // Sends {"since" (only with a cursor), "lists", "items"}, in this order.
    [[nodiscard]] QCoro::Task<std::optional<Json>> collabPush(Json items, Json lists, std::optional<QString> cursor);
    [[nodiscard]] QCoro::Task<std::optional<Json>> collabCookbookPush(QList<Json> recipes) override;
    [[nodiscard]] QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime> since) override;
    [[nodiscard]] QCoro::Task<bool> leaveSharedResource(QString cookbookId) override;

private:
    account::AccountRequests &m_requests;
};

// Reads a listing's grants: nothing when the value is not an array or an element is not an object
// holding the four required texts (one bad grant spoils the listing, so no list shows half its people).
[[nodiscard]] std::optional<QList<FamilyShareInfo>> readShareList(const Json &array);
// Reads a created link: nothing without the code, the address or a readable expiry.
[[nodiscard]] std::optional<ShareLinkInfo> readShareLink(const Json &answer);

} // namespace bw::family
