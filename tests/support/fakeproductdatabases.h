#pragma once

#include "tests/support/localhttpserver.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace bw::http {
class HttpClient;
}

namespace bw::test {

enum class ProductDatabase { OpenFoodFacts, UpcItemDb };

// One request that a fake product database received.
struct ProductRequest
{
    ProductDatabase database;
    // The code asked about: the path's file name without ".json", or the "upc" of the query.
    QString code;
    // The request target exactly as sent.
    QByteArray target;
    QString path;
    QUrlQuery query;
    QList<HttpHeader> headers;

    [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

// Open Food Facts ("/api/v0/product/<code>.json") and the UPCitemdb trial lookup
// ("/prod/trial/lookup?upc=<code>") as two fakes on one TLS server on 127.0.0.1, reached by the client
// of the test guard for its port. Each answers a code from its script: the answers in turn, one for
// each request, the last one again for every request after them. A code without a script is one the
// database does not know: Open Food Facts answers 404 with its "status" 0, UPCitemdb 200 without items.
// The answers are test::Response values, so a script entry has a status, a body, a delay, a body of a
// given size or one sent piece by piece.
class FakeProductDatabases
{
public:
    FakeProductDatabases();
    ~FakeProductDatabases();

    FakeProductDatabases(const FakeProductDatabases &) = delete;
    FakeProductDatabases &operator=(const FakeProductDatabases &) = delete;

    void script(ProductDatabase database, const QString &code, QList<Response> answers);

    [[nodiscard]] QUrl openFoodFactsBase() const;
    [[nodiscard]] QUrl upcItemDbBase() const;
    // A client that reaches both and no other loopback port.
    [[nodiscard]] std::unique_ptr<http::HttpClient> client() const;

    // Every request to either database, in the order received.
    [[nodiscard]] QList<ProductRequest> requests() const;
    [[nodiscard]] QList<ProductRequest> requests(ProductDatabase database) const;
    // Every request the server received, to any path.
    [[nodiscard]] qsizetype requestCount() const;
    [[nodiscard]] LocalHttpServer &server();

    // Open Food Facts' answer for a product it knows, with the product object's JSON text.
    [[nodiscard]] static Response openFoodFactsProduct(QStringView productJson);
    // Open Food Facts' answer for a code it does not know.
    [[nodiscard]] static Response openFoodFactsUnknown();
    // UPCitemdb's answer with the items' JSON text (a list).
    [[nodiscard]] static Response upcItems(QStringView itemsJson);

private:
    Response next(ProductDatabase database, const QString &code);
    Response answer(ProductDatabase database, const QString &code, const RecordedRequest &request);

    LocalHttpServer m_server { LocalHttpServer::Transport::Tls };
    QHash<QString, QList<Response>> m_scripts[2];
    QList<ProductRequest> m_requests;
};

} // namespace bw::test
