/*
 * Checks where DesktopWindowController places the window at start and when it saves the bounds,
 * using fakes for the window, the displays and the preferences. The fixture optionally stores a
 * bounds string, builds the controller, calls restore() and keeps a raw pointer to the debounce
 * timer that the controller then owns. The saving tests change the fake window and call elapse()
 * by hand, so no real time has to pass. Results are read back from the fakes and from the captured
 * diagnostics.
 */
#include "app/ui/shell/desktopwindowcontroller.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakedisplayquery.h"
#include "tests/support/platform/fakewindowmanager.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/ui/shell/geometryprinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// The value under this key is x, y, width and height joined by commas. The saving tests expect one
// decimal place, as in "240.5,90.0,1000.0,700.0".
const QString boundsKey = u"window_bounds_v1"_s;
// The visible height is 40 less than the full height, so centring can tell the two apart: an
// 840-high window lands at (1040 - 840) / 2 = 100, while the full height would give 120.
const Display mainDisplay { .size = QSizeF(1920, 1080), .visiblePosition = QPointF(0, 0), .visibleSize = QSizeF(1920, 1040) };

// Preferences whose reads, or whose writes, fail as a broken store would.
class FailingPreferences final : public Preferences
{
public:
    // The flag affects value() alone. Writes through store() throw whatever it says, so passing
    // false gives a store that can be read but not written.
    explicit FailingPreferences(bool failReads) : m_failReads(failReads)
    {
    }

    [[nodiscard]] std::optional<PreferenceValue> value(const QString &key) const override
    {
        if (m_failReads) {
            throw std::runtime_error("the preferences file is unreadable");
        }
        return m_values.value(key);
    }
    [[nodiscard]] QStringList keys() const override
    {
        return m_values.keys();
    }
    void remove(const QString &key) override
    {
        m_values.remove(key);
    }
    void clear() override
    {
        m_values.clear();
    }
    // Puts the entry straight into the map, because store() throws and so cannot set up a value
    // for the controller to find.
    void keep(const QString &key, const QString &value)
    {
        m_values.insert(key, value);
    }

private:
    void store(const QString &, PreferenceValue) override
    {
        throw std::runtime_error("the disk is full");
    }

    QMap<QString, PreferenceValue> m_values;
    bool m_failReads = false;
};

// The fakes are members, so they outlive the controller, which each test holds as a local
// variable.
class DesktopWindowControllerTest : public testing::Test
{
protected:
    DesktopWindowControllerTest()
    {
        displays.setLayout({ .displays = { mainDisplay }, .primary = mainDisplay });
        // Kept equal to the visible area of mainDisplay, so that the window fake and the display
        // fake describe the same desktop.
        window.setScreenArea(QRectF(0, 0, 1920, 1040));
    }

    // The controller over the fakes, with bounds stored under the key when given.
    std::unique_ptr<DesktopWindowController> restored(const std::optional<QString> &stored, Preferences &store)
    {
        // The value must be in the store before restore() runs, or the controller would start as
        // if nothing had been saved.
        if (stored) {
            store.setString(boundsKey, *stored);
        }
        auto timer = std::make_unique<ManualDebounceTimer>();
        // The pointer has to be taken before the move below, which leaves the local unique_ptr
        // empty.
        saveTimer = timer.get();
        auto controller = std::make_unique<DesktopWindowController>(window, store, displays, std::move(timer));
        controller->restore();
        return controller;
    }

    std::unique_ptr<DesktopWindowController> restored(const std::optional<QString> &stored = std::nullopt)
    {
        return restored(stored, preferences);
    }

    FakeWindowManager window;
    FakeDisplayQuery displays;
    MemoryPreferences preferences;
    // Not owned. It is null until restored() runs and dangles once the controller from that call
    // is destroyed.
    ManualDebounceTimer *saveTimer = nullptr;
};

// The stored rectangle ends at x = 1300 and y = 850, inside the 1920 x 1040 visible area, and is
// larger than the 940 x 640 minimum, so neither its place nor its size needs adjusting.
TEST_F(DesktopWindowControllerTest, RestoresStoredBoundsOnAConnectedDisplayUnchanged)
{
    const auto controller = restored(u"100.0,50.0,1200.0,800.0"_s);
    EXPECT_EQ(window.bounds(), QRectF(100, 50, 1200, 800));
    ASSERT_TRUE(window.options());
    EXPECT_EQ(*window.options(),
        (WindowOptions {
            .size = QSizeF(1200, 800),
            .centered = false,
            .minimumSize = QSizeF(940, 640),
            .title = u"Brindlewick"_s,
            .titleBarHidden = true,
        }));
    EXPECT_TRUE(window.isShown());
    EXPECT_TRUE(window.hasFocus());
}

struct DefaultCase
{
    const char *name;
    std::optional<QString> stored;
};

class DesktopWindowDefaults : public DesktopWindowControllerTest, public testing::WithParamInterface<DefaultCase>
{
};

// The default 1280 x 840 centred in 1920 x 1040 gives x = 640 / 2 = 320 and y = 200 / 2 = 100.
TEST_P(DesktopWindowDefaults, StartsAtTheDefaultSizeCentred)
{
    const auto controller = restored(GetParam().stored);
    EXPECT_EQ(window.bounds(), QRectF(320, 100, 1280, 840)) << GetParam().name;
    ASSERT_TRUE(window.options());
    EXPECT_TRUE(window.options()->centered);
    // The position has to come from the centred option alone, without a separate call that sets
    // the bounds.
    EXPECT_EQ(window.boundsSetCount(), 0);
    EXPECT_TRUE(window.isShown());
}

// The two size cases each break one limit of the 940 x 640 minimum while meeting the other: 900 is
// too narrow with a height of 800, and 600 is too low with a width of 1200.
INSTANTIATE_TEST_SUITE_P(Cases,
    DesktopWindowDefaults,
    testing::Values(DefaultCase { "nothing stored", std::nullopt },
        DefaultCase { "below the minimum width", u"100,50,900,800"_s },
        DefaultCase { "below the minimum height", u"100,50,1200,600"_s },
        DefaultCase { "three parts", u"100,50,1200"_s },
        DefaultCase { "five parts", u"100,50,1200,800,0"_s },
        DefaultCase { "not a number", u"100,50,wide,800"_s }));

// The stored window spans x from -2200 to -100, left of both displays. At 2100 x 1200 it is also
// larger than the primary visible area, so it is cut to 1920 x 1040 at the origin. It would have
// fitted on the right-hand display, which is listed first, so the result shows that the primary
// display is chosen rather than the first or the roomiest.
TEST_F(DesktopWindowControllerTest, BoundsOnAMissingDisplayMoveToThePrimaryOne)
{
    const Display right { .size = QSizeF(2560, 1440), .visiblePosition = QPointF(1920, 0), .visibleSize = QSizeF(2560, 1400) };
    displays.setLayout({ .displays = { right, mainDisplay }, .primary = mainDisplay });
    const auto controller = restored(u"-2200.0,100.0,2100.0,1200.0"_s);
    EXPECT_EQ(window.bounds(), QRectF(0, 0, 1920, 1040));
    EXPECT_FALSE(window.options()->centered);
}

// Without displays the stored position cannot be checked, so it is dropped while the size is kept.
// Centring 1200 x 800 gives x = 720 / 2 = 360 and y = 240 / 2 = 120.
TEST_F(DesktopWindowControllerTest, UnreadableDisplaysKeepTheStoredSizeCentred)
{
    displays.fail(u"the display server went away"_s);
    test::DiagnosticCapture capture;
    const auto controller = restored(u"100.0,50.0,1200.0,800.0"_s);
    EXPECT_EQ(capture.linesOf(u"Window"), QStringList { u"[Window] Could not read the displays: the display server went away"_s });
    EXPECT_EQ(window.bounds(), QRectF(360, 120, 1200, 800));
    EXPECT_TRUE(window.options()->centered);
    EXPECT_TRUE(window.isShown());
}

// The exception from value() must not escape restore(): its text ends up in the log line, and the
// window is still shown and focused.
TEST_F(DesktopWindowControllerTest, AFailedPreparationIsLoggedAndTheWindowStartsAtTheDefaultSize)
{
    FailingPreferences broken(true);
    test::DiagnosticCapture capture;
    const auto controller = restored(std::nullopt, broken);
    EXPECT_EQ(capture.linesOf(u"Window"), QStringList { u"[Window] Could not restore the window's bounds: the preferences file is unreadable"_s });
    EXPECT_EQ(window.bounds(), QRectF(320, 100, 1280, 840));
    EXPECT_TRUE(window.isShown());
    EXPECT_TRUE(window.hasFocus());
}

TEST_F(DesktopWindowControllerTest, StoresTheNormalBounds400MsAfterTheLastMoveOrResize)
{
    const auto controller = restored(u"100.0,50.0,1200.0,800.0"_s);
    // Restoring the bounds must not itself schedule a save.
    EXPECT_FALSE(saveTimer->isActive());

    window.moveTo(QPointF(200, 80));
    window.moveTo(QPointF(240.5, 90));
    window.resizeTo(QSizeF(1000, 700));
    EXPECT_TRUE(saveTimer->isActive());
    EXPECT_EQ(saveTimer->delay(), 400ms);
    // Three changes restart the one timer three times, so the delay counts from the last of them.
    EXPECT_EQ(saveTimer->restartCount(), 3);
    // Until the timer elapses the store still holds the old value. The save then writes the final
    // position and size together, not the steps in between.
    EXPECT_EQ(preferences.string(boundsKey), u"100.0,50.0,1200.0,800.0"_s);

    saveTimer->elapse();
    EXPECT_EQ(preferences.string(boundsKey), u"240.5,90.0,1000.0,700.0"_s);
}

// The move starts a save while the window is still normal, but the window is maximised by the time
// the timer elapses. Writing then would replace the normal bounds with the maximised ones.
TEST_F(DesktopWindowControllerTest, MovingThenMaximisingWithin400MsStoresNothing)
{
    const auto controller = restored(u"100.0,50.0,1200.0,800.0"_s);
    window.moveTo(QPointF(300, 200));
    window.maximize();
    saveTimer->elapse();
    EXPECT_EQ(preferences.string(boundsKey), u"100.0,50.0,1200.0,800.0"_s);

    // Saving works again once the window is back to normal. The size is still 1200 x 800, so
    // maximising has not leaked into the stored value.
    window.unmaximize();
    window.moveTo(QPointF(310, 210));
    saveTimer->elapse();
    EXPECT_EQ(preferences.string(boundsKey), u"310.0,210.0,1200.0,800.0"_s);
}

// Each state gets a change of bounds followed by an elapsed timer, so a save that ignored either
// state would overwrite the stored value.
TEST_F(DesktopWindowControllerTest, NeverStoresTheBoundsOfAMinimisedOrFullScreenWindow)
{
    const auto controller = restored(u"100.0,50.0,1200.0,800.0"_s);
    window.setFullScreen(true);
    window.resizeTo(QSizeF(1920, 1080));
    saveTimer->elapse();
    window.setFullScreen(false);
    window.minimize();
    window.moveTo(QPointF(0, 0));
    saveTimer->elapse();
    EXPECT_EQ(preferences.string(boundsKey), u"100.0,50.0,1200.0,800.0"_s);
}

TEST_F(DesktopWindowControllerTest, AFailedSaveIsIgnoredSilently)
{
    FailingPreferences full(false);
    full.keep(boundsKey, u"100.0,50.0,1200.0,800.0"_s);
    const auto controller = restored(std::nullopt, full);
    // Capturing starts after the restore, so the final check covers just the move and the failed
    // save.
    test::DiagnosticCapture capture;
    window.moveTo(QPointF(300, 200));
    saveTimer->elapse();
    EXPECT_EQ(full.string(boundsKey), u"100.0,50.0,1200.0,800.0"_s);
    EXPECT_TRUE(capture.lines().isEmpty());
}

} // namespace
} // namespace bw
