#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// What the link import makes of a pasted link before anything is fetched: a scheme, no tracking
// parameters, the canonical form of an Instagram post, the platform it points to, whether it is a
// short link to resolve first, and whether a link found on a pin may be imported in turn. Pure
// functions of the text; none of them touches the network.
namespace bw::weblinks {

// The platforms with readers of their own, in an order that carries meaning: the first three are asked
// for pages with the mobile user agent, and each of the first five has its own page reader.
enum class Platform { Instagram, TikTok, Pinterest, YouTube, Squarespace, Generic };

// Where a service is asked: scheme, host and port (-1 for the scheme's own).
struct ServiceBase
{
    QString scheme;
    QString host;
    int port = -1;

    // The address of a path on the service, e.g. url(u"/oembed").
    [[nodiscard]] QUrl url(const QString &path) const;
};

// The names of the outside platforms and services the import recognises and calls. The defaults are
// the real ones; tests point the request bases at their local server.
struct ServiceHosts
{
    QString instagramDomain = QStringLiteral("instagram.com");
    QString instagramShortDomain = QStringLiteral("instagr.am");
    QString tiktokDomain = QStringLiteral("tiktok.com");
    // TikTok's short links live on these subdomains of its domain.
    QStringList tiktokShortLabels = { QStringLiteral("vm"), QStringLiteral("vt") };
    // Every Pinterest country domain is this label, a dot and a country ending ("pinterest.co.uk").
    QString pinterestLabel = QStringLiteral("pinterest");
    QString pinterestShortHost = QStringLiteral("pin.it");
    QString youtubeDomain = QStringLiteral("youtube.com");
    QString youtubeShortDomain = QStringLiteral("youtu.be");
    QString squarespaceDomain = QStringLiteral("squarespace.com");
    // Facebook has no reader of its own; its names only let the import screens show its logo.
    QString facebookDomain = QStringLiteral("facebook.com");
    QString facebookVideoShortDomain = QStringLiteral("fb.watch");
    QString facebookShortDomain = QStringLiteral("fb.com");
    // The general link shorteners (Bitly, TinyURL).
    QStringList shortenerDomains = { QStringLiteral("bit.ly"), QStringLiteral("tinyurl.com") };
    ServiceBase tiktokOEmbed { QStringLiteral("https"), QStringLiteral("www.tiktok.com") };
    ServiceBase pinterestOEmbed { QStringLiteral("https"), QStringLiteral("www.pinterest.com") };
    // Where the video import asks for a YouTube watch page and an Instagram post page.
    ServiceBase youtubeWatch { QStringLiteral("https"), QStringLiteral("www.youtube.com") };
    ServiceBase instagramPosts { QStringLiteral("https"), QStringLiteral("www.instagram.com") };
    // YouTube's host of video cover pictures.
    QString youtubeThumbnailHost = QStringLiteral("i.ytimg.com");
    // A watch page naming one of these is the consent wall, not the video.
    QStringList consentHosts = { QStringLiteral("consent.youtube.com"), QStringLiteral("consent.google.com") };

    [[nodiscard]] static const ServiceHosts &defaults();
};

// The host of the trimmed link in lower case; empty when it cannot be parsed or has none.
[[nodiscard]] QString hostOf(const QString &link);
// The host equals the domain or ends with "." and the domain.
[[nodiscard]] bool isOnSite(const QString &host, const QString &domain);
// Pinterest's short-link host, or a host on any Pinterest country domain.
[[nodiscard]] bool isPinterestHost(const QString &host, const ServiceHosts &hosts = ServiceHosts::defaults());
[[nodiscard]] Platform detectPlatform(const QString &link, const ServiceHosts &hosts = ServiceHosts::defaults());
// The link's host is a link shortener's, so its redirects are followed before anything else.
[[nodiscard]] bool isShortUrl(const QString &link, const ServiceHosts &hosts = ServiceHosts::defaults());

// The link with "https://" in front when it does not begin with "http", an Instagram link as its bare
// post address ending in "/", and without tracking parameters; when no parameter remains, the port and
// the fragment go too.
[[nodiscard]] QString normalizeUrl(const QString &link, const ServiceHosts &hosts = ServiceHosts::defaults());

// Whether a link found on a pin may be imported as its source: http(s), a host with a dotted name that
// is not local and not Pinterest's. A textual test only: the client's address guard judges where the
// name leads before any request.
[[nodiscard]] bool isFollowableSource(const QString &link, const ServiceHosts &hosts = ServiceHosts::defaults());

} // namespace bw::weblinks
