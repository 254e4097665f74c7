/*
 * Answers product lookups for two databases from scripts that a test sets per database and code.
 * Both routes extract the code in their own way and then share one path: the request is recorded,
 * then the next scripted answer is chosen. Requests are kept in one list for both databases and
 * filtered on demand.
 */
#include "tests/support/fakeproductdatabases.h"

#include "app/services/http/httpclient.h"
#include "tests/support/testhttpclient.h"

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

constexpr QStringView ProductPath = u"/api/v0/product/";
constexpr QStringView LookupPath = u"/prod/trial/lookup";

} // namespace

QByteArray ProductRequest::header(QByteArrayView name) const
{
    for (const HttpHeader &header : headers) {
        // Header names are compared without regard to case. The first match wins, and a missing
        // header gives the same empty result as an empty value.
        if (QByteArrayView(header.name).compare(name, Qt::CaseInsensitive) == 0) {
            return header.value;
        }
    }
    return {};
}

FakeProductDatabases::FakeProductDatabases()
{
    m_server.route(
        "GET",
        ProductPath,
        [this](const RecordedRequest &request) {
            // For "/api/v0/product/123.json" this leaves "123.json", and the code becomes "123"; a
            // path without the ending is taken as it is.
            QString code = request.path.sliced(ProductPath.size());
            if (code.endsWith(u".json"_s)) {
                code.chop(5);
            }
            return answer(ProductDatabase::OpenFoodFacts, code, request);
        },
        LocalHttpServer::PathMatch::Prefix);
    m_server.route("GET", LookupPath, [this](const RecordedRequest &request) {
        // Percent escapes are decoded so that the code matches the script's key; without a "upc"
        // item the code is empty.
        return answer(ProductDatabase::UpcItemDb, request.query.queryItemValue(u"upc"_s, QUrl::FullyDecoded), request);
    });
}

FakeProductDatabases::~FakeProductDatabases() = default;

void FakeProductDatabases::script(ProductDatabase database, const QString &code, QList<Response> answers)
{
    // The enum's value is the array index, 0 or 1, so another database would need a larger array.
    // Setting a script again replaces whatever was left of the earlier one.
    m_scripts[int(database)].insert(code, std::move(answers));
}

QUrl FakeProductDatabases::openFoodFactsBase() const
{
    // Both databases share this server and are told apart by path alone.
    return m_server.url(u"/");
}

QUrl FakeProductDatabases::upcItemDbBase() const
{
    return m_server.url(u"/");
}

std::unique_ptr<http::HttpClient> FakeProductDatabases::client() const
{
    return clientFor(m_server);
}

QList<ProductRequest> FakeProductDatabases::requests() const
{
    return m_requests;
}

QList<ProductRequest> FakeProductDatabases::requests(ProductDatabase database) const
{
    QList<ProductRequest> chosen;
    for (const ProductRequest &request : m_requests) {
        if (request.database == database) {
            chosen.append(request);
        }
    }
    return chosen;
}

qsizetype FakeProductDatabases::requestCount() const
{
    // This is the server's own count, so it also includes requests that neither route handled and
    // requests() does not list.
    return m_server.requestCount();
}

LocalHttpServer &FakeProductDatabases::server()
{
    return m_server;
}

Response FakeProductDatabases::openFoodFactsProduct(QStringView productJson)
{
    // The product text is inserted unparsed, so it must be a complete JSON value for the body to
    // be valid.
    return Response::json(QString(u"{\"code\": \"\", \"status\": 1, \"status_verbose\": \"product found\", \"product\": "_s + productJson + u'}'));
}

Response FakeProductDatabases::openFoodFactsUnknown()
{
    return Response::json(u"{\"code\": \"\", \"status\": 0, \"status_verbose\": \"product not found\"}", 404);
}

Response FakeProductDatabases::upcItems(QStringView itemsJson)
{
    return Response::json(QString(u"{\"code\": \"OK\", \"total\": 0, \"offset\": 0, \"items\": "_s + itemsJson + u'}'));
}

Response FakeProductDatabases::next(ProductDatabase database, const QString &code)
{
    QHash<QString, QList<Response>> &scripts = m_scripts[int(database)];
    const auto found = scripts.find(code);
    // An empty script counts as no script, which also keeps first() below from running on an empty
    // list.
    if (found == scripts.end() || found->isEmpty()) {
        return database == ProductDatabase::OpenFoodFacts ? openFoodFactsUnknown() : upcItems(u"[]");
    }
    // The last answer stays in the list: a script of A and B gives A, B, B and so on.
    if (found->size() == 1) {
        return found->first();
    }
    return found->takeFirst();
}

Response FakeProductDatabases::answer(ProductDatabase database, const QString &code, const RecordedRequest &request)
{
    // Recording happens before an answer is chosen, so lookups of unknown codes are listed too.
    m_requests.append(ProductRequest {
        .database = database,
        .code = code,
        .target = request.target,
        .path = request.path,
        .query = request.query,
        .headers = request.headers,
    });
    return next(database, code);
}

} // namespace bw::test
