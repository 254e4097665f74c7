/*
 * Runs NativeWindowManager against real QWindow objects and ScreenDisplayQuery against the screens
 * Qt reports. Expected positions are computed from the current screen instead of being fixed, so
 * the tests do not depend on one desktop size. Qt needs a QGuiApplication to exist before any of
 * these windows or screens are used.
 */
#include "app/platform/displayquery.h"
#include "app/platform/windowmanager.h"

#include "tests/ui/shell/geometryprinters.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(NativeWindowManager, PreparesTheWindowWithoutTheSystemTitleBar)
{
    QWindow window;
    NativeWindowManager manager(&window);
    manager.prepare({
        .size = QSizeF(1280, 840),
        .centered = false,
        .minimumSize = QSizeF(940, 640),
        .title = u"Brindlewick"_s,
        .titleBarHidden = true,
    });
    EXPECT_EQ(window.title(), u"Brindlewick"_s);
    EXPECT_EQ(window.minimumSize(), QSize(940, 640));
    EXPECT_EQ(window.size(), QSize(1280, 840));
    // The hidden title bar is carried out as Qt's frameless flag, which removes the whole system
    // frame.
    EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
}

TEST(NativeWindowManager, CentresOnTheScreensVisibleArea)
{
    QWindow window;
    NativeWindowManager manager(&window);
    manager.prepare({ .size = QSizeF(400, 300), .centered = true, .minimumSize = QSizeF(100, 100) });
    const QRect area = window.screen()->availableGeometry();
    // Centring uses the available area and adds its origin, so a panel at the top or left shifts
    // the window. On an area 1920 wide starting at 0, x is (1920 - 400) / 2 = 760.
    EXPECT_EQ(manager.bounds(), QRectF(area.x() + (area.width() - 400) / 2, area.y() + (area.height() - 300) / 2, 400, 300));
}

TEST(NativeWindowManager, ReportsMovesResizesAndMaximising)
{
    QWindow window;
    NativeWindowManager manager(&window);
    // The spies must exist before setBounds() and show(), or the first move and resize would go
    // unseen.
    QSignalSpy moved(&manager, &WindowManager::windowMoved);
    QSignalSpy resized(&manager, &WindowManager::windowResized);
    QSignalSpy maximized(&manager, &WindowManager::windowMaximized);
    QSignalSpy unmaximized(&manager, &WindowManager::windowUnmaximized);

    manager.setBounds(QRectF(30, 40, 500, 400));
    manager.show();
    EXPECT_EQ(manager.bounds(), QRectF(30, 40, 500, 400));
    // The number of move and resize signals is left open, since a platform may deliver several
    // events for one change.
    EXPECT_FALSE(moved.isEmpty());
    EXPECT_FALSE(resized.isEmpty());

    manager.maximize();
    EXPECT_TRUE(manager.isMaximized());
    EXPECT_EQ(maximized.size(), 1);
    manager.minimize();
    EXPECT_TRUE(manager.isMinimized());
    // Minimising a maximised window must not count as leaving the maximised state. The signal is
    // expected once, after unmaximize().
    EXPECT_TRUE(unmaximized.isEmpty());
    manager.unmaximize();
    EXPECT_FALSE(manager.isMaximized());
    EXPECT_EQ(unmaximized.size(), 1);
}

// A manager without a window accepts these calls and answers with an empty rectangle and false, so
// callers need no check of their own.
TEST(NativeWindowManager, DoesNothingWithoutAWindow)
{
    NativeWindowManager manager;
    manager.prepare({ .size = QSizeF(1280, 840) });
    manager.maximize();
    manager.startDragging();
    EXPECT_EQ(manager.bounds(), QRectF());
    EXPECT_FALSE(manager.isMaximized());
}

TEST(ScreenDisplayQuery, ReadsTheConnectedScreens)
{
    QString error;
    const std::optional<DisplayLayout> layout = ScreenDisplayQuery().displays(&error);
    // The error text filled in by the query is printed when no layout comes back, and the
    // assertion stops the test before the layout is dereferenced.
    ASSERT_TRUE(layout) << error.toStdString();
    ASSERT_EQ(layout->displays.size(), QGuiApplication::screens().size());
    const QScreen *primary = QGuiApplication::primaryScreen();
    // The size comes from the full geometry, while the visible position and size come from the
    // available geometry, which leaves out panels and docks.
    EXPECT_EQ(layout->primary.size, QSizeF(primary->geometry().size()));
    EXPECT_EQ(layout->primary.visiblePosition, QPointF(primary->availableGeometry().topLeft()));
    EXPECT_EQ(layout->primary.visibleSize, QSizeF(primary->availableGeometry().size()));
}

} // namespace
} // namespace bw
