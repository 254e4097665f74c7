#pragma once

#include "app/services/import/links/weblinks.h"

#include <QString>

#include <optional>

// Whether a pasted text is the address of one video on a platform whose texts the video import reads,
// and its canonical address. Purely textual: nothing is fetched.
namespace bw {

// In this order; the order is also the video import's dispatch order.
enum class VideoPlatform { youtube, tiktok, instagram };

// The service's name as user messages write it: "YouTube", "TikTok", "Instagram".
[[nodiscard]] QString displayName(VideoPlatform platform);
// "youtube", "tiktok", "instagram".
[[nodiscard]] QString memberName(VideoPlatform platform);
// "VideoPlatform.youtube".
[[nodiscard]] QString toString(VideoPlatform platform);

// One video: its platform, its id and its canonical https address. A TikTok short link has no id
// until it has been followed.
class VideoLink
{
public:
    VideoLink(VideoPlatform platform, std::optional<QString> id, QString url);

    // The video link the text is, or nothing: one address alone (blanks around it are ignored), http,
    // https or no scheme, on a host and path of one of the platforms. Never throws.
    [[nodiscard]] static std::optional<VideoLink> parse(const QString &text, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());

    [[nodiscard]] VideoPlatform platform() const
    {
        return m_platform;
    }
    // YouTube: the 11-character id; TikTok: the numeric id, none for a short link; Instagram: the shortcode.
    [[nodiscard]] const std::optional<QString> &id() const
    {
        return m_id;
    }
    [[nodiscard]] const QString &url() const
    {
        return m_url;
    }

    // "VideoLink(youtube, dQw4w9WgXcQ, https://www.youtube.com/watch?v=dQw4w9WgXcQ)"; a missing id is "null".
    [[nodiscard]] QString toString() const;

    friend bool operator==(const VideoLink &, const VideoLink &) = default;

private:
    VideoPlatform m_platform;
    std::optional<QString> m_id;
    QString m_url;
};

} // namespace bw
