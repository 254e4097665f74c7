/*
 * Fetches what a platform publishes about one video and looks for a recipe in it. import() copies
 * its settings into a shared Run and starts road(), which picks the platform's road; the roads
 * fetch through get(), read the answer with the static readers and hand the text to
 * recipeResult(). Without a recipe the result still carries the texts. guarded() wraps both the
 * whole road and the single requests, so time limits, cancellation and error kinds are handled in
 * one place. The client is closed at the end whatever the outcome, which also ends requests that
 * lost their race.
 */
#include "videorecipeimporter.h"

#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/engine/web/pagelines.h"
#include "app/services/import/engine/web/webtext.h"
#include "app/services/import/fetch/decoder/webpagedecoder.h"
#include "app/services/import/fetch/firstsettled.h"
#include "app/services/import/fetch/limitedfetch.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace videoimport::detail {

using ms = std::chrono::milliseconds;

enum class StepWinner { None, Step, Limit, Cancel };
// Settled by whichever comes first: the step, its time limit or the cancel token.
using StepRace = FirstSettled<StepWinner>;

// One import's shared state. Steps that lost their race still hold it, so the client outlives every
// exchange that it ends by closing.
struct Run
{
    std::shared_ptr<http::HttpClient> client;
    weblinks::ServiceHosts hosts;
    // May be null when the import cannot be cancelled; guarded() tests it before use.
    std::shared_ptr<ImportCancellation> token;
    ms requestTimeout;
    ms captionTimeout;
};
using RunRef = std::shared_ptr<const Run>;

// Filled by runStep() with either a value or an error; both stay empty while the step is running.
// It is shared because a step that lost its race still writes here after guarded() has ended.
template<typename T>
struct StepOutcome
{
    std::optional<T> value;
    std::exception_ptr error;
};

// Takes its arguments by value so that they live in the coroutine's own frame, independent of the
// waiting guarded(). Errors are caught and stored, since nobody awaits this task and an exception
// leaving it would be lost.
template<typename T>
QCoro::Task<> runStep(QCoro::Task<T> step, std::shared_ptr<StepOutcome<T>> outcome, std::shared_ptr<StepRace> race)
{
    try {
        T value = co_await std::move(step);
        outcome->value = std::move(value);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    // Must come after the outcome is written, because guarded() reads the outcome as soon as the
    // race is settled.
    race->settle(StepRace::Winner::Step);
}

} // namespace videoimport::detail

namespace {

using limitedfetch::Headers;
using videoimport::detail::Run;
using videoimport::detail::RunRef;
using videoimport::detail::runStep;
using videoimport::detail::StepOutcome;
using videoimport::detail::StepRace;
using webimport::ecmaTrimmed;
using webimport::isBlank;
using ms = std::chrono::milliseconds;

// Watch pages carry megabytes of script: twice the limit of ordinary pages.
constexpr qint64 MaxVideoBytes = 16 * 1024 * 1024;
// Bounds redirect loops: the first request and at most five further hops.
constexpr int MaxShortLinkRequests = 6;

// Being [[noreturn]], it ends a switch case without a break; the status tables below rely on that.
[[noreturn]] void fail(VideoImportFailure failure, VideoPlatform platform)
{
    throw VideoImportException(failure, platform);
}

// The step's error as the user should understand it. Failures already classified, by a guard nearer
// the step, stay as they are; a refused address is no network failure and passes through too.
[[noreturn]] void rethrowClassified(const std::exception_ptr &error, VideoPlatform platform)
{
    // Only FetchError is caught, so VideoImportException and VideoImportCancelled leave the try
    // untouched. The time-out is tested first, so it is reported as timedOut even where
    // isConnectionError() would hold for it as well.
    try {
        std::rethrow_exception(error);
    } catch (const limitedfetch::FetchError &fetchError) {
        if (fetchError.failure() == http::Failure::Timeout) {
            fail(VideoImportFailure::timedOut, platform);
        }
        if (fetchError.isConnectionError()) {
            fail(VideoImportFailure::offline, platform);
        }
        throw;
    }
}

// Runs one step under a time limit and the cancel token. The step is started only when the token is
// not cancelled yet; a step that loses the race runs on unheard, and its request ends when the import
// closes its client.
template<typename T>
QCoro::Task<T> guarded(RunRef run, VideoPlatform platform, std::function<QCoro::Task<T>()> start, ms limit)
{
    if (run->token && run->token->isCancelled()) {
        throw VideoImportCancelled();
    }
    auto outcome = std::make_shared<StepOutcome<T>>();
    auto race = std::make_shared<StepRace>();
    QTimer timer;
    timer.setSingleShot(true);
    // The race is the context object of both connections, so they vanish together with it and the
    // raw pointer cannot dangle. This matters most for the token, which outlives the single steps
    // and would otherwise collect old connections.
    QObject::connect(&timer, &QTimer::timeout, race.get(), [race = race.get()] { race->settle(StepRace::Winner::Limit); });
    if (run->token) {
        QObject::connect(run->token.get(), &ImportCancellation::cancelled, race.get(), [race = race.get()] { race->settle(StepRace::Winner::Cancel); });
    }
    // The clock starts before the step, so work done before the step's first suspension counts
    // too. QCoro runs a coroutine at once and lets it finish even when its Task is dropped, which
    // is why the result of runStep() can be discarded.
    timer.start(limit);
    (void)runStep<T>(start(), outcome, race);
    co_await qCoro(race.get(), &SettleOnce::settled);
    timer.stop();
    // The winner decides, not the outcome: a step may have filled the outcome after the limit or
    // the cancellation won, and its value is then ignored.
    switch (race->winner()) {
    case StepRace::Winner::Cancel:
        throw VideoImportCancelled();
    case StepRace::Winner::Limit:
        fail(VideoImportFailure::timedOut, platform);
    case StepRace::Winner::None:
    case StepRace::Winner::Step:
        break;
    }
    // A step that won has stored either an error or a value, so past this check the value is there
    // to be moved out.
    if (outcome->error) {
        rethrowClassified(outcome->error, platform);
    }
    co_return std::move(*outcome->value);
}

bool discardBody(const QByteArray &)
{
    return true;
}

// Parameters are taken by value because references could dangle once the coroutine suspends.
// Holding run in the frame also keeps the client alive, of which the options get only a raw
// pointer.
QCoro::Task<http::Response> fetch(RunRef run, QUrl url, Headers headers, ms limit, bool followRedirects)
{
    limitedfetch::LimitedOptions options;
    options.client = run->client.get();
    // The same limit as the guard's timer around this request. Whichever acts first, the user sees
    // timedOut, because rethrowClassified() turns a fetch time-out into that kind.
    options.timeout = limit;
    options.deadline = limit;
    options.followRedirects = followRedirects;
    if (!followRedirects) {
        // Only where a hop leads counts.
        options.skipBody = discardBody;
    }
    QCoro::Task<http::Response> pending = limitedfetch::getLimited(std::move(url), std::move(headers), MaxVideoBytes, std::move(options));
    http::Response response = co_await std::move(pending);
    co_return response;
}

// One guarded GET; any status is answered.
QCoro::Task<http::Response> get(RunRef run, VideoPlatform platform, QUrl url, Headers headers, ms limit, bool followRedirects = true)
{
    // An ordinary lambda that calls a coroutine, not a coroutine itself. fetch() copies the
    // captured values into its own frame, so the step can go on after this std::function is gone.
    std::function<QCoro::Task<http::Response>()> start
        = [run, url, headers, limit, followRedirects] { return fetch(run, url, headers, limit, followRedirects); };
    QCoro::Task<http::Response> pending = guarded<http::Response>(run, platform, std::move(start), limit);
    http::Response response = co_await std::move(pending);
    co_return response;
}

QString bodyText(const http::Response &response)
{
    return webpage::decode(response.body, QString::fromLatin1(response.header("content-type"))).text;
}

// Only 200 returns. Anything not listed, such as 204 or 500, counts as unreadable. Callers for
// which a status means something else must test it beforehand, as tiktokRoad() does with 400.
void checkStatus(int status, VideoPlatform platform)
{
    switch (status) {
    case 200:
        return;
    case 401:
    case 403:
    case 451:
        fail(VideoImportFailure::blocked, platform);
    case 404:
    case 410:
        fail(VideoImportFailure::unavailable, platform);
    case 429:
        fail(VideoImportFailure::rateLimited, platform);
    default:
        fail(VideoImportFailure::unreadable, platform);
    }
}

bool isAbsoluteWebAddress(const QString &address)
{
    // An address such as "//host/a.jpg" has a host but no scheme and is refused, as is a plain
    // path.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s) && !url.host().isEmpty();
}

// The result with the recipe written in the text, or nothing when there is none.
std::optional<VideoImportResult> recipeResult(
    const QString &text, const VideoText &videoText, VideoTextSource source, const std::optional<QString> &fallbackTitle, const std::optional<QString> &title)
{
    // YouTube callers pass the video's title and no fallback; TikTok and Instagram publish no
    // separate title, so they pass a fixed fallback instead.
    if (isBlank(text)) {
        return std::nullopt;
    }
    const std::optional<ImportedRecipe> recipe = RecipeImportEngine::parseVideoText(text, fallbackTitle, title);
    if (!recipe) {
        return std::nullopt;
    }
    // Title, ingredients and steps stay as parsed; only the details change. The source address is
    // always replaced by the video's canonical link, so an address written in the description does
    // not become the recipe's source.
    ImportedRecipeDetails details = webimport::recipeDetails(*recipe);
    details.sourceUrl = videoText.link().url();
    // A recipe's picture must be an absolute web address; a relative or odd one leaves the parser's.
    if (videoText.thumbnailUrl() && isAbsoluteWebAddress(*videoText.thumbnailUrl())) {
        details.imageUrl = videoText.thumbnailUrl();
    }
    return VideoImportResult(videoText, webimport::rebuiltRecipe(*recipe, recipe->title(), recipe->ingredients(), recipe->instructions(), details), source);
}

// Accepts null and answers null for a missing key or a different type, so lookups can be nested
// without a test at each level. The pointer refers into the given value and is good only while
// that value lives unchanged.
const Json *memberOfType(const Json *value, std::string_view key, Json::value_t type)
{
    if (!value || !value->is_object()) {
        return nullptr;
    }
    const auto found = value->find(key);
    if (found == value->end() || found->type() != type) {
        return nullptr;
    }
    return &*found;
}

const Json *objectAt(const Json *value, std::string_view key)
{
    return memberOfType(value, key, Json::value_t::object);
}

const Json *listAt(const Json *value, std::string_view key)
{
    return memberOfType(value, key, Json::value_t::array);
}

// A text member that is not blank, trimmed.
std::optional<QString> filledText(const Json &value, std::string_view key)
{
    const std::optional<QString> text = stringAt(value, key);
    if (!text || isBlank(*text)) {
        return std::nullopt;
    }
    return ecmaTrimmed(*text);
}

// The encoded query with "fmt" set to "json3" where it stood first, later ones dropped, everything
// else kept exactly as written.
QString withJson3Format(const QString &query)
{
    // "v=abc&fmt=srv3&lang=en&fmt=vtt" becomes "v=abc&fmt=json3&lang=en", and a query without
    // "fmt" gets it at the end. The other parts are never decoded and encoded again, so their
    // exact spelling survives.
    QStringList parts;
    bool replaced = false;
    for (const QString &part : query.split(u'&', Qt::SkipEmptyParts)) {
        // The name is decoded for the comparison only, so "%66mt=vtt" is also recognised as "fmt".
        const QString name = QUrl::fromPercentEncoding(part.section(u'=', 0, 0).toUtf8());
        if (name != u"fmt"_s) {
            parts.append(part);
        } else if (!replaced) {
            parts.append(u"fmt=json3"_s);
            replaced = true;
        }
    }
    if (!replaced) {
        parts.append(u"fmt=json3"_s);
    }
    return parts.join(u'&');
}

// Line breaks inside a cue become single spaces, which keeps the rule of one cue per line when the
// cues are joined later.
QString collapsedLine(const QString &line)
{
    static const EcmaRegExp spaces(u"\\s+");
    return ecmaTrimmed(spaces.replaceAll(line, u" "_s));
}

// Joins the pieces of an event without a separator, so the segments "Add " and "salt" give "Add
// salt". The flag is set only when the document is not JSON and is never cleared here, so the
// caller starts it as false; valid JSON without events simply gives no lines.
QStringList json3Lines(const QString &document, bool &unreadable)
{
    const JsonParseResult parsed = parseJson(document);
    if (!parsed.value) {
        unreadable = true;
        return {};
    }
    QStringList lines;
    const Json *events = listAt(&*parsed.value, "events");
    if (!events) {
        return lines;
    }
    for (const Json &event : *events) {
        QString line;
        if (const Json *segments = listAt(&event, "segs")) {
            for (const Json &segment : *segments) {
                if (const std::optional<QString> piece = stringAt(segment, "utf8")) {
                    line += *piece;
                }
            }
        }
        // An event without segments adds an empty line, which youtubeCaptionLines() filters out.
        lines.append(line);
    }
    return lines;
}

QStringList xmlCueLines(const QString &document)
{
    // Matches "text" and "p" elements. The back reference asks for the closing tag of the same
    // name, the lazy body stops at the first one, and the word boundary keeps "<pre>" from passing
    // as "<p>".
    static const EcmaRegExp cue(u"<(text|p)\\b[^>]*>([\\s\\S]*?)</\\1>");
    static const EcmaRegExp markup(u"<[^>]*>");
    static const EcmaRegExp reference(u"&(?:#\\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);");
    QStringList lines;
    for (const QRegularExpressionMatch &match : cue.matchAll(document)) {
        // Tags are removed before references are decoded, so a spoken "&lt;" is still escaped at
        // this point and is not mistaken for the start of a tag.
        QString text = markup.replaceAll(match.captured(2), QString());
        // References come escaped twice in some tracks ("&amp;#39;"); the second pass decodes those.
        for (int pass = 0; pass < 2 && reference.test(text); ++pass) {
            text = webimport::HtmlDocument::parseFragment(text).root().textContent();
        }
        lines.append(text);
    }
    return lines;
}

// --- The roads -------------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> captionsOf(RunRef run, QString track)
{
    QCoro::Task<http::Response> pending = get(run, VideoPlatform::youtube, QUrl(track, QUrl::StrictMode), limitedfetch::pageHeaders(), run->captionTimeout);
    http::Response response = co_await std::move(pending);
    // Answers nothing instead of calling checkStatus(), because a video without readable captions
    // is still a usable result.
    if (response.status != 200) {
        co_return std::nullopt;
    }
    co_return VideoRecipeImporter::youtubeCaptionLines(bodyText(response));
}

// Tries the description first and asks for captions only when it holds no recipe, so a written
// recipe costs a single request.
QCoro::Task<VideoImportResult> youtubeRoad(RunRef run, VideoLink link)
{
    // Shorts are also read through /watch by their id, while the result keeps the link as it was
    // given.
    QUrl watch = run->hosts.youtubeWatch.url(u"/watch"_s);
    watch.setQuery(u"v="_s + link.id().value_or(QString()));
    Headers headers = limitedfetch::pageHeaders();
    // Consent already given, so that the page is the video's and not the consent wall.
    headers.append({ QByteArrayLiteral("Cookie"), QByteArrayLiteral("SOCS=CAI; CONSENT=YES+cb") });
    QCoro::Task<http::Response> pending = get(run, VideoPlatform::youtube, watch, std::move(headers), run->requestTimeout);
    const http::Response response = co_await std::move(pending);
    checkStatus(response.status, VideoPlatform::youtube);
    const YoutubeWatchPage page = VideoRecipeImporter::youtubeWatchPage(link, bodyText(response), run->hosts);
    const VideoText &text = page.text;
    if (std::optional<VideoImportResult> written = recipeResult(text.description(), text, VideoTextSource::description, std::nullopt, text.title())) {
        co_return std::move(*written);
    }
    std::optional<QString> captions;
    if (const std::optional<QString> track = VideoRecipeImporter::youtubeCaptionTrack(page.playerResponse, run->hosts)) {
        // Captions are a bonus: without them the video still gives its texts for the AI import.
        try {
            QCoro::Task<std::optional<QString>> reading = captionsOf(run, *track);
            std::optional<QString> lines = co_await std::move(reading);
            // Empty lines count as no captions, so from here on captions that are present are
            // never empty.
            if (lines && !lines->isEmpty()) {
                captions = std::move(lines);
            }
        } catch (const VideoImportCancelled &) {
            // Without this separate handler the one below would swallow the cancellation and the
            // import would go on. Other errors, a caption time-out included, only leave the
            // captions out.
            throw;
        } catch (...) {
        }
    }
    // Carries the captions into either result below, so they reach textForAi() even when no recipe
    // is found in them.
    const VideoText withCaptions = text.withCaptions(captions);
    if (captions) {
        if (std::optional<VideoImportResult> spoken = recipeResult(*captions, withCaptions, VideoTextSource::captions, std::nullopt, text.title())) {
            co_return std::move(*spoken);
        }
    }
    co_return VideoImportResult(withCaptions);
}

// Walks the redirects by hand, one request per hop, so that it can stop as soon as an address
// names a video, without loading the video's page.
QCoro::Task<VideoLink> followShortLink(RunRef run, VideoLink link)
{
    const auto videoAt = [&run](const QUrl &address) -> std::optional<VideoLink> {
        std::optional<VideoLink> video = VideoLink::parse(address.toString(QUrl::FullyEncoded), run->hosts);
        // A link without an id is another short link, and one of another platform is no answer
        // either; in both cases the walk continues.
        if (video && video->platform() == VideoPlatform::tiktok && video->id()) {
            return video;
        }
        return std::nullopt;
    };
    QUrl current(link.url());
    for (int request = 0; request < MaxShortLinkRequests; ++request) {
        QCoro::Task<http::Response> pending = get(run, VideoPlatform::tiktok, current, limitedfetch::pageHeaders(true), run->requestTimeout, false);
        const http::Response response = co_await std::move(pending);
        // The walk has ended on an answer that is no redirect. checkStatus() throws unless it is
        // 200, so the lines after it deal only with a page that was really served.
        if (response.status < 300 || response.status > 399) {
            checkStatus(response.status, VideoPlatform::tiktok);
            if (std::optional<VideoLink> video = videoAt(current)) {
                co_return std::move(*video);
            }
            // An empty path or "/" leads to the failure below the loop and is reported as
            // unavailable; a longer path that is no video, such as "/about", gives notAVideo.
            if (current.path().size() < 2) {
                // The service's home page: the video is gone.
                break;
            }
            fail(VideoImportFailure::notAVideo, VideoPlatform::tiktok);
        }
        const QByteArray location = response.header("location").trimmed();
        // A redirect without a target cannot be followed and ends as unavailable too.
        if (location.isEmpty()) {
            break;
        }
        // Location may be relative: "/@cook/video/1234567" is completed with the scheme and host
        // of the current address before it is parsed.
        const QUrl next = current.resolved(QUrl::fromEncoded(location));
        if (std::optional<VideoLink> video = videoAt(next)) {
            co_return std::move(*video);
        }
        current = next;
    }
    // Reached by the breaks above or when six requests have led to no video.
    fail(VideoImportFailure::unavailable, VideoPlatform::tiktok);
}

QCoro::Task<VideoImportResult> tiktokRoad(RunRef run, VideoLink link)
{
    // A followed short link is replaced by the link it led to, which then goes into both the query
    // and the result.
    VideoLink video = link;
    if (!link.id()) {
        QCoro::Task<VideoLink> walking = followShortLink(run, link);
        video = co_await std::move(walking);
    }
    QUrl address = run->hosts.tiktokOEmbed.url(u"/oembed"_s);
    // The whole address as one query value, encoded as a URI component.
    address.setQuery(u"url="_s + QString::fromLatin1(QUrl::toPercentEncoding(video.url(), "!'()*")), QUrl::StrictMode);
    Headers headers = limitedfetch::pageHeaders();
    // Rewrites an Accept header that is already in the list, matched by its exact spelling; none
    // is added when the list has none.
    for (http::Header &header : headers) {
        if (header.name == "Accept") {
            header.value = QByteArrayLiteral("application/json");
        }
    }
    QCoro::Task<http::Response> pending = get(run, VideoPlatform::tiktok, address, std::move(headers), run->requestTimeout);
    const http::Response response = co_await std::move(pending);
    // Tested before checkStatus(), which would report a 400 as unreadable.
    if (response.status == 400) {
        fail(VideoImportFailure::unavailable, VideoPlatform::tiktok);
    }
    checkStatus(response.status, VideoPlatform::tiktok);
    const VideoText text = VideoRecipeImporter::tiktokVideoText(video, bodyText(response));
    if (std::optional<VideoImportResult> written = recipeResult(text.description(), text, VideoTextSource::description, u"TikTok recipe"_s, std::nullopt)) {
        co_return std::move(*written);
    }
    co_return VideoImportResult(text);
}

QCoro::Task<VideoImportResult> instagramRoad(RunRef run, VideoLink link)
{
    // Takes the path from the canonical link, so the user name and the "reels" spelling are
    // already gone.
    const QUrl address = run->hosts.instagramPosts.url(QUrl(link.url()).path());
    QCoro::Task<http::Response> pending = get(run, VideoPlatform::instagram, address, limitedfetch::pageHeaders(true), run->requestTimeout);
    const http::Response response = co_await std::move(pending);
    // Has its own table because here statuses such as 401 and 500 mean blocked, where
    // checkStatus() would call the latter unreadable.
    switch (response.status) {
    case 200:
        break;
    case 404:
    case 410:
        fail(VideoImportFailure::unavailable, VideoPlatform::instagram);
    case 429:
        fail(VideoImportFailure::rateLimited, VideoPlatform::instagram);
    default:
        // Instagram answers a visitor it will not serve with a login page or an error of its own.
        fail(VideoImportFailure::blocked, VideoPlatform::instagram);
    }
    const VideoText text = VideoRecipeImporter::instagramVideoText(link, bodyText(response));
    if (std::optional<VideoImportResult> written = recipeResult(text.description(), text, VideoTextSource::description, u"Instagram recipe"_s, std::nullopt)) {
        co_return std::move(*written);
    }
    co_return VideoImportResult(text);
}

QCoro::Task<VideoImportResult> road(RunRef run, VideoLink link)
{
    // YouTube leaves the switch and is handled after it, so the function ends in a return whatever
    // the platform value is.
    switch (link.platform()) {
    case VideoPlatform::youtube:
        break;
    case VideoPlatform::tiktok: {
        QCoro::Task<VideoImportResult> pending = tiktokRoad(run, link);
        VideoImportResult result = co_await std::move(pending);
        co_return result;
    }
    case VideoPlatform::instagram: {
        QCoro::Task<VideoImportResult> pending = instagramRoad(run, link);
        VideoImportResult result = co_await std::move(pending);
        co_return result;
    }
    }
    QCoro::Task<VideoImportResult> pending = youtubeRoad(run, link);
    VideoImportResult result = co_await std::move(pending);
    co_return result;
}

} // namespace

VideoRecipeImporter::VideoRecipeImporter(std::shared_ptr<ImportCancellation> cancellation, ms requestTimeout, ms totalTimeout, VideoImportSettings settings)
    : m_cancellation(std::move(cancellation)), m_requestTimeout(requestTimeout), m_totalTimeout(totalTimeout), m_settings(std::move(settings))
{
}

QCoro::Task<VideoImportResult> VideoRecipeImporter::import(VideoLink link)
{
    // Tested before a client is made, so a cancelled import opens nothing. As this is a coroutine,
    // the exception reaches the caller when the task is awaited, not at the call.
    if (m_cancellation && m_cancellation->isCancelled()) {
        throw VideoImportCancelled();
    }
    auto run = std::make_shared<Run>();
    run->client = m_settings.makeClient ? m_settings.makeClient(m_settings.guard) : std::make_shared<http::HttpClient>(m_settings.guard);
    run->hosts = m_settings.hosts;
    run->token = m_cancellation;
    run->requestTimeout = m_requestTimeout;
    run->captionTimeout = m_settings.captionTimeout;
    const ms totalTimeout = m_totalTimeout;
    // Nothing of the importer is used past this point, so it may go while the import runs.
    const std::shared_ptr<http::HttpClient> client = run->client;
    std::optional<VideoImportResult> result;
    std::exception_ptr failure;
    try {
        // The total limit runs around the whole road, while get() sets a limit for each request
        // inside it. An error classified by an inner guard passes through this one unchanged.
        std::function<QCoro::Task<VideoImportResult>()> start = [run, link] { return road(run, link); };
        QCoro::Task<VideoImportResult> pending = guarded<VideoImportResult>(run, link.platform(), std::move(start), totalTimeout);
        VideoImportResult value = co_await std::move(pending);
        result = std::move(value);
    } catch (...) {
        // Kept for later instead of leaving at once, so that the client is closed after a failure
        // just as after a success.
        failure = std::current_exception();
    }
    // Ends whatever is still under way after a time-out or a cancellation.
    client->close();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*result);
}

// --- Reading ---------------------------------------------------------------------------------------

std::optional<Json> VideoRecipeImporter::youtubePlayerResponse(const QString &page)
{
    // Matches both the plain form ytInitialPlayerResponse = { and the form
    // window["ytInitialPlayerResponse"] = {, and requires the opening brace, so an assignment of
    // null is passed over.
    static const EcmaRegExp start(u"ytInitialPlayerResponse['\"]?\\]?\\s*=\\s*\\{");
    qsizetype offset = 0;
    while (offset <= page.size()) {
        const QRegularExpressionMatch match = start.match(page, offset);
        if (!match.hasMatch()) {
            break;
        }
        // The match ends just past the brace: with an end of 120 the brace is at 119. Going on
        // from the end makes the offset grow in each round, so the loop finishes, and a later
        // assignment gets its turn when an earlier one does not parse.
        offset = match.capturedEnd(0);
        const qsizetype open = offset - 1;
        const qsizetype close = jsonObjectEnd(page, open);
        if (close < 0) {
            continue;
        }
        // The length includes both braces: for {"a":1} open is 0 and close is 6, which gives 7
        // characters.
        JsonParseResult parsed = parseJson(QStringView(page).sliced(open, close - open + 1));
        if (parsed.value && parsed.value->is_object()) {
            return std::move(*parsed.value);
        }
    }
    return std::nullopt;
}

// Expects text[open] to be the opening brace and returns the index of its partner, or -1 when the
// text ends first. Braces inside strings do not count: in {"a":"}"} the one at index 6 is skipped
// and the answer is 8. It only finds the end; whether the piece is valid JSON is left to the
// parser.
qsizetype VideoRecipeImporter::jsonObjectEnd(QStringView text, qsizetype open)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (inString) {
            if (c == u'\\') {
                ++i;
            } else if (c == u'"') {
                inString = false;
            }
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            if (depth == 1) {
                return i;
            }
            --depth;
        }
    }
    return -1;
}

YoutubeWatchPage VideoRecipeImporter::youtubeWatchPage(const VideoLink &link, const QString &page, const weblinks::ServiceHosts &hosts)
{
    std::optional<Json> player = youtubePlayerResponse(page);
    if (!player) {
        // A page without player data that mentions a consent host is taken for the consent wall
        // and reported as blocked; otherwise the page is unreadable.
        for (const QString &host : hosts.consentHosts) {
            if (page.contains(host)) {
                fail(VideoImportFailure::blocked, VideoPlatform::youtube);
            }
        }
        fail(VideoImportFailure::unreadable, VideoPlatform::youtube);
    }
    const Json *details = objectAt(&*player, "videoDetails");
    if (!details) {
        const Json *playability = objectAt(&*player, "playabilityStatus");
        // Player data without video details means the video was refused. Reason and status are
        // joined with a space, a missing one counting as empty, and a mention of "bot" in either
        // is read as rate limiting; otherwise the video counts as unavailable.
        const QString why = (playability ? stringAt(*playability, "reason").value_or(QString()) : QString()) + u' '
            + (playability ? stringAt(*playability, "status").value_or(QString()) : QString());
        fail(why.contains(u"bot"_s, Qt::CaseInsensitive) ? VideoImportFailure::rateLimited : VideoImportFailure::unavailable, VideoPlatform::youtube);
    }
    struct Thumbnail
    {
        QString url;
        double width;
    };
    QList<Thumbnail> thumbnails;
    const Json *microformat = objectAt(objectAt(&*player, "microformat"), "playerMicroformatRenderer");
    for (const Json *list : { listAt(objectAt(details, "thumbnail"), "thumbnails"), listAt(objectAt(microformat, "thumbnail"), "thumbnails") }) {
        if (!list) {
            continue;
        }
        for (const Json &entry : *list) {
            if (const std::optional<QString> url = entry.is_object() ? stringAt(entry, "url") : std::nullopt) {
                // An entry without a width counts as 0 and so sorts behind those with a known one.
                thumbnails.append({ *url, numberAt(entry, "width").value_or(0.0) });
            }
        }
    }
    // Of equal widths the first listed wins, the video's own list before the microformat's.
    std::stable_sort(thumbnails.begin(), thumbnails.end(), [](const Thumbnail &a, const Thumbnail &b) { return a.width > b.width; });
    // Takes the widest picture without its query, so "a.jpg?x=1" becomes "a.jpg". When none is
    // listed, the address is built from the video's id.
    const QString thumbnail = thumbnails.isEmpty()
        ? u"https://"_s + hosts.youtubeThumbnailHost + u"/vi/"_s + link.id().value_or(QString()) + u"/hqdefault.jpg"_s
        : thumbnails.first().url.section(u'?', 0, 0);
    VideoText text(
        link, filledText(*details, "title"), filledText(*details, "author"), thumbnail, filledText(*details, "shortDescription").value_or(QString()));
    // The text holds its own copies by now. The player data may be moved only here, because
    // details and microformat point into it.
    return { std::move(text), std::move(*player) };
}

std::optional<QString> VideoRecipeImporter::youtubeCaptionTrack(const Json &playerResponse, const weblinks::ServiceHosts &hosts)
{
    const Json *tracks = listAt(objectAt(objectAt(&playerResponse, "captions"), "playerCaptionsTracklistRenderer"), "captionTracks");
    if (!tracks) {
        return std::nullopt;
    }
    // These pointers refer into playerResponse, so they are used only within this call; the result
    // is a string of its own.
    QList<const Json *> usable;
    for (const Json &track : *tracks) {
        if (track.is_object() && stringAt(track, "baseUrl")) {
            usable.append(&track);
        }
    }
    if (usable.isEmpty()) {
        return std::nullopt;
    }
    // Captions written by people read better than speech recognition's.
    const auto written = std::ranges::find_if(usable, [](const Json *track) { return stringAt(*track, "kind") != u"asr"_s; });
    // A track without a "kind" counts as written by people. When the usable ones are all speech
    // recognition, the first of them is taken.
    const Json *chosen = written != usable.end() ? *written : usable.first();
    QUrl address(*stringAt(*chosen, "baseUrl"), QUrl::StrictMode);
    const QString host = address.host().toLower();
    // The address comes from the page, so it must be https on the YouTube domain or below it. The
    // dot in the comparison matters: without it a host that merely ends in the same letters would
    // pass.
    if (!address.isValid() || address.scheme() != u"https"_s || (host != hosts.youtubeDomain && !host.endsWith(u'.' + hosts.youtubeDomain))) {
        return std::nullopt;
    }
    address.setQuery(withJson3Format(address.query(QUrl::FullyEncoded)), QUrl::StrictMode);
    return address.toString(QUrl::FullyEncoded);
}

QString VideoRecipeImporter::youtubeCaptionLines(const QString &document)
{
    static const EcmaRegExp leadingSpace(u"^\\s*");
    // Drops lines that are nothing but a sound note, such as "[Music]", "(applause)" or a row of
    // note signs. A line like "[Music] add the salt" stays, because the pattern must cover the
    // whole line.
    static const EcmaRegExp soundCue(u"^[\\[(][^\\])]{1,30}[\\])]$|^[\u266A\u266B\\s]+$");
    QStringList cues;
    // The first character that is not a space decides the format: a brace means JSON, anything
    // else is read as XML. JSON that does not parse gives an empty text and is not tried as XML.
    if (leadingSpace.replace(document, QString()).startsWith(u'{')) {
        bool unreadable = false;
        cues = json3Lines(document, unreadable);
        if (unreadable) {
            return {};
        }
    } else {
        cues = xmlCueLines(document);
    }
    QStringList lines;
    for (const QString &cue : std::as_const(cues)) {
        const QString line = collapsedLine(cue);
        if (!line.isEmpty() && !soundCue.test(line)) {
            lines.append(line);
        }
    }
    return lines.join(u'\n');
}

VideoText VideoRecipeImporter::tiktokVideoText(const VideoLink &link, const QString &body)
{
    const JsonParseResult parsed = parseJson(body);
    if (!parsed.value || !parsed.value->is_object()) {
        fail(VideoImportFailure::unreadable, VideoPlatform::tiktok);
    }
    const Json &answer = *parsed.value;
    const auto present = [&answer](std::string_view key) {
        const auto found = answer.find(key);
        return found != answer.end() && !found->is_null();
    };
    // An answer with a "code" and no "title" is an error message about the video. An empty title
    // still counts as present, so a video without a caption is not reported as unavailable; a null
    // one counts as missing.
    if (!present("title") && present("code")) {
        fail(VideoImportFailure::unavailable, VideoPlatform::tiktok);
    }
    // The display name comes first; a missing or blank one is replaced by the account's unique id.
    std::optional<QString> author = filledText(answer, "author_name");
    if (!author) {
        author = filledText(answer, "author_unique_id");
    }
    // TikTok's "title" is the caption, so it goes into the description and the title stays empty.
    return VideoText(link, std::nullopt, author, filledText(answer, "thumbnail_url"), filledText(answer, "title").value_or(QString()));
}

VideoText VideoRecipeImporter::instagramVideoText(const VideoLink &link, const QString &page)
{
    const std::optional<webimport::InstagramPost> post = RecipeImportEngine::instagramPostText(page);
    // A page without a readable post is reported as blocked, the same kind that instagramRoad()
    // gives for a refusing status.
    if (!post) {
        fail(VideoImportFailure::blocked, VideoPlatform::instagram);
    }
    return VideoText(link, std::nullopt, post->author, post->picture, post->caption);
}

} // namespace bw
