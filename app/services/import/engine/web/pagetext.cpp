/*
 * Turns HTML nodes and text fragments into the clean lines the page readers work on, and holds
 * small tests and address handling that they share. writeBlockText walks a tree into one buffer
 * with line feeds around block elements, and blockLines splits that buffer into trimmed lines.
 * htmlToText goes the same way for a text that may carry markup, parsing it as a fragment first.
 * hasContent and isComplete let callers decide whether to try a further source.
 */
#include "pagetext.h"

#include "webtext.h"

#include "app/utils/ecmaregexp.h"

#include <QSet>
#include <QUrl>

#include <vector>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

const EcmaRegExp &whitespaceRun()
{
    static const EcmaRegExp pattern(u"\\s+");
    return pattern;
}

// Words must be separated by exactly one space: a doubled space would put the empty string into
// the set, and an empty tag, id or class name would then match.
QSet<QString> wordSet(QStringView words)
{
    QSet<QString> set;
    for (QStringView word : words.split(u' ')) {
        set.insert(word.toString());
    }
    return set;
}

bool isBlockElement(const QString &tag)
{
    // The space at the end of the first literal separates "body" from "figure"; the two literals
    // are joined without one.
    static const QSet<QString> blocks = wordSet(u"p div li ul ol br hr h1 h2 h3 h4 h5 h6 tr table section article blockquote dl dd dt pre form main body "
                                                u"figure figcaption");
    return blocks.contains(tag);
}

bool isCellElement(const QString &tag)
{
    return tag == u"td"_s || tag == u"th"_s;
}

// Before a superscript number that follows a number, so that "10<sup>2</sup>" stays two numbers.
bool needsSpaceBefore(const HtmlNode &child)
{
    static const EcmaRegExp endsInDigit(u"\\d$");
    static const EcmaRegExp digitsOnly(u"^\\d{1,3}$");
    if (child.tag() != u"sup"_s) {
        return false;
    }
    const HtmlNode before = child.previousSibling();
    return before.isText() && endsInDigit.test(before.data()) && digitsOnly.test(child.textContent());
}

} // namespace

bool isFurnitureElement(const HtmlNode &element)
{
    static const QSet<QString> furnitureTags = wordSet(u"script style noscript template svg head nav header footer aside iframe button select textarea");
    static const QSet<QString> furnitureNames
        = wordSet(u"comments comment-list commentlist comments-area comment-respond respond sidebar widget-area footer site-footer");
    if (!element.isElement()) {
        return false;
    }
    if (furnitureTags.contains(element.tag()) || element.hasAttribute(u"hidden") || furnitureNames.contains(element.id())) {
        return true;
    }
    const QStringList classes = element.classes();
    return std::any_of(classes.cbegin(), classes.cend(), [](const QString &name) { return furnitureNames.contains(name); });
}

void writeBlockText(const HtmlNode &node, QString &buffer, bool keepLines, int depth)
{
    static const EcmaRegExp preformatted(u"white-space\\s*:\\s*pre");

    // The walk keeps its own stack, one entry per open element rather than per child waiting, so that
    // a list of half a million items costs no more memory than its depth: the next child to write of
    // each open node, and the text written once its children are done.
    struct Open
    {
        HtmlNode next;
        bool keepLines;
        int depth; // of the children
        QString after;
    };
    std::vector<Open> open;
    const auto enter = [&](const HtmlNode &entered, bool enteredKeepLines, int enteredDepth) {
        if (entered.isText()) {
            buffer += enteredKeepLines ? entered.data() : whitespaceRun().replaceAll(entered.data(), u" "_s);
            return;
        }
        if (enteredDepth > maxBlockTextDepth) {
            return;
        }
        bool childKeepLines = enteredKeepLines;
        QString after;
        if (entered.isElement()) {
            // The starting node at depth 0 is exempt, so a caller can ask for the text of an
            // element that would be skipped inside a page.
            if (enteredDepth >= 1 && isFurnitureElement(entered)) {
                return;
            }
            const QString tag = entered.tag();
            childKeepLines = childKeepLines || tag == u"pre"_s || preformatted.test(entered.attribute(u"style").value_or(QString()));
            if (isBlockElement(tag)) {
                buffer += u'\n';
                after = u"\n"_s;
            } else if (isCellElement(tag)) {
                // The space keeps "2 cups" and "flour" in neighbouring cells from running
                // together.
                after = u" "_s;
            }
        }
        open.push_back({ entered.firstChild(), childKeepLines, enteredDepth + 1, std::move(after) });
    };
    enter(node, keepLines, depth);
    while (!open.empty()) {
        const HtmlNode child = open.back().next;
        if (child.isNull()) {
            buffer += open.back().after;
            open.pop_back();
            continue;
        }
        // The parent moves on before the child is entered, because enter may push a new entry and
        // open.back() would then be the child's.
        open.back().next = child.nextSibling();
        if (needsSpaceBefore(child)) {
            buffer += u' ';
        }
        // enter may grow the vector and invalidate parent, which is why the flag and the depth are
        // passed by value.
        const Open &parent = open.back();
        enter(child, parent.keepLines, parent.depth);
    }
}

QStringList blockLines(const HtmlNode &node, bool keepLines)
{
    QString buffer;
    writeBlockText(node, buffer, keepLines, 0);
    QStringList lines;
    // With keepLines, line feeds of the source text split lines here too; otherwise they became
    // spaces earlier. The fraction slash turns into a plain one, so that "1⁄2 cup" fits the amount
    // patterns.
    for (const QString &piece : buffer.split(u'\n')) {
        QString line = ecmaTrimmed(whitespaceRun().replaceAll(piece, u" "_s).replace(QChar(0x2044), u'/'));
        if (!line.isEmpty()) {
            lines.append(std::move(line));
        }
    }
    return lines;
}

QString cleanHtmlText(const QString &text)
{
    return ecmaTrimmed(whitespaceRun().replaceAll(text, u" "_s));
}

std::optional<QString> cleanHtmlText(const std::optional<QString> &text)
{
    return text ? std::optional(cleanHtmlText(*text)) : std::nullopt;
}

QString htmlToText(const QString &text)
{
    static const EcmaRegExp markup(u"&[#\\w]+;|</?[a-zA-Z][^<>]*>");
    static const EcmaRegExp anyTag(u"</?[a-zA-Z][^<>]*>");
    static const EcmaRegExp blockMarkup(u"<\\s*(?:p|br|li|div|tr|h[1-6])\\b", EcmaFlag::IgnoreCase);
    // A less-than sign that opens no listed tag is escaped, so that a word in angle brackets which
    // is not HTML stays as text instead of being parsed as an element.
    static const EcmaRegExp strayLessThan(
        u"<(?!!|/?(?:a|abbr|article|b|big|blockquote|body|br|center|cite|code|dd|del|div|dl|dt|em|figcaption|figure|font|footer|h[1-6]|head|header|hr|html|"
        u"i|img|ins|label|li|mark|nav|ol|p|picture|pre|q|s|script|section|small|source|span|strike|strong|style|sub|sup|table|tbody|td|tfoot|th|thead|"
        u"time|tr|tt|u|ul|wbr)\\b[^<>]*>)",
        EcmaFlag::IgnoreCase);
    // Beyond this many "<", tags are stripped by pattern before the text is parsed.
    constexpr qsizetype maxParsedTags = 2000;

    QString current = text;
    // A bold tag written with entities becomes a real tag in the first pass and is removed in the
    // second. Text without tags or entities leaves the loop untouched.
    for (int pass = 0; pass < 2; ++pass) {
        if (!markup.test(current)) {
            break;
        }
        if (current.count(u'<') > maxParsedTags) {
            current = anyTag.replaceAll(current, [](const QRegularExpressionMatch &tag) { return blockMarkup.test(tag.captured()) ? u"\n"_s : QString(); });
            current.replace(u'<', u"&lt;"_s);
        }
        current = strayLessThan.replaceAll(current, u"&lt;"_s);
        // Line feeds carry meaning only when no block tag gives the structure. After the stripping
        // above no "<" is left, so this is true and the line feeds put in for block tags survive.
        const bool keepLines = !blockMarkup.test(current);
        const HtmlDocument fragment = HtmlDocument::parseFragment(current);
        current = blockLines(fragment.root(), keepLines).join(u'\n');
    }
    return current.replace(QChar(0x00A0), u' ').replace(QChar(0x2044), u'/');
}

QString stepText(const QString &text)
{
    // "Step 2: Mix", "3) Mix" and "1.Mix" all lose their label, while "1.5 cups" keeps its number
    // because neither white space nor a letter follows the point.
    static const EcmaRegExp stepNumber(u"^(?:step\\s+\\d+\\s*[.):\\-]?\\s+|\\d+[.):]\\s+|\\d+[.)](?=[A-Za-z])|[\\-*•]\\s+)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp bareStepLabel(u"^(?:step\\s?)?\\d+[.):]?$", EcmaFlag::IgnoreCase);
    const QString remainder = stepNumber.replace(cleanHtmlText(text), QString());
    // A label with nothing behind it, such as "Step 3" or "4.", gives an empty text.
    return bareStepLabel.test(remainder) ? QString() : remainder;
}

QStringList filterIngredientProse(const QStringList &lines)
{
    static const QStringView fractions = u"¼½¾⅓⅔⅛⅜⅝⅞";
    const auto readsAsProse = [](const QString &line) {
        const QString trimmed = ecmaTrimmed(line);
        if (trimmed.size() <= 120) {
            return false;
        }
        // The length test above guarantees the 24 characters that first() requires. An amount
        // among them marks an ingredient however long the line is.
        for (QChar c : QStringView(trimmed).first(24)) {
            if ((c >= u'0' && c <= u'9') || fractions.contains(c)) {
                return false;
            }
        }
        if (trimmed.endsWith(u'.')) {
            return true;
        }
        for (qsizetype i = 0; i + 1 < trimmed.size(); ++i) {
            if ((trimmed[i] == u'.' || trimmed[i] == u'!' || trimmed[i] == u'?') && isEcmaSpace(trimmed[i + 1])) {
                return true;
            }
        }
        return false;
    };
    QStringList kept;
    for (const QString &line : lines) {
        if (!readsAsProse(line)) {
            kept.append(line);
        }
    }
    // If all lines read as prose the original list is returned, so a list with lines never comes
    // back empty.
    return kept.isEmpty() ? lines : kept;
}

bool hasContent(const std::optional<ImportedRecipe> &recipe)
{
    return recipe && (!recipe->ingredients().isEmpty() || !recipe->instructions().isEmpty());
}

bool isComplete(const std::optional<ImportedRecipe> &recipe)
{
    return recipe && !recipe->ingredients().isEmpty() && !recipe->instructions().isEmpty();
}

const EcmaRegExp &amountLed()
{
    static const EcmaRegExp pattern(u"^\\s{0,8}[\\d½¼¾⅓⅔⅛⅜⅝⅞]");
    return pattern;
}

std::optional<QString> absoluteUrl(const std::optional<QString> &address, const std::optional<QString> &base)
{
    QString text = ecmaTrimmed(address.value_or(QString())).replace(u"&amp;"_s, u"&"_s);
    if (text.isEmpty() || text.contains(QChar::ReplacementCharacter)) {
        return std::nullopt;
    }
    // Without a base the scheme-less form is given https; with one, resolving below takes the
    // base's scheme.
    if (!base && text.startsWith(u"//"_s)) {
        text.prepend(u"https:"_s);
    }
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    if (url.scheme().isEmpty() && base) {
        url = QUrl(*base, QUrl::TolerantMode).resolved(url);
        if (!url.isValid()) {
            return std::nullopt;
        }
        text = url.toString(QUrl::FullyEncoded);
    }
    const QString scheme = url.scheme().toLower();
    // Rejects data and file addresses, and a relative one that had no base and so has no scheme.
    if ((scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace bw::webimport
