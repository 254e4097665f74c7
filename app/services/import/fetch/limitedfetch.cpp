/*
 * Sends the import's GETs through http::HttpClient and caps what they bring back. getLimited is
 * the core: it throws FetchError when no answer came, and isOverLimit later tells from the
 * returned response whether the size went past the limit. fetchWithFallback reaches it through
 * getPage, which adds the page limits, and may ask again with the mobile headers. resolveShortUrl
 * talks to the client directly, one request per hop, and reports failure as an empty optional
 * rather than by throwing.
 */
#include "app/services/import/fetch/limitedfetch.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::limitedfetch {

namespace {

constexpr int MaxRedirects = 5;
constexpr int MaxShortLinkRequests = 10;

bool startsWithAny(const QByteArray &text, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (text.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

// The body of a short link's answer is never read: only where it leads counts.
bool discardBody(const QByteArray &)
{
    return true;
}

} // namespace

// m_what is built from m_text, not from the moved-out parameter, which works because m_text is
// declared before it in the class.
FetchError::FetchError(http::Failure failure, QString text, QNetworkReply::NetworkError networkError)
    : m_failure(failure), m_networkError(networkError), m_text(std::move(text)), m_what(m_text.toUtf8())
{
}

// Rebuilds a response from the two stored codes, so that the rule for connection errors stays in
// http::Response alone.
bool FetchError::isConnectionError() const
{
    http::Response answer;
    answer.failure = m_failure;
    answer.networkError = m_networkError;
    return answer.isConnectionError();
}

const char *FetchError::what() const noexcept
{
    return m_what.constData();
}

// Arguments come by value because the coroutine frame must own them across the co_await; a client
// passed in must outlive the task.
QCoro::Task<http::Response> getLimited(QUrl url, Headers headers, qint64 limit, LimitedOptions options)
{
    std::unique_ptr<http::HttpClient> own;
    http::HttpClient *client = options.client;
    if (!client) {
        own = std::make_unique<http::HttpClient>(http::AddressGuard::production());
        client = own.get();
    }
    http::Request request;
    request.url = url;
    request.headers = std::move(headers);
    request.deadline = options.deadline;
    request.maxBodyBytes = limit;
    request.maxRedirects = MaxRedirects;
    request.followRedirects = options.followRedirects;
    request.httpsOnly = false;
    // An overlong body is an answer, not a failure: with a limit of 100, 101 bytes come back and
    // isOverLimit sees 101 > 100.
    request.overflow = http::Request::Overflow::Cut;
    request.idleTimeout = options.timeout;
    request.skipBody = std::move(options.skipBody);
    http::Response response = co_await client->send(std::move(request));
    if (!response.ok()) {
        throw FetchError(response.failure, response.errorText, response.networkError);
    }
    // A skipped body comes back empty, so this header is what lets isOverLimit still see an
    // announced size.
    if (response.announcedLength >= 0 && response.header("content-length").isNull()) {
        response.headers.append({ QByteArrayLiteral("content-length"), QByteArray::number(response.announcedLength) });
    }
    co_return response;
}

bool isOverLimit(const http::Response &response, qint64 limit)
{
    if (response.body.size() > limit) {
        return true;
    }
    bool ok = false;
    const qint64 announced = response.header("content-length").trimmed().toLongLong(&ok);
    return ok && announced > limit;
}

QByteArray desktopUserAgent()
{
    return QByteArrayLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36");
}

QByteArray mobileUserAgent()
{
    return QByteArrayLiteral(
        "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1");
}

Headers pageHeaders(bool mobile)
{
    return {
        { QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8") },
        { QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("en-US,en;q=0.9") },
        { QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip") },
        { QByteArrayLiteral("Sec-Fetch-Dest"), QByteArrayLiteral("document") },
        { QByteArrayLiteral("Sec-Fetch-Mode"), QByteArrayLiteral("navigate") },
        { QByteArrayLiteral("Sec-Fetch-Site"), QByteArrayLiteral("none") },
        { QByteArrayLiteral("Sec-Fetch-User"), QByteArrayLiteral("?1") },
        { QByteArrayLiteral("Upgrade-Insecure-Requests"), QByteArrayLiteral("1") },
        { QByteArrayLiteral("User-Agent"), mobile ? mobileUserAgent() : desktopUserAgent() },
    };
}

Headers headersForPlatform(weblinks::Platform platform)
{
    // Relies on the order of the enumeration: a platform placed before Pinterest gets the mobile
    // agent here and no retry in fetchWithFallback, which makes the same comparison.
    return pageHeaders(platform <= weblinks::Platform::Pinterest);
}

bool notPageType(const QByteArray &contentType)
{
    // Matching by prefix ignores parameters after the type, and an empty type matches none, so its
    // body is read.
    return startsWithAny(contentType, { "image/", "video/", "audio/", "application/pdf", "application/zip" });
}

namespace {

QCoro::Task<http::Response> getPage(QString link, Headers headers, http::HttpClient *client, PageLimits limits)
{
    LimitedOptions options;
    options.client = client;
    options.skipBody = notPageType;
    options.timeout = limits.pageTimeout;
    co_return co_await getLimited(QUrl(link), std::move(headers), limits.pageBytes, std::move(options));
}

} // namespace

QCoro::Task<http::Response> fetchWithFallback(QString link, weblinks::Platform platform, http::HttpClient *client, PageLimits limits)
{
    http::Response first = co_await getPage(link, headersForPlatform(platform), client, limits);
    if (first.status == 200 || first.status == 404 || first.status == 410 || platform <= weblinks::Platform::Pinterest) {
        co_return first;
    }
    try {
        http::Response retry = co_await getPage(link, pageHeaders(true), client, limits);
        // A desktop 403 followed by a mobile 403 with a body yields the second; a mobile 500
        // without one yields the first.
        if (retry.status == 200 || !retry.body.isEmpty()) {
            co_return retry;
        }
    } catch (const FetchError &) {
        // The first answer says what the site thinks of us well enough.
    }
    co_return first;
}

QCoro::Task<std::optional<QString>> resolveShortUrl(QString link, http::HttpClient *client, PageLimits limits)
{
    QUrl current(link);
    for (int request = 0; request < MaxShortLinkRequests; ++request) {
        if (!current.isValid()) {
            co_return std::nullopt;
        }
        http::Request hop;
        hop.url = current;
        hop.headers = { { QByteArrayLiteral("User-Agent"), mobileUserAgent() }, { QByteArrayLiteral("Accept"), QByteArrayLiteral("text/html") } };
        hop.deadline = limits.shortLinkTimeout;
        hop.httpsOnly = false;
        hop.followRedirects = false;
        hop.skipBody = discardBody;
        const http::Response answer = co_await client->send(std::move(hop));
        if (!answer.ok()) {
            co_return std::nullopt;
        }
        const QByteArray location = answer.header("location");
        // An answer that is no redirect ends the walk here, a 404 included, as does a 3xx without
        // a Location.
        if (answer.status < 300 || answer.status > 399 || location.isEmpty()) {
            co_return current.toString(QUrl::FullyEncoded);
        }
        // Location may be relative: at /a/b, a value of c leads to /a/c.
        current = current.resolved(QUrl::fromEncoded(location));
    }
    // Reached after ten redirects in a row: the last target is returned without having been
    // requested.
    co_return current.isValid() ? std::optional(current.toString(QUrl::FullyEncoded)) : std::nullopt;
}

} // namespace bw::limitedfetch
