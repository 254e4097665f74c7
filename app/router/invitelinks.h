#pragma once

#include "app/services/import/clip/cliprequest.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace bw {

// In this order; the names in the text form are the kinds' names in lower camel case ("shareCode").
enum class InviteTargetKind {
    ShareCode, // a share link's code: a snapshot of a recipe, cookbook or list, or a collaboration link
    CommunityId, // a community publication
    FamilyInviteCode, // a family group's invite code
    BareCode, // a code with no link around it, whose kind the one who asked decides
    Clip, // a browser clip of a recipe page
};

// Where an opened link or a pasted text leads. For the first four kinds the value is the code or id
// (3 to 64 ASCII letters, digits, "_" or "-", its case as written when the parser made it); for a clip
// it is the page address, and the clip request is present.
class InviteTarget
{
public:
    InviteTarget(InviteTargetKind kind, QString value, std::optional<ClipRequest> clipRequest = std::nullopt);

    [[nodiscard]] InviteTargetKind kind() const
    {
        return m_kind;
    }
    [[nodiscard]] const QString &value() const
    {
        return m_value;
    }
    [[nodiscard]] const std::optional<ClipRequest> &clipRequest() const
    {
        return m_clipRequest;
    }

    // "/s/", "/community/" or "/family/join/" followed by the value encoded as one segment, the clip
    // request's own route, and nothing for a bare code or a clip without its request.
    [[nodiscard]] std::optional<QString> route() const;
    // "InviteTarget(shareCode, Abc123)".
    [[nodiscard]] QString toString() const;

    friend bool operator==(const InviteTarget &a, const InviteTarget &b) = default;

private:
    InviteTargetKind m_kind;
    QString m_value;
    std::optional<ClipRequest> m_clipRequest;
};

// Agrees with equality.
[[nodiscard]] size_t qHash(const InviteTarget &target, size_t seed = 0) noexcept;

// What the join-with-link dialog is opened for: its title, and for a family whether a bare code is
// taken as a family invite code.
enum class JoinLinkPurpose { Any, ShoppingList, Cookbook, Family };

// The one reader of invite, share and community links and of pasted invitations. It keeps no state.
class InviteLinkParser
{
public:
    InviteLinkParser() = delete;

    // A link opened from outside: the program's own scheme ("brindlewick://" with the hosts import, s,
    // community, family, clip, or no host and a web path), or an http or https link on the web domain
    // or one of its subdomains whose path is "s/<code>", "family/join/<code>" or "community/<id>",
    // optionally after one "app" segment. Never a bare code.
    [[nodiscard]] static std::optional<InviteTarget> parseUri(const QUrl &link);

    // A pasted or typed text: the first link in it that leads somewhere (with or without its scheme,
    // trailing punctuation and closing quotes dropped), else a path such as "s/<code>", else a
    // labelled code ("Code: ABC123"), else the whole text as a bare code. A text that holds any other
    // link gives nothing, and a clip link counts as such a link. Linear in the text's length, so a
    // huge paste cannot stall the window.
    [[nodiscard]] static std::optional<InviteTarget> parseText(const QString &text);

    // Exactly eight hexadecimal digits, untrimmed.
    [[nodiscard]] static bool looksLikeFamilyCode(const QString &text);
};

} // namespace bw
