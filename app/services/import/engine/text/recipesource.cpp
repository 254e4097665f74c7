/*
 * Sorts a recipe's link field and source text into one source and an optional note. Both values
 * pass through kept(), link first, which trims them and moves links that are not web links into a
 * shared list of notes. Of what remains, the first value becomes the source, and the second adds a
 * note line unless the first already names it.
 */
#include "app/services/import/engine/text/recipesource.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

enum class SourceKind {
    WebLink,
    OtherLink,
    Text,
};

SourceKind kindOf(const QString &text)
{
    static const EcmaRegExp webLink(u"^(?:https?:)?//[^\\s/]", EcmaFlag::IgnoreCase);
    // No blank may follow the colon, so "file:x" is a link while "Note: page 4" stays a text.
    static const EcmaRegExp schemeLink(u"^[a-z][a-z0-9+.-]*:\\S+$", EcmaFlag::IgnoreCase);
    if (webLink.test(text)) {
        return SourceKind::WebLink;
    }
    return schemeLink.test(text) ? SourceKind::OtherLink : SourceKind::Text;
}

// The part of the source that may be one: a web link (written in full) or a text. A link of
// another kind goes to the notes.
std::optional<QString> kept(const std::optional<QString> &given, QStringList &notes)
{
    const QString text = trimmed(given.value_or(QString()));
    if (text.isEmpty()) {
        return std::nullopt;
    }
    switch (kindOf(text)) {
    case SourceKind::WebLink:
        return text.startsWith(u"//"_s) ? u"https:"_s + text : text;
    case SourceKind::OtherLink:
        notes.append(u"Source: "_s + text);
        return std::nullopt;
    case SourceKind::Text:
        break;
    }
    return text;
}

} // namespace

RecipeSource recipeSource(const std::optional<QString> &link, const std::optional<QString> &source)
{
    static const EcmaRegExp nonAlphanumeric(u"[^a-z0-9]+");
    QStringList notes;
    std::optional<QString> first = kept(link, notes);
    std::optional<QString> second = kept(source, notes);
    if (first && second && kindOf(*first) == SourceKind::Text && kindOf(*second) == SourceKind::WebLink) {
        std::swap(first, second);
    }
    RecipeSource result;
    result.sourceUrl = first ? first : second;
    if (first && second) {
        // The keys ignore case, blanks and punctuation: "Nut Loaf" becomes "nutloaf", which a link
        // holding "nut-loaf" contains.
        const QString sourceKey = nonAlphanumeric.replaceAll(second->toLower(), QString());
        const QString linkKey = nonAlphanumeric.replaceAll(first->toLower(), QString());
        // Every string contains the empty one, so without the first test a name with no a-z or
        // digit, such as a Cyrillic one, would lose its note.
        if (sourceKey.isEmpty() || !linkKey.contains(sourceKey)) {
            notes.append(u"Source: "_s + *second);
        }
    }
    if (!notes.isEmpty()) {
        result.note = notes.join(u'\n');
    }
    return result;
}

} // namespace bw::recipetext
