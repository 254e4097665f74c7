#pragma once

#include "videoimport.h"
#include "videolink.h"

#include "app/services/http/addressguard.h"
#include "app/services/http/httpclient.h"
#include "app/services/import/links/weblinks.h"
#include "app/utils/json.h"

#include <QString>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The video import: a recognised video link to the texts its platform publishes (the YouTube watch
// page and one caption track, the TikTok oEmbed answer, the Instagram post page) and the recipe
// written in them. The reading steps are pure functions of text; the requests go through the import's
// one limited fetch, each under its own time limit, the whole import under another, all of them ended
// at once by the cancel token.
namespace bw {

// Where and how the importer reaches the platforms; the defaults are the program's.
struct VideoImportSettings
{
    weblinks::ServiceHosts hosts;
    http::AddressGuard guard = http::AddressGuard::production();
    // The client of one import, made from the guard; unset, a client trusting the system's
    // certificates. Whoever makes it, the import closes it when it ends.
    std::function<std::shared_ptr<http::HttpClient>(const http::AddressGuard &)> makeClient;
    // A caption track's own limit inside the import's.
    std::chrono::milliseconds captionTimeout { 10'000 };
};

// What a watch page tells of its video, and the player data that names its caption tracks.
struct YoutubeWatchPage
{
    VideoText text;
    Json playerResponse;
};

class VideoRecipeImporter
{
public:
    explicit VideoRecipeImporter(std::shared_ptr<ImportCancellation> cancellation = nullptr,
        std::chrono::milliseconds requestTimeout = std::chrono::seconds(15),
        std::chrono::milliseconds totalTimeout = std::chrono::seconds(45),
        VideoImportSettings settings = {});

    [[nodiscard]] const std::shared_ptr<ImportCancellation> &cancellation() const
    {
        return m_cancellation;
    }
    [[nodiscard]] std::chrono::milliseconds requestTimeout() const
    {
        return m_requestTimeout;
    }
    [[nodiscard]] std::chrono::milliseconds totalTimeout() const
    {
        return m_totalTimeout;
    }

    // The video's texts and the recipe written in them. Fails with VideoImportException, or with
    // VideoImportCancelled once the token is cancelled (before any request when it already is); other
    // errors, such as an address the guard refuses, pass through unchanged. Nothing of the import runs
    // on after it ends. The importer may go before the import ends.
    [[nodiscard]] QCoro::Task<VideoImportResult> import(VideoLink link);

    // The player-response object a watch page's script assigns, found without running or parsing the
    // page as HTML: the first candidate that is a complete JSON object.
    [[nodiscard]] static std::optional<Json> youtubePlayerResponse(const QString &page);
    // The index of the brace that closes the object opened at open, braces inside strings not
    // counting; -1 when the text ends first.
    [[nodiscard]] static qsizetype jsonObjectEnd(QStringView text, qsizetype open);
    // The video's texts (without captions) and player data; fails with blocked for the consent wall,
    // unreadable for a page without player data, rateLimited for a bot check and unavailable for a
    // video that cannot be played.
    [[nodiscard]] static YoutubeWatchPage youtubeWatchPage(
        const VideoLink &link, const QString &page, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());
    // The JSON3 address of the caption track to read: one written by people before speech recognition,
    // and only on YouTube over https.
    [[nodiscard]] static std::optional<QString> youtubeCaptionTrack(
        const Json &playerResponse, const weblinks::ServiceHosts &hosts = weblinks::ServiceHosts::defaults());
    // The cues of a JSON3 or timed-text XML caption document, one per line, without sound and music
    // cues; empty for a JSON3 document that does not decode.
    [[nodiscard]] static QString youtubeCaptionLines(const QString &document);

    // The texts of a TikTok oEmbed answer; fails with unreadable for an answer that is no JSON object
    // and unavailable for the service's error answer.
    [[nodiscard]] static VideoText tiktokVideoText(const VideoLink &link, const QString &body);
    // The texts of an Instagram post page; fails with blocked when it shares no caption.
    [[nodiscard]] static VideoText instagramVideoText(const VideoLink &link, const QString &page);

private:
    std::shared_ptr<ImportCancellation> m_cancellation;
    std::chrono::milliseconds m_requestTimeout;
    std::chrono::milliseconds m_totalTimeout;
    VideoImportSettings m_settings;
};

} // namespace bw
