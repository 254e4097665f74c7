/*
 * Cuts video and post text down to its useful part. parseVideoText() cleans the text, drops
 * unwanted lines, gives the rest to recipeFromLines() and then settles the title, from which
 * course and category are detected anew. instagramPostText() only takes caption, author and
 * picture from a page's meta tags and builds no recipe.
 */
#include "videotext.h"

#include "htmldocument.h"
#include "microdata.h"
#include "pagelines.h"
#include "platformreaders.h"
#include "webtext.h"

#include "app/services/import/engine/text/coursedetection.h"
#include "app/services/import/engine/text/socialcaption.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// A run of pictographs, arrows, technical symbols, dingbats, emoji joiners and bullets that opens a line.
const EcmaRegExp &videoLineDecoration()
{
    static const EcmaRegExp pattern(u"^(?:[\\u{1F000}-\\u{1FAFF}\\u{2190}-\\u{21FF}\\u{2300}-\\u{23FF}\\u{2600}-\\u{27BF}\\u{2B00}-\\u{2BFF}"
                                    u"\\u{FE0F}\\u{200D}\\u{20E3}\u2022\u25CF\u25AA\u25AB\u25E6\u2023\u2043\u25BA\u25B6]\\s*)+",
        EcmaFlag::Unicode);
    return pattern;
}

// A title that cleaning has emptied counts as none, so that the next source gets its turn.
std::optional<QString> nonEmptyTitle(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

std::optional<ImportedRecipe> parseVideoText(const QString &text, const std::optional<QString> &fallbackTitle, const std::optional<QString> &title)
{
    static const EcmaRegExp chapterMark(u"^\\d{1,2}:\\d{2}");
    QString normalised = text;
    // The pair "\r\n" has to go first, or it would become two line ends.
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u'\t', u' ');
    const QString cleaned = recipetext::withoutCaptionNoise(normalised);
    QStringList lines;
    for (const QString &line : cleaned.split(u'\n')) {
        // The pattern is anchored to the start, so the line is trimmed before it is applied, and
        // again for what is left.
        const QString kept = ecmaTrimmed(videoLineDecoration().replace(ecmaTrimmed(line), QString()));
        // Such lines are dropped whole. The test comes after the decoration is gone, so "▶ 1:30
        // Bake" is caught as a chapter mark too.
        if (!kept.isEmpty() && !kept.contains(u"://"_s) && !chapterMark.test(kept)) {
            lines.append(kept);
        }
    }
    if (lines.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines);
    if (!recipe || recipe->ingredients().isEmpty()) {
        return std::nullopt;
    }
    std::optional<QString> chosen = title ? nonEmptyTitle(recipetext::cleanSocialTitle(*title)) : std::nullopt;
    if (!chosen) {
        // The title is sought in the cleaned text, not in the filtered lines.
        chosen = recipetext::captionTitle(cleaned);
        // A caption that opens with its ingredients heading has no title line; "Ingredients" is none.
        if (chosen && (chosen->isEmpty() || isIngredientsHeading(*chosen) || isMethodHeading(*chosen) || isNotesHeading(*chosen))) {
            chosen.reset();
        }
    }
    const QString recipeTitle = chosen.value_or(recipetext::cleanSocialTitle(fallbackTitle.value_or(u"Recipe"_s)));
    ImportedRecipeDetails details = recipeDetails(*recipe);
    // What recipeFromLines() suggested is cleared, so that no earlier guess outlives the detection
    // by the final title.
    details.suggestedCourse.reset();
    details.suggestedCategory.reset();
    recipetext::detectCourseAndCategory(recipeTitle, details);
    return rebuiltRecipe(*recipe, recipeTitle, recipe->ingredients(), recipe->instructions(), std::move(details));
}

std::optional<InstagramPost> instagramPostText(const QString &page)
{
    // The shortest match of at most 80 characters is taken: "Soup Kitchen on Instagram: …" gives
    // "Soup Kitchen".
    static const EcmaRegExp authorPattern(u"^(.{1,80}?) on Instagram:");
    const HtmlDocument document = HtmlDocument::parse(page);
    const HtmlNode root = document.root();
    if (isLoginWall(root)) {
        return std::nullopt;
    }
    const std::optional<QString> description = getMetaContent(root, u"og:description"_s);
    const std::optional<QString> pageTitle = getMetaContent(root, u"og:title"_s);
    std::optional<QString> caption = description ? instagramCaption(*description) : std::nullopt;
    const std::optional<QString> titleCaption = pageTitle ? instagramCaption(*pageTitle) : std::nullopt;
    // Both tags may carry the caption; the longer one wins, and on a tie the description's.
    if (titleCaption && (!caption || caption->size() < titleCaption->size())) {
        caption = titleCaption;
    }
    if (!caption || isBlank(*caption)) {
        return std::nullopt;
    }
    std::optional<QString> author;
    if (pageTitle) {
        if (const QRegularExpressionMatch match = authorPattern.match(*pageTitle); match.hasMatch()) {
            author = ecmaTrimmed(match.captured(1));
        }
    }
    return InstagramPost { author, ecmaTrimmed(*caption), getMetaContent(root, u"og:image"_s) };
}

} // namespace bw::webimport
