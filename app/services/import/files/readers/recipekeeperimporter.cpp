// Recipe Keeper's HTML export, read through the page layer of the web import: the same HTML5 tree
// building and selector subset, so that the page is parsed as a browser would.

#include "app/services/import/files/readers/recipekeeperimporter.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/engine/text/recipesource.h"
#include "app/services/import/engine/web/cssselector.h"
#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/engine/web/jsonrecipemap.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/importfields.h"

#include <QHash>

using namespace Qt::StringLiterals;
using bw::webimport::CssSelector;
using bw::webimport::HtmlDocument;
using bw::webimport::HtmlNode;

namespace bw::fileimport {

namespace {

constexpr QStringView RecipeKeeperApp = u"Recipe Keeper";
constexpr QStringView RecipeKeeperMark = u"class=\"recipe-details\"";
// Stands for a break made by the markup, kept apart from the newlines of the page source until
// pageLines knows whether those count as breaks too.
constexpr QChar PageLineSeparator = QChar(0x2028);

// A block nested in another (an end tag missing before it) is a recipe of its own, so nothing of it
// belongs to the block around it; and an element nested in one of the same itemprop gives its own
// value. So every node is read for one block and one value, however the page nests them.
bool isBlock(const HtmlNode &node)
{
    static const CssSelector blocks(u".recipe-details");
    // The attribute test comes first, so the selector is matched only against elements that have a
    // class at all.
    return node.isElement() && node.hasAttribute(u"class") && blocks.matches(node);
}

// Visits the nodes inside scope in document order, but none of a nested block or of an element that
// fence takes, until visit answers false.
template<typename Fence, typename Visit>
void forEachOwn(const HtmlNode &scope, const Fence &fence, const Visit &visit)
{
    // The walk leaves out scope itself. The end node is null when scope is the last thing in the
    // document, which is why the loop tests for a null node as well as for the end.
    const HtmlNode end = scope.nextAfterSubtree();
    for (HtmlNode node = scope.nextInOrder(); !node.isNull() && node != end;) {
        if (isBlock(node) || fence(node)) {
            // Leaving a node out takes its whole subtree along, so visit never sees what lies
            // beneath a nested block or a fenced element.
            node = node.nextAfterSubtree();
        } else if (!visit(node)) {
            return;
        } else {
            node = node.nextInOrder();
        }
    }
}

constexpr auto NoFence = [](const HtmlNode &) { return false; };

// The text of the element's own nodes, as textContent() gives that of all of them.
template<typename Fence>
QString ownText(const HtmlNode &element, const Fence &fence)
{
    // The walk below leaves out the element it starts from, so a text node would come out empty if
    // its data were not returned here.
    if (element.isText()) {
        return element.data();
    }
    QString text;
    forEachOwn(element, fence, [&text](const HtmlNode &node) {
        if (node.isText()) {
            text += node.data();
        }
        return true;
    });
    return text;
}

// The first match in document order, or a null node. The visitor answers false as soon as
// something is found, which ends the walk; scope itself is never tested against the selector.
HtmlNode firstOwn(const HtmlNode &scope, const CssSelector &selector)
{
    HtmlNode found;
    forEachOwn(scope, NoFence, [&](const HtmlNode &node) {
        if (selector.matches(node)) {
            found = node;
        }
        return found.isNull();
    });
    return found;
}

// The block's elements by their itemprop, in document order.
class BlockParts
{
public:
    explicit BlockParts(const HtmlNode &block)
    {
        // Elements are recorded at any depth, also inside another itemprop element. The whole
        // attribute is the key, so lookups must name it exactly as the page writes it.
        forEachOwn(block, NoFence, [this](const HtmlNode &node) {
            if (const std::optional<QString> property = node.attribute(u"itemprop")) {
                m_elements[*property].append(node);
            }
            return true;
        });
    }

    [[nodiscard]] QList<HtmlNode> elements(const QString &property) const
    {
        return m_elements.value(property);
    }

    // The first element of the property even if it is empty, unlike value(), which passes over
    // elements without text. A null node means that the block has none.
    [[nodiscard]] HtmlNode element(const QString &property) const
    {
        const QList<HtmlNode> found = elements(property);
        return found.isEmpty() ? HtmlNode() : found.front();
    }

    [[nodiscard]] QStringList values(const QString &property) const
    {
        // With a recipeCourse element holding "Main" and a nested recipeCourse element holding
        // "Side", the fence gives the values "Main" and "Side"; without it the outer value would
        // contain "Side" as well.
        const auto sameProperty = [&property](const HtmlNode &node) { return node.attribute(u"itemprop") == property; };
        QStringList values;
        for (const HtmlNode &node : elements(property)) {
            // A meta element has no text of its own; its value stands in the content attribute.
            const QString raw = node.tag() == u"meta" ? node.attribute(u"content").value_or(QString()) : ownText(node, sameProperty);
            if (QString value = ImportFields::oneLine(raw); !value.isEmpty()) {
                values.append(std::move(value));
            }
        }
        return values;
    }

    [[nodiscard]] std::optional<QString> value(const QString &property) const
    {
        const QStringList found = values(property);
        return found.isEmpty() ? std::nullopt : std::optional<QString>(found.front());
    }

private:
    QHash<QString, QList<HtmlNode>> m_elements;
};

// A null node and one without text both give nullopt, so callers can pass the result of a failed
// search straight in and test once.
std::optional<QString> nodeLine(const HtmlNode &node)
{
    if (node.isNull()) {
        return std::nullopt;
    }
    QString text = ImportFields::oneLine(ownText(node, NoFence));
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<QString> selectedText(const HtmlNode &block, const CssSelector &selector)
{
    return nodeLine(firstOwn(block, selector));
}

// Paragraphs, list items and line breaks are lines; a line break in the page source inside a paragraph
// is not, when the element is made of paragraphs or items.
QStringList pageLines(const HtmlNode &element)
{
    if (element.isNull()) {
        return {};
    }
    QString collected;
    bool structured = false;
    QList<HtmlNode> open; // p and li elements whose end still writes a separator
    // Ends the paragraphs and items that the walk has left. For a paragraph "a" followed by loose
    // text "b", the paragraph no longer contains the text node, so a separator is written before
    // "b" and the two stay separate lines. The innermost element is last in the list, so nested
    // ones close from the inside out.
    const auto closeBefore = [&](const HtmlNode &node) {
        while (!open.isEmpty() && !open.constLast().contains(node)) {
            collected += PageLineSeparator;
            open.removeLast();
        }
    };
    forEachOwn(element, NoFence, [&](const HtmlNode &node) {
        // Must run before the node's own text is added, or the separator would land behind text
        // that already belongs to the next line.
        closeBefore(node);
        if (node.isText()) {
            collected += node.data();
        } else if (node.isElement()) {
            const QString tag = node.tag();
            if (tag == u"p" || tag == u"li") {
                structured = true;
                collected += PageLineSeparator;
                open.append(node);
            } else if (tag == u"br") {
                collected += PageLineSeparator;
            }
        }
        return true;
    });
    // Elements still open when the walk ends get their separators here. Surplus separators do no
    // harm, since blank pieces are dropped below.
    collected += QString(open.size(), PageLineSeparator);
    // A bare element holding "Mix", a newline and "Bake" gives two lines, while the same text
    // inside one paragraph stays one. A br does not count as structure: it breaks the line, and
    // the source newlines around it still do too.
    if (!structured) {
        collected.replace(u'\n', PageLineSeparator);
    }
    QStringList lines;
    for (const QString &piece : collected.split(PageLineSeparator)) {
        if (QString line = ImportFields::oneLine(piece); !line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    return lines;
}

// An element with the itemprop wins even when it is empty; the class selector is asked only when
// the block has no such element.
HtmlNode blockElement(const HtmlNode &block, const BlockParts &parts, const QString &property, const CssSelector &fallback)
{
    const HtmlNode found = parts.element(property);
    return found.isNull() ? firstOwn(block, fallback) : found;
}

QStringList blockValues(const HtmlNode &block, const BlockParts &parts, const QString &property, const CssSelector &fallback)
{
    // Asks for elements, not values: a property that is present but blank gives an empty list and
    // does not fall back to the class, so the page's explicit "nothing" stands.
    if (!parts.elements(property).isEmpty()) {
        return parts.values(property);
    }
    if (std::optional<QString> text = selectedText(block, fallback)) {
        return { *text };
    }
    return {};
}

std::optional<QString> firstBlockValue(const HtmlNode &block, const BlockParts &parts, const QString &property, const CssSelector &fallback)
{
    const QStringList values = blockValues(block, parts, property, fallback);
    return values.isEmpty() ? std::nullopt : std::optional<QString>(values.front());
}

// The recipeRating property is asked first and the visible rating text only when that gives no
// number. A number outside 1 to 5 is not tried again: a property of 0 ends as no rating, whatever
// the text shows.
std::optional<int> blockRating(const HtmlNode &block, const BlockParts &parts)
{
    static const CssSelector ratingText(u".recipe-rating");
    std::optional<qint64> rating;
    if (const std::optional<QString> value = parts.value(u"recipeRating"_s)) {
        rating = ImportFields::wholeNumber(*value);
    }
    if (!rating) {
        if (const std::optional<QString> text = selectedText(block, ratingText)) {
            // Counts filled stars only, so three filled and two hollow ones give 3. Without any
            // filled star the first digit is taken, so "4/5" gives 4.
            if (const qsizetype stars = text->count(QChar(0x2605)); stars > 0) {
                rating = stars;
            } else {
                for (const QChar c : *text) {
                    if (c >= u'0' && c <= u'9') {
                        rating = c.unicode() - u'0';
                        break;
                    }
                }
            }
        }
    }
    if (!rating || *rating < 1 || *rating > 5) {
        return std::nullopt;
    }
    return int(*rating);
}

// Returns nullopt for a block that is no recipe, which importHtml leaves out silently; an
// exception instead makes it list the block as skipped.
std::optional<ImportedRecipe> recipeOfBlock(const HtmlNode &block, const QString &fileName, const PhotoLookup &photo)
{
    static const CssSelector ingredientsBox(u".recipe-ingredients");
    static const CssSelector directionsBox(u".recipe-directions, .recipe-instructions");
    // Tried one after another, so that the order here decides and not the position in the page: a
    // .recipe-name wins over an h1 that stands before it. One combined selector would take
    // whichever comes first.
    static const CssSelector titles[] = { CssSelector(u".recipe-name"), CssSelector(u"h2"), CssSelector(u"h1"), CssSelector(u".recipe-title") };
    static const CssSelector sourceBox(u".recipe-source");
    static const CssSelector link(u"a");
    static const CssSelector prepBox(u".recipe-prep-time");
    static const CssSelector cookBox(u".recipe-cook-time");
    static const CssSelector categoryBox(u".recipe-category");
    static const CssSelector tagBox(u".recipe-tag");
    static const CssSelector courseBox(u".recipe-course");
    static const CssSelector notesBox(u".recipe-notes");
    static const CssSelector yieldBox(u".recipe-quantity");
    static const CssSelector image(u"img");

    const BlockParts parts(block);
    const HtmlNode ingredients = blockElement(block, parts, u"recipeIngredients"_s, ingredientsBox);
    const HtmlNode directions = blockElement(block, parts, u"recipeDirections"_s, directionsBox);
    // The presence of either element is enough, even without text in it, so a recipe may come out
    // with an empty list of ingredients or steps.
    if (ingredients.isNull() && directions.isNull()) {
        return std::nullopt;
    }
    std::optional<QString> title = parts.value(u"name"_s);
    // A heading without text gives no title, so the search goes on to the next selector.
    for (const CssSelector &selector : titles) {
        if (title) {
            break;
        }
        title = selectedText(block, selector);
    }
    if (!title) {
        return std::nullopt;
    }

    QStringList instructions;
    for (const QString &line : pageLines(directions)) {
        // A line from which nothing is left once its step number is removed is no step.
        if (QString step = ImportFields::withoutStepNumber(line); !step.isEmpty()) {
            instructions.append(std::move(step));
        }
    }

    ImportedRecipeDetails details;
    // Without a lookup, the default of importHtml, the pictures are not searched at all.
    if (photo) {
        // The first picture the lookup has bytes for is kept and ends the walk; those it does not
        // find are passed over. An exception from the lookup leaves this method and costs the
        // whole block, not just its picture.
        forEachOwn(block, NoFence, [&](const HtmlNode &picture) {
            if (image.matches(picture)) {
                if (const std::optional<QByteArray> bytes = photo(picture.attribute(u"src").value_or(QString()))) {
                    details.imageData = QString::fromLatin1(bytes->toBase64());
                }
            }
            return !details.imageData;
        });
    }
    // Declared outside the condition because its note is joined to the notes further down; it
    // stays empty when the block names no source.
    recipetext::RecipeSource recipeSource;
    if (const HtmlNode source = blockElement(block, parts, u"recipeSource"_s, sourceBox); !source.isNull()) {
        const HtmlNode anchor = firstOwn(source, link);
        const std::optional<QString> href = anchor.isNull() ? std::nullopt : anchor.attribute(u"href");
        // The target of a link inside the source element is preferred to the visible text, which
        // is used when there is no link or the link has no href.
        recipeSource = recipetext::recipeSource(href ? href : nodeLine(source), std::nullopt);
        details.sourceUrl = recipeSource.sourceUrl;
    }
    details.prepTimeMinutes = ImportFields::minutes(firstBlockValue(block, parts, u"prepTime"_s, prepBox));
    details.cookTimeMinutes = ImportFields::minutes(firstBlockValue(block, parts, u"cookTime"_s, cookBox));
    details.rating = blockRating(block, parts);

    // Both places are read and added together, not one as the fallback of the other. Property
    // values are kept whole, while the text of the class element is split at commas.
    QStringList categories = parts.values(u"recipeCategory"_s);
    if (const std::optional<QString> category = selectedText(block, categoryBox)) {
        categories.append(category->split(u','));
    }
    // Filled in the order categories, collections, tag box, each through addTag.
    QStringList tags;
    for (const QString &category : std::as_const(categories)) {
        ImportFields::addTag(tags, category);
    }
    for (const QString &collection : parts.values(u"recipeCollection"_s)) {
        ImportFields::addTag(tags, collection);
    }
    if (const std::optional<QString> tagText = selectedText(block, tagBox)) {
        for (const QString &piece : tagText->split(u',')) {
            ImportFields::addTag(tags, piece);
        }
    }
    QStringList courseWords;
    for (const QString &value : blockValues(block, parts, u"recipeCourse"_s, courseBox)) {
        courseWords.append(value.split(u','));
    }
    // Needs the finished tags, so it has to stay below the three loops that fill them. The
    // categories by themselves are asked only when this finds no course.
    details.suggestedCourse = ImportFields::courseFrom(courseWords, tags);
    if (!details.suggestedCourse) {
        details.suggestedCourse = courseFor(categories);
    }

    const HtmlNode notes = blockElement(block, parts, u"recipeNotes"_s, notesBox);
    const QString notesText = pageLines(notes).join(u'\n');
    details.notes = webimport::joinNotes({ notesText.isEmpty() ? std::nullopt : std::optional(notesText), recipeSource.note });
    details.servings = firstBlockValue(block, parts, u"recipeYield"_s, yieldBox);
    // Without any tag the field stays unset instead of holding an empty list.
    if (!tags.isEmpty()) {
        details.tags = tags;
    }
    details.sourceApp = u"recipekeeper"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(*title, pageLines(ingredients), instructions, std::move(details));
}

// The export page of an archive: recipes.html anywhere or index.html at the root, holding blocks.
std::optional<QString> exportPageIn(const ZipArchive &archive, BoundedUnzip &budget)
{
    for (const ZipEntry &entry : archive.entries()) {
        // Names are compared in lower case, so "Recipes.HTML" is found too.
        const QString name = lower(entry.name);
        if (entry.isFolder || !entry.isReadable() || !(name == u"recipes.html" || name == u"index.html" || name.endsWith(u"/recipes.html"))) {
            continue;
        }
        // An entry that yields no bytes, or a page without the mark, does not end the search; the
        // first page in archive order that has the mark is taken.
        if (const std::optional<QByteArray> bytes = budget.tryBytesOf(archive, entry)) {
            if (QString text = decodeText(*bytes); text.contains(RecipeKeeperMark)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool RecipeKeeperImporter::canHandle(const QByteArray &bytes)
{
    // Finding the page means unpacking it, so this does real work. The budget is its own and takes
    // nothing from the one a later importArchive call creates.
    try {
        const ZipArchive archive = ZipArchive::fromBytes(bytes);
        BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
        return exportPageIn(archive, budget).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

FileRecipes RecipeKeeperImporter::importArchive(const QByteArray &bytes, const QString &fileName)
{
    const ZipArchive archive = appArchiveOf(bytes, RecipeKeeperApp);
    // One budget serves the page and the pictures, so what the page uses is no longer there for
    // photosIn. Archive and budget both outlive the importHtml call that uses the lookup.
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    const std::optional<QString> page = exportPageIn(archive, budget);
    if (!page) {
        return {};
    }
    return importHtml(*page, fileName, photosIn(archive, budget));
}

bool RecipeKeeperImporter::looksLikeExport(const QString &text)
{
    return text.contains(RecipeKeeperMark);
}

FileRecipes RecipeKeeperImporter::importHtml(const QString &html, const QString &fileName, const PhotoLookup &photo)
{
    static const CssSelector blocks(u".recipe-details");
    // A single selector, so it takes the first of these elements in document order, whereas
    // recipeOfBlock goes by priority. It only supplies a name for a skipped block.
    static const CssSelector titleSource(u".recipe-name, h2, h1, .recipe-title");
    const HtmlDocument document = HtmlDocument::parse(html);
    FileRecipes read;
    qsizetype position = 0;
    // Nested blocks are selected too and get a turn of their own, which is why reading the outer
    // block has to leave them out.
    for (const HtmlNode &block : blocks.selectAll(document.root())) {
        // Counts every block, also those that are no recipe, so "recipe 3" is the third block of
        // the page.
        ++position;
        try {
            if (std::optional<ImportedRecipe> recipe = recipeOfBlock(block, fileName, photo)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const std::exception &) {
            // The parts are collected anew because those of recipeOfBlock are gone with the
            // exception. The name property comes first, then a heading, then the block's number.
            const std::optional<QString> title = BlockParts(block).value(u"name"_s);
            read.skipped.append({ title ? *title : selectedText(block, titleSource).value_or(u"recipe %1"_s.arg(position)), SkipReason::Unparsable });
        }
    }
    return read;
}

} // namespace bw::fileimport
