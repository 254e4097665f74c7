/*
 * Recognises a pasted address as one video and rewrites it to a canonical https address, using
 * text patterns alone. VideoLink::parse() cleans the text, adds a missing scheme, splits off host
 * and path, and lets the host choose one platform helper, which checks the path and builds the
 * link. A host or path that fits no pattern gives nothing. Tracking parameters and other extras
 * vanish because the helpers build the address from the matched pieces.
 */
#include "videolink.h"

#include "app/utils/ecmaregexp.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString trimmedText(const QString &text)
{
    static const EcmaRegExp outerSpace(u"^\\s+|\\s+$");
    return outerSpace.replaceAll(text, QString());
}

// Compares whole host names, not endings: for the labels www and m, "music." before the domain is
// refused. The comparison is case-sensitive, so the caller lowers the host first.
bool isHostOf(const QString &host, const QString &domain, std::initializer_list<const char16_t *> subdomains)
{
    if (host == domain) {
        return true;
    }
    for (const char16_t *label : subdomains) {
        if (host == QString::fromUtf16(label) + u'.' + domain) {
            return true;
        }
    }
    return false;
}

QString youtubeWatchUrl(const weblinks::ServiceHosts &hosts, const QString &id)
{
    return u"https://www."_s + hosts.youtubeDomain + u"/watch?v="_s + id;
}

std::optional<VideoLink> youtubeLink(const QUrl &url, const QString &path, const weblinks::ServiceHosts &hosts)
{
    static const EcmaRegExp youtubeId(u"^[A-Za-z0-9_-]{11}$");
    static const EcmaRegExp shortsPath(u"^/shorts/([A-Za-z0-9_-]{11})/?$");
    if (path == u"/watch"_s || path == u"/watch/"_s) {
        const QUrlQuery query(url);
        if (!query.hasQueryItem(u"v"_s)) {
            return std::nullopt;
        }
        // The last of repeated parameters counts, as in the browser's reading of a query into a map.
        const QStringList values = query.allQueryItemValues(u"v"_s, QUrl::FullyDecoded);
        const QString &id = values.last();
        if (!youtubeId.test(id)) {
            return std::nullopt;
        }
        return VideoLink(VideoPlatform::youtube, id, youtubeWatchUrl(hosts, id));
    }
    const QRegularExpressionMatch shorts = shortsPath.match(path);
    if (!shorts.hasMatch()) {
        return std::nullopt;
    }
    // A Shorts link keeps its /shorts/ form, so it does not compare equal to a /watch link with
    // the same id.
    return VideoLink(VideoPlatform::youtube, shorts.captured(1), u"https://www."_s + hosts.youtubeDomain + u"/shorts/"_s + shorts.captured(1));
}

std::optional<VideoLink> youtubeShortLink(const QString &path, const weblinks::ServiceHosts &hosts)
{
    static const EcmaRegExp youtubeId(u"^[A-Za-z0-9_-]{11}$");
    QString id;
    // Drops the leading slash and one trailing slash, so "/abcdefghijk/" becomes the 11-character
    // "abcdefghijk". A path that is too short leaves id empty, which the pattern below rejects.
    if (path.size() >= 4) {
        id = path.sliced(1);
        if (id.endsWith(u'/')) {
            id.chop(1);
        }
    }
    if (!youtubeId.test(id)) {
        return std::nullopt;
    }
    return VideoLink(VideoPlatform::youtube, id, youtubeWatchUrl(hosts, id));
}

std::optional<VideoLink> tiktokLink(const QString &path, const weblinks::ServiceHosts &hosts)
{
    static const EcmaRegExp videoPath(u"^/@[^/]+/video/(\\d{6,25})/?$");
    static const EcmaRegExp shortPath(u"^/t/([A-Za-z0-9_-]{4,30})/?$");
    if (const QRegularExpressionMatch video = videoPath.match(path); video.hasMatch()) {
        // The canonical address keeps the user name from the path, since only the number is
        // captured as the id. Just the trailing slash is removed, so both spellings give equal
        // links.
        QString canonicalPath = path;
        if (canonicalPath.endsWith(u'/')) {
            canonicalPath.chop(1);
        }
        return VideoLink(VideoPlatform::tiktok, video.captured(1), u"https://www."_s + hosts.tiktokDomain + canonicalPath);
    }
    // A short code does not reveal the video's number, so the id stays empty; the importer takes
    // the missing id as the sign to follow the link.
    if (const QRegularExpressionMatch code = shortPath.match(path); code.hasMatch()) {
        return VideoLink(VideoPlatform::tiktok, std::nullopt, u"https://www."_s + hosts.tiktokDomain + u"/t/"_s + code.captured(1) + u'/');
    }
    return std::nullopt;
}

std::optional<VideoLink> tiktokShortHostLink(const QString &host, const QString &path)
{
    // The "/t/" part is optional and is dropped, so "/t/AbC1" and "/AbC1/" on the same host both
    // become "/AbC1/". The host is kept because the code is looked up there.
    static const EcmaRegExp shortPath(u"^/(?:t/)?([A-Za-z0-9_-]{4,30})/?$");
    const QRegularExpressionMatch code = shortPath.match(path);
    if (!code.hasMatch()) {
        return std::nullopt;
    }
    return VideoLink(VideoPlatform::tiktok, std::nullopt, u"https://"_s + host + u'/' + code.captured(1) + u'/');
}

std::optional<VideoLink> instagramLink(const QString &path, const weblinks::ServiceHosts &hosts)
{
    // A user name may stand before the kind, and it is left out of the result: "/cook/reels/ABCDE"
    // becomes "/reel/ABCDE/". The kinds "p" and "tv" stay as they are.
    static const EcmaRegExp postPath(u"^(?:/[A-Za-z0-9_.]{1,30})?/(reels?|p|tv)/([A-Za-z0-9_-]{5,40})/?$");
    const QRegularExpressionMatch post = postPath.match(path);
    if (!post.hasMatch()) {
        return std::nullopt;
    }
    const QString kind = post.captured(1) == u"reels"_s ? u"reel"_s : post.captured(1);
    const QString code = post.captured(2);
    return VideoLink(VideoPlatform::instagram, code, u"https://www."_s + hosts.instagramDomain + u'/' + kind + u'/' + code + u'/');
}

} // namespace

QString displayName(VideoPlatform platform)
{
    switch (platform) {
    case VideoPlatform::youtube:
        return u"YouTube"_s;
    case VideoPlatform::tiktok:
        return u"TikTok"_s;
    case VideoPlatform::instagram:
        return u"Instagram"_s;
    }
    return {};
}

QString memberName(VideoPlatform platform)
{
    switch (platform) {
    case VideoPlatform::youtube:
        return u"youtube"_s;
    case VideoPlatform::tiktok:
        return u"tiktok"_s;
    case VideoPlatform::instagram:
        return u"instagram"_s;
    }
    return {};
}

QString toString(VideoPlatform platform)
{
    return u"VideoPlatform."_s + memberName(platform);
}

VideoLink::VideoLink(VideoPlatform platform, std::optional<QString> id, QString url) : m_platform(platform), m_id(std::move(id)), m_url(std::move(url))
{
}

std::optional<VideoLink> VideoLink::parse(const QString &text, const weblinks::ServiceHosts &hosts)
{
    static const EcmaRegExp anySpace(u"\\s");
    static const EcmaRegExp webScheme(u"^https?://", EcmaFlag::IgnoreCase);
    static const EcmaRegExp otherScheme(u"^[a-zA-Z][a-zA-Z0-9+.\\-]*:");
    QString address = trimmedText(text);
    if (address.isEmpty() || anySpace.test(address)) {
        return std::nullopt;
    }
    // Without a scheme the text is taken as https, so a bare host and path works. Text that begins
    // like another scheme, such as "mailto:", is refused first; a bare host with a port has that
    // shape too and is refused as well.
    if (!webScheme.test(address)) {
        if (otherScheme.test(address)) {
            return std::nullopt;
        }
        address.prepend(u"https://"_s);
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    // Host names ignore case, but ids and short codes do not, so only the host is lowered. The
    // path stays percent-encoded, so the patterns see an escaped slash as "%2F" and not as a
    // separator.
    const QString host = url.host().toLower();
    const QString path = url.path(QUrl::FullyEncoded);
    if (isHostOf(host, hosts.youtubeDomain, { u"www", u"m" })) {
        return youtubeLink(url, path, hosts);
    }
    if (isHostOf(host, hosts.youtubeShortDomain, { u"www" })) {
        return youtubeShortLink(path, hosts);
    }
    if (isHostOf(host, hosts.tiktokDomain, { u"www", u"m" })) {
        return tiktokLink(path, hosts);
    }
    for (const QString &label : hosts.tiktokShortLabels) {
        if (host == label + u'.' + hosts.tiktokDomain) {
            return tiktokShortHostLink(host, path);
        }
    }
    // Both Instagram domains lead to the same helper, which writes the main domain into the
    // address, so a link from either one compares equal.
    if (isHostOf(host, hosts.instagramDomain, { u"www", u"m" }) || isHostOf(host, hosts.instagramShortDomain, { u"www" })) {
        return instagramLink(path, hosts);
    }
    return std::nullopt;
}

QString VideoLink::toString() const
{
    return u"VideoLink("_s + memberName(m_platform) + u", "_s + m_id.value_or(u"null"_s) + u", "_s + m_url + u')';
}

} // namespace bw
