// Recipe Keeper's HTML export, read through the page layer of the web import: the same HTML5 tree
// building and selector subset, so that the page is parsed as a browser would.

#include "app/services/recipe_file_importers/recipe_keeper_importer.h"

#include "app/services/recipe_file_importers/bounded_unzip.h"
#include "app/services/recipe_file_importers/file_import_error.h"
#include "app/services/recipe_file_importers/import_fields.h"
#include "app/services/recipe_file_importers/import_text.h"
#include "app/services/recipe_import_engine/web/cssselector.h"
#include "app/services/recipe_import_engine/web/htmldocument.h"

#include <QHash>

using namespace Qt::StringLiterals;
using bw::webimport::CssSelector;
using bw::webimport::HtmlDocument;
using bw::webimport::HtmlNode;

namespace bw::fileimport {

namespace {

constexpr QStringView AppName = u"Recipe Keeper";
// Matches only the attribute written exactly like this. It is a cheap text test made before any
// parsing, while importHtml() finds the blocks themselves by selector.
constexpr QStringView BlockMark = u"class=\"recipe-details\"";
// Marks the line ends while linesOf() collects text. Source newlines stay distinct from it until
// it is known whether they count as line ends.
constexpr QChar LineSeparator = QChar(0x2028);

// The block's elements by their itemprop, in document order.
class Parts
{
public:
    // The whole attribute text is the key, so an element with itemprop="a b" is found under "a b"
    // and not under "a".
    explicit Parts(const HtmlNode &block)
    {
        for (const HtmlNode &node : block.descendants()) {
            if (const std::optional<QString> property = node.attribute(u"itemprop")) {
                m_elements[*property].append(node);
            }
        }
    }

    [[nodiscard]] QList<HtmlNode> elements(const QString &property) const
    {
        return m_elements.value(property);
    }

    // A null node stands for "not there", which elementOf() takes as the sign to try its selector.
    [[nodiscard]] HtmlNode element(const QString &property) const
    {
        const QList<HtmlNode> found = elements(property);
        return found.isEmpty() ? HtmlNode() : found.front();
    }

    // A meta element has no text of its own, so its content attribute is read instead. Blank
    // values are dropped, so the list can be shorter than elements() or empty although elements
    // exist.
    [[nodiscard]] QStringList values(const QString &property) const
    {
        QStringList values;
        for (const HtmlNode &node : elements(property)) {
            const QString raw = node.tag() == u"meta" ? node.attribute(u"content").value_or(QString()) : node.textContent();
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

// A missing element and one without text both give no value, so callers can move on to their next
// source in either case.
std::optional<QString> oneLineText(const HtmlNode &node)
{
    if (node.isNull()) {
        return std::nullopt;
    }
    QString text = ImportFields::oneLine(node.textContent());
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<QString> textOf(const HtmlNode &block, const CssSelector &selector)
{
    return oneLineText(selector.selectFirst(block));
}

// Paragraphs, list items and line breaks are lines; a line break in the page source inside a paragraph
// is not, when the element is made of paragraphs or items.
QStringList linesOf(const HtmlNode &element)
{
    // Collects the text in document order with a separator at each line end, then splits once. For
    // "<div>Salt<p>Flour</p>Eggs</div>" the start of the paragraph writes one separator and its
    // end another, which gives the lines Salt, Flour and Eggs.
    if (element.isNull()) {
        return {};
    }
    QString collected;
    bool structured = false;
    QList<HtmlNode> open; // p and li elements whose end still writes a separator
    // The walk reports no end tags, so an element counts as ended once the node now reached lies
    // outside it. The innermost is last in the list, so nested ones close from the inside out.
    const auto closeBefore = [&](const HtmlNode &node) {
        while (!open.isEmpty() && !open.constLast().contains(node)) {
            collected += LineSeparator;
            open.removeLast();
        }
    };
    // The first node after the subtree bounds the walk; without that test it would run on into the
    // rest of the page.
    for (HtmlNode node = element.nextInOrder(); !node.isNull() && node != element.nextAfterSubtree(); node = node.nextInOrder()) {
        closeBefore(node);
        if (node.isText()) {
            collected += node.data();
        } else if (node.isElement()) {
            const QString tag = node.tag();
            if (tag == u"p" || tag == u"li") {
                structured = true;
                collected += LineSeparator;
                open.append(node);
            } else if (tag == u"br") {
                collected += LineSeparator;
            }
        }
    }
    // Elements that reach to the end of the walk have no later node to close them. Surplus
    // separators do no harm, since empty pieces are dropped below.
    collected += QString(open.size(), LineSeparator);
    // In plain text "2 eggs\n1 cup milk" is two lines, while inside a paragraph the same newline
    // is only a wrap in the source. A br alone does not count as structure, so both it and
    // newlines then end lines.
    if (!structured) {
        collected.replace(u'\n', LineSeparator);
    }
    QStringList lines;
    for (const QString &piece : collected.split(LineSeparator)) {
        if (QString line = ImportFields::oneLine(piece); !line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    return lines;
}

// The itemprop element wins even when it is empty; the selector is tried only when no such element
// exists.
HtmlNode elementOf(const HtmlNode &block, const Parts &parts, const QString &property, const CssSelector &fallback)
{
    const HtmlNode found = parts.element(property);
    return found.isNull() ? fallback.selectFirst(block) : found;
}

// The presence of itemprop elements decides, not their content: when all of them are blank the
// result is empty and the selector is not tried. The fallback gives at most one value, the text of
// its first match.
QStringList valuesOr(const HtmlNode &block, const Parts &parts, const QString &property, const CssSelector &fallback)
{
    if (!parts.elements(property).isEmpty()) {
        return parts.values(property);
    }
    if (std::optional<QString> text = textOf(block, fallback)) {
        return { *text };
    }
    return {};
}

std::optional<QString> firstOr(const HtmlNode &block, const Parts &parts, const QString &property, const CssSelector &fallback)
{
    const QStringList values = valuesOr(block, parts, property, fallback);
    return values.isEmpty() ? std::nullopt : std::optional<QString>(values.front());
}

// Tries the recipeRating value first, then the filled stars in the rating text, then the first
// digit in it. "★★★☆☆" gives 3 because the hollow stars are another character, and "4/5" gives 4.
std::optional<int> ratingOf(const HtmlNode &block, const Parts &parts)
{
    static const CssSelector ratingText(u".recipe-rating");
    std::optional<qint64> rating;
    if (const std::optional<QString> value = parts.value(u"recipeRating"_s)) {
        rating = ImportFields::wholeNumber(*value);
    }
    if (!rating) {
        if (const std::optional<QString> text = textOf(block, ratingText)) {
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
    // The range is tested only here, at the end. A number already read from recipeRating therefore
    // ends the search even when it is out of range, and the recipe is left without a rating.
    if (!rating || *rating < 1 || *rating > 5) {
        return std::nullopt;
    }
    return int(*rating);
}

// Answers nothing for a block that has no title, or neither an ingredients nor a directions
// element. importHtml() passes over such a block without listing it as skipped; only an exception
// puts it on that list.
std::optional<ImportedRecipe> readBlock(const HtmlNode &block, const QString &fileName, const PhotoLookup &photo)
{
    static const CssSelector ingredientsBox(u".recipe-ingredients");
    static const CssSelector directionsBox(u".recipe-directions, .recipe-instructions");
    // The order is the priority: an h2 is taken before an h1 wherever they stand in the block. One
    // combined selector would go by document order instead.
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

    const Parts parts(block);
    const HtmlNode ingredients = elementOf(block, parts, u"recipeIngredients"_s, ingredientsBox);
    const HtmlNode directions = elementOf(block, parts, u"recipeDirections"_s, directionsBox);
    // Tests for the elements, not for lines in them, so a titled block with an empty ingredients
    // box still becomes a recipe.
    if (ingredients.isNull() && directions.isNull()) {
        return std::nullopt;
    }
    std::optional<QString> title = parts.value(u"name"_s);
    for (const CssSelector &selector : titles) {
        if (title) {
            break;
        }
        title = textOf(block, selector);
    }
    if (!title) {
        return std::nullopt;
    }

    QStringList instructions;
    for (const QString &line : linesOf(directions)) {
        // A line with nothing left once its step number is removed is no step.
        if (QString step = ImportFields::withoutStepNumber(line); !step.isEmpty()) {
            instructions.append(std::move(step));
        }
    }

    ImportedRecipeDetails details;
    // The lookup may be empty, and calling an empty one would throw and cost the whole recipe.
    if (photo) {
        for (const HtmlNode &picture : image.selectAll(block)) {
            // Takes the first picture the lookup can supply, not simply the first in the block;
            // one it has no bytes for is passed over.
            if (const std::optional<QByteArray> bytes = photo(picture.attribute(u"src").value_or(QString()))) {
                details.imageData = QString::fromLatin1(bytes->toBase64());
                break;
            }
        }
    }
    // The target of the first link is preferred to the visible text, which may be just a site's
    // name. The text serves when there is no link or the link has no href.
    if (const HtmlNode source = elementOf(block, parts, u"recipeSource"_s, sourceBox); !source.isNull()) {
        const HtmlNode anchor = link.selectFirst(source);
        const std::optional<QString> href = anchor.isNull() ? std::nullopt : anchor.attribute(u"href");
        const QString text = href ? trimmed(*href) : oneLineText(source).value_or(QString());
        if (!text.isEmpty()) {
            details.sourceUrl = text;
        }
    }
    details.prepTimeMinutes = ImportFields::minutes(firstOr(block, parts, u"prepTime"_s, prepBox));
    details.cookTimeMinutes = ImportFields::minutes(firstOr(block, parts, u"cookTime"_s, cookBox));
    details.rating = ratingOf(block, parts);

    // Here the selector adds to the itemprop values instead of standing in for them. Its text is
    // one comma-separated string and is split; the itemprop values stay whole.
    QStringList categories = parts.values(u"recipeCategory"_s);
    if (const std::optional<QString> category = textOf(block, categoryBox)) {
        categories.append(category->split(u','));
    }
    QStringList tags;
    for (const QString &category : std::as_const(categories)) {
        ImportFields::addTag(tags, category);
    }
    for (const QString &collection : parts.values(u"recipeCollection"_s)) {
        ImportFields::addTag(tags, collection);
    }
    if (const std::optional<QString> tagText = textOf(block, tagBox)) {
        for (const QString &piece : tagText->split(u',')) {
            ImportFields::addTag(tags, piece);
        }
    }
    // Must follow the collecting of tags, because courseFrom() is given them along with the course
    // words. The categories are asked only when that finds no course.
    QStringList courseWords;
    for (const QString &value : valuesOr(block, parts, u"recipeCourse"_s, courseBox)) {
        courseWords.append(value.split(u','));
    }
    details.suggestedCourse = ImportFields::courseFrom(courseWords, tags);
    if (!details.suggestedCourse) {
        details.suggestedCourse = courseFor(categories);
    }

    const HtmlNode notes = elementOf(block, parts, u"recipeNotes"_s, notesBox);
    // Joined with newlines, so the notes keep the line structure that linesOf() found.
    if (const QString text = linesOf(notes).join(u'\n'); !text.isEmpty()) {
        details.notes = text;
    }
    details.servings = firstOr(block, parts, u"recipeYield"_s, yieldBox);
    // With no tags the field stays unset rather than holding an empty list.
    if (!tags.isEmpty()) {
        details.tags = tags;
    }
    details.sourceApp = u"recipekeeper"_s;
    details.sourceFile = fileName;
    return ImportedRecipe(*title, linesOf(ingredients), instructions, std::move(details));
}

// The export page of an archive: recipes.html anywhere or index.html at the root, holding blocks.
std::optional<QString> pageIn(const ZipArchive &archive, BoundedUnzip &budget)
{
    // The first fitting entry in archive order wins. Names are compared in lower case, so
    // "Export/Recipes.html" fits, while "export/index.html" does not because index.html counts
    // only at the root.
    for (const ZipEntry &entry : archive.entries()) {
        const QString name = lower(entry.name);
        if (entry.isFolder || !entry.isReadable() || !(name == u"recipes.html" || name == u"index.html" || name.endsWith(u"/recipes.html"))) {
            continue;
        }
        // An entry that yields no bytes, or lacks the block mark, does not end the search; a later
        // one may still be the export page.
        if (const std::optional<QByteArray> bytes = budget.tryBytesOf(archive, entry)) {
            if (QString text = decodeText(*bytes); text.contains(BlockMark)) {
                return text;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// Any exception means "not this format" here, so an archive that cannot be opened is turned down
// quietly, where importArchive() reports it. The budget is this call's own and is not carried over
// to the import.
bool RecipeKeeperImporter::canHandle(const QByteArray &bytes)
{
    try {
        const ZipArchive archive = ZipArchive::fromBytes(bytes);
        BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
        return pageIn(archive, budget).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

FileRecipes RecipeKeeperImporter::importArchive(const QByteArray &bytes, const QString &fileName)
{
    std::optional<ZipArchive> archive;
    try {
        archive = ZipArchive::fromBytes(bytes);
    } catch (const ZipTooLargeException &) {
        // Passed on as it is, so that an archive over the limit is not reported as a damaged one.
        throw;
    } catch (const FormatError &) {
        // raise() has to leave the function here: archive is still empty and is dereferenced
        // below.
        FileImportException::damaged(AppName).raise();
    }
    // One budget serves both the page search and the photo lookup, so the two are not bounded
    // separately.
    BoundedUnzip budget = BoundedUnzip::forArchive(bytes.size());
    const std::optional<QString> page = pageIn(*archive, budget);
    // A readable archive without an export page is no error and gives an empty result.
    if (!page) {
        return {};
    }
    // The archive and the budget stay alive until importHtml() returns, so the lookup can still
    // draw on them while the blocks are read.
    return importHtml(*page, fileName, photosIn(*archive, budget));
}

// The same test that pageIn() applies to an archive's pages. Passing it does not promise a recipe,
// since readBlock() may still find the block incomplete.
bool RecipeKeeperImporter::looksLikeExport(const QString &text)
{
    return text.contains(BlockMark);
}

// Each block is read under its own try, so one that fails costs only its own recipe and the rest
// of the page is still imported.
FileRecipes RecipeKeeperImporter::importHtml(const QString &html, const QString &fileName, const PhotoLookup &photo)
{
    static const CssSelector blocks(u".recipe-details");
    static const CssSelector titleSource(u".recipe-name, h2, h1, .recipe-title");
    const HtmlDocument document = HtmlDocument::parse(html);
    FileRecipes read;
    qsizetype position = 0;
    for (const HtmlNode &block : blocks.selectAll(document.root())) {
        // Counted before reading, and for blocks that give no recipe too, so "recipe 3" in the
        // skipped list is the third block on the page.
        ++position;
        try {
            if (std::optional<ImportedRecipe> recipe = readBlock(block, fileName, photo)) {
                read.recipes.append(*std::move(recipe));
            }
        } catch (const std::exception &) {
            // The parts are built anew because those in readBlock() are gone with the exception.
            // An untitled block falls back to its first heading in document order, then to its
            // position.
            const std::optional<QString> title = Parts(block).value(u"name"_s);
            read.skipped.append({ title ? *title : textOf(block, titleSource).value_or(u"recipe %1"_s.arg(position)), SkipReason::Unparsable });
        }
    }
    return read;
}

} // namespace bw::fileimport
