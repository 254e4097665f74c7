/*
 * Turns literal JSON into community records and checks the result or the error text. Each test
 * hands parsed input to a static fromJson reader: a member of the wrong kind throws
 * CommunityReadError, whose text starts with the path of that member, while many absent members
 * take defaults. Other tests cover values worked out from a record, such as the size label and the
 * seven-day window, and the conversion of a shared recipe with its linked recipes into one list.
 * Readers and rules that need the current time get a FakeClock, so fallback dates can be compared
 * exactly.
 */
#include "app/services/community/communityrecords.h"
#include "app/services/community/recipesaver.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Expects well-formed JSON: the faults tested in this file lie in the kinds and presence of
// members, not in the syntax.
Json parsed(const char *text)
{
    return Json::parse(text);
}

TEST(CommunityRecipeRead, AFullRecipeReadsEveryMemberAndAnEmptyOneTakesTheDefaults)
{
    const CommunityRecipe full = CommunityRecipe::fromJson(parsed(R"({
        "id": "r1", "title": "Soup", "description": "Warm", "servings": "4-6", "prepTimeMinutes": 10,
        "cookTimeMinutes": 30, "sourceUrl": "https://example.org/soup", "imagePath": "community/a.jpg",
        "categoryId": "soups", "courseId": "main", "rating": 4, "notes": "Salt late", "nutritionJson": "{}",
        "ingredients": [{"sortOrder": 1, "amount": "2", "unit": "l", "name": "stock", "notes": null}],
        "steps": [{"sortOrder": 3, "instruction": "Boil", "durationMinutes": 5, "imagePath": "community/s.jpg"}],
        "tags": ["vegan", 4, 4.5], "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 1}],
        "cookCount": 7.9
    })"));
    EXPECT_EQ(full.id, u"r1"_s);
    EXPECT_EQ(full.servings, u"4-6"_s);
    EXPECT_EQ(
        full.ingredients, (QList<CommunityIngredient> { { .sortOrder = 1, .amount = u"2"_s, .unit = u"l"_s, .name = u"stock"_s, .notes = std::nullopt } }));
    EXPECT_EQ(full.steps,
        (QList<CommunityStep> {
            { .sortOrder = 3, .instruction = u"Boil"_s, .durationMinutes = 5, .imagePath = u"community/s.jpg"_s, .notes = std::nullopt } }));
    // A number among the tags is accepted and turned into text, 4 to "4" and 4.5 to "4.5". A list
    // in the same place fails the read, as the next test shows.
    EXPECT_EQ(full.tags, (QStringList { u"vegan"_s, u"4"_s, u"4.5"_s }));
    // The link in the literal names no scale, so the 1.0 here is the default.
    EXPECT_EQ(full.recipeLinks, (QList<CommunityRecipeLink> { { .ingredientIndex = 0, .linkedRecipeIndex = 1, .scale = 1.0 } }));
    // The count 7.9 is cut to 7, not rounded to 8. This leniency belongs to the count: for
    // prepTimeMinutes even 5.0 is refused.
    EXPECT_EQ(full.cookCount, 7);

    const CommunityRecipe empty = CommunityRecipe::fromJson(Json::object());
    // Ties the reader's defaults to those of the struct, so that changing one without the other
    // shows up. The title is then checked as a literal, because this equality would still hold if
    // both changed together.
    EXPECT_EQ(empty, CommunityRecipe {});
    EXPECT_EQ(empty.title, u"Untitled"_s);
}

TEST(CommunityRecipeRead, AMemberOfTheWrongKindFailsTheWholeRead)
{
    struct Case
    {
        const char *name;
        const char *json;
        // How the error text must begin: the path from the root "recipe", with list positions
        // counted from 0.
        const char *named;
    };
    // In [{"name": "a"}, 3] the number is the second element, so the path ends in ingredients[1].
    // The minutes 9999999999 are a whole number but exceed the 2147483647 of a 32-bit int, so
    // range is checked as well as kind. A document that is a list has no member to blame and is
    // named by the root alone.
    const QList<Case> cases = {
        { "servings as a number", R"({"servings": 4})", "recipe.servings" },
        { "a fraction for whole minutes", R"({"prepTimeMinutes": 5.0})", "recipe.prepTimeMinutes" },
        { "a title that is an object", R"({"title": {}})", "recipe.title" },
        { "ingredients that are a text", R"({"ingredients": "salt"})", "recipe.ingredients" },
        { "an ingredient that is no object", R"({"ingredients": [{"name": "a"}, 3]})", "recipe.ingredients[1]" },
        { "a step's instruction as a number", R"({"steps": [{"instruction": 1}]})", "recipe.steps[0].instruction" },
        { "a link's scale as a text", R"({"recipeLinks": [{"scale": "2"}]})", "recipe.recipeLinks[0].scale" },
        { "a tag that is a list", R"({"tags": [["a"]]})", "recipe.tags[0]" },
        { "minutes beyond an int", R"({"cookTimeMinutes": 9999999999})", "recipe.cookTimeMinutes" },
        { "no object at all", R"([])", "recipe" },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        try {
            (void)CommunityRecipe::fromJson(parsed(test.json));
            // Reached only if nothing was thrown, which would mean that the wrong kind had been
            // accepted.
            ADD_FAILURE() << "read";
        } catch (const CommunityReadError &error) {
            // Compares the path alone and leaves the wording after it free; whole error texts are
            // pinned in TheFirstFaultOfAnAnswerIsNamedByItsPath.
            EXPECT_TRUE(std::string(error.what()).starts_with(test.named)) << error.what();
        }
    }
}

// Reads the answer with the reader; the error's text, or "" when it read.
template<typename Read>
std::string readingError(const char *json, Read read)
{
    try {
        (void)read(parsed(json));
    } catch (const CommunityReadError &error) {
        return error.what();
    }
    // An empty text stands for a successful read, so a table row that expects an error fails on
    // the comparison instead of passing unnoticed.
    return {};
}

TEST(CommunityRecordsRead, TheFirstFaultOfAnAnswerIsNamedByItsPath)
{
    FakeClock clock(1'700'000'000'000);
    // The detail and own-publication readers also need a clock for fallback dates. Wrapping each
    // reader in a lambda that takes the JSON alone lets one table hold all of them.
    const auto detail = [&](const Json &json) { return CommunityDetail::fromJson(json, clock); };
    const auto myPublication = [&](const Json &json) { return MyPublication::fromJson(json, clock); };
    const auto listItem = [](const Json &json) { return CommunityListItem::fromJson(json); };
    const auto feedItem = [](const Json &json) { return CommunityRecipeFeedItem::fromJson(json); };
    const auto feed = [](const Json &json) { return CommunityFeedResult::fromJson(json); };
    const auto profile = [](const Json &json) { return CreatorProfile::fromJson(json); };
    const auto followed = [](const Json &json) { return FollowedCreator::fromJson(json); };
    const auto tag = [](const Json &json) { return CommunityTagItem::fromJson(json); };
    // Spliced into rows whose fault lies elsewhere, so that the publisher is in order and the row
    // has just one fault to report.
    const char *const publisher = R"("publisher": {"id": "u1"})";
    const struct
    {
        std::string json;
        // Each lambda above has a type of its own; std::function gives the rows a common one.
        std::function<void(const Json &)> read;
        // The full text: path, colon and reason. In the first row the two empty recipes read as
        // defaults and the number under servings is in the third, hence recipes[2]. The path is
        // relative to the document given, so it starts at recipes here and at user.memberSince for
        // a profile.
        const char *error;
    } cases[] = {
        { std::string(R"({"id": "p", "title": "T", )") + publisher + R"(, "recipes": [{}, {}, {"servings": 4}]})",
            detail,
            "recipes[2].servings: expected text, found number" },
        { std::string(R"({"id": "p", "title": "T", "recipeCount": 5.0, )") + publisher + "}", detail, "recipeCount: expected whole number, found real number" },
        { std::string(R"({"id": "p", "title": "T", "totalImageBytes": 1e300, )") + publisher + "}", detail, "totalImageBytes: the number is out of range" },
        { std::string(R"({"id": "p", "title": "T", "downloadCount": "9", )") + publisher + "}", detail, "downloadCount: expected whole number, found text" },
        { R"({"id": "p", "title": "T"})", detail, "publisher: missing" },
        { R"({"id": "p", "title": "T", "publisher": []})", listItem, "publisher: expected object, found list" },
        { R"({"id": "p", "title": "T", "publisher": {"name": "N"}})", listItem, "publisher.id: missing" },
        { std::string(R"({"id": "p", "title": "T", "imageCount": true, )") + publisher + "}", listItem, "imageCount: expected whole number, found flag" },
        { std::string(R"({"title": "T", )") + publisher + "}", listItem, "id: missing" },
        { R"({"page": 1})", feed, "publications: missing" },
        { R"({"publications": [3]})", feed, "publications[0]: expected object, found number" },
        { R"({"publications": [], "totalPages": 2.5})", feed, "totalPages: expected whole number, found real number" },
        { R"({"tags": ["a", true]})", feedItem, "tags[1]: expected text or number, found flag" },
        { R"({"servings": [4]})", feedItem, "servings: expected text or number, found list" },
        { R"({"cookbook": {"publisher": {"avatarUrl": 3}}})", feedItem, "cookbook.publisher.avatarUrl: expected text, found number" },
        { R"({"cookbook": "p1"})", feedItem, "cookbook: expected object, found text" },
        { R"({"id": "m", "title": "T", "isRemoved": "no"})", myPublication, "isRemoved: expected flag, found text" },
        { R"({"displayName": "Quick"})", tag, "tagName: missing" },
        { R"({"tagName": "quick", "isCurated": 1})", tag, "isCurated: expected flag, found number" },
        { R"({"user": {"id": "u"}, "stats": {}})", profile, "user.memberSince: missing" },
        { R"({"user": {"id": "u", "memberSince": "yesterday"}, "stats": {}})", profile, "user.memberSince: not a date: yesterday" },
        { R"({"user": {"id": "u", "memberSince": "2024-01-02T03:04:05Z"}})", profile, "stats: missing" },
        { R"({"user": {"id": "u", "memberSince": "2024-01-02T03:04:05Z"}, "stats": {"averageRating": "4"}})",
            profile,
            "stats.averageRating: expected number, found text" },
        { R"({"id": "c", "latestPublication": {"title": "T"}})", followed, "latestPublication.id: missing" },
        { R"({"id": "c", "followedAt": 5})", followed, "followedAt: expected text, found number" },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(readingError(row.json.c_str(), row.read), row.error);
    }
}

// A feed item is more lenient than a full recipe: servings may be a number or a flag here, where
// CommunityRecipe refuses a number. The text must look as a person would write it, so 4.0 loses
// its fraction and 1e21 is written out with all its zeros instead of an exponent.
TEST(CommunityRecordsRead, NumbersOfATextFieldKeepTheirPlainDecimalForm)
{
    const struct
    {
        const char *servings;
        // Empty for a JSON null, which counts as absent and not as the text "null".
        std::optional<QString> expected;
    } cases[] = {
        { "4", u"4"_s },
        { "4.5", u"4.5"_s },
        { "4.0", u"4"_s },
        { "0.1", u"0.1"_s },
        { "-3", u"-3"_s },
        { "1e21", u"1000000000000000000000"_s },
        { "\"4-6\"", u"4-6"_s },
        { "null", std::nullopt },
        { "true", u"true"_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.servings);
        // The value goes in unquoted, so the parser sees 4 and 4.0 as different kinds of number. A
        // row that means a text brings its own quotes.
        const std::string json = std::string(R"({"servings": )") + row.servings + "}";
        const CommunityRecipeFeedItem item = CommunityRecipeFeedItem::fromJson(parsed(json.c_str()));
        EXPECT_EQ(item.servings, row.expected);
    }
    EXPECT_EQ(CommunityRecipeFeedItem::fromJson(parsed(R"({"tags": ["quick", 2, 2.25]})")).tags, (QStringList { u"quick"_s, u"2"_s, u"2.25"_s }));
}

TEST(CommunityRecordsRead, AbsentMembersTakeTheirDefaults)
{
    FakeClock clock(1'700'000'000'000);
    const CommunityDetail detail
        = CommunityDetail::fromJson(parsed(R"({"id": "p", "title": "T", "publisher": {"id": "u"}, "createdAt": "soon", "tags": " , a,, b , "})"), clock);
    EXPECT_EQ(detail.kind, u"cookbook"_s);
    EXPECT_FALSE(detail.isSingleRecipe());
    // The text "soon" is of the right kind, so it causes no error although it is no date. A date
    // the record must have then becomes the clock's time, while an optional one stays empty, as
    // bare.createdAt and mine.updatedAt show below.
    EXPECT_EQ(detail.createdAt.toMSecsSinceEpoch(), clock.nowMillis());
    // The text " , a,, b , " splits at its commas into blank, a, empty, b and blank. Each piece is
    // trimmed and the empty ones are dropped, which leaves a and b.
    EXPECT_EQ(detail.tagList(), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_FALSE(detail.version);
    EXPECT_TRUE(CommunityDetail {}.tagList().isEmpty());

    // The comparison respects letter case: "Recipe" is not "recipe" and so does not count as a
    // single recipe.
    for (const auto &[kind, single] : { std::pair { "recipe", true }, std::pair { "Recipe", false }, std::pair { "cookbook", false } }) {
        const std::string json = std::string(R"({"id": "p", "title": "T", "publisher": {"id": "u"}, "kind": ")") + kind + "\"}";
        EXPECT_EQ(CommunityListItem::fromJson(parsed(json.c_str())).isSingleRecipe(), single) << kind;
    }

    const CommunityRecipeFeedItem bare = CommunityRecipeFeedItem::fromJson(parsed(R"({"createdAt": "soon"})"));
    EXPECT_EQ(bare.cookbook, (CommunityRecipeCookbookInfo { .id = {}, .title = {}, .publisherName = u"Unknown"_s, .kind = u"cookbook"_s }));
    EXPECT_EQ(bare.title, u"Untitled"_s);
    EXPECT_FALSE(bare.createdAt);

    const CommunityRecipeFeedResult page = CommunityRecipeFeedResult::fromJson(parsed(R"({"recipes": []})"));
    // Even an empty result has one page, so the defaults are page 1 of 1 with a total of 0.
    EXPECT_EQ(std::tuple(page.page, page.total, page.totalPages), std::tuple(1, 0, 1));

    EXPECT_EQ(CommunityTagItem::fromJson(parsed(R"({"tagName": "one pot"})")).displayName, u"one pot"_s);
    // A latestPublication that is a text is treated as absent. An object without an id in the same
    // place is an error, as the path table above shows.
    EXPECT_EQ(FollowedCreator::fromJson(parsed(R"({"id": "c", "latestPublication": "p1"})")), (FollowedCreator { .id = u"c"_s, .name = u"Unknown"_s }));

    const MyPublication mine = MyPublication::fromJson(parsed(R"({"id": "m", "title": "T", "updatedAt": "later"})"), clock);
    EXPECT_EQ(mine.status, u"published"_s);
    EXPECT_EQ(mine.createdAt.toMSecsSinceEpoch(), clock.nowMillis());
    EXPECT_FALSE(mine.updatedAt);
}

// The publisher comes from the profile's user for each publication. The first one names somebody
// else and is overridden; the second names nobody and still reads.
TEST(CommunityRecordsRead, AProfilesPublicationsCarryItsUserAsPublisher)
{
    const CreatorProfile profile = CreatorProfile::fromJson(parsed(R"({
        "user": {"id": "u1", "name": "Ana", "memberSince": "2024-01-02T03:04:05.250Z"},
        "stats": {"followerCount": 3, "totalCookbooks": 1},
        "publications": [{"id": "p", "title": "T", "publisher": {"id": "someone else"}}, {"id": "q", "title": "U"}],
        "isFollowing": true
    })"));
    EXPECT_EQ(profile.memberSince, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 250), Qt::UTC));
    EXPECT_EQ(profile.followerCount, 3);
    EXPECT_TRUE(profile.isFollowing);
    ASSERT_EQ(profile.publications.size(), 2);
    for (const CommunityListItem &publication : profile.publications) {
        EXPECT_EQ(publication.publisher, (CommunityPublisher { .id = u"u1"_s, .name = u"Ana"_s }));
    }
}

TEST(CommunityRecordsRead, DatesAreReadLenientlyToTheMillisecond)
{
    // The instant that the full timestamps must reach: 12:00 at +02:00 is 10:00 UTC. A fraction
    // with nine digits is cut after the third, so .123456789 adds 123 ms. A date without a time
    // means the start of that day in local time, not in UTC.
    const QDateTime tenUtc(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    const struct
    {
        const char *text;
        QDateTime expected;
    } cases[] = {
        { "2024-05-01T10:00:00Z", tenUtc },
        { "2024-05-01T10:00:00.000Z", tenUtc },
        { "2024-05-01 10:00:00Z", tenUtc },
        { "2024-05-01T12:00:00+02:00", tenUtc },
        { "2024-05-01T10:00:00.123456789Z", tenUtc.addMSecs(123) },
        { "2024-05-01", QDate(2024, 5, 1).startOfDay() },
        { "soon", QDateTime() },
        { "", QDateTime() },
        { "2024-13-01", QDateTime() },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text);
        const QDateTime read = readCommunityDate(QString::fromLatin1(row.text));
        EXPECT_EQ(read.isValid(), row.expected.isValid());
        // An invalid date has no instant worth comparing, so for those rows agreement on validity
        // is the whole check.
        if (row.expected.isValid()) {
            EXPECT_EQ(read.toMSecsSinceEpoch(), row.expected.toMSecsSinceEpoch());
        }
    }
}

// The unit is chosen from the bytes before rounding: 1048575 is one byte short of a megabyte and
// shows as ~1024 KB, not ~1.0 MB. Halves go up: 512 / 1024 = 0.5 gives 1, while 300 / 1024 is
// about 0.29 and gives 0. In megabytes 1101005 is just over 1.05 and gives 1.1. Zero and negative
// sizes count as no images.
TEST(CommunityRecordsDerived, TheDownloadSizeLabelRoundsHalvesUp)
{
    const struct
    {
        qint64 bytes;
        const char *label;
    } cases[] = {
        { -5, "Text only" },
        { 0, "Text only" },
        { 1, "~0 KB" },
        { 300, "~0 KB" },
        { 512, "~1 KB" },
        { 1'536, "~2 KB" },
        { 1'048'575, "~1024 KB" },
        { 1'048'576, "~1.0 MB" },
        { 1'101'005, "~1.1 MB" },
        { 10 * 1'048'576 - 1, "~10.0 MB" },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(CommunityDetail { .totalImageBytes = row.bytes }.downloadSizeLabel(), QString::fromLatin1(row.label));
    }
}

TEST(CommunityRecordsDerived, NewThisWeekIsSevenDaysToTheMicrosecond)
{
    const QDateTime created(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    // The qint64 makes the product run in 64 bits; 604,800,000,000 microseconds do not fit into an
    // int.
    constexpr qint64 week = qint64(7) * 24 * 3600 * 1'000'000;
    const struct
    {
        const char *why;
        std::optional<QDateTime> createdAt;
        // In microseconds because the boundary rows lie one microsecond apart: seven days exactly
        // is still new, one more is not. In whole milliseconds both would read the same.
        qint64 nowMicros;
        bool isNew;
    } cases[] = {
        { "exactly seven days", created, created.toMSecsSinceEpoch() * 1000 + week, true },
        { "a microsecond later", created, created.toMSecsSinceEpoch() * 1000 + week + 1, false },
        { "in the future", created, created.toMSecsSinceEpoch() * 1000 - 1000, true },
        { "no date", std::nullopt, created.toMSecsSinceEpoch() * 1000, false },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        FakeClock clock;
        clock.setMicros(row.nowMicros);
        EXPECT_EQ(CommunityRecipeFeedItem { .createdAt = row.createdAt }.isNewThisWeek(clock), row.isNew);
    }
}

// The share's recipe with what it names: the order of the answer, the links found by name.
TEST(SharedRecipeAsCommunity, LinkedRecipesComeFirstThenTheNamedOnesAndLinksFollowIngredientNames)
{
    // The entry "main" has the id of the shared recipe itself and must not appear a second time.
    // The element that is no object is passed over without an error.
    const Json others = parsed(R"([
        {"id": "main", "title": "Soup again"},
        {"id": "bread", "title": "Bread"},
        {"id": "oil", "title": "Chili oil"},
        "not an object"
    ])");
    const Json recipe = parsed(R"({
        "id": "main", "title": "Soup", "cookCount": 12,
        "ingredients": [{"name": "Water"}, {"name": "  Vegetable STOCK "}, {"name": "bread"}],
        "recipeLinks": [{"ingredientIndex": 2, "linkedRecipeIndex": 0, "scale": 2}],
        "linkedRecipes": [{"id": "stock", "title": "Stock"}, 5],
        "links": [
            {"subId": "stock", "ingredientName": "vegetable stock"},
            {"subId": "bread", "ingredientName": "Bread "},
            {"subId": "bread", "ingredientName": "water"},
            {"subId": "main", "ingredientName": "water"},
            {"subId": "oil", "ingredientName": "chili oil"},
            {"subId": "gone", "ingredientName": "water"},
            {"subId": "stock"},
            {"subId": "stock", "ingredientName": "  "},
            "not an object"
        ]
    })");
    // Links found by name point to positions in this answer: Soup 0, Stock 1, Untitled 2, Bread 3,
    // Chili oil 4. The stock link therefore joins ingredient 1 to recipe 1, and the two bread
    // links join ingredients 2 and 0 to recipe 3. Chili oil is included although no ingredient
    // matches its link.
    const QList<CommunityRecipe> answer = sharedRecipeAsCommunity(recipe, QList<Json>(others.begin(), others.end()));
    QStringList titles;
    for (const CommunityRecipe &one : answer) {
        titles.append(one.title);
    }
    // The bad element of "linkedRecipes" counts as an empty recipe; "bread" and "oil" are named, once each.
    EXPECT_EQ(titles, (QStringList { u"Soup"_s, u"Stock"_s, u"Untitled"_s, u"Bread"_s, u"Chili oil"_s }));
    // The 12 cooks in the share's JSON are not carried over into the converted recipe.
    EXPECT_EQ(answer.first().cookCount, 0);
    // Its own link stays first; a name matches trimmed and letter case aside; the link to itself,
    // to a recipe not in the share, without a name and to an unmatched name ("chili oil") are left out.
    EXPECT_EQ(answer.first().recipeLinks,
        (QList<CommunityRecipeLink> { { .ingredientIndex = 2, .linkedRecipeIndex = 0, .scale = 2.0 },
            { .ingredientIndex = 1, .linkedRecipeIndex = 1, .scale = 1.0 },
            { .ingredientIndex = 2, .linkedRecipeIndex = 3, .scale = 1.0 },
            { .ingredientIndex = 0, .linkedRecipeIndex = 3, .scale = 1.0 } }));
}

// Marks where leniency ends: a link without a name is skipped, but a name of the wrong kind
// throws. In the first row the link's "x" names no recipe of the share, so the name's kind matters
// even for a link that leads nowhere.
TEST(SharedRecipeAsCommunity, AnIngredientNameOfTheWrongKindOrABadLinkedRecipeFailsTheConversion)
{
    struct Case
    {
        const char *name;
        const char *recipe;
    };
    const QList<Case> cases = {
        { "a number as the ingredient name", R"({"links": [{"subId": "x", "ingredientName": 3}]})" },
        { "a linked recipe with a number as servings", R"({"linkedRecipes": [{"servings": 2}]})" },
        { "the recipe's own member of the wrong kind", R"({"steps": {}})" },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_THROW((void)sharedRecipeAsCommunity(parsed(test.recipe), {}), CommunityReadError);
    }
}

} // namespace
} // namespace bw::community
