/*
 * Looks up a barcode at Open Food Facts and then, unless the first request failed outright or
 * found no free place in the budget, at UPCitemdb, and turns the outcome into found, not found or
 * failed. Both requests go through ask, which checks the database's pause, books a request of the
 * shared budget, waits for its turn and reports the status back to the pause. The answers are
 * parsed through a filter that drops members the product record does not read, so a key newly read
 * in ProductInfo must be added to the filter as well. Budget, pauses and settings sit in a State
 * that the running lookups share with the service.
 */
#include "app/services/barcode/barcodescannerservice.h"

#include "app/platform/clock.h"
#include "app/services/barcode/productcodes.h"
#include "app/services/barcode/productmanners.h"
#include "app/services/barcode/prunedjson.h"
#include "app/services/http/useragent.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QRandomGenerator>
#include <QUrlQuery>

#include <QCoro/QCoroTimer>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {

using productmanners::BackOff;
using productmanners::RequestBudget;

namespace {

constexpr QStringView Component = u"BarcodeScanner";

enum class Database { OpenFoodFacts, UpcItemDb };

// Why a request was not sent.
enum class Withheld {
    No,
    // The database answered 429 or 503 a short while ago.
    Pausing,
    // The program's budget of requests has none free soon enough.
    NoFreeRequest,
};

// When withheld is not No, response is still default-constructed and says nothing about the
// database, so callers test withheld first.
struct Asked
{
    Withheld withheld = Withheld::No;
    http::Response response;
};

bool inSet(std::string_view key, std::initializer_list<std::string_view> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A name key that ProductInfo::nameOf reads: the base alone, in the language asked, or in any language
// of a two-letter code.
bool isNameKey(std::string_view key, std::string_view language)
{
    for (const std::string_view base : { std::string_view("product_name"), std::string_view("generic_name") }) {
        if (!key.starts_with(base)) {
            continue;
        }
        const std::string_view suffix = key.substr(base.size());
        // "_fr" passes for its three characters, "_fil" just when "fil" is the language asked, and
        // "_" alone does not pass. The length is counted in QString units, as ProductInfo::nameOf
        // counts it; with a different count the filter could drop a key that nameOf would accept.
        if (suffix.empty() || (suffix.size() > 1 && suffix[0] == '_' && (suffix.substr(1) == language || QString::fromUtf8(suffix).size() == 3))) {
            return true;
        }
    }
    return false;
}

// Only what ProductInfo::fromOpenFoodFacts reads is kept of an answer: a product's answer carries a
// few hundred members, most of them lists the record has no use for.
JsonPruning openFoodFactsPruning(const QString &languageCode)
{
    // A path lists the steps from the root to the object or list at hand, so an empty path is the
    // answer itself. The language is copied into the filter as UTF-8, which lets it be compared
    // directly with the keys and frees the filter from the lifetime of languageCode.
    return JsonPruning {
        .keepMember =
            [language = languageCode.toStdString()](const JsonPruning::Path &object, std::string_view key) {
                if (object.empty()) {
                    return key == "status" || key == "product";
                }
                if (object.size() == 1 && object[0] == "product") {
                    return isNameKey(key, language)
                        || inSet(key,
                            { "code",
                                "brands",
                                "categories",
                                "image_url",
                                "image_front_url",
                                "nutriments",
                                "ingredients_text",
                                "serving_size",
                                "nova_group",
                                "nutriscore_grade",
                                "nutrition_grades",
                                "additives_tags",
                                "last_modified_t",
                                "completeness" });
                }
                // The first step needs no test: the root keeps just "status" and "product", and
                // the rules here keep no member inside a "status".
                if (object.size() == 2 && object[1] == "nutriments") {
                    return inSet(key,
                        { "energy-kcal_100g",
                            "proteins_100g",
                            "carbohydrates_100g",
                            "fat_100g",
                            "fiber_100g",
                            "sugars_100g",
                            "saturated-fat_100g",
                            "sodium_100g" });
                }
                return false;
            },
        .keepElement = [](const JsonPruning::Path &list, std::size_t) { return list.size() == 2 && list[1] == "additives_tags"; },
    };
}

const JsonPruning &upcItemDbPruning()
{
    // This filter depends on no language, so one instance serves all lookups.
    static const JsonPruning pruning {
        .keepMember =
            [](const JsonPruning::Path &object, std::string_view key) {
                if (object.empty()) {
                    return key == "items";
                }
                // List positions count as steps of a path: the first item has two (the list and
                // its index) and its "images" three. Just the first item and its first image are
                // kept, because readUpcItemDb and ProductInfo::fromUpcDatabase look at the front
                // element alone.
                return object.size() == 2 && inSet(key, { "upc", "ean", "title", "brand", "category", "images" });
            },
        .keepElement = [](const JsonPruning::Path &list,
                           std::size_t index) { return index == 0 && ((list.size() == 1 && list[0] == "items") || (list.size() == 3 && list[2] == "images")); },
    };
    return pruning;
}

QString tooLarge(qint64 cap)
{
    return u"the answer is larger than %1 bytes"_s.arg(cap);
}

} // namespace

// Owned jointly by the service and the coroutines, which take the shared pointer by value, so the
// budget and the pauses live until the last lookup has ended. The clock is held by reference and
// must therefore outlive those lookups too, not just the service.
struct BarcodeScannerService::State
{
    http::HttpClient::Sender client;
    ProductLookupSettings settings;
    const Clock &clock;
    std::function<QLocale()> systemLocale;
    RequestBudget budget;
    BackOff openFoodFactsPause;
    BackOff upcItemDbPause;

    // The pauses are kept per database while the budget is common to both, so a busy Open Food
    // Facts does not hold back requests to UPCitemdb.
    BackOff &pauseOf(Database database)
    {
        return database == Database::OpenFoodFacts ? openFoodFactsPause : upcItemDbPause;
    }
};

namespace {

BackOff::Limits backOffLimits(const ProductLookupSettings &settings)
{
    return { settings.firstBackOff, settings.longestBackOff, settings.longestRetryAfter, settings.backOffJitter };
}

// One request to a database, within the program's manners: not while the database pauses, and only
// with a request of the budget free within the request's own time, which the wait for it shortens.
QCoro::Task<Asked> ask(std::shared_ptr<BarcodeScannerService::State> d, Database database, QUrl url)
{
    Asked asked;
    const qint64 now = d->clock.nowMillis();
    // The pause is tested before the budget is booked, so a request withheld here takes none of
    // the budget away from other lookups.
    if (d->pauseOf(database).holds(now)) {
        asked.withheld = Withheld::Pausing;
        co_return asked;
    }
    // The result is the time at which the request may be sent, which can lie after now; the
    // difference is slept through below.
    const std::optional<qint64> at = d->budget.book(now, d->settings.requestTimeout);
    if (!at) {
        asked.withheld = Withheld::NoFreeRequest;
        co_return asked;
    }
    const std::chrono::milliseconds wait(*at - now);
    if (wait > 0ms) {
        co_await QCoro::sleepFor(wait);
    }
    http::Request request;
    request.url = std::move(url);
    request.headers = { http::Header { QByteArrayLiteral("User-Agent"), http::userAgent(d->settings.contact).toUtf8() } };
    // Waiting and sending share one time limit: after a wait of 4,000 ms out of the default 10,000
    // ms, the request has 6,000 ms left.
    request.deadline = d->settings.requestTimeout - wait;
    request.maxBodyBytes = d->settings.maxAnswerBytes;
    // A longer answer is no answer that can be read, not a failure of the connection.
    request.overflow = http::Request::Overflow::Cut;
    asked.response = co_await d->client.send(std::move(request));
    // With a status of 0 there is no answer to judge the database by, so its pause stays as it
    // was. Other statuses are all handed on, not just 429 and 503. The clock is read again because
    // the wait and the request have taken time since now, and a pause has to count from the
    // answer.
    if (asked.response.status != 0) {
        d->pauseOf(database).answered(
            asked.response.status, asked.response.header("Retry-After"), d->clock.nowMillis(), QRandomGenerator::global()->generateDouble());
    }
    co_return asked;
}

QString withheldText(Withheld withheld, Database database, const ProductLookupSettings &settings)
{
    // Expects a request that was withheld: any value other than Pausing gets the text about the
    // budget.
    if (withheld == Withheld::Pausing) {
        return (database == Database::OpenFoodFacts ? u"Open Food Facts"_s : u"UPCitemdb"_s) + u" is left alone for a while after answering that it is busy"_s;
    }
    return u"no request free within %1 ms (at most %2 in %3 ms)"_s.arg(settings.requestTimeout.count())
        .arg(settings.requestsPerWindow)
        .arg(settings.requestWindow.count());
}

// Failures are logged here and returned as none, just like an answer without items. The caller
// cannot tell the two apart and goes by what Open Food Facts said instead.
QCoro::Task<std::optional<ProductInfo>> askUpcItemDb(std::shared_ptr<BarcodeScannerService::State> d, QString code)
{
    const auto failed = [](const QString &error) { diag(Component, u"UPC Database lookup failed: "_s + error); };
    QUrl url = addressUnder(d->settings.upcItemDbBase, u"/prod/trial/lookup"_s);
    QUrlQuery query;
    query.addQueryItem(u"upc"_s, code);
    url.setQuery(query);
    const Asked asked = co_await ask(d, Database::UpcItemDb, std::move(url));
    const http::Response &response = asked.response;
    // The order of the tests matters: the response means something just when the request was sent,
    // the status just when the exchange worked, and a cut body has to be caught before parsing,
    // where it would be reported as broken JSON instead of as too large.
    if (asked.withheld != Withheld::No) {
        failed(withheldText(asked.withheld, Database::UpcItemDb, d->settings));
    } else if (!response.ok()) {
        failed(response.errorText);
    } else if (response.status != 200) {
        failed(u"HTTP %1"_s.arg(response.status));
    } else if (response.bodyCut || response.bodySkipped) {
        failed(tooLarge(d->settings.maxAnswerBytes));
    } else {
        UpcItemDbReading reading = BarcodeScannerService::readUpcItemDb(response.body);
        if (!reading.error.isEmpty()) {
            failed(reading.error);
        }
        co_return std::move(reading.product);
    }
    co_return std::nullopt;
}

// Works on the State and not on the service object, which may be destroyed while this coroutine is
// suspended.
QCoro::Task<ProductLookup> lookUp(std::shared_ptr<BarcodeScannerService::State> d, QString code)
{
    // Tested before anything is booked or sent, so from here on the code consists of 6 to 14
    // digits.
    if (!isProductCode(code)) {
        co_return ProductNotFound {};
    }
    const auto failed = [](const QString &error) { diag(Component, u"Product lookup failed: "_s + error); };
    const QLocale locale = d->systemLocale();
    const QString language = BarcodeScannerService::languageCode(locale);
    QUrl url = addressUnder(d->settings.openFoodFactsBase, u"/api/v0/product/"_s + pathSegment(code) + u".json"_s);
    QUrlQuery query;
    query.addQueryItem(u"lc"_s, language);
    query.addQueryItem(u"cc"_s, BarcodeScannerService::countryCode(locale));
    url.setQuery(query);

    const Asked asked = co_await ask(d, Database::OpenFoodFacts, std::move(url));
    const http::Response &response = asked.response;
    // Whether Open Food Facts said if it knows the product; only then is a miss at UPCitemdb a "not found".
    bool definite = false;
    // UPCitemdb draws on the same budget and would have to wait for the same free request, so the
    // lookup ends here instead of asking it.
    if (asked.withheld == Withheld::NoFreeRequest) {
        failed(withheldText(asked.withheld, Database::OpenFoodFacts, d->settings));
        co_return ProductLookupFailed {};
    }
    if (asked.withheld == Withheld::Pausing) {
        // A pause concerns Open Food Facts alone, so the lookup goes on to UPCitemdb. As definite
        // stays false, a miss there ends as failed and not as "not found".
        failed(withheldText(asked.withheld, Database::OpenFoodFacts, d->settings));
    } else if (!response.ok()) {
        // A failed exchange ends the lookup without asking UPCitemdb. An answer with a status
        // other than 200 or 404 takes none of these branches and does go on to it, with definite
        // still false.
        failed(response.errorText);
        co_return ProductLookupFailed {};
    } else if (response.status == 200 || response.status == 404) {
        // The body of a 404 is read like that of a 200, since it can carry the "status" that makes
        // the miss definite. A 404 with some other body, such as an HTML page, leaves definite
        // false.
        if (response.bodyCut || response.bodySkipped) {
            failed(tooLarge(d->settings.maxAnswerBytes));
        } else {
            OpenFoodFactsReading reading = BarcodeScannerService::readOpenFoodFacts(response.body, language);
            if (!reading.error.isEmpty()) {
                failed(reading.error);
            }
            if (reading.product) {
                co_return ProductFound { std::move(*reading.product) };
            }
            definite = reading.definite;
        }
    }

    std::optional<ProductInfo> fromUpc = co_await askUpcItemDb(d, code);
    if (fromUpc) {
        co_return ProductFound { std::move(*fromUpc) };
    }
    // If Open Food Facts answers with "status" 0 and UPCitemdb with an empty list, the product is
    // not found. If Open Food Facts was pausing and UPCitemdb has the same empty list, the lookup
    // has failed, because the product may still exist.
    if (definite) {
        co_return ProductNotFound {};
    }
    co_return ProductLookupFailed {};
}

} // namespace

// The settings are copied into the State and not moved, because the budget and the pauses are
// built from the same parameter after it. Both pauses get the same limits but count separately.
BarcodeScannerService::BarcodeScannerService(
    http::HttpClient::Sender client, ProductLookupSettings settings, const Clock &clock, std::function<QLocale()> systemLocale)
    : d(std::make_shared<State>(State {
        .client = std::move(client),
        .settings = settings,
        .clock = clock,
        .systemLocale = std::move(systemLocale),
        .budget = RequestBudget(settings.requestsPerWindow, settings.requestWindow),
        .openFoodFactsPause = BackOff(backOffLimits(settings)),
        .upcItemDbPause = BackOff(backOffLimits(settings)),
    }))
{
}

// Gives up the service's share of the State, which lives on while a lookup still holds it.
BarcodeScannerService::~BarcodeScannerService() = default;

QCoro::Task<ProductLookup> BarcodeScannerService::lookupProduct(QString code)
{
    return lookUp(d, std::move(code));
}

const ProductLookupSettings &BarcodeScannerService::settings() const
{
    return d->settings;
}

QString BarcodeScannerService::languageCode(const QLocale &locale)
{
    // The C locale is the system's when it names none, and speaks English.
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) {
        return u"en"_s;
    }
    // QLocale gives a three-letter code for languages that have no two-letter one, which is why
    // isNameKey accepts the language asked at its full length.
    return QLocale::languageToCode(locale.language()).toLower();
}

QString BarcodeScannerService::countryCode(const QLocale &locale)
{
    const QString code = QLocale::territoryToCode(locale.territory());
    // Regions that are no country, such as "001" for the world, name none either.
    const bool isCountry = code.size() == 2 && code[0].isLetter() && code[1].isLetter();
    return isCountry ? code.toLower() : u"us"_s;
}

OpenFoodFactsReading BarcodeScannerService::readOpenFoodFacts(QByteArrayView body, const QString &languageCode)
{
    OpenFoodFactsReading reading;
    JsonParseResult parsed = readPrunedJson(body, openFoodFactsPruning(languageCode));
    if (!parsed.value) {
        reading.error = std::move(parsed.error);
        return reading;
    }
    const Json &answer = *parsed.value;
    // Valid JSON without a "status" is no error, but it leaves the reading indefinite.
    if (!answer.is_object() || !answer.contains("status")) {
        return reading;
    }
    reading.definite = true;
    const Json &status = answer["status"];
    const auto product = answer.find("product");
    // The type is tested first because get<double> throws on a text. Compared as a double, 1 and
    // 1.0 both count as known, while the text "1" does not.
    if (status.is_number() && status.get<double>() == 1 && product != answer.end() && product->is_object()) {
        try {
            reading.product = ProductInfo::fromOpenFoodFacts(*product, languageCode);
        } catch (const std::exception &error) {
            reading.error = QString::fromUtf8(error.what());
        }
    }
    return reading;
}

UpcItemDbReading BarcodeScannerService::readUpcItemDb(QByteArrayView body)
{
    UpcItemDbReading reading;
    JsonParseResult parsed = readPrunedJson(body, upcItemDbPruning());
    if (!parsed.value) {
        reading.error = std::move(parsed.error);
        return reading;
    }
    const Json &answer = *parsed.value;
    // For an answer that is no object, end() stands for "not found", so the next test covers both
    // cases.
    const auto items = answer.is_object() ? answer.find("items") : answer.end();
    if (items == answer.end()) {
        reading.error = u"the answer has no items"_s;
    } else if (!items->is_array()) {
        reading.error = u"its items are no list"_s;
    } else if (!items->empty() && !items->front().is_object()) {
        reading.error = u"its first item is no object"_s;
    } else if (!items->empty()) {
        reading.product = ProductInfo::fromUpcDatabase(items->front());
    }
    // An empty list matches none of the branches and leaves both error and product empty: the
    // database does not know the code.
    return reading;
}

} // namespace bw
