/*
 * Finds a title in a social media post, clears a caption of lines that are not recipe text, and
 * sorts a caption's lines into ingredients and steps. The title search tries three text forms in
 * turn, and a candidate that fails the length test hands over to the next form. Caption cleaning
 * cuts trailing hashtags from a line before judging whether the rest is noise. The recipe reader
 * does its own filtering line by line, and one flag carries its place in the text from line to
 * line. No state outlives a call except the constant patterns, built on first use.
 */
#include "app/services/import/engine/text/socialcaption.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/linevalidity.h"
#include "app/services/import/engine/text/parservocabulary.h"

#include "app/utils/ecmaregexp.h"

#include <QChar>
#include <QStringList>

namespace bw::recipetext {

using namespace Qt::StringLiterals;

namespace {

// The hashtag scan's white space: the ASCII controls and blank, the no-break space and the
// ideographic space.
bool isHashtagSpace(QChar c)
{
    return c.unicode() <= 32 || c.unicode() == 0xA0 || c.unicode() == 0x3000;
}

// The bounds count UTF-16 units, so a pictograph outside the basic plane counts as two. Blanks
// count too, which is why callers trim first.
bool hasTitleLength(const QString &candidate)
{
    return candidate.size() >= 4 && candidate.size() <= 149;
}

// Drops one leading opening quote and one trailing closing quote, straight or curly.
QString withoutWrappingQuotes(QString text)
{
    // The two ends are handled separately, so a lone quote left by an earlier cut goes as well. A
    // text that is a single quote mark becomes empty here, and the second test then finds nothing
    // to chop.
    if (text.startsWith(u'"') || text.startsWith(u'\u201C'))
        text.remove(0, 1);
    if (text.endsWith(u'"') || text.endsWith(u'\u201D'))
        text.chop(1);
    return text;
}

QString collapsedSpaces(const QString &text)
{
    static const EcmaRegExp spaces(u"\\s+");
    return trimmed(spaces.replaceAll(text, u" "_s));
}

// Takes the quoted text after "name on Instagram:", wherever it stands, and cuts it at the first
// pictograph: 'cook.book on Instagram: "Lemon cake 🍋 so good"' gives "Lemon cake". Without a
// closing quote there is no match.
std::optional<QString> instagramTitle(const QString &text)
{
    static const EcmaRegExp instagramForm(
        u"\\b\\w[\\w.]{0,60}\\s{1,10}on\\s{1,10}Instagram:\\s{0,10}[\"\u201C]([^\"\u201D]{1,5000})[\"\u201D]", EcmaFlag::IgnoreCase);
    static const EcmaRegExp fromPictograph(u"[\\u{1F000}-\\u{1FFFF}].*", EcmaFlag::Unicode);
    const QRegularExpressionMatch match = instagramForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString candidate = trimmed(fromPictograph.replace(trimmed(match.captured(1)), QString()));
    if (!hasTitleLength(candidate))
        return std::nullopt;
    return candidate;
}

// Reads a text that opens with "@name:" or "name on TikTok -" and ends the title at the first
// sentence end, pictograph or stop word: '@bakery: "Honey buns. Save this"' gives "Honey buns".
std::optional<QString> handleTitle(const QString &text)
{
    static const EcmaRegExp handleForm(
        u"^(?:@\\w[\\w.]*|[\\w.]+\\s+on\\s+(?:Instagram|TikTok|Pinterest))\\s*[:\\-\u2013]\\s*[\"\u201C]?(.*)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp handleTitleEnd(u"[.!?]\\s|[\\u{1F000}-\\u{1FFFF}]|(?:Dough|Ingredients|Instructions|Directions|Recipe|Save this|Makes?\\s+\\d)",
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    const QRegularExpressionMatch match = handleForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString rest = match.captured(1);
    // This cut has no minimum position: a stop word at the very start leaves an empty text, which
    // the length test below turns into no title.
    if (const QRegularExpressionMatch end = handleTitleEnd.match(rest); end.hasMatch())
        rest.truncate(end.capturedStart());
    const QString candidate = trimmed(withoutWrappingQuotes(trimmed(rest)));
    if (!hasTitleLength(candidate))
        return std::nullopt;
    return candidate;
}

// Takes the words before the first section label of a text longer than 150 units. With "Soft
// garlic knots. Save this! Dough: ..." the label starts at 30, the text before it is cut at the
// full stop at 17, and "Soft garlic knots" remains.
std::optional<QString> longTextTitle(const QString &text)
{
    static const EcmaRegExp sectionLabel(
        u"(?:Dough|Batter|Filling|Sauce|Frosting|Glaze|Topping|Ingredients|Instructions|Directions|Recipe|Method|Steps)\\s*:", EcmaFlag::IgnoreCase);
    static const EcmaRegExp titleEnd(
        u"[\\u{1F000}-\\u{1FFFF}]|[.!?]\\s|Save this|They.re\\s|And so\\s|So easy|So good|Makes?\\s+\\d", EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    if (text.size() <= 150)
        return std::nullopt;
    const QRegularExpressionMatch label = sectionLabel.match(text);
    // A label within the first 11 positions leaves too little in front of it to be a title.
    if (!label.hasMatch() || label.capturedStart() <= 10)
        return std::nullopt;
    QString before = trimmed(text.first(label.capturedStart()));
    // An end at position 3 or less is taken for an exclamation, not the title: "Yum! Soft banana
    // bread" stays whole. Only the first end is looked at.
    if (const QRegularExpressionMatch end = titleEnd.match(before); end.hasMatch() && end.capturedStart() > 3)
        before = trimmed(before.first(end.capturedStart()));
    const QString candidate = trimmed(withoutWrappingQuotes(cleanSocialTitle(before)));
    if (!hasTitleLength(candidate))
        return std::nullopt;
    return candidate;
}

} // namespace

// An empty line and a line of symbols alone count as noise too, so a caller that wants to keep
// blank lines must test for them first.
bool isCaptionNoise(const QString &line)
{
    static const EcmaRegExp captionLineOpening(u"^[^\\p{L}\\p{N}#@]+", EcmaFlag::Unicode);
    static const EcmaRegExp hashtagsOnly(u"^(?:[#@][\\p{L}\\p{N}_]+(?:\\.[\\p{L}\\p{N}_]+)*[\\s,.]*)+$", EcmaFlag::Unicode);
    static const EcmaRegExp bareLink(u"^(?:https?://|www\\.)\\S+$", EcmaFlag::IgnoreCase);
    // Anchored at the start only, so whatever follows the phrase goes with it. The verbs need a
    // typical object: "Save this recipe" matches, while "Save the pasta water" does not.
    static const EcmaRegExp callToAction(u"^(?:(?:don['\u2019]?t forget|remember|make sure|be sure) to |please )?"
                                         u"(?:save (?:this (?:recipe|post|reel|video|one)|(?:this|it) for (?:later|next time)|for later)\\b"
                                         u"|follow (?:me|us|along|for more|@)"
                                         u"|comment\\b.{0,60}\\b(?:recipe|below|link)\\b"
                                         u"|tag (?:a|someone|your)\\b"
                                         u"|share this (?:recipe|post|reel|video|with)\\b"
                                         u"|subscribe\\b"
                                         u"|(?:full )?recipe (?:is )?(?:linked )?in (?:my |the )?bio\\b"
                                         u"|link in (?:my |the )?bio\\b"
                                         u"|dm me\\b"
                                         u"|like this (?:recipe|post|reel|video)\\b"
                                         u"|(?:like|share)(?:,| and| &| \\+) ?(?:like|share|subscribe|follow|save|comment)\\b"
                                         u"|thanks? (?:you )?(?:so much )?for watching\\b"
                                         u"|music(?: by\\b|:)"
                                         u"|(?:filmed|shot|edited) (?:on|with|by)\\b"
                                         u"|business (?:inquiries|enquiries)\\b)",
        EcmaFlag::IgnoreCase);
    // Leading symbols are skipped for the tests only. "#" and "@" stay, because the hashtag
    // pattern needs them.
    const QString rest = captionLineOpening.replace(line, QString());
    if (rest.isEmpty())
        return true;
    return hashtagsOnly.test(rest) || bareLink.test(rest) || callToAction.test(rest);
}

// Works from the right, one hashtag a round: "Lemon cake #baking #dessert" is cut at 18, then at
// 10, and stops at "cake". In "#baking #dessert" the first tag stays because it opens the line;
// isCaptionNoise then recognises it.
QString withoutTrailingHashtags(const QString &line)
{
    qsizetype end = line.size();
    for (;;) {
        qsizetype tokenEnd = end;
        while (tokenEnd > 0 && isHashtagSpace(line[tokenEnd - 1]))
            --tokenEnd;
        qsizetype tokenStart = tokenEnd;
        while (tokenStart > 0 && !isHashtagSpace(line[tokenStart - 1]) && line[tokenStart - 1] != u'#')
            --tokenStart;
        // This is -1 when the token reaches the front of the line, so the bound must be tested
        // before either character is read.
        const qsizetype hash = tokenStart - 1;
        // The hashtag must have a name, must not open the line, and must stand after white space;
        // the cut goes before that white space.
        if (tokenStart == tokenEnd || hash < 1 || line[hash] != u'#' || !isHashtagSpace(line[hash - 1]))
            break;
        end = hash - 1;
    }
    return end == line.size() ? line : line.first(end);
}

QString withoutCaptionNoise(const QString &caption)
{
    QStringList kept;
    for (const QString &line : caption.split(u'\n')) {
        const QString cleaned = trimmed(withoutTrailingHashtags(line));
        // Blank lines are kept as paragraph breaks. They need their own branch, since
        // isCaptionNoise would drop them.
        if (cleaned.isEmpty())
            kept.append(cleaned);
        else if (!isCaptionNoise(cleaned))
            kept.append(cleaned);
    }
    return trimmed(kept.join(u'\n'));
}

// Only the first line that is not blank is tried. "🍋 Lemon cake 🍰 so easy!" loses its opening
// symbols, is cut at the next emoji and gives "Lemon cake".
std::optional<QString> captionTitle(const QString &caption)
{
    static const EcmaRegExp leadingNonWord(u"^[^\\p{L}\\p{N}]+", EcmaFlag::Unicode);
    static const EcmaRegExp emoji(
        u"[\\u{1F000}-\\u{1FAFF}\\u{2190}-\\u{21FF}\\u{2300}-\\u{23FF}\\u{2600}-\\u{27BF}\\u{2B00}-\\u{2BFF}\\u{FE0F}\\u{200D}]", EcmaFlag::Unicode);
    static const EcmaRegExp tagOrMention(u"[#@][\\p{L}\\p{N}_.]+", EcmaFlag::Unicode);
    static const EcmaRegExp sentenceEnd(u"[.!?](?:\\s|$)");
    static const EcmaRegExp leadingQuotes(u"^[\"\u201C\u201D'\u2018\u2019\\s]+");
    static const EcmaRegExp trailingQuotes(u"[\"\u201C\u201D'\u2018\u2019\\s:,;|\\-#@]+$");

    QString line;
    for (const QString &candidate : caption.split(u'\n')) {
        if (!trimmed(candidate).isEmpty()) {
            line = leftKeepingPairs(candidate, 300);
            break;
        }
    }
    line = leadingNonWord.replace(line, QString());
    // An emoji this early does not end the title; it becomes a blank below, as do tags, so that
    // the words around it do not run together.
    if (const QRegularExpressionMatch first = emoji.match(line); first.hasMatch() && first.capturedStart() > 3)
        line.truncate(first.capturedStart());
    line = emoji.replaceAll(line, u" "_s);
    line = tagOrMention.replaceAll(line, u" "_s);
    // White space or the line's end must follow the mark, so the point in "1.5" ends nothing.
    if (const QRegularExpressionMatch end = sentenceEnd.match(line); end.hasMatch() && end.capturedStart() > 3)
        line.truncate(end.capturedStart());
    line = trailingQuotes.replace(leadingQuotes.replace(line, QString()), QString());
    line = collapsedSpaces(line);
    if (!hasTitleLength(line))
        return std::nullopt;
    return line;
}

std::optional<QString> extractSocialTitle(const QString &text)
{
    if (std::optional<QString> title = instagramTitle(text))
        return title;
    // Also catches Instagram texts the first form refuses, such as one whose closing quote is
    // missing.
    if (std::optional<QString> title = handleTitle(text))
        return title;
    return longTextTitle(text);
}

// Removes platform names, hashtags and mentions: "Lemon #cake bars | TikTok" gives "Lemon bars".
// There is no length test, so a title made only of tags comes back empty.
QString cleanSocialTitle(const QString &title)
{
    static const EcmaRegExp platformSuffix(u"\\s*[|\u2013\u2014]\\s*(Instagram|TikTok|Pinterest|YouTube).*$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp onPlatform(u"\\s*on\\s+(Instagram|TikTok|Pinterest).*$", EcmaFlag::IgnoreCase);
    static const EcmaRegExp platformPrefix(u"^(Instagram|TikTok|Pinterest)\\s*[|\u2013\u2014:]\\s*", EcmaFlag::IgnoreCase);
    static const EcmaRegExp hashtag(u"#\\w+");
    static const EcmaRegExp mention(u"@\\w+");
    QString cleaned = leftKeepingPairs(title, 300);
    cleaned = platformSuffix.replace(cleaned, QString());
    cleaned = onPlatform.replace(cleaned, QString());
    cleaned = platformPrefix.replace(cleaned, QString());
    cleaned = hashtag.replaceAll(cleaned, QString());
    cleaned = mention.replaceAll(cleaned, QString());
    return collapsedSpaces(cleaned);
}

// Returns nothing for fewer than three filled lines or when no line could be sorted; one of the
// two lists may still be empty. The title comes from fallbackTitle alone, never from the caption.
std::optional<ImportedRecipe> parseSocialCaption(const QString &caption, const QString &fallbackTitle, const std::optional<QString> &pictureUrl)
{
    // Captions copied out of page data keep their line breaks as a backslash and an "n".
    static const EcmaRegExp lineBreak(u"\\n|\\\\n");
    // Whole words only, so that "200 g tagliatelle" and "1 cup cottage cheese" stay ingredients.
    static const EcmaRegExp noiseWords(u"\\b(?:follow(?:s|ed|ing)?|subscribe[sd]?|link in bio|tag(?:s|ged)?|comments?|like[sd]?)\\b", EcmaFlag::IgnoreCase);
    static const EcmaRegExp leadingEmoji(u"^[\\u{1F300}-\\u{1F9FF}\\u{2600}-\\u{26FF}\\u{2700}-\\u{27BF}]+\\s*", EcmaFlag::Unicode);
    static const EcmaRegExp leadingNumber(u"^\\d+[\\.\\)]\\s*");
    static const EcmaRegExp ingredientsHeading(u"^(ingredients?|what you.?ll need|you.?ll need)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp stepsHeading(u"^(instructions?|directions?|method|steps?|how to|what to do)", EcmaFlag::IgnoreCase);

    QStringList lines;
    for (const QString &piece : lineBreak.split(caption)) {
        if (QString line = trimmed(piece); !line.isEmpty())
            lines.append(std::move(line));
    }
    if (lines.size() < 3)
        return std::nullopt;

    QStringList ingredients;
    QStringList steps;
    bool inSteps = false;
    for (const QString &original : std::as_const(lines)) {
        if (original.startsWith(u'#') && original.count(u'#') >= 2)
            continue;
        // Longer lines are spared, as a full sentence may use such a word in passing.
        if (original.size() < 80 && noiseWords.test(original))
            continue;
        // The emoji goes first, so that a number behind it is at the front: "🍋 1. Whisk" becomes
        // "Whisk". A dot or bracket is required, so "2 eggs" keeps its count.
        const QString line = trimmed(leadingNumber.replace(leadingEmoji.replace(original, QString()), QString()));
        if (line.isEmpty())
            continue;
        // Headings only move the flag and are not stored. An ingredients heading after the steps
        // switches back.
        if (ingredientsHeading.test(line)) {
            inSteps = false;
            continue;
        }
        if (stepsHeading.test(line)) {
            inSteps = true;
            continue;
        }
        // The instruction score is asked first, so a line that passes both thresholds is a step.
        // Once inside the steps, a line that is no valid instruction is dropped and not tried as
        // an ingredient.
        if (inSteps || instructionScore(line) > 0.4) {
            if (isValidInstruction(line)) {
                steps.append(line);
                inSteps = true;
            }
        } else if (ingredientScore(line) > 0.3) {
            if (isValidIngredient(line))
                ingredients.append(line);
        } else if (line.size() > 20 && !ingredients.isEmpty() && steps.isEmpty()) {
            // The first longer line after the ingredient lines opens the method.
            steps.append(line);
            // From here on, lines go through the first branch and must pass isValidInstruction,
            // which this opening line did not have to.
            inSteps = true;
        }
    }
    if (ingredients.isEmpty() && steps.isEmpty())
        return std::nullopt;
    return ImportedRecipe(cleanSocialTitle(fallbackTitle), ingredients, steps, { .imageUrl = pictureUrl });
}

} // namespace bw::recipetext
