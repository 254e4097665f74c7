/*
 * Follows ingredient suggestions from raw food descriptions to search results. Descriptions are
 * cleaned into display names, names are reduced to base keys, and the keys decide which food
 * entries are merged with the built-in table. The free functions for cleaning, searching and
 * merging are tested alone first, and then the service that loads a JSON asset and joins them. The
 * service takes its asset from a callback, so the tests choose the bytes, and it finishes a load
 * through the event loop, which the tests must turn or wait for.
 */
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"

#include "app/data/supplementaryingredients.h"
#include "app/utils/ecmaregexp.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

// GoogleTest looks this up through the argument's namespace and ignores the unnamed namespace
// below, so both printers stand before it. Without them a failed comparison would not show the
// fields.
void PrintTo(const IngredientResult &result, std::ostream *out)
{
    *out << '{' << result.name.toStdString() << " | " << result.foodCategory.toStdString() << '}';
}

void PrintTo(const IngredientEntry &entry, std::ostream *out)
{
    *out << '{' << entry.name.toStdString() << " | " << entry.searchKeywords.toStdString() << " | " << entry.foodCategory.toStdString() << " | "
         << entry.baseKey.toStdString() << '}';
}

namespace {

// Taken from the table so that the expected log lines follow its size.
const QString supplementaryCount = QString::number(supplementaryIngredients().size());

// Returns bytes, not text, because broken encoding is among the inputs the service has to handle.
QByteArray fixture(QStringView name)
{
    QFile file(QDir(QStringLiteral(BRINDLEWICK_FIXTURES_DIR)).filePath(name.toString()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// A food list of count distinct foods, each with a clause that cleaning removes.
QByteArray generatedFoodList(int count)
{
    QStringList foods;
    for (int i = 1; i <= count; ++i) {
        // The number is padded to five digits, as in Test food 00042. Equal widths keep one number
        // from being the start of another, so a search for a full number matches a single food.
        foods.append(u"{\"description\": \"Test food %1, raw\", \"foodCategory\": \"Generated\"}"_s.arg(i, 5, 10, QLatin1Char('0')));
    }
    return (u'[' + foods.join(u",\n") + u']').toUtf8();
}

// Entries as a food list without keywords gives them.
QList<IngredientEntry> entriesNamed(const QStringList &names)
{
    QList<IngredientEntry> entries;
    for (const QString &name : names) {
        // The fields are name, search keywords, category and base key; the keywords are just the
        // lower-cased name.
        entries.append({ name, name.toLower(), QString(), ingredientBaseKey(name) });
    }
    return entries;
}

QStringList namesOf(const QList<IngredientResult> &results)
{
    QStringList names;
    for (const IngredientResult &result : results) {
        names.append(result.name);
    }
    return names;
}

// The pointers refer into entries, so the list must outlive them and stay unchanged.
QList<const IngredientEntry *> entriesWithName(const QList<IngredientEntry> &entries, QStringView name)
{
    QList<const IngredientEntry *> found;
    for (const IngredientEntry &entry : entries) {
        if (entry.name == name) {
            found.append(&entry);
        }
    }
    return found;
}

bool isSortedByLowerCaseName(const QList<IngredientEntry> &entries)
{
    // Compares lower-cased names by code unit, not by locale, the same order that the expected
    // merge uses.
    return std::ranges::is_sorted(entries, {}, [](const IngredientEntry &entry) { return entry.name.toLower(); });
}

// ----- The built-in tables

TEST(SupplementaryIngredientsTest, HoldTheirRecordsInTableOrder)
{
    const auto records = supplementaryIngredients();
    // ASSERT, because the lines below index into the table and would read past the end of a
    // shorter one.
    ASSERT_EQ(records.size(), 1191U);
    EXPECT_EQ(records.front().name, u"A1 Steak Sauce");
    EXPECT_EQ(records.front().foodCategory, u"Condiments");
    EXPECT_EQ(records.front().keywords, u"a1 steak sauce a-1");
    EXPECT_TRUE(records[5].keywords.isNull()) << "Thousand Island Dressing is searched by its name";
    EXPECT_EQ(records.back().name, u"Whole Nutmeg");
    EXPECT_EQ(records.back().foodCategory, u"Spices & Seasonings");

    QSet<QStringView> categories;
    qsizetype repeats = 0;
    for (auto record = records.begin(); record != records.end(); ++record) {
        categories.insert(record->foodCategory);
        // Looks only at records before the current one, so the first of two equal records is not
        // counted as a repeat. Name, category and keywords must all match.
        const bool repeatsEarlier = std::any_of(records.begin(), record, [&record](const SupplementaryIngredient &earlier) {
            return earlier.name == record->name && earlier.foodCategory == record->foodCategory && earlier.keywords == record->keywords;
        });
        repeats += repeatsEarlier ? 1 : 0;
    }
    EXPECT_EQ(categories.size(), 18);
    // The table holds two exact repeats, and the number is pinned so that adding another, or
    // removing one, is noticed.
    EXPECT_EQ(repeats, 2);
}

TEST(SupplementaryIngredientsTest, CleaningTablesAreCompleteAndCompile)
{
    // The sizes are fixed so that a row lost from one of the tables fails here and does not just
    // change how some names are cleaned.
    EXPECT_EQ(restaurantNames().size(), 23U);
    EXPECT_EQ(leadingHeadWords().size(), 34U);
    ASSERT_EQ(trailingClausePatterns().size(), 104U);
    for (QStringView pattern : trailingClausePatterns()) {
        // The patterns are given as text and compiled at run time, so a syntax error would not
        // stop the build.
        EXPECT_TRUE(EcmaRegExp(pattern, EcmaFlag::IgnoreCase).isValid()) << pattern.toString().toStdString();
    }
}

// ----- Names and keys

TEST(CleanFoodDescriptionTest, GivesShortDisplayNames)
{
    struct Case
    {
        QString description;
        QString cleaned;
    };
    // In the second row raw is cut, snap moves before the head word and green is dropped, which
    // leaves Snap Beans. Other heads keep their comma form, as in Carrots, baby. Letter case and
    // the kind of blank make no difference to a clause, and a text that is only a bracketed note
    // ends up empty.
    const Case cases[] = {
        { u"Cheese, cheddar"_s, u"Cheddar Cheese"_s },
        // Only the part after the head word moves to the front.
        { u"Beans, snap, green, raw"_s, u"Snap Beans"_s },
        { u"Chicken, broilers or fryers, breast, meat only, raw"_s, u"Chicken breast"_s },
        // The clause that hides behind another goes in the second pass.
        { u"Apples, raw, with skin (Includes foods for USDA's Food Distribution Program)"_s, u"Apples"_s },
        { u"Carrots, baby, raw"_s, u"Carrots, baby"_s },
        { u"Pork, fresh, loin, whole, separable lean and fat, raw"_s, u"Pork, fresh, loin"_s },
        { u"Milk, WHOLE"_s, u"Milk"_s },
        // Clauses after other blanks, and clauses whose first word the pattern spells with syntax.
        { u"Carrots,\u00A0RAW"_s, u"Carrots"_s },
        { u"Yogurt, plain, lowfat"_s, u"Yogurt"_s },
        { u"Applesauce, without added sugar"_s, u"Applesauce"_s },
        { u"Cheese, mozzarella, part-skim milk"_s, u"Mozzarella Cheese"_s },
        { u"  yogurt,   greek  "_s, u"Greek yogurt"_s },
        { u"(only a note)"_s, QString() },
    };
    for (const Case &row : cases) {
        EXPECT_EQ(cleanFoodDescription(row.description), row.cleaned) << row.description.toStdString();
    }
}

TEST(IngredientBaseKeyTest, KeepsThreeWordsWithTheLastOneSingular)
{
    struct Case
    {
        QString name;
        QString key;
    };
    // Keys are there to be compared, not shown, so they need not be words. Berries turns ies into
    // y, but the short Pies merely loses es and gives pi, as Apples gives appl. A final double s
    // stays, single letters are skipped, and a fourth word is ignored: Extra Sharp Cheddar Cheese
    // ends at cheddar.
    const Case cases[] = {
        { u"Berries"_s, u"berry"_s },
        { u"Tomatoes"_s, u"tomato"_s },
        { u"Apples"_s, u"appl"_s },
        { u"Pies"_s, u"pi"_s },
        { u"Peas"_s, u"pea"_s },
        { u"Glass"_s, u"glass"_s },
        { u"Green  Beans"_s, u"green bean"_s },
        { u"Green\u00A0Beans "_s, u"green bean"_s },
        { u"Cheddar Cheese"_s, u"cheddar cheese"_s },
        { u"Extra Sharp Cheddar Cheese"_s, u"extra sharp cheddar"_s },
        { u"Vitamin C tablets"_s, u"vitamin tablet"_s },
        // No word of two letters: the lower-cased name is the key.
        { u"A B"_s, u"a b"_s },
    };
    for (const Case &row : cases) {
        EXPECT_EQ(ingredientBaseKey(row.name), row.key) << row.name.toStdString();
    }
}

TEST(IngredientSearchTermTest, DropsALeadingAmountAndUnit)
{
    struct Case
    {
        QString query;
        QString term;
    };
    // In the first row the number, the unit and the word of all go. Units may touch the number, as
    // in 10g, and amounts may be decimals, fractions or a character such as ½. The term is also
    // trimmed, lower-cased and stripped of accents. Without a number at the start nothing is
    // dropped, so a pinch of salt stays whole.
    const Case cases[] = {
        { u"2 cups of flour"_s, u"flour"_s },
        { u"1 1/2 cups sugar"_s, u"sugar"_s },
        { u"2.5 kg rice"_s, u"rice"_s },
        { u"½ cup milk"_s, u"milk"_s },
        { u"3/4 TSP Salt"_s, u"salt"_s },
        { u"10g butter"_s, u"butter"_s },
        // Regressions: the longest unit is taken, and only a whole word is a unit.
        { u"200 grams rice"_s, u"rice"_s },
        { u"2 lemons"_s, u"lemons"_s },
        { u"1 gallon milk"_s, u"milk"_s },
        // "dash" and "box" are units in the singular too.
        { u"1 dash hot sauce"_s, u"hot sauce"_s },
        { u"1 box pasta"_s, u"pasta"_s },
        { u"2 Large Eggs"_s, u"large eggs"_s },
        { u"  Crème Fraîche "_s, u"creme fraiche"_s },
        // Nothing but an amount: the whole query is searched.
        { u"2 oz"_s, u"2 oz"_s },
        { u"a pinch of salt"_s, u"a pinch of salt"_s },
    };
    for (const Case &row : cases) {
        EXPECT_EQ(ingredientSearchTerm(row.query), row.term) << row.query.toStdString();
    }
}

// ----- Searching a list

TEST(SearchIngredientEntriesTest, RanksExactThenPrefixThenWordThenContained)
{
    // The entries stand in alphabetical order with the weakest match first, so a search that
    // simply kept the list's order would fail.
    const auto entries = entriesNamed({ u"Buttermilk"_s, u"Coconut milk"_s, u"Milk"_s, u"Milk chocolate"_s });
    const QList<IngredientResult> results = searchIngredientEntries(entries, u"MILK"_s, 20);
    EXPECT_EQ(namesOf(results), (QStringList { u"Milk"_s, u"Milk chocolate"_s, u"Coconut milk"_s, u"Buttermilk"_s }));
}

TEST(SearchIngredientEntriesTest, BlankQueryOrNoRoomFindsNothing)
{
    const auto entries = entriesNamed({ u"Milk"_s });
    EXPECT_TRUE(searchIngredientEntries(entries, QString(), 20).isEmpty());
    EXPECT_TRUE(searchIngredientEntries(entries, u" \t "_s, 20).isEmpty());
    // A limit of zero or below gives an empty result, even for a query that matches.
    EXPECT_TRUE(searchIngredientEntries(entries, u"milk"_s, 0).isEmpty());
    EXPECT_TRUE(searchIngredientEntries(entries, u"milk"_s, -1).isEmpty());
}

// The names differ by a comma alone. Base keys keep the comma and would tell them apart, so
// results are compared by a looser key, and the first entry wins.
TEST(SearchIngredientEntriesTest, GivesOneResultPerResultKey)
{
    const auto entries = entriesNamed({ u"Beans, green"_s, u"Beans green"_s });
    EXPECT_EQ(namesOf(searchIngredientEntries(entries, u"beans"_s, 20)), QStringList { u"Beans, green"_s });
}

TEST(SearchIngredientEntriesTest, StopsOnceTheLeadingTiersHoldTwiceTheLimit)
{
    const auto entries = entriesNamed({ u"Milk bread"_s, u"Milk powder"_s, u"Coconut milk"_s, u"Milk"_s });
    // Two prefix matches fill a limit of one before the exact match is reached.
    EXPECT_EQ(namesOf(searchIngredientEntries(entries, u"milk"_s, 1)), QStringList { u"Milk bread"_s });
    // A limit of two needs four leading matches before the search may stop. Milk is the fourth
    // entry, so at most three come before it, the exact match is reached and it moves to the
    // front.
    EXPECT_EQ(namesOf(searchIngredientEntries(entries, u"milk"_s, 2)), (QStringList { u"Milk"_s, u"Milk bread"_s }));
}

TEST(SearchIngredientEntriesTest, MatchesKeywordsAccentsAndSynonyms)
{
    const QList<IngredientEntry> entries = supplementaryIngredientEntries();
    // The query appears in the entry's keywords and not in its name.
    EXPECT_EQ(namesOf(searchIngredientEntries(entries, u"wooster"_s, 7)), QStringList { u"Worcestershire Sauce"_s });
    EXPECT_EQ(namesOf(searchIngredientEntries(entries, u"Jalapeno"_s, 2)), (QStringList { u"Jalapeños"_s, u"Pickled Jalapeños"_s }));
    // The plural of a synonym finds the entry, though neither its name nor its keywords contain
    // the word.
    EXPECT_EQ(namesOf(searchIngredientEntries(entriesNamed({ u"Eggplant"_s }), u"aubergines"_s, 7)), QStringList { u"Eggplant"_s });
}

// ----- Merging

// The merge as a plain reading of its rules gives it, all at once.
QList<IngredientEntry> oneShotMerge(const QList<IngredientEntry> &supplementary, const QList<IngredientEntry> &foodList)
{
    QList<IngredientEntry> merged;
    QHash<QString, qsizetype> placeOfKey;
    for (const IngredientEntry &entry : supplementary) {
        if (placeOfKey.contains(entry.baseKey)) {
            // A later built-in entry with the same key takes over the place of the earlier one and
            // does not move to the end.
            merged[placeOfKey.value(entry.baseKey)] = entry;
        } else {
            placeOfKey.insert(entry.baseKey, merged.size());
            merged.append(entry);
        }
    }
    for (const IngredientEntry &entry : foodList) {
        // Keys of food entries are not recorded, so this drops those a built-in entry already
        // covers but keeps repeats within the food list.
        if (!placeOfKey.contains(entry.baseKey)) {
            merged.append(entry);
        }
    }
    // The sort must be stable: names equal but for case have equal sort keys and have to keep
    // their order.
    std::ranges::stable_sort(merged, {}, [](const IngredientEntry &entry) { return entry.name.toLower(); });
    return merged;
}

// The service merges a piece at a time; pieces of a few steps cut the sorted runs and every pass of the
// merge sort in the middle, and the pieces must still build the list in order.
TEST(IngredientListMergeTest, PiecesOfAnySizeGiveTheOneShotList)
{
    const QList<IngredientEntry> supplementary = supplementaryIngredientEntries();
    QStringList names;
    // 7919 and 1500 share no factor, so the remainders run through 0 to 1499 once each in
    // scattered order: i = 1 gives Food 419, i = 2 gives Food 838 and i = 3 gives food 1257 with a
    // small f.
    for (int i = 1; i <= 1500; ++i) {
        // Mixed case, so that the lower-case order differs from the code-unit order of the names.
        names.append((i % 3 == 0 ? u"food %1"_s : u"Food %1"_s).arg(i * 7919 % 1500));
        // Names equal but for case, far apart, which keep their order.
        if (i % 500 == 1) {
            // Reached for i = 1, 501 and 1001, where i / 500 is 0, 1 and 2, so each spelling is
            // added once.
            names.append(QStringList { u"Quince Paste"_s, u"quince paste"_s, u"QUINCE PASTE"_s }.at(i / 500));
        }
    }
    // Names that built-in suggestions hold.
    names += { u"Sriracha"_s, u"Tomato"_s };
    const QList<IngredientEntry> foodList = entriesNamed(names);
    const QList<IngredientEntry> expected = oneShotMerge(supplementary, foodList);

    for (const qsizetype steps :
        { qsizetype(1), qsizetype(2), qsizetype(31), qsizetype(32), qsizetype(33), qsizetype(1000), std::numeric_limits<qsizetype>::max() }) {
        SCOPED_TRACE(steps);
        IngredientListMerge merge(supplementary, foodList);
        // Starts at 1 to count the last call, the one that returns true and so does not enter the
        // loop body.
        qsizetype pieces = 1;
        while (!merge.advance(steps)) {
            ++pieces;
        }
        // The list is taken only after advance has returned true.
        EXPECT_EQ(merge.take(), expected);
        // Checks both directions: an unlimited budget finishes in one call, and each smaller one
        // needs more than one, which shows that the budget is respected.
        EXPECT_EQ(pieces == 1, steps == std::numeric_limits<qsizetype>::max());
    }
}

// ----- Loading

// A service over a fake asset, with its diagnostic lines captured.
class IngredientSuggestionServiceTest : public ::testing::Test
{
protected:
    // The service reads bytes as the food list; nothing stands for a missing asset.
    IngredientSuggestionService &serviceReading(std::optional<QByteArray> bytes)
    {
        // Assigning here destroys the service of an earlier call, so references to it, or to lists
        // inside it, end at this point. The callback keeps its own copy of the bytes and records
        // each path it is asked for.
        m_service = std::make_unique<IngredientSuggestionService>([this, bytes = std::move(bytes)](QStringView path) {
            readPaths.append(path.toString());
            return bytes;
        });
        return *m_service;
    }

    // Returns once the load has ended, whether it worked or not; a broken asset is a normal end.
    IngredientSuggestionService &loaded(std::optional<QByteArray> text)
    {
        IngredientSuggestionService &service = serviceReading(std::move(text));
        QCoro::waitFor(service.load());
        return service;
    }

    [[nodiscard]] QStringList serviceLines() const
    {
        return diagnostics.linesOf(u"IngredientSuggestionService");
    }

    // The pointer is private, so this is how a test ends the service while a load is still
    // running.
    void destroyService()
    {
        m_service.reset();
    }

    // Stands above m_service, as does readPaths, so both outlive the service. Its reader callback
    // appends to readPaths, and lines logged while it is destroyed are still captured.
    test::DiagnosticCapture diagnostics;
    QStringList readPaths;

private:
    std::unique_ptr<IngredientSuggestionService> m_service;
};

TEST_F(IngredientSuggestionServiceTest, BrokenAssetLeavesTheBuiltInSuggestionsInTableOrder)
{
    struct Case
    {
        const char *what;
        std::optional<QByteArray> bytes;
        QString line;
    };
    // Columns count from 1. In the third row a bracket, a quote and three letters fill columns 1
    // to 5, and the reader names column 7 for the bad sequence. In the last row 512 brackets are
    // allowed, so the 513th is reported at column 513.
    const Case cases[] = {
        { "missing asset", std::nullopt, u"Cannot read assets/data/common_ingredients.json"_s },
        { "invalid JSON", fixture(u"invalid.json"), u"Invalid JSON at line 3, column "_s },
        { "not UTF-8", "[\"Caf\xe9\"]"_ba, u"Invalid JSON at line 1, column 7: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"_s },
        // Read as the food list streams past, as deep as a document read whole.
        { "nested too deep", QByteArray(513, '[') + QByteArray(513, ']'), u"Invalid JSON at line 1, column 513: nesting deeper than 512 levels"_s },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        // Drops the lines of the row before, as one line per load is expected below.
        diagnostics.clear();
        const IngredientSuggestionService &service = loaded(row.bytes);
        // A failed load counts as loaded too, so the service does not stay in its loading state.
        EXPECT_TRUE(service.isLoaded());
        EXPECT_FALSE(service.isLoading());
        // This is the table as it stands, neither sorted nor merged, which is why the count
        // includes its repeated records.
        EXPECT_EQ(service.entries(), supplementaryIngredientEntries());
        EXPECT_EQ(service.entryCount(), 1191);
        ASSERT_EQ(serviceLines().size(), 1);
        EXPECT_TRUE(serviceLines().first().startsWith(u"[IngredientSuggestionService] Failed to load ingredients: "_s + row.line))
            << serviceLines().first().toStdString();
        // Within a tier, results follow the table rather than the alphabet.
        EXPECT_EQ(namesOf(service.search(u"hot"_s, 2)), (QStringList { u"Hot Sauce"_s, u"Hot Dog Buns"_s }));
    }
    EXPECT_EQ(readPaths.first(), u"assets/data/common_ingredients.json");
}

TEST_F(IngredientSuggestionServiceTest, ReadsEveryAcceptedShapeOfFoodList)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QList<IngredientEntry> foodListEntries;
    };
    // The last three rows are valid JSON without a food list. They count as a successful load of
    // no foods and log the normal line, not a failure.
    const Case cases[] = {
        { "strings",
            fixture(u"strings.json"),
            {
                { u"Cheddar Cheese"_s, u"cheese, cheddar"_s, QString(), u"cheddar cheese"_s },
                { u"Carrots, baby"_s, u"carrots, baby, raw"_s, QString(), u"carrots, baby"_s },
            } },
        { "objects",
            fixture(u"objects.json"),
            {
                { u"Snap Beans"_s, u"snap beans string beans"_s, u"Vegetables and Vegetable Products"_s, u"snap bean"_s },
                { u"Oats, rolled"_s, u"oats, rolled"_s, QString(), u"oats, rolled"_s },
                { u"Kiwifruit"_s, u"kiwifruit"_s, QString(), u"kiwifruit"_s },
                { u"Quince paste"_s, u"quince paste"_s, QString(), u"quince paste"_s },
            } },
        { "first list under a known key",
            fixture(u"srlegacy.json"),
            {
                { u"Apples"_s, u"apples"_s, u"Fruits and Fruit Juices"_s, u"appl"_s },
                { u"Chicken breast"_s, u"chicken breast"_s, u"Poultry Products"_s, u"chicken breast"_s },
            } },
        // Only the texts of an element are read, never those nested deeper; a repeated key counts last.
        { "nested values and repeated keys",
            fixture(u"streamed.json"),
            {
                { u"Salsify"_s, u"salsify"_s, QString(), u"salsify"_s },
                { u"Celeriac"_s, u"celeriac"_s, QString(), u"celeriac"_s },
                { u"Sorrel"_s, u"sorrel"_s, QString(), u"sorrel"_s },
                { u"Rutabagas"_s, u"rutabagas"_s, QString(), u"rutabaga"_s },
            } },
        { "object without a food list", fixture(u"no-food-list.json"), {} },
        { "number", "42"_ba, {} },
        { "string", "\"Milk\""_ba, {} },
    };
    // A copy is needed, because the next call to loaded replaces the service that owns this list.
    const QList<IngredientEntry> builtIn = loaded(std::nullopt).entries();
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        diagnostics.clear();
        const IngredientSuggestionService &service = loaded(row.bytes);
        const QString count = QString::number(row.foodListEntries.size());
        EXPECT_EQ(serviceLines(),
            QStringList { u"[IngredientSuggestionService] Loaded %1 ingredients (%2 USDA + %3 supplementary)"_s.arg(
                QString::number(service.entryCount()), count, supplementaryCount) });
        EXPECT_TRUE(isSortedByLowerCaseName(service.entries()));
        // Each expected entry has to be there once and match in all fields, not just by name.
        for (const IngredientEntry &expected : row.foodListEntries) {
            const auto found = entriesWithName(service.entries(), expected.name);
            ASSERT_EQ(found.size(), 1) << expected.name.toStdString();
            EXPECT_EQ(*found.first(), expected);
        }
        // The reverse check: whatever is in the list comes from the row's foods or the built-in
        // table, so an extra entry read from a nested value would be caught.
        for (const IngredientEntry &entry : service.entries()) {
            const bool fromFoodList = std::ranges::find(row.foodListEntries, entry) != row.foodListEntries.end();
            EXPECT_TRUE(fromFoodList || builtIn.contains(entry)) << entry.name.toStdString();
        }
    }
}

TEST_F(IngredientSuggestionServiceTest, KeepsOneSuggestibleEntryPerKey)
{
    const IngredientSuggestionService &service = loaded(fixture(u"cleaning.json"));
    EXPECT_TRUE(serviceLines().first().endsWith(u"(7 USDA + "_s + supplementaryCount + u" supplementary)"_s)) << serviceLines().first().toStdString();
    const QStringList kept = { u"Cheddar Cheese"_s, u"Snap Beans"_s, u"Chicken breast"_s, u"Apples"_s, u"Carrots, baby"_s, u"Tomato"_s };
    // Exactly one entry per name shows that it was neither lost in the cleaning nor kept twice.
    for (const QString &name : kept) {
        EXPECT_EQ(entriesWithName(service.entries(), name).size(), 1) << name.toStdString();
    }
    // Three comma parts, the longer of two names with one key, too short, empty.
    for (QStringView name : { u"Pork, fresh, loin", u"Tomatoes", u"A", u"" }) {
        EXPECT_TRUE(entriesWithName(service.entries(), name).isEmpty()) << name.toString().toStdString();
    }
    // Restaurant dishes in any case, and a name too long.
    for (const IngredientEntry &entry : service.entries()) {
        for (QStringView part : { u"whopper", u"onion rings", u"candies" }) {
            EXPECT_FALSE(entry.name.contains(part, Qt::CaseInsensitive)) << entry.name.toStdString();
        }
    }
    // The built-in Sriracha replaces the food list's.
    const auto sriracha = entriesWithName(service.entries(), u"Sriracha");
    ASSERT_EQ(sriracha.size(), 1);
    // The category tells the built-in entry from the food list's, which has the same name.
    EXPECT_EQ(sriracha.first()->foodCategory, u"Condiments");
}

TEST_F(IngredientSuggestionServiceTest, LoadsOnlyOnce)
{
    IngredientSuggestionService &service = serviceReading(generatedFoodList(2000));
    // Created before the load starts so that it also records a signal sent early. The size check
    // at the end relies on it having seen each one.
    QSignalSpy loadedChanged(&service, &IngredientSuggestionService::loadedChanged);
    service.preload();
    // No event loop turns between preload and the wait below, so the load cannot finish in between
    // and these checks do not depend on timing.
    EXPECT_TRUE(service.isLoading());
    service.preload();
    auto whileLoading = service.load();
    EXPECT_TRUE(whileLoading.isReady()) << "a load does not wait for the one already running";
    ASSERT_TRUE(loadedChanged.wait(10000));
    EXPECT_TRUE(service.isLoaded());
    EXPECT_FALSE(service.isLoading());

    auto afterLoading = service.load();
    EXPECT_TRUE(afterLoading.isReady());
    service.preload();
    // Two calls to preload before the signal, one after it and two to load led to a single read of
    // the asset.
    EXPECT_EQ(readPaths.size(), 1);
    EXPECT_EQ(loadedChanged.size(), 1);
}

TEST_F(IngredientSuggestionServiceTest, LargeFoodListLoadsWhileTheEventLoopTurns)
{
    IngredientSuggestionService &service = serviceReading(generatedFoodList(10000));
    int ticksWhileLoading = 0;
    QList<QList<IngredientResult>> searchesWhileLoading;
    QTimer ticker;
    ticker.setInterval(1);
    // Timer events arrive only when the event loop turns, so a tick during the load shows that
    // this thread was not blocked for its whole length. Each tick also searches, to catch results
    // from a list that is not finished.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (service.isLoading()) {
            ++ticksWhileLoading;
            searchesWhileLoading.append(service.search(u"test food"_s, 20));
        }
    });
    ticker.start();
    QSignalSpy loadedChanged(&service, &IngredientSuggestionService::loadedChanged);

    service.preload();
    // Searching during the load is allowed and finds nothing; it does not wait.
    EXPECT_TRUE(service.search(u"test food"_s, 20).isEmpty());
    ASSERT_TRUE(loadedChanged.wait(60000));

    EXPECT_GT(ticksWhileLoading, 0);
    // No search during the load saw a food, so the new list becomes visible in one step.
    EXPECT_TRUE(std::ranges::all_of(searchesWhileLoading, &QList<IngredientResult>::isEmpty));
    EXPECT_TRUE(serviceLines().first().endsWith(u"(10000 USDA + "_s + supplementaryCount + u" supplementary)"_s)) << serviceLines().first().toStdString();
    // One result for a limit of seven, because the five-digit number fits a single food; its
    // category comes through from the JSON.
    EXPECT_EQ(service.search(u"test food 04242"_s, 7), (QList<IngredientResult> { { u"Test food 04242"_s, u"Generated"_s } }));
}

TEST_F(IngredientSuggestionServiceTest, ServiceDestroyedDuringItsLoadIsLeftAlone)
{
    // The service goes away before the event loop turns again, so the load is still unfinished
    // when that happens.
    serviceReading(generatedFoodList(2000)).preload();
    destroyService();
    // Must come before the posted events are sent, as the worker might otherwise not have posted
    // its result yet and the test would pass without trying the late return.
    QThreadPool::globalInstance()->waitForDone();
    // Hands the finished worker's result, posted to this thread, back to the load that outlived its
    // service.
    QCoreApplication::sendPostedEvents();
    // With its service gone, the load ends without logging either success or failure.
    EXPECT_TRUE(serviceLines().isEmpty());
}

} // namespace
} // namespace bw
