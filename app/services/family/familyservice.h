#pragma once

#include "app/services/family/sharephoto.h"
#include "app/utils/json.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw::account {
class AccountRequests;
}

namespace bw::http {
class HttpClient;
struct Response;
} // namespace bw::http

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

// Why a family or share request was refused. Only compared with each other.
enum class InviteErrorKind {
    // No account is signed in; nothing was sent.
    SignedOut,
    // The backend refused the session (401).
    SessionExpired,
    // No usable answer: the request failed, timed out, or its answer was unreadable.
    Network,
    // The code or the shared resource does not exist (any more).
    NotFound,
    FamilyFull,
    AlreadyInFamily,
    // A share link that cannot be joined as a collaboration (a one-time copy).
    NotCollab,
    Other,
};

// A refusal as the screens read it: the kind, and the backend's own error text when it sent one.
struct InviteError
{
    InviteErrorKind kind = InviteErrorKind::Other;
    std::optional<QString> message;

    friend bool operator==(const InviteError &, const InviteError &) = default;
};

// The roles of a family's members.
inline constexpr QStringView ownerRole = u"owner";
inline constexpr QStringView adminRole = u"admin";
inline constexpr QStringView memberRole = u"member";

// The seats of a family when the answer names none.
inline constexpr int defaultMaxMembers = 5;

struct FamilyMemberInfo
{
    QString userId;
    std::optional<QString> name;
    std::optional<QString> email;
    // A web address of the member's picture, as the answer gave it (the screens decide whether to load it).
    std::optional<QString> avatarUrl;
    QString role = memberRole.toString();

    [[nodiscard]] bool isOwner() const;
    // The name when present (also an empty one), else the e-mail's part before its first "@" (the whole
    // address without one), else "Unknown".
    [[nodiscard]] QString displayName() const;

    friend bool operator==(const FamilyMemberInfo &, const FamilyMemberInfo &) = default;
};

struct FamilyInfo
{
    QString id;
    QString name;
    QString ownerId;
    QString inviteCode;
    int maxMembers = defaultMaxMembers;
    // The signed-in account's role in this family.
    QString myRole = memberRole.toString();
    QList<FamilyMemberInfo> members;

    [[nodiscard]] bool isOwner() const;
    // An admin or the owner.
    [[nodiscard]] bool isAdmin() const;
    // The members other than the given account, in order.
    [[nodiscard]] QList<FamilyMemberInfo> otherMembers(const QString &userId) const;
    // The invite link: "https://<web domain>/family/join/<code>", the code percent-encoded as one segment
    // (which changes nothing for the codes the backend hands out).
    [[nodiscard]] QString shareLink() const;

    friend bool operator==(const FamilyInfo &, const FamilyInfo &) = default;
};

// What an invite code's family looks like before joining; every value may be absent from the answer.
struct FamilyInvitePreview
{
    QString familyName;
    std::optional<QString> ownerName;
    std::optional<QString> ownerAvatarUrl;
    int memberCount = 0;
    int maxMembers = defaultMaxMembers;
    // Without it in the answer: memberCount >= maxMembers.
    bool isFull = false;
    // The signed-in account already belongs to this family.
    bool alreadyMember = false;
    // The name of another family the account belongs to.
    std::optional<QString> currentFamilyName;

    friend bool operator==(const FamilyInvitePreview &, const FamilyInvitePreview &) = default;
};

// createFamily: the family, or why not.
struct CreateFamilyResult
{
    std::optional<FamilyInfo> family;
    std::optional<InviteError> error;

    [[nodiscard]] bool success() const
    {
        return family.has_value();
    }
};

// joinFamily: the joined family's name as the answer gave it (success without one is possible), or why not.
struct JoinFamilyResult
{
    bool success = false;
    std::optional<QString> familyName;
    std::optional<InviteError> error;
};

// previewFamilyInvite: exactly one of a preview, "the backend offers no previews" and an error.
struct InvitePreviewResult
{
    std::optional<FamilyInvitePreview> preview;
    bool unsupported = false;
    std::optional<InviteErrorKind> error;
};

// A joined share link.
struct ShareJoinInfo
{
    QString resourceId;
    QString permission = QStringLiteral("read");
    // The joining account owns the resource itself (only when the answer said exactly true).
    bool owner = false;

    friend bool operator==(const ShareJoinInfo &, const ShareJoinInfo &) = default;
};

struct JoinShareResult
{
    std::optional<ShareJoinInfo> joined;
    std::optional<InviteError> error;
};

// What the anonymous read of a share code found. Content holds the decoded object (or null); every
// other outcome holds nothing.
struct ShareRead
{
    enum class Outcome {
        Content,
        // 404 or 410.
        Expired,
        // Any other status.
        Failed,
        // No answer within the time limit, a closed port, a body over the cap or not a JSON object.
        NoConnection,
    };
    Outcome outcome = Outcome::NoConnection;
    Json data;
};

// The family of the last successful load, which the settings' family tile and the family screens read.
// Replaced by every getFamily (none when it fails in any way), set by createFamily, cleared by a
// successful leaveFamily or deleteFamily. Nothing keeps it across runs.
class CachedFamily final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<FamilyInfo> &value() const
    {
        return m_value;
    }
    // Notifies only on a change.
    void set(std::optional<FamilyInfo> family);

Q_SIGNALS:
    void changed();

private:
    std::optional<FamilyInfo> m_value;
};

// The family group: one owner, admins and members who share cookbooks, lists and meal plans. Signed
// out, nothing is sent (SignedOut, false or none); no call throws.
class FamilyGroup
{
public:
    virtual ~FamilyGroup() = default;

    [[nodiscard]] virtual CachedFamily &cachedFamily() = 0;

    // The account's family (stored as the cached family), none without one or on any failure.
    [[nodiscard]] virtual QCoro::Task<std::optional<FamilyInfo>> getFamily() = 0;
    // The name is sent as given (the screens trim it).
    [[nodiscard]] virtual QCoro::Task<CreateFamilyResult> createFamily(QString name) = 0;
    // True once renamed and reloaded.
    [[nodiscard]] virtual QCoro::Task<bool> updateName(QString name) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> deleteFamily() = 0;
    // The code is trimmed here; on success the family is reloaded first.
    [[nodiscard]] virtual QCoro::Task<JoinFamilyResult> joinFamily(QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> leaveFamily() = 0;
    // True once removed and reloaded.
    [[nodiscard]] virtual QCoro::Task<bool> removeMember(QString userId) = 0;
    // The new code (as the answer gave it) after a reload; none on failure.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> regenerateInviteCode() = 0;
    [[nodiscard]] virtual QCoro::Task<InvitePreviewResult> previewFamilyInvite(QString code) = 0;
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
    // True once the server took the grant's new permission.
    [[nodiscard]] virtual QCoro::Task<bool> updateSharePermission(QString shareId, QString permission) = 0;
    // A live invitation to the cookbook or list; the link's resourceId is the id actually shared (a
    // default list is shared under its account's own id, which the caller adopts). None on any failure.
    [[nodiscard]] virtual QCoro::Task<std::optional<ShareLinkInfo>> createCollabLink(
        QString resourceType, QString resourceId, QString permission, std::optional<Json> snapshot)
        = 0;
    [[nodiscard]] virtual QCoro::Task<JoinShareResult> joinShareLink(QString code) = 0;
    // The status the backend answers for a share code, asked without credentials (200 and 410 are
    // share codes, 404 may be a family code); none when no answer came in time.
    [[nodiscard]] virtual QCoro::Task<std::optional<int>> probeShareCode(QString code) = 0;
    // What a share link holds, read without credentials within 15 s and 4 MiB.
    [[nodiscard]] virtual QCoro::Task<ShareRead> readShare(QString code) = 0;
    // The address of a photo of the link's copy (a server photo path), or none for a path of any other
    // form; no request is made for it.
    [[nodiscard]] virtual std::optional<QUrl> sharePhotoAddress(const QString &code, const QString &path) const = 0;

    // The family content and the edits of shared cookbooks, which the sync run exchanges. Each answers
    // nothing (false) on any failure and logs a failed request or an unreadable answer (the push also a refusal).
    // Sends the recipes edited here to their cookbooks' owners; the decoded answer.
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> collabCookbookPush(QList<Json> recipes) = 0;
    // Everything other accounts of the family share with this one, changed after since (all of it
    // without one); the decoded answer.
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime> since) = 0;
    // Removes every grant of the cookbook that this account received; true once all are gone.
    [[nodiscard]] virtual QCoro::Task<bool> leaveSharedResource(QString cookbookId) = 0;
};

// What a collaboration link of a shopping list needs of the collaboration service and the sync
// engine, which sit above this client.
class ListRekeying
{
public:
    virtual ~ListRekeying() = default;

    [[nodiscard]] virtual bool isCollab(const QString &listId) const = 0;
    // The list's id of the signed-in account, or none (see sync::SyncService::rekeyList).
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> rekeyList(QString listId) = 0;
};

// The service over the account's authorised requests: the program's one family client.
class BackendFamilyService final : public FamilyService, public FamilyGroup
{
public:
    // The requests must outlive the service.
    explicit BackendFamilyService(account::AccountRequests &requests);
    // The probe of share codes goes through this client to the base address, without credentials,
    // within the time-out; without it, every probe answers none. The client must outlive the service.
    void attachProbe(http::HttpClient &anonymous, QString baseUrl, std::chrono::milliseconds timeout = probeTimeout);
    // Without it, a list is shared under the id it has. It must outlive the service.
    void attachListRekeying(ListRekeying &rekeying);

    static constexpr std::chrono::milliseconds probeTimeout { 10'000 };

    [[nodiscard]] CachedFamily &cachedFamily() override;
    [[nodiscard]] QCoro::Task<std::optional<FamilyInfo>> getFamily() override;
    [[nodiscard]] QCoro::Task<CreateFamilyResult> createFamily(QString name) override;
    [[nodiscard]] QCoro::Task<bool> updateName(QString name) override;
    [[nodiscard]] QCoro::Task<bool> deleteFamily() override;
    [[nodiscard]] QCoro::Task<JoinFamilyResult> joinFamily(QString code) override;
    [[nodiscard]] QCoro::Task<bool> leaveFamily() override;
    [[nodiscard]] QCoro::Task<bool> removeMember(QString userId) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> regenerateInviteCode() override;
    [[nodiscard]] QCoro::Task<InvitePreviewResult> previewFamilyInvite(QString code) override;

    [[nodiscard]] QCoro::Task<AllShares> getAllShares() override;
    [[nodiscard]] QCoro::Task<QList<FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) override;
    [[nodiscard]] QCoro::Task<bool> revokeShare(QString shareId) override;
    [[nodiscard]] QCoro::Task<std::optional<ShareLinkInfo>> createShareLink(
        QString resourceType, QString resourceId, std::optional<Json> snapshot, std::chrono::milliseconds timeout) override;
    [[nodiscard]] QCoro::Task<bool> updateSharePermission(QString shareId, QString permission) override;
    [[nodiscard]] QCoro::Task<std::optional<ShareLinkInfo>> createCollabLink(
        QString resourceType, QString resourceId, QString permission, std::optional<Json> snapshot) override;
    [[nodiscard]] QCoro::Task<JoinShareResult> joinShareLink(QString code) override;
    [[nodiscard]] QCoro::Task<std::optional<int>> probeShareCode(QString code) override;
    [[nodiscard]] QCoro::Task<ShareRead> readShare(QString code) override;
    [[nodiscard]] std::optional<QUrl> sharePhotoAddress(const QString &code, const QString &path) const override;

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
    http::HttpClient *m_anonymous = nullptr;
    QString m_baseUrl;
    std::chrono::milliseconds m_probeTimeout = probeTimeout;
    ListRekeying *m_rekeying = nullptr;
    CachedFamily m_cachedFamily;
};

// A refused answer's body when it is a JSON object; none for any other body.
[[nodiscard]] std::optional<Json> errorBody(const http::Response &response);
// The error text of a refused answer, for log lines only: the body's "error" text; "Unknown error" for
// an object without one; "Request failed" for any other body or an "error" that is not text.
[[nodiscard]] QString parseError(const http::Response &response);
// Why the backend refused: the body's "code" decides first, then the status (a 409 is a full family
// when its error text names "full" in any case, else an account already in one). The message is the
// body's error text. An "error" that is present but not text is Network: the refusal cannot be read.
[[nodiscard]] InviteError classifyError(const http::Response &response);

// The readers of the answers: none for a value that is not an object, a required text that is missing
// or not text, or a value of the wrong kind.
[[nodiscard]] std::optional<FamilyInfo> readFamily(const Json &object);
[[nodiscard]] std::optional<FamilyInvitePreview> readInvitePreview(const Json &object);
[[nodiscard]] std::optional<ShareJoinInfo> readShareJoin(const Json &object);

// Reads a listing's grants: nothing when the value is not an array or an element is not an object
// holding the four required texts (one bad grant spoils the listing, so no list shows half its people).
[[nodiscard]] std::optional<QList<FamilyShareInfo>> readShareList(const Json &array);
// Reads a created link: nothing without the code, the address or a readable expiry.
[[nodiscard]] std::optional<ShareLinkInfo> readShareLink(const Json &answer);

} // namespace bw::family
