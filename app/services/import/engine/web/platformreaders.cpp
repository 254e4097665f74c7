/*
 * Turns the captions, descriptions and embedded data of social, video and Squarespace pages, and
 * decoded TikTok and Pinterest oEmbed answers, into recipes. tryPlatformSpecific hands a parsed
 * page to one reader, which takes its text from meta tags, scripts or content blocks, strips what
 * is not recipe and passes the rest to a parser. The caption readers try the structured parser
 * first and the social caption parser only when that finds no ingredient or step line; YouTube and
 * Squarespace text goes through recipeFromLines instead. Finished recipes are not edited in place
 * but rebuilt with a new title, picture or source. Between calls only constant patterns and
 * selectors are kept, each built on first use.
 */
#include "platformreaders.h"

#include "cssselector.h"
#include "jsonldrecipes.h"
#include "microdata.h"
#include "pagelines.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/socialcaption.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// Counted in UTF-16 units, as QString::size() does. Instagram applies it after noise removal, the
// TikTok page reader before it, and the TikTok oEmbed reader both before and after.
constexpr qsizetype MinCaptionLength = 30;
// The page reader accepts a description of exactly this length, while the oEmbed reader parses
// only longer ones.
constexpr qsizetype MinPinDescriptionLength = 50;
constexpr qsizetype MinVideoDescriptionLength = 50;
// Width from which an img without a usable area may still stand in as best picture.
constexpr int MinUnsizedImageWidth = 300;
// Applies to stated widths only: 1 to 99 rules an image out, while 0 stands for a missing or
// unreadable width.
constexpr int MinImageWidth = 100;

// The second key is read only when the first gives no value; leaving it out means there is no
// second key.
std::optional<QString> metaValue(const HtmlNode &page, const QString &key, const QString &otherwise = {})
{
    std::optional<QString> value = getMetaContent(page, key);
    if (!value && !otherwise.isEmpty()) {
        value = getMetaContent(page, otherwise);
    }
    return value;
}

// The value, else what the fallback gives (C++23's optional::or_else).
template<typename Fallback>
std::optional<QString> orElse(std::optional<QString> value, Fallback fallback)
{
    // The fallback runs only when value is empty, so chained lookups stop at the first hit. An
    // optional that holds an empty string counts as a hit.
    return value ? value : fallback();
}

ImportedRecipe structuredParse(const QString &text)
{
    return recipetext::parseStructuredText(text);
}

// The picture replaces the recipe's own even when it is nothing, so a caller that wants to keep
// the existing one must pass recipe.imageUrl() back in. Lines and all other details are carried
// over.
ImportedRecipe retitled(const ImportedRecipe &recipe, const QString &title, const std::optional<QString> &picture)
{
    ImportedRecipeDetails details = recipeDetails(recipe);
    details.imageUrl = picture;
    return rebuiltRecipe(recipe, title, recipe.ingredients(), recipe.instructions(), details);
}

// Copies the details before changing the source, so a picture set earlier by retitled survives.
ImportedRecipe withSource(const ImportedRecipe &recipe, const QString &source)
{
    ImportedRecipeDetails details = recipeDetails(recipe);
    details.sourceUrl = source;
    return rebuiltRecipe(recipe, recipe.title(), recipe.ingredients(), recipe.instructions(), details);
}

// The whole attribute must be an integer once trimmed: " 640 " gives 640, while "640px" and "100%"
// give nothing.
std::optional<int> wholeNumber(const std::optional<QString> &attribute)
{
    if (!attribute) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = attribute->trimmed().toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The first link of a text: http(s) and a run of characters a link can hold, without closing marks.
std::optional<QString> firstLink(const QString &text)
{
    static const EcmaRegExp link(u"https?:\\/\\/[^\\s<>\"{}|\\\\^`\\[\\]]+", EcmaFlag::IgnoreCase);
    const QRegularExpressionMatch match = link.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString found = match.captured(0);
    // Sentence punctuation after a link is matched as part of it, so it is taken off one mark at a
    // time: a link ending in "soup)." loses "." and then ")".
    while (!found.isEmpty() && QStringView(u".,;:!?)").contains(found.back())) {
        found.chop(1);
    }
    return found;
}

} // namespace

std::optional<QString> instagramCaption(const QString &text)
{
    // The lazy prefix of at most 200 characters keeps the match near the start, so a quotation
    // deep inside a long text is not taken for the wrapper. Either "on Instagram" or a four-digit
    // number must stand directly before the colon and the opening quote.
    static const EcmaRegExp wrapper(u"^[\\s\\S]{0,200}?(?:\\bon Instagram|\\b\\d{4}):\\s{0,5}[\"\u201C]", EcmaFlag::IgnoreCase);
    const QRegularExpressionMatch match = wrapper.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString rest = text.sliced(match.capturedEnd(0));
    while (!rest.isEmpty() && isEcmaSpace(rest.back())) {
        rest.chop(1);
    }
    // The closing quote may be followed by a full stop, so a copy is trimmed to look for it. With
    // the opening quote already gone, 'Mix eggs".' becomes 'Mix eggs'. A caption without a closing
    // quote, such as 'Mix eggs.', comes back from rest with its full stop intact.
    QString variant = rest;
    if (variant.endsWith(u'.')) {
        variant.chop(1);
        while (!variant.isEmpty() && isEcmaSpace(variant.back())) {
            variant.chop(1);
        }
    }
    if (variant.endsWith(u'"') || variant.endsWith(QChar(0x201D))) {
        variant.chop(1);
        return variant;
    }
    return rest;
}

QString withMethodHeading(const QString &caption)
{
    QStringList lines = caption.split(u'\n');
    // A negative index means there is no place for a heading, and the caption then goes back
    // untouched.
    const qsizetype start = unheadedMethodStart(lines);
    if (start < 0) {
        return caption;
    }
    lines.insert(start, u"Instructions:"_s);
    return lines.join(u'\n');
}

QString pinTitle(const QString &title)
{
    const qsizetype bar = title.indexOf(u" | "_s);
    // Only the first bar counts: "Soup | Blog" has it at index 4 and becomes "Soup", while "Pie |
    // Blog" has it at index 3 and stays whole.
    return bar >= 4 ? title.first(bar) : title;
}

std::optional<QString> pinDescription(const std::optional<QString> &description)
{
    if (!description) {
        return std::nullopt;
    }
    // Matches a leading date such as "Jan 5, 2024 - ". It is case-sensitive and anchored, so dates
    // later in the description stay.
    static const EcmaRegExp pinDate(u"^[A-Z][a-z]{2,8}\\.? \\d{1,2}, \\d{4} - ");
    static const EcmaRegExp placeholder(u"This Pin was (?:discovered|created) by[\\s\\S]{0,120}?your own Pins on Pinterest\\.?", EcmaFlag::IgnoreCase);
    const QString text = ecmaTrimmed(placeholder.replace(pinDate.replace(*description, QString()), QString()));
    // A description made up only of the removed parts counts as absent, so callers need no
    // separate test for empty text.
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QString> youtubeDescription(const HtmlNode &page)
{
    static const EcmaRegExp key(u"\"shortDescription\"\\s*:\\s*\"");
    static const CssSelector scripts(u"script");
    for (const HtmlNode &script : scripts.selectAll(page)) {
        const QString text = script.textContent();
        const QRegularExpressionMatch match = key.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        // The match ends just past the opening quote, so open is the index of that quote; the
        // slice below needs it to form a whole JSON string.
        const qsizetype open = match.capturedEnd(0) - 1;
        for (qsizetype i = open + 1; i < text.size(); ++i) {
            if (text[i] == u'\\') {
                // Steps over the escaped character, so an escaped quote does not end the string.
                // In "a\"b" the backslash at index 2 moves the scan on to index 4, and the string
                // ends at the quote at index 5.
                ++i;
            } else if (text[i] == u'"') {
                // The slice includes both quotes, so the JSON parser decodes escapes such as \n
                // into real line breaks, which the line-based reading in tryYoutube depends on.
                const JsonParseResult decoded = parseJson(QStringView(text).sliced(open, i - open + 1));
                if (decoded.value && decoded.value->is_string()) {
                    return toQString(*decoded.value);
                }
                return std::nullopt;
            }
        }
        // The first script that holds the key decides: if its string never closes, later scripts
        // are not searched.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ImportedRecipe> tryInstagram(const HtmlNode &page)
{
    // Must come first, because a login page also has a title and description that could be read as
    // a caption.
    if (isLoginWall(page)) {
        return std::nullopt;
    }
    const std::optional<QString> description = metaValue(page, u"og:description"_s, u"description"_s);
    const QString pageTitle = metaValue(page, u"og:title"_s).value_or(u"Instagram Recipe"_s);
    const std::optional<QString> picture = metaValue(page, u"og:image"_s);

    const std::optional<QString> titleCaption = instagramCaption(pageTitle);
    // A description without the quoting wrapper is used whole; the caption quoted in the title
    // steps in when there is no description at all.
    std::optional<QString> caption = description ? std::optional(instagramCaption(*description).value_or(*description)) : titleCaption;
    // Title and description may quote the same caption at different lengths, so the longer one
    // wins; on a tie the description stays.
    if (titleCaption && (!caption || caption->size() < titleCaption->size())) {
        caption = titleCaption;
    }
    if (!caption) {
        return std::nullopt;
    }
    // The length is tested after noise removal, so a caption that is long only through noise is
    // turned down.
    const QString cleaned = recipetext::withoutCaptionNoise(*caption);
    if (cleaned.size() < MinCaptionLength) {
        return std::nullopt;
    }
    // Candidates run from the caption's own title, through a title extracted from the page title
    // and then from the caption, to the cleaned page title, which guarantees a value.
    const QString title = orElse(orElse(recipetext::captionTitle(cleaned), [&] { return recipetext::extractSocialTitle(pageTitle); }), [&] {
        return recipetext::extractSocialTitle(cleaned);
    }).value_or(recipetext::cleanSocialTitle(pageTitle));
    // The added heading goes only to the structured parser; the title search and the social
    // caption parser see the caption without it.
    const ImportedRecipe recipe = structuredParse(withMethodHeading(cleaned));
    if (!hasContent(recipe)) {
        const std::optional<ImportedRecipe> social = recipetext::parseSocialCaption(cleaned, pageTitle, picture);
        if (!social) {
            return std::nullopt;
        }
        // Passes the social recipe's own picture back, since retitled would otherwise overwrite
        // it.
        return retitled(*social, title, social->imageUrl());
    }
    return retitled(recipe, title, picture);
}

std::optional<ImportedRecipe> tryTiktok(const HtmlNode &page)
{
    const std::optional<QString> description = metaValue(page, u"og:description"_s, u"description"_s);
    const QString pageTitle = metaValue(page, u"og:title"_s).value_or(u"TikTok Recipe"_s);
    const std::optional<QString> picture = metaValue(page, u"og:image"_s);
    // This test guards the script search too: a page whose description is missing or under 30
    // characters gives nothing, whatever its scripts hold.
    if (!description || description->size() < MinCaptionLength) {
        return std::nullopt;
    }
    static const CssSelector scripts(u"script");
    // Matches only a flat object, with no braces between its own pair, so an object that holds
    // nested objects around the key is not found this way.
    static const EcmaRegExp embedded(u"\\{[^{}]*\"recipeIngredient\"[^{}]*\\}");
    for (const HtmlNode &script : scripts.selectAll(page)) {
        const QString text = script.textContent();
        if (!text.contains(u"\"recipeIngredient\""_s) && !text.contains(u"\"recipeInstructions\""_s)) {
            continue;
        }
        const QRegularExpressionMatch match = embedded.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        const JsonParseResult decoded = parseJson(match.capturedView(0));
        if (decoded.value && decoded.value->is_object()) {
            // The first object that decodes settles the result; the caption is not read
            // afterwards, whatever recipeFromJsonLd returns.
            return recipeFromJsonLd(*decoded.value);
        }
    }
    const QString caption = recipetext::withoutCaptionNoise(*description);
    const ImportedRecipe recipe = structuredParse(withMethodHeading(caption));
    if (!hasContent(recipe)) {
        return recipetext::parseSocialCaption(caption, pageTitle, picture);
    }
    return retitled(recipe, recipetext::cleanSocialTitle(pageTitle), picture);
}

std::optional<ImportedRecipe> tryPinterest(const HtmlNode &page)
{
    const std::optional<QString> description = pinDescription(metaValue(page, u"og:description"_s, u"description"_s));
    const QString title = pinTitle(metaValue(page, u"og:title"_s).value_or(u"Pinterest Recipe"_s));
    const std::optional<QString> picture = metaValue(page, u"og:image"_s);
    // Measured after pinDescription has removed the date and the stock sentence, so those do not
    // count towards the 50.
    if (!description || description->size() < MinPinDescriptionLength) {
        return std::nullopt;
    }
    const ImportedRecipe recipe = structuredParse(*description);
    if (!hasContent(recipe)) {
        return recipetext::parseSocialCaption(*description, title, picture);
    }
    return retitled(recipe, recipetext::cleanSocialTitle(title), picture);
}

std::optional<ImportedRecipe> tryYoutube(const HtmlNode &page)
{
    const std::optional<QString> pageTitle = metaValue(page, u"og:title"_s);
    const std::optional<QString> picture = metaValue(page, u"og:image"_s);
    // The script's description is preferred, and the meta tags are read only when it is missing.
    const std::optional<QString> description = orElse(youtubeDescription(page), [&] { return metaValue(page, u"og:description"_s, u"description"_s); });
    if (!description || description->size() < MinVideoDescriptionLength) {
        return std::nullopt;
    }
    // Matches chapter lines such as "0:45 Sauce" and "1:02:33 Serving"; like ingredient amounts,
    // they begin with a digit.
    static const EcmaRegExp chapterMark(u"^\\d{1,2}:\\d{2}");
    QStringList lines;
    for (const QString &line : recipetext::withoutCaptionNoise(*description).split(u'\n')) {
        const QString trimmed = ecmaTrimmed(line);
        // A line with a link anywhere in it is dropped whole, including any other words on it.
        if (!trimmed.isEmpty() && !trimmed.contains(u"://"_s) && !chapterMark.test(trimmed)) {
            lines.append(trimmed);
        }
    }
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines);
    if (!recipe) {
        return std::nullopt;
    }
    return retitled(*recipe, recipetext::cleanSocialTitle(pageTitle.value_or(u"YouTube Recipe"_s)), picture);
}

std::optional<ImportedRecipe> trySquarespace(const HtmlNode &page)
{
    static const CssSelector blocks(u".sqs-block-content");
    const QList<HtmlNode> found = blocks.selectAll(page);
    if (found.isEmpty()) {
        return std::nullopt;
    }
    // Lines of all blocks are pooled before parsing, so ingredients in one block and the method in
    // another can form one recipe.
    QStringList lines;
    for (const HtmlNode &block : found) {
        lines += blockLines(block);
    }
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines);
    if (!recipe) {
        return std::nullopt;
    }
    // An empty picture address counts as none, and only then is the page searched.
    const std::optional<QString> picture = recipe->imageUrl() && !recipe->imageUrl()->isEmpty() ? recipe->imageUrl() : findBestImage(page);
    return retitled(*recipe, extractBestTitle(page), picture);
}

std::optional<ImportedRecipe> tryPlatformSpecific(const HtmlNode &page, weblinks::Platform platform)
{
    // Without a default label, compilers that check switches over enums can point out a platform
    // added later but not handled here.
    switch (platform) {
    case weblinks::Platform::Instagram:
        return tryInstagram(page);
    case weblinks::Platform::TikTok:
        return tryTiktok(page);
    case weblinks::Platform::Pinterest:
        return tryPinterest(page);
    case weblinks::Platform::YouTube:
        return tryYoutube(page);
    case weblinks::Platform::Squarespace:
        return trySquarespace(page);
    case weblinks::Platform::Generic:
        break;
    }
    return std::nullopt;
}

std::optional<ImportedRecipe> parseTiktokOEmbed(const Json &answer, const QString &link, const std::optional<QString> &picture)
{
    const std::optional<QString> text = stringAt(answer, "title");
    if (!text || text->size() < MinCaptionLength) {
        return std::nullopt;
    }
    const QString caption = recipetext::withoutCaptionNoise(*text);
    // Tested again because noise removal may have shortened the caption below the limit.
    if (caption.size() < MinCaptionLength) {
        return std::nullopt;
    }
    const QString author = stringAt(answer, "author_name").value_or(QString());
    const ImportedRecipe recipe = structuredParse(withMethodHeading(caption));
    if (hasContent(recipe)) {
        const QString title = orElse(recipetext::captionTitle(caption), [&] {
            // The parser's own title is used only when the caption yields none, and a blank one
            // gives way to "TikTok Recipe".
            return recipetext::extractSocialTitle(caption);
        }).value_or(recipetext::cleanSocialTitle(isBlank(recipe.title()) ? u"TikTok Recipe"_s : recipe.title()));
        return withSource(retitled(recipe, title, picture), link);
    }
    const QString fallbackTitle = author.isEmpty() ? u"TikTok Recipe"_s : author + u"'s Recipe"_s;
    if (const std::optional<ImportedRecipe> social = recipetext::parseSocialCaption(caption, fallbackTitle, picture)) {
        return withSource(*social, link);
    }
    // Reached when neither parser succeeds, so a caption that passed the length tests still gives
    // a recipe, with the text kept as one step for the user to edit.
    return ImportedRecipe(recipetext::cleanSocialTitle(fallbackTitle), {}, { caption }, { .imageUrl = picture, .sourceUrl = link });
}

std::optional<ImportedRecipe> parsePinterestOEmbed(
    const Json &answer, const QString &link, const std::optional<QString> &picture, const weblinks::ServiceHosts &hosts)
{
    const QString title = pinTitle(stringAt(answer, "title").value_or(u"Pinterest Recipe"_s));
    const std::optional<QString> description = pinDescription(stringAt(answer, "description"));
    // Only the first link of the description is considered. If it points to a Pinterest host,
    // later links are not tried and the pin link becomes the source.
    std::optional<QString> source = description ? firstLink(*description) : std::nullopt;
    if (source && weblinks::isPinterestHost(weblinks::hostOf(*source), hosts)) {
        source.reset();
    }
    const QString sourceOrLink = source.value_or(link);
    if (description && description->size() > MinPinDescriptionLength) {
        const ImportedRecipe recipe = structuredParse(*description);
        if (hasContent(recipe)) {
            return withSource(retitled(recipe, recipetext::cleanSocialTitle(title), picture), sourceOrLink);
        }
        if (const std::optional<ImportedRecipe> social = recipetext::parseSocialCaption(*description, title, picture)) {
            return withSource(*social, sourceOrLink);
        }
    }
    // Also reached by a longer description that neither parser could read, so its text and source
    // are not lost.
    return ImportedRecipe(recipetext::cleanSocialTitle(title), {}, {}, { .description = description, .imageUrl = picture, .sourceUrl = sourceOrLink });
}

std::optional<QString> findBestImage(const HtmlNode &page)
{
    if (std::optional<QString> og = getMetaContent(page, u"og:image"_s); og && !og->isEmpty()) {
        return og;
    }
    static const CssSelector twitterByName(u"meta[name=\"twitter:image\"]");
    static const CssSelector twitterByProperty(u"meta[property=\"twitter:image\"]");
    HtmlNode twitter = twitterByName.selectFirst(page);
    // The property form is tried when the name form is missing or has no content attribute. A name
    // tag with empty content does not lead there; the search goes on to the recipe cards.
    if (twitter.isNull() || !twitter.hasAttribute(u"content")) {
        twitter = twitterByProperty.selectFirst(page);
    }
    if (const std::optional<QString> content = twitter.attribute(u"content"); content && !content->isEmpty()) {
        return content;
    }
    static const CssSelector cards[] = {
        CssSelector(u".wprm-recipe-image img"),
        CssSelector(u".tasty-recipes-image img"),
        CssSelector(u".mv-create-image img"),
        CssSelector(u".recipe-image img"),
        CssSelector(u"[itemprop=\"image\"]"),
    };
    // Order is priority. Only the first element of each selector is looked at, and one without an
    // address passes the turn to the next selector.
    for (const CssSelector &card : cards) {
        const HtmlNode element = card.selectFirst(page);
        if (!element.isNull()) {
            if (std::optional<QString> address = imageAddress(element)) {
                return address;
            }
        }
    }
    static const CssSelector images(u"img[src]");
    HtmlNode choice;
    qint64 bestArea = 0;
    for (const HtmlNode &image : images.selectAll(page)) {
        const QString src = image.attribute(u"src").value_or(QString());
        const int width = wholeNumber(image.attribute(u"width")).value_or(0);
        const int height = wholeNumber(image.attribute(u"height")).value_or(0);
        // Lazy images often carry a data: placeholder in src, so that prefix rules an image out
        // only when no lazy attribute holds the real address.
        const bool lazy = image.hasAttribute(u"data-src") || image.hasAttribute(u"data-lazy-src");
        if ((width >= 1 && width < MinImageWidth) || src.contains(u"avatar"_s) || src.contains(u"icon"_s) || src.contains(u"logo"_s)
            || (!lazy && src.startsWith(u"data:"_s))) {
            continue;
        }
        // Widened before multiplying, since two large int attributes could overflow int.
        const qint64 area = qint64(width) * height;
        // An image without a readable width and height has area 0 and cannot win here. The strict
        // comparison keeps the earlier of two equal areas.
        if (area > bestArea) {
            choice = image;
            bestArea = area;
        } else if (width >= MinUnsizedImageWidth && choice.isNull()) {
            // A provisional choice that leaves bestArea at 0: a 600 wide image without height is
            // taken first, but a later 200 by 150 one, with area 30000, replaces it.
            choice = image;
        }
    }
    if (choice.isNull()) {
        return std::nullopt;
    }
    // Lazy attributes come before src, because src may hold just the placeholder that the filter
    // let through.
    return orElse(orElse(choice.attribute(u"data-src"), [&] { return choice.attribute(u"data-lazy-src"); }), [&] { return choice.attribute(u"src"); });
}

std::optional<QString> extractPinterestSourceUrl(const HtmlNode &page, const weblinks::ServiceHosts &hosts)
{
    for (const QString &key : { u"og:see_also"_s, u"pinterestapp:source"_s }) {
        // A meta value that may not be followed is passed over, and the search continues with the
        // next key and then the links.
        if (const std::optional<QString> value = getMetaContent(page, key); value && weblinks::isFollowableSource(*value, hosts)) {
            return value;
        }
    }
    static const CssSelector actionLinks[] = {
        CssSelector(u"a[data-test-id=\"pin-action-link\"]"),
        CssSelector(u"a[rel=\"nofollow noopener\"][target=\"_blank\"]"),
        CssSelector(u"a.linkModuleActionButton"),
    };
    for (const CssSelector &selector : actionLinks) {
        const HtmlNode anchor = selector.selectFirst(page);
        const std::optional<QString> href = anchor.attribute(u"href");
        if (!href) {
            continue;
        }
        if (href->contains(u"/redirect/"_s) && href->contains(u"url="_s)) {
            // Unwraps the redirect and decodes the percent-escapes, so the real target is tested
            // and returned. If the target is refused, the redirect address itself is not used and
            // the next selector is tried.
            const QString target = QUrlQuery(QUrl(*href)).queryItemValue(u"url"_s, QUrl::FullyDecoded);
            if (weblinks::isFollowableSource(target, hosts)) {
                return target;
            }
        } else if (weblinks::isFollowableSource(*href, hosts)) {
            return href;
        }
    }
    return std::nullopt;
}

bool isLoginWall(const HtmlNode &page)
{
    static const CssSelector titleElement(u"title");
    const QString title = ecmaTrimmed(titleElement.selectFirst(page).textContent()).toLower();
    // Falls back to the title element, so a page titled just "Instagram" counts as a login wall
    // without an og:title as well.
    const QString pageTitle = ecmaTrimmed(getMetaContent(page, u"og:title"_s).value_or(title)).toLower();
    if (title == u"instagram" && pageTitle == u"instagram") {
        return true;
    }
    if (metaValue(page, u"og:description"_s, u"description"_s).value_or(QString()).toLower().startsWith(u"create an account or log in"_s)) {
        return true;
    }
    // Needs no case flag because title is already in lower case. The word boundary lets "login"
    // and "sign up now" match but not "sign inspiration".
    static const EcmaRegExp loginTitle(u"^(?:log ?in(?:to)?|sign ?in|sign ?up)\\b");
    return loginTitle.test(title);
}

} // namespace bw::webimport
