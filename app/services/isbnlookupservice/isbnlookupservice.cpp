/*
 * Turns typed or scanned text into a checked ISBN-13 and looks the book up online, with Open
 * Library asked first and Google Books only when that gives no book. Each source goes the same
 * way: build the address, fetch a JSON object, then read it into a BookInfo, where a failure at
 * any step becomes an empty result. While reading, UnexpectedAnswer carries a wrongly typed member
 * up to the reader, which drops the whole book. The description text written for a cookbook holds
 * the ISBN in a form that can be read back later. The only state shared between calls is a cache
 * of request headers, guarded by a mutex.
 */
#include "app/services/isbnlookupservice/isbnlookupservice.h"

#include "app/services/http/httpclient.h"
#include "app/services/http/useragent.h"
#include "app/utils/json.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A member of a kind the services do not document: the answer is not read further.
struct UnexpectedAnswer
{
};

// ASCII digits only. QChar::isDigit also accepts digits of other scripts, which would break the
// sums below that subtract u'0'.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// True for empty text, so callers check the length as well.
bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// A missing key, a JSON null and an object that is none all give nullptr, so readers treat them
// alike. The pointer refers into the given object and must not outlive it.
const Json *member(const Json &object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// A text member, none when absent; any other kind is an unexpected answer.
std::optional<QString> textMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw UnexpectedAnswer {};
    }
    return toQString(*value);
}

// A list member; absent counts as an empty list.
const Json &listMember(const Json &object, std::string_view key)
{
    // Static because the function returns a reference, which has to stay valid after the call.
    static const Json empty = Json::array();
    const Json *value = member(object, key);
    if (value == nullptr) {
        return empty;
    }
    if (!value->is_array()) {
        throw UnexpectedAnswer {};
    }
    return *value;
}

// A count that is negative or too large for int is dropped without throwing, so the book is kept
// without its pages.
std::optional<int> pagesMember(const Json &object, std::string_view key)
{
    const std::optional<qint64> pages = integerAt(object, key);
    if (!pages || *pages < 0 || *pages > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*pages);
}

// A date the services give as text, or now and then as a bare number of a year.
std::optional<QString> dateMember(const Json &object, std::string_view key)
{
    const Json *value = member(object, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return toQString(*value);
    }
    // A bare 1998 becomes text here so that year() can search it like any other date.
    if (value->is_number_integer()) {
        return toJsonText(*value);
    }
    throw UnexpectedAnswer {};
}

// Open Library's lists of authors and publishers: objects whose trimmed names count when not empty.
QStringList names(const Json &list)
{
    QStringList result;
    for (const Json &entry : list) {
        if (!entry.is_object()) {
            throw UnexpectedAnswer {};
        }
        const QString name = textMember(entry, "name").value_or(QString()).trimmed();
        if (!name.isEmpty()) {
            result.append(name);
        }
    }
    return result;
}

// Puts the path behind the one the base already has: a base path of "/proxy/" and "/api/books"
// give "/proxy/api/books". Slashes at the end of the base are cut first, or the joined path would
// hold a double one.
QUrl withPath(const QUrl &base, const QString &path, const QString &query)
{
    QUrl url = base;
    QString basePath = base.path();
    while (basePath.endsWith(u'/')) {
        basePath.chop(1);
    }
    url.setPath(basePath + path);
    url.setQuery(query);
    return url;
}

// The parameters are taken by value because the coroutine suspends while the request runs, and
// references could dangle by the time it resumes. A failed request, a status other than 200, a
// body that does not parse and JSON that is no object all end as nullopt.
QCoro::Task<std::optional<Json>> fetchObject(http::HttpClient::Sender client, IsbnLookupSettings settings, QUrl url)
{
    http::Request request;
    request.url = std::move(url);
    request.headers = IsbnLookupService::headers(settings.contact);
    request.deadline = settings.requestTimeout;
    request.maxBodyBytes = settings.maxAnswerBytes;
    http::Response response = co_await client.send(std::move(request));
    if (!response.ok() || response.status != 200) {
        co_return std::nullopt;
    }
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    if (!parsed.value || !parsed.value->is_object()) {
        co_return std::nullopt;
    }
    co_return std::move(*parsed.value);
}

// The answer is an object keyed by "ISBN:" and the number asked for, so a missing key means the
// book is not known. A title is required, while the other members may be absent. One of the wrong
// kind discards the book, and lookup() then goes on to the next source.
std::optional<BookInfo> readOpenLibrary(const Json &answer, const QString &isbn)
{
    try {
        const Json *entry = member(answer, QString(u"ISBN:"_s + isbn).toStdString());
        if (entry == nullptr || !entry->is_object()) {
            return std::nullopt;
        }
        BookInfo book;
        book.isbn = isbn;
        book.title = textMember(*entry, "title").value_or(QString()).trimmed();
        if (book.title.isEmpty()) {
            return std::nullopt;
        }
        book.authors = names(listMember(*entry, "authors"));
        const QStringList publishers = names(listMember(*entry, "publishers"));
        if (!publishers.isEmpty()) {
            book.publisher = publishers.first();
        }
        if (const Json *cover = member(*entry, "cover")) {
            if (!cover->is_object()) {
                throw UnexpectedAnswer {};
            }
            // The medium picture is used only when no large one is given, not when keptCover()
            // turns the large one down.
            std::optional<QString> address = textMember(*cover, "large");
            if (!address) {
                address = textMember(*cover, "medium");
            }
            book.coverUrl = IsbnLookupService::keptCover(address);
        }
        book.year = IsbnLookupService::year(dateMember(*entry, "publish_date"));
        book.pages = pagesMember(*entry, "number_of_pages");
        return book;
    } catch (const UnexpectedAnswer &) {
        return std::nullopt;
    }
}

// Reads the first item only, and sets the ISBN to the one asked for instead of taking it from the
// answer. As with Open Library, a book without a title counts as not found.
std::optional<BookInfo> readGoogleBooks(const Json &answer, const QString &isbn)
{
    try {
        const Json &items = listMember(answer, "items");
        if (items.empty()) {
            return std::nullopt;
        }
        const Json *volume = member(items.front(), "volumeInfo");
        if (volume == nullptr || !volume->is_object()) {
            return std::nullopt;
        }
        BookInfo book;
        book.isbn = isbn;
        book.title = textMember(*volume, "title").value_or(QString()).trimmed();
        if (book.title.isEmpty()) {
            return std::nullopt;
        }
        if (const Json *links = member(*volume, "imageLinks")) {
            if (!links->is_object()) {
                throw UnexpectedAnswer {};
            }
            std::optional<QString> address = textMember(*links, "thumbnail");
            if (!address) {
                address = textMember(*links, "smallThumbnail");
            }
            if (address) {
                // The curled page edge is drawn into the picture, and zoom 1 is a small thumbnail.
                address->remove(u"&edge=curl"_s);
                address->replace(u"zoom=1"_s, u"zoom=0"_s);
            }
            // Checked after the edits above, so the address that is stored is the one that was
            // checked.
            book.coverUrl = IsbnLookupService::keptCover(address);
        }
        // Authors are plain values here, not objects with a name as in names(). An entry that is
        // not text is kept as its JSON text and does not discard the book.
        for (const Json &author : listMember(*volume, "authors")) {
            book.authors.append(author.is_string() ? toQString(author) : toJsonText(author));
        }
        book.publisher = textMember(*volume, "publisher");
        book.year = IsbnLookupService::year(dateMember(*volume, "publishedDate"));
        book.pages = pagesMember(*volume, "pageCount");
        return book;
    } catch (const UnexpectedAnswer &) {
        return std::nullopt;
    }
}

} // namespace

QString BookInfo::authorLine() const
{
    return authors.join(u", "_s);
}

// Up to three lines: "By" and the authors, publisher and year joined by a dot, and the ISBN. The
// last is written in any case, and isbnFromDescription() searches for exactly its form, "ISBN "
// and thirteen digits, so the two must change together.
QString BookInfo::cookbookDescription() const
{
    QStringList lines;
    if (!authors.isEmpty()) {
        lines.append(u"By "_s + authorLine());
    }
    QStringList imprint;
    if (publisher && !publisher->isEmpty()) {
        imprint.append(*publisher);
    }
    if (year && !year->isEmpty()) {
        imprint.append(*year);
    }
    if (!imprint.isEmpty()) {
        lines.append(imprint.join(u" · "_s));
    }
    lines.append(u"ISBN "_s + isbn);
    return lines.join(u'\n');
}

InvalidIsbnError::InvalidIsbnError() = default;

QString InvalidIsbnError::message() const
{
    return u"Invalid ISBN"_s;
}

const char *InvalidIsbnError::what() const noexcept
{
    return "Invalid ISBN";
}

// Together with clone() this lets Qt carry the exception between threads: a copy is stored, then
// thrown again. Throwing *this here keeps the type, so handlers for InvalidIsbnError still match.
void InvalidIsbnError::raise() const
{
    throw *this;
}

InvalidIsbnError *InvalidIsbnError::clone() const
{
    return new InvalidIsbnError(*this);
}

// Keeps digits and X, drops everything else, and answers in ISBN-13 form whichever form came in.
// "0-306-40615-2" is kept as 0306406152 and becomes 9780306406157. Any length other than 10 or 13,
// a wrong check digit or a thirteen-digit number without the 978 or 979 prefix gives nullopt.
std::optional<QString> IsbnLookupService::normalize(QStringView text)
{
    QString kept;
    for (const QChar c : text.toString().toUpper()) {
        if (isDigit(c) || c == u'X') {
            kept.append(c);
        }
    }
    if (kept.size() == 13) {
        if (!allDigits(kept) || !(kept.startsWith(u"978"_s) || kept.startsWith(u"979"_s))) {
            return std::nullopt;
        }
        return isbn13Valid(kept) ? std::optional(kept) : std::nullopt;
    }
    if (kept.size() == 10) {
        // isbn10Valid() takes an X as ten in any place, so the first nine are tested here to allow
        // it only at the end.
        if (!allDigits(QStringView(kept).first(9)) || !isbn10Valid(kept)) {
            return std::nullopt;
        }
        // The old check character is left out and a new one computed, because the two forms weight
        // their digits differently.
        const QString twelve = u"978"_s + QStringView(kept).first(9);
        return twelve + isbn13CheckDigit(twelve);
    }
    return std::nullopt;
}

// Runs the full check, check digit included, so it is true exactly when lookup() would accept the
// text.
bool IsbnLookupService::looksLikeIsbn(QStringView text)
{
    return normalize(text).has_value();
}

// Text that is no ISBN throws InvalidIsbnError before any request is sent, and the caller sees it
// on awaiting the task. An empty result does not tell an unknown book from a service that could
// not be reached.
QCoro::Task<std::optional<BookInfo>> IsbnLookupService::lookup(http::HttpClient::Sender client, IsbnLookupSettings settings, QString text)
{
    const std::optional<QString> isbn = normalize(text);
    if (!isbn) {
        throw InvalidIsbnError();
    }
    std::optional<BookInfo> fromOpenLibrary = co_await openLibrary(client, settings, *isbn);
    if (fromOpenLibrary) {
        co_return fromOpenLibrary;
    }
    std::optional<BookInfo> fromGoogle = co_await googleBooks(client, settings, *isbn);
    co_return fromGoogle;
}

std::optional<QString> IsbnLookupService::isbnFromDescription(const std::optional<QString> &description)
{
    if (!description) {
        return std::nullopt;
    }
    // Matches the form cookbookDescription() writes. The check digit is not tested again.
    static const QRegularExpression pattern(u"ISBN (97[89]\\d{10})"_s);
    const QRegularExpressionMatch match = pattern.match(*description);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

// The jscmd=data form of the query yields the keyed object that readOpenLibrary() expects.
QCoro::Task<std::optional<BookInfo>> IsbnLookupService::openLibrary(http::HttpClient::Sender client, IsbnLookupSettings settings, QString isbn)
{
    const QUrl url = withPath(settings.openLibraryBase, u"/api/books"_s, u"bibkeys=ISBN:"_s + isbn + u"&format=json&jscmd=data"_s);
    std::optional<Json> answer = co_await fetchObject(client, settings, url);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return readOpenLibrary(*answer, isbn);
}

QCoro::Task<std::optional<BookInfo>> IsbnLookupService::googleBooks(http::HttpClient::Sender client, IsbnLookupSettings settings, QString isbn)
{
    const QUrl url = withPath(settings.googleBooksBase, u"/books/v1/volumes"_s, u"q=isbn:"_s + isbn);
    std::optional<Json> answer = co_await fetchObject(client, settings, url);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return readGoogleBooks(*answer, isbn);
}

// Builds the list once for each contact and hands out copies of it. The lock covers both the
// lookup and the copy made on return, since another thread's insert could rehash the table and
// invalidate the iterator.
QList<http::Header> IsbnLookupService::headers(const QString &contact)
{
    static QMutex mutex;
    static QHash<QString, QList<http::Header>> made;
    const QMutexLocker lock(&mutex);
    auto found = made.find(contact);
    if (found == made.end()) {
        found = made.insert(contact, { http::Header { QByteArrayLiteral("User-Agent"), http::userAgent(contact).toUtf8() } });
    }
    return *found;
}

std::optional<QString> IsbnLookupService::https(const std::optional<QString> &address)
{
    if (!address || !address->startsWith(u"http://"_s)) {
        return address;
    }
    return u"https://"_s + QStringView(*address).sliced(7);
}

std::optional<QString> IsbnLookupService::keptCover(const std::optional<QString> &address)
{
    const std::optional<QString> secure = https(address);
    if (!secure) {
        return std::nullopt;
    }
    const QUrl url(*secure, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty() || !secure->startsWith(u"https://"_s)) {
        return std::nullopt;
    }
    return secure;
}

// The first run of four digits from 1500 to 2099: "March 12, 1998" gives "1998", and text without
// one gives nullopt.
std::optional<QString> IsbnLookupService::year(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    static const QRegularExpression pattern(u"(1[5-9]|20)\\d{2}"_s);
    const QRegularExpressionMatch match = pattern.match(*text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(0);
}

// Weights the digits 1 and 3 in turn and returns what lifts the sum to a multiple of ten. For
// 978030640615 the sum is 93, so the digit is 7. The input must be digits already, as they are not
// checked here.
QChar IsbnLookupService::isbn13CheckDigit(QStringView twelveDigits)
{
    int sum = 0;
    for (qsizetype i = 0; i < 12 && i < twelveDigits.size(); ++i) {
        const int digit = twelveDigits[i].unicode() - u'0';
        sum += (i % 2 == 0) ? digit : 3 * digit;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// Weights run from 10 down to 1, and the sum must divide by 11: 0306406152 gives 132, which is 12
// times 11. The check value can be ten, which is written X.
bool IsbnLookupService::isbn10Valid(QStringView tenCharacters)
{
    if (tenCharacters.size() != 10) {
        return false;
    }
    int sum = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = tenCharacters[i];
        int value = 0;
        if (c == u'X' || c == u'x') {
            value = 10;
        } else if (isDigit(c)) {
            value = c.unicode() - u'0';
        } else {
            return false;
        }
        sum += value * static_cast<int>(10 - i);
    }
    return sum % 11 == 0;
}

bool IsbnLookupService::isbn13Valid(QStringView thirteenDigits)
{
    // The length test comes first because first(12) and index 12 need thirteen characters.
    return thirteenDigits.size() == 13 && allDigits(thirteenDigits) && isbn13CheckDigit(thirteenDigits.first(12)) == thirteenDigits[12];
}

} // namespace bw
