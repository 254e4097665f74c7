#pragma once

#include "app/services/http/httpclient.h"
#include "app/services/import/links/weblinks.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

// Every outside request of the import goes through one size- and time-limited GET, so that a hostile
// or oversized answer can neither exhaust memory nor stall an import: pages, oEmbed answers, short
// links, and the import saver's picture downloads. All of it runs over the one HTTP client and its
// address guard, every redirect hop checked.
namespace bw::limitedfetch {

using Headers = QList<http::Header>;

// A fetch that did not get an answer: a time-out, a network failure, a refused address. The text
// names the host, never the query.
class FetchError : public std::exception
{
public:
    FetchError(http::Failure failure, QString text, QNetworkReply::NetworkError networkError = QNetworkReply::NoError);

    [[nodiscard]] http::Failure failure() const
    {
        return m_failure;
    }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const
    {
        return m_networkError;
    }
    // The service could not be reached: its name did not resolve, the connection was refused, closed
    // or timed out, or its TLS handshake failed. A refused address is no such failure.
    [[nodiscard]] bool isConnectionError() const;
    [[nodiscard]] const QString &text() const
    {
        return m_text;
    }
    [[nodiscard]] const char *what() const noexcept override;

private:
    http::Failure m_failure;
    QNetworkReply::NetworkError m_networkError;
    QString m_text;
    QByteArray m_what;
};

// Leave the body of an answer unread, judged by its content type in lower case (empty when absent).
using SkipBody = std::function<bool(const QByteArray &contentType)>;

struct LimitedOptions
{
    // The caller's client, which stays open; without one the fetch makes its own with the program's
    // guard and closes it when it ends.
    http::HttpClient *client = nullptr;
    SkipBody skipBody;
    // The longest wait for each hop's headers and then for each piece of the body.
    std::chrono::milliseconds timeout { 20'000 };
    // The whole exchange, however steadily it trickles.
    std::chrono::milliseconds deadline { 600'000 };
    // false: a redirect is the answer, its location unfollowed, for walking a short link by hand.
    bool followRedirects = true;
};

// One GET with the headers, redirects followed (at most 5, each hop through the guard; or none), and a body of
// at most limit + 1 bytes: a longer one is cut there and the transfer stopped; a body announced above
// the limit, or of a type skipBody names, is not downloaded and comes back empty. A gzip body asked for
// with "Accept-Encoding: gzip" is inflated while reading, the limit counting inflated bytes. A
// "content-length" header is added when the answer announced a length without one. The response is an
// answer of any status; a time-out of the headers or between two pieces of the body, a network
// failure or a refused address throw FetchError.
[[nodiscard]] QCoro::Task<http::Response> getLimited(QUrl url, Headers headers, qint64 limit, LimitedOptions options = {});

// The body is longer than the limit, or "content-length" reads as a whole number above it.
[[nodiscard]] bool isOverLimit(const http::Response &response, qint64 limit);

// A new copy of the browser header set, in the order browsers send it, with the mobile or the desktop
// user agent.
[[nodiscard]] Headers pageHeaders(bool mobile = false);
[[nodiscard]] QByteArray desktopUserAgent();
[[nodiscard]] QByteArray mobileUserAgent();
// Instagram, TikTok and Pinterest are asked with the mobile user agent, the others with the desktop one.
[[nodiscard]] Headers headersForPlatform(weblinks::Platform platform);

// The limits of the link import's page requests; tests make them short.
struct PageLimits
{
    qint64 pageBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds pageTimeout { 20'000 };
    std::chrono::milliseconds shortLinkTimeout { 10'000 };
};

// A content type whose body the link road never needs: pictures, video, audio, PDF and ZIP.
[[nodiscard]] bool notPageType(const QByteArray &contentType);

// The page of a link with the platform's headers; when that answer is neither 200, 404 nor 410 and was
// asked for with the desktop user agent, once more with the mobile one, whose answer counts when it is
// 200 or has a body. Errors of the first request reach the caller; errors of the retry leave the first
// answer.
[[nodiscard]] QCoro::Task<http::Response> fetchWithFallback(QString link, weblinks::Platform platform, http::HttpClient *client, PageLimits limits = {});

// Where a short link's redirects lead, followed by hand (at most 10 requests, each hop through the
// guard); nothing on any failure, so the caller keeps its link.
[[nodiscard]] QCoro::Task<std::optional<QString>> resolveShortUrl(QString link, http::HttpClient *client, PageLimits limits = {});

} // namespace bw::limitedfetch
