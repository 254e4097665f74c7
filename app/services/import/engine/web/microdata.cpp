/*
 * Reads a recipe out of a parsed page along two separate routes. tryMicrodata() goes through the
 * schema.org Recipe items and hands each to recipeFromMicrodata(), which gathers the item's own
 * properties with microdataProps() and turns them into lines or single values.
 * tryCommonSelectors() instead walks ordered pairs of CSS selectors, one for ingredients and one
 * for steps, and takes the first pair whose texts are convincing enough. Both end in
 * extractBestTitle(), which may itself go back to a microdata item for the name. The selectors are
 * function-local statics, built on first use and shared by later calls; no state of a page is
 * kept.
 */
#include "microdata.h"

#include "cssselector.h"
#include "jsonrecipemap.h"
#include "pagetext.h"
#include "webtext.h"

#include "app/services/import/engine/text/timevalues.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

const CssSelector &recipeItems()
{
    static const CssSelector selector(u"[itemtype*=\"schema.org/Recipe\"]");
    return selector;
}

// Joins the block lines with a blank, so that words of neighbouring blocks do not run into each
// other.
QString joinedLines(const HtmlNode &element)
{
    return blockLines(element).join(u' ');
}

// An attribute with white space collapsed and trimmed; empty when absent.
QString cleanAttribute(const HtmlNode &element, QStringView name)
{
    return cleanHtmlText(element.attribute(name).value_or(QString()));
}

std::optional<QString> nonEmpty(QString text)
{
    return text.isEmpty() ? std::nullopt : std::optional(std::move(text));
}

// An element's text on one line, else its cleaned "content".
std::optional<QString> textOrContent(const HtmlNode &element)
{
    if (std::optional<QString> text = nonEmpty(joinedLines(element))) {
        return text;
    }
    return nonEmpty(cleanAttribute(element, u"content"));
}

// The two lists of one page layout. They are tried together, because the find of one list is
// judged by what the other holds.
struct SelectorPair
{
    CssSelector ingredients;
    CssSelector instructions;
    bool loose = false; // an ordinary bulleted and numbered list of a page's text area
};

// Layouts named by a plugin's own class names. tryCommonSelectors() stops at the first pair that
// finds anything, so the order of the rows decides when a page carries several cards.
const std::vector<SelectorPair> &pluginPairs()
{
    static const std::vector<SelectorPair> pairs = [] {
        std::vector<SelectorPair> pairs;
        const std::pair<QStringView, QStringView> selectors[] = {
            { u".wprm-recipe-ingredients li", u".wprm-recipe-instructions li" },
            { u".tasty-recipes-ingredients li", u".tasty-recipes-instructions li" },
            { u".mv-create-ingredients li", u".mv-create-instructions li" },
            { u".wpd-ingredients li", u".wpd-directions li" },
            { u".wpseo-recipe-ingredients li", u".wpseo-recipe-instructions li" },
            { u".zlrecipe-ingredients li", u".zlrecipe-instructions li" },
            { u".ERSIngredients li", u".ERSInstructions li" },
            { u".recipe-card-ingredients li", u".recipe-card-instructions li" },
            { u".wpurp-recipe-ingredients li", u".wpurp-recipe-instructions li" },
            { u".cooked-ingredients li", u".cooked-directions li" },
            { u".jetpack-recipe-ingredients li", u".jetpack-recipe-directions li" },
            { u".chicory-ingredients li", u".chicory-instructions li" },
        };
        // Parses the selector texts once, while the static is initialised; later calls get the
        // finished list.
        for (const auto &[ingredients, instructions] : selectors) {
            pairs.push_back({ CssSelector(ingredients), CssSelector(instructions) });
        }
        return pairs;
    }();
    return pairs;
}

// Layouts guessed from common class names. The rows near the end match any class that merely
// contains "ingredient", "direction" or "method", so they have to stay behind the narrower ones,
// which would otherwise not get their turn.
const std::vector<SelectorPair> &genericPairs()
{
    static const std::vector<SelectorPair> pairs = [] {
        std::vector<SelectorPair> pairs;
        const std::pair<QStringView, QStringView> selectors[] = {
            { u".recipe-ingredients li", u".recipe-instructions li" },
            { u".sqs-block-content ul li", u".sqs-block-content ol li" },
            { u".entry-content ul li", u".entry-content ol li" },
            { u".post-body ul li", u".post-body ol li" },
            { u".ingredients li", u".instructions li, .directions li" },
            { u"ul[class*=\"ingredient\"] li", u"ol[class*=\"instruction\"] li" },
            { u"[class*=\"ingredient-list\"] li", u"[class*=\"instruction-list\"] li" },
            { u"[class*=\"ingredient\"] li", u"[class*=\"direction\"] li, [class*=\"method\"] li" },
            { u"[data-ingredient]", u"[data-instruction], [data-direction]" },
        };
        for (const auto &[ingredients, instructions] : selectors) {
            // loose follows from the ending of the ingredient selector: ".entry-content ul li"
            // ends in " ul li" and is loose, while "ul[class*="ingredient"] li" is not. A new row
            // with that ending gets the stricter test too.
            pairs.push_back({ CssSelector(ingredients), CssSelector(instructions), ingredients.endsWith(u" ul li") });
        }
        return pairs;
    }();
    return pairs;
}

// Whether an element is small enough to be one line of a recipe card. A list item holding more is a
// container of lines (an item that wraps a list nested as deep as the page goes), whose lines are read
// from their own items anyway; reading the whole text of every such item would grow with the square of
// the nesting. The bounds lie far above any real ingredient or step, sub-lists included.
bool holdsOneCardLine(const HtmlNode &element)
{
    constexpr qsizetype maxNodes = 2000;
    constexpr qsizetype maxCharacters = 20000;
    // Tested before the walk below, which therefore visits at most 2000 nodes.
    if (element.descendantCount() > maxNodes) {
        return false;
    }
    qsizetype characters = 0;
    for (HtmlNode node = element.nextInOrder(), end = element.nextAfterSubtree(); node != end; node = node.nextInOrder()) {
        // The sum grows inside the condition, for text nodes only, and the walk stops as soon as
        // it passes the bound. Raw text is counted, white space included.
        if (node.isText() && (characters += node.data().size()) > maxCharacters) {
            return false;
        }
    }
    return true;
}

// The one-line texts of the elements a selector finds that are longer than minLength.
QStringList selectedTexts(const HtmlNode &page, const CssSelector &selector, bool loose, qsizetype minLength)
{
    QStringList texts;
    for (const HtmlNode &element : selector.selectAll(page)) {
        // In a loose list an item that is just a link is more likely navigation than an
        // ingredient, so it is left out there; a recipe card may well link a whole ingredient and
        // keeps such items.
        if (!holdsOneCardLine(element) || (loose && isLinkOnly(element))) {
            continue;
        }
        QString text = joinedLines(element);
        // The bound itself is excluded: with a minLength of 2 a text needs at least 3 characters.
        if (text.size() > minLength) {
            texts.append(std::move(text));
        }
    }
    return texts;
}

// Handles three kinds of markup: properties with "text" elements inside, one property around all
// steps, and one property per step. stepText() cleans each line, and lines it leaves empty are
// dropped.
QStringList instructionLines(const QList<HtmlNode> &properties)
{
    static const CssSelector stepTexts(u"[itemprop~=\"text\"]");
    static const CssSelector listParts(u"li, p, tr");
    QStringList steps;
    for (const HtmlNode &property : properties) {
        const QList<HtmlNode> texts = stepTexts.selectAll(property);
        if (!texts.isEmpty()) {
            for (const HtmlNode &text : texts) {
                if (QString step = stepText(joinedLines(text)); !step.isEmpty()) {
                    steps.append(std::move(step));
                }
            }
            // Once a property has "text" elements, they alone count. Reading its lines as well
            // would repeat the steps and mix in other parts, such as step names.
            continue;
        }
        QStringList lines;
        for (const QString &line : microdataLines(property, true)) {
            if (QString step = stepText(line); !step.isEmpty()) {
                lines.append(std::move(step));
            }
        }
        // A lone property holds the whole method, so each of its lines is a step. Among several,
        // each is taken as one step unless it contains list items, paragraphs or table rows: two
        // properties with the lines "Mix." and "Rest." in the first give "Mix. Rest." as one step,
        // not two.
        if (properties.size() == 1 || !listParts.selectFirst(property).isNull()) {
            steps += lines;
        } else if (!lines.isEmpty()) {
            steps.append(lines.join(u' '));
        }
    }
    return steps;
}

// Tries the property element itself before looking inside it, where an image object keeps its
// address in an img, "url" or "contentUrl" element. A search without a hit yields a null node,
// which imageAddress() accepts.
std::optional<QString> microdataImage(const HtmlNode &item)
{
    static const CssSelector images(u"[itemprop~=\"image\"]");
    static const CssSelector inner(u"img, [itemprop~=\"url\"], [itemprop~=\"contentUrl\"]");
    for (const HtmlNode &property : microdataProps(item, images)) {
        if (std::optional<QString> address = imageAddress(property)) {
            return address;
        }
        if (std::optional<QString> address = imageAddress(inner.selectFirst(property))) {
            return address;
        }
    }
    return std::nullopt;
}

// Asks for the machine-readable attribute first (isTime), since the visible text may be worded
// freely. Nothing comes back both for a missing property and for a value that cannot be read as a
// time.
std::optional<int> microdataMinutes(const HtmlNode &item, const CssSelector &property)
{
    const std::optional<QString> value = microdataValue(item, property, true);
    return value ? recipetext::parseTimeValue(*value) : std::nullopt;
}

} // namespace

std::optional<ImportedRecipe> tryMicrodata(const HtmlNode &page)
{
    // Bounds the work on pages that list many recipes; items without ingredients and steps count
    // towards the 8 as well.
    constexpr int itemsTried = 8;
    const QList<HtmlNode> items = recipeItems().selectAll(page);
    for (qsizetype i = 0; i < items.size() && i < itemsTried; ++i) {
        if (std::optional<ImportedRecipe> recipe = recipeFromMicrodata(items[i], page)) {
            return recipe;
        }
    }
    return std::nullopt;
}

// The lists come first, since they alone decide whether the item is a recipe; the details are read
// only after that.
std::optional<ImportedRecipe> recipeFromMicrodata(const HtmlNode &item, const HtmlNode &page)
{
    static const CssSelector ingredientProperties(u"[itemprop~=\"recipeIngredient\"], [itemprop~=\"ingredients\"]");
    static const CssSelector instructionProperties(u"[itemprop~=\"recipeInstructions\"]");
    static const CssSelector prepTime(u"[itemprop~=\"prepTime\"]");
    static const CssSelector cookTime(u"[itemprop~=\"cookTime\"]");
    static const CssSelector totalTime(u"[itemprop~=\"totalTime\"]");
    static const CssSelector description(u"[itemprop~=\"description\"]");
    static const CssSelector recipeYield(u"[itemprop~=\"recipeYield\"]");
    static const CssSelector yield(u"[itemprop~=\"yield\"]");

    const QList<HtmlNode> ingredientElements = microdataProps(item, ingredientProperties);
    QStringList ingredients;
    for (const HtmlNode &element : ingredientElements) {
        // One element for the whole list is split at its line breaks; in one element per ingredient a
        // break is only wrapping.
        ingredients += microdataLines(element, false, ingredientElements.size() == 1);
    }
    const QStringList instructions = instructionLines(microdataProps(item, instructionProperties));
    // Either list is enough. Returning nothing lets tryMicrodata() go on to the next item, for
    // example past a teaser that has only a name and a picture.
    if (ingredients.isEmpty() && instructions.isEmpty()) {
        return std::nullopt;
    }

    ImportedRecipeDetails details;
    details.imageUrl = microdataImage(item);
    details.prepTimeMinutes = microdataMinutes(item, prepTime);
    details.cookTimeMinutes = microdataMinutes(item, cookTime);
    // Works on the two times just read, so it has to follow them.
    applyTotalTime(details.prepTimeMinutes, details.cookTimeMinutes, microdataMinutes(item, totalTime));
    details.description = microdataValue(item, description);
    details.servings = microdataValue(item, recipeYield);
    // "yield" is consulted only when "recipeYield" gave no value, and its first element with a
    // text or "content" wins.
    if (!details.servings) {
        for (const HtmlNode &property : microdataProps(item, yield)) {
            if ((details.servings = textOrContent(property))) {
                break;
            }
        }
    }
    // The item is passed along so that the name comes from this very recipe and not from the first
    // Recipe item of the page. Prose is filtered out only here, so the emptiness test above sees
    // the unfiltered lines.
    return ImportedRecipe(extractBestTitle(page, item), filterIngredientProse(ingredients), instructions, std::move(details));
}

QList<HtmlNode> microdataProps(const HtmlNode &item, const CssSelector &selector)
{
    QList<HtmlNode> own;
    for (const HtmlNode &property : selector.selectAll(item)) {
        bool nested = false;
        // Climbs from the property's parent up to the item, so every match has to lie below item.
        // The property itself is not tested for "itemscope": an author that is an item of its own
        // remains a property of the recipe, while the "name" inside it is dropped. The selector
        // test keeps a match within another match from being read twice.
        for (HtmlNode between = property.parent(); between != item && !nested; between = between.parent()) {
            nested = between.hasAttribute(u"itemscope") || selector.matches(between);
        }
        if (!nested) {
            own.append(property);
        }
    }
    return own;
}

std::optional<QString> microdataName(const HtmlNode &item)
{
    static const CssSelector names(u"[itemprop~=\"name\"]");
    for (const HtmlNode &property : microdataProps(item, names)) {
        if (std::optional<QString> name = textOrContent(property)) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<QString> microdataText(const HtmlNode &element)
{
    return textOrContent(element);
}

QStringList microdataLines(const HtmlNode &element, bool everyLine, bool splitBreaks)
{
    static const CssSelector listPartsAndBreaks(u"li, p, tr, br");
    static const CssSelector listParts(u"li, p, tr");
    const QStringList lines = blockLines(element);
    // Without visible text, as in a meta element, the "content" attribute can still supply one
    // line.
    if (lines.isEmpty()) {
        const std::optional<QString> text = microdataText(element);
        return text ? QStringList { *text } : QStringList();
    }
    // Several lines stay apart only if the caller wants them all or the markup shows real parts;
    // otherwise they count as wrapping. With splitBreaks off, "2 cups", a br and "flour" become "2
    // cups flour"; with it on, the br keeps them as two lines.
    if (lines.size() == 1 || everyLine || !(splitBreaks ? listPartsAndBreaks : listParts).selectFirst(element).isNull()) {
        return lines;
    }
    return { lines.join(u' ') };
}

// An element without any value is passed over in favour of the next one. For a time written as
// datetime="PT15M" with the text "15 minutes", isTime gives "PT15M" and the plain reading gives
// "15 minutes".
std::optional<QString> microdataValue(const HtmlNode &item, const CssSelector &property, bool isTime)
{
    for (const HtmlNode &element : microdataProps(item, property)) {
        QString value;
        if (isTime) {
            value = cleanAttribute(element, u"datetime");
            if (value.isEmpty()) {
                value = cleanAttribute(element, u"content");
            }
        }
        if (value.isEmpty()) {
            value = joinedLines(element);
        }
        if (value.isEmpty()) {
            value = cleanAttribute(element, u"content");
        }
        if (!value.isEmpty()) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<QString> imageAddress(const HtmlNode &element)
{
    if (element.isNull()) {
        return std::nullopt;
    }
    // The lazy-loading attributes come before src, because src often holds just a placeholder
    // until the picture is loaded. An inline picture moves the search on to the next attribute.
    // The address is returned as written, so a relative one stays relative.
    for (QStringView name : { u"data-src", u"data-lazy-src", u"src", u"content", u"href" }) {
        const QString value = ecmaTrimmed(element.attribute(name).value_or(QString()));
        if (!value.isEmpty() && !value.startsWith(u"data:"_s)) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<ImportedRecipe> tryCommonSelectors(const HtmlNode &page, bool hasContentSoFar)
{
    for (const SelectorPair &pair : pluginPairs()) {
        const QStringList ingredients = selectedTexts(page, pair.ingredients, false, 2);
        const QStringList instructions = selectedTexts(page, pair.instructions, false, 5);
        // A plugin's class names are evidence enough, so a single list of either kind is accepted.
        if (!ingredients.isEmpty() || !instructions.isEmpty()) {
            return ImportedRecipe(extractBestTitle(page), ingredients, instructions);
        }
    }
    if (hasContentSoFar) {
        return std::nullopt;
    }
    for (const SelectorPair &pair : genericPairs()) {
        const QStringList ingredients = selectedTexts(page, pair.ingredients, pair.loose, 2);
        if (ingredients.isEmpty()) {
            continue;
        }
        const QStringList instructions = selectedTexts(page, pair.instructions, pair.loose, 5);
        const auto amountLedLines = std::count_if(ingredients.cbegin(), ingredients.cend(), [](const QString &line) { return amountLed().test(line); });
        const bool measured = amountLedLines >= 2;
        // Generic class names need more proof. A loose pair must have steps and at least two
        // ingredient lines that amountLed() matches, so six bullets with one such line are refused
        // even beside four steps. Any other pair passes with steps alone or with two such lines
        // alone.
        const bool accepted = pair.loose ? !instructions.isEmpty() && measured : !instructions.isEmpty() || measured;
        if (accepted) {
            return ImportedRecipe(extractBestTitle(page), ingredients, instructions);
        }
    }
    return std::nullopt;
}

bool isLinkOnly(const HtmlNode &element)
{
    static const CssSelector links(u"a");
    const QList<HtmlNode> found = links.selectAll(element);
    // Exactly one link whose cleaned text equals that of the whole element: an item "2 cups flour"
    // with only "flour" linked does not qualify.
    return found.size() == 1 && cleanHtmlText(found.first().textContent()) == cleanHtmlText(element.textContent());
}

QString extractBestTitle(const HtmlNode &page, const HtmlNode &recipeItem)
{
    static const CssSelector pluginTitles[] = { CssSelector(u".wprm-recipe-name"), CssSelector(u".tasty-recipes-title"), CssSelector(u".mv-create-title") };
    static const CssSelector ogTitle(u"meta[property=\"og:title\"]");
    static const CssSelector entryTitle(u".entry-title, .post-title");
    static const CssSelector heading(u"h1");
    static const CssSelector pageTitle(u"title");

    for (const CssSelector &selector : pluginTitles) {
        if (QString title = ecmaTrimmed(selector.selectFirst(page).textContent()); !title.isEmpty()) {
            return title;
        }
    }
    // Callers without an item of their own get the first Recipe item of the page, if there is one.
    const HtmlNode item = recipeItem.isNull() ? recipeItems().selectFirst(page) : recipeItem;
    if (!item.isNull()) {
        if (std::optional<QString> name = microdataName(item)) {
            return *name;
        }
    }
    if (QString title = ogTitle.selectFirst(page).attribute(u"content").value_or(QString()); !title.isEmpty()) {
        return title;
    }
    HtmlNode titleElement = entryTitle.selectFirst(page);
    // The first h1 stands in only when no entry title element exists.
    if (titleElement.isNull()) {
        titleElement = heading.selectFirst(page);
    }
    if (QString title = ecmaTrimmed(titleElement.textContent()); !title.isEmpty()) {
        return title;
    }
    if (const HtmlNode title = pageTitle.selectFirst(page); !title.isNull()) {
        return ecmaTrimmed(title.textContent());
    }
    return u"Imported Recipe"_s;
}

std::optional<QString> getMetaContent(const HtmlNode &page, const QString &key)
{
    static const CssSelector metas(u"meta");
    const QList<HtmlNode> tags = metas.selectAll(page);
    // All tags are searched by "property" before any is searched by "name", so a "property" match
    // wins even when it stands later in the page.
    for (QStringView attribute : { u"property", u"name" }) {
        for (const HtmlNode &tag : tags) {
            if (tag.attribute(attribute) == key) {
                if (QString content = tag.attribute(u"content").value_or(QString()); !content.isEmpty()) {
                    return content;
                }
                // The first tag with the key decides for this attribute. If its content is empty,
                // later tags with the same key are not read and the search moves on from
                // "property" to "name".
                break;
            }
        }
    }
    return std::nullopt;
}

} // namespace bw::webimport
