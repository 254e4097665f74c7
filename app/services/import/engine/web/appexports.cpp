/*
 * Turns pages exported by two recipe apps into ImportedRecipe values. tryAppSpecificHtml() looks
 * for each app's marks in the raw HTML and in the parsed document, then runs that app's reader; an
 * empty list means that no reader found a recipe. Each reader picks the blocks that may hold one
 * recipe and hands them one by one to a block function, which gives nothing for a block with
 * neither ingredients nor steps. Missing pieces travel as empty optionals through small shared
 * helpers, so a field the export lacks stays unset. The selectors are function-local statics,
 * parsed on first use and then shared by later calls.
 */
#include "appexports.h"

#include "cssselector.h"
#include "jsonldrecipes.h"
#include "jsonrecipemap.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/engine/text/structuredtextparser.h"
#include "app/services/import/engine/text/timevalues.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/numbertext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

// Stands in for a missing title in recipeKeeperRecipe() and copyMeThatRecipe();
// recipeFromListsBlock() rejects a block without a title instead.
const QString defaultTitle = u"Imported Recipe"_s;

// Makes "no text" and "empty text" the same thing, which the fallbacks below count on. A text of
// blanks is not empty here, so callers clean or trim it first.
std::optional<QString> nonEmpty(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

// An element's lines joined by single spaces; nothing for a missing element or one without text.
std::optional<QString> textOf(const HtmlNode &element)
{
    return element.isNull() ? std::nullopt : nonEmpty(blockLines(element).join(u' '));
}

// The text content with white space runs made one space, trimmed.
QString cleanContent(const HtmlNode &element)
{
    return cleanHtmlText(element.textContent());
}

// A whole star rating written in the export; out of range is no rating (a rating of 0 means unrated).
std::optional<int> starRating(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    const std::optional<qint64> stars = numbertext::parseInteger(ecmaTrimmed(*text));
    // The range is tested on the 64-bit value, before the cast to int, so a huge number cannot
    // wrap round into 1..5. "5" gives 5, while "0" and "6" give nothing.
    return stars && *stars >= 1 && *stars <= 5 ? std::optional(int(*stars)) : std::nullopt;
}

std::optional<int> minutesOf(const std::optional<QString> &text)
{
    return text ? recipetext::parseTimeValue(*text) : std::nullopt;
}

// A source link is only kept as a web address: a relative path, "javascript:" or a file of the
// exporting device leads nowhere from this library.
std::optional<QString> webLink(const std::optional<QString> &text)
{
    return text ? absoluteUrl(ecmaTrimmed(*text)) : std::nullopt;
}

std::optional<QString> imageOf(const HtmlNode &image)
{
    return image.isNull() ? std::nullopt : absoluteUrl(image.attribute(u"src"));
}

// ---- CopyMeThat ------------------------------------------------------------------------------------

// The texts of the matches inside the block; a "subheader" item is a group heading.
QStringList itemsOf(const HtmlNode &block, const CssSelector &selector)
{
    QStringList items;
    for (const HtmlNode &match : selector.selectAll(block)) {
        std::optional<QString> text = textOf(match);
        // Items without text are left out, so an empty list means that the block has no such
        // content; copyMeThatRecipe() tests for exactly that.
        if (!text) {
            continue;
        }
        // The result is a flat list of strings, so a trailing colon is what carries the heading:
        // "Sauce" becomes "Sauce:", and "Sauce:" stays as it is. The class is tested by substring,
        // so a longer class name that contains "subheader" counts too.
        if (match.attribute(u"class").value_or(QString()).contains(u"subheader"_s) && !text->endsWith(u':')) {
            text->append(u':');
        }
        items.append(std::move(*text));
    }
    return items;
}

// Reads a block by the kind of its lists and by parts of class names, without the ids that
// copyMeThatRecipe() needs. Its callers may pass any element whose class contains "recipe", so a
// block must have a title and at least one ingredient or step to count as a recipe.
std::optional<ImportedRecipe> recipeFromListsBlock(const HtmlNode &block)
{
    static const CssSelector titles(u"h2, h1, .title, [class*=\"title\"]");
    static const CssSelector ingredientItems(u"ul li, [class*=\"ingredient\"] li");
    static const CssSelector stepItems(u"ol li, [class*=\"direction\"] li, [class*=\"instruction\"] li");
    static const CssSelector notes(u"[class*=\"note\"]");
    static const CssSelector images(u"img");
    static const CssSelector webLinks(u"a[href*=\"http\"]");
    // Shortest lengths that are still accepted, in UTF-16 units after cleaning. "egg" (3) is kept
    // as an ingredient and "2" is dropped; "Bake" (4) is dropped as a step. A block text of 50 is
    // not parsed, one of 51 is.
    constexpr qsizetype shortestIngredient = 3;
    constexpr qsizetype shortestStep = 6;
    constexpr qsizetype shortestParsedText = 51;

    const QString title = ecmaTrimmed(titles.selectFirst(block).textContent());
    if (title.isEmpty()) {
        return std::nullopt;
    }
    const auto cleanItems = [&block](const CssSelector &selector, qsizetype shortest) {
        QStringList lines;
        for (const HtmlNode &item : selector.selectAll(block)) {
            if (QString line = cleanContent(item); line.size() >= shortest) {
                lines.append(std::move(line));
            }
        }
        return lines;
    };
    QStringList ingredients = cleanItems(ingredientItems, shortestIngredient);
    QStringList instructions = cleanItems(stepItems, shortestStep);
    // The text parser runs when both lists came out empty. A block that has just ingredients keeps
    // them and gets no steps from its text, since a second reading could repeat what the lists
    // already gave.
    if (ingredients.isEmpty() && instructions.isEmpty()) {
        // The block's lines rather than its raw text content, in which the paragraphs of markup
        // written without line breaks would run into one another.
        if (const QString text = blockLines(block).join(u'\n'); text.size() >= shortestParsedText) {
            // Just the two lists are taken over from the parsed text; the title comes from the
            // block's heading, and the details are read from its markup below.
            ImportedRecipe parsed = recipetext::parseStructuredText(text);
            ingredients = parsed.ingredients();
            instructions = parsed.instructions();
        }
    }
    if (ingredients.isEmpty() && instructions.isEmpty()) {
        return std::nullopt;
    }

    ImportedRecipeDetails details;
    if (const HtmlNode note = notes.selectFirst(block); !note.isNull()) {
        details.notes = nonEmpty(cleanContent(note));
    }
    details.imageUrl = imageOf(images.selectFirst(block));
    // The selector finds "http" anywhere in the href, so webLink() still has to decide whether the
    // link is a web address.
    details.sourceUrl = webLink(webLinks.selectFirst(block).attribute(u"href"));
    details.sourceApp = u"copymeThat"_s;
    return ImportedRecipe(title, std::move(ingredients), std::move(instructions), std::move(details));
}

// ---- Recipe Keeper ---------------------------------------------------------------------------------

// One Recipe Keeper block with the readers its fields share.
class RecipeKeeperBlock
{
public:
    explicit RecipeKeeperBlock(const HtmlNode &block) : m_block(block)
    {
    }

    // The first element whose itemprop is name, else the first match of fallback, if one is given.
    [[nodiscard]] HtmlNode field(QStringView name, const CssSelector *fallback = nullptr) const
    {
        // The names are compared here rather than in a selector, because name is known at run time
        // while the selector is parsed once. The whole attribute must equal name: an itemprop of
        // two words matches neither of them.
        for (const HtmlNode &element : itemprops().selectAll(m_block)) {
            if (element.attribute(u"itemprop") == name) {
                return element;
            }
        }
        // The fallback is for a block without the itemprop at all. An element that has the
        // itemprop but no text has already been returned above, and the field then counts as
        // empty.
        return fallback ? fallback->selectFirst(m_block) : HtmlNode();
    }

    // A meta element's cleaned "content", any other element's text.
    [[nodiscard]] static std::optional<QString> valueOf(const HtmlNode &element)
    {
        if (element.isNull()) {
            return std::nullopt;
        }
        // A meta element has no text of its own; its value stands in the attribute.
        if (element.tag() == u"meta"_s) {
            return nonEmpty(cleanHtmlText(element.attribute(u"content").value_or(QString())));
        }
        return textOf(element);
    }

    // An element's block lines; an element written without paragraphs, items or breaks keeps the
    // line breaks of its text, which is how the export writes a plain list.
    [[nodiscard]] static QStringList linesOf(const HtmlNode &element)
    {
        static const CssSelector lineMarkup(u"p, li, br");
        if (element.isNull()) {
            return {};
        }
        return blockLines(element, lineMarkup.selectFirst(element).isNull());
    }

    // The comma-separated values of every element whose itemprop is one of names, in document order.
    [[nodiscard]] QStringList valuesOf(std::initializer_list<QStringView> names) const
    {
        QStringList values;
        for (const HtmlNode &element : itemprops().selectAll(m_block)) {
            const QString itemprop = element.attribute(u"itemprop").value_or(QString());
            if (std::find(names.begin(), names.end(), QStringView(itemprop)) != names.end()) {
                appendValues(values, element);
            }
        }
        return values;
    }

    // Matches by selector instead of by itemprop. An outer and an inner element can both match and
    // give the same value twice, so the caller collects the values through appendOnce().
    [[nodiscard]] QStringList valuesOf(const CssSelector &selector) const
    {
        QStringList values;
        for (const HtmlNode &element : selector.selectAll(m_block)) {
            appendValues(values, element);
        }
        return values;
    }

private:
    static const CssSelector &itemprops()
    {
        static const CssSelector selector(u"[itemprop]");
        return selector;
    }

    // Adds the trimmed, non-empty pieces of the element's value: "Dessert, , Quick" adds "Dessert"
    // and "Quick". An element without a value splits into one empty piece, which is dropped.
    static void appendValues(QStringList &values, const HtmlNode &element)
    {
        for (const QString &piece : valueOf(element).value_or(QString()).split(u',')) {
            if (QString value = ecmaTrimmed(piece); !value.isEmpty()) {
                values.append(std::move(value));
            }
        }
    }

    HtmlNode m_block;
};

// Prefers the target of a link over its visible text, which may be just a site's name. The field
// may be the link itself or contain one; the plain text is used when there is no link.
recipetext::RecipeSource recipeKeeperSource(const RecipeKeeperBlock &block)
{
    static const CssSelector fallback(u"[class*=\"source\"], [class*=\"url\"]");
    static const CssSelector links(u"a[href]");
    const HtmlNode element = block.field(u"recipeSource", &fallback);
    if (element.isNull()) {
        return {};
    }
    const HtmlNode link = element.tag() == u"a"_s ? element : links.selectFirst(element);
    const std::optional<QString> text
        = link.isNull() ? RecipeKeeperBlock::valueOf(element) : nonEmpty(ecmaTrimmed(link.attribute(u"href").value_or(QString())));
    return recipetext::recipeSource(text, std::nullopt);
}

std::optional<ImportedRecipe> recipeKeeperRecipe(const HtmlNode &element)
{
    static const CssSelector titleFallback(u".recipe-title, h2, h1, .title");
    static const CssSelector ingredientsFallback(u".recipe-ingredients, [class*=\"ingredient\"]");
    static const CssSelector directionsFallback(u".recipe-directions, .recipe-instructions, [class*=\"direction\"], [class*=\"instruction\"]");
    static const CssSelector notesFallback(u".recipe-notes, [class*=\"note\"]");
    static const CssSelector servingsFallback(u"[class*=\"serving\"], [class*=\"yield\"]");
    static const CssSelector prepFallback(u"[class*=\"prep\"]");
    static const CssSelector cookFallback(u"[class*=\"cook\"]");
    static const CssSelector taxonomyClasses(u"[class*=\"category\"], [class*=\"course\"]");
    static const CssSelector photo(u"img.recipe-photo");
    static const CssSelector images(u"img");
    // Removed before the title is trimmed and tested: U+200B to U+200D are not white space, so a
    // title made of them would pass as non-empty and show as blank.
    static const EcmaRegExp zeroWidth(u"[\\u200B-\\u200D\\uFEFF]");

    const RecipeKeeperBlock block(element);
    const QStringList ingredients = RecipeKeeperBlock::linesOf(block.field(u"recipeIngredients", &ingredientsFallback));
    QStringList instructions;
    for (const QString &line : RecipeKeeperBlock::linesOf(block.field(u"recipeDirections", &directionsFallback))) {
        // A line of which stepText() leaves nothing is no step, and must not make the block look
        // as if it had instructions.
        if (QString step = stepText(line); !step.isEmpty()) {
            instructions.append(std::move(step));
        }
    }
    if (ingredients.isEmpty() && instructions.isEmpty()) {
        return std::nullopt;
    }

    QString title = ecmaTrimmed(zeroWidth.replaceAll(RecipeKeeperBlock::valueOf(block.field(u"name", &titleFallback)).value_or(QString()), QString()));
    if (title.isEmpty()) {
        title = defaultTitle;
    }

    ImportedRecipeDetails details;
    const recipetext::RecipeSource source = recipeKeeperSource(block);
    details.notes = joinNotes({ nonEmpty(RecipeKeeperBlock::linesOf(block.field(u"recipeNotes", &notesFallback)).join(u'\n')), source.note });
    details.sourceUrl = source.sourceUrl;

    const QStringList courses = block.valuesOf({ u"recipeCourse" });
    for (const QString &course : courses) {
        // The assignment inside the condition is intended: the first course that maps to a known
        // id wins and ends the loop. If none does, suggestedCourse stays empty, and the test below
        // relies on that.
        if ((details.suggestedCourse = recipetext::mapToCourseId(course))) {
            break;
        }
    }
    QStringList tags;
    for (const QString &tag : block.valuesOf({ u"recipeCategory", u"recipeCollection" })) {
        appendOnce(tags, tag);
    }
    // Without a known course id, the course names are kept as tags so that they are not lost. Once
    // one course is recognised, none of them becomes a tag.
    if (!details.suggestedCourse) {
        for (const QString &course : courses) {
            appendOnce(tags, course);
        }
    }
    // Class names are a weaker sign than itemprops, so they are consulted when nothing above gave
    // a tag.
    if (tags.isEmpty()) {
        for (const QString &tag : block.valuesOf(taxonomyClasses)) {
            appendOnce(tags, tag);
        }
    }
    if (!tags.isEmpty()) {
        details.tags = std::move(tags);
    }

    details.rating = starRating(RecipeKeeperBlock::valueOf(block.field(u"recipeRating")));
    // The photo class comes first because the first image of a block need not be the photo of the
    // dish; any image serves when no element has that class.
    HtmlNode image = photo.selectFirst(element);
    details.imageUrl = imageOf(image.isNull() ? images.selectFirst(element) : image);
    details.servings = RecipeKeeperBlock::valueOf(block.field(u"recipeYield", &servingsFallback));
    details.prepTimeMinutes = minutesOf(RecipeKeeperBlock::valueOf(block.field(u"prepTime", &prepFallback)));
    details.cookTimeMinutes = minutesOf(RecipeKeeperBlock::valueOf(block.field(u"cookTime", &cookFallback)));
    details.sourceApp = u"recipekeeper"_s;
    return ImportedRecipe(std::move(title), ingredients, std::move(instructions), std::move(details));
}

} // namespace

// Expects html to be the source from which document was parsed. The raw text is searched as well
// because an app's name may stand where the selectors do not look, such as a comment or a script.
QList<ImportedRecipe> tryAppSpecificHtml(const HtmlNode &document, const QString &html)
{
    static const CssSelector recipeDetails(u".recipe-details");
    static const CssSelector recipeDetailsClasses(u"[class*=\"recipe-details\"]");
    static const CssSelector recipeKeeperFields(u"[itemprop=\"recipeIngredients\"], [itemprop=\"recipeDirections\"]");
    static const CssSelector copyMeThatName(u"div.recipe #name");
    static const CssSelector copyMeThatLists(u"div.recipe #recipeIngredients, div.recipe #recipeInstructions");
    static const CssSelector recipeGroups(u".recipeGroup");

    const bool namesRecipeKeeper = html.contains(u"RecipeKeeper"_s);
    // One element with the exact class is enough, but a class that merely contains the name must
    // occur at least twice: a single "recipe-details-box" does not make the page a candidate.
    const bool recipeKeeperCandidate
        = namesRecipeKeeper || !recipeDetails.selectFirst(document).isNull() || recipeDetailsClasses.selectAll(document).size() > 1;
    if (recipeKeeperCandidate) {
        // A page that merely styles blocks as "recipe-details" but carries a schema.org recipe is read
        // as a page, unless the export's own marks say otherwise.
        const auto hasSchemaRecipe = [&document] {
            const QList<ImportedRecipe> recipes = jsonLdRecipes(document);
            return std::any_of(recipes.cbegin(), recipes.cend(), [](const ImportedRecipe &recipe) { return hasContent(recipe); });
        };
        // The order saves work: hasSchemaRecipe() reads the page's JSON-LD, and runs when the two
        // cheaper tests have failed. When the reader finds no recipe, control goes on to the other
        // app's marks below.
        if (namesRecipeKeeper || !recipeKeeperFields.selectFirst(document).isNull() || !hasSchemaRecipe()) {
            if (QList<ImportedRecipe> recipes = parseRecipeKeeperHtml(document); !recipes.isEmpty()) {
                return recipes;
            }
        }
    }

    const bool pageMarks = html.contains(u"copymethat_class_id_version"_s)
        || (!copyMeThatName.selectFirst(document).isNull() && !copyMeThatLists.selectFirst(document).isNull());
    // Both spellings are listed because contains() is case-sensitive. The lower-case version mark
    // tested above matches neither, so it does not set listMarks by itself.
    const bool listMarks = html.contains(u"CopyMeThat"_s) || html.contains(u"copymeThat"_s) || !recipeGroups.selectFirst(document).isNull();
    if (!pageMarks && !listMarks) {
        return {};
    }
    if (QList<ImportedRecipe> recipes = parseCopyMeThatHtml(document); !recipes.isEmpty()) {
        return recipes;
    }
    // The reader by ids had the first try, being the stricter one. The loose reader accepts nearly
    // any titled block with lists, so it needs a list mark; page marks alone end with an empty
    // list.
    return listMarks ? parseCopyMeThatByLists(document) : QList<ImportedRecipe>();
}

QList<ImportedRecipe> parseRecipeKeeperHtml(const HtmlNode &document)
{
    static const CssSelector blocks(u".recipe-details");
    static const CssSelector looseBlocks(u"[class*=\"recipe-details\"], .recipe");
    QList<HtmlNode> found = blocks.selectAll(document);
    // The loose selector also matches the blocks with the exact class, so it replaces the first
    // search rather than adding to it; otherwise those blocks would be read twice.
    if (found.isEmpty()) {
        found = looseBlocks.selectAll(document);
    }
    QList<ImportedRecipe> recipes;
    // as_const keeps the range-for from detaching, and so copying, the shared QList. A block that
    // yields no recipe is skipped without losing the others.
    for (const HtmlNode &block : std::as_const(found)) {
        if (std::optional<ImportedRecipe> recipe = recipeKeeperRecipe(block)) {
            recipes.append(std::move(*recipe));
        }
    }
    return recipes;
}

QList<ImportedRecipe> parseCopyMeThatHtml(const HtmlNode &document)
{
    static const CssSelector blocks(u"div.recipe");
    QList<ImportedRecipe> recipes;
    for (const HtmlNode &block : blocks.selectAll(document)) {
        if (std::optional<ImportedRecipe> recipe = copyMeThatRecipe(block)) {
            recipes.append(std::move(*recipe));
        }
    }
    return recipes;
}

QList<ImportedRecipe> parseCopyMeThatByLists(const HtmlNode &document)
{
    static const CssSelector blocks(u".recipe, .recipeGroup > div");
    static const CssSelector looseBlocks(u"[class*=\"recipe\"]");
    QList<HtmlNode> found = blocks.selectAll(document);
    // As in parseRecipeKeeperHtml(), the wider selector is a replacement for an empty first
    // search; what it finds beyond real recipes is left to recipeFromListsBlock() to reject.
    if (found.isEmpty()) {
        found = looseBlocks.selectAll(document);
    }
    QList<ImportedRecipe> recipes;
    for (const HtmlNode &block : std::as_const(found)) {
        if (std::optional<ImportedRecipe> recipe = recipeFromListsBlock(block)) {
            recipes.append(std::move(*recipe));
        }
    }
    return recipes;
}

// Reads one block by its ids. An export with several recipes repeats these ids, so each one is
// looked up inside the block and not in the whole document.
std::optional<ImportedRecipe> copyMeThatRecipe(const HtmlNode &block)
{
    static const CssSelector ingredientItems(u"#recipeIngredients li");
    static const CssSelector instructionItems(u"#recipeInstructions li");
    static const CssSelector noteItems(u"#recipeNotes li, li.recipeNote");
    static const CssSelector categories(u"span.recipeCategory");
    static const CssSelector rating(u"#ratingValue");
    static const CssSelector originalLink(u"#original_link");
    static const CssSelector name(u"#name");
    static const CssSelector headings(u"h1, h2, .title");
    static const CssSelector description(u"#description");
    static const CssSelector yield(u"#recipeYield");
    // These match an attribute called "meta" on an element of any kind, not a meta element, so the
    // time is read from the element's text.
    static const CssSelector prepTime(u"[meta=\"prepTime\"]");
    static const CssSelector cookTime(u"[meta=\"cookTime\"]");
    static const CssSelector image(u"img.recipeImage");

    QStringList ingredients = itemsOf(block, ingredientItems);
    QStringList instructions = itemsOf(block, instructionItems);
    if (ingredients.isEmpty() && instructions.isEmpty()) {
        return std::nullopt;
    }

    ImportedRecipeDetails details;
    details.notes = nonEmpty(itemsOf(block, noteItems).join(u'\n'));
    if (QStringList tags = itemsOf(block, categories); !tags.isEmpty()) {
        details.tags = std::move(tags);
    }
    details.rating = starRating(textOf(rating.selectFirst(block)));
    if (const HtmlNode link = originalLink.selectFirst(block); !link.isNull()) {
        const std::optional<QString> href = nonEmpty(ecmaTrimmed(link.attribute(u"href").value_or(QString())));
        // The link's visible text is used when the href is missing or blank. An href that is
        // present but no web address gives no source link, and the text is not tried after it.
        details.sourceUrl = webLink(href ? href : textOf(link));
    }
    std::optional<QString> title = textOf(name.selectFirst(block));
    if (!title) {
        title = textOf(headings.selectFirst(block));
    }
    details.description = textOf(description.selectFirst(block));
    details.servings = textOf(yield.selectFirst(block));
    details.prepTimeMinutes = minutesOf(textOf(prepTime.selectFirst(block)));
    details.cookTimeMinutes = minutesOf(textOf(cookTime.selectFirst(block)));
    details.imageUrl = imageOf(image.selectFirst(block));
    details.sourceApp = u"copymeThat"_s;
    return ImportedRecipe(title.value_or(defaultTitle), std::move(ingredients), std::move(instructions), std::move(details));
}

} // namespace bw::webimport
