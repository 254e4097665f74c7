/*
 * Checks how a recipe's link field and source field are merged into one source and an optional
 * note. A web link is preferred as the source whichever field holds it, and a differing text is
 * kept in the note behind "Source: ". Without a web link a plain text becomes the source, so
 * sourceUrl does not always hold a link.
 */
#include "app/services/import/engine/text/recipesource.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

// Found by GoogleTest beside the type, so a failed comparison shows both fields.
void PrintTo(const RecipeSource &source, std::ostream *out)
{
    *out << "{" << source.sourceUrl.value_or(u"none"_s).toStdString() << ", " << source.note.value_or(u"none"_s).toStdString() << "}";
}

namespace {

TEST(RecipeSource, ALinkOrAPlainTextIsTheSourceAndOtherLinksAreNotes)
{
    // Serves as input and as expected value, since a web link must come through unchanged.
    const QString link = u"https://www.seriouseats.com/pie"_s;
    const struct
    {
        const char *what;
        std::optional<QString> link;
        std::optional<QString> source;
        // Source first, then note; {} leaves both empty.
        RecipeSource expected;
    } cases[] = {
        { "a link that names its source", link, u"Serious Eats"_s, { link, std::nullopt } },
        { "a link and another source", link, u"Grandma"_s, { link, u"Source: Grandma"_s } },
        { "a source of no letters beside a link", link, u"!!"_s, { link, u"Source: !!"_s } },
        { "a plain text alone", std::nullopt, u" Grandma "_s, { u"Grandma"_s, std::nullopt } },
        { "a book and page alone", std::nullopt, u"Joy of Cooking p. 212"_s, { u"Joy of Cooking p. 212"_s, std::nullopt } },
        { "a plain text in the link field", u"Grandma"_s, std::nullopt, { u"Grandma"_s, std::nullopt } },
        { "a plain text in the link field and a web link as source", u"Grandma"_s, link, { link, u"Source: Grandma"_s } },
        { "a link alone", link, std::nullopt, { link, std::nullopt } },
        { "a source link alone", u"  "_s, link, { link, std::nullopt } },
        { "a link without a scheme", u"//example.org/pie"_s, std::nullopt, { u"https://example.org/pie"_s, std::nullopt } },
        { "a script link", u"javascript:alert(1)"_s, u"Grandma"_s, { u"Grandma"_s, u"Source: javascript:alert(1)"_s } },
        { "a file link as source", link, u"file:///etc/passwd"_s, { link, u"Source: file:///etc/passwd"_s } },
        { "a colon in a text", std::nullopt, u"Grandma: the blue book"_s, { u"Grandma: the blue book"_s, std::nullopt } },
        { "nothing", std::nullopt, std::nullopt, {} },
    };
    // "Serious Eats" matches the host seriouseats.com, so it adds no note, whereas "!!" has no
    // letters to compare and is kept as one. Blank fields count as missing and "//" is completed
    // with https. Script and file links are never taken as the source here: their text goes to the
    // note.
    for (const auto &testCase : cases) {
        EXPECT_EQ(recipeSource(testCase.link, testCase.source), testCase.expected) << testCase.what;
    }
}

} // namespace
} // namespace bw::recipetext
