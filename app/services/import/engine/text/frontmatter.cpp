/*
 * Builds a recipe from a markdown note by reading its key block and its body separately and
 * merging the two. splitFrontMatter decides whether there is a block at all, readBlock turns it
 * into single values and lists, and parseStructuredText reads the body once plug-in blocks and
 * template tags are gone. parseObsidianMarkdown then fills each detail, preferring the block and
 * falling back to the parsed body for most of them. Keys are compared in the form normalizedKey
 * gives them, so lookups must use that form too.
 */
#include "frontmatter.h"

#include "coursedetection.h"
#include "coursewords.h"
#include "listmarkers.h"
#include "markdowncleanup.h"
#include "parservocabulary.h"
#include "recipesource.h"
#include "structuredtextparser.h"
#include "timevalues.h"

#include "app/utils/ecmaregexp.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Block values longer than this are cut: a note's key line is never a recipe's worth of text.
constexpr qsizetype maxFrontMatterValue = 4000;
// Block lines are tested for a key within their first characters only.
constexpr qsizetype maxKeyLineTest = 200;

// The key starts in the first column, and its colon must be followed by a blank or the line's end.
// A bare web address is therefore no key line: a slash follows its colon.
const EcmaRegExp &yamlKey()
{
    static const EcmaRegExp key(u"^[\\p{L}_][\\p{L}\\p{N}_ .\\-]*:(?:\\s|$)", EcmaFlag::Unicode);
    return key;
}

const EcmaRegExp &yamlItem()
{
    static const EcmaRegExp item(u"^\\s*-\\s+(.*)$");
    return item;
}

bool isCommentLine(QStringView line)
{
    return trimmedView(line).startsWith(u'#');
}

bool startsWithBlank(QStringView line)
{
    return !line.isEmpty() && isBlank(line.front());
}

// "Prep Time", "prep_time" and "prep-time" are all "preptime".
QString normalizedKey(QStringView keyText)
{
    QString key;
    for (const QChar c : keyText) {
        if (!isBlank(c) && c != u'-' && c != u'_') {
            key += c;
        }
    }
    return key.toLower();
}

// What readBlock found, under normalized keys. A key with a value on its own line is in single;
// one with nothing there, or just "|" or ">", is in lists, possibly with an empty list.
struct BlockValues
{
    QHash<QString, QString> single;
    QHash<QString, QStringList> lists;

    // The order of the arguments is the preference, not the order in the block: with "title"
    // before "name", the title wins wherever it stands.
    [[nodiscard]] std::optional<QString> first(std::initializer_list<QStringView> keys) const
    {
        for (const QStringView key : keys) {
            if (const auto found = single.constFind(key.toString()); found != single.constEnd()) {
                return *found;
            }
        }
        return std::nullopt;
    }

    // A key present with an empty list counts as found, so callers still have to test the list for
    // being empty.
    [[nodiscard]] std::optional<QStringList> firstList(std::initializer_list<QStringView> keys) const
    {
        for (const QStringView key : keys) {
            if (const auto found = lists.constFind(key.toString()); found != lists.constEnd()) {
                return *found;
            }
        }
        return std::nullopt;
    }
};

// Reads line by line, with pendingList naming the key whose items are being collected, or empty
// outside a list. The lines "tags:", "- soup", "- 'quick'", "servings: 4" give the list soup,
// quick under "tags" and the single value "4" under "servings". Blank lines and comments are
// skipped without ending a list.
BlockValues readBlock(const QString &block)
{
    BlockValues values;
    QString pendingList;
    for (const QString &line : block.split(u'\n')) {
        if (trimmedView(line).isEmpty() || isCommentLine(line)) {
            continue;
        }
        if (!pendingList.isEmpty()) {
            const QRegularExpressionMatch item = yamlItem().match(line);
            // Items may stand unindented, and an indented line without a dash is an entry of its
            // own. This is also how the lines of a "|" or ">" text are gathered.
            if (item.hasMatch() || startsWithBlank(line)) {
                if (QString text = unquoted(item.hasMatch() ? item.captured(1) : line); !text.isEmpty()) {
                    values.lists[pendingList].append(std::move(text));
                }
                continue;
            }
            // The first unindented line that is no item closes the list and is then read as a key
            // line itself, so there is no continue here.
            pendingList.clear();
        }
        // Only the first colon separates; later ones, as in a web address, stay in the value.
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        const QString key = normalizedKey(QStringView(line).first(colon));
        const QString value = unquoted(line.sliced(colon + 1));
        if (value.isEmpty() || value == u"|" || value == u">") {
            pendingList = key;
            // Registers the key even if no item follows. When a key is repeated, the later list
            // replaces the earlier one, as happens with single values too.
            values.lists.insert(key, {});
            continue;
        }
        values.single.insert(key, leftKeepingPairs(value, maxFrontMatterValue));
    }
    return values;
}

// The first run of digits, else the whole value.
QString servingsValue(const QString &value)
{
    // "4-6 people" gives "4"; "a dozen" has no digit and stays whole.
    static const EcmaRegExp digits(u"\\d+");
    const QRegularExpressionMatch match = digits.match(value);
    return match.hasMatch() ? match.captured() : value;
}

// Each match ends at the nearest closing fence, so text between two plug-in blocks survives, and a
// block that is never closed stays. The opening has no word boundary, so "```dataviewjs" blocks go
// as well.
QString withoutPluginBlocks(const QString &body)
{
    static const EcmaRegExp button(u"```button[\\s\\S]*?```");
    static const EcmaRegExp dataview(u"```dataview[\\s\\S]*?```");
    return withoutTemplateTags(dataview.replaceAll(button.replaceAll(body, QString()), QString()));
}

// The body as notes when the block holds the whole recipe: plain lines without headings and markers.
std::optional<QString> bodyAsNotes(const QString &body)
{
    // Only the marks go: "## Tips" passes "Tips" on to the list-marker and markdown cleaning, so
    // headings stay as plain lines of the notes.
    static const EcmaRegExp headingMark(u"^#{1,6}\\s*");
    QStringList lines;
    for (const QString &raw : body.split(u'\n')) {
        const QString line = trimmed(raw);
        if (line.isEmpty() || isRuleLine(line)) {
            continue;
        }
        if (QString clean = cleanMarkdown(cleanListMarkers(headingMark.replace(line, QString()))); !clean.isEmpty()) {
            lines.append(std::move(clean));
        }
    }
    // Nothing left means no notes rather than empty ones, which lets the caller put a source note
    // there without a leading gap.
    return lines.isEmpty() ? std::nullopt : std::optional(lines.join(u'\n'));
}

// An embed such as "![[soup.jpg]]" wins over a markdown picture even when it comes later in the
// body. pictureIn can't find embeds, since its pattern needs a "(" after the closing bracket.
std::optional<QString> pictureOfBody(const QString &body)
{
    static const EcmaRegExp wikiEmbed(u"!\\[\\[([^\\]\\[\\n]{1,300})\\]\\]");
    if (const QRegularExpressionMatch embed = wikiEmbed.match(body); embed.hasMatch()) {
        return embed.captured(1);
    }
    return pictureIn(body);
}

} // namespace

// A text can also open with "---" as a mere rule, so the lines up to the next "---" are checked
// before they are taken as a block. One unindented line of prose such as "Serves four" is enough
// to refuse it, and the whole text then remains the body.
std::optional<FrontMatter> splitFrontMatter(const QString &text)
{
    static const EcmaRegExp frontMatterBlock(u"^\\s*---[ \\t]*\\n([\\s\\S]*?)\\n---[ \\t]*(?:\\n|$)");
    const QRegularExpressionMatch match = frontMatterBlock.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString block = match.captured(1);
    bool keyLine = false;
    for (const QString &line : block.split(u'\n')) {
        if (trimmedView(line).isEmpty() || isCommentLine(line) || yamlItem().test(line) || startsWithBlank(line)) {
            continue;
        }
        if (!yamlKey().test(leftKeepingPairs(line, maxKeyLineTest))) {
            return std::nullopt;
        }
        keyLine = true;
    }
    if (!keyLine) {
        return std::nullopt;
    }
    return FrontMatter { text.sliced(match.capturedEnd()), block };
}

// Takes off one pair, and only if both ends have the same quote: "'quick'" becomes "quick", while
// a value with a quote at one end is kept as it is. The size test also keeps front() and back()
// from being called on an empty text.
QString unquoted(const QString &value)
{
    QString text = trimmed(value);
    if (text == u"\"" || text == u"'") {
        return QString();
    }
    if (text.size() > 1 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front()) {
        return trimmed(QStringView(text).sliced(1, text.size() - 2));
    }
    return text;
}

QStringList inlineList(const QString &value)
{
    QString text = trimmed(value);
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        // The two brackets are different characters, so the text has at least two and the length
        // can't become negative.
        text = text.sliced(1, text.size() - 2);
    }
    QStringList items;
    for (const QString &piece : text.split(u',')) {
        if (QString item = unquoted(piece); !item.isEmpty()) {
            items.append(std::move(item));
        }
    }
    return items;
}

// Copies the stretches between tags, with from standing behind the last closed tag. In "a<% x %>b"
// the tag opens at 1 and closes at 6, so "a" is copied, from becomes 8 and "b" follows, giving
// "ab". A missing opening and a missing closing both leave close at -1, which copies the rest and
// ends the loop.
QString withoutTemplateTags(const QString &text)
{
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u"<%"_s, from);
        // The search starts behind the "<%", so that the "%" of "<%>" isn't taken for the start of
        // a closing mark.
        const qsizetype close = open < 0 ? -1 : text.indexOf(u"%>"_s, open + 2);
        if (close < 0) {
            result += QStringView(text).sliced(from);
            return result;
        }
        result += QStringView(text).sliced(from, open - from);
        from = close + 2;
    }
}

std::optional<QString> pictureIn(const QString &text, bool linked)
{
    static const EcmaRegExp pictureOpening(u"!\\[[^\\]\\[\\n]{0,300}\\]\\(");
    static const EcmaRegExp linkAtStart(u"^https?://\\S+");
    constexpr qsizetype maxTargetLook = 2000;
    for (const QRegularExpressionMatch &opening : pictureOpening.matchAll(text)) {
        // The window is limited to what is left of the text, because first() must not be asked for
        // more characters than there are.
        const QStringView after = QStringView(text).sliced(opening.capturedEnd()).first(std::min(maxTargetLook, text.size() - opening.capturedEnd()));
        const qsizetype close = after.indexOf(u')');
        // An empty target, one not closed within the window or one broken over lines is passed
        // over, and the next picture is tried.
        if (close <= 0 || after.first(close).contains(u'\n')) {
            continue;
        }
        const QString target = after.first(close).toString();
        if (!linked) {
            return target;
        }
        if (const QRegularExpressionMatch link = linkAtStart.match(target); link.hasMatch()) {
            return link.captured();
        }
    }
    return std::nullopt;
}

ImportedRecipe parseObsidianMarkdown(const QString &text, const std::optional<QString> &fileTitle)
{
    static const EcmaRegExp webLink(u"https?://[^\\s)\\]>\"']+");
    const std::optional<FrontMatter> split = splitFrontMatter(text);
    const QString body = withoutPluginBlocks(split ? trimmed(split->body) : text);
    const BlockValues block = split ? readBlock(split->block) : BlockValues();

    const std::optional<QString> title = block.first({ u"title", u"name" });
    std::optional<QString> description = block.first({ u"description", u"summary" });
    if (!description) {
        // A description written as "|" or as indented lines was stored as a list, so it is joined
        // back into one text.
        if (const std::optional<QStringList> lines = block.firstList({ u"description" }); lines && !lines->isEmpty()) {
            description = lines->join(u' ');
        }
    }
    std::optional<QString> picture = block.first({ u"cover", u"image", u"photo" });
    if (!picture) {
        picture = pictureOfBody(body);
    }
    const std::optional<QString> courseText = block.first({ u"type", u"course", u"category" });
    const std::optional<QString> course = courseText ? mapToCourseId(*courseText) : std::nullopt;
    const auto minutes = [&](std::initializer_list<QStringView> keys) -> std::optional<int> {
        const std::optional<QString> value = block.first(keys);
        return value ? parseTimeString(*value) : std::nullopt;
    };
    const std::optional<int> prep = minutes({ u"preptime", u"prep" });
    const std::optional<int> cook = minutes({ u"cooktime", u"cook" });
    const std::optional<int> total = minutes({ u"totaltime", u"total", u"time" });
    const std::optional<QString> servingsText = block.first({ u"servings", u"serves", u"yield", u"yields", u"makes", u"portions" });

    RecipeSource source;
    if (const std::optional<QString> text = block.first({ u"source", u"sourceurl", u"url", u"link" })) {
        // From a markdown link the pattern takes the address alone, as it stops at the ")". A
        // value without an address goes on as plain text. Within this if, text is the block's
        // value and hides the parameter.
        const QRegularExpressionMatch link = webLink.match(*text);
        source = recipeSource(link.hasMatch() ? link.captured() : cleanMarkdown(*text), std::nullopt);
    }
    const std::optional<QString> ratingText = block.first({ u"rating", u"stars" });
    // Tags come in two shapes: items on lines of their own are in lists, while "[soup, quick]" or
    // "soup, quick" behind the key is a single value that inlineList splits.
    std::optional<QStringList> tags = block.firstList({ u"tags", u"tag" });
    if (!tags || tags->isEmpty()) {
        if (const std::optional<QString> tagText = block.first({ u"tags", u"tag" })) {
            tags = inlineList(*tagText);
        }
    }
    if (tags && tags->isEmpty()) {
        // "tags: []" or an empty "tags:" ends as absent, not as an empty list.
        tags.reset();
    }
    const QStringList ingredients = block.firstList({ u"ingredients" }).value_or(QStringList());
    const QStringList steps = block.firstList({ u"directions", u"instructions", u"steps", u"method" }).value_or(QStringList());
    // With both lists in the block the recipe is complete, so the body supplies the notes and no
    // description.
    const bool bothLists = !ingredients.isEmpty() && !steps.isEmpty();

    StructuredTextOptions options;
    options.titleKnown = title.has_value();
    options.titleIfNone = fileTitle;
    // The body is parsed even then, since its servings, picture and times still fill what the
    // block leaves out.
    const ImportedRecipe parsed = parseStructuredText(body, options);

    ImportedRecipeDetails details;
    details.servings = servingsText ? std::optional(servingsValue(*servingsText)) : parsed.servings();
    details.imageUrl = picture ? picture : parsed.imageUrl();
    details.prepTimeMinutes = prep ? prep : parsed.prepTimeMinutes();
    details.cookTimeMinutes = cook ? cook : parsed.cookTimeMinutes();
    // The cooking time is what the total leaves: a total of 60 with 15 of preparation gives 45,
    // and without a preparation time the whole total counts. A total not greater than the
    // preparation time gives none, so zero or negative minutes are never derived.
    if (!details.cookTimeMinutes && total && details.prepTimeMinutes.value_or(0) < *total) {
        details.cookTimeMinutes = *total - details.prepTimeMinutes.value_or(0);
    }
    details.description = description ? description : bothLists ? std::nullopt : parsed.description();
    std::optional<QString> notes = bothLists ? bodyAsNotes(body) : parsed.notes();
    if (source.note) {
        notes = notes ? *notes % u"\n\n" % *source.note : *source.note;
    }
    details.notes = notes;
    details.sourceUrl = source.sourceUrl;
    details.tags = tags;
    details.cuisine = block.first({ u"cuisine" });
    details.rating = ratingText ? starsOutOfFive(*ratingText) : std::nullopt;

    const QString recipeTitle = title.value_or(parsed.title());
    // This has to follow the description, which the detection reads from details, and precede the
    // block's own course, which would otherwise be overwritten. A note titled "Pancakes" is first
    // a breakfast; with "course: Dessert" in the block it ends as a dessert.
    detectCourseAndCategory(recipeTitle, details);
    if (course) {
        details.suggestedCourse = course;
    }
    // The two lists fall back separately: a block that has only ingredients takes its steps from
    // the body.
    return ImportedRecipe(
        recipeTitle, ingredients.isEmpty() ? parsed.ingredients() : ingredients, steps.isEmpty() ? parsed.instructions() : steps, std::move(details));
}

} // namespace bw::recipetext
