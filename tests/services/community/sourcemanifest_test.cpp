/*
 * Checks how a community source manifest is written as text and read back, how recipes get their
 * keys, and how published and local recipes are fingerprinted. Manifest cases compare decode()
 * with an expected value and with what was logged. The fingerprint tests share two JSON fixtures:
 * one holds recipes, the other the values expected for them. Published recipes are fingerprinted
 * straight from the parsed fixture, while local ones are first inserted into a database and read
 * from there. Both kinds are then edited to see which edits move the fingerprint.
 */
#include "app/services/community/sourcemanifest.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipetags.h"
#include "app/providers/databaseproviders.h"
#include "app/utils/json.h"
#include "tests/services/community/fixturerecipebody.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

const QString fixtures = QStringLiteral(BRINDLEWICK_COMMUNITY_FIXTURES_DIR);

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A fixture that
// fails to parse fails the test and yields a null Json, so the caller still runs on.
Json fixtureJson(const QString &name)
{
    JsonParseResult parsed = parseJson(test::readTestFile(fixtures + u'/' + name));
    EXPECT_TRUE(parsed.value) << parsed.error.toStdString();
    return parsed.value.value_or(Json());
}

// Keeps the fixture's order, which matters because the expected keys and fingerprints are matched
// to these recipes by index.
QList<CommunityRecipe> publicationRecipes()
{
    const Json fixture = fixtureJson(u"fingerprint_recipes.json"_s);
    QList<CommunityRecipe> recipes;
    for (const Json &recipe : fixture["publication"]) {
        recipes.append(CommunityRecipe::fromJson(recipe));
    }
    return recipes;
}

TEST(CommunityRecipeKeys, RepeatedTitlesCountUpAfterTrimmingAndLowerCasing)
{
    // The first title of a kind gets the bare key and later ones a number. " pasta " trims to a
    // second "pasta" and becomes "pasta#2"; "PASTA" is the third and becomes "pasta#3", the soup
    // in between not restarting the count.
    const QList<CommunityRecipe> recipes = { { .title = u"Pasta"_s }, { .title = u" pasta "_s }, { .title = u"Soup"_s }, { .title = u"PASTA"_s } };
    EXPECT_EQ(communityRecipeKeys(recipes), (QStringList { u"pasta"_s, u"pasta#2"_s, u"soup"_s, u"pasta#3"_s }));
}

TEST(CommunitySourceManifest, EncodesInItsKeyOrderAndLeavesOutWhatIsEmpty)
{
    // The version, the photo flag and the recipe object are written even when nothing was set. The
    // description, the photos on device and the missing photos disappear when empty.
    EXPECT_EQ((CommunitySourceManifest { .title = u"T"_s }).encode(), uR"({"v":1,"t":"T","img":true,"r":{}})"_s);

    // Soup stands before bread and b.jpg before a.jpg, so the expected text can tell an order that
    // was kept from one that was sorted. Bread has neither a local id nor a local fingerprint, and
    // its entry must then lack "id" and "l" instead of holding nulls.
    const CommunitySourceManifest full { .title = u"Soupes d'hiver"_s,
        .description = u"Für kalte Tage"_s,
        .photosWanted = false,
        .recipes = { { u"soup"_s, { .localId = u"cr_1"_s, .communityFingerprint = u"u1"_s, .localFingerprint = u"l1"_s } },
            { u"bread"_s, { .localId = std::nullopt, .communityFingerprint = u"u2"_s, .localFingerprint = std::nullopt } } },
        .photosOnDevice = { { u"b.jpg"_s, u"/p/b.jpg"_s }, { u"a.jpg"_s, u"/p/a.jpg"_s } },
        .missingPhotos = { { .key = u"soup"_s, .slot = -1, .serverPath = u"c.jpg"_s, .attempts = 0 },
            { .key = u"bread"_s, .slot = 2, .serverPath = u"d.jpg"_s, .attempts = 4 } } };
    const QString text = full.encode();
    // Recipes in the order written, photos on device sorted by server path.
    EXPECT_EQ(text,
        uR"({"v":1,"t":"Soupes d'hiver","d":"Für kalte Tage","img":false,"r":{"soup":{"id":"cr_1","u":"u1","l":"l1"},"bread":{"u":"u2"}},)"
        uR"("p":{"a.jpg":"/p/a.jpg","b.jpg":"/p/b.jpg"},"m":[["soup",-1,"c.jpg",0],["bread",2,"d.jpg",4]]})"_s);
    // The round trip ties both directions together: a change to what encode() writes needs the
    // matching change in decode().
    EXPECT_EQ(CommunitySourceManifest::decode(text), full);
}

struct DecodeCase
{
    const char *name;
    // Nothing here means no text at all, a separate case from an empty text.
    std::optional<QString> text;
    // Nothing when the manifest is unreadable.
    std::optional<CommunitySourceManifest> expected;
    // Not implied by an empty expected value: absent, empty and array texts give no manifest yet
    // log nothing, while broken JSON or a member of the wrong type does log.
    bool logged = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DecodeCase &decodeCase, std::ostream *out)
{
    *out << decodeCase.name;
}

class ManifestDecode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(ManifestDecode, ReadsWhatItCanAndNamesWhatItCannot)
{
    // Has to exist before decode() runs, so that the line written there falls within its lifetime.
    const test::DiagnosticCapture capture;
    EXPECT_EQ(CommunitySourceManifest::decode(GetParam().text), GetParam().expected);
    const QStringList lines = capture.linesOf(u"CommunityUpdates");
    if (GetParam().logged) {
        // Asserted and not just expected, since first() below needs a line to be there.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(u"[CommunityUpdates] bad manifest: "_s)) << lines.first().toStdString();
    } else {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    }
}

// Leaves the remaining members at their defaults, which is what the cases with null or absent
// members are compared with.
CommunitySourceManifest titled(const QString &title, QList<std::pair<QString, CommunityManifestRecipe>> recipes = {}, QList<CommunityMissingPhoto> missing = {})
{
    return { .title = title, .recipes = std::move(recipes), .missingPhotos = std::move(missing) };
}

// A wrong type in the title, the photo flag, a local id or a local fingerprint rejects the whole
// manifest. A recipe without a text "u", or a photo path that is not text, loses just that entry.
// Of the seven missing photos three stay: slot 2.0 reads as 2 and 1.9 is cut to 1, while absent
// attempts or the text "3" count as 0. A slot given as text, a list of two, a bare text and the
// slot 1e300, too large for an integer, are skipped.
INSTANTIATE_TEST_SUITE_P(Cases,
    ManifestDecode,
    ::testing::Values(DecodeCase { "absent", std::nullopt, std::nullopt },
        DecodeCase { "empty", u""_s, std::nullopt },
        DecodeCase { "emptyObject", u"{}"_s, titled(QString()) },
        DecodeCase { "array", u"[]"_s, std::nullopt },
        DecodeCase { "notJson", u"x"_s, std::nullopt, true },
        DecodeCase { "nullsTakeDefaults", uR"({"t":null,"d":null,"img":null,"r":null,"p":[],"m":{}})"_s, titled(QString()) },
        DecodeCase { "numberTitle", uR"({"t":5})"_s, std::nullopt, true },
        DecodeCase { "textPhotosWanted", uR"({"t":"T","img":"yes"})"_s, std::nullopt, true },
        DecodeCase { "numberLocalId", uR"({"t":"T","r":{"a":{"id":1,"u":"x"}}})"_s, std::nullopt, true },
        DecodeCase { "numberLocalFingerprint", uR"({"t":"T","r":{"a":{"u":"x","l":false}}})"_s, std::nullopt, true },
        DecodeCase { "entriesWithoutTextFingerprintSkipped",
            uR"({"t":"T","r":{"a":{"u":"x"},"b":{"id":"cr_b"},"c":{"u":3},"d":"u"}})"_s,
            titled(u"T"_s, { { u"a"_s, { .communityFingerprint = u"x"_s } } }) },
        DecodeCase { "photoFilesOfOtherKindsSkipped",
            uR"({"t":"T","p":{"a":"/f/a","b":2}})"_s,
            CommunitySourceManifest { .title = u"T"_s, .photosOnDevice = { { u"a"_s, u"/f/a"_s } } } },
        DecodeCase { "missingPhotos",
            uR"({"t":"T","m":[["k",2.0,"p"],["k",-1,"q",3],["k",1.9,"r","3"],["k","2","p"],["k",2],"k",["k",1e300,"p"]]})"_s,
            titled(u"T"_s,
                {},
                { { .key = u"k"_s, .slot = 2, .serverPath = u"p"_s, .attempts = 0 },
                    { .key = u"k"_s, .slot = -1, .serverPath = u"q"_s, .attempts = 3 },
                    { .key = u"k"_s, .slot = 1, .serverPath = u"r"_s, .attempts = 0 } }) }),
    [](const ::testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST(CommunityRecipeFingerprint, EqualsTheIndependentScriptsValues)
{
    const Json expected = fixtureJson(u"fingerprints.expected.json"_s);
    const QList<CommunityRecipe> recipes = publicationRecipes();
    const QStringList keys = communityRecipeKeys(recipes);
    // Stops on a different count, because the loop below reads both lists by the same index.
    ASSERT_EQ(qsizetype(expected["keys"].size()), keys.size());
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        EXPECT_EQ(keys.at(index), toQString(expected["keys"][index]));
        EXPECT_EQ(communityRecipeFingerprint(recipes.at(index), keys), toQString(expected["community"][index])) << "recipe " << index;
    }
}

// A change of the publication recipe, and whether the fingerprint must follow it.
struct CommunityChange
{
    const char *name;
    // Edits the copy it is given, leaving the list of recipes as it was.
    std::function<void(CommunityRecipe &)> change;
    bool changesFingerprint;
};

TEST(CommunityRecipeFingerprint, FollowsTheRecipeButNotItsLayout)
{
    const QList<CommunityRecipe> recipes = publicationRecipes();
    // Made once from the unedited recipes. None of the changes touches a title, so the keys stay
    // right and a different fingerprint can come from the edited recipe alone.
    const QStringList keys = communityRecipeKeys(recipes);
    const QString before = communityRecipeFingerprint(recipes.first(), keys);
    // The changes index into the first publication recipe, which therefore needs at least three
    // ingredients, two steps and one link. A step's duration and its photo's folder count here,
    // though they do not for local recipes.
    const CommunityChange changes[] = {
        { "tagsReordered", [](CommunityRecipe &r) { std::reverse(r.tags.begin(), r.tags.end()); }, false },
        { "blankTagAdded", [](CommunityRecipe &r) { r.tags.append(u" \t"_s); }, false },
        { "nameTrailingSpaces", [](CommunityRecipe &r) { r.ingredients[2].name += u"   "_s; }, false },
        { "linksReordered", [](CommunityRecipe &r) { std::reverse(r.recipeLinks.begin(), r.recipeLinks.end()); }, false },
        { "amount", [](CommunityRecipe &r) { r.ingredients[2].amount = u"900"_s; }, true },
        { "stepDuration", [](CommunityRecipe &r) { r.steps[0].durationMinutes = 3; }, true },
        { "stepPhotoFolder", [](CommunityRecipe &r) { r.steps[1].imagePath = u"other/simmer.jpg"_s; }, true },
        { "linkScale", [](CommunityRecipe &r) { r.recipeLinks[0].scale = 0.0312; }, true },
        { "tagAdded", [](CommunityRecipe &r) { r.tags.append(u"spicy"_s); }, true },
    };
    for (const CommunityChange &change : changes) {
        // A fresh copy per change keeps the edits from adding up.
        CommunityRecipe changed = recipes.first();
        change.change(changed);
        EXPECT_EQ(communityRecipeFingerprint(changed, keys) != before, change.changesFingerprint) << change.name;
    }
}

// GoogleTest makes a new object of this class for each test, so edits to the database in one test
// do not reach the next.
class LocalRecipeFingerprint : public ::testing::Test
{
protected:
    LocalRecipeFingerprint()
    {
        const Json fixture = fixtureJson(u"fingerprint_recipes.json"_s);
        // The cookbook goes in first because the recipes inserted after it name "cb" as theirs.
        // One transaction holds the whole fill, and a failure is reported below by EXPECT, as
        // ASSERT cannot be used in a constructor.
        const test::TaskOutcome<void> made = test::outcomeOf(databases.database().transaction([this, fixture](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Sauces"_s, .createdAt = clock.nowLocal() });
            for (const Json &local : fixture["local"]) {
                insertLocal(executor, local);
            }
        }));
        EXPECT_FALSE(made.failure) << test::failureText(made.failure);
    }

    void insertLocal(Executor &executor, const Json &local)
    {
        const Json &row = local["recipe"];
        const QString id = toQString(row["id"]);
        // A recipe marked "deleted" is still inserted, with the clock's time as its deletion time;
        // a missing mark counts as not deleted.
        RecipesTable::insert(executor,
            { .id = id,
                .cookbookId = u"cb"_s,
                .title = toQString(row["title"]),
                .description = stringAt(row, "description"),
                .servings = stringAt(row, "servings"),
                .prepTimeMinutes = integerAt(row, "prep_time_minutes"),
                .cookTimeMinutes = integerAt(row, "cook_time_minutes"),
                .sourceUrl = stringAt(row, "source_url"),
                .imagePath = stringAt(row, "image_path"),
                .courseId = stringAt(row, "course_id"),
                .categoryId = stringAt(row, "category_id"),
                .notes = stringAt(row, "notes"),
                .nutritionJson = stringAt(row, "nutrition_json"),
                .deletedAt = boolAt(row, "deleted").value_or(false) ? std::optional(clock.nowLocal()) : std::nullopt });
        insertFixtureRecipeBody(executor, id, local, [](const Json &step, std::string_view key) { return stringAt(step, key); });
        // The line a link names, deleted after the link was made.
        for (const Json &gone : memberOrNull(local, "deletedIngredients")) {
            // Must follow insertFixtureRecipeBody(), as there would be no line to delete before
            // it.
            executor.execute(u"DELETE FROM ingredients WHERE id = ?"_s, { toQString(gone) });
        }
    }

    // Gives nothing both for an unknown recipe and for a failed read, but a failed read also fails
    // the test.
    std::optional<QString> fingerprint(const QString &id)
    {
        test::TaskOutcome<std::optional<QString>> read = test::outcomeOf(localRecipeFingerprint(databases.database(), id));
        EXPECT_FALSE(read.failure) << test::failureText(read.failure);
        return read.value.value_or(std::nullopt);
    }

    // Takes a single statement. The ASSERT leaves this method alone, so after a failure the
    // calling test carries on.
    void change(const QString &sql)
    {
        const test::TaskOutcome<int> changed = test::outcomeOf(databases.database().run([sql](Executor &executor) { return executor.execute(sql); }));
        ASSERT_FALSE(changed.failure) << test::failureText(changed.failure);
    }

    // Declared before the providers, which are built from the clock and the folders: members are
    // initialised in this order and destroyed in reverse.
    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
};

TEST_F(LocalRecipeFingerprint, EqualsTheIndependentScriptsValuesTrashedRecipesIncluded)
{
    // Holds a copy of the "local" member. A reference would dangle, because the parsed fixture is
    // a temporary.
    const Json expected = fixtureJson(u"fingerprints.expected.json"_s)["local"];
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        EXPECT_EQ(fingerprint(QString::fromStdString(entry.key())), toQString(entry.value())) << entry.key();
    }
    EXPECT_EQ(fingerprint(u"loc_none"_s), std::nullopt);
}

TEST_F(LocalRecipeFingerprint, FollowsTheRecipeButNotItsLayout)
{
    const struct
    {
        const char *name;
        // May hold several statements parted by semicolons. The loop splits at each semicolon, so
        // a quoted value must not contain one.
        QString sql;
        // For a recipe photo the file name counts and the folder does not: moving
        // community_p_cover.jpg to /elsewhere keeps the fingerprint, renaming it to other.jpg
        // there changes it.
        bool changesFingerprint;
    } changes[] = {
        { "tagsStoredInAnotherOrder",
            u"DELETE FROM recipe_tags WHERE recipe_id = 'loc_sauce' AND tag_id = 'vegan';"
            " INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('loc_sauce', 'vegan')"_s,
            false },
        { "blankTag", u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES ('loc_sauce', '  ')"_s, false },
        { "nameTrailingSpaces", u"UPDATE ingredients SET name = name || '  ' WHERE id = 'li_oil'"_s, false },
        { "photoMovedToAnotherFolder", u"UPDATE recipes SET image_path = '/elsewhere/community_p_cover.jpg' WHERE id = 'loc_sauce'"_s, false },
        { "stepPhotoMoved", u"UPDATE steps SET image_path = '/mnt/simmer.jpg' WHERE id = 'ls_simmer'"_s, false },
        { "stepDuration", u"UPDATE steps SET duration_minutes = 45 WHERE id = 'ls_simmer'"_s, false },
        { "amount", u"UPDATE ingredients SET amount = '900' WHERE id = 'li_tomatoes'"_s, true },
        { "photoRenamed", u"UPDATE recipes SET image_path = '/elsewhere/other.jpg' WHERE id = 'loc_sauce'"_s, true },
        { "linkScale", u"UPDATE recipe_links SET scale = 0.5 WHERE ingredient_id = 'li_stock'"_s, true },
    };
    // Applied one after another, each compared with the fingerprint just before it.
    QString current = *fingerprint(u"loc_sauce"_s);
    for (const auto &edit : changes) {
        for (const QString &statement : edit.sql.split(u';')) {
            change(statement);
        }
        const std::optional<QString> after = fingerprint(u"loc_sauce"_s);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after != current, edit.changesFingerprint) << edit.name;
        // The edits stay in the database, so the baseline has to move along. Otherwise, once the
        // amount is 900, later edits would look like changes even if they had no effect.
        current = *after;
    }
}

} // namespace
} // namespace bw::community
