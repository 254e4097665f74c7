#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <optional>

// A browser clip hands the program one recipe page as an in-app link: the route "/clip" with the
// page's address, its title and, when the browser could read it, the page's recipe data as base64url
// text, optionally raw-deflated. A ClipRequest is the checked form of such a link: anything that is not
// a public-looking http or https page is refused, and data that does not decode to JSON is dropped.
// The textual host test is only the first line: the HTTP client's address guard judges where the name
// actually leads before any request.
namespace bw {

class ClipRequest
{
public:
    static constexpr qsizetype maxUrlLength = 2048;
    static constexpr qsizetype maxTitleLength = 200;
    static constexpr qsizetype maxDataLength = 16'384;
    static constexpr qsizetype maxDataBytes = 262'144;

    // The request of a "/clip" query ("url", "title", "data", "z"), or nothing when the address is refused.
    [[nodiscard]] static std::optional<ClipRequest> fromParameters(const QMap<QString, QString> &parameters);

    // The page address, never empty.
    [[nodiscard]] const QString &url() const
    {
        return m_url;
    }
    // The cleaned page title: single blanks, at most 200 units.
    [[nodiscard]] const std::optional<QString> &title() const
    {
        return m_title;
    }
    // The base64url text as received, present only when it decoded.
    [[nodiscard]] const std::optional<QString> &data() const
    {
        return m_data;
    }
    // The data is raw deflate; false without data.
    [[nodiscard]] bool compressed() const
    {
        return m_compressed;
    }
    // The JSON text (an object or a list) the data decodes to; present exactly when data is.
    [[nodiscard]] const std::optional<QString> &jsonLd() const
    {
        return m_jsonLd;
    }

    // The in-app route that carries the request: "/clip" with url, title, data and z, in that order.
    [[nodiscard]] QString route() const;
    // "ClipRequest(<url>, title: <title or null>, data: <n> chars)".
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ClipRequest &a, const ClipRequest &b)
    {
        return a.m_url == b.m_url && a.m_title == b.m_title && a.m_data == b.m_data && a.m_compressed == b.m_compressed;
    }

private:
    ClipRequest() = default;

    QString m_url;
    std::optional<QString> m_title;
    std::optional<QString> m_data;
    bool m_compressed = false;
    std::optional<QString> m_jsonLd;
};

// Agrees with equality: the JSON text follows from the data.
[[nodiscard]] size_t qHash(const ClipRequest &request, size_t seed = 0) noexcept;

// Whether a host is local or private by its text: localhost and the local, internal and lan names, IPv6
// literals, a single label, and dotted quads in 0/8, 10/8, 127/8, 169.254/16, 172.16/12, 192.168/16
// and 100.64/10. One trailing dot is read as none.
[[nodiscard]] bool isLocalOrPrivateHost(const QString &host);

} // namespace bw
