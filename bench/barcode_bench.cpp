// The two halves of scanning a product. The camera's: DecodeFrame decodes one 1280 x 720 camera frame
// holding an EAN-13, a UPC-A or a QR code (drawn by zxing-cpp's writer onto a shaded grey picture) with
// decodeBarcodes, from its luminance as the scanner does on the thread pool; the goal is under 40 ms on
// one core, so that the quarter-second cadence never falls behind (run it under `taskset -c 0`).
// DecodeFrame/none is a frame without a code, which every pass reads to its end. DecodeColourFrame is
// the EAN-13's frame in colour, which the decoder turns grey first. The lookup's: OpenFoodFactsAnswer
// reads a 2 MiB Open Food Facts answer, the cap on one, into the product's record (the goal is under
// 20 ms): a product object laid out as the database lays its answers out, with names in many languages,
// a hundred nutriment values, tag lists and the long list of ingredient objects that makes up most of a
// large answer. ManyMembers reads an answer of the same size that is one object of tiny members, which a
// reader searching its members on each insertion would take minutes for.

#include "app/platform/camera/barcodedecoding.h"
#include "app/services/barcode/barcodescannerservice.h"
#include "tests/support/barcodepictures.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <string>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype AnswerBytes = 2 * 1024 * 1024;

std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

QByteArray largeAnswer()
{
    std::string product = R"("code": "4006381333931", "product_name": "Haferkekse mit Schokolade", "generic_name": "Kekse", )";
    for (const char *language : { "de", "en", "fr", "it", "es", "nl", "pt", "pl", "sv", "da", "fi", "cs", "hu", "ro", "el", "tr", "ja", "zh", "ko", "ru" }) {
        product += quoted(std::string("product_name_") + language) + ": \"Oat biscuits " + language + "\", ";
        product += quoted(std::string("ingredients_text_") + language) + ": \"oat flakes 45%, sugar, cocoa butter, whole milk powder, salt\", ";
    }
    product += R"("brands": "Acme, Acme Group", "categories": "en:Snacks, en:Sweet snacks, en:Biscuits and cakes, en:Biscuits", )";
    product += R"("image_url": "https://images.openfoodfacts.example/400/638/133/3931/front_de.4.400.jpg", "serving_size": "30 g", )";
    product += R"("nova_group": 4, "nutriscore_grade": "d", "last_modified_t": 1741003200, "completeness": 0.8875, )";
    product += R"("ingredients_text": "oat flakes 45%, sugar, cocoa butter, whole milk powder, emulsifier (soya lecithin), salt", )";
    product += R"("additives_tags": ["en:e322", "en:e322i", "en:e476", "en:e500", "en:e500ii"], "nutriments": {)";
    for (int i = 0; i < 100; ++i) {
        product += quoted("nutrient-" + std::to_string(i) + "_100g") + ": " + std::to_string(i) + ".25, ";
    }
    product += R"("energy-kcal_100g": 478, "fat_100g": 21, "saturated-fat_100g": 11, "carbohydrates_100g": 61, "sugars_100g": 28, )";
    product += R"("fiber_100g": 5.4, "proteins_100g": 7.9, "sodium_100g": 0.16}, )";
    for (const char *list : { "categories_tags", "labels_tags", "countries_tags", "states_tags", "ingredients_analysis_tags" }) {
        product += quoted(list) + ": [";
        for (int i = 0; i < 40; ++i) {
            product += (i > 0 ? ", " : "") + quoted("en:" + std::string(list) + "-" + std::to_string(i));
        }
        product += "], ";
    }
    product += R"("ingredients": [)";
    const std::string ingredient
        = R"({"id": "en:oat-flakes", "text": "oat flakes", "percent_estimate": 45.5, "percent_min": 45, "percent_max": 45, "vegan": "yes", "vegetarian": "yes", "rank": )";
    for (int rank = 1; product.size() < std::size_t(AnswerBytes) - 200; ++rank) {
        product += (rank > 1 ? ", " : "") + ingredient + std::to_string(rank) + '}';
    }
    product += "]";
    QByteArray answer = QByteArray::fromStdString(R"({"code": "4006381333931", "status": 1, "status_verbose": "product found", "product": {)" + product + "}}");
    return answer;
}

QByteArray manyMembersAnswer()
{
    std::string product;
    for (int i = 100'000; product.size() < std::size_t(AnswerBytes) - 100; ++i) {
        product += quoted("product_name_" + std::to_string(i)) + ": 1, ";
    }
    return QByteArray::fromStdString(R"({"status": 1, "product": {)" + product + R"("product_name": "Oats"}})");
}

void decodeFrame(benchmark::State &state, const QString &format, const QString &text, QSize size)
{
    QList<bw::test::PlacedCode> codes;
    if (!format.isEmpty()) {
        codes.append({ bw::test::barcodePicture(format, text, size), { 460, 230 } });
    }
    // Grey, as the scanner hands the decoder a camera frame's Y plane.
    const QImage frame = bw::test::cameraFrame({ 1280, 720 }, codes).convertToFormat(QImage::Format_Grayscale8);
    for (auto _ : state) {
        const QList<bw::BarcodeDetection> read = bw::decodeBarcodes(frame);
        if (read.size() != (format.isEmpty() ? 0 : 1)) {
            state.SkipWithError("the frame did not read as its one code");
            return;
        }
        benchmark::DoNotOptimize(read.size());
    }
}

void BM_DecodeColourFrame(benchmark::State &state)
{
    const QImage frame = bw::test::cameraFrame({ 1280, 720 }, { { bw::test::barcodePicture(u"EAN-13"_s, u"9780306406157"_s, { 380, 180 }), { 460, 230 } } });
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::decodeBarcodes(frame).size());
    }
}
BENCHMARK(BM_DecodeColourFrame)->Unit(benchmark::kMillisecond);

void BM_DecodeFrame(benchmark::State &state, const char *format, const char *text, int width, int height)
{
    decodeFrame(state, QString::fromLatin1(format), QString::fromLatin1(text), { width, height });
}
BENCHMARK_CAPTURE(BM_DecodeFrame, ean13, "EAN-13", "9780306406157", 380, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFrame, upca, "UPC-A", "036000291452", 380, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFrame, qr, "QRCode", "https://recipes.example/r/42", 300, 300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeFrame, none, "", "", 0, 0)->Unit(benchmark::kMillisecond);

void read(benchmark::State &state, const QByteArray &answer)
{
    for (auto _ : state) {
        const bw::OpenFoodFactsReading reading = bw::BarcodeScannerService::readOpenFoodFacts(answer, u"de"_s);
        if (!reading.product || !reading.product->name) {
            state.SkipWithError("the answer did not read as a product");
            return;
        }
        benchmark::DoNotOptimize(reading.product->name->size());
    }
    state.counters["answer_kib"] = double(answer.size()) / 1024.0;
    state.SetBytesProcessed(qint64(state.iterations()) * answer.size());
}

void BM_OpenFoodFactsAnswer(benchmark::State &state)
{
    read(state, largeAnswer());
}
BENCHMARK(BM_OpenFoodFactsAnswer)->Unit(benchmark::kMillisecond);

void BM_ManyMembers(benchmark::State &state)
{
    read(state, manyMembersAnswer());
}
BENCHMARK(BM_ManyMembers)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The frames are pictures; no window is opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
