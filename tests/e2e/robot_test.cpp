#include "tests/e2e/robot.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {
namespace {

// The robot over a small window of its own, on a page the test names.
class RobotOver : public testing::Test
{
protected:
    void show(const QByteArray &body)
    {
        // Faults printed before this window belong to others.
        (void)m_messages.takeFaults();
        QQmlComponent component(&m_engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls\nWindow {\n visible: true\n width: 400\n height: 300\n" + body + "\n}\n", QUrl(u"scene.qml"_s));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(m_window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_robot = std::make_unique<Robot>(
            *m_window,
            [this] { return m_location; },
            m_messages,
            RobotRun { .journey = u"test"_s, .size = QSize(400, 300), .language = u"en"_s, .outputFolder = m_output.path() });
    }

    // The first problem line of a step, or empty when it passed.
    QString stepProblem(const QString &name = u"a step"_s)
    {
        try {
            m_robot->step(name);
        } catch (const RobotFailure &failure) {
            return QString::fromStdString(failure.what());
        }
        return {};
    }

    QString m_location = u"/recipes"_s;
    QQmlEngine m_engine;
    MessageWatch m_messages;
    QTemporaryDir m_output;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Robot> m_robot;
};

TEST_F(RobotOver, APressThatChangesNothingFailsAndOneThatShowsSomethingPasses)
{
    show("Button { objectName: 'dead'; text: 'Join with invite link' }\n"
         "Button { objectName: 'live'; y: 60; text: 'Open'; onClicked: label.text = 'Opened' }\n"
         "Text { id: label; y: 120; text: 'Closed' }");
    EXPECT_NO_THROW(m_robot->click(u"live"_s));
    try {
        m_robot->click(u"dead"_s);
        ADD_FAILURE() << "a button that does nothing passed";
    } catch (const RobotFailure &failure) {
        EXPECT_TRUE(QString::fromStdString(failure.what()).contains(u"did nothing a person can see"_s)) << failure.what();
    }
    // The failure keeps the moment's screenshot and item tree.
    EXPECT_FALSE(QDir(m_output.filePath(u"failures"_s)).entryList({ u"*.png"_s, u"*.txt"_s }).size() < 2);
}

TEST_F(RobotOver, ABindingLoopPrintedFailsTheNextStep)
{
    show("Item { id: box; width: box.implicitWidth + 1; implicitWidth: box.width + 1 }");
    EXPECT_TRUE(stepProblem().contains(u"Binding loop"_s));
    EXPECT_TRUE(stepProblem().isEmpty()) << "a fault fails one step, not every step after it";
}

TEST_F(RobotOver, TheStepsOwnChecksFailIt)
{
    show("Text { text: 'Step 1' } Text { text: 'Step 2' }");
    EXPECT_TRUE(stepProblem().contains(u"texts drawn over each other"_s));
}

TEST_F(RobotOver, ASpinnerThatNeverEndsFailsTheWaitOnIt)
{
    show("BusyIndicator { running: true }\nText { y: 100; text: 'Copying 1 recipe…' }");
    try {
        m_robot->waitUntil([] { return false; }, u"the copy to end"_s, 15s);
        ADD_FAILURE() << "the wait passed";
    } catch (const RobotFailure &failure) {
        EXPECT_TRUE(QString::fromStdString(failure.what()).contains(u"still busy after 10 s"_s)) << failure.what();
    }
}

// A busy Next is pressed once its work is done: waited for while disabled, given once enabled, null once
// its page has gone, and a failed step when it never comes back.
TEST_F(RobotOver, ABusyControlIsWaitedForUntilEnabledOrGone)
{
    show("Button { id: next; objectName: 'next'; text: 'Next'; enabled: false }\n"
         "Button { id: adding; objectName: 'adding'; y: 60; text: 'Adding…'; enabled: false }\n"
         "Button { objectName: 'stuck'; y: 120; text: 'Review'; enabled: false }\n"
         "Timer { running: true; interval: 300; onTriggered: next.enabled = true }\n"
         "Timer { running: true; interval: 600; onTriggered: adding.visible = false }");
    QQuickItem *next = m_robot->findEnabled(u"next"_s);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(m_robot->findEnabled(u"adding"_s), nullptr);
    try {
        m_robot->findEnabled(u"stuck"_s, 500ms);
        ADD_FAILURE() << "a control that stays disabled was given";
    } catch (const RobotFailure &failure) {
        EXPECT_TRUE(QString::fromStdString(failure.what()).contains(u"\"stuck\" to be enabled"_s)) << failure.what();
    }
}

// The sidebar's rows as the shell makes them: an entry that knows its destination around a row that
// knows whether it is lit. Destination 1 is all recipes, 5 the shopping list.
TEST_F(RobotOver, TheNavigationMustLightThePageShownAndNoOther)
{
    show("Column {\n"
         " Item { property string kind: 'destination'; property int destination: 1; width: 200; height: 30\n"
         "  Text { objectName: 'sidebarRow'; property bool selected: false; text: 'All recipes' } }\n"
         " Item { property string kind: 'destination'; property int destination: 5; width: 200; height: 30\n"
         "  Text { objectName: 'sidebarRow'; property bool selected: true; text: 'Shopping' } }\n"
         "}");
    const QString problem = stepProblem();
    EXPECT_TRUE(problem.contains(u"the page shown (/recipes) is not lit"_s)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(u"lights /shopping while the page shown is /recipes"_s)) << problem.toStdString();

    m_location = u"/shopping"_s;
    EXPECT_TRUE(stepProblem().isEmpty());

    // A page the shell gives no destination leaves lit the one it was reached from, though its path
    // lies below another's.
    m_location = u"/cookbooks/add-book?isbn=9780306406157"_s;
    EXPECT_TRUE(stepProblem().isEmpty());
}

// A person reads a long list a page at a time: each page starts with a row the page before showed, and
// the last page ends the list.
TEST_F(RobotOver, ScrollingByPagesReadsALongListWithoutAGap)
{
    show("ListView { objectName: 'list'; anchors.fill: parent; clip: true; model: 40\n"
         " delegate: Text { required property int index; objectName: 'row'; height: 28; text: 'Row ' + index } }");
    const auto shownRows = [&] {
        QList<int> rows;
        for (const QQuickItem *row : m_robot->all(u"row"_s)) {
            rows.append(row->property("index").toInt());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    QQuickItem *list = m_robot->find(u"list"_s);
    QList<int> page = shownRows();
    ASSERT_EQ(page.constFirst(), 0);
    int pages = 0;
    while (m_robot->scrollPages(list, 1)) {
        const QList<int> next = shownRows();
        EXPECT_LE(next.constFirst(), page.constLast()) << "a page skipped rows";
        EXPECT_GT(next.constFirst(), page.constFirst()) << "a page did not move on";
        page = next;
        ASSERT_LT(++pages, 40);
    }
    EXPECT_EQ(page.constLast(), 39);
    EXPECT_TRUE(m_robot->scrollPages(list, -1000));
    EXPECT_EQ(shownRows().constFirst(), 0);
    EXPECT_FALSE(m_robot->scrollPages(list, -1)) << "the list is at its top";
}

TEST(MessageWatch, TellsTheProgramsFaultsFromTheMachinesTalk)
{
    struct Line
    {
        QtMsgType type;
        const char *text;
        bool fault;
    };
    for (const Line &line : {
             Line { QtDebugMsg, "[QML] qrc:/qt/qml/Brindlewick/Foo.qml:3: ReferenceError: x is not defined", true },
             Line { QtDebugMsg, "[Uncaught] something", true },
             Line { QtWarningMsg, "qrc:/qt/qml/Brindlewick/RecipeCardGrid.qml:20:5: QML GridView: Binding loop detected for property \"cellWidth\"", true },
             Line { QtWarningMsg, "DelegateModel::cancel: index out range 3 2", true },
             Line { QtDebugMsg, "[Window] First frame shown", false },
             Line { QtWarningMsg, "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)", false },
         }) {
        EXPECT_EQ(MessageWatch::isFault(line.type, QString::fromUtf8(line.text)), line.fault) << line.text;
    }
}

} // namespace
} // namespace bw::e2e
