/*
 * Parses links with QUrl and judges them by comparing their lower-case host with the names in a
 * ServiceHosts, keeping no state beyond constants built once. Platform and short-link detection
 * take the host from hostOf and test it with isOnSite; a link that cannot be parsed has an empty
 * host and ends as Generic or as no short link. Normalising and the check of a pin's source parse
 * the link themselves, as they need more of it than the host.
 */
#include "app/services/import/links/weblinks.h"

#include "app/utils/ecmaregexp.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::weblinks {

namespace {

constexpr std::array<QStringView, 13> TrackingParameters = {
    u"utm_source",
    u"utm_medium",
    u"utm_campaign",
    u"utm_content",
    u"utm_term",
    u"fbclid",
    u"gclid",
    u"ref",
    u"share_id",
    u"_branch_match_id",
    u"feature",
    u"igshid",
    u"igsh",
};

// The name is decoded and lower-cased before the comparison, so "UTM%5Fsource=x" counts as
// utm_source. An item without "=" is a name as a whole.
bool isTrackingParameter(QStringView encodedItem)
{
    const qsizetype equals = encodedItem.indexOf(u'=');
    const QString name = QUrl::fromPercentEncoding(encodedItem.first(equals < 0 ? encodedItem.size() : equals).toUtf8()).toLower();
    return std::ranges::find(TrackingParameters, QStringView(name)) != TrackingParameters.end();
}

// scheme://host/path, without port, user information, query or fragment.
QString schemeHostPath(const QUrl &url)
{
    return url.scheme() + u"://"_s + url.host(QUrl::FullyEncoded) + url.path(QUrl::FullyEncoded);
}

} // namespace

QUrl ServiceBase::url(const QString &path) const
{
    QUrl address;
    address.setScheme(scheme);
    address.setHost(host);
    address.setPort(port);
    address.setPath(path);
    return address;
}

const ServiceHosts &ServiceHosts::defaults()
{
    static const ServiceHosts hosts;
    return hosts;
}

QString hostOf(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() ? url.host().toLower() : QString();
}

bool isOnSite(const QString &host, const QString &domain)
{
    // The character before the domain must be a dot: "m.youtube.com" is on youtube.com,
    // "notyoutube.com" is not. The size test keeps the index from going below zero.
    return host == domain || (host.endsWith(domain) && host.size() > domain.size() && host[host.size() - domain.size() - 1] == u'.');
}

bool isPinterestHost(const QString &host, const ServiceHosts &hosts)
{
    if (host == hosts.pinterestShortHost) {
        return true;
    }
    const QString label = hosts.pinterestLabel;
    // Looks at each place where the label occurs, from the right. In "pinterest.co.uk" it starts
    // the host and "co.uk" fits the ending; "mypinterest.com" fails on the letter before it,
    // "pinterest.example.com" on what follows.
    qsizetype at = host.lastIndexOf(label + u'.');
    while (at >= 0) {
        if (at == 0 || host[at - 1] == u'.') {
            static const QRegularExpression countryEnding(u"^[a-z]{2,3}(?:\\.[a-z]{2})?$"_s);
            if (countryEnding.match(QStringView(host).sliced(at + label.size() + 1)).hasMatch()) {
                return true;
            }
        }
        // A match at 0 has to end the loop here, since lastIndexOf reads a start of -1 as the end
        // of the string and would search all over again.
        at = at == 0 ? -1 : host.lastIndexOf(label + u'.', at - 1);
    }
    return false;
}

Platform detectPlatform(const QString &link, const ServiceHosts &hosts)
{
    const QString host = hostOf(link);
    if (isOnSite(host, hosts.instagramDomain) || isOnSite(host, hosts.instagramShortDomain)) {
        return Platform::Instagram;
    }
    if (isOnSite(host, hosts.tiktokDomain)) {
        return Platform::TikTok;
    }
    if (isPinterestHost(host, hosts)) {
        return Platform::Pinterest;
    }
    if (isOnSite(host, hosts.youtubeDomain) || isOnSite(host, hosts.youtubeShortDomain)) {
        return Platform::YouTube;
    }
    // The first label of the domain, "squarespace" by default, also counts in the middle of a host
    // under another ending.
    const QString squarespaceLabel = hosts.squarespaceDomain.section(u'.', 0, 0);
    if (isOnSite(host, hosts.squarespaceDomain) || host.contains(u'.' + squarespaceLabel + u'.')) {
        return Platform::Squarespace;
    }
    return Platform::Generic;
}

bool isShortUrl(const QString &link, const ServiceHosts &hosts)
{
    const QString host = hostOf(link);
    if (host.isEmpty()) {
        return false;
    }
    const bool tiktokShort
        = std::ranges::any_of(hosts.tiktokShortLabels, [&](const QString &label) { return isOnSite(host, label + u'.' + hosts.tiktokDomain); });
    return tiktokShort || isOnSite(host, hosts.pinterestShortHost)
        || std::ranges::any_of(hosts.shortenerDomains, [&](const QString &domain) { return isOnSite(host, domain); });
}

QString normalizeUrl(const QString &link, const ServiceHosts &hosts)
{
    QString text = link.trimmed();
    if (!text.startsWith(u"http"_s, Qt::CaseInsensitive)) {
        text.prepend(u"https://"_s);
    }
    const QUrl url(text, QUrl::StrictMode);
    // Rebuilding from scheme, host and path drops the whole query, tracking or not:
    // "/p/abc?igsh=1" becomes "/p/abc/".
    if (url.isValid() && isOnSite(url.host().toLower(), hosts.instagramDomain)) {
        QString rebuilt = schemeHostPath(url);
        if (!rebuilt.endsWith(u'/')) {
            rebuilt += u'/';
        }
        return rebuilt;
    }
    // Without a query there is nothing to strip, so the text goes back as it is, with its port and
    // fragment.
    if (!url.isValid() || !url.hasQuery() || url.query(QUrl::FullyEncoded).isEmpty()) {
        return text;
    }
    const QString query = url.query(QUrl::FullyEncoded);
    QStringList kept;
    for (const QStringView item : QStringView(query).split(u'&')) {
        // Items stay encoded and in order: "id=7&utm_source=x" leaves "id=7". Empty items, as
        // between two "&", are dropped.
        if (!item.isEmpty() && !isTrackingParameter(item)) {
            kept.append(item.toString());
        }
    }
    if (kept.isEmpty()) {
        return schemeHostPath(url);
    }
    QUrl cleaned = url;
    cleaned.setQuery(kept.join(u'&'), QUrl::StrictMode);
    return cleaned.toString(QUrl::FullyEncoded);
}

bool isFollowableSource(const QString &link, const ServiceHosts &hosts)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) {
        return false;
    }
    const QString host = url.host().toLower();
    // The last label must begin with a letter, which rules out numeric IPv4 addresses and names
    // without a dot such as "localhost".
    static const EcmaRegExp dottedName(u"\\.[a-z][a-z0-9-]*$");
    if (!dottedName.test(host)) {
        return false;
    }
    if (host.endsWith(u".local"_s) || host.endsWith(u".internal"_s) || host.endsWith(u".localhost"_s)) {
        return false;
    }
    return !isPinterestHost(host, hosts);
}

} // namespace bw::weblinks
