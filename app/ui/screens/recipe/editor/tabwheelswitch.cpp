/*
 * Turns wheel events on a scrolling view into requests to change tab. An event filter converts
 * each event to a distance in pixels and hands it, with the view's offset and limits, to a rule
 * object that decides on a target tab. After a switch a single-shot timer tells the rule when it
 * may act again. The current tab is not changed here: the owner reacts to advance() and sets the
 * index.
 */
#include "app/ui/screens/recipe/editor/tabwheelswitch.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>

namespace bw {

TabWheelSwitch::TabWheelSwitch(QObject *parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(500);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_rule.switchSettled();
        Q_EMIT switchingChanged();
    });
}

QQuickItem *TabWheelSwitch::view() const
{
    return m_view;
}

void TabWheelSwitch::setView(QQuickItem *view)
{
    if (view == m_view) {
        return;
    }
    // The filter leaves the old view first; otherwise its wheel events would go on arriving here.
    if (m_view) {
        m_view->removeEventFilter(this);
    }
    m_view = view;
    if (m_view) {
        m_view->installEventFilter(this);
    }
    Q_EMIT viewChanged();
}

int TabWheelSwitch::currentIndex() const
{
    return m_currentIndex;
}

void TabWheelSwitch::setCurrentIndex(int index)
{
    if (index != m_currentIndex) {
        m_currentIndex = index;
        Q_EMIT tabsChanged();
    }
}

int TabWheelSwitch::count() const
{
    return m_count;
}

void TabWheelSwitch::setCount(int count)
{
    if (count != m_count) {
        m_count = count;
        Q_EMIT tabsChanged();
    }
}

bool TabWheelSwitch::isSwitching() const
{
    return m_rule.isSwitching();
}

double TabWheelSwitch::scrollDistance(QPoint pixelDelta, QPoint angleDelta, int wheelScrollLines)
{
    // Device pixels win when present. Otherwise one notch towards the user, an angle of -120, with
    // 3 lines set gives 1 * 3 * 20 = 60 pixels down.
    if (!pixelDelta.isNull()) {
        return -pixelDelta.y();
    }
    // A notch is 120 eighths of a degree; turning away from the user scrolls up.
    return -angleDelta.y() / 120.0 * std::max(1, wheelScrollLines) * 20.0;
}

void TabWheelSwitch::wheel(double delta)
{
    if (!m_view) {
        return;
    }
    // The view's offsets as a Flickable tells them.
    const double offset = m_view->property("contentY").toDouble();
    const double minOffset = m_view->property("originY").toDouble() - m_view->property("topMargin").toDouble();
    const double extent = m_view->property("contentHeight").toDouble() + m_view->property("topMargin").toDouble() + m_view->property("bottomMargin").toDouble();
    // With origin 0, margins of 10, content 1000 and height 400, the offsets run from -10 to 610.
    // Content shorter than the view makes both limits equal.
    const double maxOffset = minOffset + std::max(0.0, extent - m_view->height());
    const bool wasSwitching = m_rule.isSwitching();
    const std::optional<int> target = m_rule.wheel(delta, offset, minOffset, maxOffset, m_currentIndex, m_count);
    // The pause is timed only from a change of the rule's state, so further wheel turns during it
    // do not lengthen it.
    if (m_rule.isSwitching() != wasSwitching) {
        m_settle.start();
        Q_EMIT switchingChanged();
    }
    if (target) {
        Q_EMIT advance(*target);
    }
}

bool TabWheelSwitch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Wheel) {
        const auto *wheelEvent = static_cast<QWheelEvent *>(event);
        wheel(scrollDistance(wheelEvent->pixelDelta(), wheelEvent->angleDelta(), QGuiApplication::styleHints()->wheelScrollLines()));
    }
    // The event is passed on unconsumed, and the offset read above is the one from before the view
    // scrolls.
    return QObject::eventFilter(watched, event);
}

} // namespace bw

#include "moc_tabwheelswitch.cpp"
