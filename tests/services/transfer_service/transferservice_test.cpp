/*
 * Runs the transfer service against a fake backend, from collecting the library to merging it on
 * another device. A TransferDevice bundles one device's database, account, clock and folders with
 * the service, and BackendFixture supplies the backend that the devices of a test share. Sending
 * goes from the library through the size cap and the photo question to an upload that returns a
 * code; claiming goes from the code through the download and a copy kept on disk to the merge.
 * Scripted merges isolate the service, while the last tests use the program's own merge and
 * compare database rows.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/services/account/authservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/syncservice.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/transferroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/librarydump.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"
#include "tests/support/transfer/transferdevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::transfer {
namespace {

using test::FakeBackend;
using test::Fault;
using test::LoggedRequest;
using test::outcomeOf;

// 2026-12-19 15:04:05.123 UTC.
constexpr qint64 startMillis = 1797692645123;
// The fake clock and the kept copy's age count in microseconds, whereas startMillis and the
// bundle's times are in milliseconds; 3,600 s times 1,000,000 gives this hour.
constexpr qint64 hourMicros = 3'600'000'000;

QDateTime at(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
}

// One device's transfer as the program builds it, against the fake backend, with a merge the test
// scripts or the program's own.
struct TransferDevice : test::TransferDeviceBase
{
    // Scripted: the merge and the pantry's document answer what the test sets. Program: the transfer
    // merge into the library and a pantry store of the device's own, as the program has them.
    enum class Merging { Scripted, Program };

    // The long default time limit keeps slow machines from failing ordinary tests; the tests that
    // let a request stall pass 800 ms instead. In Program mode the service gets the real pantry
    // store and an empty pantry reader, in Scripted mode the reverse.
    explicit TransferDevice(FakeBackend &backend, std::chrono::milliseconds requestTimeout = std::chrono::seconds(120), Merging merging = Merging::Scripted)
        : TransferDeviceBase(backend, startMillis)
        , service(programmed(transferDependencies(
                                 requestTimeout,
                                 merging == Merging::Program ? &pantryStore : nullptr,
                                 merging == Merging::Program ? std::function<QCoro::Task<Json>()> {} : [this]() -> QCoro::Task<Json> {
                                     // Thrown inside a coroutine, the error travels in the task
                                     // and surfaces where the service awaits the pantry, as a
                                     // failing store's would.
                                     if (!pantry) {
                                         throw std::runtime_error("The pantry could not be read");
                                     }
                                     // A copy: the task's result is moved out of what it returns.
                                     Json document = *pantry;
                                     co_return document;
                                 }),
              merging))
    {
        mergeAnswer = { .importedCount = 3 };
        // Called from the constructor's body, because the base class is built before the service
        // member exists and could not pass it on itself.
        openLibrary(service);
    }

    // Works on the dependencies before the service is built from them, and is static because it
    // needs nothing of the half-built device. Clearing the merge leaves the service to the
    // program's own one instead of the scripted answer.
    static TransferService::Dependencies programmed(TransferService::Dependencies dependencies, Merging merging)
    {
        if (merging == Merging::Program) {
            dependencies.merge = {};
        }
        return dependencies;
    }

    // Blocks the test until the database has finished the job, with the event loop running
    // meanwhile, and returns whatever the job returns. Tests can therefore read or write rows in
    // one line between two steps of the service.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    [[nodiscard]] QString keptFile(const QString &name) const
    {
        return folders.folders().support + u'/' + name;
    }

    // Needs the library file and the text file together, so a false answer means that at least one
    // is gone. The start-up test looks at each file by itself for that reason.
    [[nodiscard]] bool hasKeptBundle() const
    {
        return QFile::exists(keptFile(u"transfer_bundle.json"_s)) && QFile::exists(keptFile(u"transfer_bundle.txt"_s));
    }

    // Builds the callback that the service asks when photos do not fit. It records the number left
    // out, lets beforeAnswer change the world, and only then answers. It captures the device,
    // which must outlive the send; an empty "asked" list afterwards proves that no question was
    // put.
    TransferService::AskAboutPhotos answering(bool answer)
    {
        return [this, answer](int leftOut) -> QCoro::Task<bool> {
            asked.append(leftOut);
            if (beforeAnswer) {
                beforeAnswer();
            }
            co_return answer;
        };
    }

    PantryService pantryStore { preferences, clock };
    // Read anew for each bundle in Scripted mode. Without a value the reader throws, which stands
    // for a pantry that cannot be loaded.
    std::optional<Json> pantry = Json { { "items", Json::array() }, { "basics", Json::array() } };
    QList<int> asked;
    std::function<void()> beforeAnswer;
    // Declared last on purpose: members are built in order, so the pantry store and the values the
    // callbacks read exist before the service, and they are destroyed after it.
    TransferService service;
};

struct BackendFixture : ::testing::Test
{
    BackendFixture()
    {
        // The server starts at the same instant as the devices' clocks, so expiry times in the
        // answers can be compared with startMillis exactly.
        backend.setServerTime(at(startMillis));
    }

    // The bundle the last upload carried.
    [[nodiscard]] Json uploaded() const
    {
        const QList<LoggedRequest> uploads = backend.requestsTo("POST", u"/v1/transfer/create");
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here and the next line returns a null document, so that last() is not called on an empty
        // list.
        EXPECT_FALSE(uploads.isEmpty());
        return uploads.isEmpty() || !uploads.last().json ? Json() : *uploads.last().json;
    }

    FakeBackend backend;
};

// Gives the keys in the order the document holds them. Comparing the result with a list therefore
// checks the order of the fields as well as their presence.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &[key, value] : object.items()) {
        keys.append(QString::fromStdString(key));
    }
    return keys;
}

// Empty both when nothing failed and when the failure is of another type, so callers assert the
// result before they look into it.
std::optional<TransferException> transferFailure(const std::exception_ptr &failure)
{
    return test::exceptionAs<TransferException>(failure);
}

// --- The bundle ---

using TransferBundle = BackendFixture;

TEST_F(TransferBundle, HoldsTheLibraryInItsOrderWithUtcTimes)
{
    TransferDevice device(backend);
    device.signIn(backend);
    const QString cover = device.photo(u"cover.jpg"_s, 10);
    device.run([&](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"c1"_s, .name = u"Mine"_s, .imagePath = cover, .createdAt = at(startMillis) });
        CookbooksTable::insert(executor, { .id = u"cloud"_s, .name = u"Cloud"_s, .imagePath = u"u1/cover.jpg"_s, .createdAt = at(startMillis) });
        RecipesTable::insert(
            executor, { .id = u"r1"_s, .cookbookId = u"c1"_s, .title = u"Soup"_s, .createdAt = at(startMillis), .updatedAt = at(startMillis) });
        RecipesTable::insert(
            executor, { .id = u"r2"_s, .cookbookId = u"c1"_s, .title = u"Bread"_s, .createdAt = at(startMillis), .updatedAt = at(startMillis) });
        // The ingredient with the higher sort order goes in first. Only a bundle sorted by
        // sortOrder puts i1 in front, which the checks on "ingredients" below rely on.
        IngredientsTable::insert(executor, { .id = u"i2"_s, .recipeId = u"r1"_s, .sortOrder = 2, .name = u"salt"_s });
        IngredientsTable::insert(executor, { .id = u"i1"_s, .recipeId = u"r1"_s, .sortOrder = 1, .name = u"water"_s });
        StepsTable::insert(executor, { .id = u"s1"_s, .recipeId = u"r1"_s, .sortOrder = 0, .instruction = u"Boil"_s });
        TagsTable::insert(executor, { .id = u"t1"_s, .name = u"Quick"_s, .createdAt = at(startMillis) });
        RecipeTagsTable::insert(executor, { .recipeId = u"r1"_s, .tagId = u"t1"_s });
        RecipeLinksTable::insert(executor, { .sourceRecipeId = u"r1"_s, .ingredientId = u"i1"_s, .linkedRecipeId = u"r2"_s, .scale = 1.0 });
        SyncJournal::touch(executor, JournalEntity::tags, u"t1"_s);
        MealPlansTable::insert(executor,
            { .id = u"m1"_s,
                .date = at(startMillis),
                .mealType = u"Dinner"_s,
                .recipeId = u"r1"_s,
                .createdAt = at(startMillis),
                .updatedAt = at(startMillis) });
    });
    ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);

    const Json bundle = uploaded();
    EXPECT_EQ(keysOf(bundle), (QStringList { u"data"_s, u"displayName"_s, u"email"_s }));
    EXPECT_EQ(bundle["displayName"], "Ada");
    const Json &data = bundle["data"];
    EXPECT_EQ(keysOf(data),
        (QStringList { u"cookbooks"_s,
            u"recipes"_s,
            u"categories"_s,
            u"customCategories"_s,
            u"customCourses"_s,
            u"tags"_s,
            u"mealPlans"_s,
            u"shoppingLists"_s,
            u"shoppingListItems"_s,
            u"shoppingCategories"_s,
            u"pantry"_s }));
    Json recipe;
    // The recipe is looked up by its id, since the library also holds others and its position
    // among them is not what matters here.
    for (const Json &entry : data["recipes"]) {
        if (entry["id"] == "r1") {
            recipe = entry;
        }
    }
    ASSERT_TRUE(recipe.is_object());
    EXPECT_EQ(keysOf(recipe),
        (QStringList { u"id"_s,
            u"cookbookId"_s,
            u"title"_s,
            u"description"_s,
            u"servings"_s,
            u"prepTimeMinutes"_s,
            u"cookTimeMinutes"_s,
            u"sourceUrl"_s,
            u"imagePath"_s,
            u"courseId"_s,
            u"categoryId"_s,
            u"rating"_s,
            u"notes"_s,
            u"nutritionJson"_s,
            u"isFavorite"_s,
            u"isPinned"_s,
            u"deletedAt"_s,
            u"lastViewedAt"_s,
            u"createdAt"_s,
            u"updatedAt"_s,
            u"imageBase64"_s,
            u"ingredients"_s,
            u"steps"_s,
            u"recipeTags"_s,
            u"sourceLinks"_s }));
    // The row was made at 15:04:05.123 and comes out as .000: the library keeps whole seconds, and
    // the bundle still writes three fraction digits.
    EXPECT_EQ(recipe["createdAt"], "2026-12-19T15:04:05.000Z");
    EXPECT_EQ(recipe["ingredients"][0]["id"], "i1");
    EXPECT_EQ(recipe["ingredients"][1]["id"], "i2");
    EXPECT_EQ(recipe["recipeTags"], Json::parse(R"([{"tagId":"t1"}])"));
    EXPECT_EQ(keysOf(recipe["sourceLinks"][0]),
        (QStringList { u"sourceRecipeId"_s, u"ingredientId"_s, u"linkedRecipeId"_s, u"scale"_s, u"sortOrder"_s, u"createdAt"_s }));
    EXPECT_EQ(keysOf(recipe["steps"][0]),
        (QStringList { u"id"_s, u"recipeId"_s, u"sortOrder"_s, u"instruction"_s, u"durationMinutes"_s, u"imagePath"_s, u"notes"_s }));
    // The raw bytes are checked because a parsed document would compare 1 and 1.0 as equal. The
    // scale must stay a real number in the text that is sent.
    const QByteArray body = backend.requestsTo("POST", u"/v1/transfer/create").last().body;
    EXPECT_TRUE(body.contains(R"("scale":1.0)")) << body.left(200).toStdString();

    // Every time in the bundle is UTC with "Z" and three fraction digits.
    const QRegularExpression utc(uR"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"_s);
    int times = 0;
    // A std::function, because a lambda cannot call itself by name. It visits nested objects and
    // arrays and tests the text under keys ending in "At"; null times are passed over. The counter
    // makes sure afterwards that the walk met at least one time.
    std::function<void(const Json &)> walk = [&](const Json &value) {
        if (value.is_object()) {
            for (const auto &[key, member] : value.items()) {
                if (key.ends_with("At") && member.is_string()) {
                    ++times;
                    EXPECT_TRUE(utc.match(toQString(member)).hasMatch()) << key << " " << member.dump();
                }
                walk(member);
            }
        } else if (value.is_array()) {
            for (const Json &member : value) {
                walk(member);
            }
        }
    };
    walk(data);
    EXPECT_GT(times, 0);
    // The tag's update time is the journal's touch.
    EXPECT_TRUE(data["tags"].back()["updatedAt"].is_string()) << data["tags"].dump();
    EXPECT_EQ(
        keysOf(data["tags"][0]), (QStringList { u"id"_s, u"name"_s, u"color"_s, u"icon"_s, u"sortOrder"_s, u"isBuiltIn"_s, u"createdAt"_s, u"updatedAt"_s }));
    EXPECT_EQ(keysOf(data["mealPlans"][0]),
        (QStringList { u"id"_s,
            u"date"_s,
            u"time"_s,
            u"name"_s,
            u"mealType"_s,
            u"customMeal"_s,
            u"recipeId"_s,
            u"notes"_s,
            u"cardColor"_s,
            u"servings"_s,
            u"alertEnabled"_s,
            u"alertSent"_s,
            u"createdAt"_s,
            u"updatedAt"_s }));
    EXPECT_EQ(keysOf(data["shoppingLists"][0]), (QStringList { u"id"_s, u"name"_s, u"color"_s, u"isDefault"_s, u"createdAt"_s, u"updatedAt"_s }));
    EXPECT_EQ(
        keysOf(data["categories"][0]), (QStringList { u"id"_s, u"name"_s, u"sortOrder"_s, u"isDefault"_s, u"isHidden"_s, u"createdAt"_s, u"updatedAt"_s }));
    EXPECT_EQ(keysOf(data["shoppingCategories"][0]),
        (QStringList { u"id"_s, u"name"_s, u"iconName"_s, u"sortOrder"_s, u"isDefault"_s, u"isHidden"_s, u"createdAt"_s, u"updatedAt"_s }));
    EXPECT_TRUE(data["pantry"].is_object());
}

TEST_F(TransferBundle, NamesTheAccountOnlyWithWhatItHas)
{
    struct Case
    {
        const char *name;
        std::optional<QString> displayName;
        QString email;
        std::optional<QString> avatarUrl;
        QStringList keys;
    };
    // An empty name or avatar is treated like a missing one: the key is absent altogether, not
    // present with an empty text. "data" comes first in each case.
    const Case cases[] = {
        { "everything", u"Ada"_s, u"ada@example.org"_s, u"https://example.org/ada.png"_s, { u"data"_s, u"displayName"_s, u"email"_s, u"avatarUrl"_s } },
        { "empty name and avatar", u""_s, u"ada@example.org"_s, u""_s, { u"data"_s, u"email"_s } },
        { "no e-mail address", u"Ada"_s, QString(), std::nullopt, { u"data"_s, u"displayName"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransferDevice device(backend);
        backend.addAccount({ .id = u"u1"_s, .email = c.email });
        // The session is adopted directly with the case's own account fields, so that the bundle's
        // keys depend on these and not on the defaults of signIn.
        device.auth.service().adoptSession({ .id = u"u1"_s, .email = c.email, .name = c.displayName, .avatarUrl = c.avatarUrl }, backend.issueToken(u"u1"_s));
        ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);
        EXPECT_EQ(keysOf(uploaded()), c.keys);
    }
}

TEST_F(TransferBundle, NamesPhotosOnlyByServerPaths)
{
    TransferDevice device(backend);
    device.signIn(backend);
    const QString local = device.photo(u"local.jpg"_s, 5);
    struct Case
    {
        const char *name;
        std::optional<QString> imagePath;
        std::optional<QString> serverPath;
        Json expected;
    };
    // The uploaded copy's path wins whenever there is one, even beside a local file or a web
    // address. Otherwise imagePath goes out only if it is itself a server path; a file path or web
    // address means nothing to the receiver and becomes null.
    const Case cases[] = {
        { "uploaded copy", local, u"u1/a.jpg"_s, "u1/a.jpg" },
        { "own server path", u"u1/b.jpg"_s, std::nullopt, "u1/b.jpg" },
        { "local only", local, std::nullopt, nullptr },
        { "web address", u"https://example.org/c.jpg"_s, std::nullopt, nullptr },
        { "uploaded copy of a web photo", u"https://example.org/d.jpg"_s, u"u1/d.jpg"_s, "u1/d.jpg" },
    };
    // Case and recipe are tied together by number: the first case becomes p0, the second p1. The
    // counter is reset before the results are read, and both loops must go through the cases in
    // the same order.
    int number = 0;
    for (const Case &c : cases) {
        device.recipe(u"p"_s + QString::number(number++), c.imagePath, c.serverPath);
    }
    device.run([&](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"cloud"_s, .name = u"Cloud"_s, .imagePath = u"u1/cover.jpg"_s, .createdAt = at(startMillis) });
        // A cookbook's uploaded copy is not its path.
        CookbooksTable::insert(
            executor, { .id = u"c1"_s, .name = u"Mine"_s, .imagePath = local, .imageServerPath = u"u1/cover.jpg"_s, .createdAt = at(startMillis) });
    });
    ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);
    const Json data = uploaded()["data"];
    number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = u"p"_s + QString::number(number++);
        for (const Json &entry : data["recipes"]) {
            if (entry["id"] == id.toStdString()) {
                EXPECT_EQ(entry["imagePath"], c.expected);
            }
        }
    }
    for (const Json &entry : data["cookbooks"]) {
        if (entry["id"] == "cloud") {
            EXPECT_EQ(entry["imagePath"], "u1/cover.jpg");
        }
        // Cookbooks differ from recipes in two ways. The local photo yields a null path although
        // an uploaded copy is known, and the imageBase64 key exists only where a photo travels,
        // while a recipe has the key even without a photo.
        if (entry["id"] == "c1") {
            EXPECT_TRUE(entry["imagePath"].is_null());
            EXPECT_TRUE(entry.contains("imageBase64"));
        } else {
            EXPECT_FALSE(entry.contains("imageBase64")) << entry.dump();
        }
    }
}

TEST_F(TransferBundle, LeavesOutWhatOthersShareAndKeepsTheTrash)
{
    TransferDevice device(backend);
    device.signIn(backend);
    device.collaboration.cookbooks = { u"shared"_s };
    // Both lists appear among the permissions, so being listed is not what excludes one. The list
    // with "check" is left out with its items, the one with "full" is sent.
    device.collaboration.listPermissions = { { u"collab"_s, u"check"_s }, { u"mine"_s, u"full"_s } };
    device.run([&](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"shared"_s, .name = u"Theirs"_s, .createdAt = at(startMillis) });
        RecipesTable::insert(
            executor, { .id = u"theirs"_s, .cookbookId = u"shared"_s, .title = u"Theirs"_s, .createdAt = at(startMillis), .updatedAt = at(startMillis) });
        // This course and the category after it hang on the shared cookbook and must go with it.
        // The course in the starter cookbook shows that custom courses as such are still sent.
        CustomCoursesTable::insert(executor, { .id = u"cc"_s, .cookbookId = u"shared"_s, .name = u"Course"_s, .createdAt = at(startMillis) });
        CustomCategoriesTable::insert(executor, { .id = u"ck"_s, .cookbookId = u"shared"_s, .name = u"Kind"_s, .createdAt = at(startMillis) });
        CustomCoursesTable::insert(executor, { .id = u"own-course"_s, .cookbookId = u"starter"_s, .name = u"Mine"_s, .createdAt = at(startMillis) });
        for (const QString &list : { u"collab"_s, u"mine"_s }) {
            ShoppingListsTable::insert(executor, { .id = list, .name = list, .createdAt = at(startMillis), .updatedAt = at(startMillis) });
            ShoppingListItemsTable::insert(
                executor, { .id = QString(list + u"-item"_s), .listId = list, .name = u"milk"_s, .createdAt = at(startMillis), .updatedAt = at(startMillis) });
        }
    });
    device.recipe(u"trashed"_s, std::nullopt, std::nullopt, true);
    ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);

    const Json data = uploaded()["data"];
    const auto ids = [&](const char *array) {
        QStringList found;
        for (const Json &entry : data[array]) {
            found.append(toQString(entry["id"]));
        }
        return found;
    };
    EXPECT_FALSE(ids("cookbooks").contains(u"shared"_s));
    EXPECT_FALSE(ids("recipes").contains(u"theirs"_s));
    EXPECT_EQ(ids("customCourses"), QStringList { u"own-course"_s });
    EXPECT_TRUE(ids("customCategories").isEmpty());
    EXPECT_FALSE(ids("shoppingLists").contains(u"collab"_s));
    EXPECT_TRUE(ids("shoppingLists").contains(u"mine"_s));
    EXPECT_EQ(ids("shoppingListItems"), QStringList { u"mine-item"_s });
    bool trashedFound = false;
    // A recipe in the trash travels with its deletion time, so the receiver can tell it from a
    // live one. The flag makes the test fail if the recipe is absent and the loop finds nothing to
    // check.
    for (const Json &entry : data["recipes"]) {
        if (entry["id"] == "trashed") {
            trashedFound = true;
            EXPECT_EQ(entry["deletedAt"], "2026-12-19T15:04:05.000Z");
        }
    }
    EXPECT_TRUE(trashedFound);
}

TEST_F(TransferBundle, SendsANullPantryWhenItCannotBeRead)
{
    TransferDevice device(backend);
    device.signIn(backend);
    device.pantry.reset();
    // A pantry that fails to load does not stop the send; the receiver gets an explicit null under
    // "pantry" and the rest of the library.
    ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);
    EXPECT_TRUE(uploaded()["data"]["pantry"].is_null());
}

TEST_F(TransferBundle, NeedsALibraryAndAnAccount)
{
    TransferDevice device(backend);
    {
        // Signed out: nothing is sent.
        const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
        const std::optional<TransferException> failure = transferFailure(outcome.failure);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->failure(), TransferFailure::SignInNeeded);
        EXPECT_EQ(failure->text(), u"TransferException(signInNeeded)"_s);
        EXPECT_TRUE(backend.requests().isEmpty());
    }
    // Without a library, both operations fail with the same ordinary error.
    TransferService unbound({ .auth = device.auth.service(), .sync = device.sync, .clock = device.clock, .folders = device.folders.folders() });
    // The device is still signed out here, yet the send reports the missing library and not the
    // missing account, so the library is checked first. Neither call reaches the backend.
    const auto create = outcomeOf(unbound.createTransfer(device.answering(true)));
    const auto claim = outcomeOf(unbound.claimTransfer(u"ABC123"_s));
    for (const std::exception_ptr &failure : { create.failure, claim.failure }) {
        const std::optional<std::logic_error> error = test::exceptionAs<std::logic_error>(failure);
        ASSERT_TRUE(error);
        EXPECT_STREQ(error->what(), "Database not initialized");
    }
    EXPECT_TRUE(backend.requests().isEmpty());
}

// --- The cap and the photos ---

TEST(TransferPhotos, CostTheirBase64AndTheKey)
{
    // Base64 turns each started group of three bytes into four characters, and a fixed 32 is
    // added. For 4 bytes that is two groups, 8 + 32 = 40; for 7 bytes three groups, 12 + 32 = 44.
    const std::pair<qint64, qint64> cases[] = { { 0, 32 }, { 1, 36 }, { 3, 36 }, { 4, 40 }, { 6, 40 }, { 7, 44 } };
    for (const auto &[size, cost] : cases) {
        EXPECT_EQ(photoCost(size), cost) << size;
    }
}

TEST(TransferPhotos, FitByRankThenSize)
{
    // Builds an entry from just the values the choice depends on. The name doubles as the
    // reference, by which the result is compared.
    const auto photo = [](const char *name, int rank, qint64 size) {
        return PhotoEntry { .holder = Json::json_pointer(std::string("/") + name), .reference = QString::fromLatin1(name), .rank = rank, .size = size };
    };
    struct Case
    {
        const char *name;
        QList<PhotoEntry> photos;
        qint64 budget;
        QStringList fitting;
        int leftOut;
    };
    // With a budget of 100 the recipe's 88 leaves 12, too little for the step's 32. A photo that
    // does not fit is skipped without ending the search: the recipe at 120 stays out and the
    // lower-ranked step still gets in. In the covers case 32 + 32 = 64 fits into 70 and a third
    // photo would need 96.
    const Case cases[] = {
        // 42 bytes cost 88, 0 bytes 32, 66 bytes 120.
        { "first rank fills the budget", { photo("step", 2, 0), photo("recipe", 1, 42) }, 100, { u"recipe"_s }, 1 },
        { "first rank too large", { photo("step", 2, 0), photo("recipe", 1, 66) }, 100, { u"step"_s }, 1 },
        { "smaller first within a rank", { photo("big", 1, 42), photo("small", 1, 3) }, 100, { u"small"_s }, 1 },
        { "covers before recipes", { photo("recipe", 1, 0), photo("cover", 0, 0), photo("trash", 3, 0) }, 70, { u"cover"_s, u"recipe"_s }, 1 },
        { "nothing fits a budget of 0", { photo("a", 0, 0), photo("b", 1, 0) }, 0, {}, 2 },
        { "exactly the budget", { photo("a", 1, 3) }, 36, { u"a"_s }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoChoice choice = photosThatFit(c.photos, c.budget);
        QStringList fitting;
        for (const PhotoEntry &entry : choice.fitting) {
            fitting.append(entry.reference);
        }
        EXPECT_EQ(fitting, c.fitting);
        EXPECT_EQ(choice.leftOut, c.leftOut);
    }
}

using TransferCap = BackendFixture;

TEST_F(TransferCap, AsksAtTheCapAndRefusesOneByteMore)
{
    TransferDevice device(backend);
    device.signIn(backend);
    // Even a photo of 0 bytes costs 32, so it can no longer fit once the description has filled
    // the bundle to the cap.
    device.recipe(u"pad"_s, device.photo(u"pad.jpg"_s, 0));
    // The bundle as the measure sees it, to find the description that brings it to the cap.
    const qint64 base = device.run([&](Executor &executor) {
        CollectedLibrary library = collectLibrary(executor, {}, {});
        // The pantry is not part of what collectLibrary returns and is added by hand. Without it
        // the measured size would be too small and the boundary would be missed.
        library.data["pantry"] = *device.pantry;
        return toJsonBytes(transfer::bundleOf(std::move(library.data), *device.auth.service().currentUser())).size();
    });
    for (const qint64 extra : { qint64(0), qint64(1) }) {
        SCOPED_TRACE(extra);
        // null (4 bytes) becomes a quoted text of n bytes (n + 2).
        const qint64 length = bundleCap - base + 2 + extra;
        // The new size is base - 4 + length + 2, which with this length equals bundleCap + extra.
        // Each "x" takes one byte and needs no escape, so characters and bytes agree. The second
        // round overwrites the text of the first, so the base measured with a null description
        // holds for both.
        device.run(
            [length](Executor &executor) { executor.execute(u"UPDATE recipes SET description = ? WHERE id = 'pad'"_s, { QString(qsizetype(length), u'x') }); });
        const auto outcome = outcomeOf(device.service.createTransfer(device.answering(false)));
        if (extra == 0) {
            ASSERT_TRUE(outcome.value);
            // Declined: nothing sent, nothing returned.
            EXPECT_FALSE(outcome.value->has_value());
            // The bundle itself fits at exactly the cap, but its one photo does not, so the user
            // is asked about one photo left out.
            EXPECT_EQ(device.asked, QList<int> { 1 });
        } else {
            const std::optional<TransferException> failure = transferFailure(outcome.failure);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->failure(), TransferFailure::TooLarge);
            // The list still holds the entry from the first round. One element therefore means
            // that the round over the cap asked nothing.
            EXPECT_EQ(device.asked, QList<int> { 1 }) << "no question before the refusal";
        }
        EXPECT_TRUE(backend.requestsTo("POST", u"/v1/transfer/create").isEmpty());
    }
}

TEST_F(TransferCap, CountsPhotosThatCouldNotBeReadAsLeftOut)
{
    for (const bool swap : { false, true }) {
        SCOPED_TRACE(swap ? "a photo swapped for a link out of the folder" : "one photo too large");
        backend.clearLog();
        TransferDevice device(backend);
        device.signIn(backend);
        // Five that fit, one that never can (larger than the whole budget), one whose file is gone and
        // one outside the library's folder, which count nowhere.
        for (int i = 0; i < 5; ++i) {
            // Sizes from 100 to 104 bytes, tiny against the cap, so these five fit whatever else
            // the library holds.
            device.recipe(u"fits"_s + QString::number(i), device.photo(u"fits"_s + QString::number(i) + u".jpg"_s, 100 + i));
        }
        // A file as large as the whole cap grows by a third in base64, so it cannot fit even into
        // an otherwise empty bundle.
        device.recipe(u"huge"_s, device.photo(u"huge.jpg"_s, bundleCap));
        device.recipe(u"gone"_s, device.folders.folders().documents + u"/images/gone.jpg"_s, u"u1/gone.jpg"_s);
        const QString outside = device.folders.path(u"outside.jpg"_s);
        QFile(outside).open(QIODevice::WriteOnly);
        device.recipe(u"outside"_s, outside);
        // One that fits, then, between the question and the reading, becomes a link out of the folder.
        const QString swapped = device.photo(u"swapped.jpg"_s, 10);
        if (swap) {
            device.recipe(u"swapped"_s, swapped);
            // Runs after the user has been asked and before the files are read. The chosen photo
            // is by then a link to a file outside the library's folder, so the earlier choice
            // cannot be relied on and the reading has to check again.
            device.beforeAnswer = [&] {
                QFile::remove(swapped);
                QFile::link(outside, swapped);
            };
        }
        // The scripted answer names 12 recipes and 2 cookbooks, which are the numbers the log line
        // must show: these counts come from the backend's answer, not from the device.
        backend.failNext(u"/v1/transfer/create",
            Fault::answer(
                FakeBackend::jsonAnswer(Json::parse(R"({"code":"K7Q2ZX","expiresAt":"2026-12-19T15:19:05.123Z","recipesCount":12,"cookbooksCount":2})"))));
        test::DiagnosticCapture capture;
        const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
        ASSERT_TRUE(outcome.value && *outcome.value);
        EXPECT_EQ(device.asked, QList<int> { 1 });
        // The question named one photo, the huge one. The swapped photo is noticed later, while
        // reading, and raises the final count to 2 without a second question. The missing file and
        // the one outside the folder are not counted in either round.
        EXPECT_EQ((*outcome.value)->photosLeftOut, swap ? 2 : 1);
        const QString line = u"[Transfer] Created a code (12 recipes, 2 cookbooks, 5 photos, "_s + (swap ? u"2"_s : u"1"_s) + u" left out)"_s;
        EXPECT_TRUE(capture.lines().contains(line)) << capture.lines().join(u"\n"_s).toStdString();
        EXPECT_FALSE(capture.lines().join(u"\n"_s).contains(u"K7Q2ZX"_s));

        const Json data = uploaded()["data"];
        for (const Json &entry : data["recipes"]) {
            const QString id = toQString(entry["id"]);
            SCOPED_TRACE(id.toStdString());
            // The recipes whose photos were dropped stay in the bundle; they merely carry no
            // picture data. The one whose file is gone still names its server path, so the
            // receiver can get that picture from there.
            EXPECT_EQ(entry["imageBase64"].is_string(), id.startsWith(u"fits"_s));
            if (id == u"gone"_s) {
                EXPECT_EQ(entry["imagePath"], "u1/gone.jpg");
            }
        }
    }
}

TEST_F(TransferCap, CreatesTheLogLineOfItsCounts)
{
    TransferDevice device(backend);
    device.signIn(backend);
    device.recipe(u"a"_s, device.photo(u"a.jpg"_s, 3));
    test::DiagnosticCapture capture;
    const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
    ASSERT_TRUE(outcome.value && *outcome.value);
    const TransferCreateResult &result = **outcome.value;
    EXPECT_EQ(result.code.size(), 6);
    // Nothing had to be left out, so the send goes through without asking.
    EXPECT_TRUE(device.asked.isEmpty());
    // A code lives for 15 minutes, counted from the server's time.
    EXPECT_EQ(result.expiresAt, at(startMillis).addSecs(15 * 60));
    const std::optional<test::StoredTransfer> stored = backend.transfers().transfer(result.code);
    ASSERT_TRUE(stored);
    EXPECT_EQ(result.recipesCount, int(stored->data["recipes"].size()));
    // The three bytes are zeros and become one base64 group of four characters. Comparing with the
    // encoded bytes shows that the content arrived, not merely a text of some kind.
    EXPECT_EQ(stored->data["recipes"].back()["imageBase64"], QByteArray(3, '\0').toBase64().toStdString());
    const QStringList lines = capture.linesOf(u"Transfer");
    ASSERT_EQ(lines.size(), 2) << lines.join(u"\n"_s).toStdString();
    EXPECT_EQ(lines.at(0), u"[Transfer] Uploading bundle..."_s);
    EXPECT_EQ(lines.at(1),
        u"[Transfer] Created a code ("_s + QString::number(result.recipesCount) + u" recipes, "_s + QString::number(result.cookbooksCount)
            + u" cookbooks, 1 photos, 0 left out)"_s);
    // The upload carried the account's token.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/transfer/create").last().userId, u"u1"_s);
}

TEST_F(TransferCap, JoinsASendThatIsBeingPrepared)
{
    TransferDevice device(backend);
    device.signIn(backend);
    // A QCoro task starts running as soon as it is created, up to its first suspension. The first
    // send is therefore already under way here, before anyone waits for it.
    QCoro::Task<std::optional<TransferCreateResult>> first = device.service.createTransfer(device.answering(true));
    EXPECT_TRUE(device.service.sending());
    // The second call joins the pending send instead of collecting the library again. Both callers
    // get the same code and the backend sees a single upload; once it is done, sending() is false
    // and a new send may start.
    const auto second = outcomeOf(device.service.createTransfer(device.answering(true)));
    const auto firstOutcome = outcomeOf(std::move(first));
    ASSERT_TRUE(second.value && *second.value && firstOutcome.value && *firstOutcome.value);
    EXPECT_EQ((*second.value)->code, (*firstOutcome.value)->code);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/transfer/create").size(), 1);
    EXPECT_FALSE(device.service.sending());
}

// --- The answers ---

using TransferAnswers = BackendFixture;

TEST_F(TransferAnswers, MapsTheUploadsAnswers)
{
    struct Case
    {
        const char *name;
        std::optional<Fault> fault;
        std::optional<TransferFailure> failure;
        std::optional<QString> detail;
    };
    // An answer that succeeds but has a missing or empty code counts as a server failure. Its
    // detail comes from "error" or "message" if one is there, else it is "Unknown error"; a page
    // that is no JSON is named by its status. A lost connection and a time-out both end as
    // Offline.
    const Case cases[] = {
        { "expired session", Fault::status(401), TransferFailure::SignInExpired, std::nullopt },
        { "too large", Fault::status(413), TransferFailure::TooLarge, std::nullopt },
        { "no code", Fault::answer(FakeBackend::jsonAnswer(Json::parse(R"({"expiresAt":null})"))), TransferFailure::Server, u"Unknown error"_s },
        { "empty code with an error",
            Fault::answer(FakeBackend::jsonAnswer(Json::parse(R"({"code":"","error":"busy"})"))),
            TransferFailure::Server,
            u"busy"_s },
        { "no code with a message", Fault::answer(FakeBackend::jsonAnswer(Json::parse(R"({"message":"later"})"))), TransferFailure::Server, u"later"_s },
        { "HTML page", Fault::nonJson(500), TransferFailure::Server, u"HTTP 500"_s },
        { "dropped connection", Fault::dropConnection(), TransferFailure::Offline, std::nullopt },
        { "stalled past the limit", Fault::stall(), TransferFailure::Offline, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        TransferDevice device(backend, std::chrono::milliseconds(800));
        device.signIn(backend);
        // The fault is set for three requests, so a repeated attempt would run into it too.
        // clearFaults at the start of each round removes whatever the previous case did not use
        // up.
        backend.failNext(u"/v1/transfer/create", *c.fault, 3);
        test::DiagnosticCapture capture;
        const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
        const std::optional<TransferException> failure = transferFailure(outcome.failure);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->failure(), *c.failure);
        if (c.detail) {
            EXPECT_EQ(failure->detail(), c.detail);
        }
        const QStringList lines = capture.linesOf(u"Transfer");
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith(u"[Transfer] Send failed: "_s + failureName(*c.failure))) << lines.last().toStdString();
        // The log may name the kind of failure but not the host the request went to.
        EXPECT_FALSE(lines.join(u"\n"_s).contains(u"127.0.0.1"_s));
    }
}

TEST_F(TransferAnswers, MapsTheBackendsOwnRefusalsOfTheUpload)
{
    struct Case
    {
        const char *name;
        std::function<void(FakeBackend &)> arrange;
        TransferFailure failure;
    };
    const Case cases[] = {
        { "revoked session", [](FakeBackend &backend) { backend.revokeTokens(u"u1"_s); }, TransferFailure::SignInExpired },
        { "bundle over the backend's cap", [](FakeBackend &backend) { backend.transfers().setBodyCap(1000); }, TransferFailure::TooLarge },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The backend outlives the single case, so a lowered cap has to be reset before the next
        // one starts.
        backend.transfers().setBodyCap(test::TransferRoutes::defaultBodyCap);
        TransferDevice device(backend);
        device.signIn(backend);
        // Arranged after the sign-in, because revoking tokens has an effect only once the
        // account's token has been issued.
        c.arrange(backend);
        const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
        ASSERT_TRUE(transferFailure(outcome.failure));
        EXPECT_EQ(transferFailure(outcome.failure)->failure(), c.failure);
        EXPECT_TRUE(backend.transfers().codes().isEmpty());
    }
}

TEST_F(TransferAnswers, ReadsTheUploadsCountsAndExpiry)
{
    TransferDevice device(backend);
    device.signIn(backend);
    // The expiry may come as epoch milliseconds as well as ISO text. The count 3.7 is truncated to
    // 3, and the missing cookbook count becomes 0 instead of failing a send that already has its
    // code.
    backend.failNext(
        u"/v1/transfer/create", Fault::answer(FakeBackend::jsonAnswer(Json::parse(R"({"code":"AB12CD","expiresAt":1767225600000,"recipesCount":3.7})"))));
    const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
    ASSERT_TRUE(outcome.value && *outcome.value);
    const TransferCreateResult &result = **outcome.value;
    EXPECT_EQ(result.code, u"AB12CD"_s);
    EXPECT_EQ(result.expiresAt, at(1767225600000));
    EXPECT_EQ(result.recipesCount, 3);
    EXPECT_EQ(result.cookbooksCount, 0);
}

// A minimal library that a claim accepts: "recipes" is an array. The scripted merge does not care
// that its recipe has nothing but an id.
Json smallLibrary()
{
    return Json::parse(R"({"cookbooks":[],"recipes":[{"id":"r1"}]})");
}

TEST_F(TransferAnswers, MapsTheClaimsAnswers)
{
    struct Case
    {
        const char *name;
        // Given the code that exists: what the claim meets.
        std::function<QString(FakeBackend &, const QString &code)> arrange;
        TransferFailure failure;
        QString logged;
    };
    // Each entry arranges what the backend does and returns the code to claim, which is a
    // different one only in the first case. Statuses 404, 409 and 410 have failures of their own;
    // 429 and a page that is no JSON count as Server. A body cut short is treated as a lost
    // connection, one that is too long as Unreadable.
    const Case cases[] = {
        { "unknown code", [](FakeBackend &, const QString &) { return u"ZZZZZZ"_s; }, TransferFailure::CodeNotFound, u"codeNotFound (status 404)"_s },
        { "claimed before",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::status(409));
                return code;
            },
            TransferFailure::CodeUsed,
            u"codeUsed (status 409)"_s },
        { "expired",
            [](FakeBackend &backend, const QString &code) {
                // One minute more than the 15 a code lives. Moving the server's time lets the
                // backend itself refuse the code.
                backend.advance(std::chrono::minutes(16));
                return code;
            },
            TransferFailure::CodeExpired,
            u"codeExpired (status 410)"_s },
        { "too many wrong codes",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::tooManyRequests());
                return code;
            },
            TransferFailure::Server,
            u"server (status 429)"_s },
        { "dropped connection",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::dropConnection(), 3);
                return code;
            },
            TransferFailure::Offline,
            u"offline"_s },
        { "body cut short",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::truncated(), 3);
                return code;
            },
            TransferFailure::Offline,
            u"offline"_s },
        { "stalled past the limit",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::stall());
                return code;
            },
            TransferFailure::Offline,
            u"offline (time-out)"_s },
        { "answer of 17 MiB",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::oversized(17 * 1024 * 1024));
                return code;
            },
            TransferFailure::Unreadable,
            u"unreadable"_s },
        { "HTML page",
            [](FakeBackend &backend, const QString &code) {
                backend.failNext(QString(u"/v1/transfer/"_s + code), Fault::nonJson(200));
                return code;
            },
            TransferFailure::Server,
            u"server (status 200)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        // The expired case moved the server's time forward. Without the reset, the cases after it
        // would start 16 minutes late.
        backend.setServerTime(at(startMillis));
        TransferDevice device(backend, std::chrono::milliseconds(800));
        // The code is stored first and then handed to the arrangement, which needs it to aim its
        // fault at the path of this one code.
        const QString code = c.arrange(backend, backend.transfers().put(u"sender"_s, smallLibrary()));
        test::DiagnosticCapture capture;
        const auto outcome = outcomeOf(device.service.claimTransfer(code));
        const std::optional<TransferException> failure = transferFailure(outcome.failure);
        ASSERT_TRUE(failure) << (outcome.value ? "claimed" : "other failure");
        EXPECT_EQ(failure->failure(), c.failure);
        // A failed claim must leave no trace: no merge was started and no copy of a library lies
        // on disk.
        EXPECT_TRUE(device.merged.isEmpty());
        EXPECT_FALSE(device.hasKeptBundle());
        const QString log = capture.lines().join(u"\n"_s);
        EXPECT_TRUE(log.contains(u"[Transfer] Receive failed: "_s + c.logged)) << log.toStdString();
        EXPECT_FALSE(log.contains(code)) << "the code is a secret";
        EXPECT_FALSE(log.contains(u"/v1/transfer"_s));
    }
}

TEST_F(TransferAnswers, AnswersTooManyAfterFiveWrongCodes)
{
    TransferDevice device(backend);
    const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto outcome = outcomeOf(device.service.claimTransfer(u"WRONG"_s + QString::number(attempt)));
        ASSERT_TRUE(transferFailure(outcome.failure));
        EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::CodeNotFound);
    }
    // The code is valid and unused, but after five misses the backend refuses this attempt too.
    // The device reports a server failure, so the user is not told that the code is wrong.
    const auto outcome = outcomeOf(device.service.claimTransfer(code));
    ASSERT_TRUE(transferFailure(outcome.failure));
    EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::Server);
}

TEST_F(TransferAnswers, BothRequestsCarryTheSessionsTokenWhenOneIsHeld)
{
    struct Case
    {
        const char *name;
        bool create;
        bool signedIn;
    };
    for (const Case &c : { Case { "a send", true, true }, Case { "a claim signed in", false, true }, Case { "a claim signed out", false, false } }) {
        SCOPED_TRACE(c.name);
        backend.clearLog();
        TransferDevice device(backend);
        if (c.signedIn) {
            // The claiming device uses another account than the sending one, so the token in a
            // claim is seen to be its own session's.
            device.signIn(backend, c.create ? u"u1"_s : u"u2"_s);
        }
        QString target = u"/v1/transfer/create"_s;
        if (c.create) {
            device.recipe(u"r1"_s);
            ASSERT_TRUE(outcomeOf(device.service.createTransfer(device.answering(true))).value);
        } else {
            const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
            target = u"/v1/transfer/"_s + code;
            ASSERT_TRUE(outcomeOf(device.service.claimTransfer(code)).value);
        }
        const QList<LoggedRequest> sent = backend.requestsTo(c.create ? "POST" : "GET", target);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().status, 200);
        // A claim also succeeds without a session; it then carries no Authorization header at all,
        // and the backend assigns no user to it.
        EXPECT_EQ(sent.first().hasHeader("Authorization"), c.signedIn);
        EXPECT_EQ(sent.first().userId.has_value(), c.signedIn);
    }
}

TEST_F(TransferAnswers, ClaimsOnlyThePathOfTheCode)
{
    TransferDevice device(backend);
    for (const QString &code : { u"../create"_s, u"AB?C=1"_s, u"A B/C"_s }) {
        SCOPED_TRACE(code.toStdString());
        backend.clearLog();
        const auto outcome = outcomeOf(device.service.claimTransfer(code));
        ASSERT_TRUE(transferFailure(outcome.failure));
        EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::CodeNotFound);
        ASSERT_EQ(backend.requests().size(), 1);
        // The whole code is one encoded path segment: "../create" is sent as "..%2Fcreate" and
        // "AB?C=1" as "AB%3FC%3D1". Left as typed, a slash or question mark would turn the code
        // into another route or a query.
        EXPECT_EQ(backend.requests().first().target, "/v1/transfer/" + QUrl::toPercentEncoding(code));
    }
}

TEST_F(TransferAnswers, RefusesALibraryWithoutRecipesAndForgetsTheKeptCopy)
{
    TransferDevice device(backend);
    // A copy kept of an earlier claim of the same code, still young.
    kept::keep(device.folders.folders().support, u"OTHER1"_s, smallLibrary(), device.clock.nowMicros());
    // The claimed code differs from the kept one, so the library is fetched from the backend. Its
    // "recipes" is an object instead of an array, which makes it unreadable, and the copy kept
    // under the other code is removed as well.
    const QString code = backend.transfers().put(u"sender"_s, Json::parse(R"({"cookbooks":[],"recipes":{}})"));
    const auto outcome = outcomeOf(device.service.claimTransfer(code));
    ASSERT_TRUE(transferFailure(outcome.failure));
    EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::Unreadable);
    EXPECT_FALSE(device.hasKeptBundle());
    EXPECT_TRUE(device.merged.isEmpty());
}

TEST_F(TransferAnswers, RefusesAClaimWhileASyncRuns)
{
    TransferDevice device(backend);
    device.signIn(backend);
    // Holds the sync in the middle of its exchange, so that it is certainly still running when the
    // claim is made.
    device.exchange.setBlocking(true);
    QCoro::Task<sync::SyncResult> running = device.sync.sync();
    ASSERT_TRUE(device.sync.isRunning());
    backend.clearLog();
    const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
    const auto outcome = outcomeOf(device.service.claimTransfer(code));
    ASSERT_TRUE(transferFailure(outcome.failure));
    EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::SyncRunning);
    // The check for a running sync comes before the download. The code is not used up, and the
    // user can try it again later.
    EXPECT_TRUE(backend.requests().isEmpty());
    // Lets events run until the sync has reached the blocked exchange, since there is nothing to
    // release before that. The number of rounds is limited, so a sync that never arrives cannot
    // hang the test here.
    for (int spin = 0; spin < 500 && device.exchange.waiting() == 0; ++spin) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Blocking is switched off before the release, so that a further exchange of the same sync
    // does not stop again. Waiting for the sync afterwards keeps it from outliving the device it
    // works on.
    device.exchange.setBlocking(false);
    device.exchange.releaseOne();
    QCoro::waitFor(std::move(running));
}

TEST_F(TransferAnswers, TurnsAFailedMergeIntoNotSavedAndKeepsTheCopy)
{
    TransferDevice device(backend);
    TransferService failing({ .auth = device.auth.service(),
        .sync = device.sync,
        .clock = device.clock,
        .folders = device.folders.folders(),
        .merge = [](QPointer<AppDatabase>, Json) -> QCoro::Task<ImportStats> {
            throw std::runtime_error("disk full");
            // Never reached, but needed: the co_return makes the lambda a coroutine, so the error
            // is stored in the task. Without it the exception would leave the call directly.
            co_return ImportStats {};
        } });
    failing.setDatabase(device.database);
    const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
    const auto outcome = outcomeOf(failing.claimTransfer(code));
    ASSERT_TRUE(transferFailure(outcome.failure));
    EXPECT_EQ(transferFailure(outcome.failure)->failure(), TransferFailure::NotSaved);
    EXPECT_EQ(transferFailure(outcome.failure)->detail(), u"disk full"_s);
    // The backend counts the code as used after the download, so the kept copy is what a second
    // attempt can work from.
    EXPECT_TRUE(device.hasKeptBundle());
}

TEST_F(TransferAnswers, AsksTheNextSyncToPushEverythingOnlyAfterAnImport)
{
    for (const int imported : { 0, 4 }) {
        SCOPED_TRACE(imported);
        TransferDevice device(backend);
        device.mergeAnswer = { .importedCount = imported, .alreadyHereCount = 2 };
        const auto outcome = outcomeOf(device.service.claimTransfer(backend.transfers().put(u"sender"_s, smallLibrary())));
        ASSERT_TRUE(outcome.value);
        EXPECT_EQ(outcome.value->importedCount, imported);
        EXPECT_EQ(outcome.value->alreadyHereCount, 2);
        // Entries that were already here change nothing for the other devices. Only a positive
        // importedCount leaves the mark in the preferences that makes the next sync push
        // everything.
        EXPECT_EQ(device.preferences.contains(u"sync_push_all"_s), imported > 0);
    }
}

// --- The sender's account ---

using TransferAccount = BackendFixture;

TEST_F(TransferAccount, OffersTheSendersAccountOnlyToADeviceWithout)
{
    backend.addAccount({ .id = u"sender"_s, .email = u"sender@example.org"_s, .name = u"Sam"_s });
    // Makes the answer to a claim carry a session for the sender's account, without which there
    // would be nothing to offer.
    backend.transfers().setHandsOverSignIn(true);
    struct Case
    {
        const char *name;
        bool signedIn;
        bool accepts;
    };
    const Case cases[] = {
        { "signed out, yes", false, true },
        { "signed out, not now", false, false },
        { "signed in as another account", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransferDevice device(backend);
        if (c.signedIn) {
            device.signIn(backend, u"other"_s);
        }
        const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
        test::DiagnosticCapture capture;
        const auto outcome = outcomeOf(device.service.claimTransfer(code));
        ASSERT_TRUE(outcome.value);
        const TransferClaimResult &result = *outcome.value;
        // The offer depends on whether the device has an account, not on what the backend sent,
        // since the backend hands the session over in all three cases. The account is shown by its
        // e-mail address although it also has a name.
        EXPECT_EQ(result.offersAccount(), !c.signedIn);
        EXPECT_EQ(result.accountName(), u"sender@example.org"_s);
        EXPECT_EQ(result.importedCount, 3);
        // Nothing is signed in before the user's word.
        EXPECT_EQ(device.auth.userId(), c.signedIn ? u"other"_s : QString());
        const QString token = backend.tokensOf(u"sender"_s).last();
        if (c.accepts) {
            EXPECT_TRUE(QCoro::waitFor(device.service.acceptSenderAccount(result)));
            EXPECT_EQ(device.auth.userId(), u"sender"_s);
        } else if (c.signedIn) {
            // Even if the offer is accepted in spite of everything, a signed-in device answers
            // false and keeps its own account.
            EXPECT_FALSE(QCoro::waitFor(device.service.acceptSenderAccount(result)));
            EXPECT_EQ(device.auth.userId(), u"other"_s);
        } else {
            EXPECT_FALSE(device.auth.isSignedIn());
        }
        // The token is the one the backend issued last to the sender. It gives access to the
        // account and must not show up in the log, whether the offer was accepted or not.
        EXPECT_FALSE(capture.lines().join(u"\n"_s).contains(token));
        // The token is never kept with a copy of the library.
        for (const QString &name : QDir(device.folders.folders().support).entryList(QDir::Files)) {
            QFile file(device.folders.folders().support + u'/' + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_FALSE(file.readAll().contains(token.toUtf8())) << name.toStdString();
        }
    }
}

// --- The kept copy ---

using TransferKeptBundle = BackendFixture;

TEST_F(TransferKeptBundle, RetriesAMergeThatLeftEntriesOutWithoutTheBackend)
{
    TransferDevice device(backend);
    backend.addAccount({ .id = u"sender"_s, .email = u"sender@example.org"_s });
    backend.transfers().setHandsOverSignIn(true);
    const QString code = backend.transfers().put(u"sender"_s, smallLibrary());
    // One entry left out is enough for the copy to stay, although the claim as a whole succeeds.
    device.mergeAnswer = { .importedCount = 2, .leftOutCount = 1 };
    ASSERT_TRUE(outcomeOf(device.service.claimTransfer(code)).value);
    EXPECT_TRUE(device.hasKeptBundle());
    for (const QString &name : { u"transfer_bundle.json"_s, u"transfer_bundle.txt"_s }) {
        // The mask picks the read and write bits of group and others. None may be set, because the
        // copy holds a whole private library.
        EXPECT_EQ(QFileInfo(device.keptFile(name)).permissions()
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
    }
    QFile text(device.keptFile(u"transfer_bundle.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text file has two lines: the code, and the time of the claim in UTC with milliseconds.
    // The first ties the copy to its code, the second gives its age.
    EXPECT_EQ(text.readAll(), (code + u"\n2026-12-19T15:04:05.123Z"_s).toUtf8());

    // Within the day: the kept copy, no request and no sign-in texts.
    backend.clearLog();
    // 23 hours is still inside the day a copy may be used. The same code is now answered from
    // disk, and the result names no account because the sign-in texts were never stored.
    device.clock.setMicros(device.clock.nowMicros() + 23 * hourMicros);
    device.mergeAnswer = { .importedCount = 1 };
    const auto again = outcomeOf(device.service.claimTransfer(code));
    ASSERT_TRUE(again.value);
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(again.value->offersAccount());
    EXPECT_FALSE(again.value->userId || again.value->email || again.value->displayName || again.value->avatarUrl);
    ASSERT_EQ(device.merged.size(), 2);
    // Both merges got the same document, so the library survived the way to disk and back
    // unchanged.
    EXPECT_EQ(device.merged.at(1), device.merged.at(0));
    // That merge left nothing out: the copy is gone, and the code is the backend's again.
    EXPECT_FALSE(device.hasKeptBundle());
    // With the copy gone the claim goes to the backend again, which remembers that this code has
    // been used.
    const auto third = outcomeOf(device.service.claimTransfer(code));
    ASSERT_TRUE(transferFailure(third.failure));
    EXPECT_EQ(transferFailure(third.failure)->failure(), TransferFailure::CodeUsed);
}

TEST_F(TransferKeptBundle, KeepsACopyOfAnotherCodeUntilANewLibraryArrives)
{
    TransferDevice device(backend);
    const QString first = backend.transfers().put(u"sender"_s, smallLibrary());
    device.mergeAnswer = { .importedCount = 1, .leftOutCount = 1 };
    ASSERT_TRUE(outcomeOf(device.service.claimTransfer(first)).value);
    // Reads the file in a scope of its own, so that it is closed before the next claim may replace
    // it. If it cannot be opened the text is empty and the check after it fails.
    const QString keptText = [&] {
        QFile file(device.keptFile(u"transfer_bundle.txt"_s));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    ASSERT_TRUE(keptText.startsWith(first));

    // A wrong code leaves it alone.
    ASSERT_TRUE(transferFailure(outcomeOf(device.service.claimTransfer(u"NOPE00"_s)).failure));
    EXPECT_TRUE(device.hasKeptBundle());
    // A new library replaces it.
    const QString second = backend.transfers().put(u"sender"_s, Json::parse(R"({"cookbooks":[],"recipes":[],"tags":[]})"));
    // An empty recipe array is accepted as a library. The merge answer set above still reports one
    // entry left out, so the new copy stays on disk and its first line can be read.
    ASSERT_TRUE(outcomeOf(device.service.claimTransfer(second)).value);
    QFile file(device.keptFile(u"transfer_bundle.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).startsWith(second));
}

TEST_F(TransferKeptBundle, StartUpForgetsAStaleOrUnreadableCopy)
{
    struct Case
    {
        const char *name;
        // The text file's second line, or the age of a copy kept properly.
        std::optional<QByteArray> secondLine;
        qint64 ageMicros;
        bool stays;
    };
    // The limit is exact: a copy of 24 hours is stale, one younger by 1000 microseconds, a single
    // millisecond, is still used. If the time is missing or cannot be read, the age is unknown and
    // the copy is forgotten.
    const Case cases[] = {
        { "a day old", std::nullopt, 24 * hourMicros, false },
        { "just younger than a day", std::nullopt, 24 * hourMicros - 1000, true },
        { "no time", QByteArray("yesterday"), 0, false },
        { "one line only", QByteArray(), 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<TransferDevice> device(std::in_place, backend);
        const QString support = device->folders.folders().support;
        // The copy is written through the program's own function with a time in the past, so its
        // format is the real one. Cases with a second line then overwrite the text file alone and
        // leave the library file intact.
        kept::keep(support, u"ABC123"_s, smallLibrary(), device->clock.nowMicros() - c.ageMicros);
        if (c.secondLine) {
            QFile text(device->keptFile(u"transfer_bundle.txt"_s));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(c.secondLine->isEmpty() ? QByteArray("ABC123") : "ABC123\n" + *c.secondLine);
        }
        // The next start of the program.
        TransferService restarted({ .auth = device->auth.service(),
            .sync = device->sync,
            .clock = device->clock,
            .folders = device->folders.folders(),
            .merge = [](QPointer<AppDatabase>, Json) -> QCoro::Task<ImportStats> { co_return ImportStats {}; } });
        restarted.setDatabase(device->database);
        // The first claim waits for the check: a stale copy is gone before it looks, so it asks the
        // backend (which no longer knows the code); a young one is merged without a request.
        backend.clearLog();
        const auto claimed = outcomeOf(restarted.claimTransfer(u"ABC123"_s));
        // Whether the claim succeeds and whether the backend is left alone both follow from one
        // fact, that the copy was still there. The backend never issued this code, so asking it
        // can only fail.
        EXPECT_EQ(claimed.value.has_value(), c.stays);
        EXPECT_EQ(backend.requests().isEmpty(), c.stays);
        if (c.stays) {
            // The scripted merge left nothing out: the copy has done its work.
            EXPECT_FALSE(device->hasKeptBundle());
        } else {
            EXPECT_FALSE(QFile::exists(device->keptFile(u"transfer_bundle.json"_s)));
            EXPECT_FALSE(QFile::exists(device->keptFile(u"transfer_bundle.txt"_s)));
        }
    }
}

// --- Two devices ---

// A library of its own on the device: cookbooks, recipes with ingredients, steps with notes, tags,
// sub-recipe links and photos, planned meals, a list with items, and a pantry.
void fillLibrary(TransferDevice &device, const QString &prefix, int recipes)
{
    QStringList photos;
    for (int i = 0; i < recipes; i += 5) {
        // The file is first made empty and then filled with text naming the library and the
        // recipe. The contents differ from one photo to the next, so a photo given to the wrong
        // recipe would be noticed.
        const QString path = device.photo(QString(prefix + u"photo"_s + QString::number(i) + u".jpg"_s), 0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((prefix + u"photo bytes "_s + QString::number(i)).toUtf8().repeated(40));
        photos.append(path);
    }
    device.run([&](Executor &executor) {
        const QDateTime made = at(startMillis - 86'400'000);
        // Puts the library's prefix in front of each name, so that two libraries on one backend
        // share no ids. With prefix "a", named(u"r", 7) gives "ar7"; a number below 0 is left out.
        const auto named = [&](QStringView what, int number = -1) { return QString(prefix + what + (number < 0 ? QString() : QString::number(number))); };
        const QString tag = named(u"tag");
        for (int c = 0; c < 3; ++c) {
            CookbooksTable::insert(executor, { .id = named(u"book", c), .name = named(u" book ", c), .createdAt = made, .updatedAt = made });
        }
        TagsTable::insert(executor, { .id = tag, .name = named(u" tag"), .createdAt = made });
        for (int i = 0; i < recipes; ++i) {
            const QString id = named(u"r", i);
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = named(u"book", i % 3),
                    .title = named(u" recipe ", i),
                    .servings = u"4"_s,
                    .imagePath = i % 5 == 0 ? std::optional(photos.at(i / 5)) : std::nullopt,
                    .notes = QString(u"Notes of "_s + id),
                    .rating = i % 6,
                    .createdAt = made.addSecs(i),
                    .updatedAt = made.addSecs(i) });
            for (int line = 0; line < 2; ++line) {
                const QString lineId = id + u"_i"_s + QString::number(line);
                IngredientsTable::insert(executor, { .id = lineId, .recipeId = id, .sortOrder = line, .amount = u"1"_s, .unit = u"cup"_s, .name = u"flour"_s });
            }
            const QString stepId = id + u"_s0"_s;
            StepsTable::insert(executor, { .id = stepId, .recipeId = id, .sortOrder = 0, .instruction = u"Mix"_s, .notes = u"gently"_s });
            if (i % 4 == 0) {
                RecipeTagsTable::insert(executor, { .recipeId = id, .tagId = tag });
            }
            // Recipes 1, 11, 21 and so on link to the one before them, which has already been
            // inserted. The link hangs on the recipe's first ingredient line, so its id must be
            // built the same way as above.
            if (i % 10 == 1) {
                const QString lineId = id + u"_i0"_s;
                RecipeLinksTable::insert(executor, { .sourceRecipeId = id, .ingredientId = lineId, .linkedRecipeId = named(u"r", i - 1), .scale = 2.0 });
            }
        }
        // The meals refer to recipes 0 to 4, so the library has to be filled with at least five
        // recipes.
        for (int m = 0; m < 5; ++m) {
            MealPlansTable::insert(executor,
                { .id = named(u"meal", m),
                    .date = made.addDays(m + 2),
                    .mealType = u"Dinner"_s,
                    .recipeId = named(u"r", m),
                    .servings = 2,
                    .createdAt = made,
                    .updatedAt = made });
        }
        const QString list = named(u"list");
        ShoppingListsTable::insert(executor, { .id = list, .name = named(u" list"), .createdAt = made, .updatedAt = made });
        for (int item = 0; item < 10; ++item) {
            ShoppingListItemsTable::insert(executor,
                { .id = named(u"item", item),
                    .listId = list,
                    .name = QString(u"item "_s + QString::number(item)),
                    .sortOrder = item,
                    .createdAt = made,
                    .updatedAt = made });
        }
    });
    // The pantry does not live in the database but in a store of its own, and is filled outside
    // the job with two entries.
    QCoro::waitFor(device.pantryStore.addItems({ QString(prefix + u" milk"_s), QString(prefix + u" eggs"_s) }));
}

// The rows of the synchronised tables, but for the photo columns (a moved photo is stored under a name
// of its content on the receiving device) and the sub-recipe links' creation times (a link's row is made
// when it is written, on each device).
QMap<QString, QStringList> rowsOf(TransferDevice &device)
{
    return device.run([](Executor &executor) {
        QMap<QString, QStringList> tables = test::libraryTables(executor, { u"image_path"_s, u"image_server_path"_s });
        // Replaces the links' entry from the first reading with one that leaves out the creation
        // time, as the other tables keep theirs for comparison.
        tables[u"recipe_links"_s] = test::libraryTables(executor, { u"created_at"_s }).value(u"recipe_links"_s);
        return tables;
    });
}

// The rows without the starter cookbook and the default list, which are each library's own, made when
// its file was: a receiving library keeps its own, and their times may differ by the second between two.
QStringList ownRows(QStringList rows)
{
    // Takes the list by value, so the caller's rows stay complete. A row's text starts with its
    // id, which is why a look at the beginning is enough.
    rows.removeIf([](const QString &row) { return row.startsWith(u"id='starter'"_s) || row.startsWith(u"id='list_default'"_s); });
    return rows;
}

// Finds the photo through the recipe's row and returns the bytes of the file it points to. A
// missing recipe, path or file gives an empty result.
QByteArray photoOf(TransferDevice &device, const QString &recipeId)
{
    const std::optional<QString> path = device.run([&](Executor &executor) {
        const QList<Recipe> rows = RecipesTable::select(executor, u"WHERE id = ?"_s, { recipeId });
        return rows.isEmpty() ? std::nullopt : rows.first().imagePath();
    });
    QFile file(path.value_or(QString()));
    return path && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TransferCreateResult sendFrom(TransferDevice &device)
{
    const auto outcome = outcomeOf(device.service.createTransfer(device.answering(true)));
    EXPECT_TRUE(outcome.value && *outcome.value);
    // On a failure, which is recorded above, an empty result is returned so that the calling test
    // goes on and shows what else breaks.
    return outcome.value && *outcome.value ? **outcome.value : TransferCreateResult {};
}

TransferClaimResult claimOn(TransferDevice &device, const QString &code)
{
    const auto outcome = outcomeOf(device.service.claimTransfer(code));
    EXPECT_TRUE(outcome.value) << (transferFailure(outcome.failure) ? transferFailure(outcome.failure)->text().toStdString() : "another failure");
    return outcome.value.value_or(TransferClaimResult {});
}

using TransferTwoDevices = BackendFixture;

TEST_F(TransferTwoDevices, MovesALibraryThereAndBackWithoutDuplicates)
{
    backend.transfers().setHandsOverSignIn(true);
    TransferDevice a(backend, std::chrono::seconds(120), TransferDevice::Merging::Program);
    TransferDevice b(backend, std::chrono::seconds(120), TransferDevice::Merging::Program);
    a.signIn(backend);
    fillLibrary(a, u"a"_s, 300);
    // Taken before anything is sent. It serves twice: as what the other device must hold after the
    // claim, and as the state this device must return to after the way back.
    const QMap<QString, QStringList> before = rowsOf(a);

    const TransferCreateResult sent = sendFrom(a);
    EXPECT_EQ(sent.photosLeftOut, 0);
    const LoggedRequest upload = backend.requestsTo("POST", u"/v1/transfer/create").last();
    EXPECT_EQ(upload.header("Authorization"), "Bearer " + a.auth.token().toUtf8());
    const TransferClaimResult claimed = claimOn(b, sent.code);
    EXPECT_GT(claimed.importedCount, 300);
    EXPECT_EQ(claimed.leftOutCount, 0);
    EXPECT_TRUE(claimed.offersAccount());
    EXPECT_FALSE(b.auth.isSignedIn());

    // B holds every row of A and every photo, but for the starter cookbook and the default list (see
    // ownRows).
    const QMap<QString, QStringList> onB = rowsOf(b);
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        SCOPED_TRACE(table.key().toStdString());
        // Whole rows are compared, so a changed field, a lost row or a surplus row on the
        // receiving device fails, not just a wrong count.
        EXPECT_EQ(ownRows(onB.value(table.key())), ownRows(table.value()));
    }
    for (int i = 0; i < 300; i += 5) {
        const QString id = u"ar"_s + QString::number(i);
        EXPECT_EQ(photoOf(b, id), photoOf(a, id)) << id.toStdString();
    }
    const QList<pantry::PantryEntry> pantryOnB = QCoro::waitFor(b.pantryStore.getEntries());
    EXPECT_EQ(pantryOnB.size(), 2);

    // B takes the sender's account over and sends the library back: every recipe is here already.
    ASSERT_TRUE(QCoro::waitFor(b.service.acceptSenderAccount(claimed)));
    const TransferCreateResult back = sendFrom(b);
    const int recipesOnA = a.run([](Executor &executor) { return int(executor.select(u"SELECT id FROM recipes"_s).size()); });
    const TransferClaimResult returned = claimOn(a, back.code);
    // Each of the recipes is recognised as already present, and the count in the database stays
    // the same, so nothing was added under a "_transferred" id.
    EXPECT_EQ(returned.alreadyHereCount, recipesOnA);
    EXPECT_EQ(a.run([](Executor &executor) { return int(executor.select(u"SELECT id FROM recipes"_s).size()); }), recipesOnA);
    EXPECT_FALSE(returned.offersAccount()) << "a signed-in device is never asked";
    const QMap<QString, QStringList> after = rowsOf(a);
    for (auto table = before.cbegin(); table != before.cend(); ++table) {
        SCOPED_TRACE(table.key().toStdString());
        EXPECT_EQ(after.value(table.key()).size(), table.value().size());
    }
    // One claim per code.
    for (const QString &code : { sent.code, back.code }) {
        // Each code was fetched once and no more; claiming did not repeat a request that had
        // already used the code up.
        EXPECT_EQ(backend.requestsTo("GET", QString(u"/v1/transfer/"_s + code)).size(), 1);
    }
}

TEST_F(TransferTwoDevices, AddsToALibraryOfItsOwnAndKeepsItsAccount)
{
    backend.transfers().setHandsOverSignIn(true);
    TransferDevice a(backend, std::chrono::seconds(120), TransferDevice::Merging::Program);
    TransferDevice b(backend, std::chrono::seconds(120), TransferDevice::Merging::Program);
    a.signIn(backend);
    // Another account than the sender's. The claim must leave it signed in, although the backend
    // hands over the sender's session.
    b.signIn(backend, u"u2"_s, u"Bea"_s);
    fillLibrary(a, u"a"_s, 30);
    fillLibrary(b, u"b"_s, 20);
    const QMap<QString, QStringList> ownBefore = rowsOf(b);
    const QMap<QString, QStringList> sentRows = rowsOf(a);

    const TransferClaimResult claimed = claimOn(b, sendFrom(a).code);
    EXPECT_FALSE(claimed.offersAccount());
    EXPECT_EQ(b.auth.userId(), u"u2"_s);
    const QMap<QString, QStringList> onB = rowsOf(b);
    for (const QString &table : { u"recipes"_s, u"ingredients"_s, u"steps"_s, u"cookbooks"_s, u"meal_plans"_s, u"shopping_list_items"_s }) {
        SCOPED_TRACE(table.toStdString());
        const QSet<QString> rows(onB.value(table).cbegin(), onB.value(table).cend());
        // The receiver's rows must still be there word for word: a merge that altered a field of
        // one would change its text and fail here.
        for (const QString &row : ownBefore.value(table)) {
            EXPECT_TRUE(rows.contains(row)) << row.toStdString();
        }
        const QStringList sent = ownRows(sentRows.value(table));
        for (const QString &row : sent) {
            EXPECT_TRUE(rows.contains(row)) << row.toStdString();
        }
        // Nothing twice: the seeded rows both sides share are one row here, and the starter cookbook
        // and the default list stay B's own.
        const QSet<QString> union_ = QSet<QString>(ownBefore.value(table).cbegin(), ownBefore.value(table).cend()) + QSet<QString>(sent.cbegin(), sent.cend());
        // The left side counts the rows of a list, duplicates included, while the right side is a
        // set. Both agree only if each expected row is there once and nothing else was added.
        EXPECT_EQ(onB.value(table).size(), union_.size());
    }
}

} // namespace
} // namespace bw::transfer
