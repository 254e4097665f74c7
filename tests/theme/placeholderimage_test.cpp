/*
 * Checks the pictures drawn for recipes and cookbooks that have none: which source is chosen, how
 * it is fitted to the size, and how finished images are kept. The tests never touch real assets;
 * they pass in a loader that serves solid or striped images from memory, then read single pixels
 * to see what was drawn. A null image from the loader means the picture is unavailable, which
 * moves the choice on to the next source. KeptPlaceholders is tested through the number of loads
 * and through QImage cache keys, which tell a kept image from an equal one drawn anew.
 */
#include "app/theme/color.h"
#include "app/theme/placeholderimage.h"

#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QMap>
#include <QPainter>

#include <cstdlib>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::hex;

// This blue and the green below are far from each other and from the start of Ocean's gradient, so
// one pixel is enough to tell which source was drawn.
constexpr QRgb shippedColour = 0xFF0000FF;
constexpr QRgb bannerColour = 0xFF00FF00;
const QSize tileSize(120, 90);

QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image;
}

// Pictures by asset path; every other path cannot be loaded.
PictureLoader picturesAt(const QMap<QString, QImage> &pictures)
{
    // The map is captured by value because the loader outlives the argument, often a temporary.
    // QMap::value gives a default-constructed, null QImage for a path that is not in the map.
    return [pictures](const QString &path) { return pictures.value(path); };
}

// Allows each channel, alpha included, to be off by 2, since scaling and gradients round: FD
// passes for FF, FC does not.
bool near(Argb actual, Argb expected)
{
    const auto close = [](int a, int b) { return std::abs(a - b) <= 2; };
    return close(actual.red(), expected.red()) && close(actual.green(), expected.green()) && close(actual.blue(), expected.blue())
        && close(actual.alpha(), expected.alpha());
}

// The two flags say which pictures the loader can supply; drawn is the colour expected in the
// corner.
struct ChoiceCase
{
    const char *name;
    PlaceholderImageMode mode;
    bool shippedPicture;
    bool banner;
    // Null for the gradient.
    std::optional<Argb> drawn;
};

TEST(PlaceholderImage, FallsBackFromPictureToBannerToGradient)
{
    const ChoiceCase cases[] = {
        { "gradient ignores the pictures", PlaceholderImageMode::Gradient, true, true, std::nullopt },
        { "custom draws the shipped picture", PlaceholderImageMode::Custom, true, true, shippedColour },
        { "custom without it draws the banner", PlaceholderImageMode::Custom, false, true, bannerColour },
        { "custom without either draws the gradient", PlaceholderImageMode::Custom, false, false, std::nullopt },
        { "theme draws the banner", PlaceholderImageMode::Theme, true, true, bannerColour },
        { "theme without a banner draws the gradient", PlaceholderImageMode::Theme, true, false, std::nullopt },
    };
    const PlaceholderStyle style { .theme = AppColorTheme::Ocean, .brightness = Brightness::Light };
    // Taken from the palette and not written out, so a change to Ocean's primary does not break
    // this test.
    const Argb gradientStart = colorThemePalette(AppColorTheme::Ocean, Brightness::Light).primary;
    for (const PlaceholderSubject subject : { PlaceholderSubject::Recipe, PlaceholderSubject::Cookbook }) {
        for (const ChoiceCase &row : cases) {
            SCOPED_TRACE(row.name);
            QMap<QString, QImage> pictures;
            // A picture that is left out of the map makes the loader return a null image for its
            // path.
            if (row.shippedPicture) {
                pictures.insert(placeholderPicture(subject), filled(QSize(10, 10), shippedColour));
            }
            if (row.banner) {
                pictures.insert(colorThemeBanner(AppColorTheme::Ocean), filled(QSize(10, 10), bannerColour));
            }
            PlaceholderStyle chosen = style;
            chosen.mode = row.mode;
            const QImage image = placeholderImage(subject, chosen, tileSize, picturesAt(pictures));
            // Has to stop the test on failure, as reading a pixel of a null image is not valid.
            ASSERT_EQ(image.size(), tileSize);
            // The pictures are one flat colour, so scaling and cropping cannot alter this pixel,
            // and in the gradient it is the starting corner.
            const QRgb corner = image.pixel(0, 0);
            EXPECT_TRUE(near(corner, row.drawn.value_or(gradientStart))) << hex(corner).toStdString();
        }
    }
}

// A kept placeholder is handed out again only for the same subject, style and size: a change of style
// shows on the next card, and the shipped picture is loaded again only for what is not kept.
TEST(KeptPlaceholders, DrawAgainOnlyWhatDiffersInSubjectStyleOrSize)
{
    int loads = 0;
    KeptPlaceholders kept([&loads](const QString &) {
        ++loads;
        return filled(QSize(10, 10), 0xff336699);
    });
    const PlaceholderStyle custom { .mode = PlaceholderImageMode::Custom, .theme = AppColorTheme::Ocean };
    const QImage first = kept.image(PlaceholderSubject::Recipe, custom, QSize(120, 80));
    EXPECT_EQ(first.size(), QSize(120, 80));
    // Copies of a QImage that share their data have the same cache key, while a fresh drawing gets
    // a new one. Equal keys thus prove that the image was kept, which equal pixels would not.
    EXPECT_EQ(kept.image(PlaceholderSubject::Recipe, custom, QSize(120, 80)).cacheKey(), first.cacheKey());
    EXPECT_EQ(loads, 1);

    // Each row changes just one part of the first request. The third is used again below by its
    // index, so it has to stay the one with another style.
    const struct
    {
        const char *name;
        PlaceholderSubject subject;
        PlaceholderStyle style;
        QSize size;
    } others[] = {
        { "another size", PlaceholderSubject::Recipe, custom, QSize(60, 40) },
        { "the other subject", PlaceholderSubject::Cookbook, custom, QSize(120, 80) },
        { "another style", PlaceholderSubject::Recipe, { .mode = PlaceholderImageMode::Gradient, .theme = AppColorTheme::Ocean }, QSize(120, 80) },
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.name);
        const QImage image = kept.image(other.subject, other.style, other.size);
        EXPECT_NE(image.cacheKey(), first.cacheKey());
        EXPECT_EQ(image.size(), other.size);
    }
    // A new cache key shows only that something was drawn anew; the differing pixel shows that the
    // style really took effect, gradient against picture.
    EXPECT_NE(kept.image(PlaceholderSubject::Recipe, others[2].style, QSize(120, 80)).pixel(0, 0), first.pixel(0, 0));

    // Past the most kept, the least recently asked for is drawn again.
    for (int width = 1; width <= KeptPlaceholders::keptImages; ++width) {
        (void)kept.image(PlaceholderSubject::Recipe, custom, QSize(width, 10));
    }
    // The loop has asked for keptImages other sizes, which pushes out the first request. Asking
    // for it again has to load the picture exactly once more. The copy in first stays valid
    // meanwhile, as QImage data is reference counted.
    const int before = loads;
    EXPECT_NE(kept.image(PlaceholderSubject::Recipe, custom, QSize(120, 80)).cacheKey(), first.cacheKey());
    EXPECT_EQ(loads, before + 1);
}

TEST(PlaceholderImage, ShippedPicturesPerSubject)
{
    EXPECT_EQ(placeholderPicture(PlaceholderSubject::Recipe), u"assets/images/recipe_placeholder_normal.png");
    EXPECT_EQ(placeholderPicture(PlaceholderSubject::Cookbook), u"assets/images/cookbook_placeholder_normal.png");
}

TEST(PlaceholderImage, GradientRunsFromPrimaryToSecondaryOfTheThemesOwnPalette)
{
    // The custom theme draws its built-in colours, never the user's.
    const ThemePalette &palette = colorThemePalette(AppColorTheme::Custom, Brightness::Dark);
    const PlaceholderStyle style { .mode = PlaceholderImageMode::Gradient, .theme = AppColorTheme::Custom, .brightness = Brightness::Dark };
    const QImage image = placeholderImage(PlaceholderSubject::Recipe, style, QSize(200, 200), picturesAt({}));
    EXPECT_TRUE(near(image.pixel(0, 0), palette.primary)) << hex(image.pixel(0, 0)).toStdString();
    // The last pixel lies just short of the gradient's end, which the tolerance absorbs: the
    // largest change over the whole run is 35, in blue from FF to DC, far less than one step per
    // pixel.
    EXPECT_TRUE(near(image.pixel(199, 199), palette.secondary)) << hex(image.pixel(199, 199)).toStdString();
}

// The lowest result is over black, where 0.9 * 255 = 229.5 may be cut to 229. Alpha is not looked
// at.
bool whiteAtNinetyPercent(QRgb pixel)
{
    // Nine tenths white over any colour: every channel at least 229.
    return qRed(pixel) >= 229 && qGreen(pixel) >= 229 && qBlue(pixel) >= 229;
}

TEST(PlaceholderImage, SymbolIsWhiteAtNinetyPercentInTheMiddle)
{
    // The symbol's 48 pixels are centred, from (26, 26) in a picture of 100; a point on the fork's
    // handle and one on the book's left page.
    const std::pair<PlaceholderSubject, QPoint> cases[] = {
        { PlaceholderSubject::Recipe, QPoint(38, 58) },
        { PlaceholderSubject::Cookbook, QPoint(38, 50) },
    };
    // Midnight's dark gradient runs from 7986CB to B0BEC5, with no channel above 203, so bare
    // background cannot pass for the symbol.
    const PlaceholderStyle style { .mode = PlaceholderImageMode::Gradient, .theme = AppColorTheme::Midnight, .brightness = Brightness::Dark };
    for (const auto &[subject, onSymbol] : cases) {
        const QImage image = placeholderImage(subject, style, QSize(100, 100), picturesAt({}));
        EXPECT_TRUE(whiteAtNinetyPercent(image.pixel(onSymbol))) << hex(image.pixel(onSymbol)).toStdString();
        // Rows 10 and 90 lie above and below the symbol, which spans 26 to 74, so these two see
        // the gradient alone.
        EXPECT_FALSE(whiteAtNinetyPercent(image.pixel(50, 10)));
        EXPECT_FALSE(whiteAtNinetyPercent(image.pixel(50, 90)));
    }
}

TEST(PlaceholderImage, PictureCoversTheSizeAroundItsCentre)
{
    // Red, green and blue thirds: scaled to the height of 50, a square crop keeps the green middle.
    QImage wide(300, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the three fills together cover all of it.
    QPainter painter(&wide);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(100, 0, 100, 100, Qt::green);
    painter.fillRect(200, 0, 100, 100, Qt::blue);
    // The painter has to be finished before the image is copied into the map for the loader.
    painter.end();

    const PlaceholderStyle style { .mode = PlaceholderImageMode::Custom };
    const QImage image
        = placeholderImage(PlaceholderSubject::Recipe, style, QSize(50, 50), picturesAt({ { placeholderPicture(PlaceholderSubject::Recipe), wide } }));
    ASSERT_EQ(image.size(), QSize(50, 50));
    // The picture scales to 150 by 50 and the crop starts at (150 - 50) / 2 = 50, right on the
    // edge between red and green. The points keep 5 pixels away from both sides, where smooth
    // scaling may blend the neighbours in.
    for (const QPoint point : { QPoint(5, 0), QPoint(25, 25), QPoint(44, 49) }) {
        EXPECT_TRUE(near(image.pixel(point), 0xFF00FF00)) << hex(image.pixel(point)).toStdString();
    }
}

TEST(PlaceholderImage, EmptySizeDrawsNothing)
{
    // One zero dimension is enough: the result is a null image, even though the height is 40.
    EXPECT_TRUE(placeholderImage(PlaceholderSubject::Cookbook, {}, QSize(0, 40), picturesAt({})).isNull());
}

} // namespace
} // namespace bw
