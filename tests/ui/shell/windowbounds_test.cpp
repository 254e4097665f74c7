/*
 * Checks how window bounds are written as text, read back and placed on the displays present. Text
 * that is malformed or describes too small a window gives no bounds at all, and bounds that could
 * not be reached with the mouse are replaced by a centred place on the primary area. The two
 * larger tables run as parameterised tests, one test for each row.
 */
#include "app/ui/shell/windowbounds.h"

#include "tests/ui/shell/geometryprinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(WindowBounds, FormatWritesShortestDecimalsWithAPointForWholeNumbers)
{
    EXPECT_EQ(windowbounds::format(QRectF(100, 50, 1200, 800)), u"100.0,50.0,1200.0,800.0"_s);
    // Whole numbers get ".0", fractions keep only the digits they need, and negative positions are
    // kept, as on a display left of the primary one.
    EXPECT_EQ(windowbounds::format(QRectF(-1920.5, 0.1, 1280, 840.25)), u"-1920.5,0.1,1280.0,840.25"_s);
}

// No bounds means that the text has to be refused.
struct ParseCase
{
    QString text;
    std::optional<QRectF> bounds;
};

class WindowBoundsParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(WindowBoundsParse, ReadsExactlyFourNumbersOfAtLeastTheMinimumSize)
{
    EXPECT_EQ(windowbounds::parse(GetParam().text), GetParam().bounds) << GetParam().text.toStdString();
}

// The minimum is 940 by 640: exactly that passes, 939.9 wide does not. One bad part refuses the
// whole text, whether it is missing, extra, empty, a word or infinite.
INSTANTIATE_TEST_SUITE_P(Cases,
    WindowBoundsParse,
    testing::Values(ParseCase { u"100.0,50.0,1200.0,800.0"_s, QRectF(100, 50, 1200, 800) },
        ParseCase { u"100,50,1200,800"_s, QRectF(100, 50, 1200, 800) },
        // Left and top are not restricted; the size may be exactly the minimum.
        ParseCase { u"-2500.5,-30,940,640"_s, QRectF(-2500.5, -30, 940, 640) },
        ParseCase { u"100,50,900,800"_s, std::nullopt },
        ParseCase { u"100,50,1200,600"_s, std::nullopt },
        ParseCase { u"100,50,939.9,800"_s, std::nullopt },
        ParseCase { u"100,50,1200"_s, std::nullopt },
        ParseCase { u"100,50,1200,800,1"_s, std::nullopt },
        ParseCase { u"100,fifty,1200,800"_s, std::nullopt },
        ParseCase { u"100,,1200,800"_s, std::nullopt },
        ParseCase { u"100,50,1200,inf"_s, std::nullopt },
        ParseCase { u""_s, std::nullopt }));

TEST(WindowBounds, VisibleAreaFallsBackToTheOriginAndTheWholeSize)
{
    const Display reported { .size = QSizeF(1920, 1080), .visiblePosition = QPointF(1920, 40), .visibleSize = QSizeF(1920, 1040) };
    EXPECT_EQ(windowbounds::visibleArea(reported), QRectF(1920, 40, 1920, 1040));
    // With only a full size reported, the area starts at the origin and covers all of it.
    EXPECT_EQ(windowbounds::visibleArea(Display { .size = QSizeF(1920, 1080) }), QRectF(0, 0, 1920, 1080));
}

// The name is printed when a case fails; placed is the expected result.
struct PlaceCase
{
    const char *name;
    QRectF bounds;
    QList<QRectF> areas;
    QRectF placed;
};

class WindowBoundsPlace : public testing::TestWithParam<PlaceCase>
{
};

TEST_P(WindowBoundsPlace, KeepsReachableBoundsAndCentresTheRestOnThePrimaryArea)
{
    // Passed apart from the areas, so there is a place to centre on even when the list is empty.
    const QRectF primary(0, 0, 1920, 1040);
    EXPECT_EQ(windowbounds::placeOnDisplays(GetParam().bounds, GetParam().areas, primary), GetParam().placed) << GetParam().name;
}

const QRectF mainArea(0, 0, 1920, 1040);
// Starts where the main area ends. A window at x = 2100 is reachable only while this area is
// listed.
const QRectF rightArea(1920, 0, 2560, 1400);

// At x = 1800 the window shows 1920 - 1800 = 120 pixels, at 1801 only 119 and it is moved.
// Centred, 1200 by 800 lands at (1920 - 1200) / 2 = 360 and (1040 - 800) / 2 = 120. A window
// larger than the primary area, such as 2400 by 1300, is cut to its size.
INSTANTIATE_TEST_SUITE_P(Cases,
    WindowBoundsPlace,
    testing::Values(PlaceCase { "restored unchanged", QRectF(100, 50, 1200, 800), { mainArea }, QRectF(100, 50, 1200, 800) },
        PlaceCase { "on the second display", QRectF(2100, 100, 1200, 800), { mainArea, rightArea }, QRectF(2100, 100, 1200, 800) },
        // 120 pixels of width and 20 of the title band are just enough.
        PlaceCase { "barely reachable", QRectF(1800, 1020, 1200, 800), { mainArea }, QRectF(1800, 1020, 1200, 800) },
        PlaceCase { "too little width", QRectF(1801, 100, 1200, 800), { mainArea }, QRectF(360, 120, 1200, 800) },
        PlaceCase { "title band too low", QRectF(100, 1021, 1200, 800), { mainArea }, QRectF(360, 120, 1200, 800) },
        // Only the lower part of the window shows: the title band is more than 20 pixels above the display.
        PlaceCase { "title band above", QRectF(100, -21, 1200, 800), { mainArea }, QRectF(360, 120, 1200, 800) },
        PlaceCase { "display disconnected", QRectF(2100, 100, 2400, 1300), { mainArea }, QRectF(0, 0, 1920, 1040) },
        PlaceCase { "no displays", QRectF(100, 50, 1200, 800), {}, QRectF(360, 120, 1200, 800) }));

} // namespace
} // namespace bw
