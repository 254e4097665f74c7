#include "tests/e2e/robot.h"

#include "app/ui/shell/shelldestination.h"
#include "app/ui/shell/shellnavigation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

QMutex messageMutex;
QStringList messageFaults;
QtMessageHandler previousHandler = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const QString line = (category.isEmpty() || category == u"default"_s ? QString() : category + u": "_s) + message;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    if (MessageWatch::isFault(type, line)) {
        const QMutexLocker lock(&messageMutex);
        messageFaults.append(line);
    }
}

QString slug(const QString &text)
{
    QString out = text.toLower();
    out.replace(QRegularExpression(u"[^a-z0-9]+"_s), u"-"_s);
    return out.left(60);
}

// The page a navigation entry stands for: the sidebar's rows know their destination.
// The page a navigation entry stands for: the sidebar's rows know their destination, the tabs of the
// rail and the tab bar their tab (the more tab stands for no one page).
std::optional<QString> navigationPath(const QQuickItem *item)
{
    if (item->objectName() == u"sidebarRow"_s && item->parentItem() && item->parentItem()->property("kind").toString() == u"destination"_s) {
        const int destination = item->parentItem()->property("destination").toInt();
        return destinationInfo(ShellDestination(destination)).path.toString();
    }
    // A tab that several destinations share (the more tab) stands for none of them alone.
    if (item->objectName().startsWith(u"tab_"_s) && item->property("tab").isValid()) {
        const int tab = item->property("tab").toInt();
        QStringList paths;
        for (const ShellDestination destination : shellDestinations()) {
            if (const std::optional<MobileTab> shownAs = destinationInfo(destination).mobileTab; shownAs && int(*shownAs) == tab) {
                paths.append(destinationInfo(destination).path.toString());
            }
        }
        if (paths.size() == 1) {
            return paths.constFirst();
        }
    }
    return std::nullopt;
}

bool showsTextInside(QQuickItem *item, const QString &text)
{
    bool found = false;
    forEachItem(item, [&](QQuickItem *inside) {
        if (!found && inside->isVisible() && isTextItem(inside) && inside->property("text").toString() == text) {
            found = true;
        }
    });
    return found;
}

QQuickItem *flickableAbove(QQuickItem *item)
{
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            return up;
        }
    }
    return nullptr;
}

QRectF sceneBox(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether the item lies within the view that scrolls it (one taller than the view counts as in it).
bool inView(QQuickItem *item)
{
    QQuickItem *flickable = flickableAbove(item);
    if (!flickable) {
        return true;
    }
    const QRectF view = sceneBox(flickable);
    const QRectF box = sceneBox(item);
    return view.adjusted(-1, -1, 1, 1).contains(box) || box.height() > view.height();
}

} // namespace

MessageWatch::MessageWatch()
{
    previousHandler = qInstallMessageHandler(handleMessage);
}

MessageWatch::~MessageWatch()
{
    qInstallMessageHandler(previousHandler);
}

QStringList MessageWatch::takeFaults()
{
    const QMutexLocker lock(&messageMutex);
    return std::exchange(messageFaults, {});
}

bool MessageWatch::isFault(QtMsgType type, const QString &line)
{
    if (line.startsWith(u"[QML]"_s) || line.startsWith(u"[Uncaught]"_s) || line.contains(u"Binding loop"_s)) {
        return true;
    }
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return false;
    }
    // What the window system, the graphics driver and the sound system say of this machine is no
    // fault of the program.
    static const QRegularExpression machineTalk(u"^(qt\\.qpa|qt\\.glx|qt\\.opengl|qt\\.rhi|qt\\.scenegraph|qt\\.multimedia|qt\\.pointer|kf\\.|dbus)"_s);
    return !machineTalk.match(line).hasMatch();
}

Robot::Robot(QQuickWindow &window, std::function<QString()> location, MessageWatch &messages, RobotRun run)
    : m_window(window), m_location(std::move(location)), m_messages(messages), m_run(std::move(run))
{
}

QString Robot::location() const
{
    return m_location();
}

void Robot::setOpener(std::function<void(const QString &)> open)
{
    m_open = std::move(open);
}

void Robot::open(const QString &where)
{
    if (!m_open) {
        fail(u"the robot has no way to open %1"_s.arg(where));
    }
    m_open(where);
    waitForLocation(where);
}

void Robot::setHomeSectionSwitch(std::function<void(HomeSection, bool)> change)
{
    m_showHomeSection = std::move(change);
}

void Robot::showHomeSection(HomeSection section, bool shown)
{
    if (!m_showHomeSection) {
        fail(u"the robot has no way to switch the home's sections"_s);
    }
    m_showHomeSection(section, shown);
}

void Robot::setThemeSwitch(std::function<void(const ThemeChoice &)> change)
{
    m_showTheme = std::move(change);
}

void Robot::showTheme(const ThemeChoice &choice)
{
    if (!m_showTheme) {
        fail(u"the robot has no way to change the colour theme"_s);
    }
    m_showTheme(choice);
}

QList<QQuickItem *> Robot::all(const QString &objectName, const QString &text) const
{
    QList<QQuickItem *> found;
    const QList<VisibleItem> items = visibleItems(m_window);
    for (const VisibleItem &seen : items) {
        if (seen.item->objectName() == objectName && (text.isEmpty() || showsTextInside(seen.item, text)) && !hiddenUnderCover(items, seen)) {
            found.append(seen.item);
        }
    }
    return found;
}

QQuickItem *Robot::find(const QString &objectName, const QString &text, std::chrono::milliseconds timeout)
{
    QQuickItem *item = nullptr;
    waitUntil(
        [&] {
            const QList<QQuickItem *> found = all(objectName, text);
            item = found.isEmpty() ? nullptr : found.constLast();
            return item != nullptr;
        },
        u"\"%1\"%2 to be shown%3"_s.arg(objectName, text.isEmpty() ? QString() : u" with '"_s + text + u'\'', whyHidden(objectName)),
        timeout);
    return item;
}

QQuickItem *Robot::findEnabled(const QString &objectName, std::chrono::milliseconds timeout)
{
    QQuickItem *item = nullptr;
    waitUntil(
        [&] {
            const QList<QQuickItem *> found = all(objectName);
            item = found.isEmpty() ? nullptr : found.constLast();
            return item == nullptr || item->isEnabled();
        },
        u"\"%1\" to be enabled or to go"_s.arg(objectName),
        timeout);
    return item;
}

QString Robot::whyHidden(const QString &objectName) const
{
    // Where an item of that name is drawn but something opaque lies over it, the report names it.
    const QList<VisibleItem> items = visibleItems(m_window);
    for (const VisibleItem &seen : items) {
        if (seen.item->objectName() == objectName) {
            if (const QQuickItem *cover = coverOf(items, seen)) {
                return u" (one is drawn, under "_s + describe(cover) + u')';
            }
        }
    }
    return {};
}

QQuickItem *Robot::reveal(const QString &objectName, std::chrono::milliseconds timeout)
{
    // Shown but scrolled out of its view: scrolled to, as a person scrolls to what they look for. A page
    // still laying itself out (photos arriving, a header settling) can move the item again after the
    // scroll, or leave it under the page's pinned bar; it is scrolled to again, to the middle of its
    // view when it lies in view but covered, until it shows.
    QQuickItem *shown = nullptr;
    waitUntil(
        [&] {
            const QList<QQuickItem *> visible = all(objectName);
            if (!visible.isEmpty()) {
                shown = visible.constLast();
                return true;
            }
            QQuickItem *there = nullptr;
            forEachItem(m_window.contentItem(), [&](QQuickItem *item) {
                if (!there && item->objectName() == objectName && item->isVisible() && item->width() > 0 && item->height() > 0) {
                    there = item;
                }
            });
            if (there) {
                if (inView(there)) {
                    scrollToMiddle(there);
                } else {
                    scrollIntoView(there);
                }
            }
            return false;
        },
        u"\"%1\" to be shown after scrolling to it%2"_s.arg(objectName, whyHidden(objectName)),
        timeout);
    return shown;
}

QQuickItem *Robot::findText(const QString &text, std::chrono::milliseconds timeout)
{
    QQuickItem *item = nullptr;
    waitUntil(
        [&] {
            item = nullptr;
            const QList<VisibleItem> items = visibleItems(m_window);
            for (const VisibleItem &seen : items) {
                if (seen.isText && seen.text == text && !hiddenUnderCover(items, seen)) {
                    item = seen.item;
                }
            }
            return item != nullptr;
        },
        u"the text '%1' to be shown"_s.arg(text),
        timeout);
    return item;
}

bool Robot::shows(const QString &objectName, const QString &text) const
{
    return !all(objectName, text).isEmpty();
}

bool Robot::showsText(const QString &text) const
{
    const QList<VisibleItem> items = visibleItems(m_window);
    return std::any_of(
        items.cbegin(), items.cend(), [&](const VisibleItem &seen) { return seen.isText && seen.text == text && !hiddenUnderCover(items, seen); });
}

QPoint Robot::centreOf(QQuickItem *item, QPointF at) const
{
    const QPointF local = at.isNull() ? QPointF(item->width() / 2, item->height() / 2) : at;
    return item->mapToScene(local).toPoint();
}

Robot::Look Robot::look() const
{
    return { visibleState(m_window), location(), m_window.activeFocusItem() };
}

void Robot::expectChange(const Look &before, const QString &action)
{
    // A field that takes the focus shows its cursor: that is what clicking it does.
    const auto fieldTookFocus = [&] {
        const QQuickItem *now = m_window.activeFocusItem();
        return now != before.focus && now && (now->inherits("QQuickTextInput") || now->inherits("QQuickTextEdit"));
    };
    // What a click starts can wait behind the database's queue; on a machine with every core taken that
    // was seen to take over five seconds, though nothing was wrong.
    const bool changed = QTest::qWaitFor([&] { return location() != before.location || fieldTookFocus() || visibleState(m_window) != before.state; }, 10'000);
    if (!changed) {
        fail(action + u" did nothing a person can see"_s);
    }
}

void Robot::waitUntilStill(QQuickItem *item)
{
    // A person aims at a control once it has stopped moving: a page sliding in, a sheet opening.
    QRectF last;
    int stillLooks = 0;
    QDeadlineTimer deadline(3s);
    while (stillLooks < 2 && !deadline.hasExpired()) {
        const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        stillLooks = now == last ? stillLooks + 1 : 0;
        last = now;
        QTest::qWait(50);
    }
}

void Robot::click(QQuickItem *item, QPointF at, Qt::MouseButton button)
{
    if (!item->isEnabled()) {
        fail(u"clicked a disabled control: "_s + describe(item));
    }
    // What lies above the control may still grow as it settles (a picture or a panel coming in) and
    // push it out of view again: scrolled to until it stays in view, as a person scrolls after it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        scrollIntoView(item);
        waitUntilStill(item);
        if (inView(item)) {
            break;
        }
    }
    const QString action = u"clicking "_s + describe(item);
    // A bar over the spot (the cook bar over the end of a page) is scrolled away from, as a person
    // scrolls the control up to the middle; a banner is waited out.
    QPoint point = centreOf(item, at);
    if (coverAt(visibleItems(m_window), item, point)) {
        scrollToMiddle(item);
        point = centreOf(item, at);
    }
    const QQuickItem *cover = nullptr;
    const QString what = describe(item);
    QDeadlineTimer uncovered(10s);
    while ((cover = coverAt(visibleItems(m_window), item, point))) {
        if (uncovered.hasExpired()) {
            fail(u"%1 stays covered by %2"_s.arg(what, describe(cover)));
        }
        QTest::qWait(100);
    }
    // A field is clicked to type into; one that has the keyboard already shows no change. Asked before
    // the click, which may well destroy the item (a sheet's Done button).
    const bool field = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
    if (!QRect(QPoint(), m_window.size()).contains(point)) {
        fail(u"%1 lies outside the window, at %2, %3"_s.arg(what).arg(point.x()).arg(point.y()));
    }
    const Look before = look();
    QTest::mouseMove(&m_window, point);
    QTest::mouseClick(&m_window, button, Qt::NoModifier, point);
    if (!field) {
        expectChange(before, action);
    }
}

void Robot::click(const QString &objectName, const QString &text)
{
    click(find(objectName, text));
}

void Robot::rightClick(QQuickItem *item)
{
    click(item, {}, Qt::RightButton);
}

void Robot::longPress(QQuickItem *item)
{
    scrollIntoView(item);
    waitUntilStill(item);
    const QString action = u"long-pressing "_s + describe(item);
    const Look before = look();
    const QPoint point = centreOf(item, {});
    QTest::mouseMove(&m_window, point);
    QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, point);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
    QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, point);
    expectChange(before, action);
}

void Robot::doubleClick(QQuickItem *item)
{
    scrollIntoView(item);
    waitUntilStill(item);
    const QString action = u"double-clicking "_s + describe(item);
    const Look before = look();
    QTest::mouseDClick(&m_window, Qt::LeftButton, Qt::NoModifier, centreOf(item, {}));
    expectChange(before, action);
}

void Robot::hover(QQuickItem *item)
{
    QTest::mouseMove(&m_window, centreOf(item, {}));
}

void Robot::wheel(QQuickItem *item, int notches)
{
    const QPointF point = centreOf(item, {});
    QWheelEvent event(point, m_window.mapToGlobal(point), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(&m_window, &event);
}

void Robot::takeKeyboard()
{
    // A keyboard types into the window that has the focus; one that lost it (a dialog of another
    // program, a window manager's whim) gets it back as a person's click on it would.
    if (QGuiApplication::focusWindow() != &m_window) {
        m_window.requestActivate();
        // Without a window manager activation can stay pending; the keys then still go to the window,
        // so a miss is worth a line in the log, not a failed journey (a warning would fail the step).
        if (!QTest::qWaitForWindowActive(&m_window, 2000))
            qInfo("The robot's window did not become active; typing into it anyway");
    }
}

void Robot::type(const QString &text)
{
    takeKeyboard();
    // One press and release a character, as a keyboard sends them; letters a Latin keyboard has carry
    // their key, the others only their text, as an input method gives them.
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        Qt::Key code = (upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9') || character == u' ' ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        if (character == u'\n') {
            code = Qt::Key_Return;
        }
        QTest::sendKeyEvent(QTest::Click, &m_window, code, QString(character), Qt::NoModifier);
    }
}

void Robot::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    takeKeyboard();
    QTest::keyClick(&m_window, key, modifiers);
}

void Robot::openPalette()
{
    key(Qt::Key_K, Qt::ControlModifier);
    find(u"openHint"_s);
    waitUntil(
        [&] {
            const QQuickItem *focused = m_window.activeFocusItem();
            return focused && focused->inherits("QQuickTextInput");
        },
        u"the palette's search field to take the keyboard"_s);
}

void Robot::press(Qt::Key pressed, Qt::KeyboardModifiers modifiers)
{
    const Look before = look();
    key(pressed, modifiers);
    expectChange(before, u"pressing the key %1"_s.arg(QKeySequence(int(pressed) | int(modifiers)).toString()));
}

namespace {

// Moves a flickable's content by `by`, kept within its ends, the way a person's wheel would, and lets
// the view settle where it stopped.
void scrollContent(QQuickItem *flickable, qreal by)
{
    const qreal originY = flickable->property("originY").toReal();
    const qreal topMargin = flickable->property("topMargin").toReal();
    const qreal lastY = originY + flickable->property("contentHeight").toReal() - flickable->height() + flickable->property("bottomMargin").toReal();
    flickable->setProperty("contentY", std::clamp(flickable->property("contentY").toReal() + by, originY - topMargin, std::max(originY - topMargin, lastY)));
    (void)QTest::qWaitFor([&] { return !flickable->property("moving").toBool(); }, 2000);
}

} // namespace

void Robot::scrollIntoView(QQuickItem *item)
{
    QQuickItem *flickable = flickableAbove(item);
    if (!flickable) {
        return;
    }
    if (inView(item)) {
        return;
    }
    const QRectF view = sceneBox(flickable);
    const QRectF box = sceneBox(item);
    scrollContent(flickable, box.top() < view.top() ? box.top() - view.top() - 8 : box.bottom() - view.bottom() + 8);
    if (!inView(item)) {
        fail(u"could not scroll into view: "_s + describe(item));
    }
}

bool Robot::scrollPages(QQuickItem *item, int pages)
{
    QQuickItem *flickable = item->inherits("QQuickFlickable") ? item : flickableAbove(item);
    if (!flickable) {
        return false;
    }
    const qreal before = flickable->property("contentY").toReal();
    scrollContent(flickable, pages * flickable->height() * 0.75);
    return std::abs(flickable->property("contentY").toReal() - before) >= 0.5;
}

void Robot::scrollToMiddle(QQuickItem *item)
{
    if (QQuickItem *flickable = flickableAbove(item)) {
        scrollContent(flickable, sceneBox(item).center().y() - sceneBox(flickable).center().y());
    }
}

void Robot::waitUntil(const std::function<bool()> &condition, const QString &what, std::chrono::milliseconds timeout)
{
    // Looks a few times a second: the looking runs on the program's own thread, and looking all the
    // time would slow the program it waits for.
    QDeadlineTimer deadline(timeout);
    QElapsedTimer sinceBusyLook;
    sinceBusyLook.start();
    while (!condition()) {
        if (deadline.hasExpired()) {
            fail(u"waited %1 s for %2"_s.arg(timeout.count() / 1000.0).arg(what));
        }
        // A wait that never ends on a spinner is itself the fault to report.
        if (sinceBusyLook.elapsed() >= 500) {
            sinceBusyLook.restart();
            if (const QStringList stuck = m_busy.stuck(visibleItems(m_window), 10s); !stuck.isEmpty()) {
                fail(stuck.join(u"; "_s));
            }
        }
        QTest::qWait(100);
    }
}

void Robot::waitForLocation(const QString &where, std::chrono::milliseconds timeout)
{
    waitUntil([&] { return location() == where; }, u"the page %1 (now %2)"_s.arg(where, location()), timeout);
}

bool Robot::pagesMoving() const
{
    bool moving = false;
    forEachItem(m_window.contentItem(), [&](QQuickItem *item) { moving = moving || (item->inherits("QQuickStackView") && item->property("busy").toBool()); });
    return moving;
}

void Robot::settle()
{
    // A page rising or sliding in is seen only through its stack: the look at the items below cannot
    // tell it. Transitions run for at most a few hundred milliseconds; a window that keeps changing (a
    // clock, a timer's seconds) is taken as it stands after two seconds.
    for (int look = 0; look < 20 && pagesMoving(); ++look) {
        QTest::qWait(100);
    }
    QString before = visibleState(m_window);
    for (int look = 0; look < 20; ++look) {
        QTest::qWait(100);
        const QString now = visibleState(m_window);
        if (now == before) {
            return;
        }
        before = now;
    }
}

QStringList Robot::navigationProblems(const QList<VisibleItem> &items) const
{
    // The page shown belongs to the destination of its path, or to the one whose path it lies below
    // (favourites before all recipes); that destination's entry is lit, and no other. A page of no
    // destination (a recipe, the editor, the printed-cookbook screen below the cookbooks, as the
    // shell's own table has it) may leave lit the one it was reached from.
    const QString where = location();
    if (!destinationForLocation(where)) {
        return {};
    }
    QString owner;
    for (const ShellDestination destination : shellDestinations()) {
        const QString path = destinationInfo(destination).path.toString();
        const bool below = path != u"/"_s && where.startsWith(path + u'/');
        if ((path == where || below) && path.size() > owner.size()) {
            owner = path;
        }
    }
    if (owner.isEmpty()) {
        return {};
    }
    QStringList problems;
    for (const VisibleItem &seen : items) {
        const std::optional<QString> path = navigationPath(seen.item);
        if (!path) {
            continue;
        }
        const bool selected = seen.item->property("selected").toBool();
        if (*path == owner && !selected) {
            problems.append(u"the page shown (%1) is not lit in the navigation"_s.arg(where));
        } else if (*path != owner && selected) {
            problems.append(u"the navigation lights %1 while the page shown is %2"_s.arg(*path, where));
        }
    }
    return problems;
}

QStringList Robot::problems()
{
    return printedFaults() + windowProblems();
}

QStringList Robot::printedFaults()
{
    QStringList found = m_messages.takeFaults();
    for (QString &line : found) {
        line.prepend(u"printed: "_s);
    }
    return found;
}

QStringList Robot::windowProblems()
{
    const QList<VisibleItem> items = visibleItems(m_window);
    QStringList found = overlappingTexts(items);
    found += outsideWindow(items, m_window.contentItem()->size());
    found += needlesslyElided(items);
    found += m_busy.stuck(items, 10s);
    found += navigationProblems(items);
    return found;
}

void Robot::step(const QString &name)
{
    ++m_stepNumber;
    m_lastStep = name;
    settle();
    const QStringList printed = printedFaults();
    QStringList shown = windowProblems();
    // On a loaded machine a look can catch a frame in the middle of a transition (a banner still fading
    // in over the page); what is wrong with the layout itself is still there a moment later.
    for (int look = 0; !shown.isEmpty() && look < 3; ++look) {
        QTest::qWait(400);
        settle();
        shown = windowProblems();
    }
    const QStringList found = printed + shown;
    const QString file = u"%1-%2"_s.arg(m_stepNumber, 2, 10, QChar(u'0')).arg(slug(name));
    save(m_run.outputFolder + u'/' + m_run.journey + u'/' + u"%1x%2-%3"_s.arg(m_run.size.width()).arg(m_run.size.height()).arg(m_run.language), file, {});
    if (!found.isEmpty()) {
        fail(found.join(u"\n  "_s));
    }
    std::fprintf(stderr, "e2e: step %d passed: %s\n", m_stepNumber, name.toUtf8().constData());
}

void Robot::save(const QString &folder, const QString &name, const QString &details)
{
    QDir().mkpath(folder);
    if (!m_window.grabWindow().save(folder + u'/' + name + u".png"_s)) {
        std::fprintf(stderr, "e2e: could not save the screenshot %s\n", qPrintable(name));
    }
    if (!details.isEmpty()) {
        QFile report(folder + u'/' + name + u".txt"_s);
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            report.write(details.toUtf8());
        }
    }
}

void Robot::fail(const QString &problem)
{
    const QString run = u"%1 at %2x%3 in %4"_s.arg(m_run.journey).arg(m_run.size.width()).arg(m_run.size.height()).arg(m_run.language);
    const QString message = u"%1, after step %2 (%3), at %4:\n  %5"_s.arg(run).arg(m_stepNumber).arg(m_lastStep, location(), problem);
    const QString name = u"%1-%2x%3-%4-step%5"_s.arg(m_run.journey).arg(m_run.size.width()).arg(m_run.size.height()).arg(m_run.language).arg(m_stepNumber);
    save(m_run.outputFolder + u"/failures"_s, name, message + u"\n\n"_s + itemTree(m_window));
    throw RobotFailure(message.toStdString());
}

} // namespace bw::e2e
