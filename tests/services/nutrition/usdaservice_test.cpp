// The food list over a real library file: the copy of the shipped list on the first search, the
// search in memory against the database's own, the automatic matching and the saved food choices.

#include "app/data/generated/foodtables.h"
#include "app/database/daos/usdadao.h"
#include "tests/services/nutrition/foodlisttesting.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMutex>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using nutrition::UsdaFoodResult;
using nutrition::UsdaService;

// Row counts of the food table, read together by countsOf so that both numbers describe the same
// moment.
struct TableCounts
{
    qint64 foods = 0;
    qint64 shipped = 0;
};

// Counts through a database job and waits for it, so whatever the tests queued before must be
// finished or awaited if it is to show up here. It also opens the file when nothing has done so
// yet, which the first test relies on.
TableCounts countsOf(AppDatabase &database)
{
    return awaited(database.run([](Executor &executor) {
        // SUM over no rows is NULL in SQL, so COALESCE turns an empty table into 0. An aggregate
        // without GROUP BY gives exactly one row even then, which is why the result of selectFirst
        // is dereferenced without a check.
        const ResultRow row = *executor.selectFirst(u"SELECT COUNT(*) AS foods, COALESCE(SUM(is_bundled), 0) AS shipped FROM usda_foods"_s);
        return TableCounts { row.value(u"foods").toInteger(), row.value(u"shipped").toInteger() };
    }));
}

// Reduces results to their descriptions in the order found, so a test can compare a whole answer,
// its length and order included, with one list.
QStringList descriptionsOf(const QList<UsdaFoodResult> &foods)
{
    QStringList descriptions;
    for (const UsdaFoodResult &food : foods) {
        descriptions.append(food.description);
    }
    return descriptions;
}

// The statements that begin a transaction, from the next job on.
class TransactionCounter
{
public:
    explicit TransactionCounter(AppDatabase &database)
    {
        // Matching the start of the text, in either case, catches variants such as "BEGIN
        // IMMEDIATE" as well as a plain "begin". Statements inside the transaction are not
        // counted.
        database.setStatementObserver([this](const QString &sql) {
            if (sql.startsWith(u"BEGIN"_s, Qt::CaseInsensitive)) {
                // The callback writes the count and the test reads it through count(), so both
                // sides take the same mutex.
                const QMutexLocker lock(&m_mutex);
                ++m_count;
            }
        });
    }
    [[nodiscard]] int count()
    {
        const QMutexLocker lock(&m_mutex);
        return m_count;
    }

private:
    QMutex m_mutex;
    int m_count = 0;
};

// Two searches overlap on an empty library to show that they wait for one shared load. The file is
// then opened again by a new service, which has nothing in memory and must learn from the library
// itself that the list is already there.
TEST(UsdaServiceLoading, TheFirstSearchesOfANewLibraryShareOneLoadInOneTransactionAndASecondServiceLoadsNothing)
{
    TestFolders folders;
    const QString path = folders.path(u"brindlewick.sqlite"_s);
    {
        AppDatabase database(path);
        EXPECT_EQ(countsOf(database).foods, 0) << "the file is open before the transactions are counted";
        TransactionCounter transactions(database);
        UsdaService foodList(database);
        DiagnosticCapture capture;

        // The task is started but not awaited yet, so the search for butter begins while this one
        // may still be loading. Awaiting it here would turn the test into two searches in a row.
        QCoro::Task<QList<UsdaFoodResult>> first = foodList.searchFoods(u"milk"_s, 20);
        const QList<UsdaFoodResult> second = awaited(foodList.searchFoods(u"butter"_s, 20));
        const QList<UsdaFoodResult> firstFoods = awaited(std::move(first));

        // One pair of lines for two searches means one load. A load for each search would repeat
        // both lines.
        EXPECT_EQ(capture.lines(), (QStringList { u"Loading bundled USDA data..."_s, u"Loaded 7793 bundled ingredients"_s }));
        // Read before countsOf runs again, so the number covers the load and the two searches. A
        // transaction for each row or batch would push it above 1.
        EXPECT_EQ(transactions.count(), 1);
        EXPECT_EQ(countsOf(database).foods, 7793);
        // With shipped equal to foods, each loaded row carries the is_bundled mark.
        EXPECT_EQ(countsOf(database).shipped, 7793);
        ASSERT_FALSE(firstFoods.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        EXPECT_TRUE(firstFoods.first().description.startsWith(u"Milk"_s)) << firstFoods.first().description.toStdString();
    }
    // The inner scope has closed the first database and its service by now, so nothing but the
    // file connects the two halves of the test.
    AppDatabase database(path);
    UsdaService again(database);
    DiagnosticCapture capture;
    EXPECT_FALSE(awaited(again.searchFoods(u"milk"_s, 20)).isEmpty());
    EXPECT_TRUE(capture.lines().isEmpty()) << capture.lines().join(u'\n').toStdString();
}

// An asset fixture that the load refuses whole: the reason is logged, nothing is written, the flag is
// set all the same, and searches answer from what the table holds.
TEST(UsdaServiceLoading, AListThatDoesNotReadIsRefusedWholeAndTheSearchesGoOn)
{
    // Each case pairs an asset with the beginning of the reason expected in the log; nullopt
    // stands for a program without the asset. Several lists hold a good element before the bad
    // one, so a loader that wrote as it read would leave that good row behind.
    const struct
    {
        const char *name;
        std::optional<QByteArray> asset;
        QString reason;
    } cases[] = {
        { "missing", std::nullopt, u"the program carries no assets/data/common_ingredients.json"_s },
        { "not JSON", QByteArray("[{\"fdcId\": 1,"), u"not JSON: "_s },
        { "not an array", QByteArray(R"({"fdcId": 1, "description": "Rice"})"), u"not an array"_s },
        { "fdcId a real",
            QByteArray(R"([{"fdcId": 1, "description": "Rice"}, {"fdcId": 2.5, "description": "Beans"}])"),
            u"element 1: \"fdcId\" is not an integer"_s },
        { "fdcId a text", QByteArray(R"([{"fdcId": "3", "description": "Rice"}])"), u"element 0: \"fdcId\" is not an integer"_s },
        { "no description", QByteArray(R"([{"fdcId": 1, "description": "Rice"}, {"fdcId": 2}])"), u"element 1: \"description\" is not a text"_s },
        { "description a number", QByteArray(R"([{"fdcId": 1, "description": 7}])"), u"element 0: \"description\" is not a text"_s },
        { "nutrients a list", QByteArray(R"([{"fdcId": 1, "description": "Rice", "nutrients": [1]}])"), u"element 0: \"nutrients\" is not an object"_s },
    };
    for (const auto &fixture : cases) {
        SCOPED_TRACE(fixture.name);
        TestFolders folders;
        AppDatabase database(folders.path(u"brindlewick.sqlite"_s));
        // This row is written before the first search. It gives the searches something to find
        // after the refused load, and it makes the final count meaningful: 1 means that nothing
        // came from the asset, while a kept "Rice" from element 0 would make it 2.
        awaitedVoid(database.run(
            [](Executor &executor) { UsdaDao(executor).upsertFood({ .fdcId = 9, .description = u"Rice, white, cooked"_s, .nutrientsJson = u"{}"_s }); }));
        // The second constructor argument supplies the asset in place of the shipped list. The
        // lambda holds its own copy.
        UsdaService foodList(database, [asset = fixture.asset] { return asset; });
        DiagnosticCapture capture;

        EXPECT_EQ(descriptionsOf(awaited(foodList.searchFoods(u"rice"_s, 10))), QStringList { u"Rice, white, cooked"_s });
        // The second search is there for the log: it must find the load already settled, although
        // that load failed.
        EXPECT_EQ(descriptionsOf(awaited(foodList.searchFoods(u"rice"_s, 10))), QStringList { u"Rice, white, cooked"_s });

        const QStringList lines = capture.lines();
        // An assertion and not an expectation, because the next checks index both lines. Four
        // lines here would mean that the second search had tried the load again.
        ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString() << "\nno second load in the process";
        EXPECT_EQ(lines[0], u"Loading bundled USDA data..."_s);
        // Compared by its beginning, as the JSON case ends with the parser's own words after "not
        // JSON: ".
        EXPECT_TRUE(lines[1].startsWith(u"Failed to load bundled USDA data: "_s % fixture.reason)) << lines[1].toStdString();
        EXPECT_EQ(countsOf(database).foods, 1);
    }
}

TEST(UsdaServiceLoading, AFixtureListIsWrittenWithEveryKeyInItsColumn)
{
    TestFolders folders;
    AppDatabase database(folders.path(u"brindlewick.sqlite"_s));
    // The fixture gives each kind of value once: an integer, a real, a text, an object and a null.
    // It also has a brandName, which the load is expected to leave out.
    const QByteArray asset = R"([{"fdcId": 5, "description": "Oats", "dataType": "SR Legacy", "servingSize": 40, "servingSizeUnit": "g",
        "householdServing": null, "nutrients": {"1008": 379, "1003": 13.2}, "foodCategory": "Cereal Grains", "searchKeywords": "porridge",
        "brandName": "ignored"}])";
    UsdaService foodList(database, [asset] { return std::optional<QByteArray>(asset); });
    // The word "porridge" stands in searchKeywords and not in the description "Oats", so a hit
    // already proves that the keywords were written and are searched.
    const QList<UsdaFoodResult> found = awaited(foodList.searchFoods(u"porridge"_s, 10));
    ASSERT_EQ(found.size(), 1);
    const UsdaFoodResult &oats = found.first();
    EXPECT_EQ(oats.fdcId, 5);
    EXPECT_EQ(oats.dataType, u"SR Legacy"_s);
    EXPECT_EQ(oats.servingSize, 40.0);
    EXPECT_EQ(oats.servingSizeUnit, u"g"_s);
    // A JSON null must come back as no value, not as an empty text.
    EXPECT_EQ(oats.householdServing, std::nullopt);
    EXPECT_EQ(oats.foodCategory, u"Cereal Grains"_s);
    // The asset says "ignored" here, so an empty brand shows that the key was passed over.
    EXPECT_EQ(oats.brandName, std::nullopt);
    EXPECT_EQ(oats.nutrients, (nutrition::NutrientAmounts { { 1008, 379.0 }, { 1003, 13.2 } }));
    // calories() gives the amount kept under nutrient 1008, which is 379 in this fixture.
    EXPECT_EQ(oats.calories(), 379.0);
    EXPECT_EQ(countsOf(database).shipped, 1);
}

// The tests on this fixture reach the database and the service through the same m_library, so a
// row changed by a direct job is a change beneath the service they are asking.
class LoadedFoodListTest : public testing::Test
{
protected:
    LoadedFoodLibrary m_library;
};

// The copy in memory answers as the database's search over every key of the built-in table and a table
// of queries that reach the search's corners.
TEST_F(LoadedFoodListTest, TheSearchInMemoryGivesTheDatabasesFoodsInItsOrder)
{
    // The corners are an empty and a blank query, upper case, several words with and without a
    // comma, the LIKE wildcards % and _, a lone backslash, accented letters, and "zzqx", which no
    // food in the list matches.
    QStringList queries { u""_s,
        u"   "_s,
        u"milk"_s,
        u"MILK, whole"_s,
        u"olive oil"_s,
        u"100%"_s,
        u"_"_s,
        u"%"_s,
        u"a"_s,
        u"cheese, cheddar"_s,
        u"chicken breast roasted"_s,
        u"pepper black ground spice"_s,
        u"zzqx"_s,
        u"crème fraîche"_s,
        u"jalapeño"_s,
        u"\\"_s,
        u"burger king"_s,
        u"salt table"_s,
        u"beef"_s,
        u"oil"_s };
    for (const auto &row : foodtables::mainRows) {
        queries.append(QString::fromStdU16String(std::u16string(row.key)));
    }
    // All candidates a search gives (a smaller limit keeps the first of them, as both rank alike).
    constexpr int limit = foodsearch::candidateLimit;
    // One job answers all the queries and hands back plain id lists, in the order of the queries,
    // so that index n below means the same query on both sides.
    const QList<QList<qint64>> fromDatabase = awaited(m_library.database().run([queries](Executor &executor) {
        QList<QList<qint64>> found;
        for (const QString &query : queries) {
            QList<qint64> ids;
            // The DAO is asked directly, which makes this the reference answer; the service's
            // search further down is the one under test.
            for (const UsdaFood &food : UsdaDao(executor).searchLocalFoods(query, limit)) {
                ids.append(food.fdcId());
            }
            found.append(ids);
        }
        return found;
    }));
    for (qsizetype index = 0; index < queries.size(); ++index) {
        QList<qint64> fromMemory;
        for (const UsdaFoodResult &food : awaited(m_library.foodList().searchFoods(queries[index], limit))) {
            fromMemory.append(food.fdcId);
        }
        // Comparing lists checks the order as well as the foods. The test stops at the first query
        // that differs, and the message names it.
        ASSERT_EQ(fromMemory, fromDatabase[index]) << "query \"" << queries[index].toStdString() << "\"";
    }
}

TEST_F(LoadedFoodListTest, TheCopyInMemoryFollowsTheFoodTable)
{
    nutrition::UsdaService &foodList = m_library.foodList();
    // These two calls come first on purpose: they leave the service with an empty answer for
    // "zzqx", which would be wrong after the insert below.
    EXPECT_TRUE(awaited(foodList.searchFoods(u"zzqx"_s, 10)).isEmpty());
    EXPECT_EQ(awaited(foodList.autoMatchIngredient(u"zzqx"_s)), std::nullopt);

    // The row goes in through the DAO, not through the service, so the service has to notice the
    // change of the table by itself.
    awaitedVoid(m_library.database().run(
        [](Executor &executor) { UsdaDao(executor).upsertFood({ .fdcId = 1, .description = u"Zzqx, raw"_s, .nutrientsJson = u"{}"_s }); }));

    EXPECT_EQ(descriptionsOf(awaited(foodList.searchFoods(u"zzqx"_s, 10))), QStringList { u"Zzqx, raw"_s });
    const std::optional<UsdaFoodResult> matched = awaited(foodList.autoMatchIngredient(u"zzqx"_s));
    ASSERT_TRUE(matched.has_value()) << "the answer kept for the query went with the table's change";
    EXPECT_EQ(matched->fdcId, 1);
}

// Follows one query through three states: matched by score, overruled by a saved choice, and
// matched by score again once the chosen food is deleted. The first answer is kept in before and
// compared at the end.
TEST_F(LoadedFoodListTest, ASavedChoiceWinsOverABetterScoredFoodUntilItsFoodIsGone)
{
    nutrition::UsdaService &foodList = m_library.foodList();
    const std::optional<UsdaFoodResult> before = awaited(foodList.autoMatchIngredient(u"honey"_s));
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->description, u"Honey"_s);
    EXPECT_FALSE(before->isLowConfidence);
    EXPECT_TRUE(before->matchScore.has_value());

    // Any food other than the honey match would do. A limit of 1 gives one definite row whose id
    // can be saved and later deleted.
    const QList<UsdaFoodResult> butter = awaited(foodList.searchFoods(u"butter, salted"_s, 1));
    ASSERT_EQ(butter.size(), 1);
    // The name is saved with spaces around it and a capital, yet found below as "honey" and
    // "HONEY". Saved names and queries must therefore be brought to the same form before they are
    // compared.
    awaitedVoid(foodList.saveIngredientMapping(butter.first().fdcId, u" Honey "_s));

    const std::optional<UsdaFoodResult> chosen = awaited(foodList.autoMatchIngredient(u"honey"_s));
    ASSERT_TRUE(chosen.has_value()) << "the answer kept for the query went with the save";
    EXPECT_EQ(chosen->fdcId, butter.first().fdcId);
    EXPECT_FALSE(chosen->isLowConfidence);
    // A saved choice is not scored, so it has no score. Together with the cleared low-confidence
    // mark this tells it from a match found by searching.
    EXPECT_EQ(chosen->matchScore, std::nullopt);
    EXPECT_EQ(awaited(foodList.mappingFor(u"HONEY"_s)), chosen);
    // A choice holds for the whole name: "honey bee" contains "honey" but must not pick it up.
    EXPECT_EQ(awaited(foodList.mappingFor(u"honey bee"_s)), std::nullopt);

    // Deletes the food alone and says nothing to the service, so the saved choice still points at
    // an id that has no row.
    awaitedVoid(m_library.database().run(
        [fdcId = butter.first().fdcId](Executor &executor) { executor.execute(u"DELETE FROM usda_foods WHERE fdc_id = ?"_s, { fdcId }); }));
    EXPECT_EQ(awaited(foodList.mappingFor(u"honey"_s)), std::nullopt) << "the chosen food is no longer in the list";
    // Equal to the very first answer, score included: the orphaned choice neither blocks the
    // matching nor leaves a trace in its result.
    EXPECT_EQ(awaited(foodList.autoMatchIngredient(u"honey"_s)), before) << "the matching searches again";
}

TEST_F(LoadedFoodListTest, AWeakBestMatchIsLowConfidenceAndAVeryWeakOneIsReported)
{
    nutrition::UsdaService &foodList = m_library.foodList();
    DiagnosticCapture capture;
    // The query mixes words that fit no single food well, so there is a best candidate but a poor
    // one. It is still returned, marked as low confidence, and not dropped.
    const std::optional<UsdaFoodResult> weak = awaited(foodList.autoMatchIngredient(u"london broil oil"_s));
    ASSERT_TRUE(weak.has_value());
    EXPECT_TRUE(weak->isLowConfidence) << weak->description.toStdString();
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 1);
    // The line must quote the query and the same food that was returned. The score itself is left
    // open, so a change in the scoring numbers does not break this check.
    EXPECT_TRUE(lines.first().startsWith(u"USDA: No good match for \"london broil oil\" (best: \""_s % weak->description % u"\" score: "_s))
        << lines.first().toStdString();
    // Cleared so that a line logged by the repeated query could not be mistaken for the first one.
    capture.clear();
    EXPECT_EQ(awaited(foodList.autoMatchIngredient(u"london broil oil"_s)), weak);
    EXPECT_TRUE(capture.lines().isEmpty()) << "a query met before is answered as before, without a second line";
}

} // namespace
} // namespace bw::test
