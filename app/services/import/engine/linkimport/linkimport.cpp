/*
 * Imports a recipe from a web address within a time cap. The wrapper parseFromUrlWithin() starts
 * the road without awaiting it and waits for a race between the road's end and a timer. The road
 * normalises the link, may ask an oEmbed service, then fetches the page and has its text read on
 * the thread pool. A Pinterest pin can start a nested import of its source through the same
 * wrapper, which shares the client set and follows the outer stop. Recognised failures travel as
 * values and turn into exceptions when the wrapper ends.
 */
#include "app/services/import/engine/linkimport/linkimport.h"

#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/engine/web/pagelines.h"
#include "app/services/import/engine/web/pagemarkup.h"
#include "app/services/import/engine/web/pagetext.h"
#include "app/services/import/engine/web/platformreaders.h"
#include "app/services/import/engine/web/recipejson.h"
#include "app/services/import/engine/web/webtext.h"
#include "app/services/import/fetch/decoder/webpagedecoder.h"
#include "app/services/import/fetch/firstsettled.h"
#include "app/services/import/limits/importlimits.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

#include <stop_token>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace detail {

// Road also covers a road that ended with an exception, because runRoad() settles after either
// outcome; Cap makes the wrapper throw a timeout.
enum class RoadWinner { None, Road, Cap };
// Settled by whichever comes first, the road's end or the time cap.
using RoadRace = FirstSettled<RoadWinner>;

} // namespace detail

namespace {

// What the road gives its wrapper: a recipe, or a failure it recognised.
struct RoadResult
{
    // A recipe takes precedence over a failure; with neither set the wrapper reports that there is
    // no recipe.
    std::optional<ImportedRecipe> recipe;
    std::optional<WebImportException> failure;
};

// The clients of one import and of the nested import it starts, closed together when the import ends.
using ClientSet = std::vector<std::shared_ptr<http::HttpClient>>;

// Passed by value into the coroutines: the shared client then lives as long as the road, which can
// outlast the wrapper once the cap has answered.
struct RoadContext
{
    LinkImportSettings settings;
    std::shared_ptr<http::HttpClient> client;
    // Requested when the time cap has answered: the road's reading of the page stops.
    std::stop_token stop;
};

// Declared ahead because importPinSource() calls back into it. The default token has no stop
// source, which suits an outermost import.
QCoro::Task<ImportedRecipe> parseFromUrlWithin(
    QString link, bool isRecursiveCall, LinkImportSettings settings, std::shared_ptr<ClientSet> owners, std::stop_token outerStop = {});

// The change works on a copy of the details, and title and lines are carried over untouched.
ImportedRecipe withDetails(const ImportedRecipe &recipe, const std::function<void(ImportedRecipeDetails &)> &change)
{
    ImportedRecipeDetails details = recipeDetails(recipe);
    change(details);
    return rebuiltRecipe(recipe, recipe.title(), recipe.ingredients(), recipe.instructions(), details);
}

// Course and category from the title; a course the reader suggested stays when keepCourse holds.
void detectCourse(ImportedRecipeDetails &details, const QString &title, bool keepCourse)
{
    // Taken before detection, which writes into the same field.
    const std::optional<QString> course = details.suggestedCourse;
    recipetext::detectCourseAndCategory(title, details);
    if (keepCourse && course) {
        details.suggestedCourse = course;
    }
}

bool anyLineIsMethodHeading(const QString &text)
{
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (isMethodHeading(ecmaTrimmed(line))) {
            return true;
        }
    }
    return false;
}

std::optional<ImportedRecipe> recipeFromPlainText(const QString &text)
{
    if (looksLikeJson(text)) {
        // JSON that decodes is settled here: without a recipe in it the answer is none, not a
        // reading of its raw text. Only JSON that fails to decode goes on to the text parser.
        if (const std::optional<Json> decoded = decodeJson(text)) {
            const QList<ImportedRecipe> recipes = jsonRecipes(*decoded);
            return recipes.isEmpty() ? std::nullopt : std::optional(recipes.first());
        }
    }
    ImportedRecipe recipe = RecipeImportEngine::parseFromText(text);
    // The text parser hands back a recipe for whatever it is given, so this test decides whether
    // the text was one. A method heading found in the raw text is passed along as evidence.
    if (!readsLikeRecipe(recipe, true, anyLineIsMethodHeading(text))) {
        return std::nullopt;
    }
    return recipe;
}

// What the body of a page answer holds, read on the thread pool.
struct PageReading
{
    // When this is set the fields about markup, pin and page picture keep their defaults, and
    // importFromUrl() skips the steps that use them.
    bool plainText = false;
    std::optional<ImportedRecipe> candidate;
    // Decides at the end whether markupCourse may override the course detected from the title.
    bool candidateIsMarkup = false;
    std::optional<QString> markupCourse;
    // On Pinterest: the pin's outbound link, and the picture its page shows.
    std::optional<QString> pinSource;
    std::optional<QString> bestImage;
    WebImportException noRecipeFailure = WebImportException::noRecipe();
    // A page that could not be read at all: this and nothing else is the answer.
    std::optional<WebImportException> failure;
};

// Tries the page's markup, then the platform's own reader, then the generic one, each later reader
// stepping in only where the earlier result falls short. It may throw HtmlTooLarge or
// ImportCancelled, which readPageAnswer() turns into failures.
PageReading readHtmlAnswer(const QString &text,
    const QString &link,
    weblinks::Platform platform,
    bool isRecursiveCall,
    const LinkImportSettings &settings,
    const std::stop_token &stop)
{
    using recipeimport::throwIfStopped;
    PageReading reading;
    const HtmlDocument document = HtmlDocument::parse(text, stop);
    const HtmlNode page = document.root();
    // tryPageMarkup() takes no stop token, so the stop is checked on both sides of it.
    throwIfStopped(stop);
    const std::optional<ImportedRecipe> markup = tryPageMarkup(page, link);
    throwIfStopped(stop);
    reading.markupCourse = markup ? markup->suggestedCourse() : std::nullopt;
    // Markup without lines does not block the platform reader, but it is kept as the fallback when
    // that reader finds nothing.
    if (!hasContent(markup)) {
        reading.candidate = tryPlatformSpecific(page, platform);
        if (!reading.candidate) {
            reading.candidate = markup;
            reading.candidateIsMarkup = markup.has_value();
        }
    } else {
        reading.candidate = markup;
        reading.candidateIsMarkup = true;
    }
    const bool lacksIngredients = !reading.candidate || reading.candidate->ingredients().isEmpty();
    // The link is looked up only for an outer import whose pin lacks ingredients. A nested import
    // never sets it, which keeps one pin from leading on to the next.
    if (platform == weblinks::Platform::Pinterest && !isRecursiveCall && lacksIngredients) {
        reading.pinSource = extractPinterestSourceUrl(page, settings.hosts);
    }
    // Other platforms stay with what their own reader or the markup gave. Here the generic find is
    // merged into the candidate, and markup filled up this way still counts as markup, so its
    // course is kept later.
    if ((platform == weblinks::Platform::Generic || platform == weblinks::Platform::Squarespace) && !isComplete(reading.candidate)) {
        const bool wasMarkup = reading.candidateIsMarkup;
        reading.candidate = fillMissing(reading.candidate, tryGenericHtml(page, stop));
        reading.candidateIsMarkup = wasMarkup && markup.has_value();
    }
    reading.bestImage = findBestImage(page);
    // This only picks the message for the case that no recipe is found; a login page that still
    // yields one is imported. The login test comes first, so a YouTube page behind a login asks
    // for the login.
    if (isLoginWall(page)) {
        reading.noRecipeFailure = WebImportException::needsLogin();
    } else if (platform == weblinks::Platform::YouTube) {
        reading.noRecipeFailure = WebImportException::noRecipeInVideo();
    }
    return reading;
}

// The stop is requested when the import's time cap has answered the caller: the reading then ends at
// its next check, inside the parse too, and what it gives is not used.
PageReading readPageAnswer(const QString &text,
    const QByteArray &contentType,
    const QString &link,
    weblinks::Platform platform,
    bool isRecursiveCall,
    const LinkImportSettings &settings,
    const std::stop_token &stop)
{
    PageReading reading;
    // Plain text never reaches the HTML parser, so neither its size budget nor the stop plays a
    // part in this branch.
    if (isPlainText(contentType, text)) {
        reading.plainText = true;
        reading.candidate = recipeFromPlainText(text);
        return reading;
    }
    try {
        return readHtmlAnswer(text, link, platform, isRecursiveCall, settings, stop);
    } catch (const HtmlTooLarge &) {
        reading.failure = WebImportException::tooLarge();
    } catch (const recipeimport::ImportCancelled &) {
        reading.failure = WebImportException::timedOut();
    }
    return reading;
}

// An empty result means "go on with the page itself", so the lookups that fail here do not fail
// the import.
QCoro::Task<std::optional<ImportedRecipe>> tryOEmbed(QString link, weblinks::Platform platform, RoadContext context)
{
    QUrl address;
    if (platform == weblinks::Platform::TikTok) {
        address = context.settings.hosts.tiktokOEmbed.url(u"/oembed"_s);
    } else if (platform == weblinks::Platform::Pinterest) {
        address = context.settings.hosts.pinterestOEmbed.url(u"/oembed.json"_s);
    } else {
        co_return std::nullopt;
    }
    QUrlQuery query;
    // The link is encoded as a whole so that its own separators stay inside this one value:
    // "a=1&b=2" is sent as "a%3D1%26b%3D2".
    query.addQueryItem(u"url"_s, QString::fromLatin1(QUrl::toPercentEncoding(link)));
    address.setQuery(query);
    try {
        limitedfetch::LimitedOptions options;
        // A bare pointer is enough, as this coroutine's own copy of the context keeps the client
        // alive across the wait.
        options.client = context.client.get();
        options.timeout = context.settings.oembedTimeout;
        limitedfetch::Headers headers;
        headers.append({ QByteArrayLiteral("User-Agent"), limitedfetch::desktopUserAgent() });
        headers.append({ QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json") });
        const http::Response answer = co_await limitedfetch::getLimited(address, std::move(headers), context.settings.oembedBytes, std::move(options));
        if (answer.status != 200 || limitedfetch::isOverLimit(answer, context.settings.oembedBytes)) {
            co_return std::nullopt;
        }
        const webpage::DecodedPage decoded = webpage::decode(answer.body, QString::fromLatin1(answer.header("content-type")));
        const JsonParseResult json = parseJson(decoded.text);
        // The fields are read by key, so an array or a bare value is turned away before any
        // lookup.
        if (!json.value || !json.value->is_object()) {
            co_return std::nullopt;
        }
        const std::optional<QString> picture = stringAt(*json.value, "thumbnail_url");
        co_return platform == weblinks::Platform::TikTok ? parseTiktokOEmbed(*json.value, link, picture)
                                                         : parsePinterestOEmbed(*json.value, link, picture, context.settings.hosts);
    } catch (const limitedfetch::FetchError &) {
        // Fetch errors end just this attempt; other exceptions pass on to runRoad().
        co_return std::nullopt;
    }
}

// The pin's source page, imported once, when it yields a recipe with an ingredient line.
// The outer import's stop ends the nested one's reading too.
QCoro::Task<std::optional<ImportedRecipe>> importPinSource(QString source, LinkImportSettings settings, std::shared_ptr<ClientSet> owners, std::stop_token stop)
{
    try {
        // The argument true marks the import as nested, so it will not follow a further pin. It
        // gets its own time cap, while the shared stop ends it together with the outer import.
        ImportedRecipe recipe = co_await parseFromUrlWithin(source, true, std::move(settings), std::move(owners), std::move(stop));
        if (!recipe.ingredients().isEmpty()) {
            co_return recipe;
        }
    } catch (const std::exception &) {
        // A pin's source that cannot be imported leaves the pin itself.
    }
    co_return std::nullopt;
}

QCoro::Task<RoadResult> importFromUrl(QString link, bool isRecursiveCall, RoadContext context, std::shared_ptr<ClientSet> owners)
{
    // The reference points into the by-value parameter in the coroutine frame and so stays valid
    // across every co_await below.
    const LinkImportSettings &settings = context.settings;
    link = weblinks::normalizeUrl(link, settings.hosts);
    weblinks::Platform platform = weblinks::detectPlatform(link, settings.hosts);

    // A short link hides its target's platform, so address and platform are both worked out again
    // after resolving. If resolving fails, the road carries on with the short link.
    if (weblinks::isShortUrl(link, settings.hosts)) {
        const std::optional<QString> resolved = co_await limitedfetch::resolveShortUrl(link, context.client.get(), settings.pageLimits);
        if (resolved && *resolved != link) {
            link = weblinks::normalizeUrl(*resolved, settings.hosts);
            platform = weblinks::detectPlatform(link, settings.hosts);
        }
    }

    if (platform == weblinks::Platform::TikTok || platform == weblinks::Platform::Pinterest) {
        if (const std::optional<ImportedRecipe> embedded = co_await tryOEmbed(link, platform, context)) {
            const std::optional<QString> source = embedded->sourceUrl();
            // The source is followed before the pin's own text is considered, since the recipe's
            // page is likely to hold more than the pin. A nested import skips this step.
            if (platform == weblinks::Platform::Pinterest && !isRecursiveCall && source && weblinks::isFollowableSource(*source, settings.hosts)) {
                if (const std::optional<ImportedRecipe> nested = co_await importPinSource(*source, settings, owners, context.stop)) {
                    co_return RoadResult { withDetails(*nested,
                                               [&](ImportedRecipeDetails &d) {
                                                   // The lines come from the source page, but the pin's
                                                   // picture fills a gap and the source address is set
                                                   // back to the link the user imported.
                                                   if (!d.imageUrl || d.imageUrl->isEmpty()) {
                                                       d.imageUrl = embedded->imageUrl();
                                                   }
                                                   d.sourceUrl = link;
                                               }),
                        std::nullopt };
                }
            }
            // An embed with lines ends the road without fetching the page; one with just a title
            // is dropped and the page is read.
            if (hasContent(embedded)) {
                co_return RoadResult { withDetails(*embedded,
                                           [&](ImportedRecipeDetails &d) {
                                               d.sourceUrl = link;
                                               detectCourse(d, embedded->title(), false);
                                           }),
                    std::nullopt };
            }
        }
    }

    const http::Response answer = co_await limitedfetch::fetchWithFallback(link, platform, context.client.get(), settings.pageLimits);
    // The status is judged before the body, so an error page is never searched for a recipe.
    if (answer.status != 200) {
        co_return RoadResult { std::nullopt, WebImportException::forStatus(answer.status) };
    }
    // Files are sorted out before decoding, which would turn their bytes into meaningless text.
    if (std::optional<WebImportException> file = notAWebPage(answer, settings.pageLimits.pageBytes)) {
        co_return RoadResult { std::nullopt, file };
    }
    const QByteArray contentType = answer.header("content-type");
    webpage::DecodedPage decoded = webpage::decode(answer.body, QString::fromLatin1(contentType));
    // An unreadable charset is only noted at this point. It becomes the answer if no recipe is
    // found or the recipe shows replacement characters; a recipe that came through intact is still
    // imported.
    std::optional<WebImportException> pending;
    if (decoded.unreadableCharset) {
        pending = WebImportException::unreadableEncoding(*decoded.unreadableCharset);
    }

    // The readers are pure and may take a while on a large page: off the UI thread.
    QFuture<PageReading> future
        = QtConcurrent::run(readPageAnswer, std::move(decoded.text), contentType.toLower(), link, platform, isRecursiveCall, settings, context.stop);
    // QtConcurrent::run() stored copies of the arguments, so the reference parameters of
    // readPageAnswer() do not point into this frame. On a failure the other fields hold nothing
    // but defaults, hence the check right after.
    PageReading reading = co_await future;
    if (reading.failure) {
        co_return RoadResult { std::nullopt, reading.failure };
    }

    // Second chance for a pin whose embed led to no source: the link found in its page. If that
    // import gives nothing, the pin's own candidate is used below.
    if (!reading.plainText && reading.pinSource) {
        if (const std::optional<ImportedRecipe> nested = co_await importPinSource(*reading.pinSource, settings, owners, context.stop)) {
            co_return RoadResult { withDetails(*nested,
                                       [&](ImportedRecipeDetails &d) {
                                           if (!d.imageUrl || d.imageUrl->isEmpty()) {
                                               d.imageUrl = absoluteUrl(reading.bestImage, link);
                                           }
                                           d.sourceUrl = link;
                                       }),
                std::nullopt };
        }
    }
    if (!hasContent(reading.candidate)) {
        if (reading.plainText && reading.candidate) {
            // A plain-text reading without lines is still a reading (a JSON recipe with a title only).
        } else {
            // The charset problem outranks the reader's message, as it may be the very reason why
            // no recipe was found.
            co_return RoadResult { std::nullopt, pending ? pending : std::optional(reading.noRecipeFailure) };
        }
    }
    const ImportedRecipe &candidate = *reading.candidate;
    // Replacement characters in the recipe show that the charset damaged the text itself, so it is
    // refused instead of being stored garbled.
    if (pending && hasUnreadableText(candidate)) {
        co_return RoadResult { std::nullopt, pending };
    }
    co_return RoadResult { withDetails(candidate,
                               [&](ImportedRecipeDetails &d) {
                                   d.sourceUrl = link;
                                   // The recipe's picture is made absolute first: one that cannot
                                   // be resolved becomes empty, and the page's best picture can
                                   // then take its place.
                                   d.imageUrl = absoluteUrl(d.imageUrl, link);
                                   if (!reading.plainText && !d.imageUrl) {
                                       d.imageUrl = absoluteUrl(reading.bestImage, link);
                                   }
                                   // For plain text a suggested course survives detection. For a
                                   // page the title's course is written first and the markup's own
                                   // course then replaces it; a course suggested by a platform
                                   // reader is not restored.
                                   detectCourse(d, candidate.title(), reading.plainText);
                                   if (!reading.plainText && reading.candidateIsMarkup && reading.markupCourse) {
                                       d.suggestedCourse = reading.markupCourse;
                                   }
                               }),
        std::nullopt };
}

// Shared by road and wrapper through a shared pointer, since the road may still write to it after
// the wrapper has thrown its timeout.
struct RoadOutcome
{
    std::optional<RoadResult> result;
    std::exception_ptr error;
};

// Nobody awaits this coroutine, so an exception leaving it would reach no one. It is stored in the
// outcome for the wrapper to rethrow.
QCoro::Task<> runRoad(QString link,
    bool isRecursiveCall,
    RoadContext context,
    std::shared_ptr<ClientSet> owners,
    std::shared_ptr<RoadOutcome> outcome,
    std::shared_ptr<detail::RoadRace> race)
{
    try {
        outcome->result = co_await importFromUrl(std::move(link), isRecursiveCall, std::move(context), std::move(owners));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    // Settling comes last: the wrapper wakes on it and reads the outcome at once.
    race->settle(detail::RoadRace::Winner::Road);
}

QCoro::Task<ImportedRecipe> parseFromUrlWithin(
    QString link, bool isRecursiveCall, LinkImportSettings settings, std::shared_ptr<ClientSet> owners, std::stop_token outerStop)
{
    std::shared_ptr<http::HttpClient> client
        = settings.makeClient ? std::shared_ptr<http::HttpClient>(settings.makeClient(settings.guard)) : std::make_shared<http::HttpClient>(settings.guard);
    // Added before the road starts, so the outermost import's client is at the front, which the
    // closing step below relies on.
    owners->push_back(client);
    // Read now because the settings are moved into the road's context further down.
    const std::chrono::milliseconds cap = settings.importCap;
    auto outcome = std::make_shared<RoadOutcome>();
    auto race = std::make_shared<detail::RoadRace>();
    std::stop_source stop;
    // Passes an outer stop on to this import, at once if it was already requested. It refers to
    // the local stop source and must be declared after it, so that it is destroyed first.
    const std::stop_callback stopWithOuter(outerStop, [&stop] { stop.request_stop(); });
    QTimer timer;
    timer.setSingleShot(true);
    // The bare pointer holds because race is declared before the timer and so outlives it.
    QObject::connect(&timer, &QTimer::timeout, race.get(), [race = race.get()] { race->settle(detail::RoadRace::Winner::Cap); });
    // Started ahead of the road so that the cap counts from the road's very first step.
    timer.start(cap);
    // The road runs on its own; the race decides whether its result still counts.
    (void)runRoad(std::move(link), isRecursiveCall, RoadContext { std::move(settings), client, stop.get_token() }, owners, outcome, race);
    co_await qCoro(race.get(), &SettleOnce::settled);
    timer.stop();
    // Whatever of the road is still under way is cancelled, a nested import's requests too when this
    // import is the outer one, and so is the reading of its page; a later result of the road is dropped.
    stop.request_stop();
    client->close();
    // The front client belongs to the outermost import. A nested one closes just its own, because
    // the outer road may still need its client to fetch the pin's page.
    if (owners->front() == client) {
        for (const std::shared_ptr<http::HttpClient> &other : *owners) {
            other->close();
        }
    }
    // Checked before the outcome is touched: after a cap the road may not have written anything
    // yet.
    if (race->winner() == detail::RoadRace::Winner::Cap) {
        throw WebImportException::timedOut();
    }
    if (outcome->error) {
        try {
            // Rethrown to sort by type: a fetch error and other standard exceptions become
            // RecipeParseFailure with their text, while the import's own two types pass unchanged.
            // The std::exception handler stays last so that it does not take the specific ones.
            std::rethrow_exception(outcome->error);
        } catch (const limitedfetch::FetchError &error) {
            throw RecipeParseFailure(error.text());
        } catch (const WebImportException &) {
            throw;
        } catch (const RecipeParseFailure &) {
            throw;
        } catch (const std::exception &error) {
            throw RecipeParseFailure(QString::fromUtf8(error.what()));
        }
    }
    // The result can be dereferenced here because the road won and left no error, so it must have
    // stored one.
    if (outcome->result->recipe) {
        co_return *outcome->result->recipe;
    }
    throw outcome->result->failure.value_or(WebImportException::noRecipe());
}

bool startsWithBytes(const QByteArray &body, QByteArrayView prefix)
{
    // The length test comes first since first() requires that many bytes to be there.
    return body.size() >= prefix.size() && QByteArrayView(body).first(prefix.size()) == prefix;
}

} // namespace

std::optional<WebImportException> notAWebPage(const http::Response &response, qint64 pageLimit)
{
    const QByteArray contentType = response.header("content-type").trimmed().toLower();
    const QByteArray &body = response.body;
    std::optional<WebImportFileKind> kind;
    // Either the declared type or the leading bytes suffice, so a PDF sent as "text/html" is still
    // recognised by its "%PDF-".
    if (contentType.startsWith("application/pdf") || startsWithBytes(body, "%PDF-")) {
        kind = WebImportFileKind::Pdf;
    } else if (contentType.startsWith("image/")) {
        kind = WebImportFileKind::Image;
    } else if (contentType.startsWith("video/")) {
        kind = WebImportFileKind::Video;
    } else if (contentType.startsWith("audio/")) {
        kind = WebImportFileKind::Audio;
    } else if (contentType.startsWith("application/zip") || startsWithBytes(body, "PK\x03\x04")) {
        kind = WebImportFileKind::Zip;
    } else if (QByteArrayView(body).first(std::min<qsizetype>(body.size(), 1024)).contains('\0')
        && !webpage::declaresWideCharset(body, QString::fromLatin1(contentType))) {
        // A UTF-16 or UTF-32 page holds zero bytes too; it goes on to the decoder, which reads UTF-16 and
        // names the UTF-32 charset it cannot read.
        kind = WebImportFileKind::File;
    }
    if (kind) {
        return WebImportException::notAWebPage(*kind);
    }
    // The size is checked after the kind, so an oversized video is reported as a video and not as
    // a page that is too large.
    if (limitedfetch::isOverLimit(response, pageLimit)) {
        return WebImportException::tooLarge();
    }
    return std::nullopt;
}

bool isPlainText(const QByteArray &contentType, const QString &text)
{
    // JSON counts as plain text whatever type the server declares, and even when its strings
    // contain tags.
    if (looksLikeJson(text)) {
        return true;
    }
    // A tag needs a letter, "!", "/" or "?" right after the "<", so "bake < 20 min" has none. A
    // text without any tag is plain even when declared as HTML.
    static const EcmaRegExp anyTag(u"<[a-zA-Z!/?]");
    if (!anyTag.test(text)) {
        return true;
    }
    const QByteArray type = contentType.toLower();
    if (!type.startsWith("text/plain") && !type.contains("markdown")) {
        return false;
    }
    static const EcmaRegExp htmlStart(u"<(?:!doctype\\s+html|html|head|body)\\b", EcmaFlag::IgnoreCase);
    // Markdown may hold stray tags such as "<br>" and stays plain; a doctype or an html, head or
    // body tag within the first 2000 characters makes it a page despite its declared type.
    return !htmlStart.test(text.first(std::min<qsizetype>(text.size(), 2000)));
}

bool hasUnreadableText(const ImportedRecipe &recipe)
{
    // U+FFFD is what decoders put in place of bytes they cannot read. One of them in any text
    // checked here is enough.
    const QChar replacement(0xFFFD);
    const auto unreadable = [&](const std::optional<QString> &text) { return text && text->contains(replacement); };
    const auto anyUnreadable
        = [&](const QStringList &lines) { return std::ranges::any_of(lines, [&](const QString &line) { return line.contains(replacement); }); };
    return recipe.title().contains(replacement) || unreadable(recipe.description()) || unreadable(recipe.notes()) || unreadable(recipe.servings())
        || unreadable(recipe.cuisine()) || anyUnreadable(recipe.ingredients()) || anyUnreadable(recipe.instructions())
        || (recipe.tags() && anyUnreadable(*recipe.tags()));
}

QCoro::Task<ImportedRecipe> parseFromUrl(QString link, bool isRecursiveCall, LinkImportSettings settings)
{
    // The fresh client set makes this the outermost import, the one that closes all clients when
    // it ends.
    co_return co_await parseFromUrlWithin(std::move(link), isRecursiveCall, std::move(settings), std::make_shared<ClientSet>());
}

} // namespace bw::webimport
