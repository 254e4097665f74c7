#pragma once

#include "app/providers/appsettings.h"
#include "tests/e2e/layoutchecks.h"

#include <QDir>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

class QQuickItem;
class QQuickWindow;

namespace bw::e2e {

using namespace std::chrono_literals;

// A step that failed: what a person would have seen go wrong. The robot has saved the screenshot and
// the item tree of that moment before it throws.
class RobotFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The lines Qt and the program print while the robot runs; the QML warnings, errors and binding loops
// among them fail the next step. Installs itself as the message handler, and prints every line too.
class MessageWatch
{
public:
    MessageWatch();
    ~MessageWatch();
    MessageWatch(const MessageWatch &) = delete;
    MessageWatch &operator=(const MessageWatch &) = delete;

    // The faults printed since the last call.
    [[nodiscard]] QStringList takeFaults();
    // Whether a line is a fault: a QML warning or error, a binding loop, an uncaught error, or any
    // warning that is not the window system's own talk.
    [[nodiscard]] static bool isFault(QtMsgType type, const QString &line);
};

struct RobotRun
{
    QString journey;
    QSize size;
    QString language;
    // Where the screenshots of every step go, and the failure's screenshot and item tree.
    QString outputFolder;
};

// Drives the program through its real window as a person does: finds items by their object names,
// clicks, scrolls and types through the window's own event delivery, waits for conditions (never for
// fixed times) and, after every step, checks the window as a person would see it.
// A colour theme and its mode as the appearance settings choose them.
struct ThemeChoice
{
    AppColorTheme theme = AppColorTheme::Brindlewick;
    ThemeMode mode = ThemeMode::Light;
    // The user's own light colours; set, they choose the custom theme.
    std::optional<SeedColors> customColors;
};

class Robot
{
public:
    // `location` tells the router's location: the page shown.
    Robot(QQuickWindow &window, std::function<QString()> location, MessageWatch &messages, RobotRun run);

    [[nodiscard]] QQuickWindow &window()
    {
        return m_window;
    }
    [[nodiscard]] QString location() const;
    // How the robot opens a page that no control of the program leads to yet (a screen whose entry
    // points come later): the router's push.
    void setOpener(std::function<void(const QString &)> open);
    // Opens the location through the opener and waits until it shows.
    void open(const QString &location);
    // How the robot turns a home section on or off without walking through the home screen's
    // settings, as a journey about the home itself does for all of them at once: the settings' own
    // writer.
    void setHomeSectionSwitch(std::function<void(HomeSection, bool)> change);
    void showHomeSection(HomeSection section, bool shown);
    // How the robot draws the program in another colour theme without walking through the appearance
    // settings, as a journey about every theme does: the settings' own writers, the user's colours
    // when given (which choose the custom theme), and a wait for the end of the theme's change.
    void setThemeSwitch(std::function<void(const ThemeChoice &)> change);
    void showTheme(const ThemeChoice &choice);

    // The visible items with this object name (and, when given, showing this text themselves or in an
    // item inside), in painting order.
    [[nodiscard]] QList<QQuickItem *> all(const QString &objectName, const QString &text = {}) const;
    // Waits until one such item is visible and returns the topmost; fails the step if none comes.
    QQuickItem *find(const QString &objectName, const QString &text = {}, std::chrono::milliseconds timeout = 10s);
    // Like find, for an item that may lie outside its scrolled view: scrolls it into view first.
    QQuickItem *reveal(const QString &objectName, std::chrono::milliseconds timeout = 10s);
    // A visible text item that shows exactly this text, waited for.
    QQuickItem *findText(const QString &text, std::chrono::milliseconds timeout = 10s);
    // Waits, as a person does before pressing it, until the shown item of this name is enabled and
    // returns it; answers null once none shows any more, as when a busy Next closes its wizard. Fails
    // the step if it stays shown and disabled.
    QQuickItem *findEnabled(const QString &objectName, std::chrono::milliseconds timeout = 10s);
    [[nodiscard]] bool shows(const QString &objectName, const QString &text = {}) const;
    [[nodiscard]] bool showsText(const QString &text) const;

    // Presses and releases the mouse on the item's centre (or a point in it) and expects something a
    // person can see to change; an enabled control that does nothing fails the step.
    void click(QQuickItem *item, QPointF at = {}, Qt::MouseButton button = Qt::LeftButton);
    void click(const QString &objectName, const QString &text = {});
    void rightClick(QQuickItem *item);
    void doubleClick(QQuickItem *item);
    // Holds the mouse down on the item's centre past the press-and-hold time, then lets go.
    void longPress(QQuickItem *item);
    void hover(QQuickItem *item);
    // Turns the mouse wheel over the item by whole notches (positive: towards the top).
    void wheel(QQuickItem *item, int notches);
    // Types into whatever has the keyboard focus.
    void type(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Opens the command palette with Ctrl+K and waits until its search field takes the keyboard.
    void openPalette();
    // Like key, but expects a visible change like a click does.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Scrolls the nearest flickable above the item until the item is wholly in view.
    void scrollIntoView(QQuickItem *item);
    // Scrolls the view the item lies in (or the item itself, when it is a view) by whole pages, as a
    // person reads down a long list: each page a little less than the view's height, so that a row cut
    // at one edge shows whole after the move (positive: towards the end). Answers whether it moved.
    bool scrollPages(QQuickItem *item, int pages);

    void waitUntil(const std::function<bool()> &condition, const QString &what, std::chrono::milliseconds timeout = 10s);
    void waitForLocation(const QString &location, std::chrono::milliseconds timeout = 10s);
    // Lets the window settle (no visible change between two looks), then checks it, keeps its
    // screenshot under the step's name and fails with the problems found.
    void step(const QString &name);

    // Fails the current step with a message of the journey's own.
    [[noreturn]] void fail(const QString &problem);

    // Whether a stack of pages is moving one in or out. Its animators give a page its place only at
    // their end, so until then the screen shows the page moving while no item has moved.
    [[nodiscard]] bool pagesMoving() const;

    // The problems of the window as it stands now, without failing.
    [[nodiscard]] QStringList problems();

private:
    void takeKeyboard();
    void settle();
    [[nodiscard]] QStringList printedFaults();
    [[nodiscard]] QStringList windowProblems();
    [[nodiscard]] QString whyHidden(const QString &objectName) const;
    void waitUntilStill(QQuickItem *item);
    void scrollToMiddle(QQuickItem *item);
    [[nodiscard]] QStringList navigationProblems(const QList<VisibleItem> &items) const;
    [[nodiscard]] QPoint centreOf(QQuickItem *item, QPointF at) const;
    // What the robot compares before and after pressing something.
    struct Look
    {
        QString state;
        QString location;
        const QQuickItem *focus = nullptr;
    };
    [[nodiscard]] Look look() const;
    void expectChange(const Look &before, const QString &action);
    void save(const QString &folder, const QString &name, const QString &details);

    QQuickWindow &m_window;
    std::function<QString()> m_location;
    std::function<void(const QString &)> m_open;
    std::function<void(HomeSection, bool)> m_showHomeSection;
    std::function<void(const ThemeChoice &)> m_showTheme;
    MessageWatch &m_messages;
    RobotRun m_run;
    BusyWatch m_busy;
    int m_stepNumber = 0;
    QString m_lastStep = QStringLiteral("start");
};

} // namespace bw::e2e
