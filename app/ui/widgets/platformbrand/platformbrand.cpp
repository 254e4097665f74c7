/*
 * Recognises which platform a text mentions by looking for host names in its lower-cased form, and
 * holds each platform's display name and colours. The first match wins, so the broad website test
 * has to come last: a full link to a named platform would pass it too.
 */
#include "app/ui/widgets/platformbrand/platformbrand.h"

#include "app/utils/ecmaregexp.h"

#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const EcmaRegExp &domainLike()
{
    static const EcmaRegExp pattern(uR"([a-z0-9-]+\.[a-z]{2,})");
    return pattern;
}

// Empty needles are skipped because every text contains the empty string, so a blank host would
// otherwise match everything.
bool containsAny(const QString &text, std::initializer_list<QString> needles)
{
    return std::any_of(needles.begin(), needles.end(), [&text](const QString &needle) { return !needle.isEmpty() && text.contains(needle); });
}

} // namespace

std::optional<RecipePlatform> detectPlatform(const QString &text, const weblinks::ServiceHosts &hosts)
{
    const QString lower = text.trimmed().toLower();
    if (lower.isEmpty()) {
        return std::nullopt;
    }
    if (containsAny(lower, { hosts.instagramDomain, hosts.instagramShortDomain })) {
        return RecipePlatform::Instagram;
    }
    // The domain's first label, so "tiktok.com" gives "tiktok"; with a short label "vm" the second
    // needle becomes "vm.tiktok".
    const QString tiktokName = hosts.tiktokDomain.section(u'.', 0, 0);
    if (containsAny(lower, { hosts.tiktokDomain, hosts.tiktokShortLabels.value(0) + u'.' + tiktokName })) {
        return RecipePlatform::TikTok;
    }
    if (containsAny(lower, { hosts.youtubeDomain, hosts.youtubeShortDomain })) {
        return RecipePlatform::YouTube;
    }
    // The dot after the label lets any ending follow, as in "label.com" or "label.de".
    if (containsAny(lower, { hosts.pinterestLabel + u'.', hosts.pinterestShortHost })) {
        return RecipePlatform::Pinterest;
    }
    if (containsAny(lower, { hosts.facebookDomain, hosts.facebookVideoShortDomain, hosts.facebookShortDomain })) {
        return RecipePlatform::Facebook;
    }
    // A bare "cake.com" counts as a website, but "1.5" does not, as two letters must follow the
    // dot.
    if (containsAny(lower, { u"http://"_s, u"https://"_s, u"www."_s }) || domainLike().test(lower)) {
        return RecipePlatform::Website;
    }
    return std::nullopt;
}

const PlatformInfo &platformInfo(RecipePlatform platform)
{
    // Indexed by the enum's value, so the rows must keep the order of RecipePlatform; there is no
    // range check.
    static const std::array<PlatformInfo, 6> infos = { {
        { u"Instagram"_s, { 0xFFFEDA77, 0xFFF58529, 0xFFDD2A7B, 0xFF8134AF, 0xFF515BD4 } },
        { u"TikTok"_s, { 0xFF25F4EE, 0xFF000000, 0xFFFE2C55 } },
        { u"YouTube"_s, { 0xFFFF4E45, 0xFFFF0000 } },
        { u"Pinterest"_s, { 0xFFE60023, 0xFFAD081B } },
        { u"Facebook"_s, { 0xFF1877F2, 0xFF0A5DC2 } },
        { u"the web"_s, { 0xFF57A773, 0xFF3E7D57 } },
    } };
    return infos[size_t(platform)];
}

QString importedFromLabel(RecipePlatform platform)
{
    return u"Imported from "_s + platformInfo(platform).displayName;
}

} // namespace bw
