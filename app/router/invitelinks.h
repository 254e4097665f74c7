#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace bw {

enum class InviteTargetKind { ShareCode, CommunityId, FamilyInviteCode, BareCode, Clip };

// The parsed form of an invitation, share or web-clip link.
struct InviteTarget
{
    InviteTargetKind kind = InviteTargetKind::BareCode;
    QString value;
    // For a web clip: the "/clip" route carrying the clip's query.
    QString clipRoute;

    // "/s/", "/community/" or "/family/join/" followed by the encoded value, the clip route, and
    // nothing for a bare code, which names no screen of its own.
    [[nodiscard]] std::optional<QString> route() const;
};

// Recognises the links that invite somewhere or carry a shared thing; the sharing subsystem owns the
// full rules, the deep-link dispatch only asks.
class InviteLinkParser
{
public:
    virtual ~InviteLinkParser() = default;

    [[nodiscard]] virtual std::optional<InviteTarget> parseUri(const QUrl &link) const = 0;
};

// The application-scheme forms: hosts "import" (query "code"), "s" (code as segment), "community"
// (query "id" or id as segment), "family" ("join/" and the code, or query "code") and "clip" (with a
// "url" query), and an empty host followed by the web paths "s/<code>", "family/join/<code>" and
// "community/<id>", optionally after "app". Codes and ids are 1 to 128 letters, digits, "-" or "_"
// once trailing punctuation is trimmed.
class AppSchemeInviteLinkParser final : public InviteLinkParser
{
public:
    [[nodiscard]] std::optional<InviteTarget> parseUri(const QUrl &link) const override;
};

} // namespace bw
