/*
 * Feeds Cooklang text to the importer and checks the recipe that comes out: steps with the marks
 * turned into words, ingredient lines, notes, and fields taken from front matter or ">>" lines.
 * Tests go through read, which pairs the text with a file name. One test uses very long lines to
 * hold the parser to bounded work.
 */
#include "app/services/import/files/readers/cooklangimporter.h"

#include "tests/services/import/files/hostileinput.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// The file name is more than a label: the title is made from it when the text gives none.
ImportedRecipe read(const QString &text, const QString &name = u"recipe.cook"_s)
{
    return CooklangImporter::importRecipe(text, name);
}

// One line of markup, the single step it must become and the ingredient lines it must yield.
struct MarkCase
{
    const char *text;
    const char *step;
    QStringList ingredients;
};

TEST(Cooklang, MarksBecomeWordsAndIngredientLines)
{
    // In "@flour{500%g}" the percent sign parts amount from unit, giving "500 g flour". Braces let
    // a name hold spaces, as in "#large bowl{}"; without them it ends with the word. A path keeps
    // its last part only, "?" adds "(optional)", and "#" and "~" marks give words but no
    // ingredient. An "@" inside a word or before a space is ordinary text.
    const MarkCase cases[] = {
        { "Add @flour{500%g} and @eggs{2} to a #large bowl{}.", "Add flour and eggs to a large bowl.", { u"500 g flour"_s, u"2 eggs"_s } },
        { "Top with @?parsley{1%tbsp}(chopped).", "Top with parsley (chopped).", { u"1 tbsp parsley, chopped (optional)"_s } },
        { "Pour @./sauces/Tomato Sauce{150%g} over it.", "Pour Tomato Sauce over it.", { u"150 g Tomato Sauce"_s } },
        { "Bake ~{25%minutes}, then ~rest{}.", "Bake 25 minutes, then rest.", {} },
        { "Mail me at cook@salt{1} or use @salt.", "Mail me at cook@salt{1} or use salt.", { u"salt"_s } },
        { "Add @milk{=1%cup} in a #pot.", "Add milk in a pot.", { u"1 cup milk"_s } },
        { "Add @@?salt, @&pepper{1%pinch} and @ {2}.", "Add salt, pepper and @ {2}.", { u"salt (optional)"_s, u"1 pinch pepper"_s } },
    };
    for (const MarkCase &mark : cases) {
        const ImportedRecipe recipe = read(QString::fromUtf8(mark.text));
        EXPECT_EQ(recipe.instructions(), QStringList { QString::fromUtf8(mark.step) }) << mark.text;
        EXPECT_EQ(recipe.ingredients(), mark.ingredients) << mark.text;
    }
}

// The step's marks were found by a pattern whose modifier class held "@" itself, so every "@" of a run
// tried the whole rest of it; and all the marks of a step were held at once.
TEST(Cooklang, LongLinesOfMarksAreReadInLinearTime)
{
    struct LongLine
    {
        const char *what;
        QString line;
        QString step;
        QStringList ingredients;
    };
    const QString modifiers = u"@-"_s.repeated(500'000) + u" end"_s;
    // The first two lines contain no name after their signs and must come back unchanged. In the
    // third, an unclosed brace makes the mark a bare name, so the "{" stays in the step, and two
    // million bare repeats yield one ingredient.
    const LongLine lines[] = {
        { "a run of @", u"Mix "_s + QString(1'000'000, u'@'), u"Mix "_s + QString(1'000'000, u'@'), {} },
        { "a run of modifiers", modifiers, modifiers, {} },
        { "marks never closed", u"@flour{"_s.repeated(2'000'000), u"flour{"_s.repeated(2'000'000), { u"flour"_s } },
    };
    for (const LongLine &line : lines) {
        // Only the read runs within the bounds; the results are still compared afterwards, so
        // being fast but wrong fails too.
        const ImportedRecipe recipe = test::readWithinBounds(line.what, [&] { return read(line.line); });
        EXPECT_EQ(recipe.instructions(), QStringList { line.step }) << line.what;
        EXPECT_EQ(recipe.ingredients(), line.ingredients) << line.what;
    }
}

TEST(Cooklang, AnIngredientKeepsItsFirstPlaceAndRepeatsOnlyWithAnotherAmount)
{
    // The bare salt takes the first place and the later amount fills it in, so salt stays ahead of
    // pepper.
    EXPECT_EQ(read(u"Salt with @salt.\n\nAdd @pepper{1}.\n\nSeason with @salt{1%tsp}."_s).ingredients(), (QStringList { u"1 tsp salt"_s, u"1 pepper"_s }));
    // Each mark with an amount gets its own line, even when the amounts are equal; the last, bare
    // one adds nothing.
    EXPECT_EQ(read(u"@salt{1%tsp} then @salt{1%tsp} then @salt"_s).ingredients(), (QStringList { u"1 tsp salt"_s, u"1 tsp salt"_s }));
}

TEST(Cooklang, ParagraphsSectionsNotesAndComments)
{
    const ImportedRecipe recipe = read(u"Mix @flour{1%kg}\\\nwell -- not too long\n-- a comment line\n\n"
                                       "== Dough ==\nKnead [- a block\ncomment -] it.\n>> servings: 4\nRest.\n\n"
                                       "> Use @rye{} if you like.\n> It keeps.\nServe."_s);
    // The backslash keeps a line break inside a step, and a heading becomes a step ending in a
    // colon. The block comment and the ">>" line vanish without splitting their paragraph, hence
    // "Knead it. Rest." in one step. The ">" lines do end a paragraph, so "Serve." stands alone.
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Mix flour\nwell"_s, u"Dough:"_s, u"Knead it. Rest."_s, u"Serve."_s }));
    EXPECT_EQ(recipe.ingredients(), QStringList { u"1 kg flour"_s });
    EXPECT_EQ(recipe.notes(), u"Use rye if you like. It keeps."_s);
    EXPECT_EQ(recipe.servings(), u"4"_s);
}

TEST(Cooklang, FrontMatterFillsTheRecord)
{
    const ImportedRecipe recipe = read(u"---\ntitle: \"Lemon Tart\"\ntags: [baking, 'Summer', baking]\ncourse: dessert\n"
                                       "source:\n  name: Grandma's book\n  url: https://example.org/tart\n"
                                       "description: |\n  Sharp.\n  Sweet.\nauthor: Ann\nprep time: 20 min\ntime: 1 hour\n---\n"
                                       "Whisk @lemons{3}."_s);
    EXPECT_EQ(recipe.title(), u"Lemon Tart"_s);
    // The repeated tag is dropped, while order and letter case stay.
    EXPECT_EQ(recipe.tags(), (QStringList { u"baking"_s, u"Summer"_s }));
    EXPECT_EQ(recipe.suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(recipe.sourceUrl(), u"https://example.org/tart"_s);
    EXPECT_EQ(recipe.description(), u"Sharp.\nSweet."_s);
    // Author and source name go into the notes, in that order; the nested url goes to sourceUrl
    // instead.
    EXPECT_EQ(recipe.notes(), u"Recipe by Ann\nSource: Grandma's book"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 20);
    // "time" is the total, so cooking is what preparation leaves: 60 - 20 = 40.
    EXPECT_EQ(recipe.cookTimeMinutes(), 40);
    EXPECT_EQ(recipe.instructions(), QStringList { u"Whisk lemons."_s });
    EXPECT_EQ(recipe.sourceApp(), u"cooklang"_s);
}

TEST(Cooklang, UnreadableFrontMatterStaysInTheBody)
{
    // The stray lines make the block unreadable as front matter, so even its valid "title:" line
    // counts as step text and only the "---" lines disappear. The title then comes from the file
    // name: folder and extension removed, "-" and "_" turned into spaces, words capitalized.
    const ImportedRecipe recipe = read(u"---\ntitle: Tart\n  stray indented line\nnot a key\n---\nBake."_s, u"x/chocolate-chip_cookies.cook"_s);
    EXPECT_EQ(recipe.title(), u"Chocolate Chip Cookies"_s);
    EXPECT_EQ(recipe.instructions(), QStringList { u"title: Tart stray indented line not a key Bake."_s });
}

TEST(Cooklang, RecognitionAndEmptyFiles)
{
    EXPECT_TRUE(CooklangImporter::looksLikeCooklang(u"Add @flour{500%g}."_s));
    // An "@" word without braces is not enough to recognize the format.
    EXPECT_FALSE(CooklangImporter::looksLikeCooklang(u"Add @flour and salt."_s));
    // Text holding only a comment is no error; it gives a recipe with empty lists.
    const ImportedRecipe empty = read(u"\n\n-- nothing\n"_s);
    EXPECT_TRUE(empty.ingredients().isEmpty());
    EXPECT_TRUE(empty.instructions().isEmpty());
}

} // namespace
} // namespace bw::fileimport
