/*
 * Feeds stored pages and literal strings to the readers that turn YouTube, TikTok and Instagram
 * answers into recipe text, and pins what comes out. For YouTube the path runs from the player
 * JSON inside a watch page, through the page's texts and caption track, to the caption lines.
 * Usable text then goes either through parseVideoText to a recipe or through VideoImportResult to
 * labelled text for an AI. Readers report a page they cannot use by a null optional, an empty
 * string or a VideoImportException, and the tests keep these three answers apart. The link
 * constants and small helpers at the top are shared, while the tests keep no state between them.
 */
#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/video/videorecipeimporter.h"
#include "app/utils/json.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::reading_test {
namespace {

// EXPECT_TRUE is used because the ASSERT macros need a function returning void. A file that cannot
// be opened is therefore recorded as a failure, and the test goes on with an empty string.
QString fixture(const char *name)
{
    QFile file(QStringLiteral(BRINDLEWICK_VIDEO_FIXTURES_DIR "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

const VideoLink YoutubeLink(VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
const VideoLink TiktokLink(VideoPlatform::tiktok, u"7234567890"_s, u"https://www.tiktok.com/@cook/video/7234567890"_s);
const VideoLink InstagramLink(VideoPlatform::instagram, u"CxAbc12"_s, u"https://www.instagram.com/reel/CxAbc12/"_s);

// Turns a thrown import failure into a value that can be compared. An empty optional means that
// read returned normally; an exception of another type passes through and fails the test in
// GoogleTest.
template<typename Read>
std::optional<VideoImportException> failureOf(Read read)
{
    try {
        read();
    } catch (const VideoImportException &failure) {
        return failure;
    }
    return std::nullopt;
}

// The JSON goes into the script as it stands, without escaping, so a caller can pass malformed or
// oddly shaped objects. The semicolon after it ends the assignment as on a watch page.
QString playerPage(const QString &playerJson)
{
    return u"<html><script>var ytInitialPlayerResponse = "_s + playerJson + u";</script></html>"_s;
}

TEST(YoutubePlayerResponse, TakesTheFirstCompleteCandidate)
{
    const std::optional<Json> player = VideoRecipeImporter::youtubePlayerResponse(fixture("watch-cut-then-complete.html"));
    ASSERT_TRUE(player);
    EXPECT_EQ(stringAt((*player)["videoDetails"], "videoId"), u"dQw4w9WgXcQ"_s);

    // The description holds braces inside quoted text and an escaped quote after a backslash. A
    // scan that counted those braces, or took the escaped quote for the end of the string, would
    // cut the object in the wrong place.
    const QString tricky = fixture("watch-tricky-strings.html");
    const std::optional<Json> braces = VideoRecipeImporter::youtubePlayerResponse(tricky);
    ASSERT_TRUE(braces);
    EXPECT_EQ(stringAt((*braces)["videoDetails"], "title"), u"Curly {braces} and \"quotes\""_s);
    EXPECT_EQ(stringAt((*braces)["videoDetails"], "shortDescription"), u"Use the \"}\" key; then close: }}} and open {{{ again \\\" still text"_s);
    EXPECT_FALSE(braces->contains("contents"));
    // The search text is an equals sign, a blank and a brace, so adding 2 gives the index of the
    // opening brace, where jsonObjectEnd has to start.
    const qsizetype open = tricky.indexOf(u"= {"_s) + 2;
    // The result is the index of the closing brace itself, not the position after it.
    EXPECT_EQ(VideoRecipeImporter::jsonObjectEnd(tricky, open), tricky.indexOf(u"};var ytInitialData"_s));
    // Two objects open, but one of the two closing braces lies inside a string. The depth goes 1,
    // 2, 1 and never returns to 0, so the answer is -1.
    EXPECT_EQ(VideoRecipeImporter::jsonObjectEnd(u"{\"a\": {\"b\": \"}\"}"_s, 0), -1);

    EXPECT_EQ(VideoRecipeImporter::youtubePlayerResponse(fixture("watch-error.html")), std::nullopt);
    // The braces balance here, yet tru is no JSON value. Finding the end of an object is not
    // enough; the candidate must also parse.
    EXPECT_EQ(VideoRecipeImporter::youtubePlayerResponse(u"var ytInitialPlayerResponse = {\"a\": tru};"_s), std::nullopt);
}

TEST(YoutubeWatchPage, ReadsTheVideosTextsTrimmedWithTheWidestThumbnail)
{
    const YoutubeWatchPage page = VideoRecipeImporter::youtubeWatchPage(YoutubeLink, fixture("watch-cut-then-complete.html"));
    EXPECT_EQ(page.text.link(), YoutubeLink);
    EXPECT_EQ(page.text.title(), u"Crispy Chickpea Salad | Easy Lunch"_s);
    EXPECT_EQ(page.text.author(), u"Green Kitchen"_s);
    EXPECT_TRUE(page.text.description().startsWith(u"Lunch in 30 minutes."_s));
    EXPECT_TRUE(page.text.description().endsWith(u"#vegan"_s));
    EXPECT_EQ(page.text.thumbnailUrl(), u"https://i.ytimg.com/vi/dQw4w9WgXcQ/maxresdefault.jpg"_s);
    // Reading the page leaves the captions unset; the track is looked up from playerResponse as a
    // separate step.
    EXPECT_EQ(page.text.captions(), std::nullopt);

    // Unusable fields do not make the page fail. A blank title and a numeric author become empty
    // optionals, a null description becomes an empty string, and without a listed thumbnail the
    // address is built from the video id in the link. The missing playabilityStatus is no obstacle
    // either.
    const YoutubeWatchPage bare = VideoRecipeImporter::youtubeWatchPage(
        YoutubeLink, playerPage(uR"({"videoDetails": {"title": "  ", "author": 7, "shortDescription": null}, "microformat": {"x": 1}})"_s));
    EXPECT_EQ(bare.text.thumbnailUrl(), u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s);
    EXPECT_EQ(bare.text.title(), std::nullopt);
    EXPECT_EQ(bare.text.author(), std::nullopt);
    EXPECT_EQ(bare.text.description(), QString());
}

TEST(YoutubeWatchPage, PagesWithoutAPlayableVideoSayWhy)
{
    struct Case
    {
        QString page;
        VideoImportFailure failure;
    };
    // The last two rows differ in shape. An object whose status is BOT_GUARD gives rateLimited,
    // while a playabilityStatus that is itself a string mentioning a bot gives unavailable.
    const Case cases[] = {
        { fixture("watch-consent.html"), VideoImportFailure::blocked },
        { fixture("watch-error.html"), VideoImportFailure::unreadable },
        { fixture("watch-bot-check.html"), VideoImportFailure::rateLimited },
        { fixture("watch-unplayable.html"), VideoImportFailure::unavailable },
        { playerPage(uR"({"playabilityStatus": {"status": "BOT_GUARD"}})"_s), VideoImportFailure::rateLimited },
        { playerPage(uR"({"playabilityStatus": "Sign in, bot", "videoDetails": []})"_s), VideoImportFailure::unavailable },
    };
    for (const Case &expected : cases) {
        const std::optional<VideoImportException> failure = failureOf([&] { (void)VideoRecipeImporter::youtubeWatchPage(YoutubeLink, expected.page); });
        // ASSERT ends the test here because the next line dereferences the optional. The page is
        // cut to 80 characters to keep the failure message readable.
        ASSERT_TRUE(failure) << expected.page.left(80).toStdString();
        EXPECT_EQ(*failure, VideoImportException(expected.failure, VideoPlatform::youtube)) << failure->toString().toStdString();
    }
}

TEST(YoutubeCaptionTrack, PrefersWrittenCaptionsOnYoutubeOverHttpsInJson3)
{
    const YoutubeWatchPage page = VideoRecipeImporter::youtubeWatchPage(YoutubeLink, fixture("watch-cut-then-complete.html"));
    EXPECT_EQ(
        VideoRecipeImporter::youtubeCaptionTrack(page.playerResponse), u"https://www.youtube.com/api/timedtext?v=dQw4w9WgXcQ&lang=en&name=Cook&fmt=json3"_s);

    // Builds the smallest player response with one caption track. Indexing a missing key creates
    // it, so the nested objects appear through the assignment.
    const auto trackOf = [](const QString &baseUrl) {
        Json player = Json::object();
        player["captions"]["playerCaptionsTracklistRenderer"]["captionTracks"] = Json::array({ Json::object({ { "baseUrl", baseUrl.toStdString() } }) });
        return VideoRecipeImporter::youtubeCaptionTrack(player);
    };
    // The fmt value is replaced where it stands, so the order of the other parameters stays and
    // the repeated tlang is kept twice.
    EXPECT_EQ(trackOf(u"https://www.youtube.com/api/timedtext?fmt=srv3&lang=en&tlang=de&tlang=fr"_s),
        u"https://www.youtube.com/api/timedtext?fmt=json3&lang=en&tlang=de&tlang=fr"_s);
    // Of two fmt parameters the first becomes json3 and the second goes, leaving one. The bare
    // host without www is accepted as well.
    EXPECT_EQ(trackOf(u"https://youtube.com/api/timedtext?fmt=srv1&v=x&fmt=vtt"_s), u"https://youtube.com/api/timedtext?fmt=json3&v=x"_s);
    EXPECT_EQ(trackOf(u"http://www.youtube.com/api/timedtext?lang=en"_s), std::nullopt);
    EXPECT_EQ(trackOf(u"https://captions.example.com/api/timedtext?lang=en"_s), std::nullopt);
    // This host ends in the letters youtube.com but is another domain, so comparing the end of the
    // host name as plain text would wrongly accept it.
    EXPECT_EQ(trackOf(u"https://notyoutube.com/api/timedtext?lang=en"_s), std::nullopt);
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionTrack(Json::object()), std::nullopt);
}

TEST(YoutubeCaptionLines, ReadsJson3AndTimedTextWithoutSoundCues)
{
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(fixture("captions.json3")), u"Add the flour\nthen two eggs"_s);
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(fixture("captions.xml")),
        u"I'm adding salt & pepper\n(a very long bracketed remark that goes on)\nstir gently"_s);
    // JSON that breaks off, or whose events are not a list as in the next check, gives an empty
    // string and no exception.
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(u"  {\"events\": [{\"segs\": [{\"utf8\": \"cut"_s), QString());
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(u"{\"events\": {}}"_s), QString());
    // Sound cues go in round and square brackets, with or without inner blanks. The escaped b
    // element survives as text, which requires tags to be removed before entities are decoded; the
    // other way round it would vanish as a tag.
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(u"<p t=\"1\">(Laughs)</p><p>[ Applause ]</p><p>&lt;b&gt;</p>"_s), u"<b>"_s);
    // A bracketed cue is a sound only up to 30 characters inside its brackets.
    const QString thirty = QString(30, u'x');
    // The first cue has exactly 30 characters inside and is dropped. The added y makes 31, so the
    // second stays, brackets included.
    EXPECT_EQ(VideoRecipeImporter::youtubeCaptionLines(u"<text>["_s + thirty + u"]</text><text>["_s + thirty + u"y]</text>"_s), u"["_s + thirty + u"y]"_s);
}

// Mixes ingredient lines with emoji markers, a chapter time, a link and hashtags, so that one text
// exercises each kind of stripping. The suffix on the last piece applies to the whole joined
// literal.
const QString RecipeDescription = u"Crispy chickpea salad\n"
                                  u"Ingredients:\n"
                                  u"🥚 2 eggs\n"
                                  u"👉 1 can chickpeas, drained\n"
                                  u"▶ 2 tbsp olive oil\n"
                                  u"1 tsp smoked paprika\n"
                                  u"0:45 Roasting the chickpeas\n"
                                  u"Full recipe: https://example.com/salad\n"
                                  u"Instructions:\n"
                                  u"1. Toss the chickpeas with the oil and paprika.\n"
                                  u"2. Roast for 25 minutes and serve with the eggs.\n"
                                  u"#salad #vegan"_s;

TEST(ParseVideoText, StripsDecorationsChaptersAndLinksBeforeTheRecipeBuilder)
{
    const std::optional<ImportedRecipe> recipe = RecipeImportEngine::parseVideoText(RecipeDescription, std::nullopt, u"Chickpea Salad | YouTube #vegan"_s);
    ASSERT_TRUE(recipe);
    // The title comes from the third argument, without the site name after the bar and without the
    // hashtag.
    EXPECT_EQ(recipe->title(), u"Chickpea Salad"_s);
    EXPECT_EQ(recipe->ingredients(), (QStringList { u"2 eggs"_s, u"1 can chickpeas, drained"_s, u"2 tbsp olive oil"_s, u"1 tsp smoked paprika"_s }));
    for (const QString &step : recipe->instructions()) {
        EXPECT_FALSE(step.contains(u"://"_s) || step.contains(u"0:45"_s)) << step.toStdString();
    }
    EXPECT_EQ(recipe->suggestedCategory(), u"salad"_s);
}

// The video's title is the third argument and the fallback the second. With neither, and no title
// line in the text, the result is the fixed word Recipe. A video title made of hashtags alone
// counts as none, so the first line of the text is taken.
TEST(ParseVideoText, TitlesComeFromTheVideoTheTextOrTheFallback)
{
    const QString untitled = u"Ingredients:\n2 cups flour\n1 cup sugar\n3 eggs\nInstructions:\nMix and bake for 30 minutes."_s;
    EXPECT_EQ(RecipeImportEngine::parseVideoText(untitled, u"TikTok recipe"_s, std::nullopt)->title(), u"TikTok recipe"_s);
    EXPECT_EQ(RecipeImportEngine::parseVideoText(untitled, std::nullopt, std::nullopt)->title(), u"Recipe"_s);
    const QString titled = u"Lemon drizzle cake for Sunday\n\n"_s + untitled;
    EXPECT_EQ(RecipeImportEngine::parseVideoText(titled, std::nullopt, u"#baking #cake"_s)->title(), u"Lemon drizzle cake for Sunday"_s);

    // Steps without ingredients are not a recipe, even when a title is given.
    EXPECT_EQ(RecipeImportEngine::parseVideoText(u"Steps:\n1. Preheat the oven.\n2. Bake the bread for an hour.\n3. Let it cool."_s, std::nullopt, u"Bread"_s),
        std::nullopt);
    // A link, a chapter and a hashtag are each stripped, so nothing is left to build from.
    EXPECT_EQ(RecipeImportEngine::parseVideoText(u"https://example.com/a\n0:00 Intro\n#food"_s, std::nullopt, std::nullopt), std::nullopt);
}

TEST(InstagramPostText, ReadsTheLongerCaptionAndTheAuthor)
{
    const std::optional<webimport::InstagramPost> described = RecipeImportEngine::instagramPostText(fixture("instagram-description.html"));
    ASSERT_TRUE(described);
    EXPECT_EQ(described->author, u"Maya Cooks"_s);
    EXPECT_TRUE(described->caption.startsWith(u"Lemon pasta 🍋\nIngredients:"_s));
    EXPECT_TRUE(described->caption.endsWith(u"#lemon"_s)) << described->caption.toStdString();
    EXPECT_EQ(described->picture, u"https://scontent.cdninstagram.com/v/lemon.jpg"_s);

    const std::optional<webimport::InstagramPost> titled = RecipeImportEngine::instagramPostText(fixture("instagram-title.html"));
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->author, u"Sam Bakes"_s);
    EXPECT_TRUE(titled->caption.startsWith(u"Banana bread\nIngredients:"_s));
    EXPECT_TRUE(titled->caption.endsWith(u"55 minutes."_s)) << titled->caption.toStdString();

    EXPECT_EQ(RecipeImportEngine::instagramPostText(fixture("instagram-login.html")), std::nullopt);
    // Having an og:description is not enough: this one yields no post.
    EXPECT_EQ(RecipeImportEngine::instagramPostText(u"<meta property=\"og:description\" content=\"Just a photo\">"_s), std::nullopt);
}

TEST(TiktokVideoText, ReadsTheOEmbedAnswer)
{
    const VideoText text = VideoRecipeImporter::tiktokVideoText(TiktokLink, fixture("tiktok-recipe.json"));
    EXPECT_EQ(text.author(), u"noodlequeen"_s);
    EXPECT_EQ(text.title(), std::nullopt);
    EXPECT_EQ(text.thumbnailUrl(), u"https://p16-sign.tiktokcdn-us.com/obj/cover.jpeg"_s);
    EXPECT_TRUE(text.description().startsWith(u"Garlic butter noodles"_s));

    // The title in the answer is what becomes the description. With code 0 a blank one is an empty
    // description, not a failure.
    EXPECT_EQ(VideoRecipeImporter::tiktokVideoText(TiktokLink, u"{\"code\": 0, \"title\": \"  \"}"_s).description(), QString());
    struct Case
    {
        QString body;
        VideoImportFailure failure;
    };
    // A nonzero code means unavailable, while a body that is no JSON, or is JSON but not an
    // object, means unreadable.
    const Case cases[] = {
        { fixture("tiktok-error.json"), VideoImportFailure::unavailable },
        { u"{\"code\": 10204, \"title\": null}"_s, VideoImportFailure::unavailable },
        { u"<html>Too many requests</html>"_s, VideoImportFailure::unreadable },
        { u"[1, 2]"_s, VideoImportFailure::unreadable },
    };
    for (const Case &expected : cases) {
        const std::optional<VideoImportException> failure = failureOf([&] { (void)VideoRecipeImporter::tiktokVideoText(TiktokLink, expected.body); });
        ASSERT_TRUE(failure) << expected.body.toStdString();
        EXPECT_EQ(*failure, VideoImportException(expected.failure, VideoPlatform::tiktok));
    }
}

TEST(InstagramVideoText, APageWithoutCaptionIsBlocked)
{
    const VideoText text = VideoRecipeImporter::instagramVideoText(InstagramLink, fixture("instagram-description.html"));
    EXPECT_EQ(text.author(), u"Maya Cooks"_s);
    EXPECT_EQ(text.thumbnailUrl(), u"https://scontent.cdninstagram.com/v/lemon.jpg"_s);
    // The same login page gives instagramPostText an empty optional; here that becomes an
    // exception of kind blocked. The lambda needs no captures because what it uses has namespace
    // scope.
    const std::optional<VideoImportException> failure
        = failureOf([] { (void)VideoRecipeImporter::instagramVideoText(InstagramLink, fixture("instagram-login.html")); });
    // An empty optional never equals a value, so this also fails when nothing was thrown.
    EXPECT_EQ(failure, VideoImportException(VideoImportFailure::blocked, VideoPlatform::instagram));
}

TEST(VideoImportResult, TextForAiLabelsEachTextAndCutsLongCaptions)
{
    // The blank author leaves out the By line, and the text is trimmed. The heading depends on the
    // platform: Caption here, Description for YouTube below.
    const VideoText tiktok(TiktokLink, std::nullopt, u"  "_s, std::nullopt, u"  Sunday noodles  "_s);
    EXPECT_EQ(VideoImportResult(tiktok).textForAi(), u"Link: https://www.tiktok.com/@cook/video/7234567890\n\nCaption:\nSunday noodles"_s);

    const VideoText youtube(YoutubeLink, u" Pancakes "_s, u"Chef"_s, std::nullopt, u"Fluffy."_s, u" Whisk the eggs. "_s);
    EXPECT_EQ(VideoImportResult(youtube).textForAi(),
        u"Title: Pancakes\nBy: Chef\nLink: https://www.youtube.com/watch?v=dQw4w9WgXcQ\n\nDescription:\nFluffy.\n\n"
        u"Captions (what is said in the video):\nWhisk the eggs."_s);

    // The cut at 20,000 units would split the pair that starts at 19,999.
    const QString captions = QString(19'999, u'a') + u"🥚"_s + QString(100, u'b');
    const QString forAi = VideoImportResult(youtube.withCaptions(captions)).textForAi();
    // The egg takes units 19,999 and 20,000, so the cut moves back by one and drops it whole. The
    // leading newline shows that the run of a's is the entire caption text.
    EXPECT_TRUE(forAi.endsWith(u'\n' + QString(19'999, u'a'))) << forAi.right(20).toStdString();
    // Without a pair at the border the cut keeps the full 20,000. No label or other text here
    // contains a j, so the count covers the captions alone.
    EXPECT_EQ(VideoImportResult(youtube.withCaptions(QString(25'000, u'j'))).textForAi().count(u'j'), 20'000);
}

TEST(VideoImportResult, HasTextForAiFromFortyCharacters)
{
    const auto withTexts = [](const QString &description, const std::optional<QString> &captions) {
        return VideoImportResult(VideoText(YoutubeLink, std::nullopt, std::nullopt, std::nullopt, description, captions)).hasTextForAi();
    };
    // 30 and 10 characters make exactly 40; the two leading blanks are not counted.
    EXPECT_TRUE(withTexts(QString(30, u'd'), u"  "_s + QString(10, u'c')));
    // 30 and 9 make 39, and no separator is counted to reach 40. The link is longer than 40
    // characters by itself, so it does not count either.
    EXPECT_FALSE(withTexts(QString(30, u'd'), QString(9, u'c')));
    EXPECT_FALSE(withTexts(u"  "_s + QString(39, u'd') + u"  "_s, std::nullopt));
    EXPECT_TRUE(withTexts(QString(40, u'd'), std::nullopt));
}

// The numeric values are pinned as well as the names, so inserting or moving an enumerator before
// the end fails here.
TEST(VideoImportFailure, KindsKeepTheirPositionsAndTextForms)
{
    const VideoImportFailure order[] = { VideoImportFailure::notAVideo,
        VideoImportFailure::unavailable,
        VideoImportFailure::rateLimited,
        VideoImportFailure::offline,
        VideoImportFailure::timedOut,
        VideoImportFailure::blocked,
        VideoImportFailure::unreadable };
    for (int position = 0; position < 7; ++position) {
        EXPECT_EQ(static_cast<int>(order[position]), position);
    }
    EXPECT_EQ(VideoImportException(VideoImportFailure::blocked, VideoPlatform::tiktok).toString(), u"VideoImportException(blocked, tiktok)"_s);
    EXPECT_EQ(VideoImportCancelled().toString(), u"VideoImportCancelled"_s);
    ImportCancellation token;
    int emitted = 0;
    // A connection without a context object calls the lambda directly in the emitting thread, so
    // the counter is current once the signal has been emitted.
    QObject::connect(&token, &ImportCancellation::cancelled, [&emitted] { ++emitted; });
    EXPECT_FALSE(token.isCancelled());
    token.cancel();
    // Cancelling again is allowed and changes nothing: the signal is emitted once.
    token.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(emitted, 1);
}

} // namespace
} // namespace bw::reading_test
