/*
 * Checks how a social media caption is turned into a recipe, with literal captions and the exact
 * result expected from each. The first tests cover the helpers that strip hashtags, drop noise
 * lines and find a title. The last ones run whole captions through parseSocialCaption, which has
 * to combine the same kinds of work: cleaning the title, dropping calls to action and sorting
 * lines into ingredients and steps. The tests share no data, so they can run in any order.
 */
#include "app/services/import/engine/text/socialcaption.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw::recipetext {
namespace {

using namespace Qt::StringLiterals;

TEST(WithoutTrailingHashtags, RemovesOnlyHashtagsThatStandApart)
{
    EXPECT_EQ(withoutTrailingHashtags(u"Best pasta ever #pasta #dinner"_s), u"Best pasta ever"_s);
    // A no-break space and an ideographic space separate hashtags just as a plain space does. The
    // blanks after the last tag go too, because a tag was removed.
    EXPECT_EQ(withoutTrailingHashtags(u"Best pasta ever\u00A0#pasta\u3000#dinner  "_s), u"Best pasta ever"_s);
    EXPECT_EQ(withoutTrailingHashtags(u"Best pasta#dinner"_s), u"Best pasta#dinner"_s); // glued to the word
    EXPECT_EQ(withoutTrailingHashtags(u"#pasta"_s), u"#pasta"_s); // the line's first character
    EXPECT_EQ(withoutTrailingHashtags(u"Serve hot #"_s), u"Serve hot #"_s); // a bare "#"
    EXPECT_EQ(withoutTrailingHashtags(u"Serve hot  "_s), u"Serve hot  "_s); // unchanged, blanks included
    EXPECT_EQ(withoutTrailingHashtags(u""_s), u""_s);
}

TEST(IsCaptionNoise, TellsCallsToActionLinksAndTagsFromRecipeLines)
{
    // The braced list lives until the loop ends, so binding each line by reference is valid.
    for (const QString &line : {
             u"Follow for more recipes!"_s,
             u"Follow @cookingwithmia"_s,
             u"Link in bio for the full recipe"_s,
             u"Full recipe in my bio"_s,
             u"👉 https://example.com/recipe"_s,
             u"www.example.com/pasta"_s,
             u"@cookingwithmia #pasta"_s,
             u"Save this recipe for later!"_s,
             u"Don't forget to save this post"_s,
             u"Comment RECIPE below and I'll send you the link"_s,
             u"Tag someone who needs this"_s,
             u"Like, share and subscribe"_s,
             u"Music: Summer Vibes"_s,
             u"🔥🔥🔥"_s,
         })
        EXPECT_TRUE(isCaptionNoise(line)) << line.toStdString();
    // These begin like the noise above ("Save", "Follow", "Tag") but are recipe text, so matching
    // on the opening letters or word alone would lose real lines.
    for (const QString &line : {
             u"Save the pasta water for the sauce."_s,
             u"2 cups flour"_s,
             u"Follow the recipe closely"_s,
             u"Tagliatelle with butter"_s,
         })
        EXPECT_FALSE(isCaptionNoise(line)) << line.toStdString();
}

TEST(WithoutCaptionNoise, DropsNoiseAndKeepsEmptyLines)
{
    // The first line loses its tags but keeps its emoji. The empty line between the title and the
    // ingredients survives, while the empty line before "Follow for more!" does not, because
    // nothing is left after it once the noise is gone.
    const QString caption = u"Creamy tomato pasta 🍝 #pasta #dinner\n\n200 g pasta\n1 can tomatoes\n\nFollow for more!\n#food #yum\n"_s;
    EXPECT_EQ(withoutCaptionNoise(caption), u"Creamy tomato pasta 🍝\n\n200 g pasta\n1 can tomatoes"_s);
    // withoutTrailingHashtags leaves this text alone, but as a whole line it is noise, so the
    // result is empty.
    EXPECT_EQ(withoutCaptionNoise(u"#pasta"_s), u""_s);
}

struct TitleCase
{
    QString text;
    // std::nullopt means that no title was found, which is not the same as finding an empty one.
    std::optional<QString> expected;
};

TEST(CaptionTitle, TakesTheFirstSentenceOfTheFirstLine)
{
    // A title ends at the first sentence end or at an emoji inside the line: "Overnight oats 🥣✨
    // ready by breakfast" gives "Overnight oats". Leading emoji, surrounding quotes, tags and
    // mentions are dropped, and blank lines before the first text are skipped.
    const std::vector<TitleCase> cases {
        { u"🍋 Lemon ricotta pancakes! So fluffy and light.\nMore below"_s, u"Lemon ricotta pancakes"_s },
        { u"\n  \n\"Crispy tofu bowls\" #vegan @mia\nsecond line"_s, u"Crispy tofu bowls"_s },
        { u"Overnight oats 🥣✨ ready by breakfast"_s, u"Overnight oats"_s },
        { u"Hi!"_s, std::nullopt }, // three characters
        { u""_s, std::nullopt },
        { QString(200, u'a'), std::nullopt }, // 150 characters or more
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(captionTitle(c.text), c.expected) << c.text.toStdString();
}

TEST(CaptionTitle, CutsALongFirstLineWithoutSplittingACharacter)
{
    // The 300th unit is the first half of an emoji: the cut keeps the pair out whole.
    const QString line = u"Soup "_s + QString(294, u'x') + u"😀 tail"_s;
    // "Soup " and the 294 letters fill indexes 0 to 298, which puts the emoji's first half at
    // index 299. If that sum were off, the checks below would no longer test a cut through a pair.
    ASSERT_TRUE(line[299].isHighSurrogate());
    EXPECT_EQ(captionTitle(line), std::nullopt); // far too long for a title, and no broken character on the way
    // A cut at exactly 300 units would leave half an emoji at the end; 299 shows that it steps
    // back by one.
    EXPECT_EQ(cleanSocialTitle(line).size(), 299);
}

TEST(ExtractSocialTitle, ReadsPageTitlesHandlesAndLongCaptions)
{
    // Quoted text after a platform name or handle is preferred, then shortened as in captionTitle.
    // Text after a dash, or a long caption without quotes, gives its first sentence. A short plain
    // phrase such as "Just a pasta dish" has none of these shapes and gives nothing, even though
    // it could pass for a title.
    const std::vector<TitleCase> cases {
        { u"Mia Cooks on Instagram: \"Crispy chickpea salad 🥗 with lemon dressing\""_s, u"Crispy chickpea salad"_s },
        { u"mia.cooks on Instagram: \u201CFive minute hummus\u201D"_s, u"Five minute hummus"_s },
        { u"@mia.cooks: \"Five minute hummus\" Ingredients: chickpeas, tahini"_s, u"Five minute hummus"_s },
        { u"miacooks on TikTok - Garlic noodles. Ready in ten"_s, u"Garlic noodles"_s },
        { u"Grandma's apple crumble is the ultimate comfort dessert. So easy to make and everyone loves it, especially with a scoop of vanilla ice cream. "
          u"Ingredients: 4 apples, 100 g flour, 75 g butter"_s,
            u"Grandma's apple crumble is the ultimate comfort dessert"_s },
        { u"Mia on Instagram: \"Yum\""_s, std::nullopt }, // three characters
        { u"Just a pasta dish"_s, std::nullopt },
    };
    for (const TitleCase &c : cases)
        EXPECT_EQ(extractSocialTitle(c.text), c.expected) << c.text.toStdString();
}

TEST(CleanSocialTitle, RemovesPlatformNamesHashtagsAndMentions)
{
    EXPECT_EQ(cleanSocialTitle(u"Easy garlic noodles | TikTok"_s), u"Easy garlic noodles"_s);
    EXPECT_EQ(cleanSocialTitle(u"Easy garlic noodles — YouTube"_s), u"Easy garlic noodles"_s);
    // What follows "on Instagram:" is thrown away here, whereas extractSocialTitle reads its title
    // from that very part. The two are not interchangeable on page titles.
    EXPECT_EQ(cleanSocialTitle(u"Mia on Instagram: noodles"_s), u"Mia"_s);
    EXPECT_EQ(cleanSocialTitle(u"Pinterest: Lemon bars #baking @mia"_s), u"Lemon bars"_s);
    // A tag at the very start is removed as well, unlike in withoutTrailingHashtags, and the
    // answer is an empty string.
    EXPECT_EQ(cleanSocialTitle(u"  #tag  "_s), u""_s);
}

TEST(ParseSocialCaption, SplitsACaptionIntoIngredientsAndSteps)
{
    // There are no headings, so the lines must be told apart by their form: amounts become
    // ingredients and cooking sentences become steps.
    const QString caption = u"1 lb shrimp\n3 tbsp butter\n4 cloves garlic, minced\nMelt the butter in a pan and add the garlic.\n"
                            u"Cook the shrimp for 2 minutes per side.\nFollow for more!\n#shrimp #dinner"_s;
    const std::optional<ImportedRecipe> recipe = parseSocialCaption(caption, u"Garlic Butter Shrimp | TikTok"_s, u"https://example.com/shrimp.jpg"_s);
    // Stops the test when there is no recipe, since reading through an empty optional is undefined
    // behaviour.
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->title(), u"Garlic Butter Shrimp"_s);
    EXPECT_EQ(recipe->ingredients(), QStringList({ u"1 lb shrimp"_s, u"3 tbsp butter"_s, u"4 cloves garlic, minced"_s }));
    EXPECT_EQ(recipe->instructions(), QStringList({ u"Melt the butter in a pan and add the garlic."_s, u"Cook the shrimp for 2 minutes per side."_s }));
    EXPECT_EQ(recipe->imageUrl(), u"https://example.com/shrimp.jpg"_s);

    // Captions copied out of page data carry a backslash and an "n" for each line break.
    QString escaped = caption;
    // Each line break becomes two ordinary characters, leaving the caption as one physical line
    // that has to be split again before any sorting.
    escaped.replace(u'\n', u"\\n"_s);
    const std::optional<ImportedRecipe> fromEscaped = parseSocialCaption(escaped, u"Garlic Butter Shrimp"_s, std::nullopt);
    ASSERT_TRUE(fromEscaped);
    EXPECT_EQ(fromEscaped->ingredients(), recipe->ingredients());
    EXPECT_EQ(fromEscaped->instructions(), recipe->instructions());
    EXPECT_EQ(fromEscaped->imageUrl(), std::nullopt);
}

TEST(ParseSocialCaption, FollowsHeadingsAndNumberedSteps)
{
    // Emoji bullets and both numbering styles, "1." and "2)", are stripped. The second ingredients
    // heading switches back from the method, so the cucumber joins the ingredients rather than the
    // steps.
    const QString caption = u"Ingredients:\n🧈 2 tbsp butter\n🍝 200 g spaghetti\nMethod:\n1. Boil the pasta\n2) Toss it with the butter\n"
                            u"Ingredients for the side\n1 cucumber"_s;
    const std::optional<ImportedRecipe> recipe = parseSocialCaption(caption, u"Butter Pasta"_s, std::nullopt);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->ingredients(), QStringList({ u"2 tbsp butter"_s, u"200 g spaghetti"_s, u"1 cucumber"_s }));
    EXPECT_EQ(recipe->instructions(), QStringList({ u"Boil the pasta"_s, u"Toss it with the butter"_s }));
}

TEST(ParseSocialCaption, SkipsCallsToActionButNotIngredientsThatContainTheirWords)
{
    // Regression: a call-to-action word inside another word ("tagliatelle", "cottage") dropped the line.
    const QString caption = u"200 g tagliatelle\n1 cup cottage cheese\nTag a friend who loves pasta\nLike and follow for more\n"
                            u"Boil the tagliatelle and stir in the cheese.\n2 comments"_s;
    const std::optional<ImportedRecipe> recipe = parseSocialCaption(caption, u"Cheesy Pasta"_s, std::nullopt);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->ingredients(), QStringList({ u"200 g tagliatelle"_s, u"1 cup cottage cheese"_s }));
    EXPECT_EQ(recipe->instructions(), QStringList({ u"Boil the tagliatelle and stir in the cheese."_s }));
}

TEST(ParseSocialCaption, GivesNothingForShortOrEmptyCaptions)
{
    EXPECT_EQ(parseSocialCaption(u"2 eggs\nFry them."_s, u"Eggs"_s, std::nullopt), std::nullopt); // two lines
    // There are enough lines here, but each is noise or empty, so no recipe is left to build.
    EXPECT_EQ(parseSocialCaption(u"Follow me\nLike and subscribe\n#food #yum\n\n"_s, u"Eggs"_s, std::nullopt), std::nullopt);
}

} // namespace
} // namespace bw::recipetext
