#pragma once

#include "app/services/barcode/productinfo.h"
#include "app/services/barcode/productlookup.h"
#include "app/services/http/httpclient.h"
#include "app/utils/buildsettings.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace bw {

class Clock;

// Where the product lookup asks, and within which limits. The defaults are the databases' public
// addresses and our support address as the contact, which goes into the User-Agent header, as Open
// Food Facts asks of every program.
struct ProductLookupSettings
{
    QUrl openFoodFactsBase { QStringLiteral("https://world.openfoodfacts.org") };
    QUrl upcItemDbBase { QStringLiteral("https://api.upcitemdb.com") };
    // Where the product pages are that ProductInfo::openFoodFactsUrl names.
    QUrl productPageBase { QStringLiteral("https://world.openfoodfacts.org") };
    QString contact = buildsettings::supportEmail.toString();
    std::chrono::milliseconds requestTimeout { 10'000 };
    qint64 maxAnswerBytes = 2 * 1024 * 1024;
    // At most so many requests to the databases together in any such window.
    int requestsPerWindow = 10;
    std::chrono::milliseconds requestWindow { 60'000 };
    // After a 429 or 503, a database is left alone this long, twice as long after each further one up
    // to the longest, give or take the jitter's share; a Retry-After is honoured up to its own limit.
    std::chrono::milliseconds firstBackOff { 30'000 };
    std::chrono::milliseconds longestBackOff { 600'000 };
    std::chrono::milliseconds longestRetryAfter { 3'600'000 };
    double backOffJitter = 0.2;
};

// What the lookup reads of an Open Food Facts answer.
struct OpenFoodFactsReading
{
    // Why the body is no JSON, or the product could not be read; empty when neither.
    QString error;
    // A JSON object with a "status": the database says whether it knows the product.
    bool definite = false;
    // "status" is 1 and "product" an object.
    std::optional<ProductInfo> product;
};

// What the lookup reads of a UPCitemdb answer.
struct UpcItemDbReading
{
    // What is wrong with the answer; empty when it is fine or simply has no items.
    QString error;
    // The record of the first item.
    std::optional<ProductInfo> product;
};

// Turns the barcode of a packaged food into its product: asks Open Food Facts, then UPCitemdb. One
// object for the program, since the databases' manners hold for all of its lookups: at most so many
// requests in a window, counted by the clock, and a pause for a database after it answered 429 or 503.
// Lookups wait for a free request for as long as a request may take, and fail otherwise. Nothing is
// kept of the answers: each lookup asks again.
class BarcodeScannerService
{
public:
    // systemLocale is the operating system's (not the application's language) and gives the language
    // and country the databases are asked in.
    BarcodeScannerService(
        http::HttpClient::Sender client, ProductLookupSettings settings, const Clock &clock, std::function<QLocale()> systemLocale = &QLocale::system);
    ~BarcodeScannerService();

    BarcodeScannerService(const BarcodeScannerService &) = delete;
    BarcodeScannerService &operator=(const BarcodeScannerService &) = delete;

    // The product of the code as scanned or typed. Never fails: a text that is no product code is not
    // found, without a request. It runs to its end also when the service is gone meanwhile.
    [[nodiscard]] QCoro::Task<ProductLookup> lookupProduct(QString code);

    [[nodiscard]] const ProductLookupSettings &settings() const;

    // The steps of the above, public for their tests and the benchmark.
    // The locale's language in lower case; English for the C locale.
    [[nodiscard]] static QString languageCode(const QLocale &locale);
    // The locale's country in lower case, "us" when it names none.
    [[nodiscard]] static QString countryCode(const QLocale &locale);
    [[nodiscard]] static OpenFoodFactsReading readOpenFoodFacts(QByteArrayView body, const QString &languageCode);
    [[nodiscard]] static UpcItemDbReading readUpcItemDb(QByteArrayView body);

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace bw
