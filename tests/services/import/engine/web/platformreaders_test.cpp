/*
 * Checks the readers for single platforms: Instagram, TikTok, YouTube, Squarespace and Pinterest.
 * Whole pages come from saved fixtures through platformPage, while short inputs are written out in
 * the tests. The readers return an optional recipe, so each test first asserts that there is one
 * and then looks at its parts. The oEmbed tests cover the other route, where a small JSON answer
 * and the link stand in for the page.
 */
#include "app/services/import/engine/web/platformreaders.h"

#include "webtesting.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using testhelpers::json;

// Parses a saved page from the platforms folder. A helper that returns a value cannot use
// ASSERT_TRUE, which returns without one; a file that does not open is reported here, and the test
// carries on with an empty page.
HtmlDocument platformPage(const char *name)
{
    // The folder is a string literal set as a macro by the build, so it joins with "/platforms/"
    // at compile time.
    QFile file(QStringLiteral(BRINDLEWICK_WEB_FIXTURES_DIR "/platforms/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return HtmlDocument::parse(QString::fromUtf8(file.readAll()));
}

TEST(PlatformReaders, AnInstagramCaptionQuotedInTheDescriptionGivesItsRecipe)
{
    // The parsed page is a temporary that is gone after this statement, so the recipe must hold
    // its own copies of the text.
    const std::optional<ImportedRecipe> recipe = tryInstagram(platformPage("instagram-post.html").root());
    // Stops the test here, since reading through an empty optional is undefined.
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->title(), u"Lemon ricotta pancakes"_s);
    EXPECT_EQ(recipe->ingredients().size(), 5);
    EXPECT_EQ(recipe->ingredients().first(), u"1 cup ricotta"_s);
    EXPECT_EQ(recipe->instructions().size(), 3);
    EXPECT_EQ(recipe->imageUrl(), u"https://cdn.example.com/p/lemon.jpg"_s);
}

TEST(PlatformReaders, ALoginWallGivesNothingAndIsTold)
{
    const HtmlDocument wall = platformPage("instagram-login-wall.html");
    // The same page is asked twice: no recipe comes out of it, and isLoginWall supplies the reason
    // a caller can report.
    EXPECT_FALSE(tryInstagram(wall.root()));
    EXPECT_TRUE(isLoginWall(wall.root()));
    EXPECT_TRUE(isLoginWall(HtmlDocument::parse(u"<title>Log in • Instagram</title>").root()));
    EXPECT_TRUE(isLoginWall(HtmlDocument::parse(u"<title>Sign up | Site</title>").root()));
    // "Logistics" starts with the same letters as "Log in", and the og:title names Instagram;
    // neither makes the page a login wall.
    EXPECT_FALSE(isLoginWall(HtmlDocument::parse(u"<title>Logistics of a bake sale</title><meta property=\"og:title\" content=\"Instagram\">").root()));
}

TEST(PlatformReaders, ATikTokPageWithAnEmbeddedRecipeObjectGivesItsJsonLdReading)
{
    const std::optional<ImportedRecipe> recipe = tryTiktok(platformPage("tiktok-embedded-recipe.html").root());
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->title(), u"Crispy Roasted Chickpeas"_s);
    // These come from a recipe object embedded in the page, so the lines are compared in full and
    // the preparation time arrives as a number.
    EXPECT_EQ(recipe->ingredients(), QStringList({ u"1 can chickpeas"_s, u"1 tbsp olive oil"_s, u"1 tsp smoked paprika"_s }));
    EXPECT_EQ(recipe->prepTimeMinutes(), 5);
}

TEST(PlatformReaders, AYouTubeDescriptionKeepsEscapedQuotesAndDropsChaptersAndLinks)
{
    const HtmlDocument page = platformPage("youtube-short-description.html");
    // The description is read by itself first, so that a fault in unescaping shows here and not
    // just as a wrong recipe.
    const std::optional<QString> description = youtubeDescription(page.root());
    ASSERT_TRUE(description);
    // The quotes must come out without their backslashes, and the line break as a real one; the
    // text must not end at the first quote.
    EXPECT_TRUE(description->startsWith(u"My \"only\" tomato soup, ready in 30 minutes.\n"_s));
    const std::optional<ImportedRecipe> recipe = tryYoutube(page.root());
    ASSERT_TRUE(recipe);
    // The platform's suffix stays in the title at this stage.
    EXPECT_EQ(recipe->title(), u"The \"Only\" Tomato Soup You Need - YouTube"_s);
    EXPECT_EQ(recipe->ingredients().size(), 5);
    EXPECT_EQ(recipe->instructions().size(), 3);
    // Looks through both lists, as a chapter mark such as 0:00 or a link could end up in either
    // one.
    for (const QString &line : recipe->ingredients() + recipe->instructions()) {
        EXPECT_FALSE(line.contains(u"://"_s) || line.startsWith(u"0:00"_s) || line.startsWith(u"1:25"_s)) << line.toStdString();
    }
}

TEST(PlatformReaders, ASquarespacePageIsReadFromItsBlocks)
{
    const std::optional<ImportedRecipe> recipe = trySquarespace(platformPage("squarespace-page.html").root());
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->title(), u"Garden Pesto"_s);
    // Counts suffice to show that the blocks were divided into the two lists at the right place.
    EXPECT_EQ(recipe->ingredients().size(), 5);
    EXPECT_EQ(recipe->instructions().size(), 3);
    EXPECT_EQ(recipe->imageUrl(), u"https://images.squarespace-cdn.example/pesto.jpg"_s);
}

TEST(PlatformReaders, APinsActionLinkThroughARedirectGivesItsSource)
{
    // Read here and not through platformPage, because the placeholder in the text has to be
    // replaced before parsing.
    QFile file(QStringLiteral(BRINDLEWICK_WEB_FIXTURES_DIR "/platforms/pin-with-action-link.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // og:see_also names Pinterest itself, so the action link counts.
    const HtmlDocument pin = HtmlDocument::parse(QString(html).replace(u"SOURCE_LINK"_s, u"https%3A%2F%2Fwww.bakingblog.example%2Fbanana-bread"_s));
    EXPECT_EQ(extractPinterestSourceUrl(pin.root()), u"https://www.bakingblog.example/banana-bread"_s);
    const HtmlDocument local = HtmlDocument::parse(QString(html).replace(u"SOURCE_LINK"_s, u"http%3A%2F%2Fprinter.local%2Fx"_s));
    // An address on a .local host is not accepted as a source, although it is well formed.
    EXPECT_EQ(extractPinterestSourceUrl(local.root()), std::nullopt);
}

TEST(PlatformReaders, PinTitlesAndDescriptionsLoseWhatPinterestAdds)
{
    EXPECT_EQ(pinTitle(u"Best banana bread | Pinterest"_s), u"Best banana bread"_s);
    // A bar alone is no reason to cut; the part behind it has to name Pinterest.
    EXPECT_EQ(pinTitle(u"Pie | x"_s), u"Pie | x"_s);
    // The date with its dash goes from the front and the sentences about the Pin from the end,
    // which leaves the user's own words.
    EXPECT_EQ(pinDescription(u"Mar 3, 2024 - Moist banana bread. This Pin was discovered by Sam. Discover (and save!) your own Pins on Pinterest."_s),
        u"Moist banana bread."_s);
    // Here nothing remains after the cut, and that is given as no description, not as an empty
    // one.
    EXPECT_EQ(pinDescription(u"This Pin was created by you. your own Pins on Pinterest"_s), std::nullopt);
}

TEST(PlatformReaders, TheBestImageIsTheLargestSizedPictureThatIsNoLogo)
{
    // /dish.jpg has the largest area, 800 × 600 = 480000, although the logo is wider and /tiny.jpg
    // is taller. Their areas are 360000 and 250000. /unsized.jpg states no size to compare.
    const HtmlDocument page = HtmlDocument::parse(
        uR"(<body><img src="/logo-wide.png" width="1200" height="300"><img src="/tiny.jpg" width="50" height="5000"><img src="/unsized.jpg">
        <img src="/dish.jpg" width="800" height="600"><img src="/side.jpg" width="400" height="300"></body>)"_s);
    EXPECT_EQ(findBestImage(page.root()), u"/dish.jpg"_s);
    // One picture has no size and the other measures just 50 by 50, so there is no best image.
    EXPECT_EQ(findBestImage(HtmlDocument::parse(u"<img src=\"/a.jpg\"><img src=\"/b.jpg\" width=\"50\" height=\"50\">"_s).root()), std::nullopt);
    // A picture named in the page's metadata goes before a sized one in the body.
    EXPECT_EQ(findBestImage(HtmlDocument::parse(u"<meta name=\"twitter:image\" content=\"/t.jpg\"><img src=\"/d.jpg\" width=\"900\" height=\"900\">"_s).root()),
        u"/t.jpg"_s);
    // A picture in a recipe card needs no size. Its real address is in data-src, since src holds
    // an inline placeholder until the page loads the picture.
    EXPECT_EQ(
        findBestImage(HtmlDocument::parse(u"<div class=\"wprm-recipe-image\"><img data-src=\"/card.jpg\" src=\"data:image/gif;base64,R0\"></div>"_s).root()),
        u"/card.jpg"_s);
}

TEST(PlatformReaders, ATikTokOEmbedCaptionIsReadAsARecipeForTheLink)
{
    // The raw string leaves \n for the JSON parser, which turns it into the line breaks that
    // divide the caption into title, ingredients and steps.
    const std::optional<ImportedRecipe> recipe = parseTiktokOEmbed(
        json(
            R"({"title": "Garlic butter noodles!\nIngredients:\n200 g noodles\n3 tbsp butter\n4 cloves garlic\nInstructions:\nBoil the noodles.\nToss with the garlic butter.", "author_name": "Nonna Rosa"})"),
        u"https://www.tiktok.com/@nonna/video/1"_s,
        u"https://p.example/t.jpg"_s);
    ASSERT_TRUE(recipe);
    // The title is the caption's first line without its exclamation mark.
    EXPECT_EQ(recipe->title(), u"Garlic butter noodles"_s);
    EXPECT_EQ(recipe->ingredients().size(), 3);
    EXPECT_EQ(recipe->instructions().size(), 2);
    EXPECT_EQ(recipe->imageUrl(), u"https://p.example/t.jpg"_s);
    EXPECT_EQ(recipe->sourceUrl(), u"https://www.tiktok.com/@nonna/video/1"_s);
    // Two captions that give no recipe at all: one is too short, the other consists of hashtags.
    EXPECT_FALSE(parseTiktokOEmbed(json(R"({"title": "too short"})"), u"x"_s, std::nullopt));
    EXPECT_FALSE(parseTiktokOEmbed(json(R"({"title": "#food #tiktok #noodles #dinner #yum #fyp"})"), u"x"_s, std::nullopt));
}

TEST(PlatformReaders, ATikTokOEmbedCaptionThatIsNoRecipeBecomesTheOnlyStepOfTheAuthorsRecipe)
{
    // Most captions with words read as an ingredient or a step of some recipe; a line that ends in a
    // colon reads as neither.
    const QString caption = u"Guess what my kid asked for again today:"_s;
    // Forty characters are enough to be kept, while the nine of "too short" in the test above are
    // not. The check holds the length in place if someone rewords the caption.
    ASSERT_EQ(caption.size(), 40);
    // The caption goes into the JSON text unescaped, so it must not contain a quote or a
    // backslash.
    const QString answer = uR"({"title": "%1", "author_name": "Nonna Rosa"})"_s.arg(caption);
    const std::optional<ImportedRecipe> recipe = parseTiktokOEmbed(json(answer.toUtf8().constData()), u"https://www.tiktok.com/@nonna/video/2"_s, std::nullopt);
    ASSERT_TRUE(recipe);
    // The caption is not used as a title here; the author's name supplies one.
    EXPECT_EQ(recipe->title(), u"Nonna Rosa's Recipe"_s);
    EXPECT_TRUE(recipe->ingredients().isEmpty());
    EXPECT_EQ(recipe->instructions(), QStringList { caption });
    EXPECT_EQ(recipe->sourceUrl(), u"https://www.tiktok.com/@nonna/video/2"_s);
}

TEST(PlatformReaders, APinterestOEmbedNamesTheFirstLinkOffPinterestAsItsSource)
{
    // The first address in the description is on Pinterest itself. The one after it is not tried,
    // so the source stays the link of the pin.
    const std::optional<ImportedRecipe> pin = parsePinterestOEmbed(
        json(R"({"title": "Banana bread | Pinterest", "description": "Recipe: https://www.pinterest.com/pin/2/ and https://bakes.example/bread)."})"),
        u"https://www.pinterest.com/pin/1/"_s,
        std::nullopt);
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->sourceUrl(), u"https://www.pinterest.com/pin/1/"_s);
    // Now the first address leads off Pinterest and becomes the source, without the bracket and
    // full stop that follow it in the sentence.
    const std::optional<ImportedRecipe> offsite = parsePinterestOEmbed(
        json(R"({"title": "Banana bread", "description": "Get it at https://bakes.example/bread)."})"), u"https://www.pinterest.com/pin/1/"_s, std::nullopt);
    ASSERT_TRUE(offsite);
    EXPECT_EQ(offsite->sourceUrl(), u"https://bakes.example/bread"_s);
    // The answer yields no ingredients or steps; the caller gets a title and a source to follow.
    EXPECT_TRUE(offsite->ingredients().isEmpty() && offsite->instructions().isEmpty());
}

TEST(PlatformReaders, InstagramCaptionsAreCutOutOfTheirWrapper)
{
    // The caption is what stands between the quotes; the account name before them is dropped.
    EXPECT_EQ(instagramCaption(u"chef on Instagram: \"Pie night\""_s), u"Pie night"_s);
    // Curly quotes work too. The full stop inside them belongs to the caption, the one after them
    // does not.
    EXPECT_EQ(instagramCaption(u"12 likes - chef on March 3, 2024: \u201CSoup.\u201D."_s), u"Soup."_s);
    // Without the wrapper there is no result, so a caller can tell this from an empty caption.
    EXPECT_EQ(instagramCaption(u"no wrapper here"_s), std::nullopt);
}

} // namespace
} // namespace bw::webimport
