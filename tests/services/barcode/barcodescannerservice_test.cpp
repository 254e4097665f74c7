/*
 * Runs whole product lookups against fake databases and checks the outcome, the requests sent and
 * how they are spaced. Open Food Facts is scripted as the first database and UPCitemdb as the one
 * that may be asked after it. LookupStack holds the fakes, the client, the settings and the
 * service, which it builds at the first lookup. The fake clock decides which requests fall within
 * a minute or a pause, while slow answers and waits pass in real time.
 */
#include "app/services/barcode/barcodescannerservice.h"

#include "app/services/http/httpclient.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakeproductdatabases.h"
#include "tests/support/peakmemory.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace bw;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::FakeProductDatabases;
using test::ProductDatabase;
using test::ProductRequest;
using test::Response;

namespace {

const QString Code = u"4006381333931"_s;

// Names the outcome for comparison by EXPECT_STREQ, which compares the characters and not the
// pointers. Whatever is neither found nor not found counts as failed.
const char *kindOf(const ProductLookup &lookup)
{
    if (std::holds_alternative<ProductFound>(lookup)) {
        return "found";
    }
    return std::holds_alternative<ProductNotFound>(lookup) ? "not found" : "failed";
}

// The fake databases and a lookup service over them, its clock standing still in the French part of
// Canada until the test moves it.
class LookupStack
{
public:
    explicit LookupStack(std::chrono::milliseconds requestTimeout = 10s)
    {
        // The version belongs to the whole process and ends up in the User-Agent header, so each
        // stack sets it anew.
        QCoreApplication::setApplicationVersion(u"4.5.6"_s);
        settings.openFoodFactsBase = fakes.openFoodFactsBase();
        settings.upcItemDbBase = fakes.upcItemDbBase();
        settings.contact = u"help@brindlewick.example"_s;
        settings.requestTimeout = requestTimeout;
    }

    // Built at the first call, so a test can still change the settings or the locale after making
    // the stack. The lambda reads the locale through this stack whenever it is called, so the
    // stack must stay in place as long as the service is used.
    BarcodeScannerService &service()
    {
        if (!m_service) {
            m_service = std::make_unique<BarcodeScannerService>(*client, settings, clock, [this] { return locale; });
        }
        return *m_service;
    }

    // Takes the lookup's task to its end. A task that fails is reported without stopping the test,
    // and ProductLookupFailed stands in for its missing value.
    ProductLookup lookup(const QString &code)
    {
        test::TaskOutcome<ProductLookup> outcome = test::outcomeOf(service().lookupProduct(code));
        EXPECT_FALSE(outcome.failure) << "the lookup never fails";
        return outcome.value.value_or(ProductLookupFailed {});
    }

    FakeProductDatabases fakes;
    // Made from the fakes, so it must be declared after them.
    std::unique_ptr<http::HttpClient> client = fakes.client();
    FakeClock clock { 1'750'000'000'000 };
    QLocale locale { QLocale::French, QLocale::Canada };
    ProductLookupSettings settings;

private:
    // Declared last and so destroyed first, while the client and the clock it was given still
    // exist.
    std::unique_ptr<BarcodeScannerService> m_service;
};

const Response Oats = FakeProductDatabases::openFoodFactsProduct(uR"({"code": "4006381333931", "product_name": "Oats", "brands": "Acme"})");
// The title differs from the one above, so a test can tell which database a product came from.
const Response UpcOats = FakeProductDatabases::upcItems(uR"([{"ean": "4006381333931", "title": "Oats from UPC"}])");
const Response NoItems = FakeProductDatabases::upcItems(u"[]");

struct OutcomeCase
{
    const char *what;
    Response openFoodFacts;
    Response upcItemDb;
    const char *outcome;
    // Whether UPCitemdb receives a request at all, whatever it answers.
    bool asksUpcItemDb;
    // The start of the line the lookup writes, if any.
    const char *logLine = nullptr;
};

TEST(ProductLookupTest, OutcomesOfTheDatabasesAnswers)
{
    // A first request that gets no complete answer in time, or loses its connection, ends the
    // lookup as failed even though UPCitemdb knows the product. Any other answer without a product
    // leads on to UPCitemdb. If that has no product either, the result is "not found" only where
    // Open Food Facts gave a definite answer, and "failed" after a 500 or unreadable text. The
    // trickled body pauses 600 ms at a time, below the 2 s limit, so the limit has to cover the
    // whole answer.
    const std::vector<OutcomeCase> cases {
        { "a product", Oats, UpcOats, "found", false },
        { "slower than the request's time", Oats.delayedBy(6s), UpcOats, "failed", false, "[BarcodeScanner] Product lookup failed: " },
        { "a connection that closes", Response::dropConnection(), UpcOats, "failed", false, "[BarcodeScanner] Product lookup failed: " },
        { "a body fed past the request's time", Oats.trickled(8, 600ms), UpcOats, "failed", false, "[BarcodeScanner] Product lookup failed: " },
        { "500", Response::json(u"{}", 500), NoItems, "failed", true },
        { "503", Response::json(u"{}", 503), NoItems, "failed", true },
        { "429", Response::text(u"slow down", 429), NoItems, "failed", true },
        { "500, known at UPCitemdb", Response::json(u"{}", 500), UpcOats, "found", true },
        { "404 with its status 0", FakeProductDatabases::openFoodFactsUnknown(), NoItems, "not found", true },
        { "200 with its status 0", Response::json(uR"({"status": 0, "status_verbose": "product not found"})"), NoItems, "not found", true },
        { "404 in HTML",
            Response::text(u"<html><body>Not Found</body></html>", 404),
            NoItems,
            "failed",
            true,
            "[BarcodeScanner] Product lookup failed: line 1, column 1: " },
        { "a status in text", Response::json(uR"({"status": "1", "product": {"product_name": "Oats"}})"), NoItems, "not found", true },
        { "an object without a status", Response::json(uR"({"product": {"product_name": "Oats"}})"), NoItems, "failed", true },
        { "an answer far above the cap",
            Response::generated(50'000'000, "application/json"),
            NoItems,
            "failed",
            true,
            "[BarcodeScanner] Product lookup failed: the answer is larger than 2097152 bytes" },
        { "a product not known, UPCitemdb answering 500",
            FakeProductDatabases::openFoodFactsUnknown(),
            Response::json(u"{}", 500),
            "not found",
            true,
            "[BarcodeScanner] UPC Database lookup failed: HTTP 500" },
        { "a product not known, UPCitemdb answering no JSON",
            FakeProductDatabases::openFoodFactsUnknown(),
            Response::text(u"oops"),
            "not found",
            true,
            "[BarcodeScanner] UPC Database lookup failed: line 1, column 1: " },
        { "a product not known, UPCitemdb too slow",
            FakeProductDatabases::openFoodFactsUnknown(),
            UpcOats.delayedBy(6s),
            "not found",
            true,
            "[BarcodeScanner] UPC Database lookup failed: " },
    };
    // Each row needs its own stack: a service remembers a busy answer, such as the 503, and would
    // hold back the next row's request.
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Time enough for an answer on a busy machine, and far less than the slow ones take.
        LookupStack stack(2s);
        stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { c.openFoodFacts });
        stack.fakes.script(ProductDatabase::UpcItemDb, Code, { c.upcItemDb });
        // In place before the lookup starts, and new for each row, so the last line read below
        // belongs to this lookup.
        test::DiagnosticCapture log;

        const ProductLookup outcome = stack.lookup(Code);

        EXPECT_STREQ(kindOf(outcome), c.outcome);
        EXPECT_EQ(!stack.fakes.requests(ProductDatabase::UpcItemDb).isEmpty(), c.asksUpcItemDb);
        if (c.logLine != nullptr) {
            const QStringList lines = log.linesOf(u"BarcodeScanner");
            // A failing ASSERT leaves the test, so last() is not called on an empty list.
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_TRUE(lines.last().startsWith(QString::fromUtf8(c.logLine))) << lines.last().toStdString();
        }
    }
}

TEST(ProductLookupTest, FoundProductsComeFromTheDatabaseThatKnewThem)
{
    LookupStack stack;
    // Two answers for two lookups in turn: first a product without a name, then a 500 that sends
    // the second lookup on to UPCitemdb.
    stack.fakes.script(ProductDatabase::OpenFoodFacts,
        Code,
        { FakeProductDatabases::openFoodFactsProduct(uR"({"code": "4006381333931", "nutriments": {"sodium_100g": 0.4}})"), Response::json(u"{}", 500) });
    stack.fakes.script(ProductDatabase::UpcItemDb, Code, { UpcOats });

    ProductLookup outcome = stack.lookup(Code);
    ASSERT_TRUE(std::holds_alternative<ProductFound>(outcome));
    // Refers into outcome, so it must not be used once the second lookup is assigned to it.
    const ProductInfo &fromOff = std::get<ProductFound>(outcome).product;
    EXPECT_EQ(fromOff.name, std::nullopt) << "a product without any name is still found";
    // The database gives grams and the record holds milligrams: 0.4 g becomes 400.
    EXPECT_EQ(fromOff.nutritionPer100g->sodium, 400);

    outcome = stack.lookup(Code);
    ASSERT_TRUE(std::holds_alternative<ProductFound>(outcome));
    EXPECT_EQ(std::get<ProductFound>(outcome).product.name, u"Oats from UPC"_s);
    EXPECT_EQ(std::get<ProductFound>(outcome).product.barcode, Code);
}

TEST(ProductLookupTest, RequestsNameTheCodeTheLanguageAndTheProgram)
{
    LookupStack stack;
    // A 503 makes the lookup go on to UPCitemdb, so one lookup shows both requests and their
    // order.
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response::json(u"{}", 503) });

    EXPECT_STREQ(kindOf(stack.lookup(Code)), "failed");

    const QList<ProductRequest> requests = stack.fakes.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].database, ProductDatabase::OpenFoodFacts);
    // Language and country come from the stack's French Canadian locale, in lower case. The
    // request to UPCitemdb carries neither.
    EXPECT_EQ(requests[0].target, "/api/v0/product/4006381333931.json?lc=fr&cc=ca");
    EXPECT_EQ(requests[1].database, ProductDatabase::UpcItemDb);
    EXPECT_EQ(requests[1].target, "/prod/trial/lookup?upc=4006381333931");
    for (const ProductRequest &request : requests) {
        EXPECT_EQ(request.header("User-Agent"), "Brindlewick/4.5.6 (help@brindlewick.example)");
    }
}

TEST(ProductLookupTest, LanguageAndCountryComeFromTheSystemLocale)
{
    struct Case
    {
        QLocale locale;
        const char *query;
    };
    // The language is kept even where the region is no country: Esperanto for the world asks with
    // "eo" and falls back to "us" for the country alone. The C locale asks as English in the
    // United States.
    const std::vector<Case> cases {
        { QLocale(QLocale::German, QLocale::Austria), "lc=de&cc=at" },
        { QLocale(u"pt_BR"_s), "lc=pt&cc=br" },
        // Regions that are no country, and none at all.
        { QLocale(QLocale::Esperanto, QLocale::World), "lc=eo&cc=us" },
        { QLocale(QLocale::Spanish, QLocale::LatinAmerica), "lc=es&cc=us" },
        { QLocale::c(), "lc=en&cc=us" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LookupStack stack;
        // Set before the first lookup, which builds the service. The outcome does not matter here,
        // only the request.
        stack.locale = c.locale;
        (void)stack.lookup(Code);
        ASSERT_FALSE(stack.fakes.requests().isEmpty());
        EXPECT_EQ(stack.fakes.requests().first().query.toString(QUrl::FullyEncoded).toUtf8(), c.query);
    }
}

TEST(ProductLookupTest, WithoutAVersionTheProgramsNameStandsAlone)
{
    LookupStack stack;
    // Must follow the making of the stack, whose constructor sets a version.
    QCoreApplication::setApplicationVersion(QString());
    (void)stack.lookup(Code);
    // Put back before the checks, because a failing ASSERT would return at once and leave the
    // process without a version.
    QCoreApplication::setApplicationVersion(u"4.5.6"_s);
    ASSERT_FALSE(stack.fakes.requests().isEmpty());
    EXPECT_EQ(stack.fakes.requests().first().header("User-Agent"), "Brindlewick (help@brindlewick.example)");
}

TEST(ProductLookupTest, OnlyProductCodesAreAsked)
{
    LookupStack stack;
    // The text as a whole has to be a code: a link or a query that contains a valid one is refused
    // too. Each gives "not found" without a request to either database.
    for (const QString &text : { u"12345/../x"_s, u"abc"_s, u"HTTPS://food.example/p/4006381333931"_s, u"4006381333931?lc=en"_s, u"12345"_s, QString() }) {
        EXPECT_STREQ(kindOf(stack.lookup(text)), "not found") << text.toStdString();
    }
    EXPECT_EQ(stack.fakes.requestCount(), 0);
}

// The body stops at the cap while it streams in, so a long answer costs about the cap, not its length.
TEST(ProductLookupTest, ALongAnswerCostsNoMoreMemoryThanTheCap)
{
    if (!test::PeakMemoryIsTheReadings) {
        GTEST_SKIP() << "the sanitizer's memory hides the lookup's";
    }
    LookupStack stack;
    // With no length announced, the size cannot be refused up front, so the cap has to act on the
    // bytes as they arrive.
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response::generated(50'000'000, "application/json").withoutLength() });
    (void)stack.lookup(u"12345678"_s);
    // Taken after a lookup of another code, so memory that is set up once by the first lookup is
    // already counted in it.
    const long before = test::residentMemoryKiB();
    (void)test::peakMemoryKiBSinceLast();

    EXPECT_STREQ(kindOf(stack.lookup(Code)), "failed");

    // The highest use during the lookup, less what was in use before it. With the cap of 2097152
    // bytes the limit below is 2 * 2048 + 1024 = 5120 KiB, about a tenth of the whole answer.
    const long growth = test::peakMemoryKiBSinceLast() - before;
    // The body cut at the cap, half of it once more while its buffer grows to the cap's size, and the
    // buffers of the sockets at both ends: a fraction of the answer's 50 MB.
    EXPECT_LT(growth, 2 * stack.settings.maxAnswerBytes / 1024 + 1024) << "KiB";
}

// Places lookups at chosen moments of the fake clock, so limits of a minute need no waiting. The
// one stack serves the whole test, because the service's memory of earlier requests is what is
// tested.
class ProductLookupMannersTest : public ::testing::Test
{
protected:
    // The seconds count from the start of the test, not from the lookup before.
    void lookUpAt(qint64 secondsFromStart, const char *outcome)
    {
        stack.clock.setMillis(start + secondsFromStart * 1000);
        EXPECT_STREQ(kindOf(stack.lookup(Code)), outcome) << "at " << secondsFromStart << " s";
    }
    // The requests each database received so far.
    qsizetype asked(ProductDatabase database) const
    {
        return stack.fakes.requests(database).size();
    }

    LookupStack stack;
    // Read from the stack's clock, so it must be declared after the stack.
    const qint64 start = stack.clock.nowMillis();
};

TEST_F(ProductLookupMannersTest, TheEleventhRequestWithinAMinuteIsNotSent)
{
    // The one scripted answer serves every request for this code.
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    // Ten requests at seconds 0 to 9 fill the minute. The first leaves it at second 60, when the
    // next lookup is sent again.
    for (int i = 0; i < 10; ++i) {
        lookUpAt(i, "found");
    }
    // Its request would be free only after 50 more seconds, far beyond its own 10.
    lookUpAt(10, "failed");
    // Counts both databases, so the lookup that was held back did not turn to UPCitemdb either.
    EXPECT_EQ(stack.fakes.requestCount(), 10);
    lookUpAt(60, "found");
    EXPECT_EQ(stack.fakes.requestCount(), 11);
}

TEST_F(ProductLookupMannersTest, ALookupWaitsForARequestFreeWithinItsTime)
{
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    // All ten are sent at the same moment and so leave the window together at second 60.
    for (int i = 0; i < 10; ++i) {
        lookUpAt(0, "found");
    }
    // The first request leaves the window 200 ms from now.
    stack.clock.setMillis(start + 59'800);
    // Measures real time, since the fake clock stands still during the wait.
    QElapsedTimer waited;
    waited.start();
    EXPECT_STREQ(kindOf(stack.lookup(Code)), "found");
    // A little less than the full 200 ms, so a timer that fires slightly early does not fail the
    // test.
    EXPECT_GE(waited.elapsed(), 150);
    EXPECT_EQ(stack.fakes.requestCount(), 11);
}

TEST_F(ProductLookupMannersTest, ABusyDatabaseIsLeftAloneForAWhile)
{
    // The answers are used up in this order, one for each request that Open Food Facts really
    // receives. A pause has no fixed length, so the lookups below fall clearly inside or outside
    // its range: 23 and 37 seconds for the first, 47 and 73 for the second.
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response::json(u"{}", 503), Response::json(u"{}", 503), Oats });
    lookUpAt(0, "failed");
    ASSERT_EQ(asked(ProductDatabase::OpenFoodFacts), 1);
    ASSERT_EQ(asked(ProductDatabase::UpcItemDb), 1);

    // Within the shortest first pause: only UPCitemdb is asked, and without Open Food Facts' answer
    // its "nothing" is no "not found".
    lookUpAt(23, "failed");
    EXPECT_EQ(asked(ProductDatabase::OpenFoodFacts), 1);
    EXPECT_EQ(asked(ProductDatabase::UpcItemDb), 2);

    // Past the longest first pause, a second 503 starts one twice as long.
    lookUpAt(37, "failed");
    EXPECT_EQ(asked(ProductDatabase::OpenFoodFacts), 2);
    lookUpAt(37 + 47, "failed");
    EXPECT_EQ(asked(ProductDatabase::OpenFoodFacts), 2);
    // Asked at seconds 0, 23, 37 and 84: the pause of Open Food Facts does not hold back
    // UPCitemdb.
    EXPECT_EQ(asked(ProductDatabase::UpcItemDb), 4);
    lookUpAt(37 + 73, "found");
    EXPECT_EQ(asked(ProductDatabase::OpenFoodFacts), 3);
}

TEST_F(ProductLookupMannersTest, NothingIsKept)
{
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    // The same code at the same moment still costs a second request, so no answer is reused.
    lookUpAt(0, "found");
    lookUpAt(0, "found");
    EXPECT_EQ(asked(ProductDatabase::OpenFoodFacts), 2);
}

// The lookup goes on to its end on its own state when the service is gone first (its screen closed).
TEST(ProductLookupTest, ALookupOutlivesItsService)
{
    LookupStack stack;
    // The delay keeps the first request under way while the service is destroyed, and the 500
    // makes the lookup send a second one after that.
    stack.fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response::json(u"{}", 500).delayedBy(200ms) });
    stack.fakes.script(ProductDatabase::UpcItemDb, Code, { UpcOats });
    auto service = std::make_unique<BarcodeScannerService>(*stack.client, stack.settings, stack.clock);
    QCoro::Task<ProductLookup> looking = service->lookupProduct(Code);
    // Only the service goes. The client and the clock stay alive in the stack until the task has
    // ended.
    service.reset();
    const test::TaskOutcome<ProductLookup> outcome = test::outcomeOf(std::move(looking));
    ASSERT_TRUE(outcome.value);
    EXPECT_STREQ(kindOf(*outcome.value), "found");
}

} // namespace
