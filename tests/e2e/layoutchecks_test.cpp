/*
 * Runs the window checks against small real windows built from QML strings, so each rule is tried
 * on items that Qt itself has laid out and drawn. A Scene compiles the string and waits for its
 * window to be shown; its items() then takes a snapshot that the checks read. A table of cases
 * runs the three layout checks on each window and compares only whether they report something. The
 * busy watch and the visible state depend on what came before, so they have tests of their own
 * that take several looks at one window while it changes.
 */
#include "tests/e2e/layoutchecks.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {
namespace {

// A window made from a few lines of QML, shown and drawn once.
class Scene
{
public:
    // Cases without a size of their own rely on the 400 by 300 default: a label at x 380 has 20
    // pixels left before the right edge, a button at y 280 has 20 above the bottom.
    explicit Scene(const QByteArray &body, QSize size = { 400, 300 })
    {
        QQmlComponent component(&m_engine);
        // The body lands directly inside the Window, so it may hold several items side by side.
        // The URL only gives the source a name for error messages; the text comes from the bytes
        // passed here.
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nWindow {\n visible: true\n width: "
                + QByteArray::number(size.width()) + "\n height: " + QByteArray::number(size.height()) + "\n" + body + "\n}\n",
            QUrl(u"scene.qml"_s));
        // create() hands its object to the caller, so the pointer takes ownership here.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!m_window) {
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // Rows and layouts place their children shortly before a frame is drawn. Without this
        // wait, which keeps the event loop running, a check could read positions that are not
        // final yet.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    QQuickWindow &window()
    {
        return *m_window;
    }
    // Takes a new snapshot at each call, so a change made to the window shows up only in a later
    // call. The entries point at items the window owns and must not outlive the scene.
    QList<VisibleItem> items()
    {
        return visibleItems(*m_window);
    }

private:
    // Declared before the window because members are destroyed in reverse order: the window's
    // items go first, while the engine their bindings run in still exists.
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

struct LayoutCase
{
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits only.
    const char *name;
    QByteArray qml;
    // Whether the check should find a problem.
    bool overlap;
    bool outside;
    bool elided;
};

class LayoutCheck : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(LayoutCheck, FindsWhatAPersonWouldSee)
{
    const LayoutCase &layout = GetParam();
    Scene scene(layout.qml);
    // One snapshot serves all three checks, so a case also shows that the checks it is not about
    // stay silent.
    const QList<VisibleItem> items = scene.items();
    EXPECT_EQ(!overlappingTexts(items).isEmpty(), layout.overlap) << overlappingTexts(items).join(u'\n').toStdString();
    EXPECT_EQ(!outsideWindow(items, scene.window().size()).isEmpty(), layout.outside) << outsideWindow(items, scene.window().size()).join(u'\n').toStdString();
    EXPECT_EQ(!needlesslyElided(items).isEmpty(), layout.elided) << needlesslyElided(items).join(u'\n').toStdString();
}

// The widths of the cutting cases are chosen to add up. In the spaced row, 30 + 24 + 60 + 24 + 36
// fills all 174, so only the two gaps are left over. The name beside the chevron lacks 6 pixels
// and has gaps of 10 and 4 around it, which would suffice if gaps counted as room; with 60 after
// it, there is real room.
INSTANTIATE_TEST_SUITE_P(Windows,
    LayoutCheck,
    testing::Values(LayoutCase { "apart", "Column { Text { text: 'Step 1' } Text { text: 'Step 2' } }", false, false, false },
        LayoutCase { "twoLabelsOnOnePlace", "Text { text: 'Step 1 of 7' } Text { text: 'Heat the oil' }", true, false, false },
        // Stacked steps as a broken view draws them: the later one's text over the first.
        LayoutCase { "stepsDrawnOverEachOther", "Repeater { model: 3; Text { y: 2 * index; text: 'Step ' + index } }", true, false, false },
        LayoutCase { "hiddenAndTransparentTextsDoNotCount",
            "Text { text: 'Shown' } Text { visible: false; text: 'Hidden' } Text { opacity: 0; text: 'Faded' }",
            false,
            false,
            false },
        // A sheet with an opaque background over the page hides the page's texts under it.
        LayoutCase { "anOpaqueSheetCoversThePage",
            "Text { text: 'Page title' } Rectangle { anchors.fill: parent; color: 'white'; Text { text: 'Sheet title' } }",
            false,
            false,
            false },
        LayoutCase { "aSeeThroughSheetCoversNothing",
            "Text { text: 'Page title' } Rectangle { anchors.fill: parent; color: '#80ffffff'; Text { text: 'Sheet title' } }",
            true,
            false,
            false },
        // A gradient hides only where it is opaque from end to end: a scrim that darkens towards one edge
        // leaves what lies under its clear end in sight.
        LayoutCase { "aFadingScrimCoversNothing",
            "Text { text: 'Page title' } Rectangle { anchors.fill: parent; gradient: Gradient { GradientStop { position: 0; color: 'transparent' } "
            "GradientStop { position: 1; color: '#99000000' } } Text { text: 'Sheet title' } }",
            true,
            false,
            false },
        LayoutCase { "anOpaqueGradientCoversThePage",
            "Text { text: 'Page title' } Rectangle { anchors.fill: parent; gradient: Gradient { GradientStop { position: 0; color: 'white' } GradientStop { "
            "position: 1; color: 'black' } } Text { text: 'Sheet title' } }",
            false,
            false,
            false },
        LayoutCase { "aClippedListShowsOnlyWhatIsInside",
            "Item { width: 100; height: 20; clip: true; Text { y: 30; text: 'Below' } } Text { y: 32; text: 'Other' }",
            false,
            false,
            false },
        LayoutCase { "aLabelPastTheRightEdge", "Text { x: 380; text: 'Keyboard shortcuts' }", false, true, false },
        LayoutCase { "aButtonBelowTheBottom", "Button { y: 280; text: 'Save' }", false, true, false },
        LayoutCase { "aTitleCutThoughTheRowHasRoom", "Row { width: 400; Text { width: 20; elide: Text.ElideRight; text: 'Mela' } }", false, false, true },
        LayoutCase { "aTitleCutWhereTheRowIsFull",
            "Row { width: 120; Text { width: 60; elide: Text.ElideRight; text: 'A long recipe title' } Rectangle { width: 60; height: 10 } }",
            false,
            false,
            false },
        // The gaps a row keeps between its items are no room either, around the text or around its column.
        LayoutCase { "aLineCutWhereTheRowHasOnlyItsSpacing",
            "Row { width: 174; spacing: 24; Rectangle { width: 30; height: 10 } Text { width: 60; elide: Text.ElideRight; text: 'Milk, eggs, rice' } "
            "Rectangle { width: 36; height: 10 } }",
            false,
            false,
            false },
        LayoutCase { "aLineCutInAColumnBetweenSpacedNeighbours",
            "RowLayout { width: 174; spacing: 24; Rectangle { Layout.preferredWidth: 30; height: 10 } ColumnLayout { Layout.fillWidth: true; "
            "Text { Layout.fillWidth: true; elide: Text.ElideRight; text: 'Milk, eggs, rice' } } "
            "Rectangle { Layout.preferredWidth: 36; height: 10 } }",
            false,
            false,
            false },
        // A label squeezed by its button while the row around the button has room.
        LayoutCase { "aButtonLabelCutWhereItsRowHasRoom",
            "Row { width: 400; Item { width: 40; implicitWidth: 120; height: 20; Text { width: 40; elide: Text.ElideRight; text: 'Keyboard shortcuts' } } }",
            false,
            false,
            true },
        // A name set a fixed gap after its picture and before its chevron, as the sidebar's cookbook
        // switcher lays it out: the gaps are no room; a wide empty stretch before the chevron is.
        LayoutCase { "aNameCutBetweenTheGapsToItsNeighbours",
            "Item { width: 200; height: 40; Rectangle { x: 7; width: 26; height: 26 } Text { id: name; x: 43; width: implicitWidth - 6; "
            "elide: Text.ElideRight; text: 'Weeknight Dinners' } Rectangle { x: name.x + name.width + 4; width: 16; height: 16 } }",
            false,
            false,
            false },
        LayoutCase { "aNameCutShortOfAnEmptyStretchBeforeItsChevron",
            "Item { width: 300; height: 40; Rectangle { x: 7; width: 26; height: 26 } Text { id: name; x: 43; width: implicitWidth - 6; "
            "elide: Text.ElideRight; text: 'Weeknight Dinners' } Rectangle { x: name.x + name.width + 60; width: 16; height: 16 } }",
            false,
            false,
            true },
        // A card's text block set in from its edges: the inset is no room the line could take.
        LayoutCase { "aLineCutInsideItsCardsInset",
            "Item { width: 120; height: 40; Column { x: 12; width: 96; Text { width: parent.width; elide: Text.ElideRight; text: '1 Std. 10 Min. · 6 "
            "Portionen' } } }",
            false,
            false,
            false }),
    [](const testing::TestParamInfo<LayoutCase> &info) { return std::string(info.param.name); });

TEST(BusyWatch, NamesAnIndicatorShownPastTheLimitAndForgetsOneThatStopped)
{
    Scene scene("BusyIndicator { id: spinner; running: true }");
    // One watch has to serve every look, since it keeps the start times between calls.
    BusyWatch watch;
    // The clock starts with this first look, not when the indicator appeared.
    EXPECT_TRUE(watch.stuck(scene.items(), 50ms).isEmpty()) << "just shown";
    QTest::qWait(80);
    EXPECT_EQ(watch.stuck(scene.items(), 50ms).size(), 1);

    scene.window().contentItem()->childItems().constFirst()->setProperty("running", false);
    // This look is needed for the watch to notice the break. Left out, the indicator would seem to
    // have run on since the first look, more than 80 ms ago, and the last expectation would fail.
    EXPECT_TRUE(watch.stuck(scene.items(), 50ms).isEmpty());
    scene.window().contentItem()->childItems().constFirst()->setProperty("running", true);
    EXPECT_TRUE(watch.stuck(scene.items(), 50ms).isEmpty()) << "started again, counted afresh";
}

TEST(VisibleState, ChangesWithWhatIsShownOrCheckedButNotWithHover)
{
    // The zero delay brings the tooltip up as soon as the box is hovered, and the label sits at y
    // 60 to stay clear of the box.
    Scene scene("CheckBox { id: box; objectName: 'box'; text: 'Milk'; ToolTip.visible: hovered; ToolTip.delay: 0; ToolTip.text: 'Tick when bought' }\n"
                "Text { id: label; y: 60; text: 'Before' }");
    const QString before = visibleState(scene.window());
    QTest::mouseMove(&scene.window(), QPoint(20, 20));
    // Gives the hover and its tooltip time to appear; compared at once, the states could match
    // merely because nothing had happened yet.
    QTest::qWait(300);
    EXPECT_EQ(visibleState(scene.window()), before) << "hovering, and the tooltip it shows, is nothing a person did";

    // Children are listed in the order the QML declares them: the box is 0, the label 1.
    QQuickItem *box = scene.window().contentItem()->childItems().at(0);
    box->setProperty("checked", true);
    const QString checked = visibleState(scene.window());
    // The box's text is still 'Milk', so the tick alone has to make the difference.
    EXPECT_NE(checked, before);
    scene.window().contentItem()->childItems().at(1)->setProperty("text", u"After"_s);
    // Compared with the state after the tick, not the first one, so that the new text has to count
    // by itself.
    EXPECT_NE(visibleState(scene.window()), checked);
}

} // namespace
} // namespace bw::e2e
