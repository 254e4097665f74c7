/*
 * Strips inline markdown from one line through a fixed series of replacements, each working on the
 * result of the one before. A look at the single characters decides first whether the patterns are
 * needed at all; without a candidate character the line is only trimmed.
 */
#include "app/services/import/engine/text/markdowncleanup.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Each clean-up below needs one of these characters, or an emoji at the very start; most lines of a
// recipe have none, and the parser cleans every line, so they skip the patterns altogether.
bool mayHoldMarkdown(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'!':
        case u'*':
        case u'_':
        case u'[':
        case u'`':
            return true;
        default:
            break;
        }
    }
    if (text.isEmpty()) {
        return false;
    }
    // A high surrogate stands for the emoji beyond U+FFFF, which take two units. Other characters
    // up there get through as well and are left alone by the pattern.
    const char16_t first = text.front().unicode();
    return QChar::isHighSurrogate(first) || (first >= 0x2600 && first <= 0x27BF) || first == 0xFE0F || first == 0x200D;
}

} // namespace

QString cleanMarkdown(const QString &text)
{
    static const EcmaRegExp image(u"!\\[\\[[^\\]\\[]*\\]\\]|!\\[[^\\]\\[]*\\][\\[(][^\\])]*[\\])]");
    static const EcmaRegExp bold(u"\\*\\*([^*]+)\\*\\*");
    static const EcmaRegExp italics(u"\\*([^*]+)\\*");
    static const EcmaRegExp underlinedBold(u"__([^_]+)__");
    static const EcmaRegExp underlinedItalics(u"_([^_]+)_");
    static const EcmaRegExp wikiLink(u"\\[\\[([^\\]\\[|]+)(?:\\|[^\\]\\[]+)?\\]\\]");
    static const EcmaRegExp link(u"\\[([^\\]\\[]+)\\]\\([^)\\[]{1,2000}\\)");
    static const EcmaRegExp inlineCode(u"`([^`]+)`");
    static const EcmaRegExp leadingEmoji(u"^(?:[\\u{1F000}-\\u{1FAFF}\\u{2600}-\\u{27BF}\\u{FE0F}\\u{200D}]+\\s*)", EcmaFlag::Unicode);

    if (!mayHoldMarkdown(text)) {
        return trimmed(text);
    }
    const QString firstGroup = u"$1"_s;
    // Images go first: the link pattern would otherwise turn "![cake](cake.png)" into "!cake".
    QString cleaned = image.replaceAll(text, QString());
    // Bold must precede italics, whose pattern would take only the inner pair of "**Salt**" and
    // leave "*Salt*". A "**" without a partner is dropped.
    cleaned = bold.replaceAll(cleaned, firstGroup).remove(u"**"_s);
    cleaned = italics.replaceAll(cleaned, firstGroup);
    cleaned = underlinedBold.replaceAll(cleaned, firstGroup);
    cleaned = underlinedItalics.replaceAll(cleaned, firstGroup);
    cleaned = wikiLink.replaceAll(cleaned, firstGroup);
    cleaned = link.replaceAll(cleaned, firstGroup);
    cleaned = inlineCode.replaceAll(cleaned, firstGroup);
    // Comes last, so that an emoji inside emphasis, as in "**🍕 Pizza**", has reached the start by
    // now.
    cleaned = leadingEmoji.replace(cleaned, QString());
    return trimmed(cleaned);
}

} // namespace bw::recipetext
