/*
 * Checks how the databases' answers become a ProductInfo, without sending a request. The mapping
 * tests run each product through the parsed document and through the service's reader of whole
 * answers, and compare the two records. Further tests cover answers that carry no usable product,
 * the time taken by a very large one, and the rules for grades, page addresses and product codes.
 */
#include "app/services/barcode/barcodescannerservice.h"
#include "app/services/barcode/productcodes.h"
#include "app/services/barcode/productinfo.h"
#include "app/utils/json.h"
#include "tests/support/scopedtimezone.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace bw;
using namespace Qt::StringLiterals;

namespace {

// Text that does not parse is reported as a failure, and a default Json takes its place so that
// the test can go on.
Json parsed(QStringView text)
{
    JsonParseResult result = parseJson(text);
    EXPECT_TRUE(result.value.has_value()) << result.error.toStdString();
    return result.value.value_or(Json());
}

// One product or item and what its record must hold. The JSON is the inner object alone: the tests
// wrap it in the answer of their database.
struct MappingCase
{
    const char *rule;
    QString productJson;
    std::function<void(const ProductInfo &)> check;
};

// Every row is read twice: from the whole document, and as the lookup reads an answer, keeping only
// what the record needs; both must give the same record.
TEST(OpenFoodFactsMapping, ReadsTheProductObject)
{
    // The row with the change time expects a local hour, which would otherwise depend on the
    // machine's zone.
    const test::ScopedTimeZone zone("Europe/Berlin");
    // All rows are read with German as the asked language. In the first row the plain name is
    // blank, German is absent and English is empty, so the French name is taken; the generic name
    // would only come after all of these.
    const std::vector<MappingCase> cases {
        { "a blank name falls to the first two-letter language, before the generic name",
            uR"({"product_name": " ", "product_name_en": "", "product_name_fr": "Biscuits", "product_name_it": "Biscotti", "generic_name": "Cookies"})"_s,
            [](const ProductInfo &p) { EXPECT_EQ(p.name, u"Biscuits"_s); } },
        { "the asked language comes before English and the others",
            uR"({"product_name_fr": "Biscuits", "product_name_en": "Oat biscuits", "product_name_de": "Haferkekse"})"_s,
            [](const ProductInfo &p) { EXPECT_EQ(p.name, u"Haferkekse"_s); } },
        { "a name that is no text, or a suffix of another length, is passed over",
            uR"({"product_name": 5, "product_name_xyz": "Three letters", "product_name_d": "One", "generic_name": " Cookies "})"_s,
            [](const ProductInfo &p) { EXPECT_EQ(p.name, u"Cookies"_s); } },
        { "no name at all",
            uR"({"code": "4006381333931"})"_s,
            [](const ProductInfo &p) {
                EXPECT_EQ(p.name, std::nullopt);
                // A barcode that is missing is an empty string, unlike the name and the other
                // optional values.
                EXPECT_EQ(p.barcode, u"4006381333931"_s);
                // Without a nutriments member there is no nutrition record at all, whereas an
                // empty object gives a record whose values are all missing.
                EXPECT_EQ(p.nutritionPer100g, std::nullopt);
                EXPECT_EQ(p.ingredients, std::nullopt);
                EXPECT_TRUE(p.additiveTags.isEmpty());
            } },
        { "the first brand that is not empty, and the category without its language",
            uR"({"brands": " , Acme, Other", "categories": "en:Snacks, en:Chips"})"_s,
            [](const ProductInfo &p) {
                // The text before the first comma is blank and is skipped.
                EXPECT_EQ(p.brand, u"Acme"_s);
                EXPECT_EQ(p.category, u"Snacks"_s);
            } },
        { "brands keep what looks like a language prefix",
            uR"({"brands": "fr:Acme", "categories": " xyz:,  de:Kekse"})"_s,
            [](const ProductInfo &p) {
                // Prefixes are removed from categories only. There " xyz:" has nothing left after
                // its prefix and is passed over, so "de:Kekse" gives the category.
                EXPECT_EQ(p.brand, u"fr:Acme"_s);
                EXPECT_EQ(p.category, u"Kekse"_s);
            } },
        { "sodium in milligrams, numbers in text read, the rest missing",
            uR"({"nutriments": {"sodium_100g": 0.4, "energy-kcal_100g": " 520 ", "fat_100g": "lots", "proteins_100g": 6, "sugars_100g": null}})"_s,
            [](const ProductInfo &p) {
                // Inside a lambda a failing ASSERT returns from the lambda alone, so the value is
                // not read here and the remaining rows still run.
                ASSERT_TRUE(p.nutritionPer100g);
                // Grams become milligrams: 0.4 * 1000.
                EXPECT_EQ(p.nutritionPer100g->sodium, 400);
                EXPECT_EQ(p.nutritionPer100g->calories, 520);
                EXPECT_EQ(p.nutritionPer100g->protein, 6);
                // Neither a text that is no number nor null becomes zero, which would read as a
                // measured value.
                EXPECT_EQ(p.nutritionPer100g->fat, std::nullopt);
                EXPECT_EQ(p.nutritionPer100g->sugar, std::nullopt);
            } },
        { "empty nutriments give eight missing values",
            uR"({"nutriments": {}})"_s,
            [](const ProductInfo &p) { EXPECT_EQ(p.nutritionPer100g, NutritionPer100g {}); } },
        { "NOVA group and completeness",
            uR"({"nova_group": "4", "completeness": 0.3})"_s,
            [](const ProductInfo &p) {
                // The group is given as text here and is read like a number.
                EXPECT_EQ(p.novaGroup, 4);
                EXPECT_EQ(p.completeness, 0.3);
            } },
        { "a NOVA group is cut to its whole part", uR"({"nova_group": 3.9})"_s, [](const ProductInfo &p) { EXPECT_EQ(p.novaGroup, 3); } },
        // Regressions: these were cast to int, which is undefined behaviour.
        { "a NOVA group beyond an int reads as missing",
            uR"({"nova_group": 1e300, "last_modified_t": 1e300})"_s,
            [](const ProductInfo &p) {
                EXPECT_EQ(p.novaGroup, std::nullopt);
                EXPECT_EQ(p.lastModified, std::nullopt);
            } },
        { "a NOVA group just past an int reads as missing",
            uR"({"nova_group": 2147483648, "last_modified_t": "9223372036854775808"})"_s,
            [](const ProductInfo &p) {
                // 2147483648 is one more than a 32-bit int can hold, and 9223372036854775808 one
                // more than a signed 64-bit integer. The second is given as text, so the range has
                // to be checked on that path too.
                EXPECT_EQ(p.novaGroup, std::nullopt);
                EXPECT_EQ(p.lastModified, std::nullopt);
            } },
        { "not-a-number and infinity in text read as missing",
            uR"({"nova_group": "NaN", "last_modified_t": "Infinity"})"_s,
            [](const ProductInfo &p) {
                // Number parsers may accept these words as floating-point values, but they have no
                // whole part to keep.
                EXPECT_EQ(p.novaGroup, std::nullopt);
                EXPECT_EQ(p.lastModified, std::nullopt);
            } },
        { "the change time in whole seconds, as a local time",
            uR"({"last_modified_t": 1741003200.75})"_s,
            [](const ProductInfo &p) {
                ASSERT_TRUE(p.lastModified);
                // The fraction .75 is dropped, not rounded up.
                EXPECT_EQ(p.lastModified->toSecsSinceEpoch(), 1741003200);
                EXPECT_EQ(p.lastModified->timeSpec(), Qt::LocalTime);
                // The time is noon UTC in early March, when Berlin is one hour ahead.
                EXPECT_EQ(p.lastModified->time(), QTime(13, 0));
            } },
        { "ingredients split at commas, trimmed, empty ones dropped",
            uR"({"ingredients_text": "sugar, cocoa butter,, milk "})"_s,
            [](const ProductInfo &p) {
                // The doubled comma leaves an empty entry, which is dropped. The space inside
                // "cocoa butter" stays.
                EXPECT_EQ(p.ingredients, (QStringList { u"sugar"_s, u"cocoa butter"_s, u"milk"_s }));
            } },
        { "additive tags keep their strings only",
            uR"({"additives_tags": ["en:e322", 5, "en:e476", null]})"_s,
            [](const ProductInfo &p) {
                // The number and the null are left out rather than turned into text, and the order
                // of the others is kept.
                EXPECT_EQ(p.additiveTags, (QStringList { u"en:e322"_s, u"en:e476"_s }));
            } },
        { "members of the wrong kind read as missing or empty",
            uR"({"product_name": 5, "nutriments": [], "additives_tags": "en:e330", "brands": ["Acme"], "ingredients_text": {"a": 1}, "code": 4006381333931})"_s,
            [](const ProductInfo &p) {
                EXPECT_EQ(p.name, std::nullopt);
                // An array in place of the object counts as no nutrition, not as an empty record.
                EXPECT_EQ(p.nutritionPer100g, std::nullopt);
                EXPECT_TRUE(p.additiveTags.isEmpty());
                EXPECT_EQ(p.brand, std::nullopt);
                EXPECT_EQ(p.ingredients, std::nullopt);
                // A code given as a number is not turned into text.
                EXPECT_EQ(p.barcode, QString());
            } },
        { "the front picture and the older grade stand in",
            uR"({"image_url": " ", "image_front_url": "http://images.example/f.jpg", "nutrition_grades": "B"})"_s,
            [](const ProductInfo &p) {
                // Kept as given: only the sheet decides what it loads.
                EXPECT_EQ(p.imageUrl, u"http://images.example/f.jpg"_s);
                // The grade keeps its case, which hasValidNutriScore accepts either way.
                EXPECT_EQ(p.nutriScoreGrade, u"B"_s);
            } },
        { "a repeated member keeps its last value",
            uR"({"product_name": "First", "brands": "A", "product_name": "Second"})"_s,
            [](const ProductInfo &p) { EXPECT_EQ(p.name, u"Second"_s); } },
    };
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(c.rule);
        const ProductInfo whole = ProductInfo::fromOpenFoodFacts(parsed(c.productJson), u"de"_s);
        c.check(whole);
        // Put together as text, so a repeated member, as in the last row, reaches the reader
        // exactly as written.
        const QString answer = u"{\"status\": 1, \"product\": "_s + c.productJson + u'}';
        const OpenFoodFactsReading read = BarcodeScannerService::readOpenFoodFacts(answer.toUtf8(), u"de"_s);
        EXPECT_TRUE(read.definite);
        // If the mapping reads a member that the answer's reader leaves out, the records differ
        // here, provided some row contains that member. A new member therefore needs a row of its
        // own.
        EXPECT_EQ(read.product, whole);
    }
}

TEST(UpcItemDbMapping, ReadsOneItem)
{
    const std::vector<MappingCase> cases {
        { "the UPC before the EAN, texts as they are",
            uR"({"upc": "012345678905", "ean": "0012345678905", "title": " Oat Bars ", "brand": "Acme, Other", "category": "Food > Snacks", "images": ["https://img.example/1.jpg", "https://img.example/2.jpg"]})"_s,
            [](const ProductInfo &p) {
                // Both codes are present and the UPC wins, with its leading zero kept.
                EXPECT_EQ(p.barcode, u"012345678905"_s);
                // The title loses its outer spaces.
                EXPECT_EQ(p.name, u"Oat Bars"_s);
                // Brand and category are not split, unlike the lists of Open Food Facts: the comma
                // and the ">" are part of the value.
                EXPECT_EQ(p.brand, u"Acme, Other"_s);
                EXPECT_EQ(p.category, u"Food > Snacks"_s);
                // The first picture of the list.
                EXPECT_EQ(p.imageUrl, u"https://img.example/1.jpg"_s);
                EXPECT_EQ(p.nutritionPer100g, std::nullopt);
                EXPECT_TRUE(p.additiveTags.isEmpty());
            } },
        { "the EAN alone",
            uR"({"ean": "4006381333931", "images": []})"_s,
            [](const ProductInfo &p) {
                EXPECT_EQ(p.barcode, u"4006381333931"_s);
                EXPECT_EQ(p.imageUrl, std::nullopt);
            } },
        { "neither",
            uR"({"upc": 12345678, "images": [7]})"_s,
            [](const ProductInfo &p) {
                // The UPC is a number and no EAN stands in, so the barcode stays empty. The first
                // picture is no text either and is treated as missing.
                EXPECT_EQ(p.barcode, QString());
                EXPECT_EQ(p.imageUrl, std::nullopt);
            } },
    };
    for (const MappingCase &c : cases) {
        SCOPED_TRACE(c.rule);
        const ProductInfo whole = ProductInfo::fromUpcDatabase(parsed(c.productJson));
        c.check(whole);
        // The second item has a code of its own, so a reader that took any item but the first
        // would give another record.
        const QString answer = u"{\"code\": \"OK\", \"items\": ["_s + c.productJson + u", {\"upc\": \"999999999993\"}]}"_s;
        const UpcItemDbReading read = BarcodeScannerService::readUpcItemDb(answer.toUtf8());
        // A text in error would mean that something is wrong with the answer itself.
        EXPECT_EQ(read.error, QString());
        EXPECT_EQ(read.product, whole);
    }
}

TEST(UpcItemDbMapping, AnswersWithoutAUsableFirstItemGiveNone)
{
    // Only an empty list of items counts as knowing nothing. A missing list, an object in its
    // place, a first item that is a text, an array around the whole answer and a text that breaks
    // off are all errors.
    const std::vector<std::pair<QString, bool>> cases {
        // The answer, and whether something is wrong with it rather than it knowing nothing.
        { uR"({"code": "OK", "items": []})"_s, false },
        { uR"({"code": "INVALID_UPC"})"_s, true },
        { uR"({"items": {"upc": "012345678905"}})"_s, true },
        { uR"({"items": ["012345678905"]})"_s, true },
        { uR"([{"upc": "012345678905"}])"_s, true },
        { uR"({"items": [)"_s, true },
    };
    for (const auto &[answer, wrong] : cases) {
        SCOPED_TRACE(answer.toStdString());
        const UpcItemDbReading read = BarcodeScannerService::readUpcItemDb(answer.toUtf8());
        EXPECT_EQ(read.product, std::nullopt);
        EXPECT_EQ(!read.error.isEmpty(), wrong) << read.error.toStdString();
    }
}

TEST(OpenFoodFactsAnswer, OnlyAnObjectWithAStatusIsDefinite)
{
    struct Case
    {
        QString answer;
        // Whether the text is valid JSON, which is the only thing that keeps the reader's error
        // empty. Valid JSON that says nothing definite gives no error.
        bool json;
        // True for an object that has a status, even one in text.
        bool definite;
        // Needs both the number 1 as status, where 1.0 counts as well, and a product that is an
        // object. An empty object is enough.
        bool product;
    };
    const std::vector<Case> cases {
        { uR"({"status": 1, "product": {"product_name": "Oats"}})"_s, true, true, true },
        { uR"({"status": 1.0, "product": {}})"_s, true, true, true },
        { uR"({"status": 0, "status_verbose": "product not found"})"_s, true, true, false },
        // A status in text is an answer, but not the one that carries a product.
        { uR"({"status": "1", "product": {"product_name": "Oats"}})"_s, true, true, false },
        { uR"({"status": 1, "product": "Oats"})"_s, true, true, false },
        { uR"({"status": 1})"_s, true, true, false },
        { uR"({"product": {"product_name": "Oats"}})"_s, true, false, false },
        { uR"([{"status": 1}])"_s, true, false, false },
        { u"<html><body>Not found</body></html>"_s, false, false, false },
        { uR"({"status": 1, "product": {"product_name": "Oats"})"_s, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        const OpenFoodFactsReading read = BarcodeScannerService::readOpenFoodFacts(c.answer.toUtf8(), u"en"_s);
        EXPECT_EQ(read.error.isEmpty(), c.json) << read.error.toStdString();
        // In the last row the product is complete and only the outer brace is missing, yet nothing
        // read before the break may count.
        EXPECT_EQ(read.definite, c.definite);
        EXPECT_EQ(read.product.has_value(), c.product);
    }
}

// An answer of one object with a great many members the record reads: a reader that searches the
// members on every insertion takes minutes for this one, a linear one a fraction of a second.
TEST(OpenFoodFactsAnswer, ManyMembersAreReadInLinearTime)
{
    QByteArray answer = R"({"status": 1, "product": {)";
    // Names in as many two-letter "languages", all blank.
    for (int i = 0; i < 200'000; ++i) {
        // The remainder and the quotient by 400 form a different pair for each i: 399 gives (399,
        // 0) and 400 gives (0, 1). So all 200,000 names are distinct, and each suffix is two
        // characters long like a language code.
        const QString language = QString(QChar(char16_t(0x4E00 + i % 400))) + QChar(char16_t(0x4E00 + i / 400));
        answer += "\"product_name_" + language.toUtf8() + "\": \" \", ";
    }
    // The only name that is not blank comes last, and neither German nor English is present, so
    // every blank one has to be passed over to reach it.
    answer += R"("product_name_fr": "Biscuits"}})";
    // Started once the answer is built, so only the two readings are timed.
    QElapsedTimer timer;
    timer.start();
    const OpenFoodFactsReading read = BarcodeScannerService::readOpenFoodFacts(answer, u"de"_s);
    ASSERT_TRUE(read.product);
    EXPECT_EQ(read.product->name, u"Biscuits"_s);

    // The same with the document broken at its end: the reason is found without reading it again.
    answer.chop(2);
    const OpenFoodFactsReading broken = BarcodeScannerService::readOpenFoodFacts(answer, u"de"_s);
    EXPECT_FALSE(broken.error.isEmpty());
    // Covers both readings together. The limit is wide enough for a slow machine and still far
    // below the minutes a quadratic reader would take.
    EXPECT_LT(timer.elapsed(), 20'000);
}

TEST(ProductInfoTest, NutriScoreIsValidForATolEInAnyCase)
{
    // The grade must be a single letter: "ab" begins with a valid one and is refused. A missing
    // grade is not valid either.
    const std::vector<std::pair<std::optional<QString>, bool>> cases {
        { u"a"_s, true },
        { u"B"_s, true },
        { u"e"_s, true },
        { u"f"_s, false },
        { u"ab"_s, false },
        { u"unknown"_s, false },
        { std::nullopt, false },
    };
    for (const auto &[grade, valid] : cases) {
        ProductInfo product;
        product.nutriScoreGrade = grade;
        EXPECT_EQ(product.hasValidNutriScore(), valid) << grade.value_or(u"(none)"_s).toStdString();
    }
}

TEST(ProductInfoTest, ThePageNamesAProductCodeOnly)
{
    const QUrl base(u"https://world.openfoodfacts.org"_s);
    // The record's own barcode is used only when all of it is a product code. "40063813#top"
    // starts with enough digits, but the rest would become the address's fragment, so the code
    // that was looked up is used instead.
    const std::vector<std::pair<QString, QString>> cases {
        { u"4006381333931"_s, u"https://world.openfoodfacts.org/product/4006381333931"_s },
        // Outside text that would leave the product page: the code that was looked up stands in.
        { u"../../cgi/session.pl?x=1"_s, u"https://world.openfoodfacts.org/product/0012345678905"_s },
        { u"40063813#top"_s, u"https://world.openfoodfacts.org/product/0012345678905"_s },
        { QString(), u"https://world.openfoodfacts.org/product/0012345678905"_s },
    };
    for (const auto &[barcode, page] : cases) {
        ProductInfo product;
        product.barcode = barcode;
        EXPECT_EQ(product.openFoodFactsUrl(base, u"0012345678905"_s).toString(QUrl::FullyEncoded), page) << barcode.toStdString();
    }
    // A base address with a path of its own keeps that path, and its final slash is not doubled.
    ProductInfo product;
    product.barcode = u"4006381333931"_s;
    EXPECT_EQ(product.openFoodFactsUrl(QUrl(u"https://food.example/en/"_s), u"4006381333931"_s), QUrl(u"https://food.example/en/product/4006381333931"_s));
}

TEST(ProductInfoTest, ProductCodesAreSixToFourteenDigits)
{
    // Both limits are inclusive: 6 and 14 digits pass, 5 and 15 do not. Nothing is trimmed, so one
    // leading space is enough to refuse a valid code.
    const std::vector<std::pair<QString, bool>> cases {
        { u"123456"_s, true },
        { u"01234565"_s, true },
        { u"4006381333931"_s, true },
        { u"10012345678902"_s, true },
        { u"12345"_s, false },
        { u"100123456789023"_s, false },
        { u"12345/../x"_s, false },
        { u"abc"_s, false },
        { u"HTTPS://food.example/p/4006381333931"_s, false },
        { u" 4006381333931"_s, false },
        { u"400638133393%"_s, false },
        // Digits of other scripts are no product codes.
        { u"٤٠٠٦٣٨١٣٣٣٩٣١"_s, false },
        { QString(), false },
    };
    for (const auto &[text, code] : cases) {
        // The Arabic digits among the rows show that the test has to be for 0 to 9: QChar::isDigit
        // would accept them as well.
        EXPECT_EQ(isProductCode(text), code) << text.toStdString();
    }
}

} // namespace
