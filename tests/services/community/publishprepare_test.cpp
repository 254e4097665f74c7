/*
 * Checks what the pipeline makes of a library before anything is sent: payload, tags, photo list
 * and the hashes that tell whether content changed. Each test fills a real database and photo
 * folder, reads the recipes back through the DAO and prepares a request from them. Results are
 * compared with golden files or with small tables of cases. Temporary folder paths are swapped for
 * a fixed mark, so the golden files hold on every run. A counting file examiner shows how often
 * the hash looks at each photo.
 */
#include "app/services/community/publish/publishpipeline.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/services/community/fixturerecipebody.h"
#include "tests/services/community/publishingstack.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// The macro has to expand to a string literal; QStringLiteral is used because the _s suffix cannot
// be attached to a macro name.
const QString publishFixtures = QStringLiteral(BRINDLEWICK_COMMUNITY_FIXTURES_DIR);
// The local photo folder as the fixture and the golden payload write it.
const QString photoFolderMark = u"/PHOTOS"_s;

// A file that does not parse fails the test and yields a null Json, so the parse error is reported
// before any follow-up failure.
Json publishFixtureJson(const QString &name)
{
    JsonParseResult parsed = parseJson(test::readTestFile(publishFixtures + u'/' + name));
    EXPECT_TRUE(parsed.value) << parsed.error.toStdString();
    return parsed.value.value_or(Json());
}

// Keeps the order of the array, which matters because the tests compare whole lists.
QStringList textList(const Json &array)
{
    QStringList list;
    for (const Json &item : array) {
        list.append(toQString(item));
    }
    return list;
}

// Puts the recipes into one array before writing the bytes, so a comparison also covers their
// number and order.
QByteArray compactPayload(const QList<Json> &recipes)
{
    Json array = Json::array();
    for (const Json &recipe : recipes) {
        array.push_back(recipe);
    }
    return toJsonBytes(array);
}

// A recipe for the small cases: its tags by name, course and category, an optional photo.
struct SmallRecipe
{
    QString id;
    QStringList tags;
    // Course and category are ids as the recipe row stores them, not display names: the id "main"
    // ends up as the tag "main dish".
    std::optional<QString> course;
    std::optional<QString> category;
    std::optional<QString> imagePath;
};

// Preparation over a real library file, the photos real files with the length and time the test
// gives them, and a pipeline whose file examiner counts what it is asked.
class PublishPreparationTest : public ::testing::Test, protected PublishingStack
{
protected:
    PublishPreparationTest()
    {
        // Opening a QFile for writing does not create its directory, so this must come before the
        // first writePhoto.
        QDir().mkpath(photoFolder());
    }

    QString photoFolder() const
    {
        return folders.path(u"photos"_s);
    }

    // Turns a fixture reference into a real path: "/PHOTOS/step.jpg" becomes step.jpg in this
    // test's photo folder. Other references, such as web addresses, pass through unchanged.
    // portable() is the way back.
    QString local(const QString &reference) const
    {
        return reference.startsWith(photoFolderMark) ? photoFolder() + reference.mid(photoFolderMark.size()) : reference;
    }

    // A key without a value stays nullopt, so a recipe with no photo is not given an empty path.
    std::optional<QString> localAt(const Json &row, std::string_view key) const
    {
        const std::optional<QString> value = stringAt(row, key);
        return value ? std::optional(local(*value)) : std::nullopt;
    }

    // Length and modification time are set exactly because the content hash depends on the file's
    // facts. Calling it again with the same name replaces the file, which is how a test touches a
    // photo.
    QString writePhoto(const QString &name, qint64 bytes, qint64 modifiedMs) const
    {
        QFile file(photoFolder() + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        file.close();
        // The file is closed first so that no buffered write can change the time afterwards. It is
        // reopened as ReadWrite because WriteOnly alone would truncate it to zero bytes.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedMs), QFileDevice::FileModificationTime));
        return file.fileName();
    }

    // Runs the job in one transaction, so a failing insert leaves no half-filled library. The
    // ASSERT returns from this helper only; the calling test goes on.
    template<typename Job>
    void write(Job job)
    {
        const test::TaskOutcome<void> written = test::outcomeOf(databases.database().transaction(std::move(job)));
        ASSERT_FALSE(written.failure) << test::failureText(written.failure);
    }

    // The library, photo files and request of publish_cookbook.json.
    PrepareRequest loadFixture()
    {
        const Json fixture = publishFixtureJson(u"publish_cookbook.json"_s);
        for (const Json &photo : fixture["photos"]) {
            // Both numbers are dereferenced unchecked, so each photo in the fixture must carry
            // them.
            writePhoto(toQString(photo["name"]), *integerAt(photo, "bytes"), *integerAt(photo, "modifiedMs"));
        }
        // Cookbooks and tags go in before the recipes, whose rows refer to them.
        write([this, fixture](Executor &executor) {
            for (const Json &cookbook : fixture["cookbooks"]) {
                CookbooksTable::insert(executor, { .id = toQString(cookbook["id"]), .name = toQString(cookbook["name"]), .createdAt = clock.nowLocal() });
            }
            for (const Json &tag : fixture["tags"]) {
                TagsTable::insert(executor, { .id = toQString(tag["id"]), .name = toQString(tag["name"]) });
            }
            for (const Json &row : fixture["recipes"]) {
                insertRecipe(executor, row);
            }
        });
        const Json &asked = fixture["request"];
        PrepareRequest request;
        request.coverImagePath = localAt(asked, "coverImagePath");
        request.coverServerPath = stringAt(asked, "coverServerPath");
        request.includePhotos = *boolAt(asked, "includePhotos");
        request.includeNotes = *boolAt(asked, "includeNotes");
        request.kind = toQString(asked["kind"]);
        // Reads the recipes back from the database, so it has to follow the transaction above.
        // Their order is that of the request's id list, not of the inserts.
        request.recipes = recipes(textList(asked["recipes"]));
        request.sourceId = toQString(asked["sourceId"]);
        request.sourceName = stringAt(asked, "sourceName");
        request.title = toQString(asked["title"]);
        request.description = stringAt(asked, "description");
        request.tags = textList(asked["tags"]);
        return request;
    }

    void insertRecipe(Executor &executor, const Json &row) const
    {
        const QString id = toQString(row["id"]);
        RecipesTable::insert(executor,
            { .id = id,
                .cookbookId = toQString(row["cookbook_id"]),
                .title = toQString(row["title"]),
                .description = stringAt(row, "description"),
                .servings = stringAt(row, "servings"),
                .prepTimeMinutes = integerAt(row, "prep_time_minutes"),
                .cookTimeMinutes = integerAt(row, "cook_time_minutes"),
                .sourceUrl = stringAt(row, "source_url"),
                .imagePath = localAt(row, "image_path"),
                .imageServerPath = stringAt(row, "image_server_path"),
                .courseId = stringAt(row, "course_id"),
                .categoryId = stringAt(row, "category_id"),
                .notes = stringAt(row, "notes"),
                .nutritionJson = stringAt(row, "nutrition_json") });
        // Step photos go through the same path mapping as the recipe's own photo, or they would
        // point to a folder that does not exist.
        insertFixtureRecipeBody(executor, id, row, [this](const Json &step, std::string_view key) { return localAt(step, key); });
    }

    // Recipes of their own cookbook, each tag a tag row named as given.
    void insertSmall(const QList<SmallRecipe> &small)
    {
        // The cookbook id is always "cb", so this is meant to be called once per test, with all
        // recipes together.
        write([small, this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Small"_s, .createdAt = clock.nowLocal() });
            QStringList made;
            for (const SmallRecipe &recipe : small) {
                RecipesTable::insert(executor,
                    { .id = recipe.id,
                        .cookbookId = u"cb"_s,
                        .title = QString(u"Recipe "_s + recipe.id),
                        .imagePath = recipe.imagePath,
                        .courseId = recipe.course,
                        .categoryId = recipe.category });
                for (const QString &tag : recipe.tags) {
                    // The tag id is built from the name exactly as given, so "Quick" and "quick"
                    // become two rows and the merging is left to the preparation. A name shared by
                    // two recipes gets one row and two links.
                    const QString tagId = u"tag:"_s + tag;
                    if (!made.contains(tagId)) {
                        TagsTable::insert(executor, { .id = tagId, .name = tag });
                        made.append(tagId);
                    }
                    RecipeTagsTable::insert(executor, { .recipeId = recipe.id, .tagId = tagId });
                }
            }
        });
    }

    QList<Recipe> recipes(const QStringList &ids)
    {
        test::TaskOutcome<QList<Recipe>> read = test::outcomeOf(databases.database().run([ids](Executor &executor) {
            RecipeDao dao(executor);
            QList<Recipe> rows;
            for (const QString &id : ids) {
                // Every id must exist, since the result is dereferenced unchecked. The rows come
                // back in the order of the ids.
                rows.append(*dao.getRecipeById(id));
            }
            return rows;
        }));
        EXPECT_FALSE(read.failure) << test::failureText(read.failure);
        return read.value.value_or(QList<Recipe>());
    }

    // For cases that should succeed: a failure is reported and an empty PreparedPublish returned.
    // A test that expects a failure calls the pipeline itself.
    PreparedPublish prepare(PrepareRequest request)
    {
        test::TaskOutcome<PreparedPublish> prepared = test::outcomeOf(pipeline.prepare(std::move(request)));
        EXPECT_FALSE(prepared.failure) << test::failureText(prepared.failure);
        return prepared.value.value_or(PreparedPublish());
    }

    // The payload as sent, the local photo folder written as the fixture writes it.
    QByteArray portablePayload(const PreparedPublish &prepared) const
    {
        // The replacement works on the finished bytes, so it catches the folder wherever it
        // occurs, in recipes as well as steps.
        return compactPayload(prepared.recipes).replace(photoFolder().toUtf8(), photoFolderMark.toUtf8());
    }

    QString portable(const QString &reference) const
    {
        return reference.startsWith(photoFolder()) ? photoFolderMark + reference.mid(photoFolder().size()) : reference;
    }

    // Path -> how often the content hash examined it.
    std::shared_ptr<QHash<QString, int>> examined = std::make_shared<QHash<QString, int>>();
    // Upload, wait and local copy are left empty because these tests prepare and hash but never
    // run a publication. The examiner holds its own shared pointer to the counts, so examined must
    // be declared before the pipeline.
    CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [] { return QString(); },
        .upload = {},
        .wait = {},
        .localCopy = {},
        .examineFile =
            [examined = examined](const QString &path) {
                ++(*examined)[path];
                // Passes on to the real examiner, so counting does not alter the hash.
                return CommunityPublishPipeline::examinePhotoFile(path);
            } } };
};

TEST_F(PublishPreparationTest, ACookbookGivesThePayloadAndHashesOfTheSecondImplementation)
{
    const PrepareRequest request = loadFixture();
    const Json expected = publishFixtureJson(u"fingerprints.expected.json"_s)["publish"];
    // Taken after loadFixture, which sends database jobs of its own.
    const quint64 jobsBefore = databases.database().jobsSent();

    const PreparedPublish prepared = prepare(request);

    // Every read of the five recipes in one round trip.
    EXPECT_EQ(databases.database().jobsSent() - jobsBefore, 1u);
    EXPECT_TRUE(test::matchesGoldenBytes(portablePayload(prepared), publishFixtures + u"/publish_payload.json"_s));
    EXPECT_EQ(prepared.contentHash, toQString(expected["contentHash"]));
    EXPECT_EQ(prepared.sendHash(), toQString(expected["sendHash"]));
    EXPECT_EQ(prepared.tags, textList(expected["tags"]));
    EXPECT_EQ(prepared.tagsText, textList(expected["tags"]).join(u','));
    EXPECT_EQ(prepared.description, u"Warming bowls for cold nights."_s);
    EXPECT_EQ(prepared.sourceName, u"Winter Soups"_s);
    // The key joins the kind and the source id with a colon.
    EXPECT_EQ(prepared.sourceKey(), u"cookbook:cb_soups"_s);
    EXPECT_EQ(prepared.cover, photoFolder() + u"/cover.jpg"_s);
    QStringList photos;
    for (const QString &photo : prepared.photos) {
        // The prepared photos are real paths while the expected file uses the mark, so each is
        // translated before it is compared or looked up.
        photos.append(portable(photo));
        EXPECT_EQ(prepared.photoRecipes.value(photo), textList(expected["photoRecipes"][portable(photo).toStdString()])) << photo.toStdString();
    }
    EXPECT_EQ(photos, textList(expected["photos"]));
    // The cover is also the soup's photo: one look at the file for both.
    EXPECT_EQ(examined->value(photoFolder() + u"/cover.jpg"_s), 1);
    EXPECT_EQ(examined->value(photoFolder() + u"/step.jpg"_s), 1);
    // Preparing must not contact the server at all.
    EXPECT_TRUE(backend.requests().isEmpty());

    // The same request must give an equal result. The count is one again, not zero, so the file
    // facts are not carried over from one preparation to the next and a changed photo is noticed.
    examined->clear();
    const PreparedPublish again = prepare(request);
    EXPECT_EQ(again, prepared);
    EXPECT_EQ(again.sendHash(), prepared.sendHash());
    EXPECT_EQ(examined->value(photoFolder() + u"/cover.jpg"_s), 1);

    const test::TaskOutcome<QStringList> outside = test::outcomeOf(pipeline.externalSubRecipeIds(request.recipes));
    ASSERT_FALSE(outside.failure) << test::failureText(outside.failure);
    EXPECT_EQ(*outside.value, QStringList { u"r_chili"_s });
}

TEST_F(PublishPreparationTest, WithoutPhotosNothingIsListedOrExaminedAndTheReferencesStay)
{
    PrepareRequest request = loadFixture();
    request.includePhotos = false;

    const PreparedPublish prepared = prepare(request);

    EXPECT_TRUE(prepared.photos.isEmpty());
    EXPECT_TRUE(prepared.photoRecipes.isEmpty());
    // The golden payload is the same as with photos: the switch affects the photo list and the
    // hash, not the references inside the recipes.
    EXPECT_TRUE(test::matchesGoldenBytes(portablePayload(prepared), publishFixtures + u"/publish_payload.json"_s));
    EXPECT_EQ(prepared.contentHash, toQString(publishFixtureJson(u"fingerprints.expected.json"_s)["publish"]["contentHashWithoutPhotos"]));
    EXPECT_TRUE(examined->isEmpty());
}

TEST_F(PublishPreparationTest, TouchingAPhotoChangesTheHashOnlyWithPhotos)
{
    PrepareRequest request = loadFixture();
    // A copy that differs in the photo switch alone, so the two hashes react to the same file
    // change under otherwise equal conditions.
    PrepareRequest withoutPhotos = request;
    withoutPhotos.includePhotos = false;
    const QString withBefore = prepare(request).contentHash;
    const QString withoutBefore = prepare(withoutPhotos).contentHash;

    // Name and recipe rows stay as they were and the request is not read again, so only the facts
    // of the file can move the hash.
    writePhoto(u"step.jpg"_s, 2048, 1767312000456 + 1);

    EXPECT_NE(prepare(request).contentHash, withBefore);
    EXPECT_EQ(prepare(withoutPhotos).contentHash, withoutBefore);
}

TEST_F(PublishPreparationTest, ASingleRecipeHasNoSourceNameAndItsOwnPhotoAsCover)
{
    const QString photo = writePhoto(u"single.jpg"_s, 10, 1767225600000);
    insertSmall({ { .id = u"r1"_s, .tags = { u"Soup"_s }, .imagePath = photo } });
    PrepareRequest request;
    request.kind = u"recipe"_s;
    request.recipes = recipes({ u"r1"_s });
    request.sourceId = u"r1"_s;
    // Set on purpose: the preparation is expected to drop the name when the kind is a recipe.
    request.sourceName = u"Small"_s;
    request.coverImagePath = photo;
    request.title = u"Recipe r1"_s;

    const PreparedPublish prepared = prepare(request);

    EXPECT_EQ(prepared.sourceName, std::nullopt);
    EXPECT_EQ(prepared.cover, photo);
    EXPECT_EQ(prepared.photos, QStringList { photo });
    EXPECT_EQ(prepared.photoRecipes.value(photo), QStringList { u"Recipe r1"_s });
    // The hash has no cover of its own for a single recipe.
    EXPECT_EQ(prepared.contentHash, CommunityPublishPipeline::fingerprint(std::nullopt, true, prepared.recipes));
    // Shows that the cover argument does count in a fingerprint, so the equality above is not met
    // by chance.
    EXPECT_NE(prepared.contentHash, CommunityPublishPipeline::fingerprint(photo, true, prepared.recipes));
}

TEST_F(PublishPreparationTest, ARecipeWithoutTagsIsTaggedByItsBuiltInCourseAndCategory)
{
    // Ids that contain "_" and are not built in, such as "custom_course_1" and "cat_7", give no
    // tag, while "Brunch Ideas" is kept in lower case. The position in the table becomes the
    // recipe id, r0 to r4.
    const struct
    {
        const char *why;
        std::optional<QString> course;
        std::optional<QString> category;
        QStringList tags;
    } cases[] = {
        { "built-in course and category by their English names", u"main"_s, u"pasta"_s, { u"main dish"_s, u"pasta"_s } },
        { "a course of the user's own", u"custom_course_1"_s, std::nullopt, {} },
        { "a category equal to the course counts once", u"dessert"_s, u"dessert"_s, { u"dessert"_s } },
        { "an unknown id without \"_\" stands for itself", u"Brunch Ideas"_s, u"cat_7"_s, { u"brunch ideas"_s } },
        { "neither", std::nullopt, std::nullopt, {} },
    };
    QList<SmallRecipe> small;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        small.append({ .id = u"r%1"_s.arg(i), .course = cases[i].course, .category = cases[i].category });
    }
    insertSmall(small);
    PrepareRequest request;
    // Must list one id per case; a case added to the table without its id here fails the size
    // check below.
    request.recipes = recipes({ u"r0"_s, u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s });
    request.sourceId = u"cb"_s;
    request.title = u"Small"_s;

    const PreparedPublish prepared = prepare(request);

    // An ASSERT because the loop indexes the recipes by case number.
    ASSERT_EQ(prepared.recipes.size(), qsizetype(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(textList(prepared.recipes.at(i)["tags"]), cases[i].tags) << cases[i].why;
    }
}

TEST_F(PublishPreparationTest, ThePublicationKeepsFiveTags)
{
    // Trimmed and in lower case, quick counts three and zest two, while one to six count once
    // each, so the cut at five falls after "three". Zest is met before quick, so quick in front
    // shows that use outranks order.
    insertSmall({
        { .id = u"a"_s, .tags = { u"Zest"_s, u"  Quick "_s, u"one"_s } },
        { .id = u"b"_s, .tags = { u"quick"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s, u"six"_s } },
        { .id = u"c"_s, .tags = { u"ZEST"_s, u"QUICK"_s, u"   "_s } },
        { .id = u"d"_s },
    });
    PrepareRequest request;
    request.recipes = recipes({ u"a"_s, u"b"_s, u"c"_s });
    request.sourceId = u"cb"_s;
    request.title = u"Small"_s;

    // No caller tags: the most used first, ties in the order first met, blank ones dropped.
    PreparedPublish prepared = prepare(request);
    EXPECT_EQ(prepared.tags, (QStringList { u"quick"_s, u"zest"_s, u"one"_s, u"two"_s, u"three"_s }));
    EXPECT_EQ(prepared.tagsText, u"quick,zest,one,two,three"_s);
    // A recipe's own list is cut to five as it is, in the order the tags were given to it.
    EXPECT_EQ(textList(prepared.recipes.at(1)["tags"]), (QStringList { u"quick"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s }));

    // Tags given by the caller replace those gathered from the recipes and are cut from the end,
    // so "6" and "7" go.
    request.tags = { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s };
    prepared = prepare(request);
    EXPECT_EQ(prepared.tags, (QStringList { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s }));

    // Without caller tags, and with a recipe that has no tag, course or category, the list is
    // empty and the text is nullopt, not an empty string.
    request.tags = {};
    request.recipes = recipes({ u"d"_s });
    prepared = prepare(request);
    EXPECT_TRUE(prepared.tags.isEmpty());
    EXPECT_EQ(prepared.tagsText, std::nullopt);
}

TEST_F(PublishPreparationTest, PhotoToSendPrefersWhatCanBeSent)
{
    const QString here = writePhoto(u"here.jpg"_s, 4, 1767225600000);
    // Never written, so the path is local but has no file behind it.
    const QString gone = photoFolder() + u"/gone.jpg"_s;
    // The photo's own reference wins if it can be sent: an https address, a relative server path
    // or a file that exists. Otherwise the separate server path takes over, and with a leading
    // slash that one does not count either.
    const struct
    {
        const char *why;
        std::optional<QString> imagePath;
        std::optional<QString> serverPath;
        std::optional<QString> sent;
    } cases[] = {
        { "a server path as it is", u"u/p.jpg"_s, std::nullopt, u"u/p.jpg"_s },
        { "an https photo as it is", u"https://x/a.jpg"_s, u"u/p.jpg"_s, u"https://x/a.jpg"_s },
        { "an existing local file", here, u"u/p.jpg"_s, here },
        { "a missing file stands in for by its server path", gone, u"u/p.jpg"_s, u"u/p.jpg"_s },
        { "a missing file without one", gone, std::nullopt, std::nullopt },
        { "an http address is never sent", u"http://x"_s, std::nullopt, std::nullopt },
        { "an http address with a server path", u"http://x"_s, u"u/p.jpg"_s, u"u/p.jpg"_s },
        { "a server path that is none", std::nullopt, u"/u/p.jpg"_s, std::nullopt },
    };
    for (const auto &row : cases) {
        EXPECT_EQ(CommunityPublishPipeline::photoToSend(row.imagePath, row.serverPath), row.sent) << row.why;
    }
}

TEST_F(PublishPreparationTest, AReferenceIsExaminedOncePerHash)
{
    const QString shared = writePhoto(u"shared.jpg"_s, 30, 1767225600000);
    const Json step { { "sortOrder", 0 }, { "instruction", "Stir." }, { "imagePath", jsonString(shared) } };
    // With the cover, three recipe photos and three step photos, seven references point to one
    // file, and a single examination has to serve them all.
    QList<Json> payload;
    for (int i = 0; i < 3; ++i) {
        payload.append(Json { { "title", "R" }, { "imagePath", jsonString(shared) }, { "steps", Json::array({ step }) } });
    }
    int examinations = 0;
    const PhotoFileExaminer counting = [&examinations](const QString &path) {
        ++examinations;
        return CommunityPublishPipeline::examinePhotoFile(path);
    };

    const QString hash = CommunityPublishPipeline::fingerprint(shared, true, payload, counting);

    EXPECT_EQ(examinations, 1);
    EXPECT_EQ(CommunityPublishPipeline::fingerprint(shared, true, payload, counting), hash);
    // The second call looks at the file once more, so the sharing lasts for one fingerprint only.
    EXPECT_EQ(examinations, 2);
    // A file that cannot be read is a missing photo, not a failure, known by its name alone.
    const PhotoFileExaminer unreadable = [](const QString &) -> std::optional<PhotoFileFacts> { return std::nullopt; };
    const QString missing = CommunityPublishPipeline::fingerprint(shared, true, payload, unreadable);
    EXPECT_NE(missing, hash);
    // Same file name in another folder. The hash can match only if the folder plays no part for a
    // photo that cannot be read.
    const QString elsewhere = u"/elsewhere/shared.jpg"_s;
    QList<Json> moved = payload;
    // Recipe, step and cover must all move together, or the old path would still be in one of the
    // hashed places.
    for (Json &recipe : moved) {
        recipe["imagePath"] = jsonString(elsewhere);
        recipe["steps"][0]["imagePath"] = jsonString(elsewhere);
    }
    EXPECT_EQ(CommunityPublishPipeline::fingerprint(elsewhere, true, moved, unreadable), missing);
}

TEST_F(PublishPreparationTest, ADatabaseErrorEndsThePreparation)
{
    // The fixture needs an open database, so it is loaded before the close.
    const PrepareRequest request = loadFixture();
    databases.database().close();

    // Calls the pipeline directly, since the prepare helper would report the expected failure as
    // an error of the test.
    const test::TaskOutcome<PreparedPublish> prepared = test::outcomeOf(pipeline.prepare(request));

    // The failure must arrive with its own type, not just as some failure, so a caller can tell a
    // database error from others.
    EXPECT_TRUE(prepared.failureAs<DatabaseError>());
}

} // namespace
} // namespace bw::community
