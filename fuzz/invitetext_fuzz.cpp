// A pasted or typed invitation, as the join-with-link dialog hands it over, and each of its lines as
// a link opened from outside: a target of a code kind has a code of 3 to 64 letters, digits, "_" or
// "-", a pasted text never gives a clip, and a share or family invite read back from its route and
// from its web link is the same target.

#include "app/router/invitelinks.h"
#include "app/utils/buildsettings.h"
#include "fuzz/fuzztarget.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cctype>

using namespace Qt::StringLiterals;

namespace {

bool isCode(const QString &value)
{
    return value.size() >= 3 && value.size() <= 64 && std::ranges::all_of(value, [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    });
}

void checkTarget(const bw::InviteTarget &target)
{
    if (target.kind() == bw::InviteTargetKind::Clip) {
        bw::fuzz::check(target.clipRequest() && target.clipRequest()->url() == target.value() && target.route());
        return;
    }
    bw::fuzz::check(isCode(target.value()) && !target.clipRequest());
    bw::fuzz::check(target.route().has_value() == (target.kind() != bw::InviteTargetKind::BareCode));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = bw::fuzz::text(data, size);

    const std::optional<bw::InviteTarget> pasted = bw::InviteLinkParser::parseText(text);
    if (pasted) {
        checkTarget(*pasted);
        bw::fuzz::check(pasted->kind() != bw::InviteTargetKind::Clip);
        const bw::InviteTargetKind kind = pasted->kind();
        if (kind == bw::InviteTargetKind::ShareCode || kind == bw::InviteTargetKind::FamilyInviteCode) {
            bw::fuzz::check(bw::InviteLinkParser::parseText(*pasted->route()) == pasted);
            const QUrl web(u"https://"_s + bw::buildsettings::webDomain + *pasted->route());
            bw::fuzz::check(bw::InviteLinkParser::parseUri(web) == pasted);
        }
    }
    // White space around the text is no part of it.
    bw::fuzz::check(bw::InviteLinkParser::parseText(u"\u00A0"_s + text + u"\n"_s) == pasted);

    for (const QString &line : text.split(u'\n')) {
        if (const std::optional<bw::InviteTarget> opened = bw::InviteLinkParser::parseUri(QUrl(line))) {
            checkTarget(*opened);
            bw::fuzz::check(opened->kind() != bw::InviteTargetKind::BareCode);
        }
        const bool familyCode = bw::InviteLinkParser::looksLikeFamilyCode(line);
        bw::fuzz::check(familyCode == (line.size() == 8 && std::ranges::all_of(line, [](QChar c) { return isxdigit(c.unicode()) && c.unicode() < 0x80; })));
    }
    return 0;
}
