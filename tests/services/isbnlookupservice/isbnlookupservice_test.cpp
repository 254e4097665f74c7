/*
 * Checks IsbnLookupService in two layers: the text helpers that turn loose input into ISBNs,
 * years, cover addresses and description lines, and the asynchronous lookup that asks Open Library
 * and then Google Books. The lookup tests point both service addresses at a local TLS server under
 * different path prefixes, so its request log shows which service was asked, in what order and
 * with which headers. Answers come from fixture files or short inline bodies and are routed before
 * the lookup that needs them starts. The tests keep three results apart: a book, no book, and a
 * failure for invalid input.
 */
#include "app/services/isbnlookupservice/isbnlookupservice.h"

#include "app/services/http/httpclient.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace bw;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::LocalHttpServer;
using test::RecordedRequest;

namespace {

// A fixture that can't be opened is reported with its name, but the test runs on with empty bytes:
// the fatal ASSERT macros need a function returning void, so EXPECT is used here.
QByteArray fixture(const char *name)
{
    // The directory macro has to expand to a string literal, because it is joined with "/" at
    // compile time.
    QFile file(QStringLiteral(BRINDLEWICK_ISBN_FIXTURES_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

test::Response jsonFixture(const char *name)
{
    return test::Response().withBody(fixture(name), "application/json");
}

struct NormalizeCase
{
    // Raw input as a user might type it, with label, hyphens or spaces.
    QString text;
    // The expected thirteen digits; nullopt marks text that must be rejected.
    std::optional<QString> isbn;
};

// An ISBN-10 is accepted but comes back as thirteen digits: 0306406152 loses its check digit 2,
// gains the prefix 978 and gets a new check digit, giving 9780306406157. A final X stands for the
// value 10 in an ISBN-10 and may be lower case.
TEST(IsbnNormalizeTest, GivesTheThirteenDigitsOfValidIsbnsOnly)
{
    const std::vector<NormalizeCase> cases {
        { u"0-306-40615-2"_s, u"9780306406157"_s },
        { u"ISBN 0 306 40615 2"_s, u"9780306406157"_s },
        { u"0-8044-2957-X"_s, u"9780804429573"_s },
        { u"0-8044-2957-x"_s, u"9780804429573"_s },
        { u"978-3-16-148410-0"_s, u"9783161484100"_s },
        { u"979-10-90636-07-1"_s, u"9791090636071"_s },
        { u"9780306406157"_s, u"9780306406157"_s },
        // A wrong check digit, of either length.
        { u"978-3-16-148410-1"_s, std::nullopt },
        { u"0306406153"_s, std::nullopt },
        { u"0-306-40615-3"_s, std::nullopt },
        // Thirteen digits with a prefix that is no book's.
        { u"9770306406157"_s, std::nullopt },
        // An X anywhere but at the end of an ISBN-10, or inside thirteen characters.
        { u"12X4567890123"_s, std::nullopt },
        { u"080X429573"_s, std::nullopt },
        // The digits of the label stay and make the text too long.
        { u"ISBN-10: 0-306-40615-2"_s, std::nullopt },
        { u"ISBN-13: 978-0-306-40615-7"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u"12345"_s, std::nullopt },
    };
    for (const NormalizeCase &c : cases) {
        EXPECT_EQ(IsbnLookupService::normalize(c.text), c.isbn) << c.text.toStdString();
        // looksLikeIsbn has to agree with normalize on every input, so one table serves both.
        EXPECT_EQ(IsbnLookupService::looksLikeIsbn(c.text), c.isbn.has_value()) << c.text.toStdString();
    }
}

TEST(IsbnNormalizeTest, CheckDigits)
{
    // The digits are weighted 1, 3, 1, 3 and so on. Here the sum is 93, and 7 brings it up to the
    // next multiple of ten.
    EXPECT_EQ(IsbnLookupService::isbn13CheckDigit(u"978030640615"), u'7');
    EXPECT_EQ(IsbnLookupService::isbn13CheckDigit(u"978316148410"), u'0');
    // A sum divisible by ten gives 0, not 10.
    EXPECT_EQ(IsbnLookupService::isbn13CheckDigit(u"000000000000"), u'0');
    // An ISBN-10 is valid when its digits, weighted 10 down to 1, add up to a multiple of 11: this
    // one gives 132, and the next, with X as 10, gives 209. Ending the first in 3 gives 133, which
    // leaves a remainder of 1.
    EXPECT_TRUE(IsbnLookupService::isbn10Valid(u"0306406152"));
    EXPECT_TRUE(IsbnLookupService::isbn10Valid(u"080442957X"));
    EXPECT_FALSE(IsbnLookupService::isbn10Valid(u"0306406153"));
    EXPECT_TRUE(IsbnLookupService::isbn13Valid(u"9780306406157"));
    EXPECT_FALSE(IsbnLookupService::isbn13Valid(u"9780306406158"));
}

// A number outside the range is passed over and the search goes on, so "printed 2150, reprinted
// 1980" gives 1980. The digits need no space before them, as "c1999" shows.
TEST(IsbnTextsTest, YearIsTheFirstFourDigitsBetween1500And2099)
{
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases {
        { u"March 2004"_s, u"2004"_s },
        { u"c1999"_s, u"1999"_s },
        { u"2004-03-01"_s, u"2004"_s },
        { u"1492"_s, std::nullopt },
        { u"printed 2150, reprinted 1980"_s, u"1980"_s },
        { u"n.d."_s, std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto &[text, year] : cases) {
        EXPECT_EQ(IsbnLookupService::year(text), year) << text.value_or(u"(none)"_s).toStdString();
    }
}

TEST(IsbnTextsTest, HttpsOnlyReplacesALeadingHttp)
{
    EXPECT_EQ(IsbnLookupService::https(u"http://covers.example/a.jpg"_s), u"https://covers.example/a.jpg"_s);
    EXPECT_EQ(IsbnLookupService::https(u"https://covers.example/a.jpg"_s), u"https://covers.example/a.jpg"_s);
    // An address further inside the text is left alone; only the start of the string counts.
    EXPECT_EQ(IsbnLookupService::https(u"see http://x"_s), u"see http://x"_s);
    EXPECT_EQ(IsbnLookupService::https(std::nullopt), std::nullopt);
}

// The upgrade from http comes before the check, so a plain http cover is kept in its https form.
// Other schemes, bare paths, addresses without a scheme and addresses without a host all give
// nullopt.
TEST(IsbnTextsTest, OnlyAbsoluteHttpsCoversAreKept)
{
    EXPECT_EQ(IsbnLookupService::keptCover(u"http://covers.example/a.jpg"_s), u"https://covers.example/a.jpg"_s);
    EXPECT_EQ(IsbnLookupService::keptCover(u"file:///home/me/cover.jpg"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::keptCover(u"/home/me/cover.jpg"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::keptCover(u"covers.example/a.jpg"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::keptCover(u"https:///a.jpg"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::keptCover(u""_s), std::nullopt);
}

TEST(IsbnTextsTest, IsbnFromDescriptionReadsTheWrittenLine)
{
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(u"By A. Baker\nISBN 9780306406157"_s), u"9780306406157"_s);
    // Only the thirteen-digit form is read back; a valid ISBN-10 on the line gives nothing.
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(u"ISBN 0306406152"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(u"ISBN 9770306406157"_s), std::nullopt);
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(std::nullopt), std::nullopt);
}

TEST(IsbnTextsTest, DescriptionHasOnlyTheLinesWithSomethingToSay)
{
    BookInfo book { .isbn = u"9780306406157"_s, .title = u"Harbor Kitchen"_s };
    EXPECT_EQ(book.cookbookDescription(), u"ISBN 9780306406157"_s);

    book.authors = { u"A. Baker"_s, u"C. Dunn"_s };
    book.publisher = u"Harbor Press"_s;
    book.year = u"2004"_s;
    EXPECT_EQ(book.authorLine(), u"A. Baker, C. Dunn"_s);
    EXPECT_EQ(book.cookbookDescription(), u"By A. Baker, C. Dunn\nHarbor Press · 2004\nISBN 9780306406157"_s);

    // An empty publisher counts like a missing one: the separator goes with it, and the year
    // stands alone on its line.
    book.authors.clear();
    book.publisher = u""_s;
    EXPECT_EQ(book.cookbookDescription(), u"2004\nISBN 9780306406157"_s);
    // Round trip: the ISBN line written by cookbookDescription must stay readable for
    // isbnFromDescription, so a change to the format of one needs the same change in the other.
    EXPECT_EQ(IsbnLookupService::isbnFromDescription(book.cookbookDescription()), book.isbn);
}

class IsbnLookupTest : public ::testing::Test
{
protected:
    IsbnLookupTest()
    {
        // The version ends up in the User-Agent header that the request tests compare, together
        // with the contact below.
        QCoreApplication::setApplicationVersion(u"4.5.6"_s);
        settings.openLibraryBase = server.url(u"/openlibrary"_s);
        settings.googleBooksBase = server.url(u"/google"_s);
        settings.contact = u"help@brindlewick.example"_s;
        settings.requestTimeout = 10s;
    }

    // The value in the outcome is an optional inside an optional: the outer one is filled when the
    // task finished without an exception, the inner one when a book was found. Tests check both
    // before dereferencing twice.
    test::TaskOutcome<std::optional<BookInfo>> lookup(const QString &text)
    {
        return test::outcomeOf(IsbnLookupService::lookup(*client, settings, text));
    }

    void openLibraryAnswers(const test::Response &response)
    {
        server.route("GET", u"/openlibrary/api/books", response);
    }
    void googleAnswers(const test::Response &response)
    {
        server.route("GET", u"/google/books/v1/volumes", response);
    }

    // Declared before the client, which is built from it; members are destroyed in reverse order,
    // so the server also outlives the client.
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> client = test::clientFor(server);
    IsbnLookupSettings settings;
};

TEST_F(IsbnLookupTest, OpenLibraryEntryIsReadAndGoogleIsNotAsked)
{
    openLibraryAnswers(jsonFixture("openlibrary-full.json"));
    // Google has a good answer ready too, so only the request count below shows that it was not
    // asked.
    googleAnswers(jsonFixture("googlebooks-full.json"));

    const auto outcome = lookup(u"0-306-40615-2"_s);

    ASSERT_TRUE(outcome.value.has_value());
    ASSERT_TRUE(outcome.value->has_value());
    const BookInfo &book = **outcome.value;
    EXPECT_EQ(book.isbn, u"9780306406157"_s);
    EXPECT_EQ(book.title, u"Harbor Kitchen"_s);
    EXPECT_EQ(book.authors, (QStringList { u"A. Baker"_s, u"C. Dunn"_s }));
    EXPECT_EQ(book.publisher, u"Harbor Press"_s);
    EXPECT_EQ(book.coverUrl, u"https://covers.openlibrary.org/b/id/240727-L.jpg"_s);
    EXPECT_EQ(book.year, u"2004"_s);
    EXPECT_EQ(book.pages, 312);

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    // The query carries the normalized thirteen digits although the lookup was given an ISBN-10.
    EXPECT_EQ(requests[0].target, "/openlibrary/api/books?bibkeys=ISBN:9780306406157&format=json&jscmd=data");
    EXPECT_EQ(requests[0].header("User-Agent"), "Brindlewick/4.5.6 (help@brindlewick.example)");
}

TEST_F(IsbnLookupTest, MediumCoverStandsInForAMissingLargeOne)
{
    openLibraryAnswers(jsonFixture("openlibrary-medium-cover.json"));

    const auto outcome = lookup(u"9780306406157"_s);

    ASSERT_TRUE(outcome.value && outcome.value->has_value());
    const BookInfo &book = **outcome.value;
    EXPECT_EQ(book.coverUrl, u"https://covers.openlibrary.org/b/id/1-M.jpg"_s);
    EXPECT_EQ(book.year, u"1999"_s);
    EXPECT_TRUE(book.authors.isEmpty());
    EXPECT_EQ(book.publisher, std::nullopt);
    EXPECT_EQ(book.pages, std::nullopt);
}

// Whatever way Open Library fails, whether by status, body, missing title or time, the result must
// be the complete Google book.
TEST_F(IsbnLookupTest, GoogleIsAskedAfterOpenLibraryFails)
{
    struct Case
    {
        const char *what;
        test::Response openLibrary;
    };
    const std::vector<Case> cases {
        { "an entry without a title", jsonFixture("openlibrary-no-title.json") },
        { "no entry at all", test::Response::json(u"{}") },
        { "a 404", test::Response::json(u"{}", 404) },
        { "a body that is no JSON", test::Response::text(u"<html>busy</html>") },
        { "a list instead of an object", test::Response::json(u"[1, 2]") },
        { "an answer held back past the deadline", jsonFixture("openlibrary-full.json").delayedBy(1500ms) },
    };
    // Shorter than the 1500 ms delay of the last case, so that answer comes too late and the
    // lookup moves on.
    settings.requestTimeout = 400ms;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case starts with no routes and an empty request log, so the checks
        // on the first and last request see this case alone.
        LocalHttpServer each { LocalHttpServer::Transport::Tls };
        auto eachClient = test::clientFor(each);
        settings.openLibraryBase = each.url(u"/openlibrary"_s);
        settings.googleBooksBase = each.url(u"/google"_s);
        each.route("GET", u"/openlibrary/api/books", c.openLibrary);
        each.route("GET", u"/google/books/v1/volumes", jsonFixture("googlebooks-full.json"));

        const auto outcome = test::outcomeOf(IsbnLookupService::lookup(*eachClient, settings, u"0306406152"_s));

        ASSERT_TRUE(outcome.value && outcome.value->has_value());
        const BookInfo &book = **outcome.value;
        EXPECT_EQ(book.title, u"Harbor Kitchen"_s);
        // Google's names come as they are.
        EXPECT_EQ(book.authors, (QStringList { u" A. Baker"_s, u""_s }));
        EXPECT_EQ(book.publisher, u"Harbor Press"_s);
        EXPECT_EQ(book.year, u"2004"_s);
        EXPECT_EQ(book.pages, 312);
        EXPECT_EQ(book.coverUrl, u"https://books.google.com/books/content?id=zyTCAlFPjgYC&printsec=frontcover&img=1&zoom=0"_s);

        const QList<RecordedRequest> requests = each.requests();
        // The number of requests is only bounded from below; the order is fixed by the first and
        // last entry, and the header is checked on all of them.
        ASSERT_GE(requests.size(), 2);
        EXPECT_EQ(requests.first().path, u"/openlibrary/api/books"_s);
        EXPECT_EQ(requests.last().target, "/google/books/v1/volumes?q=isbn:9780306406157");
        for (const RecordedRequest &request : requests) {
            EXPECT_EQ(request.header("User-Agent"), "Brindlewick/4.5.6 (help@brindlewick.example)");
        }
    }
}

TEST_F(IsbnLookupTest, BothFailingGivesNoBook)
{
    openLibraryAnswers(test::Response::json(u"{}", 500));
    googleAnswers(jsonFixture("googlebooks-empty.json"));

    const auto outcome = lookup(u"0306406152"_s);

    // Finding nothing is a normal result, not a failure: the task completes and holds an empty
    // optional.
    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_FALSE(outcome.value->has_value());
    EXPECT_EQ(server.requestCount(), 2);
}

// The client goes (its screen or the program ends) while the first service is asked: when that one
// fails, the second is still asked over the client's connections, not through the client that is gone.
TEST_F(IsbnLookupTest, AClientGoneWhileTheFirstServiceIsAskedStillAsksTheSecond)
{
    // The delay keeps the first request open long enough for the client to be destroyed in the
    // middle of it.
    openLibraryAnswers(test::Response::json(u"{}", 500).delayedBy(300ms));
    googleAnswers(jsonFixture("googlebooks-full.json"));
    // A spy records only signals emitted after its construction, so it has to exist before the
    // lookup starts.
    QSignalSpy asked(&server, &LocalHttpServer::requestReceived);

    // A QCoro task starts running at the call, up to its first suspension, so the request is under
    // way before anything waits for the task.
    QCoro::Task<std::optional<BookInfo>> looking = IsbnLookupService::lookup(*client, settings, u"0306406152"_s);
    ASSERT_TRUE(asked.wait(5000));
    // Destroys the client while the lookup is suspended, once the server has reported the first
    // request.
    client.reset();
    const auto outcome = test::outcomeOf(std::move(looking));

    ASSERT_TRUE(outcome.value.has_value());
    ASSERT_TRUE(outcome.value->has_value());
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(IsbnLookupTest, AnswerAboveTheCapCountsAsFailed)
{
    // The full fixture is larger than 64 bytes. Google gets no route here, so no second answer can
    // supply a book in place of the oversized one.
    settings.maxAnswerBytes = 64;
    openLibraryAnswers(jsonFixture("openlibrary-full.json"));

    const auto outcome = lookup(u"0306406152"_s);

    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_FALSE(outcome.value->has_value());
}

// Invalid input ends in an InvalidIsbnError carried by the task, which callers can tell from the
// empty result of a book that was not found. The check digit is wrong here, and the count of zero
// shows that it is checked before the network is used.
TEST_F(IsbnLookupTest, InvalidIsbnFailsBeforeAnyRequest)
{
    const auto outcome = lookup(u"0-306-40615-3"_s);

    const std::optional<InvalidIsbnError> error = outcome.failureAs<InvalidIsbnError>();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message(), u"Invalid ISBN"_s);
    EXPECT_EQ(server.requestCount(), 0);
}

// An unusable cover costs only the cover: the rest of the entry, such as the title, is still
// returned.
TEST_F(IsbnLookupTest, LocalCoverAddressesGiveNoCover)
{
    for (const char *name : { "openlibrary-file-cover.json", "openlibrary-path-cover.json" }) {
        SCOPED_TRACE(name);
        openLibraryAnswers(jsonFixture(name));
        const auto outcome = lookup(u"0306406152"_s);
        ASSERT_TRUE(outcome.value && outcome.value->has_value());
        EXPECT_EQ((*outcome.value)->title, u"Harbor Kitchen"_s);
        EXPECT_EQ((*outcome.value)->coverUrl, std::nullopt);
    }

    // Replaces the answer routed in the loop, so that the lookup falls through to Google and its
    // cover address goes through the same check.
    openLibraryAnswers(test::Response::json(u"{}", 404));
    googleAnswers(jsonFixture("googlebooks-file-cover.json"));
    const auto outcome = lookup(u"0306406152"_s);
    ASSERT_TRUE(outcome.value && outcome.value->has_value());
    EXPECT_EQ((*outcome.value)->coverUrl, std::nullopt);
}

} // namespace
