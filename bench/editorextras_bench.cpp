// The photo crop and the enhance comparison: cutting the framed part out of a 12-megapixel JPEG and
// encoding it, as the worker does after "Use Photo", is to take at most 1 s (the UI thread only awaits
// it); the line comparison of a 200-line stored recipe with a 200-line answer at most 2 ms.
#include "app/ui/screens/recipe/editor/imagecrop.h"
#include "app/ui/screens/recipe/enhance/enhancerules.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace bw::bench {
namespace {

// A 4000 by 3000 photo with detail everywhere, so the encoder has real work on every block.
QByteArray twelveMegapixelJpeg()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 50) {
        for (int x = 0; x < image.width(); x += 50) {
            painter.fillRect(x, y, 50, 50, QColor::fromHsv((x / 50 * 7 + y / 50 * 13) % 360, 180, 120 + (x + y) % 120));
        }
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

void BM_CropAndEncodeTwelveMegapixels(benchmark::State &state)
{
    static const QByteArray jpeg = twelveMegapixelJpeg();
    // The frame of 800 by 600 at scale 2, moved by (-400, -300): the middle quarter of the picture.
    const std::optional<QRect> rect = imagecrop::cropRectangle(QSizeF(800, 600), QSize(4000, 3000), { .scale = 2, .translateX = -400, .translateY = -300 });
    if (!rect) {
        state.SkipWithError("No crop rectangle");
        return;
    }
    for (auto _ : state) {
        std::optional<QByteArray> cropped = imagecrop::cropAndEncodeJpeg(jpeg, *rect);
        if (!cropped) {
            state.SkipWithError("The crop failed");
            return;
        }
        benchmark::DoNotOptimize(cropped);
    }
}
BENCHMARK(BM_CropAndEncodeTwelveMegapixels)->Unit(benchmark::kMillisecond);

// Recipes as an assistant tidies them: most lines kept, every fifth reworded, some moved.
QList<enhance::DiffLine> lines(int count, int variant)
{
    QList<enhance::DiffLine> out;
    for (int i = 0; i < count; ++i) {
        const bool header = i % 25 == 0;
        QString text = header ? QString(u"Part "_s + QString::number(i / 25 + 1))
                              : QString(QString::number(1 + i % 4) + u" cups of ingredient number "_s + QString::number(i));
        if (variant == 1 && i % 5 == 3) {
            text += u", finely chopped"_s;
        }
        out.append({ .text = text, .isHeader = header });
    }
    if (variant == 1) {
        out.move(10, 150);
        out.move(60, 5);
    }
    return out;
}

void BM_LineDiffTwoHundredByTwoHundred(benchmark::State &state)
{
    const QList<enhance::DiffLine> stored = lines(200, 0);
    const QList<enhance::DiffLine> answer = lines(200, 1);
    for (auto _ : state) {
        QList<enhance::DiffOp> ops = enhance::lineDiff(stored, answer);
        benchmark::DoNotOptimize(ops);
    }
}
BENCHMARK(BM_LineDiffTwoHundredByTwoHundred)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bw::bench

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
